/*
 * Pins down the exact results of the Util helpers, mostly through tables of inputs and expected
 * outputs. Parsing, number formatting, text filtering and colour tests call Util directly with no
 * setup. Tests whose result depends on the language use UtilLanguage, which swaps in a text lookup
 * that echoes the ids. Those that need game objects, a screen size, time or the log use
 * UtilEngine. Both fixtures build on StoreFixture.
 */
#include "data/Util.h"

#include "data/GameOptions.h"
#include "data/TextLookup.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderData.h"
#include "platform/ui/Widgets.h"
#include "data/StoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace Brindle {
namespace {

// Blanks around the number and a single sign are accepted; anything else makes the whole result 0,
// never the digits read so far. 21474836470 separates the two parsers: too large for an int, fine
// for 64 bits.
TEST(UtilParse, IntegersAreStrictAboutFormAndRange) {
    struct Case { const char* text; std::int64_t asInt; std::int64_t asLong; };
    const Case cases[] = {
        {"42", 42, 42},           {" 42 ", 42, 42},     {"\t-7\n", -7, -7},   {"+5", 5, 5},
        {"12a", 0, 0},            {"", 0, 0},           {"   ", 0, 0},        {"-", 0, 0},
        {"+-5", 0, 0},            {"4 2", 0, 0},        {"1.5", 0, 0},        {"0x10", 0, 0},
        {"2147483647", 2147483647, 2147483647},         {"-2147483648", -2147483648LL, -2147483648LL},
        {"21474836470", 0, 21474836470LL},              {"99999999999999999999", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::ParseInt(c.text), c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(Util::ParseLong(c.text), c.asLong) << '"' << c.text << '"';
    }
}

TEST(UtilParse, FloatsUseOneNumberFormEverywhere) {
    struct Case { const char* text; double expected; };
    // A decimal comma, the words inf and nan, and trailing letters all give 0. So does 1e999,
    // which is beyond a double and must not turn into infinity.
    const Case cases[] = {
        {"1.5", 1.5}, {" -2.25 ", -2.25}, {"+3", 3}, {".5", 0.5}, {"1e3", 1000},
        {"1,5", 0},   {"abc", 0},        {"", 0},   {"inf", 0}, {"nan", 0}, {"1e999", 0}, {"1.5x", 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Util::ParseDouble(c.text), c.expected) << c.text;
        EXPECT_FLOAT_EQ(Util::ParseFloat(c.text), static_cast<float>(c.expected)) << c.text;
    }
    EXPECT_EQ(Util::ParseFloat("1e39"), 0.0f); // beyond float, within double
    EXPECT_DOUBLE_EQ(Util::ParseDouble("1e39"), 1e39);
}

// The values leave gaps on purpose for the tests: PEAR is 3 but sits at position 1, so a mix-up of
// value and position shows.
enum class Fruit { APPLE = 0, PEAR = 3, PLUM = 7 };
constexpr EnumMember<Fruit> kFruitMembers[] = {{"APPLE", Fruit::APPLE}, {"PEAR", Fruit::PEAR}, {"PLUM", Fruit::PLUM}};
// Found through the namespace of its argument when a Util template asks for the members of Fruit.
// The parameter only selects the overload; its value is ignored.
[[maybe_unused]] std::span<const EnumMember<Fruit>> EnumMembers(Fruit) { return kFruitMembers; }

TEST(UtilParse, EnumByExactName) {
    // Case matters: "pear" is no member, so the fallback passed in comes back.
    EXPECT_EQ(Util::ParseEnum("PEAR", Fruit::APPLE), Fruit::PEAR);
    EXPECT_EQ(Util::ParseEnum("pear", Fruit::PLUM), Fruit::PLUM);
    EXPECT_EQ(Util::ParseEnum("", Fruit::PLUM), Fruit::PLUM);
}

TEST(UtilDictionary, SplitsAndJoins) {
    // A piece without a separator is dropped, and a third field is ignored, so "c:3:4" stores "3".
    // When a key repeats, the first value stays.
    const StringDictionary map = Util::StringToDictionary("a:1,b,c:3:4");
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("a"), "1");
    EXPECT_EQ(map.at("c"), "3");
    EXPECT_TRUE(Util::StringToDictionary("").empty());
    EXPECT_EQ(Util::StringToDictionary("x=1;y=2", ';', '=').at("y"), "2");
    EXPECT_EQ(Util::StringToDictionary("k:1,k:2").at("k"), "1");

    // An empty dictionary is written as "0", not as an empty string. The other cases show pairs in
    // the order given for StringDictionary, and in key order for std::map.
    EXPECT_EQ(Util::DictionaryToString(StringDictionary{}), "0");
    EXPECT_EQ(Util::DictionaryToString(StringDictionary{{"a", "1"}}), "a#1");
    EXPECT_EQ(Util::DictionaryToString(StringDictionary{{"z", "1"}, {"a", "2"}}), "z#1;a#2");
    EXPECT_EQ(Util::DictionaryToString(std::map<std::string, int>{{"a", 1}, {"b", 2}}), "a#1;b#2");
}

TEST(UtilFormat, CommaAndSimpleNumbers) {
    EXPECT_EQ(Util::GetCommaString(0), "0");
    EXPECT_EQ(Util::GetCommaString(999), "999");
    EXPECT_EQ(Util::GetCommaString(1234567), "1,234,567");
    EXPECT_EQ(Util::GetCommaString(-1234), "-1,234");
    EXPECT_EQ(Util::GetCommaString(std::int64_t{9000000000}), "9,000,000,000");
    // The half rounds up to 1,235, where rounding to the even neighbour would give 1,234. A
    // negative that rounds to zero loses its sign.
    EXPECT_EQ(Util::GetCommaString(1234.5f), "1,235");
    EXPECT_EQ(Util::GetCommaString(-0.4), "0");
    // A cash amount with a fraction is padded to two decimals, a whole one shows none, and
    // unreadable text becomes 0.
    EXPECT_EQ(Util::GetCommaCashString("1234.5"), "1,234.50");
    EXPECT_EQ(Util::GetCommaCashString("1234"), "1,234");
    EXPECT_EQ(Util::GetCommaCashString("bad"), "0");

    struct Case { int value; const char* expected; };
    // A unit starts only above its threshold: 1000 is still plain and 1000000 is still 1000k. One
    // decimal is kept, with halves rounded up, so 1050 is 1.05 thousand and reads 1.1k, and
    // 2250000 reads 2.3m. A decimal of zero is left off, as in 2m, and negatives are not
    // shortened.
    const Case cases[] = {
        {999, "999"},        {1000, "1000"},        {1001, "1k"},         {1500, "1.5k"},
        {1050, "1.1k"},      {999999, "1000k"},     {1000000, "1000k"},   {2000000, "2m"},
        {2250000, "2.3m"},   {1500000000, "1.5b"},  {-5, "-5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::GetSimpleIntString(c.value), c.expected) << c.value;

    for (int v : {1, 7, 10, 305, 2147483647, 0, -42}) EXPECT_EQ(Util::IntToString(v), std::to_string(v));
}

TEST(UtilText, ShortStringsAndLengths) {
    // The limit counts characters, not bytes, and excludes the suffix: "abcdef" cut at 3 is shown
    // with 5 characters. Text exactly at the limit gets no suffix.
    EXPECT_EQ(Util::GetShortString("abcdef", 3, ".."), "abc..");
    EXPECT_EQ(Util::GetShortString("abc", 3, ".."), "abc");
    EXPECT_EQ(Util::GetShortString("", 3, ".."), "");
    EXPECT_EQ(Util::GetShortString("가나다라", 2, "…"), "가나…");

    struct Case { const char* text; int length; };
    // Hangul and kana count 2 each, the emoji 4 and the accented letter 1. Spaces count between
    // letters, but a text of nothing else has length 0.
    const Case cases[] = {
        {"ab", 2}, {"한글", 4}, {"かな", 4}, {"   ", 0}, {"", 0}, {"é", 1}, {"a b", 3}, {"😀", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::GetStringLength(c.text), c.length) << c.text;

    // Characters after the dropped one are kept, so the result can still exceed 12; here it has 13
    // letters.
    EXPECT_EQ(Util::GetNicknameString("abcdefghijklmn"), "abcdefghijkln"); // only the 13th letter goes
    EXPECT_EQ(Util::GetNicknameString("abcdefghijkl"), "abcdefghijkl");
    // Wide characters count 2: the seventh Hangul character brings the count from 12 to 14.
    EXPECT_EQ(Util::GetNicknameString("가나다라마바사아"), "가나다라마바아");
}

TEST(UtilText, CharacterFilters) {
    EXPECT_TRUE(Util::IsValidNickname("Abc123!?漢かナ"));
    EXPECT_FALSE(Util::IsValidNickname("a b"));
    EXPECT_FALSE(Util::IsValidNickname("a<b"));
    EXPECT_FALSE(Util::IsValidNickname("한글"));
    // The two functions split one input between them, each keeping the original order, so every
    // character of this text turns up in exactly one result.
    EXPECT_EQ(Util::GetValidNickname("a [b]\\c<d>"), "abcd");
    EXPECT_EQ(Util::GetInvalidNickname("a [b]\\c<d>"), " []\\<>");
    // Chat keeps the spaces, line breaks and brackets that a nickname loses; here only the emoji
    // goes.
    EXPECT_EQ(Util::GetValidChatInput("hi <b>\n[x]\\ 😀"), "hi <b>\n[x]\\ ");
    EXPECT_EQ(Util::GetInvalidChatInput("hi 😀é"), "😀é");
    EXPECT_TRUE(Util::IsValidChatInput("😀"));
    // One matching character is enough for either language test, and a kanji alone counts as
    // Japanese.
    EXPECT_TRUE(Util::IsJapaneseString("abcか"));
    EXPECT_TRUE(Util::IsJapaneseString("漢"));
    EXPECT_FALSE(Util::IsJapaneseString("한글 abc"));
    EXPECT_TRUE(Util::IsKoreanString("abc한"));
    EXPECT_FALSE(Util::IsKoreanString("かな"));
}

TEST(UtilText, BracketGroupsAndSafeText) {
    struct Case { const char* text; const char* expected; };
    // A group runs from an opening bracket to the last closing bracket before the next opening
    // one. In "[a]x]y[b" that removes "[a]x]" and leaves "y[b". In "[[x]" the first bracket never
    // closes before another opens, so it stays.
    const Case cases[] = {
        {"[b]bold[/b]", "bold"},    {"a[ff0000]red[-]b", "aredb"}, {"[a]x]y[b", "y[b"},
        {"no tags", "no tags"},     {"[unclosed", "[unclosed"},   {"[[x]", "["},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::RemoveBBCodeString(c.text), c.expected) << c.text;

    EXPECT_EQ(Util::ConvertSafeString(""), "");
    EXPECT_EQ(Util::ConvertSafeString("ok 한글"), "ok 한글");
    // The three bytes of the surrogate become one replacement character, while the overlong pair
    // becomes two. A lead byte cut off at the end of the text becomes one.
    EXPECT_EQ(Util::ConvertSafeString("a\xED\xA0\x80z"), "a\xEF\xBF\xBDz"); // a lone surrogate half
    EXPECT_EQ(Util::ConvertSafeString("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong: byte by byte
    EXPECT_EQ(Util::ConvertSafeString("\xC3"), "\xEF\xBF\xBD");
}

TEST(UtilColour, HexToColor) {
    struct Case { const char* text; Color32 expected; };
    // Each # is removed wherever it stands, then six digits are read as the colour and digits
    // seven and eight, if both are there, as alpha: 80 is 128. Without them alpha is 255, and a
    // lone seventh digit is ignored. Fewer than six digits, or a letter that is not hexadecimal,
    // gives magenta; "##FFFF" leaves only four.
    const Case cases[] = {
        {"#FF0000", {255, 0, 0, 255}},  {"FF000080", {255, 0, 0, 128}}, {"#FFF", {255, 0, 255, 255}},
        {"00ff00", {0, 255, 0, 255}},   {"#0000FF7", {0, 0, 255, 255}}, {"#12#3456", {0x12, 0x34, 0x56, 255}},
        {"#GG0000", {255, 0, 255, 255}}, {"##FFFF", {255, 0, 255, 255}},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::HexToColor(c.text), c.expected) << c.text;
}

TEST(UtilMisc, ServerTimeBytesAndCharacterNumbers) {
    using namespace std::chrono;
    // Seconds since 1970 are shifted by nine hours, so 0 reads as nine in the morning of the first
    // day.
    EXPECT_EQ(Util::GetDateTime(0), sys_days(year(1970) / 1 / 1) + hours(9));
    EXPECT_EQ(Util::GetDateTime(86400 + 60), sys_days(year(1970) / 1 / 2) + hours(9) + minutes(1));

    const std::vector<std::uint8_t> a{1, 2}, b{1, 2}, c{1, 3};
    // Contents are compared, not addresses. A null pointer equals only another null.
    EXPECT_TRUE(Util::ByteEquals(&a, &a));
    EXPECT_TRUE(Util::ByteEquals(&a, &b));
    EXPECT_FALSE(Util::ByteEquals(&a, &c));
    EXPECT_FALSE(Util::ByteEquals(&a, nullptr));
    EXPECT_TRUE(Util::ByteEquals(nullptr, nullptr));

    // With an underscore, the number comes from the part before it. Without one the result is 1,
    // whatever digits the name holds.
    EXPECT_EQ(Util::RemoveStringNameToInt("C003_C2"), 3);
    EXPECT_EQ(Util::RemoveStringNameToInt("C009"), 1);
}

// Language-dependent helpers read the stored language and the text lookup.
class UtilLanguage : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Echoes the id, so a test sees which text was asked for. The {0} left in it shows whether
        // an argument was filled in, and the tag flag shows up as a font-weight wrapper.
        TextLookup::SetLookup([](std::string_view id, bool tag) {
            std::string text = "<" + std::string(id) + ":{0}>";
            return tag ? Util::AddTagText(text) : text;
        });
    }
    void TearDown() override {
        // Undone in reverse order: the lookup goes back first, while what the base fixture set up
        // still stands.
        TextLookup::SetLookup(nullptr);
        StoreFixture::TearDown();
    }
    static void UseLanguage(int index) { GameOptions::SetLanguageOption(index); }
};

TEST_F(UtilLanguage, FontWeightTagByLanguage) {
    struct Case { int listIndex; const char* weight; };
    // The numbers are positions in the language list, and several positions share a weight.
    const Case cases[] = {{1, "100"}, {0, "200"}, {7, "500"}, {10, "500"}, {3, "500"}, {2, "300"}, {9, "300"}, {4, "300"}};
    for (const auto& c : cases) {
        UseLanguage(c.listIndex);
        EXPECT_EQ(Util::AddTagText("x"), std::string("<font-weight=") + c.weight + ">x</font-weight>") << c.listIndex;
    }
}

TEST_F(UtilLanguage, EnglishOrdinalsOtherwiseOneText) {
    UseLanguage(2);
    struct Case { int rank; const char* id; };
    // The last two digits decide first: 11, 12 and 13 take TH, also in 111 and 112. Otherwise the
    // last digit decides, so 122 takes ND, and 0 falls to TH.
    const Case cases[] = {
        {1, "ST"}, {2, "ND"}, {3, "RD"}, {4, "TH"}, {11, "TH"}, {12, "TH"}, {13, "TH"},
        {21, "ST"}, {111, "TH"}, {112, "TH"}, {122, "ND"}, {0, "TH"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::GetRankingText(c.rank), std::string("<UI_LEGEND_LEAGUE_RANK_") + c.id + ":{0}>") << c.rank;
    }
    // In the other language one id serves all ranks. The {0} is still unfilled, so putting in the
    // number is left to the caller.
    UseLanguage(0);
    EXPECT_EQ(Util::GetRankingText(1), "<UI_LEGEND_LEAGUE_RANK:{0}>");
}

TEST_F(UtilLanguage, GuildChatTimes) {
    UseLanguage(2);
    // The 300 is the weight that belongs to language position 2, chosen just above.
    auto tagged = [](const std::string& s) { return "<font-weight=300>" + s + "</font-weight>"; };
    struct Case { std::int64_t seconds; std::string expected; };
    // Pairs of cases sit on both sides of each unit's boundary, and the count is rounded down:
    // 200000 seconds are 2.3 days and read 2. A negative age counts as under a minute.
    const Case cases[] = {
        {-5, "<UI_TEAM_CHAT_WITHIN_A_MINUTE:{0}>"}, {59, "<UI_TEAM_CHAT_WITHIN_A_MINUTE:{0}>"},
        {60, "<UI_COMMON_MINUTE_AGO:1>"},           {3599, "<UI_COMMON_MINUTE_AGO:59>"},
        {3600, "<UI_COMMON_HOUR_AGO:1>"},           {86399, "<UI_COMMON_HOUR_AGO:23>"},
        {86400, "<UI_COMMON_DAY_AGO:1>"},           {200000, "<UI_COMMON_DAY_AGO:2>"},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::GetGuildChatTimeString(c.seconds), tagged(c.expected)) << c.seconds;
}

} // namespace
} // namespace Brindle

namespace Brindle {
namespace {

class UtilEngine : public StoreFixture {};

TEST_F(UtilEngine, ResizeNickNameCutsUntilTheLabelFits) {
    auto* label = engine->CreateObject("Name")->AddComponent<Platform::Label>();
    label->fontSize = 20; // ASCII 10 units a character, Hangul 20
    struct Case { const char* name; float limit; const char* shown; };
    // The three dots take 30 units themselves. At limit 50, one Hangul character plus the dots is
    // exactly 50, so reaching the limit still fits. At 29 not even the dots fit, yet they are
    // shown. The markup name is 9 characters, 90 units wide; at 89 there are 59 left beside the
    // dots, room for 5 characters.
    const Case cases[] = {
        {"abcdef", 60, "abcdef"},  // fits as it is
        {"abcdefgh", 60, "abc..."}, // 30 + 30
        {"abcdefgh", 29, "..."},    // nothing of the name fits
        {"가나다라", 50, "가..."},
        {"", 0, ""},
        {"<b>ab</b>", 90, "<b>ab</b>"},  // markup is part of the name: shown and measured as written
        {"<b>ab</b>", 89, "<b>ab..."},
    };
    for (const auto& c : cases) {
        Util::ResizeNickName(label, c.name, c.limit);
        EXPECT_EQ(label->text, c.shown) << c.name << " " << c.limit;
        EXPECT_EQ(label->PlainText(), c.shown) << c.name;
    }
    Util::ResizeNickName(nullptr, "abc", 10); // no label: nothing
}

TEST_F(UtilEngine, LayersChangeOnTheWholeTree) {
    Platform::GameObject* root = engine->CreateObject("Root");
    auto* top = root->AddComponent<Platform::SpriteRenderer>();
    Platform::GameObject* leaf = root->AddChild("A")->AddChild("B");
    auto* deep = leaf->AddComponent<Platform::SpriteRenderer>();
    // The renderer sits below A, which has none, and on an inactive object; the walk must pass
    // through the first and not skip the second.
    leaf->SetActive(false);
    Util::ChangeLayersRecursively(root, "Popup");
    EXPECT_EQ(top->sortingLayer, "Popup");
    EXPECT_EQ(deep->sortingLayer, "Popup");
}

TEST_F(UtilEngine, ScreenRatesAgainstPortraitSixteenByNine) {
    struct Case { int w, h; float widthRate, heightRate; };
    // Each rate is 1 until the screen leaves 9:16 in its direction. For 720 x 1560 the ratio is
    // about 0.4615, and 0.5625 divided by it gives about 1.219. The constant 1.7777 lies just
    // below 16/9, so 720 x 1280 does not count as too wide.
    const Case cases[] = {
        {720, 1280, 1.0f, 1.0f},
        {720, 1560, 0.5625f / (720.0f / 1560.0f), 1.0f}, // taller and narrower than 9:16
        {1280, 720, 1.0f, 1.7777f / (720.0f / 1280.0f)},
        {960, 1280, 1.0f, 1.7777f / (1280.0f / 960.0f)}, // wider than 9:16
    };
    for (const auto& c : cases) {
        SetScreen(c.w, c.h);
        EXPECT_FLOAT_EQ(Util::GetScreenWidthRateFromDefault(), c.widthRate) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(Util::GetScreenHeightRateFromDefault(), c.heightRate) << c.w << "x" << c.h;
    }
}

TEST_F(UtilEngine, DeadlineOfASpanCountsWholeSeconds) {
    engine->RunFor(100.7f);
    // Both parts lose their fractions before they are added: 100 + 5 = 105, where adding first
    // would give 106.6 and so 106.
    EXPECT_EQ(Util::GetLeftSecFromTimeSpan(std::chrono::duration<double>(5.9)), 105);
    EXPECT_EQ(Util::GetLeftSecFromTimeSpan(std::chrono::seconds(0)), 100);
}

TEST_F(UtilEngine, LogLinesAndColours) {
    Util::Log("plain line");
    Util::Log("### SendPacket", "ffffff");
    // Placeholders pick arguments by number, in any order. One that holds no number stays in the
    // text as it is.
    Util::LogFormat("{1} then {0}, {2} and {x}", 7, "first", std::string("s"));
    EXPECT_TRUE(Platform::Log::Contains("plain line"));
    EXPECT_TRUE(Platform::Log::Contains("<color=#ffffff>### SendPacket</color>"));
    EXPECT_TRUE(Platform::Log::Contains("first then 7, s and {x}"));
}

TEST_F(UtilEngine, ShuffleKeepsTheMembersRandomEnumStaysInRange) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    Util::ShuffleList(list);
    // Sorting a copy removes the order from the comparison, so the test holds for any shuffle and
    // fails only if a member is lost or doubled.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> empty;
    Util::ShuffleList(empty);

    bool sawPear = false, sawPlum = false;
    // Starting at position 1 leaves PEAR and PLUM. With 200 draws, missing one of them by chance
    // is practically impossible if both are about equally likely.
    for (int i = 0; i < 200; ++i) {
        const Fruit f = Util::GetRandomEnum<Fruit>(1);
        EXPECT_NE(f, Fruit::APPLE);
        sawPear = sawPear || f == Fruit::PEAR;
        sawPlum = sawPlum || f == Fruit::PLUM;
    }
    EXPECT_TRUE(sawPear && sawPlum);
    // The argument is a position, not a value: position 3 is past the last member, although PEAR
    // has the value 3.
    EXPECT_EQ(Util::GetRandomEnum<Fruit>(3), Fruit::APPLE); // empty range: the first member
}

} // namespace
} // namespace Brindle
