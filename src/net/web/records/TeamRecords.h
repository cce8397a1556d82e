/*
 * Gives the team commands their request and reply structs, with Fields overloads that show the
 * members to a visitor by name. The create, join and membership-check replies each bring a
 * commSvrAddr and commSvrKey pair. The booster counters supportableCnt and myBoosterReqFlag recur
 * in several replies, so a reader can take over the newest value from whichever reply came last.
 * Teams travel as P_GuildInfoData and booster requests as P_GuildBooster, singly or in lists. No
 * record refers to another, so matching a reply to its request is left to the caller.
 */
#pragma once
// Request and reply records of the team commands: finding, creating, joining, editing and leaving
// a team, its details and members, join requests, the ranking of teams, booster requests between
// team mates and the three checks (membership, removal, waiting join requests).
#include "net/web/records/WebRecords.h"

namespace Brindle {

struct ToS_GUILD_DATAS : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_GUILD_DATAS";
    // Emptiness changes the question from a search to a recommendation, so input that trims down
    // to nothing gets a different kind of answer.
    std::string guildName;  // empty: the recommended teams
    bool operator==(const ToS_GUILD_DATAS&) const = default;
};
void Fields(auto& v, ToS_GUILD_DATAS& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("guildName", r.guildName);
}

struct ToC_GUILD_DATAS : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_GUILD_DATAS";
    std::optional<std::vector<P_GuildInfoData>> guildList;
    // Runs parallel to guildList by position: waitingList entry 2 belongs to guildList entry 2.
    // They are separate optionals with lengths of their own, so check both before indexing, and
    // sort or filter them together, or the marks end up on the wrong teams.
    std::optional<std::vector<std::int8_t>> waitingList;  // per team of guildList: 1 = a join request waits
    bool operator==(const ToC_GUILD_DATAS&) const = default;
};
void Fields(auto& v, ToC_GUILD_DATAS& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("guildList", r.guildList);
    v("waitingList", r.waitingList);
}

struct ToS_CREATE_GUILD : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_CREATE_GUILD";
    std::string guildName;
    std::string guildDesc;
    std::string guildIcon;
    // The defaults describe an open team with requireTrophy at 0, so a team joined by request
    // needs 1 here.
    std::int8_t guildType = 0;  // 0 open, 1 by request
    int requireTrophy = 0;
    bool operator==(const ToS_CREATE_GUILD&) const = default;
};
void Fields(auto& v, ToS_CREATE_GUILD& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("guildName", r.guildName);
    v("guildDesc", r.guildDesc);
    v("guildIcon", r.guildIcon);
    v("guildType", r.guildType);
    v("requireTrophy", r.requireTrophy);
}

struct ToC_CREATE_GUILD : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_CREATE_GUILD";
    // The one own field here that can show it is missing; the strings and numbers below fall back
    // to defaults that look like ordinary values.
    std::optional<P_GuildInfoData> guildInfo;
    std::string memberGrade;  // not read
    int useGold = 0;          // not read
    std::int64_t gold = 0;
    // Use this with the commSvrKey of the same reply. ToC_JOIN_GUILD and ToC_CHECK_GUILD_JOIN
    // carry the same pair.
    std::string commSvrAddr;
    std::string commSvrKey;
    int myBoosterReqFlag = 0;
    int supportableCnt = 0;
    bool operator==(const ToC_CREATE_GUILD&) const = default;
};
void Fields(auto& v, ToC_CREATE_GUILD& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("guildInfo", r.guildInfo);
    v("memberGrade", r.memberGrade);
    v("useGold", r.useGold);
    v("gold", r.gold);
    v("commSvrAddr", r.commSvrAddr);
    v("commSvrKey", r.commSvrKey);
    v("myBoosterReqFlag", r.myBoosterReqFlag);
    v("supportableCnt", r.supportableCnt);
}

struct ToS_GUILD_INFO_DETAIL : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_GUILD_INFO_DETAIL";
    // Team ids are int throughout this header, while player ids such as memberId and reqUserId are
    // 64-bit; do not store a player id in a variable meant for teams.
    int guildId = 0;
    bool operator==(const ToS_GUILD_INFO_DETAIL&) const = default;
};
void Fields(auto& v, ToS_GUILD_INFO_DETAIL& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("guildId", r.guildId);
}

