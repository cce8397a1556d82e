// Every public parse entry point of the base library over texts built to break parsers: none may
// throw, and each gives its documented fallback.
#include "base/Base64.h"
#include "base/Numbers.h"
#include "base/Placeholders.h"
#include "base/Text.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brindle::Base {
namespace {

// Each entry is something a lenient parser might half accept: doubled signs, cut-off exponents,
// overflow, broken UTF-8, open braces, misplaced padding. The number checks expect a refusal for
// every entry, so a text that is a valid number cannot join this list.
std::vector<std::string> HostileTexts() {
    using namespace std::literals;
    // The s suffix keeps the NUL byte in the two texts that hold one. As plain literals they would
    // end at the NUL, leaving "" and the valid number "5".
    std::vector<std::string> texts = {
        "", " ", "\t\r\n", "+", "-", "+-5", "-+5", "++5", "--5", "+ 5", "5-", "1e", "e5", ".", "-.", "..5",
        "NaN", "nan", "-nan", "inf", "+inf", "-Infinity", "0x7fffffff", "1e309", "-1e400", "1e-400",
        "1,5", "5 5", "\0005"s, "5\x00"s, "\xff\xfe", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82",
        "{", "}", "{{{", "{0", "{-1}", "{99999999999999999999}", "====", "Zg=", "%%%",
    };
    texts.push_back(std::string(5000, '9'));
    texts.push_back("-" + std::string(5000, '9'));
    // Nonzero but far below the smallest double, so the expected answer is nullopt and not 0.
    texts.push_back("0." + std::string(5000, '0') + "1");
    texts.push_back("1e" + std::string(400, '9'));
    texts.push_back(std::string(4096, '\x80'));
    // 4097 is one more than a multiple of four, which leaves a single character in the last Base64
    // group.
    texts.push_back(std::string(4097, 'A'));
    return texts;
}

TEST(HostileText, NoParserThrowsAndEachGivesItsFallback) {
    const std::vector<std::string> values{"v"};
    for (const std::string& text : HostileTexts()) {
        SCOPED_TRACE(testing::PrintToString(text));
        // Commas in this block must stay inside parentheses, since a bare one would split the
        // macro argument. ASSERT_TRUE returns from the whole test, so the remaining texts are then
        // skipped. The range -5 to 5 would admit a 5, so "+-5" has to be refused for its form.
        EXPECT_NO_THROW({
            EXPECT_EQ(TryParseInt(text), std::nullopt);
            EXPECT_EQ(TryParseInt64(text, kExactNumber), std::nullopt);
            EXPECT_EQ(TryParseInteger<unsigned long long>(text), std::nullopt);
            EXPECT_EQ(TryParseIntegerIn(text, -5, 5), std::nullopt);
            EXPECT_EQ(ParseInt(text, -1), -1);
            EXPECT_EQ(ParseInt64(text, -1), -1);
            EXPECT_EQ(TryParseFloat(text), std::nullopt);
            EXPECT_EQ(TryParseDouble(text), std::nullopt);
            EXPECT_EQ(ParseFloat(text, -1.0f), -1.0f);
            EXPECT_EQ(ParseDouble(text, -1.0), -1.0);

            // A text of stray bytes still decodes: one replacement per invalid step, nothing lost past it.
            const std::u32string decoded = DecodeUtf8(text);
            EXPECT_LE(decoded.size(), text.size());
            EXPECT_EQ(Utf16Length(text).has_value(), IsValidUtf8(text));
            EXPECT_TRUE(IsValidUtf8(EncodeUtf8(decoded)));

            const auto bytes = Base64Decode(text);
            EXPECT_EQ(Base64DecodeText(text).has_value(), bytes.has_value());
            if (bytes) { EXPECT_EQ(Base64Decode(Base64Encode(*bytes)), bytes); }

            const auto strict = FillPlaceholders(text, values, PlaceholderMiss::Fail);
            const auto kept = FillPlaceholders(text, values, PlaceholderMiss::Keep);
            ASSERT_TRUE(kept.has_value());
            if (strict) { EXPECT_EQ(*strict, *kept); }

            for (std::string_view piece : SplitText(TrimBlanks(text), ',')) EXPECT_LE(piece.size(), text.size());
        });
    }
}

}  // namespace
}  // namespace Brindle::Base
