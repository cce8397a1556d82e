#pragma once
// The web client's facade: one Send operation per command, a reply handler per command that writes
// the reply into the player state, the callers' completion and error callbacks kept per command
// name, the failure router and the loading overlay. Requests go through WebServerConnector.
//
//   WebServer::instance->SendRefreshData([] { lobby->Redraw(); });   // overlay at once
//   // ... the reply is written into GameData, the overlay hidden, then the callback runs
//
// Every command but ToS_AUTH follows one pattern (Send): base fields and callbacks (SetBaseData),
// the command's own fields, queued to gameServerURL with the command's handler. A handler reads
// its reply record (a reply that does not read fails with DATA_FORMAT_ERROR), applies it and ends
// with ServerComplete(cmd, true). Failures reach ServerError, which shows the server's popup, the
// restart dialog or the caller's error callback. Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/web/WebServerConnector.h"
#include "net/web/records/WebRecords.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace Brindle {

// The "version" text asset (JSON), WebServer::BuildVersionData.
struct BuildVersionData {
    int clientVersion = 0;  // the version times 100
    int buildCountVersion = 0;
    int realBuildVersion = 0;
    int notRealBuildVersion = 0;
    bool operator==(const BuildVersionData&) const = default;
};
void Fields(auto& v, BuildVersionData& r) {
    v("clientVersion", r.clientVersion);
    v("buildCountVersion", r.buildCountVersion);
    v("realBuildVersion", r.realBuildVersion);
    v("notRealBuildVersion", r.notRealBuildVersion);
}

class WebServer : public Platform::Behaviour {
public:
    using OnCompleteRequest = std::function<void()>;
    using OnErrorRequest = std::function<void(const std::optional<P_Popup>& popup)>;
    using RequestComplete = WebServerConnector::RequestComplete;

    using BuildVersionData = ::Brindle::BuildVersionData;
    static WebServer* instance;

    // ---- transport ----
    std::string accessToken;    // the login token of the last auth reply
    std::string gameServerURL;  // where every command but ToS_AUTH is posted
    bool isWebServerError = false;  // the stop flag: nothing is queued or sent while it is set
    std::map<std::string, OnCompleteRequest, std::less<>> onCompleteRequestDic;
    std::map<std::string, OnErrorRequest, std::less<>> onErrorRequestDic;

    // ---- login state ----
    std::string gameCode;  // "VX", set when the login request is built
    std::string assetUrl, assetVer;
    std::string qnaURL;
    std::string clientVersion, buildVersion;
    std::string communityServerAddr, communityServerKey;
    int isFirstUser = 0;
    int reviewType = 0;  // 1 after a login at a review address
    bool isLogin = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- transport ----
    template <class R> R& SetBaseData(R& packet, bool isShowLoading, OnCompleteRequest onCompleteRequest,
                                      OnErrorRequest onErrorRequest);
    void SetCompleteRequestCallback(const std::string& key, OnCompleteRequest callback);
    void SetErrorRequestCallback(const std::string& key, OnErrorRequest callback);
    bool CheckDuplicate_CompleteRequestDic(const std::string& key) const;
    void ServerComplete(const std::string& cmd, bool isHideLoading);
    void SendCompleteRequestCallback(const std::string& cmd);
    void ServerError(const std::string& cmd, const std::optional<P_Popup>& popup, int code);
    void OpenServerPopup(const std::optional<P_Popup>& popup);
    void Restart();

    // The send pattern of every command but ToS_AUTH. isShowLoading: the overlay at once (true) or
    // after its waiting time (false). The record's own fields are filled by the caller. The handler
    // is a member (SendInitComplete) or any callable taking (WebServer*, cmd, reply).
    template <class Req, class Reply>
    void Send(Req record, bool isShowLoading, OnCompleteRequest onComplete, OnErrorRequest onError,
              void (WebServer::*handler)(const std::string& cmd, const Reply& reply)) {
        SendCommand<Reply>(std::move(record), isShowLoading, std::move(onComplete), std::move(onError), handler);
    }
    template <class Reply, class Req, class F>
    void SendCommand(Req record, bool isShowLoading, OnCompleteRequest onComplete, OnErrorRequest onError, F handler);
    // A reply handler for the queue: reads the reply record, then applies it.
    template <class Reply, class F> RequestComplete Handler(F apply);

    // ---- login, start-up data, refresh ----
    static constexpr const char* kUserIdKey = "USER_ID_GLOBAL";
    static constexpr const char* kUserPwKey = "USER_PW_GLOBAL";

