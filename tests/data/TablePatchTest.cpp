/*
 * Runs TablePatch against a local test server and checks which files it asks for, what reaches
 * ResourceManager and TextDataManager, and how a failed run is reported. Download takes a root
 * address and two callbacks, one for completion and one for a failure text, and makes progress
 * only while the engine steps frames. Every run must end in one callback, called once. What was
 * loaded before a failure stays loaded, so tests that compare states reset them first.
 */
#include "data/TablePatch.h"

#include "data/AssetLocation.h"
#include "data/DataTestEngine.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "io/HttpClientTestServer.h"
#include "platform/io/HttpClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>

namespace Brindle {
namespace {

namespace fs = std::filesystem;

using Testing::AssetLocation;
using Fault = AssetLocation::Fault;

class TablePatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The texts are static and outlive the engine, so they are cleared before and after each
        // test to keep one test's texts out of the next.
        TextDataManager::ClearAll();
        // Must be set before the download starts, because the text file names carry the language
        // code: 23 gives "ko".
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 23);  // Korean
        resources = engine.AddBehaviour<ResourceManager>("ResourceManager");
        texts = engine.AddBehaviour<TextDataManager>("TextDataManager");
        patch = engine.AddBehaviour<TablePatch>("TablePatch");
        patch->httpClient = &http;
        patch->requestTimeoutSeconds = 10;
    }
    void TearDown() override { TextDataManager::ClearAll(); }

    // Starts the download and steps frames until one callback ran (bounded in real time).
    void Run() {
        // The callbacks only record, so a second call or a mix of both shows up in the counts the
        // tests compare.
        patch->Download(location.Root(), [this] { ++completions; },
                        [this](const std::string& text) { failures.push_back(text); });
        // A failed ASSERT in a helper leaves only the helper, so the calling test goes on to its
        // own checks after a timeout.
        ASSERT_TRUE(engine.StepUntil([this] { return completions + failures.size() > 0; }));
        engine.RunFrames(3);  // nothing more may come
    }

    Testing::DataTestEngine engine;
    Platform::HttpClient http;
    AssetLocation location;
    ResourceManager* resources = nullptr;
    TextDataManager* texts = nullptr;
    TablePatch* patch = nullptr;
    int completions = 0;
    std::vector<std::string> failures;
};

TEST_F(TablePatchTest, DownloadsEveryFileInOrderOneAtATime) {
    Run();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(failures.empty());
    // The first seventeen entries are the tables, numbered 0 to 16, and the last three are the
    // texts in the player's language. The order is part of the contract: a failure text reports
    // the position, so the league file at place 7 gives "7/17".
    const std::vector<std::string> expected{
        "Data/data_booster_client.txt",         "Data/data_cashproduct_client_VX.txt",
        "Data/data_character_client.txt",       "Data/data_costume_client.txt",
        "Data/data_dailybonus_client.txt",      "Data/data_dailymission_client.txt",
        "Data/data_dummyfriend_client.txt",     "Data/data_league_client.txt",
        "Data/data_milestone_client.txt",       "Data/data_skill_client.txt",
        "Data/data_todaysbooster_client.txt",   "Data/data_tutorial_client.txt",
        "Data/data_rankreward_client.txt",      "Data/Text/data_bannedwords.txt",
        "Data/data_config_client.txt",          "Data/data_todaysleague_client.txt",
        "Data/data_gamemode_client.txt",        "Data/Text/data_nickname_text_ko.txt",
        "Data/Text/data_system_text_ko_VX.txt", "Data/Text/data_text_ko_VX.txt"};
    EXPECT_EQ(location.requested(), expected);
    // A peak of one open request means that each file is finished before the next is asked for.
    EXPECT_EQ(location.maxInFlight(), 1);
    EXPECT_EQ(resources->GetBoosterAssetDatas().size(), 12u);
    EXPECT_EQ(resources->GetGameModeDatas().size(), 6u);
    EXPECT_EQ(TextDataManager::GetText("COMMON_OK", false), "확인");
    EXPECT_EQ(TextDataManager::GetSystemText("TEXT_RESTART", false), "재시작");
    EXPECT_TRUE(TextDataManager::IsContainsInvalidWords("Cheater99"));
    EXPECT_TRUE(Platform::Log::Contains("Patch End"));
}

