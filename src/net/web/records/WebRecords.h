/*
 * Defines the data carried by login, start-up, refresh and error messages, plus the nested records
 * they and other commands share. Each struct has a matching Fields function that hands its
 * members, one by one, to a visitor: WebJson's Reader fills them from a JSON object, its Writer
 * turns them into one in the same order. A derived record visits its base's fields first, then its
 * own. A member added to a struct but not to its Fields still compiles and is compared by ==, yet
 * is neither read nor written. The key strings are the wire contract, so a C++ member can be
 * renamed freely but its key cannot.
 */
#pragma once
// The web records: the nested records (P_*) of the web commands and the request and reply records
// of login, start-up data, refresh and the error reply. Plain data under the wire's field names,
// read and written through WebJson (a new record has zero numbers, false flags and empty texts).
//
// In replies an absent list, map or nested record reads as absent (std::nullopt), an empty one as
// empty; handlers tell them apart where the command says so. Request records carry their command
// name (`className`), reply records the name the server writes before "|".
#include "net/web/records/WebJson.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

// ---- nested records ----

// A popup the server asks the client to show; the client builds one for its own errors too.
struct P_Popup {
    // Matched by content elsewhere, so it stays free text here; reading accepts any string,
    // including ones the client does not know.
    std::string type;       // "CLIENTERROR" for the client's own; containing "SPC": a login refusal
    std::string errorCode;  // a text id such as "TEXT_10902"
    std::string title;
    std::string text;       // a text id, or plain text shown as sent
    // Label and action travel as one text, for example "OK,RESTART"; this record does not split or
    // check them.
    std::string button;     // OK: label "," action; the action "RESTART" stops the web client
    std::string link;
    std::string close;      // Cancel: label "," action; empty: no Cancel button
    // Not optional, so a missing key, null and {} all read as an empty map. Writing still puts out
    // "options":{} when it is empty, because only absent optionals are left out.
    std::map<std::string, std::string> options;  // not read by the client
    // The defaulted comparison goes member by member and covers fields that have no effect on the
    // client, such as options.
    bool operator==(const P_Popup&) const = default;
};
// v is the Reader or the Writer, and r is non-const because both share this one function. The body
// must therefore only name fields: changing a value here would also change the record being
// written, which the caller passed as const.
void Fields(auto& v, P_Popup& r) {
    v("type", r.type);
    v("errorCode", r.errorCode);
    v("title", r.title);
    v("text", r.text);
    v("button", r.button);
    v("link", r.link);
    v("close", r.close);
    v("options", r.options);
}

// Key spelling differs between the player records: the picture is "userpic" here but "userPic" in
// P_TodayLeagueData and P_FriendData. Keys are compared exactly, so copying a key from one record
// to another can leave a field silently at its default.
struct P_PlayerStatsData {
    std::int64_t userId = 0;
    std::string nickName;
    // 64 bits wide, while rank and the counters below are int. A value of 2147483648 is accepted
    // here but in an int field would fail the whole reply.
    std::int64_t crown = 0;  // trophies
    std::int64_t gameTm = 0;
    int gameCnt = 0;
    int winCnt = 0;
    std::int64_t bestScore = 0;
    int averageScore = 0;
    // The capital S in the next two members is part of their wire keys as well; "straightWinCnt"
    // would not be found.
    int bestStraightWinCnt = 0;
    int StraightWinCnt = 0;
    int StraightLoseCnt = 0;
    int useItemCnt = 0;
    int rank = 0;
    std::string userpic;  // a costume id or a picture address
    std::string country;
    std::string guildName;
    bool operator==(const P_PlayerStatsData&) const = default;
};
// When this record is nested, a failure carries the outer key in front: a text in rank inside
// ToC_INIT is reported as "bad value at myData.rank".
void Fields(auto& v, P_PlayerStatsData& r) {
    v("userId", r.userId);
    v("nickName", r.nickName);
    v("crown", r.crown);
    v("gameTm", r.gameTm);
    v("gameCnt", r.gameCnt);
    v("winCnt", r.winCnt);
    v("bestScore", r.bestScore);
    v("averageScore", r.averageScore);
    v("bestStraightWinCnt", r.bestStraightWinCnt);
    v("StraightWinCnt", r.StraightWinCnt);
    v("StraightLoseCnt", r.StraightLoseCnt);
    v("useItemCnt", r.useItemCnt);
    v("rank", r.rank);
    v("userpic", r.userpic);
    v("country", r.country);
    v("guildName", r.guildName);
}

