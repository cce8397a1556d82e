/*
 * Builds a daily mission from one table row, rejecting a wrong cell count.
 */
#include "data/DailyMissionData.h"

#include "data/DataTable.h"

namespace Brindle {

DailyMissionData::DailyMissionData(std::span<const std::string> cells) {
    DataTable::RequireCells(cells, kColumnCount, "DailyMissionData");
    id = cells[0];
    day = cells[1];
    type = cells[2];
    // Goals stand in cells 3 to 5 and their rewards in 6 to 8, so i = 1 pairs cells 4 and 7.
    for (size_t i = 0; i < 3; ++i) {
        value[i] = DataTable::ParseInt(cells[3 + i]);
        reward[i] = cells[6 + i];
    }
    title = cells[9];
}

} // namespace Brindle
