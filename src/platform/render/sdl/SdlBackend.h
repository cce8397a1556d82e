#pragma once
// The desktop window: draws the object tree with SDL2, turns window events into engine input.
//
//   auto backend = Sdl::SdlBackend::Open({});         // null (and an error text) without a display
//   Sdl::SdlBackend* window = backend.get();
//   EngineServices services;
//   services.renderer = std::move(backend);
//   Engine engine(std::move(services));
//   engine.RunRealTime([&] { return window->PumpEvents(engine); });
//
// The portrait reference canvas (720 x 1280) is fitted into the window and letterboxed; the engine's
// Screen is that fitted area in pixels, origin bottom-left. World-space renderers are seen by an
// orthographic camera at the origin that shows worldHeight units from the bottom to the top of it.
// Input: the left mouse button is the one touch, Escape the back key, typing goes to the on-screen
// keyboard while one shows (see TouchScreenKeyboard.h) and a click puts it away, hiding or
// minimising the window pauses the application and showing it again resumes it (a window without
// the focus keeps playing), closing the window quits.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/sdl/DrawList.h"
#include "platform/render/sdl/ShapeArt.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Color;
struct SDL_Vertex;
union SDL_Event;

namespace Brindle::Platform {
class Engine;
class Canvas;
class Clipboard;
class Label;
class RenderClip;
}  // namespace Brindle::Platform

namespace Brindle::Platform::Sdl {

// Where the reference canvas sits in a window of the given size: the largest rectangle of the
// canvas's aspect, centred.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Viewport&) const = default;
};
Viewport FitViewport(int windowWidth, int windowHeight, Vector2 reference = {720, 1280});
// A first window size that fits a screen's usable area: the canvas's aspect, at most 90% of the
// usable height and width, never below the smallest window.
struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};
WindowSize FittedWindowSize(int usableWidth, int usableHeight, Vector2 reference = {720, 1280});
// A window pixel as an engine screen position (origin bottom-left of the viewport).
Vector2 WindowToScreen(const Viewport& vp, float windowX, float windowY);

struct Capture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // row by row from the top
    Color At(int x, int y) const;
};
bool SavePng(const Capture& capture, const std::filesystem::path& file);

class TextDrawer;

// The outline a label is drawn with, from settings of layers above the engine; width in the label's
// units (canvas units on a canvas).
struct LabelOutline {
    Color color{0, 0, 0, 1};
    float width = 1;
};
using LabelOutlineResolver = std::function<std::optional<LabelOutline>(const Label&)>;

class SdlBackend final : public RenderBackend {
public:
    static constexpr int kSmallestWidth = 180, kSmallestHeight = 320;  // the window is never smaller
    struct Options {
        std::string title = "brindle";
        int width = 0, height = 0;      // the window's first size (0: fitted to the screen); it can be resized
        bool hidden = false;
        bool software = false;          // software renderer (deterministic pixels for tests)
        bool vsync = true;              // presents in step with the display where the driver offers it
        float worldHeight = 10;         // world units from the bottom of the canvas to its top
        Vector2 reference{720, 1280};
        Color background{0.1f, 0.12f, 0.18f, 1};  // inside the canvas; the bars are black
    };

    // Opens the window, or returns null and says why (no display, no renderer).
    static std::unique_ptr<SdlBackend> Open(const Options& options, std::string* error = nullptr);
    ~SdlBackend() override;

    void Draw(Engine& engine) override;
    void SetKeepAwake(bool awake) override;
    int unchangedFrames() const override { return unchangedFrames_; }
    void WaitForInput(double seconds) override;

    // Takes the window's pending events into the engine; false once the window was closed.
    bool PumpEvents(Engine& engine);
    void HandleEvent(Engine& engine, const SDL_Event& event);

    // Draws a frame of the engine's tree and reads it back before it is shown.
    std::optional<Capture> CaptureFrame(Engine& engine);
    // The width of the label's text on one line in layout units, laid out with the window's fonts;
    // 0 without a font.
    float LabelWidth(const Label& label);

