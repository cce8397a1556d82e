// The game link's heartbeat and the slow-network recovery, on the stepped real-time and game clocks.
#include "SocketTestSupport.h"

namespace Brindle::SocketTesting {
namespace {

class HeartbeatTest : public SocketFixture {
protected:
    // Steps until the next heartbeat has gone out; its real time.
    float NextHeartbeat() {
        const float previous = manager->lastHeartBeatTime;
        return RunUntil([&] { return manager->lastHeartBeatTime != previous; }, 5);
    }
    bool Recovering() { return host->CountOf("AllStopForBackground") > 0; }
    // Logs in, is matched with the built-in opponent (whose set-up carries the reconnect key) and
    // plays.
    void InMatch() {
        peer.SetBuiltInOpponent(true);
        LogIn();
        ASSERT_GE(RunUntil([&] { return !manager->reconnectKey.empty(); }), 0);
        host->gamePlay = true;
    }
};

TEST_F(HeartbeatTest, AnsweredHeartbeatsGoOutEveryThreeSecondsAndNeverFlagTheNetwork) {
    LogIn();
    const float connectedAt = manager->lastHeartBeatTime;
    const float first = NextHeartbeat();
    EXPECT_NEAR(first - connectedAt, 3, kTick);
    EXPECT_LT(RunUntil([&] { return manager->isSlowNetwork || Recovering(); }, 10), 0);
    EXPECT_EQ(peer.Count(MessageId::C2GS_Heartbeat), 4u);  // at 3, 6, 9 and 12 s
    EXPECT_NEAR(manager->lastHeartBeatTime - first, 9, kTick);
}

TEST_F(HeartbeatTest, AnAnswerTwoAndAHalfSecondsLateShowsTheSlowIconForSixSeconds) {
    LogIn();
    SetPeerAnswersHeartbeats(false);
    const float sent = NextHeartbeat();
    const float slowAt = RunUntil([&] { return manager->isSlowNetwork; });
    EXPECT_NEAR(slowAt - sent, 2, kTick);

    RunFor(sent + 2.5f - Now());
    peer.AnswerHeartbeat(kUser);
    ASSERT_TRUE(WaitReal([&] { return manager->IsReceivedHeartBeat(); }));
    SetPeerAnswersHeartbeats(true);
    // The next one goes out on the first step after the answer once 3 s have passed since the send.
    EXPECT_NEAR(NextHeartbeat() - sent, 3, kTick);
    EXPECT_TRUE(manager->isSlowNetwork);
    const float clearedAt = RunUntil([&] { return !manager->isSlowNetwork; }, 8);
    EXPECT_NEAR(clearedAt - slowAt, 6, kTick);
    EXPECT_LT(RunUntil([&] { return manager->isSlowNetwork || Recovering(); }, 10), 0);
}

TEST_F(HeartbeatTest, AnUnansweredHeartbeatStartsTheRecoveryAtFourteenSecondsWhichReconnectsWithTheReconnectKey) {
    InMatch();
    SetPeerAnswersHeartbeats(false);
    const float sent = NextHeartbeat();
    const float slowAt = RunUntil([&] { return manager->isSlowNetwork; });
    EXPECT_NEAR(slowAt - sent, 2, kTick);
    const float clearedAt = RunUntil([&] { return !manager->isSlowNetwork; }, 8);
    EXPECT_NEAR(clearedAt - sent, 8, kTick);
    EXPECT_NEAR(RunUntil([&] { return manager->isSlowNetwork; }) - sent, 8, kTick);  // set again at once
    EXPECT_FALSE(Recovering());

    const std::string reconnectKey = manager->reconnectKey;
    const float recoveryAt = RunUntil([&] { return Recovering(); }, 8);
    EXPECT_NEAR(recoveryAt - sent, 14, kTick);
    EXPECT_EQ(manager->tcpGameConnector, nullptr);  // the link is closed at once
    EXPECT_TRUE(manager->isRetryConnect);
    EXPECT_TRUE(overlay().IsShowing());
    EXPECT_EQ(host->CountOf("StopTimer"), 2u);  // by the recovery and by its reconnect

    // 0.5 s later the new link logs in again with the reconnect message under the reconnect key.
    SetPeerAnswersHeartbeats(true);
    ASSERT_GE(RunUntil([&] { return manager->IsGameSocketConnected() && manager->GameReceiveCount() == 0; }), 0);
    EXPECT_NEAR(Now() - recoveryAt, 0.5, kTick);
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Count(MessageId::C2GS_Reconnect) == 1; }));
    const auto record = peer.Record();
    const auto& reconnect = record.back();
    EXPECT_EQ(reconnect.id, MessageId::C2GS_Reconnect);
    ASSERT_TRUE(reconnect.decoded);
    EXPECT_EQ(reconnect.As<Protocol::C2GS_RECONNECTT>()->PlayerId, "7");
    EXPECT_EQ(GameServerRecord::gameSvrKey, reconnectKey);
    EXPECT_FALSE(manager->IsSlowNetworkReconnect());  // cleared when the link connected

    AwaitLogin();
    EXPECT_EQ(handler->calls.back(), "ReconnectGameData -1");
    EXPECT_FALSE(manager->isRetryConnect);
    // The new link's frames stay under the reconnect key; the recovery ends without a popup.
    NextHeartbeat();
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Record().back().id == MessageId::C2GS_Heartbeat; }));
    EXPECT_TRUE(peer.Record().back().decoded);
    RunFor(31);
    EXPECT_FALSE(PopupShowing());
    EXPECT_FALSE(manager->IsRoutineRunning("SlowNetworkReconnectProcess"));
}

TEST_F(HeartbeatTest, WhenTheRecoveryCannotReconnectTheRestartPopupComesThirtySecondsAfterItBegan) {
    InMatch();
    SetPeerAnswersHeartbeats(false);
    peer.SetRefuse(true);
    const float recoveryAt = RunUntil([&] { return Recovering(); }, 20);
    ASSERT_GE(recoveryAt, 0);

    const float textAt = RunUntil([&] { return OverlayText() == kNetworkText; });
    EXPECT_NEAR(textAt - recoveryAt, 3, kTick);
    const float popupAt = RunUntil([&] { return PopupShowing(); }, 31);
    EXPECT_NEAR(popupAt - recoveryAt, 30, kTick);
    EXPECT_GT(std::count(handler->calls.begin(), handler->calls.end(), "DisConnected"), 40);  // every 0.5 s
    EXPECT_EQ(PopupText(), kDisconnectText);
    EXPECT_EQ(Platform::Log::Count("UISystemPopup : Open"), 1u);
    EXPECT_FALSE(overlay().IsShowing());

    engine.RunFor(0.4f);
    popup().btnOK->Press();
    engine.RunFrames(3);
    EXPECT_EQ(engine.activeSceneName(), Platform::SceneManager::TITLE);
    EXPECT_EQ(SocketManager::instance, nullptr);
}

}  // namespace
}  // namespace Brindle::SocketTesting
