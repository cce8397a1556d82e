#pragma once
// What the match sends to the game server and asks of the web server. The socket manager and the
// web client install themselves here; offline (and until they exist) both are absent and the match
// sends nothing.
#include <functional>
#include <string>

namespace Brindle {

class MatchServerLink {
public:
    static MatchServerLink* instance;  // the socket manager; null offline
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

class MatchWebLink {
public:
    static MatchWebLink* instance;  // the web client; null without one
    virtual ~MatchWebLink() = default;
    // The end-of-match report; onError gets the server's popup text.
    virtual void SendEndGame(const std::string& enemyNickName, const std::string& enemyCharCode, bool isTutorial,
                             int myScore, std::function<void()> onComplete,
                             std::function<void(const std::string&)> onError) = 0;
    // The game server for a match: the reply stores its address, port and key in GamePlayData
    // before onComplete runs; failures take the web client's own path and never reach the caller.
    virtual void SendFindGameServer(const std::string& /*boosterId*/, bool /*isTodayGameMode*/,
                                    std::function<void()> /*onComplete*/) {}
    // Starts one upload to the game-log service; false when it could not be started (no uploader
    // or no address).
    virtual bool SendPublicLog(const std::string& /*type*/, const std::string& /*log*/) { return false; }
    // The signed-in user id, as decimal text.
    virtual std::string UserId() const { return {}; }
    // The review-prompt check after a win: the reply sets whether the prompt shows, then onComplete.
    virtual void SendReviewPopup(std::function<void()> /*onComplete*/) {}
};

}  // namespace Brindle
