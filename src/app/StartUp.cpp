#include "app/StartUp.h"

#include "app/EssentialObject.h"
#include "app/services/AdMobManager.h"
#include "app/services/AppsFlyerManager.h"
#include "app/services/NotificationManager.h"
#include "app/services/OrvaneManager.h"
#include "data/PhotoDownloadManager.h"
#include "app/services/OrvaneManagerPayment.h"
#include "app/services/UISystemWebView.h"
#include "app/services/WebViewer.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerConnector.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

namespace Brindle {

void EnsureStartUpObjects(Platform::Engine& e) {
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
    if (!Platform::AndroidBackKey::instance) e.CreateObject("AndroidBackKey")->AddComponent<Platform::AndroidBackKey>();
    if (!NotificationManager::instance) e.CreateObject("NotificationManager")->AddComponent<NotificationManager>();
    if (!AdMobManager::instance) e.CreateObject("AdMobManager")->AddComponent<AdMobManager>();
    if (!AppsFlyerManager::instance) e.CreateObject("AppsFlyerManager")->AddComponent<AppsFlyerManager>();
    UISystemWebView::RegisterTemplate();
}

}  // namespace Brindle