// Used as a single optional record in the start-up and refresh replies. There a null gives no
// record at all, while {} gives a present one with userId 0 and empty texts.
struct P_TodayLeagueData {
    std::int64_t userId = 0;
    std::string country;
    std::string nickName;
    std::string userPic;
    int rank = 0;
    int leaguePoint = 0;
    int rewardGold = 0;
    std::string guildName;
    bool operator==(const P_TodayLeagueData&) const = default;
};
void Fields(auto& v, P_TodayLeagueData& r) {
    v("userId", r.userId);
    v("country", r.country);
    v("nickName", r.nickName);
    v("userPic", r.userPic);
    v("rank", r.rank);
    v("leaguePoint", r.leaguePoint);
    v("rewardGold", r.rewardGold);
    v("guildName", r.guildName);
}

// prog and goal are carried as sent: nothing here keeps prog at or below goal or guards against a
// goal of 0, so code that divides by goal must check it first.
struct P_Mission {
    std::string missionId;
    std::int64_t prog = 0;
    std::int64_t goal = 0;
    int winCnt = 0;
    bool operator==(const P_Mission&) const = default;
};
void Fields(auto& v, P_Mission& r) {
    v("missionId", r.missionId);
    v("prog", r.prog);
    v("goal", r.goal);
    v("winCnt", r.winCnt);
}

// discountRate and price are independent numbers; no code here applies one to the other. Both must
// arrive as JSON integers, so 12.5 percent or a quoted "300" fails the record.
struct P_TodayBoosterData {
    std::string TBId;
    int discountRate = 0;  // percent
    int price = 0;         // gold
    int buyCount = 0;
    bool operator==(const P_TodayBoosterData&) const = default;
};
void Fields(auto& v, P_TodayBoosterData& r) {
    v("TBId", r.TBId);
    v("discountRate", r.discountRate);
    v("price", r.price);
    v("buyCount", r.buyCount);
}

// Unlike P_TodayBoosterData, the price is text that mixes a kind with an amount. A plain JSON
// number such as 300 is refused, and decimal amounts like 0.99 keep their exact digits because
// they are never turned into a floating-point number.
struct P_Price {
    std::string price;    // "FREE", "SOLD_OUT", "GOLD:300", "CASH:USD#0.99"
    std::string product;  // reward string of what is bought
    std::string text;
    bool operator==(const P_Price&) const = default;
};
void Fields(auto& v, P_Price& r) {
    v("price", r.price);
    v("product", r.product);
    v("text", r.text);
}

// The small flags are 8-bit numbers, not bools: they accept 0 or 1 but refuse true or false, and
// anything outside -128 to 127 fails the whole mail.
struct P_Mailbox {
    // The sign carries meaning, so the id must be kept signed and passed on unchanged; taking its
    // absolute value would lose the video case.
    std::int64_t mailboxId = 0;  // negative: the reward is earned by a rewarded video
    std::int8_t type = 0;        // 1 = notice
    std::int64_t sender = 0;
    std::string nickname;
    std::string title;
    std::string text;
    std::string reward;
    std::int64_t leftSec = 0;  // expiry in server-time seconds
    std::int8_t rewardFlag = 0;
    std::int8_t deleteFlag = 0;
    // A missing or null list reads as empty, but a null inside it does not: ["a", null] fails at
    // etc[1], because only record members skip null, not list elements of type text.
    std::vector<std::string> etc;
    bool operator==(const P_Mailbox&) const = default;
};
void Fields(auto& v, P_Mailbox& r) {
    v("mailboxId", r.mailboxId);
    v("type", r.type);
    v("sender", r.sender);
    v("nickname", r.nickname);
    v("title", r.title);
    v("text", r.text);
    v("reward", r.reward);
    v("leftSec", r.leftSec);
    v("rewardFlag", r.rewardFlag);
    v("deleteFlag", r.deleteFlag);
    v("etc", r.etc);
}

