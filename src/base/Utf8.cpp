/*
 * Converts between UTF-8, UTF-16 and code points. Reading UTF-8 goes through DecodeUtf8At: its
 * callers start at byte 0 and move on by the step's length, which is at least 1, so broken text
 * cannot stall the loop. DecodeUtf8 puts the replacement character for an invalid step, while the
 * other readers stop at the first one. Writing UTF-8 goes through AppendUtf8.
 */
#include "base/Utf8.h"

#include <cstdint>

namespace Brindle::Base {

namespace {
bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
}  // namespace

// Takes the length, the first bits and the smallest allowed value from the lead byte, then adds
// six bits per continuation byte. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
Utf8Step DecodeUtf8At(std::string_view text, std::size_t at) {
    if (at >= text.size()) return {};
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return {};
    }
    // Cannot wrap, because `at` was checked against the size above; reading text[at + k] below
    // depends on this test.
    if (text.size() - at < length) return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return {};
        code = (code << 6) | (next & 0x3F);
    }
    // ED A0 80 decodes to 0xD800, which the range test below would accept, so surrogates are
    // turned away here.
    if (IsSurrogate(code)) return {kReplacementCharacter, length, false};
    // C0 80 carries the value 0, below the two-byte minimum 0x80, and is refused as overlong.
    if (code < minimum || code > 0x10FFFF) return {};
    return {code, length, true};
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = DecodeUtf8At(text, i);
        if (!step.valid) return false;
        i += step.length;
    }
    return true;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = DecodeUtf8At(text, i);
        out.push_back(step.codePoint);
        i += step.length;
    }
    return out;
}

std::optional<std::size_t> Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = DecodeUtf8At(text, i);
        if (!step.valid) return std::nullopt;
        units += step.codePoint >= 0x10000 ? 2 : 1;
        i += step.length;
    }
    return units;
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = DecodeUtf8At(text, i);
        if (!step.valid) return std::nullopt;
        if (step.codePoint >= 0x10000) {
            // U+1F600 leaves 0xF600: the high ten bits 0x3D give 0xD83D, the low ten 0x200 give
            // 0xDE00.
            const char32_t v = step.codePoint - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(step.codePoint));
        }
        i += step.length;
    }
    return out;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        // A low half that belongs to a pair is consumed with its high half below, so one met here
        // stands alone.
        if (cp >= 0xDC00 && cp <= 0xDFFF) return std::nullopt;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return std::nullopt;
            // The increment inside takes the low half, so the loop's own ++i moves to the unit
            // after the pair.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        AppendUtf8(out, cp);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (IsSurrogate(cp) || cp > 0x10FFFF) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (const char32_t cp : codePoints) AppendUtf8(out, cp);
    return out;
}

}  // namespace Brindle::Base
