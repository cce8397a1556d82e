#pragma once
// The shipped client: the title scene leading into the game scene with the lobby, registered and wired
// exactly as the executable does it (Client::RegisterScenes), on a frame-driven engine against the
// loopback web stand-in over real HTTP (the settings asset points there, as --server does). Every
// state the title enters is recorded with the text id it shows; taps go through the event system at
// the widget's place. Set `options` (online, say) and `game` before StartTitle.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/EssentialObject.h"
#include "app/Lobby.h"
#include "app/Title.h"
#include "app/services/DeviceHelperBridge.h"
#include "app/services/OrvaneManager.h"
#include "app/services/OrvaneProjectSettings.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "data/BoosterAssetData.h"
#include "lobby/UIBooster.h"
#include "lobby/UIBoosterCard.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyBattle.h"
#include "tutorial/TutorialManager.h"
#include "ui/UISystemLoading.h"
#include "main/ClientScenes.h"
#include "main/GameScene.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerConnector.h"
#include "net/web/WebServerLinks.h"
#include "peer/WebPeer.h"
#include "platform/io/OutsideWork.h"
#include "progression/UITodayLeague.h"
#include "ui/UIRewardPopup.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "support/TestEngine.h"
#include "ui/UIPopupUserAgreement.h"
#include "ui/UISystemPopup.h"

namespace Brindle::StartUpTesting {

using LS = Title::LoginState;

struct ShownState {
    LS state;
    std::string textId;
    bool operator==(const ShownState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShownState& s) {
    return out << Title::ToString(s.state) << "/" << s.textId;
}

// Resets what lives past one engine: the player state, stored-setting caches, texts, the settings
// asset and the account layer's once-per-process guards. (The links are set again by each scene's
// composition root.)
inline void ResetProcessState() {
    Platform::Log::SetEcho(false);
    Platform::Log::Clear();
    GameData::ResetMemoryState();
    GameOptions::ResetMemoryState();
    TextDataManager::ClearAll();
    OrvaneProjectSettings::Unload();
    OrvaneManager::isDeviceInitialized = OrvaneManager::isDeviceNotiInitialized = OrvaneManager::isFacebookInitialized = false;
    DeviceHelperBridge::instance().Reset();
    EssentialObject::screenScpectRatio = 0;
}

// Undoes a test's start-up: the stand-in, the settings asset, the player state.
inline void EndProcessState(Testing::WebPeer& peer) {
    peer.Stop();
    OrvaneProjectSettings::Unload();
    GameData::ResetMemoryState();
    TextDataManager::ClearAll();
    Platform::Log::SetEcho(true);
}

class StartUpFixture : public ::testing::Test {
public:
    Testing::TestEngine engine;
    Testing::WebPeer peer;
    std::vector<ShownState> states;
    int titleRuns = 0;  // how often a title scene began its sequence
    std::ostringstream matchLines;
    // The run's command line (a headless run; online: matches through the game stand-in) and the
    // game scene's options as a headless run sets them.
    Client::ClientOptions options;
    Client::GameSceneOptions game;
    // Developer builds: the developer tools as the executable adds them (the log catcher, the test
    // player, the tutorial's keys).
    bool developerTools = false;
    bool autoPlayLocalSide = true;  // a fixture whose test plays by hand sets it false in its constructor

    void SetUp() override {
        ResetProcessState();
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);  // English: the shipped texts
        peer.Start();
        peer.SetNewAccountGames(12);  // a player past the tutorial; a test of a new player sets 0
        OrvaneProjectSettings::SetStartServerURL_Real(peer.StartUrl());
        OrvaneProjectSettings::SetPublicLogURL(peer.LogUrl());
        options.headless = true;
        game.report = std::make_shared<Client::MatchReport>(matchLines);
        game.autoPlayLocalSide = autoPlayLocalSide;
        game.pinnedDraws = true;
    }

    void TearDown() override { EndProcessState(peer); }

    // The client's scenes registered as the executable registers them, and the title loaded.
    void StartTitle() {
        if (!registered_) {
            registered_ = true;
            TitleSceneOptions title{[this](LS state, const std::string& textId) {
                if (state == LS::ShowSplash) ++titleRuns;
                states.push_back({state, textId});
            }};
            game.online = options.online;
#if BRINDLE_DEVTOOLS
            if (developerTools) Client::AddDeveloperTools(engine, options, game);
#endif
            Client::RegisterScenes(engine, options, game, std::move(title));
        } else {
            engine.LoadScene(Platform::SceneManager::TITLE);
        }
        engine.Frame();
    }