    void AddLookResolver(LookResolver resolver) { drawOptions_.resolvers.push_back(std::move(resolver)); }
    // Pictures for what has no image file, asked in the order added (see Painter); without one,
    // such sprites are plain panels.
    void AddPainter(Painter painter) { painters_.push_back(std::move(painter)); }
    void SetSortingLayers(std::vector<std::string> layers) { drawOptions_.sortingLayers = std::move(layers); }
    void SetLabelOutlines(LabelOutlineResolver resolver) { labelOutlines_ = std::move(resolver); }

    // What the frames draw where, for checks of a screen's looks: every widget picture's and every
    // label's box in window pixels (top-left origin), in drawing order. Kept only while on; each
    // frame drawn replaces the list.
    struct Drawn {
        const Component* component = nullptr;
        bool text = false;
        Rect box;    // a picture's bounds; the text's own bounds as laid out
        Rect frame;  // a label's rectangle (a picture's bounds again)
        Rect clip;   // the area it could show in
        Color color;                   // the tint or the text colour, with the alpha it was drawn with
        std::optional<Color> outline;  // a label's outline
        int outlinePixels = 0;         // its width
    };
    void RecordDrawn(bool on) {
        recordDrawn_ = on;
        drawn_.clear();
    }
    const std::vector<Drawn>& drawn() const { return drawn_; }

    const Viewport& viewport() const { return viewport_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    const Options& options() const { return options_; }
    std::size_t cachedTextures() const;
    // Frames drawn and presented so far: a frame that would show what the window shows already
    // is skipped (window events that may have lost the picture, such as an expose, bring a redraw).
    std::uint64_t framesShown() const { return framesShown_; }
    // Even an unchanged frame is presented again after this long (seconds of real time).
    static constexpr double kRefreshSeconds = 2.0;

private:
    struct Art {
        SDL_Texture* colour = nullptr;
        SDL_Texture* grey = nullptr;  // made on first desaturated draw
        int width = 0, height = 0;
        const Pixels* pixels = nullptr;  // the source of the grey copy
    };
    explicit SdlBackend(const Options& options);

    void UpdateViewport(Engine& engine);
    void RenderFrame(Engine& engine);
    void RenderItems(Engine& engine, const std::vector<Sdl::DrawItem>& items);
    // The drawing calls of a frame: made, or while measuring_ folded into digest_ (what they
    // would draw: textures, vertices, rectangles, colours, clips).
    void Fold(const void* data, std::size_t size);
    void SetClip(const SDL_Rect* rect);
    void Clear(SDL_Color color);
    void FillRect(SDL_Color color, const SDL_Rect& rect);
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount);
    void Copy(SDL_Texture* texture, const SDL_FRect& dst, std::uint8_t alpha);
    bool CopyEx(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle, int flip, SDL_Color tint);
    void DrawItem(Engine& engine, const Sdl::DrawItem& item);
    // The item's clip (its RenderClip's bounds on screen, within the canvas), set when it changes;
    // false when nothing of the item can show.
    bool ClipTo(const Sdl::DrawItem& item);
    void DrawSprite(const Sdl::DrawItem& item);
    void DrawLook(const Sdl::DrawItem& item);
    void DrawImage(const Sdl::DrawItem& item);
    void DrawLabel(const Sdl::DrawItem& item);
    void DrawText(const Sdl::DrawItem& item);
    void DrawLine(const Sdl::DrawItem& item);
    // The camera blur: the frame drawn so far, blurred and dimmed by the blur's amount.
    void BlurDrawn(const Sdl::DrawItem& item);
    void DrawBlurPicture(float amount);  // the last blurred picture over the viewport

    // Window pixels of a world (or canvas) point, and pixels per unit.
    Vector2 ToWindow(const Sdl::DrawItem& item, Vector3 world) const;
    float PixelsPerUnit(const Sdl::DrawItem& item) const;