struct ToC_GUILD_INFO_DETAIL : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_GUILD_INFO_DETAIL";
    std::optional<P_GuildInfoData> guildInfo;
    bool operator==(const ToC_GUILD_INFO_DETAIL&) const = default;
};
void Fields(auto& v, ToC_GUILD_INFO_DETAIL& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("guildInfo", r.guildInfo);
}

// Has the same single field as ToS_GUILD_INFO_DETAIL, so the type and className alone separate
// joining a team from looking at it.
struct ToS_JOIN_GUILD : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_JOIN_GUILD";
    int guildId = 0;
    bool operator==(const ToS_JOIN_GUILD&) const = default;
};
void Fields(auto& v, ToS_JOIN_GUILD& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("guildId", r.guildId);
}

struct ToC_JOIN_GUILD : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_JOIN_GUILD";
    std::optional<P_GuildInfoData> guildInfo;
    std::int64_t guildInviteCount = 0;  // not read
    int guildJoinDate = 0;              // not read
    std::string commSvrAddr;
    std::string commSvrKey;
    int myBoosterReqFlag = 0;
    int supportableCnt = 0;
    bool operator==(const ToC_JOIN_GUILD&) const = default;
};
void Fields(auto& v, ToC_JOIN_GUILD& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("guildInfo", r.guildInfo);
    v("guildInviteCount", r.guildInviteCount);
    v("guildJoinDate", r.guildJoinDate);
    v("commSvrAddr", r.commSvrAddr);
    v("commSvrKey", r.commSvrKey);
    v("myBoosterReqFlag", r.myBoosterReqFlag);
    v("supportableCnt", r.supportableCnt);
}

// Has no guildName, so a rename cannot be asked for here. The other settings travel together and
// nothing marks one as unchanged: a caller that edits only the icon must also fill in the current
// description, type and requireTrophy, or the request carries an empty description and zeros.
struct ToS_CHANGE_GUILD_INFO : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_CHANGE_GUILD_INFO";
    int guildId = 0;
    std::string guildDesc;
    std::int8_t guildType = 0;
    int requireTrophy = 0;
    std::string guildIcon;
    bool operator==(const ToS_CHANGE_GUILD_INFO&) const = default;
};
void Fields(auto& v, ToS_CHANGE_GUILD_INFO& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("guildId", r.guildId);
    v("guildDesc", r.guildDesc);
    v("guildType", r.guildType);
    v("requireTrophy", r.requireTrophy);
    // Stands last here but before guildType in ToS_CREATE_GUILD; each Fields follows its own
    // struct, so do not copy the order from one to the other.
    v("guildIcon", r.guildIcon);
}

struct ToC_CHANGE_GUILD_INFO : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_CHANGE_GUILD_INFO";
    std::optional<P_GuildInfoData> guildInfo;
    bool operator==(const ToC_CHANGE_GUILD_INFO&) const = default;
};
void Fields(auto& v, ToC_CHANGE_GUILD_INFO& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("guildInfo", r.guildInfo);
}

struct ToS_KICKOUT_GUILD_MEMBER : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_KICKOUT_GUILD_MEMBER";
    std::int64_t memberId = 0;
    bool operator==(const ToS_KICKOUT_GUILD_MEMBER&) const = default;
};
void Fields(auto& v, ToS_KICKOUT_GUILD_MEMBER& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("memberId", r.memberId);
}

struct ToC_KICKOUT_GUILD_MEMBER : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_KICKOUT_GUILD_MEMBER";
    // Since this is not read, code that handles the reply has to remember from its request which
    // member was removed.
    std::int64_t memberId = 0;  // not read
    bool operator==(const ToC_KICKOUT_GUILD_MEMBER&) const = default;
};
void Fields(auto& v, ToC_KICKOUT_GUILD_MEMBER& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("memberId", r.memberId);
}

// Neither record is given fields of its own, so the outcome of leaving has to be told from the
// ToC_PACKETBASE part.
BRINDLE_WEB_BASE_ONLY_RECORD(ToS_QUIT_GUILD, ToS_PACKETBASE)
BRINDLE_WEB_BASE_ONLY_RECORD(ToC_QUIT_GUILD, ToC_PACKETBASE)

BRINDLE_WEB_BASE_ONLY_RECORD(ToS_GUILD_REQBOOSTER_INFO, ToS_PACKETBASE)

