#include "ui/Tween.h"

#include "platform/engine/Clock.h"

namespace Brindle {

using Platform::NextFrame;
using Platform::Routine;

void TweenBase::OnAttach() { mTrm = &gameObject(); }

void TweenBase::OnEnable() {
    if (isEnterStart) Play();
}

float TweenBase::CurveAt(float progress) const {
    // A pass without length is over at once (and 0/0 must not reach the curve).
    const float rate = mDuration > 0 ? progress / mDuration : 1.0f;
    return mAnimCurve ? mAnimCurve->Evaluate(rate) : rate;
}

void TweenBase::Play(Action onComplete) { StartPlay(false, std::move(onComplete)); }

void TweenBase::StopPlay() { StopRoutine(coTween); }

void TweenBase::StartPlay(bool reverse, Action onComplete) {
    StopPlay();
    Platform::RoutineHandle started = reverse ? StartRoutine(ReverseProcess(std::move(onComplete)))
                                              : StartRoutine(ForwardProcess(std::move(onComplete)));
    // A play that ended in its first step leaves no handle; its action may already have started
    // the next play, whose handle must stay.
    if (started) coTween = started;
}

void TweenBase::Finish(bool reverse, const Action& onComplete) {
    if (reverse) EndReverse();
    else EndForward();
    coTween = {};
    if (onComplete) onComplete();
}

Routine TweenBase::ForwardProcess(Action onComplete) {
    SetStartValue();
    PrepareDuration();
    if (mDelayTime > 0) co_await Platform::WaitForSeconds(mDelayTime);

    float p = 0;
    switch (mLoop) {
        case LoopType::Once:
        case LoopType::Loop:
            while (p <= mDuration) {
                p += clock().deltaTime();
                ApplyFactor(CurveAt(p));
                // The overshoot, negated: the next pass starts just before 0.
                if (mLoop == LoopType::Loop && p > mDuration) p = mDuration - p;
                co_await NextFrame();
            }
            break;
        case LoopType::Ping:
            for (;;) {
                bool stepped = false;
                while (p <= mDuration) {
                    p += clock().deltaTime();
                    ApplyFactor(CurveAt(p));
                    stepped = true;
                    co_await NextFrame();
                }
                while (p > 0) {
                    p -= clock().deltaTime();
                    ApplyFactor(CurveAt(p));
                    stepped = true;
                    co_await NextFrame();
                }
                p = 0;
                if (!stepped) co_await NextFrame();  // a negative duration must not spin
            }
    }
    Finish(false, onComplete);
}

Routine TweenBase::ReverseProcess(Action onComplete) {
    SetStartValue();
    PrepareDuration();
    if (mDelayTime > 0) co_await Platform::WaitForSeconds(mDelayTime);

    float p = mDuration;
    switch (mLoop) {
        case LoopType::Once:
            while (p > 0) {
                p -= clock().deltaTime();
                ApplyFactor(CurveAt(p));
                co_await NextFrame();
            }
            break;
        case LoopType::Ping:
            while (p > 0) {
                p -= clock().deltaTime();
                ApplyFactor(CurveAt(p));
                co_await NextFrame();
            }
            while (p <= mDuration) {
                p += clock().deltaTime();
                ApplyFactor(CurveAt(p));
                co_await NextFrame();
            }
            break;
        case LoopType::Loop:
            // The backward twin of the forward loop: each pass runs from the end down to the start
            // and wraps by its overshoot. It never ends.
            for (;;) {
                p -= clock().deltaTime();
                ApplyFactor(CurveAt(p));
                if (p < 0) p = mDuration + p;
                co_await NextFrame();
            }
    }
    Finish(true, onComplete);
}

}  // namespace Brindle
