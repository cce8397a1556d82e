/*
 * Builds one reward band from a table row, checking the cell count before any column is read.
 */
#include "data/RankRewardData.h"

#include "data/DataTable.h"

namespace Brindle {

RankRewardData::RankRewardData(std::span<const std::string> cells) {
    DataTable::RequireCells(cells, kColumnCount, "RankRewardData");
    id = cells[0];
    rankMin = DataTable::ParseInt(cells[1]);
    rankMax = DataTable::ParseInt(cells[2]);
    reward = cells[3];
}

} // namespace Brindle
