#include "tutorial/TutorialScene.h"

#include "lobby/LobbyLinks.h"
#include "lobby/LobbyPageLinks.h"
#include "lobby/UIBooster.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyBattle.h"
#include "lobby/UILobbyCamp.h"
#include "progression/ProgressLinks.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/UIGameTutorial.h"
#include "tutorial/UILobbyTutorial.h"

namespace Brindle {

using namespace Platform;

namespace {
UILobbyBattle* Battle() {
    UILobby* lobby = UILobby::instance.get();
    return lobby ? lobby->uiBattle.get() : nullptr;
}
}  // namespace

TutorialManager* BuildTutorialDirector(Engine& engine) {
    return engine.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
}

void InstallTutorialReplays(TutorialManager& director) {
    const Ref<TutorialManager> self(&director);
    auto replay = [self](TutorialManager::TUTORIAL_STEP step, void (TutorialManager::*start)()) {
        return [self, step, start] {
            TutorialManager* d = self.get();
            if (!d) return false;
            d->SaveTutorialStep(step);
            d->Init();
            (d->*start)();
            return true;
        };
    };
    ProgressLinks::restartTutorialStep1 = replay(TUTORIAL_STEP::STEP_1_LOBBY, &TutorialManager::StartTutorialStep1);
    ProgressLinks::restartTutorialStep3 = replay(TUTORIAL_STEP::STEP_3_LOBBY, &TutorialManager::StartTutorialStep3);
}

void AttachLobbyTutorial(TutorialManager& director, GameObject& lobbyCanvas) {
    director.uILobbyTutorial = UILobbyTutorial::Create(lobbyCanvas);
    const Ref<TutorialManager> self(&director);
    LobbyLinks::tutorialInit = [self] {
        if (TutorialManager* d = self.get()) d->Init();
    };
    LobbyLinks::startLobbyTutorial = [self] {
        if (TutorialManager* d = self.get()) d->StartLobbyTutorial();
    };
    LobbyLinks::setNextTutorial = [self](bool value) {
        if (TutorialManager* d = self.get()) d->nextTutorial = value;
    };
    LobbyLinks::startBoosterTutorial = [self] {
        if (TutorialManager* d = self.get()) d->coStep9 = d->StartRoutine("CoTutorialUpdateStep9", [d] { return d->CoTutorialUpdateStep9(); });
    };
    LobbyLinks::lobbyToIngame = [self](bool isMyFirst) {
        if (TutorialManager* d = self.get()) d->LobbyToIngame(isMyFirst);
    };
    LobbyPageLinks::startTutorialStep8 = [self] {
        if (TutorialManager* d = self.get()) d->StartTutorialStep8();
    };
    InstallTutorialReplays(director);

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
    const Ref<TutorialManager> self(&director);
    overlay->onSkip = [self] {
        if (TutorialManager* d = self.get()) d->OnBack();
    };
    director.uiGameTutorial = overlay;
    overlay->LoadTutorialData();
}

}  // namespace Brindle
