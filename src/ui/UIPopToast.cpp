/*
 * Shows one message at a time: Open starts a routine that scales the toast in and, with autoClose,
 * waits and scales it out again, while Close stops both and hides it at once.
 */
#include "ui/UIPopToast.h"

#include "platform/engine/SceneManager.h"

namespace Brindle {

using Platform::Routine;

UIPopToast* UIPopToast::instance = nullptr;

void UIPopToast::Awake() {
    if (!Platform::ClaimFirstInstance(instance, this, false)) return;
    gameObject().SetActive(false);
    if (auto* button = btnClick.get()) button->onClick.AddListener(Bind([this] { OnClick(); }));
}

void UIPopToast::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIPopToast::Open(const std::string& msg, bool autoClose) {
    // Also true after the routine has ended, so a scale-out still running is stopped before the
    // new message appears.
    if (coOpen) Close();
    gameObject().SetActive(true);
    if (auto* label = textMsg.get()) label->text = msg;
    openTime = clock().realtimeSinceStartup();
    coOpen = StartRoutine(OpenProcess(autoClose));
}

void UIPopToast::Close() {
    if (coOpen) {
        if (auto* tween = tweenScale.get()) tween->TweenStop();
        StopRoutine(*coOpen);
        coOpen.reset();
    }
    gameObject().SetActive(false);
}

Routine UIPopToast::OpenProcess(bool autoClose) {
    if (auto* tween = tweenScale.get()) tween->Play();
    if (!autoClose) co_return;
    co_await Platform::WaitForSeconds(IdleTime);
    if (auto* tween = tweenScale.get()) tween->PlayReverse(Bind([this] { gameObject().SetActive(false); }));
    else gameObject().SetActive(false);
}

void UIPopToast::OnClick() {
    // Strictly greater: opened at 10.0 with a wait of 0.5, a tap at 10.5 is ignored and one at
    // 10.6 closes.
    if (clock().realtimeSinceStartup() - openTime > clickWaitingTime) Close();
}

}  // namespace Brindle
