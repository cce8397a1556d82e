// The nickname popup's rules on plain text: the unit count of the limit and the order of the rules.
#include <gtest/gtest.h>

#include <string>

#include "lobby/NickNameRules.h"

namespace Brindle {
namespace {

std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(NickNameRulesTest, UnitsFollowTheMaskOfEachUtf16Unit) {
    struct Case {
        std::string name;
        std::size_t units;
    };
    const Case cases[] = {
        {"abc", 3},
        {"\xC3\xA9", 1},            // U+00E9: below 0x0100
        {"\xC4\x80", 2},            // U+0100
        {"\xEA\xB0\x80", 2},        // U+AC00, a Hangul syllable
        {"\xE8\x80\x80", 1},        // U+8000: its masked bits are 0
        {"\xE8\x83\xBF", 1},        // U+80FF
        {"\xE8\x84\x80", 2},        // U+8100
        {"\xF0\x9F\x98\x80", 4},    // U+1F600: two surrogate units of 2 each
    };
    for (const Case& c : cases) {
        std::size_t units = 99;
        ASSERT_TRUE(NickNameUnits(c.name, units)) << c.name;
        EXPECT_EQ(units, c.units) << c.name;
    }
    std::size_t units = 0;
    EXPECT_FALSE(NickNameUnits("\xED\xA0\x80", units));  // an encoded lone surrogate half
    EXPECT_FALSE(NickNameUnits("a\xFF", units));
}

TEST(NickNameRulesTest, FirstRuleThatAppliesDecides) {
    const std::string hangul = "\xEA\xB0\x80";
    struct Case {
        std::string typed;
        bool banned;
        NickNameVerdict verdict;
    };
    const Case cases[] = {
        {Repeat("a", 20), false, NickNameVerdict::Send},
        {Repeat("a", 21), false, NickNameVerdict::TooLong},
        {Repeat(hangul, 10), false, NickNameVerdict::Send},
        {Repeat(hangul, 11), false, NickNameVerdict::TooLong},
        {Repeat("a", 21), true, NickNameVerdict::Banned},  // the banned-word test comes first
        {"a b", true, NickNameVerdict::Banned},
        {"", false, NickNameVerdict::Invalid},
        {" ab", false, NickNameVerdict::Invalid},
        {"ab ", false, NickNameVerdict::Invalid},
        {Repeat("a", 30) + " ", false, NickNameVerdict::Invalid},  // the space rule before the length
        {"<b>x</b>", false, NickNameVerdict::Invalid},
        {"a>b", false, NickNameVerdict::Invalid},
        {"a\xED\xA0\x80", false, NickNameVerdict::Invalid},
    };
    for (const Case& c : cases) EXPECT_EQ(JudgeNickName(c.typed, c.typed, c.banned), c.verdict) << c.typed;
    EXPECT_EQ(NickNameDialogText(NickNameVerdict::Banned), "UI_NICKNAME_CONTENT_2");
    EXPECT_EQ(NickNameDialogText(NickNameVerdict::Invalid), "UI_NICKNAME_CONTENT_3");
    EXPECT_EQ(NickNameDialogText(NickNameVerdict::TooLong), "UI_NICKNAME_CONTENT_0");
    // A displayed form that differs from the typed text is refused; equal texts pass.
    EXPECT_EQ(JudgeNickName("abc", "abd", false), NickNameVerdict::Invalid);
    EXPECT_EQ(JudgeNickName("abc", "abc", false), NickNameVerdict::Send);
}

}  // namespace
}  // namespace Brindle
