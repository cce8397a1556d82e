/*
 * Carries each command to its end. A reply handler finishes in ServerComplete; a failure reaches
 * ServerError through the connector's onRecvError, or directly when there is no connector. Both
 * then let a waiting operation of the same command name go out. The callback maps hold one entry
 * per command name, and an entry is taken out before it runs. Once isWebServerError is set,
 * ShowLoading does nothing, while HideLoading still works.
 */
#include "net/web/WebServer.h"

#include <array>

#include "data/TextDataManager.h"
#include "net/web/WebServerLinks.h"
#include "net/web/records/WebText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "ui/SystemPopupManager.h"
#include "ui/UISystemPopup.h"
#include "ui/UISystemPopupData.h"

namespace Brindle {

using Platform::Log;

WebServer* WebServer::instance = nullptr;

namespace {

// Their callers handle every failure themselves: the stop flag and the server popup stay out of it.
// The end-of-match report is among them: its caller waits behind the loading overlay for an answer,
// so every failure goes back to it.
constexpr std::array<std::string_view, 6> kSelfHandledCommands = {
    "ToS_PAYMENT", "ToS_JOIN_GUILD", "ToS_CREATE_GUILD", "ToS_SUPPORT_BOOSTER", "ToS_KICKOUT_GUILD_MEMBER", "ToS_END_GAME"};

bool IsSelfHandled(std::string_view cmd) {
    for (std::string_view c : kSelfHandledCommands) {
        if (c == cmd) return true;
    }
    return false;
}

UISystemPopup* Dialog() {
    UISystemPopup* dialog = UISystemPopup::instance;
    if (!dialog || dialog->isDestroyed()) {
        Log::Error("WebServer : no system dialog to show");
        return nullptr;
    }
    return dialog;
}

} // namespace

void WebServer::Awake() {
    if (!Platform::ClaimFirstInstance(instance, this, false)) return;
    clientVersion = GetVersion();
    buildVersion = GetBuildVersion();
    Connector();
}

// A second attempt at the subscription, for a connector that did not exist yet during Awake; if
// Awake already subscribed, this changes nothing.
void WebServer::Start() {
    if (instance == this) Connector();
}

void WebServer::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
}

WebServerConnector* WebServer::Connector() {
    WebServerConnector* connector = WebServerConnector::instance;
    if (!connector || connector->isDestroyed()) return nullptr;
    // Subscribed once per connector; never replaced while the connector may be calling it.
    if (subscribedTo_.get() != connector) {
        subscribedTo_.Reset(connector);
        // The callback holds a Ref instead of a bare this, so an error that arrives after this
        // object is gone is dropped.
        connector->onRecvError = [self = Platform::Ref<WebServer>(this)](const std::string& cmd,
                                                                       const std::optional<P_Popup>& popup, int code) {
            if (WebServer* web = self.get()) web->ServerError(cmd, popup, code);
        };
    }
    return connector;
}

void WebServer::ShowLoading(bool isShowLoading) {
    // Once stopped nothing is sent, so nothing would ever hide the overlay again: it would cover the
    // restart dialog and take its touches.
    if (isWebServerError) return;
    if (SystemPopupManager* manager = SystemPopupManager::instance) manager->ShowLoading(isShowLoading);
}

void WebServer::HideLoading() {
    if (SystemPopupManager* manager = SystemPopupManager::instance) manager->HideLoading();
}

// An empty key or callback leaves the stored entry as it is. A second callback for the same name
// replaces the first, which then never runs.
void WebServer::SetCompleteRequestCallback(const std::string& key, OnCompleteRequest callback) {
    if (key.empty() || !callback) return;
    auto it = onCompleteRequestDic.find(key);
    if (it != onCompleteRequestDic.end()) {
        Log::Warning("error SetCompleteRequestCallback 중복키 발생 " + key);
        it->second = std::move(callback);
        return;
    }
    onCompleteRequestDic.emplace(key, std::move(callback));
}

void WebServer::SetErrorRequestCallback(const std::string& key, OnErrorRequest callback) {
    if (key.empty() || !callback) return;
    onErrorRequestDic[key] = std::move(callback);
}

void WebServer::SetFailedRequestCallback(const std::string& key, OnCompleteRequest callback) {
    if (key.empty() || !callback) return;
    onFailedRequestDic[key] = std::move(callback);
}

bool WebServer::CheckDuplicate_CompleteRequestDic(const std::string& key) const {
    return !key.empty() && onCompleteRequestDic.find(key) != onCompleteRequestDic.end();
}

// ReleaseShared comes last because the next waiting send stores its own completion callback under
// the same name; released earlier, that callback would run for this reply.
void WebServer::ServerComplete(const std::string& cmd, bool isHideLoading) {
    if (isHideLoading) HideLoading();
    onFailedRequestDic.erase(cmd);
    SendCompleteRequestCallback(cmd);
    ReleaseShared(cmd);
}

void WebServer::SendCompleteRequestCallback(const std::string& cmd) {
    auto it = onCompleteRequestDic.find(cmd);
    if (it == onCompleteRequestDic.end()) return;
    // Taken out before it runs, so that a callback that sends the same command again keeps its new one.
    OnCompleteRequest callback = std::move(it->second);
    onCompleteRequestDic.erase(it);
    if (callback) callback();
}

