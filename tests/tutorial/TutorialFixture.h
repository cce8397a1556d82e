#pragma once
// The game scene as the title leads into it, headless: the lobby root with its real pages, booster
// choice and milestone road, the tutorial director and its overlays as the scene attaches them, the
// match on the scene's board and display, and every link set by the client's own composition roots.
// What the title leaves behind stands in for it: the start-up object, the back-key stack, the
// shipped tables and, for a test that calls LogIn, the web client logged in as a new guest against
// the web stand-in (without it there is no web server and no user id). A player is driven through
// taps and swipes at the widgets' places, never through the handlers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/EssentialObject.h"
#include "app/Lobby.h"
#include "app/NewPlayer.h"
#include "app/StartUpFixture.h"
#include "board/GameBoard.h"
#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "lobby/UIBooster.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyBattle.h"
#include "main/ClientWiring.h"
#include "main/GameScene.h"
#include "match/GameInput.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/InGameWidgets.h"
#include "match/MatchTutorial.h"
#include "match/UIGameResult.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerConnector.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/SceneManager.h"
#include "progression/UIMilestone.h"
#include "support/TestEngine.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/UIGameTutorial.h"
#include "tutorial/UILobbyTutorial.h"

#ifndef BRINDLE_ASSETS_DIR
#error "BRINDLE_ASSETS_DIR must name the project's assets folder"
#endif

