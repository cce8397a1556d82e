// The team page: which view each opening shows and what it asks the web stand-in on the way, the
// one open routine, the locked view's intro, the badge by calendar day, and where a live chat line
// goes when another page shows.
#include "TeamFixture.h"

#include "platform/engine/Input.h"
#include "platform/render/SkeletonAnimation.h"

namespace Brindle::TeamTesting {
namespace {

using ::testing::ElementsAre;

// The lobby on its home page: the first tap on its team button is the page's first opening.
class TeamPageTest : public TeamFixture {
protected:
    bool OpensTheTeamPage() const override { return false; }
    void NextDay() { engine.wallClock().Jump(24 * 3600); }
    // The team button tapped, from the home page when the team page shows already.
    void Open() {
        if (lobby->CurrentPage() == UILobbyTeam::PAGE_INDEX) {
            TapMenu(2);
            engine.RunFor(0.4f);
        }
        TapMenu(UILobbyTeam::PAGE_INDEX);
        engine.RunFor(0.25f);
    }
};

TEST_F(TeamPageTest, SelectingAgainWithinTheWaitLeavesOneOpeningAndTheDotGoesAfterIt) {
    GameData::trophy = kJoinMin - 1;
    lobby->RefreshBadge();
    ASSERT_TRUE(TeamDot());  // a player without a team, first refresh of the day
    TapMenu(UILobbyTeam::PAGE_INDEX);
    engine.RunFor(0.1f);
    page->SelectPage();  // again within the wait, as the strip's slide ends
    engine.RunFor(0.15f);
    EXPECT_TRUE(TeamDot());
    EXPECT_EQ(ViewShown(), "");  // the first opening hid every view
    engine.RunFor(0.1f);
    EXPECT_FALSE(TeamDot());
    EXPECT_EQ(ViewShown(), "unlock");
}

TEST_F(TeamPageTest, TheLockedIntroPlaysOnlyOnTheFirstLockedOpening) {
    UILobbyTeamUnlock* unlock = page->_teamUnlock.get();
    auto* skel = unlock->gameObject().AddComponent<Platform::SkeletonAnimation>();
    skel->skeletonDataAsset = Platform::SkeletonData::Parse("Team", R"({"animations": {"start": 0.4, "idle": 1.0}})");
    unlock->skelTeam = skel;
    GameData::trophy = 0;
    EXPECT_EQ(PlainOf(unlock->_textTeamTrophyCount), std::to_string(kJoinMin));
    lobby->RefreshBadge();
    ASSERT_TRUE(TeamDot());

    TapMenu(UILobbyTeam::PAGE_INDEX);
    engine.RunFor(0.25f);
    ASSERT_TRUE(skel->state.GetCurrent(0));
    EXPECT_EQ(skel->state.GetCurrent(0)->animation, "start");
    EXPECT_FALSE(Shown(unlock->effUnlockTeam));
    EXPECT_TRUE(TeamDot());  // the badge waits for the effect
    engine.RunFor(0.5f);
    EXPECT_TRUE(Shown(unlock->effUnlockTeam));
    EXPECT_FALSE(TeamDot());
    EXPECT_EQ(skel->state.GetCurrent(0)->animation, "idle");  // queued after "start", looping
    EXPECT_TRUE(skel->state.GetCurrent(0)->loop);

    skel->state.ClearTracks();
    Open();
    EXPECT_EQ(ViewShown(), "unlock");
    EXPECT_FALSE(skel->state.GetCurrent(0));  // not played again this run
}

TEST_F(TeamPageTest, TheBadgeOfAPlayerInATeamFollowsUnseenChatAndJoinRequests) {
    JoinTeam();
    struct Case {
        bool chat, requests;
        int badge;
    };
    for (const Case& c : {Case{false, false, -1}, Case{true, false, 0}, Case{false, true, 0}, Case{true, true, 0}}) {
        GameData::guildNewChat = c.chat;
        GameData::guildNewRequestJoin = c.requests;
        EXPECT_EQ(page->GetTeamBadgeCount(), c.badge) << c.chat << c.requests;
    }
}

TEST_F(TeamPageTest, APlayerWithoutATeamGetsTheDotOncePerDayUntilThePageOpens) {
    GameData::trophy = kJoinMin - 1;
    EXPECT_EQ(page->GetTeamBadgeCount(), 0);
    EXPECT_EQ(Platform::KeyValueStore::Get().GetString("CheckNoTeamUserRedDot", ""), "2027|1|1");
    EXPECT_EQ(page->GetTeamBadgeCount(), 0);  // kept until the page opens
    Open();
    EXPECT_EQ(page->GetTeamBadgeCount(), -1);
    EXPECT_EQ(page->GetTeamBadgeCount(), -1);
    NextDay();
    EXPECT_EQ(page->GetTeamBadgeCount(), 0);
    EXPECT_EQ(Platform::KeyValueStore::Get().GetString("CheckNoTeamUserRedDot", ""), "2027|1|2");
    Open();
    EXPECT_EQ(page->GetTeamBadgeCount(), -1);
    EXPECT_FALSE(Platform::KeyValueStore::Get().HasKey("CheckFillTeamTrophyRedDot"));
}

TEST_F(TeamPageTest, ReachingTheJoinThresholdRaisesTheDotOneMoreTimeForGood) {
    GameData::trophy = kJoinMin;
    EXPECT_EQ(page->GetTeamBadgeCount(), 0);  // the day's dot
    Open();
    EXPECT_EQ(page->GetTeamBadgeCount(), 0);  // the trophy dot, once
    EXPECT_EQ(Platform::KeyValueStore::Get().GetString("CheckFillTeamTrophyRedDot", ""), "YES");
    Open();
    EXPECT_EQ(page->GetTeamBadgeCount(), -1);
    NextDay();
    EXPECT_EQ(page->GetTeamBadgeCount(), 0);  // only the daily dot remains
    Open();
    EXPECT_EQ(page->GetTeamBadgeCount(), -1);
}

TEST_F(TeamPageTest, AStoredDateThatDoesNotReadCountsAsAnotherDay) {
    GameData::trophy = 0;
    for (const char* stored : {"2027|1", "2027|1|x", "", "2027|01|01x"}) {
        SCOPED_TRACE(stored);
        Platform::KeyValueStore::Get().SetString("CheckNoTeamUserRedDot", stored);
        page->isNoteamUserRedot = false;
        EXPECT_EQ(page->GetTeamBadgeCount(), 0);
        EXPECT_EQ(Platform::KeyValueStore::Get().GetString("CheckNoTeamUserRedDot", ""), "2027|1|1");
    }
}

TEST_F(TeamPageTest, ALiveLineOnAnotherPageIsStoredAndRaisesTheDotButLeavesTheRoom) {
    JoinTeam();
    GameData::guildConnectTime = 100;
    GameData::ParseSocketGuildChat(ChatLine(50, "old", kMate), false);
    page->GuildRoomRefresh();
    ASSERT_EQ(room->_chatDataList.size(), 1u);

    // The lobby on its battle page, its badges drawn for a member with nothing unseen.
    lobby->RefreshBadge();
    ASSERT_FALSE(TeamDot());
    page->GuildChatReceive(ChatLine(90, "seen before the login", kMate));
    EXPECT_FALSE(GameData::guildNewChat);
    page->GuildChatReceive("TEAM_SYSTEM_MSG_STREAK|200|7|5");  // news never raises it
    EXPECT_FALSE(GameData::guildNewChat);
    page->GuildChatReceive(ChatLine(150, "new", kMate));
    EXPECT_TRUE(GameData::guildNewChat);
    EXPECT_TRUE(TeamDot());
    EXPECT_EQ(GameData::guildChatList->size(), 4u);
    EXPECT_EQ(room->_chatDataList.size(), 1u);
    EXPECT_EQ(page->GetTeamBadgeCount(), 0);

    TapMenu(UILobbyTeam::PAGE_INDEX);
    engine.RunFor(0.5f);
    page->GuildChatReceive(ChatLine(160, "here", kMate));
    EXPECT_EQ(room->_chatDataList.size(), 2u);
    EXPECT_EQ(GameData::guildChatList->size(), 5u);
}

TEST_F(TeamPageTest, TheStripsVerticalDragsMoveTheListOfTheViewShown) {
    JoinTeam();
    for (int i = 0; i < 12; ++i) GameData::ParseSocketGuildChat(ChatLine(10 + i, "line", kMate), false);
    Open();
    page->GuildRoomRefresh();
    Scrolldrag_TeamLobby* list = room->scrollDrag_TeamLobby.get();
    const float end = list->content->anchoredPosition.y;
    ASSERT_GT(end, 0);
    auto drag = [&](float y, float dy) {
        Platform::PointerEventData e;
        e.position = {360, y};
        e.delta = {0, dy};
        page->VerticalDrag(e);
    };
    drag(600, 0);
    drag(400, -200);  // the finger goes down: earlier rows come into view
    Platform::PointerEventData up;
    page->VerticalDragEnd(up);
    EXPECT_LT(list->content->anchoredPosition.y, end);
    EXPECT_FALSE(list->isDragLock);

    // The room hidden (the locked view shows), the drags reach no list.
    page->_teamRoom->gameObject().SetActive(false);
    const float before = list->content->anchoredPosition.y;
    drag(600, 0);
    drag(300, -300);
    EXPECT_EQ(list->content->anchoredPosition.y, before);
    EXPECT_FALSE(list->isDragLock);
}

// ---- against the web stand-in ----

class TeamPageWebTest : public TeamWebFixture {
protected:
    std::vector<std::string> TeamCommands() const {
        std::vector<std::string> sent;
        for (const auto& r : webPeer.Requests())
            if (r.cmd.find("GUILD") != std::string::npos) sent.push_back(r.cmd);
        return sent;
    }
};

TEST_F(TeamPageWebTest, AMemberSeesTheRoomOnceTheTeamAndItsBoosterStateHaveArrived) {
    team = std::make_unique<Testing::TeamPeer>(webPeer, community);
    ASSERT_TRUE(Login());
    ASSERT_GT(GameData::myGuildId, 0);
    GameData::guildNewChat = true;
    lobby->RefreshBadge();
    ASSERT_TRUE(TeamDot());
    page->SelectPage();
    engine.RunFor(0.25f);
    EXPECT_FALSE(GameData::guildNewChat);
    EXPECT_FALSE(TeamDot());
    ASSERT_TRUE(RunUntil([&] { return Shown(page->_teamRoom); }));
    EXPECT_THAT(TeamCommands(), ElementsAre("ToS_GUILD_INFO_DETAIL", "ToS_GUILD_REQBOOSTER_INFO"));
    EXPECT_EQ(ViewShown(), "room");
    EXPECT_EQ(PlainOf(room->_textTeamName), "Night Owls");
    EXPECT_TRUE(Shown(room->_btnRequest));  // the stand-in's flag 1: free to ask
}

TEST_F(TeamPageWebTest, APlayerWithoutATeamAtTheThresholdSeesTheSearchAndTheJoinCheckIsSent) {
    team = std::make_unique<Testing::TeamPeer>(webPeer, community, Testing::TeamPeer::Options{.joinAtLogin = false});
    ASSERT_TRUE(Login());
    GameData::trophy = kJoinMin;  // exactly at the threshold: not locked
    page->SelectPage();
    engine.RunFor(0.25f);
    EXPECT_EQ(ViewShown(), "search");
    // The search view then asks for the recommended teams.
    ASSERT_TRUE(RunUntil([&] { return Sent("ToS_GUILD_DATAS") == 1 && Idle(); }));
    EXPECT_THAT(TeamCommands(), ElementsAre("ToS_CHECK_GUILD_JOIN", "ToS_GUILD_DATAS"));
    EXPECT_EQ(ViewShown(), "search");
}

TEST_F(TeamPageWebTest, AJoinCheckThatFindsATeamHidesTheSearchAndWaitsForTheTeamRoom) {
    team = std::make_unique<Testing::TeamPeer>(webPeer, community, Testing::TeamPeer::Options{.joinAtLogin = false});
    ASSERT_TRUE(Login());
    GameData::trophy = kJoinMin + 50;
    team->AddMember(GameData::myData->userId, "Me");  // accepted meanwhile
    page->SelectPage();
    engine.RunFor(0.25f);
    ASSERT_TRUE(RunUntil([&] { return GameData::myGuildId > 0 && Sent("ToS_GUILD_INFO_DETAIL") == 1 && Idle(); }));
    EXPECT_EQ(ViewShown(), "");  // no view until the community link has the team room
    EXPECT_TRUE(page->isGuildJoinCheck);
    EXPECT_EQ(Sent("ToS_GUILD_REQBOOSTER_INFO"), 0u);

    page->GuildStartPlay();
    ASSERT_TRUE(RunUntil([&] { return Shown(page->_teamRoom); }));
    EXPECT_EQ(ViewShown(), "room");
}

}  // namespace
}  // namespace Brindle::TeamTesting
