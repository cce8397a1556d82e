#include "ui/TextMeshInfo.h"

namespace Brindle {

std::vector<CharacterQuad> LayoutCharacters(std::string_view text, bool richText, float emSize) {
    std::vector<CharacterQuad> out;
    float x = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (richText && text[i] == '<') {
            const auto close = text.find('>', i);
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const float advance = (length >= 3 ? 1.0f : 0.5f) * emSize;
        const bool blank = text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r';
        if (!blank) {
            CharacterQuad q;
            q.baseline = 0;
            q.top = 0.8f * emSize;
            q.bottom = -0.2f * emSize;
            q.vertices = {Platform::Vector2{x, q.bottom}, Platform::Vector2{x, q.top},
                          Platform::Vector2{x + advance, q.top}, Platform::Vector2{x + advance, q.bottom}};
            out.push_back(q);
        }
        x += advance;
        i += length;
    }
    return out;
}

TextMeshStyle& TextMeshStyle::Of(Platform::GameObject& object) {
    if (auto* style = object.GetComponent<TextMeshStyle>()) return *style;
    return *object.AddComponent<TextMeshStyle>();
}

}  // namespace Brindle
