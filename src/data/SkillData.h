#pragma once

#include <span>
#include <string>

namespace Brindle {

// One skill.
class SkillData {
public:
    static constexpr size_t kColumnCount = 5;
    // One cell per column, in column order.
    explicit SkillData(std::span<const std::string> cells);

    std::string id;
    std::string type;
    int value = 0;
    std::string text_name;
    std::string text_desc;
};

} // namespace Brindle
