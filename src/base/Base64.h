#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle::Base {

// Standard alphabet, "=" padding, no line breaks.
std::string Base64Encode(const std::uint8_t* bytes, std::size_t count);
inline std::string Base64Encode(std::span<const std::uint8_t> bytes) { return Base64Encode(bytes.data(), bytes.size()); }
inline std::string Base64Encode(std::string_view bytes) {
    return Base64Encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Standard Base64 with "=" padding; white space between the characters is skipped. Null for any
// other text (a foreign character, a broken group, padding in the middle); "" gives no bytes.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);
// Base64Decode, the bytes as a string.
std::optional<std::string> Base64DecodeText(std::string_view text);

}  // namespace Brindle::Base
