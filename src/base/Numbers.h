#pragma once

// Checked number parsers for outside text (data tables, server replies, settings, ids, the command
// line). None of them throws; each returns null (or the caller's fallback) for anything that is not
// a number of the asked type.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Brindle::Base {

// What may stand around the digits. A '-' is always allowed for signed types and never for unsigned.
struct NumberForm {
    bool blanks = true;  // ASCII white space (space, \t, \n, \v, \f, \r) before and after
    bool plus = true;    // one leading '+' ("+-5" and "++5" are never numbers)
};
// The tables', the servers' and the settings' form: " +42 " reads as 42.
inline constexpr NumberForm kLenientNumber{};
// The number and nothing else: command-line values, user ids, digits cut out of a longer text.
inline constexpr NumberForm kExactNumber{false, false};

// A decimal integer filling the whole text (after the blanks the form allows) within T's range.
// Null for an empty or blank text, a second sign, a decimal point, "0x10", or digits beyond T.
// T is one of the standard signed or unsigned integer types from int up.
template <class T>
std::optional<T> TryParseInteger(std::string_view text, NumberForm form = {});

// TryParseInteger, and null as well when the value lies outside [min, max].
template <class T>
std::optional<T> TryParseIntegerIn(std::string_view text, T min, T max, NumberForm form = {}) {
    const std::optional<T> value = TryParseInteger<T>(text, form);
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}

inline std::optional<int> TryParseInt(std::string_view text, NumberForm form = {}) {
    return TryParseInteger<int>(text, form);
}
inline std::optional<std::int64_t> TryParseInt64(std::string_view text, NumberForm form = {}) {
    return TryParseInteger<std::int64_t>(text, form);
}

// The integer, or `fallback` when the text is none (see TryParseInteger).
inline int ParseInt(std::string_view text, int fallback = 0, NumberForm form = {}) {
    return TryParseInt(text, form).value_or(fallback);
}
inline std::int64_t ParseInt64(std::string_view text, std::int64_t fallback = 0, NumberForm form = {}) {
    return TryParseInt64(text, form).value_or(fallback);
}

// A decimal floating-point number in the invariant form ("1.5", "-.5", "2.", "1e3"; never a comma)
// filling the whole text, finite and within the type's range. Null for "inf", "nan", hexadecimal,
// "1e999" (and "1e39" as a float), a second sign or trailing text.
std::optional<float> TryParseFloat(std::string_view text, NumberForm form = {});
std::optional<double> TryParseDouble(std::string_view text, NumberForm form = {});

// The number, or `fallback` when the text is none (see TryParseFloat).
inline float ParseFloat(std::string_view text, float fallback = 0.0f, NumberForm form = {}) {
    return TryParseFloat(text, form).value_or(fallback);
}
inline double ParseDouble(std::string_view text, double fallback = 0.0, NumberForm form = {}) {
    return TryParseDouble(text, form).value_or(fallback);
}

// The value as a float when it is finite and within float's range (converting anything else is
// undefined), else null. For numbers that arrive already decoded, as from a JSON reader.
std::optional<float> NarrowToFloat(double value);

}  // namespace Brindle::Base
