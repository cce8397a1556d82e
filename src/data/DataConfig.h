#pragma once

#include <span>
#include <string>

namespace Brindle {

// One configuration value by key.
class DataConfig {
public:
    static constexpr size_t kColumnCount = 2;
    // One cell per column, in column order.
    explicit DataConfig(std::span<const std::string> cells);

    std::string id;
    std::string value;
};

} // namespace Brindle
