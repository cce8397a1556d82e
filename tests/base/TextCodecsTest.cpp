/*
 * Checks the Base64, UTF-8, UTF-16, splitting and placeholder helpers against fixed tables. Where
 * a conversion has an inverse, valid rows are run in both directions, so an error in one direction
 * cannot hide behind the other. Malformed input is expected to give an empty optional, except in
 * DecodeUtf8 and EncodeUtf8, which put U+FFFD in its place, and in the Keep rule for placeholders,
 * which leaves the text standing.
 */
#include "base/Base64.h"
#include "base/Placeholders.h"
#include "base/Text.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brindle::Base {
namespace {

using namespace std::literals;

// Converting char to uint8_t maps a negative char to its byte value, so '\xff' becomes 255 whether
// char is signed or not.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64, KnownVectorsBothWays) {
    const struct {
        // A view with its own length, because the last row contains a NUL. Its bytes FF FE 00
        // split into the six-bit groups 63, 63, 56, 0, which gives "//4A".
        std::string_view plain;
        const char* encoded;
    } cases[] = {{""sv, ""},          {"f"sv, "Zg=="},         {"fo"sv, "Zm8="},        {"foo"sv, "Zm9v"},
                 {"foob"sv, "Zm9vYg=="}, {"fooba"sv, "Zm9vYmE="}, {"foobar"sv, "Zm9vYmFy"}, {"\xff\xfe\x00"sv, "//4A"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(Bytes(c.plain)), c.encoded);
        EXPECT_EQ(Base64Encode(c.plain), c.encoded);
        EXPECT_EQ(Base64Decode(c.encoded), Bytes(c.plain)) << c.encoded;
        EXPECT_EQ(Base64DecodeText(c.encoded), std::string(c.plain)) << c.encoded;
    }
    // Blanks and line breaks are skipped wherever they stand, even inside a group of four.
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy"), Bytes("foobar"));
    EXPECT_EQ(Base64Decode(" Zm 9v "), Bytes("foo"));
}

TEST(Base64, RefusesMalformedText) {
    // Wrong lengths, missing or surplus padding, data after padding, and characters outside the
    // standard alphabet, including the - and _ of the URL variant.
    for (const char* bad : {"Zm9", "Zm9vY", "Zg=", "Z===", "Zg==Zg==", "Zm=v", "Zm9v!", "Zm9v-_==", "====", "Zg== x"}) {
        EXPECT_FALSE(Base64Decode(bad)) << bad;
        EXPECT_FALSE(Base64DecodeText(bad)) << bad;
    }
}

