#pragma once
// A real window (software renderer, so pixels are the same everywhere) under an engine; tests skip
// when no display can be opened.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/ui/Widgets.h"
#include "support/TestEngine.h"

namespace Brindle::Testing {

// How many window pixels in a box around a label's place change when its text goes: a label drawn
// where it stands changes many. -1 when the frame cannot be read.
inline int PixelsOfLabel(Platform::Sdl::SdlBackend& window, Platform::Engine& engine, Platform::Label& label, int halfWidth,
                         int halfHeight) {
    const auto* canvas = label.gameObject().GetComponentInParent<Platform::Canvas>();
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
        if (!backend) GTEST_SKIP() << why;
        window = backend.get();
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
