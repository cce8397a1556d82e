#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Brindle::Base {

// ASCII white space: space, \t, \n, \v, \f, \r.
constexpr bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The text with its ASCII capitals in lower case; every other byte as it is.
std::string LowerAscii(std::string_view text);

// The text without the ASCII white space at either end.
std::string_view TrimBlanks(std::string_view text);

// Every piece between separators, empty ones included: "a,,b" gives "a", "", "b"; "" gives one "".
std::vector<std::string_view> SplitText(std::string_view text, char separator);

}  // namespace Brindle::Base
