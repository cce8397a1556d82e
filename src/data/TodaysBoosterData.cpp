/*
 * Reads one shop row, skipping column 1, and splits its product text into a booster id or grade, a
 * count and a type.
 */
#include "data/TodaysBoosterData.h"

#include "data/DataTable.h"

namespace Brindle {

TodaysBoosterData::TodaysBoosterData(std::span<const std::string> cells) {
    DataTable::RequireCells(cells, kColumnCount, "TodaysBoosterData");
    id = cells[0];
    discountRate = DataTable::ParseInt(cells[2]);
    price = DataTable::ParseInt(cells[3]);
    buyCountMax = DataTable::ParseInt(cells[4]);
    product = cells[5];
    // "BOOSTER:SR*1" leaves "SR*1" after the colon, then id "SR" and count 1; without a star both
    // keep their defaults.
    const size_t colon = product.find(':');
    const std::string part = colon == std::string::npos ? std::string() : product.substr(colon + 1);
    const size_t star = part.find('*');
    if (star != std::string::npos) {
        boosterId = part.substr(0, star);
        boosterCount = DataTable::ParseInt(part.substr(star + 1));
    }
    type = part.rfind("BST_", 0) == 0 ? 0 : 1;
}

int TodaysBoosterData::GetTierIndex() const {
    if (boosterId == "R") return 2;
    if (boosterId == "SR") return 3;
    if (boosterId == "SSR") return 4;
    return 1;
}

} // namespace Brindle
