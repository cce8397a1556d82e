/*
 * Checks Timer against clocks moved by hand, so each expected value can be worked out on paper.
 * The TimerTest fixture installs its own clock, and Run advances it in frames of an eighth of a
 * second, which floats hold exactly. The last test instead awaits a timer inside a routine driven
 * by the test engine.
 */
#include "data/Timer.h"

#include "data/MathDatas.h"
#include "platform/engine/Clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace Brindle {
namespace {

// A virtual clock of our own: frames advance game and real time together, Stall advances only
// real time (as while the game is paused), SetTimeScale slows the game clock.
class TimerTest : public ::testing::Test {
protected:
    TimerTest()
        : clock(std::make_unique<Platform::VirtualTimeSource>(), std::make_unique<Platform::VirtualWallClock>()) {
        clock.Install();
    }
    ~TimerTest() override { clock.Uninstall(); }

    void Frame(float dt) {
        clock.timeSource().Advance(dt);
        clock.BeginFrame(dt);
    }
    // Runs whole frames until the time is covered. The small slack keeps rounding in t from adding
    // a frame: 0.5 seconds at 0.125 is exactly 4 frames.
    void Run(float seconds, float dt = 0.125f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
    }
    void Stall(float seconds) { clock.timeSource().Advance(seconds); }

