#pragma once
// Presents boosters the player has received. Without the opening show: the booster character with
// its name and count, closing after closeTime. With it: one to three face-down cards dealt and
// flipped one after the other, then possibly the offer to replace a random booster by video (a
// further daily-bonus spin, or a new random booster of the same reward) as often as the player's
// per-grade replace count allows. Close requests are ignored while the show runs.
//
//   popup->NextPopupRandomFlag("DAILY_MISSION", true);
//   popup->Open(UIRewardBooster::REWARD_TYPE::NORMAL, UtilReward::GetParser(reward), true, -1, reward);
//
// Cards: each card's animation state machine has the states "Open1" to "Open3" (fired by triggers of
// the same names); entering one plays the card's keyframe timeline (CardTimeline) that calls
// MovingProcess, ShowCharacterAni and FinishAnimation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/BoosterAssetData.h"
#include "data/RewardData.h"
#include "platform/render/Animator.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "ui/BoosterCharacterView.h"
#include "ui/UIEffect.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

// Keyframes of a card's flip, in seconds after its state began.
struct CardTimeline {
    float moving = 0;         // MovingProcess (dealt cards only: Open2 and Open3)
    float showCharacter = 0;  // ShowCharacterAni
    float finish = 0;         // FinishAnimation
    float length = 0;         // the state's clip
    static CardTimeline Of(const std::string& trigger);
};

class UIRewardBoosterContent : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Label> textName;
    Platform::Ref<BoosterCharacterView> uiBoosterAni;
    Platform::Ref<Platform::Image> imgBoosterBigCard;
    Platform::Ref<Platform::Image> imgQuestion;
    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<UIEffect> uieffectOpen;
    float moveposX = 0;
    Platform::Vector3 tmpVec;

    void Awake() override;
    // False (and the card hidden, with a log line) when the reward names no known booster.
    bool Open(const RewardData& reward, float moveposX);
    void StartAni(const std::string& trigger);
    void Hide() { gameObject().SetActive(false); }

    // Run by the card's animation.
    void ShowCharacterAni();
    void FinishAnimation();
    Platform::Routine MovingProcess();

    static void Build(Platform::GameObject& root);
    static std::shared_ptr<const Platform::AnimatorController> CardController();

private:
    Platform::Routine KeyframeProcess(CardTimeline timeline);
};

class UIRewardBooster : public UIPopupBase {
public:
    using Action = std::function<void()>;
    using UIPopupBase::OnClickClose;
    using UIPopupBase::Open;
    enum class REWARD_TYPE { NORMAL = 0, BONUS = 1 };
    static constexpr const char* RESOURCE_PATH = "UIPopup/UIRewardBooster";
    static constexpr float DEAL_DELAY = 0.25f;
    static constexpr float CARD_INTERVAL = 0.35f;

    static UIRewardBooster* instance;

    Platform::Ref<BoosterCharacterView> uiBooster;
    Platform::Ref<Platform::Image> imgBoosterCard;
    Platform::Ref<Platform::Label> textTitle, textName;
    std::vector<Platform::Ref<UIRewardBoosterContent>> uiRewardBoosterContentList;
    Platform::Ref<Platform::Button> btnAD, btnOK;
    Platform::Ref<Platform::Label> textADCount, textAD, textOK;
    REWARD_TYPE rewardType = REWARD_TYPE::NORMAL;
    std::vector<RewardData> rewardDataList;
    int adCount = 0;
    float closeTime = 4;
    bool isOpeing = false;
    bool isOpenEffect = false;
    bool randomFlag = false;
    std::string protocolName;
    std::shared_ptr<const BoosterAssetData> boosterAssetData;
    std::string openAniType;
    std::vector<float> movingPosList;

    Action onClose() const { return onClose_; }
    void SetonClose(Action action) { onClose_ = std::move(action); }
    const std::string& ramdomResult() const { return ramdomResult_; }
    void SetramdomResult(std::string result) { ramdomResult_ = std::move(result); }

    void Awake() override;  // creation hook
    void OnDestroy() override;

    // Rewards whose icon names no known booster are skipped with a log line; with none left the
    // popup does not open.
    void Open(REWARD_TYPE rewardType, std::vector<RewardData> rewardDataList, bool isOpenEffect, int adCount,
              std::string ramdomResult);
    void NextPopupRandomFlag(std::string protocolName, bool flag);
    bool IsRandomFlag() const { return randomFlag; }

    void OnClickOK() { OnClickClose(); }
    void OnClickAD();
    void OnCompleteSuccess();
    void OnClickClose() override;
    void RefreshADButton();

    static void Build(Platform::GameObject& root);
    // Registers Build under RESOURCE_PATH, so that the screen loads on first use.
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());

private:
    Platform::Routine OpeningProcess();
    Platform::Routine CloseProcess();
    void StartClose();
    Action onClose_;
    std::string ramdomResult_;
};

}  // namespace Brindle
