#include "app/StartUp.h"

#include "app/EssentialObject.h"
#include "app/services/DeviceHelperBridge.h"
#include "app/services/NotificationManager.h"
#include "app/services/OrvaneManager.h"
#include "app/services/OrvaneProjectSettings.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerConnector.h"
#include "net/web/WebServerLinks.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

namespace Brindle {

namespace {

// The web client as the start-up object asks it: its login flag and the time request.
class WebStartUpLink final : public StartUpWebLink {
public:
    bool IsLogin() const override { return WebServer::instance && WebServer::instance->isLogin; }
    void SendRefreshTime() override {
        if (WebServer::instance) WebServer::instance->SendRefreshTime(nullptr);
    }
};

WebStartUpLink& WebLink() {
    static WebStartUpLink link;
    return link;
}

}  // namespace

void EnsureStartUpObjects(Platform::Engine& e) {
    if (!EssentialObject::instance) {
        e.Build("EssentialObject", [](Platform::GameObject& root) {
            root.AddComponent<EssentialObject>();
            root.AddChild("SceneManager")->AddComponent<Platform::SceneManager>();
            root.AddChild("ResourceManager")->AddComponent<ResourceManager>();
            root.AddChild("TextDataManager")->AddComponent<TextDataManager>();
            Platform::GameObject* web = root.AddChild("WebServer");
            web->AddComponent<WebServerConnector>();
            web->AddComponent<WebServer>();
            root.AddChild("OrvaneManager")->AddComponent<OrvaneManager>();
        });
    }
    if (!Platform::AndroidBackKey::instance) e.CreateObject("AndroidBackKey")->AddComponent<Platform::AndroidBackKey>();
    if (!NotificationManager::instance) e.CreateObject("NotificationManager")->AddComponent<NotificationManager>();
    InstallStartUpLinks();
}

void InstallStartUpLinks() {
    WebServerLinks::startServerURL = [] { return OrvaneProjectSettings::StartServerURL_Real(); };
    WebServerLinks::publicLogURL = [] { return OrvaneProjectSettings::PublicLogURL(); };
    WebServerLinks::advertisingId = [] { return DeviceHelperBridge::instance().GetAdvertisingId(); };
    WebServerLinks::deviceToken = [] { return DeviceHelperBridge::instance().GetDeviceToken(); };
    WebServerLinks::platformAccounts = [] {
        std::vector<PlatformAccount> accounts;
        if (const OrvaneManager* o = OrvaneManager::instance)
            for (const auto& entry : o->platformFriendDic) accounts.push_back({entry.platformtype, entry.me, entry.id});
        return accounts;
    };
    StartUpWebLink::instance = &WebLink();
}

void RemoveStartUpLinks() {
    WebServerLinks::startServerURL = WebServerLinks::publicLogURL = nullptr;
    WebServerLinks::advertisingId = WebServerLinks::deviceToken = nullptr;
    WebServerLinks::platformAccounts = nullptr;
    if (StartUpWebLink::instance == &WebLink()) StartUpWebLink::instance = nullptr;
}

}  // namespace Brindle
