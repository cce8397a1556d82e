#pragma once
// The client's title and game scenes in a real window (software renderer) against the web stand-in,
// for the window tests of the lobby's screens: mouse clicks at a widget's place, runs until a
// condition holds, settling after the web requests, drawn-label checks and screenshots.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "app/Lobby.h"
#include "app/StartUp.h"
#include "app/Title.h"
#include "app/TitleScene.h"
#include "app/services/OrvaneProjectSettings.h"
#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "desktop/WindowTestSupport.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyPageLinks.h"
#include "lobby/UILobby.h"
#include "main/ClientScenes.h"
#include "main/GameScene.h"
#include "main/WidgetLooks.h"
#include "net/web/WebServerConnector.h"
#include "net/web/WebServerLinks.h"
#include "peer/WebPeer.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/SparseBackend.h"
#include "progression/UITodayLeague.h"
#include "support/Wait.h"
#include "ui/UIRewardPopup.h"

namespace Brindle::Testing {

class LobbyWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        GameData::ResetMemoryState();
        TextDataManager::ClearAll();
        OrvaneProjectSettings::Unload();
        Platform::Sdl::SdlBackend::Options options;
        options.software = true;
        options.width = 540;
        options.height = 960;
        std::string why;
        auto backend = Platform::Sdl::SdlBackend::Open(options, &why);
        if (!backend) GTEST_SKIP() << why;
        window = backend.get();
        Client::AddClientLooks(*window);
        Platform::EngineServices services = HermeticServices();
        // A journey through many screens draws one frame in drawEvery.
        if (drawEvery > 1)
            services.renderer = std::make_unique<Platform::SparseBackend>(std::move(backend), Platform::SparseBackend::EveryNth(drawEvery));
        else services.renderer = std::move(backend);
        services.clock = std::make_unique<Platform::Clock>(std::make_unique<Platform::VirtualTimeSource>(),
                                                           std::make_unique<Platform::SystemWallClock>());
        engine = std::make_unique<Platform::Engine>(std::move(services));
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", language);
        PlatformBridge::SetInt("UserAgreement", termsAccepted ? 1 : 0);
        peer.SetNewAccountGames(12);  // a player past the tutorial
        peer.Start();
        OrvaneProjectSettings::SetStartServerURL_Real(peer.StartUrl());
        // The scenes as the executable registers them in a window.
        Client::ClientOptions run;
        Client::GameSceneOptions game;
        game.report = std::make_shared<Client::MatchReport>(lines);
        game.okStartsNewMatch = true;
        Client::RegisterScenes(*engine, run, game, {});
    }
    void TearDown() override {
        engine.reset();
        peer.Stop();
        OrvaneProjectSettings::Unload();
        GameData::ResetMemoryState();
    }

    // Escape, the back key, pressed and let go through the window, a frame each.
    void PressBackKey() {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = SDLK_ESCAPE;
            window->HandleEvent(*engine, e);
            engine->Step(1.0f / 60.0f);
        }
    }
    // Frames until the condition holds, bounded in game time: a window's frames are slow on a busy
    // machine, and the screens' own timers (a reward that closes by itself) count frames, not seconds.
    Waited RunUntil(const std::function<bool()>& done, const Within& within = {}) {
        return StepUntil(*engine, 1.0f / 60.0f, done, within);
    }
    // Until no web request is queued or in flight, then the popups' opening. The popups that the
    // lobby's start opens by itself (the daily league and its reward) are put away so that they
    // cover no screen.
    void Settle() {
        ASSERT_TRUE(RunUntil([] {
            auto* connector = WebServerConnector::instance;
            return !connector || connector->GetRequestListCount() == 0;
        }));
        // Closed as their buttons close them, so that what they turned on over the lobby (the blur)
        // goes with them.
        if (UIRewardPopup* rewards = UIRewardPopup::instance; rewards && rewards->gameObject().activeSelf()) rewards->OnClickClose();
        if (UITodayLeaguePopup* league = UITodayLeaguePopup::Get(); league && league->gameObject().activeSelf())
            league->OnClickClose();
        engine->RunFor(0.5f);
    }

    void Click(Platform::Component& widget) {
        ASSERT_TRUE(widget.gameObject().activeInHierarchy()) << widget.gameObject().path();
        auto* canvas = widget.gameObject().GetComponentInParent<Platform::Canvas>()->rootCanvas();
        const Platform::Vector2 s = canvas->WorldToScreen(widget.transform().position());
        const auto& vp = window->viewport();
        const int x = vp.x + static_cast<int>(s.x), y = vp.y + vp.height - static_cast<int>(s.y);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            window->HandleEvent(*engine, e);
            engine->Step(1.0f / 60.0f);
        }
    }
    // From the title's Start into the lobby, settled.
    void EnterLobby() {
        ASSERT_TRUE(RunUntil([] {
            Title* t = Title::instance;
            return t && t->curLoginState == Title::LoginState::LoginReady && t->btnStart->gameObject().activeInHierarchy();
        }));
        engine->RunFor(0.5f);
        Click(*Title::instance->btnStart);
        ASSERT_TRUE(RunUntil([] {
            const Lobby* lobby = Lobby::instance;
            return lobby && lobby->uiLobby && lobby->uiLobby->gameObject().activeInHierarchy() && lobby->uiLobby->refreshCount > 0;
        }));
        Settle();
    }
    void ExpectDrawn(const Platform::Ref<Platform::Label>& label) {
        ASSERT_TRUE(label);
        ASSERT_FALSE(label->text.empty());
        EXPECT_GT(PixelsOfLabel(*window, *engine, *label, 40, 12), 20) << label->text;
    }
    void Save(const char* file) {
        auto shot = window->CaptureFrame(*engine);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(Platform::Sdl::SavePng(*shot, file));
    }

    // Set by a derived fixture's constructor: the language (English unless set) and whether the
    // terms were accepted on an earlier start.
    int language = 10;
    bool termsAccepted = true;
    int drawEvery = 1;  // the window draws one frame in this many
    WebPeer peer;
    std::ostringstream lines;
    std::unique_ptr<Platform::Engine> engine;
    Platform::Sdl::SdlBackend* window = nullptr;
};

}  // namespace Brindle::Testing
