#pragma once
// The one view through which the lobby shows a character or a booster as a skeletal animation: it
// loads a skeleton by id, plays named animations (with the character's voice for the emotions),
// falls back to the idle loop after a one-shot, switches between the normal, grey and coming-soon
// looks, and places each booster's skeleton with its own offset and scale. The package has no
// skeleton art, so `figure` stands in for the drawn skeleton: it takes the skeleton's colour and look.
//
//   view->LoadBooster("BST_004", true);          // placed at (0, -31)
//   view->StartAnimation("idle", true, 1);
//   view->SetSaturation(true);                   // grey: locked
#include <array>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/RenderData.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"
#include "ui/BoosterCharacterView.h"

namespace Brindle {

class UICharacter : public BoosterCharacterView {
public:
    std::string _id;
    Platform::Ref<Platform::SkeletonGraphic> skeletonGraphic;
    Platform::Ref<Platform::Image> figure;       // the drawn stand-in of the skeleton
    Platform::Ref<Platform::Label> figureMark;   // its mark (the booster's or character's initial)
    Platform::Ref<Platform::Image> background;   // optional
    std::array<std::shared_ptr<Platform::Material>, 3> materials;  // normal, grey, coming soon
    std::shared_ptr<Platform::Material> bgMaterial;
    bool isMuteSound = false;
    std::string loadedCharCate = "C001";
    Platform::Color color = Platform::Color::white();  // the skeleton's colour

    void Awake() override;

    const std::string& id() const { return _id; }
    void SetId(std::string value) { _id = std::move(value); }

    void LoadCharacter(const std::string& id, float timeScale);
    void LoadBooster(const std::string& id, bool reSize) override;
    void RefreshBoosterSize(const std::string& id);
    void StartAnimation(const std::string& aniName, bool isLoop, float speed) override;
    void AddAnimation(const std::string& aniName, bool isLoop, float delay);
    void SetSaturation(bool on);
    void SetComingSoon(bool on);
    void SetAlpha(float alpha);
    void SetColor(Platform::Color c);
    void OnCompleteAnimation(const Platform::TrackEntry& entry);

    // A view (with its stand-in figure) under the parent.
    static UICharacter* Create(Platform::GameObject& parent, const char* name, Platform::Vector2 at, Platform::Vector2 size);

private:
    void LoadSkeleton(const std::string& skeletonName, const std::string& skinName);
    void ApplyLook(const std::shared_ptr<Platform::Material>& material, bool withBackground);
    void ApplyColor();
};

}  // namespace Brindle
