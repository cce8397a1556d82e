// The title and the lobby in a real, letterboxed window against the web stand-in: the login buttons
// and the lobby's texts are drawn where their widgets stand, a mouse click on Start logs in as a
// guest, and both screens are saved (brindle_title.png, brindle_lobby.png) for a person to look at;
// the guest's tutorial too (brindle_tutorial_lobby.png, brindle_tutorial_match.png).
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "app/Lobby.h"
#include "app/StartUp.h"
#include "app/Title.h"
#include "app/TitleScene.h"
#include "app/services/OrvaneProjectSettings.h"
#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "desktop/WindowTestSupport.h"
#include "data/Util.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyCamp.h"
#include "lobby/UILobbyMenuButton.h"
#include "lobby/UILobbyMission.h"
#include "lobby/UILobbyShop.h"
#include "match/GameInput.h"
#include "match/GamePlay.h"
#include "match/InGameWidgets.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/UIGameTutorial.h"
#include "tutorial/UILobbyTutorial.h"
#include "main/GameScene.h"
#include "main/WidgetLooks.h"
#include "net/web/WebServerLinks.h"
#include "peer/WebPeer.h"
#include "ui/SystemPopupManager.h"
#include "ui/UIRewardPopup.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace {

using namespace Brindle;

class StartUpWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        GameData::ResetMemoryState();
        TextDataManager::ClearAll();
        WebServerLinks::Reset();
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
        Platform::EngineServices services = Testing::HermeticServices();
        services.renderer = std::move(backend);
        services.clock = std::make_unique<Platform::Clock>(std::make_unique<Platform::VirtualTimeSource>(),
                                                           std::make_unique<Platform::SystemWallClock>());
        engine = std::make_unique<Platform::Engine>(std::move(services));
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);
        PlatformBridge::SetInt("UserAgreement", 1);  // the terms were accepted on an earlier start
        peer.Start();
        OrvaneProjectSettings::SetStartServerURL_Real(peer.StartUrl());
        RegisterTitleScene(*engine, {});
        Client::GameSceneOptions game;
        game.report = std::make_shared<Client::MatchReport>(lines);
        game.withLobby = true;
        Client::RegisterGameScene(*engine, game);
        engine->LoadScene(Platform::SceneManager::TITLE);
    }
    void TearDown() override {
        engine.reset();
        RemoveStartUpLinks();
        WebServerLinks::Reset();
        peer.Stop();
        OrvaneProjectSettings::Unload();
        GameData::ResetMemoryState();
    }

    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds bound = std::chrono::seconds(30)) {
        const auto until = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < until) {
            engine->Step(1.0f / 60.0f);
            if (done()) return true;
            std::this_thread::yield();
        }
        return done();
    }

    // A left click at the widget's place, as the window reports it.
    void Click(Platform::Component& widget) {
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

    // A press, a drag and a release of the left button from one screen point to another.
    void Drag(Platform::Vector2 from, Platform::Vector2 to) {
        const auto& vp = window->viewport();
        auto event = [&](Uint32 type, Platform::Vector2 at) {
            SDL_Event e{};
            e.type = type;
            const int x = vp.x + static_cast<int>(at.x), y = vp.y + vp.height - static_cast<int>(at.y);
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = x;
                e.motion.y = y;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = x;
                e.button.y = y;
            }
            window->HandleEvent(*engine, e);
            for (int i = 0; i < 3; ++i) engine->Step(1.0f / 60.0f);
        };
        event(SDL_MOUSEBUTTONDOWN, from);
        for (int k = 1; k <= 4; ++k) event(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(k) / 4));
        event(SDL_MOUSEBUTTONUP, to);
    }

    void Save(const char* file) {
        auto shot = window->CaptureFrame(*engine);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(Platform::Sdl::SavePng(*shot, file));
    }

    Testing::WebPeer peer;
    std::ostringstream lines;
    std::unique_ptr<Platform::Engine> engine;
    Platform::Sdl::SdlBackend* window = nullptr;
};

Platform::Label* Caption(const Platform::Ref<Platform::Button>& button) {
    return button->gameObject().GetComponentInChildren<Platform::Label>();
}