TEST(Utf8, StepsOverWellFormedAndBrokenSequences) {
    const struct {
        std::string_view text;
        // One U+FFFD stands for each broken step. E0 cannot be followed by 80, so E0 80 AF takes
        // three steps, whereas the encoded surrogate ED A0 80 is consumed whole as one.
        std::u32string decoded;
        bool valid;
        std::optional<std::size_t> utf16;
    } cases[] = {
        {"", U"", true, 0},
        {"abc", U"abc", true, 3},
        {"\xc3\xa9", U"\u00e9", true, 1},
        {"\xed\x95\x9c", U"\ud55c", true, 1},                      // a Hangul syllable
        {"\xf0\x9f\x8e\xae", U"\U0001F3AE", true, 2},              // past U+FFFF: a surrogate pair
        {"a\x80z", U"a\ufffdz", false, std::nullopt},              // stray continuation byte
        {"\xc0\x80", U"\ufffd\ufffd", false, std::nullopt},        // overlong NUL
        {"\xe0\x80\xaf", U"\ufffd\ufffd\ufffd", false, std::nullopt},
        {"\xed\xa0\x80!", U"\ufffd!", false, std::nullopt},        // encoded surrogate: one replacement
        {"\xf4\x90\x80\x80", U"\ufffd\ufffd\ufffd\ufffd", false, std::nullopt},  // past U+10FFFF
        {"\xe2\x82", U"\ufffd\ufffd", false, std::nullopt},        // cut off
        {"\xff", U"\ufffd", false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.text), c.decoded);
        EXPECT_EQ(IsValidUtf8(c.text), c.valid);
        EXPECT_EQ(Utf16Length(c.text), c.utf16);
        // Broken text is left out, since a replacement character does not bring back the original
        // bytes.
        if (c.valid) { EXPECT_EQ(EncodeUtf8(c.decoded), c.text); }
        const auto units = Utf8ToUtf16(c.text);
        EXPECT_EQ(units.has_value(), c.valid);
        if (units) {
            EXPECT_EQ(units->size(), c.utf16);
            EXPECT_EQ(Utf16ToUtf8(*units), std::string(c.text));
        }
    }
    // U+1F3AE less 0x10000 is 0xF3AE; its upper ten bits 0x3C give D83C and its lower ten bits
    // 0x3AE give DFAE.
    EXPECT_EQ(Utf8ToUtf16("\xf0\x9f\x8e\xae"), u"\xD83C\xDFAE"s);
    // A lone high half, a lone low half, a high half before a letter, and a reversed pair. The
    // third literal is split so that the b is not read as another hex digit.
    for (std::u16string bad : {u"\xD83C"s, u"\xDFAE"s, u"a\xD83C" u"b"s, u"\xDFAE\xD83C"s}) EXPECT_FALSE(Utf16ToUtf8(bad));
    // An offset equal to the length reports an invalid step instead of reading past the end.
    EXPECT_EQ(DecodeUtf8At("ab", 2).valid, false);
    EXPECT_EQ(EncodeUtf8(U"x"s + char32_t{0xD800} + char32_t{0x110000}), "x\xef\xbf\xbd\xef\xbf\xbd");
}

TEST(Text, TrimsBlanksAndSplitsKeepingEmptyPieces) {
    EXPECT_EQ(TrimBlanks(" \t\r\n\v\fa b\n"), "a b");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(SplitText("a,,b", ','), (std::vector<std::string_view>{"a", "", "b"}));
    // The number of pieces is the number of separators plus one, so an empty text yields one empty
    // piece.
    EXPECT_EQ(SplitText("", ','), (std::vector<std::string_view>{""}));
    EXPECT_EQ(SplitText("a,", ','), (std::vector<std::string_view>{"a", ""}));
}

TEST(Placeholders, FillByIndexAndHandleMissesByRule) {
    const std::vector<std::string> values{"Ann", "30"};
    const struct {
        const char* text;
        // Under Fail a single miss voids the whole result; under Keep it stays as written while
        // the other placeholders are filled. Doubled braces stand for literal ones, and what
        // follows the index, such as :D3 or ,5, is dropped without formatting. The index must be
        // plain digits, so {+0} and { 0} are misses, and so is an index too large to hold.
        std::optional<std::string> failing;
        std::string keeping;
    } cases[] = {
        {"{1} earned {0} gold", "30 earned Ann gold", "30 earned Ann gold"},
        {"{0}{0}", "AnnAnn", "AnnAnn"},
        {"{{0}} is {0}", "{0} is Ann", "{0} is Ann"},
        {"{0:D3} {1,5}", "Ann 30", "Ann 30"},
        {"no placeholder", "no placeholder", "no placeholder"},
        {"{2} left", std::nullopt, "{2} left"},
        {"{x} and {0}", std::nullopt, "{x} and Ann"},
        {"{+0} {-0} { 0}", std::nullopt, "{+0} {-0} { 0}"},
        {"{99999999999999999999}", std::nullopt, "{99999999999999999999}"},
        {"open {0", std::nullopt, "open {0"},
        {"close } {0}", std::nullopt, "close } Ann"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FillPlaceholders(c.text, values, PlaceholderMiss::Fail), c.failing) << c.text;
        EXPECT_EQ(FillPlaceholders(c.text, values, PlaceholderMiss::Keep), c.keeping) << c.text;
    }
}

}  // namespace
}  // namespace Brindle::Base
