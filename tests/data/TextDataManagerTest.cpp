/*
 * Checks the text tables of TextDataManager: loading, lookup by id in the current language,
 * placeholders, nicknames and banned words. All its state is static, so the fixture clears it
 * around each test. Patch calls load text handed to them and Read calls load the built-in files of
 * the current language; each kind of text has its own set, which a successful load replaces as a
 * whole. Lookups read the language option when they are called, so changing it switches the
 * answers without a reload.
 */
#include "data/TextDataManager.h"

#include "data/ResourceManager.h"

#include "data/DataTestEngine.h"
#include "data/PlatformBridge.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace Brindle {
namespace {

// Values of the language option. The last test in the file maps them to file codes, for example 40
// to "cs".
constexpr int kEnglish = 10, kJapanese = 22, kKorean = 23, kThai = 36, kChineseSimplified = 40;

class TextDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextDataManager::ClearAll();
        SetLanguage(kEnglish);
    }
    void TearDown() override { TextDataManager::ClearAll(); }
    // Writes only the option. The loaded tables stay as they are, and the next lookup looks for
    // the new language in them.
    static void SetLanguage(int code) { PlatformBridge::SetInt("GAME_OPTION_LANGUE", code); }

    Testing::DataTestEngine engine;
};

TEST_F(TextDataManagerTest, SampleTablesLookUpInTheCurrentLanguage) {
    ASSERT_TRUE(TextDataManager::PatchText(Testing::ReadAssetFile("Data/Text/data_text_en_VX.txt")));
    ASSERT_TRUE(TextDataManager::PatchSystemText(Testing::ReadAssetFile("Data/Text/data_system_text_ko_VX.txt")));
    EXPECT_EQ(TextDataManager::GetText("BOOSTER_NAME_BST_001", false), "Boom Panda");
    // The flag asks for the font tag, whose weight depends on the current language: 300 for
    // English here and 200 for Korean below.
    EXPECT_EQ(TextDataManager::GetText("BOOSTER_NAME_BST_001", true), "<font-weight=300>Boom Panda</font-weight>");
    // The system file holds Korean only: in English every system text misses.
    EXPECT_EQ(TextDataManager::GetSystemText("TEXT_RESTART", false), "SYSTEM ID : TEXT_RESTART");
    SetLanguage(kKorean);
    EXPECT_EQ(TextDataManager::GetSystemText("TEXT_RESTART", true), "<font-weight=200>재시작</font-weight>");
    // The loaded UI table is English only, so the Korean lookup misses and returns the bare id,
    // without a tag although one was asked for.
    EXPECT_EQ(TextDataManager::GetText("BOOSTER_NAME_BST_001", true), "BOOSTER_NAME_BST_001");
    EXPECT_EQ(TextDataManager::GetNowLanguageString(), "ko");
    EXPECT_EQ(TextDataManager::GetServerSendNowLanguageString(), "ko");
}

TEST_F(TextDataManagerTest, BuiltInTablesComeFromTheAssetFolder) {
    // The language has to be set before the Read calls, since it decides which files they open.
    SetLanguage(kKorean);
    TextDataManager::ReadSystemText();
    TextDataManager::ReadNicknameText();
    TextDataManager::ReadText();
    EXPECT_EQ(TextDataManager::GetSystemText("TEXT_RESTART", false), "재시작");
    EXPECT_EQ(TextDataManager::GetText("COMMON_OK", false), "확인");
    EXPECT_NE(TextDataManager::GetRandomNicknameText(), "NICKNAME TEXT ERROR");
    // A language without built-in files of its own reads the English ones.
    SetLanguage(kJapanese);
    TextDataManager::ReadText();
    // Texts read from the English files as a fallback do answer in Japanese, whereas a patched
    // table with only an "en" column would miss.
    EXPECT_EQ(TextDataManager::GetText("COMMON_OK", false), "OK");
}

