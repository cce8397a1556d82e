#pragma once

#include <span>
#include <string>

namespace Brindle {

// One offer of today's boosters in the shop.
class TodaysBoosterData {
public:
    static constexpr size_t kColumnCount = 6;
    // One cell per column, in column order.
    explicit TodaysBoosterData(std::span<const std::string> cells);

    std::string id;
    int discountRate = 0;
    int price = 0;
    int buyCountMax = 0;
    std::string product;  // "BOOSTER:BST_003*2" or "BOOSTER:SR*1"
    std::string boosterId;  // a booster id or a grade
    int boosterCount = 0;
    int type = 0;  // 0 a named booster, 1 a random booster of the grade in boosterId

    int GetTierIndex() const;
};

} // namespace Brindle
