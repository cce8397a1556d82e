/*
 * Holds the data exchanged around a match, from the chosen character and booster, through the
 * server address and key, to the end-of-match reply that refreshes crowns, gold, missions and
 * league standing together. The ranking and league replies carry optional lists of P_ rows, so a
 * reader must tell a missing list from an empty one. Each Fields overload passes the base first
 * and then the members in the order of their declaration. League fields recur with the same names
 * and types in several replies, which lets one piece of code read them from any of these.
 */
#pragma once
// Request and reply records of the match and ranking commands: today's game mode, the game server
// of a match, the end-of-match report, player rankings, the legend-league history, the hall of fame
// and today's league with its reward.
#include "net/web/records/WebRecords.h"

namespace Brindle {

BRINDLE_WEB_BASE_ONLY_RECORD(ToS_FIND_TODAY_GAME_MODE, ToS_PACKETBASE)

struct ToC_FIND_TODAY_GAME_MODE : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_FIND_TODAY_GAME_MODE";
    std::string todayGameMode;
    bool operator==(const ToC_FIND_TODAY_GAME_MODE&) const = default;
};
void Fields(auto& v, ToC_FIND_TODAY_GAME_MODE& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("todayGameMode", r.todayGameMode);
}

struct ToS_FIND_GAME_SERVER : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_FIND_GAME_SERVER";
    std::string myCharacterId;
    std::string myBoosterId;
    // Emptiness is itself the signal, so leave the string empty for a normal match and do not put
    // in a placeholder word.
    std::string todayGameMode;  // empty unless today's mode is asked for
    bool operator==(const ToS_FIND_GAME_SERVER&) const = default;
};
void Fields(auto& v, ToS_FIND_GAME_SERVER& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("myCharacterId", r.myCharacterId);
    v("myBoosterId", r.myBoosterId);
    v("todayGameMode", r.todayGameMode);
}

struct ToC_FIND_GAME_SERVER : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_FIND_GAME_SERVER";
    // SplitHostPort in ServerAddress.h takes text of this form apart: "[::1]:7000" gives the host
    // ::1 and the port 7000.
    std::string gameSvrAddr;  // host ":" port
    // Arrives together with the address, so use the two as a pair and never mix values from
    // different replies.
    std::string gameSvrKey;   // the game link's body-cipher key
    std::string todayGameMode;
    int result = 0;  // not read
    bool operator==(const ToC_FIND_GAME_SERVER&) const = default;
};
void Fields(auto& v, ToC_FIND_GAME_SERVER& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("gameSvrAddr", r.gameSvrAddr);
    v("gameSvrKey", r.gameSvrKey);
    v("todayGameMode", r.todayGameMode);
    v("result", r.result);
}

// The only score in this request is the tutorial one. Crowns and gold are not reported here but
// come back in ToC_END_GAME.
struct ToS_END_GAME : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_END_GAME";
    std::string matchUserNickName;
    std::string matchUserCharacterId;
    std::int8_t tutorial = 0;  // 1 while the tutorial runs
    int tutoMyScore = 0;
    bool operator==(const ToS_END_GAME&) const = default;
};
void Fields(auto& v, ToS_END_GAME& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("matchUserNickName", r.matchUserNickName);
    v("matchUserCharacterId", r.matchUserCharacterId);
    v("tutorial", r.tutorial);
    // Passed on whether or not tutorial is 1, since Fields lists every member without a condition.
    v("tutoMyScore", r.tutoMyScore);
}

