// The three-reel slot's strip stepped frame by frame: grade combinations, the shown reward, the
// opening walk-in and a full run to the result figures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lobby/BonusTrekReels.h"

namespace Brindle {
namespace {

using Phase = BonusTrekReels::Phase;

// Runs the slot's logic without any view, reading figure positions and kinds at the phase
// boundaries. Init begins the opening, which settles to Idle if left alone; Run breaks it off and
// leads through the fast run and the walk-in to Stopped. Random input comes from fixed seeds, so a
// failure repeats.
DailyBonusData Row(std::string grade, std::string reward) {
    // The cells are read by position: the grade is third and the reward fifth, while the others
    // hold filler.
    const std::string cells[] = {"1", "DAILY", std::move(grade), "10", std::move(reward)};
    return DailyBonusData(cells);
}

// Steps until the phase is reached, within a bound of frames.
bool StepUntil(BonusTrekReels& reels, Phase phase, float frameTime = 1.0f / 60) {
    // The bound, about 55 minutes of slot time at 60 frames a second, turns a phase that never
    // comes into a failed check instead of a hang. A phase already reached costs no step.
    for (int i = 0; i < 200000 && reels.phase() != phase; ++i) reels.Step(frameTime);
    return reels.phase() == phase;
}

TEST(BonusTrekReelsTest, CombinationsKeepTheirGrade) {
    std::mt19937 random(7);
    for (int grade = 1; grade <= 5; ++grade) {
        std::set<std::vector<int>> seen;
        for (int i = 0; i < 300; ++i) {
            const PLG_GRADE c = *PickBonusTrekCombination(grade, random);
            seen.insert({c.plg1, c.plg2, c.plg3});
            // Kind 0 counts as gold and 1 as red.
            const int gold = (c.plg1 == 0) + (c.plg2 == 0) + (c.plg3 == 0);
            const int red = (c.plg1 == 1) + (c.plg2 == 1) + (c.plg3 == 1);
            bool fits = false;
            switch (grade) {
                case 1: fits = gold == 3; break;
                case 2: fits = gold == 2; break;
                case 3: fits = gold == 1 && c.plg3 != 0; break;  // never gold on the right
                case 4: fits = red == 3; break;
                case 5: fits = gold == 0 && red == 0; break;
            }
            EXPECT_TRUE(fits) << "grade " << grade << ": " << c.plg1 << c.plg2 << c.plg3;
        }
        // Draws are collected as distinct triples, so equal sizes mean that 300 draws reached as
        // many combinations as the grade's table holds.
        EXPECT_EQ(seen.size(), BonusTrekGrades().at(grade).size()) << "every combination of grade " << grade;
    }
    EXPECT_FALSE(PickBonusTrekCombination(0, random));
    EXPECT_FALSE(PickBonusTrekCombination(6, random));
}

TEST(BonusTrekReelsTest, BoosterRowOfTheGradeReplacesTheShownRewardAndSoundsByGrade) {
    const std::vector<DailyBonusData> rows = {Row("2", "BOOSTER:BST_001*1"), Row("2", "GOLD:100"),
                                              Row("3", "BOOSTER:BST_009*1"), Row("2", "BOOSTER:BST_004*2")};
    EXPECT_EQ(BonusTrekShownReward(rows, 2, "GOLD:5"), "BOOSTER:BST_004*2");  // the last booster row wins
    EXPECT_EQ(BonusTrekShownReward(rows, 1, "GOLD:5"), "GOLD:5");
    // Indexed by grade. Grades 4 and 5 share a sound, and 0 and 6, just outside the range, give an
    // empty name.
    const char* sounds[] = {"", "Out_slot_reward_1", "Out_slot_reward_2", "Out_slot_reward_3",
                            "Out_slot_reward_45", "Out_slot_reward_45", ""};
    for (int grade = 0; grade <= 6; ++grade) EXPECT_EQ(BonusTrekRewardSound(grade), sounds[grade]) << grade;
}

TEST(BonusTrekReelsTest, OpeningWalksTheMiddleFiguresIn) {
    BonusTrekReels reels;
    reels.Init();
    EXPECT_EQ(reels.phase(), Phase::Opening);
    EXPECT_FLOAT_EQ(reels.figures()[2].x, -360);
    ASSERT_TRUE(StepUntil(reels, Phase::Idle));
    const float finish[] = {-360, -180, 0, 180, 360};
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(reels.figures()[k].x, finish[k]) << k;
    const int kinds[] = {0, 2, 0, 1, 0};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(reels.figures()[k].kind, kinds[k]) << k;
}

TEST(BonusTrekReelsTest, RunEndsWithTheCombinationSideBySide) {
    BonusTrekSettings flat;
    flat.curve = AnimationCurve::Linear(0, 1, 1, 0);  // ends at 0: the run-out must still finish
    // Both curves must end on the same figures at the same places, so the result cannot depend on
    // the curve's shape.
    for (BonusTrekSettings settings : {BonusTrekSettings{}, flat}) {
        BonusTrekReels reels(settings);
        reels.Init();
        // One step puts the opening under way, so Run has something to interrupt.
        reels.Step(1.0f / 60);
        reels.Run({2, 0, 1}, 42);  // stops the opening and starts from the strip positions
        EXPECT_EQ(reels.phase(), Phase::FastRun);
        EXPECT_FLOAT_EQ(reels.figures()[1].x, -180);
        ASSERT_TRUE(StepUntil(reels, Phase::WalkIn));
        for (const auto& f : reels.figures()) EXPECT_TRUE(f.shown);
        ASSERT_TRUE(StepUntil(reels, Phase::Stopped));
        const auto& f = reels.figures();
        // The three requested kinds {2, 0, 1} belong to figures 1 to 3, from left to right.
        EXPECT_EQ(f[1].kind, 2);
        EXPECT_EQ(f[2].kind, 0);
        EXPECT_EQ(f[3].kind, 1);
        EXPECT_FLOAT_EQ(f[1].x, -180);
        EXPECT_FLOAT_EQ(f[2].x, 0);
        EXPECT_FLOAT_EQ(f[3].x, 180);
        // The outer two figures both end at -360, left of the result, unlike after the opening,
        // where figure 4 rests at 360.
        EXPECT_FLOAT_EQ(f[0].x, -360);
        EXPECT_FLOAT_EQ(f[4].x, -360);
    }
}

}  // namespace
}  // namespace Brindle
