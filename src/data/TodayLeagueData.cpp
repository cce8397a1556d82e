/*
 * Copies one table row into twelve text fields by fixed column position, after RequireCells has
 * been given the expected count; no cell is parsed, so numbers and times stay strings.
 */
#include "data/TodayLeagueData.h"

#include "data/DataTable.h"

namespace Brindle {

TodayLeagueData::TodayLeagueData(std::span<const std::string> cells) {
    DataTable::RequireCells(cells, kColumnCount, "TodayLeagueData");
    ID = cells[0];
    RANKING_TYPE = cells[1];
    PLAYER_MAX = cells[2];
    CREATE_TIME_MIN = cells[3];
    CREATE_TIME_MAX = cells[4];
    DURATION = cells[5];
    END_TIME_MAX = cells[6];
    JOIN_PLAYTIME_MIN = cells[7];
    REWARD_GOLD_MAX = cells[8];
    REWARD_GOLD_MIN = cells[9];
    LEAGUE_TITLE = cells[10];
    LEAGUE_DESC = cells[11];
}

} // namespace Brindle
