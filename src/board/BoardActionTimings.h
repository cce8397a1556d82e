#pragma once
// Timings of the booster shows that the scene sets on its editor assets. The defaults are the
// assets' own; the scene may give other values.
#include "platform/engine/Math.h"

namespace Brindle {

struct FairyScriptable {
    float delayTimeAfterCovering = 0.1f;
    float selectDelayTime = 0.13f;  // between two picked cells
    float delayTimeAfterSelect = 0.2f;
    Platform::Vector3 changeScale{1.2f, 1.2f, 1};  // read by nothing
    float changeScaleTime = 0.2f;                   // read by nothing
    float delayTimeAfterChange = 0.2f;
    float delayTimeAfterUncovering = 0.2f;
};

struct SushivScriptable {
    float delayTimeAfterCovering = 0.28f;
    float delayTimeSelectBlock = 0.1f;
    float delayTimeSelectLine = 0.3f;
    float delayTimeAfterEnd = 0.3f;
};

struct ProfertScriptable {
    float delayTimeAfterCovering = 0.7f;
    float delayTime = 0.3f;  // after the character's blast
};

}  // namespace Brindle
