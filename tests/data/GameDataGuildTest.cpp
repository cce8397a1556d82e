// The team state: stored lines and their caps, booster requests, the unseen-chat mark, member news
// and the online list, the own team record and the reset.
#include "data/GameData.h"

#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Brindle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::int64_t kMe = 100, kMate = 7, kOther = 9;

// Fields are joined by bars: Chat(5, "hi", 7) gives "TEAM_USER_CHAT|5|hi|7". The helper escapes
// nothing, so a bar in the text would shift the sender.
std::string Chat(std::int64_t time, const std::string& text, std::int64_t sender) {
    return "TEAM_USER_CHAT|" + std::to_string(time) + "|" + text + "|" + std::to_string(sender);
}
// The last field packs three values with commas: Booster(5, "BST_003", 2, 7) ends in
// "BST_003,2,7", that is booster, member number and user id.
std::string Booster(std::int64_t time, const std::string& id, int guildNum, std::int64_t userId) {
    return "TEAM_USER_BOOSTER|" + std::to_string(time) + "|x|" + id + "," + std::to_string(guildNum) + "," +
           std::to_string(userId);
}

P_GuildMemberData Member(int guildNum, std::int64_t userId, std::string nickname = "") {
    P_GuildMemberData m;
    m.guildNum = static_cast<std::int8_t>(guildNum);
    m.userId = userId;
    m.nickname = std::move(nickname);
    return m;
}

P_GuildBooster Request(std::int64_t userId, std::string boosterInfo, int helpCnt = 0, std::string helpers = "") {
    P_GuildBooster r;
    // The remainder keeps the number within eight bits: user 7 gets 7, user 100 gets 0. It is
    // unrelated to the member numbers 1 and 2 of the fixture's team.
    r.guildNum = static_cast<std::int8_t>(userId % 100);
    r.userId = userId;
    r.boosterInfo = std::move(boosterInfo);
    r.helpCnt = helpCnt;
    r.helpGuildNum = std::move(helpers);
    // This is 2^32 + 100, so a time cut to 32 bits anywhere on the way would show up as 100.
    r.boosterReqTm = 4'294'967'396LL;  // past 32 bits
    return r;
}

std::vector<std::string> Messages() {
    std::vector<std::string> out;
    // The list is optional and may not have been made yet; the result is then empty.
    if (GameData::guildChatList)
        for (const auto& r : *GameData::guildChatList) out.push_back(r->message);
    return out;
}

// Each test starts as user 100, captain of team 301 with one mate, user 7. The page's hooks are
// replaced by counters and lists in calls, so a test can see what the team page would have been
// asked to do.
class GameDataGuildTest : public ::testing::Test {
protected:
    struct Calls {
        int badges = 0, headers = 0, destroys = 0, selects = 0;
        std::vector<std::string> usersRemoved;
        std::vector<std::shared_ptr<GuildChatData>> rowsRemoved;
        std::vector<int> memberRowsRemoved;
    } calls;
    bool pageShowing = false;

    GameDataGuildTest() {
        // GameData is static, so it is reset before each test as well as after it, and nothing
        // left by another test counts.
        GameData::ResetMemoryState();
        GameData::myData = std::make_shared<P_PlayerStatsData>();
        // Set before ParseGuildInfo, which picks the player's own member record out of the team by
        // this id.
        GameData::myData->userId = kMe;
        P_GuildInfoData team;
        team.guildId = 301;
        team.masterGuildNum = 1;
        team.memberCount = 2;
        // Members are keyed by user id written as text; the member number, here 1, is a separate
        // value and is the one masterGuildNum refers to.
        team.guildMembers["100"] = Member(1, kMe, "Me");
        team.guildMembers["7"] = Member(2, kMate, "Mate");
        GameData::ParseGuildInfo(&team);
        auto& h = GameData::teamUi;
        // The flag is read at each call, so a test can open or close the page halfway through.
        h.isTeamPageShowing = [this] { return pageShowing; };
        h.refreshBadge = [this] { ++calls.badges; };
        h.guildRoomTextRefresh = [this] { ++calls.headers; };
        h.guildRoomChatListRemoveUser = [this](const std::string& id) { calls.usersRemoved.push_back(id); };
        h.guildRoomChatListRemoveData = [this](const auto& r) { calls.rowsRemoved.push_back(r); };
        h.removeMemberData = [this](std::int8_t n) { calls.memberRowsRemoved.push_back(n); };
        h.selectTeamPage = [this] { ++calls.selects; };
        h.commSocketDestory = [this] { ++calls.destroys; };
    }
    ~GameDataGuildTest() override { GameData::ResetMemoryState(); }

