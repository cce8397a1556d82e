/*
 * Builds rotations from Euler degrees, combines, blends and applies them, and reads the angles
 * back. Euler and eulerAngles share the order R = Ry * Rx * Rz, so a change to one needs the same
 * change in the other. Only eulerAngles normalises its input first; the other operations expect
 * unit quaternions.
 */
#include "ui/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Brindle {

using Platform::Vector3;

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

// The axis must have unit length. 90 degrees about Y gives (0, 0.707, 0, 0.707).
Quaternion AxisAngle(float ax, float ay, float az, float degrees) {
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
}

// Result is in 0 up to but not including 360: -90 becomes 270, and a value within 1e-4 of a full
// turn becomes 0.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}

Quaternion Normalised(Quaternion q) {
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A quaternion of no length becomes the identity instead of dividing by zero.
    if (n < 1e-12f) return {};
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}
}  // namespace

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Quaternion Quaternion::Euler(Vector3 e) {
    // Z is applied first, so it stands rightmost.
    return AxisAngle(0, 1, 0, e.y) * AxisAngle(1, 0, 0, e.x) * AxisAngle(0, 0, 1, e.z);
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = Normalised(*this);
    // Rotation matrix entries used below (R = Ry * Rx * Rz).
    const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    const float m02 = 2 * (q.x * q.z + q.w * q.y);
    const float m10 = 2 * (q.x * q.y + q.w * q.z);
    const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const float m12 = 2 * (q.y * q.z - q.w * q.x);
    const float m20 = 2 * (q.x * q.z - q.w * q.y);
    const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    const float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With X at a pole, Y and Z turn about the same axis and only their combination can be
        // read. Y takes all of it: (90, 50, 20) comes back as about (90, 30, 0).
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Platform::Clamp01(t);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation, so flipping b changes the path but not
    // the end.
    if (dot < 0) {  // the shorter way round
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Under about 3.6 degrees apart, sin(theta) is too small to divide by; a normalised straight
    // blend is close enough.
    if (dot > 0.9995f) {
        return Normalised({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                           a.w + (b.w - a.w) * t});
    }
    const float theta = std::acos(std::min(dot, 1.0f));
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Vector3 Quaternion::Rotate(Vector3 v) const {
    const Quaternion p{v.x, v.y, v.z, 0};
    // The conjugate is the inverse only at unit length; a quaternion of length 2 would stretch v
    // fourfold.
    const Quaternion conj{-x, -y, -z, w};
    const Quaternion r = (*this) * p * conj;
    return {r.x, r.y, r.z};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, so the result lies in 0..180.
    const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(dot, 1.0f)) * kRadToDeg;
}

}  // namespace Brindle
