// The automatic test player's cycles over game modes, characters and owned boosters, the developer
// tool requests it posts (to the web stand-in over real HTTP), and its switch.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/ResourceManager.h"
#include "devtools/DevToolSettings.h"
#include "devtools/LobbyTestAI.h"
#include "peer/WebPeer.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"
#include "support/Wait.h"

namespace Brindle {
namespace {

using Cycle = std::tuple<std::string, std::string, std::string>;  // game mode, character, booster

class TestAI : public ::testing::Test {
protected:
    Testing::TestEngine engine;
    Testing::WebPeer tools;
    LobbyTestAI* ai = nullptr;

    void SetUp() override {
        Platform::Log::SetEcho(false);
        // Both classes keep their state in statics that outlive a test, so it is cleared here and
        // again in TearDown. Otherwise the characters or boosters parsed by one test would still
        // be owned in the next.
        GameData::ResetMemoryState();
        GameOptions::ResetMemoryState();
        GameData::InitGameDatas();
        auto* resources = engine.CreateObject("ResourceManager")->AddComponent<ResourceManager>();
        // Each table name is paired with the member function that reads it. The braced list needs
        // one common pair type, so a loader added here must have the same signature as the other
        // three.
        for (auto [file, load] : {std::pair{"data_booster_client", &ResourceManager::LoadBoosterData},
                                  std::pair{"data_character_client", &ResourceManager::LoadCharacterData},
                                  std::pair{"data_gamemode_client", &ResourceManager::LoadGameModeData}}) {
            const auto text = ResourceManager::LoadTextAsset(file);
            // The text is checked before it is dereferenced. A failed ASSERT leaves SetUp at once
            // and the test body does not run, so no test works on half-loaded tables.
            ASSERT_TRUE(text && (resources->*load)(*text)) << file;
        }
        tools.Start();
        DevToolSettings::Get().toolServerURL = tools.BaseUrl();
        ai = engine.CreateObject(LobbyTestAI::OBJECT_NAME)->AddComponent<LobbyTestAI>();
        engine.Frame();
    }
    void TearDown() override {
        tools.Stop();
        DevToolSettings::Unload();
        GameData::ResetMemoryState();
        GameOptions::ResetMemoryState();
        Platform::Log::SetEcho(true);
    }

    // The player's cycle before each of n matches, as the lobby's Play would take it.
    std::vector<Cycle> Cycles(int n) {
        std::vector<Cycle> cycles;
        for (int i = 0; i < n; ++i) {
            // One request at a time, as matches come: each arrives before the next is sent.
            const std::size_t sent = tools.ToolActions().size();
            // The step comes before the cycle is read. After StartAI the first step lands on the
            // first combination and does not skip it, which is why the expected lists begin with
            // their first entry.
            ai->LoopGameTestModeAndChar();
            EXPECT_TRUE(Testing::WaitReal([&] {
                engine.Frame();
                return tools.ToolActions().size() > sent;
            }));
            const auto owned = ai->OwnedBoosters();
            // The booster index is reduced by the number owned: with two owned, index 3 gives 3 %
            // 2 = 1, the second one. The empty check must come first, or the modulo would divide
            // by zero. The game mode index is used as it is and so must lie within its list.
            cycles.emplace_back(ai->lstGameModeID[static_cast<std::size_t>(ai->loopGameModeIndex)], GameOptions::GetMyCharacter(),
                                owned.empty() ? "" : owned[static_cast<std::size_t>(ai->loopBoosterIndex) % owned.size()]);
        }
        return cycles;
    }
};

// Three modes, two characters and two owned boosters make 12 combinations. The booster changes at
// every match, the character every 2 and the mode every 4, so the fifth match is GM_002, C001,
// BST_001.
TEST_F(TestAI, TwelveMatchesWalkBoostersFastestThenCharactersThenGameModesAndStartOver) {
    const std::vector<std::string> characters{"C001", "C002"};
    GameData::ParseCharacterData(&characters);
    // BST_002 is listed with a count of 0, which does not make it owned, so it must stay out of
    // the cycle.
    const std::map<std::string, int> boosters{{"BST_001", 1}, {"BST_002", 0}, {"BST_003", 2}};
    GameData::ParseBoosterData(&boosters);
    ai->gameModeIDs = "GM_001,GM_002,GM_003";
    ai->StartAI();  // testAI is off: the routine ends at its first step
    EXPECT_EQ(ai->lstCharacterID, (std::vector<std::string>{"C001", "C002"}));
    EXPECT_EQ(ai->OwnedBoosters(), (std::vector<std::string>{"BST_001", "BST_003"}));

    std::vector<Cycle> expected;
    for (const char* mode : {"GM_001", "GM_002", "GM_003"})
        for (const char* character : {"C001", "C002"})
            for (const char* booster : {"BST_001", "BST_003"}) expected.emplace_back(mode, character, booster);
    EXPECT_EQ(Cycles(12), expected);
    EXPECT_EQ(Cycles(12), expected) << "the thirteenth match starts the cycle again";

    // Each match told the tool server its game mode first, in that order.
    const auto actions = tools.ToolActions();
    // Two rounds of 12 give 24 requests. In the loop below i % 12 maps request 12 back to the
    // first combination.
    ASSERT_EQ(actions.size(), 24u);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i].gameMode, std::get<0>(expected[i % 12])) << i;
        EXPECT_EQ(actions[i].action, "TEST_GAMEMODE");
    }
    EXPECT_TRUE(Testing::WaitReal([&] {
        engine.Frame();
        return Platform::Log::Count("Form upload complete!") == 24;
    }));
    EXPECT_TRUE(Platform::Log::Contains("modeID   - GM_003"));  // no web login here: an empty user id
}

