/*
 * Opens the player details popup with different records, taps its buttons and checks what it shows
 * and which requests reach the web peer. Most tests take the same path: fill GameData and the
 * peer's reply, get and open the popup, hand it a record with SetData, let it settle, tap, wait
 * for the request, then read the popup, toast or dialog. The popup and GameData are shared between
 * openings, so what SetData or a tap reads must be in place beforehand. Requests add up within a
 * test, so a later wait names a higher count and a later read a higher index.
 */
#include "ProgressFixture.h"
#include "data/GameData.h"
#include "lobby/UINickName.h"
#include "lobby/UIProfile.h"
#include "progression/UIFriends.h"
#include "progression/UIPlayerInfo.h"

namespace Brindle::ProgressTesting {
namespace {

using ::testing::ElementsAre;

// A player's record with fixed statistics; the tests vary only id, trophies, rank and team. The
// four- and five-digit values show up with separators, 98765 as "98,765". A rank of -1 stands for
// no rank.
P_PlayerStatsData Stats(std::int64_t id, std::int64_t crown, int rank, const std::string& team = "Club") {
    P_PlayerStatsData p;
    p.userId = id;
    p.nickName = "Player" + std::to_string(id);
    p.crown = crown;
    p.rank = rank;
    p.gameCnt = 1234, p.winCnt = 600, p.bestScore = 98765, p.averageScore = 4321, p.bestStraightWinCnt = 9;
    p.StraightWinCnt = 2;
    p.guildName = team;
    p.country = "KR";
    return p;
}

// Holds the opening steps the tests share. Helpers that use ASSERT return void, as the macro
// requires, and a failure leaves only the helper, not the test that called it.
class PlayerInfoTest : public ProgressFixture {
public:
    UIPlayerInfo* info = nullptr;