struct ToC_GUILD_REQBOOSTER_INFO : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_GUILD_REQBOOSTER_INFO";
    std::optional<std::vector<P_GuildBooster>> guildBoosterDatas;
    // What remains, not what was used: if 3 was stored and a reply says 2, then 2 are left, so
    // replace the stored value. ToC_CREATE_GUILD, ToC_JOIN_GUILD and ToC_SUPPORT_BOOSTER carry a
    // field of the same name.
    int supportableCnt = 0;    // helps the player may still give
    // An int and not a bool, so do not reduce it to yes or no when storing it.
    int myBoosterReqFlag = 0;  // the state of the player's own request
    bool operator==(const ToC_GUILD_REQBOOSTER_INFO&) const = default;
};
void Fields(auto& v, ToC_GUILD_REQBOOSTER_INFO& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("guildBoosterDatas", r.guildBoosterDatas);
    v("supportableCnt", r.supportableCnt);
    v("myBoosterReqFlag", r.myBoosterReqFlag);
}

BRINDLE_WEB_BASE_ONLY_RECORD(ToS_GUILD_REQBOOSTER, ToS_PACKETBASE)

struct ToC_GUILD_REQBOOSTER : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_GUILD_REQBOOSTER";
    // A single entry and not the whole list, so a reader that holds the list from
    // ToC_GUILD_REQBOOSTER_INFO has to add this one to it.
    std::optional<P_GuildBooster> guildBoosterData;  // the new own request
    bool operator==(const ToC_GUILD_REQBOOSTER&) const = default;
};
void Fields(auto& v, ToC_GUILD_REQBOOSTER& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("guildBoosterData", r.guildBoosterData);
}

struct ToS_SUPPORT_BOOSTER : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_SUPPORT_BOOSTER";
    // Sent beside the 64-bit reqUserId, and nothing here checks that both mean the same member.
    // Take the two from the same entry.
    std::int8_t guildNum = 0;  // the helped member's number
    std::int64_t reqUserId = 0;
    bool operator==(const ToS_SUPPORT_BOOSTER&) const = default;
};
void Fields(auto& v, ToS_SUPPORT_BOOSTER& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("guildNum", r.guildNum);
    v("reqUserId", r.reqUserId);
}

struct ToC_SUPPORT_BOOSTER : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_SUPPORT_BOOSTER";
    std::optional<std::vector<std::string>> addResult;
    std::int64_t gold = 0;
    // Stands for one entry of the list in ToC_GUILD_REQBOOSTER_INFO; the other entries are not
    // sent again and stay as the reader has them.
    std::optional<P_GuildBooster> guildBoosterData;  // the helped request after the help
    int supportableCnt = 0;
    bool operator==(const ToC_SUPPORT_BOOSTER&) const = default;
};
void Fields(auto& v, ToC_SUPPORT_BOOSTER& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("addResult", r.addResult);
    v("gold", r.gold);
    v("guildBoosterData", r.guildBoosterData);
    v("supportableCnt", r.supportableCnt);
}

BRINDLE_WEB_BASE_ONLY_RECORD(ToS_REWARD_REQBOOSTER, ToS_PACKETBASE)

struct ToC_REWARD_REQBOOSTER : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_REWARD_REQBOOSTER";
    std::optional<std::vector<std::string>> addResult;
    // Brings the state of the own request along with the reward, so the list need not be fetched
    // again just to learn it.
    int myBoosterReqFlag = 0;
    bool operator==(const ToC_REWARD_REQBOOSTER&) const = default;
};
void Fields(auto& v, ToC_REWARD_REQBOOSTER& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("addResult", r.addResult);
    v("myBoosterReqFlag", r.myBoosterReqFlag);
}

BRINDLE_WEB_BASE_ONLY_RECORD(ToS_GUILD_REQJOIN_LIST, ToS_PACKETBASE)

struct ToC_GUILD_REQJOIN_LIST : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_GUILD_REQJOIN_LIST";
    // Uses the same row type as the player rankings in ToC_TOP_RANKING, so code that handles one
    // list can handle the other.
    std::optional<std::vector<P_PlayerStatsData>> reqJoinList;  // the players asking to join
    bool operator==(const ToC_GUILD_REQJOIN_LIST&) const = default;
};
void Fields(auto& v, ToC_GUILD_REQJOIN_LIST& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("reqJoinList", r.reqJoinList);
}

