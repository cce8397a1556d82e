/*
 * Checks the turn clock in UIGame: its countdown, its sounds, pausing, and the time-out request to
 * the server. The fixture builds a GamePlay on a fake board, takes the clock from its uiGame, and
 * steps the engine in frames of 0.1 s. Countdown sounds are read back from the recording screen,
 * and request times from TimeoutLink. That link counts as online just while a test holds its
 * install guard, so the other tests run offline. The last test checks the compliment levels and
 * needs no engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "FakeBoard.h"
#include "RecordingScreen.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "support/FakeGameServer.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

// The game server, keeping when each time-out request came.
struct TimeoutLink : Testing::FakeGameServer {
    std::vector<float> timeouts;
    // Set in SetUp to the engine's clock; it must be set before a request arrives, because the
    // override reads the time through it.
    Platform::Clock* clock = nullptr;
    void RequestTurnTimeOut() override { timeouts.push_back(clock->realtimeSinceStartup()); }
};

class TurnClock : public ::testing::Test {
protected:
    Testing::TestEngine engine{0.1f};
    std::shared_ptr<Testing::RecordingScreen> screen = std::make_shared<Testing::RecordingScreen>();
    GamePlay* play = nullptr;
    UIGame* clock = nullptr;
    TimeoutLink link;

    void SetUp() override {
        play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
        play->SetBoard(std::make_shared<Testing::FakeBoard>());
        play->isGamePlay = true;  // keeps the controller shown
        play->uiGame->SetScreen(screen);
        clock = play->uiGame.get();
        // Both sides get moves to spend, since the countdown is silent without them, as
        // NoMovesLeftMeansNoCountdownSound shows.
        play->turnEnergy = {2, 2};
        link.clock = &engine.clock();
        engine.Frame();
    }
    int Ticks() const { return static_cast<int>(std::count(screen->sounds.begin(), screen->sounds.end(), "ingame_timecount")); }
    // Seconds left at each countdown sound.
    std::vector<int> TickSeconds(float seconds) {
        std::vector<int> at;
        for (float t = 0; t < seconds; t += engine.frameTime()) {
            const int before = Ticks();
            engine.Frame();
            if (Ticks() > before) at.push_back(static_cast<int>(std::ceil(clock->GetTimerLeftSec() - 1e-3f)));
        }
        return at;
    }
};

TEST_F(TurnClock, CountsDownOnRealTimeAndSoundsTheLastFiveSeconds) {
    // A second argument of -1 starts the clock full, hence the value 1. The next 7.5 s take it
    // from 8 s to 0.5 s left, past the marks 5 to 1. The further second goes past zero, which adds
    // no sixth sound.
    clock->SetTimer(8, -1);
    EXPECT_FLOAT_EQ(clock->GetTimerValue(), 1);
    EXPECT_FALSE(clock->IsLastSecondsLook());
    EXPECT_EQ(TickSeconds(7.5f), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_TRUE(clock->IsLastSecondsLook());
    engine.RunFor(1);
    EXPECT_TRUE(clock->IsTimeOver());
    EXPECT_FLOAT_EQ(clock->GetTimerValue(), 0);
    EXPECT_EQ(Ticks(), 5);
}

TEST_F(TurnClock, AServerClockStartsPartWayAndAPausedClockStaysSilent) {
    // Here the second argument is the time left, so the clock starts at 3.5 / 30 of its length and
    // the sounds for 5 and 4 are never played.
    clock->SetTimer(30, 3.5f);
    EXPECT_NEAR(clock->GetTimerValue(), 3.5f / 30, 1e-5);
    EXPECT_TRUE(clock->IsLastSecondsLook());
    EXPECT_EQ(TickSeconds(4), (std::vector<int>{3, 2, 1}));

    screen->sounds.clear();
    clock->SetTimer(30, 4.5f);
    clock->PauseTimer();
    // Unpaused, these 3 s would go from 4.5 to 1.5 s left and sound 4, 3 and 2. After
    // ContinueTimer, 0.6 s lead from 4.5 to 3.9 and sound just the 4.
    engine.RunFor(3);
    EXPECT_EQ(Ticks(), 0);
    EXPECT_NEAR(clock->GetTimerElapsedSec(), 25.5f, 1e-3);
    clock->SetTimer(30, 4.5f);  // a new setting keeps the pause
    EXPECT_TRUE(clock->IsPauseTimer());
    clock->ContinueTimer();
    EXPECT_EQ(TickSeconds(0.6f), (std::vector<int>{4}));
}

TEST_F(TurnClock, ATurnOfNoLengthIsOverAtOnce) {
    clock->SetTimer(0, -1);
    // The value has to be 0 even before the first frame; dividing 0 s left by a length of 0 would
    // give NaN.
    EXPECT_FLOAT_EQ(clock->GetTimerValue(), 0);
    engine.Frame();
    EXPECT_TRUE(clock->IsTimeOver());
    EXPECT_FLOAT_EQ(clock->GetTimerValue(), 0);
}

TEST_F(TurnClock, NoMovesLeftMeansNoCountdownSound) {
    play->turnEnergy = {0, 0};
    clock->SetTimer(6, -1);
    engine.RunFor(7);
    EXPECT_EQ(Ticks(), 0);
    EXPECT_TRUE(clock->IsTimeOver());
}

TEST_F(TurnClock, TheTimeOutRequestGoesOutOnlineOnTheLocalTurnOneSecondAfterZero) {
    // What happens at `at` seconds after the start of a 2 s turn.
    enum class Then { Nothing, Stop, Restart };
    // The request is due at 3 s, one second after the 2 s turn ends. Stopping at 1 s acts before
    // zero, and stopping or restarting at 2.5 s acts inside that last second; each must cancel the
    // request.
    struct Case { bool online, myTurn; Then then; float at; bool sent; };
    const Case cases[] = {{true, true, Then::Nothing, 0, true},   {true, false, Then::Nothing, 0, false},
                          {false, true, Then::Nothing, 0, false}, {true, true, Then::Stop, 1, false},
                          {true, true, Then::Stop, 2.5f, false},  {true, true, Then::Restart, 2.5f, false}};
    for (const auto& c : cases) {
        // The guard lives for one pass of the loop, so the offline row does not inherit the link
        // from the online rows before it.
        std::optional<Testing::FakeLinkGuard<MatchServerLink>> installed;
        if (c.online) installed.emplace(link.Install());
        link.timeouts.clear();
        play->nowTurn = c.myTurn ? 0 : 1;
        clock->SetTimer(2, -1);
        const float zero = engine.clock().realtimeSinceStartup() + 2;
        if (c.then != Then::Nothing) {
            engine.RunFor(c.at);
            if (c.then == Then::Stop) clock->StopTimer();
            else clock->SetTimer(30, -1);  // a new turn during the wait
        }
        engine.RunFor(4);
        ASSERT_EQ(link.timeouts.size(), c.sent ? 1u : 0u) << c.online << c.myTurn << static_cast<int>(c.then) << c.at;
        if (c.sent) {
            // The tolerance of 0.25 s leaves room for two frames of 0.1 s.
            EXPECT_NEAR(link.timeouts[0], zero + 1, 0.25f);
        }
    }
}

TEST_F(TurnClock, OfflineTimeInTheBackgroundIsNotCounted) {
    clock->SetTimer(30, -1);
    engine.RunFor(1);
    const float before = clock->GetTimerElapsedSec();
    clock->OnApplicationPause(true);
    engine.SetFrameTime(20);  // the first frame back carries the time away
    clock->OnApplicationPause(false);
    // This frame is 20 s long and comes after the return from the background. Counted, it would
    // raise the elapsed time from about 1 s to 21 s.
    engine.Frame();
    engine.SetFrameTime(0.1f);
    EXPECT_NEAR(clock->GetTimerElapsedSec(), before, 1e-3);
    engine.RunFor(1);
    EXPECT_NEAR(clock->GetTimerElapsedSec(), before + 1, 0.15f);
}

TEST(Compliment, LevelsByRemovedBlocks) {
    // Each pair of neighbours sits on a step between levels: 16 to 20 blocks give 1, 21 to 25 give
    // 2, 26 to 30 give 3, and 31 gives 4.
    const std::pair<int, int> cases[] = {{15, 0}, {16, 1}, {20, 1}, {21, 2}, {25, 2}, {26, 3}, {30, 3}, {31, 4}};
    for (auto [n, level] : cases) EXPECT_EQ(UIGame::ComplimentLevel(n), level) << n;
}

}  // namespace
}  // namespace Brindle
