#pragma once
// The turn clock's bar: a progress bar running 1 to 0 that fills towards the side on turn with
// that side's sprite, the two turn icons and labels, and the four effects on the bar's edge.
#include <array>
#include <memory>

#include "match/InGameScreen.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "ui/UIEffect.h"

namespace Brindle {

class UIGameTimer : public Platform::Behaviour {
public:
    enum class FillDirection { LeftToRight, RightToLeft };

    Platform::Ref<Platform::Slider> sldTimer;
    Platform::Ref<Platform::Image> imgTimer;
    std::array<std::shared_ptr<const Platform::Sprite>, 2> timerSprites;  // mine, the opponent's
    Platform::Ref<Platform::GameObject> objMyTurnIcon, objEnemyTurnIcon;
    Platform::Ref<Platform::Label> txtMyTurn, txtEnemyTurn;
    Platform::Ref<UIEffect> effMyTimer, effEnemyTimer, effMyTimerLast, effEnemyTimerLast;
    FillDirection direction = FillDirection::LeftToRight;

    // Builds the bar, its fill, icons, labels and effects under parent.
    static UIGameTimer* Create(Platform::GameObject& parent);

    // First showing: no turn marks, an empty bar, the captions in the player's language.
    void SetUp();
    void SetValue(float value);
    float value() const { return sldTimer ? sldTimer->value() : 0; }
    // The bar's look for the side on turn: direction, sprite, that side's icon and label.
    void SetSide(int turn);
    UIEffect* Effect(ClockEffect effect) const;
    void SetEffect(ClockEffect effect, bool on);
    void PlaceEffect(ClockEffect effect, float x);
    void AllEffectsOff();

private:
    Platform::Routine TurnIconTransformProcess();
};

}  // namespace Brindle
