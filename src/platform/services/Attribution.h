#pragma once
// The platform's install-attribution service (named events with text values, the customer id, the
// push token for uninstall measurement) and its deep links (the addresses through which the game
// was opened).
//
//   Attribution::Get().SendEvent("2_Login complete", {});
//   DeepLinks::Get().Subscribe([](const std::string& url) { ... });   // on the main thread
//
// The desktop stand-in keeps every event and writes it to the developer log; deep links reach it
// only through Open (no address opens the game on this desktop by itself).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/DeviceServices.h"

namespace Brindle::Platform {

class Attribution : public InstalledService<Attribution> {
public:
    using Values = std::map<std::string, std::string>;
    struct Event {
        std::string name;
        Values values;
        bool operator==(const Event&) const = default;
    };

    virtual ~Attribution() = default;
    static Attribution& Get();

    virtual void Init(const std::string& devKey, const std::string& appId);
    virtual void Start();
    virtual void SetIsDebug(bool debug) { debug_ = debug; }
    virtual void SetCustomerUserId(const std::string& userId);
    virtual void UpdateServerUninstallToken(const std::string& token);
    virtual void SendEvent(const std::string& name, const Values& values);

    const std::vector<Event>& events() const { return events_; }
    const std::string& customerUserId() const { return customerUserId_; }
    bool started() const { return started_; }

protected:
    std::vector<Event> events_;
    std::string customerUserId_;
    bool started_ = false, debug_ = false;
};

class DeepLinks : public InstalledService<DeepLinks> {
public:
    using Handler = std::function<void(const std::string& url)>;

    virtual ~DeepLinks() = default;
    static DeepLinks& Get();

    void Subscribe(Handler handler);
    void Unsubscribe() { handler_ = nullptr; }
    // An address the game was opened with; goes to the subscriber (kept until there is one).
    void Open(const std::string& url);

private:
    Handler handler_;
    std::vector<std::string> waiting_;
};

}  // namespace Brindle::Platform
