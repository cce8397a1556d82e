#pragma once
// The online matches of a scene: matchmaking with the chosen booster (from the lobby's battle button,
// or by itself: then after a guest login of its own at the web server); after the result screen's
// OK the match's link closes (the exit message first), and then the run goes on (the lobby, the next
// search) or ends.
//
//   auto* session = scene.CreateObject("OnlineSession")->AddComponent<OnlineSession>();
//   session->onMatchEnded = [](GameResult r) { ... };   // the link is closed by then
#include <functional>
#include <string>

#include "board/BoardViewHooks.h"
#include "platform/engine/Behaviour.h"

namespace Brindle::Client {

class OnlineSession : public Platform::Behaviour {
public:
    static OnlineSession* instance;
    void Awake() override;
    void OnDestroy() override;

    std::string boosterId = "BST_001";
    // Without a title and a lobby: a guest login of its own, the first search at once, and the next
    // one after each match (unless onMatchEnded is set).
    bool searchesByItself = true;
    // After each match, once the result screen's OK has closed its link.
    std::function<void(GameResult result)> onMatchEnded;
    // The login or the matchmaking failed for good (the text the player was shown).
    std::function<void(const std::string& why)> onFailed;

    void Start() override;
    // The result screen's OK of the match (its exit message and the link's close are under way).
    void OnResultConfirmed(GameResult result);
    void StartSearch();
    bool loggedIn() const { return loggedIn_; }

private:
    Platform::Routine AfterMatchProcess(GameResult result);
    bool loggedIn_ = false;
};

}  // namespace Brindle::Client
