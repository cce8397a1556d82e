/*
 * Supplies the scale steps that the tween engine calls at the start, on each frame and at the end
 * of a play.
 */
#include "ui/TweenScale.h"

namespace Brindle {

void TweenScale::SetScale(Platform::Vector3 scale) {
    if (auto* t = target()) t->SetLocalScale(scale);
}

void TweenScale::ApplyFactor(float f) { SetScale(mStartScale + (mEndScale - mStartScale) * f); }

void TweenScale::SetStartValue() { SetScale(mStartScale); }

void TweenScale::PrepareDuration() {
    // Overwrites mDuration on each play: from (0, 0, 0) to (1, 1, 1) with mSpeed 0.5 it becomes
    // about 0.87 seconds.
    if (mSpeed > 0) mDuration = (mEndScale - mStartScale).magnitude() * mSpeed;
}

// Ends on the curve's value at 1, which equals mEndScale only if that value is 1.
void TweenScale::EndForward() { ApplyFactor(mAnimCurve ? mAnimCurve->Evaluate(1) : 1.0f); }

void TweenScale::TweenStop() {
    if (!coTween) return;
    StopPlay();
    SetStartValue();
}

}  // namespace Brindle