TEST_F(StartUpWindow, TheTitleShowsTheLoginButtonsAndAClickOnStartLeadsToTheLobby) {
    auto buttons = [] {
        Title* t = Title::instance;
        return t && t->curLoginState == Title::LoginState::LoginReady && t->btnStart->gameObject().activeInHierarchy();
    };
    ASSERT_TRUE(RunUntil(buttons));
    engine->RunFor(0.5f);  // the tap-to-start label fades in and out meanwhile
    Title* title = Title::instance;
    for (Platform::Label* label : {Caption(title->btnStart), Caption(title->btnFacebook), title->txtLoginState.get(),
                                   title->txtVersion.get()}) {
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(label->text.empty());
        EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *label, 40, 12), 20) << label->text;
    }
    Save("brindle_title.png");

    Click(*title->btnStart);
    ASSERT_TRUE(RunUntil([] {
        const Lobby* lobby = Lobby::instance;
        return lobby && lobby->uiLobby && lobby->uiLobby->gameObject().activeInHierarchy() && lobby->uiLobby->refreshCount > 0;
    }));
    // The sample data's daily-league reward shows first and closes by itself.
    auto rewardShown = [] { return UIRewardPopup::instance && UIRewardPopup::instance->gameObject().activeInHierarchy(); };
    ASSERT_TRUE(RunUntil(rewardShown));
    ASSERT_TRUE(RunUntil([&] { return !rewardShown() && !SystemPopupManager::instance->IsLoading(); }));
    engine->RunFor(0.2f);
    UILobby* lobby = Lobby::instance->uiLobby.get();
    EXPECT_EQ(lobby->txtGold->text, Util::GetCommaString(GameData::gold));
    for (Platform::Label* label : {lobby->txtGold.get(), lobby->txtTrophy.get(), lobby->txtToggle.get()})
        EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *label, 40, 12), 20) << label->text;
    Save("brindle_lobby.png");
}

// A fresh guest is led by the pointing finger: the guide in the lobby, the Play copy under the
// finger, and in the first match the swipe the finger shows, made with the mouse.
TEST_F(StartUpWindow, AFreshGuestIsLedThroughTheFirstMatchByTheFinger) {
    auto buttons = [] {
        Title* t = Title::instance;
        return t && t->curLoginState == Title::LoginState::LoginReady && t->btnStart->gameObject().activeInHierarchy();
    };
    ASSERT_TRUE(RunUntil(buttons));
    Click(*Title::instance->btnStart);
    ASSERT_TRUE(RunUntil([] { return TutorialManager::instance && TutorialManager::instance->IsTutorialStep(TUTORIAL_STEP::STEP_1_LOBBY); }));
    TutorialManager* director = TutorialManager::instance;
    UILobbyTutorial* lobbyOverlay = director->uILobbyTutorial.get();
    ASSERT_NE(lobbyOverlay, nullptr);
    engine->RunFor(0.5f);
    ASSERT_TRUE(lobbyOverlay->gameObject().activeInHierarchy());
    EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *lobbyOverlay->textLobbyPopup, 60, 12), 20) << "the guide speaks";
    // The day's league reward that the stand-in holds for every account pops up over the lobby first
    // and closes by itself.
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& c : lobbyOverlay->gameObject().parent()->children())
            if (c->name() == "UIRewardPopup" && c->activeSelf()) return false;
        return true;
    }));
    Click(*lobbyOverlay->btnNext);
    ASSERT_TRUE(RunUntil([&] { return lobbyOverlay->btnPlay.get() != nullptr; }));
    engine->RunFor(0.5f);
    auto* finger = lobbyOverlay->uiTutLobbyBattlePlayFinger->gameObject().GetComponentInChildren<Platform::Label>();
    ASSERT_NE(finger, nullptr);
    EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *finger, 20, 20), 20) << "the finger points at Play";
    Save("brindle_tutorial_lobby.png");
    Click(*lobbyOverlay->btnPlay);

    // The match: a tap on the first two rows, then the finger's swipe, made with the mouse.
    GamePlay* play = GamePlay::instance;
    ASSERT_NE(play, nullptr);
    UIGameTutorial* overlay = director->uiGameTutorial.get();
    ASSERT_NE(overlay, nullptr);
    auto& input = GameInput::GetInstance();
    ASSERT_TRUE(RunUntil([&] {
        if (overlay->coverClicker->gameObject().activeInHierarchy() && director->nowID < 5) Click(*overlay->coverClicker);
        return director->nowID == 5 && !input.tutorial_direction.empty() && input.tutorial_TouchX == 3;
    }, std::chrono::seconds(60)));
    engine->RunFor(0.5f);
    auto* widgets = dynamic_cast<InGameWidgets*>(&play->screen());
    ASSERT_NE(widgets, nullptr);
    auto* hand = widgets->uiTutorialFinger->gameObject().GetComponentInChildren<Platform::Label>();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(widgets->uiTutorialFinger->gameObject().activeInHierarchy()) << "the finger shows the swipe";
    Save("brindle_tutorial_match.png");
    const auto& screen = engine->screen();
    auto cellOnScreen = [&](int cell) {
        const auto pos = play->gameBoard->position();
        const auto scale = play->gameBoard->scale();
        const float wx = pos.x + scale.x * (play->gameBoard->blockStartX() + play->gameBoard->blockDx() * static_cast<float>(cell % 7));
        const float wy = pos.y + scale.y * (play->gameBoard->blockStartY() + play->gameBoard->blockDy() * static_cast<float>(cell / 7));
        return play->cam.WorldToScreen({wx, wy}, static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    };
    ASSERT_TRUE(RunUntil([&] { return play->gameBoard->IsTouchable() && play->IsInputTouchPossible(); }));
    Drag(cellOnScreen(17), cellOnScreen(24));
    EXPECT_TRUE(RunUntil([&] { return director->nowID == 6; }, std::chrono::seconds(30))) << "the scripted swipe is taken";
}

