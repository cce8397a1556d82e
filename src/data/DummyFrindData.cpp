/*
 * Builds an opponent profile from one table row of exactly four cells; only the id is numeric.
 */
#include "data/DummyFrindData.h"

#include "data/DataTable.h"

namespace Brindle {

DummyFrindData::DummyFrindData(std::span<const std::string> cells) {
    DataTable::RequireCells(cells, kColumnCount, "DummyFrindData");
    id = DataTable::ParseInt(cells[0]);
    name = cells[1];
    country = cells[2];
    profile = cells[3];
}

} // namespace Brindle