    // Opens the details for a plain player record, without the decision buttons of a join request.
    void Show(const P_PlayerStatsData& record) {
        info = UIPlayerInfo::Get();
        ASSERT_TRUE(info);
        info->Open();
        info->SetData(record, false);
        Settle();
    }
    std::vector<std::pair<std::string, std::string>> ShownRows() const {
        std::vector<std::pair<std::string, std::string>> rows;
        // Rows can stay in the list while hidden, so only active ones count, as pairs of label and
        // value.
        for (const auto& r : info->lstContents)
            if (r && r->gameObject().activeSelf()) rows.emplace_back(r->txtName->PlainText(), r->txtValue->text);
        return rows;
    }
    // True only if the object and all its parents are active, so a button inside a hidden panel
    // counts as not shown. Null counts as not shown too.
    bool Shown(const Platform::Component* c) const { return c && c->gameObject().activeInHierarchy(); }
    // Player 9's join request in the details, the server set to answer its decision with `result`;
    // each decision the details report to the request list counts one in `callbacks`.
    void OpenRequest(int result, int& callbacks) {
        // A toast left from the previous case would otherwise be taken for this one's.
        HideToast();
        ToC_GUILD_REQ_PROCESS reply;
        reply.resultFlag = static_cast<std::int8_t>(result);
        peer.SetReply("ToS_GUILD_REQ_PROCESS", reply);
        info = UIPlayerInfo::Get();
        info->Open();
        // The callback in the second place makes this a join request. It holds a reference to the
        // caller's counter, so the counter must live until the decision has been answered.
        info->SetData(Stats(9, 100, -1), [&callbacks] { ++callbacks; });
        Settle();
    }
};

TEST_F(PlayerInfoTest, TheOwnProfileLeadsToThePictureAndTheNickname) {
    OpenOwnDetails();
    info = UIPlayerInfo::instance;
    ASSERT_TRUE(info && info->gameObject().activeSelf());
    Settle();
    ASSERT_TRUE(GameData::myData);
    EXPECT_EQ(info->userId, GameData::myData->userId);
    EXPECT_TRUE(info->objEdit->activeInHierarchy());
    EXPECT_TRUE(Shown(info->btnName.get()));
    Tap(info->btnFace.get());
    ASSERT_TRUE(Opened(UIProfile::instance.get())) << "the picture chooser";
    // Hidden directly, so that it does not lie over the details when the name is tapped next.
    UIProfile::instance->gameObject().SetActive(false);
    // The flag decides what a tap on the own name does: with 1 the nickname popup opens, with 0 a
    // dialog says that the name cannot be changed.
    GameData::nickNameChangeFlag = 1;
    Tap(info->btnName.get());
    ASSERT_TRUE(Opened(UINickName::instance.get())) << "the nickname popup";
    UINickName::instance->gameObject().SetActive(false);
    GameData::nickNameChangeFlag = 0;
    Tap(info->btnName.get());
    EXPECT_TRUE(DialogShown());
    EXPECT_NE(DialogText().find(Text("UI_POPUP_TEXT_NOT_CHANGE_NICKNAME")), std::string::npos);
    CloseDialog();

    // Another player's face and name do nothing.
    info->SetData(Stats(42, 100, -1), false);
    // A new SetData on the open popup is enough to take away the own profile's edit mark and name
    // button.
    EXPECT_FALSE(info->objEdit->activeInHierarchy());
    EXPECT_FALSE(Shown(info->btnName.get()));
    Tap(info->btnFace.get());
    EXPECT_FALSE(Opened(UIProfile::instance.get()));
}

TEST_F(PlayerInfoTest, StatisticsRowsAndTheLegendForm) {
    struct Case {
        const char* name;
        std::int64_t crown;
        int rank;
        std::vector<std::pair<std::string, std::string>> rows;
        bool history;
        Platform::Vector2 top;
    };
    const std::pair<std::string, std::string> games{Text("UI_PLAYER_INFO_CONTENT_0"), "1,234"},
        wins{Text("UI_PLAYER_INFO_CONTENT_1"), "600"}, best{Text("UI_PLAYER_INFO_CONTENT_2"), "98,765"},
        average{Text("UI_PLAYER_INFO_CONTENT_3"), "4,321"}, bestStreak{Text("UI_PLAYER_INFO_CONTENT_4"), "9"},
        streak{Text("UI_PLAYER_INFO_CONTENT_5"), "2"};
    // The rank row needs both the legend league and a rank: 500 trophies with rank 3 show none,
    // nor do 3100 trophies with -1. The history button and the moved top block depend on the
    // league alone.
    const std::vector<Case> cases = {
        {"below the legend league", 500, 3, {games, wins, best, average, bestStreak, streak}, false, {12, 0}},
        {"legend rank 3", 3100, 3, {{Text("UI_PLAYER_INFO_LEGEND_RANK"), "3"}, games, wins, best, average, bestStreak, streak}, true, {0, 0}},
        {"legend without a rank", 3100, -1, {games, wins, best, average, bestStreak, streak}, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(Stats(42, c.crown, c.rank));
        EXPECT_EQ(ShownRows(), c.rows);
        EXPECT_EQ(Shown(info->btnLegendHistory.get()), c.history);
        EXPECT_EQ(info->topInfo->anchoredPosition, c.top);
        // Of the trophies used here, 3100 lie above the legend mark and 500 in Silver I.
        EXPECT_EQ(info->txtLeague->PlainText(), c.crown >= 3000 ? "Legend" : "Silver I");
    }
}

TEST_F(PlayerInfoTest, TeamLabelAndRowsGrowingOneAfterAnother) {
    struct Case {
        std::string team;
        bool shown;
        Platform::Vector2 block;
    };
    // An empty team name and "-1" both mean no team: the label is hidden and the name block sits
    // at 294 instead of 314.
    for (const Case& c : {Case{"", false, {-111, 294}}, Case{"-1", false, {-111, 294}}, Case{"Club", true, {-111, 314}}}) {
        SCOPED_TRACE(c.team);
        Show(Stats(42, 100, -1, c.team));
        EXPECT_EQ(Shown(info->txtTeam.get()), c.shown);
        EXPECT_EQ(info->nickNameBlock->anchoredPosition, c.block);
    }
    // Setting the data again restarts the growing of the rows, so that it can be looked at from
    // its beginning.
    info->SetData(Stats(42, 100, -1), false);
    engine.RunFor(0.02f);
    ASSERT_GE(info->lstContents.size(), 6u);
    EXPECT_FLOAT_EQ(info->lstContents[0]->tweenScale->mDelayTime, 0.2f);
    // Each row waits 0.07 longer than the one before: 0.2 + 4 x 0.07 = 0.48 for the fifth.
    EXPECT_FLOAT_EQ(info->lstContents[4]->tweenScale->mDelayTime, 0.48f);
    engine.RunFor(1.0f);
    // The sixth row starts last of those checked, after 0.55, and has reached full size by now.
    EXPECT_FLOAT_EQ(info->lstContents[5]->transform().localScale().x, 1.0f);
}

TEST_F(PlayerInfoTest, LegendHistoryWithAndWithoutAList) {
    Show(Stats(42, 3100, 3));
    // An empty list is a valid answer: the text for no history takes the place of the panel, and
    // the way back is still offered.
    peer.SetReply("ToS_LEGEND_DATA", ToC_LEGEND_DATA{});
    Tap(info->btnLegendHistory.get());
    ASSERT_TRUE(WaitFor("ToS_LEGEND_DATA"));
    engine.RunFrames(2);
    // The history asked for is that of the player shown, not of the one logged in.
    EXPECT_EQ(Sent("ToS_LEGEND_DATA")["reqUserId"], 42);
    EXPECT_TRUE(Shown(info->txtNoHistory.get()));
    EXPECT_FALSE(info->panelHistory->activeSelf());
    EXPECT_TRUE(Shown(info->btnLegendHistoryBack.get()));

    Tap(info->btnLegendHistoryBack.get());
    engine.Frame();
    EXPECT_TRUE(info->panelStats->activeSelf());
    ToC_LEGEND_DATA reply;
    // Each entry is season, trophies and rank. Season 0 is sent first but must be listed last,
    // under the name "Preseason".
    reply.LLDatas = {P_LegendLeagueData{0, 3500, 1234}, P_LegendLeagueData{3, 3200, 7}};
    peer.SetReply("ToS_LEGEND_DATA", reply);
    Tap(info->btnLegendHistory.get());
    // Opening the history again sends a second request rather than showing the first answer once
    // more.
    ASSERT_TRUE(WaitFor("ToS_LEGEND_DATA", 2));
    engine.RunFor(0.1f);
    ASSERT_GE(info->lstHistory.size(), 2u);
    EXPECT_FALSE(Shown(info->txtNoHistory.get()));
    // Newest season first, as the reply is sorted.
    EXPECT_EQ(info->lstHistory[0]->txtSeason->PlainText(), "Season 3");
    EXPECT_EQ(info->lstHistory[1]->txtSeason->PlainText(), "Preseason");
    EXPECT_EQ(info->lstHistory[1]->txtRank->PlainText(), "Rank 1,234");
    EXPECT_EQ(info->lstHistory[1]->txtTrophy->text, "3,500");
}

// Results 1 and 2 mean the requester is gone: a toast, and the list is refreshed. With 3 the team
// is full, so the request stays and the callback is not called. With 0 the player has joined, so
// the team's details are fetched again and there is no toast.
TEST_F(PlayerInfoTest, AJoinRequestDecisionClosesAndRefreshesTheListWhenItShould) {
    struct Case {
        int result;
        std::string toast;  // the team toast's text, empty for none
        int callbacks;
        bool detail;
    };
    GameData::myGuildId = 77;
    GameData::isGuildCaptain = true;
    peer.SetReply("ToS_GUILD_INFO_DETAIL", ToC_GUILD_INFO_DETAIL{});
    // Counts the decisions sent so far, since the peer keeps those of the earlier cases: case n
    // waits for n requests and reads index n - 1.
    int round = 0;
    for (const Case& c : {Case{3, Text("UI_TEAM_MSG_MEMBERS_FULL"), 0, false}, Case{1, Text("UI_TEAM_MSG_NOT_EXISTED_USER"), 1, false},
                          Case{2, Text("UI_TEAM_MSG_NOT_EXISTED_USER"), 1, false}, Case{0, "", 1, true}}) {
        SCOPED_TRACE(c.result);
        ++round;
        int callbacks = 0;
        OpenRequest(c.result, callbacks);
        EXPECT_TRUE(Shown(info->btnAccept.get()));
        EXPECT_FALSE(Shown(info->btnKick.get()));
        EXPECT_TRUE(info->objTeamBg->activeSelf());
        // Taken before the tap, so that only a request caused by this decision satisfies the wait
        // below.
        const std::size_t details = peer.Requests("ToS_GUILD_INFO_DETAIL").size();
        Tap(info->btnAccept.get());
        ASSERT_TRUE(WaitFor("ToS_GUILD_REQ_PROCESS", static_cast<std::size_t>(round)));
        if (c.detail) {
            ASSERT_TRUE(WaitFor("ToS_GUILD_INFO_DETAIL", details + 1));
        }
        engine.RunFor(0.3f);
        // 1 accepts the request; a refusal sends 0.
        EXPECT_EQ(Sent("ToS_GUILD_REQ_PROCESS", static_cast<std::size_t>(round - 1))["reqFlag"], 1);
        EXPECT_EQ(callbacks, c.callbacks);
        if (!c.toast.empty()) {
            EXPECT_EQ(Toasted(), "toast:" + c.toast);
        } else {
            EXPECT_EQ(Toasted(), "");
        }
        EXPECT_FALSE(info->gameObject().activeSelf()) << "closed";
    }
}

// The details are one popup reused: a member of another team never keeps the buttons of the
// previous opening (a request's Accept and Refuse, the captain's Kick), and shows that team's name.
TEST_F(PlayerInfoTest, AMemberOfAnotherTeamShowsThePlainLookWhateverCameBefore) {
    GameData::isGuildCaptain = true;
    GameData::myGuildId = 77;
    P_GuildMemberData mate, stranger;
    mate.userId = 555, mate.nickname = "Bob";
    stranger.userId = 556, stranger.nickname = "Stranger";
    // The two teams have different names, so the label shows which record it was read from.
    GameData::myGuildInfo = std::make_shared<P_GuildInfoData>();
    GameData::myGuildInfo->guildName = "Club";
    GameData::myGuildInfo->guildMembers = {{"555", mate}};
    GameData::anotherGuildInfo = std::make_shared<P_GuildInfoData>();  // the team whose members are listed
    GameData::anotherGuildInfo->guildName = "Owls";
    GameData::anotherGuildInfo->guildMembers = {{"556", stranger}};
    // The lambdas hold `info` by reference and so use the popup fetched just before the call. The
    // callback type is written out because a lambda without captures could also turn into a
    // function pointer and then a bool, which would make the choice between the two forms of
    // SetData ambiguous.
    const std::function<void()> before[] = {
        [&] { info->SetData(Stats(9, 100, -1), UIPlayerInfo::ReviewCallback([] {})); },  // a join request
        [&] { info->SetData(mate, true); },                // a member of the own team
    };
    for (const auto& open : before) {
        info = UIPlayerInfo::Get();
        info->Open();
        open();
        Settle();
        // Proves that the earlier opening did show the panel; otherwise its absence below would
        // mean nothing.
        ASSERT_TRUE(info->panelReview->activeSelf());
        // Switched off directly, not by the close button, so the next opening meets the popup with
        // its last look still set.
        info->gameObject().SetActive(false);

        info = UIPlayerInfo::Get();
        info->Open();
        info->SetData(stranger, false);
        Settle();
        EXPECT_FALSE(info->panelReview->activeSelf());
        EXPECT_FALSE(Shown(info->btnAccept.get()));
        EXPECT_FALSE(Shown(info->btnKick.get()));
        EXPECT_FALSE(info->objTeamBg->activeSelf());
        // The member's record is given no team name here; it comes from the team whose members are
        // listed.
        EXPECT_EQ(info->txtTeam->text, "Owls");
        Tap(info->btnClose.get());
        engine.RunFor(0.5f);
        EXPECT_FALSE(info->gameObject().activeSelf()) << "closed by its close button";
    }
}

// A refusal done (0) or of a requester gone (1): either way the request leaves the list.
TEST_F(PlayerInfoTest, RefusingARequestRefreshesTheListWithoutAToast) {
    GameData::isGuildCaptain = true;
    std::size_t round = 0;
    // Unlike accepting, a refusal answered with 1 gives no toast: the requester is gone, which is
    // what the captain wanted.
    for (const int result : {0, 1}) {
        SCOPED_TRACE(result);
        ++round;
        int callbacks = 0;
        OpenRequest(result, callbacks);
        Tap(info->btnReject.get());
        ASSERT_TRUE(WaitFor("ToS_GUILD_REQ_PROCESS", round));
        engine.RunFor(0.3f);
        EXPECT_EQ(Sent("ToS_GUILD_REQ_PROCESS", round - 1)["reqUserId"], 9);
        // 0 refuses; the id is that of the player given to OpenRequest.
        EXPECT_EQ(Sent("ToS_GUILD_REQ_PROCESS", round - 1)["reqFlag"], 0);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(Toasted(), "");
        EXPECT_FALSE(info->gameObject().activeSelf());
    }
}

TEST_F(PlayerInfoTest, TheCaptainKicksOnlyAMemberOfTheTeamsTable) {
    GameData::isGuildCaptain = true;
    GameData::myGuildId = 77;
    P_GuildMemberData bob;
    bob.userId = 555, bob.nickname = "Bob", bob.trophy = 10;
    // Same record but for id and name, and left out of the team's table, so only the lookup there
    // tells the two apart.
    P_GuildMemberData stranger = bob;
    stranger.userId = 556, stranger.nickname = "Stranger";
    GameData::myGuildInfo = std::make_shared<P_GuildInfoData>();
    GameData::myGuildInfo->guildName = "Club";
    // The table's keys are the user ids written as text.
    GameData::myGuildInfo->guildMembers = {{"555", bob}};
    peer.SetReply("ToS_KICKOUT_GUILD_MEMBER", ToC_KICKOUT_GUILD_MEMBER{});
    // Bob comes first: the one kick still counted in the second round is his, which shows that
    // none was sent for the stranger.
    for (const P_GuildMemberData& member : {bob, stranger}) {
        SCOPED_TRACE(member.nickname);
        HideToast();
        info = UIPlayerInfo::Get();
        info->Open();
        info->SetData(member, true);
        Settle();
        EXPECT_EQ(info->txtTeam->text, "Club");
        Tap(info->btnKick.get());
        // The kick is sent only after the dialog is confirmed; the stranger's round passes through
        // the same dialog.
        TapDialogOk();
        engine.RunFrames(2);
        if (member.userId == 555) {
            ASSERT_TRUE(WaitFor("ToS_KICKOUT_GUILD_MEMBER"));
            engine.RunFor(0.3f);
            EXPECT_EQ(Sent("ToS_KICKOUT_GUILD_MEMBER")["memberId"], 555);
            EXPECT_EQ(Toasted(), "toast:Bob has left the team.");
        } else {
            engine.RunFor(0.3f);
            EXPECT_EQ(peer.Requests("ToS_KICKOUT_GUILD_MEMBER").size(), 1u) << "no key, no kick";
            // A member not found gets a message of its own, and the popup closes as it does after
            // a kick.
            EXPECT_EQ(Toasted(), "toast:" + Text("UI_TEAM_MSG_KICK_0"));
        }
        EXPECT_FALSE(info->gameObject().activeSelf());
    }
}

TEST_F(PlayerInfoTest, AKickReachesTheMemberAfterTheTeamRecordWasRefreshed) {
    GameData::isGuildCaptain = true;
    GameData::myGuildId = 77;
    P_GuildMemberData bob;
    bob.userId = 555, bob.nickname = "Bob", bob.trophy = 10;
    GameData::myGuildInfo = std::make_shared<P_GuildInfoData>();
    GameData::myGuildInfo->guildName = "Club";
    GameData::myGuildInfo->guildMembers = {{"555", bob}};
    peer.SetReply("ToS_KICKOUT_GUILD_MEMBER", ToC_KICKOUT_GUILD_MEMBER{});
    // Bob played a match since the member list drew his row: the refreshed team record has other
    // trophies than the row's record the details are opened with.
    P_GuildMemberData refreshed = bob;
    refreshed.trophy = 40, refreshed.gameCnt = 3;
    // The details are still opened with the old record, so the member has to be found by id: a
    // comparison of whole records would fail on the trophies, 10 against 40.
    GameData::myGuildInfo->guildMembers = {{"555", refreshed}};
    info = UIPlayerInfo::Get();
    info->Open();
    info->SetData(bob, true);
    Settle();
    Tap(info->btnKick.get());
    TapDialogOk();
    ASSERT_TRUE(WaitFor("ToS_KICKOUT_GUILD_MEMBER"));
    EXPECT_EQ(Sent("ToS_KICKOUT_GUILD_MEMBER")["memberId"], 555);
}

TEST_F(PlayerInfoTest, ANameThatCannotBeFittedLosesOnlyItsLastCharacter) {
    OpenOwnDetails();
    info = UIPlayerInfo::instance;
    ASSERT_TRUE(info);
    Settle();
    // So large a type that even "..." is wider than the name's room.
    info->txtName->fontSize = 400;
    // The second name is two characters of three bytes each, so the cut must take a whole
    // character: three bytes stay, not five. One character is dropped even though the rest still
    // does not fit, so the name never shrinks to nothing.
    for (const auto& [name, shown] : std::vector<std::pair<std::string, std::string>>{
             {"Bobby", "Bobb..."}, {"\xEB\xB3\xB4\xEB\xB9\x84", "\xEB\xB3\xB4..."}}) {
        GameData::myNickname = name;
        info->UpdateNickName();
        EXPECT_EQ(info->txtName->text, shown);
    }
}

TEST_F(PlayerInfoTest, DeletingAFriendSendsItsIdAloneAndReturnsToTheFriends) {
    UIPlayerInfoFriend* friendInfo = UIPlayerInfoFriend::Get();
    ASSERT_TRUE(friendInfo);
    P_FriendData pal;
    // The friend's trophies arrive as the popup's `crown`, checked below.
    pal.userId = 777, pal.nickName = "Pal", pal.trophy = 50, pal.userPic = "";
    friendInfo->Open();
    friendInfo->SetData(pal);
    Settle();
    EXPECT_EQ(friendInfo->crown, 50);
    // The same request carries both added and deleted friends and also loads the friends popup, so
    // this reply serves all of them.
    peer.SetReply("ToS_FRIEND_DATA", ToC_FRIEND_DATA{});
    Tap(friendInfo->btnDelete.get());
    EXPECT_NE(DialogText().find(Text("UI_FRIEND_INFO_ALERT_DELETE")), std::string::npos);
    TapDialogOk();
    ASSERT_TRUE(WaitFor("ToS_FRIEND_DATA"));
    engine.Frame();
    // The list of added friends is sent as an empty array, and the deleted id as text rather than
    // as a number.
    EXPECT_EQ(Sent("ToS_FRIEND_DATA")["addFriendIds"], nlohmann::json::array());
    EXPECT_EQ(Sent("ToS_FRIEND_DATA")["delFriendIds"], nlohmann::json::array({"777"}));
    ASSERT_TRUE(friendInfo->objMessagePopup->activeSelf());
    // Confirming the message closes the details and opens the friends popup, which then sends a
    // request of its own.
    Tap(friendInfo->btnMessage.get());
    engine.RunFor(0.3f);
    EXPECT_FALSE(friendInfo->gameObject().activeSelf());
    ASSERT_TRUE(UIFriends::instance);
    EXPECT_TRUE(UIFriends::instance->gameObject().activeSelf()) << "the friends again";

    // A friend from the social login is removed there, not here.
    ASSERT_TRUE(WaitFor("ToS_FRIEND_DATA", 2));  // the friends popup's own requests
    UIFriends::instance->gameObject().SetActive(false);
    // The id now counts as a friend of the social login, so the same button shows a different
    // dialog.
    accounts.friendIds = {"777"};
    friendInfo->Open();
    friendInfo->SetData(pal);
    Settle();
    Tap(friendInfo->btnDelete.get());
    EXPECT_NE(DialogText().find(Text("UI_FRIEND_INFO_MSG_DELETE_FB")), std::string::npos);
    TapDialogOk();
    engine.RunFrames(3);
    // Still the deletion and the friends popup's own request: confirming this dialog sent nothing.
    EXPECT_EQ(peer.Requests("ToS_FRIEND_DATA").size(), 2u);
}

}  // namespace
}  // namespace Brindle::ProgressTesting
