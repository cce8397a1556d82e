#pragma once
// The character that runs across the board in the line boosters' shows. Shown for one show and
// hidden at its end; its body's x scale turns it to face the other way.
#include <memory>
#include <string_view>

#include "board/FieldObjects.h"
#include "platform/render/SkeletonAnimation.h"

namespace Brindle {

class BoosterCharacter : public FieldSkeletonCharacter {
public:
    // The identifier that loads the golden skeleton, which has no booster record.
    static constexpr const char* GOLD_PICO_ID = "NONE_RESOURCE_GOLD_PICO";

    Platform::Ref<Platform::GameObject> effPicoRush;
    Platform::Ref<Platform::GameObject> effKuppoRush;
    Platform::Ref<Platform::GameObject> effHipporunShield;
    Platform::Ref<FieldTransformObject> aniBody;
    std::shared_ptr<const Platform::SkeletonData> skelGoldPicoResource;
    Platform::Ref<Platform::GameObject> effPicoLight;   // may be absent
    Platform::Ref<Platform::GameObject> effKuppoLight;  // may be absent

    // The character's own set-up: skeleton character, body, all effects hidden.
    void Init() override;
    // A skeleton that cannot be found leaves the current one in place.
    void LoadBoosterCharacter(std::string_view boosterId);
    using FieldTransformObject::Show;
    void Show(bool isReverseDir);
    void HideAllEffects();
};

// Builds a character: skeleton, body, rush trails, shield and glows (all hidden).
void BuildBoosterCharacter(Platform::GameObject& root);

}  // namespace Brindle
