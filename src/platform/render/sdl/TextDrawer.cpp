/*
 * Turns a label into positioned textures and keeps them for reuse. Get looks a layout up by text
 * and style and has Build make it on a miss: the text is parsed into styled runs, split into
 * chunks at spaces, wrapped into lines, measured, then rendered piece by piece. EndFrame advances
 * the frame count that ages the layouts and frees the stale ones. Fonts are opened on demand and
 * stay open until the destructor.
 */
#include "platform/render/sdl/TextDrawer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/Utf8.h"
#include "platform/engine/Log.h"
#include "platform/render/sdl/RichText.h"

namespace Brindle::Platform::Sdl {
namespace {

constexpr std::uint64_t kKeepFrames = 300;  // a layout unused this long is freed
constexpr std::size_t kMaxLayouts = 4000;

// Falls back from bold to the regular face of the same family, then from Hangul to Latin; an empty
// result means that no listed file exists.
std::string FontFile(bool hangul, bool bold) {
    static const char* kLatin[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    static const char* kHangul[] = {"/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
                                    "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"};
    const char* const* set = hangul ? kHangul : kLatin;
    if (std::filesystem::exists(set[bold ? 1 : 0])) return set[bold ? 1 : 0];
    if (std::filesystem::exists(set[0])) return set[0];
    return hangul ? FontFile(false, bold) : std::string{};
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Pieces of one run split after each space, so that lines can break there.
std::vector<std::string> Chunks(const std::string& text) {
    // A chunk keeps all the spaces after its word, so "a  b c" gives "a  ", "b " and "c", and
    // joining the chunks restores the text.
    std::vector<std::string> out;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        cur += text[i];
        if (text[i] == ' ' && (i + 1 == text.size() || text[i + 1] != ' ')) {
            out.push_back(std::move(cur));
            cur.clear();
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

}  // namespace

TextDrawer::TextDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    ready_ = true;
}

// The textures belong to the renderer, so it must outlive this object. Fonts have to be closed
// before TTF_Quit.
TextDrawer::~TextDrawer() {
    for (auto& [key, layout] : cache_) Release(layout);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

bool TextDrawer::HasHangul(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Base::Utf8Step step = Base::DecodeUtf8At(text, i);
        const char32_t cp = step.codePoint;
        // Hangul syllables, jamo and compatibility jamo. One such character switches the whole
        // label to the Hangul font.
        if ((cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F))
            return true;
        i += step.length;
    }
    return false;
}

TTF_Font* TextDrawer::Font(bool hangul, bool bold, int px) {
    const std::string file = FontFile(hangul, bold);
    // Keyed by the file found, not the style asked for, so a bold request that fell back shares
    // the regular font.
    const std::string key = file + "#" + std::to_string(px);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), px);
    if (!font) Log::Error("text: no font " + (file.empty() ? std::string("installed") : file) + ": " + TTF_GetError());
    // A failed open is stored as null too, so it is tried and logged once per file and size.
    fonts_[key] = font;
    return font;
}

// Pieces don't free their textures themselves, so this must run before a layout is erased.
void TextDrawer::Release(Layout& layout) {
    for (auto& p : layout.pieces)
        if (p.texture) SDL_DestroyTexture(p.texture);
    layout.pieces.clear();
}

// The pointer stays good until its entry is evicted, which EndFrame or a later Get on a full cache
// may do, so use it at once instead of keeping it.
const TextDrawer::Layout* TextDrawer::Get(std::string_view text, Color base, int fontSize, float scale,
                                          bool richText, int wrapWidth, Align align, Outline outline) {
    outline.px = std::clamp(outline.px, 0, 16);
    if (!ready_ || text.empty()) return nullptr;
    std::string key(text);
    key += '\x1f';
    // The base alpha is left out because it is applied when drawing: a fading label keeps one
    // layout.
    key += std::to_string(Byte(base.r)) + "," + std::to_string(Byte(base.g)) + "," + std::to_string(Byte(base.b));
    // The scale counts in hundredths, so 1.001 and 1.004 share the layout built first.
    key += "|" + std::to_string(fontSize) + "|" + std::to_string(std::lround(scale * 100)) + "|" +
           (richText ? "r" : "p") + std::to_string(wrapWidth) + "|" + std::to_string(static_cast<int>(align));
    if (outline.px > 0)
        key += "|o" + std::to_string(outline.px) + ":" + std::to_string(Byte(outline.color.r)) + "," +
               std::to_string(Byte(outline.color.g)) + "," + std::to_string(Byte(outline.color.b)) + "," +
               std::to_string(Byte(outline.color.a));
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        // Sweeping before the insertion means that the new layout can't be evicted by it.
        if (cache_.size() >= kMaxLayouts) EndFrame();
        it = cache_.emplace(std::move(key), Build(text, base, fontSize, scale, richText, wrapWidth, align, outline)).first;
    }
    // Stamps new layouts as well as found ones; left at 0, a new one would look stale once frame_
    // passes kKeepFrames.
    it->second.lastUsed = frame_;
    return &it->second;
}

void TextDrawer::EndFrame() {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Over the limit, entries go in key order whatever their age, until the count is back at
        // kMaxLayouts.
        if (frame_ - it->second.lastUsed > kKeepFrames || cache_.size() > kMaxLayouts) {
            Release(it->second);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

TextDrawer::Layout TextDrawer::Build(std::string_view text, Color base, int fontSize, float scale, bool richText,
                                     int wrapWidth, Align align, Outline outline) {
    Layout layout;
    const bool hangul = HasHangul(text);
    // Font units to pixels: size 20 at scale 1.5 opens at 30. The clamp keeps extreme scales
    // within 4 to 400.
    auto px = [&](int size) { return std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * scale)), 4, 400); };
    TTF_Font* baseFont = Font(hangul, false, px(fontSize));
    // The layout returned has no pieces and no size, and Get caches it like any other.
    if (!baseFont) return layout;