// Every language the client offers has its start-up texts built in: its own, else English.
TEST_F(TextDataManagerTest, EveryOfferedLanguageHasBuiltInTexts) {
    for (const int language : {10, 14, 15, 21, 22, 23, 28, 30, 34, 36, 37, 40, 41}) {
        SCOPED_TRACE(language);
        // Without this, texts left from the previous language could hide a language that loads
        // nothing.
        TextDataManager::ClearAll();
        SetLanguage(language);
        TextDataManager::ReadSystemText();
        TextDataManager::ReadNicknameText();
        TextDataManager::ReadText();
        const std::string failed = TextDataManager::GetSystemText("TEXT_RESOURCE_DOWNLOAD_FAILED", false);
        // rfind with position 0 matches only at the start, so this checks that the text does not
        // begin with the prefix a missing system text shows.
        EXPECT_EQ(failed.rfind("SYSTEM ID", 0), std::string::npos) << failed;
        EXPECT_NE(TextDataManager::GetText("COMMON_OK", false), "COMMON_OK");
        EXPECT_NE(TextDataManager::GetRandomNicknameText(), "NICKNAME TEXT ERROR");
    }
    // Checked once after the loop, so it covers every language: falling back to English must not
    // log a missing resource.
    EXPECT_FALSE(Platform::Log::Contains("text resource not found"));
}

TEST_F(TextDataManagerTest, MissingTextsShowTheirIdWithoutTag) {
    // UI and system lookups mark a miss differently: the id alone, or the id behind "SYSTEM ID :
    // ".
    EXPECT_EQ(TextDataManager::GetText("NOT_LOADED", true), "NOT_LOADED");
    EXPECT_EQ(TextDataManager::GetSystemText("NOT_LOADED", true), "SYSTEM ID : NOT_LOADED");
    ASSERT_TRUE(TextDataManager::PatchText(R"({"name":["ID","en"],"A":["A","a"]})"));
    EXPECT_EQ(TextDataManager::GetText("B", true), "B");
    EXPECT_EQ(TextDataManager::GetText("a", false), "a");  // ids are case-sensitive
}

TEST_F(TextDataManagerTest, LoadReplacesTheWholeSetAndFirstRowWins) {
    ASSERT_TRUE(TextDataManager::PatchText(R"({"name":["ID","ja"],"A":["A","ja-a"]})"));
    // The header stands second here and is found by its key. Both r1 and r2 have the id A, and r1
    // wins, so A is "en-a". Rows r2 and r3 are shorter than the header, which is allowed: they
    // only lack a Korean text.
    ASSERT_TRUE(TextDataManager::PatchText(
        R"({"r1":["A","en-a","ko-a"],"name":["ID","en","ko"],"r2":["A","en-second"],"r3":["B","en-b"]})"));
    EXPECT_EQ(TextDataManager::GetText("A", false), "en-a");
    EXPECT_EQ(TextDataManager::GetText("B", false), "en-b");
    SetLanguage(kKorean);
    EXPECT_EQ(TextDataManager::GetText("B", false), "B");  // the row is shorter than the header
    EXPECT_EQ(TextDataManager::GetText("A", false), "ko-a");
    SetLanguage(kJapanese);
    // The Japanese text came from the first load and is gone, because the second replaced the
    // whole set instead of merging into it.
    EXPECT_EQ(TextDataManager::GetText("A", false), "A");
    EXPECT_EQ(TextDataManager::GetTextDatasFromNowLanguage(), nullptr);
}

TEST_F(TextDataManagerTest, FailedLoadKeepsThePreviousSet) {
    ASSERT_TRUE(TextDataManager::PatchText(R"({"name":["ID","en"],"A":["A","kept"]})"));
    // In order: empty input, an array in place of an object, a row longer than its header, a
    // language named twice in the header, and a cell that is a number. The row with "x" and "y"
    // has three cells for two columns.
    for (const char* bad : {"", "[]", R"({"name":["ID","en"],"A":["A","x","y"]})",
                            R"({"name":["ID","en","en"],"A":["A","x"]})", R"({"name":["ID","en"],"A":["A",1]})"}) {
        EXPECT_FALSE(TextDataManager::PatchText(bad)) << bad;
        EXPECT_EQ(TextDataManager::GetText("A", false), "kept") << bad;
    }
}

