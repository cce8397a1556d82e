#pragma once
// Keyed curve evaluated at a time: cubic Hermite between keys, tangents per key. Outside the keys
// the wrap modes apply (held flat by default).
//
//   AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 0.3f, 1);
//   float v = c.Evaluate(0.15f);
//
// Users that share one curve (tweens, screens) hold it through MakeShared*, so that one change of the
// curve reaches every user.
#include <limits>
#include <memory>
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

    // 0 without keys; NaN reads as the first key.
    float Evaluate(float time) const;
    void SetKeys(std::vector<Keyframe> keys);  // kept sorted by time
    void AddKey(Keyframe k);                   // kept sorted by time
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    WrapMode preWrapMode = WrapMode::Clamp, postWrapMode = WrapMode::Clamp;

private:
    std::vector<Keyframe> keys_;
};

inline std::shared_ptr<AnimationCurve> MakeSharedEaseInOut(float t0, float v0, float t1, float v1) {
    return std::make_shared<AnimationCurve>(AnimationCurve::EaseInOut(t0, v0, t1, v1));
}
inline std::shared_ptr<AnimationCurve> MakeSharedLinear(float t0, float v0, float t1, float v1) {
    return std::make_shared<AnimationCurve>(AnimationCurve::Linear(t0, v0, t1, v1));
}

}  // namespace Brindle::Platform
