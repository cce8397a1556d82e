/*
 * Stores keys in time order and interpolates between the two that enclose the requested time.
 * Evaluate first folds an outside time into the key range with Wrap, then finds its segment by
 * binary search, which relies on SetKeys and AddKey keeping the order.
 */
#include "platform/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Brindle::Platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    // The stable sort keeps keys of equal time in the order given, matching AddKey, which inserts
    // after its equals.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With both tangents equal to the slope the cubic becomes a straight line; equal times would
    // divide by zero.
    float slope = t1 == t0 ? 0 : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe k) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), k.time, [](float t, const Keyframe& x) { return t < x.time; });
    keys_.insert(at, k);
}

namespace {
float Wrap(float t, float start, float end, AnimationCurve::WrapMode mode) {
    float span = end - start;
    if (span <= 0) return start;
    float u = (t - start) / span;
    switch (mode) {
        // floor also brings times before the start into range: over 0..2, -0.5 gives u = -0.25 and
        // lands on 1.5.
        case AnimationCurve::WrapMode::Loop: return start + (u - std::floor(u)) * span;
        case AnimationCurve::WrapMode::PingPong: {
            // Odd passes run backwards: over 0..2, time 2.5 gives m = 1.25 and lands on 1.5.
            float m = std::fmod(std::fabs(u), 2.0f);
            return start + (m > 1 ? 2 - m : m) * span;
        }
        default: return std::clamp(t, start, end);
    }
}
}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (std::isnan(time)) return keys_.front().value;  // would otherwise fall past every key
    if (keys_.size() == 1) return keys_.front().value;
    const float first = keys_.front().time, last = keys_.back().time;
    if (time < first) time = Wrap(time, first, last, preWrapMode);
    else if (time > last) time = Wrap(time, first, last, postWrapMode);
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (hi == keys_.end()) return keys_.back().value;
    if (hi == keys_.begin()) return keys_.front().value;
    const Keyframe& a = *(hi - 1);
    const Keyframe& b = *hi;
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // An infinite tangent would spoil the sum below. The jump comes exactly at b's time, where the
    // search already picks the next segment.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (time - a.time) / dt, s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs 0..1, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace Brindle::Platform