namespace Brindle::Testing {

inline std::string ReadSample(const std::string& relative) {
    std::ifstream in(std::filesystem::path(BRINDLE_ASSETS_DIR) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TutorialScene : public ::testing::Test {
protected:
    TestEngine engine{1.0f / 30.0f};
    std::ostringstream matchLines;
    ResourceManager* tables = nullptr;
    // The scene's objects, found once it is loaded.
    GameBoard* board = nullptr;
    GamePlay* play = nullptr;
    InGameWidgets* screen = nullptr;
    UIGameTutorial* overlay = nullptr;
    UILobbyTutorial* lobbyOverlay = nullptr;
    TutorialManager* director = nullptr;
    UILobby* lobbyScreen = nullptr;
    UILobbyBattle* battle = nullptr;
    UIBooster* booster = nullptr;
    int lobbyEntriesAtStart = 0;
    std::unique_ptr<WebPeer> web;  // the web stand-in, once LogIn has started it

    void SetUp() override {
        StartUpTesting::ResetProcessState();
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);  // English: the shipped texts
        GamePlayData::ClearForTest();
        GameInput::GetInstance().tutorial_TouchX = GameInput::GetInstance().tutorial_TouchY = -1;
        GameData::myData = std::make_shared<P_PlayerStatsData>();
        GameData::milestoneComIdx = 0;
        GameData::milestoneRwdIdx = 0;
        Client::GameSceneOptions game;
        game.report = std::make_shared<Client::MatchReport>(matchLines);
        game.withLobby = true;
        Client::RegisterGameScene(engine, game);
        // What the title leaves behind: the start-up object, the back-key stack and the tables it
        // downloads at login (here the shipped copies).
        engine.CreateObject("EssentialObject")->AddComponent<EssentialObject>();
        engine.CreateObject("AndroidBackKey")->AddComponent<Platform::AndroidBackKey>();
        Platform::GameObject* kept = engine.CreateObject("ResourceManager");
        engine.DontDestroyOnLoad(kept);
        tables = kept->AddComponent<ResourceManager>();
        for (const auto& [file, load] : {std::pair{"data_tutorial_client.txt", &ResourceManager::LoadTutorialData},
                                         std::pair{"data_config_client.txt", &ResourceManager::LoadDataConfig},
                                         std::pair{"data_booster_client.txt", &ResourceManager::LoadBoosterData},
                                         std::pair{"data_character_client.txt", &ResourceManager::LoadCharacterData},
                                         std::pair{"data_costume_client.txt", &ResourceManager::LoadCostumeData},
                                         std::pair{"data_skill_client.txt", &ResourceManager::LoadSkillData},
                                         std::pair{"data_league_client.txt", &ResourceManager::LoadLeagueData},
                                         std::pair{"data_milestone_client.txt", &ResourceManager::LoadMilestoneData},
                                         std::pair{"data_gamemode_client.txt", &ResourceManager::LoadGameModeData},
                                         std::pair{"data_todaysbooster_client.txt", &ResourceManager::LoadTodaysBoosterData},
                                         std::pair{"data_dailymission_client.txt", &ResourceManager::LoadDailyMissionData},
                                         std::pair{"data_dummyfriend_client.txt", &ResourceManager::LoadDummyFriendData}})
            ASSERT_TRUE((tables->*load)(ReadSample(std::string("Data/") + file))) << file;
    }

    void TearDown() override {
        // The scene's wiring leaves no link that a lesson, the match or the lobby calls unset.
        for (const auto& line : Platform::Log::Lines())
            EXPECT_EQ(line.text.find("is not set"), std::string::npos) << line.text;
        if (web) web->Stop();
        GameData::ResetMemoryState();
        TextDataManager::ClearAll();
        GamePlayData::ClearForTest();
        GameInput::GetInstance().tutorial_TouchX = GameInput::GetInstance().tutorial_TouchY = -1;
        GameInput::GetInstance().tutorial_direction.clear();
        Platform::Log::SetEcho(true);
    }

    // The web client that the title leaves logged in as a new guest against the web stand-in: the
    // account's boosters, gold and energy, its user id (under which the tutorial's progress is
    // stored) and the server's answers to the lobby. The guest's user id.
    std::string LogIn() {
        web = std::make_unique<WebPeer>();
        web->Start();
        web->SetNewAccountGames(0);
        OrvaneProjectSettings::SetStartServerURL_Real(web->StartUrl());
        Client::WireServices();
        Platform::GameObject* root = engine.Build("WebServer", [](Platform::GameObject& o) {
            o.AddComponent<WebServerConnector>();
            o.AddComponent<WebServer>();
        });
        engine.DontDestroyOnLoad(root);
        WebServer* client = root->GetComponent<WebServer>();
        bool authorised = false, initialised = false;
        client->SendAuth([&] { authorised = true; }, nullptr);
        EXPECT_TRUE(RunUntil([&] { return authorised; }, {30, "the guest login"}));
        client->SendInit([&] { initialised = true; }, nullptr);
        EXPECT_TRUE(RunUntil([&] { return initialised; }, {30, "the account's data"}));
        return client->userID();
    }

    // The game scene loaded with the tutorial progress stored (nullptr: a player who has none, whose
    // lobby starts the first lesson; the default: a player past the tutorial).
    void LoadScene(const char* stored = ",10") {
        if (stored) engine.memoryStore().SetString("TUTORIAL_LEVEL", stored);
        engine.LoadScene(Platform::SceneManager::GAME_PLAY);
        engine.RunFrames(2);
        director = TutorialManager::instance;
        play = GamePlay::instance;
        board = GameBoard::instance;
        lobbyScreen = UILobby::instance.get();
        booster = UIBooster::instance.get();
        ASSERT_TRUE(director && play && board && lobbyScreen && booster);
        battle = lobbyScreen->uiBattle.get();
        screen = dynamic_cast<InGameWidgets*>(&play->screen());
        overlay = director->uiGameTutorial.get();
        lobbyOverlay = director->uILobbyTutorial.get();
        ASSERT_TRUE(battle && screen && overlay && lobbyOverlay);
        ASSERT_TRUE(LobbyShown());
        lobbyEntriesAtStart = lobbyScreen->refreshCount;
    }

    // How often the lobby was shown again since the scene began; whether it shows.
    int LobbyEntries() const { return lobbyScreen->refreshCount - lobbyEntriesAtStart; }
    bool LobbyShown() const { return lobbyScreen->gameObject().activeInHierarchy(); }
    bool InMatch() const { return play->gameObject().activeInHierarchy(); }
    static bool Shown(const Platform::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    bool BoosterChoiceShown() const { return Shown(booster); }
    bool MilestoneRoadShown() const { return Shown(UIMilestone::instance.get()); }
    bool ResultShown() const { return Shown(screen->uiGameResult.get()); }

    std::string StoredLevel() { return engine.memoryStore().GetString("TUTORIAL_LEVEL", "<none>"); }

    // Frames until the condition holds, at most the game time given; a failure names the wait.
    Waited RunUntil(const std::function<bool()>& condition, const Within& within) { return engine.FramesUntil(condition, within); }

    // A swipe with the pointer from one cell to its neighbour, taken by the scene's board touch.
    void Swipe(int from, int to) { engine.Drag(NewPlayer::CellOnScreen(*play, from), NewPlayer::CellOnScreen(*play, to), 2); }
};

}  // namespace Brindle::Testing
