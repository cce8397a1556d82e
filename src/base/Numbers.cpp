/*
 * Parses whole texts into numbers and gives null instead of a partial, clamped or non-finite
 * result. Prepare applies the caller's NumberForm to blanks and signs and checks the first
 * character, then FromChars converts the rest with std::from_chars and insists that it is used up.
 * The integer and floating-point functions share both steps, differing in the minus sign and the
 * decimal point.
 */
#include "base/Numbers.h"

#include "base/Text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

namespace Brindle::Base {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text left for from_chars once the form's blanks and '+' are taken off, or null when the
// form forbids what the text starts with. from_chars itself would take "-" after a removed '+'.
std::optional<std::string_view> Prepare(std::string_view text, NumberForm form, bool minusAllowed) {
    // Trimming comes first, so a sign behind leading blanks is still seen as the first character.
    if (form.blanks) text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        if (!form.plus) return std::nullopt;
        text.remove_prefix(1);
    } else if (!text.empty() && text.front() == '-') {
        if (!minusAllowed) return std::nullopt;
        if (text.size() < 2) return std::nullopt;
        // The minus stays in the text, as from_chars reads it itself. "-5" and "-.5" pass, "--5"
        // does not.
        return IsDigit(text[1]) || text[1] == '.' ? std::optional(text) : std::nullopt;
    }
    // Also turns away "inf" and "nan", which from_chars would accept for floating-point types, and
    // "+-5" once its plus is gone.
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) return std::nullopt;
    return text;
}

template <class T>
std::optional<T> FromChars(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(text.data(), end, value, std::chars_format::general);
    } else {
        result = std::from_chars(text.data(), end, value);
    }
    // An out-of-range value sets ec, and unread characters leave ptr short of the end: "12abc"
    // stops after "12" and gives null.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace

template <class T>
std::optional<T> TryParseInteger(std::string_view text, NumberForm form) {
    static_assert(std::is_integral_v<T> && sizeof(T) >= sizeof(int));
    // Unsigned types refuse a minus outright, so even "-0" gives null for them.
    const std::optional<std::string_view> digits = Prepare(text, form, std::is_signed_v<T>);
    // A '.' may start a floating-point number only.
    if (!digits || digits->find('.') != std::string_view::npos) return std::nullopt;
    return FromChars<T>(*digits);
}

// The template's body is in this source file, so a type used elsewhere needs its own instantiation
// here to link.
template std::optional<int> TryParseInteger<int>(std::string_view, NumberForm);
template std::optional<unsigned> TryParseInteger<unsigned>(std::string_view, NumberForm);
template std::optional<long> TryParseInteger<long>(std::string_view, NumberForm);
template std::optional<unsigned long> TryParseInteger<unsigned long>(std::string_view, NumberForm);
template std::optional<long long> TryParseInteger<long long>(std::string_view, NumberForm);
template std::optional<unsigned long long> TryParseInteger<unsigned long long>(std::string_view, NumberForm);

std::optional<float> TryParseFloat(std::string_view text, NumberForm form) {
    const std::optional<std::string_view> number = Prepare(text, form, true);
    return number ? FromChars<float>(*number) : std::nullopt;
}

std::optional<double> TryParseDouble(std::string_view text, NumberForm form) {
    const std::optional<std::string_view> number = Prepare(text, form, true);
    return number ? FromChars<double>(*number) : std::nullopt;
}

std::optional<float> NarrowToFloat(double value) {
    // The range is checked before the cast, because converting a double beyond float's range is
    // undefined. 1e39 gives null, while 0.1 is merely rounded to a nearby float.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(value);
}

}  // namespace Brindle::Base
