#pragma once
// Outline of a label's glyphs: drawing data only.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace Brindle {

class UIOutline : public Platform::Component {
public:
    Platform::Color effectColor{0, 0, 0, 0.5f};
    Platform::Vector2 effectDistance{1, -1};
};

}  // namespace Brindle
