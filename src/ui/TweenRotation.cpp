/*
 * Turns each blend factor into local Euler angles, either directly or by way of quaternions.
 */
#include "ui/TweenRotation.h"

#include "ui/Quaternion.h"

namespace Brindle {

using Platform::Vector3;

Vector3 TweenRotation::value() const {
    auto* t = target();
    return t ? t->localEulerAngles() : Vector3{};
}

void TweenRotation::SetValue(Vector3 e) {
    if (auto* t = target()) t->SetLocalEulerAngles(e);
}

void TweenRotation::UpdateRot(float f) {
    f = Platform::Clamp01(f);
    // Quaternions cannot tell 0 from 360 degrees, so a full turn needs the other branch, which
    // gives 180 at f = 0.5.
    if (quaternionLerp) {
        SetValue(Quaternion::Slerp(Quaternion::Euler(mFrom), Quaternion::Euler(mTo), f).eulerAngles());
    } else {
        SetValue(Vector3::Lerp(mFrom, mTo, f));
    }
}

}  // namespace Brindle
