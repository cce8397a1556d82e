#pragma once

// Records nested in the web server's replies that the player state keeps. They are plain data with
// the wire's field names; the web client reads them from the reply JSON (a missing key leaves the
// field at zero, false or empty) and hands them to GameData's parsers.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Brindle {

struct P_PlayerStatsData {
    std::int64_t userId = 0;
    std::string nickName;
    std::int64_t crown = 0;  // trophies
    std::int64_t gameTm = 0;
    int gameCnt = 0;
    int winCnt = 0;
    std::int64_t bestScore = 0;
    int averageScore = 0;
    int bestStraightWinCnt = 0;
    int StraightWinCnt = 0;
    int StraightLoseCnt = 0;
    int useItemCnt = 0;
    int rank = 0;
    std::string userpic;  // a costume id or a picture address
    std::string country;
    std::string guildName;
};

struct P_Price {
    std::string price;    // "FREE", "SOLD_OUT", "GOLD:300", "CASH:USD#0.99"
    std::string product;  // reward string of what is bought
    std::string text;
};

struct P_LinkPlatformStatus {
    std::int8_t platformType = 0;
    int linkState = 0;  // 0 = accepted
};

struct P_TodayLeagueData {
    std::int64_t userId = 0;
    std::string country;
    std::string nickName;
    std::string userPic;
    int rank = 0;
    int leaguePoint = 0;
    int rewardGold = 0;
    std::string guildName;
};

struct P_Mission {
    std::string missionId;
    std::int64_t prog = 0;
    std::int64_t goal = 0;
    int winCnt = 0;
};

struct P_TodayBoosterData {
    std::string TBId;
    int discountRate = 0;
    int price = 0;
    int buyCount = 0;
};

struct P_Mailbox {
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
    std::vector<std::string> etc;
};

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
};

struct P_LegendLeagueData {
    int season = 0;
    std::int64_t trophy = 0;
    int rank = 0;
};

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
};

struct P_GuildMemberData {
    std::int8_t guildNum = 0;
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
};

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
    std::map<std::string, P_GuildMemberData> guildMembers;  // keyed by user id in decimal
};

// Kind of today's league and the state of one weekday of it (the today's-league screen uses them).
enum class TodayLeagueType { SCORE = 0, WIN = 1, STREAK = 2 };
enum class TodayLeagueState { NULL_STATE = -1, CAN_REWARD = 0, GOT_REWARD = 1, PLAYING_LEAGUE = 2 };

} // namespace Brindle