// The camp, the shop and the daily missions in the window, reached by clicks on the bottom menu:
// their texts drawn where their widgets stand, and each page saved (brindle_camp.png,
// brindle_shop.png, brindle_missions.png) for a person to look at.
TEST_F(StartUpWindow, TheCampShopAndMissionPagesAreDrawnAndTakeClicks) {
    auto inLobby = [] {
        const Lobby* lobby = Lobby::instance;
        return lobby && lobby->uiLobby && lobby->uiLobby->gameObject().activeInHierarchy() && lobby->uiLobby->refreshCount > 0;
    };
    ASSERT_TRUE(RunUntil([] { return Title::instance && Title::instance->curLoginState == Title::LoginState::LoginReady; }));
    engine->RunFor(0.5f);
    Click(*Title::instance->btnStart);
    ASSERT_TRUE(RunUntil(inLobby));
    // A new guest's lobby starts the tutorial over the pages: this one is past it.
    ASSERT_TRUE(RunUntil([] { return TutorialManager::instance && TutorialManager::instance->IsTutorialing(); }));
    TutorialManager::instance->SaveTutorialStep(TUTORIAL_STEP::END);
    TutorialManager::instance->StartLobbyTutorial();
    engine->RunFor(6);  // the rewards of the lobby's entry close by themselves
    UILobby* lobby = Lobby::instance->uiLobby.get();
    auto goTo = [&](int page) {
        Click(*lobby->MenuButton(page)->button);
        engine->RunFor(0.5f);
        ASSERT_EQ(lobby->CurrentPage(), page);
    };
    auto drawn = [&](Platform::Label* label) {
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(label->text.empty());
        EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *label, 40, 12), 20) << label->text;
    };

    goTo(1);
    UILobbyCamp* camp = lobby->uiCamp.get();
    drawn(camp->txtCharacterName.get());
    drawn(camp->uiSkills[0]->txtName.get());
    Click(*camp->btnEmoticon);
    engine->RunFor(0.2f);
    EXPECT_TRUE(camp->uILobbyEmoticon->gameObject().activeInHierarchy());
    Save("brindle_camp.png");
    Click(*camp->uILobbyEmoticon->btnClose);

    goTo(0);
    UILobbyShop* shop = lobby->uiShop.get();
    drawn(shop->uiProductEnergys[0]->txtPrice.get());
    drawn(shop->uiProductEnergys[1]->txtName.get());
    Save("brindle_shop.png");
    shop->SetScrollPosY(900);
    engine->RunFor(0.1f);
    drawn(shop->uiProductGolds[0]->txtName.get());
    Save("brindle_shop_gold.png");
    shop->SetScrollPosY(1450);
    engine->RunFor(0.1f);
    drawn(shop->uiProductTodayBooster[0]->txtPrice.get());
    Save("brindle_shop_boosters.png");

    goTo(3);
    engine->RunFor(2);
    UILobbyMission* missions = lobby->uiMission.get();
    drawn(missions->textTitle.get());
    drawn(missions->lstItem[0]->arrTextTitle[0].get());
    Save("brindle_missions.png");
}

}  // namespace
