// Where the layers below the web client reach its commands: the booster reward popup's re-rolls and
// the match's commands (the game server for a match, the end-of-match report, the desync log).
// Installed by the facade's first instance, removed with it.
#include "net/web/MatchWebLink.h"
#include "net/web/PublicLog.h"
#include "net/web/WebServer.h"
#include "ui/UiServiceHooks.h"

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
};

WebMatchLink matchLink;

} // namespace

void WebServer::InstallCommandHooks() {
    // Sent without callbacks: their replies open the popups.
    UiServiceHooks::sendUseDailyBonusTicket = [](int useType) {
        if (WebServer* web = WebServer::instance) web->SendUseDailyBonusTicket(useType, nullptr);
    };
    UiServiceHooks::sendResetRandomBooster = [](const std::string& protocolName, const std::string& boosterId) {
        if (WebServer* web = WebServer::instance) web->SendRresetRandomBooster(protocolName, boosterId, nullptr);
    };
    MatchWebLink::instance = &matchLink;
}

void WebServer::RemoveCommandHooks() {
    UiServiceHooks::sendUseDailyBonusTicket = nullptr;
    UiServiceHooks::sendResetRandomBooster = nullptr;
    if (MatchWebLink::instance == &matchLink) MatchWebLink::instance = nullptr;
}

}  // namespace Brindle
