#pragma once

#include <span>
#include <string>

namespace Brindle {

// One league; the rows stand in rising order of their thresholds.
class LeagueAssetData {
public:
    static constexpr size_t kColumnCount = 6;
    // One cell per column, in column order.
    explicit LeagueAssetData(std::span<const std::string> cells);

    std::string id;
    std::string leagueName;
    int trophy = 0;
    std::string icon;
    std::string gameMode_a;
    std::string gameMode_b;
};

} // namespace Brindle