    std::string userID() const;
    std::string userPW() const;
    void SetUserID(const std::string& id, const std::string& password);
    void ResetLogin();

    const std::string& GetQnA_URL() const { return qnaURL; }
    const std::string& GetClientVersion() const { return clientVersion; }
    std::string GetClientVersionWithBuildVersion() const { return clientVersion + "." + buildVersion; }
    const std::string& GetCommunityServerAddress() const { return communityServerAddr; }
    const std::string& GetCommunityServerKey() const { return communityServerKey; }
    const std::string& GetAccessToken() const { return accessToken; }
    int GetFirstUser() const { return isFirstUser; }
    const std::string& GetGameCode() const { return gameCode; }
    const std::string& GetAssetVersion() const { return assetVer; }
    int GetReviewType() const { return reviewType; }
    std::string GetAssetUrl() const { return assetUrl + assetVer + "/"; }
    bool IsWebServerError() const { return isWebServerError; }

    // The "version" asset: clientVersion / 100 with two decimals ("0.01" without it), the build count.
    static std::string GetVersion();
    static std::string GetBuildVersion();
    std::string GetStartServerUrl();

    void SendAuth(OnCompleteRequest onCompleteRequest, OnErrorRequest onErrorRequest);
    void SendInit(OnCompleteRequest onCompleteRequest, OnErrorRequest onErrorRequest);
    void SendRefreshData(OnCompleteRequest onCompleteRequest);
    void SendRefreshTime(OnCompleteRequest onCompleteRequest);

    // Reply handlers.
    void SendAuthComplete(const std::string& cmd, const ToC_AUTH& reply);
    void SendAuthReviewComplete(const std::string& cmd, const ToC_AUTH& reply);
    void SendInitComplete(const std::string& cmd, const ToC_INIT& reply);
    void SendRefreshDataComplete(const std::string& cmd, const ToC_REFRESH& reply);
    void SendRefreshTimeComplete(const std::string& cmd, const ToC_REFRESH_TIME& reply);

private:
    static void ShowLoading(bool isShowLoading);
    static void HideLoading();
    WebServerConnector* Connector();
    void ReplyUnreadable(const std::string& cmd, const std::string& json, const std::string& why);
    void SendAuthTo(const std::string& url, bool isReview);
    void ApplyAuth(const ToC_AUTH& reply);
    void SendServiceLog(const std::string& kind, const std::vector<std::pair<std::string, std::string>>& entries);

    Platform::Ref<WebServerConnector> subscribedTo_;
};

// ---- templates ----

template <class R>
R& WebServer::SetBaseData(R& packet, bool isShowLoading, OnCompleteRequest onCompleteRequest,
                          OnErrorRequest onErrorRequest) {
    static_assert(std::is_base_of_v<ToS_PACKETBASE, R>, "every command but ToS_AUTH carries the base fields");
    ShowLoading(isShowLoading);
    const std::string key(R::className);
    if (onCompleteRequest) SetCompleteRequestCallback(key, std::move(onCompleteRequest));
    if (onErrorRequest) SetErrorRequestCallback(key, std::move(onErrorRequest));
    packet.seq = -1;
    packet.userId = userID();
    packet.accessToken = accessToken;
    return packet;
}

template <class Reply, class Req, class F>
void WebServer::SendCommand(Req record, bool isShowLoading, OnCompleteRequest onComplete, OnErrorRequest onError, F handler) {
    SetBaseData(record, isShowLoading, std::move(onComplete), std::move(onError));
    const std::string cmd(Req::className);
    if (WebServerConnector* connector = Connector()) {
        connector->SendPacket(cmd, gameServerURL, std::move(record), Handler<Reply>(std::move(handler)));
    } else {
        ServerError(cmd, WebServerConnector::ClientErrorPopup(ErrCode::DEFAULT), ErrCode::DEFAULT);
    }
}

template <class Reply, class F> WebServer::RequestComplete WebServer::Handler(F apply) {
    return [self = Platform::Ref<WebServer>(this), apply = std::move(apply)](const std::string& cmd,
                                                                            const std::string& json) {
        WebServer* web = self.get();
        if (!web) return;
        std::string why;
        std::optional<Reply> reply = WebJson::Parse<Reply>(json, &why);
        if (!reply) {
            web->ReplyUnreadable(cmd, json, why);
            return;
        }
        std::invoke(apply, web, cmd, *reply);
    };
}

}  // namespace Brindle
