#pragma once
// Builder pieces shared by the reward popups and other screens: the root (stretched, its own canvas,
// a group and the grow-open tween), children and labels placed on the reference canvas, and a button
// with its caption.
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"
#include "ui/TweenScale.h"

namespace Brindle {

struct RewardPopupRoot {
    Platform::RectTransform* rect;
    Platform::CanvasGroup* group;
    TweenScale* tween;
};

RewardPopupRoot BuildRewardPopupRoot(Platform::GameObject& root, int sortingOrder);
Platform::GameObject* AddPlacedChild(Platform::GameObject& parent, const char* name, Platform::Vector2 at,
                                     Platform::Vector2 size);
// A label child that takes no touches.
Platform::Label* AddPlacedLabel(Platform::GameObject& parent, const char* name, Platform::Vector2 at,
                                Platform::Vector2 size, int fontSize, Platform::Color color = Platform::Color::white());
// A 220 x 84 button with a 200 x 60 caption child.
std::pair<Platform::Button*, Platform::Label*> AddCaptionButton(Platform::GameObject& parent, const char* name,
                                                                const char* labelName, Platform::Vector2 at);

}  // namespace Brindle
