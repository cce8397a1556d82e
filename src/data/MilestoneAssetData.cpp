/*
 * Builds one milestone record from a table row, checking the cell count before it reads columns by
 * fixed position.
 */
#include "data/MilestoneAssetData.h"

#include "data/DataTable.h"

namespace Brindle {

MilestoneAssetData::MilestoneAssetData(std::span<const std::string> cells) {
    DataTable::RequireCells(cells, kColumnCount, "MilestoneAssetData");
    id = DataTable::ParseInt(cells[0]);
    rating = DataTable::ParseInt(cells[1]);
    left_icon = cells[2];
    right_icon = cells[3];
    reward = cells[4];
}

} // namespace Brindle
