#include "platform/engine/Clock.h"
#include "lobby/UILobbyMenuButton.h"
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
#include <string>
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
#include "data/MathDatas.h"
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
namespace Brindle {
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
using namespace Platform;
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
namespace {
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
}  // namespace
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
Transform* UILobbyMenuButton::Icon() const {
#include "platform/engine/Clock.h"
    if (Image* image = imgMenu.get()) return &image->transform();
#include "platform/engine/Clock.h"
    if (SkeletonAnimation* skeleton = skelMenu.get()) return &skeleton->transform();
#include "platform/engine/Clock.h"
    return nullptr;
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UILobbyMenuButton::AddListener(std::function<void()> action) {
#include "platform/engine/Clock.h"
    if (Button* b = button.get()) b->onClick.AddListener(Bind(std::move(action)));
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UILobbyMenuButton::RefreshToggle(bool isOn) {
#include "platform/engine/Clock.h"
    if (Transform* icon = Icon()) {
#include "platform/engine/Clock.h"
        icon->SetLocalPosition({0, isOn ? ICON_POS_Y : 0, 0});
#include "platform/engine/Clock.h"
        icon->SetLocalScale(isOn ? sizeUp : sizeNormal);
#include "platform/engine/Clock.h"
    }
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UILobbyMenuButton::ToggleAnimation(bool isOn) {
#include "platform/engine/Clock.h"
    if (isOn) {
#include "platform/engine/Clock.h"
        startY = 0, endY = ICON_POS_Y;
#include "platform/engine/Clock.h"
        startScale = sizeNormal, endScale = sizeUp;
#include "platform/engine/Clock.h"
        startScaleBadge = sizeNormal, endScaleBadge = sizeDown;
#include "platform/engine/Clock.h"
    } else {
#include "platform/engine/Clock.h"
        startY = ICON_POS_Y, endY = 0;
#include "platform/engine/Clock.h"
        startScale = sizeUp, endScale = sizeNormal;
#include "platform/engine/Clock.h"
        startScaleBadge = sizeDown, endScaleBadge = sizeNormal;
#include "platform/engine/Clock.h"
    }
#include "platform/engine/Clock.h"
    if (SkeletonAnimation* skeleton = skelMenu.get()) {
#include "platform/engine/Clock.h"
        skeleton->state.ClearTrack(0);
#include "platform/engine/Clock.h"
        if (isOn) {
#include "platform/engine/Clock.h"
            skeleton->state.SetAnimation(0, "start", false);
#include "platform/engine/Clock.h"
            skeleton->state.AddAnimation(0, "idle", true, 0);
#include "platform/engine/Clock.h"
        } else {
#include "platform/engine/Clock.h"
            skeleton->state.SetAnimation(0, "stop", false);
#include "platform/engine/Clock.h"
        }
#include "platform/engine/Clock.h"
    }
#include "platform/engine/Clock.h"
    StartRoutine("ToggleAnimationProcess", [this] { return ToggleAnimationProcess(); });
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UILobbyMenuButton::Place(float rate) {
#include "platform/engine/Clock.h"
    if (Transform* icon = Icon()) {
#include "platform/engine/Clock.h"
        icon->SetLocalPosition({0, startY + (endY - startY) * rate, 0});
#include "platform/engine/Clock.h"
        icon->SetLocalScale(Lerp(startScale, endScale, rate));
#include "platform/engine/Clock.h"
    }
#include "platform/engine/Clock.h"
    if (GameObject* badge = objBadge.get()) badge->transform().SetLocalScale(Lerp(startScaleBadge, endScaleBadge, rate));
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
Routine UILobbyMenuButton::ToggleAnimationProcess() {
#include "platform/engine/Clock.h"
    startTime = clock().time();
#include "platform/engine/Clock.h"
    endTime = startTime + ANIMATION_SEC;
#include "platform/engine/Clock.h"
    while (clock().time() < endTime) {
#include "platform/engine/Clock.h"
        timeRate = MathDatas::easeOut(clock().time() - startTime, 0, 1, 1, ANIMATION_SEC);
#include "platform/engine/Clock.h"
        Place(timeRate);
#include "platform/engine/Clock.h"
        co_await NextFrame();
#include "platform/engine/Clock.h"
    }
#include "platform/engine/Clock.h"
    timeRate = 1;
#include "platform/engine/Clock.h"
    Place(1);
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UILobbyMenuButton::RefreshBadge(int badge) {
#include "platform/engine/Clock.h"
    GameObject* o = objBadge.get();
#include "platform/engine/Clock.h"
    if (!o) return;
#include "platform/engine/Clock.h"
    o->SetActive(badge >= 0);
#include "platform/engine/Clock.h"
    if (badge < 0) return;
#include "platform/engine/Clock.h"
    if (Label* text = txtBadge.get()) text->text = badge == 0 ? std::string("N") : std::to_string(badge);
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
}  // namespace Brindle