// Much the same data as P_PlayerStatsData under partly different keys: the trophies are "trophy"
// here and "crown" there. Code that converts between the two has to map such fields by hand.
struct P_FriendData {
    std::int64_t userId = 0;
    std::string nickName;
    std::string userPic;
    std::string facebookId;
    int guildId = 0;
    std::string guildName;
    std::int64_t trophy = 0;
    int rank = 0;
    int gameCnt = 0;
    int winCnt = 0;
    std::int64_t bestScore = 0;
    int averageScore = 0;
    int bestStraightWinCnt = 0;
    int StraightWinCnt = 0;
    std::string country;
    bool operator==(const P_FriendData&) const = default;
};
void Fields(auto& v, P_FriendData& r) {
    v("userId", r.userId);
    v("nickName", r.nickName);
    v("userPic", r.userPic);
    v("facebookId", r.facebookId);
    v("guildId", r.guildId);
    v("guildName", r.guildName);
    v("trophy", r.trophy);
    v("rank", r.rank);
    v("gameCnt", r.gameCnt);
    v("winCnt", r.winCnt);
    v("bestScore", r.bestScore);
    v("averageScore", r.averageScore);
    v("bestStraightWinCnt", r.bestStraightWinCnt);
    v("StraightWinCnt", r.StraightWinCnt);
    v("country", r.country);
}

// The number of the season is part of the record, so entries of different seasons can share one
// list.
struct P_LegendLeagueData {
    int season = 0;
    std::int64_t trophy = 0;
    int rank = 0;
    bool operator==(const P_LegendLeagueData&) const = default;
};
void Fields(auto& v, P_LegendLeagueData& r) {
    v("season", r.season);
    v("trophy", r.trophy);
    v("rank", r.rank);
}

// Holds the season, trophy and rank of P_LegendLeagueData together with who earned them. It
// repeats those members rather than nesting the other record, so they sit flat at the top level of
// the JSON object.
struct P_HallOfFameData {
    std::int64_t userId = 0;
    int season = 0;
    std::int64_t trophy = 0;
    int rank = 0;
    std::string country;
    std::string nickName;
    std::string userPic;
    int guildId = 0;
    std::string guildName;
    bool operator==(const P_HallOfFameData&) const = default;
};
void Fields(auto& v, P_HallOfFameData& r) {
    v("userId", r.userId);
    v("season", r.season);
    v("trophy", r.trophy);
    v("rank", r.rank);
    v("country", r.country);
    v("nickName", r.nickName);
    v("userPic", r.userPic);
    v("guildId", r.guildId);
    v("guildName", r.guildName);
}

// guildNum and userId are two separate identities: guildNum counts only within one team and must
// fit 8 bits, so at most 127, while userId is the 64-bit id of the player.
struct P_GuildMemberData {
    std::int8_t guildNum = 0;  // member number inside the team
    std::int64_t userId = 0;
    std::string nickname;
    std::string picture;
    std::int64_t trophy = 0;
    std::string grade;
    int gameCnt = 0;
    int winCnt = 0;
    std::int64_t bestScore = 0;
    int averageScore = 0;
    int bestStraightWinCnt = 0;
    int StraightWinCnt = 0;
    int supportCnt = 0;
    std::string country;
    int rank = 0;
    bool operator==(const P_GuildMemberData&) const = default;
};
void Fields(auto& v, P_GuildMemberData& r) {
    v("guildNum", r.guildNum);
    v("userId", r.userId);
    v("nickname", r.nickname);
    v("picture", r.picture);
    v("trophy", r.trophy);
    v("grade", r.grade);
    v("gameCnt", r.gameCnt);
    v("winCnt", r.winCnt);
    v("bestScore", r.bestScore);
    v("averageScore", r.averageScore);
    v("bestStraightWinCnt", r.bestStraightWinCnt);
    v("StraightWinCnt", r.StraightWinCnt);
    v("supportCnt", r.supportCnt);
    v("country", r.country);
    v("rank", r.rank);
}

