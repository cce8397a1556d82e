#pragma once
// One side's booster gauge: the booster's icon on its grade card, an energy bar with the current
// energy and the energy needed. Energy changes can animate the bar; a full gauge runs its effect.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/render/Animator.h"
#include "platform/ui/Widgets.h"
#include "ui/UIEffect.h"

namespace Brindle {

class UIGameBoosterButton : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Image> imgBoosterGauge;
    Platform::Ref<Platform::Image> imgBoosterIcon, imgBoosterCard;
    Platform::Ref<Platform::Label> txtBoosterNow, txtBoosterMax;
    Platform::Ref<Platform::GameObject> objAddBooster;
    Platform::Ref<Platform::Animator> animatorMyBooster;  // may be absent
    Platform::Ref<UIEffect> effAddBooster, effBoosterGauge, effBoosterGaugeMax;
    int nowBooster = 0;
    int maxBooster = 0;
    Platform::RoutineHandle mCoroutine;
    static constexpr int GAUGE_WIDTH = 126;
    static constexpr int GAUGE_HEIGHT = 38;
    int comingEffectNum = 0;
    Platform::RoutineHandle boosterAnimationProcess;
    float scale = 1.5f;
    float totalSec = 0.1f;
    float startTime = 0, endTime = 0, timeRate = 0;

    // Builds the gauge with its bar, icon, card, labels, mark and effects under parent.
    static UIGameBoosterButton* Create(Platform::GameObject& parent, const std::string& name);

    void Init(const std::string& boosterID, bool isMy);
    void SetBooster(int boosterEnergy, bool isAnimation, bool isRefresh);
    void SetBoosterMax(int max);
    void SetBoosterMaxIncDec(int sourNum, int destNum);
    void PlayAnimMaxNumber();
    void UpdateMaxNumber();
    void PlayAnimShow();
    void PlayAnimHide();
    void StartAddBoosterAnimation();
    void PlusComingEffectNum() { ++comingEffectNum; }
    void MinusComingEffectNum() { --comingEffectNum; }
    float GetBoosterGagueValue(float value) const;
    static int GetIntLerp(int start, int end, float value);

    // The bar's width for an energy value.
    float GaugeWidth(int energy) const;
    float gaugeWidth() const;

private:
    Platform::Routine ChargeBoosterAnimationProcess(float before, float after, int from, int to);
    Platform::Routine AddBoosterAnimationProcess();
    void SetGaugeWidth(float width);
};

}  // namespace Brindle
