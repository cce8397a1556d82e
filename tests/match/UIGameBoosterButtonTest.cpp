/*
 * Checks the booster gauge button: bar width, energy number, full effect, the change of its
 * maximum, and icon mirroring. The fixture creates a gauge with a maximum of 10 and a component
 * that moves GameBoard::time on with each 0.05 s frame. Tests set energy, run frames where an
 * animation matters, and read the widget's public parts and the animator's flags and trigger log.
 * GameBoard::time is static and outlives a test, so SetUp saves it and TearDown restores it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "board/GameBoard.h"
#include "data/ResourceManager.h"
#include "match/UIGameBoosterButton.h"
#include "platform/engine/Clock.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

// Advances the board clock the way an active board does.
struct BoardClock : Platform::Behaviour {
    void Update() override { GameBoard::time += clock().deltaTime(); }
};

class BoosterGauge : public ::testing::Test {
protected:
    Testing::TestEngine engine{0.05f};
    UIGameBoosterButton* gauge = nullptr;
    Platform::Animator* animator = nullptr;

    float savedBoardTime = 0;

    // Earlier matches leave the board clock large, where frame steps lose precision; it starts from
    // 0 here and goes on from where it was afterwards (the board's waits expect it never to fall).
    void SetUp() override {
        savedBoardTime = GameBoard::time;
        GameBoard::time = 0;
        engine.CreateObject("BoardClock")->AddComponent<BoardClock>();
        gauge = UIGameBoosterButton::Create(*engine.CreateObject("Canvas"), "MyBooster");
        animator = gauge->gameObject().AddComponent<Platform::Animator>();
        // With its own animator attached, the test can read the IS_DISAPPEAR flag and count the
        // triggers the gauge sends.
        gauge->animatorMyBooster = animator;
        gauge->Init("BST_001", true);
        // The full bar is 126 wide, so with this maximum each unit of energy is worth 12.6 and an
        // energy of 5 gives 63.
        gauge->SetBoosterMax(10);
        engine.Frame();
    }
    // Adds the saved time to what the test itself used: 120 s saved and 0.25 s run leave 120.25,
    // so the clock never ends below its earlier value.
    void TearDown() override { GameBoard::time += savedBoardTime; }
    std::string Now() const { return gauge->txtBoosterNow->text; }
    bool Disappearing() const { return animator->GetBool("IS_DISAPPEAR"); }
    bool FullEffect() const { return gauge->effBoosterGaugeMax->IsPlaying(); }
    int MaxTriggers() const {
        return static_cast<int>(std::count(animator->triggerLog.begin(), animator->triggerLog.end(), "MAX_NUMBER"));
    }
};

TEST_F(BoosterGauge, AnimatedChargeEasesTheBarAndCountsTheNumber) {
    gauge->SetBooster(5, true, false);
    EXPECT_FALSE(FullEffect());
    EXPECT_TRUE(gauge->effBoosterGauge->IsPlaying());
    // Half of a 0.2 s animation. The bar stands at 63 * 0.75 = 47.25, while the number is 5 * 0.5
    // = 2.5, cut to 2. The next 0.15 s pass the end, where both must rest on the exact target.
    engine.RunFor(0.1f);
    // Ease-out: three quarters of the way at half the time; the number is linear and truncated.
    EXPECT_NEAR(gauge->gaugeWidth(), 63 * 0.75f, 0.5f);
    EXPECT_EQ(Now(), "2");
    engine.RunFor(0.15f);
    EXPECT_FLOAT_EQ(gauge->gaugeWidth(), 63);
    EXPECT_EQ(Now(), "5");
    EXPECT_FALSE(Disappearing());
}

TEST_F(BoosterGauge, ChargingToTheMaxRunsTheFullEffectAtOnceAndHidesAFrameAfterTheCount) {
    // Setting 5 without animation gives the count a known start, so the number still reads 5 when
    // the full effect is already playing.
    gauge->SetBooster(5, false, false);
    gauge->SetBooster(10, true, false);
    EXPECT_TRUE(FullEffect());
    EXPECT_EQ(Now(), "5");
    engine.RunFor(0.2f);
    EXPECT_EQ(Now(), "10");
    EXPECT_FLOAT_EQ(gauge->gaugeWidth(), 126);
    EXPECT_FALSE(Disappearing());
    engine.RunFrames(2);
    EXPECT_TRUE(Disappearing());
}

// Covers a partly filled bar, energy above the maximum, and maximums of zero or less. The bar is
// capped at 126, but the number is not: 12 of 10 shows "12". A maximum of 0 or -2 gives width 0
// and does not count as full, although 3 is above both. The third row must also lose the full
// effect that the second one started.
TEST_F(BoosterGauge, ValuesWithoutAnimation) {
    struct Case {
        int max, energy;
        bool animate;
        float width;
        bool full;
    };
    for (const Case c : {Case{10, 4, false, 126 * 0.4f, false}, Case{10, 12, false, 126, true},
                         Case{0, 3, false, 0, false}, Case{-2, 3, true, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.max << " " << c.energy);
        gauge->Init("BST_001", true);
        gauge->SetBoosterMax(c.max);
        gauge->SetBooster(c.energy, false, false);
        gauge->SetBooster(c.energy, c.animate, false);  // the same value again: shown, not animated
        EXPECT_FALSE(gauge->effBoosterGauge->IsPlaying());
        EXPECT_FLOAT_EQ(gauge->gaugeWidth(), c.width);
        EXPECT_EQ(Now(), std::to_string(c.energy));
        EXPECT_EQ(FullEffect(), c.full);
    }
}

TEST_F(BoosterGauge, ChangedMaxShowsTheOldNumberUntilTheMaxNumberAnimation) {
    // The new maximum of 4 applies at once, so an energy of 4 is full while the label still reads
    // 5. UpdateMaxNumber changes the label, and a later PlayAnimMaxNumber sends no second trigger
    // because no change is waiting.
    gauge->SetBoosterMaxIncDec(5, 4);
    gauge->SetBooster(4, false, false);
    EXPECT_EQ(gauge->txtBoosterMax->text, "5");
    EXPECT_TRUE(FullEffect());
    gauge->PlayAnimMaxNumber();
    EXPECT_EQ(MaxTriggers(), 1);
    gauge->UpdateMaxNumber();
    EXPECT_EQ(gauge->txtBoosterMax->text, "4");
    gauge->PlayAnimMaxNumber();
    EXPECT_EQ(MaxTriggers(), 1);
}

TEST_F(BoosterGauge, RefreshClearsEffectsInFlight) {
    gauge->PlusComingEffectNum();
    gauge->PlusComingEffectNum();
    // The last argument is the refresh flag: without it the two effects on their way stay counted,
    // with it the count goes to 0.
    gauge->SetBooster(3, true, false);
    EXPECT_EQ(gauge->comingEffectNum, 2);
    gauge->SetBooster(3, true, true);
    EXPECT_EQ(gauge->comingEffectNum, 0);
}

TEST_F(BoosterGauge, OpponentIconsAreMirroredExceptForSymmetricBoosters) {
    engine.CreateObject("Resources")->AddComponent<ResourceManager>();
    // One gauge serves all rows, so Init must set the scale in both directions: the last row has
    // to return to 1 after BST_012 left it at -1.
    for (const auto& [id, isMy, x] : {std::tuple{"BST_001", false, -1.0f}, std::tuple{"BST_003", false, 1.0f},
                                      std::tuple{"BST_006", false, 1.0f}, std::tuple{"BST_010", false, 1.0f},
                                      std::tuple{"BST_012", false, -1.0f}, std::tuple{"BST_001", true, 1.0f}}) {
        SCOPED_TRACE(id);
        gauge->Init(id, isMy);
        EXPECT_EQ(gauge->imgBoosterIcon->transform().localScale().x, x);
    }
}

}  // namespace
}  // namespace Brindle
