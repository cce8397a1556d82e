/*
 * Builds the objects that live on from the title scene and connects the lower layers to the
 * services through static callbacks. EnsureStartUpObjects makes an object only when its instance
 * is missing, so a second call adds no copies, and then installs the links. The callbacks that
 * need a service object look it up when they are called, not when they are installed, so they
 * survive its absence and its replacement. RemoveStartUpLinks empties the same set of links that
 * InstallStartUpLinks fills, so a link added to one belongs in the other too.
 */
#include "app/StartUp.h"

#include "lobby/LobbyPageLinks.h"

#include "app/EssentialObject.h"
#include "app/services/AdMobManager.h"
#include "app/services/AppsFlyerManager.h"
#include "app/services/DeviceHelperBridge.h"
#include "app/services/NotificationManager.h"
#include "app/services/OrvaneManager.h"
#include "data/PhotoDownloadManager.h"
#include "app/services/OrvaneManagerPayment.h"
#include "app/services/OrvaneProjectSettings.h"
#include "app/services/UISystemWebView.h"
#include "app/services/WebViewer.h"
#include "data/FriendsStorage.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "lobby/LobbyPageLinks.h"
#include "net/web/WebCommandLinks.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerConnector.h"
#include "net/web/WebServerLinks.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

namespace {

// The web client as the start-up object asks it: its login flag and the time request.
class WebStartUpLink final : public StartUpWebLink {
public:
    // Without a web client the player counts as not logged in.
    bool IsLogin() const override { return WebServer::instance && WebServer::instance->isLogin; }
    void SendRefreshTime() override {
        if (WebServer::instance) WebServer::instance->SendRefreshTime(nullptr);
    }
};

// Made on first use and kept until the program ends, so the pointer put in
// StartUpWebLink::instance stays valid. RemoveStartUpLinks also compares against this address.
WebStartUpLink& WebLink() {
    static WebStartUpLink link;
    return link;
}

}  // namespace

void EnsureStartUpObjects(Platform::Engine& e) {
    // One check covers the whole group: the children are built together under this root, so none
    // of them is tested separately.
    if (!EssentialObject::instance) {
        e.Build("EssentialObject", [](Platform::GameObject& root) {
            root.AddComponent<EssentialObject>();
            root.AddChild("SceneManager")->AddComponent<Platform::SceneManager>();
            root.AddChild("ResourceManager")->AddComponent<ResourceManager>();
            root.AddChild("TextDataManager")->AddComponent<TextDataManager>();
            // The faces' photos: fetched once, kept in memory and in the cache folder.
            root.AddChild("PhotoDownloadManager")->AddComponent<PhotoDownloadManager>();
            Platform::GameObject* web = root.AddChild("WebServer");
            web->AddComponent<WebServerConnector>();
            web->AddComponent<WebServer>();
            root.AddChild("OrvaneManager")->AddComponent<OrvaneManager>();
            root.AddChild("OrvaneManagerPayment")->AddComponent<OrvaneManagerPayment>();
            root.AddChild("WebViewer")->AddComponent<WebViewer>();
        });
    }
    // Each of these four stands on its own object and has its own check, so one that is missing is
    // made again without touching the others.
    if (!Platform::AndroidBackKey::instance) e.CreateObject("AndroidBackKey")->AddComponent<Platform::AndroidBackKey>();
    if (!NotificationManager::instance) e.CreateObject("NotificationManager")->AddComponent<NotificationManager>();
    if (!AdMobManager::instance) e.CreateObject("AdMobManager")->AddComponent<AdMobManager>();
    if (!AppsFlyerManager::instance) e.CreateObject("AppsFlyerManager")->AddComponent<AppsFlyerManager>();
    UISystemWebView::RegisterTemplate();
    InstallStartUpLinks();
}

