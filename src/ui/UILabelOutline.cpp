/*
 * Copies the outline settings into the label's TextMeshStyle once, at start; later changes to the
 * fields are not carried over.
 */
#include "ui/UILabelOutline.h"

#include <cmath>

#include "ui/TextMeshInfo.h"

namespace Brindle {

namespace {
// Clamping first keeps the result within a byte; 0.5 gives 127.5, rounded to 128.
std::uint8_t Byte(float channel) { return static_cast<std::uint8_t>(std::lround(Platform::Clamp01(channel) * 255.0f)); }
}  // namespace

void UILabelOutline::Start() {
    txtOutline = gameObject().GetComponent<Platform::Label>();
    if (!txtOutline) return;
    TextMeshStyle& style = TextMeshStyle::Of(gameObject());
    style.hasOutline = true;
    style.outlineColor = {Byte(colorOutline.r), Byte(colorOutline.g), Byte(colorOutline.b), Byte(colorOutline.a)};
    style.outlineWidth = outlineWidth;
}

}  // namespace Brindle
