#pragma once
// The local player's use-booster button over the booster area: it comes up once the gauge holds
// the booster's cost (the area's animator parameter "IS_DISAPPEAR" is true while it is up), shows
// the booster character looping its active or inactive look, and goes when the energy changes.
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/render/Animator.h"
#include "platform/ui/Widgets.h"
#include "ui/BoosterCharacterView.h"
#include "ui/UIEffect.h"

namespace Brindle {

class UIGameBoosterButton;

class UIGameUseBooster : public Platform::Behaviour {
public:
    static constexpr float SIZE = 136;  // the button, canvas units
    static constexpr float APPEAR_DELAY_SEC = 0.135f, EFFECT_IN_SEC = 0.5f, SETTLE_SEC = 0.5f;

    Platform::Ref<Platform::Animator> animatorMyBooster;
    Platform::Ref<Platform::Button> btnUseBooster;
    Platform::Ref<Platform::Label> txtUseBooster;
    Platform::Ref<BoosterCharacterView> boosterBtnCharacter;
    Platform::Ref<Platform::Image> imgBoosterIcon, imgBoosterCard;
    Platform::Ref<UIEffect> effBoosterButtonIn, effBoosterButtonOut;
    Platform::Ref<Platform::GameObject> objBoosterActiveEffectBody;
    // The local gauge that shows again once the booster is used.
    Platform::Ref<UIGameBoosterButton> myGauge;
    // Whether the local player is on turn. Unset: the match controller's answer.
    std::function<bool()> isMyTurn;
    std::function<void(const std::string& sound)> playSound;

    // Builds the area with its hidden button, character, icon, card and effects under parent.
    static UIGameUseBooster* Create(Platform::GameObject& parent);

    void Init(const std::string& boosterId);
    // The gauge's energy: at the booster's cost the button comes up; otherwise it goes.
    void SetEnergy(int energy, int cost, const std::string& boosterId);
    void SetBoosterBtnActivation(bool isActive);
    void UseMyBooster_Motion();
    void HideButton();
    bool IsButtonShown() const;

private:
    Platform::Routine BoosterBtnAppear();
    bool MyTurn() const;
};

}  // namespace Brindle
