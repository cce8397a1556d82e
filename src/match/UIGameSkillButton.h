#pragma once
// One skill button of the in-game display, in an available or a used look. The copies above the
// board covers play the skill-in-use motion; the local hammer button plays the hammer's hit.
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "ui/UIEffect.h"

namespace Brindle {

class UIGameSkillButton : public Platform::Behaviour {
public:
    static constexpr float SIZE = 72, ICON_SIZE = 48;  // canvas units
    Platform::Ref<Platform::Button> button;
    Platform::Ref<Platform::Image> imgBackground_On, imgBackground_Off;
    Platform::Ref<Platform::Image> imgIcon_On, imgIcon_Off;
    Platform::Ref<UIEffect> effIdle;
    Platform::Ref<UIEffect> effHit;
    Platform::Ref<Platform::GameObject> objEffImg;
    Platform::Ref<Platform::Image> imgEff_On1, imgEff_On2;
    int skillIndex = 0;
    bool isActiving = false;

    // Closes the hammer panel of a skill slot once the hit has played. Unset: the match's display.
    std::function<void(int skillIndex)> hideSkillInfo;

    // Builds the button with its looks, effects and flash images under parent.
    static UIGameSkillButton* Create(Platform::GameObject& parent, const std::string& name);

    void OnEnable() override;

    void AddListener(std::function<void()> action);
    void SetSkillIcon(const std::string& skill, bool isEnemySkill);
    void SetActiveButton(bool isActive);
    bool IsActive() const;
    void StartIdleEffect();
    void StopIdleEffect();
    void StartActiveMotion();
    void StopActiveMotion() { isActiving = false; }
    void StartHammerHitEffect(int skillIndex);
    // A forced stop: the hit ends and its flash images are hidden.
    void HideEffectImages();

private:
    Platform::Routine ActiveMotionProcess();
    Platform::Routine HammerHitEffectProcess();
    void SetScale(float s);
    void SetY(float y);
    bool firstShown_ = false;
};

}  // namespace Brindle
