#pragma once
// Labels with SDL_ttf: rich-text runs laid out in lines (wrapped to a width), one texture per piece
// of a line in one style, cached by text and style and dropped once unused for a while.
// Fonts: DejaVu Sans for Latin text, Nanum Gothic for text with Hangul.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Brindle::Platform::Sdl {

// A ring of the given colour around a text's glyphs, px pixels wide (0: none).
struct TextOutline {
    Color color{0, 0, 0, 1};
    int px = 0;
};

class TextDrawer {
public:
    struct Piece {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, width = 0, height = 0;  // from the layout's top-left
        float alpha = 1;                         // the run's own alpha
    };
    struct Layout {
        std::vector<Piece> pieces;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    enum class Align { Left, Center, Right };
    using Outline = TextOutline;

    explicit TextDrawer(SDL_Renderer* renderer);
    ~TextDrawer();
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;

    bool ready() const { return ready_; }
    // base: the label's colour (its alpha is applied when drawing); scale: pixels per font unit;
    // wrapWidth: pixels, 0 for no wrapping. The outline's pieces come first, so that the glyphs are
    // drawn over them. Null when no font could be opened.
    const Layout* Get(std::string_view text, Color base, int fontSize, float scale, bool richText, int wrapWidth,
                      Align align, Outline outline = {});
    void EndFrame();
    std::size_t size() const { return cache_.size(); }

    static bool HasHangul(std::string_view text);

private:
    TTF_Font* Font(bool hangul, bool bold, int px);
    Layout Build(std::string_view text, Color base, int fontSize, float scale, bool richText, int wrapWidth,
                 Align align, Outline outline);
    void Release(Layout& layout);

    SDL_Renderer* renderer_;
    bool ready_ = false;
    std::map<std::string, TTF_Font*> fonts_;
    std::map<std::string, Layout> cache_;
    std::uint64_t frame_ = 0;
};

}  // namespace Brindle::Platform::Sdl
