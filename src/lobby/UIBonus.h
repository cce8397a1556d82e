#pragma once
// The bonus roulette page: an eight-slot wheel on which the player spends a daily or a super bonus
// ticket. The server decides the reward; the wheel shows it. The page hides the lobby root while it
// shows, takes the back key itself and stays loaded once made. Its requests, landing and wheel angle
// are BonusRouletteFlow's, the offer table BonusRouletteRules'; the page draws them.
//
//   UIBonus::Get()->Open(BonusMode::DAILY_BONUS);        // from the shop page's bonus entries
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/DailyBonusData.h"
#include "data/RewardData.h"
#include "lobby/BonusRouletteFlow.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Resources.h"
#include "platform/render/Animator.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class TweenScale;
class UITimer;
class UIBonusTitleBulbs;
class UIBonusBulbBox;

// One slot of the wheel: the reward's icon and amount on a background by kind.
class UIBonusReward : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Image> imgBackground, imgBlur, imgReward, imgAmountBackground;
    Platform::Ref<Platform::Label> textAmount;
    std::array<std::shared_ptr<const Platform::Sprite>, 3> spriteBackgrounds;  // 0 gold, 1 energy, 2 other
    // Without art, the background's tint by the same kinds.
    std::array<Platform::Color, 3> backgroundColors{{{0.95f, 0.7f, 0.2f, 1}, {0.3f, 0.75f, 0.95f, 1}, {0.8f, 0.45f, 0.9f, 1}}};

    void SetReward(const RewardData& reward);
};

// One chance bar: a percent label that scales open.
class UIBonusRewardBar : public Platform::Behaviour {
public:
    Platform::Ref<Platform::GameObject> objPer;
    Platform::Ref<Platform::Label> textPer;
    Platform::Ref<TweenScale> tweenScale;

    void SetReward(int percent);
    void ShowPerUI(bool show);
    void Hide();
};

class UIBonus : public Platform::Behaviour {
public:
    using BONUS_TYPE = BonusMode;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UIBonus";
    static constexpr int kSlots = kRouletteSlots;
    static UIBonus* instance;
    // Made on first use under the lobby root and then kept.
    static UIBonus* Get();

    std::vector<Platform::Ref<Platform::GameObject>> arrDailyBonus, arrSuperBonus;
    Platform::Ref<Platform::GameObject> objRoulette;
    std::vector<Platform::Ref<Platform::Image>> imgRouletteBakground;
    std::array<std::shared_ptr<const Platform::Sprite>, 2> sprRouletteBakground;
    std::array<Platform::Color, 2> rouletteBackgroundColors{{{0.55f, 0.2f, 0.45f, 1}, {0.2f, 0.3f, 0.6f, 1}}};
    std::array<Platform::Ref<UIBonusReward>, kSlots> uiBonusRewards;
    std::array<Platform::Ref<Platform::Label>, 2> textSuperBonusInfos;
    Platform::Ref<Platform::SkeletonGraphic> skelRouletteTop, skelDailyGhost, skelSuperGhost;
    Platform::Ref<Platform::Button> btnBack, btnSpin, btnAD, btnPurchase, btnRewardInfo, btnRewardClear, btnTestSpine;
    Platform::Ref<Platform::Label> textSpin, textPrice, textAD, textCurrencySymbol, textMeshTicketCount, textReady;
    Platform::Ref<Platform::GameObject> trmWaiting, trmReady;
    Platform::Ref<UITimer> uiLeftTimer;
    std::array<Platform::Ref<UIBonusRewardBar>, kSlots> arrRewardBar;
    Platform::Ref<UIBonusTitleBulbs> dailyTitleBulb;
    Platform::Ref<UIBonusBulbBox> bulbBox, bulbBigBox;
    Platform::Ref<Platform::GameObject> fxDailyBonus, fxSuperBonus, effOpenBlue, effOpenOrange, effOpenYellow;
    Platform::Ref<Platform::Image> imgBgPattern;
    Platform::Ref<Platform::ScrollRect> scrollView;
    Platform::Ref<Platform::Animator> aniPin;  // triggers "Start" and "End"

    // The requests, landing and wheel; bonusType, isSpin, isReward, rewardIndex, addResult,
    // dailyBonusADCount, isTest and the wobble's startRotationY / startRotationTime live there.
    BonusRouletteFlow flow;
    std::vector<std::shared_ptr<const DailyBonusData>> bonusDataList;
    Platform::RoutineHandle coUpdatePaymentText;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Open(BONUS_TYPE mode);
    void OpenSuper() { Open(BONUS_TYPE::SUPER_BONUS); }
    void RouletteRun(const std::string& rewardSpin, const std::vector<std::string>& addResult);
    void PlayADSuccess() { flow.PlayADSuccess(); }
    int GetDailyBonusADCount() const { return flow.dailyBonusADCount; }
    void RefreshButtonData();

    void OnClickSpine();
    void OnClickAD();
    void OnClickRewardInfo();
    void OnClickRewardClear();
    void OnClickBack();
    void OnClickTestSpine();

    void BulbOpen();
    void BulbSpin();
    void BuilbReward();

    static void Build(Platform::GameObject& root);
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());

private:
    void OnFinish();
    // The reward popup's OK: a daily page with nothing left opens in super mode.
    void OnRewardOK();
    void OnStage(BonusRouletteFlow::Stage stage);
    void OnUseComplete();
    void ShowSpinEffect();
    void HideResultEffects();
    Platform::Routine CoUpdatePaymentText();
    Platform::Routine RouletteTopProcess();

    bool resetRefreshSent_ = false;  // the purchase limit's reset has been asked of the server once
};

}  // namespace Brindle
