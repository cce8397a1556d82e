#pragma once

#include <span>
#include <string>

namespace Brindle {

// One weekday of the daily league; every column is kept as text.
class TodayLeagueData {
public:
    static constexpr size_t kColumnCount = 12;
    // One cell per column, in column order.
    explicit TodayLeagueData(std::span<const std::string> cells);

    std::string ID;  // weekday name, "SUN" to "SAT"
    std::string RANKING_TYPE;
    std::string PLAYER_MAX;
    std::string CREATE_TIME_MIN;
    std::string CREATE_TIME_MAX;
    std::string DURATION;
    std::string END_TIME_MAX;
    std::string JOIN_PLAYTIME_MIN;
    std::string REWARD_GOLD_MAX;
    std::string REWARD_GOLD_MIN;
    std::string LEAGUE_TITLE;
    std::string LEAGUE_DESC;
};

} // namespace Brindle
