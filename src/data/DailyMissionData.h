#pragma once

#include <span>
#include <string>
#include <array>
namespace Brindle {

// One daily mission with three step goals and their rewards.
class DailyMissionData {
public:
    static constexpr size_t kColumnCount = 10;
    // One cell per column, in column order.
    explicit DailyMissionData(std::span<const std::string> cells);

    std::string id;
    std::string day;
    std::string type;  // "STREAK" for a win-streak mission
    std::array<int, 3> value{};
    std::array<std::string, 3> reward;
    std::string title;
};

} // namespace Brindle
