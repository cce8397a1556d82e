#pragma once
// The bonus roulette's requests and its wheel, apart from the page's widgets: which requests a tap
// sends and in what order (charge then use, use, video then use, super use, purchase then use), the
// server's landing, and the wheel's angle through opening wobble, acceleration and deceleration,
// stepped per frame on the game clock. The page copies `angle` onto its wheel and opens the reward
// popup from `onFinish`. Replies call back into the flow: its owner, like the page, stays for the run.
#include <functional>
#include <string>
#include <vector>

#include "lobby/BonusRouletteRules.h"

namespace Brindle {

class BonusRouletteFlow {
public:
    using Action = std::function<void()>;

    // Rows of the current mode's wheel (reward strings in table order) and what the page shows.
    BonusMode bonusType = BonusMode::DAILY_BONUS;
    std::vector<std::string> rowRewards;
    bool isSpin = false, isReward = false, isTest = false;
    int rewardIndex = 0;
    std::vector<std::string> addResult;
    int dailyBonusADCount = 0;
    float angle = 0;
    float startRotationY = 20, startRotationTime = 1.6f;

    // After every use request's reply (the offer is chosen again), at the end of a spin and after a
    // refresh from the server.
    Action onRefreshButtons;
    // After a use request's reply, once the offer is chosen again.
    Action onUseComplete;
    // After the landing and its half-second pause, with addResult kept.
    Action onFinish;

    enum class Stage { Idle, Wobble, Accelerate, Decelerate, Pause };
    // As a spin enters acceleration, deceleration and the pause after its landing (not for a
    // landing that is skipped).
    std::function<void(Stage)> onStage;

    // Mode, rows from the resource table, landing 0, and the opening wobble.
    void Open(BonusMode mode);
    // The spin and purchase buttons; the advert button. Ignored while spinning or showing the bars.
    void OnClickSpine();
    void OnClickAD();
    // From the use reply: spins to the first slot that carries rewardSpin; one that matches no slot
    // is logged and the landing skipped, so the wheel never shows another reward than the popup.
    void RouletteRun(const std::string& rewardSpin, const std::vector<std::string>& rewards);
    // The developer spin: a random slot, without the server.
    void OnClickTestSpine(int slot);
    void PlayADSuccess() { --dailyBonusADCount; }
    // The reward popup's OK: a daily page with nothing left turns into super mode.
    void OnRewardOK();
    // ToS_REFRESH, then the offer is chosen again: after a use that failed once a payment, a charge
    // or a video had granted its ticket, so that ticket never stays invisible.
    void RefreshFromServer();
    void Step(float frameTime);

    Stage stage() const { return stage_; }
    // The store product of a super ticket for the game code.
    static std::string SuperProductId();

private:
    // The daily use; refreshOnFailure after a charge or a video.
    void SendUse(bool refreshOnFailure);
    void OnPaymentComplete();
    void EnterStage(Stage stage);
    void OnCompleteBonusTicket();
    void Finish();

    Stage stage_ = Stage::Idle;
    float elapsed_ = 0, startAngle_ = 0;
    int landing_ = 0;
};

}  // namespace Brindle
