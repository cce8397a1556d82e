#pragma once
// The platform's rewarded-video advertising service: one ad object per load request, with six
// notifications (loaded, failed to load, opening, failed to show, reward earned, closed) and a
// loaded test.
//
//   auto ad = RewardedAds::Get().CreateRewardedAd(unitId);
//   ad->events.onLoaded = [] { ... };
//   ad->Load();           // later: onLoaded or onFailedToLoad
//   if (ad->IsLoaded()) ad->Show();   // onOpening, onEarned, onClosed
//
// Notifications arrive on the main thread, possibly from inside Load or Show. The desktop has no
// adverts: every load fails.
#include <functional>
#include <memory>
#include <string>

#include "platform/services/DeviceServices.h"

namespace Brindle::Platform {

class RewardedAd {
public:
    struct Events {
        std::function<void()> onLoaded;
        std::function<void(const std::string& message)> onFailedToLoad;
        std::function<void()> onOpening;
        std::function<void(const std::string& message)> onFailedToShow;
        std::function<void(double amount, const std::string& type)> onEarned;
        std::function<void()> onClosed;
    };

    explicit RewardedAd(std::string unitId) : unitId_(std::move(unitId)) {}
    virtual ~RewardedAd() = default;
    const std::string& unitId() const { return unitId_; }

    Events events;
    virtual void Load();
    virtual bool IsLoaded() const { return false; }
    virtual void Show();

private:
    std::string unitId_;
};

class RewardedAds : public InstalledService<RewardedAds> {
public:
    virtual ~RewardedAds() = default;
    static RewardedAds& Get();

    // iOS only: whether the application is paused while an ad shows.
    virtual void SetiOSAppPauseOnBackground(bool pause) { pauseOnBackground_ = pause; }
    virtual void Initialize(const std::string& appId);
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId);

protected:
    bool pauseOnBackground_ = false;
};

}  // namespace Brindle::Platform
