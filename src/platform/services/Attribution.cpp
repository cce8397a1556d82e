/*
 * Supplies the in-process behaviour of the attribution and deep-link services, which Get falls
 * back on when no other object is installed. Events go to the developer log and then to a list
 * that can be read back. An opened address goes straight to the subscriber, or waits in a queue
 * until one subscribes.
 */
#include "platform/services/Attribution.h"

#include "platform/engine/Log.h"

namespace Brindle::Platform {

Attribution& Attribution::Get() {
    if (auto* installed = Current()) return *installed;
    static Attribution desktop;
    return desktop;
}

void Attribution::Init(const std::string&, const std::string&) {}

void Attribution::Start() { started_ = true; }

void Attribution::SetCustomerUserId(const std::string& userId) { customerUserId_ = userId; }

void Attribution::UpdateServerUninstallToken(const std::string&) {
    // The token is the push service's secret: kept by the service, never written out.
    Log::Info("Attribution : uninstall token set");
}

void Attribution::SendEvent(const std::string& name, const Values& values) {
    std::string line = "Attribution : event <" + name + ">";
    for (const auto& [key, value] : values) line += " " + key + "=" + value;
    Log::Info(line);
    events_.push_back({name, values});
}

DeepLinks& DeepLinks::Get() {
    if (auto* installed = Current()) return *installed;
    static DeepLinks desktop;
    return desktop;
}

void DeepLinks::Subscribe(Handler handler) {
    handler_ = std::move(handler);
    if (!handler_) return;
    std::vector<std::string> waiting;
    // Taking the queue first means each address leaves it once; delivery keeps arrival order. A
    // null handler returned above, leaving the queue intact.
    waiting.swap(waiting_);
    for (const auto& url : waiting) handler_(url);
}

void DeepLinks::Open(const std::string& url) {
    if (handler_) {
        handler_(url);
        return;
    }
    waiting_.push_back(url);
}

}  // namespace Brindle::Platform
