#pragma once
// A keyed curve: cubic Hermite segments between keys, held flat before the first key and after
// the last one. Tweens and screens share curve objects through shared_ptr, so that one change of
// the curve reaches every user.
//
//   auto curve = AnimationCurve::EaseInOut(0, 0, 1, 1);   // S-curve, zero tangents at both keys
//   curve->Evaluate(0.5f);                                // 0.5
#include <memory>
#include <vector>

namespace Brindle {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static std::shared_ptr<AnimationCurve> EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static std::shared_ptr<AnimationCurve> Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 without keys; NaN reads as the first key.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);  // kept sorted by time
    void AddKey(Keyframe key);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace Brindle