    struct Segment {
        std::string text;
        const TextRun* run;
        TTF_Font* font;
        int width;
    };
    struct Line {
        std::vector<Segment> segments;
        int width = 0, ascent = 0, height = 0;
    };
    std::vector<Line> lines;
    // Segments point at the runs in here, so it must live, unchanged, until rendering ends. Alpha
    // is 1 because the label's own is applied later.
    const auto parsed = ParseRichText(text, Color{base.r, base.g, base.b, 1}, fontSize, richText);

    auto measure = [](TTF_Font* f, const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, s.c_str(), &w, &h);
        return w;
    };
    for (const RichLine& rich : parsed) {
        lines.emplace_back();
        for (const TextRun& run : rich) {
            TTF_Font* font = Font(hangul, run.bold, px(run.size));
            if (!font) continue;
            for (std::string& chunk : Chunks(run.text)) {
                Line* line = &lines.back();
                int w = measure(font, chunk);
                // A line that is still empty takes any chunk, so a word wider than wrapWidth
                // overflows on its own line and is not split.
                if (wrapWidth > 0 && line->width > 0 && line->width + w > wrapWidth) {
                    std::string trimmed = chunk;
                    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
                    // Spaces at the end may hang over the limit: with 100 allowed and 60 used, a
                    // chunk of 44 that is 38 without its space still fits.
                    if (line->width + measure(font, trimmed) > wrapWidth) {
                        lines.emplace_back();
                        line = &lines.back();
                    }
                }
                // Chunks of one run on one line merge into a single texture. The joined text is
                // measured again because kerning can make it differ from the sum of its parts.
                if (!line->segments.empty() && line->segments.back().run == &run) {
                    line->segments.back().text += chunk;
                    line->segments.back().width = measure(font, line->segments.back().text);
                } else {
                    line->segments.push_back({std::move(chunk), &run, font, w});
                }
                line->width = 0;
                for (const auto& s : line->segments) line->width += s.width;
            }
        }
    }

    int y = 0;
    for (Line& line : lines) {
        // Trailing spaces take no room at the end of a line.
        if (!line.segments.empty()) {
            Segment& last = line.segments.back();
            while (!last.text.empty() && last.text.back() == ' ') last.text.pop_back();
            // A segment that held only spaces ends up empty with no width, and the rendering loop
            // skips it.
            last.width = last.text.empty() ? 0 : measure(last.font, last.text);
        }
        line.width = 0;
        // Starting from the base font gives a blank line its normal height.
        line.ascent = TTF_FontAscent(baseFont);
        line.height = TTF_FontLineSkip(baseFont);
        for (const auto& s : line.segments) {
            line.width += s.width;
            line.ascent = std::max(line.ascent, TTF_FontAscent(s.font));
            line.height = std::max(line.height, TTF_FontLineSkip(s.font));
        }
        layout.width = std::max(layout.width, line.width);
    }
    std::vector<Piece> rings;  // the outline's pieces, drawn before the glyphs
    const SDL_Color ringColour{Byte(outline.color.r), Byte(outline.color.g), Byte(outline.color.b), 255};
    for (Line& line : lines) {
        // Aligns within the widest line, not within wrapWidth, so all widths must be known first.
        // Centred in 200, a line of 120 starts at 40.
        int x = align == Align::Left ? 0 : align == Align::Center ? (layout.width - line.width) / 2 : layout.width - line.width;
        for (const Segment& s : line.segments) {
            if (s.text.empty()) continue;
            const SDL_Color c{Byte(s.run->color.r), Byte(s.run->color.g), Byte(s.run->color.b), 255};
            SDL_Surface* surface = TTF_RenderUTF8_Blended(s.font, s.text.c_str(), c);
            if (!surface) continue;
            Piece piece;
            piece.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            piece.width = surface->w;
            piece.height = surface->h;
            SDL_FreeSurface(surface);
            if (!piece.texture) continue;
            SDL_SetTextureBlendMode(piece.texture, SDL_BLENDMODE_BLEND);
            piece.x = x;
            // Puts mixed sizes on one baseline: a font with ascent 20 on a line with ascent 30
            // starts 10 lower.
            piece.y = y + line.ascent - TTF_FontAscent(s.font);
            piece.alpha = s.run->color.a;
            layout.pieces.push_back(piece);
            if (outline.px > 0) {
                // The font's outlined glyphs are the ring alone: px wider on every side.
                TTF_SetFontOutline(s.font, outline.px);
                SDL_Surface* ringSurface = TTF_RenderUTF8_Blended(s.font, s.text.c_str(), ringColour);
                // The font is shared through the cache, so an outline left on would alter later
                // measuring and rendering.
                TTF_SetFontOutline(s.font, 0);
                if (ringSurface) {
                    Piece ring;
                    ring.texture = SDL_CreateTextureFromSurface(renderer_, ringSurface);
                    ring.width = ringSurface->w;
                    ring.height = ringSurface->h;
                    SDL_FreeSurface(ringSurface);
                    if (ring.texture) {
                        SDL_SetTextureBlendMode(ring.texture, SDL_BLENDMODE_BLEND);
                        // Moves the larger ring picture up and left by its border, so that it sits
                        // centred on the glyphs.
                        ring.x = piece.x - outline.px;
                        ring.y = piece.y - outline.px;
                        ring.alpha = s.run->color.a * outline.color.a;
                        rings.push_back(ring);
                    }
                }
            }
            x += s.width;
        }
        y += line.height;
    }
    layout.height = y;
    // All rings go before all glyphs, so a piece's ring can't cover its neighbour's letters.
    layout.pieces.insert(layout.pieces.begin(), rings.begin(), rings.end());
    return layout;
}

}  // namespace Brindle::Platform::Sdl
