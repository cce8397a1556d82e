#pragma once
// The device facade behind the platform account layer: the advertising identifier, the push device
// token and the clipboard. Made on first use and kept for the life of the process.
//
//   DeviceHelperBridge::instance().Init();                     // asks for the advertising id
//   DeviceHelperBridge::instance().InitNotificationService();  // push token and messages
//   DeviceHelperBridge::instance().GetDeviceToken();           // "" until the push service sends one
//
// The push token may arrive on another thread: the stored texts are kept under a lock.
#include <mutex>
#include <string>
#include <vector>

namespace Brindle {

class DeviceHelperBridge {
public:
    static DeviceHelperBridge& instance();

    void Init();
    bool InitNotificationService();

    std::string GetDeviceToken() const;
    std::string GetAdvertisingId() const;
    bool GetTrackingEnabled() const;
    std::vector<unsigned char> GetIOSDeviceToken() const { return {}; }  // none on this platform
    void SetClipboardData(const std::string& data, const std::string& msg);

    // Back to the state of a new process (tests).
    void Reset();

private:
    void OnTokenReceived(const std::string& token);

    mutable std::mutex mutex_;
    std::string deviceToken;
    std::string adid;
    bool isTrackingEnabled = false;
    bool subscribed_ = false;
};

}  // namespace Brindle