struct ToS_GUILD_REQ_PROCESS : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_GUILD_REQ_PROCESS";
    std::int64_t reqUserId = 0;
    // The default refuses, so accepting must be set explicitly; a forgotten assignment would turn
    // the player away.
    std::int8_t reqFlag = 0;  // 1 accept, 0 refuse
    bool operator==(const ToS_GUILD_REQ_PROCESS&) const = default;
};
void Fields(auto& v, ToS_GUILD_REQ_PROCESS& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("reqUserId", r.reqUserId);
    v("reqFlag", r.reqFlag);
}

struct ToC_GUILD_REQ_PROCESS : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_GUILD_REQ_PROCESS";
    // Holds one of the GuildRequestResult values below. Success is 0 and so is the default, so
    // make sure that a reply was received before reading it as done.
    std::int8_t resultFlag = 0;
    bool operator==(const ToC_GUILD_REQ_PROCESS&) const = default;
};
void Fields(auto& v, ToC_GUILD_REQ_PROCESS& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("resultFlag", r.resultFlag);
}
// ToC_GUILD_REQ_PROCESS::resultFlag
namespace GuildRequestResult {
// These numbers are compared with what the server sends, so new codes may be added but the
// existing ones must not be renumbered. They are int while resultFlag is std::int8_t, which
// compares correctly because the smaller type is promoted. As inline constants they can be
// included in several source files without a duplicate definition.
inline constexpr int kDone = 0, kJoinedOthers = 1, kNoSuchUser = 2, kTeamFull = 3;
}

BRINDLE_WEB_BASE_ONLY_RECORD(ToS_GUILD_RANKING, ToS_PACKETBASE)

struct ToC_GUILD_RANKING : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_GUILD_RANKING";
    std::optional<std::vector<P_GuildInfoData>> guildRankLst;
    bool operator==(const ToC_GUILD_RANKING&) const = default;
};
void Fields(auto& v, ToC_GUILD_RANKING& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("guildRankLst", r.guildRankLst);
}

BRINDLE_WEB_BASE_ONLY_RECORD(ToS_CHECK_GUILD_JOIN, ToS_PACKETBASE)

struct ToC_CHECK_GUILD_JOIN : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_CHECK_GUILD_JOIN";
    int guildId = 0;
    // Has the same width as guildNum in ToS_SUPPORT_BOOSTER and ToC_FIND_NEXT_GUILD_MASTER, so
    // these numbers compare without conversion trouble.
    std::int8_t guildNum = 0;
    std::string commSvrAddr;
    std::string commSvrKey;
    bool operator==(const ToC_CHECK_GUILD_JOIN&) const = default;
};
void Fields(auto& v, ToC_CHECK_GUILD_JOIN& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("guildId", r.guildId);
    v("guildNum", r.guildNum);
    v("commSvrAddr", r.commSvrAddr);
    v("commSvrKey", r.commSvrKey);
}

// As with leaving a team, the answer has no fields of its own, so the result of the check comes
// with ToC_PACKETBASE.
BRINDLE_WEB_BASE_ONLY_RECORD(ToS_CHECK_KICKOUT_GUILD, ToS_PACKETBASE)
BRINDLE_WEB_BASE_ONLY_RECORD(ToC_CHECK_KICKOUT_GUILD, ToC_PACKETBASE)

BRINDLE_WEB_BASE_ONLY_RECORD(ToS_FIND_NEXT_GUILD_MASTER, ToS_PACKETBASE)

struct ToC_FIND_NEXT_GUILD_MASTER : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_FIND_NEXT_GUILD_MASTER";
    // A member number and not a user id, so it has to be matched against the member data the
    // caller holds. Ask before the captain leaves, since ToC_QUIT_GUILD has no field that names a
    // successor.
    std::int8_t guildNum = 0;  // who would become captain when the captain leaves
    bool operator==(const ToC_FIND_NEXT_GUILD_MASTER&) const = default;
};
void Fields(auto& v, ToC_FIND_NEXT_GUILD_MASTER& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("guildNum", r.guildNum);
}

BRINDLE_WEB_BASE_ONLY_RECORD(ToS_CHECK_REQJOIN_TM, ToS_PACKETBASE)

struct ToC_CHECK_REQJOIN_TM : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_CHECK_REQJOIN_TM";
    // Tells of join requests and not of chat messages, despite its name. The string in Fields
    // repeats that name, so the two should be changed only with the sender in mind.
    bool newGuildChat = false;  // new join requests wait
    bool operator==(const ToC_CHECK_REQJOIN_TM&) const = default;
};
void Fields(auto& v, ToC_CHECK_REQJOIN_TM& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("newGuildChat", r.newGuildChat);
}

} // namespace Brindle
