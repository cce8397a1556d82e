// The links to the services every scene with a web client uses, and the title's part of them.
#include "main/ClientWiring.h"

#include "app/Title.h"
#include "app/services/AdMobManager.h"
#include "app/services/AppsFlyerManager.h"
#include "app/services/DeviceHelperBridge.h"
#include "app/services/OrvaneManager.h"
#include "app/services/OrvaneManagerPayment.h"
#include "app/services/OrvaneProjectSettings.h"
#include "app/services/UISystemWebView.h"
#include "app/EssentialObject.h"
#include "data/FriendsStorage.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyPageLinks.h"
#include "match/UIMatchLoading.h"
#include "net/socket/SocketManager.h"
#include "net/web/WebCommandLinks.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerLinks.h"
#include "platform/engine/Log.h"
#include "progression/ProgressLinks.h"
#include "ui/UiServiceHooks.h"

namespace Brindle::Client {

void WireServices() {
    // ---- the web client: the settings asset, the device facade, the account layer, attribution ----
    WebServerLinks::startServerURL = [] { return OrvaneProjectSettings::StartServerURL_Real(); };
    WebServerLinks::publicLogURL = [] { return OrvaneProjectSettings::PublicLogURL(); };
    // The game-log service's address is a build setting; this build keeps the logs beside the web
    // server it starts at (the stand-in takes them there).
    WebServerLinks::gameLogURL = [] {
        const std::string start = OrvaneProjectSettings::StartServerURL_Real();
        return start.empty() ? start : start + "logs/";
    };
    WebServerLinks::advertisingId = [] { return DeviceHelperBridge::instance().GetAdvertisingId(); };
    WebServerLinks::deviceToken = [] { return DeviceHelperBridge::instance().GetDeviceToken(); };
    WebServerLinks::osVersion = [] { return OrvaneManager::GetOsVersion(); };
    WebServerLinks::platformAccounts = [] {
        std::vector<PlatformAccount> accounts;
        if (const OrvaneManager* o = OrvaneManager::instance)
            for (const auto& [id, entry] : o->platformFriendDic) accounts.push_back({entry.platformtype, entry.me, entry.id});
        return accounts;
    };
    WebServerLinks::setAttributionUserId = [](const std::string& userId) {
        if (AppsFlyerManager* a = AppsFlyerManager::instance) a->SetUserId(userId);
    };
    // The server popup that says the team is gone closes the community link.
    WebServerLinks::closeCommunityLink = [] {
        if (SocketManager* sockets = SocketManager::instance) sockets->CommSocketDestory();
    };
    // A failed search for a game server: the dialog's OK ends the matchmaking screen.
    WebServerLinks::hideMatchLoading = [] {
        if (UIMatchLoading* search = UIMatchLoading::instance) search->HideLoading();
    };

    // ---- the web commands' reports to the purchase layer and to attribution ----
    WebCommandLinks::setPaymentServerResult = [](const std::string& result) {
        if (OrvaneManagerPayment* p = OrvaneManagerPayment::instance) p->gameServerResult = result;
    };
    WebCommandLinks::sendPlayCountEventTrack = [](int gameCount) {
        if (AppsFlyerManager* a = AppsFlyerManager::instance) a->SendPlayCountEventTrack(gameCount);
    };

    // ---- the shared screens: rewarded video, attribution events, web pages, two web commands ----
    UiServiceHooks::showRewardBasedVideo = [](UiServiceHooks::Action onSuccess, UiServiceHooks::Action onFail) {
        if (AdMobManager* ads = AdMobManager::instance) ads->ShowRewardBasedVideo(std::move(onSuccess), std::move(onFail));
    };
    UiServiceHooks::sendEventTrack = [](const std::string& eventName, const std::vector<std::string>& args) {
        if (AppsFlyerManager* a = AppsFlyerManager::instance) a->SendEventTrack(eventName, args);
    };
    UiServiceHooks::openWebView = [](const std::string& url) {
        if (UISystemWebView* page = UISystemWebView::Get()) page->Open(url, nullptr);
    };
    // Sent without callbacks: their replies open the popups.
    UiServiceHooks::sendUseDailyBonusTicket = [](int useType) {
        if (WebServer* web = WebServer::instance) web->SendUseDailyBonusTicket(useType, nullptr);
    };
    UiServiceHooks::sendResetRandomBooster = [](const std::string& protocolName, const std::string& boosterId) {
        if (WebServer* web = WebServer::instance) web->SendRresetRandomBooster(protocolName, boosterId, nullptr);
    };

    // ---- the stored friend list reads the platform account table ----
    FriendsStorage::platform.isFaceBookLogin = [] { return OrvaneManager::instance && OrvaneManager::instance->IsFaceBookLogin(); };
    FriendsStorage::platform.platformFriendDic = []() -> const PlatformFriendMap* {
        return OrvaneManager::instance ? &OrvaneManager::instance->platformFriendDic : nullptr;
    };
    FriendsStorage::platform.platformId = [] {
        return OrvaneManager::instance ? OrvaneManager::instance->platformId : std::string();
    };
    FriendsStorage::platform.userID = [] { return WebServer::instance ? WebServer::instance->userID() : std::string(); };

    // ---- the shop's store products ----
    LobbyPageLinks::paymentIsInitialized = [] {
        return OrvaneManagerPayment::instance && OrvaneManagerPayment::instance->IsInitialized();
    };
    LobbyPageLinks::localizedPrice = [](const std::string& productId) {
        return OrvaneManagerPayment::instance ? OrvaneManagerPayment::instance->GetProductLocalizedPriceString(productId)
                                              : std::string();
    };
    LobbyPageLinks::purchase = [](const std::string& productId, LobbyPageLinks::Action onComplete, LobbyPageLinks::Action onFail) {
        OrvaneManagerPayment::OnErrorPayment onError;
        if (onFail) onError = [onFail = std::move(onFail)](OrvaneManagerPayment::PurchaseFailureReason) { onFail(); };
        if (OrvaneManagerPayment* p = OrvaneManagerPayment::instance) p->Purchase(productId, std::move(onComplete), std::move(onError));
    };

    // ---- the lobby's ways to the account layer and the share sheet ----
    LobbyLinks::isStartedFromTitle = [] { return EssentialObject::instance != nullptr; };
    // The battle page's invitation shares the friends popup's text through the same share sheet.
    LobbyLinks::share = [](const std::string& text) { ProgressLinks::Accounts().Share(text); };
    LobbyLinks::platformPictureUrl = [] {
        const auto own = ProgressLinks::Accounts().GetMyPlatformData();
        return own ? own->url : std::string();
    };
    LobbyLinks::loadFacebookPicture = [](std::uint64_t id, auto show, auto failed) {
        if (OrvaneManager* accounts = OrvaneManager::instance) accounts->LoadPicture(id, std::move(show), std::move(failed));
        else if (failed) failed();
    };
}

void WireTitle() {
    WebServerLinks::titleErrorServer = [](const P_Popup& popup) {
        if (Title* title = Title::instance) title->OnErrorServer(popup);
    };
    WebServerLinks::titleServerPopup = [](const P_Popup& popup) {
        if (Title* title = Title::instance) title->OnRefusal(popup);
    };
}

std::size_t CheckWiring(Platform::LinkScenes scene, const std::string& sceneName) {
    return Platform::LinkBase::ReportUnsetIn(scene, sceneName);
}

}  // namespace Brindle::Client
