#pragma once
// The large booster character over the covered board while a booster fires: the booster's own
// effect, a caption when the local player has to act, and a few booster-specific reactions.
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "rules/BoardBlockData.h"
#include "ui/BoosterCharacterView.h"
#include "ui/UIEffect.h"

namespace Brindle {

// Keeps an effect on a named bone of a character's skeleton.
class BoneFollowerGraphic : public Platform::Behaviour {
public:
    Platform::Ref<BoosterCharacterView> skeletonGraphic;
    std::string boneName;
};

class UIGameBoosterCharacter : public Platform::Behaviour {
public:
    static constexpr int UI_EFFECT_COUNT = 9;
    static constexpr int JUNGLE_GEM_EFFECT_COUNT = 3;

    Platform::Ref<BoosterCharacterView> uiChar;
    std::vector<Platform::Ref<UIEffect>> uiEffects;
    Platform::Ref<Platform::Label> txtBoosterInfo;
    Platform::Ref<Platform::GameObject> objBoosterInfo;
    Platform::Ref<Platform::GameObject> objBoomPandaDropPos;
    std::vector<Platform::Ref<UIEffect>> jungleGemUIEffects;
    std::string boostarId;
    Platform::Ref<BoneFollowerGraphic> boneFollowerGraphic;

    // Builds the character with its effects (the Fairy's with one particle per colour, the
    // Proferret spark with its "Fx_Spark_01" child), caption and drop marker under parent.
    static UIGameBoosterCharacter* Create(Platform::GameObject& parent);

    void Show(const std::string& boosterId, int turn);
    void PlayReaction();
    void Hide();
    void ShowFairyEffect(BrindleCore::BoardBlockData::BLOCK_COLOR blockColor);
    void ProfertBoomAnim();
};

}  // namespace Brindle
