// The reward popups as the shipped client has them over its lobby, logged in against the loopback web
// stand-in: the lobby shows blurred under its top layer while a popup shows, its gold is drawn again
// when one closes, and a popup's video (the advert service, which the test plays) asks the web server
// for the reward's retry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/Lobby.h"
#include "data/GameData.h"
#include "data/UtilReward.h"
#include "lobby/UIBonus.h"
#include "lobby/UILobby.h"
#include "net/web/WebReplyPopups.h"
#include "net/web/WebServerConnector.h"
#include "progression/RoadFixture.h"
#include "support/FakeServices.h"
#include "ui/UIRewardBooster.h"
#include "ui/UIRewardPopup.h"

namespace Brindle {
namespace {

class RewardPopupsInLobby : public StartUpTesting::ProgressFixture {
protected:
    Testing::FakeAds ads;  // the advert service, whose videos the tests play

    void SetUp() override {
        ads.Install();
        StartUpTesting::ProgressFixture::SetUp();
    }
    void TearDown() override {
        StartUpTesting::ProgressFixture::TearDown();
        ads.Uninstall();
    }

    static bool LobbyBlurred() {
        const Lobby* lobby = Lobby::instance;
        return lobby && lobby->blurForCam && lobby->blurForCam->enabled() && lobby->topUIs && lobby->topUIs->activeSelf();
    }
    static bool LobbySharp() {
        const Lobby* lobby = Lobby::instance;
        return lobby && lobby->blurForCam && !lobby->blurForCam->enabled() && lobby->topUIs && !lobby->topUIs->activeSelf();
    }
    static std::string LobbyGold() { return UILobby::instance && UILobby::instance->txtGold ? UILobby::instance->txtGold->text : ""; }

