// Mail, mission, milestone, friend and review commands. Overlay at once for all.
#include <algorithm>

#include "base/Numbers.h"
#include "data/GameData.h"
#include "data/UtilReward.h"
#include "net/web/WebCommandLinks.h"
#include "net/web/WebReplyPopups.h"
#include "net/web/WebReplyValues.h"
#include "net/web/WebServer.h"
#include "ui/UIRewardBooster.h"

namespace Brindle {

using namespace WebReplyValues;

namespace {

// What the mail, milestone and mission rewards leave: gold, energy, both tickets and the boosters.
template <class Reply> void ApplyRewardCounts(const Reply& r) {
    GameData::gold = r.gold;
    GameData::energy = r.energy;
    GameData::dailyBonusTicket = r.dailyBonusTicket;
    GameData::superBonusTicket = r.superBonusTicket;
    GameData::ParseBoosterData(Ptr(r.boosterList));
}

// Rebuilds both mail lists from a reply: notices (type 1) apart, each list in the reply's order.
void ApplyMailList(const std::optional<std::vector<P_Mailbox>>& mails) {
    GameData::lstMailBox.clear();
    GameData::lstNoticMailBox.clear();
    GameData::newMail = 0;
    WebCommandLinks::refreshBadge();
    if (!mails) return;
    for (const P_Mailbox& mail : *mails) {
        (mail.type == 1 ? GameData::lstNoticMailBox : GameData::lstMailBox).push_back(mail);
    }
}

std::vector<std::string> ExpectedMissionRewards() {
    return WebCommandLinks::missionExpectedRewards ? WebCommandLinks::missionExpectedRewards()
                                                   : std::vector<std::string>{};
}

// The random booster among the server's rewards: walking them in order, a reward the missions page
// expected uses up one equal expected entry; the first one it did not expect that names a booster
// is the random one.
std::optional<std::size_t> RandomBoosterIndex(const std::vector<std::string>& rewards,
                                              std::vector<std::string> expected) {
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        auto it = std::find(expected.begin(), expected.end(), rewards[i]);
        if (it != expected.end()) {
            expected.erase(it);
            continue;
        }
        if (rewards[i].find("BOOSTER") != std::string::npos) return i;
    }
    return std::nullopt;
}

// The random booster alone in the booster reward popup; once it closes, the whole reward with the
// booster as it ended after any re-rolls. False when the popup could not show it.
bool ShowRandomBoosterFirst(UIRewardBooster& popup, const std::vector<std::string>& rewards) {
    const auto index = RandomBoosterIndex(rewards, ExpectedMissionRewards());
    if (!index) return false;
    const std::string random = rewards[*index];
    popup.SetonClose([held = Platform::Ref<UIRewardBooster>(&popup), rewards] {
        UIRewardBooster* shown = held.get();
        if (shown) shown->SetonClose(nullptr);  // once: later openings have their own
        if (rewards.size() <= 1) return;
        std::vector<std::string> all = rewards;
        if (const auto again = RandomBoosterIndex(all, ExpectedMissionRewards())) {
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(*again));
            all.push_back(shown ? shown->ramdomResult() : rewards[*again]);
        }
        WebReplyPopups::OpenRewards(all);
    });
    popup.Open(UIRewardBooster::REWARD_TYPE::NORMAL, UtilReward::GetParser(random), true, -1, random);
    if (popup.gameObject().activeSelf()) return true;
    popup.SetonClose(nullptr);
    return false;
}

} // namespace

void WebServer::SendMailList(OnCompleteRequest onComplete) {
    Send(ToS_MAIL_LIST{}, true, std::move(onComplete), nullptr, &WebServer::SendMailListComplete);
}

void WebServer::SendMailListComplete(const std::string& cmd, const ToC_MAIL_LIST& r) {
    ApplyMailList(r.mailboxList);
    ServerComplete(cmd, true);
}

void WebServer::SendMailOpen(std::int64_t mailboxId, OnCompleteRequest onComplete, OnErrorRequest onError) {
    ToS_MAIL_OPEN record;
    record.mailboxId = mailboxId;
    record.noCompensatedFlag = 0;
    SendShared(std::move(record), true, std::move(onComplete), std::move(onError), &WebServer::SendMailOpenComplete);
}

void WebServer::SendMailDelete(std::int64_t mailboxId, OnCompleteRequest onComplete, OnErrorRequest onError) {
    ToS_MAIL_OPEN record;
    record.mailboxId = mailboxId;
    record.noCompensatedFlag = 1;  // without taking the reward
    SendShared(std::move(record), true, std::move(onComplete), std::move(onError), &WebServer::SendMailOpenComplete);
}

