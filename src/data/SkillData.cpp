/*
 * Fills one skill from the cells of a table row by position, after the cell count is checked.
 */
#include "data/SkillData.h"

#include "data/DataTable.h"

namespace Brindle {

SkillData::SkillData(std::span<const std::string> cells) {
    DataTable::RequireCells(cells, kColumnCount, "SkillData");
    id = cells[0];
    type = cells[1];
    value = DataTable::ParseInt(cells[2]);
    text_name = cells[3];
    text_desc = cells[4];
}

} // namespace Brindle
