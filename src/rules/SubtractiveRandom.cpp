/*
 * Turns a seed into a repeatable number sequence. The constructor fills slots 1 to 55 of the table
 * and stirs them four times; slot 0 stays unused. Each draw then subtracts two slots and writes
 * the result back, so the number and order of draws decide all later values.
 */
#include "rules/SubtractiveRandom.h"

#include <cstdlib>
#include <limits>

namespace BrindleCore {

namespace {
constexpr std::int32_t kBig = 2147483647;
constexpr std::int32_t kSeed = 161803398;

// 32-bit wrapping subtraction, as the generator's arithmetic has always been.
constexpr std::int32_t Sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
}  // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    // The lowest 32-bit value has no positive counterpart, so kBig stands in. A seed and its
    // negative give the same sequence.
    const std::int32_t subtraction = seed == std::numeric_limits<std::int32_t>::min() ? kBig : std::abs(seed);
    std::int32_t mj = kSeed - subtraction;
    seedArray_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and on fill each slot from 1 to 54
        // once.
        const int ii = (21 * i) % 55;
        seedArray_[static_cast<std::size_t>(ii)] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk += kBig;
        mj = seedArray_[static_cast<std::size_t>(ii)];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            auto& entry = seedArray_[static_cast<std::size_t>(i)];
            entry = Sub(entry, seedArray_[static_cast<std::size_t>(1 + (i + 30) % 55)]);
            if (entry < 0) entry += kBig;
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

std::int32_t SubtractiveRandom::InternalSample() {
    if (++inext_ >= 56) inext_ = 1;
    if (++inextp_ >= 56) inextp_ = 1;
    std::int32_t r = Sub(seedArray_[static_cast<std::size_t>(inext_)], seedArray_[static_cast<std::size_t>(inextp_)]);
    // kBig itself would make NextDouble return 1.0, so it drops by one.
    if (r == kBig) --r;
    if (r < 0) r += kBig;
    seedArray_[static_cast<std::size_t>(inext_)] = r;
    return r;
}

double SubtractiveRandom::NextDouble() { return InternalSample() * (1.0 / kBig); }

std::int32_t SubtractiveRandom::Next(std::int32_t lo, std::int32_t hi) {
    if (hi < lo) return lo;
    // An empty range still takes its sample, as the reference does.
    const auto range = static_cast<std::int64_t>(hi) - lo;
    // With lo 3, hi 8 and a sample of 0.5, 2.5 truncates to 2 and the result is 5. hi is not
    // reached unless it equals lo.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(NextDouble() * static_cast<double>(range)) + lo);
}

}  // namespace BrindleCore
