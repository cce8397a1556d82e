// The refresh watchdog and the resume of a paused match.
#include "SocketTestSupport.h"

namespace Brindle::SocketTesting {
namespace {

using ::testing::ElementsAre;

struct WatchdogCase {
    const char* name;
    bool overlayAtStart;
    // Counted from the watchdog's start, not from the moment the spinner is checked.
    float hideAt;  // game seconds after the start; below 0: never
};
void PrintTo(const WatchdogCase& c, std::ostream* os) { *os << c.name; }

class WatchdogTest : public SocketFixture, public ::testing::WithParamInterface<WatchdogCase> {};

TEST_P(WatchdogTest, EndsSilentlyWhenTheOverlayHidesElseOffersTheRestartAfterThirtyThreeSeconds) {
    const WatchdogCase c = GetParam();
    if (c.overlayAtStart) SystemPopupManager::instance->ShowLoading(false);
    const float start = GameTime();
    manager->StartRefreshDisconnectTimer();
    if (!c.overlayAtStart) {
        // No frame has run since the start call, so the routine must have ended inside it.
        EXPECT_FALSE(manager->IsRoutineRunning("RefreshDisconnectTimerProcess"));  // at once
    } else {
        // Just past the 3 s that the overlay's delay text waits.
        RunFor(3.1f);
        EXPECT_TRUE(overlay().objLoading->activeSelf());  // the spinner
        EXPECT_EQ(OverlayText(), kNetworkText);
    }
    if (c.hideAt >= 0) {
        // The spinner check has used about 3.1 s, so for hideAt 10 only the remaining 6.9 s are
        // run.
        RunFor(start + c.hideAt - GameTime());
        SystemPopupManager::instance->HideLoading();
        // The routine sees the hidden overlay on its next frame, not inside HideLoading.
        Step();
        EXPECT_FALSE(manager->IsRoutineRunning("RefreshDisconnectTimerProcess"));
    }
    // 40 s outlast the 33 s limit even when counted from the start, so -1 means that the watchdog
    // really stayed silent.
    const float popupAt = RunUntil([&] { return PopupShowing(); }, 40);
    if (!c.overlayAtStart || c.hideAt >= 0) {
        EXPECT_LT(popupAt, 0);
        EXPECT_FALSE(manager->IsGameSocketReconnectLock());
        return;
    }
    EXPECT_NEAR(popupAt - start, 33, kTick);
    EXPECT_EQ(PopupText(), kDisconnectText);
    EXPECT_FALSE(overlay().IsShowing());
    EXPECT_TRUE(manager->IsGameSocketReconnectLock());
    manager->StartReconnectProcess(true);  // reconnecting is locked now
    EXPECT_FALSE(manager->isRetryConnect);
    // A reconnect that starts stops the match timer, so zero calls confirm that the lock turned
    // the request away before it had any effect.
    EXPECT_EQ(host->CountOf("StopTimer"), 0u);
}

INSTANTIATE_TEST_SUITE_P(, WatchdogTest,
                         ::testing::Values(WatchdogCase{"OverlayHiddenAtTheStart", false, -1},
                                           WatchdogCase{"OverlayHiddenAfterTenSeconds", true, 10},
                                           WatchdogCase{"NeverAnswered", true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

class ResumeTest : public SocketFixture {};

TEST_F(ResumeTest, APausedMatchResumesAfterItsResumeTimeAndReportsTheBoardDone) {
    LogIn();
    SystemPopupManager::instance->ShowLoading(true);
    // Short enough to test both sides: nothing at 1.4 s, everything at 1.5 s.
    manager->gameResumeSec = 1.5f;
    const float start = Now();
    manager->StartGameResumeFromBackgroundProcess();
    RunFor(1.4f);
    EXPECT_TRUE(host->calls.empty());
    const float resumedAt = RunUntil([&] { return !host->calls.empty(); });
    EXPECT_NEAR(resumedAt - start, 1.5, kTick);
    // The order is part of the check, and so is the absence of other calls, such as
    // CreateSnapshotActionTime.
    EXPECT_THAT(host->calls, ElementsAre("StopBlockBlindMotion", "RefreshBlocks", "RestoreReadyGameColorCount",
                                         "RestartBoardPlayback", "ContinueTimer", "SetStep_Inputting",
                                         "SetActionDone(true)"));
    EXPECT_FALSE(overlay().IsShowing());

    // The message crosses a real socket, so its arrival is awaited in real time without stepping
    // frames.
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Count(MessageId::C2GS_ActionDone) == 1; }));
    const auto done = peer.Record().back();
    ASSERT_TRUE(done.decoded);
    EXPECT_EQ(done.As<Protocol::C2GS_ACTION_DONET>()->BoardData, "SNAPSHOT");
    // Time is the real-time clock in milliseconds: a resume at 4.0 s must report about 4000. The
    // tolerance of 20 is little more than one frame at 60 per second.
    EXPECT_NEAR(static_cast<double>(done.As<Protocol::C2GS_ACTION_DONET>()->Time), resumedAt * 1000.0, 20);
}

}  // namespace
}  // namespace Brindle::SocketTesting
