/*
 * Feeds short texts to the number parsers and compares each result with a table or a literal. The
 * integer and floating-point tables run every row through several entry points, so the widths, the
 * fallback versions and the exact form are held to one set of rules. Failure shows as nullopt or
 * as the caller's fallback. The last test checks the narrowing from double to float on its own,
 * without any text.
 */
#include "base/Numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace Brindle::Base {
namespace {

// Typed as 64-bit so that it can serve both as a table entry and as the other branch of the
// conditional that widens an int result.
constexpr std::optional<std::int64_t> None = std::nullopt;

TEST(Numbers, IntegersTakeOneFormEverywhere) {
    struct Case {
        const char* text;
        // Separate answers for int, for 64 bits and for kExactNumber. The exact form refuses
        // surrounding blanks and a leading plus but still takes a minus and leading zeros: " 42 "
        // and "+5" give None there, "007" gives 7.
        std::optional<std::int64_t> asInt, asInt64, exact;
    };
    const Case cases[] = {
        {"42", 42, 42, 42},
        {" 42 ", 42, 42, None},
        {"\t-7\n", -7, -7, None},
        {"+5", 5, 5, None},
        {"-5", -5, -5, -5},
        {"007", 7, 7, 7},
        {"+-5", None, None, None},
        {"-+5", None, None, None},
        {"++5", None, None, None},
        {"--5", None, None, None},
        {"- 5", None, None, None},
        {"-", None, None, None},
        {"+", None, None, None},
        {"12a", None, None, None},
        {"4 2", None, None, None},
        {"1.5", None, None, None},
        {"5.", None, None, None},
        {"0x10", None, None, None},
        {"", None, None, None},
        {"   ", None, None, None},
        {"2147483647", 2147483647, 2147483647, 2147483647},
        {"-2147483648", -2147483648LL, -2147483648LL, -2147483648LL},
        {"2147483648", None, 2147483648LL, 2147483648LL},
        {"-9223372036854775808", None, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", None, None, None},
    };
    for (const Case& c : cases) {
        const std::optional<int> asInt = TryParseInt(c.text);
        EXPECT_EQ(asInt ? std::optional<std::int64_t>(*asInt) : None, c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(TryParseInt64(c.text), c.asInt64) << '"' << c.text << '"';
        // No row holds -99, so getting it back can only mean that the fallback was used.
        EXPECT_EQ(ParseInt(c.text, -99), c.asInt.value_or(-99)) << '"' << c.text << '"';
        EXPECT_EQ(TryParseInt64(c.text, kExactNumber).value_or(-99), c.exact.value_or(-99)) << '"' << c.text << '"';
    }
}

TEST(Numbers, UnsignedTakesNoMinusAndRangesBound) {
    EXPECT_EQ(TryParseInteger<unsigned>("4294967295"), 4294967295u);
    EXPECT_EQ(TryParseInteger<unsigned>("4294967296"), std::nullopt);
    // The minus sign itself is refused, even where the value would be zero.
    EXPECT_EQ(TryParseInteger<unsigned>("-0"), std::nullopt);
    EXPECT_EQ(TryParseInteger<unsigned>("-1"), std::nullopt);
    // The lower bound belongs to the range: 64 passes and 63 does not.
    EXPECT_EQ(TryParseIntegerIn("64", 64, 8192), 64);
    EXPECT_EQ(TryParseIntegerIn("63", 64, 8192), std::nullopt);
    EXPECT_EQ(TryParseIntegerIn("8193", 64, 8192), std::nullopt);
}

TEST(Numbers, FloatsTakeTheInvariantFormOnly) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"1.5", 1.5},      {" -2.25 ", -2.25},    {"+3", 3},          {".5", 0.5},         {"-.5", -0.5},
        {"2.", 2},         {"1e3", 1000},         {"1E-2", 0.01},     {"0", 0},            {"1,5", std::nullopt},
        {"abc", std::nullopt}, {"", std::nullopt}, {".", std::nullopt}, {"inf", std::nullopt},
        {"-inf", std::nullopt}, {"nan", std::nullopt}, {"+nan", std::nullopt}, {"infinity", std::nullopt},
        {"0x1p3", std::nullopt}, {"1e999", std::nullopt}, {"1.5x", std::nullopt}, {"+-1.5", std::nullopt},
        {"1e", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TryParseDouble(c.text), c.expected) << c.text;
        const std::optional<float> asFloat = TryParseFloat(c.text);
        EXPECT_EQ(asFloat.has_value(), c.expected.has_value()) << c.text;
        // Parsing straight to float and narrowing a parsed double may round differently, hence a
        // comparison with a small tolerance.
        if (asFloat && c.expected) { EXPECT_FLOAT_EQ(*asFloat, static_cast<float>(*c.expected)) << c.text; }
    }
    EXPECT_EQ(TryParseFloat("1e39"), std::nullopt);  // beyond float, within double
    EXPECT_EQ(TryParseDouble("1e39"), 1e39);
    EXPECT_EQ(ParseFloat("x", 2.5f), 2.5f);
    EXPECT_EQ(TryParseDouble(" 1", kExactNumber), std::nullopt);
}

TEST(Numbers, NarrowingKeepsOnlyWhatAFloatHolds) {
    EXPECT_EQ(NarrowToFloat(0.25), 0.25f);
    // Range decides here, not precision: -3.4e38 lies just inside the float limit of about
    // 3.403e38 and is rounded to the nearest float.
    EXPECT_EQ(NarrowToFloat(-3.4e38), -3.4e38f);
    EXPECT_EQ(NarrowToFloat(1e39), std::nullopt);
    EXPECT_EQ(NarrowToFloat(-1e300), std::nullopt);
    EXPECT_EQ(NarrowToFloat(std::numeric_limits<double>::infinity()), std::nullopt);
    // NaN compares unequal to itself, so a NaN passed through would also fail this check.
    EXPECT_EQ(NarrowToFloat(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

}  // namespace
}  // namespace Brindle::Base
