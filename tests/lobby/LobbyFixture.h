#pragma once
// The game scene as the title leads into it (the start-up object first), without a web server: the
// lobby root shows on page 2 after its first refresh, from the shipped tables and texts. Taps and
// drags go through the event system at the widgets' places.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/EssentialObject.h"
#include "app/Lobby.h"
#include "app/StartUpFixture.h"
#include "data/AudioManager.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "lobby/LobbyLinks.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyDragHandler.h"
#include "lobby/UILobbyMenuButton.h"
#include "main/GameScene.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "support/TestEngine.h"
#include "ui/UILobbyBase.h"
#include "ui/UiServiceHooks.h"

namespace Brindle::LobbyTesting {

class LobbyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        StartUpTesting::ResetProcessState();
        AudioManager::lastPlayedSound.reset();  // a sound repeated within its window is not played again
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);  // English: the shipped texts
        PlatformBridge::SetString("TUTORIAL_LEVEL", ",10");  // a player past the tutorial (no login: no user id)
        Client::GameSceneOptions game;
        game.report = std::make_shared<Client::MatchReport>(lines);
        game.withLobby = true;
        Client::RegisterGameScene(engine, game);
        // What the title scene leaves behind: the start-up object and the back-key stack.
        engine.CreateObject("EssentialObject")->AddComponent<EssentialObject>();
        engine.CreateObject("AndroidBackKey")->AddComponent<Platform::AndroidBackKey>();
        engine.LoadScene(Platform::SceneManager::GAME_PLAY);
        // The pages off the strip put themselves away a frame after the lobby first shows.
        engine.RunFrames(4);
        ASSERT_NE(Lobby(), nullptr);
        ASSERT_TRUE(Lobby()->gameObject().activeInHierarchy());
    }
    void TearDown() override {
        GameData::ResetMemoryState();
        TextDataManager::ClearAll();
        Platform::Log::SetEcho(true);
    }

    static UILobby* Lobby() { return UILobby::instance.get(); }
    static UILobbyDragHandler* Strip() { return Lobby()->uiDrag.get(); }
    static int Page() { return Strip()->nowIndex; }
    static float StripX() { return Strip()->trans->transform().localPosition().x; }
    static bool Shown(const Platform::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    static bool PageShown(int index) {
        const UILobbyBase* page = Lobby()->Page(index);
        return page && page->gameObject().activeInHierarchy();
    }
    static std::vector<int> ShownPages() {
        std::vector<int> shown;
        for (int i = 0; i < 5; ++i)
            if (PageShown(i)) shown.push_back(i);
        return shown;
    }

    // A tap at the widget's place, taken in the next frame.
    void Tap(const Platform::Component* widget) {
        ASSERT_NE(widget, nullptr);
        engine.TapOn(widget->gameObject());
    }
    // A tap on a bottom-menu button.
    void TapMenu(int page) { Tap(Lobby()->MenuButton(page)->button.get()); }
    // Lets a slide (0.25 s) and its end run.
    void Settle() { engine.RunFor(0.4f); }
    // Goes to a page through its bottom-menu button.
    void GoTo(int page) {
        TapMenu(page);
        Settle();
        ASSERT_EQ(Page(), page);
    }
    // The middle of the screen in screen pixels.
    static Platform::Vector2 Middle() {
        const auto& s = Platform::Screen::Get();
        return {static_cast<float>(s.width()) / 2, static_cast<float>(s.height()) / 2};
    }

    Testing::TestEngine engine;
    std::ostringstream lines;
};

}  // namespace Brindle::LobbyTesting
