#pragma once
// Keyed curve evaluated at a time: cubic Hermite between keys, tangents per key.
//
//   AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 0.3f, 1);
//   float v = c.Evaluate(0.15f);
#include <limits>
#include <vector>

namespace Brindle::Platform {

struct Keyframe {
    float time = 0, value = 0;
    float inTangent = 0, outTangent = 0;  // infinity: hold the value until the next key (a step)
};

class AnimationCurve {
public:
    enum class WrapMode { Clamp, Loop, PingPong };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);
    static constexpr float kStep = std::numeric_limits<float>::infinity();

    float Evaluate(float time) const;
    void AddKey(Keyframe k);  // kept sorted by time
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    WrapMode preWrapMode = WrapMode::Clamp, postWrapMode = WrapMode::Clamp;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace Brindle::Platform
