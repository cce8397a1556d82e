#include "devtools/AutoPlay.h"

#include "app/Lobby.h"
#include "data/BoosterAssetData.h"
#include "data/GameData.h"
#include "devtools/LobbyTestAI.h"
#include "lobby/UILobby.h"
#include "main/OnlineSession.h"
#include "match/GamePlay.h"
#include "platform/engine/Engine.h"

namespace Brindle {

namespace {

UILobby* LobbyScreen() {
    Lobby* lobby = Lobby::instance;
    return lobby ? lobby->uiLobby.get() : nullptr;
}

bool LobbyShown() {
    const UILobby* screen = LobbyScreen();
    return screen && screen->gameObject().activeInHierarchy();
}

}  // namespace

void AutoPlayRun::AddToScene(Platform::Engine& engine) {
    auto* player = engine.CreateObject(LobbyTestAI::OBJECT_NAME)->AddComponent<LobbyTestAI>();
    // The lobby root's battle button stands for the booster choice's Play until the choice exists:
    // the chosen booster goes to matchmaking with it.
    LobbyTestAI::Screens& s = player->screens;
    s.isBoosterOpen = LobbyShown;
    s.selectBooster = [](const BoosterAssetData& booster) {
        if (auto* session = Client::OnlineSession::instance) session->boosterId = booster.id;
    };
    s.playGame = [] {
        if (UILobby* screen = LobbyScreen()) screen->OnClickBattle();
    };
    s.isLobbyShown = LobbyShown;
    auto* starter = engine.CreateObject("AutoPlayStarter")->AddComponent<AutoPlayStarter>();
    starter->player = player;
    starter->run = weak_from_this();
}

void AutoPlayRun::OnMatchEnded(GameResult result) {
    switch (result) {
        case GameResult::WIN: ++wins_; break;
        case GameResult::LOSE: ++losses_; break;
        case GameResult::DRAW: ++draws_; break;
        default: ++noResult_; break;
    }
}

int AutoPlayRun::desyncs() const { return GamePlay::instance ? GamePlay::instance->snapshotErrorCount : 0; }

bool AutoPlayRun::done() const { return played() >= matches_ && LobbyShown(); }

std::string AutoPlayRun::Summary() const {
    return "autoplay: " + std::to_string(played()) + (played() == 1 ? " match (" : " matches (") + std::to_string(wins_) +
           " won, " + std::to_string(losses_) + " lost, " + std::to_string(draws_) + " drawn, " + std::to_string(noResult_) +
           " without a result), " + std::to_string(desyncs()) + (desyncs() == 1 ? " desync" : " desyncs");
}

void AutoPlayStarter::Update() {
    auto r = run.lock();
    LobbyTestAI* ai = player.get();
    if (!r || !ai) return;
    if (!r->started) {
        if (!LobbyShown()) return;
        r->started = true;
        GameData::testAI = true;
        ai->StartAI();
        return;
    }
    // The last match is over: the run ends in the lobby, where the player stands now.
    if (GameData::testAI && r->played() >= r->matches()) {
        GameData::testAI = false;
        ai->StopAI();
    }
}

}  // namespace Brindle
