/*
 * Turns taps into chains of server requests and moves the wheel through timed stages. A successful
 * use reply ends in OnCompleteBonusTicket, which marks the spin as begun and tells the owner. The
 * owner then has to call RouletteRun: it finds the slot and starts the acceleration, and Step
 * carries the wheel on to Finish. Until Finish or Open clears isSpin, further taps are ignored.
 */
#include "lobby/BonusRouletteFlow.h"

#include <cmath>

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyPageLinks.h"
#include "net/web/WebServer.h"
#include "platform/engine/Log.h"
#include "platform/services/PurchaseStore.h"
#include "ui/SystemPopupManager.h"
#include "ui/UISystemPopup.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

namespace {
constexpr float kLandingPause = 0.5f;
constexpr int kUseSpin = 0, kAdDailyBonus = 0;

}  // namespace

std::string BonusRouletteFlow::SuperProductId() {
    const WebServer* web = WebServer::instance;
    return web && web->GetGameCode() == "QZ" ? "g_tn_superbonus01" : "g_rk_superbonus01";
}

void BonusRouletteFlow::Open(BonusMode mode) {
    isSpin = false;
    bonusType = mode;
    rewardIndex = 0;
    rowRewards.clear();
    if (ResourceManager* resources = ResourceManager::instance)
        for (const auto& row : resources->GetDailyBonusDatas(static_cast<int>(mode))) rowRewards.push_back(row->reward);
    angle = startRotationY;
    elapsed_ = 0;
    // Set directly and not through EnterStage, so onStage is not called for the opening wobble.
    stage_ = Stage::Wobble;
    if (onRefreshButtons) onRefreshButtons();
}

void BonusRouletteFlow::SendUse(bool refreshOnFailure) {
    WebServer* web = WebServer::instance;
    if (!web) return;
    Action failed;
    if (refreshOnFailure) failed = [this] { RefreshFromServer(); };
    web->SendUseDailyBonusTicket(kUseSpin, [this] { OnCompleteBonusTicket(); }, std::move(failed));
}

void BonusRouletteFlow::RefreshFromServer() {
    if (WebServer* web = WebServer::instance)
        web->SendRefreshData([this] {
            if (onRefreshButtons) onRefreshButtons();
        });
}

// The ticket has been paid for at this point, so a use that fails asks the server for fresh data
// to make the ticket show up.
void BonusRouletteFlow::OnPaymentComplete() {
    if (SystemPopupManager* popups = SystemPopupManager::instance) popups->HideLoading();
    if (WebServer* web = WebServer::instance)
        web->SendUseSuperBonusTicket([this] { OnCompleteBonusTicket(); }, [this] { RefreshFromServer(); });
}

void BonusRouletteFlow::OnClickSpine() {
    if (isSpin || isReward) return;
    WebServer* web = WebServer::instance;
    if (!web) return;
    const BonusTicketState state = BonusTicketState::FromGameData();
    if (bonusType == BonusMode::SUPER_BONUS) {
        dailyBonusADCount = 0;
        // A ticket already held is used before a purchase is offered; the payment message appears
        // only when there is no ticket and the store cannot be used.
        if (state.superBonusTicket != 0) {
            web->SendUseSuperBonusTicket([this] { OnCompleteBonusTicket(); });
        } else if (LobbyPageLinks::PaymentReady() && LobbyPageLinks::purchase) {
            if (SystemPopupManager* popups = SystemPopupManager::instance) popups->ShowLoading(true);
            LobbyPageLinks::purchase(SuperProductId(), [this] { OnPaymentComplete(); }, [this] { isSpin = false; });
        } else if (UISystemPopup* dialog = UISystemPopup::instance) {
            dialog->Open(TextDataManager::GetSystemText("SYSTEM_PAYMENT_FAILED", true), nullptr);
        }
        return;
    }
    dailyBonusADCount = GameData::daily_bonus_retry_count;
    // The use must wait for the reply to the charge, which grants the ticket it spends. With no
    // free ticket due and none held, the tap sends nothing.
    if (state.freeDailyTicketDue) web->SendChargeDailyBonusTicket([this] { SendUse(true); });
    else if (state.dailyBonusTicket != 0) SendUse(false);
}

