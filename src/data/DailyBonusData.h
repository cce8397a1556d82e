#pragma once

#include <span>
#include <string>

namespace Brindle {

// One slot of the daily or super bonus roulette.
class DailyBonusData {
public:
    static constexpr size_t kColumnCount = 5;
    // One cell per column, in column order.
    explicit DailyBonusData(std::span<const std::string> cells);

    int id = 0;
    std::string type;  // "DAILY" or "SUPER"
    int grade = 0;
    int percent = 0;
    std::string reward;
};

} // namespace Brindle
