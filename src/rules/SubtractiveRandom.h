#pragma once

#include <array>
#include <cstdint>

namespace BrindleCore {

// The seeded subtractive generator (56-entry form, seed constant 161803398) that both clients of a
// match use to derive the same colour sequence from the game server's seed. Bit-exact: all
// integer arithmetic wraps at 32 bits, samples are r * (1 / 2147483647) in double precision.
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(std::int32_t seed);

    // A sample in [0, 1).
    double NextDouble();
    // lo + the sample * (hi - lo), truncated toward zero; lo, without a draw, when hi < lo.
    // (Ranges wider than 2147483647 draw differently on the reference platform; the engine never
    // asks for one.)
    std::int32_t Next(std::int32_t lo, std::int32_t hi);

private:
    std::int32_t InternalSample();

    std::array<std::int32_t, 56> seedArray_{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace BrindleCore