// memberCount is sent separately from guildMembers and nothing here compares them. With the
// guildMembers key missing, the map is empty while memberCount may still be, say, 30, so the map's
// size is no substitute for the count.
struct P_GuildInfoData {
    int guildId = 0;
    std::string guildName;
    std::string guildDesc;
    std::string guildIcon;
    std::string country;
    std::int8_t guildType = 0;  // 0 open, 1 by request
    int memberCount = 0;
    std::int64_t memberTrophy = 0;
    int requireTrophy = 0;
    std::int64_t masterUserId = 0;
    std::int8_t masterGuildNum = 0;
    int weeklySupportBooster = 0;
    // std::map sorts its keys as text, so "10" comes before "9" when the members are walked or
    // written; sort by a number field where numeric order matters. Each member repeats its userId,
    // and nothing checks it against the key.
    std::map<std::string, P_GuildMemberData> guildMembers;  // keyed by user id in decimal
    bool operator==(const P_GuildInfoData&) const = default;
};
void Fields(auto& v, P_GuildInfoData& r) {
    v("guildId", r.guildId);
    v("guildName", r.guildName);
    v("guildDesc", r.guildDesc);
    v("guildIcon", r.guildIcon);
    v("country", r.country);
    v("guildType", r.guildType);
    v("memberCount", r.memberCount);
    v("memberTrophy", r.memberTrophy);
    v("requireTrophy", r.requireTrophy);
    v("masterUserId", r.masterUserId);
    v("masterGuildNum", r.masterGuildNum);
    v("weeklySupportBooster", r.weeklySupportBooster);
    // A bad member is reported with its map key, for example guildMembers["42"].trophy.
    v("guildMembers", r.guildMembers);
}

// A team mate's booster request.
struct P_GuildBooster {
    std::int8_t guildNum = 0;  // the requester's member number
    std::int64_t userId = 0;
    std::string nickName;
    std::string boosterInfo;   // reward string naming the booster: kind ":" id "*" count
    int helpCnt = 0;
    // A list packed into one text, such as "3,12". Search it by whole numbers between commas: a
    // plain substring search for "2" would also hit "12".
    std::string helpGuildNum;  // comma-separated member numbers of the helpers
    std::int64_t boosterReqTm = 0;
    bool operator==(const P_GuildBooster&) const = default;
};
void Fields(auto& v, P_GuildBooster& r) {
    v("guildNum", r.guildNum);
    v("userId", r.userId);
    v("nickName", r.nickName);
    v("boosterInfo", r.boosterInfo);
    v("helpCnt", r.helpCnt);
    v("helpGuildNum", r.helpGuildNum);
    v("boosterReqTm", r.boosterReqTm);
}

// One platform account to link to the game account.
struct P_LinkPlatform {
    std::int8_t platformType = 0;
    std::string platformUserId;
    std::string platformAccessToken;
    // A number rather than a bool, so it goes out as 0 or 1, not false or true.
    int forceLink = 0;
    bool operator==(const P_LinkPlatform&) const = default;
};
void Fields(auto& v, P_LinkPlatform& r) {
    v("platformType", r.platformType);
    v("platformUserId", r.platformUserId);
    v("platformAccessToken", r.platformAccessToken);
    v("forceLink", r.forceLink);
}

struct P_LinkPlatformStatus {
    std::int8_t platformType = 0;
    // An entry without this key reads as 0 as well, so a missing state cannot be told from an
    // accepted link.
    int linkState = 0;  // 0 = accepted
    bool operator==(const P_LinkPlatformStatus&) const = default;
};
void Fields(auto& v, P_LinkPlatformStatus& r) {
    v("platformType", r.platformType);
    v("linkState", r.linkState);
}

// ---- bases ----

// Base of every request but ToS_AUTH.
struct ToS_PACKETBASE {
    int seq = 0;  // -1 when made; the connector's counter when sent
    // Text here and in the login records, but a 64-bit number in the nested player records.
    // WebJson does not convert between the two: a quoted id fails in a number field and a bare
    // number fails here, so any conversion has to be explicit.
    std::string userId;
    std::string accessToken;
    bool operator==(const ToS_PACKETBASE&) const = default;
};
void Fields(auto& v, ToS_PACKETBASE& r) {
    v("seq", r.seq);
    v("userId", r.userId);
    v("accessToken", r.accessToken);
}

