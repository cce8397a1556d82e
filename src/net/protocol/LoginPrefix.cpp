/*
 * Writes and reads the plain prefix that precedes a login's ciphertext. Build lays out the code
 * and the user id, Prepend joins that to the ciphertext, and Parse reverses it on the receiving
 * side.
 */
#include "net/protocol/LoginPrefix.h"

#include "base/Numbers.h"

namespace Brindle {

std::optional<std::array<std::uint8_t, LoginPrefix::size>> LoginPrefix::Build(std::string_view code,
                                                                             std::string_view userId) {
    if (code.size() != 2) return std::nullopt;
    const std::optional<std::int64_t> id = Base::TryParseInt64(userId, Base::kExactNumber);
    if (!id) return std::nullopt;
    std::array<std::uint8_t, size> out{};
    out[0] = static_cast<std::uint8_t>(code[0]);
    out[1] = static_cast<std::uint8_t>(code[1]);
    // Shifting the unsigned form takes negative ids as two's complement: -2 becomes FE and seven
    // FF bytes, and Parse restores it.
    const auto u = static_cast<std::uint64_t>(*id);
    // Lowest byte first: id 258 is stored as 02 01 and six zero bytes.
    for (int i = 0; i < 8; ++i) out[2 + i] = static_cast<std::uint8_t>(u >> (8 * i));
    return out;
}

std::optional<std::vector<std::uint8_t>> LoginPrefix::Prepend(std::string_view code, std::string_view userId,
                                                              std::span<const std::uint8_t> cipherText) {
    auto prefix = Build(code, userId);
    if (!prefix) return std::nullopt;
    std::vector<std::uint8_t> body(prefix->begin(), prefix->end());
    body.insert(body.end(), cipherText.begin(), cipherText.end());
    return body;
}

std::optional<LoginPrefix::Parsed> LoginPrefix::Parse(std::span<const std::uint8_t> body) {
    if (body.size() < size) return std::nullopt;
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= std::uint64_t(body[2 + i]) << (8 * i);
    // The code is copied but not compared with gameCode. The rest is a view, so the parsed body
    // must outlive the result; it is empty for a body of exactly 10 bytes.
    return Parsed{std::string{static_cast<char>(body[0]), static_cast<char>(body[1])},
                  static_cast<std::int64_t>(u), body.subspan(size)};
}

} // namespace Brindle
