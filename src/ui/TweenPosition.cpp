/*
 * Turns each blend factor from the tween engine into a local position, by straight interpolation
 * or through SlerpVector. SlerpVector blends direction and length separately and handles the cases
 * where the angle formula would divide by nearly zero.
 */
#include "ui/TweenPosition.h"

#include <cmath>

namespace Brindle {

using Platform::Vector3;

namespace {
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

Vector3 SlerpVector(Vector3 a, Vector3 b, float t) {
    t = Platform::Clamp01(t);
    const float la = a.magnitude(), lb = b.magnitude();
    // A vector of almost no length has no usable direction, so the blend is linear.
    if (la < 1e-6f || lb < 1e-6f) return Vector3::Lerp(a, b, t);
    const Vector3 ua = a / la, ub = b / lb;
    // Rounding can push the dot product just past 1, where acos would return NaN.
    const float cosAngle = std::fmax(-1.0f, std::fmin(1.0f, Dot(ua, ub)));
    const float angle = std::acos(cosAngle);
    const float length = la + (lb - la) * t;
    if (angle < 1e-5f) return ua * length;
    Vector3 dir;
    // sin(angle) is near 0 here, so the general formula cannot be used. For a = (1, 0, 0) and b =
    // (-1, 0, 0) the axis is (0, 1, 0), and t = 0.5 points along it. The 0.9 test keeps the axis
    // from being parallel to a.
    if (std::fabs(angle - 3.14159265f) < 1e-4f) {
        // Opposite directions: any axis at right angles to a will do.
        Vector3 axis = std::fabs(ua.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        Vector3 perp = axis - ua * Dot(axis, ua);
        perp = perp / perp.magnitude();
        dir = ua * std::cos(angle * t) + perp * std::sin(angle * t);
    } else {
        const float s = std::sin(angle);
        dir = ua * (std::sin((1 - t) * angle) / s) + ub * (std::sin(t * angle) / s);
    }
    return dir * length;
}

Vector3 TweenPosition::value() const {
    auto* t = target();
    return t ? t->localPosition() : Vector3{};
}

void TweenPosition::SetValue(Vector3 position) {
    if (auto* t = target()) t->SetLocalPosition(position);
}

void TweenPosition::UpdateMove(float f) {
    // A curve that overshoots is held at the end positions.
    f = Platform::Clamp01(f);
    SetValue(moveSlerp ? SlerpVector(mFrom, mTo, f) : Vector3::Lerp(mFrom, mTo, f));
}

}  // namespace Brindle
