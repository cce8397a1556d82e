#pragma once
// The developer run of the automatic test player (brindle --autoplay N): the game scene gets the
// test player; once the login has reached the lobby it plays N online matches through the booster
// choice and Play, then stops in the lobby. The run counts the results and the boards
// that differed from the server's.
//
//   auto run = std::make_shared<AutoPlayRun>(12);    // shared: the scene's starter holds it weakly
//   game.addObjects = [run](Platform::Engine& e) { run->AddToScene(e); };
//   game.onMatchEnded = [run](GameResult r) { run->OnMatchEnded(r); };
//   ... frames until run->done() ...
//   std::cout << run->Summary();
#include <memory>
#include <string>

#include "board/BoardViewHooks.h"
#include "platform/engine/Behaviour.h"

namespace Brindle {

class LobbyTestAI;

class AutoPlayRun : public std::enable_shared_from_this<AutoPlayRun> {
public:
    explicit AutoPlayRun(int matches) : matches_(matches) {}

    // The test player and the object that starts it once the lobby shows.
    void AddToScene(Platform::Engine& engine);
    // Each match, once its link has closed after the result screen.
    void OnMatchEnded(GameResult result);
    // Every match played and the test player back in the lobby.
    bool done() const;
    int played() const { return wins_ + losses_ + draws_ + noResult_; }
    int desyncs() const;
    // "autoplay: 12 matches (7 won, 5 lost, 0 drawn, 0 without a result), 0 desyncs"
    std::string Summary() const;
    // Whether every match ended in a result without a desync.
    bool Passed() const { return played() == matches_ && noResult_ == 0 && desyncs() == 0; }

    int matches() const { return matches_; }
    bool started = false;

private:
    int matches_;
    int wins_ = 0, losses_ = 0, draws_ = 0, noResult_ = 0;
};

// The game scene's test player, which the settings screen's hidden button switches on and off.
LobbyTestAI* AddTestPlayer(Platform::Engine& engine);

// Starts the test player once the lobby shows, and stops it after the run's last match.
class AutoPlayStarter : public Platform::Behaviour {
public:
    std::weak_ptr<AutoPlayRun> run;
    Platform::Ref<LobbyTestAI> player;
    void Update() override;
};

}  // namespace Brindle
