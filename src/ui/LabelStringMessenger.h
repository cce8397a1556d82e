#pragma once
// Sets several world labels at once and greys the first one while the board fades between turns.
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/RenderData.h"

namespace Brindle {

class LabelStringMessenger : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<Platform::TextRenderer>> txtTargets;
    Platform::Color colorTextSaturation{0.65f, 0.65f, 0.65f, 1};
    Platform::Color colorWhite = Platform::Color::white();

    // Target i takes texts[i]; targets beyond the list keep their text.
    void MSG_ChangeText(const std::vector<std::string>& texts);
    // The first target's colour, from colorTextSaturation (0) to colorWhite (1); clamped.
    void SetTextSaturation(float saturationValue);
};

}  // namespace Brindle