    // A quad with four window corners (bottom-left, top-left, top-right, bottom-right).
    void DrawQuad(Art* art, const Vector2 corners[4], Color tint, float saturation, Rect uv = {0, 0, 1, 1});
    bool CopyTurned(SDL_Texture* texture, const Vector2 corners[4], Color tint, Rect uv);
    // The software renderer stretches a picture anew at every draw: an upright one is drawn from a
    // copy made once at the size drawn (kept while frames draw it). False: not such a rectangle.
    bool CopyScaled(SDL_Texture* texture, const Vector2 corners[4], SDL_Color tint, Rect uv);
    SDL_Texture* ScaledCopy(SDL_Texture* texture, const SDL_Rect& src, int width, int height);
    // A painter's picture by its index and name; painter -1 is the window's own panel.
    using PictureKey = std::pair<int, std::string>;
    Art* GeneratedArt(const PictureKey& key);
    // The first painter's picture for an image id, or the panel (null with `panelOtherwise` false).
    std::optional<PictureKey> PictureFor(std::string_view imageId, int variant, bool panelOtherwise) const;
    Art* FileArt(const std::string& file);
    // A picture held in memory (a downloaded photo), uploaded once; dropped once its pixels are.
    Art* MemoryArt(const Platform::Sprite& sprite);
    void DropMemoryArt(bool all);
    SDL_Texture* MakeTexture(const Pixels& pixels);

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Viewport viewport_;
    int windowPixelsX_ = 1, windowPixelsY_ = 1;  // renderer output size
    float pointScale_ = 1;                       // renderer pixels per window point (high-DPI)
    bool clipped_ = false;  // clip_ holds the clip set this frame, for clipOf_ seen from clipCanvas_
    Viewport clip_;
    const RenderClip* clipOf_ = nullptr;
    const Canvas* clipCanvas_ = nullptr;
    bool pointerHeld_ = false;
    Vector2 lastPointer_;
    bool keepAwake_ = false;
    bool videoStarted_ = false;
    DrawListOptions drawOptions_;
    LabelOutlineResolver labelOutlines_;
    std::vector<Painter> painters_;
    std::map<PictureKey, Art> generated_;
    std::map<PictureKey, Pixels> generatedPixels_;   // kept for the grey copies
    std::map<std::string, Art> files_;
    std::map<std::string, Pixels> filePixels_;
    SDL_Texture* blurTexture_ = nullptr;  // the blurred frame, remade when the viewport's size changes
    int blurWidth_ = 0, blurHeight_ = 0;
    std::uint64_t blurMadeAt_ = 0, blurDrawnAt_ = 0;  // the frames in which it was last made, last drawn
    struct MemoryPicture {
        std::weak_ptr<const std::vector<std::uint8_t>> source;
        Pixels pixels;
        Art art;
    };
    std::map<const void*, MemoryPicture> memoryArts_;  // by the sprite's pixel buffer
    std::unique_ptr<TextDrawer> text_;
    std::unique_ptr<Clipboard> clipboard_;
    std::uint64_t frame_ = 0;
    static constexpr std::uint64_t kDigestSeed = 0xcbf29ce484222325ull;
    bool measuring_ = false;
    std::uint64_t digest_ = kDigestSeed;
    std::uint64_t shownDigest_ = 0;  // of the frame the window shows
    double shownAt_ = 0;
    bool redraw_ = true;
    bool software_ = false;
    struct ScaledKey {
        SDL_Texture* texture;
        int x, y, w, h;
        int width, height;
        auto operator<=>(const ScaledKey&) const = default;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    static constexpr std::uint64_t kScaledKeepFrames = 120;
    std::map<ScaledKey, Scaled> scaled_;
    std::uint64_t framesShown_ = 0;
    int unchangedFrames_ = 0;
    bool recordDrawn_ = false;
    std::vector<Drawn> drawn_;
    void Record(const Sdl::DrawItem& item, bool text, Rect box, Rect frame, Color color, std::optional<Color> outline = {},
                int outlinePixels = 0);
};

}  // namespace Brindle::Platform::Sdl
