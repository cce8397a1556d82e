#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BrindleCore {

// Integer text as the data and the game server write it: optional white space around an optional
// sign and decimal digits, within the 32-bit range. Anything else is no integer.
std::optional<int> TryParseInt(std::string_view text);

// TryParseInt, or 0 when the text is no integer.
inline int ParseIntOrZero(std::string_view text) { return TryParseInt(text).value_or(0); }

// The parts of a text split at every comma (an empty text is one empty part).
std::vector<std::string_view> SplitAtCommas(std::string_view text);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

}  // namespace BrindleCore
