// The game link's reconnect loop: after a loss during a match, without network, against a server
// that refuses, and after the match has ended.
#include "SocketTestSupport.h"

namespace Brindle::SocketTesting {
namespace {

class ReconnectTest : public SocketFixture {
protected:
    // Runs the login up to the point where a loss counts as mid-match: the server has handed out a
    // reconnect key and the host reports play. With gamePlay left false, as in the matchmaking
    // tests below, the same losses start no reconnect.
    void InMatch() {
        peer.SetBuiltInOpponent(true);
        LogIn();
        ASSERT_GE(RunUntil([&] { return !manager->reconnectKey.empty(); }), 0);
        // Set by hand, since the recording host derives no state from the messages.
        host->gamePlay = true;
    }
    // Steps until the manager's reconnect is under way; its real time.
    float UntilReconnecting() {
        // Gives -1 when nothing starts within 5 s of virtual time, so callers assert on the result
        // before measuring from it.
        return RunUntil([&] { return manager->isRetryConnect; });
    }
    // Steps until the link has logged in again with the reconnect message.
    void UntilReconnected(std::size_t reconnects) {
        // The receive queue has to be empty first, because AwaitLogin takes any queued item for
        // the server's answer.
        ASSERT_GE(RunUntil([&] { return manager->IsGameSocketConnected() && manager->GameReceiveCount() == 0; }), 0);
        // The count runs over the peer's whole record, so the second reconnect of a test passes 2,
        // not 1.
        ASSERT_TRUE(peer.WaitFor([&] { return peer.Count(MessageId::C2GS_Reconnect) == reconnects; }));
        AwaitLogin();
    }
};

TEST_F(ReconnectTest, ALinkLostMidMatchReconnectsWithTheReconnectKeyAndTheNextReconnectUsesTheNewOne) {
    InMatch();
    // The second round shows that the key handed out by the first reconnect is the one used next.
    for (std::size_t reconnects = 1; reconnects <= 2; ++reconnects) {
        // Copied before the loss, because the login that follows replaces it.
        const std::string key = manager->reconnectKey;
        PeerClosesLink();
        const float lostAt = UntilReconnecting();
        ASSERT_GE(lostAt, 0);
        EXPECT_TRUE(overlay().IsShowing());
        EXPECT_EQ(OverlayText(), "");  // the delay text waits 3 s
        EXPECT_EQ(host->CountOf("StopTimer"), reconnects);

        UntilReconnected(reconnects);
        // The first attempt comes half a second after the loss and already succeeds.
        EXPECT_NEAR(Now() - lostAt, 0.5, kTick);
        EXPECT_EQ(GameServerRecord::gameSvrKey, key);
        const auto record = peer.Record();
        // Searched from the end, as the second round's record still holds the first round's
        // reconnect message.
        auto last = std::find_if(record.rbegin(), record.rend(),
                                 [](const auto& r) { return r.id == MessageId::C2GS_Reconnect; });
        ASSERT_TRUE(last->decoded);  // under that key
        EXPECT_EQ(last->As<Protocol::C2GS_RECONNECTT>()->PlayerId, "7");
        EXPECT_EQ(handler->calls.back(), "ReconnectGameData -1");
        // Client and server must agree on the fresh key, and it must differ from the one just
        // spent.
        EXPECT_EQ(manager->reconnectKey, peer.ReconnectKeyOf(kUser));
        EXPECT_NE(manager->reconnectKey, key);
        EXPECT_FALSE(manager->isRetryConnect);
    }
    // One login from InMatch plus the two reconnects.
    EXPECT_EQ(peer.LoginLinks(kUser), 3u);
    EXPECT_FALSE(PopupShowing());
}

struct GiveUpCase {
    const char* name;
    bool refuseWithNetwork;  // else: no network at all
    bool endGame;            // SetEndGameStatus before the loss
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const GiveUpCase& c, std::ostream* os) { *os << c.name; }

class ReconnectGiveUpTest : public ReconnectTest, public ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(ReconnectGiveUpTest, RetriesEveryHalfSecondForTwentyEightSecondsThenOffersTheRestartUnlessTheMatchHasEnded) {
    const GiveUpCase c = GetParam();
    InMatch();
    if (c.endGame) manager->SetEndGameStatus();
    if (c.refuseWithNetwork) {
        // Refusal has to be on before the link closes, or the first attempt could get through.
        peer.SetRefuse(true);
        PeerClosesLink();
    } else {
        // Nothing closes the link from the peer here; the manager has to notice the lost network
        // itself.
        SetReachable(false);
    }
    const float lostAt = UntilReconnecting();
    ASSERT_GE(lostAt, 0);