    Testing::TestEngine engine;
};

TEST_F(GameDataGuildTest, LiveLinesKeepThreeHundredAndTheBacklogOneHundred) {
    for (int i = 0; i < 300; ++i) GameData::ParseSocketGuildChat(Chat(i, "live" + std::to_string(i), kMate), true);
    pageShowing = true;
    GameData::ParseSocketGuildChat(Chat(300, "live300", kMate), true);
    ASSERT_EQ(GameData::guildChatList->size(), 300u);
    EXPECT_EQ(GameData::guildChatList->front()->message, "live1");
    ASSERT_EQ(calls.rowsRemoved.size(), 1u);  // the room drops the oldest row first
    EXPECT_EQ(calls.rowsRemoved[0]->message, "live0");

    // The backlog keeps 100: a line beyond drops the oldest, and the room is not asked.
    GameData::guildChatList.emplace();
    // The false argument marks the line as backlog, and with it the lower limit applies to the
    // same list: 101 lines leave "old1" to "old100". The page is still open, so the unchanged
    // removal count shows that the hook was skipped.
    for (int i = 0; i < 101; ++i) GameData::ParseSocketGuildChat(Chat(i, "old" + std::to_string(i), kMate), false);
    ASSERT_EQ(GameData::guildChatList->size(), 100u);
    EXPECT_EQ(GameData::guildChatList->front()->message, "old1");
    EXPECT_EQ(calls.rowsRemoved.size(), 1u);
}

TEST_F(GameDataGuildTest, OnlyChatMemberNewsAndNoticesAreStored) {
    const auto unknown = GameData::ParseSocketGuildChat("TEAM_SYSTEM_MSG_PARTY|4|7|10", true);
    ASSERT_TRUE(unknown);  // returned, for the room's empty row
    EXPECT_EQ(unknown->chatType, GuildChatType::none);
    EXPECT_FALSE(GameData::ParseSocketGuildChat("", true));
    GameData::ParseSocketGuildChat("TEAM_SYSTEM_MSG_STREAK|4|7|10", true);
    GameData::ParseSocketGuildChat("TEAM_SYSTEM_MSG_JOIN|4|x|Kim", true);
    GameData::ParseSocketGuildChat(Chat(5, "hi", kMate), true);
    // The three are the streak news, the join notice and the chat. The unknown type was handed
    // back to the caller without being stored, and the empty line gave nothing at all.
    ASSERT_EQ(GameData::guildChatList->size(), 3u);
    // Without a request table a booster line is taken nowhere.
    EXPECT_FALSE(GameData::ParseSocketGuildChat(Booster(5, "BST_003", 2, kMate), true));
    EXPECT_EQ(GameData::guildChatList->size(), 3u);
}

TEST_F(GameDataGuildTest, BoosterLinesOnePerMemberAndOnlyMembersWhileTheRoomShows) {
    // Booster lines are accepted only once this table exists, even an empty one.
    GameData::guildBoosterDic.emplace();
    ASSERT_TRUE(GameData::ParseSocketGuildChat(Booster(5, "BST_003", 2, kMate), true));
    EXPECT_FALSE(GameData::ParseSocketGuildChat(Booster(6, "BST_004", 2, kMate), true));  // already asked
    EXPECT_EQ(GameData::guildBoosterDic->at("7")->bBoosterInfo, "BST_003");
    // Someone who is no member: taken on another page, not while the room shows.
    EXPECT_TRUE(GameData::ParseSocketGuildChat(Booster(7, "BST_001", 5, kOther), true));
    // The earlier request is removed first, so the refusal below comes from the missing membership
    // and not from a second request by the same user.
    GameData::guildBoosterDic->erase("9");
    pageShowing = true;
    EXPECT_FALSE(GameData::ParseSocketGuildChat(Booster(7, "BST_001", 5, kOther), true));
    EXPECT_EQ(GameData::guildBoosterDic->size(), 1u);
    // Booster lines go to the request table alone and take up no place in the chat list.
    EXPECT_THAT(*GameData::guildChatList, IsEmpty());
}

