#pragma once
// Moves a label once, when it starts, by the style of the current language.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UITextLocalizing : public Platform::Behaviour {
public:
    enum class TextSystemLanguage { Korean = 0, Japanese = 1, English = 2, ChineseTraditional = 3 };
    struct TextStyle {
        TextSystemLanguage lang = TextSystemLanguage::English;
        Platform::Vector3 move;  // added to the label's local position
    };

    Platform::Ref<Platform::Label> text;
    std::vector<TextStyle> lstStyle;

    void Start() override;
};

}  // namespace Brindle
