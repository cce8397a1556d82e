/*
 * Works out which lights of a set glow or flash at a given step, without timers or views. A caller
 * picks the patterns with BonusBulbPatternsOf, clears the lights with ResetBonusBulbs and then
 * applies steps with a rising counter, each building on the states left by the one before.
 */
#include "lobby/BonusBulbPatterns.h"

namespace Brindle {

BonusBulbDelays BonusBulbDelays::Defaults(BonusBulbSet set) {
    if (set == BonusBulbSet::Title) return {0.5f, 1.5f, 0.3f, 0.3f};
    return {0.05f, 1.5f, 0.05f, 0.05f};
}

// With 10 lights, -1 gives 9 and 10 gives 0. With 3 lights, -4 becomes -1 after one wrap and gives
// none.
std::optional<std::size_t> WrapBulbIndex(int index, std::size_t count) {
    const int n = static_cast<int>(count);
    if (index < 0) index += n;
    else if (index >= n) index -= n;
    if (index < 0 || index >= n) return std::nullopt;
    return static_cast<std::size_t>(index);
}

std::vector<BonusBulbPattern> BonusBulbPatternsOf(BonusBulbSet set, bool opening, bool spin) {
    if (opening) {
        if (set == BonusBulbSet::Title) return {BonusBulbPattern::OpenChase, BonusBulbPattern::OpenFlash};
        return {BonusBulbPattern::OpenFlash};
    }
    return {spin ? BonusBulbPattern::Spin : BonusBulbPattern::Reward};
}

namespace {
void Glow(std::vector<BonusBulbState>& lights, int index, bool on) {
    if (auto at = WrapBulbIndex(index, lights.size())) lights[*at].glow = on;
}
// Every light k glows when k modulo m equals c modulo m.
void Stripes(std::vector<BonusBulbState>& lights, int c, int m) {
    for (std::size_t k = 0; k < lights.size(); ++k) lights[k].glow = static_cast<int>(k % m) == c % m;
}
}  // namespace

void ApplyBonusBulbStep(BonusBulbSet set, BonusBulbPattern pattern, int c, std::vector<BonusBulbState>& lights) {
    if (lights.empty()) return;
    const int p = c % static_cast<int>(lights.size());
    switch (pattern) {
        case BonusBulbPattern::OpenChase:
            // A tail of five lit lights moves on by one per step. With 12 lights and p = 2, lights
            // 10, 11, 0, 1 and 2 glow and light 9 goes dark.
            for (int d = 4; d >= 0; --d) Glow(lights, p - d, true);
            Glow(lights, p - 5, false);
            break;
        case BonusBulbPattern::OpenFlash:
            for (std::size_t k = 0; k < lights.size(); ++k) {
                if (static_cast<int>(k % 2) != c % 2) continue;
                lights[k].flash = true;
                // Counts restarts too, since flash alone would look unchanged when it is already
                // true.
                ++lights[k].flashStarts;
            }
            break;
        case BonusBulbPattern::Spin:
            if (set == BonusBulbSet::Ring) {
                Stripes(lights, c, 3);
                break;
            }
            Glow(lights, p - 1, true);
            Glow(lights, p, true);
            Glow(lights, p + 1, true);
            // With 10 lights, p = 3 darkens light 1; even lights stay lit once reached.
            if (p % 2 == 1) Glow(lights, p - 2, false);
            break;
        case BonusBulbPattern::Reward:
            Stripes(lights, c, set == BonusBulbSet::Title ? 3 : 2);
            break;
    }
}

// Leaves flashStarts alone, so the count keeps rising across patterns.
void ResetBonusBulbs(std::vector<BonusBulbState>& lights) {
    for (BonusBulbState& light : lights) {
        light.glow = false;
        light.flash = false;
    }
}

}  // namespace Brindle
