/*
 * Turns a UTF-8 string into character boxes on one line, advancing a pen position by half an em or
 * a full em per character. It also finds or creates the style component that holds such boxes for
 * a label.
 */
#include "ui/TextMeshInfo.h"

#include "base/Utf8.h"

namespace Brindle {

namespace {
// CJK, kana and Hangul take a full em; Latin and the like half of one.
bool IsWide(char32_t codePoint) { return codePoint >= 0x800; }
}  // namespace

std::vector<CharacterQuad> LayoutCharacters(std::string_view text, bool richText, float emSize) {
    std::vector<CharacterQuad> out;
    float x = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (richText && text[i] == '<') {
            const auto close = text.find('>', i);
            // A '<' with no '>' after it is not a tag and is laid out as an ordinary character.
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        const Base::Utf8Step step = Base::DecodeUtf8At(text, i);
        const float advance = (IsWide(step.codePoint) ? 1.0f : 0.5f) * emSize;
        // Blanks get no quad but still advance the pen: at emSize 20, "A B" puts A at x 0 to 10
        // and B at 20 to 30. A line break also just advances by half an em.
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
        // Moves by whole characters, so i stays on a first byte; the loop ends only if length is
        // at least 1.
        i += step.length;
    }
    return out;
}

TextMeshStyle& TextMeshStyle::Of(Platform::GameObject& object) {
    if (auto* style = object.GetComponent<TextMeshStyle>()) return *style;
    return *object.AddComponent<TextMeshStyle>();
}

}  // namespace Brindle