// The popup or error callback comes first, then the next waiting operation goes out, and the
// failure callback runs last.
void WebServer::ServerError(const std::string& cmd, const std::optional<P_Popup>& popup, int code) {
    RouteError(cmd, popup, code);
    ReleaseShared(cmd);
    if (auto it = onFailedRequestDic.find(cmd); it != onFailedRequestDic.end()) {
        OnCompleteRequest failed = std::move(it->second);
        onFailedRequestDic.erase(it);
        if (failed) failed();
    }
}

// The order of the checks decides who hears of a failure. With WEBSERVER_ERROR, ToS_JOIN_GUILD
// skips the middle block and its error callback gets the popup; ToS_MAIL_OPEN with the same code
// shows the server popup and returns before the callback lookup. Other codes, such as
// DATA_FORMAT_ERROR, go to the callback for both, or to the popup if none is stored.
void WebServer::RouteError(const std::string& cmd, const std::optional<P_Popup>& popup, int code) {
    HideLoading();
    if (cmd == "ToS_FIND_GAME_SERVER") {
        if (UISystemPopup* dialog = Dialog()) {
            dialog->Open(TextDataManager::GetText("TEXT_LOADING_NETWORK_DISCONNECT", false), [] {
                WebServerLinks::hideMatchLoading();
            });
        }
        return;
    }
    if (!IsSelfHandled(cmd)) {
        if (code == ErrCode::SEQUENCE_ERROR || code == ErrCode::ACCESS_TOKEN_ERROR) {
            // Set before the dialog opens, so that no later ShowLoading can cover it; the overlay
            // itself was hidden at the top.
            isWebServerError = true;
            if (UISystemPopup* dialog = Dialog()) {
                dialog->Open(popup ? popup->text : std::string(), Bind([this] { Restart(); }));
            }
            return;
        }
        if (code == ErrCode::WEBSERVER_ERROR) {
            OpenServerPopup(popup);
            if (popup && popup->errorCode == "TEXT_10902" && WebServerLinks::closeCommunityLink) {
                WebServerLinks::closeCommunityLink();
            }
            if (popup && popup->button.find("RESTART") != std::string::npos) isWebServerError = true;
            return;
        }
    }
    auto it = onErrorRequestDic.find(cmd);
    if (it != onErrorRequestDic.end()) {
        OnErrorRequest callback = std::move(it->second);
        onErrorRequestDic.erase(it);
        if (callback) callback(popup);
        return;
    }
    OpenServerPopup(popup);
}

// Passes the slot on or frees it. With A in flight and B and C waiting, the end of A sends B, the
// end of B sends C, and the end of C finds an empty queue and frees the name. Commands that never
// took a slot return at the first check.
void WebServer::ReleaseShared(const std::string& cmd) {
    auto busy = sharedBusy_.find(cmd);
    if (busy == sharedBusy_.end()) return;
    auto held = heldSends_.find(cmd);
    if (held == heldSends_.end() || held->second.empty()) {
        sharedBusy_.erase(busy);
        if (held != heldSends_.end()) heldSends_.erase(held);
        return;
    }
    // The slot stays taken: the next waiting operation goes out now.
    std::function<void()> next = std::move(held->second.front());
    // Removed before next() runs: without a connector the send fails at once and re-enters this
    // method through ServerError, which may erase this queue. Nothing may use held after the call.
    held->second.pop_front();
    next();
}

// Waiting sends are discarded together with the callbacks they carry, so those callers get no
// answer; the next shared send goes out at once.
void WebServer::ClearShared() {
    sharedBusy_.clear();
    heldSends_.clear();
}

void WebServer::ApplyCommunityServer(const std::string& addr, const std::string& key) {
    communityServerAddr = addr;
    communityServerKey = key;
}

// In the title scene a type containing "SPC" goes to titleErrorServer and others to
// titleServerPopup; if that link is unset, the system dialog is used as in other scenes. Without a
// popup nothing is shown.
void WebServer::OpenServerPopup(const std::optional<P_Popup>& popup) {
    if (!popup) return;
    if (engine().activeSceneName() == Platform::SceneManager::TITLE) {
        const bool special = popup->type.find("SPC") != std::string::npos;
        if (const auto& title = special ? WebServerLinks::titleErrorServer : WebServerLinks::titleServerPopup) {
            title(*popup);
            return;
        }
    }
    if (UISystemPopup* dialog = Dialog()) dialog->Open(UISystemPopupData(*popup));
}

void WebServer::Restart() {
    if (Platform::SceneManager* scenes = Platform::SceneManager::instance) {
        scenes->LoadTitleScene();
        return;
    }
    if (engine().HasScene(Platform::SceneManager::TITLE)) {
        engine().LoadScene(Platform::SceneManager::TITLE);
    } else {
        Log::Error("WebServer : no title scene to restart into");
    }
}

// Without a connector the same error code goes straight to ServerError, so that the caller's
// callbacks and the shared slot are still settled.
void WebServer::ReplyUnreadable(const std::string& cmd, const std::string& json, const std::string& why) {
    Log::Warning("<color=red>Data Error:</color> " + WebText::ForLog(json) + " (" + why + ")");
    if (WebServerConnector* connector = Connector()) {
        connector->ServerError(cmd, ErrCode::DATA_FORMAT_ERROR);
    } else {
        ServerError(cmd, WebServerConnector::ClientErrorPopup(ErrCode::DATA_FORMAT_ERROR), ErrCode::DATA_FORMAT_ERROR);
    }
}

}  // namespace Brindle
