#pragma once

#include <span>
#include <string>

namespace Brindle {

// One reward band of the legend league.
class RankRewardData {
public:
    static constexpr size_t kColumnCount = 4;
    // One cell per column, in column order.
    explicit RankRewardData(std::span<const std::string> cells);

    std::string id;
    int rankMin = 0;
    int rankMax = 0;
    std::string reward;
};

} // namespace Brindle