TEST_F(TablePatchTest, EachFailureEndsWithItsCodeAndKeepsWhatLoaded) {
    struct Case {
        const char* path;
        Fault fault;
        const char* expected;
        bool charactersLoaded;  // table 2, before the league table
        bool leagueReplaced;    // table 7
        bool systemTextsLoaded;
        const char* alsoMissing = nullptr;  // the English file it would read instead
    };
    // The first number is the kind of failure, the second the position. For tables, 1 is a missing
    // file, 0 an error during the transfer and 4 a body that does not load; a text file gives 2
    // for a transfer error and 3 when it is missing in English too. Text failures all show 17/17
    // because the tables are done by then. Files before the fault are in place and later ones are
    // not: a league failure at 7 leaves the characters from 2 loaded and the old league row
    // standing.
    for (const Case& c : {Case{"Data/data_booster_client.txt", Fault::NotFound, "Code(1) : 0/17", false, false, false},
                          Case{"Data/data_league_client.txt", Fault::NotFound, "Code(1) : 7/17", true, false, false},
                          Case{"Data/data_league_client.txt", Fault::ErrorWhilePending, "Code(0) : 7/17", true, false, false},
                          Case{"Data/data_league_client.txt", Fault::Body, "Code(4) : 7/17", true, false, false},
                          Case{"Data/Text/data_system_text_ko_VX.txt", Fault::ErrorWhilePending, "Code(2) : 17/17", true,
                               true, false},
                          Case{"Data/Text/data_text_ko_VX.txt", Fault::NotFound, "Code(3) : 17/17", true, true, true,
                               "Data/Text/data_text_en_VX.txt"}}) {
        SCOPED_TRACE(c.expected);
        AssetLocation faulty;
        // This body is valid JSON, but its member is not a row, so the refusal has to come from
        // the table loader and not from the transfer.
        faulty.SetFault(c.path, c.fault, R"({"not":"rows"})");
        // With the English file present, a missing Korean one would not fail the run. The system
        // text case leaves English available and still fails, so the fallback covers a missing
        // file but not a transfer error.
        if (c.alsoMissing) faulty.SetFault(c.alsoMissing, Fault::NotFound);
        // The managers are shared by all cases, so each case starts from a known state: a marker
        // row OLD, no characters and no texts.
        ASSERT_TRUE(resources->LoadLeagueData(R"({"OLD":["OLD","0","N","I","G","G"]})"));
        resources->characterAssetDatas.clear();
        TextDataManager::ClearAll();
        // Leftover counts from the previous case would satisfy the wait below before the new
        // download had ended.
        completions = 0;
        failures.clear();
        // Repeats the steps of Run because that helper uses the fixture's own server, not the
        // faulty one.
        patch->Download(faulty.Root(), [this] { ++completions; },
                        [this](const std::string& text) { failures.push_back(text); });
        ASSERT_TRUE(engine.StepUntil([this] { return completions + failures.size() > 0; }));
        engine.RunFrames(3);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(failures, (std::vector<std::string>{c.expected}));
        EXPECT_EQ(!resources->GetCharacterAssetDatas().empty(), c.charactersLoaded);
        EXPECT_EQ(resources->GetLeagueAssetDatas().at(0)->id, c.leagueReplaced ? "B1" : "OLD");
        EXPECT_EQ(TextDataManager::GetSystemText("TEXT_RESTART", false), c.systemTextsLoaded ? "재시작" : "SYSTEM ID : TEXT_RESTART");
        EXPECT_EQ(TextDataManager::GetText("COMMON_OK", false), "COMMON_OK");  // the UI texts come last
    }
}

// The server has no texts of the player's language (the sample data hold English and Korean): the
// English files serve it for this run, with a warning, and the download completes.
TEST_F(TablePatchTest, TextsTheServerLacksInTheLanguageAreReadInEnglish) {
    PlatformBridge::SetInt("GAME_OPTION_LANGUE", 15);  // German
    Run();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(failures.empty());
    const auto requested = location.requested();
    // Each of the three text kinds is asked for in German and, once found missing, at once in
    // English, so the last six requests hold them all. The local name hides the fixture's pointer.
    const std::vector<std::string> texts(requested.end() - 6, requested.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Data/Text/data_nickname_text_de.txt", "Data/Text/data_nickname_text_en.txt",
                                               "Data/Text/data_system_text_de_VX.txt", "Data/Text/data_system_text_en_VX.txt",
                                               "Data/Text/data_text_de_VX.txt", "Data/Text/data_text_en_VX.txt"}));
    EXPECT_EQ(TextDataManager::GetText("COMMON_OK", false), "OK");
    EXPECT_EQ(TextDataManager::GetSystemText("TEXT_RESTART", false), "Restart");
    EXPECT_NE(TextDataManager::GetRandomNicknameText(), "NICKNAME TEXT ERROR");
    EXPECT_TRUE(Platform::Log::Contains("data_text_de_VX.txt is not on the server; the English texts serve this run"));
}

TEST_F(TablePatchTest, ServerThatNeverAnswersTimesOut) {
    location.SetFault("Data/data_character_client.txt", Fault::Stall);
    // Replaces the ten seconds from SetUp to keep the test short. The timeout is reported with
    // code 1, like a missing file, at place 2.
    patch->requestTimeoutSeconds = 0.3;
    Run();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(failures, (std::vector<std::string>{"Code(1) : 2/17"}));
    EXPECT_TRUE(Platform::Log::Contains("error - OnPatchList 2 : Request timeout / "));
}

TEST_F(TablePatchTest, RefusedConnectionFailsTheFirstFile) {
    int port = 0;
    {
        // The server is started only to obtain a port and is gone when the block ends, so nothing
        // listens there and the connection is refused.
        Testing::LoopbackHttpServer closed;
        port = closed.Start();
    }
    patch->Download("http://127.0.0.1:" + std::to_string(port) + "/cdn/1/", [this] { ++completions; },
                    [this](const std::string& text) { failures.push_back(text); });
    ASSERT_TRUE(engine.StepUntil([this] { return completions + failures.size() > 0; }));
    EXPECT_EQ(failures, (std::vector<std::string>{"Code(1) : 0/17"}));
}

TEST_F(TablePatchTest, TablesWithoutAResourceManagerFailTheLogin) {
    Platform::Behaviour::Destroy(&resources->gameObject());
    // The destruction takes effect when a frame runs. After it the fixture's resources pointer
    // must not be used.
    engine.RunFrames(1);
    ASSERT_EQ(ResourceManager::instance, nullptr);
    Run();
    // The first file arrives but has nothing to load it, which counts as code 4, the same as a
    // body that does not load.
    EXPECT_EQ(failures, (std::vector<std::string>{"Code(4) : 0/17"}));
}

} // namespace
} // namespace Brindle
