#pragma once
// The engine's general random source (effects, sound variations; never the rules engine's sequence).
//
//   int i = Random::Range(0, 3);          // 0, 1 or 2 (the upper bound is excluded for integers)
//   float f = Random::Range(0.5f, 1.0f);  // both bounds included for floats
//   Random::InitState(42);                // tests pin the sequence
#include <cstdint>

namespace Brindle::Platform {

class Random {
public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0..1
    static void InitState(std::uint32_t seed);
};

}  // namespace Brindle::Platform
