#pragma once

#include <span>
#include <string>

namespace Brindle {

// A booster: a named character whose action reshapes the board.
class BoosterAssetData {
public:
    static constexpr size_t kColumnCount = 11;
    // One cell per column, in column order.
    explicit BoosterAssetData(std::span<const std::string> cells);

    std::string id;
    int rating = 0;  // trophies from which the booster is open
    int price = 0;   // 0 marks an advert booster
    std::string name;
    std::string tier;
    std::string hidden;
    int cost = 0;    // charge cost in a match
    int sort = 0;
    std::string attr_5;
    std::string attr_6;

    bool IsAdBooster() const;
    int GetTierIndex() const;
};

} // namespace Brindle
