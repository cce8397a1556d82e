#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BrindleCore {

// Standard alphabet, "=" padding, no line breaks.
std::string Base64Encode(const std::uint8_t* bytes, std::size_t count);
inline std::string Base64Encode(const std::vector<std::uint8_t>& bytes) { return Base64Encode(bytes.data(), bytes.size()); }

// Standard Base64; white space between the characters is skipped. Null for any other text.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace BrindleCore
