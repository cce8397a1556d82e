/*
 * Supplies static helpers for number formatting, player text, colours, screen ratios and logging.
 * The nickname and chat rules decode UTF-8 to code points, test or cut those, and encode the
 * result again, so a multi-byte character is not split. Grouped and shortened numbers are built by
 * the local functions GroupThousands, FormatGrouped and OneDecimal. Parsing is handed to Base,
 * translated text comes from TextLookup, and screen size, text width and log output come from
 * PlatformBridge. IntToString is the one function that works through the shared static buffers.
 */
#include "data/Util.h"

#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderData.h"
#include "platform/ui/Widgets.h"
#include "data/TextLookup.h"

#include "base/Numbers.h"
#include "base/Placeholders.h"
#include "base/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace Brindle {

// Twenty characters cover the longest int text, "-2147483648" with 11, so IntToString does not
// have to grow the buffer.
std::string Util::returnStrBld = [] {
    std::string s;
    s.reserve(20);
    return s;
}();
const std::array<std::string_view, 10> Util::numbers = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
// Ten slots are exactly enough: the largest int magnitude, 2147483648, has ten digits.
std::array<int, 10> Util::intValues{};
int Util::intValuesMaxIndex = 0;

namespace {

using Base::AppendUtf8;
using Base::DecodeUtf8;
using Base::EncodeUtf8;

// Lists the Unicode white space explicitly, including the no-break space 0xA0 and the ideographic
// space 0x3000, so the answer does not depend on the C locale.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Accepts ASCII letters and digits, CJK ideographs, kana and ASCII punctuation. Spaces are
// refused, and so are angle brackets, square brackets and the backslash, which could be read as
// markup or escapes.
bool IsNicknameChar(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    if (c >= 0x4E00 && c <= 0x9FFF) return true;
    if (c >= 0x3040 && c <= 0x30FC) return true;
    const bool punctuation = (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
                             (c >= 0x7B && c <= 0x7E);
    return punctuation && c != '<' && c != '>' && c != '[' && c != ']' && c != '\\';
}

// A superset of the nickname set: it adds back white space and the five characters the nickname
// rule refuses.
bool IsChatChar(char32_t c) {
    return IsNicknameChar(c) || IsWhiteSpace(c) || c == '<' || c == '>' || c == '[' || c == ']' || c == '\\';
}

template <typename Pred>
std::string Filter(std::string_view text, Pred keep) {
    std::string out;
    for (char32_t c : DecodeUtf8(text)) {
        if (keep(c)) AppendUtf8(out, c);
    }
    return out;
}

// "1234567" -> "1,234,567"; keeps a leading "-".
std::string GroupThousands(const std::string& digits) {
    const std::size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    const std::size_t length = digits.size() - start;
    std::string out = digits.substr(0, start);
    for (std::size_t i = 0; i < length; ++i) {
        // A comma goes in wherever a multiple of three digits remains. For "1234567" that is
        // before "2" with six left and before "5" with three left; i > 0 prevents a leading comma
        // in "123456".
        if (i > 0 && (length - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[start + i]);
    }
    return out;
}

// Scales the value to a whole number, prints its digits and puts the decimal point back by
// position. 1234.5 with two decimals becomes 123450, then "1234" and "50", then "1,234.50".
std::string FormatGrouped(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const double scale = std::pow(10.0, decimals);
    // Round half away from zero at the last shown decimal, as the number format does.
    const double rounded = std::round(value * scale);
    // A finite double has at most 309 digits before the point, so the buffer holds the whole
    // printed number.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(rounded));
    std::string all = buffer;
    // Pads so that at least one digit is left for the whole part: 0.05 with two decimals prints as
    // "5", is padded to "005" and comes out as "0.05".
    if (all.size() <= static_cast<std::size_t>(decimals)) all.insert(0, static_cast<std::size_t>(decimals) + 1 - all.size(), '0');
    std::string whole = all.substr(0, all.size() - static_cast<std::size_t>(decimals));
    std::string out = GroupThousands(whole);
    if (decimals > 0) out += "." + all.substr(all.size() - static_cast<std::size_t>(decimals));
    // The sign is tested after rounding, so -0.3 without decimals gives "0" and not "-0".
    const bool zero = rounded == 0.0;
    return (value < 0 && !zero) ? "-" + out : out;
}

// Value / divisor with at most one decimal, rounded half away from zero, no trailing zero.
std::string OneDecimal(int value, int divisor) {
    // Works in tenths: 1250 over 1000 is (12500 + 500) / 1000 = 13, shown as "1.3", and 2000 gives
    // 20, shown as "2". The product is 64-bit because an int times ten can overflow. Adding half
    // the divisor rounds correctly for non-negative values, which is what GetSimpleIntString
    // passes.
    const std::int64_t tenths = (static_cast<std::int64_t>(value) * 10 + divisor / 2) / divisor;
    std::string out = std::to_string(tenths / 10);
    if (tenths % 10 != 0) out += "." + std::to_string(tenths % 10);
    return out;
}

std::string ReplaceFirstPlaceholder(std::string text, std::string_view value) {
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

int Util::ParseInt(std::string_view text) { return Base::ParseInt(text); }
std::int64_t Util::ParseLong(std::string_view text) { return Base::ParseInt64(text); }
float Util::ParseFloat(std::string_view text) { return Base::ParseFloat(text); }
double Util::ParseDouble(std::string_view text) { return Base::ParseDouble(text); }

StringDictionary Util::StringToDictionary(std::string_view text) { return StringToDictionary(text, ',', ':'); }

StringDictionary Util::StringToDictionary(std::string_view text, char setSeparator, char keyValueSeparator) {
    StringDictionary map;
    std::size_t pos = 0;
    // The last piece sets pos to size + 1, which ends the loop. With "<=", a trailing separator
    // still yields one empty piece, which is dropped below for having no key separator.
    while (pos <= text.size() && !text.empty()) {
        std::size_t end = text.find(setSeparator, pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(pos, end - pos);
        const std::size_t split = piece.find(keyValueSeparator);
        if (split != std::string_view::npos) {
            std::string_view value = piece.substr(split + 1);
            // Text after a second key separator is discarded: "b:2:3" stores "2" under "b".
            value = value.substr(0, value.find(keyValueSeparator));
            map.emplace(std::string(piece.substr(0, split)), std::string(value));
        }
        pos = end + 1;
    }
    return map;
}

// Looks at the first four characters alone, so "C003_A" gives 3. Unknown or shorter ids give 1,
// the same answer as "C001".
int Util::RemoveStringNameToInt(std::string_view id) {
    const std::string_view head = id.substr(0, 4);
    if (head == "C001") return 1;
    if (head == "C002") return 2;
    if (head == "C003") return 3;
    if (head == "C004") return 4;
    if (head == "C005") return 5;
    return 1;
}

std::string Util::GetCommaString(int value) { return GroupThousands(std::to_string(value)); }
std::string Util::GetCommaString(std::int64_t value) { return GroupThousands(std::to_string(value)); }
std::string Util::GetCommaString(float value) { return FormatGrouped(static_cast<double>(value), 0); }
std::string Util::GetCommaString(double value) { return FormatGrouped(value, 0); }

std::string Util::GetCommaCashString(std::string_view text) {
    const double value = static_cast<double>(ParseFloat(text));
    // The presence of a point in the input decides the format: "1234.5" becomes "1,234.50" and
    // "1234" becomes "1,234".
    return FormatGrouped(value, text.find('.') != std::string_view::npos ? 2 : 0);
}

std::string Util::GetSimpleIntString(int value) {
    // The limits are exclusive, so 1000 is still printed in full and 1001 becomes "1k". Negative
    // values match none of them and are printed in full.
    if (value > 1000000000) {
        char buffer[32];
        const float billions = static_cast<float>(value) / 1000000000.0f;
        // Writes the shortest text that reads back as the same float, so 1500000000 gives "1.5b";
        // unlike the smaller units, it is not cut to one decimal.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, billions);
        return std::string(buffer, result.ptr) + "b";
    }
    if (value > 1000000) return OneDecimal(value, 1000000) + "m";
    if (value > 1000) return OneDecimal(value, 1000) + "k";
    return std::to_string(value);
}

std::string Util::IntToString(int value) {
    returnStrBld.clear();
    // Zero needs its own branch: the digit loop would not run, and intValuesMaxIndex would still
    // describe the previous number.
    if (value == 0) {
        returnStrBld.append(numbers[0]);
        return returnStrBld;
    }
    // Work on the magnitude as unsigned so that the smallest int has a magnitude too.
    unsigned int v = value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    int i = 0;
    while (v > 0) {
        // Digits are stored lowest first, so 305 fills 5, 0, 3 with a maximum index of 2, and the
        // loop below reads them backwards. The return value is a copy, so it survives the next
        // call.
        intValues[static_cast<std::size_t>(i)] = static_cast<int>(v % 10);
        intValuesMaxIndex = i;
        v /= 10;
        ++i;
    }
    if (value < 0) returnStrBld.push_back('-');
    for (int k = intValuesMaxIndex; k >= 0; --k) returnStrBld.append(numbers[static_cast<std::size_t>(intValues[static_cast<std::size_t>(k)])]);
    return returnStrBld;
}

std::string Util::GetRankingText(int rank) {
    if (GameOptions::GetLanguageCode() != 10) return TextLookup::GetText("UI_LEGEND_LEAGUE_RANK", false);
    // The teens are checked first because they break the last-digit rule: 112 has remainder 12 and
    // takes TH, while 121 has remainder 21, falls through to the switch and takes ST.
    const int r = rank % 100;
    if (r >= 11 && r <= 13) return TextLookup::GetText("UI_LEGEND_LEAGUE_RANK_TH", false);
    switch (rank % 10) {
    case 1:
        return TextLookup::GetText("UI_LEGEND_LEAGUE_RANK_ST", false);
    case 2:
        return TextLookup::GetText("UI_LEGEND_LEAGUE_RANK_ND", false);
    case 3:
        return TextLookup::GetText("UI_LEGEND_LEAGUE_RANK_RD", false);
    default:
        return TextLookup::GetText("UI_LEGEND_LEAGUE_RANK_TH", false);
    }
}

std::string Util::GetShortString(std::string_view text, int limit, std::string_view suffix) {
    const std::u32string chars = DecodeUtf8(text);
    // The limit counts code points and does not include the suffix, so "abcdef" with limit 3 and
    // suffix ".." gives five characters. A negative limit means no shortening.
    if (limit < 0 || chars.size() <= static_cast<std::size_t>(limit)) return std::string(text);
    return EncodeUtf8(std::u32string_view(chars).substr(0, static_cast<std::size_t>(limit))) + std::string(suffix);
}

std::string Util::AddTagText(std::string_view text) {
    const char* weight = "300";
    switch (GameOptions::GetLanguageCode()) {
    case 22: // Japanese
        weight = "100";
        break;
    case 23: // Korean
        weight = "200";
        break;
    case 36: // Thai
    case 40: // Chinese Simplified
    case 41: // Chinese Traditional
        weight = "500";
        break;
    default:
        break;
    }
    std::string out = "<font-weight=";
    out += weight;
    out += '>';
    out += text;
    out += "</font-weight>";
    return out;
}

std::string Util::NoParseText(std::string_view text) {
    static constexpr std::string_view kClose = "</noparse>";
    std::string out = "<noparse>";
    for (std::size_t at = 0;;) {
        const std::size_t close = text.find(kClose, at);
        if (close == std::string_view::npos) {
            out += text.substr(at);
            break;
        }
        // "<" ends one literal run, the rest of the tag starts the next: neither reads as a tag.
        out += text.substr(at, close - at);
        out += "<</noparse><noparse>/noparse>";
        at = close + kClose.size();
    }
    out += kClose;
    return out;
}

// Uses the largest unit that fits and drops the remainder: 7199 seconds reads as 1 hour. Anything
// under 60, including a negative age, gets the within-a-minute text.
std::string Util::GetGuildChatTimeString(std::int64_t seconds) {
    if (seconds >= 86400) return ReplaceFirstPlaceholder(TextLookup::GetText("UI_COMMON_DAY_AGO", true), std::to_string(seconds / 86400));
    if (const std::int64_t h = seconds / 3600; h > 0) return ReplaceFirstPlaceholder(TextLookup::GetText("UI_COMMON_HOUR_AGO", true), std::to_string(h));
    if (const std::int64_t m = seconds / 60; m > 0) return ReplaceFirstPlaceholder(TextLookup::GetText("UI_COMMON_MINUTE_AGO", true), std::to_string(m));
    return TextLookup::GetText("UI_TEAM_CHAT_WITHIN_A_MINUTE", true);
}

void Util::ResizeNickName(Platform::Label* label, std::string_view nickname, float widthLimit) {
    if (label == nullptr) return;
    label->richText = false;  // a player's name is shown as written, never read as markup
    label->text = std::string(nickname);
    const std::u32string chars = DecodeUtf8(nickname);
    std::size_t shown = chars.size();
    // Each round cuts one more code point from the original name and measures again with the dots
    // included. The check on shown ends the loop when even the bare dots are wider than the limit.
    while (PlatformBridge::PreferredWidth(*label) > widthLimit && shown > 0) {
        --shown;
        label->text = EncodeUtf8(std::u32string_view(chars).substr(0, shown)) + "...";
    }
}

// Measures display weight, not characters: "ab" is 2 and two kana are 4. Empty text or white space
// alone is 0, but a space between other characters counts.
int Util::GetStringLength(std::string_view text) {
    const std::u32string chars = DecodeUtf8(text);
    bool onlySpace = true;
    for (char32_t c : chars) onlySpace = onlySpace && IsWhiteSpace(c);
    if (onlySpace) return 0;
    int length = 0;
    for (char32_t c : chars) {
        if (c >= 0x10000) {
            length += 4; // two surrogate units, each outside the narrow range
        } else {
            length += ((c >> 8) & 0x7F) == 0 ? 1 : 2;
        }
    }
    return length;
}

std::string Util::GetNicknameString(std::string_view text) {
    const std::u32string chars = DecodeUtf8(text);
    int count = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        count += c >= 0x10000 ? 4 : (c >= 257 ? 2 : 1);
        // Twelve is the largest weight that passes unchanged. Past that, the one character on
        // which the count reaches 13 is removed: thirteen ASCII letters lose the last one.
        if (count >= 13) {
            std::u32string cut = chars;
            cut.erase(i, 1);
            return EncodeUtf8(cut);
        }
    }
    return std::string(text);
}

// This and GetInvalidNickname use opposite tests, so each decoded character lands in exactly one
// of the two results.
std::string Util::GetValidNickname(std::string_view text) { return Filter(text, IsNicknameChar); }
std::string Util::GetInvalidNickname(std::string_view text) {
    return Filter(text, [](char32_t c) { return !IsNicknameChar(c); });
}
bool Util::IsValidNickname(std::string_view text) {
    // Stops at the first refused character; an empty name has none and therefore passes, so a
    // minimum length has to be checked elsewhere.
    for (char32_t c : DecodeUtf8(text)) {
        if (!IsNicknameChar(c)) return false;
    }
    return true;
}
std::string Util::GetValidChatInput(std::string_view text) { return Filter(text, IsChatChar); }
std::string Util::GetInvalidChatInput(std::string_view text) {
    return Filter(text, [](char32_t c) { return !IsChatChar(c); });
}
bool Util::IsValidChatInput(std::string_view) { return true; }

bool Util::IsJapaneseString(std::string_view text) {
    for (char32_t c : DecodeUtf8(text)) {
        // One matching character is enough. The first range holds ideographs shared with Chinese,
        // so it does not identify the language by itself.
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3040 && c <= 0x30FC)) return true;
    }
    return false;
}

bool Util::IsKoreanString(std::string_view text) {
    for (char32_t c : DecodeUtf8(text)) {
        // Hangul syllables, Jamo and compatibility Jamo.
        if ((c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F)) return true;
    }
    return false;
}

std::string Util::RemoveBBCodeString(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '[') {
            const std::size_t nextOpen = text.find('[', i + 1);
            const std::string_view inside = text.substr(i + 1, (nextOpen == std::string_view::npos ? text.size() : nextOpen) - i - 1);
            // Takes the last closing bracket before the next opening one, so "[b]hi[/b]" gives
            // "hi" and "[a]b]c" gives "c". An opening bracket without a partner is kept as
            // ordinary text.
            const std::size_t close = inside.rfind(']');
            if (close != std::string_view::npos) {
                // close is relative to the character after the opening bracket, so adding 2 lands
                // just past the closing one.
                i += close + 2;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

std::string Util::ConvertSafeString(std::string_view text) {
    if (text.empty()) return "";
    return EncodeUtf8(DecodeUtf8(text));
}

std::chrono::sys_seconds Util::GetDateTime(std::int64_t seconds) {
    return std::chrono::sys_seconds(std::chrono::hours(9) + std::chrono::seconds(seconds));
}

float Util::GetScreenWidthRateFromDefault() {
    const auto [width, height] = PlatformBridge::ScreenSize();
    if (width <= 0 || height <= 0) return 1.0f;
    // 0.5625 is 9 / 16. A 1080 by 2400 screen has ratio 0.45 and gives 1.25; wider screens are
    // held at 1. The size check above keeps zero out of both divisions.
    return std::max(1.0f, 0.5625f / (static_cast<float>(width) / static_cast<float>(height)));
}

float Util::GetScreenHeightRateFromDefault() {
    const auto [width, height] = PlatformBridge::ScreenSize();
    if (width <= 0 || height <= 0) return 1.0f;
    // Grows as height over width drops below 1.7777: 1500 by 2000 has ratio 1.333 and gives about
    // 1.33.
    return std::max(1.0f, 1.7777f / (static_cast<float>(height) / static_cast<float>(width)));
}

void Util::ChangeLayersRecursively(Platform::GameObject* object, std::string_view layerName) {
    if (object == nullptr) return;
    for (Platform::Renderer* renderer : object->GetComponents<Platform::Renderer>()) renderer->sortingLayer = std::string(layerName);
    // A null object ends the call, and each child repeats the same work for its own subtree.
    for (const auto& child : object->children()) ChangeLayersRecursively(child.get(), layerName);
}

std::int64_t Util::GetLeftSecFromTimeSpan(std::chrono::duration<double> span) {
    const double whole = std::trunc(span.count());
    // Converting a double outside the 64-bit range is undefined, so it is clamped first; 9.0e18
    // also leaves room below the maximum for the start-up seconds added next.
    const double clamped = std::clamp(whole, -9.0e18, 9.0e18);
    return static_cast<std::int64_t>(clamped) + static_cast<std::int64_t>(PlatformBridge::RealtimeSinceStartup());
}

Color32 Util::HexToColor(std::string_view text) {
    constexpr Color32 magenta{255, 0, 255, 255};
    if (text.size() < 6) return magenta;
    std::string hex;
    for (char c : text) {
        // Drops "#" wherever it stands, which is why the length is checked again afterwards.
        // "#FF8000" becomes 255, 128, 0 with alpha 255; alpha is read from the text just when
        // exactly eight digits remain.
        if (c != '#') hex.push_back(c);
    }
    if (hex.size() < 6) return magenta;
    auto byteAt = [&hex](std::size_t at) {
        const int hi = HexDigit(hex[at]);
        const int lo = HexDigit(hex[at + 1]);
        return (hi < 0 || lo < 0) ? -1 : hi * 16 + lo;
    };
    const int r = byteAt(0), g = byteAt(2), b = byteAt(4);
    const int a = hex.size() == 8 ? byteAt(6) : 255;
    // Magenta marks any unreadable input, so a caller cannot tell a failure from a genuine
    // "FF00FF".
    if (r < 0 || g < 0 || b < 0 || a < 0) return magenta;
    return Color32{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                   static_cast<std::uint8_t>(a)};
}

void Util::Log(std::string_view text, std::string_view colour) {
    if (colour.empty()) {
        PlatformBridge::Log(text);
        return;
    }
    std::string line = "<color=#";
    line += colour;
    line += '>';
    line += text;
    line += "</color>";
    PlatformBridge::Log(line);
}

void Util::LogError(std::string_view text) { PlatformBridge::LogError(text); }
void Util::LogWarning(std::string_view text) { PlatformBridge::LogWarning(text); }

std::string Util::FormatText(std::string_view format, const std::vector<std::string>& args) {
    return *Base::FillPlaceholders(format, args, Base::PlaceholderMiss::Keep);
}

bool Util::ByteEquals(const std::vector<std::uint8_t>* a, const std::vector<std::uint8_t>* b) {
    // Also makes two null pointers equal, and the next test then covers the case where one alone
    // is null, before either is dereferenced.
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    return *a == *b;
}

} // namespace Brindle
