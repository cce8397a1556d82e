/*
 * Stores keys sorted by time and evaluates the curve between them as cubic Hermite segments.
 * SetKeys and AddKey keep the order that Evaluate's binary search depends on. Outside the keys the
 * curve holds the value of the nearest end, and without keys it is 0.
 */
#include "ui/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Brindle {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

std::shared_ptr<AnimationCurve> AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return std::make_shared<AnimationCurve>(std::vector<Keyframe>{{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

std::shared_ptr<AnimationCurve> AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Both inner tangents get the slope, which makes the cubic a straight line. From (0, 0) to (2,
    // 4) the slope is 2, and time 0.5 gives 1. Equal times would divide by zero, so they get slope
    // 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return std::make_shared<AnimationCurve>(std::vector<Keyframe>{{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(Keyframe key) {
    // Goes in behind keys of the same time, the order the stable sort also keeps.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // Comparisons with NaN are false, so it would pass both end checks and the search would return
    // end().
    if (std::isnan(time)) return keys_.front().value;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The time now lies strictly inside the keys, so next is neither the first key nor end(), and
    // next - 1 exists.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float span = k1.time - k0.time;
    if (span <= 0) return k1.value;
    // An infinite tangent is a step: the segment holds the left key's value.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor span. With flat
    // tangents from 0 to 1, s = 0.25 gives h01 = 0.15625.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace Brindle