    // Steps frames until the condition holds, at most the game time given (HTTP answers on their
    // way are waited for in real time).
    Testing::Waited RunUntil(const std::function<bool()>& condition, const Testing::Within& within = {}) {
        return engine.FramesUntil(condition, within);
    }
    // Frames for a while, then until the web client is idle: a request the last action was going to
    // make has been sent and answered (for checks that nothing was sent).
    void Wait() {
        engine.RunFor(0.3f);
        ASSERT_TRUE(RunUntil([] { return WebIdle(); }, "the web client idle"));
    }
    static bool WebIdle() {
        const WebServerConnector* connector = WebServerConnector::instance;
        return (!connector || connector->GetRequestListCount() == 0) && Platform::OutsideWork::UnderWay() == 0;
    }

    // A tap at the widget's place on the screen, taken in the next frame.
    void Tap(Platform::Component* widget) {
        ASSERT_NE(widget, nullptr);
        Platform::Canvas* canvas = widget->gameObject().GetComponentInParent<Platform::Canvas>();
        ASSERT_NE(canvas, nullptr);
        engine.Tap(canvas->rootCanvas()->WorldToScreen(widget->transform().position()));
        engine.Frame();
    }

    static bool Shown(const Platform::Component* widget) { return widget && widget->gameObject().activeInHierarchy(); }
    static Title* TheTitle() { return Title::instance; }
    static UISystemPopup* Dialog() { return UISystemPopup::instance; }
    static bool DialogOpen() {
        UISystemPopup* d = Dialog();
        return d && d->gameObject().activeSelf() && !d->isTweenPlayingClose;
    }
    static std::string DialogText() {
        UISystemPopup* d = Dialog();
        return d && d->txtDesc ? d->txtDesc->PlainText() : std::string();
    }
    // Waits for the dialog to finish opening, then taps its OK (or Cancel).
    void TapDialog(bool ok = true) {
        ASSERT_TRUE(DialogOpen());
        engine.RunFor(0.4f);
        UISystemPopup* d = Dialog();
        Tap(ok ? static_cast<Platform::Component*>(d->btnOK.get()) : d->btnCancel.get());
        engine.Frame();
    }

    static bool InLobby() {
        const Lobby* lobby = Lobby::instance;
        const UILobby* screen = lobby ? lobby->uiLobby.get() : nullptr;
        return screen && screen->gameObject().activeInHierarchy() && screen->refreshCount > 0;
    }
    static bool ConsentOpen() {
        Title* t = TheTitle();
        return t && Shown(t->uiPopupUserAgreement.get());
    }
    static bool StartShown() {
        Title* t = TheTitle();
        return t && Shown(t->btnStart.get()) && t->curLoginState == LS::LoginReady;
    }
    bool Reached(LS state) const {
        for (const auto& s : states)
            if (s.state == state) return true;
        return false;
    }

    // The battle page's play button that shows (one layout of four, by league and fever).
    static Platform::Button* ShownPlayButton() {
        const UILobby* screen = UILobby::instance.get();
        const UILobbyBattle* battle = screen ? screen->uiBattle.get() : nullptr;
        if (!battle) return nullptr;
        for (const auto* b : {&battle->btnPlayGame, &battle->btnFeverPlayGame, &battle->btnSmallPlayGame,
                              &battle->btnSmallFeverPlayGame})
            if (Shown(b->get())) return b->get();
        return nullptr;
    }
    static bool Blocked() {
        const UISystemLoading* loading = UISystemLoading::instance;
        return loading && loading->gameObject().activeInHierarchy() && loading->sprBackground &&
               loading->sprBackground->gameObject().activeInHierarchy();
    }
    // In the lobby with nothing in flight: the daily-league reward it claims on entry has arrived and
    // the today's-league popup that shows it has been closed, as a player closes it once it is open.
    static bool LobbySettled() {
        if (!InLobby() || Blocked() || GameData::GetTodayLeagueRewardDayOfWeek() >= 0) return false;
        UITodayLeaguePopup* league = UITodayLeaguePopup::Get();
        if (!league || !league->IsShown()) return true;
        if (league->IsTakingTouches()) {
            if (UIRewardPopup* rewards = UIRewardPopup::instance; rewards && Shown(rewards)) rewards->OnClickClose();
            league->UIPopupBase::OnClickClose();
        }
        return false;
    }
    // The player's way into a match: Play on the battle page, the booster's card in the booster
    // choice, then Play there.
    // A new guest's first lobby entry starts the tutorial, and the booster choice's first opening
    // its booster lesson; these tests play as one who is past both.
    static void EndTutorial() {
        const std::string id = WebServer::instance ? WebServer::instance->userID() : std::string();
        PlatformBridge::SetInt("TUTORIAL_BOOSTER_DECREASE" + id, 1);
        TutorialManager* director = TutorialManager::instance;
        if (!director || !director->IsTutorialing()) return;
        director->SaveTutorialStep(TUTORIAL_STEP::END);
        director->StartLobbyTutorial();
    }

