#pragma once
// Keeps one rewarded video ready from the platform's advertising service and plays it when a screen
// asks, calling the screen back once: the success action when the player earned the reward, else the
// failure action. Outlives scene switches.
//
//   AdMobManager::instance->ShowRewardBasedVideo([this] { SendAd(); }, nullptr);
//
// A failed load is tried again after a growing delay, a bounded number of times; a later request to
// show starts the loads afresh. Main thread only: the service's notifications must arrive there.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"

namespace Brindle::Platform {
class RewardedAd;
}

namespace Brindle {

class AdMobManager : public Platform::Behaviour {
public:
    using Action = std::function<void()>;

    static AdMobManager* instance;
    // Retries of a failed load: after 2, 4, 8, 16 and 32 s, then none until a show asks again.
    static constexpr int kMaxLoadRetries = 5;
    static constexpr float kFirstRetrySeconds = 2.0f;

    std::shared_ptr<Platform::RewardedAd> rewardedAd;
    bool _isVideoLoading = false;
    Action OnCompleteSuccess, OnCompleteFail;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    void RequestRewardVideo();
    void ShowRewardBasedVideo(Action onCompleteSuccess, Action onCompleteFail);
    void OnFailVideo();

    // The load failures in a row since the last load that succeeded, and when the next try is due
    // (real time since start-up).
    int loadFailures() const { return loadFailures_; }
    float nextLoadAt() const { return nextLoadAt_; }

private:
    void Subscribe(const std::shared_ptr<Platform::RewardedAd>& ad);
    bool IsCurrent(const Platform::RewardedAd* ad) const { return ad && rewardedAd.get() == ad; }
    // Ends the current show: exactly one of the two actions runs, once; both are then forgotten.
    void Settle(bool earned);

    int loadFailures_ = 0;
    float nextLoadAt_ = 0;
    bool showing_ = false;
};

}  // namespace Brindle
