/*
 * Drives the turn-change banner and the two rows it is seen with, round flags and move icons, on a
 * test engine whose clock moves only when a test runs it. Looks are read back as the name of the
 * animation on each skeleton's track 0, so the expectations are lists of names. The banner tests
 * also record the engine time of each callback, which lets them check both how long a showing
 * lasts and how often it reports back. Rounds count from 1 while the flag arrays count from 0, so
 * round n is flag n - 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/GamePlayData.h"
#include "match/UIGameMove.h"
#include "match/UIRoundFlags.h"
#include "match/UITurnChange.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

using Platform::Color;

// A skeleton that has not been given an animation has no entry on track 0 and reads as "", which
// tests use to show that an icon was left alone.
std::string Playing(Platform::SkeletonGraphic* icon) {
    auto* entry = icon->state.GetCurrent(0);
    return entry ? entry->animation : "";
}

// Each flag's animation, with "*" for a greyed one.
std::vector<std::string> FlagLooks(UIRoundFlags& flags) {
    std::vector<std::string> looks;
    // Grey is told by comparing the flag's colour with the row's own disableColor, so the lists
    // hold whatever shade is set there.
    for (int i = 0; i < UIRoundFlags::FLAG_COUNT; ++i)
        looks.push_back(Playing(flags.skelRound5[i].get()) + (flags.FlagColor(i) == flags.disableColor ? "*" : ""));
    return looks;
}

class RoundFlagRow : public ::testing::Test {
protected:
    // Must stay declared before flags, whose initializer already creates its canvas through this
    // engine. The 0.05 s step is what the timing checks below are measured in.
    Testing::TestEngine engine{0.05f};
    UIRoundFlags* flags = UIRoundFlags::Create(*engine.CreateObject("Canvas"));
};

// The first n flags are shown and centred on 0, 52 apart: three stand at -52, 0 and 52, a single
// one at 0. For five only the visibility is checked.
TEST_F(RoundFlagRow, LastRoundCentresTheShownFlags) {
    for (int n : {1, 3, 5}) {
        flags->SetLastRound(n);
        std::vector<float> xs;
        for (int i = 0; i < UIRoundFlags::FLAG_COUNT; ++i) {
            auto& flag = flags->skelRound5[i]->gameObject();
            EXPECT_EQ(flag.activeSelf(), i < n) << n << " " << i;
            if (flag.activeSelf()) xs.push_back(flag.transform().localPosition().x);
        }
        if (n == 3) {
            EXPECT_EQ(xs, (std::vector<float>{-52, 0, 52}));
        } else if (n == 1) {
            EXPECT_EQ(xs, std::vector<float>{0});
        }
    }
    EXPECT_FALSE(flags->objFour->activeSelf());
}

// Round 3 is index 2: indices 0 and 1 are greyed and stopped, 2 opens with its effect, 3 and 4
// stay closed. Round 0 matches no flag, so all close and the grey from before has to be taken off
// again.
TEST_F(RoundFlagRow, SetRoundGreysPassedFlagsOpensTheCurrentAndClosesLater) {
    flags->SetRound(3);
    EXPECT_EQ(FlagLooks(*flags), (std::vector<std::string>{"stop*", "stop*", "open", "close", "close"}));
    EXPECT_TRUE(flags->effRound5[2]->IsPlaying());
    EXPECT_FALSE(flags->effRound5[3]->IsPlaying());
    flags->SetRound(0);
    EXPECT_EQ(FlagLooks(*flags), (std::vector<std::string>(5, "close")));
}

// Unlike SetRound, moving on from round 1 greys its flag but leaves it on "open" instead of
// "stop". The new flag waits 0.1 s: it is still closed after 0.05 s and open after 0.15 s in
// total. From round 4 the call stays at 4.
TEST_F(RoundFlagRow, NextRoundAdvancesToFourAtMost) {
    flags->SetRound(1);
    EXPECT_EQ(flags->NextRound(), 2);
    engine.RunFor(0.05f);
    EXPECT_EQ(Playing(flags->skelRound5[1].get()), "close");  // opens after 0.1 s
    engine.RunFor(0.1f);
    EXPECT_EQ(FlagLooks(*flags), (std::vector<std::string>{"open*", "open", "close", "close", "close"}));  // greyed, not replayed
    flags->SetRound(4);
    EXPECT_EQ(flags->NextRound(), 4);
    EXPECT_EQ(flags->nowRound, 4);
}

TEST(MoveIcons, LayoutByMovesAndMirroredRows) {
    Testing::TestEngine engine;
    auto* moves = UIGameMove::Create(*engine.CreateObject("Canvas"));
    struct Case {
        int moves;
        std::vector<float> my;
    };
    // Positions are listed by icon index and run leftwards, so with three moves the first icon is
    // the rightmost at 10 and the next ones follow 38 apart.
    for (const Case& c : {Case{1, {-50}}, Case{2, {0, -45}}, Case{3, {10, -28, -66}}}) {
        moves->Init(c.moves);
        std::vector<float> my, enemy;
        for (int i = 0; i < UIGameMove::ICON_COUNT; ++i) {
            EXPECT_EQ(moves->skelMyMoves[i]->gameObject().activeSelf(), i < c.moves);
            EXPECT_EQ(moves->skelEnemyMoves[i]->gameObject().activeSelf(), i < c.moves);
            if (i < c.moves) {
                my.push_back(moves->skelMyMoves[i]->transform().localPosition().x);
                enemy.push_back(moves->skelEnemyMoves[i]->transform().localPosition().x);
            }
        }
        EXPECT_EQ(my, c.my) << c.moves;
        // The enemy row mirrors the x positions. Negating 0 gives -0, which still compares equal
        // to 0.
        for (auto& x : my) x = -x;
        EXPECT_EQ(enemy, my) << c.moves;
    }
}

TEST(MoveIcons, UsedAndRegainedMoves) {
    Platform::Log::SetEcho(false);
    // The log is shared by the whole process, so lines from earlier tests must go before Contains
    // can prove that a message is present or absent.
    Platform::Log::Clear();
    Testing::TestEngine engine;
    auto* moves = UIGameMove::Create(*engine.CreateObject("Canvas"));
    moves->Init(3);
    moves->ResetMoves_My();
    // The first argument picks the side, 0 for my row and 1 for the enemy's, and the second the
    // icon. With false as the third the icon plays "open", with true it plays "close".
    moves->SetUseMove(0, 0, false);
    moves->SetUseMove(0, 1, true);
    moves->SetUseMove(0, 3, false);  // past the row: nothing, not even a log line
    EXPECT_EQ(Playing(moves->skelMyMoves[0].get()), "open");
    EXPECT_EQ(Playing(moves->skelMyMoves[1].get()), "close");
    EXPECT_EQ(Playing(moves->skelMyMoves[2].get()), "stop");
    // ResetMoves_My and the calls for side 0 must not touch the enemy row, whose icons have no
    // animation yet.
    EXPECT_EQ(Playing(moves->skelEnemyMoves[0].get()), "");
    EXPECT_FALSE(Platform::Log::Contains("error SetUseMove"));
    // A negative index is logged, while index 3 above was passed over silently. SetPlusMove is
    // stricter and logs index 3 as well.
    moves->SetUseMove(1, -1, false);
    EXPECT_TRUE(Platform::Log::Contains("error SetUseMove 1 / -1 / "));

    moves->SetPlusMove(0, 0);
    EXPECT_EQ(Playing(moves->skelMyMoves[0].get()), "stop");
    EXPECT_TRUE(moves->effMyMoves[0]->IsPlaying());
    moves->SetPlusMove(1, 3);
    EXPECT_TRUE(Platform::Log::Contains("error SetPlusMove 1 / 3"));
}

// Wires a banner to one booster gauge, whose animator's triggerLog shows when the banner sets the
// gauge off.
class TurnBanner : public ::testing::Test {
protected:
    Testing::TestEngine engine{0.05f};
    UITurnChange* banner = nullptr;
    UIGameBoosterButton* gauge = nullptr;
    Platform::Animator* gaugeAnimator = nullptr;
    bool firstTurn = true;
    std::vector<float> calledAt;

    void SetUp() override {
        // Static and changed by the caption test, so every test starts by setting it back to five
        // rounds.
        GamePlayData::readyGameTurnCount = 5;
        auto* canvas = engine.CreateObject("Canvas");
        banner = UITurnChange::Create(*canvas);
        // Reads firstTurn when the banner asks, so a test can change the field before Show without
        // wiring the banner again.
        banner->isNowFirstTurn = [this] { return firstTurn; };
        gauge = UIGameBoosterButton::Create(*canvas, "MyBooster");
        gaugeAnimator = gauge->gameObject().AddComponent<Platform::Animator>();
        gauge->animatorMyBooster = gaugeAnimator;
        gauge->SetBoosterMaxIncDec(5, 4);
        banner->boosterGauges[0] = gauge;
        banner->SetLastRound(5);
    }
    void Show(int round, int turn) {
        // Stores the time of every call, so the list's size also proves that the callback ran
        // exactly once or not at all.
        banner->StartShowing(round, turn, [this] { calledAt.push_back(engine.clock().time()); });
    }
    std::string Animation() const { return banner->ani->currentState(); }
};

// Follows one showing of 3.2 s. All flags start closed and the first opens between 1.2 and 1.3 s.
// The callback comes while the banner is still shown; the next frame hides it and only then
// triggers the gauge.
TEST_F(TurnBanner, FirstTurnOfTheMatchOpensRoundOneAndCallsBackAfterItsTime) {
    const float start = engine.clock().time();
    Show(1, 0);
    EXPECT_TRUE(banner->IsShow());
    EXPECT_EQ(banner->roundFlags->transform().localScale(), Platform::Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(Animation(), "TurnChange_Round");
    EXPECT_EQ(FlagLooks(*banner->roundFlags), (std::vector<std::string>(5, "close")));
    engine.RunFor(1.2f);
    EXPECT_EQ(Playing(banner->roundFlags->skelRound5[0].get()), "close");
    engine.RunFor(0.1f);
    EXPECT_EQ(Playing(banner->roundFlags->skelRound5[0].get()), "open");
    engine.RunFor(3.15f - 1.3f);
    EXPECT_TRUE(calledAt.empty());
    engine.RunFor(0.05f);
    ASSERT_EQ(calledAt.size(), 1u);
    // One step of 0.05 s plus a little for float rounding, as a callback can only land on a frame.
    EXPECT_NEAR(calledAt[0] - start, 3.2f, 0.051f);
    EXPECT_TRUE(banner->IsShow());
    EXPECT_TRUE(gaugeAnimator->triggerLog.empty());
    engine.Frame();
    EXPECT_FALSE(banner->IsShow());
    EXPECT_TRUE(banner->IsVisualClosed());
    EXPECT_EQ(gaugeAnimator->triggerLog, std::vector<std::string>{"MAX_NUMBER"});
}

TEST_F(TurnBanner, AnimationsAndCaptionsByRoundAndTurn) {
    struct Case {
        int rounds, round;
        bool first;
        std::string animation;
        int fontSize;  // 54: the final-round caption
        float seconds;
    };
    // Animation and caption follow different rules. On a first turn the final-round animation
    // plays from round 4 on, but the caption is 54 only when the round equals the number of
    // rounds: round 4 of 4 gives 54, round 4 of 5 gives 40. A turn that is not the first takes 1.6
    // s instead of 3.2 s, even in the last round.
    const std::vector<Case> cases = {
        {5, 2, false, "TurnChange_Turn", 40, 1.6f},      {5, 3, true, "TurnChange_Round", 40, 3.2f},
        {4, 4, true, "TurnChange_FinalRound", 54, 3.2f}, {5, 4, true, "TurnChange_FinalRound", 40, 3.2f},
        {5, 5, true, "TurnChange_FinalRound", 54, 3.2f}, {5, 5, false, "TurnChange_Turn", 54, 1.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rounds << " rounds, round " << c.round << (c.first ? " first" : ""));
        GamePlayData::readyGameTurnCount = c.rounds;
        firstTurn = c.first;
        calledAt.clear();
        const float start = engine.clock().time();
        Show(c.round, 1);
        EXPECT_EQ(Animation(), c.animation);
        EXPECT_EQ(banner->txtRound->fontSize, c.fontSize);
        // The extra 0.1 s leaves room for a callback one step late and for the frame after it that
        // hides the banner.
        engine.RunFor(c.seconds + 0.1f);
        ASSERT_EQ(calledAt.size(), 1u);
        EXPECT_NEAR(calledAt[0] - start, c.seconds, 0.051f);
        EXPECT_FALSE(banner->IsShow());
        EXPECT_EQ(banner->roundFlags->nowRound, c.round);
        EXPECT_EQ(Playing(banner->roundFlags->skelRound5[c.round - 1].get()), "open");
    }
}

// The first showing would have called back at 1.6 s, which is 0.6 s after the restart. A single
// call 1.6 s after the restart shows that the old one was dropped.
TEST_F(TurnBanner, RestartingStartsOverAndABadTurnHidesWithoutCallback) {
    firstTurn = false;
    Show(2, 0);
    engine.RunFor(1.0f);
    const float restart = engine.clock().time();
    Show(2, 1);
    engine.RunFor(1.7f);
    ASSERT_EQ(calledAt.size(), 1u);
    EXPECT_NEAR(calledAt[0] - restart, 1.6f, 0.051f);

    calledAt.clear();
    // Turns are 0 or 1; 2 hides the banner at once. Running 2 s, longer than the 1.6 s of such a
    // showing, proves that no callback comes late.
    Show(2, 2);
    EXPECT_FALSE(banner->IsShow());
    engine.RunFor(2.0f);
    EXPECT_TRUE(calledAt.empty());
}

}  // namespace
}  // namespace Brindle
