#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Brindle::Base {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// One step of a walk through UTF-8 text.
struct Utf8Step {
    char32_t codePoint = kReplacementCharacter;
    std::size_t length = 1;  // bytes taken, at least 1
    bool valid = false;
};

// The code point that starts at byte `at` (past the end: an invalid step of length 1). A byte that
// starts no well-formed sequence (a stray continuation, an overlong form, a value past U+10FFFF, a
// cut-off sequence) is one invalid step of that byte; an encoded surrogate half is one invalid step
// over its three bytes, as an unpaired UTF-16 unit would be. Invalid steps give U+FFFD.
Utf8Step DecodeUtf8At(std::string_view text, std::size_t at);

// Whether every step of the text is valid.
bool IsValidUtf8(std::string_view text);

// The code points of the text, U+FFFD for every invalid step.
std::u32string DecodeUtf8(std::string_view text);

// The UTF-16 units the text takes (two for code points past U+FFFF), or null when it is not valid UTF-8.
std::optional<std::size_t> Utf16Length(std::string_view text);

// The text as UTF-16 units, or null when it is not valid UTF-8.
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);
// UTF-16 units as UTF-8, or null for an unpaired surrogate half.
std::optional<std::string> Utf16ToUtf8(std::u16string_view units);

// Appends the code point as UTF-8; a surrogate half or a value past U+10FFFF appends U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);

}  // namespace Brindle::Base
