/*
 * Slides a text banner in, holds it and slides it out, as two routines that follow each other.
 * Open stops both before starting anew, so a notice may interrupt another at any stage. The
 * completion callback runs after the slide-out, before the banner is hidden.
 */
#include "ui/UISystemNotice.h"

#include "data/Timer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

namespace Brindle {

using Platform::Routine;

UISystemNotice* UISystemNotice::instance = nullptr;

void UISystemNotice::Awake() {
    if (!Platform::ClaimFirstInstance(instance, this, false)) return;
    gameObject().SetActive(false);
}

void UISystemNotice::OnDestroy() {
    if (instance == this) instance = nullptr;
}

UISystemNotice* UISystemNotice::Get() {
    if (instance) return instance;
    Platform::Engine* engine = Platform::Engine::Current();
    return engine ? engine->Load<UISystemNotice>(RESOURCE_PATH) : nullptr;
}

void UISystemNotice::SetY(float y) {
    if (auto* rect = rectTrans.get()) rect->anchoredPosition = {0, y};
}

void UISystemNotice::Open(const std::string& text, OnComepleteCloseNotice onComplete) {
    gameObject().SetActive(true);
    onComepleteCloseNotice = std::move(onComplete);
    if (auto* label = lblText.get()) label->text = text;
    StopRoutine("AppearProcess");
    StopRoutine("DisappearProcess");
    StartRoutine("AppearProcess", [this] { return AppearProcess(); });
}

// Eases y from one position by the given change: -200 by 200 to come in, 0 by -200 to leave.
Routine UISystemNotice::Slide(float from, float change) {
    Timer timer;
    timer.StartTime(NOTICE_APPEAR_SEC, change, from, false);
    while (!timer.IsEndTime()) {
        SetY(timer.GetEaseOutValue(1));
        co_await Platform::NextFrame();
    }
    // The last eased frame may fall short of the end, so the final position is set exactly.
    SetY(from + change);
}

Routine UISystemNotice::AppearProcess() {
    co_await Slide(HIDDEN_Y, -HIDDEN_Y);
    co_await Platform::WaitForSeconds(NOTICE_WAIT_SEC);
    StartRoutine("DisappearProcess", [this] { return DisappearProcess(); });
}

Routine UISystemNotice::DisappearProcess() {
    co_await Slide(0, HIDDEN_Y);
    // Taken out of the member before the call, so a callback that opens another notice can store
    // its own without losing it.
    if (auto callback = std::move(onComepleteCloseNotice)) {
        onComepleteCloseNotice = nullptr;
        callback();
    }
    // A callback that opened the next notice keeps the banner shown.
    if (!IsRoutineRunning("AppearProcess")) gameObject().SetActive(false);
}

}  // namespace Brindle
