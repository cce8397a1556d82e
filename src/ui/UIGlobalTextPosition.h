#pragma once
// Placement of a label per language: a shift of its anchored position and a character spacing.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

enum class EGlobalLanguage { Korean = 0, Japanese = 1, English = 2, ChineseTraditional = 3 };

// The language number (GameOptions codes) of a member.
int LanguageCodeOf(EGlobalLanguage language);

struct GlobalLanguageData {
    EGlobalLanguage eGlobalLanguage = EGlobalLanguage::Korean;
    Platform::Vector3 move;  // x and y shift the label
    float characterSpacing = 0;
};

class UIGlobalTextPosition : public Platform::Behaviour {
public:
    std::vector<GlobalLanguageData> arrData;
    Platform::Ref<Platform::Label> textMesh;
    Platform::Vector2 pos;  // the anchored position at creation

    void Awake() override;
    // Applies the current language's entry; nothing without a text manager or an entry.
    void Refrsh();
};

}  // namespace Brindle