// Each link is assigned, not appended, so running this again replaces the callbacks and does not
// double them.
void InstallStartUpLinks() {
    WebServerLinks::startServerURL = [] { return OrvaneProjectSettings::StartServerURL_Real(); };
    WebServerLinks::publicLogURL = [] { return OrvaneProjectSettings::PublicLogURL(); };
    WebServerLinks::advertisingId = [] { return DeviceHelperBridge::instance().GetAdvertisingId(); };
    WebServerLinks::deviceToken = [] { return DeviceHelperBridge::instance().GetDeviceToken(); };
    WebServerLinks::osVersion = [] { return OrvaneManager::GetOsVersion(); };
    // The list is built anew at each call from the platform account table, so accounts that joined
    // after the install are included. Without an account layer it is empty.
    WebServerLinks::platformAccounts = [] {
        std::vector<PlatformAccount> accounts;
        if (const OrvaneManager* o = OrvaneManager::instance)
            for (const auto& [id, entry] : o->platformFriendDic) accounts.push_back({entry.platformtype, entry.me, entry.id});
        return accounts;
    };
    WebServerLinks::setAttributionUserId = [](const std::string& userId) {
        if (AppsFlyerManager* a = AppsFlyerManager::instance) a->SetUserId(userId);
    };
    StartUpWebLink::instance = &WebLink();

    // The web commands' reports to the purchase layer and to attribution.
    WebCommandLinks::setPaymentServerResult = [](const std::string& result) {
        // The result is only left in the purchase layer's field; no call is made there.
        if (OrvaneManagerPayment* p = OrvaneManagerPayment::instance) p->gameServerResult = result;
    };
    WebCommandLinks::sendPlayCountEventTrack = [](int gameCount) {
        if (AppsFlyerManager* a = AppsFlyerManager::instance) a->SendPlayCountEventTrack(gameCount);
    };

    // The shop's store products.
    LobbyPageLinks::paymentIsInitialized = [] {
        return OrvaneManagerPayment::instance && OrvaneManagerPayment::instance->IsInitialized();
    };
    // An empty string stands for a price that cannot be asked for because the purchase layer does
    // not exist.
    LobbyPageLinks::localizedPrice = [](const std::string& productId) {
        return OrvaneManagerPayment::instance ? OrvaneManagerPayment::instance->GetProductLocalizedPriceString(productId)
                                              : std::string();
    };
    LobbyPageLinks::purchase = [](const std::string& productId, LobbyPageLinks::Action onComplete,
                                  LobbyPageLinks::Action onFail) {
        OrvaneManagerPayment::OnErrorPayment onError;
        // The shop's failure callback takes no argument while the purchase layer passes a reason,
        // so a wrapper drops it. When the shop gives no callback, onError stays empty too, and the
        // wrapper can never call an empty function.
        if (onFail) onError = [onFail = std::move(onFail)](OrvaneManagerPayment::PurchaseFailureReason) { onFail(); };
        if (OrvaneManagerPayment* p = OrvaneManagerPayment::instance) p->Purchase(productId, std::move(onComplete), std::move(onError));
    };

    // The shared screens' rewarded video, attribution events and web pages.
    UiServiceHooks::showRewardBasedVideo = [](UiServiceHooks::Action onSuccess, UiServiceHooks::Action onFail) {
        if (AdMobManager* ads = AdMobManager::instance) ads->ShowRewardBasedVideo(std::move(onSuccess), std::move(onFail));
    };
    UiServiceHooks::sendEventTrack = [](const std::string& eventName, const std::vector<std::string>& args) {
        if (AppsFlyerManager* a = AppsFlyerManager::instance) a->SendEventTrack(eventName, args);
    };
    UiServiceHooks::openWebView = [](const std::string& url) {
        if (UISystemWebView* page = UISystemWebView::Get()) page->Open(url, nullptr);
    };

    // The stored friend list reads the platform account table.
    FriendsStorage::platform.isFaceBookLogin = [] { return OrvaneManager::instance && OrvaneManager::instance->IsFaceBookLogin(); };
    // The explicit return type matters: without it the lambda would return a copy of the map, and
    // the caller's reference would point to a temporary that is already gone.
    FriendsStorage::platform.platformFriendDic = []() -> const PlatformFriendMap& {
        // The result is a reference, so the empty answer needs a map that outlives the call; a
        // static one does.
        static const PlatformFriendMap none;
        return OrvaneManager::instance ? OrvaneManager::instance->platformFriendDic : none;
    };
    FriendsStorage::platform.platformId = [] {
        return OrvaneManager::instance ? OrvaneManager::instance->platformId : std::string();
    };
    FriendsStorage::platform.userID = [] { return WebServer::instance ? WebServer::instance->userID() : std::string(); };
}

// After this the layers hold no callbacks into the services. InstallStartUpLinks can fill them
// again.
void RemoveStartUpLinks() {
    WebServerLinks::startServerURL = WebServerLinks::publicLogURL = WebServerLinks::osVersion = nullptr;
    WebServerLinks::advertisingId = WebServerLinks::deviceToken = nullptr;
    WebServerLinks::platformAccounts = nullptr;
    WebServerLinks::setAttributionUserId = nullptr;
    // Cleared only while it still points to the link of this file; a link that someone else has
    // put there stays.
    if (StartUpWebLink::instance == &WebLink()) StartUpWebLink::instance = nullptr;
    WebCommandLinks::setPaymentServerResult = nullptr;
    WebCommandLinks::sendPlayCountEventTrack = nullptr;
    LobbyPageLinks::paymentIsInitialized = nullptr;
    LobbyPageLinks::localizedPrice = nullptr;
    LobbyPageLinks::purchase = nullptr;
    UiServiceHooks::showRewardBasedVideo = nullptr;
    UiServiceHooks::sendEventTrack = nullptr;
    UiServiceHooks::openWebView = nullptr;
    // Assigning an empty value drops all the friend list's callbacks at once.
    FriendsStorage::platform = {};
}

}  // namespace Brindle
