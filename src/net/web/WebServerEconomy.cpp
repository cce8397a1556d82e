// Economy commands: characters, boosters, store purchases, today's boosters, energy, the daily and
// super bonus roulettes, advertisements and the random-booster re-roll. Overlay at once for all.
// The server decides every price, reward and count: each reply's values replace the client's.
#include "data/GameData.h"
#include "data/UtilReward.h"
#include "net/web/WebCommandLinks.h"
#include "net/web/WebReplyPopups.h"
#include "net/web/WebReplyValues.h"
#include "net/web/WebServer.h"
#include "platform/engine/Log.h"
#include "ui/UIRewardBooster.h"

namespace Brindle {

using namespace WebReplyValues;
using Platform::Log;

namespace {

// Both ticket replies end here when the prize is shown as a spin. The roulette belongs to another
// layer and is reached through a link; while that link is unset the spin is only logged, and the
// caller still completes its command with the counts it has already stored.
void RunRoulette(const std::string& rewardSpin, const std::vector<std::string>& rewards) {
    if (WebCommandLinks::rouletteRun) {
        WebCommandLinks::rouletteRun(rewardSpin, rewards);
    } else {
        Log::Warning("WebServer : no bonus roulette to spin to " + rewardSpin);
    }
}

} // namespace

void WebServer::SendUnlockObject(const std::string& characterId, OnCompleteRequest onComplete) {
    ToS_UNLOCK_OBJECT record;
    record.characterId = characterId;
    Send(std::move(record), true, std::move(onComplete), nullptr, &WebServer::SendUnlockObjectComplete);
}

void WebServer::SendUnlockObjectComplete(const std::string& cmd, const ToC_UNLOCK_OBJECT& r) {
    GameData::gold = r.gold;
    GameData::ParseCharacterData(Ptr(r.characterList));
    // Completion comes last because it runs the caller's callback, which must find the new gold
    // and character data already in GameData. The other reply handlers here keep the same order.
    ServerComplete(cmd, true);
}

void WebServer::SendPurchaseBooster(const std::string& boosterId, int count, int purType, OnCompleteRequest onComplete) {
    ToS_PURCHASE_BOOSTER record;
    // The purchase type is narrowed to eight bits for the record, so callers must stay within -128
    // to 127. The count keeps its full width.
    record.purType = static_cast<std::int8_t>(purType);
    record.boosterId = boosterId;
    record.count = count;
    Send(std::move(record), true, std::move(onComplete), nullptr, &WebServer::SendPurchaseBoosterComplete);
}

void WebServer::SendPurchaseBoosterComplete(const std::string& cmd, const ToC_PURCHASE_BOOSTER& r) {
    GameData::gold = r.gold;
    GameData::ParseBoosterData(Ptr(r.boosterList));
    ServerComplete(cmd, true);
}

// The payment fields are an open key and value map, taken by value and moved into the record.
// Unlike the other purchases here, this one accepts an error callback from its caller.
void WebServer::SendPayment(std::map<std::string, std::string> datas, OnCompleteRequest onComplete,
                            OnErrorRequest onError) {
    ToS_PAYMENT record;
    record.datas = std::move(datas);
    Send(std::move(record), true, std::move(onComplete), std::move(onError), &WebServer::SendPaymentComplete);
}

void WebServer::SendPaymentComplete(const std::string& cmd, const ToC_PAYMENT& r) {
    GameData::gold = r.gold;
    GameData::todayPurSuperBonusTicket = r.todayPurSuperBonusTicket;
    // The tickets bought arrive with the next refresh; this reply's count is not applied.
    if (r.datas) {
        // The lookup uses find because the reply is const and the key may be absent. Without a
        // RESULT entry the purchase layer is not called, yet the command still completes.
        auto result = r.datas->find("RESULT");
        if (result != r.datas->end()) {
            // The purchase layer hears the result before the completion callback runs, so that
            // callback may rely on it having been delivered. An unset link loses the result except
            // for the log line.
            if (WebCommandLinks::setPaymentServerResult) {
                WebCommandLinks::setPaymentServerResult(result->second);
            } else {
                Log::Warning("WebServer : no purchase layer for the payment result " + result->second);
            }
        }
    }
    ServerComplete(cmd, true);
}

// The discount rate and price go out exactly as the caller passes them. Nothing is checked or
// deducted here; the gold changes only when the reply arrives.
void WebServer::SendPurchaseTodayBooster(const std::string& id, int discountRate, int price,
                                         OnCompleteRequest onComplete) {
    ToS_PURCHASE_TODAYBOOSTER record;
    record.purTBId = id;
    record.discountRate = discountRate;
    record.price = price;
    Send(std::move(record), true, std::move(onComplete), nullptr, &WebServer::SendPurchaseTodayBoosterComplete);
}

void WebServer::SendPurchaseTodayBoosterComplete(const std::string& cmd, const ToC_PURCHASE_TODAYBOOSTER& r) {
    GameData::gold = r.gold;
    GameData::todayBossterDatas = r.tbDatas;
    GameData::ParseBoosterData(Ptr(r.boosterList));
    const auto& rewards = Rewards(r.addResult);
    // Only the first reward is kept. An empty list clears the field, so a result from an earlier
    // purchase cannot be mistaken for this one; the advert reply treats an empty list the other
    // way and keeps the old value.
    GameData::todayBossterPurchaseResult = rewards.empty() ? std::string() : rewards.front();
    ServerComplete(cmd, true);
}

void WebServer::SendPurchaseEnergy(int purEnergyType, int addEnergy, OnCompleteRequest onComplete) {
    ToS_PURCHASE_ENERGY record;
    record.purEnergyType = static_cast<std::int8_t>(purEnergyType);
    record.addEnergy = addEnergy;
    Send(std::move(record), true, std::move(onComplete), nullptr, &WebServer::SendPurchaseEnergyComplete);
}

void WebServer::SendPurchaseEnergyComplete(const std::string& cmd, const ToC_PURCHASE_ENERGY& r) {
    // Energy and gold only: this reply's booster list is not applied.
    GameData::gold = r.gold;
    GameData::energy = r.energy;
    // The reply carries the time remaining, which is stored as a deadline. Readers can then
    // compare it with the clock instead of counting a stored number down.
    GameData::freeEnergyCntResetTm = GameData::ToDeadline(r.freeEnergyCntResetTm);
    GameData::freeEnergyCnt = r.freeEnergyCnt;
    ServerComplete(cmd, true);
}

void WebServer::SendChargeDailyBonusTicket(OnCompleteRequest onComplete) {
    Send(ToS_CHARGE_DAILYBONUS_TICKET{}, true, std::move(onComplete), nullptr,
         &WebServer::SendChargeDailyBonusTicketComplete);
}

// The reply's contents are not read, so the ticket count in GameData stays as it was until another
// reply that carries it, such as a refresh, writes it.
void WebServer::SendChargeDailyBonusTicketComplete(const std::string& cmd, const ToC_CHARGE_DAILYBONUS_TICKET&) {
    ServerComplete(cmd, true);
}

void WebServer::SendUseDailyBonusTicket(int useType, OnCompleteRequest onComplete, OnCompleteRequest onFailed) {
    // The reply handler chooses between roulette and popup from this field, so it must be set
    // before the request leaves. It holds the full int, while the record below carries only eight
    // bits.
    dailyBounsTicketUseType = useType;
    // The failure callback is registered separately because Send takes only completion and error
    // callbacks. It is filed under the command's class name, and before sending, so it is in place
    // if the request fails.
    SetFailedRequestCallback(std::string(ToS_USE_DAILYBONUS_TICKET::className), std::move(onFailed));
    ToS_USE_DAILYBONUS_TICKET record;
    record.useType = static_cast<std::int8_t>(useType);
    Send(std::move(record), true, std::move(onComplete), nullptr, &WebServer::SendUseDailyBonusTicketComplete);
}

void WebServer::SendUseDailyBonusTicketComplete(const std::string& cmd, const ToC_USE_DAILYBONUS_TICKET& r) {
    GameData::gold = r.gold;
    GameData::energy = r.energy;
    GameData::dailyBonusTicket = r.dailyBonusTicket;
    GameData::dailyBonusLeftChargeTm = GameData::ToDeadline(r.dailyBonusLeftChargeTm);
    GameData::ParseBoosterData(Ptr(r.boosterList));
    const auto& rewards = Rewards(r.addResult);
    // The use type of the last send decides, even for the reply of an earlier one.
    if (dailyBounsTicketUseType == 0) {
        // Use type 0 spins the roulette to the reply's target. Other values skip the spin and list
        // the prizes in the booster popup.
        RunRoulette(r.rewradSpin, rewards);
    } else {
        std::vector<RewardData> list;
        for (const std::string& reward : rewards) {
            // One reward text can parse into several entries, so the results are joined into a
            // single list in reply order. Two texts that give one and two entries open the popup
            // with three.
            auto parsed = UtilReward::GetParser(reward);
            list.insert(list.end(), parsed.begin(), parsed.end());
        }
        // With no link set the popup is opened with an advert count of 0.
        const int adCount = WebCommandLinks::dailyBonusAdCount ? WebCommandLinks::dailyBonusAdCount() : 0;
        // A missing popup costs only the display: gold, energy, tickets and boosters were stored
        // above, and the command completes either way.
        if (UIRewardBooster* popup = WebReplyPopups::RewardBooster()) {
            popup->Open(UIRewardBooster::REWARD_TYPE::BONUS, std::move(list), true, adCount, std::string());
        }
    }
    // This does not wait for the roulette or popup to finish, so a completion callback may run
    // while the prize is still on screen.
    ServerComplete(cmd, true);
}

void WebServer::SendUseSuperBonusTicket(OnCompleteRequest onComplete, OnCompleteRequest onFailed) {
    // As with the daily ticket, the failure callback has to be registered before the request is
    // sent.
    SetFailedRequestCallback(std::string(ToS_USE_SUPERBONUS_TICKET::className), std::move(onFailed));
    Send(ToS_USE_SUPERBONUS_TICKET{}, true, std::move(onComplete), nullptr,
         &WebServer::SendUseSuperBonusTicketComplete);
}

void WebServer::SendUseSuperBonusTicketComplete(const std::string& cmd, const ToC_USE_SUPERBONUS_TICKET& r) {
    GameData::gold = r.gold;
    GameData::energy = r.energy;
    GameData::superBonusTicket = r.superBonusTicket;
    GameData::ParseBoosterData(Ptr(r.boosterList));
    // There is no use type to choose by, so this ticket always goes to the roulette. The counts
    // are stored first and are therefore already final while the wheel is turning.
    RunRoulette(r.rewradSpin, Rewards(r.addResult));
    ServerComplete(cmd, true);
}

void WebServer::SendAdvertisementCount(OnCompleteRequest onComplete) {
    Send(ToS_ADVERTISEMENT_COUNT{}, true, std::move(onComplete), nullptr, &WebServer::SendAdvertisementCountComplete);
}

void WebServer::SendAdvertisementCountComplete(const std::string& cmd, const ToC_ADVERTISEMENT_COUNT& r) {
    GameData::dailyAdViewCount = r.adViewCount;
    ServerComplete(cmd, true);
}

// The match also reaches this command through its web link, so the completion callback may belong
// to the match as well as to a screen.
void WebServer::SendAd(int type, OnCompleteRequest onComplete) {
    ToS_VIEW_ADVERTISEMENT record;
    record.adType = static_cast<std::int8_t>(type);
    Send(std::move(record), true, std::move(onComplete), nullptr, &WebServer::SendAdComplete);
}

void WebServer::SendAdComplete(const std::string& cmd, const ToC_VIEW_ADVERTISEMENT& r) {
    GameData::gold = r.gold;
    GameData::ParseBoosterData(Ptr(r.boosterList));
    // Despite its name, this field takes the reply's adViewCountMsn value, the same source the
    // start-up and refresh replies use for it.
    GameData::isDailyAdReward = r.adViewCountMsn;
    GameData::todayFreeDailyBonusTicketAd = r.todayFreeDailyBonusTicketAd;
    // Without a reward the previous one stays for the result screen.
    if (const auto& rewards = Rewards(r.addResult); !rewards.empty()) GameData::adGameResuntAddGold = rewards.front();
    ServerComplete(cmd, true);
}

void WebServer::SendRresetRandomBooster(const std::string& protocolName, const std::string& boosterId,
                                        OnCompleteRequest onComplete) {
    // Both texts are passed on unchanged. The new booster is known only from the reply, which
    // reopens the booster popup with it.
    ToS_RESET_RANDOM_BOOSTER record;
    record.protocolName = protocolName;
    record.boosterId = boosterId;
    Send(std::move(record), true, std::move(onComplete), nullptr, &WebServer::SendRresetRandomBoosterComplete);
}

void WebServer::SendRresetRandomBoosterComplete(const std::string& cmd, const ToC_RESET_RANDOM_BOOSTER& r) {
    GameData::ParseBoosterData(Ptr(r.boosterList));
    const auto& rewards = Rewards(r.addResult);
    // With no reward in the reply the popup is left as it stands, while the booster list above has
    // still been replaced.
    if (!rewards.empty()) {
        const std::string& reward = rewards.front();
        if (UIRewardBooster* popup = WebReplyPopups::RewardBooster()) {
            // The flag is dropped before Open so that the popup opens with it already cleared.
            if (r.resetCnt == 0) popup->NextPopupRandomFlag(std::string(), false);  // no further re-roll
            // The raw reward text travels beside its parsed form, as it does when the mission
            // rewards open this popup. The remaining re-roll count is passed on; a reply of 2
            // opens the popup with 2.
            popup->Open(UIRewardBooster::REWARD_TYPE::NORMAL, UtilReward::GetParser(reward), true, r.resetCnt, reward);
        }
    }
    ServerComplete(cmd, true);
}

}  // namespace Brindle
