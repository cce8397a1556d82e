#pragma once

#include <span>
#include <string>

namespace Brindle {

// A built-in opponent profile of the offline matches against the bot.
class DummyFrindData {
public:
    static constexpr size_t kColumnCount = 4;
    // One cell per column, in column order.
    explicit DummyFrindData(std::span<const std::string> cells);

    int id = 0;
    std::string name;
    std::string country;
    std::string profile;
};

} // namespace Brindle
