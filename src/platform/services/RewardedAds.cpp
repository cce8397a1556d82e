/*
 * Hands out adverts that never load: Load and Show each report failure through the ad's events.
 */
#include "platform/services/RewardedAds.h"

#include "platform/engine/Log.h"

namespace Brindle::Platform {

void RewardedAd::Load() {
    // Called before Load returns, so the handler must be set beforehand; an unset one is skipped.
    if (events.onFailedToLoad) events.onFailedToLoad("rewarded video is not available on this device");
}

void RewardedAd::Show() {
    if (events.onFailedToShow) events.onFailedToShow("no advert is loaded");
}

RewardedAds& RewardedAds::Get() {
    if (auto* installed = Current()) return *installed;
    static RewardedAds desktop;
    return desktop;
}

void RewardedAds::Initialize(const std::string&) { Log::Info("RewardedAds : no adverts on this device"); }

std::shared_ptr<RewardedAd> RewardedAds::CreateRewardedAd(const std::string& unitId) {
    return std::make_shared<RewardedAd>(unitId);
}

}  // namespace Brindle::Platform
