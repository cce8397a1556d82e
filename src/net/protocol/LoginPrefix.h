#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

// The plain 10 bytes in front of the ciphertext of the game login, the game reconnect and the
// community login: the 2-byte game code, then the user id as a signed 64-bit LE integer.
namespace LoginPrefix {
inline constexpr std::size_t size = 10;
inline constexpr std::string_view gameCode = "VX";

// Nothing when the game code is not 2 bytes or the user id is not a decimal 64-bit integer.
std::optional<std::array<std::uint8_t, size>> Build(std::string_view code, std::string_view userId);

// Prefix followed by the ciphertext: the body of a login frame.
std::optional<std::vector<std::uint8_t>> Prepend(std::string_view code, std::string_view userId,
                                                 std::span<const std::uint8_t> cipherText);

struct Parsed {
    std::string code;
    std::int64_t userId = 0;
    std::span<const std::uint8_t> rest; // the ciphertext, inside the parsed body
};
// For the receiving side (the loopback servers): nothing when the body is shorter than the prefix.
std::optional<Parsed> Parse(std::span<const std::uint8_t> body);
} // namespace LoginPrefix

} // namespace Brindle
