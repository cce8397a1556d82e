/*
 * Runs a pointing finger through its appearance and its delayed hiding. StartAppear shows the
 * object, sets off the animation and picks the mode; StartDisappear sets off the closing animation
 * and leaves the hiding to a routine, which StartAppear stops by name. Without an animator the
 * object is still shown and hidden.
 */
#include "ui/UITutorialFinger.h"

#include "platform/ui/Widgets.h"
#include "ui/RewardPopupLayout.h"

namespace Brindle {

using namespace Platform;

void UITutorialFinger::StartAppear(bool isTouchMode_p) {
    // A hide still waiting from StartDisappear would switch off the finger just shown.
    StopRoutine("DisappearProcess");
    Show();
    if (auto* a = ani.get()) a->SetTrigger("START");
    SetTouchMode(isTouchMode_p);
}

void UITutorialFinger::SetTouchMode(bool isTouchMode_p) {
    isTouchMode = isTouchMode_p;
    if (auto* a = ani.get()) a->SetBool("IS_TOUCH_MODE", isTouchMode_p);
}

void UITutorialFinger::StartDisappear() {
    if (auto* a = ani.get()) a->SetTrigger("END");
    StartRoutine("DisappearProcess", [this] { return DisappearProcess(); });
}

Routine UITutorialFinger::DisappearProcess() {
    co_await WaitForSeconds(DISAPPEAR_SEC);
    Hide();
}

UITutorialFinger* UITutorialFinger::Create(GameObject& parent, const char* name, Vector2 at) {
    GameObject* o = AddPlacedChild(parent, name, at, {70, 90});
    // The finger is drawn as the pointing-hand sign.
    auto* hand = AddPlacedLabel(*o, "txtFinger", {0, 0}, {70, 90}, 64, {1, 0.95f, 0.85f, 1});
    hand->text = "\u261d";
    auto* finger = o->AddComponent<UITutorialFinger>();
    finger->ani = o->AddComponent<Animator>();
    o->SetActive(false);
    return finger;
}

}  // namespace Brindle
