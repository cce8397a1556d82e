#pragma once
// Shared pieces of the UI tests: a frame-driven engine with the back-key stack and the shared
// templates, and system texts. What the framework reaches above it is the real object when a test
// makes it, found through the client's wiring (Client::WireFramework): the match controller with its
// sound manager (MakeMatch), the lobby root (MakeLobbyRoot).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Lobby.h"
#include "data/AudioData.h"
#include "data/AudioManager.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "main/ClientWiring.h"
#include "match/GamePlay.h"
#include "match/InGameScreen.h"
#include "match/UIGame.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"
#include "ui/SystemPopupManager.h"
#include "ui/UISystemLoading.h"
#include "ui/UISystemPopup.h"
#include "ui/UiTemplates.h"

namespace Brindle::UiTesting {

// The game scene's lobby root (Lobby), on an object of its own with a canvas when asked; the UI
// framework finds it through the client's wiring. Made shown, so that it takes its place as the
// latest root at once; a test hides it afterwards where it needs.
inline Platform::GameObject* MakeLobbyRoot(Testing::TestEngine& engine, bool withCanvas = true) {
    Client::WireFramework();
    Platform::GameObject* root = withCanvas ? engine.CreateCanvas("Lobby") : engine.CreateObject("Lobby");
    root->AddComponent<Lobby>();
    return root;
}

// The match's display as far as the board's touches show on it: the notice that it is not the
// player's turn.
class NotMyTurnScreen : public InGameScreen {
public:
    int notMyTurn = 0;
    void ShowNotMyTurn() override { ++notMyTurn; }
};

class UiFixture : public ::testing::Test {
protected:
    Testing::TestEngine engine;
    Platform::AndroidBackKey* backKey = nullptr;

    void SetUp() override {
        Platform::Log::SetEcho(false);
        Platform::Log::Clear();
        Platform::LinkBase::UnsetAll();  // the UI framework alone, until a test makes what is above it
        TextDataManager::ClearAll();
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);  // English
        ASSERT_TRUE(TextDataManager::PatchSystemText(
            R"({"name":["ID","en"],"TEXT_COMMON_OK":["TEXT_COMMON_OK","OK"],)"
            R"("TEXT_COMMON_CANCEL":["TEXT_COMMON_CANCEL","Cancel"],)"
            R"("TEXT_COMMON_UPDATE":["TEXT_COMMON_UPDATE","Update"],)"
            R"("TEXT_QUIT_APPLICATION":["TEXT_QUIT_APPLICATION","Quit?"],)"
            R"("TEXT_FMT":["TEXT_FMT","{0} beats {1}"],"TEXT_A":["TEXT_A","Red"],"TEXT_B":["TEXT_B","Blue"],)"
            R"("TEXT_LATER":["TEXT_LATER","Later"],)"
            R"("TEXT_LOADING_NETWORK_DISCONNECT":["TEXT_LOADING_NETWORK_DISCONNECT","Connection lost"],)"
            R"("TEXT_LOADING_ENEMY_NETWORK_DISCONNECT":["TEXT_LOADING_ENEMY_NETWORK_DISCONNECT","Opponent lost"]})"));
        RegisterUiTemplates();
        GameObject* keys = engine.CreateObject("BackKey");
        engine.DontDestroyOnLoad(keys);
        backKey = keys->AddComponent<Platform::AndroidBackKey>();
        engine.Frame();
    }

    void TearDown() override {
        TextDataManager::ClearAll();
        Platform::LinkBase::UnsetAll();
        Platform::Log::SetEcho(true);
    }

    // The match controller between matches (no board), with the game scene's sound manager and its
    // close sound.
    GamePlay* MakeMatch() {
        Client::WireFramework();
        GamePlay* match = nullptr;
        engine.Build("GamePlay", [&](Platform::GameObject& root) {
            match = root.AddComponent<GamePlay>();
            GameObject* audio = root.AddChild("Audio");
            auto* manager = audio->AddComponent<AudioManager>();
            auto* data = audio->AddChild("Data")->AddComponent<AudioData>();
            data->AddSound("Out_btn", Platform::AudioClip::Named("Out_btn"));
            manager->audioDatas.emplace_back(data);
            manager->bgmSource = audio->AddChild("Bgm")->AddComponent<Platform::AudioSource>();
            auto* holder = audio->AddChild("Sounds");
            manager->soundSourceObject = holder;
            manager->soundSource.emplace_back(holder->AddChild("S0")->AddComponent<Platform::AudioSource>());
        });
        return match;
    }

    int CloseSounds() { return engine.audioLog().Played("Out_btn"); }

    bool HasBackEntry(const Platform::GameObject& o) const {
        for (const auto& e : backKey->list)
            if (e.obj.get() == &o) return true;
        return false;
    }

    using GameObject = Platform::GameObject;
};

}  // namespace Brindle::UiTesting
