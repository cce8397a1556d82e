#pragma once
// One of the five buttons of the lobby's bottom menu: an icon (a still image, else a skeletal
// animation) that rises and grows while its page is current, and a badge with "N" or a number.
//
//   btnShop->AddListener([this] { OnClickShop(); });
//   btnShop->ToggleAnimation(true);   // 0.25 s up to y 24 at 1.33 times, the badge down to 0.7
//   btnShop->RefreshBadge(0);         // "N"; a negative value hides it
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UILobbyMenuButton : public Platform::Behaviour {
public:
    static constexpr float ICON_POS_Y = 24;
    static constexpr float ANIMATION_SEC = 0.25f;

    Platform::Ref<Platform::Button> button;
    Platform::Ref<Platform::Image> imgMenu;
    Platform::Ref<Platform::SkeletonAnimation> skelMenu;
    Platform::Ref<Platform::GameObject> objBadge;
    Platform::Ref<Platform::Label> txtBadge;
    Platform::Vector3 sizeUp{1.33f, 1.33f, 1};
    Platform::Vector3 sizeNormal{1, 1, 1};
    Platform::Vector3 sizeDown{0.7f, 0.7f, 1};
    float startY = 0, endY = 0;
    Platform::Vector3 startScale{1, 1, 1}, endScale{1, 1, 1};
    Platform::Vector3 startScaleBadge{1, 1, 1}, endScaleBadge{1, 1, 1};
    float startTime = 0, endTime = 0, timeRate = 0;

    void AddListener(std::function<void()> action);
    void RefreshToggle(bool isOn);
    void ToggleAnimation(bool isOn);
    void StartToggleOnAnimation() { ToggleAnimation(true); }
    void StartToggleOffAnimation() { ToggleAnimation(false); }
    void RefreshBadge(int badge);

private:
    Platform::Transform* Icon() const;
    void Place(float rate);
    Platform::Routine ToggleAnimationProcess();
};

}  // namespace Brindle
