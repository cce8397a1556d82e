// Where the match reaches the web client's commands (the game server for a match, the end-of-match
// report, the desync log, the review check, an advert's reward). The composition root hands it to the
// match while the facade's first instance lives.
#include "net/web/MatchWebLink.h"
#include "net/web/PublicLog.h"
#include "net/web/WebServer.h"

namespace Brindle {

namespace {

class WebMatchLink final : public MatchWebLink {
public:
    void SendEndGame(const std::string& enemyNickName, const std::string& enemyCharCode, bool isTutorial, int myScore,
                     std::function<void()> onComplete, std::function<void(const std::string&)> onError) override {
        WebServer* web = WebServer::instance;
        if (!web) return;
        web->SendEndGame(enemyNickName, enemyCharCode, isTutorial, myScore, std::move(onComplete),
                         [onError = std::move(onError)](const std::optional<P_Popup>& popup) {
                             if (onError) onError(popup ? popup->text : std::string());
                         });
    }
    void SendFindGameServer(const std::string& boosterId, bool isTodayGameMode, std::function<void()> onComplete) override {
        if (WebServer* web = WebServer::instance) web->SendFindGameServer(boosterId, isTodayGameMode, std::move(onComplete));
    }
    bool SendPublicLog(const std::string& type, const std::string& log) override {
        PublicLog* uploader = PublicLog::instance;
        if (!uploader || PublicLog::Address(type).empty()) return false;
        uploader->SendPublicLog(type, log);
        return true;
    }
    std::string UserId() const override { return WebServer::instance ? WebServer::instance->userID() : std::string(); }
    void SendReviewPopup(std::function<void()> onComplete) override {
        if (WebServer* web = WebServer::instance) web->SendReviewPopup(std::move(onComplete));
    }
    void SendAd(int type, std::function<void()> onComplete) override {
        if (WebServer* web = WebServer::instance) web->SendAd(type, std::move(onComplete));
    }
};

WebMatchLink matchLink;

} // namespace

MatchWebLink& WebServer::MatchLink() { return matchLink; }

}  // namespace Brindle
