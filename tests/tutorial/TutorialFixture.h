#pragma once
// A game scene for the tutorial, headless: the sample tables, the board view, the match controller
// with the real display widgets and the tutorial overlay on its canvas, the director, and a lobby
// root with the overlay and a stand-in battle page (its Play and league buttons) as its screen, the
// links between them as the client wires them. A player is driven through taps and swipes, never
// through the handlers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../match/RecordingScreen.h"
#include "app/Lobby.h"
#include "board/BoardGeometry.h"
#include "board/FieldObjects.h"
#include "board/GameBoard.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "lobby/UILobby.h"
#include "main/ClientWiring.h"
#include "match/GameBoardPort.h"
#include "match/GameInput.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/InGameWidgets.h"
#include "match/MatchTutorial.h"
#include "support/TestEngine.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/UIGameTutorial.h"
#include "tutorial/UILobbyTutorial.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UIEffect.h"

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

using TutorialScreen = RecordingScreenOn<InGameWidgets>;

class TutorialScene : public ::testing::Test {
protected:
    TestEngine engine{1.0f / 30.0f};
    ResourceManager* tables = nullptr;
    GameBoard* board = nullptr;
    GamePlay* play = nullptr;
    std::shared_ptr<TutorialScreen> screen;
    UIGameTutorial* overlay = nullptr;
    UILobbyTutorial* lobbyOverlay = nullptr;
    TutorialManager* director = nullptr;
    Platform::Button* btnPlayGame = nullptr;
    Platform::Button* btnLeague = nullptr;
    Platform::GameObject* objEnergy = nullptr;
    // The lobby root above the match and the tutorial, as the client wires it: its screen (here on the
    // stand-in battle page) is put away before a match and shown and redrawn after it.
    Lobby* lobby = nullptr;
    UILobby* lobbyScreen = nullptr;
    int lobbyEntriesAtStart = 0;
    int playTaps = 0, milestoneOpens = 0;
    // The booster choice as the lobby steps see it.
    bool boosterChoiceShown = false;
    int boosterListFingers = 0, boosterPlayFingers = 0;

    void SetUp() override {
        GamePlayData::ClearForTest();
        GameInput::GetInstance().tutorial_TouchX = GameInput::GetInstance().tutorial_TouchY = -1;
        GameData::myData = std::make_shared<P_PlayerStatsData>();
        GameData::milestoneComIdx = 0;
        GameData::milestoneRwdIdx = 0;
        tables = engine.CreateObject("ResourceManager")->AddComponent<ResourceManager>();
        for (const auto& [file, load] : {std::pair{"data_tutorial_client.txt", &ResourceManager::LoadTutorialData},
                                         std::pair{"data_config_client.txt", &ResourceManager::LoadDataConfig},
                                         std::pair{"data_booster_client.txt", &ResourceManager::LoadBoosterData},
                                         std::pair{"data_character_client.txt", &ResourceManager::LoadCharacterData},
                                         std::pair{"data_skill_client.txt", &ResourceManager::LoadSkillData},
                                         std::pair{"data_dummyfriend_client.txt", &ResourceManager::LoadDummyFriendData}})
            ASSERT_TRUE((tables->*load)(ReadSample(std::string("Data/") + file))) << file;

        engine.CreateObject("TextDataManager")->AddComponent<TextDataManager>();
        director = engine.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
        engine.CreateObject("FieldObjectManager")->AddComponent<FieldObjectManager>();
        board = engine.Build("GameBoard", BuildGameBoard)->GetComponent<GameBoard>();
        play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
        Platform::GameObject* canvas = engine.CreateCanvas("UIGameCanvas");
        screen = std::make_shared<TutorialScreen>(*canvas);
        play->uiGame->SetScreen(screen);
        overlay = UIGameTutorial::Create(*canvas);
        overlay->onSkip = [this] { director->OnBack(); };
        director->uiGameTutorial = overlay;
        auto port = std::make_shared<GameBoardPort>(*board, *play);
        port->SetScreenCanvas(canvas->GetComponent<Platform::Canvas>());
        play->SetBoard(std::move(port));
        board->Init();

        // The lobby over the match: a battle page's two buttons and the camp's energy.
        Platform::GameObject* lobbyCanvas = engine.CreateCanvas("Lobby");
        lobbyCanvas->GetComponent<Platform::Canvas>()->sortingOrder = 50;
        lobby = lobbyCanvas->AddComponent<Lobby>();
        Platform::GameObject* page = AddPlacedChild(*lobbyCanvas, "UILobbyBattle", {0, 0}, {720, 1280});
        lobbyScreen = page->AddComponent<UILobby>();
        lobby->uiLobby = lobbyScreen;
        Client::WireFramework();
        btnPlayGame = AddButton(*page, "btnPlayGame", {0, -300});
        btnLeague = AddButton(*page, "btnLeague", {-250, 420});
        objEnergy = AddPlacedChild(*page, "objEnergy", {200, 580}, {120, 60});
        objEnergy->AddComponent<Platform::Image>();
        lobbyOverlay = UILobbyTutorial::Create(*lobbyCanvas);
        director->uILobbyTutorial = lobbyOverlay;
        director->lobby.playButton = [this] { return btnPlayGame; };
        director->lobby.leagueButton = [this] { return btnLeague; };
        director->lobby.energyObject = [this] { return objEnergy; };
        director->lobby.onClickPlayGame = [this] { OnClickPlayGame(); };
        director->lobby.onClickMilestoneOpen = [this] { ++milestoneOpens; };
        director->lobby.isBoosterChoiceShown = [this] { return boosterChoiceShown; };
        director->lobby.activationTutorialBooster = [this] { ++boosterListFingers; };
        director->lobby.activationTutorialBtnPlay = [this] { ++boosterPlayFingers; };

        engine.Frame();
        lobby->InitLobby(true);  // shown, as the game scene shows it after the title
        lobbyEntriesAtStart = lobbyScreen->refreshCount;
        play->GameClose();  // the match waits for the lobby's Play
    }

