#pragma once

#include <span>
#include <string>

namespace Brindle {

// One step of the milestone road; rows in rising order of rating.
class MilestoneAssetData {
public:
    static constexpr size_t kColumnCount = 5;
    // One cell per column, in column order.
    explicit MilestoneAssetData(std::span<const std::string> cells);

    int id = 0;
    int rating = 0;
    std::string left_icon;
    std::string right_icon;
    std::string reward;
};

} // namespace Brindle
