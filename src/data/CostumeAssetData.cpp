/*
 * Builds a costume from one table row, requiring five cells but reading only three.
 */
#include "data/CostumeAssetData.h"

#include "data/DataTable.h"

namespace Brindle {

CostumeAssetData::CostumeAssetData(std::span<const std::string> cells) {
    DataTable::RequireCells(cells, kColumnCount, "CostumeAssetData");
    id = cells[0];
    name = cells[1];
    ability = cells[4];
}

} // namespace Brindle
