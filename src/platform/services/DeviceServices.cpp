/*
 * Provides the desktop side of three device services: local notifications kept in a list, push
 * messaging and the advertising identifier. Each Get() prefers the installed service and otherwise
 * builds a function-local static on first use. Push handlers are stored under a mutex and run on
 * the thread that delivers, while the dependency check answers from its own thread.
 */
#include "platform/services/DeviceServices.h"

#include <thread>

#include "platform/engine/Log.h"
#include "platform/io/OutsideWork.h"

namespace Brindle::Platform {

// ---- local notifications ----

LocalNotifications& LocalNotifications::Get() {
    // The fallback below is not recorded as current, so Installed() stays false even after it has
    // been used.
    if (auto* installed = Current()) return *installed;
    static LocalNotifications desktop;
    return desktop;
}

void LocalNotifications::Initialize(std::vector<NotificationChannel> channels) {
    channels_ = std::move(channels);
    // Walks the member, because the parameter has already been moved from.
    for (const auto& c : channels_) Log::Info("LocalNotifications : channel " + c.id + " (" + c.name + ")");
}

void LocalNotifications::Schedule(LocalNotification notification, bool reschedule) {
    // The log text is built before the move below, which may empty the strings. The reschedule
    // flag changes only this text: two calls leave two entries in pending().
    Log::Info("LocalNotifications : scheduled <" + notification.title + "> <" + notification.body + "> at " +
              notification.deliveryTime.ToIsoString() + (reschedule ? " (rescheduled)" : ""));
    pending_.push_back(std::move(notification));
}

void LocalNotifications::CancelAll() {
    if (!pending_.empty()) Log::Info("LocalNotifications : cancelled " + std::to_string(pending_.size()));
    pending_.clear();
}

// ---- push messaging ----

const char* ToString(PushDependencyStatus status) {
    switch (status) {
    case PushDependencyStatus::Available: return "Available";
    case PushDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case PushDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case PushDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case PushDependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case PushDependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case PushDependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case PushDependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as 8 cast to the type.
    return "UnavailableOther";
}

PushMessaging& PushMessaging::Get() {
    if (auto* installed = Current()) return *installed;
    static PushMessaging desktop;
    return desktop;
}

void PushMessaging::CheckDependencies(std::function<void(PushDependencyStatus)> onDone) {
    // As on the phone, the answer comes from another thread; whoever waits must hand it over.
    std::thread([onDone = std::move(onDone), awaited = OutsideWork::Token()] {
        // The closure holds the callback and the token but not this service, so the detached
        // thread doesn't depend on the service's lifetime. The token lives as long as the closure,
        // thus through the callback.
        if (onDone) onDone(PushDependencyStatus::Available);
    }).detach();
}

void PushMessaging::SubscribeToken(TokenHandler handler) {
    std::lock_guard lock(mutex_);
    tokenHandlers_.push_back(std::move(handler));
}

void PushMessaging::SubscribeMessage(MessageHandler handler) {
    std::lock_guard lock(mutex_);
    messageHandlers_.push_back(std::move(handler));
}

void PushMessaging::DeliverToken(const std::string& token) {
    std::vector<TokenHandler> handlers;
    {
        std::lock_guard lock(mutex_);
        // Copied so that the handlers run without the lock: the mutex is not recursive, and a
        // handler that subscribes another would otherwise block on it. A handler added during
        // delivery first hears the next token.
        handlers = tokenHandlers_;
    }
    for (auto& h : handlers)
        if (h) h(token);
}

void PushMessaging::DeliverMessage(const std::string& message) {
    std::vector<MessageHandler> handlers;
    {
        std::lock_guard lock(mutex_);
        // The same copy-then-call order as for tokens, so a message handler may subscribe too.
        handlers = messageHandlers_;
    }
    for (auto& h : handlers)
        if (h) h(message);
}

// ---- advertising identifier ----

AdvertisingId& AdvertisingId::Get() {
    if (auto* installed = Current()) return *installed;
    static AdvertisingId desktop;
    return desktop;
}

void AdvertisingId::Request(Answer answer) {
    if (answer) answer("", false, "no advertising identifier on this device");
}

}  // namespace Brindle::Platform
