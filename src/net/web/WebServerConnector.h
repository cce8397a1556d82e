#pragma once
// The web client's request queue: one endless routine posts the head of the queue, one request at
// a time in queue order, checks the reply and hands it to the command's reply handler; every
// failure becomes an error code with a popup record, reported to onRecvError (the facade, WebServer).
//
//   connector->SendPacket("ToS_INIT", web->gameServerURL, record, handler);   // queued
//   // ... frames later: handler("ToS_INIT", jsonText), or onRecvError("ToS_INIT", popup, code)
//
// Transfers run on the HTTP client's worker thread; the routine polls them once per frame, so
// handlers and error reports run on the main thread only, inside the engine's frame.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "net/web/records/WebRecords.h"
#include "platform/engine/Behaviour.h"

namespace Brindle::Platform {
class HttpClient;
struct HttpStatus;
}

namespace Brindle {

// Web error codes; they travel as int.
struct ErrCode {
    static constexpr int DEFAULT = -1;            // network error or an HTTP error status other than 408
    static constexpr int WEBSERVER_ERROR = 0;     // "ToC_ERROR" with a popup record
    static constexpr int DISCONNECT = 1;          // no network when the request is queued
    static constexpr int REQUEST_TIMEOUT = 2;     // status 0 (no answer in time) or 408
    static constexpr int DATA_FORMAT_ERROR = 3;   // no "|", or a reply record that does not read
    static constexpr int SEQUENCE_ERROR = 4;      // the sequence check before sending failed
    static constexpr int ACCESS_TOKEN_ERROR = 5;  // the access-token check before sending failed
};

// A request record of any command, as the queue holds it.
class RequestData {
public:
    virtual ~RequestData() = default;
    // The base fields, which the routine checks and numbers; null for ToS_AUTH.
    virtual ToS_PACKETBASE* packetBase() = 0;
    virtual std::string ToJson() const = 0;
};

template <class R> class RequestRecord final : public RequestData {
public:
    explicit RequestRecord(R r) : record(std::move(r)) {}
    ToS_PACKETBASE* packetBase() override {
        if constexpr (std::is_base_of_v<ToS_PACKETBASE, R>) {
            return &record;
        } else {
            return nullptr;
        }
    }
    std::string ToJson() const override { return WebJson::Dump(record); }
    R record;
};

class ReqestObject {
public:
    using RequestComplete = std::function<void(const std::string& cmd, const std::string& json)>;
    std::string url;  // base address followed by the command name
    std::string cmd;
    std::shared_ptr<RequestData> data;
    RequestComplete reqComplete;  // the command's reply handler
    bool isValid = true;          // cleared when a check before sending fails
};

class WebServerConnector : public Platform::Behaviour {
public:
    using RequestComplete = ReqestObject::RequestComplete;
    using OnRecvError = std::function<void(const std::string& cmd, const std::optional<P_Popup>& popup, int code)>;

    static WebServerConnector* instance;

    std::deque<std::shared_ptr<ReqestObject>> requestList;  // front: being sent or next
    OnRecvError onRecvError;  // one subscriber; subscribing again replaces it
    int lastSequence = 0;     // the sequence number of the last request that got a reply
    int sequence = 0;         // the sequence number the next request carries
    double requestTimeoutSeconds = 10.0;
    Platform::HttpClient* httpClient = nullptr;  // the shared client when null

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class R>
    void SendPacket(const std::string& cmd, const std::string& url, R data, RequestComplete reqComplete) {
        SendPacket(cmd, url, std::static_pointer_cast<RequestData>(std::make_shared<RequestRecord<R>>(std::move(data))),
                   std::move(reqComplete));
    }
    void SendPacket(const std::string& cmd, const std::string& url, std::shared_ptr<RequestData> data,
                    RequestComplete reqComplete);
    void ClearRequestList();
    int GetRequestListCount() const { return static_cast<int>(requestList.size()); }
    // Whether a request of the command is queued or being sent.
    bool IsQueued(std::string_view cmd) const;

    // The client's own failure: a "CLIENTERROR" popup with the code's system text.
    static constexpr const char* kClientErrorType = "CLIENTERROR";
    static P_Popup ClientErrorPopup(int code);
    void ServerError(const std::string& cmd, int code);
    void ServerError(const std::string& cmd, const std::optional<P_Popup>& popup, int code);

    // Service logs of the web client ("WebServerError", "ClientError"); never carry a secret.
    void SendPublicLogWebServer(const std::string& cmd, const Platform::HttpStatus& request);
    void SendPublicLogClient(const std::string& cmd, const std::vector<std::pair<std::string, std::string>>& entries);
    // Uploads one service log record (a JSON object of texts) as the platform account layer does.
    void SendServiceLog(const std::string& kind, const std::vector<std::pair<std::string, std::string>>& entries);

private:
    Platform::Routine RequestProcess();
    void RemoveHead(const std::shared_ptr<ReqestObject>& head);
    void HandleReply(const ReqestObject& head, int sentSeq, const std::string& body);
};

}  // namespace Brindle
