/*
 * Builds a character from one table row; the trophy and price cells are a kind and a number, so
 * "TROPHY:300" is stored as 300.
 */
#include "data/CharacterAssetData.h"

#include "data/DataTable.h"

namespace Brindle {

CharacterAssetData::CharacterAssetData(std::span<const std::string> cells) {
    DataTable::RequireCells(cells, kColumnCount, "CharacterAssetData");
    id = cells[0];
    name = cells[1];
    requireTrophy = DataTable::ParseKindNumber(cells[2]);
    energy = DataTable::ParseInt(cells[3]);
    price = DataTable::ParseKindNumber(cells[4]);
    skill1 = cells[5];
    skill2 = cells[6];
    use = cells[7];
}

} // namespace Brindle
