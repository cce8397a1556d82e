#include "tutorial/TutorialLooks.h"

#include "data/AudioManager.h"
#include "platform/engine/Random.h"
#include "ui/RewardPopupLayout.h"

namespace Brindle::TutorialLooks {

using namespace Platform;

namespace {
constexpr const char* kVoices[] = {"C000_CURIOUS_1", "C000_HAPPY_1", "C000_HAPPY_2", "C000_SPECIAL_1", "C000_SPECIAL_2"};
constexpr const char* kGuideSkeleton =
    R"({"animations": {"idle01": 1.6, "start": 0.8, "end": 0.6, "talk01": 1.2, "point01": 1.0}, "skins": ["default"]})";
}  // namespace

void PlayGuideAnimation(SkeletonAnimation* guide, const std::string& anim, int count, bool thenIdle) {
    if (!guide) return;
    if (!anim.empty()) {
        guide->state.SetAnimation(0, anim, count == 0);
        for (int i = 1; i < count; ++i) guide->state.AddAnimation(0, anim, false, 0);
    }
    if (thenIdle) guide->state.AddAnimation(0, "idle01", true, 0);
}

void PlayGuideVoice() {
    const int pick = Random::Range(0, 5);
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(kVoices[pick]);
}

SkeletonAnimation* AddGuide(GameObject& parent, const char* name, Vector2 at, Vector2 size) {
    GameObject* o = AddPlacedChild(parent, name, at, size);
    auto* face = AddPlacedLabel(*o, "txtGuide", {0, 0}, size, static_cast<int>(size.y * 0.6f), {1, 0.9f, 0.5f, 1});
    face->text = "\u263a";
    auto* guide = o->AddComponent<SkeletonAnimation>();
    guide->skeletonDataAsset = SkeletonData::Parse("C000_C1", kGuideSkeleton);
    return guide;
}

Image* AddPanel(GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color) {
    auto* image = AddPlacedChild(parent, name, at, size)->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

}  // namespace Brindle::TutorialLooks
