#pragma once
// What the match sends to the game server and reports to the web server. The socket manager and
// the web client install themselves here; offline (and until they exist) both are absent and the
// match sends nothing.
#include <functional>
#include <string>

namespace Brindle {

class MatchServerLink {
public:
    static MatchServerLink* instance;  // the socket manager; null offline
    virtual ~MatchServerLink() = default;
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
};

class MatchWebLink {
public:
    static MatchWebLink* instance;  // the web client; null without one
    virtual ~MatchWebLink() = default;
    // The end-of-match report; onError gets the server's popup text.
    virtual void SendEndGame(const std::string& enemyNickName, const std::string& enemyCharCode, bool isTutorial,
                             int myScore, std::function<void()> onComplete,
                             std::function<void(const std::string&)> onError) = 0;
};

}  // namespace Brindle