    void TearDown() override {
        GameData::matchPartnerType = 0;
        GameData::myData.reset();
        GamePlayData::ClearForTest();
        GameInput::GetInstance().tutorial_TouchX = GameInput::GetInstance().tutorial_TouchY = -1;
        GameInput::GetInstance().tutorial_direction.clear();
    }

    static Platform::Button* AddButton(Platform::GameObject& parent, const char* name, Platform::Vector2 at) {
        Platform::GameObject* o = AddPlacedChild(parent, name, at, {240, 100});
        auto* image = o->AddComponent<Platform::Image>();
        auto* button = o->AddComponent<Platform::Button>();
        button->targetGraphic = image;
        return button;
    }

    // The battle page's Play: in step 1 it starts the first scripted match with the Sushiv booster,
    // otherwise it opens the booster choice.
    void OnClickPlayGame() {
        ++playTaps;
        auto& tutorial = MatchTutorial::Get();
        if (!tutorial.IsTutorialStep(TUTORIAL_STEP::STEP_1_LOBBY)) {
            boosterChoiceShown = true;
            return;
        }
        tutorial.NextTutorial();
        GamePlayData::ResetAllDatas();
        GamePlayData::SetGamePlayDatas("NORMAL", 4, 5, GameOptions::GetMyCharacter(), "BST_012");
        tutorial.LobbyToIngame(true);
    }

    // How often the lobby was shown again since the scene began; whether it shows.
    int LobbyEntries() const { return lobbyScreen->refreshCount - lobbyEntriesAtStart; }
    bool LobbyShown() const { return lobbyScreen->gameObject().activeSelf(); }

    std::string StoredLevel() { return engine.memoryStore().GetString("TUTORIAL_LEVEL", "<none>"); }

    // Frames until the condition holds; false after the bound.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 120) {
        for (float t = 0; t < maxSeconds; t += engine.frameTime()) {
            if (condition()) return true;
            engine.Frame();
        }
        return condition();
    }

    Platform::Vector2 CellOnScreen(int cell) const {
        const auto pos = play->gameBoard->position();
        const auto scl = play->gameBoard->scale();
        const Platform::Vector2 centre = BoardGeometry::CellCentre(cell);
        return {(pos.x + scl.x * centre.x) * 128.0f + 360.0f, (pos.y + scl.y * centre.y) * 128.0f + 640.0f};
    }

    // A swipe with the pointer from one cell to its neighbour, as the scene's board touch takes it.
    void Swipe(int from, int to) {
        auto& input = engine.input();
        input.QueuePointerDown(CellOnScreen(from));
        engine.Frame();
        play->TouchDown_MyTurn();
        input.QueuePointerMove(CellOnScreen(to));
        engine.Frame();
        input.QueuePointerUp(CellOnScreen(to));
        engine.Frame();
        play->TouchUp_MyTurn();
    }
};

}  // namespace Brindle::Testing