// Base of every reply but ToC_AUTH and ToC_ERROR.
struct ToC_PACKETBASE {
    // Absent and empty stay distinct: no key gives nullopt, [] gives an empty list. Test the
    // optional before replacing stored data, or a reply that merely leaves the list out would wipe
    // it.
    std::optional<std::vector<std::string>> characterList;
    std::optional<std::map<std::string, int>> boosterList;
    bool operator==(const ToC_PACKETBASE&) const = default;
};
void Fields(auto& v, ToC_PACKETBASE& r) {
    // An absent optional is skipped on writing, so a reply with neither list adds no keys of the
    // base.
    v("characterList", r.characterList);
    v("boosterList", r.boosterList);
}

// A command record with the base fields only (a request without fields of its own, or a reply that
// only completes).
#define BRINDLE_WEB_BASE_ONLY_RECORD(Name, Base)                                   \
    struct Name : Base {                                                           \
        static constexpr std::string_view className = #Name;                       \
        bool operator==(const Name&) const = default;                              \
    };                                                                             \
    void Fields(auto& v, Name& r) { Fields(v, static_cast<Base&>(r)); }

// ---- login ----

struct ToS_AUTH {
    // Static, so it is neither visited by Fields nor compared by ==; the name travels outside the
    // JSON body.
    static constexpr std::string_view className = "ToS_AUTH";
    std::string gameCode;
    std::string userId;
    std::string password;
    // With platformUserId it forms the first platform account; the two members ending in 02 form a
    // second one of the same shape. Unused ones are still sent, as 0 and an empty text, because
    // they are not optional.
    std::int8_t platformType = 0;
    std::string platformUserId;
    std::int8_t platformType02 = 0;
    std::string platformUserId02;
    std::string friends;
    std::string platform;
    std::string version;
    std::string device;
    std::string osVer;
    std::string adid;
    std::string spec;
    std::string lang;
    std::string deviceLang;
    bool operator==(const ToS_AUTH&) const = default;
};
// No base is visited here, so a login body has no seq and no accessToken; the token comes back in
// ToC_AUTH.
void Fields(auto& v, ToS_AUTH& r) {
    v("gameCode", r.gameCode);
    v("userId", r.userId);
    v("password", r.password);
    v("platformType", r.platformType);
    v("platformUserId", r.platformUserId);
    v("platformType02", r.platformType02);
    v("platformUserId02", r.platformUserId02);
    v("friends", r.friends);
    v("platform", r.platform);
    v("version", r.version);
    v("device", r.device);
    v("osVer", r.osVer);
    v("adid", r.adid);
    v("spec", r.spec);
    v("lang", r.lang);
    v("deviceLang", r.deviceLang);
}

struct ToC_AUTH {
    static constexpr std::string_view className = "ToC_AUTH";
    std::string userId;
    std::string gameUrl;
    std::string assetUrl;
    std::string assetVer;
    std::string supportUrl;
    std::string commSvrAddr;  // host ":" port
    std::string commSvrKey;
    std::string accessToken;
    // Two levels of optional: the outer one is absent when the key is missing or null, the inner
    // one lets a single entry be null. [null, {...}] reads as two entries with the first absent,
    // so check each entry before use; with plain P_Popup elements that null would fail the whole
    // login reply.
    std::optional<std::vector<std::optional<P_Popup>>> popups;
    std::string password;
    std::string redirectAuthUrl;  // a second, review login; empty for none
    int newUser = 0;              // 1 for a new account
    bool operator==(const ToC_AUTH&) const = default;
};
void Fields(auto& v, ToC_AUTH& r) {
    v("userId", r.userId);
    v("gameUrl", r.gameUrl);
    v("assetUrl", r.assetUrl);
    v("assetVer", r.assetVer);
    v("supportUrl", r.supportUrl);
    v("commSvrAddr", r.commSvrAddr);
    v("commSvrKey", r.commSvrKey);
    v("accessToken", r.accessToken);
    v("popups", r.popups);
    v("password", r.password);
    v("redirectAuthUrl", r.redirectAuthUrl);
    v("newUser", r.newUser);
}

