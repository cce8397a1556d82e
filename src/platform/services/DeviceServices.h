#pragma once
// The phone's small device services as the desktop offers them: local notifications, the
// push-messaging service and the advertising identifier. Each is reached through Get(), which is the
// installed one (tests install fakes) or the desktop stand-in:
//
//   LocalNotifications::Get().Schedule(notification, false);   // kept and logged on the desktop
//   PushMessaging::Get().CheckDependencies([](PushDependencyStatus s) { ... });   // a worker thread
//   AdvertisingId::Get().Request([](std::string id, bool tracking, std::string error) { ... });
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"

namespace Brindle::Platform {

// Installed services form a stack: the latest installed is the one Get() returns.
template <class T> class InstalledService {
public:
    virtual ~InstalledService() { Uninstall(); }
    void Install() {
        if (installed_) return;
        previous_ = current_;
        current_ = static_cast<T*>(this);
        installed_ = true;
    }
    void Uninstall() {
        if (!installed_) return;
        if (current_ == this) current_ = previous_;
        installed_ = false;
    }

    // Whether the device has the service: the desktop's stand-ins are never installed, so a control
    // that needs it can say at once that it is not available here.
    static bool Installed() { return current_ != nullptr; }

protected:
    static T* Current() { return current_; }

private:
    inline static T* current_ = nullptr;
    T* previous_ = nullptr;
    bool installed_ = false;
};

// ---- local notifications ----

struct NotificationChannel {
    std::string id, name, description;
};

struct LocalNotification {
    std::string title, body;
    std::string group;  // the channel id
    DateTime deliveryTime;  // the device's local date and time
    std::string smallIcon, largeIcon;
    std::optional<int> badgeNumber;
};

// Keeps what is scheduled and logs each change. The desktop shows nothing of its own: a reminder
// stays in the list until it is cancelled.
class LocalNotifications : public InstalledService<LocalNotifications> {
public:
    static LocalNotifications& Get();

    virtual void Initialize(std::vector<NotificationChannel> channels);
    virtual void Schedule(LocalNotification notification, bool reschedule);
    virtual void CancelAll();

    const std::vector<NotificationChannel>& channels() const { return channels_; }
    const std::vector<LocalNotification>& pending() const { return pending_; }

private:
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> pending_;
};

// ---- push messaging ----

enum class PushDependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                                  UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating,
                                  UnavailableOther };
const char* ToString(PushDependencyStatus status);

enum class PushLogLevel { Verbose, Debug, Info, Warning, Error, Assert };

// The device's push-messaging service. The dependency check completes on a worker thread; tokens
// and messages arrive on whatever thread the service uses. The desktop has no push service: its
// check reports the stand-in available, and no token or message ever arrives.
class PushMessaging : public InstalledService<PushMessaging> {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const std::string& message)>;
    static PushMessaging& Get();

    virtual void SetLogLevel(PushLogLevel level) { logLevel_ = level; }
    PushLogLevel logLevel() const { return logLevel_; }
    // Runs the callback once, from a worker thread.
    virtual void CheckDependencies(std::function<void(PushDependencyStatus)> onDone);
    void SubscribeToken(TokenHandler handler);
    void SubscribeMessage(MessageHandler handler);

    // What the service delivers (the desktop stand-in never calls these itself).
    void DeliverToken(const std::string& token);
    void DeliverMessage(const std::string& message);

private:
    PushLogLevel logLevel_ = PushLogLevel::Info;
    std::mutex mutex_;
    std::vector<TokenHandler> tokenHandlers_;
    std::vector<MessageHandler> messageHandlers_;
};

// ---- advertising identifier ----

// The desktop has none: the answer is an empty identifier with tracking off and an error text.
class AdvertisingId : public InstalledService<AdvertisingId> {
public:
    using Answer = std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
    static AdvertisingId& Get();
    virtual void Request(Answer answer);
};

}  // namespace Brindle::Platform