    Platform::Clock clock;
};

TEST_F(TimerTest, ANewTimerIsZeroAndEnded) {
    Timer t;
    EXPECT_EQ(t.startTime, 0);
    EXPECT_EQ(t.totalSec, 0);
    EXPECT_FALSE(t.isRealTime);
    EXPECT_TRUE(t.IsEndTime());
}

TEST_F(TimerTest, LinearRunFromStartToEnd) {
    Run(0.5f);
    Timer t;
    // The arguments are length, change, start value and clock choice, so the run goes from 5 to 5
    // + 10 = 15. It starts at 0.5 because the clock has already run that long.
    t.StartTime(2, 10, 5, false);
    EXPECT_FLOAT_EQ(t.GetStartTime(), 0.5f);
    EXPECT_FLOAT_EQ(t.GetEndTime(), 2.5f);
    EXPECT_FLOAT_EQ(t.endValue, 15);
    EXPECT_FLOAT_EQ(t.GetLinearValue(), 5);
    Run(0.5f);
    // Half a second of 2 is a rate of 0.25, and 5 + 0.25 * 10 gives 7.5.
    EXPECT_FLOAT_EQ(t.GetTimeRate(), 0.25f);
    EXPECT_FLOAT_EQ(t.GetElapsedSec(), 0.5f);
    EXPECT_FLOAT_EQ(t.GetLinearValue(), 7.5f);
    Run(1.5f);
    // At the exact end: ended, rate 1, elapsed 0, end value.
    EXPECT_TRUE(t.IsEndTime());
    EXPECT_FLOAT_EQ(t.GetTimeRate(), 1);
    EXPECT_FLOAT_EQ(t.GetElapsedSec(), 0);
    EXPECT_FLOAT_EQ(t.GetLinearValue(), 15);
    Run(3);
    EXPECT_FLOAT_EQ(t.GetEaseOutBackValue(1), 15);
}

TEST_F(TimerTest, ZeroLengthRunEndsAtOnce) {
    Timer t;
    t.StartTime(0, 4, 1, false);
    EXPECT_TRUE(t.IsEndTime());
    // With no length to divide by, each curve must still land on the end value, 1 + 4 = 5.
    for (float v : {t.GetLinearValue(), t.GetEaseInValue(1), t.GetEaseOutValue(1), t.GetEaseInOutValue(1),
                    t.GetEaseInBackValue(1), t.GetEaseOutBackValue(1)}) {
        EXPECT_FLOAT_EQ(v, 5);
    }
    // Delayed, it has not begun yet: start value, no NaN.
    t.SetDelay(1);
    EXPECT_FLOAT_EQ(t.GetLinearValue(), 1);
    EXPECT_FLOAT_EQ(t.GetTimeRate(), 0);
    EXPECT_FLOAT_EQ(t.GetEaseInValue(1.5f), 1);
}

TEST_F(TimerTest, DelayHoldsTheStartValueThenRunsFullLength) {
    Timer t;
    t.StartTime(2, 8, 0, false);
    t.SetDelay(1);
    Run(0.5f);
    // Half a second into the one-second delay the rate is (0.5 - 1) / 2 = -0.25. Squaring loses
    // the sign, which is why the ease-in value lies above the start value.
    EXPECT_FLOAT_EQ(t.GetLinearValue(), 0); // rate clamped at 0
    EXPECT_LT(t.GetTimeRate(), 0);          // the rate itself is not clamped
    EXPECT_FLOAT_EQ(t.GetEaseInValue(1), 0.25f * 0.25f * 8); // before the start the curve is mirrored
    Run(0.5f);
    EXPECT_FLOAT_EQ(t.GetLinearValue(), 0);
    Run(1);
    EXPECT_FLOAT_EQ(t.GetLinearValue(), 4);
    Run(1);
    EXPECT_TRUE(t.IsEndTime());
}

TEST_F(TimerTest, ExtensionRestartAndEarlyEnd) {
    Timer t;
    t.StartTime(3, 1, 0, false);
    // The length becomes 3 - 1 = 2, so 1.875 seconds stops one frame short of the end.
    t.TimeExtension(-1);
    Run(1.875f);
    EXPECT_FALSE(t.IsEndTime());
    Run(0.125f);
    EXPECT_TRUE(t.IsEndTime());

    t.RestartTime(0); // keeps the length of 2
    EXPECT_FLOAT_EQ(t.GetTotalSec(), 2);
    EXPECT_FLOAT_EQ(t.GetEndTime(), t.GetStartTime() + 2);
    Run(1);
    EXPECT_FLOAT_EQ(t.GetLinearValue(), 0.5f);
    t.RestartTime(4);
    EXPECT_FLOAT_EQ(t.GetLinearValue(), 0);
    t.EndTime();
    EXPECT_TRUE(t.IsEndTime());
    EXPECT_FLOAT_EQ(t.GetLinearValue(), 1);
}

TEST_F(TimerTest, EasedValuesFollowTheCurves) {
    Timer t;
    t.StartTime(2, 8, 10, false);
    Run(1);
    // At half time ease-in covers 0.25 of the change of 8, ease-out 0.75 and ease-in-out 0.5, each
    // added to the start value 10.
    EXPECT_FLOAT_EQ(t.GetEaseInValue(1), 12);
    EXPECT_FLOAT_EQ(t.GetEaseOutValue(1), 16);
    EXPECT_FLOAT_EQ(t.GetEaseInOutValue(1), 14);
    EXPECT_FLOAT_EQ(t.GetEaseInBackValue(1), MathDatas::easeInBack(1, 10, 8, 1, 2));
    EXPECT_FLOAT_EQ(t.GetEaseOutBackValue(1), MathDatas::easeOutBack(1, 10, 8, 1, 2));
}

TEST_F(TimerTest, GameClockStopsWithTheTimeScaleRealClockDoesNot) {
    Timer game, real;
    game.StartTime(1, 1, 0, false);
    real.StartTime(1, 1, 0, true);
    clock.SetTimeScale(0);
    Run(0.5f);
    EXPECT_FLOAT_EQ(game.GetLinearValue(), 0);
    EXPECT_FLOAT_EQ(real.GetLinearValue(), 0.5f);
    clock.SetTimeScale(1);
    Stall(0.25f); // real time passes within a frame; the game clock waits for the next frame
    EXPECT_FLOAT_EQ(game.GetLinearValue(), 0);
    EXPECT_FLOAT_EQ(real.GetLinearValue(), 0.75f);
}

} // namespace
} // namespace Brindle

#include "support/TestEngine.h"

namespace Brindle {
namespace {

class TimerOwner : public Platform::Behaviour {
public:
    Timer timer;
    bool done = false;
    Platform::Routine Wait() {
        co_await timer.WaitTime(0.5f, 2, 1);
        done = true;
    }
};

TEST(TimerRoutine, WaitTimeEndsWithTheRun) {
    Testing::TestEngine engine(0.1f);
    auto* owner = engine.CreateObject("Owner")->AddComponent<TimerOwner>();
    owner->StartRoutine("Wait", [owner] { return owner->Wait(); });
    // The end value 1 + 2 is already set before a frame has run, so StartRoutine carries the body
    // up to its first co_await.
    EXPECT_FLOAT_EQ(owner->timer.endValue, 3);
    // Four frames of 0.1 stay below the wait of 0.5; two more pass it with a frame to spare for
    // the routine to resume.
    engine.RunFrames(4);
    EXPECT_FALSE(owner->done);
    engine.RunFrames(2);
    EXPECT_TRUE(owner->done);
    EXPECT_FLOAT_EQ(owner->timer.GetLinearValue(), 3);
}

} // namespace
} // namespace Brindle
