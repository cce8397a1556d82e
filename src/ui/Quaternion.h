#pragma once
// Rotations as unit quaternions, for blends that must take the shortest way. Euler angles are in
// degrees and follow the transform's order: about Z first, then X, then Y.
#include "platform/engine/Math.h"

namespace Brindle {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion Euler(Platform::Vector3 degrees);
    // Angles in 0..360; at the poles of X the Z angle is 0.
    Platform::Vector3 eulerAngles() const;
    // Shortest-path spherical blend, t clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    Quaternion operator*(const Quaternion& o) const;
    Platform::Vector3 Rotate(Platform::Vector3 v) const;
    static float Angle(Quaternion a, Quaternion b);  // degrees between two rotations
};

}  // namespace Brindle
