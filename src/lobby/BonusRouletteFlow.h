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

    // After every use request's reply (the offer is chosen again) and at the end of a spin.
    Action onRefreshButtons;
    // After the landing and its half-second pause, with addResult kept.
    Action onFinish;

    // Mode, rows from the resource table, landing 0, and the opening wobble.
    void Open(BonusMode mode);
    // The spin and purchase buttons; the advert button. Ignored while spinning or showing the bars.
    void OnClickSpine();
    void OnClickAD();
    // From the use reply: spins to the first slot that carries rewardSpin; one that matches no slot
    // is logged and the landing skipped, so the wheel never shows another reward than the popup.
    void RouletteRun(const std::string& rewardSpin, const std::vector<std::string>& rewards);
    void PlayADSuccess() { --dailyBonusADCount; }
    // The reward popup's OK: a daily page with nothing left turns into super mode.
    void OnRewardOK();
    void Step(float frameTime);

    enum class Stage { Idle, Wobble, Accelerate, Decelerate, Pause };
    Stage stage() const { return stage_; }

private:
    void SendUse();
    void OnCompleteBonusTicket();
    void Finish();

    Stage stage_ = Stage::Idle;
    float elapsed_ = 0, startAngle_ = 0;
    int landing_ = 0;
};

}  // namespace Brindle
