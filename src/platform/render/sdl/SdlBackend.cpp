/*
 * Draws an engine's screen into an SDL window and feeds the window's events back to it as input.
 * Events go through PumpEvents and HandleEvent; Draw then collects the sorted items and passes
 * them through RenderItems, first to compute a digest and again to paint when something has
 * changed. viewport_, the canvas's place in window pixels, ties the two directions together:
 * UpdateViewport sets it, and pointer positions and item corners are converted with it. Pictures
 * are cached as textures of renderer_, so they have to be released before it.
 */
#include "platform/render/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderData.h"
#include "platform/render/sdl/FrameBlur.h"
#include "platform/render/sdl/SdlClipboard.h"
#include "platform/render/sdl/TextDrawer.h"
#include "platform/ui/TouchScreenKeyboard.h"
#include "platform/ui/Widgets.h"

namespace Brindle::Platform::Sdl {
namespace {

constexpr int kArtSize = 128;  // pixels of a generated picture

// Clamping first keeps a tint above 1 from wrapping round in the byte; 0.5 gives 127.5, rounded to
// 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A value in the renderer's own property block wins over the material's; nullopt leaves the
// default to the caller.
std::optional<float> Param(const Renderer& r, std::string_view name) {
    if (auto v = r.propertyBlock().FindFloat(name)) return v;
    if (r.material) return r.material->FindFloat(name);
    return std::nullopt;
}

SDL_Vertex Vertex(Vector2 p, SDL_Color c, float u, float v) {
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{u, v}};
}

SDL_Color ToSdl(Color c) { return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

}  // namespace

// ---- free helpers ----

Viewport FitViewport(int windowWidth, int windowHeight, Vector2 reference) {
    // The smaller ratio wins, so the whole reference fits. A window of 1000 x 960 with a reference
    // of 1080 x 1920 takes k = 0.5: a canvas of 540 x 960 at x = 230, with a bar on each side. The
    // clamps keep rounding from going past the window or down to 0.
    if (windowWidth <= 0 || windowHeight <= 0 || reference.x <= 0 || reference.y <= 0) return {};
    const double k = std::min(windowWidth / static_cast<double>(reference.x), windowHeight / static_cast<double>(reference.y));
    const int w = std::clamp(static_cast<int>(std::lround(reference.x * k)), 1, windowWidth);
    const int h = std::clamp(static_cast<int>(std::lround(reference.y * k)), 1, windowHeight);
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

WindowSize FittedWindowSize(int usableWidth, int usableHeight, Vector2 reference) {
    // For 1920 x 1000 usable pixels and a 1080 x 1920 reference, the height becomes 900 and the
    // width 506. A display too narrow for that sets the width instead: 400 usable pixels give 360
    // x 640.
    constexpr double kShare = 0.9;
    const double aspect = reference.y > 0 && reference.x > 0 ? reference.x / static_cast<double>(reference.y) : 9.0 / 16.0;
    double h = usableHeight * kShare, w = h * aspect;
    if (usableWidth > 0 && w > usableWidth * kShare) {
        w = usableWidth * kShare;
        h = w / aspect;
    }
    WindowSize size{static_cast<int>(w), static_cast<int>(h)};
    if (size.width < SdlBackend::kSmallestWidth || size.height < SdlBackend::kSmallestHeight)
        size = {SdlBackend::kSmallestWidth, SdlBackend::kSmallestHeight};
    return size;
}

Vector2 WindowToScreen(const Viewport& vp, float windowX, float windowY) {
    // Window y runs down from the top, screen y up from the canvas's bottom edge. With the canvas
    // at x = 230 and 960 high at y = 0, window point (330, 100) becomes (100, 860).
    return {windowX - static_cast<float>(vp.x), static_cast<float>(vp.height) - (windowY - static_cast<float>(vp.y))};
}

Color Capture::At(int x, int y) const {
    // Rows run from the top, four bytes a pixel; x and y are not checked, so they must lie inside
    // the capture.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

bool SavePng(const Capture& capture, const std::filesystem::path& file) {
    if (capture.width <= 0 || capture.height <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(capture.rgba.data()), capture.width,
                                                        capture.height, 32, capture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// ---- set-up ----

SdlBackend::SdlBackend(const Options& options) : options_(options) {}

std::unique_ptr<SdlBackend> SdlBackend::Open(const Options& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<SdlBackend> {
        if (error) *error = why;
        return nullptr;
    };
    // Owned from the start: on each failure below the destructor releases what has been made so
    // far, since it tests the handles before freeing them.
    std::unique_ptr<SdlBackend> b(new SdlBackend(options));
    // A frame's pump takes every event queued (the rest between frames waits on the queue, which
    // would otherwise leave a marker there that ends the next pump early).
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("no display: ") + SDL_GetError());
    b->videoStarted_ = true;
    // SDL reads this hint when a texture is created, so it comes before the first one; 1 asks for
    // linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    WindowSize size{options.width, options.height};
    if (size.width <= 0 || size.height <= 0) {
        // Fitted to the display the centred window opens on; a phone's shape where it tells nothing.
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) usable = {0, 0, 562, 1000};
        size = FittedWindowSize(usable.w, usable.h, options.reference);
    }
    b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, size.width), std::max(1, size.height), flags);
    if (!b->window_) return fail(std::string("no window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(b->window_, kSmallestWidth, kSmallestHeight);
    // In step with the display where the driver offers it; a frame that shows nothing new is not
    // presented at all (Draw).
    if (!options.software && options.vsync)
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Tried in turn: accelerated with vsync, accelerated without, then software. Setting
    // options.software skips straight to the last.
    if (!b->renderer_ && !options.software) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!b->renderer_) {
        // Drawn into the window's own pixels, shown as they are: SDL would otherwise show them
        // through an accelerated renderer, which on a machine without a graphics driver (a virtual
        // display) is a second software rasterizer costing more than the drawing itself.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->renderer_) return fail(std::string("no renderer: ") + SDL_GetError());
    SDL_RendererInfo info{};
    // Asked of the renderer itself, not taken from the options, because the fallback above may
    // have chosen software. DrawQuad uses it to pick a different path for that case.
    b->software_ = SDL_GetRendererInfo(b->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Shapes drawn without a texture, such as lines and plain quads, take their blending from the
    // renderer; without this their alpha would have no effect.
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    b->text_ = std::make_unique<TextDrawer>(b->renderer_);
    b->clipboard_ = std::make_unique<SdlClipboard>();
    b->clipboard_->Install();
    return b;
}

SdlBackend::~SdlBackend() {
    // The order matters: everything holding textures goes first, then the renderer that owns them,
    // then its window, and the video subsystem last.
    if (clipboard_) clipboard_->Uninstall();
    text_.reset();
    for (auto& [k, copy] : scaled_) SDL_DestroyTexture(copy.texture);
    for (auto& [k, art] : generated_) {
        if (art.colour) SDL_DestroyTexture(art.colour);
        if (art.grey) SDL_DestroyTexture(art.grey);
    }
    for (auto& [k, art] : files_) {
        if (art.colour) SDL_DestroyTexture(art.colour);
        if (art.grey) SDL_DestroyTexture(art.grey);
    }
    if (blurTexture_) SDL_DestroyTexture(blurTexture_);
    DropMemoryArt(true);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (keepAwake_) SDL_EnableScreenSaver();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::SetKeepAwake(bool awake) {
    keepAwake_ = awake;
    if (awake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

std::size_t SdlBackend::cachedTextures() const {
    return generated_.size() + files_.size() + memoryArts_.size() + (text_ ? text_->size() : 0);
}

// ---- events ----

bool SdlBackend::PumpEvents(Engine& engine) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A close request does not stop the loop: the events queued behind it are still handled,
        // and false is returned at the end.
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        HandleEvent(engine, e);
    }
    return open;
}

void SdlBackend::HandleEvent(Engine& engine, const SDL_Event& e) {
    // Events come in window points, the viewport is in pixels; pointScale_ converts, so on a
    // display with 2 pixels a point, 100 becomes 200. Clamping is for moves and releases, which
    // may end outside the canvas; a press is left as it is so that the inside test can refuse it.
    auto screenPoint = [&](int x, int y, bool clamp) {
        Vector2 p = WindowToScreen(viewport_, static_cast<float>(x) * pointScale_, static_cast<float>(y) * pointScale_);
        if (clamp) {
            p.x = std::clamp(p.x, 0.0f, static_cast<float>(viewport_.width));
            p.y = std::clamp(p.y, 0.0f, static_cast<float>(viewport_.height));
        }
        return p;
    };
    auto inside = [&](Vector2 p) {
        return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(viewport_.width) && p.y <= static_cast<float>(viewport_.height);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // One pointer at a time: a second press before the release is ignored, which keeps
            // downs and ups paired for the engine.
            if (e.button.button == SDL_BUTTON_LEFT && !pointerHeld_) {
                if (viewport_.width == 0) UpdateViewport(engine);
                Vector2 p = screenPoint(e.button.x, e.button.y, false);
                if (!inside(p)) break;  // a press on the bars beside the canvas
                // As a touch beside the phone's keyboard does, a click puts the keyboard away (the
                // edit ends as on a lost focus) and then reaches what it is on.
                if (auto keyboard = TouchScreenKeyboard::Visible()) keyboard->LoseFocus();
                pointerHeld_ = true;
                lastPointer_ = p;
                engine.input().QueuePointerDown(p);
            }
            break;
        case SDL_MOUSEMOTION:
            if (pointerHeld_) {
                lastPointer_ = screenPoint(e.motion.x, e.motion.y, true);
                engine.input().QueuePointerMove(lastPointer_);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && pointerHeld_) {
                pointerHeld_ = false;
                lastPointer_ = screenPoint(e.button.x, e.button.y, true);
                engine.input().QueuePointerUp(lastPointer_);
            }
            break;
        case SDL_TEXTINPUT:
            if (auto keyboard = TouchScreenKeyboard::Visible()) keyboard->TypeText(e.text.text);
            break;
        case SDL_KEYDOWN:
            if (auto keyboard = TouchScreenKeyboard::Visible()) {
                // The on-screen keyboard takes the keys while it shows.
                const SDL_Keycode key = e.key.keysym.sym;
                if (key == SDLK_BACKSPACE) keyboard->Backspace();
                if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                    if ((e.key.keysym.mod & KMOD_SHIFT) && keyboard->multiline()) keyboard->TypeText("\n");
                    else keyboard->Submit();
                }
                // Repeats are left out here and at the back key below, so holding Escape to cancel
                // the keyboard does not go on to send a back key once the keyboard is gone.
                if (!e.key.repeat && (key == SDLK_ESCAPE || key == SDLK_AC_BACK)) keyboard->Cancel();
                break;
            }
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                engine.input().QueueBackKey();
            // SDL's codes for a to z are the ASCII letters, so the cast gives the character
            // itself. Repeats are dropped: the engine gets one down per press.
            if (!e.key.repeat && e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z)
                engine.input().QueueKey(static_cast<char>(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP:
            // Sent even while the on-screen keyboard shows, so that a letter held when it opened
            // does not stay down in the engine.
            if (e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z) engine.input().QueueKey(static_cast<char>(e.key.keysym.sym), false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // On a desktop a window without focus is still on screen and keeps playing (two
                // windows side by side meet in a match); hidden or minimised is the phone's
                // background, which pauses.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (auto keyboard = TouchScreenKeyboard::Visible()) keyboard->LoseFocus();
                    if (pointerHeld_) {  // the release will not reach us: end the touch here
                        pointerHeld_ = false;
                        engine.input().QueuePointerUp(lastPointer_);
                    }
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (pointerHeld_) {
                        pointerHeld_ = false;
                        engine.input().QueuePointerUp(lastPointer_);
                    }
                    if (!engine.paused()) engine.Pause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (engine.paused()) engine.Pause(false);
                    redraw_ = true;  // what the window showed may be gone
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateViewport(engine);
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    redraw_ = true;  // what the window showed may be gone
                    break;
                default: break;
            }
            break;
        default: break;
    }
}

// ---- frames ----

void SdlBackend::UpdateViewport(Engine& engine) {
    int w = 0, h = 0, ww = 0, wh = 0;
    // Output size is in pixels and window size in points; on a high-density display they differ.
    // An output 1000 wide for a window 500 wide gives a pointScale_ of 2.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_GetWindowSize(window_, &ww, &wh);
    windowPixelsX_ = std::max(1, w);
    windowPixelsY_ = std::max(1, h);
    pointScale_ = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    const Viewport fitted = FitViewport(windowPixelsX_, windowPixelsY_, options_.reference);
    if (fitted.width <= 0 || fitted.height <= 0) return;  // minimised: keep the last screen size
    viewport_ = fitted;
    Screen& screen = engine.screen();
    if (screen.width() != viewport_.width || screen.height() != viewport_.height)
        screen.SetSize(viewport_.width, viewport_.height);
}

void SdlBackend::Draw(Engine& engine) {
    if (engine.screen().neverSleep() != keepAwake_) SetKeepAwake(engine.screen().neverSleep());
    UpdateViewport(engine);
    const std::vector<Sdl::DrawItem> items = CollectDrawItems(engine, drawOptions_);
    // The frame is first measured: its drawing calls folded into a digest, nothing drawn. A frame
    // that would draw what the window shows is neither drawn nor presented. The textures a digest
    // names are never changed in place, and a texture is released only after frames that do not
    // draw it, so its address names its picture.
    measuring_ = true;
    // The digest starts afresh each frame. The measuring pass already fills the picture caches, so
    // the drawing pass after it finds the same pictures at the same addresses.
    digest_ = kDigestSeed;
    RenderItems(engine, items);
    measuring_ = false;
    const double now = engine.clock().realtimeSinceStartupAsDouble();
    // Besides a changed digest, three things force a frame: a request through redraw_, a picture
    // shown for kRefreshSeconds, and a clock that has gone back, for which the age would be
    // negative and the refresh would wait until it had caught up.
    if (redraw_ || digest_ != shownDigest_ || now - shownAt_ >= kRefreshSeconds || now < shownAt_) {
        RenderItems(engine, items);
        SDL_RenderPresent(renderer_);
        shownDigest_ = digest_;
        shownAt_ = now;
        redraw_ = false;
        ++framesShown_;
        unchangedFrames_ = 0;
    } else if (unchangedFrames_ < (1 << 30)) {
        ++unchangedFrames_;
    }
    if (text_) text_->EndFrame();
    // Copies not used for more than kScaledKeepFrames frames are released. Frames that are only
    // measured age them too, as CopyScaled is not called then; a copy dropped that way is made
    // again when next drawn.
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (frame_ - it->second.lastUsed > kScaledKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

void SdlBackend::WaitForInput(double seconds) {
    // Waits on the window's events without taking one: the next frame's pump takes it.
    const int ms = static_cast<int>(seconds * 1000);
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

std::optional<Capture> SdlBackend::CaptureFrame(Engine& engine) {
    // Drawn directly, without measuring, and read back before the present, as the renderer's
    // buffer is not defined afterwards. shownDigest_ still describes an earlier frame, which is
    // why redraw_ is set.
    RenderFrame(engine);
    redraw_ = true;  // the next frame is presented whatever it holds
    Capture c;
    c.width = windowPixelsX_;
    c.height = windowPixelsY_;
    c.rgba.resize(static_cast<std::size_t>(c.width) * c.height * 4);
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, c.rgba.data(), c.width * 4) == 0;
    if (!ok) Log::Error(std::string("capture failed: ") + SDL_GetError());
    SDL_RenderPresent(renderer_);
    if (!ok) return std::nullopt;
    return c;
}

void SdlBackend::RenderFrame(Engine& engine) {
    UpdateViewport(engine);
    RenderItems(engine, CollectDrawItems(engine, drawOptions_));
}

void SdlBackend::RenderItems(Engine& engine, const std::vector<Sdl::DrawItem>& items) {
    // The clip is lifted for the bars, which lie outside the canvas, and lifted again at the end
    // so the next pass starts without one.
    SetClip(nullptr);
    const Color bg = options_.background;
    Clear(SDL_Color{Byte(bg.r), Byte(bg.g), Byte(bg.b), 255});
    // The bars beside (or above and below) the canvas are black.
    const Viewport& v = viewport_;
    // With a 540 x 960 canvas at x = 230 in a window of 1000 x 960, the side bars are 230 wide, at
    // x = 0 and x = 770; the other two have height 0 and are skipped.
    const SDL_Rect bars[4] = {{0, 0, v.x, windowPixelsY_}, {v.x + v.width, 0, windowPixelsX_ - v.x - v.width, windowPixelsY_},
                              {0, 0, windowPixelsX_, v.y}, {0, v.y + v.height, windowPixelsX_, windowPixelsY_ - v.y - v.height}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) FillRect(SDL_Color{0, 0, 0, 255}, bar);
    const SDL_Rect vp{v.x, v.y, v.width, v.height};
    SetClip(&vp);  // nothing spills onto the bars
    // Makes ClipTo forget the clip of the pass before; otherwise it could take that clip as still
    // set and skip the call.
    clipped_ = false;
    if (!measuring_) drawn_.clear();  // a frame left undrawn keeps the record of the one shown
    for (const Sdl::DrawItem& item : items) DrawItem(engine, item);
    SetClip(nullptr);
}

// ---- drawing calls: folded into the frame's digest while measuring, made otherwise ----

void SdlBackend::Fold(const void* data, std::size_t size) {
    // Each byte changes the running value, so the order of calls counts as well as their content.
    // The letter each caller folds first tells apart calls of different kinds that carry the same
    // bytes.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) digest_ = (digest_ ^ bytes[i]) * 0x100000001b3ull;  // FNV-1a
}

void SdlBackend::SetClip(const SDL_Rect* rect) {
    if (measuring_) {
        // No clip is folded as a rectangle of -1s, which no visible clip can equal, since ClipTo
        // sets only those with a positive size.
        const SDL_Rect none{-1, -1, -1, -1};
        Fold("c", 1);
        Fold(rect ? rect : &none, sizeof(SDL_Rect));
        return;
    }
    SDL_RenderSetClipRect(renderer_, rect);
}

void SdlBackend::Clear(SDL_Color color) {
    if (measuring_) {
        Fold("C", 1);
        Fold(&color, sizeof color);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void SdlBackend::FillRect(SDL_Color color, const SDL_Rect& rect) {
    if (measuring_) {
        Fold("F", 1);
        Fold(&color, sizeof color);
        Fold(&rect, sizeof rect);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &rect);
}

void SdlBackend::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount) {
    if (measuring_) {
        Fold("G", 1);
        Fold(&texture, sizeof texture);
        Fold(vertices, sizeof(SDL_Vertex) * static_cast<std::size_t>(std::max(count, 0)));
        Fold(indices, sizeof(int) * static_cast<std::size_t>(std::max(indexCount, 0)));
        return;
    }
    SDL_RenderGeometry(renderer_, texture, vertices, count, indices, indexCount);
}

void SdlBackend::Copy(SDL_Texture* texture, const SDL_FRect& dst, std::uint8_t alpha) {
    if (measuring_) {
        Fold("P", 1);
        Fold(&texture, sizeof texture);
        Fold(&dst, sizeof dst);
        Fold(&alpha, sizeof alpha);
        return;
    }
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

bool SdlBackend::CopyEx(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle, int flip, SDL_Color tint) {
    if (measuring_) {
        Fold("X", 1);
        Fold(&texture, sizeof texture);
        Fold(&src, sizeof src);
        Fold(&dst, sizeof dst);
        Fold(&angle, sizeof angle);
        Fold(&flip, sizeof flip);
        Fold(&tint, sizeof tint);
        return true;
    }
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const bool ok = SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip)) == 0;
    // The tint must not stay on the texture: ScaledCopy draws from the same textures and would
    // bake it into its copy.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return ok;
}

bool SdlBackend::ClipTo(const Sdl::DrawItem& item) {
    // Items come sorted, so a clip's items mostly follow one another: its rectangle is worked out
    // once for a run of them.
    if (clipped_ && item.clip == clipOf_ && item.canvas == clipCanvas_) return clip_.width > 0 && clip_.height > 0;
    const Viewport& v = viewport_;
    // Starting from the whole canvas keeps each clip inside it, whatever the clip's own rectangle.
    SDL_Rect rect{v.x, v.y, v.width, v.height};
    if (item.clip) {
        const Rect r = item.clip->rect;
        const Transform& t = item.clip->transform();
        // The renderer clips to upright rectangles only, so a turned clip becomes the box around
        // its four corners.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const Vector2 corner : {r.min(), r.max(), Vector2{r.x, r.y + r.height}, Vector2{r.x + r.width, r.y}}) {
            const Vector2 p = ToWindow(item, t.TransformPoint({corner.x, corner.y, 0}));
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        const SDL_Rect area{static_cast<int>(std::lround(minX)), static_cast<int>(std::lround(minY)),
                            static_cast<int>(std::lround(maxX - minX)), static_cast<int>(std::lround(maxY - minY))};
        if (!SDL_IntersectRect(&rect, &area, &rect)) rect = {v.x, v.y, 0, 0};
    }
    clipOf_ = item.clip;
    clipCanvas_ = item.canvas;
    const Viewport set{rect.x, rect.y, rect.w, rect.h};
    const bool visible = set.width > 0 && set.height > 0;
    if (clipped_ && set == clip_) return visible;
    clip_ = set;
    clipped_ = true;
    if (visible) SetClip(&rect);  // an empty one is not drawn at all
    return visible;
}

void SdlBackend::DrawItem(Engine&, const Sdl::DrawItem& item) {
    if (!ClipTo(item)) return;
    // The kind decides the type each function casts item.component to, so the two have to agree
    // when the items are collected.
    switch (item.kind) {
        case DrawItem::Kind::Sprite: DrawSprite(item); break;
        case DrawItem::Kind::Line: DrawLine(item); break;
        case DrawItem::Kind::Text: DrawText(item); break;
        case DrawItem::Kind::Image: DrawImage(item); break;
        case DrawItem::Kind::Label: DrawLabel(item); break;
        case DrawItem::Kind::Look: DrawLook(item); break;
        case DrawItem::Kind::Blur: BlurDrawn(item); break;
    }
}

void SdlBackend::BlurDrawn(const Sdl::DrawItem& item) {
    const float amount = std::clamp(static_cast<const MobileBlur*>(item.component)->BlurAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const Viewport& v = viewport_;
    const SDL_Rect area{v.x, v.y, v.width, v.height};
    // The last picture serves while it is recent, of this size, and the blur was on in the frame before.
    const bool recent = blurTexture_ && blurDrawnAt_ + 1 >= frame_ && frame_ - blurMadeAt_ < kBlurRefreshFrames &&
                        blurWidth_ == (v.width + kBlurStep - 1) / kBlurStep && blurHeight_ == (v.height + kBlurStep - 1) / kBlurStep;
    // Noted on each draw, reused or not: a gap of a frame means the blur was off, and the old
    // picture is then not used again.
    blurDrawnAt_ = frame_;
    if (recent) {
        DrawBlurPicture(amount);
        return;
    }
    // Reads the canvas back from the renderer, so what is drawn after the blur stays sharp. Such a
    // read is slow, and reusing the picture for some frames spares it.
    Pixels frame;
    frame.width = v.width;
    frame.height = v.height;
    frame.rgba.resize(static_cast<std::size_t>(v.width) * v.height * 4);
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, frame.rgba.data(), v.width * 4) != 0) {
        Log::Error(std::string("camera blur: the frame could not be read: ") + SDL_GetError());
        return;
    }
    const Pixels blurred = BlurredFrame(frame, kBlurStep, kBlurRadius, kBlurKeep);
    if (!blurTexture_ || blurWidth_ != blurred.width || blurHeight_ != blurred.height) {
        if (blurTexture_) SDL_DestroyTexture(blurTexture_);
        blurTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, blurred.width, blurred.height);
        blurWidth_ = blurred.width;
        blurHeight_ = blurred.height;
        if (!blurTexture_) {
            Log::Error(std::string("camera blur: texture not made: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(blurTexture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(blurTexture_, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(blurTexture_, nullptr, blurred.rgba.data(), blurred.width * 4);
    blurMadeAt_ = frame_;
    DrawBlurPicture(amount);
}

void SdlBackend::DrawBlurPicture(float amount) {
    // The amount is the opacity of the blurred picture over the sharp one: 0.5 gives an alpha of
    // 128. The clip is widened to the whole canvas, as the one in force may be narrower.
    const SDL_Rect area{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
    SDL_SetTextureAlphaMod(blurTexture_, Byte(amount));
    SDL_RenderSetClipRect(renderer_, &area);
    clipped_ = false;  // the next item sets its own clip again
    SDL_RenderCopy(renderer_, blurTexture_, nullptr, &area);
}

void SdlBackend::Record(const Sdl::DrawItem& item, bool text, Rect box, Rect frame, Color color, std::optional<Color> outline,
                        int outlinePixels) {
    if (!recordDrawn_ || measuring_) return;
    const Rect clip{static_cast<float>(clip_.x), static_cast<float>(clip_.y), static_cast<float>(clip_.width),
                    static_cast<float>(clip_.height)};
    drawn_.push_back({item.component, text, box, frame, clip, color, outline, outlinePixels});
}

Vector2 SdlBackend::ToWindow(const Sdl::DrawItem& item, Vector3 world) const {
    Vector2 s;
    // An item without a canvas is placed from the viewport's centre. With worldHeight 10 and a
    // viewport of 540 x 960 at x = 230, a unit is 96 pixels: (1, 2) lands at (366, 672) from the
    // bottom left, which is window point (596, 288).
    if (item.canvas) {
        s = item.canvas->WorldToScreen(world);
    } else {
        const float k = PixelsPerUnit(item);
        s = {static_cast<float>(viewport_.width) / 2 + world.x * k, static_cast<float>(viewport_.height) / 2 + world.y * k};
    }
    return {static_cast<float>(viewport_.x) + s.x, static_cast<float>(viewport_.y + viewport_.height) - s.y};
}

float SdlBackend::PixelsPerUnit(const Sdl::DrawItem& item) const {
    if (item.canvas) return item.canvas->ScaleFactor();
    return options_.worldHeight > 0 ? static_cast<float>(viewport_.height) / options_.worldHeight : 1.0f;
}

// ---- pictures ----

SDL_Texture* SdlBackend::MakeTexture(const Pixels& pixels) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (!t) {
        Log::Error(std::string("texture not made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels.rgba.data(), pixels.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

std::optional<SdlBackend::PictureKey> SdlBackend::PictureFor(std::string_view imageId, int variant,
                                                             bool panelOtherwise) const {
    // The first painter to give a name wins, and its position goes into the key, so painters_ must
    // keep its order while pictures are cached. The key -1 with an empty name stands for the plain
    // panel; with panelOtherwise set there is thus always a result.
    for (std::size_t i = 0; i < painters_.size(); ++i) {
        if (!painters_[i].pictureFor) continue;
        std::string name = painters_[i].pictureFor(imageId, variant);
        if (!name.empty()) return PictureKey{static_cast<int>(i), std::move(name)};
    }
    if (!panelOtherwise) return std::nullopt;
    return PictureKey{-1, {}};
}

SdlBackend::Art* SdlBackend::GeneratedArt(const PictureKey& key) {
    auto it = generated_.find(key);
    // A texture that could not be made is remembered as well: the entry gives null again instead
    // of being retried each frame.
    if (it != generated_.end()) return it->second.colour ? &it->second : nullptr;
    const Painter* painter = key.first >= 0 ? &painters_[static_cast<std::size_t>(key.first)] : nullptr;
    Pixels painted = painter && painter->paint ? painter->paint(key.second, kArtSize) : RasterizePanel(kArtSize);
    if (painted.rgba.empty()) painted = RasterizePanel(kArtSize);  // a painter without that picture
    // The pixels are kept beside the texture because DrawQuad makes the grey version from them
    // later. The Art holds a pointer to them, so the entry has to stay where it is while the art
    // lives.
    const Pixels& px = generatedPixels_[key] = std::move(painted);
    auto& slot = generated_[key] = Art{MakeTexture(px), nullptr, px.width, px.height, &px};
    return slot.colour ? &slot : nullptr;
}

SdlBackend::Art* SdlBackend::FileArt(const std::string& file) {
    auto it = files_.find(file);
    if (it != files_.end()) return it->second.colour ? &it->second : nullptr;
    Art art;
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
            Pixels px{rgba->w, rgba->h, std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w) * rgba->h * 4)};
            SDL_LockSurface(rgba);
            // Copied row by row because a surface's rows may be padded: pitch can be larger than
            // width x 4, while Pixels has no gaps.
            for (int y = 0; y < rgba->h; ++y)
                std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                            rgba->w * 4, px.rgba.data() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
            const Pixels& kept = filePixels_[file] = std::move(px);
            art = {MakeTexture(kept), nullptr, kept.width, kept.height, &kept};
        }
        SDL_FreeSurface(loaded);
    }
    if (!art.colour) Log::Warning("picture not loaded, drawn as a panel: " + file + " (" + IMG_GetError() + ")");
    auto& slot = files_[file] = art;
    return slot.colour ? &slot : nullptr;
}

float SdlBackend::LabelWidth(const Label& label) {
    // Scale 1 and wrap width 0 measure the text unwrapped in the label's own units, before any
    // canvas scaling.
    const auto* layout = text_ ? text_->Get(label.text, label.color, label.fontSize, 1.0f, label.richText, 0,
                                            TextDrawer::Align::Left)
                               : nullptr;
    return layout ? static_cast<float>(layout->width) : 0.0f;
}

SdlBackend::Art* SdlBackend::MemoryArt(const Platform::Sprite& sprite) {
    const auto& source = sprite.rgba;
    // A buffer that does not match the sprite's size is refused, since the upload could read past
    // its end; DrawImage then goes on to the file or the generated picture.
    if (!source || sprite.width <= 0 || sprite.height <= 0 ||
        source->size() != static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height) * 4)
        return nullptr;
    // The key is the buffer's address, which a later buffer may be given once the first is gone;
    // the expired test tells them apart. Bytes changed in place are not noticed, so a new picture
    // needs a new buffer.
    if (auto it = memoryArts_.find(source.get()); it != memoryArts_.end() && !it->second.source.expired())
        return it->second.art.colour ? &it->second.art : nullptr;
    DropMemoryArt(false);  // pictures whose pixels are gone, and a stale one at this address
    if (auto it = memoryArts_.find(source.get()); it != memoryArts_.end()) {
        if (it->second.art.colour) SDL_DestroyTexture(it->second.art.colour);
        if (it->second.art.grey) SDL_DestroyTexture(it->second.art.grey);
        memoryArts_.erase(it);
    }
    MemoryPicture& held = memoryArts_[source.get()];
    held.source = source;
    held.pixels = Pixels{sprite.width, sprite.height, *source};
    held.art = {MakeTexture(held.pixels), nullptr, sprite.width, sprite.height, &held.pixels};
    return held.art.colour ? &held.art : nullptr;
}

void SdlBackend::DropMemoryArt(bool all) {
    for (auto it = memoryArts_.begin(); it != memoryArts_.end();) {
        // Without all, only entries whose buffer has been released go; the destructor passes true
        // while the renderer still exists.
        if (!all && !it->second.source.expired()) {
            ++it;
            continue;
        }
        if (it->second.art.colour) SDL_DestroyTexture(it->second.art.colour);
        if (it->second.art.grey) SDL_DestroyTexture(it->second.art.grey);
        it = memoryArts_.erase(it);
    }
}

bool SdlBackend::CopyTurned(SDL_Texture* texture, const Vector2 corners[4], Color tint, Rect uv) {
    // A turned (or mirrored) rectangle is a rotated copy, which every renderer draws far faster
    // than triangles; a skewed quad is not one.
    const Vector2 across = corners[3] - corners[0], up = corners[1] - corners[0];
    // The corners run bottom left, top left, top right, bottom right, so these are the sides'
    // lengths whatever the turn. Returning true means there is nothing left to do; false asks the
    // caller for triangles.
    const float w = across.magnitude(), h = up.magnitude();
    if (w < 0.5f || h < 0.5f) return true;  // nothing to see
    // The dot product over both lengths is the cosine of the corner's angle. Up to 0.01, about
    // half a degree off square, passes as a rectangle.
    if (std::fabs(across.x * up.x + across.y * up.y) > 0.01f * w * h) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Window y runs down: an unmirrored quad has "up" a quarter turn anticlockwise on screen of "across".
    const bool mirrored = across.x * up.y - across.y * up.x > 0;
    int flip = SDL_FLIP_NONE;
    // The angle below already holds the turn, so one vertical flip covers both kinds of mirroring:
    // an image mirrored left to right is turned by 180 degrees and flipped vertically.
    if (mirrored) flip |= SDL_FLIP_VERTICAL;
    // Toggled rather than set, so a flip in the mapping cancels one that comes from mirrored
    // corners.
    if (uv.width < 0) flip ^= SDL_FLIP_HORIZONTAL;
    if (uv.height < 0) flip ^= SDL_FLIP_VERTICAL;
    // A negative width starts from the far side: x = 1 with width -1 covers 0 to 1, the same
    // pixels as unflipped, and the flip above turns them.
    const float u0 = std::min(uv.x, uv.x + uv.width), v0 = std::min(uv.y, uv.y + uv.height);
    const SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))), static_cast<int>(std::lround(v0 * static_cast<float>(th))),
                       std::max(1, static_cast<int>(std::lround(std::fabs(uv.width) * static_cast<float>(tw)))),
                       std::max(1, static_cast<int>(std::lround(std::fabs(uv.height) * static_cast<float>(th))))};
    const Vector2 mid = (corners[0] + corners[2]) * 0.5f;
    // The unturned rectangle about the middle; with no centre given SDL turns it about that same
    // point, clockwise, which matches atan2 with y running down.
    const SDL_FRect dst{mid.x - w / 2, mid.y - h / 2, w, h};
    const double angle = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979;
    return CopyEx(texture, src, dst, angle, flip, ToSdl(tint));
}

// Serves the software renderer, which would otherwise stretch the picture on each drawn frame: a
// stretched copy is made once and then copied pixel for pixel. The caller has to pass corners and
// uv that are not mirrored. As in CopyTurned, false leaves the quad to triangles.
bool SdlBackend::CopyScaled(SDL_Texture* texture, const Vector2 corners[4], SDL_Color tint, Rect uv) {
    // An upright rectangle only (a skewed one is drawn as triangles).
    if (std::fabs(corners[1].x - corners[0].x) > 0.01f || std::fabs(corners[3].y - corners[0].y) > 0.01f) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    const SDL_Rect src{static_cast<int>(std::lround(uv.x * static_cast<float>(tw))), static_cast<int>(std::lround(uv.y * static_cast<float>(th))),
                       std::max(1, static_cast<int>(std::lround(uv.width * static_cast<float>(tw)))),
                       std::max(1, static_cast<int>(std::lround(uv.height * static_cast<float>(th))))};
    // The whole pixels the renderer would fill, as it cuts a rectangle's size.
    const int width = static_cast<int>(corners[2].x - corners[0].x), height = static_cast<int>(corners[0].y - corners[2].y);
    if (width < 1 || height < 1) return true;  // nothing to see
    SDL_Texture* copy = texture;
    const SDL_Rect* from = &src;
    if (width != src.w || height != src.h) {
        copy = ScaledCopy(texture, src, width, height);
        if (!copy) return false;
        from = nullptr;
    }
    const SDL_FRect dst{corners[0].x, corners[2].y, static_cast<float>(width), static_cast<float>(height)};
    // The tint is applied at drawing, not in the copy, so one copy serves every tint. It is reset
    // below because the texture is shared.
    SDL_SetTextureColorMod(copy, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(copy, tint.a);
    const bool ok = SDL_RenderCopyF(renderer_, copy, from, &dst) == 0;
    SDL_SetTextureColorMod(copy, 255, 255, 255);
    SDL_SetTextureAlphaMod(copy, 255);
    return ok;
}

SDL_Texture* SdlBackend::ScaledCopy(SDL_Texture* texture, const SDL_Rect& src, int width, int height) {
    const ScaledKey key{texture, src.x, src.y, src.w, src.h, width, height};
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // Stretched once by the renderer itself (the same filtering as a stretched copy), into a
    // texture of the drawn size.
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    // The target in use is kept and put back even when the copy fails; otherwise the rest of the
    // frame would go into the small texture.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
    if (ok) {
        // With blending off the source's colour and alpha are written as they are, instead of
        // being mixed with the new texture's undefined content. The source needs its blending back
        // for direct drawing.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        ok = SDL_RenderCopy(renderer_, texture, &src, nullptr) == 0;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(renderer_, target);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    scaled_[key] = Scaled{copy, frame_};
    return copy;
}

void SdlBackend::DrawQuad(Art* art, const Vector2 corners[4], Color tint, float saturation, Rect uv) {
    saturation = std::clamp(saturation, 0.0f, 1.0f);
    if (tint.a <= 0) return;
    // SDL draws an axis-aligned four-corner quad as a plain copy, dropping a turned or mirrored
    // mapping; such quads get a centre vertex so that they are drawn as triangles.
    const bool upright = corners[0].x < corners[2].x && corners[0].y > corners[2].y && uv.width > 0 && uv.height > 0;
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    static constexpr int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    auto quad = [&](SDL_Texture* texture, Color c) {
        const SDL_Color sc = ToSdl(c);
        const Vector2 mid = (corners[0] + corners[2]) * 0.5f;
        // Texture rows run from the top, so the bottom corners, 0 and 3, take the larger v.
        const SDL_Vertex v[5] = {Vertex(corners[0], sc, uv.x, uv.y + uv.height), Vertex(corners[1], sc, uv.x, uv.y),
                                 Vertex(corners[2], sc, uv.x + uv.width, uv.y),
                                 Vertex(corners[3], sc, uv.x + uv.width, uv.y + uv.height),
                                 Vertex(mid, sc, uv.x + uv.width / 2, uv.y + uv.height / 2)};
        if (upright) {
            // Not while measuring: CopyScaled draws at once instead of folding. Measuring folds
            // the Geometry call in its place, which depends on the same texture, corners, tint and
            // mapping.
            if (!measuring_ && software_ && texture && CopyScaled(texture, corners, sc, uv)) return;
            Geometry(texture, v, 4, kQuad, 6);
        } else if (!texture || !CopyTurned(texture, corners, c, uv)) {
            Geometry(texture, v, 5, kFan, 12);
        }
    };
    if (!art) {
        // Without a picture the colour alone is drawn, moved towards a grey of the same
        // brightness: saturation 0 is fully grey.
        const float g = Luma(tint);
        quad(nullptr, Color::Lerp(Color{g, g, g, tint.a}, tint, saturation));
        return;
    }
    quad(art->colour, tint);
    // At saturation 0.25 and full opacity the grey goes on at 0.75, leaving a quarter of the
    // colour. The grey texture is made the first time it is needed and kept in the Art with the
    // colour one.
    if (saturation < 1) {
        // The grey copy over the picture: saturation 0 shows it in grey only.
        if (!art->grey && art->pixels) art->grey = MakeTexture(Greyscale(*art->pixels));
        const float g = Luma(tint);
        if (art->grey) quad(art->grey, Color{g, g, g, tint.a * (1 - saturation)});
    }
}

// ---- the kinds of items ----

void SdlBackend::DrawSprite(const Sdl::DrawItem& item) {
    const auto& r = static_cast<const SpriteRenderer&>(*item.component);
    Art* art = nullptr;
    Rect uv{0, 0, 1, 1};
    std::optional<PictureKey> ofRenderer;
    // The picture is looked for in a fixed order: a painter that knows the renderer, the sprite's
    // file, a picture generated from the sprite's path or name, and without a sprite one named by
    // the object.
    for (std::size_t i = 0; i < painters_.size() && !ofRenderer; ++i) {
        if (!painters_[i].pictureOfRenderer) continue;
        if (std::string name = painters_[i].pictureOfRenderer(r); !name.empty()) ofRenderer = PictureKey{static_cast<int>(i), std::move(name)};
    }
    if (ofRenderer) {
        art = GeneratedArt(*ofRenderer);
    } else if (r.sprite) {
        if (!r.sprite->file.empty()) {
            art = FileArt(r.sprite->file);
            if (art && r.material) {
                const Vector2 o = r.material->mainTextureOffset, s = r.material->mainTextureScale;
                // The material's offset counts from the bottom: offset (0, 0) with scale (0.5,
                // 0.5) gives uv {0, 0.5, 0.5, 0.5}, the lower left quarter.
                uv = {o.x, 1 - o.y - s.y, s.x, s.y};  // texture rows run from the top
            }
        }
        if (!art) art = GeneratedArt(*PictureFor(r.sprite->path.empty() ? r.sprite->name : r.sprite->path, -1, true));
    } else {
        // No picture: an object a painter names (the ice overlay, say) gets that picture; any
        // other renderer without a picture draws nothing.
        const std::optional<PictureKey> named = PictureFor(r.gameObject().name(), -1, false);
        if (!named) return;
        art = GeneratedArt(*named);
    }
    // Reading the mapping backwards flips the picture and leaves the corners alone: x = 0, width 1
    // becomes x = 1, width -1. DrawQuad then sends it to CopyTurned.
    if (r.flipX) { uv.x += uv.width; uv.width = -uv.width; }
    if (r.flipY) { uv.y += uv.height; uv.height = -uv.height; }
    const Transform& t = r.transform();
    const float hx = r.size.x / 2, hy = r.size.y / 2;
    const Vector2 corners[4] = {ToWindow(item, t.TransformPoint({-hx, -hy, 0})), ToWindow(item, t.TransformPoint({-hx, hy, 0})),
                                ToWindow(item, t.TransformPoint({hx, hy, 0})), ToWindow(item, t.TransformPoint({hx, -hy, 0}))};
    Color tint = r.material ? Multiply(r.color, r.material->color) : r.color;
    DrawQuad(art, corners, tint, Param(r, "_Saturation").value_or(1), uv);
}

void SdlBackend::DrawLook(const Sdl::DrawItem& item) {
    const GeneratedLook& look = item.look;
    const PictureKey key = *PictureFor(look.imageId, look.variant, true);
    const Transform& t = item.component->transform();
    const float hx = look.size.x / 2, hy = look.size.y / 2;
    const Vector2 corners[4] = {ToWindow(item, t.TransformPoint({-hx, -hy, 0})), ToWindow(item, t.TransformPoint({-hx, hy, 0})),
                                ToWindow(item, t.TransformPoint({hx, hy, 0})), ToWindow(item, t.TransformPoint({hx, -hy, 0}))};
    DrawQuad(GeneratedArt(key), corners, look.color, look.saturation);
}

void SdlBackend::DrawImage(const Sdl::DrawItem& item) {
    const auto& img = static_cast<const Image&>(*item.component);
    const RectTransform* rt = img.rectTransform();
    if (!rt) return;
    const auto wc = rt->GetWorldCorners();
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = ToWindow(item, wc[static_cast<std::size_t>(i)]);
    Rect uv{0, 0, 1, 1};
    // The fill runs from corners 0 and 1 towards 3 and 2, along the image's own edges, so it holds
    // for a turned image. A fill of 0.25 on 200 pixels draws 50 of them with the left quarter of
    // the picture, cut rather than squeezed.
    if (img.type == Image::Type::Filled) {
        const float f = Clamp01(img.fillAmount);
        if (f <= 0) return;
        corners[2] = corners[1] + (corners[2] - corners[1]) * f;
        corners[3] = corners[0] + (corners[3] - corners[0]) * f;
        uv.width = f;
    }
    Art* art = nullptr;
    // Pixels in memory come first, then the file, then a generated picture; each step is taken
    // only if the one before gave nothing. Without a sprite art stays null and DrawQuad fills the
    // quad with the tint.
    if (img.sprite) {
        if (img.sprite->rgba) art = MemoryArt(*img.sprite);
        if (!art && !img.sprite->file.empty()) art = FileArt(img.sprite->file);
        if (!art) art = GeneratedArt(*PictureFor(img.sprite->path.empty() ? img.sprite->name : img.sprite->path, -1, true));
    }
    Color tint = img.color;
    tint.a = img.EffectiveAlpha();
    if (img.material) tint = Multiply(tint, img.material->color);
    const float saturation = img.material ? img.material->GetFloat("_Saturation", 1) : 1;
    DrawQuad(art, corners, tint, saturation, uv);
    if (recordDrawn_) {
        // The smallest upright box around the corners, as the image may be turned. It is noted
        // even if a tint of alpha 0 made DrawQuad draw nothing.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const Vector2& c : corners) {
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
        const Rect box{minX, minY, maxX - minX, maxY - minY};
        Record(item, false, box, box, tint);
    }
}

void SdlBackend::DrawLabel(const Sdl::DrawItem& item) {
    const auto& label = static_cast<const Label&>(*item.component);
    if (label.text.empty() || !text_) return;
    const RectTransform* rt = label.rectTransform();
    const float alpha = label.EffectiveAlpha();
    TextDrawer::Outline outline;
    // The width is in the label's units, so it grows with the scale; a thin outline still gets 1
    // pixel, as 0 would mean none.
    auto outlineFor = [&](float pixelsPerUnit) {
        if (!labelOutlines_) return;
        if (auto o = labelOutlines_(label); o && o->width > 0) {
            outline.color = o->color;
            outline.px = std::max(1, static_cast<int>(std::lround(o->width * pixelsPerUnit)));
        }
    };
    auto draw = [&](const TextDrawer::Layout& layout, float x0, float y0) {
        for (const auto& piece : layout.pieces) {
            const SDL_FRect dst{x0 + static_cast<float>(piece.x), y0 + static_cast<float>(piece.y),
                                static_cast<float>(piece.width), static_cast<float>(piece.height)};
            Copy(piece.texture, dst, Byte(alpha * piece.alpha));
        }
    };
    if (!rt) {
        // A label without a layout rectangle: one unwrapped block centred on its object.
        const Transform& t = label.transform();
        const float scale = PixelsPerUnit(item) * std::fabs(t.lossyScale().y);
        outlineFor(scale);
        const auto* layout = text_->Get(label.text, label.color, label.fontSize, scale, label.richText, 0,
                                        TextDrawer::Align::Center, outline);
        if (!layout) return;
        const Vector2 c = ToWindow(item, t.position());
        draw(*layout, c.x - static_cast<float>(layout->width) / 2, c.y - static_cast<float>(layout->height) / 2);
        return;
    }
    const auto wc = rt->GetWorldCorners();
    // Text is drawn upright: a turned rectangle keeps its own size (its sides' lengths) about its
    // centre, so turning a label neither grows nor moves its text.
    Vector2 p[4];
    float cx = 0, cy = 0;
    for (int i = 0; i < 4; ++i) {
        p[i] = ToWindow(item, wc[static_cast<std::size_t>(i)]);
        cx += p[i].x / 4;
        cy += p[i].y / 4;
    }
    // A 200 x 50 label turned by 45 degrees keeps 200 x 50 here, where the box around its corners
    // would be about 177 each way.
    const float sideH = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y), sideW = std::hypot(p[3].x - p[0].x, p[3].y - p[0].y);
    const float minX = cx - sideW / 2, maxX = cx + sideW / 2, minY = cy - sideH / 2, maxY = cy + sideH / 2;
    const Rect local = rt->rect();
    // Pixels per label unit, from the drawn height over the height in the layout: 100 pixels for
    // 50 units give 2. A rectangle without height falls back to the item's general scale.
    const float scale = local.height > 0 ? (maxY - minY) / local.height : PixelsPerUnit(item);
    // The alignment counts through a grid of three by three, row by row from the top: 5 gives h =
    // 2 and v = 1, right and middle.
    const int index = static_cast<int>(label.alignment);
    const int h = index % 3, v = index / 3;
    const auto align = h == 0 ? TextDrawer::Align::Left : h == 1 ? TextDrawer::Align::Center : TextDrawer::Align::Right;
    outlineFor(scale);
    // The wrap width is at least 1 because 0 asks for unwrapped text.
    const auto* layout = text_->Get(label.text, label.color, label.fontSize, scale, label.richText,
                                    std::max(1, static_cast<int>(maxX - minX)), align, outline);
    if (!layout) return;
    // In a box from 100 to 300, a layout 80 wide starts at 100, 160 or 220. One wider than the box
    // sticks out, on both sides when centred.
    const float x0 = h == 0 ? minX : h == 1 ? (minX + maxX - static_cast<float>(layout->width)) / 2 : maxX - static_cast<float>(layout->width);
    const float y0 = v == 0 ? minY : v == 1 ? (minY + maxY - static_cast<float>(layout->height)) / 2 : maxY - static_cast<float>(layout->height);
    draw(*layout, x0, y0);
    if (recordDrawn_) {
        Color shown = label.color;
        shown.a = alpha;
        Record(item, true, {x0, y0, static_cast<float>(layout->width), static_cast<float>(layout->height)},
               {minX, minY, maxX - minX, maxY - minY}, shown,
               outline.px > 0 ? std::optional<Color>(outline.color) : std::nullopt, outline.px);
    }
}

void SdlBackend::DrawText(const Sdl::DrawItem& item) {
    const auto& r = static_cast<const TextRenderer&>(*item.component);
    if (r.text.empty() || !text_) return;
    const Transform& t = r.transform();
    // A world text's line is characterSize x fontSize / 10 units high.
    const float scale = r.characterSize / 10 * PixelsPerUnit(item) * std::fabs(t.lossyScale().y);
    // At characterSize 1 and 96 pixels a unit the scale is 9.6, so a font size of 28 gives lines
    // about 269 pixels high, or 2.8 units. Rich text is on whatever the component says, and lines
    // are not wrapped.
    const auto* layout = text_->Get(r.text, r.color, r.fontSize, scale, true, 0, TextDrawer::Align::Center);
    if (!layout) return;
    const Vector2 c = ToWindow(item, t.position());
    for (const auto& piece : layout->pieces) {
        const SDL_FRect dst{c.x - static_cast<float>(layout->width) / 2 + static_cast<float>(piece.x),
                            c.y - static_cast<float>(layout->height) / 2 + static_cast<float>(piece.y),
                            static_cast<float>(piece.width), static_cast<float>(piece.height)};
        Copy(piece.texture, dst, Byte(r.color.a * piece.alpha));
    }
}

void SdlBackend::DrawLine(const Sdl::DrawItem& item) {
    const auto& r = static_cast<const LineRenderer&>(*item.component);
    if (r.positions.size() < 2) return;
    const Transform& t = r.transform();
    std::vector<Vector2> pts;
    pts.reserve(r.positions.size());
    for (const Vector3& p : r.positions) pts.push_back(ToWindow(item, r.useWorldSpace ? p : t.TransformPoint(p)));
    float total = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) total += (pts[i] - pts[i - 1]).magnitude();
    const float k = PixelsPerUnit(item);
    float run = 0;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const Vector2 a = pts[i - 1], b = pts[i];
        const Vector2 d = b - a;
        const float len = d.magnitude();
        // Repeated points give no direction, and dividing by their length of 0 would spoil the
        // vertices.
        if (len <= 0) continue;
        const Vector2 n{-d.y / len, d.x / len};
        // Width and colour follow the length covered, not the number of points: segments of 30 and
        // 70 pixels run from 0 to 0.3 and from 0.3 to 1. Adjoining ends get the same fraction, so
        // both carry on across a joint.
        const float f0 = total > 0 ? run / total : 0, f1 = total > 0 ? (run + len) / total : 1;
        run += len;
        // Halved because the width is laid out to both sides of the line: 0.2 units at 96 pixels a
        // unit is 9.6 each way.
        const float w0 = LerpUnclamped(r.startWidth, r.endWidth, f0) * k / 2, w1 = LerpUnclamped(r.startWidth, r.endWidth, f1) * k / 2;
        const SDL_Color c0 = ToSdl(Color::Lerp(r.startColor, r.endColor, f0)), c1 = ToSdl(Color::Lerp(r.startColor, r.endColor, f1));
        const int base = static_cast<int>(verts.size());
        verts.push_back(Vertex(a + n * w0, c0, 0, 0));
        verts.push_back(Vertex(a - n * w0, c0, 0, 0));
        verts.push_back(Vertex(b - n * w1, c1, 0, 0));
        verts.push_back(Vertex(b + n * w1, c1, 0, 0));
        for (int idx : {0, 1, 2, 0, 2, 3}) indices.push_back(base + idx);
    }
    if (!verts.empty())
        Geometry(nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(), static_cast<int>(indices.size()));
}

}  // namespace Brindle::Platform::Sdl
