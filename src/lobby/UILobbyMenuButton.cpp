/*
 * Moves a menu button between its resting and its current look. ToggleAnimation stores the start
 * and end values and starts a routine, which passes an eased rate to Place frame by frame; Place
 * only blends the stored values, so they must be set first. RefreshToggle jumps straight to the
 * icon's final pose and leaves the badge's scale and the skeleton's track alone.
 */
#include "lobby/UILobbyMenuButton.h"

#include <string>

#include "data/MathDatas.h"
#include "platform/engine/Clock.h"

namespace Brindle {

using namespace Platform;

namespace {

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

}  // namespace

Transform* UILobbyMenuButton::Icon() const {
    if (Image* image = imgMenu.get()) return &image->transform();
    if (SkeletonAnimation* skeleton = skelMenu.get()) return &skeleton->transform();
    return nullptr;
}

void UILobbyMenuButton::AddListener(std::function<void()> action) {
    if (Button* b = button.get()) b->onClick.AddListener(Bind(std::move(action)));
}

void UILobbyMenuButton::RefreshToggle(bool isOn) {
    if (Transform* icon = Icon()) {
        icon->SetLocalPosition({0, isOn ? ICON_POS_Y : 0, 0});
        icon->SetLocalScale(isOn ? sizeUp : sizeNormal);
    }
}

void UILobbyMenuButton::ToggleAnimation(bool isOn) {
    if (isOn) {
        // The animation starts from the fixed resting pose, not from wherever the icon happens to
        // be.
        startY = 0, endY = ICON_POS_Y;
        startScale = sizeNormal, endScale = sizeUp;
        startScaleBadge = sizeNormal, endScaleBadge = sizeDown;
    } else {
        startY = ICON_POS_Y, endY = 0;
        startScale = sizeUp, endScale = sizeNormal;
        startScaleBadge = sizeDown, endScaleBadge = sizeNormal;
    }
    if (SkeletonAnimation* skeleton = skelMenu.get()) {
        skeleton->state.ClearTrack(0);
        if (isOn) {
            skeleton->state.SetAnimation(0, "start", false);
            skeleton->state.AddAnimation(0, "idle", true, 0);
        } else {
            skeleton->state.SetAnimation(0, "stop", false);
        }
    }
    StartRoutine("ToggleAnimationProcess", [this] { return ToggleAnimationProcess(); });
}

void UILobbyMenuButton::Place(float rate) {
    if (Transform* icon = Icon()) {
        // Halfway up, at rate 0.5, the icon is at y 12 and scale 1.165, and the badge at 0.85.
        icon->SetLocalPosition({0, startY + (endY - startY) * rate, 0});
        icon->SetLocalScale(Lerp(startScale, endScale, rate));
    }
    if (GameObject* badge = objBadge.get()) badge->transform().SetLocalScale(Lerp(startScaleBadge, endScaleBadge, rate));
}

Routine UILobbyMenuButton::ToggleAnimationProcess() {
    startTime = clock().time();
    endTime = startTime + ANIMATION_SEC;
    while (clock().time() < endTime) {
        timeRate = MathDatas::easeOut(clock().time() - startTime, 0, 1, 1, ANIMATION_SEC);
        Place(timeRate);
        co_await NextFrame();
    }
    // The loop ends on the first frame past endTime without placing anything, so this step brings
    // the icon and badge to their exact end values.
    timeRate = 1;
    Place(1);
}

void UILobbyMenuButton::RefreshBadge(int badge) {
    GameObject* o = objBadge.get();
    if (!o) return;
    o->SetActive(badge >= 0);
    if (badge < 0) return;
    if (Label* text = txtBadge.get()) text->text = badge == 0 ? std::string("N") : std::to_string(badge);
}

}  // namespace Brindle
