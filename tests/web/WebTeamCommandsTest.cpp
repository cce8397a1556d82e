/*
 * Checks the team commands through a table with a row for each operation: the call that sends it,
 * the reply it gets, the request body expected, and a check of what the reply left in GameData, on
 * the screen or in the web object. A row may end with a function that sets up state beforehand,
 * such as old values the reply has to replace or leave alone. Operations that share a command
 * name, such as the recommended list and the search, are told apart by where their replies end up.
 */
#include "WebCommandFixture.h"

namespace Brindle::WebTesting {
namespace {

// Keeps the order of the list, so the ranking row can see teams 1, 3, 2 with trophies 10, 30, 20
// come out as 3, 2, 1. An absent list gives the same result as an empty one, so rows that care
// test the optional itself.
std::vector<int> TeamIds(const std::optional<std::vector<P_GuildInfoData>>& list) {
    std::vector<int> ids;
    if (list) {
        for (const auto& team : *list) ids.push_back(team.guildId);
    }
    return ids;
}

// A team of two whose captain is member 1; the own user id is 555 (see OwnId).
constexpr const char* kOwnTeam = R"({"guildId":303,"guildName":"New Team","guildType":1,"masterGuildNum":1,
    "guildMembers":{"555":{"guildNum":1,"userId":555,"nickname":"Me"},"7":{"guildNum":2,"userId":7,"nickname":"Mate"}}})";

// Sets the user id to 555 so that one entry of kOwnTeam's guildMembers is the player's own. It
// needs myData to exist already and fails otherwise.
void OwnId(F&) {
    ASSERT_TRUE(GameData::myData);
    GameData::myData->userId = 555;
}

// With user 555, the own entry of kOwnTeam has the nickname Me and guildNum 1, and since
// masterGuildNum is 1 too, the player is captain. Picking entry 7 by mistake would give Mate and
// number 2. A failed ASSERT leaves this helper alone; the caller's later checks still run.
void ExpectOwnTeam() {
    ASSERT_TRUE(GameData::myGuildInfo);
    EXPECT_EQ(GameData::myGuildInfo->guildName, "New Team");
    EXPECT_EQ(GameData::myGuildId, 303);
    EXPECT_EQ(GameData::myGuildNum, 1);
    ASSERT_TRUE(GameData::myGuildMemberInfo);
    EXPECT_EQ(GameData::myGuildMemberInfo->nickname, "Me");
    EXPECT_TRUE(GameData::isGuildCaptain);
}

// The request of user 7, member 2 of the team. The dictionary keys it by user id, as the text 7,
// and of boosterInfo it stores the part between the colon and the star, BST_003.
constexpr const char* kRequest = R"({"guildNum":2,"userId":7,"nickName":"Mate","boosterInfo":"BOOSTER:BST_003*1",
    "helpCnt":1,"helpGuildNum":",3","boosterReqTm":1767225600})";

// Same user as kRequest but another booster, so the row that sends both can tell which of them was
// kept.
constexpr const char* kSecondRequestOfMate = R"({"guildNum":2,"userId":7,"boosterInfo":"BOOSTER:BST_005*1"})";

