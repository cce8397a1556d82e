/*
 * Loads rewarded videos one at a time and turns the service's events into the success or failure
 * action of the screen that asked. Subscribe attaches the handlers, which record load results and
 * settle a running show, while Update polls and requests the next ad once the current one is spent
 * or a retry is due. The handlers, Update and the show request share rewardedAd, _isVideoLoading,
 * loadFailures_ and showing_. Update stays idle until a first ad object exists, which Init or a
 * show request creates.
 */
#include "app/services/AdMobManager.h"

#include "app/services/AppsFlyerManager.h"
#include "app/services/OrvaneProjectSettings.h"
#include "data/TextDataManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Device.h"
#include "platform/services/RewardedAds.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using Platform::Log;
using Platform::RewardedAd;
using Platform::RewardedAds;

AdMobManager* AdMobManager::instance = nullptr;

namespace {

void Dialog(const std::string& text) {
    if (UISystemPopup* dialog = UISystemPopup::instance) dialog->Open(text, UISystemPopup::OnClickSystemButton{});
}

}  // namespace

void AdMobManager::Awake() { Platform::ClaimFirstInstance(instance, this, true); }

// A duplicate that is destroyed must not clear the pointer to the instance in use.
void AdMobManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdMobManager::Init() {
    RewardedAds& ads = RewardedAds::Get();
    ads.SetiOSAppPauseOnBackground(true);
    ads.Initialize(OrvaneProjectSettings::AdmobAppID_AOS());
    loadFailures_ = 0;
    RequestRewardVideo();
}

// Replacing rewardedAd also silences the old ad, since its handlers no longer pass IsCurrent.
void AdMobManager::RequestRewardVideo() {
    Log::Info("RequestRewardVideo");
    showing_ = false;
    rewardedAd = RewardedAds::Get().CreateRewardedAd(OrvaneProjectSettings::AdmobUnitID_AOS());
    Subscribe(rewardedAd);
    // Set before the load starts: a service may answer from inside Load.
    _isVideoLoading = true;
    // A handler running inside Load may replace rewardedAd; this copy keeps the ad alive until the
    // call returns.
    std::shared_ptr<RewardedAd> ad = rewardedAd;
    ad->Load();
}

void AdMobManager::Subscribe(const std::shared_ptr<RewardedAd>& ad) {
    const Platform::Ref<AdMobManager> self(this);
    // Used only for comparison. Holding the shared pointer in the ad's own handlers would keep the
    // ad alive forever.
    RewardedAd* raw = ad.get();
    // Each handler ignores the notifications of an ad object that has been replaced.
    auto current = [self, raw]() -> AdMobManager* {
        AdMobManager* m = self.get();
        return m && m->IsCurrent(raw) ? m : nullptr;
    };
    // _isVideoLoading stays set after a load, which keeps Update from replacing the ad while it
    // plays; closing or a failed show clears it.
    ad->events.onLoaded = [current] {
        if (AdMobManager* m = current()) {
            m->loadFailures_ = 0;
            Log::Info("HandleRewardedAdLoaded event received");
        }
    };
    ad->events.onFailedToLoad = [current](const std::string& message) {
        AdMobManager* m = current();
        if (!m) return;
        Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
        m->_isVideoLoading = false;
        ++m->loadFailures_;
        // The first failure waits 2 s and the third 8 s. The cap of 16 keeps the shift within the
        // range of int.
        const float delay = kFirstRetrySeconds * static_cast<float>(1 << std::min(m->loadFailures_ - 1, 16));
        m->nextLoadAt_ = m->clock().realtimeSinceStartup() + delay;
    };
    ad->events.onOpening = [current] {
        if (current()) Log::Info("HandleRewardedAdOpening event received");
    };
    ad->events.onFailedToShow = [current](const std::string& message) {
        AdMobManager* m = current();
        if (!m) return;
        Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
        // The ad is spent: the next frame asks for another one.
        m->_isVideoLoading = false;
        m->nextLoadAt_ = 0;
        if (m->showing_) m->Settle(false);
    };
    ad->events.onEarned = [current](double amount, const std::string& type) {
        AdMobManager* m = current();
        if (!m) return;
        Log::Info("HandleRewardedAdRewarded event received for " + std::to_string(amount) + " " + type);
        // Settling clears showing_, so the onClosed that follows does not run the failure action
        // too.
        if (m->showing_) m->Settle(true);
    };
    ad->events.onClosed = [current] {
        AdMobManager* m = current();
        if (!m) return;
        Log::Info("HandleRewardedAdClosed event received");
        m->_isVideoLoading = false;
        m->nextLoadAt_ = 0;  // the next ad is asked for at once
        if (m->showing_) m->Settle(false);
    };
}

// Both actions are moved out and the state is cleared before either runs, so an action may ask for
// another video without its new actions being wiped.
void AdMobManager::Settle(bool earned) {
    showing_ = false;
    Action success = std::move(OnCompleteSuccess), fail = std::move(OnCompleteFail);
    // A moved-from std::function has an unspecified state, so both are emptied explicitly.
    OnCompleteSuccess = OnCompleteFail = nullptr;
    if (earned) {
        if (success) success();
    } else if (fail) {
        fail();
    }
}

void AdMobManager::Update() {
    if (instance != this || !rewardedAd || _isVideoLoading || rewardedAd->IsLoaded()) return;
    // Five failures still allow another try; the sixth stops the automatic loads.
    if (loadFailures_ > kMaxLoadRetries) return;
    if (clock().realtimeSinceStartup() < nextLoadAt_) return;
    RequestRewardVideo();
}

void AdMobManager::ShowRewardBasedVideo(Action onCompleteSuccess, Action onCompleteFail) {
    OnCompleteSuccess = std::move(onCompleteSuccess);
    OnCompleteFail = std::move(onCompleteFail);
    if (AppsFlyerManager* attribution = AppsFlyerManager::instance) attribution->SendEventTrack("16_Ad click", {});
    if (Platform::DeviceInfo::Get().reachability() == Platform::Reachability::NotReachable) {
        Dialog(TextDataManager::GetSystemText("SYSTEM_NETWORK_DISCONNECTED", true));
        return;
    }
    if (rewardedAd && rewardedAd->IsLoaded()) {
        // Set before Show, so that an event arriving from inside the call still settles this
        // request.
        showing_ = true;
        std::shared_ptr<RewardedAd> ad = rewardedAd;
        ad->Show();
        return;
    }
    if (rewardedAd) {
        Log::Info("Not Load AD");
        // The retries were used up: the player's request starts them afresh.
        if (!_isVideoLoading && loadFailures_ > kMaxLoadRetries) {
            loadFailures_ = 0;
            RequestRewardVideo();
        }
    } else {
        RequestRewardVideo();
    }
    Dialog(TextDataManager::GetText("COMMON_ERROR_RETRY", true));
}

// The action is emptied before it runs, so a second call finds nothing to do.
void AdMobManager::OnFailVideo() {
    Action fail = std::move(OnCompleteFail);
    OnCompleteFail = nullptr;
    if (fail) fail();
}

}  // namespace Brindle
