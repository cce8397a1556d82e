#pragma once
// What the match and lobby overlays share: the guide character (a placeholder face with its
// animations by name and length), its voice, and the panels they are built of.
#include <string>

#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"

namespace Brindle::TutorialLooks {

// Plays anim on track 0 of a guide (looping when count is 0) and queues it count - 1 more times;
// with thenIdle "idle01" follows, looping. An empty name plays nothing.
void PlayGuideAnimation(Platform::SkeletonAnimation* guide, const std::string& anim, int count, bool thenIdle);
// One of the guide's five voices, drawn uniformly.
void PlayGuideVoice();
// A guide character of the given size: the package has no skeleton art of it.
Platform::SkeletonAnimation* AddGuide(Platform::GameObject& parent, const char* name, Platform::Vector2 at, Platform::Vector2 size);
// A flat panel that takes no touches.
Platform::Image* AddPanel(Platform::GameObject& parent, const char* name, Platform::Vector2 at, Platform::Vector2 size,
                          Platform::Color color);

}  // namespace Brindle::TutorialLooks
