#pragma once
// Animates the local scale of its object from mStartScale (factor 0) to mEndScale (factor 1).
#include "platform/engine/Math.h"
#include "ui/Tween.h"

namespace Brindle {

class TweenScale : public TweenBase {
public:
    Platform::Vector3 mStartScale{0, 0, 0};
    Platform::Vector3 mEndScale{1, 1, 1};
    float mSpeed = 0;  // above 0: each play lasts distance(start, end) x mSpeed seconds

    // Stops the running play and runs the reverse one; the action runs when it ends.
    void PlayReverse(Action onComplete = {}) { StartPlay(true, std::move(onComplete)); }
    // When a play runs: stops it and puts the scale back to mStartScale. Otherwise nothing.
    void TweenStop();

protected:
    void ApplyFactor(float factor) override;  // not clamped: a curve above 1 overshoots
    void SetStartValue() override;
    void PrepareDuration() override;
    void EndForward() override;
    void EndReverse() override { SetStartValue(); }

private:
    void SetScale(Platform::Vector3 scale);
};

}  // namespace Brindle
