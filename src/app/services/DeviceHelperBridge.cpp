/*
 * Holds the advertising id, its tracking flag and the push token as the platform's callbacks
 * deliver them, so callers read the last delivered value and do not wait for a request. Init and
 * InitNotificationService only start the requests; until an answer comes the getters give empty
 * text and false. The stored values are written and read under mutex_, and the getters hand out
 * copies.
 */
#include "app/services/DeviceHelperBridge.h"

#include "platform/engine/Log.h"
#include "platform/services/Clipboard.h"
#include "platform/services/DeviceServices.h"

namespace Brindle {

DeviceHelperBridge& DeviceHelperBridge::instance() {
    static DeviceHelperBridge bridge;
    return bridge;
}

void DeviceHelperBridge::Init() {
    Platform::AdvertisingId::Get().Request([this](const std::string& id, bool trackingEnabled, const std::string&) {
        // An error is not looked at: the id then stays as the platform gave it (empty).
        std::lock_guard lock(mutex_);
        adid = id;
        isTrackingEnabled = trackingEnabled;
    });
}

bool DeviceHelperBridge::InitNotificationService() {
    {
        // The flag is set and the lock let go before the push service is called. A token delivered
        // within the subscribe call would otherwise lock mutex_ a second time on the same thread,
        // which std::mutex does not allow.
        std::lock_guard lock(mutex_);
        if (subscribed_) return true;
        subscribed_ = true;
    }
    auto& push = Platform::PushMessaging::Get();
    push.SubscribeToken([this](const std::string& token) { OnTokenReceived(token); });
    push.SubscribeMessage([](const std::string&) {});  // messages are not handled in the client
    return true;
}

void DeviceHelperBridge::OnTokenReceived(const std::string& token) {
    std::lock_guard lock(mutex_);
    deviceToken = token;
}

std::string DeviceHelperBridge::GetDeviceToken() const {
    std::lock_guard lock(mutex_);
    return deviceToken;
}

std::string DeviceHelperBridge::GetAdvertisingId() const {
    std::lock_guard lock(mutex_);
    return adid;
}

bool DeviceHelperBridge::GetTrackingEnabled() const {
    std::lock_guard lock(mutex_);
    return isTrackingEnabled;
}

void DeviceHelperBridge::SetClipboardData(const std::string& data, const std::string&) {
    Platform::Clipboard::Get().SetText(data);
}

void DeviceHelperBridge::Reset() {
    std::lock_guard lock(mutex_);
    deviceToken.clear();
    adid.clear();
    isTrackingEnabled = false;
    subscribed_ = false;
}

}  // namespace Brindle
