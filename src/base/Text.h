#pragma once

#include <string_view>
#include <vector>

namespace Brindle::Base {

// ASCII white space: space, \t, \n, \v, \f, \r.
constexpr bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The text without the ASCII white space at either end.
std::string_view TrimBlanks(std::string_view text);

// Every piece between separators, empty ones included: "a,,b" gives "a", "", "b"; "" gives one "".
std::vector<std::string_view> SplitText(std::string_view text, char separator);

}  // namespace Brindle::Base
