#include "platform/render/sdl/RichText.h"

#include <gtest/gtest.h>

namespace {

using Brindle::Platform::Color;
using namespace Brindle::Platform::Sdl;

// One line as "text|r,g,b|size|b" per run, for compact expectations.
std::string Describe(const RichLine& line) {
    std::string out;
    for (const auto& run : line) {
        if (!out.empty()) out += " ; ";
        auto byte = [](float v) { return std::to_string(static_cast<int>(v * 255 + 0.5f)); };
        out += run.text + "|" + byte(run.color.r) + "," + byte(run.color.g) + "," + byte(run.color.b) + "|" +
               std::to_string(run.size) + (run.bold ? "|b" : "");
    }
    return out;
}

TEST(RichText, RunsFollowTheTags) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"plain", {"plain|255,255,255|20"}},
        {"a <color=#FF0000>red</color> b", {"a |255,255,255|20 ; red|255,0,0|20 ;  b|255,255,255|20"}},
        {"<color=#0F0>x</color>", {"x|0,255,0|20"}},
        {"<color=blue>x</color>", {"x|0,0,255|20"}},
        {"<color=\"#00ff00\">q</color>", {"q|0,255,0|20"}},
        // Nested tags close back to the outer style; a stray closing tag changes nothing.
        {"<color=red>a<b>b</b>c</color>d</b>", {"a|255,0,0|20 ; b|255,0,0|20|b ; c|255,0,0|20 ; d|255,255,255|20"}},
        {"<size=40>big</size><size=50%>half</size>", {"big|255,255,255|40 ; half|255,255,255|10"}},
        // Sizes beyond any font, and forms that are no size, keep the current size.
        {"<size=99999999999>a</size><size=2147483647%>b</size><size=+5>c</size>", {"a|255,255,255|20 ; b|255,255,255|20 ; c|255,255,255|20"}},
        // Tags we do not draw vanish with their text kept; a bad colour keeps the current one.
        {"<i>it</i><font-weight=300>w</font-weight><color=nope>n</color>", {"it|255,255,255|20 ; w|255,255,255|20 ; n|255,255,255|20"}},
        // Not tags: a lone '<', a number after it, an unclosed one.
        {"1 < 2 <3 <b", {"1 < 2 <3 <b|255,255,255|20"}},
        {"top\n<color=red>bottom</color>", {"top|255,255,255|20", "bottom|255,0,0|20"}},
        {"a\n\nb", {"a|255,255,255|20", "", "b|255,255,255|20"}},
        // Outside text kept as written inside noparse, up to its end (a split closing tag included).
        {"<b>x<noparse><color=red>y</b></noparse>z</b>", {"x<color=red>y</b>z|255,255,255|20|b"}},
        {"<noparse>a<</noparse><noparse>/noparse>b</noparse>", {"a</noparse>b|255,255,255|20"}},
        {"<noparse>open <b>", {"open <b>|255,255,255|20"}},
    };
    for (const auto& c : cases) {
        auto lines = ParseRichText(c.text, Color::white(), 20);
        std::vector<std::string> got;
        for (const auto& l : lines) got.push_back(Describe(l));
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

TEST(RichText, PlainLabelsKeepTagsAsText) {
    auto lines = ParseRichText("<b>x</b>", Color::white(), 20, false);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 1u);
    EXPECT_EQ(lines[0][0].text, "<b>x</b>");
}

TEST(RichText, TagColourKeepsTheLabelsFade) {
    auto lines = ParseRichText("<color=#FF000080>x</color>", Color{1, 1, 1, 0.5f}, 20);
    EXPECT_NEAR(lines[0][0].color.a, 0.5f * 128 / 255, 1e-3);
}

TEST(RichText, ColourValues) {
    EXPECT_FALSE(ParseColorValue("#12345").has_value());
    EXPECT_FALSE(ParseColorValue("#GG0000").has_value());
    EXPECT_FALSE(ParseColorValue("").has_value());
    auto c = ParseColorValue("#33669980");
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->g, 0x66 / 255.0f, 1e-4);
    EXPECT_NEAR(c->a, 0x80 / 255.0f, 1e-4);
}

}  // namespace
