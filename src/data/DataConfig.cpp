/*
 * Copies a key and its value from a row of exactly two cells.
 */
#include "data/DataConfig.h"

#include "data/DataTable.h"

namespace Brindle {

DataConfig::DataConfig(std::span<const std::string> cells) {
    DataTable::RequireCells(cells, kColumnCount, "DataConfig");
    id = cells[0];
    value = cells[1];
}

} // namespace Brindle
