/*
 * Converts bytes to Base64 text and back. Decoding first tries DecodeCompact, which takes whole
 * groups of four with no white space; when that fails, Base64Decode starts over with a slower
 * reader that skips white space and decides whether the text is valid. Both readers share one
 * lookup table, in which values from 0 to 63 are data and negative ones are special, and both must
 * accept the same padding.
 */
#include "base/Base64.h"

#include <array>

namespace Brindle::Base {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The three markers are negative so that one sign test separates them from the data values 0 to
// 63.
constexpr std::int8_t kPad = -2;
constexpr std::int8_t kWhite = -3;
constexpr std::int8_t kInvalid = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = kInvalid;
    // The index is cast to unsigned char because plain char may be signed, and a negative index
    // would fall outside the table.
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    table[static_cast<unsigned char>('=')] = kPad;
    for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<unsigned char>(c)] = kWhite;
    return table;
}
constexpr std::array<std::int8_t, 256> kDecode = MakeDecodeTable();
}  // namespace

std::string Base64Encode(const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters. The loop and the
    // tail below fill exactly this length.
    text.resize((count + 2) / 3 * 4);
    char* out = text.data();
    std::size_t i = 0;
    for (; i + 3 <= count; i += 3) {
        const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        *out++ = kAlphabet[(v >> 18) & 63];
        *out++ = kAlphabet[(v >> 12) & 63];
        *out++ = kAlphabet[(v >> 6) & 63];
        *out++ = kAlphabet[v & 63];
    }
    // One or two bytes are left over, and the missing ones count as zero bits. For the two bytes
    // of "Ma" the 6-bit values are 19, 22 and 4, giving "TWE="; a single byte gives two characters
    // and "==".
    if (const std::size_t rest = count - i; rest > 0) {
        std::uint32_t v = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) v |= std::uint32_t{bytes[i + 1]} << 8;
        *out++ = kAlphabet[(v >> 18) & 63];
        *out++ = kAlphabet[(v >> 12) & 63];
        *out++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        *out++ = '=';
    }
    return text;
}

namespace {
// Text of whole groups without white space: decoded four characters at a time.
bool DecodeCompact(std::string_view text, std::vector<std::uint8_t>& bytes) {
    const std::size_t groups = text.size() / 4;
    bytes.resize(groups * 3);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    std::uint8_t* out = bytes.data();
    for (std::size_t g = 0; g < groups; ++g, in += 4, out += 3) {
        const int a = kDecode[in[0]], b = kDecode[in[1]], c = kDecode[in[2]], d = kDecode[in[3]];
        // OR-ing keeps the sign bit, so the result is negative as soon as one of the four is a
        // marker.
        if ((a | b | c | d) < 0) {
            // Padding is accepted only in the last group, with the fourth character '=' and the
            // third either data or '='. Anything else, white space included, returns false and
            // leaves partial bytes, which Base64Decode clears.
            if (g + 1 != groups || a < 0 || b < 0 || d != kPad || (c < 0 && c != kPad)) return false;
            // The last group carries padding: "xx==" or "xxx=".
            const std::uint32_t v = (static_cast<std::uint32_t>(a) << 18) | (static_cast<std::uint32_t>(b) << 12) |
                                    (c >= 0 ? static_cast<std::uint32_t>(c) << 6 : 0);
            out[0] = static_cast<std::uint8_t>(v >> 16);
            if (c >= 0) out[1] = static_cast<std::uint8_t>(v >> 8);
            // Cuts off the bytes the padding stands for: 8 characters ending in "==" reach this
            // with g = 1 and keep 3 + 1 = 4 bytes.
            bytes.resize(g * 3 + (c >= 0 ? 2 : 1));
            return true;
        }
        const std::uint32_t v = (static_cast<std::uint32_t>(a) << 18) | (static_cast<std::uint32_t>(b) << 12) |
                                (static_cast<std::uint32_t>(c) << 6) | static_cast<std::uint32_t>(d);
        out[0] = static_cast<std::uint8_t>(v >> 16);
        out[1] = static_cast<std::uint8_t>(v >> 8);
        out[2] = static_cast<std::uint8_t>(v);
    }
    return true;
}
}  // namespace

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // Empty text passes here with zero groups and gives an empty vector, not null.
    if (text.size() % 4 == 0 && DecodeCompact(text, bytes)) return bytes;
    // White space, or a text that is no Base64: the general reader decides.
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t quad = 0;
    int filled = 0;    // characters of the current group of four
    int padding = 0;   // '=' seen; only more '=' and white space may follow
    for (const char c : text) {
        const std::int8_t d = kDecode[static_cast<unsigned char>(c)];
        if (d == kWhite) continue;
        if (d == kInvalid) return std::nullopt;
        if (d == kPad) {
            // A group needs at least two characters before '=', since one carries just 6 bits and
            // cannot make a byte.
            if (filled < 2 || padding >= 2) return std::nullopt;
            ++padding;
            ++filled;
        } else {
            if (padding > 0) return std::nullopt;
            quad = (quad << 6) | static_cast<std::uint32_t>(d);
            ++filled;
        }
        if (filled == 4) {
            // Padding added no bits to quad, so the shift moves the data to where a full group has
            // it: "TWE=" holds 18 bits and moves up by 6, then yields two bytes.
            quad <<= 6 * padding;
            bytes.push_back(static_cast<std::uint8_t>(quad >> 16));
            if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(quad >> 8));
            if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(quad));
            quad = 0;
            filled = 0;
            // From here more data fails the padding > 0 test and another '=' fails the padding >=
            // 2 test, while white space is still skipped.
            if (padding > 0) padding = 3;  // the text must end here
        }
    }
    // The text ended inside a group, as "TWE" without its '=' does.
    if (filled != 0) return std::nullopt;
    return bytes;
}

std::optional<std::string> Base64DecodeText(std::string_view text) {
    std::optional<std::vector<std::uint8_t>> bytes = Base64Decode(text);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace Brindle::Base
