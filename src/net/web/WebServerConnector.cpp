/*
 * Queues web requests and posts them one by one from a routine that Start launches. SendPacket
 * appends to the queue; RequestProcess numbers and checks the head, posts it and waits frame by
 * frame, then HandleReply splits the answer and calls the request's callback. The two counters
 * link these steps: a login sets both to 0, and each accepted reply moves them on, so a later
 * request is sent only while sequence equals lastSequence + 1. Failures go through ServerError to
 * onRecvError. While the facade's isWebServerError is set, new requests are dropped and queued
 * ones wait.
 */
#include "net/web/WebServerConnector.h"

#include "data/TextDataManager.h"
#include "net/protocol/ErrorText.h"
#include "net/web/LogUpload.h"
#include "net/web/WebServer.h"
#include "net/web/records/WebText.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/io/HttpClient.h"
#include "platform/services/Device.h"

namespace Brindle {

using Platform::Log;

WebServerConnector* WebServerConnector::instance = nullptr;

namespace {

// The login command: it restarts the numbering and skips the sequence and token checks.
constexpr std::string_view kAuth = "ToS_AUTH";

// A facade that is already destroyed counts as absent, so callers must handle null.
const WebServer* Facade() {
    const WebServer* web = WebServer::instance;
    return web && !web->isDestroyed() ? web : nullptr;
}

} // namespace

void WebServerConnector::Awake() { Platform::ClaimFirstInstance(instance, this, false); }

void WebServerConnector::Start() {
    // Only the claimed instance runs the loop; a duplicate component never starts one.
    if (instance != this) return;
    StartRoutine("RequestProcess", [this] { return RequestProcess(); });
}

void WebServerConnector::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the live instance.
    if (instance == this) instance = nullptr;
}

void WebServerConnector::SendPacket(const std::string& cmd, const std::string& url, std::shared_ptr<RequestData> data,
                                    RequestComplete reqComplete) {
    const WebServer* web = Facade();
    // Dropped silently: neither reqComplete nor onRecvError is called.
    if (web && web->isWebServerError) return;
    // This error is reported before SendPacket returns, and nothing is queued.
    if (Platform::DeviceInfo::Get().reachability() == Platform::Reachability::NotReachable) {
        ServerError(cmd, ErrCode::DISCONNECT);
        return;
    }
    Log::Info("<color=white>### SendPacket </color><" + cmd + ">");
    auto request = std::make_shared<ReqestObject>();
    // Joined with no separator, so the base must bring its own slash: "game/" and "ToS_INIT" give
    // "game/ToS_INIT".
    request->url = url + cmd;
    request->cmd = cmd;
    request->data = std::move(data);
    request->reqComplete = std::move(reqComplete);
    requestList.push_back(std::move(request));
}

// A request in flight is not cancelled: RequestProcess holds its own pointer to it and still
// handles the reply.
void WebServerConnector::ClearRequestList() { requestList.clear(); }

P_Popup WebServerConnector::ClientErrorPopup(int code) {
    P_Popup popup;
    popup.type = kClientErrorType;
    popup.text = ErrorMsg::GetErrStr(code, [](std::string_view id) { return TextDataManager::GetSystemText(id, true); });
    return popup;
}

// The head leaves the queue only after its reply is handled, so a command still counts as queued
// inside its own callback.
bool WebServerConnector::IsQueued(std::string_view cmd) const {
    for (const auto& request : requestList)
        if (request && request->cmd == cmd) return true;
    return false;
}

void WebServerConnector::ServerError(const std::string& cmd, int code) { ServerError(cmd, ClientErrorPopup(code), code); }

// With no subscriber the error is discarded.
void WebServerConnector::ServerError(const std::string& cmd, const std::optional<P_Popup>& popup, int code) {
    if (onRecvError) onRecvError(cmd, popup, code);
}

void WebServerConnector::SendServiceLog(const std::string& kind,
                                        const std::vector<std::pair<std::string, std::string>>& entries) {
    // Runs as a separate routine, so a log neither waits for requestList nor uses up a sequence
    // number.
    StartRoutine(LogUpload::Put(LogUpload::ServiceLogAddress(kind), LogUpload::ServiceLogBody(entries), httpClient));
}

void WebServerConnector::SendPublicLogWebServer(const std::string& cmd, const Platform::HttpStatus& request) {
    const WebServer* web = Facade();
    SendServiceLog("WebServerError", {{"type", "WebServerError"},
                                      {"userid", web ? web->userID() : std::string()},
                                      {"cmd", cmd},
                                      {"responseCode", std::to_string(request.responseCode)},
                                      {"error", request.error}});
}

void WebServerConnector::SendPublicLogClient(const std::string& cmd,
                                             const std::vector<std::pair<std::string, std::string>>& entries) {
    const WebServer* web = Facade();
    std::vector<std::pair<std::string, std::string>> record = {
        {"type", "ClientError"}, {"userid", web ? web->userID() : std::string()}, {"cmd", cmd}};
    record.insert(record.end(), entries.begin(), entries.end());
    SendServiceLog("ClientError", record);
}

void WebServerConnector::RemoveHead(const std::shared_ptr<ReqestObject>& head) {
    // A login empties the queue while a request may be in flight: only that request goes, never
    // the login queued after it.
    if (!requestList.empty() && requestList.front() == head) requestList.pop_front();
}

