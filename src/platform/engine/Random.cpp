/*
 * Draws integers and floats from one process-wide Mersenne Twister, seeded from the random device
 * on first use. Threads share it under a lock, so each draw moves the sequence for all.
 */
#include "platform/engine/Random.h"

#include <mutex>
#include <random>

namespace Brindle::Platform {
namespace {
struct Source {
    std::mutex mutex;
    std::mt19937 engine{std::random_device{}()};
};
Source& Get() {
    static Source s;
    return s;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto& s = Get();
    std::lock_guard lock(s.mutex);
    // The distribution includes its upper bound, hence the - 1; the early return above keeps the
    // range from being empty.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(s.engine);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    auto& s = Get();
    std::lock_guard lock(s.mutex);
    // Dividing by the engine's whole span lets u reach both 0 and 1; Range(0.5, 1.0) with u = 0.5
    // gives 0.75.
    float u = static_cast<float>(s.engine() - s.engine.min()) / static_cast<float>(s.engine.max() - s.engine.min());
    return minInclusive + (maxInclusive - minInclusive) * u;
}

float Random::value() { return Range(0.0f, 1.0f); }

void Random::InitState(std::uint32_t seed) {
    auto& s = Get();
    std::lock_guard lock(s.mutex);
    s.engine.seed(seed);
}

}  // namespace Brindle::Platform