    void PlayFromLobby(const std::string& boosterId) {
        EndTutorial();
        // The lobby claims a waiting daily-league reward when it opens; Play asks for it again until then.
        ASSERT_TRUE(RunUntil([] { return ShownPlayButton() && LobbySettled(); }))
            << "the battle page should take touches";
        Tap(ShownPlayButton());
        UIBooster* panel = UIBooster::instance.get();

        ASSERT_TRUE(panel && panel->IsOpen()) << "the booster choice should open";
        UIBoosterCard* card = nullptr;
        for (const auto& row : panel->uiBoosterContents)
            for (const auto& c : row->uiBossters)
                if (c && c->mData && c->mData->id == boosterId) card = c.get();
        ASSERT_NE(card, nullptr) << boosterId;
        Tap(card->btnBooster.get());
        ASSERT_TRUE(panel->selectedBoosterData && panel->selectedBoosterData->id == boosterId);
        Tap(Shown(panel->btnPlayGame.get()) ? panel->btnPlayGame.get() : panel->btnPlayGameEnergyZero.get());
    }

    // The title scene loaded again through the scene switcher, as every restart does.
    void Restart() {
        Platform::SceneManager* scenes = Platform::SceneManager::instance;
        ASSERT_NE(scenes, nullptr);
        scenes->LoadTitleScene();
        ASSERT_TRUE(RunUntil([scenes] { return SceneLoaded(*scenes); }));
    }
    static bool SceneLoaded(const Platform::SceneManager& scenes) {
        return !scenes.IsRoutineRunning("LoadSceneProcess") && scenes.sceneLoadedAsyncOperation &&
               scenes.sceneLoadedAsyncOperation->isDone;
    }

    // The title from the start (again, through the scene switcher, once there is one), and the
    // player's part up to the web login: the terms on a first start, then Start while no account is
    // stored.
    void StartAgain() {
        if (Platform::SceneManager::instance) {
            Restart();
        } else {
            StartTitle();
        }
        if (PlatformBridge::GetInt("UserAgreement", 0) == 0) {
            AcceptTermsAndStart();
            return;
        }
        const std::string id = PlatformBridge::GetString(WebServer::kUserIdKey, "");
        if (!id.empty() && id != "-1") return;
        ASSERT_TRUE(RunUntil([] { return StartShown(); }));
        Tap(TheTitle()->btnStart.get());
    }

    // The player's part on a new device: accept the terms (OK turns every consent on, a second OK
    // accepts), then Start.
    void AcceptTermsAndStart() {
        ASSERT_TRUE(RunUntil([] { return ConsentOpen(); })) << "the consent screen should open";
        // A tap the moment something still covers the screen (the title's loading overlay) does not
        // reach the OK: as a player would, tap again until the terms have closed.
        for (int taps = 0; taps < 20 && ConsentOpen(); ++taps) {
            Tap(TheTitle()->uiPopupUserAgreement->btnOk.get());
            if (ConsentOpen()) engine.RunFor(0.25f);
        }
        ASSERT_FALSE(ConsentOpen()) << "the consent screen should close on its OK";
        ASSERT_TRUE(RunUntil([] { return StartShown(); })) << "the start button should show";
        Tap(TheTitle()->btnStart.get());
    }

private:
    bool registered_ = false;
};

}  // namespace Brindle::StartUpTesting