// Only the last path, a reply that is not ToC_ERROR, advances the counters. After a malformed
// reply or a server error they stay put, and the next request carries the same number.
void WebServerConnector::HandleReply(const ReqestObject& head, int sentSeq, const std::string& body) {
    const auto reply = WebText::SplitReply(body);
    if (!reply) {
        Log::Warning("<color=red>Data Error:</color> " + WebText::ForLog(body));
        ServerError(head.cmd, ErrCode::DATA_FORMAT_ERROR);
        return;
    }
    if (reply->name == ToC_ERROR::className) {
        std::string why;
        auto error = WebJson::Parse<ToC_ERROR>(reply->json, &why);
        if (!error) {
            Log::Warning("<color=red>Data Error:</color> " + WebText::ForLog(body) + " (" + why + ")");
            ServerError(head.cmd, ErrCode::DATA_FORMAT_ERROR);
            return;
        }
        ServerError(head.cmd, error->errorPopup, ErrCode::WEBSERVER_ERROR);
        return;
    }
    // The reply name is not compared with the command: the command's handler reads it.
    lastSequence = sentSeq;
    // After a login (sent as 0) this leaves lastSequence 0 and sequence 1; the next reply makes
    // them 1 and 2.
    ++sequence;
    if (head.reqComplete) head.reqComplete(head.cmd, std::string(reply->json));
    Log::Info("<color=white>### ServerComplete:</color> " + head.cmd + " / " + std::string(reply->name));
}

Platform::Routine WebServerConnector::RequestProcess() {
    for (;;) {
        if (const WebServer* web = Facade(); web && web->isWebServerError) {
            // Waiting a frame before looping matters: without it the loop would spin and never
            // give control back to the engine.
            co_await Platform::NextFrame();
            continue;
        }
        if (requestList.empty()) {
            co_await Platform::NextFrame();
            continue;
        }
        // A copied pointer, so the request survives ClearRequestList during the waits below.
        const std::shared_ptr<ReqestObject> head = requestList.front();
        ToS_PACKETBASE* base = head->data ? head->data->packetBase() : nullptr;
        int sentSeq = 0;
        if (head->cmd == kAuth) {
            // Reset when the login is about to be sent, not when it is queued, so requests ahead
            // of it keep the old numbering.
            sequence = 0;
            lastSequence = 0;
        } else {
            // Stamped only now, because the number depends on how earlier requests ended.
            if (base) base->seq = sequence;
            sentSeq = sequence;
            const WebServer* web = Facade();
            // Before any login both counters are 0, and 0 is not 0 + 1, so other commands are
            // refused. A mismatch also persists through later requests until a login resets it.
            if (sequence != lastSequence + 1) {
                head->isValid = false;
                SendPublicLogClient(head->cmd, {{"reason", "sequence"},
                                                {"sequence", std::to_string(sequence)},
                                                {"lastSequence", std::to_string(lastSequence)}});
                ServerError(head->cmd, ErrCode::SEQUENCE_ERROR);
            } else if (!base || !web || base->accessToken != web->accessToken) {
                // Reached when the record has no base fields, the facade is gone, or the token in
                // the record differs from the current one, as when a new login replaced it while
                // the request waited.
                head->isValid = false;
                SendPublicLogClient(head->cmd, {{"reason", "accessToken"}});
                ServerError(head->cmd, ErrCode::ACCESS_TOKEN_ERROR);
            }
        }
        // Logins pass through this check too. Testing isValid first keeps a refused request from
        // being reported twice.
        if (head->isValid && !WebText::IsAllowedAddress(head->url)) {
            // Credentials never go to another machine in clear: plain http is for this machine only.
            head->isValid = false;
            Log::Error("WebServerConnector : refused to send " + head->cmd + " to an address that is not https");
            ServerError(head->cmd, ErrCode::DEFAULT);
        }
        if (!head->isValid) {
            RemoveHead(head);
            co_await Platform::NextFrame();
            continue;
        }

        // Only a login can get here without data, since the checks above refuse other commands
        // that lack it; it then posts an empty object.
        const std::string body = head->data ? head->data->ToJson() : std::string("{}");
        Log::Info("<color=white>### Request:</color> " + head->cmd);
        Platform::HttpClient& http = httpClient ? *httpClient : Platform::HttpClient::Shared();
        std::shared_ptr<Platform::HttpRequest> request = http.Post(head->url, body, {}, requestTimeoutSeconds);
        while (!request->IsDone()) co_await Platform::NextFrame();

        const Platform::HttpStatus status = request->Poll();
        // Tested before the error flags, so that a timeout which also sets one of them is still
        // reported as REQUEST_TIMEOUT rather than DEFAULT.
        if (status.responseCode == 0 || status.responseCode == 408) {
            SendPublicLogWebServer(head->cmd, status);
            ServerError(head->cmd, ErrCode::REQUEST_TIMEOUT);
        } else if (status.isNetworkError || status.isHttpError) {
            SendPublicLogWebServer(head->cmd, status);
            ServerError(head->cmd, ErrCode::DEFAULT);
        } else if (status.responseCode == 200) {
            HandleReply(*head, sentSeq, request->Body());
        } else {
            // A finished reply that is neither 200 nor an error (204, a redirect): the waiting screen
            // must not stay behind its overlay, so it fails like an error status.
            Platform::HttpStatus unexpected = status;
            unexpected.error = "HTTP " + std::to_string(status.responseCode);
            SendPublicLogWebServer(head->cmd, unexpected);
            ServerError(head->cmd, ErrCode::DEFAULT);
        }
        request.reset();
        // Removed whether it succeeded or failed: the routine does not resend.
        RemoveHead(head);
        co_await Platform::NextFrame();
    }
}

}  // namespace Brindle