void WebServer::SendMailOpenComplete(const std::string& cmd, const ToC_MAIL_OPEN& r) {
    if (r.successMailRwd != 0) {
        ApplyRewardCounts(r);
        WebReplyPopups::OpenRewards(Rewards(r.addResult));
    } else if (auto it = onErrorRequestDic.find(cmd); it != onErrorRequestDic.end() && it->second) {
        // Not a transport failure: the caller hears of it without a popup, and then completes. The
        // callback stays registered.
        OnErrorRequest onError = it->second;
        onError(std::nullopt);
    }
    ServerComplete(cmd, true);
}

void WebServer::SendRequestMileStone(int index, OnCompleteRequest onComplete, OnErrorRequest onError,
                                     OnMileStone onMileStoneCallback) {
    onMileStone = std::move(onMileStoneCallback);
    ToS_REWARD_MILESTONE record;
    record.milestoneRwdIdx = index;
    Send(std::move(record), true, std::move(onComplete), std::move(onError), &WebServer::SendRequestMileStoneComplete);
}

void WebServer::SendRequestMileStoneComplete(const std::string& cmd, const ToC_REWARD_MILESTONE& r) {
    ApplyRewardCounts(r);
    GameData::milestoneComIdx = r.milestoneComIdx;
    GameData::milestoneRwdIdx = r.milestoneRwdIdx;
    // Taken before the completion runs, which may send the next step with its own callback.
    const OnMileStone rewardCallback = onMileStone;
    ServerComplete(cmd, true);
    if (rewardCallback) rewardCallback(Rewards(r.addResult));
}

void WebServer::SendGetRewardMission(int missionType, const std::string& missionId, int rewardNum,
                                     OnCompleteRequest onComplete) {
    ToS_REWARD_MISSION record;
    record.missionType = static_cast<std::int8_t>(missionType);
    record.missionId = missionId;
    record.rewardCount = static_cast<std::int8_t>(rewardNum);
    Send(std::move(record), true, std::move(onComplete), nullptr, &WebServer::SendGetRewardMissionComplete);
}

void WebServer::SendGetRewardMissionComplete(const std::string& cmd, const ToC_REWARD_MISSION& r) {
    ApplyRewardCounts(r);
    GameData::dailyMissionDatas = r.dailyMissionDatas.value_or(std::vector<P_Mission>{});
    const auto& rewards = Rewards(r.addResult);
    UIRewardBooster* booster = UIRewardBooster::instance;
    const bool armed = booster && !booster->isDestroyed() && booster->IsRandomFlag();
    // Without a random booster to show first, the rewards show as they are.
    if (rewards.empty() || !armed || !ShowRandomBoosterFirst(*booster, rewards)) WebReplyPopups::OpenRewards(rewards);
    ServerComplete(cmd, true);
}

void WebServer::SendInviteFriend(const std::string& inviteUserId, OnCompleteRequest onComplete, OnErrorRequest onError) {
    inviteFriendID = inviteUserId;
    ToS_INVITE_FRIEND record;
    record.inviteUserId = inviteUserId;
    Send(std::move(record), true, std::move(onComplete), std::move(onError), &WebServer::SendInviteFriendComplete);
}

void WebServer::SendInviteFriendComplete(const std::string& cmd, const ToC_INVITE_FRIEND& r) {
    ApplyMailList(r.mailboxList);
    GameData::inviteUserId = Base::ParseInt64(inviteFriendID, 0);
    GameData::deeplinkUserId.clear();
    ServerComplete(cmd, true);
}

void WebServer::SendFriendsRequest(const std::vector<std::string>& lstAdd, const std::vector<std::string>& lstDelete,
                                   OnCompleteRequest onComplete) {
    ToS_FRIEND_DATA record;
    record.addFriendIds = lstAdd;
    record.delFriendIds = lstDelete;
    Send(std::move(record), true, std::move(onComplete), nullptr, &WebServer::SendFriendsRequestComplete);
}

void WebServer::SendFriendsRequestComplete(const std::string& cmd, const ToC_FRIEND_DATA& r) {
    GameData::lstFriends = r.friendDatas;
    ServerComplete(cmd, true);
}

void WebServer::SendReviewPopup(OnCompleteRequest onComplete) {
    Send(ToS_REVIEW_POPUP{}, true, std::move(onComplete), nullptr, &WebServer::SendReviewPopupComplete);
}

void WebServer::SendReviewPopupComplete(const std::string& cmd, const ToC_REVIEW_POPUP& r) {
    GameData::isShowReviewPopup = r.reviewPopup == 1;
    ServerComplete(cmd, true);
}

}  // namespace Brindle
