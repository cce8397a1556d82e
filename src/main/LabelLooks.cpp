/*
 * Picks a label's outline from the first source that applies: its text style, its outline
 * component, then the brightness of its own colour. The returned function keeps no state and reads
 * the label's current values each time it is called.
 */
#include "main/LabelLooks.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Widgets.h"
#include "ui/TextMeshInfo.h"
#include "ui/UIOutline.h"

namespace Brindle::Client {

namespace {
// An outline width of the text settings is a share of the glyphs' size; 0 asks for the usual one.
constexpr float kDefaultOutlineShare = 0.2f;
constexpr float kOutlinePerShareAndSize = 0.25f;
constexpr float kLightText = 0.6f;  // luma from which text counts as light
const Platform::Sdl::LabelOutline kReadingRing{{0, 0, 0, 0.6f}, 1.5f};
}  // namespace

Platform::Sdl::LabelOutlineResolver LabelOutlines() {
    return [](const Platform::Label& label) -> std::optional<Platform::Sdl::LabelOutline> {
        const Platform::GameObject& object = label.gameObject();
        if (const auto* style = object.GetComponent<TextMeshStyle>(); style && style->hasOutline) {
            const auto& c = style->outlineColor;
            const float share = style->outlineWidth > 0 ? style->outlineWidth : kDefaultOutlineShare;
            return Platform::Sdl::LabelOutline{{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f},
                                               share * static_cast<float>(label.fontSize) * kOutlinePerShareAndSize};
        }
        if (const auto* outline = object.GetComponent<UIOutline>()) {
            // The larger offset, sign ignored, becomes the width. If both are zero, the brightness
            // test below decides.
            const float width = std::max(std::fabs(outline->effectDistance.x), std::fabs(outline->effectDistance.y));
            if (width > 0) return Platform::Sdl::LabelOutline{outline->effectColor, width};
        }
        const Platform::Color c = label.color;
        // Yellow weighs 0.886 and gets the ring; pure green, at 0.587, does not.
        if (0.299f * c.r + 0.587f * c.g + 0.114f * c.b >= kLightText) return kReadingRing;
        return std::nullopt;
    };
}

}  // namespace Brindle::Client
