/*
 * Chains the rewarded video, the web requests and the reward popup, each step running in the
 * callback of the one before. The menu flow works out its reward from the change in
 * GameData::gold, while the popup and mission flows read a reward string left in GameData.
 * WebServer::instance is looked up again inside the later callbacks, since it may have changed by
 * the time they run.
 */
#include "lobby/FreeGoldFlows.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "lobby/LobbyLinks.h"
#include "net/web/WebReplyPopups.h"
#include "net/web/WebServer.h"
#include "ui/UIRewardPopup.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

namespace {
constexpr int kAdFreeGold = 3, kAdMission = 6;

void ShowReward(const std::string& reward) {
    if (UIRewardPopup* popup = WebReplyPopups::RewardPopup()) popup->Open(reward, nullptr);
}

// The reward step after the popup's video or the mission claim: the count, the screens, the reward.
void AfterAdvertisement(const FreeGoldFlows::Action& onGranted) {
    if (onGranted) onGranted();
    const std::string reward = GameData::adGameResuntAddGold;
    // Cleared once copied, so a later reply that brings no reward does not show this one again.
    GameData::adGameResuntAddGold.clear();
    if (!reward.empty()) ShowReward(reward);
}

void SendThenCount(int adType, FreeGoldFlows::Action onGranted) {
    WebServer* web = WebServer::instance;
    if (!web) return;
    web->SendAd(adType, [onGranted = std::move(onGranted)] {
        // The count request waits for the advert's reply, and the reward step waits for the
        // count's; if the server object is gone by now, the chain ends without calling onGranted.
        if (WebServer* web = WebServer::instance)
            web->SendAdvertisementCount([onGranted] { AfterAdvertisement(onGranted); });
    });
}
}  // namespace

bool FreeGoldFlows::MenuBadge(std::string_view userId) { return GameData::IsAdFreeGold(userId) || GameData::newMail == 1; }
bool FreeGoldFlows::MailBadge() { return GameData::newMail == 1; }

bool FreeGoldFlows::FromMenu(Action onGranted) {
    if (!GameData::IsDeadlinePassed(GameData::adFreeGoldLeftSec)) return false;
    UiServiceHooks::ShowRewardBasedVideo(
        [onGranted = std::move(onGranted)] {
            WebServer* web = WebServer::instance;
            if (!web) return;
            // Read just before the request, so the difference covers only what changes until the
            // reply: 500 before and 700 after shows GOLD:200.
            const std::int64_t preGold = GameData::gold;
            web->SendAd(kAdFreeGold, [onGranted, preGold] {
                if (onGranted) onGranted();
                const std::int64_t gained = GameData::gold - preGold;
                if (gained > 0) ShowReward("GOLD:" + std::to_string(gained));
            });
        },
        nullptr);
    return true;
}

void FreeGoldFlows::FromPopup(Action onGranted) {
    UiServiceHooks::ShowRewardBasedVideo(
        [onGranted = std::move(onGranted)] { SendThenCount(kAdFreeGold, onGranted); }, nullptr);
    LobbyLinks::PlaySound("Out_btn");
}

std::optional<bool> FreeGoldFlows::MissionTaken() {
    if (GameData::dailyAdViewCount < GameData::daily_ad_mission_value) return std::nullopt;
    return GameData::isDailyAdReward;
}

bool FreeGoldFlows::ClaimMission(Action onGranted) {
    // An empty optional is also unequal to false, so this turns away both a count below the target
    // and a reward already taken.
    if (MissionTaken() != false) return false;
    if (!SendMissionClaim(std::move(onGranted))) return false;
    LobbyLinks::PlaySound("Out_btn");
    return true;
}

// Goes straight from the reply to the reward step, without the count request that SendThenCount
// adds.
bool FreeGoldFlows::SendMissionClaim(Action onGranted) {
    WebServer* web = WebServer::instance;
    if (!web) return false;
    web->SendAd(kAdMission, [onGranted = std::move(onGranted)] { AfterAdvertisement(onGranted); });
    return true;
}

MenuDropDown MenuDropDownAt(float t, float maxTime, const AnimationCurve& curve,
                            const std::vector<Platform::Vector3>& remembered) {
    MenuDropDown out;
    // A maxTime of 0 or less gives the finished state at once.
    const float u = maxTime > 0 ? std::min(t / maxTime, 1.0f) : 1.0f;
    out.alpha = u;
    const float f = curve.Evaluate(u);
    // front() is read only inside the loop, so an empty list yields no places. A remembered y of
    // -120 with a curve value of 0.5 is placed at -60.
    for (const Platform::Vector3& p : remembered) out.places.push_back({remembered.front().x, f * p.y, remembered.front().z});
    return out;
}

}  // namespace Brindle