TEST_F(TextDataManagerTest, LineBreaksAndChineseFullWidthPunctuation) {
    // After C++ unescaping, A holds a JSON-escaped backslash followed by n, two characters that
    // the loader turns into a line break. B holds the JSON escape for a line break and arrives as
    // a real one.
    ASSERT_TRUE(TextDataManager::PatchText(
        "{\"name\":[\"ID\",\"en\",\"cs\"],\"A\":[\"A\",\"one\\\\ntwo\",\"好，走！吗？\"],\"B\":[\"B\",\"real\\nbreak\"]}"));
    EXPECT_EQ(TextDataManager::GetText("A", false), "one\ntwo");
    EXPECT_EQ(TextDataManager::GetText("B", false), "real\nbreak");
    SetLanguage(kChineseSimplified);
    EXPECT_EQ(TextDataManager::GetText("A", true), "<font-weight=500>好,走!吗?</font-weight>");
    // The full-width marks are already replaced in the stored text, not only on display. A search
    // by text therefore has to use the ASCII marks, as the next line does.
    EXPECT_EQ(*TextDataManager::GetTextDatasFromNowLanguage()->Find("A"), "好,走!吗?");
    EXPECT_EQ(TextDataManager::GetTextId("好,走!吗?"), "A");
}

TEST_F(TextDataManagerTest, PlaceholdersFillSafely) {
    ASSERT_TRUE(TextDataManager::PatchText(
        R"({"name":["ID","en"],"TWO":["TWO","{0} and {1}"],"FMT":["FMT","{0:N0} gold {{x}}"],)"
        R"("PCT":["PCT","%s%n {0}"],"BAD":["BAD","open {0"]})"));
    ASSERT_TRUE(TextDataManager::PatchSystemText(R"({"name":["ID","en"],"S":["S","{0} of {1}"]})"));
    const std::vector<std::string> one{"7"}, two{"a", "b"}, three{"a", "b", "c"};
    EXPECT_EQ(TextDataManager::GetText("TWO", false, two), "a and b");
    // Surplus arguments are ignored.
    EXPECT_EQ(TextDataManager::GetText("TWO", false, three), "a and b");
    // The format part after the colon does not alter the argument, which is already text, and
    // doubled braces become single ones.
    EXPECT_EQ(TextDataManager::GetText("FMT", false, one), "7 gold {x}");
    // Percent signs have no meaning here and pass through unchanged.
    EXPECT_EQ(TextDataManager::GetText("PCT", false, one), "%s%n 7");
    Platform::Log::Clear();
    // A UI text that needs more arguments than it gets, or whose brace is never closed, is
    // replaced as a whole by an error text with its id. The log is cleared just before so that the
    // entry checked next comes from this call.
    EXPECT_EQ(TextDataManager::GetText("TWO", false, one), "TEXT ID ERROR : TWO");
    EXPECT_TRUE(Platform::Log::Contains("TWO"));
    EXPECT_EQ(TextDataManager::GetText("BAD", false, one), "TEXT ID ERROR : BAD");
    EXPECT_EQ(TextDataManager::GetText("MISSING", false, one), "MISSING");
    // System texts are more lenient: the placeholder without an argument stays visible in the
    // result.
    EXPECT_EQ(TextDataManager::GetSystemText("S", false, one), "7 of {1}");
    EXPECT_EQ(TextDataManager::GetSystemText("S", true, two), "<font-weight=300>a of b</font-weight>");
}

TEST_F(TextDataManagerTest, BannedWords) {
    EXPECT_FALSE(TextDataManager::IsContainsInvalidWords("badword"));  // no list: everything passes
    ASSERT_TRUE(TextDataManager::PatchdInvalidWordData(Testing::ReadAssetFile("Data/Text/data_bannedwords.txt")));
    // The search ignores case and finds a banned word anywhere inside the name.
    EXPECT_TRUE(TextDataManager::IsContainsInvalidWords("xxBadWordxx"));
    EXPECT_TRUE(TextDataManager::IsContainsInvalidWords("나는바보다"));
    EXPECT_FALSE(TextDataManager::IsContainsInvalidWords("HappyPlayer"));
    // Carriage returns are stripped and the blank line is dropped. An empty entry would be
    // contained in every name and so ban them all.
    ASSERT_TRUE(TextDataManager::PatchdInvalidWordData("one\r\n\r\ntwo\r\n"));
    EXPECT_EQ(*TextDataManager::invalidWords, (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(TextDataManager::IsContainsInvalidWords("three"));
    // Capitals of every script are lowered before the search, not only A to Z.
    ASSERT_TRUE(TextDataManager::PatchdInvalidWordData("école\nдурак\n"));
    EXPECT_TRUE(TextDataManager::IsContainsInvalidWords("Ma ÉCOLE"));
    EXPECT_TRUE(TextDataManager::IsContainsInvalidWords("xДУРАКx"));
    EXPECT_FALSE(TextDataManager::IsContainsInvalidWords("ECOLE"));  // E is not É
}

TEST_F(TextDataManagerTest, NicknamesChatAndIdSearches) {
    EXPECT_EQ(TextDataManager::GetRandomNicknameText(), "NICKNAME TEXT ERROR");
    ASSERT_TRUE(TextDataManager::PatchNickname(R"({"name":["ID","en"],"N1":["N1","Only\\nOne"]})"));
    // With one nickname in the table the random pick has only one possible result. It also shows
    // that line breaks are converted in this set.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(TextDataManager::GetRandomNicknameText(), "Only\nOne");
    ASSERT_TRUE(TextDataManager::PatchNickname(Testing::ReadAssetFile("Data/Text/data_nickname_text_en.txt")));
    std::set<std::string> seen;
    // Asks only for more than one distinct name in 200 draws, so the test does not depend on a
    // particular random sequence.
    for (int i = 0; i < 200; ++i) seen.insert(TextDataManager::GetRandomNicknameText());
    EXPECT_GT(seen.size(), 1u);

    ASSERT_TRUE(TextDataManager::PatchText(R"({"name":["ID","en"],"GAME_CHAT_CONTENT_3":["GAME_CHAT_CONTENT_3","Oops!"],)"
                                           R"("GAME_CHAT_CONTENT_13":["GAME_CHAT_CONTENT_13","x"],"OTHER":["OTHER","Oops!"]})"));
    SetLanguage(kThai);
    EXPECT_EQ(TextDataManager::GetGameChatText(3), "GAME_CHAT_CONTENT_3");  // no Thai table
    SetLanguage(kEnglish);
    // The number is appended to a fixed prefix, so 3 looks up GAME_CHAT_CONTENT_3, and the text
    // comes with its font tag.
    EXPECT_EQ(TextDataManager::GetGameChatText(3), "<font-weight=300>Oops!</font-weight>");
    // OTHER has the same text, but the search by text returns the first row that matches.
    EXPECT_EQ(TextDataManager::GetTextId("Oops!"), "GAME_CHAT_CONTENT_3");
    EXPECT_EQ(TextDataManager::GetTextId("none"), "");
    // The argument may match in the middle of an id: "CHAT_CONTENT_" finds GAME_CHAT_CONTENT_3 and
    // GAME_CHAT_CONTENT_13 in table order and leaves OTHER out.
    EXPECT_EQ(TextDataManager::GetTexts("CHAT_CONTENT_"),
              (std::vector<std::string>{"<font-weight=300>Oops!</font-weight>", "<font-weight=300>x</font-weight>"}));
}

TEST_F(TextDataManagerTest, SampleTextsCoverEveryTextIdOfTheSampleTables) {
    ResourceManager tables;
    ASSERT_TRUE(tables.LoadBoosterData(Testing::ReadAssetFile("Data/data_booster_client.txt")));
    ASSERT_TRUE(tables.LoadCharacterData(Testing::ReadAssetFile("Data/data_character_client.txt")));
    ASSERT_TRUE(tables.LoadCostumeData(Testing::ReadAssetFile("Data/data_costume_client.txt")));
    ASSERT_TRUE(tables.LoadSkillData(Testing::ReadAssetFile("Data/data_skill_client.txt")));
    ASSERT_TRUE(tables.LoadLeagueData(Testing::ReadAssetFile("Data/data_league_client.txt")));
    ASSERT_TRUE(tables.LoadDailyMissionData(Testing::ReadAssetFile("Data/data_dailymission_client.txt")));
    ASSERT_TRUE(tables.LoadGameModeData(Testing::ReadAssetFile("Data/data_gamemode_client.txt")));
    ASSERT_TRUE(tables.LoadTutorialData(Testing::ReadAssetFile("Data/data_tutorial_client.txt")));
    ASSERT_TRUE(tables.LoadTodayLeagueData(Testing::ReadAssetFile("Data/data_todaysleague_client.txt")));
    // Gathers every text id the tables refer to once, then looks each of them up in both
    // languages.
    std::vector<std::string> ids;
    for (const auto& r : tables.GetBoosterAssetDatas()) ids.push_back(r->name);
    for (const auto& r : tables.GetCharacterAssetDatas()) ids.push_back(r->name);
    for (const auto& r : tables.GetCostumeAssetDatas()) ids.push_back(r->name);
    for (const auto& r : tables.skillDatas) ids.insert(ids.end(), {r->text_name, r->text_desc});
    for (const auto& r : tables.GetLeagueAssetDatas()) ids.push_back(r->leagueName);
    for (const auto& r : tables.dailyMissionData) ids.push_back(r->title);
    for (const auto& r : tables.GetTutorialDatas())
        if (!r->textID.empty()) ids.push_back(r->textID);  // a row without a text shows none
    for (const auto& r : tables.GetTodayLeagueData()) ids.insert(ids.end(), {r->LEAGUE_TITLE, r->LEAGUE_DESC});
    for (const auto& r : tables.GetGameModeDatas()) {
        // modeInfo is a comma-separated list of ids: "A,B" adds A and B, and an empty value adds
        // nothing.
        std::stringstream infos(r->modeInfo);
        for (std::string id; std::getline(infos, id, ',');) ids.push_back(id);
    }
    for (const char* language : {"en", "ko"}) {
        // Each load replaces the previous language's texts, so the language option has to be
        // switched along with the file.
        ASSERT_TRUE(TextDataManager::PatchText(
            Testing::ReadAssetFile(std::string("Data/Text/data_text_") + language + "_VX.txt")));
        SetLanguage(std::string(language) == "en" ? kEnglish : kKorean);
        // A miss returns the id itself, so a result that differs from the id proves that the text
        // was found.
        for (const std::string& id : ids) EXPECT_NE(TextDataManager::GetText(id, false), id) << language << " " << id;
    }
}

// Needs no fixture: these functions take the language number as an argument and do not go through
// the stored option.
TEST(TextDataManagerLanguages, CodesAndWeightsByLanguageNumber) {
    struct Case {
        int language;
        const char* file;
        const char* server;
        const char* weight;
    };
    // File and server codes differ for many languages: French reads "fr" files but sends "en", and
    // in these cases only Japanese and Korean send a code other than "en". An unknown number such
    // as 99 is treated as English in all three answers.
    for (const Case& c : {Case{10, "en", "en", "300"}, Case{14, "fr", "en", "100"}, Case{15, "de", "en", "100"},
                          Case{21, "en", "en", "300"}, Case{22, "ja", "ja", "100"}, Case{23, "ko", "ko", "200"},
                          Case{28, "pt", "en", "100"}, Case{30, "ru", "en", "100"}, Case{34, "es", "en", "100"},
                          Case{36, "th", "en", "500"}, Case{37, "en", "en", "300"}, Case{40, "cs", "en", "500"},
                          Case{41, "ct", "en", "500"}, Case{99, "en", "en", "300"}}) {
        EXPECT_EQ(TextDataManager::FileCodeOf(c.language), c.file) << c.language;
        EXPECT_EQ(TextDataManager::ServerCodeOf(c.language), c.server) << c.language;
        EXPECT_EQ(TextDataManager::FontWeightOf(c.language), c.weight) << c.language;
    }
}

} // namespace
} // namespace Brindle
