#pragma once
// Turns its object's local rotation from mFrom to mTo (Euler angles, degrees): angle by angle, so
// (0, 0, 0) to (0, 0, 360) is a full turn, or, with quaternionLerp, the shortest way between the
// two orientations. The rotation is not reset when a play starts and stays where the last frame
// left it.
#include "platform/engine/Math.h"
#include "ui/Tween.h"

namespace Brindle {

class TweenRotation : public TweenBase {
public:
    Platform::Vector3 mFrom{0, 0, 0};
    Platform::Vector3 mTo{0, 0, 360};
    bool quaternionLerp = false;

    Platform::Vector3 value() const;  // local Euler angles
    void SetValue(Platform::Vector3 eulerDegrees);
    void UpdateRot(float factor);  // factor clamped to 0..1

protected:
    void ApplyFactor(float factor) override { UpdateRot(factor); }
};

}  // namespace Brindle
