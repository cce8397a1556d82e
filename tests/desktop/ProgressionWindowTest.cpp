// The mail, ranking, friend, settings and player screens in a real window against the web stand-in:
// from the title's Start into the lobby, then through the lobby's side menu to each screen by mouse
// clicks; each screen's title is drawn and a screenshot saved (brindle_mail.png, brindle_ranking.png,
// brindle_friends.png, brindle_settings.png, brindle_player.png) for a person to look at. Then the
// side menu itself, the free-gold popup, the picture chooser and the nickname popup the same way
// (brindle_side_menu.png, brindle_free_gold.png, brindle_profile.png, brindle_nickname.png).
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
#include "lobby/UILobby.h"
#include "lobby/UIFreeGold.h"
#include "lobby/UILobbyBattle.h"
#include "lobby/UIMenu.h"
#include "lobby/UINickName.h"
#include "lobby/UIProfile.h"
#include "main/GameScene.h"
#include "main/WidgetLooks.h"
#include "net/web/WebServerConnector.h"
#include "net/web/WebServerLinks.h"
#include "peer/WebPeer.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "progression/UIFriends.h"
#include "progression/UIMailPopup.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIRanking.h"
#include "progression/UISetting.h"
#include "ui/UIRewardPopup.h"

namespace {

using namespace Brindle;

class ProgressionWindow : public ::testing::Test {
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
        PlatformBridge::SetInt("UserAgreement", 1);
        peer.SetNewAccountGames(12);  // a player past the tutorial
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
    // Until no web request is queued or in flight, then the popups' opening. The popups that the
    // lobby's start opens by itself (the daily league and its reward) are put away so that they
    // cover no screen.
    void Settle() {
        ASSERT_TRUE(RunUntil([] {
            auto* connector = WebServerConnector::instance;
            return !connector || connector->GetRequestListCount() == 0;
        }));
        if (UIRewardPopup* rewards = UIRewardPopup::instance) rewards->gameObject().SetActive(false);
        if (Lobby::instance)
            if (Platform::GameObject* league = Lobby::instance->gameObject().FindChild("UITodayLeaguePopup"))
                league->SetActive(false);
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
    // The menu button, then the side menu's entry once it has dropped down.
    void OpenEntry(Platform::Ref<Platform::Button> UIMenu::*entry) {
        Click(*Lobby::instance->uiLobby->btnMenu);
        UIMenu* menu = UIMenu::instance.get();
        ASSERT_TRUE(menu && menu->gameObject().activeSelf());
        engine->RunFor(menu->maxTime + 0.1f);
        Click(*(menu->*entry));
        EXPECT_FALSE(menu->gameObject().activeSelf());
        Settle();
    }
    // From the title's Start into the settled lobby.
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
        EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *label, 40, 12), 20) << label->text;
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

TEST_F(ProgressionWindow, EachScreenOpensFromTheLobbyMenuAndCloses) {
    EnterLobby();
    if (HasFatalFailure()) return;

    OpenEntry(&UIMenu::btnMail);
    UIMailPopup* mail = UIMailPopup::instance;
    ASSERT_TRUE(mail && mail->gameObject().activeSelf());
    ExpectDrawn(mail->textTitle);
    Save("brindle_mail.png");
    Click(*mail->btnClose);
    engine->RunFor(0.3f);
    EXPECT_FALSE(mail->gameObject().activeSelf());

    OpenEntry(&UIMenu::btnRanking);
    UIRanking* ranking = UIRanking::instance;
    ASSERT_TRUE(ranking && ranking->gameObject().activeSelf());
    EXPECT_FALSE(Lobby::instance->uiLobby->gameObject().activeSelf()) << "the lobby view is hidden meanwhile";
    ExpectDrawn(ranking->txtTitle);
    Save("brindle_ranking.png");
    Click(*ranking->btnClose);
    EXPECT_TRUE(Lobby::instance->uiLobby->gameObject().activeSelf());

    OpenEntry(&UIMenu::btnFriend);
    UIFriends* friends = UIFriends::instance;
    ASSERT_TRUE(friends && friends->gameObject().activeSelf());
    ExpectDrawn(friends->textTitle);
    Save("brindle_friends.png");
    Click(*friends->btnClose2);
    engine->RunFor(0.3f);

    OpenEntry(&UIMenu::btnSetting);
    UISetting* setting = UISetting::instance;
    ASSERT_TRUE(setting && setting->gameObject().activeSelf());
    ExpectDrawn(setting->textTitle);
    ExpectDrawn(setting->textLeave);
    Save("brindle_settings.png");
    Click(*setting->btnClose);
    engine->RunFor(0.3f);

    Click(*Lobby::instance->uiLobby->btnPlayer);
    Settle();
    UIPlayerInfo* player = UIPlayerInfo::instance;
    ASSERT_TRUE(player && player->gameObject().activeSelf());
    ExpectDrawn(player->txtTitle);
    engine->RunFor(1.0f);  // the rows have grown in
    ExpectDrawn(player->lstContents.front()->txtName);
    Save("brindle_player.png");
}

TEST_F(ProgressionWindow, TheSideMenuFreeGoldAndTheOwnPictureAndNameScreensAreUsable) {
    EnterLobby();
    if (HasFatalFailure()) return;

    // The side menu drops down with its four labelled entries and its free-gold entry.
    Click(*Lobby::instance->uiLobby->btnMenu);
    UIMenu* menu = UIMenu::instance.get();
    ASSERT_TRUE(menu && menu->gameObject().activeSelf());
    engine->RunFor(menu->maxTime + 0.1f);
    for (const auto* label : {&menu->textMail, &menu->textRanking, &menu->textFriend, &menu->textSetting}) ExpectDrawn(*label);
    Save("brindle_side_menu.png");
    Click(*menu->btnClose);
    EXPECT_FALSE(menu->gameObject().activeSelf());

    // The battle page's advert button: the free-gold popup after its refresh.
    Click(*Lobby::instance->uiLobby->uiBattle->btnAD);
    Settle();
    UIFreeGold* freeGold = UIFreeGold::instance.get();
    ASSERT_TRUE(freeGold && freeGold->gameObject().activeSelf());
    ExpectDrawn(freeGold->txtTitle);
    ExpectDrawn(freeGold->txtDailyAdMissionReward);
    Save("brindle_free_gold.png");
    Click(*freeGold->btnClose);
    engine->RunFor(0.3f);
    EXPECT_FALSE(freeGold->gameObject().activeSelf());

    // The own details' face: the picture chooser; a cell clicked is the one marked and sent.
    GameData::myPhotoURL = "C001_C1";
    Click(*Lobby::instance->uiLobby->btnPlayer);
    Settle();
    UIPlayerInfo* player = UIPlayerInfo::instance;
    ASSERT_TRUE(player && player->gameObject().activeSelf());
    Click(*player->btnFace);
    Settle();
    UIProfile* chooser = UIProfile::instance.get();
    ASSERT_TRUE(chooser && chooser->gameObject().activeSelf());
    ExpectDrawn(chooser->textTitle);
    ExpectDrawn(chooser->textSelect);
    Click(*chooser->lstItem[4]->btnSelect);
    EXPECT_TRUE(chooser->lstItem[4]->imgCheck->activeSelf());
    EXPECT_FALSE(chooser->lstItem[0]->imgCheck->activeSelf());
    Save("brindle_profile.png");
    Click(*chooser->btnSelect);
    Settle();
    EXPECT_FALSE(chooser->gameObject().activeSelf()) << "closed once the server took the picture";
    EXPECT_EQ(peer.Requests("ToS_CHANGE_PROFILE").size(), 1u);

    // The own name: the nickname popup with the current name in its field.
    GameData::nickNameChangeFlag = 1;
    Click(*player->btnName);
    Settle();
    UINickName* nickName = UINickName::instance.get();
    ASSERT_TRUE(nickName && nickName->gameObject().activeSelf());
    ExpectDrawn(nickName->txtTitle);
    EXPECT_EQ(nickName->txtInput->text(), GameData::myNickname);
    Save("brindle_nickname.png");
    Click(*nickName->btnClose);
    engine->RunFor(0.3f);
    EXPECT_FALSE(nickName->gameObject().activeSelf());
}

}  // namespace
