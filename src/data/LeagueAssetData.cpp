/*
 * Fills one league row from text cells by position; trophy comes from the second cell, before
 * leagueName, unlike the declaration order.
 */
#include "data/LeagueAssetData.h"

#include "data/DataTable.h"

namespace Brindle {

LeagueAssetData::LeagueAssetData(std::span<const std::string> cells) {
    DataTable::RequireCells(cells, kColumnCount, "LeagueAssetData");
    id = cells[0];
    trophy = DataTable::ParseInt(cells[1]);
    leagueName = cells[2];
    icon = cells[3];
    gameMode_a = cells[4];
    gameMode_b = cells[5];
}

} // namespace Brindle