struct ToC_END_GAME : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_END_GAME";
    int chgCrown = 0;
    // The cur fields are 64-bit while the chg fields are int. Keep totals in 64 bits: 3000000000
    // does not fit into a 32-bit int.
    std::int64_t curCrown = 0;
    std::int64_t bestCrown = 0;
    int myRank = 0;  // not read
    int chgGold = 0;
    std::int64_t curGold = 0;
    std::int64_t energy = 0;
    int milestoneComIdx = 0;
    int milestoneRwdIdx = 0;
    std::string useBoosterId;
    // A time in seconds and not a number of boosters, despite the name. It counts from the reply,
    // so it goes stale unless the arrival time is kept with it.
    std::int64_t freeChargeBooster = 0;  // remaining seconds
    std::int8_t feverEffect = 0;         // not read
    // Test for a value before reaching into it; dereferencing an empty optional is undefined
    // behaviour.
    std::optional<P_PlayerStatsData> myData;
    int matchUserCrown = 0;
    int matchUserAddGold = 0;
    // Easy to confuse with useBoosterId: this one is a bool, that one a string, and their names in
    // Fields differ by one letter and the ending.
    bool usedBooster = false;
    std::int8_t newMail = 0;
    int changeRank = 0;
    std::optional<std::vector<std::string>> addResult;  // not read
    std::optional<std::vector<P_Mission>> dailyMissionDatas;
    bool adViewFlag = false;
    std::int8_t dayOfWeek = 0;  // not read
    // This field, tlRwdFlag and todayLeagueEndTm also appear in ToC_TODAYS_LEAGUE_DATA with the
    // same types, so the league state can be refreshed from either reply.
    std::optional<P_TodayLeagueData> myTLData;
    std::optional<std::vector<int>> tlRwdFlag;
    std::int64_t todayLeagueEndTm = 0;  // remaining seconds
    bool operator==(const ToC_END_GAME&) const = default;
};
// The 25 calls follow the order of the declarations, so a forgotten member shows when the two
// lists are laid side by side. The compiler does not report one.
void Fields(auto& v, ToC_END_GAME& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("chgCrown", r.chgCrown);
    v("curCrown", r.curCrown);
    v("bestCrown", r.bestCrown);
    v("myRank", r.myRank);
    v("chgGold", r.chgGold);
    v("curGold", r.curGold);
    v("energy", r.energy);
    v("milestoneComIdx", r.milestoneComIdx);
    v("milestoneRwdIdx", r.milestoneRwdIdx);
    v("useBoosterId", r.useBoosterId);
    v("freeChargeBooster", r.freeChargeBooster);
    v("feverEffect", r.feverEffect);
    v("myData", r.myData);
    v("matchUserCrown", r.matchUserCrown);
    v("matchUserAddGold", r.matchUserAddGold);
    v("usedBooster", r.usedBooster);
    v("newMail", r.newMail);
    v("changeRank", r.changeRank);
    v("addResult", r.addResult);
    v("dailyMissionDatas", r.dailyMissionDatas);
    v("adViewFlag", r.adViewFlag);
    v("dayOfWeek", r.dayOfWeek);
    v("myTLData", r.myTLData);
    v("tlRwdFlag", r.tlRwdFlag);
    v("todayLeagueEndTm", r.todayLeagueEndTm);
}

struct ToS_TOP_RANKING : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_TOP_RANKING";
    std::string country;  // not set
    bool operator==(const ToS_TOP_RANKING&) const = default;
};
void Fields(auto& v, ToS_TOP_RANKING& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("country", r.country);
}

struct ToC_TOP_RANKING : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_TOP_RANKING";
    std::optional<std::vector<P_PlayerStatsData>> leagueWorldRanker;
    // Has its place even though the request leaves country unset. The two lists are separate
    // optionals, so one can be present without the other.
    std::optional<std::vector<P_PlayerStatsData>> leagueLocalRanker;
    bool operator==(const ToC_TOP_RANKING&) const = default;
};
void Fields(auto& v, ToC_TOP_RANKING& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("leagueWorldRanker", r.leagueWorldRanker);
    v("leagueLocalRanker", r.leagueLocalRanker);
}

struct ToS_LEGEND_DATA : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_LEGEND_DATA";
    // 64-bit like reqUserId in the team requests, so an id can pass between them without
    // narrowing.
    std::int64_t reqUserId = 0;
    bool operator==(const ToS_LEGEND_DATA&) const = default;
};
void Fields(auto& v, ToS_LEGEND_DATA& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("reqUserId", r.reqUserId);
}