    const float textAt = RunUntil([&] { return OverlayText() == kNetworkText; });
    // Attempts are 0.5 s apart, so the first one past 3 s falls between 3.0 and 3.5 s: the middle
    // of that range, half its width, and kTick for frame steps.
    EXPECT_NEAR(textAt - lostAt, 3.25f, 0.25f + kTick);  // at the first attempt after 3 s
    // The 35 s count from the moment the text appeared, about 3 s after the loss, so they reach
    // well past the 28 s limit.
    const float popupAt = RunUntil([&] { return PopupShowing(); }, 35);
    if (c.endGame) {
        // RunUntil's -1: no popup in the whole 35 s.
        EXPECT_LT(popupAt, 0);
        EXPECT_FALSE(manager->startSocket);  // the link stays closed
        return;
    }
    EXPECT_NEAR(popupAt - lostAt, 28.25f, 0.25f + kTick);  // at the first attempt after 28 s
    EXPECT_EQ(PopupText(), kDisconnectText);
    EXPECT_FALSE(overlay().IsShowing());
    if (c.refuseWithNetwork) {  // each attempt failed on its own
        // 28 s at two attempts a second make about 56 failures; 50 leaves room for timing.
        EXPECT_GT(std::count(handler->calls.begin(), handler->calls.end(), "DisConnected"), 50);
    }
    RunFor(5);
    // Five more seconds would hold about ten further attempts, and the log still has the single
    // opening.
    EXPECT_EQ(Platform::Log::Count("UISystemPopup : Open"), 1u);  // the attempts have stopped
}

INSTANTIATE_TEST_SUITE_P(, ReconnectGiveUpTest,
                         ::testing::Values(GiveUpCase{"NoNetwork", false, false},
                                           GiveUpCase{"Refused", true, false},
                                           GiveUpCase{"NoNetworkAfterTheEnd", false, true},
                                           GiveUpCase{"RefusedAfterTheEnd", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Attempts whose links connect but never bring the reconnect data: the limit still runs from the
// first loss, whatever happens to each link in between, and ends in the restart popup.
struct UnansweredCase {
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*fault)(Testing::GamePeer& peer);
};
void PrintTo(const UnansweredCase& c, std::ostream* os) { *os << c.name; }

class ReconnectUnansweredTest : public ReconnectTest, public ::testing::WithParamInterface<UnansweredCase> {};

TEST_P(ReconnectUnansweredTest, GivesUpTwentyEightSecondsAfterTheFirstLoss) {
    InMatch();
    // Applied after InMatch, whose own login needs a working server, and before the loss, so that
    // the first attempt already meets the fault.
    GetParam().fault(peer);
    PeerClosesLink();
    const float lostAt = UntilReconnecting();
    ASSERT_GE(lostAt, 0);
    const float textAt = RunUntil([&] { return OverlayText() == kNetworkText; });
    EXPECT_NEAR(textAt - lostAt, 3.25f, 0.25f + kTick);
    const float popupAt = RunUntil([&] { return PopupShowing(); }, 35);
    ASSERT_GE(popupAt, 0);
    // If a successful connect restarted the limit, the popup would come later than this window
    // allows.
    EXPECT_NEAR(popupAt - lostAt, 28.25f, 0.25f + kTick);
    EXPECT_EQ(PopupText(), kDisconnectText);
    EXPECT_FALSE(overlay().IsShowing());
    // Counted once the popup is up; a single later attempt would raise it.
    const std::size_t links = peer.AcceptedLinks();
    RunFor(5);
    EXPECT_EQ(peer.AcceptedLinks(), links);  // the attempts have stopped
    EXPECT_EQ(Platform::Log::Count("UISystemPopup : Open"), 1u);
    // The peer learns of the close on its own side of a real socket, hence the wait.
    EXPECT_TRUE(peer.WaitFor([&] { return peer.OpenLinkCount() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(, ReconnectUnansweredTest,
                         ::testing::Values(UnansweredCase{"ClosedAfterTheConnect",
                                                          [](Testing::GamePeer& p) { p.SetCloseAfterConnect(true); }},
                                           UnansweredCase{"NeverAnswered",
                                                          [](Testing::GamePeer& p) { p.SetAnswerReconnect(false); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReconnectTest, AConnectWithoutNetworkOffersTheRestartUnlessTheMatchHasEnded) {
    SetReachable(false);
    // The ended round goes first because it opens no popup. The other round's popup then stays up
    // for the OK press after the loop; in reverse order it would still be showing when the ended
    // round checks for none.
    for (const bool ended : {true, false}) {
        host->matchLoadingOpen = true;
        SystemPopupManager::instance->ShowLoading(true);
        // The second round can only offer the restart if Init drops the ended status set in the
        // first.
        manager->Init();
        if (ended) manager->SetEndGameStatus();
        manager->SocketConnect();
        EXPECT_EQ(PopupShowing(), !ended) << ended;
        EXPECT_EQ(overlay().IsShowing(), ended) << ended;
        EXPECT_EQ(host->matchLoadingOpen, ended) << ended;
        // Without network no connector is even created.
        EXPECT_EQ(manager->tcpGameConnector, nullptr);
    }
    EXPECT_EQ(PopupText(), kDisconnectText);
    engine.RunFor(0.4f);
    popup().btnOK->Press();
    engine.RunFrames(3);
    EXPECT_EQ(engine.activeSceneName(), Platform::SceneManager::TITLE);
}

// gamePlay stays false, so losing the network leads to a popup with the network text instead of
// the reconnect loop.
TEST_F(ReconnectTest, NetworkLostDuringMatchmakingShowsOnePopupWhoseOkClosesTheLinkAndTheScreen) {
    host->matchLoadingOpen = true;
    LogIn();
    SetReachable(false);
    ASSERT_GE(RunUntil([&] { return PopupShowing(); }), 0);
    EXPECT_EQ(PopupText(), kNetworkText);
    // Two seconds would be enough for several retries or a repeated popup.
    RunFor(2);
    EXPECT_FALSE(manager->isRetryConnect);
    EXPECT_EQ(Platform::Log::Count("UISystemPopup : Open"), 1u);

    popup().btnOK->Press();
    Step();
    EXPECT_EQ(manager->tcpGameConnector, nullptr);
    EXPECT_EQ(host->CountOf("HideMatchLoading"), 1u);
    EXPECT_TRUE(peer.WaitFor([&] { return peer.OpenLinkCount() == 0; }));
}

TEST_F(ReconnectTest, ARefusedConnectDuringMatchmakingReachesTheHandlerAndStartsNoReconnect) {
    peer.SetRefuse(true);
    manager->Init();
    manager->SocketConnect();
    ASSERT_GE(RunUntil([&] { return !handler->calls.empty(); }), 0);
    // Compares the whole list, so a second event or any other message fails too.
    EXPECT_EQ(handler->calls, std::vector<std::string>{"DisConnected"});
    // Twice the retry interval, time enough for a reconnect to show itself.
    RunFor(1);
    EXPECT_FALSE(manager->isRetryConnect);
    EXPECT_FALSE(PopupShowing());
}

}  // namespace
}  // namespace Brindle::SocketTesting
