// The rankings' team tab in the shipped client, logged in against the web stand-in whose team
// commands a team stand-in answers, through taps: joining a ranked team closes the rankings and
// leads to the lobby's team page; leaving the own team from there reloads the team tab.
#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "app/StartUpFixture.h"
#include "lobby/UIMenu.h"
#include "peer/CommunityPeer.h"
#include "peer/TeamPeer.h"
#include "progression/UIRanking.h"
#include "teams/UILobbyTeam.h"
#include "teams/UILobbyTeamRoom.h"
#include "teams/UITeamInfo.h"
#include "ui/UIRewardBooster.h"
#include "ui/UIRewardPopup.h"

namespace Brindle::StartUpTesting {
namespace {

class TeamRankingJourneyTest : public StartUpFixture {
protected:
    Testing::CommunityPeer community;
    std::unique_ptr<Testing::TeamPeer> team;

    void SetUp() override {
        StartUpFixture::SetUp();
        community.Start();
        community.ServeThrough(peer);
        team = std::make_unique<Testing::TeamPeer>(peer, community, Testing::TeamPeer::Options{.guildType = 0, .joinAtLogin = false});
        StartTitle();
        AcceptTermsAndStart();
        EndTutorial();
        ASSERT_TRUE(RunUntil([this] {
            engine.RunFor(0.5f);
            return !Shown(UIRewardPopup::instance) && !Shown(UIRewardBooster::instance) && LobbySettled();
        }));
        GameData::trophy = 1000;
    }
    void TearDown() override {
        team.reset();
        community.Stop();
        StartUpFixture::TearDown();
    }

    // The rankings from the side menu, on their team tab once its rows have come.
    UIRanking* OpenTeamRankings() {
        Tap(UILobby::instance->btnMenu.get());
        engine.RunFor(0.5f);  // the menu's opening
        EXPECT_TRUE(UIMenu::instance.get() && UIMenu::instance.get()->gameObject().activeSelf()) << "the side menu";
        Tap(UIMenu::instance.get()->btnRanking.get());
        if (!RunUntil([] { return UIRanking::instance && UIRanking::instance->gameObject().activeSelf() && WebIdle(); }))
            return nullptr;
        UIRanking* rankings = UIRanking::instance;
        engine.RunFor(0.5f);
        const std::size_t asked = peer.Requests("ToS_GUILD_RANKING").size();
        Tap(rankings->uiToggle->btnTabs[1].get());
        EXPECT_TRUE(RunUntil([&] { return peer.Requests("ToS_GUILD_RANKING").size() > asked && WebIdle(); }));
        engine.RunFor(0.3f);
        return rankings;
    }
    // The team's row of the team tab.
    static UIRankingContent* RowOf(const UIRanking& rankings, std::int64_t guildId) {
        for (ScrollItem* item : rankings.teamList->lstItem) {
            auto* row = static_cast<UIRankingContent*>(item);
            if (row->gameObject().activeInHierarchy() && row->mGuildData && row->mGuildData->guildId == guildId) return row;
        }
        return nullptr;
    }
    // A tap once the team info has grown open.
    void Press(Platform::Button* button) {
        engine.RunFor(UIPopupBase::OPEN_SEC + 0.05f);
        Tap(button);
    }
};

TEST_F(TeamRankingJourneyTest, FromTheRankingsJoiningLeadsToTheTeamPageAndLeavingReloadsTheirTeamTab) {
    UIRanking* rankings = OpenTeamRankings();
    ASSERT_NE(rankings, nullptr);
    UIRankingContent* row = RowOf(*rankings, 301);
    ASSERT_NE(row, nullptr) << "the stand-in's team is ranked";
    Tap(row->btnGuildIcon.get());
    UITeamInfo* info = UITeamInfo::instance;
    ASSERT_TRUE(info && Shown(info));
    ASSERT_TRUE(Shown(info->_btnJoin.get()));
    Press(info->_btnJoin.get());
    ASSERT_TRUE(RunUntil([] { return GameData::myGuildId == 301 && WebIdle(); }));
    engine.RunFor(0.5f);
    EXPECT_FALSE(Shown(rankings)) << "the rankings closed";
    EXPECT_EQ(UILobby::instance->CurrentPage(), UILobbyTeam::PAGE_INDEX) << "the lobby shows its team page";
    EXPECT_TRUE(RunUntil([] {
        const auto* room = UILobbyTeam::instance->_teamRoom.get();
        return room && room->gameObject().activeInHierarchy() && WebIdle();
    })) << "with the team's room";
    engine.RunFor(0.5f);

    // The own team from the rankings: leaving reloads the team tab, the team page is not selected again.
    rankings = OpenTeamRankings();
    ASSERT_NE(rankings, nullptr);
    row = RowOf(*rankings, 301);
    ASSERT_NE(row, nullptr);
    Tap(row->btnGuildIcon.get());
    ASSERT_TRUE(Shown(info));
    ASSERT_TRUE(Shown(info->_btnLeave.get())) << "the own team offers the leave";
    const std::size_t reloads = peer.Requests("ToS_GUILD_RANKING").size();
    const std::size_t checks = peer.Requests("ToS_CHECK_GUILD_JOIN").size();
    Press(info->_btnLeave.get());
    ASSERT_TRUE(DialogOpen());
    TapDialog();
    ASSERT_TRUE(RunUntil([] { return GameData::myGuildId == 0 && WebIdle(); }));
    engine.RunFor(0.5f);
    EXPECT_EQ(peer.Requests("ToS_QUIT_GUILD").size(), 1u);
    EXPECT_FALSE(Shown(info));
    EXPECT_TRUE(Shown(rankings)) << "the rankings stay";
    EXPECT_GT(peer.Requests("ToS_GUILD_RANKING").size(), reloads) << "their team tab reloaded";
    EXPECT_EQ(peer.Requests("ToS_CHECK_GUILD_JOIN").size(), checks) << "the team page was not selected again";
}

}  // namespace
}  // namespace Brindle::StartUpTesting
