#pragma once
// A real window (software renderer, so pixels are the same everywhere) under an engine; tests skip
// when no display can be opened, except in CI (the CI variable set), where that is a failure.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "main/BlockLooks.h"
#include "platform/engine/Engine.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/ui/Widgets.h"
#include "support/TestEngine.h"

namespace Brindle::Testing {

// CI sets CI (to "true"); scripts/setup installs Xvfb there and with-display starts it, so window
// tests must run on that X server. Without one SDL would fall back to its offscreen driver, and the
// tests would pass without ever drawing into a window.
inline bool RunsInCi() {
    const char* ci = std::getenv("CI");
    return ci && *ci && std::string_view(ci) != "false" && std::string_view(ci) != "0";
}

// In CI, why the open window is not one on an X server ("" when it is, and always outside CI).
inline std::string CiWindowProblem() {
    if (!RunsInCi()) return {};
    if (!std::getenv("DISPLAY")) return "no DISPLAY: Xvfb is missing (scripts/setup installs it; with-display starts it)";
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11")
        return std::string("the window opened on the ") + (driver ? driver : "no") + " video driver, not on X";
    return {};
}

}  // namespace Brindle::Testing

// In a test body or SetUp: skips the test when no window can open, or fails it in CI.
#define BRINDLE_SKIP_WITHOUT_WINDOW(why)                                                  \
    do {                                                                                  \
        if (::Brindle::Testing::RunsInCi()) GTEST_FAIL() << "no window in CI: " << (why); \
        GTEST_SKIP() << (why);                                                            \
    } while (0)

// After opening the test's window: skips without one (fails in CI), and in CI fails unless the
// window stands on the virtual X server.
#define BRINDLE_REQUIRE_WINDOW(opened, why)                                                             \
    do {                                                                                                \
        if (!(opened)) BRINDLE_SKIP_WITHOUT_WINDOW(why);                                                \
        if (const std::string ciProblem = ::Brindle::Testing::CiWindowProblem(); !ciProblem.empty()) \
            GTEST_FAIL() << ciProblem;                                                                  \
    } while (0)

namespace Brindle::Testing {

// A phone-shaped window on the software renderer (the same pixels everywhere), or null and why.
inline std::unique_ptr<Platform::Sdl::SdlBackend> OpenPhoneWindow(std::string& why, int width = 540, int height = 960) {
    Platform::Sdl::SdlBackend::Options options;
    options.software = true;
    options.width = width;
    options.height = height;
    return Platform::Sdl::SdlBackend::Open(options, &why);
}

// How many window pixels in a box around a label's place change when its text goes: a label drawn
// where it stands changes many. -1 when the frame cannot be read.
inline int PixelsOfLabel(Platform::Sdl::SdlBackend& window, Platform::Engine& engine, Platform::Label& label, int halfWidth,
                         int halfHeight) {
    auto* canvas = label.gameObject().GetComponentInParent<Platform::Canvas>();
    if (canvas) canvas = canvas->rootCanvas();  // a nested canvas (an open list) places by the root's
    if (!canvas) return -1;
    const Platform::Vector2 s = canvas->WorldToScreen(label.transform().position());
    const auto& vp = window.viewport();
    const int cx = vp.x + static_cast<int>(s.x), cy = vp.y + vp.height - static_cast<int>(s.y);
    const auto with = window.CaptureFrame(engine);
    const std::string text = label.text;
    label.text.clear();
    const auto without = window.CaptureFrame(engine);
    label.text = text;
    if (!with || !without) return -1;
    int changed = 0;
    for (int y = std::max(cy - halfHeight, 0); y <= std::min(cy + halfHeight, with->height - 1); ++y)
        for (int x = std::max(cx - halfWidth, 0); x <= std::min(cx + halfWidth, with->width - 1); ++x) {
            const auto a = with->At(x, y), b = without->At(x, y);
            changed += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.5f;
        }
    return changed;
}

// A left-button press, release or drag to a window pixel, through the window's event handling (the
// engine takes it at its next frame).
inline void SendMouse(Platform::Sdl::SdlBackend& window, Platform::Engine& engine, Uint32 type, SDL_Point at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = at.x;
        e.motion.y = at.y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = at.x;
        e.button.y = at.y;
    }
    window.HandleEvent(engine, e);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Sdl::SdlBackend::Options options;
        options.software = true;
        options.width = 540;
        options.height = 960;
        options.title = "brindle test";
        std::string why;
        auto backend = Platform::Sdl::SdlBackend::Open(options, &why);
        BRINDLE_REQUIRE_WINDOW(backend, why);
        window = backend.get();
        Client::AddBlockLooks(*window);  // the game's block pictures, as the client draws them
        RecordProperty("video_driver", SDL_GetCurrentVideoDriver());  // x11 under the virtual server
        Platform::EngineServices services = HermeticServices();
        services.renderer = std::move(backend);
        engine = std::make_unique<Platform::Engine>(std::move(services));
    }

    // Window pixel of a world point (camera at the origin).
    Platform::Vector2 Pixel(Platform::Vector2 world) const {
        const auto& vp = window->viewport();
        const float k = static_cast<float>(vp.height) / window->options().worldHeight;
        return {static_cast<float>(vp.x) + static_cast<float>(vp.width) / 2 + world.x * k,
                static_cast<float>(vp.y) + static_cast<float>(vp.height) / 2 - world.y * k};
    }

    Platform::Sdl::Capture Shot() {
        auto shot = window->CaptureFrame(*engine);
        EXPECT_TRUE(shot.has_value());
        return shot ? *shot : Platform::Sdl::Capture{};
    }

    std::unique_ptr<Platform::Engine> engine;
    Platform::Sdl::SdlBackend* window = nullptr;
};

}  // namespace Brindle::Testing
