// The roulette's light patterns step by step on sets of eight lights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/BonusBulbPatterns.h"

namespace Brindle {
namespace {

// Glows as a string of 0/1 by light index.
std::string Glows(const std::vector<BonusBulbState>& lights) {
    std::string out;
    for (const BonusBulbState& l : lights) out += l.glow ? '1' : '0';
    return out;
}

std::vector<std::string> Steps(BonusBulbSet set, BonusBulbPattern pattern, int steps, std::size_t n = 8) {
    std::vector<BonusBulbState> lights(n);
    std::vector<std::string> seen;
    for (int c = 0; c < steps; ++c) {
        ApplyBonusBulbStep(set, pattern, c, lights);
        seen.push_back(Glows(lights));
    }
    return seen;
}

TEST(BonusBulbPatternsTest, GlowPatternTables) {
    struct Case {
        const char* name;
        BonusBulbSet set;
        BonusBulbPattern pattern;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        // Step 0 lights 4..7 and 0 and turns 3 off; then the group of five moves on.
        {"title chase", BonusBulbSet::Title, BonusBulbPattern::OpenChase,
         {"10001111", "11000111", "11100011", "11110001"}},
        // Even lights stay lit once reached; odd ones run behind the group of three.
        {"title spin", BonusBulbSet::Title, BonusBulbPattern::Spin,
         {"11000001", "11100000", "11110000", "10111000", "10111100"}},
        {"title reward", BonusBulbSet::Title, BonusBulbPattern::Reward, {"10010010", "01001001", "00100100", "10010010"}},
        {"ring spin", BonusBulbSet::Ring, BonusBulbPattern::Spin, {"10010010", "01001001", "00100100"}},
        {"ring reward", BonusBulbSet::Ring, BonusBulbPattern::Reward, {"10101010", "01010101", "10101010"}},
        {"ring opening lights no glow", BonusBulbSet::Ring, BonusBulbPattern::OpenFlash, {"00000000", "00000000"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Steps(c.set, c.pattern, static_cast<int>(c.steps.size())), c.steps) << c.name;
}

TEST(BonusBulbPatternsTest, FlashAlternatesParityAndResetClearsEverything) {
    std::vector<BonusBulbState> lights(8);
    ApplyBonusBulbStep(BonusBulbSet::Ring, BonusBulbPattern::OpenFlash, 0, lights);
    ApplyBonusBulbStep(BonusBulbSet::Ring, BonusBulbPattern::OpenFlash, 1, lights);
    ApplyBonusBulbStep(BonusBulbSet::Ring, BonusBulbPattern::OpenFlash, 2, lights);
    for (std::size_t k = 0; k < lights.size(); ++k) EXPECT_EQ(lights[k].flashStarts, k % 2 == 0 ? 2 : 1) << k;
    ApplyBonusBulbStep(BonusBulbSet::Title, BonusBulbPattern::Spin, 3, lights);
    ResetBonusBulbs(lights);
    for (const BonusBulbState& l : lights) EXPECT_FALSE(l.glow || l.flash);

    EXPECT_EQ(BonusBulbPatternsOf(BonusBulbSet::Title, true, false),
              (std::vector{BonusBulbPattern::OpenChase, BonusBulbPattern::OpenFlash}));
    EXPECT_EQ(BonusBulbPatternsOf(BonusBulbSet::Ring, true, false), std::vector{BonusBulbPattern::OpenFlash});
}

TEST(BonusBulbPatternsTest, IndexWrapsOnceAndTooSmallSetsSkip) {
    EXPECT_EQ(WrapBulbIndex(-1, 8), 7u);
    EXPECT_EQ(WrapBulbIndex(8, 8), 0u);
    EXPECT_EQ(WrapBulbIndex(3, 8), 3u);
    EXPECT_EQ(WrapBulbIndex(-5, 3), std::nullopt);
    EXPECT_EQ(WrapBulbIndex(0, 0), std::nullopt);
    // A title of three lights runs its chase without touching anything outside the set.
    EXPECT_EQ(Steps(BonusBulbSet::Title, BonusBulbPattern::OpenChase, 2, 3), (std::vector<std::string>{"111", "111"}));
    EXPECT_TRUE(Steps(BonusBulbSet::Title, BonusBulbPattern::Spin, 2, 0).front().empty());
}

}  // namespace
}  // namespace Brindle