// ---- start-up data ----

struct ToS_INIT : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_INIT";
    std::string oneLinkUserId;
    std::string jCountry;
    std::string cCountry;
    std::string lang;
    std::string deviceToken;
    std::int8_t pushOnOff = 0;
    std::int8_t nightPushOnOff = 0;
    bool operator==(const ToS_INIT&) const = default;
};
void Fields(auto& v, ToS_INIT& r) {
    // The cast picks the base's Fields. Passing r as it is would match this very function best and
    // recurse without end.
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("oneLinkUserId", r.oneLinkUserId);
    v("jCountry", r.jCountry);
    v("cCountry", r.cCountry);
    v("lang", r.lang);
    v("deviceToken", r.deviceToken);
    v("pushOnOff", r.pushOnOff);
    v("nightPushOnOff", r.nightPushOnOff);
}

// A wide reply that is accepted or refused as a whole: one number of the wrong kind or width
// anywhere, even in a nested record, makes the parse return nothing. A missing number is no error
// and reads as 0, the same as a 0 that was sent.
struct ToC_INIT : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_INIT";
    std::optional<P_PlayerStatsData> myData;
    std::string nickName;
    std::int8_t feverEffect = 0;
    std::int64_t gold = 0;
    std::int64_t crown = 0;  // trophies
    std::int64_t bestCrown = 0;
    int chgCrown = 0;
    int dailyBonusTicket = 0;
    int superBonusTicket = 0;
    int milestoneComIdx = 0;
    int milestoneRwdIdx = 0;
    std::int64_t adFreeGoldresetTm = 0;
    std::int64_t freeChargeBooster = 0;
    // An ordered_map rather than a std::map, so products stay in the order the server lists them.
    // Lookup by key is a linear search, and two maps with the same products in a different order
    // do not compare equal.
    std::optional<nlohmann::ordered_map<std::string, P_Price>> cashProductDatas;
    std::string country;
    std::string userPic;
    std::int64_t dailyBonusLeftChargeTm = 0;
    std::int64_t inviteUserId = 0;
    std::int8_t nickNameChangeFlag = 0;
    std::int64_t energy = 0;
    std::int8_t newMail = 0;
    std::int8_t pushOnOff = 0;
    std::int8_t nightPushOnOff = 0;
    std::int64_t todayBoosterResetTm = 0;
    std::int64_t dailyMissionResetTm = 0;
    std::int64_t legendLegueResetTm = 0;
    int seasonNum = 0;
    std::optional<std::vector<P_TodayBoosterData>> tbDatas;
    std::int8_t reviewPopup = 0;
    std::optional<std::vector<P_Mission>> dailyMissionDatas;
    // Values must be sent as text even when they look like numbers: {"x": 5} fails the reply at
    // configDatas["x"], while {"x": "5"} is read.
    std::optional<std::map<std::string, std::string>> configDatas;
    int guildId = 0;
    std::int8_t guildNum = 0;
    int freeEnergyCnt = 0;
    std::int64_t freeEnergyCntResetTm = 0;
    int adViewCount = 0;
    std::int64_t time = 0;  // server time, seconds since 1970
    // A real bool, unlike the 8-bit flags above such as pushOnOff: it needs true or false on the
    // wire, and a 1 would fail the whole reply.
    bool adViewCountMsn = false;
    bool newGuildChat = false;
    int kickOutGuildId = 0;
    std::int64_t resetTm = 0;
    std::optional<P_TodayLeagueData> myTLData;
    std::int64_t todayLeagueEndTm = 0;
    std::int8_t dayOfWeek = 0;
    // Nothing here fixes the length of this list, so check both that it is present and that an
    // index is in range.
    std::optional<std::vector<int>> tlRwdFlag;
    int todayPurSuperBonusTicket = 0;
    int todayFreeDailyBonusTicketAd = 0;
    bool operator==(const ToC_INIT&) const = default;
};
void Fields(auto& v, ToC_INIT& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("myData", r.myData);
    v("nickName", r.nickName);
    v("feverEffect", r.feverEffect);
    v("gold", r.gold);
    v("crown", r.crown);
    v("bestCrown", r.bestCrown);
    v("chgCrown", r.chgCrown);
    v("dailyBonusTicket", r.dailyBonusTicket);
    v("superBonusTicket", r.superBonusTicket);
    v("milestoneComIdx", r.milestoneComIdx);
    v("milestoneRwdIdx", r.milestoneRwdIdx);
    // Keys such as this one and legendLegueResetTm are used exactly as the wire spells them.
    // Tidying the spelling would raise no error: the key would just not be found and the time
    // would stay 0.
    v("adFreeGoldresetTm", r.adFreeGoldresetTm);
    v("freeChargeBooster", r.freeChargeBooster);
    v("cashProductDatas", r.cashProductDatas);
    v("country", r.country);
    v("userPic", r.userPic);
    v("dailyBonusLeftChargeTm", r.dailyBonusLeftChargeTm);
    v("inviteUserId", r.inviteUserId);
    v("nickNameChangeFlag", r.nickNameChangeFlag);
    v("energy", r.energy);
    v("newMail", r.newMail);
    v("pushOnOff", r.pushOnOff);
    v("nightPushOnOff", r.nightPushOnOff);
    v("todayBoosterResetTm", r.todayBoosterResetTm);
    v("dailyMissionResetTm", r.dailyMissionResetTm);
    v("legendLegueResetTm", r.legendLegueResetTm);
    v("seasonNum", r.seasonNum);
    v("tbDatas", r.tbDatas);
    v("reviewPopup", r.reviewPopup);
    v("dailyMissionDatas", r.dailyMissionDatas);
    v("configDatas", r.configDatas);
    v("guildId", r.guildId);
    v("guildNum", r.guildNum);
    v("freeEnergyCnt", r.freeEnergyCnt);
    v("freeEnergyCntResetTm", r.freeEnergyCntResetTm);
    v("adViewCount", r.adViewCount);
    v("time", r.time);
    v("adViewCountMsn", r.adViewCountMsn);
    v("newGuildChat", r.newGuildChat);
    v("kickOutGuildId", r.kickOutGuildId);
    v("resetTm", r.resetTm);
    v("myTLData", r.myTLData);
    v("todayLeagueEndTm", r.todayLeagueEndTm);
    v("dayOfWeek", r.dayOfWeek);
    v("tlRwdFlag", r.tlRwdFlag);
    v("todayPurSuperBonusTicket", r.todayPurSuperBonusTicket);
    v("todayFreeDailyBonusTicketAd", r.todayFreeDailyBonusTicketAd);
}

