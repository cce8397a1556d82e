#include "net/web/LogUpload.h"

#include <memory>

#include "base/Redaction.h"
#include "net/web/WebServerLinks.h"
#include "net/web/records/WebJson.h"
#include "net/web/records/WebText.h"
#include "platform/engine/Log.h"
#include "platform/io/HttpClient.h"

namespace Brindle::LogUpload {

Platform::Routine Put(std::string url, std::string body, Platform::HttpClient* client, double timeoutSeconds) {
    if (url.empty()) co_return;  // no log service configured
    // The web client's rule: a log may carry what a player typed, so it never crosses a network in clear.
    if (!WebText::IsAllowedAddress(url)) {
        Platform::Log::Error("LogUpload : refused to send a log to an address that is not https");
        co_return;
    }
    Platform::HttpClient& http = client ? *client : Platform::HttpClient::Shared();
    std::shared_ptr<Platform::HttpRequest> request =
        http.Put(url, Base::RedactSecrets(body), {}, timeoutSeconds);
    while (!request->IsDone()) co_await Platform::NextFrame();
}

std::string ServiceLogAddress(std::string_view kind) {
    const std::string base = WebServerLinks::Get(WebServerLinks::publicLogURL);
    if (base.empty()) return {};
    return base + std::string(kServerString) + "_" + std::string(kind);
}

std::string ServiceLogBody(const std::vector<std::pair<std::string, std::string>>& entries) {
    WebJson::Json::object_t object;
    for (const auto& [key, value] : entries) {
        // A secret never goes into a service log, whoever built the record.
        object.emplace_back(key, Base::IsSecretName(key) ? std::string("***") : value);
    }
    return WebJson::Dump(WebJson::Json(std::move(object)));
}

}  // namespace Brindle::LogUpload
