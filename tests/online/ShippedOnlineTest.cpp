// The client that plays online as `brindle --online` assembles it, through the title and the lobby,
// against the loopback web and game stand-ins: the result screen of an online match, whose
// reward-video button reaches the advert service and the web server, and the way back to the lobby
// after a failed end-of-match report.
#include <gtest/gtest.h>

#include "app/StartUpFixture.h"
#include "base/Numbers.h"
#include "match/GamePlay.h"
#include "match/InGameWidgets.h"
#include "match/UIGameResult.h"
#include "peer/GamePeer.h"
#include "support/FakeServices.h"

namespace Brindle::StartUpTesting {
namespace {

class ShippedOnline : public StartUpFixture {
protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        gameServer.Start();
        gameServer.SetBuiltInOpponent(true);
        gameServer.ServeThrough(peer);
        options.online = true;
        game.autoPlayLocalSide = false;  // it would press the result screen's OK
        ads.Install();  // the advert service, whose video the test plays
    }
    void TearDown() override {
        ads.Uninstall();
        gameServer.Stop();
        StartUpFixture::TearDown();
    }
    static std::int64_t User() {
        return Base::TryParseInteger<std::int64_t>(WebServer::instance->userID(), Base::kExactNumber).value_or(0);
    }
    static UIGameResult& Result() { return *dynamic_cast<InGameWidgets&>(GamePlay::instance->screen()).uiGameResult; }

    Testing::GamePeer gameServer;
    Testing::FakeAds ads;
};

// An online match won (the opponent leaves), then the result screen's reward-video button: without a
// video the advert layer says so; with one the reward is asked of the web server.
// The waits on the game stand-in's threads (matchmaking, the opponent's leave reaching the client) run
// at a device's pace; the end of the match and the result screen's show after it are the client's own.
TEST_F(ShippedOnline, TheResultScreensRewardVideoButtonAnswersAndPays) {
    StartTitle();
    AcceptTermsAndStart();
    ASSERT_TRUE(RunUntil([] { return ShownPlayButton() && LobbySettled(); })) << "the lobby should take touches";
    PlayFromLobby("BST_001");
    ASSERT_TRUE(RunUntil([] { return GamePlay::instance->IsGamePlay() && GamePlay::instance->GetRound() >= 1; },
                         Testing::Within::RealTime(std::chrono::seconds(60), "the match's first round")));
    gameServer.OpponentLeaves(User());
    ASSERT_TRUE(RunUntil([] { return GamePlay::instance->isGameEndProcessing; },
                         Testing::Within::RealTime(std::chrono::seconds(60), "the opponent's leave")));
    UIGameResult& result = Result();
    ASSERT_TRUE(RunUntil([&] { return Shown(result.btnADButton.get()) && result.isEndScoreMultipling; },
                         {60, "the result screen's video offer"}))
        << "the end report's reply offers the video";
    ASSERT_FALSE(ads.ads.empty());

    Tap(result.btnADButton.get());
    ASSERT_TRUE(RunUntil([] { return DialogOpen(); })) << "no video is ready: the advert layer says so";
    TapDialog(true);
    ASSERT_TRUE(RunUntil([] { return !DialogOpen() && !Blocked(); })) << "the dialog closes";

    ads.last().Loaded();
    Tap(result.btnADButton.get());
    ASSERT_EQ(ads.last().shows, 1);
    ads.last().Opening();
    ads.last().Earn();
    ads.last().Closed();
    ASSERT_TRUE(RunUntil([&] { return !peer.Requests("ToS_VIEW_ADVERTISEMENT").empty(); })) << "the reward asked for";
    EXPECT_FALSE(result.btnAD->activeSelf());
}

// The end-of-match report fails: the cancel of its dialog leads back to the lobby without the result
// screen.
TEST_F(ShippedOnline, TheCancelAfterAFailedEndReportShowsTheLobby) {
    StartTitle();
    AcceptTermsAndStart();
    ASSERT_TRUE(RunUntil([] { return ShownPlayButton() && LobbySettled(); })) << "the lobby should take touches";
    peer.ScheduleFault(Testing::WebFault::Status500, "ToS_END_GAME", 10);
    PlayFromLobby("BST_001");
    ASSERT_TRUE(RunUntil([] { return GamePlay::instance->IsGamePlay() && GamePlay::instance->GetRound() >= 1; },
                         Testing::Within::RealTime(std::chrono::seconds(60), "the match's first round")));
    EXPECT_FALSE(InLobby());
    gameServer.OpponentLeaves(User());
    ASSERT_TRUE(RunUntil([] { return DialogOpen() && Shown(Dialog()->btnCancel.get()); },
                         Testing::Within::RealTime(std::chrono::seconds(60), "the failed report's dialog")));
    ASSERT_FALSE(peer.Requests("ToS_END_GAME").empty());
    TapDialog(false);
    ASSERT_TRUE(RunUntil([] { return InLobby(); }, Testing::Within::RealTime(std::chrono::seconds(30), "the lobby")));
    EXPECT_FALSE(dynamic_cast<InGameWidgets&>(GamePlay::instance->screen()).IsResultShowing());
}

}  // namespace
}  // namespace Brindle::StartUpTesting
