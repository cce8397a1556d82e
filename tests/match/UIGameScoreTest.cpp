/*
 * Drives the score display through its public calls and checks the labels, totals, character
 * emotions and tutorial texts that come out. A point effect is played as a launch followed by a
 * landing; landed points gather in a side's added label, wait there, then count over into that
 * side's total. The engine steps 0.05 s a frame, so each test moves time by hand and looks before,
 * during or after the count. Emotions and tutorial texts return through callbacks that the fixture
 * records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardViewHooks.h"
#include "match/UIGameScore.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

struct TutorialHooks : StandaloneBoardViewHooks {
    std::vector<TUT_CONDITION_TYPE> texts;
    void TutorialConditionTextPopup(TUT_CONDITION_TYPE type) override { texts.push_back(type); }
};

class ScoreDisplay : public ::testing::Test {
protected:
    Testing::TestEngine engine{0.05f};
    UIGameScore* score = nullptr;
    std::shared_ptr<TutorialHooks> hooks = std::make_shared<TutorialHooks>();
    std::vector<std::pair<int, std::string>> emotions;

    void SetUp() override {
        Platform::Log::SetEcho(false);
        Platform::Log::Clear();
        // The hooks are global to the program: they go in before the display is created, and
        // TearDown takes them out so that a later test does not reach this recorder.
        BoardViewHooks::Set(hooks);
        score = UIGameScore::Create(*engine.CreateObject("Canvas"));
        score->startEmotion = [this](int side, const std::string& name) { emotions.emplace_back(side, name); };
        score->Init();
        engine.Frame();
    }
    void TearDown() override { BoardViewHooks::Set(nullptr); }

    // Launches and lands one effect of a side worth points.
    void Land(int side, int points) {
        // A landing counts only against an earlier launch; without this line the display drops the
        // points, as LandingsAfterARefreshClearedTheCountAreDropped shows.
        score->AddEffectCount(side, 0);
        score->StartAddScoreAnimation(side == 0, points, 0);
    }
    std::string Total(int side) const { return (side == 0 ? score->txtMyScore : score->txtEnemyScore)->text; }
    std::string Added(int side) const { return (side == 0 ? score->txtMyAddedScore : score->txtEnemyAddedScore)->text; }
};

TEST_F(ScoreDisplay, BurstGrowsTheAddedLabelThenCountsIntoTheTotal) {
    std::vector<std::string> added;
    for (int i = 0; i < 3; ++i) {
        Land(0, 2);
        added.push_back(Added(0));
        engine.Frame();
    }
    EXPECT_EQ(added, (std::vector<std::string>{"2", "4", "6"}));
    EXPECT_TRUE(score->objMyAddedScore->activeSelf());

    // The wait is 0.35 + 0.5 = 0.85 s from the last landing. The loop has already spent one 0.05 s
    // frame since then, so 0.75 s more makes 0.80 s, just short of it. The next 0.2 s reaches 1.0
    // s, inside the count.
    engine.RunFor(0.35f + 0.5f - 0.1f);  // still waiting
    EXPECT_EQ(Total(0), "0");
    EXPECT_EQ(Added(0), "6");

    engine.RunFor(0.2f);  // counting
    const int midway = std::stoi(Total(0));
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 6);
    EXPECT_EQ(std::stoi(Total(0)) + std::stoi(Added(0)), 6);

    engine.RunFor(0.3f);
    EXPECT_EQ(Total(0), "6");
    EXPECT_EQ(Added(0), "0");
    EXPECT_EQ(score->nowTotalScore[0], 6);
    EXPECT_EQ(score->nowAddScore[0], 0);
    EXPECT_EQ(score->nowTotalScore[1], 0);
}

TEST_F(ScoreDisplay, EveryLandingPushesTheCountUpBack) {
    Land(1, 3);
    engine.RunFor(0.2f);
    Land(1, 3);
    engine.RunFor(0.8f);  // 1.0 s after the first landing, 0.8 s after the second
    // Measured from the first landing, the 0.85 s wait would be over by now. It still runs because
    // the second landing restarted it, so it ends at about 1.05 s.
    EXPECT_EQ(Total(1), "0");
    engine.RunFor(0.5f);
    EXPECT_EQ(Total(1), "6");
}

TEST_F(ScoreDisplay, ServerScoreCorrectsTheCountUp) {
    struct Case {
        int server;
        int expected;
        bool logged;
    };
    // A server total of 15 replaces the 10 counted here and is logged; -1 leaves the local sum of
    // 10 standing; an equal 10 changes nothing and is not logged.
    for (const Case c : {Case{15, 15, true}, Case{-1, 10, false}, Case{10, 10, false}}) {
        SCOPED_TRACE(c.server);
        Platform::Log::Clear();
        score->Init();
        long long askedTime = 0;
        score->getCurrScore = [&](int side, long long time) {
            askedTime = time;
            return side == 0 ? c.server : -1;
        };
        Land(0, 10);
        score->syncTime = 4200;  // the action's end, after its last landing
        engine.RunFor(1.5f);
        EXPECT_EQ(askedTime, 4200);
        EXPECT_EQ(Total(0), std::to_string(c.expected));
        EXPECT_EQ(score->syncTime, 0);
        EXPECT_EQ(Platform::Log::Contains("SinkScore:" + std::to_string(c.server) + " / 4200"), c.logged);
    }
}

TEST_F(ScoreDisplay, OvertakingAndBigGainsReachTheTutorialAndTheCharacters) {
    struct Case {
        int side, otherStart, gain;
        std::vector<std::pair<int, std::string>> emotions;
        std::vector<TUT_CONDITION_TYPE> texts;
    };
    // Going from 0 to 10 against 3 passes the other side and is also a high score, so both texts
    // come; 4 against 3 only passes it. Ten points bring the high-score text even while the other
    // side leads with 20. Emotions are expected in side order, whichever side gained.
    const std::vector<Case> cases = {
        {0, 3, 10, {{0, "front_emotion_happy"}, {1, "front_emotion_confusion"}},
         {TUT_CONDITION_TYPE::TURN_AROUND, TUT_CONDITION_TYPE::HIGH_SCORE}},
        {1, 3, 4, {{0, "front_emotion_confusion"}, {1, "front_emotion_happy"}}, {TUT_CONDITION_TYPE::TURN_AROUND}},
        {0, 0, 9, {}, {}},   // ahead already; nine is not a high score
        {0, 9, 9, {}, {}},   // level with the other side is no overtaking, even on the last frame
        {0, 20, 10, {}, {TUT_CONDITION_TYPE::HIGH_SCORE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.otherStart << " " << c.gain);
        score->Init();
        emotions.clear();
        hooks->texts.clear();
        // The flag selects the local side, so side == 1 gives the starting score to side 0: the
        // side opposite the one that gains.
        score->SetScore(c.side == 1, c.otherStart);
        Land(c.side, c.gain);
        engine.RunFor(1.5f);
        EXPECT_EQ(score->nowTotalScore[c.side], c.gain);
        EXPECT_EQ(emotions, c.emotions);
        EXPECT_EQ(hooks->texts, c.texts);
    }
}

TEST_F(ScoreDisplay, ServerScoreStopsARunningCountUp) {
    Land(0, 30);
    engine.RunFor(0.95f);  // counting has begun
    ASSERT_NE(Total(0), "0");
    score->SetScore(true, 12);
    EXPECT_EQ(Total(0), "12");
    EXPECT_EQ(Added(0), "0");
    engine.RunFor(1.0f);
    EXPECT_EQ(Total(0), "12");
    EXPECT_EQ(score->nowTotalScore[0], 12);
}

TEST_F(ScoreDisplay, LandingsAfterARefreshClearedTheCountAreDropped) {
    score->AddEffectCount(1, 0);
    score->SetTrun(1, 0, true);
    EXPECT_EQ(score->comingEffectNum()[1], 0);
    score->StartAddScoreAnimation(false, 5, 0);
    EXPECT_EQ(Added(1), "0");
    engine.RunFor(1.5f);
    EXPECT_EQ(Total(1), "0");
}

TEST_F(ScoreDisplay, AddedGroupFollowsTheTurnWhileNothingIsPending) {
    score->SetTrun(0, 0, false);
    EXPECT_TRUE(score->objMyAddedScore->activeSelf());
    EXPECT_FALSE(score->objEnemyAddedScore->activeSelf());
    Land(0, 2);  // points still to count keep the local group up on the opponent's turn
    score->SetTrun(1, 0, false);
    EXPECT_TRUE(score->objMyAddedScore->activeSelf());
    EXPECT_TRUE(score->objEnemyAddedScore->activeSelf());
    score->SyncScore(false);  // the opponent's action ended with nothing to count
    EXPECT_FALSE(score->objEnemyAddedScore->activeSelf());
    // No time passes in this test, so the 2 landed points are still uncounted and keep the local
    // group up, unlike the opponent's.
    score->SyncScore(true);
    EXPECT_TRUE(score->objMyAddedScore->activeSelf());
}

}  // namespace
}  // namespace Brindle
