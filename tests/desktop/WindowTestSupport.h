#pragma once
// A real window (software renderer, so pixels are the same everywhere) under an engine; tests skip
// when no display can be opened.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/render/sdl/SdlBackend.h"

namespace Brindle::Testing {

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
        Platform::EngineServices services;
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
