/*
 * Builds a roulette slot from one table row of exactly five cells; number cells that do not parse
 * become 0.
 */
#include "data/DailyBonusData.h"

#include "data/DataTable.h"

namespace Brindle {

DailyBonusData::DailyBonusData(std::span<const std::string> cells) {
    DataTable::RequireCells(cells, kColumnCount, "DailyBonusData");
    id = DataTable::ParseInt(cells[0]);
    type = cells[1];
    grade = DataTable::ParseInt(cells[2]);
    percent = DataTable::ParseInt(cells[3]);
    reward = cells[4];
}

} // namespace Brindle
