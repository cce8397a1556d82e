// The milestone road's rules: where the climb starts, its timing, its targets and the gauge's bar.
#include "progression/MilestoneRoad.h"

#include <gtest/gtest.h>

namespace Brindle::MilestoneRoad {
namespace {

// Ratings 100, 200, ... : step k at (k + 1) x 100.
Steps MakeSteps(int n, const std::vector<std::pair<std::string, std::string>>& icons = {}) {
    // Cells follow the table's column order: id, rating, left icon, right icon, reward. A step
    // without an entry in `icons` gets GOLD:10 on the left and nothing on the right, so
    // MakeSteps(3) gives ratings 100, 200 and 300.
    Steps steps;
    for (int k = 0; k < n; ++k) {
        // The conditional yields a temporary pair, a copy even when it comes from `icons`; binding
        // it to a const reference keeps it alive for the whole loop body.
        const auto& [l, r] = k < static_cast<int>(icons.size()) ? icons[static_cast<std::size_t>(k)]
                                                                 : std::pair<std::string, std::string>{"GOLD:10", ""};
        std::vector<std::string> cells{std::to_string(k), std::to_string((k + 1) * 100), l, r, "GOLD:10"};
        steps.push_back(std::make_shared<MilestoneAssetData>(cells));
    }
    return steps;
}

TEST(MilestoneRoadTest, StartValueLiesBetweenTheLastRewardedStepAndTheNext) {
    const Steps steps = MakeSteps(5);
    struct Case { int stored, rewarded, start; const char* what; };
    // A stored value counts only from the last rewarded step's rating up to the next one's, both
    // included. With step 2 rewarded that is 300..400: 350 is kept, while 450 and 250 fall back to
    // 300. With -1 the range is 0..100 and the fallback 0.
    const Case cases[] = {
        {0, -1, 0, "nothing stored, nothing rewarded"},
        {50, -1, 50, "below the first step"},
        {150, -1, 0, "past the first step with nothing rewarded"},
        {0, 2, 300, "nothing stored: the last rewarded step"},
        {350, 2, 350, "between the rewarded step and the next"},
        {400, 2, 400, "on the next step"},
        {450, 2, 300, "above the next step"},
        {250, 2, 300, "below the rewarded step"},
        {700, 4, 500, "the last step rewarded"},
        {0, 0, 100, "step 0 rewarded, nothing stored: its rating"},
        {120, 0, 120, "step 0 rewarded, between"},
        {350, 9, 500, "a server index past the table reads as the last step"},
    };
    for (const Case& c : cases) EXPECT_EQ(StartTrophy(steps, c.stored, c.rewarded), c.start) << c.what;
}

TEST(MilestoneRoadTest, SegmentTimeFollowsTheGainAndTheStepsCrossed) {
    EXPECT_FLOAT_EQ(GaugeUpTime(0.5f, 100, 100), 0.5f);
    EXPECT_FLOAT_EQ(GaugeUpTime(0.5f, 200, 100), 1.0f);
    EXPECT_FLOAT_EQ(GaugeUpTime(0.5f, 900, 100), 1.0f);
    // Half the gain gives 0.5 + 0.5 x 0.9375 = 0.96875, not the midpoint 0.75: the time rises
    // quickly for small gains and stops growing at a gain of 100.
    EXPECT_FLOAT_EQ(GaugeUpTime(0.5f, 150, 100), 0.5f + 0.5f * (1 - 0.0625f));
    struct Case { int a, b; float time; };
    // The difference of the two indices decides, so -1..5 counts as six steps. Up to two keep the
    // full time, three to five take half and six a fifth.
    const Case cases[] = {{0, 0, 1.0f}, {0, 2, 1.0f}, {0, 3, 0.5f}, {0, 5, 0.5f}, {0, 6, 0.2f}, {-1, 5, 0.2f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SegmentTime(1.0f, c.a, c.b), c.time) << c.a << ".." << c.b;
}

TEST(MilestoneRoadTest, TargetIsTheNextUnrewardedStepOrTheEnd) {
    const Steps steps = MakeSteps(4);
    struct Case { int p, e, rewarded; bool found; int value, step; };
    const Case cases[] = {
        {0, 250, -1, true, 100, 0},    // reaches step 0
        {100, 250, 0, true, 200, 1},   // then step 1
        {200, 250, 1, true, 250, -1},  // then stops short of step 2
        {150, 180, 0, true, 180, -1},
        {0, 300, 1, true, 300, 2},     // rewarded steps are passed over
        {400, 500, -1, false, 0, -1},  // nothing above
        {100, 200, 3, false, 0, -1},   // everything rewarded
    };
    for (const Case& c : cases) {
        const Target t = NextTarget(steps, c.p, c.e, c.rewarded);
        EXPECT_EQ(t.found, c.found) << c.p << "->" << c.e;
        // Without a target, value and step carry no meaning, so the table's 0 and -1 are not
        // compared.
        if (!t.found) continue;
        EXPECT_EQ(t.value, c.value) << c.p << "->" << c.e;
        EXPECT_EQ(t.step, c.step) << c.p << "->" << c.e;
    }
}

TEST(MilestoneRoadTest, EasingRunsFromZeroToOneThroughTheMiddle) {
    EXPECT_FLOAT_EQ(EaseInOutCubic(0), 0);
    EXPECT_FLOAT_EQ(EaseInOutCubic(0.25f), 0.0625f);
    EXPECT_FLOAT_EQ(EaseInOutCubic(0.5f), 0.5f);
    // The second half mirrors the first: 4 x 0.25^3 = 0.0625 at a quarter, 1 - 0.0625 at three
    // quarters.
    EXPECT_FLOAT_EQ(EaseInOutCubic(0.75f), 0.9375f);
    EXPECT_FLOAT_EQ(EaseInOutCubic(1), 1);
}

TEST(MilestoneRoadTest, BarSitsOnTheMarksAndInterpolatesBetweenThem) {
    const Steps steps = MakeSteps(3);
    const auto gauge = BuildGauge(steps, 100);
    ASSERT_EQ(gauge.size(), 3u);
    EXPECT_FLOAT_EQ(gauge[0].height, 150);  // the first segment is one and a half rows
    EXPECT_FLOAT_EQ(gauge[1].height, 100);
    // The position is the step's own mark, its height added to those before it: 150 + 100 + 100.
    EXPECT_FLOAT_EQ(gauge[2].startGaugePosY, 350);
    struct Case { float count, y; };
    // Count 50 is half of the first segment, 75; count 150 is 150 + half of 100. Counts outside
    // the table are held at 0 and at the last mark.
    const Case cases[] = {{-5, 0}, {0, 0}, {50, 75}, {100, 150}, {150, 200}, {200, 250}, {300, 350}, {1000, 350}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(BarHeight(gauge, c.count), c.y) << c.count;
}

TEST(MilestoneRoadTest, GradeUpNeedsAReachedUnrewardedLeagueStep) {
    // The league sits on the right of step 1 and on the left of step 2: either side makes a
    // promotion.
    const Steps steps = MakeSteps(3, {{"GOLD:10", ""}, {"GOLD:10", "LEAGUE:S2"}, {"LEAGUE:G2", ""}});
    EXPECT_TRUE(CheckGradeUP(steps, 1, 0));
    EXPECT_TRUE(CheckGradeUP(steps, 2, 0));
    EXPECT_FALSE(CheckGradeUP(steps, 0, -1));  // no league on that step
    EXPECT_FALSE(CheckGradeUP(steps, 1, 1));   // already rewarded
    EXPECT_FALSE(CheckGradeUP(steps, -1, -1));
}

}  // namespace
}  // namespace Brindle::MilestoneRoad