    // The advert layer's video, ready, shown on the popup's button and watched to its reward.
    void WatchVideoFrom(Platform::Button* button) {
        ASSERT_FALSE(ads.ads.empty()) << "the advert layer asks for a video";
        ads.last().Loaded();
        const int shows = ads.last().shows;
        Tap(button);
        ASSERT_EQ(ads.last().shows, shows + 1) << "the video shows";
        ads.last().Opening();
        ads.last().Earn();
        ads.last().Closed();
    }
    // The popup's video button shown, the video watched, and the retry ticket asked for once: one of
    // the roulette page's videos spent.
    void WatchTheRetryVideo(Platform::Button* button, const UIBonus& bonus, int videosLeft) {
        ASSERT_TRUE(Shown(button));
        WatchVideoFrom(button);
        const nlohmann::json sent = Request("ToS_USE_DAILYBONUS_TICKET");
        ASSERT_TRUE(sent.is_object()) << "the ticket is asked for";
        EXPECT_EQ(sent["useType"], 1);
        EXPECT_EQ(peer.Requests("ToS_USE_DAILYBONUS_TICKET").size(), 1u);
        EXPECT_EQ(bonus.GetDailyBonusADCount(), videosLeft - 1);
    }
    // The n-th request of the command, once the stand-in has it and its reply has been handled.
    nlohmann::json Request(const std::string& cmd, std::size_t n = 1) {
        const bool arrived = RunUntil([&] {
            return peer.Requests(cmd).size() >= n && WebServerConnector::instance->GetRequestListCount() == 0;
        });
        if (!arrived) return {};
        return nlohmann::json::parse(peer.Requests(cmd)[n - 1].body, nullptr, false);
    }
};

TEST_F(RewardPopupsInLobby, TheRewardPopupBlursTheLobbyWhileItShowsAndRedrawsTheGoldWhenItCloses) {
    UIRewardPopup* popup = WebReplyPopups::RewardPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(LobbySharp());
    GameData::gold = 4321;  // what a reward's reply has written into the player state
    ASSERT_NE(LobbyGold(), "4,321");

    int follow = 0;
    popup->Open(std::vector<std::string>{"GOLD:10"}, [&] { ++follow; }, 2);  // with the retry: stays
    engine.Frame();
    EXPECT_TRUE(LobbyBlurred());
    engine.RunFor(6);
    EXPECT_TRUE(Shown(popup));
    EXPECT_TRUE(LobbyBlurred());

    popup->Open(std::vector<std::string>{"GOLD:10"}, [&] { ++follow; }, 0);  // reopened without: closes by itself
    engine.RunFor(3.9f);
    EXPECT_TRUE(LobbyBlurred());
    EXPECT_NE(LobbyGold(), "4,321");
    engine.RunFor(0.5f);
    EXPECT_FALSE(Shown(popup));
    EXPECT_EQ(follow, 1);
    EXPECT_TRUE(LobbySharp());
    EXPECT_EQ(LobbyGold(), "4,321");

    // Closed by the player: the follow-up once, the lobby sharp again.
    popup->Open(std::vector<std::string>{"GOLD:10"}, [&] { ++follow; }, 3);
    engine.RunFor(0.4f);
    EXPECT_TRUE(LobbyBlurred());
    Tap(popup->btnOK.get());
    Tap(popup->btnOK.get());
    engine.RunFor(1);
    EXPECT_EQ(follow, 2);
    EXPECT_FALSE(Shown(popup));
    EXPECT_TRUE(LobbySharp());
}

TEST_F(RewardPopupsInLobby, TheRewardPopupsVideoSpendsOneBonusVideoAndAsksForTheRetryTicket) {
    UIBonus* bonus = UIBonus::Get();  // the roulette page, as the shop's bonus entry loads it
    ASSERT_NE(bonus, nullptr);
    const int videosLeft = bonus->GetDailyBonusADCount();
    UIRewardPopup* popup = WebReplyPopups::RewardPopup();
    ASSERT_NE(popup, nullptr);
    popup->Open(std::vector<std::string>{"GOLD:10"}, nullptr, 1);
    engine.RunFor(0.4f);
    WatchTheRetryVideo(popup->btnAD.get(), *bonus, videosLeft);
}

TEST_F(RewardPopupsInLobby, TheBoosterRewardsVideoRerollsAMissionBoosterOrSpendsABonusVideo) {
    UIRewardBooster* popup = WebReplyPopups::RewardBooster();
    ASSERT_NE(popup, nullptr);
    UIBonus* bonus = UIBonus::Get();
    ASSERT_NE(bonus, nullptr);
    const int videosLeft = bonus->GetDailyBonusADCount();

    // A mission's random booster: the video asks for another one of the same kind.
    popup->NextPopupRandomFlag("MISSION_RANDOM", true);
    popup->Open(UIRewardBooster::REWARD_TYPE::NORMAL, UtilReward::GetParser("BOOSTER:BST_003*1"), true, 2, "BOOSTER:R*1");
    engine.RunFor(0.5f);
    EXPECT_TRUE(LobbyBlurred());
    ASSERT_TRUE(Shown(popup->btnAD.get()));
    WatchVideoFrom(popup->btnAD.get());
    const nlohmann::json reroll = Request("ToS_RESET_RANDOM_BOOSTER");
    ASSERT_TRUE(reroll.is_object()) << "the re-roll is asked for";
    EXPECT_EQ(reroll["protocolName"], "MISSION_RANDOM");
    EXPECT_EQ(reroll["boosterId"], "BST_003");
    EXPECT_TRUE(peer.Requests("ToS_USE_DAILYBONUS_TICKET").empty());

    // The daily bonus's booster: the video spends one of the roulette's videos for the retry ticket.
    popup->Open(UIRewardBooster::REWARD_TYPE::BONUS, UtilReward::GetParser("BOOSTER:BST_003*1"), true, 2, "BOOSTER:R*1");
    engine.RunFor(0.5f);
    WatchTheRetryVideo(popup->btnAD.get(), *bonus, videosLeft);
    EXPECT_EQ(peer.Requests("ToS_RESET_RANDOM_BOOSTER").size(), 1u);
}

TEST_F(RewardPopupsInLobby, TheBoosterPopupWithoutItsShowClosesByItselfAndLeavesTheLobbySharp) {
    UIRewardBooster* popup = WebReplyPopups::RewardBooster();
    ASSERT_NE(popup, nullptr);
    int closed = 0;
    popup->SetonClose([&] { ++closed; });
    popup->Open(UIRewardBooster::REWARD_TYPE::NORMAL, UtilReward::GetParser("BOOSTER:BST_003*3"), false, -1, "");
    engine.Frame();
    EXPECT_TRUE(LobbyBlurred());
    engine.RunFor(3.9f);
    EXPECT_TRUE(Shown(popup));
    engine.RunFor(0.5f);
    EXPECT_FALSE(Shown(popup));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(LobbySharp());
}

}  // namespace
}  // namespace Brindle
