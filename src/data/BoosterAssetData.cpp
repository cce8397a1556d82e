/*
 * Builds a booster from one table row; the third cell is not read, and a price cell without a
 * colon gives 0, which makes it an advert booster.
 */
#include "data/BoosterAssetData.h"

#include "data/DataTable.h"

namespace Brindle {

BoosterAssetData::BoosterAssetData(std::span<const std::string> cells) {
    DataTable::RequireCells(cells, kColumnCount, "BoosterAssetData");
    id = cells[0];
    rating = DataTable::ParseKindNumber(cells[1]);
    price = DataTable::ParseKindNumber(cells[3]);
    tier = cells[4];
    hidden = cells[5];
    cost = DataTable::ParseInt(cells[6]);
    name = cells[7];
    sort = DataTable::ParseInt(cells[8]);
    attr_5 = cells[9];
    attr_6 = cells[10];
}

bool BoosterAssetData::IsAdBooster() const { return price == 0; }

int BoosterAssetData::GetTierIndex() const {
    // Tier "N" splits by price, 0 for advert boosters and 1 for the rest; an unknown tier also
    // gives 1.
    if (tier == "N") return price == 0 ? 0 : 1;
    if (tier == "R") return 2;
    if (tier == "SR") return 3;
    if (tier == "SSR") return 4;
    return 1;
}

} // namespace Brindle
