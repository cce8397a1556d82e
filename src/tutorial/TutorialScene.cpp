/*
 * Creates the tutorial director on an engine object of its own and connects it to the lobby and
 * the match display. The lobby part gives the director small callbacks that find the current
 * screen each time they run; the match part builds the overlay and points its skip action back at
 * the director. The director must exist first, because both attach functions write into it.
 */
#include "tutorial/TutorialScene.h"

#include "lobby/UIBooster.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyBattle.h"
#include "lobby/UILobbyCamp.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/UIGameTutorial.h"
#include "tutorial/UILobbyTutorial.h"

namespace Brindle {

using namespace Platform;

namespace {
// Null when the lobby or its battle screen is absent, so the callbacks below test the result. They
// look the screen up on each call and therefore hold no pointer to it.
UILobbyBattle* Battle() {
    UILobby* lobby = UILobby::instance.get();
    return lobby ? lobby->uiBattle.get() : nullptr;
}
}  // namespace

TutorialManager* BuildTutorialDirector(Engine& engine) {
    return engine.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
}

void AttachLobbyTutorial(TutorialManager& director, GameObject& lobbyCanvas) {
    director.uILobbyTutorial = UILobbyTutorial::Create(lobbyCanvas);
    TutorialLobbyTargets& targets = director.lobby;
    targets.playButton = [] {
        UILobbyBattle* battle = Battle();
        return battle ? battle->btnPlayGame.get() : nullptr;
    };
    targets.leagueButton = [] {
        UILobbyBattle* battle = Battle();
        return battle ? battle->btnLeague.get() : nullptr;
    };
    targets.onClickPlayGame = [] {
        if (UILobbyBattle* battle = Battle()) battle->OnClickPlayGame();
    };
    targets.onClickMilestoneOpen = [] {
        if (UILobbyBattle* battle = Battle()) battle->OnClickMilestoneOpen();
    };
    targets.energyObject = []() -> GameObject* {
        UILobby* lobby = UILobby::instance.get();
        UILobbyCamp* camp = lobby ? lobby->uiCamp.get() : nullptr;
        return camp ? camp->objEnergy.get() : nullptr;
    };
    // An existing booster screen still counts as not shown while it or one of its parents is
    // inactive.
    targets.isBoosterChoiceShown = [] {
        UIBooster* booster = UIBooster::instance.get();
        return booster && booster->gameObject().activeInHierarchy();
    };
    targets.activationTutorialBooster = [] {
        if (UIBooster* booster = UIBooster::instance.get()) booster->ActivationTutorialBooster();
    };
    targets.activationTutorialBtnPlay = [] {
        if (UIBooster* booster = UIBooster::instance.get()) booster->ActivationTutorialBtnPlay();
    };
}

void AttachGameTutorial(TutorialManager& director, GameObject& displayCanvas) {
    UIGameTutorial* overlay = UIGameTutorial::Create(displayCanvas);
    // The callback stores a Ref and tests it on each tap, instead of capturing the bare director
    // reference.
    const Ref<TutorialManager> self(&director);
    overlay->onSkip = [self] {
        if (TutorialManager* d = self.get()) d->OnBack();
    };
    director.uiGameTutorial = overlay;
    // Loaded here because Awake does not read the counters, and the overlay is still inactive at
    // this point.
    overlay->LoadTutorialData();
}

}  // namespace Brindle
