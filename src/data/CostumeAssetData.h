#pragma once

#include <span>
#include <string>

namespace Brindle {

// A costume of a character ("C001_C1" is the default costume).
class CostumeAssetData {
public:
    static constexpr size_t kColumnCount = 5;
    // One cell per column, in column order.
    explicit CostumeAssetData(std::span<const std::string> cells);

    std::string id;
    std::string name;
    bool isBase = false;
    bool isCash = false;
    int requireTrophy = 0;
    int price = 0;  // the price column is not read
    std::string ability;
};

} // namespace Brindle
