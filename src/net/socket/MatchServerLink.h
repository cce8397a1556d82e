#pragma once
// What the match sends to the game server: the socket manager, which the client's composition root
// names through `current`; offline there is none and the match sends nothing.
#include <string>

#include "platform/engine/Link.h"

namespace Brindle {

class MatchServerLink {
public:
    // The live socket manager; null offline and once it is gone.
    inline static Platform::Link<MatchServerLink*()> current{"MatchServerLink::current", Platform::kInMatch};
    virtual ~MatchServerLink() = default;

    // ---- play messages ----
    virtual void RequestSwap(int startIndex, int targetIndex) = 0;
    virtual void RequestReadyBooster() = 0;
    virtual void RequestUseBooster(int value) = 0;
    virtual void RequestSelectSkill(int slot) = 0;
    virtual void RequestCancelSkill(int slot) = 0;
    virtual void RequestUseSkill(int slot, int boardIndex) = 0;
    virtual void SendAddBoosterEnergy(int count, int flag) = 0;
    virtual void SendAddTurnEnergy(int count) = 0;
    virtual void RequestActionDone(const std::string& snapshot) = 0;
    virtual void RequestTurnTimeOut() = 0;
    virtual void SendGameEmotion(int index) = 0;
    virtual void SetEndGameStatus() = 0;
    // Closes the game link and restarts the application's flow.
    virtual void LobbyGameReStart() {}

    // ---- matchmaking and the match's link ----
    // A new match's link to the game server that the find-game-server reply named.
    virtual void RequestQuickPlay(const std::string& /*boosterId*/, int /*boosterCost*/) {}
    // Cancels matchmaking; the link closes one frame later.
    virtual void RequestStopMatch() {}
    virtual void RequestSurrenderGame() {}
    virtual void RequestExitGame() {}
    virtual void RequestRefreshGameData() {}
    // Closes the game link after the given seconds of game time (0: at once).
    virtual void GameSocketDestroy(float /*delay*/) {}
    // Closes the game link one frame later, once the frames already sent have gone out.
    virtual void GameSocketDestroyAfterSending() {}
    // Drops the game messages received and not yet dispatched.
    virtual void ClearReceivedGamePacket() {}

    // ---- the in-game queue ----
    // The head must be applied now even while the board is busy (the server's record of the
    // local player's own action, the start of the first turn); false for an empty queue.
    virtual bool IsImmediateDispatchIngameQueue() const { return false; }
    // Takes the head and applies it; an empty queue does nothing.
    virtual void DispatchIngameQueue() {}
};

}  // namespace Brindle
