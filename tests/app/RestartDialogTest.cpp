// Once the web client has stopped (a server popup whose OK restarts), whatever the client still
// sends on its own is dropped: no loading overlay comes up over the restart dialog, which stays the
// top thing, keeps the back key from dismissing it and restarts on OK.
#include "StartUpFixture.h"

#include "net/socket/SocketManager.h"
#include "peer/WebPeer.h"

namespace Brindle::StartUpTesting {
namespace {

TEST_F(StartUpFixture, TheRestartDialogStaysOnTopWhateverIsSentAfterIt) {
    // The client as it plays online: with the socket manager and its team link.
    Client::GameSceneOptions game;
    game.report = std::make_shared<Client::MatchReport>(matchLines);
    game.withLobby = true;
    game.online = true;
    Client::RegisterGameScene(engine, game);
    struct LaterSend {
        const char* name;
        std::function<void()> send;
    };
    const LaterSend cases[] = {
        {"the captain's join-request poll", [] { SocketManager::instance->CheckRequestJoin(); }},
        {"a purchase sent again", [] { WebServer::instance->SendPayment({{"price", "1.99"}}, nullptr, nullptr); }},
        {"a countdown's refresh", [] { WebServer::instance->SendRefreshData(nullptr); }},
    };
    for (const LaterSend& c : cases) {
        SCOPED_TRACE(c.name);
        StartAgain();
        ASSERT_TRUE(RunUntil([] { return LobbySettled(); }));
        ASSERT_NE(SocketManager::instance, nullptr);
        peer.ScheduleFault(Testing::WebFault::ServerErrorPopup, "ToS_REFRESH");  // "OK,RESTART"
        WebServer::instance->SendRefreshData(nullptr);
        ASSERT_TRUE(RunUntil([] { return DialogOpen() && WebServer::instance->IsWebServerError(); }));

        const std::size_t requests = peer.RequestCount();
        c.send();
        engine.RunFor(4);  // past the overlay's delay, had it come up
        EXPECT_FALSE(Blocked());
        EXPECT_EQ(peer.RequestCount(), requests);
        engine.PressBack();
        engine.RunFrames(2);
        ASSERT_TRUE(DialogOpen()) << "the back key does not dismiss a restart dialog";

        const int runs = titleRuns;
        TapDialog();
        ASSERT_TRUE(RunUntil([&] { return titleRuns > runs; })) << "OK restarts";
    }
}

}  // namespace
}  // namespace Brindle::StartUpTesting
