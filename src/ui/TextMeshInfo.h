#pragma once
// What a text's drawn mesh looks like before the backend fills in real glyph shapes: one quad per
// visible character on a single line, and the per-label settings (spacing, outline) that the
// language widgets change. The widget set's labels carry none of this, so it lives here.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace Brindle {

struct CharacterQuad {
    // Corners bottom-left, top-left, top-right, bottom-right, in the label's local units.
    std::array<Platform::Vector2, 4> vertices;
    float top = 0, bottom = 0, baseline = 0;
};

// Lays the visible characters of a text (rich-text tags removed, white space skipped) out on one
// line: wide scripts (three UTF-8 bytes or more) one em wide, others half an em; ascent 0.8 em above
// the baseline at 0 and descent 0.2 em below it.
std::vector<CharacterQuad> LayoutCharacters(std::string_view text, bool richText, float emSize);

// Per-label text settings read by the drawing backend.
class TextMeshStyle : public Platform::Component {
public:
    float characterSpacing = 0;
    bool hasOutline = false;
    std::array<std::uint8_t, 4> outlineColor{0, 0, 0, 255};  // RGBA, 8 bits each
    float outlineWidth = 0;
    std::vector<CharacterQuad> characters;  // the mesh after the last correction

    // The style component of the object, added on first use.
    static TextMeshStyle& Of(Platform::GameObject& object);
};

}  // namespace Brindle
