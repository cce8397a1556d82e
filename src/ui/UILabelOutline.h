#pragma once
// Gives the label on its object an outline when it starts.
#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UILabelOutline : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Label> txtOutline;
    float outlineWidth = 0.2f;
    Platform::Color colorOutline = Platform::Color::black();

    void Start() override;
};

}  // namespace Brindle
