/*
 * Writes a list of texts into world labels and blends the first label's colour between two set
 * colours.
 */
#include "ui/LabelStringMessenger.h"

namespace Brindle {

void LabelStringMessenger::MSG_ChangeText(const std::vector<std::string>& texts) {
    // Stops at the shorter list; an empty target still uses up its text.
    for (std::size_t i = 0; i < txtTargets.size() && i < texts.size(); ++i)
        if (auto* target = txtTargets[i].get()) target->text = texts[i];
}

void LabelStringMessenger::SetTextSaturation(float saturationValue) {
    if (txtTargets.empty() || !txtTargets.front()) return;
    txtTargets.front()->color = Platform::Color::Lerp(colorTextSaturation, colorWhite, Platform::Clamp01(saturationValue));
}

}  // namespace Brindle