struct MarkCase {
    const char* name;
    std::string line;
    bool pageShowing;
    bool marked;
};
// googletest prints a parameter through this operator, so a failure shows the case's name.
std::ostream& operator<<(std::ostream& os, const MarkCase& c) { return os << c.name; }

class GuildNewChatMark : public GameDataGuildTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(GuildNewChatMark, OnlyNewChatAndRequestsOnAnotherPage) {
    const MarkCase& c = GetParam();
    // Only a time strictly after this one is new: 1001 marks, 1000 does not.
    GameData::guildConnectTime = 1000;
    // Without the table the request case would be refused before the mark is considered.
    GameData::guildBoosterDic.emplace();
    pageShowing = c.pageShowing;
    GameData::ParseSocketGuildChat(c.line, true);
    EXPECT_EQ(GameData::guildNewChat, c.marked);
    // The badge is redrawn only when the mark is set, so lines that leave it alone cost no
    // refresh.
    EXPECT_EQ(calls.badges, c.marked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GuildNewChatMark,
    ::testing::Values(MarkCase{"NewerChat", Chat(1001, "hi", kMate), false, true},
                      MarkCase{"ChatOfTheLoginSecond", Chat(1000, "hi", kMate), false, false},
                      MarkCase{"NewerChatWhileTheRoomShows", Chat(1001, "hi", kMate), true, false},
                      MarkCase{"NewerRequest", Booster(1001, "BST_003", 2, kMate), false, true},
                      MarkCase{"MemberNews", "TEAM_SYSTEM_MSG_STREAK|1001|7|10", false, false},
                      MarkCase{"Notice", "TEAM_SYSTEM_MSG_JOIN|1001|x|Kim", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataGuildTest, RequestRecordsFromTheWebReplies) {
    struct Case {
        std::string boosterInfo, helpers;
        bool made;
        std::string booster;
        std::optional<std::vector<std::string>> helperIds;
    };
    // The booster text needs both the kind before the colon and the count after the star; lacking
    // either, no record is made. In the helper text, whatever precedes the first comma is dropped:
    // ",7,9" gives 7 and 9, and "7" gives a list that is present but empty. An empty text gives no
    // list at all, and callers can tell the two apart.
    const Case cases[] = {
        {"BOOSTER:BST_003*1", "", true, "BST_003", std::nullopt},
        {"BOOSTER:BST_003*1", ",7,9", true, "BST_003", std::vector<std::string>{"7", "9"}},
        {"BOOSTER:BST_003*1", "7", true, "BST_003", std::vector<std::string>{}},
        {"BOOSTER:BST_003", "", false, "", std::nullopt},
        {"BST_003*1", "", false, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boosterInfo + " / " + c.helpers);
        const auto record = GameData::GetGuildChatDataByBooster(Request(kMate, c.boosterInfo, 3, c.helpers));
        ASSERT_EQ(static_cast<bool>(record), c.made);
        // Nothing is left to compare when no record was made, and going on would dereference null.
        if (!record) continue;
        EXPECT_EQ(record->chatType, GuildChatType::booster);
        EXPECT_EQ(record->bBoosterInfo, c.booster);
        EXPECT_EQ(record->bHelpUserId, c.helperIds);
        EXPECT_EQ(record->bHelpCnt, 3);
        EXPECT_EQ(record->bUserId, kMate);
        EXPECT_EQ(record->bGuildNum, 7);
        EXPECT_EQ(record->time, 4'294'967'396LL);
    }
}

TEST_F(GameDataGuildTest, RequestTableFromInfoRequestAndSupport) {
    // Support without a table stores nothing.
    const P_GuildBooster mate = Request(kMate, "BOOSTER:BST_003*1", 1);
    EXPECT_FALSE(GameData::ParseGuildBoosterSupport(&mate));
    GameData::ParseGuildBoosterInfo(nullptr);
    EXPECT_FALSE(GameData::guildBoosterDic);  // not made for nothing

    // Two of the four survive: the mate's second request is a repeat, and "bad" yields no record.
    const std::vector<P_GuildBooster> list = {mate, Request(kMate, "BOOSTER:BST_005*1"), Request(kOther, "bad"),
                                              Request(kMe, "BOOSTER:BST_001*1")};
    GameData::ParseGuildBoosterInfo(&list);
    ASSERT_EQ(GameData::guildBoosterDic->size(), 2u);
    EXPECT_EQ(GameData::guildBoosterDic->at("7")->bBoosterInfo, "BST_003");  // the first per member

    // A request reply replaces the member's entry, here BST_001 by BST_004, whereas a list keeps
    // the first one it meets.
    const P_GuildBooster mine = Request(kMe, "BOOSTER:BST_004*1");
    GameData::ParseGuildBoosterRequest(&mine);
    EXPECT_EQ(GameData::guildBoosterDic->at("100")->bBoosterInfo, "BST_004");

    const P_GuildBooster helped = Request(kMate, "BOOSTER:BST_003*1", 2, ",100");
    const auto stored = GameData::ParseGuildBoosterSupport(&helped);
    ASSERT_TRUE(stored);
    // The pointer returned is the record in the table itself, so the caller and the table share
    // one object.
    EXPECT_EQ(GameData::guildBoosterDic->at("7"), stored);
    EXPECT_EQ(stored->bHelpCnt, 2);

    // An empty list is an answer and leaves an empty table in place of the old entries; null, as
    // above, is no answer and makes none.
    const std::vector<P_GuildBooster> none;
    GameData::ParseGuildBoosterInfo(&none);
    ASSERT_TRUE(GameData::guildBoosterDic);
    EXPECT_THAT(*GameData::guildBoosterDic, IsEmpty());
}

TEST_F(GameDataGuildTest, OnAndOffReplaceTheOnlineList) {
    pageShowing = true;
    // The second argument names who changed, but the online list is taken whole from the third.
    // Empty parts are dropped, so "100,," yields one member and "" yields none.
    GameData::GuildMemberChanged("ON", "7", "100,7");
    EXPECT_THAT(*GameData::guildConnectUserList, ElementsAre("100", "7"));
    GameData::GuildMemberChanged("OFF", "7", "100,,");
    EXPECT_THAT(*GameData::guildConnectUserList, ElementsAre("100"));  // no phantom member
    GameData::GuildMemberChanged("OFF", "100", "");
    EXPECT_THAT(*GameData::guildConnectUserList, IsEmpty());
    EXPECT_EQ(calls.headers, 3);
    pageShowing = false;
    GameData::GuildMemberChanged("ON", "7", "7");
    EXPECT_EQ(calls.headers, 3);  // the header is redrawn only on the team page
}

TEST_F(GameDataGuildTest, JoinAddsAMemberOnce) {
    // Filled beforehand with the player alone, so it would show if JOIN took over its third
    // argument, which also names 9.
    GameData::guildConnectUserList.emplace(std::vector<std::string>{"100"});
    // The text is the team id, a bar, then member number, user id, nickname and picture. User 9
    // thus becomes member number 3 under the key "9".
    GameData::GuildMemberChanged("JOIN", "301|3,9,Newbie,C002_C1", "100,9");
    // Refers into the team record, so it must not be used after the reset further down.
    const auto& members = GameData::myGuildInfo->guildMembers;
    ASSERT_EQ(members.count("9"), 1u);
    EXPECT_EQ(members.at("9").guildNum, 3);
    EXPECT_EQ(members.at("9").nickname, "Newbie");
    EXPECT_EQ(members.at("9").picture, "C002_C1");
    EXPECT_EQ(GameData::myGuildInfo->memberCount, 3);
    EXPECT_THAT(*GameData::guildConnectUserList, ElementsAre("100"));  // JOIN leaves the online list

    GameData::GuildMemberChanged("JOIN", "301|3,9,Newbie,C002_C1", "");  // again: no second count
    // In turn: no team id, one field short, a member number that is no number, and a user id that
    // is none. Each is ignored as a whole, so the count stays at 3.
    for (const char* bad : {"3,9,Newbie,C002_C1", "301|3,9,Newbie", "301|x,9,Newbie,", "301|3,nine,Newbie,"})
        GameData::GuildMemberChanged("JOIN", bad, "");
    EXPECT_EQ(GameData::myGuildInfo->memberCount, 3);
    EXPECT_EQ(members.size(), 3u);

    GameData::myGuildInfo.reset();  // no team record: ignored
    GameData::GuildMemberChanged("JOIN", "301|4,11,Late,", "");
    EXPECT_FALSE(GameData::myGuildInfo);
}

TEST_F(GameDataGuildTest, AMateWhoLeavesTakesTheirLinesAndRequest) {
    GameData::guildBoosterDic.emplace();
    // Of the five lines, those tied to user 7 must go: the chat by its sender, the streak news by
    // its user id and the request by its key. The join notice carries only the nickname and stays.
    GameData::ParseSocketGuildChat(Chat(1, "from mate", kMate), true);
    GameData::ParseSocketGuildChat("TEAM_SYSTEM_MSG_JOIN|2|x|Mate", true);
    GameData::ParseSocketGuildChat(Chat(3, "from me", kMe), true);
    GameData::ParseSocketGuildChat("TEAM_SYSTEM_MSG_STREAK|4|7|5", true);
    GameData::ParseSocketGuildChat(Booster(5, "BST_003", 2, kMate), true);
    pageShowing = true;

    GameData::GuildMemberChanged("KICK", "9", "100");  // no member: nothing, not even the online list
    EXPECT_FALSE(GameData::guildConnectUserList);
    GameData::GuildMemberChanged("LEAVE", "7", "100");
    EXPECT_EQ(GameData::myGuildInfo->guildMembers.count("7"), 0u);
    EXPECT_THAT(Messages(), ElementsAre("TEAM_SYSTEM_MSG_JOIN", "from me"));  // notices stay
    EXPECT_THAT(*GameData::guildBoosterDic, IsEmpty());
    EXPECT_THAT(calls.usersRemoved, ElementsAre("7"));
    // The member row is removed by member number, 2, while the chat rows above are removed by user
    // id, "7".
    EXPECT_THAT(calls.memberRowsRemoved, ElementsAre(2));
    EXPECT_THAT(*GameData::guildConnectUserList, ElementsAre("100"));
    // The socket is closed only when the player is the one who goes, not for a mate.
    EXPECT_EQ(calls.destroys, 0);
}

TEST_F(GameDataGuildTest, ThePlayerRemovedLeavesTheTeam) {
    GameData::guildBoosterResetTime = 50;
    GameData::guildNextMasterNum = 2;
    pageShowing = true;
    // User 100 is the player, so this takes another path than a mate's removal: the socket is
    // closed, the team page is selected anew and the team state is dropped.
    GameData::GuildMemberChanged("KICK", "100", "7");
    EXPECT_EQ(calls.destroys, 1);
    EXPECT_EQ(calls.selects, 1);
    // GuildDataReset turns this flag off, so on this path it has to be raised after any such
    // reset, or the kick would go unnoticed.
    EXPECT_TRUE(GameData::isGuildKickOut);
    EXPECT_EQ(GameData::myGuildId, 0);
    EXPECT_FALSE(GameData::myGuildInfo);
    EXPECT_FALSE(GameData::guildConnectUserList);  // the online list is not refreshed
    // The booster waiting time outlives the team, so being removed does not clear it.
    EXPECT_EQ(GameData::guildBoosterResetTime, 50);
}

TEST_F(GameDataGuildTest, ResetLeavesTheTeamFieldsAtTheirResetValues) {
    // Every field gets a value other than its reset value first; otherwise a field the reset
    // forgot would pass unnoticed.
    GameData::isGuildCaptain = GameData::guildNewChat = GameData::guildNewRequestJoin = GameData::isGuildKickOut = true;
    GameData::boosterCompleteIndex = 4;
    GameData::guildSupportAbleCnt = 3;
    GameData::guildConnectTime = 9;
    GameData::guildRequestResult = 1;
    GameData::guildBoosterResetTime = 11;
    GameData::guildBoosterHelpResetTime = 12;
    GameData::guildNextMasterNum = 2;
    GameData::anotherGuildInfo = std::make_shared<P_GuildInfoData>();
    // Emplacing with 1 makes a list of one element, so the check below tells a list that was
    // removed from one that was merely emptied.
    GameData::recommendGuildList.emplace(1);
    GameData::searchGuildList.emplace(1);
    GameData::guildRankingList.emplace(1);
    GameData::guildWaitingList.emplace(1);
    GameData::guildJoinRequestList.resize(2);
    GameData::guildBoosterDic.emplace();
    GameData::guildChatList.emplace();
    GameData::guildConnectUserList.emplace();

    GameData::GuildDataReset();
    EXPECT_FALSE(GameData::isGuildCaptain || GameData::guildNewChat || GameData::guildNewRequestJoin ||
                 GameData::isGuildKickOut);
    EXPECT_EQ(GameData::myGuildId, 0);
    EXPECT_EQ(GameData::myGuildNum, -1);
    EXPECT_EQ(GameData::boosterCompleteIndex, -1);
    EXPECT_EQ(GameData::guildSupportAbleCnt, 0);
    EXPECT_EQ(GameData::guildConnectTime, 0);
    EXPECT_EQ(GameData::guildRequestResult, -1);
    EXPECT_FALSE(GameData::myGuildInfo || GameData::myGuildMemberInfo);
    EXPECT_FALSE(GameData::recommendGuildList || GameData::searchGuildList || GameData::guildRankingList ||
                 GameData::guildWaitingList || GameData::guildBoosterDic || GameData::guildChatList ||
                 GameData::guildConnectUserList);
    // This list is not optional, so its reset state is empty rather than absent.
    EXPECT_THAT(GameData::guildJoinRequestList, IsEmpty());
    // Kept.
    EXPECT_EQ(GameData::guildBoosterResetTime, 11);
    EXPECT_EQ(GameData::guildBoosterHelpResetTime, 12);
    EXPECT_EQ(GameData::guildNextMasterNum, 2);
    EXPECT_TRUE(GameData::anotherGuildInfo);
}

TEST_F(GameDataGuildTest, TheOwnTeamRecord) {
    EXPECT_EQ(GameData::myGuildId, 301);
    // The own number comes from the member entry of user 100. It equals the record's
    // masterGuildNum, 1, which makes the player captain.
    EXPECT_EQ(GameData::myGuildNum, 1);
    EXPECT_TRUE(GameData::isGuildCaptain);
    ASSERT_TRUE(GameData::myGuildMemberInfo);
    EXPECT_EQ(GameData::myGuildMemberInfo->nickname, "Me");

    // A record whose captain is someone else does not take the flag away; one without the player
    // keeps the own member record.
    P_GuildInfoData changed;
    changed.guildId = 301;
    changed.masterGuildNum = 2;
    changed.guildMembers["7"] = Member(2, kMate);
    // The captain is now number 2 and the player is missing from the members. The record itself is
    // replaced whole, which leaves one member, but the values derived for the player stay as they
    // were.
    GameData::ParseGuildInfo(&changed);
    EXPECT_TRUE(GameData::isGuildCaptain);
    EXPECT_EQ(GameData::myGuildMemberInfo->nickname, "Me");
    EXPECT_EQ(GameData::myGuildInfo->guildMembers.size(), 1u);

    // Null drops the team record only. Team id and own member record remain, so code must not take
    // their presence as proof that a team record exists.
    GameData::ParseGuildInfo(nullptr);
    EXPECT_FALSE(GameData::myGuildInfo);
    EXPECT_EQ(GameData::myGuildId, 301);
    EXPECT_TRUE(GameData::myGuildMemberInfo);
}

TEST_F(GameDataGuildTest, APlayerInNoTeamIsNoCaptainOfATeamWithoutThem) {
    // Member numbers start at 0: "no team" must not read as member 0, the captain of this record.
    GameData::ResetMemoryState();
    EXPECT_EQ(GameData::myGuildNum, -1);
    GameData::myData = std::make_shared<P_PlayerStatsData>();
    // The reset comes after the fixture's setup, so the player is set again; the parse needs the
    // id to look for user 100, whom this record does not contain.
    GameData::myData->userId = kMe;
    P_GuildInfoData other;
    other.guildId = 9;
    other.masterGuildNum = 0;
    other.guildMembers["7"] = Member(0, kMate);
    GameData::ParseGuildInfo(&other);
    // The captain's number is 0 and the player's is -1, so they differ. A starting value of 0
    // would match and make an outsider captain.
    EXPECT_FALSE(GameData::isGuildCaptain);
    EXPECT_EQ(GameData::myGuildNum, -1);
}

}  // namespace
}  // namespace Brindle