void BonusRouletteFlow::OnClickAD() {
    if (isSpin || isReward) return;
    UiServiceHooks::ShowRewardBasedVideo(
        [this] {
            // The server is looked up again when the video ends, as it may have gone in the
            // meantime. The use follows only after the advert has been reported.
            if (WebServer* web = WebServer::instance) web->SendAd(kAdDailyBonus, [this] { SendUse(true); });
        },
        nullptr);
}

void BonusRouletteFlow::OnCompleteBonusTicket() {
    // Set before the callbacks, so the buttons are chosen for a wheel that is already spinning.
    isSpin = true;
    if (onRefreshButtons) onRefreshButtons();
    if (onUseComplete) onUseComplete();
}

void BonusRouletteFlow::EnterStage(Stage stage) {
    // The angle functions take the time since their stage began, so the clock restarts here and
    // any overshoot of the previous stage is dropped.
    elapsed_ = 0;
    stage_ = stage;
    if (onStage) onStage(stage);
}

void BonusRouletteFlow::OnClickTestSpine(int slot) {
    if (isSpin || isReward || slot < 0 || slot >= static_cast<int>(rowRewards.size())) return;
    isSpin = isTest = true;
    std::vector<std::string> rewards{rowRewards[static_cast<std::size_t>(slot)]};
    // A booster slot pays out three fixed boosters, while the landing is still searched with the
    // slot's own reward string.
    if (rewards.front().find("BOOSTER") != std::string::npos)
        rewards = {"BOOSTER:BST_012*1", "BOOSTER:BST_010*1", "BOOSTER:BST_011*1"};
    RouletteRun(rowRewards[static_cast<std::size_t>(slot)], rewards);
}

void BonusRouletteFlow::RouletteRun(const std::string& rewardSpin, const std::vector<std::string>& rewards) {
    isSpin = true;
    addResult = rewards;
    const std::optional<int> landing = RouletteLandingIndex(rowRewards, rewardSpin);
    if (!landing) {
        Platform::Log::Error("UIBonus : no slot carries the reward " + rewardSpin);
        // Finished on the next frame, after the request's completion has run.
        elapsed_ = kLandingPause;
        stage_ = Stage::Pause;
        return;
    }
    rewardIndex = landing_ = *landing;
    // The acceleration starts from the resting angle, within one turn.
    startAngle_ = std::fmod(angle, 360.0f);
    // fmod keeps the sign of its input: 750 becomes 30, but -30 stays -30 and needs a full turn
    // added to become 330.
    if (startAngle_ < 0) startAngle_ += 360;
    angle = startAngle_;
    EnterStage(Stage::Accelerate);
}

// The order matters. The stage goes idle first, so an onFinish that calls Open keeps its new
// wobble. isSpin stays true during onFinish, which blocks taps, and is cleared before the buttons
// are chosen again.
void BonusRouletteFlow::Finish() {
    stage_ = Stage::Idle;
    if (onFinish) onFinish();
    isSpin = false;
    if (onRefreshButtons) onRefreshButtons();
}

void BonusRouletteFlow::OnRewardOK() {
    if (RouletteSwitchesToSuper(bonusType, isSpin, isTest, BonusTicketState::FromGameData())) Open(BonusMode::SUPER_BONUS);
}

// Advances at most one stage per call. The frame that passes a limit still sets the angle of the
// old stage, and the next call begins the new one.
void BonusRouletteFlow::Step(float frameTime) {
    if (stage_ == Stage::Idle) return;
    elapsed_ += frameTime;
    switch (stage_) {
        case Stage::Idle: return;
        case Stage::Wobble:
            angle = RouletteWobbleAngle(startRotationY, startRotationTime, elapsed_);
            // Ends without Finish, because the wobble has no reward to announce.
            if (elapsed_ >= startRotationTime) stage_ = Stage::Idle;
            return;
        case Stage::Accelerate:
            angle = RouletteAccelerationAngle(startAngle_, elapsed_);
            if (elapsed_ >= kSpinAccelerationTime) EnterStage(Stage::Decelerate);
            return;
        case Stage::Decelerate:
            angle = RouletteDecelerationAngle(landing_, elapsed_);
            if (elapsed_ >= kSpinDecelerationTime) EnterStage(Stage::Pause);
            return;
        case Stage::Pause:
            if (elapsed_ >= kLandingPause) Finish();
            return;
    }
}

}  // namespace Brindle