struct ToC_LEGEND_DATA : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_LEGEND_DATA";
    std::optional<std::vector<P_LegendLeagueData>> LLDatas;
    bool operator==(const ToC_LEGEND_DATA&) const = default;
};
void Fields(auto& v, ToC_LEGEND_DATA& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    // The capitals are part of the name, here as in HOFDatas and TLDatas; a visitor that compares
    // names exactly would not match another spelling.
    v("LLDatas", r.LLDatas);
}

struct ToS_HOF_DATA : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_HOF_DATA";
    int seasonNum = 0;
    bool operator==(const ToS_HOF_DATA&) const = default;
};
void Fields(auto& v, ToS_HOF_DATA& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("seasonNum", r.seasonNum);
}

struct ToC_HOF_DATA : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_HOF_DATA";
    std::optional<std::vector<P_HallOfFameData>> HOFDatas;
    bool operator==(const ToC_HOF_DATA&) const = default;
};
void Fields(auto& v, ToC_HOF_DATA& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("HOFDatas", r.HOFDatas);
}

// Has the same fields as ToS_HOF_DATA, as the two replies also match each other. Being separate
// types with their own className, the commands cannot be mixed up by passing one record for the
// other.
struct ToS_HOF_TOP_RANK : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_HOF_TOP_RANK";
    int seasonNum = 0;
    bool operator==(const ToS_HOF_TOP_RANK&) const = default;
};
void Fields(auto& v, ToS_HOF_TOP_RANK& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("seasonNum", r.seasonNum);
}

struct ToC_HOF_TOP_RANK : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_HOF_TOP_RANK";
    std::optional<std::vector<P_HallOfFameData>> HOFDatas;
    bool operator==(const ToC_HOF_TOP_RANK&) const = default;
};
void Fields(auto& v, ToC_HOF_TOP_RANK& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("HOFDatas", r.HOFDatas);
}

BRINDLE_WEB_BASE_ONLY_RECORD(ToS_TODAYS_LEAGUE_DATA, ToS_PACKETBASE)

struct ToC_TODAYS_LEAGUE_DATA : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_TODAYS_LEAGUE_DATA";
    std::optional<std::vector<P_TodayLeagueData>> TLDatas;
    // A single row of the same type as the elements of TLDatas, but an optional of its own, so it
    // can be present when the list is not.
    std::optional<P_TodayLeagueData> myTLData;
    std::int64_t todayLeagueEndTm = 0;  // remaining seconds
    // Sent as a number and not taken from the size of TLDatas, so do not assume that the two
    // agree.
    int todayLeagueTotCount = 0;
    // A list of ints, despite Flag in the name, so check both its presence and its length before
    // indexing.
    std::optional<std::vector<int>> tlRwdFlag;
    bool operator==(const ToC_TODAYS_LEAGUE_DATA&) const = default;
};
void Fields(auto& v, ToC_TODAYS_LEAGUE_DATA& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("TLDatas", r.TLDatas);
    v("myTLData", r.myTLData);
    v("todayLeagueEndTm", r.todayLeagueEndTm);
    v("todayLeagueTotCount", r.todayLeagueTotCount);
    v("tlRwdFlag", r.tlRwdFlag);
}

BRINDLE_WEB_BASE_ONLY_RECORD(ToS_REWARD_TODAYS_LEAGUE, ToS_PACKETBASE)

struct ToC_REWARD_TODAYS_LEAGUE : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_REWARD_TODAYS_LEAGUE";
    std::optional<std::vector<std::string>> addResult;
    std::int64_t gold = 0;
    // Comes again with the reward, in the same form as in the league data, so a reader can replace
    // its stored list instead of working out the change.
    std::optional<std::vector<int>> tlRwdFlag;
    bool operator==(const ToC_REWARD_TODAYS_LEAGUE&) const = default;
};
void Fields(auto& v, ToC_REWARD_TODAYS_LEAGUE& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("addResult", r.addResult);
    v("gold", r.gold);
    v("tlRwdFlag", r.tlRwdFlag);
}

} // namespace Brindle
