#pragma once
// What the match asks of the web client: the end-of-match report, the game server for a match, the
// game-log upload, the user id, the review-prompt check and an advert's reward. The client's
// composition root names the web client's side through `current`; without a web client the match
// asks nothing.
#include <functional>
#include <string>

#include "platform/engine/Link.h"

namespace Brindle {

class MatchWebLink {
public:
    // The live web client's side; null without one and once it is gone.
    inline static Platform::Link<MatchWebLink*()> current{"MatchWebLink::current", Platform::kInMatch};
    virtual ~MatchWebLink() = default;
    // The end-of-match report; onError gets the server's popup text.
    virtual void SendEndGame(const std::string& enemyNickName, const std::string& enemyCharCode, bool isTutorial,
                             int myScore, std::function<void()> onComplete,
                             std::function<void(const std::string&)> onError) = 0;
    // The game server for a match: the reply stores its address, port and key in GameServerRecord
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
    // The reward of a watched advert (ToS_VIEW_ADVERTISEMENT of the type); onComplete once it is applied.
    virtual void SendAd(int /*type*/, std::function<void()> /*onComplete*/) {}
};

}  // namespace Brindle