const std::vector<CommandCase> kTeamCases = {
    {"RecommendedTeams", "ToS_GUILD_DATAS", [](WebServer& w, Calls& c) { w.SendRecommendGuildList(c.Complete()); },
     R"({"guildList":[{"guildId":301},{"guildId":302}],"waitingList":[1,1]})", R"({"guildName":""})", false,
     kScreenRoutes,
     [](F&, const Calls&) {
         EXPECT_THAT(TeamIds(GameData::recommendGuildList), ElementsAre(301, 302));
         // Both list operations send ToS_GUILD_DATAS, so the reply must land in the list that was
         // asked for and leave the other unset.
         EXPECT_FALSE(GameData::searchGuildList);
         EXPECT_FALSE(GameData::guildWaitingList);  // only a search reads it
     }},
    {"TeamSearch", "ToS_GUILD_DATAS", [](WebServer& w, Calls& c) { w.SendFindGuildList("Owl", c.Complete()); },
     R"({"guildList":[{"guildId":301},{"guildId":302}],"waitingList":[0,1]})", R"({"guildName":"Owl"})", true,
     kScreenRoutes,
     [](F&, const Calls&) {
         EXPECT_THAT(TeamIds(GameData::searchGuildList), ElementsAre(301, 302));
         // waitingList runs parallel to guildList: entry 0 belongs to team 301, entry 1 to team
         // 302.
         ASSERT_TRUE(GameData::guildWaitingList);
         EXPECT_THAT(*GameData::guildWaitingList, ElementsAre(0, 1));  // the request waits at the second team only
         EXPECT_FALSE(GameData::recommendGuildList);
     }},
    {"CreateTeam", "ToS_CREATE_GUILD",
     [](WebServer& w, Calls& c) {
         // The braces fill the create data by position; the expected body ties 1 to guildType and
         // 200 to requireTrophy, so swapping the two numbers would show there.
         w.SendGuildCreate({"New Team", "Every day", "TEAM_ICON_02", 1, 200}, c.Complete(), c.Error());
     },
     (std::string(R"({"guildInfo":)") + kOwnTeam + R"(,"memberGrade":"MASTER","useGold":500,"gold":9500,
         "commSvrAddr":"10.0.0.5:9000","commSvrKey":"team-key","myBoosterReqFlag":1,"supportableCnt":5})")
         ,
     R"({"guildName":"New Team","guildDesc":"Every day","guildIcon":"TEAM_ICON_02","guildType":1,"requireTrophy":200})",
     true, kSelfHandled,
     [](F& f, const Calls&) {
         ExpectOwnTeam();
         // gold is the balance after paying and is stored as sent. Taking useGold off again would
         // give 9000 instead of 9500.
         EXPECT_EQ(GameData::gold, 9500);
         EXPECT_EQ(GameData::boosterCompleteIndex, 1);
         EXPECT_EQ(GameData::guildSupportAbleCnt, 5);
         EXPECT_EQ(F::ShownGold(), "9,500");
         EXPECT_EQ(f.web->GetCommunityServerAddress(), "10.0.0.5:9000");
         EXPECT_EQ(f.web->GetCommunityServerKey(), "team-key");
     },
     OwnId},
    {"OwnTeamDetails", "ToS_GUILD_INFO_DETAIL", [](WebServer& w, Calls& c) { w.SendGuildDetailInfo(303, c.Complete()); },
     (std::string(R"({"guildInfo":)") + kOwnTeam + "}"), R"({"guildId":303})", false, kScreenRoutes,
     [](F&, const Calls&) {
         ExpectOwnTeam();
         EXPECT_FALSE(GameData::anotherGuildInfo);
     },
     OwnId},
    {"AnotherTeamsDetails", "ToS_GUILD_INFO_DETAIL",
     [](WebServer& w, Calls& c) { w.SendAnotherGuildDetailInfo(302, c.Complete()); },
     R"({"guildInfo":{"guildId":302,"guildName":"Early Birds"}})", R"({"guildId":302})", false, kScreenRoutes,
     [](F&, const Calls&) {
         ASSERT_TRUE(GameData::anotherGuildInfo);
         EXPECT_EQ(GameData::anotherGuildInfo->guildName, "Early Birds");
         // Looking at another team must leave the player's own membership as it was: no team data,
         // and id 0.
         EXPECT_FALSE(GameData::myGuildInfo);
         EXPECT_EQ(GameData::myGuildId, 0);
     }},
    {"JoinTeam", "ToS_JOIN_GUILD", [](WebServer& w, Calls& c) { w.SendGuildJoin(303, c.Complete(), c.Error()); },
     (std::string(R"({"guildInfo":)") + kOwnTeam + R"(,"guildInviteCount":3,"guildJoinDate":20270101,
         "commSvrAddr":"10.0.0.6:9001","commSvrKey":"join-key","myBoosterReqFlag":2,"supportableCnt":4})")
         ,
     R"({"guildId":303})", true, kSelfHandled,
     [](F& f, const Calls&) {
         ExpectOwnTeam();
         EXPECT_EQ(GameData::boosterCompleteIndex, 2);
         EXPECT_EQ(GameData::guildSupportAbleCnt, 4);
         EXPECT_EQ(f.web->GetCommunityServerAddress(), "10.0.0.6:9001");
         EXPECT_EQ(f.web->GetCommunityServerKey(), "join-key");
     },
     OwnId},
    {"EditTeam", "ToS_CHANGE_GUILD_INFO",
     [](WebServer& w, Calls& c) { w.SendGuildInfoChange(303, "TEAM_ICON_03", "New words", 0, 50, c.Complete()); },
     (std::string(R"({"guildInfo":)") + kOwnTeam + "}"),
     R"({"guildId":303,"guildDesc":"New words","guildType":0,"requireTrophy":50,"guildIcon":"TEAM_ICON_03"})", true,
     kScreenRoutes, [](F&, const Calls&) { ExpectOwnTeam(); }, OwnId},
    {"RemoveMember", "ToS_KICKOUT_GUILD_MEMBER",
     [](WebServer& w, Calls& c) { w.SendGuildKickout(5'000'000'007LL, c.Complete(), c.Error()); },
     R"({"memberId":5000000007})", R"({"memberId":5000000007})", true, kSelfHandled,
     [](F&, const Calls&) { EXPECT_EQ(GameData::myGuildId, 303); }, [](F&) { GameData::myGuildId = 303; }},
    {"LeaveTeam", "ToS_QUIT_GUILD", [](WebServer& w, Calls& c) { w.SendGuildLeave(c.Complete()); }, R"({})", R"({})",
     true, kScreenRoutes, [](F&, const Calls&) { EXPECT_EQ(GameData::myGuildId, 303); },
     [](F&) { GameData::myGuildId = 303; }},
    {"BoosterRequests", "ToS_GUILD_REQBOOSTER_INFO", [](WebServer& w, Calls& c) { w.SendGuildBoosterInfo(c.Complete()); },
     (std::string(R"({"guildBoosterDatas":[)") + kRequest + "," + kSecondRequestOfMate +
      R"(],"supportableCnt":4,"myBoosterReqFlag":1})"),
     R"({})", false, kScreenRoutes,
     [](F&, const Calls&) {
         ASSERT_TRUE(GameData::guildBoosterDic);
         // The reply replaces the dictionary instead of merging into it: entry 9 from the setup
         // would otherwise make the size 2.
         ASSERT_EQ(GameData::guildBoosterDic->size(), 1u);  // the first request of a member wins
         EXPECT_EQ(GameData::guildBoosterDic->at("7")->bBoosterInfo, "BST_003");
         EXPECT_EQ(GameData::boosterCompleteIndex, 1);
         EXPECT_EQ(GameData::guildSupportAbleCnt, 4);
     },
     [](F&) { GameData::guildBoosterDic.emplace()["9"] = std::make_shared<GuildChatData>(); }},
    {"NoBoosterRequests", "ToS_GUILD_REQBOOSTER_INFO", [](WebServer& w, Calls& c) { w.SendGuildBoosterInfo(c.Complete()); },
     R"({"supportableCnt":5})", R"({})", false, kScreenRoutes,
     [](F&, const Calls&) {
         // The optional has to stay set with an empty dictionary inside; entry 9 from the setup is
         // gone even though the reply has no request list.
         ASSERT_TRUE(GameData::guildBoosterDic);
         EXPECT_TRUE(GameData::guildBoosterDic->empty());  // absent: the team's requests are cleared
     },
     [](F&) { GameData::guildBoosterDic.emplace()["9"] = std::make_shared<GuildChatData>(); }},
    {"AskForBooster", "ToS_GUILD_REQBOOSTER", [](WebServer& w, Calls& c) { w.SendGuildBoosterRequest(c.Complete()); },
     (std::string(R"({"guildBoosterData":)") + kRequest + "}"), R"({})", true, kScreenRoutes,
     [](F&, const Calls&) {
         // The reply has no myBoosterReqFlag, so the client itself sets 4 over the 2 from the
         // setup.
         EXPECT_EQ(GameData::boosterCompleteIndex, 4);  // a request is open, whatever was said before
         EXPECT_TRUE(F::Room()->isMyRequestBooster);
         ASSERT_TRUE(GameData::guildBoosterDic);
         // Here a newer request of the same user overwrites the stored one, unlike the list reply
         // above, where the first entry of a user stays.
         EXPECT_EQ(GameData::guildBoosterDic->at("7")->bHelpCnt, 1);  // in place of the older request
         // The room lists the request after the message it had.
         const auto& listed = F::Room()->_chatDataList;
         ASSERT_EQ(listed.size(), 2u);
         EXPECT_EQ(listed[1]->time, 1767225600);
         EXPECT_EQ(listed[1]->bBoosterInfo, "BST_003");
         EXPECT_TRUE(F::RoomRedrawn());
     },
     [](F&) {
         F::StaleRoom();
         F::Room()->_chatDataList = {std::make_shared<GuildChatData>()};
         GameData::boosterCompleteIndex = 2;
         GameData::guildBoosterDic.emplace()["7"] = std::make_shared<GuildChatData>();
     }},
    {"HelpTeamMate", "ToS_SUPPORT_BOOSTER",
     [](WebServer& w, Calls& c) { w.SendGuildBoosterSupport(2, 7, c.Complete(), c.Error()); },
     (std::string(R"({"addResult":["GOLD:10"],"gold":10010,"supportableCnt":3,"guildBoosterData":)") + kRequest + "}")
         ,
     R"({"guildNum":2,"reqUserId":7})", true, kSelfHandled,
     [](F&, const Calls&) {
         EXPECT_THAT(F::ShownRewards(), ElementsAre("x10"));
         EXPECT_EQ(GameData::guildSupportAbleCnt, 3);
         // gold in the reply is the new total with the reward of 10 already in it; adding GOLD:10
         // once more would give 10020.
         EXPECT_EQ(GameData::gold, 10010);
         EXPECT_EQ(F::ShownGold(), "10,010");
         // The room's card of the mate's request shows the stored request with its help.
         const auto& listed = F::Room()->_chatDataList;
         ASSERT_EQ(listed.size(), 1u);
         // Comparing shared pointers compares addresses, so the room has to hold the very object
         // the dictionary holds. The list keeps its size of 1 because the card is swapped in
         // place, where AskForBooster adds one.
         EXPECT_EQ(listed[0], GameData::guildBoosterDic->at("7"));
         EXPECT_EQ(listed[0]->bHelpCnt, 1);
     },
     [](F&) {
         GameData::guildBoosterDic.emplace();
         auto shown = std::make_shared<GuildChatData>();  // the card as the room had it, before the help
         shown->chatType = GuildChatType::booster;
         // The number 2 matches guildNum in kRequest. The card is given no user id, so finding it
         // can't depend on user 7.
         shown->bGuildNum = 2;
         F::Room()->_chatDataList = {shown};
     }},
    {"CollectHelp", "ToS_REWARD_REQBOOSTER", [](WebServer& w, Calls& c) { w.SendGuildBoosterReceive(c.Complete()); },
     R"({"boosterList":{"BST_003":4},"addResult":["BOOSTER:BST_003*2"],"myBoosterReqFlag":0})", R"({})", true,
     kScreenRoutes,
     [](F&, const Calls&) {
         EXPECT_THAT(F::ShownRewards(), ElementsAre("x2"));
         // boosterList holds what the player now owns, 4, while addResult holds what was gained,
         // 2; the stored count is the first and the shown reward the second.
         EXPECT_EQ(GameData::boosterDic, (BoosterMap{{"BST_003", 4}}));
         // The flag 0 has to replace the 4 from the setup, so zero counts as a value and not as an
         // absent flag.
         EXPECT_EQ(GameData::boosterCompleteIndex, 0);
         EXPECT_TRUE(F::RoomRedrawn());
     },
     [](F&) {
         F::StaleRoom();
         GameData::boosterCompleteIndex = 4;
     }},
    {"JoinRequests", "ToS_GUILD_REQJOIN_LIST", [](WebServer& w, Calls& c) { w.SendGuildJoinRequestList(c.Complete()); },
     R"({"reqJoinList":[{"userId":200004,"nickName":"Hopeful","crown":300}]})", R"({})", true, kScreenRoutes,
     [](F&, const Calls&) {
         ASSERT_EQ(GameData::guildJoinRequestList.size(), 1u);
         EXPECT_EQ(GameData::guildJoinRequestList[0].nickName, "Hopeful");
     }},
    {"AnswerJoinRequest", "ToS_GUILD_REQ_PROCESS",
     [](WebServer& w, Calls& c) { w.SendGuildJoinRequest(200004, 1, c.Complete()); }, R"({"resultFlag":1})",
     R"({"reqUserId":200004,"reqFlag":1})", true, kScreenRoutes,
     [](F&, const Calls&) { EXPECT_EQ(GameData::guildRequestResult, 1); }},
    {"TeamRanking", "ToS_GUILD_RANKING", [](WebServer& w, Calls& c) { w.SendGuildRanking(c.Complete()); },
     R"({"guildRankLst":[{"guildId":1,"memberTrophy":10},{"guildId":3,"memberTrophy":30},{"guildId":2,"memberTrophy":20}]})",
     R"({})", true, kScreenRoutes,
     [](F&, const Calls&) { EXPECT_THAT(TeamIds(GameData::guildRankingList), ElementsAre(3, 2, 1)); }},
    {"MembershipCheck", "ToS_CHECK_GUILD_JOIN", [](WebServer& w, Calls& c) { w.SendGuildJoinCheck(c.Complete()); },
     R"({"guildId":0,"guildNum":0,"commSvrAddr":"10.0.0.7:9002","commSvrKey":"check-key"})", R"({})", false,
     kScreenRoutes,
     [](F& f, const Calls&) {
         // Zero is a real answer here and has to overwrite the 7 and 3 from the setup.
         EXPECT_EQ(GameData::myGuildId, 0);
         EXPECT_EQ(GameData::myGuildNum, 0);
         EXPECT_EQ(f.web->GetCommunityServerAddress(), "10.0.0.7:9002");
         EXPECT_EQ(f.web->GetCommunityServerKey(), "check-key");
     },
     [](F&) {
         GameData::myGuildId = 7;
         GameData::myGuildNum = 3;
     }},
    {"RemovalCheck", "ToS_CHECK_KICKOUT_GUILD", [](WebServer& w, Calls& c) { w.SendGuildKickoutCheck(c.Complete()); },
     R"({"guildId":9,"commSvrAddr":"x:1"})", R"({})", false, kScreenRoutes,
     [](F& f, const Calls&) {
         // This reply names team 9 and another address, and neither may be taken over: the
         // membership, address and key from before stay. MembershipCheck, whose reply has the same
         // keys, does store them.
         EXPECT_EQ(GameData::myGuildId, 7);
         EXPECT_EQ(GameData::myGuildNum, 3);
         EXPECT_EQ(f.web->GetCommunityServerAddress(), "127.0.0.1:0");  // the login's
         EXPECT_EQ(f.web->GetCommunityServerKey(), "community-key");
         EXPECT_TRUE(GameData::isGuildKickOut);  // the page's completion clears it
     },
     [](F&) {
         GameData::myGuildId = 7;
         GameData::myGuildNum = 3;
         // Starts true so that the check can see the flag still standing after the reply was
         // handled.
         GameData::isGuildKickOut = true;
     }},
    {"NextCaptain", "ToS_FIND_NEXT_GUILD_MASTER", [](WebServer& w, Calls& c) { w.SendNextGuildMasterCheck(c.Complete()); },
     R"({"guildNum":2})", R"({})", true, kScreenRoutes,
     [](F&, const Calls&) { EXPECT_EQ(GameData::guildNextMasterNum, 2); }},
    {"WaitingJoinRequests", "ToS_CHECK_REQJOIN_TM", [](WebServer& w, Calls& c) { w.SendCheckRequestJoin(c.Complete()); },
     R"({"newGuildChat":true})", R"({})", false, kScreenRoutes,
     [](F&, const Calls&) { EXPECT_TRUE(GameData::guildNewRequestJoin); }},
};

BRINDLE_WEB_COMMAND_TABLE(TeamCommands, kTeamCases)

}  // namespace
}  // namespace Brindle::WebTesting
