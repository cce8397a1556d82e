#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Brindle::Base {

// What a placeholder without a value, or a brace out of place, does to the whole text.
enum class PlaceholderMiss {
    Fail,  // no text at all
    Keep,  // those placeholders and braces stay as written
};

// Fills "{0}", "{1}" ... with the values by index; "{{" and "}}" stand for single braces, and a
// format part after "," or ":" inside the braces is ignored ("{0:D3}" takes value 0 as it is).
// Null only with PlaceholderMiss::Fail, when a placeholder has no value or a brace is out of place.
std::optional<std::string> FillPlaceholders(std::string_view text, std::span<const std::string> values,
                                            PlaceholderMiss miss);

}  // namespace Brindle::Base
