/*
 * Drives the automatic run: AddToScene puts the test player and its starter into the scene, the
 * starter's Update switches the player on in the lobby and off after the last match, and
 * OnMatchEnded feeds the counters that done, Summary and Update rely on.
 */
#include "devtools/AutoPlay.h"

#include "data/GameData.h"
#include "devtools/LobbyTestAI.h"
#include "match/GamePlay.h"
#include "platform/engine/Engine.h"

namespace Brindle {

LobbyTestAI* AddTestPlayer(Platform::Engine& engine) {
    return engine.CreateObject(LobbyTestAI::OBJECT_NAME)->AddComponent<LobbyTestAI>();
}

// Call it on a run owned by a shared_ptr: otherwise weak_from_this is empty and the starter's
// Update returns every frame.
void AutoPlayRun::AddToScene(Platform::Engine& engine) {
    LobbyTestAI* player = AddTestPlayer(engine);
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

// Reads the live GamePlay, so it is 0 whenever none exists.
int AutoPlayRun::desyncs() const { return GamePlay::instance ? GamePlay::instance->snapshotErrorCount : 0; }

bool AutoPlayRun::done() const { return played() >= matches_ && LobbyTestAI::IsLobbyShown(); }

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
        if (!LobbyTestAI::IsLobbyShown()) return;
        r->started = true;
        // Set before StartAI, because the test player's routine ends at once when it finds the
        // flag false.
        GameData::testAI = true;
        ai->StartAI();
        return;
    }
    // The last match is over: the run ends in the lobby, where the player stands now.
    if (GameData::testAI && r->played() >= r->matches()) {
        // Cleared before StopAI, which starts the routine anew; that one then ends at its first
        // check.
        GameData::testAI = false;
        ai->StopAI();
    }
}

}  // namespace Brindle