// One mode, one open character, two boosters and two matches for each make a cycle of four, so the
// fifth match is the first combination again. The configured order is kept: BST_002 comes before
// BST_001 although the ids sort the other way.
TEST_F(TestAI, MoreMatchesPerCombinationAndConfiguredListsLeaveOutWhatIsNotOpen) {
    // Trophies 0: BST_001 and BST_002 are open by rating; BST_005 is neither owned nor unlocked.
    const std::map<std::string, int> boosters{{"BST_001", 3}, {"BST_002", 1}};
    GameData::ParseBoosterData(&boosters);
    ai->gameModeIDs = "GM_002";
    ai->boosterIDs = "BST_005,BST_002,BST_001";
    ai->characterIDs = "C001,C003";
    ai->gamePlayCount = 2;
    ai->StartAI();
    EXPECT_EQ(ai->lstBoosterID, (std::vector<std::string>{"BST_002", "BST_001"}));
    EXPECT_EQ(ai->lstCharacterID, (std::vector<std::string>{"C001"}));
    const std::vector<Cycle> expected{{"GM_002", "C001", "BST_002"}, {"GM_002", "C001", "BST_002"},
                                      {"GM_002", "C001", "BST_001"}, {"GM_002", "C001", "BST_001"},
                                      {"GM_002", "C001", "BST_002"}};
    EXPECT_EQ(Cycles(5), expected);
}

TEST_F(TestAI, AnEmptyListNamesEveryOpenRecordAndTheSwitchEndsTheRunAtOnce) {
    ai->StartAI();
    EXPECT_EQ(ai->lstGameModeID.size(), ResourceManager::instance->GetGameModeDatas().size());
    // StartAI writes the names it found back into the empty setting, joined by commas. Two
    // six-letter ids with their commas are the 14 characters compared.
    EXPECT_EQ(ai->gameModeIDs.substr(0, 14), "GM_001,GM_002,");
    EXPECT_EQ(ai->lstCharacterID, (std::vector<std::string>{"C001"}));  // a new player's one character
    EXPECT_FALSE(ai->IsRoutineRunning("CoTestAI")) << "off: ends at its first step";

    // The switch is read while the routine runs, so StartAI has to be called again after it is
    // turned on; the routine from the first call has already ended.
    GameData::testAI = true;
    ai->StartAI();
    engine.RunFor(1);
    EXPECT_TRUE(ai->IsRoutineRunning("CoTestAI"));
    EXPECT_TRUE(Platform::Log::Contains("AI 1"));
    GameData::testAI = false;
    ai->StopAI();
    engine.Frame();
    EXPECT_FALSE(ai->IsRoutineRunning("CoTestAI"));
    // Ten more seconds of engine time would bring the second line if the routine were still alive.
    engine.RunFor(10);
    EXPECT_FALSE(Platform::Log::Contains("AI 2"));
}

TEST(ToolRequest, TheFormEscapesItsValuesAndTheAddressComesFromTheSettingOrTheWebStart) {
    EXPECT_EQ(LobbyTestAI::ToolFormBody("100001", "GM_001"), "userid=100001&gamemode=GM_001&action=TEST_GAMEMODE");
    // An ampersand or equals sign inside a value is escaped, so a user id can't add a field of its
    // own to the form. A blank becomes a plus, as form encoding has it.
    EXPECT_EQ(LobbyTestAI::ToolFormBody("1&action=X", "a b"), "userid=1%26action%3DX&gamemode=a+b&action=TEST_GAMEMODE");
    Testing::TestEngine engine;
    DevToolSettings::Get().toolServerURL = "http://tools.example:9000";
    EXPECT_EQ(LobbyTestAI::ToolURL(), "http://tools.example:9000/Tools/DoAction");
    // An address that is not a web address gives an empty tool address, with no path added to it.
    DevToolSettings::Get().toolServerURL = "file:///etc/passwd";
    EXPECT_EQ(LobbyTestAI::ToolURL(), "");
    DevToolSettings::Unload();
}

}  // namespace
}  // namespace Brindle
