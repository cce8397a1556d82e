#pragma once
// Fakes of the platform's services for tests that replace a service, not a link between our own
// screens: rewarded adverts that the test loads, shows and rewards, and web views that record the
// pages they load.
//
//   Testing::FakeAds ads;
//   ads.Install();                 // the advert layer asks this one from now on
//   ads.last().Loaded();           // the ad it asked for is ready
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/services/RewardedAds.h"
#include "platform/services/WebView.h"

namespace Brindle::Testing {

class FakeAd : public Platform::RewardedAd {
public:
    using RewardedAd::RewardedAd;
    bool loaded = false;
    int loads = 0, shows = 0;
    void Load() override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
    // The service's notifications, as a test plays them.
    void Loaded() {
        loaded = true;
        if (events.onLoaded) events.onLoaded();
    }
    void FailLoad() {
        if (events.onFailedToLoad) events.onFailedToLoad("no fill");
    }
    void Opening() {
        if (events.onOpening) events.onOpening();
    }
    void Earn() {
        if (events.onEarned) events.onEarned(1, "coins");
    }
    void FailShow() {
        loaded = false;  // spent
        if (events.onFailedToShow) events.onFailedToShow("gone");
    }
    void Closed() {
        loaded = false;
        if (events.onClosed) events.onClosed();
    }
};

class FakeAds : public Platform::RewardedAds {
public:
    std::vector<std::shared_ptr<FakeAd>> ads;  // every ad object asked for, in order
    std::vector<float> createdAt;               // real time since start-up of each
    std::string appId;
    void Initialize(const std::string& id) override { appId = id; }
    std::shared_ptr<Platform::RewardedAd> CreateRewardedAd(const std::string& unitId) override {
        ads.push_back(std::make_shared<FakeAd>(unitId));
        createdAt.push_back(Platform::Clock::Get().realtimeSinceStartup());
        return ads.back();
    }
    FakeAd& last() { return *ads.back(); }
};

// Web views that only record the addresses they were asked to load.
class RecordedWebViews : public Platform::WebViews {
public:
    std::vector<std::string> loaded;
    std::unique_ptr<Platform::WebView> Create() override { return std::make_unique<View>(loaded); }

private:
    class View : public Platform::WebView {
    public:
        explicit View(std::vector<std::string>& loaded) : loaded_(loaded) {}
        void Load(const std::string& url) override { loaded_.push_back(url); }

    private:
        std::vector<std::string>& loaded_;
    };
};

}  // namespace Brindle::Testing