// ---- refresh ----

struct ToS_REFRESH : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_REFRESH";
    bool operator==(const ToS_REFRESH&) const = default;
};
void Fields(auto& v, ToS_REFRESH& r) { Fields(v, static_cast<ToS_PACKETBASE&>(r)); }

// The same body as ToS_REFRESH; only className tells the two requests apart.
struct ToS_REFRESH_TIME : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_REFRESH_TIME";
    bool operator==(const ToS_REFRESH_TIME&) const = default;
};
void Fields(auto& v, ToS_REFRESH_TIME& r) { Fields(v, static_cast<ToS_PACKETBASE&>(r)); }

// Carries part of what ToC_INIT does: gold, energy, time, configDatas and cashProductDatas, for
// example, are not in it. Code that updates start-up data from this reply must leave those values
// as they are instead of resetting them.
struct ToC_REFRESH : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_REFRESH";
    int dailyBonusTicket = 0;
    int superBonusTicket = 0;
    int milestoneComIdx = 0;
    int milestoneRwdIdx = 0;
    std::int64_t freeChargeBooster = 0;
    std::int64_t dailyBonusLeftChargeTm = 0;
    std::int64_t inviteUserId = 0;
    std::int8_t nickNameChangeFlag = 0;
    std::int64_t todayBossterResetTm = 0;  // spelt so in this reply, unlike ToC_INIT's
    std::int64_t dailyMissionResetTm = 0;
    std::int64_t legendLegueResetTm = 0;
    int seasonNum = 0;
    // Optional like the other lists here, so a refresh without this key can be told from one that
    // sends an empty list.
    std::optional<std::vector<P_TodayBoosterData>> tbDatas;
    std::optional<std::vector<P_Mission>> dailyMissionDatas;
    std::optional<P_PlayerStatsData> myData;
    std::int8_t newMail = 0;
    std::int64_t bestCrown = 0;
    int guildId = 0;
    std::int8_t guildNum = 0;
    int freeEnergyCnt = 0;
    std::int64_t freeEnergyCntResetTm = 0;
    int adViewCount = 0;
    std::int64_t adFreeGoldresetTm = 0;
    bool adViewCountMsn = false;
    std::int8_t feverEffect = 0;
    std::int64_t resetTm = 0;
    std::optional<P_TodayLeagueData> myTLData;
    std::int64_t todayLeagueEndTm = 0;
    std::int8_t dayOfWeek = 0;
    std::optional<std::vector<int>> tlRwdFlag;
    int todayPurSuperBonusTicket = 0;
    int todayFreeDailyBonusTicketAd = 0;
    bool operator==(const ToC_REFRESH&) const = default;
};
void Fields(auto& v, ToC_REFRESH& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("dailyBonusTicket", r.dailyBonusTicket);
    v("superBonusTicket", r.superBonusTicket);
    v("milestoneComIdx", r.milestoneComIdx);
    v("milestoneRwdIdx", r.milestoneRwdIdx);
    v("freeChargeBooster", r.freeChargeBooster);
    v("dailyBonusLeftChargeTm", r.dailyBonusLeftChargeTm);
    v("inviteUserId", r.inviteUserId);
    v("nickNameChangeFlag", r.nickNameChangeFlag);
    // This key and ToC_INIT's "todayBoosterResetTm" are not interchangeable. Using one in place of
    // the other would leave the field at 0 without a failure, since unknown keys are ignored and
    // missing ones allowed.
    v("todayBossterResetTm", r.todayBossterResetTm);
    v("dailyMissionResetTm", r.dailyMissionResetTm);
    v("legendLegueResetTm", r.legendLegueResetTm);
    v("seasonNum", r.seasonNum);
    v("tbDatas", r.tbDatas);
    v("dailyMissionDatas", r.dailyMissionDatas);
    v("myData", r.myData);
    v("newMail", r.newMail);
    v("bestCrown", r.bestCrown);
    v("guildId", r.guildId);
    v("guildNum", r.guildNum);
    v("freeEnergyCnt", r.freeEnergyCnt);
    v("freeEnergyCntResetTm", r.freeEnergyCntResetTm);
    v("adViewCount", r.adViewCount);
    v("adFreeGoldresetTm", r.adFreeGoldresetTm);
    v("adViewCountMsn", r.adViewCountMsn);
    v("feverEffect", r.feverEffect);
    v("resetTm", r.resetTm);
    v("myTLData", r.myTLData);
    v("todayLeagueEndTm", r.todayLeagueEndTm);
    v("dayOfWeek", r.dayOfWeek);
    v("tlRwdFlag", r.tlRwdFlag);
    v("todayPurSuperBonusTicket", r.todayPurSuperBonusTicket);
    v("todayFreeDailyBonusTicketAd", r.todayFreeDailyBonusTicketAd);
}

// Although small, it still takes the base lists, so a time reply can also bring characterList or
// boosterList.
struct ToC_REFRESH_TIME : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_REFRESH_TIME";
    std::int64_t time = 0;  // server time, seconds since 1970
    bool operator==(const ToC_REFRESH_TIME&) const = default;
};
void Fields(auto& v, ToC_REFRESH_TIME& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("time", r.time);
}

// ---- errors ----

struct ToC_ERROR {
    static constexpr std::string_view className = "ToC_ERROR";
    // {"errorPopup": {}} gives a present popup with empty texts, while a missing or null key gives
    // none; a handler has to cope with both.
    std::optional<P_Popup> errorPopup;
    bool operator==(const ToC_ERROR&) const = default;
};
// No base call here: ToC_ERROR stands alone, so character or booster lists in an error reply would
// be ignored as unknown keys.
void Fields(auto& v, ToC_ERROR& r) { v("errorPopup", r.errorPopup); }

} // namespace Brindle
