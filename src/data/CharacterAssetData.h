#pragma once

#include <span>
#include <string>

namespace Brindle {

// A playable character.
class CharacterAssetData {
public:
    static constexpr size_t kColumnCount = 8;
    // One cell per column, in column order.
    explicit CharacterAssetData(std::span<const std::string> cells);

    std::string id;
    std::string name;
    int requireTrophy = 0;
    int energy = 0;
    int price = 0;
    std::string skill1;
    std::string skill2;
    std::string use;  // "Y" when released
};

} // namespace Brindle
