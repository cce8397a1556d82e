#pragma once
// Moves its object's local position from mFrom (factor 0) to mTo (factor 1), in a straight line or,
// with moveSlerp, along the arc between the two positions seen from the parent's origin. The
// position is not reset when a play starts, and the last frame's position stays when it ends.
#include "platform/engine/Math.h"
#include "ui/Tween.h"

namespace Brindle {

class TweenPosition : public TweenBase {
public:
    Platform::Vector3 mFrom{0, 0, 0};
    Platform::Vector3 mTo{1, 0, 0};
    bool moveSlerp = false;

    Platform::Vector3 value() const;
    void SetValue(Platform::Vector3 position);
    void UpdateMove(float factor);  // factor clamped to 0..1

protected:
    void ApplyFactor(float factor) override { UpdateMove(factor); }
};

// Spherical blend of two vectors: direction by angle, length linearly (t clamped to 0..1).
Platform::Vector3 SlerpVector(Platform::Vector3 a, Platform::Vector3 b, float t);

}  // namespace Brindle
