// The desktop client. Until the start-up sequence exists it opens the game scene straight into the
// single game against the bot, in a window or (--headless) without one.
#include <SDL.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "main/ClientOptions.h"
#include "main/GameScene.h"
#include "main/WidgetLooks.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/render/sdl/SdlAudioSink.h"
#include "platform/render/sdl/SdlBackend.h"

namespace {

using namespace Brindle;
using Client::ClientOptions;
using Client::SoundSettings;

constexpr float kFrameTime = 1.0f / 60.0f;
// A match on the virtual clock that has no result after this much game time never gets one.
constexpr int kFastRunLimitFrames = 60 * 60 * 60;

// What both runs share: the folder the default stores keep their files in.
Platform::EngineServices BaseServices(const ClientOptions& options) {
    Platform::EngineServices services;
    services.dataFolder = options.dataDir;
    return services;
}

// The volumes set on the command line, from percent.
SoundSettings SoundOf(const ClientOptions& options) {
    SoundSettings sound;
    if (options.musicVolume) sound.musicVolume = static_cast<float>(*options.musicVolume) / 100.0f;
    if (options.soundVolume) sound.soundVolume = static_cast<float>(*options.soundVolume) / 100.0f;
    return sound;
}

int RunHeadless(const ClientOptions& options) {
    Platform::EngineServices services = BaseServices(options);
    services.renderer = std::make_unique<Platform::NullRenderBackend>();
    if (options.fastClock)
        services.clock = std::make_unique<Platform::Clock>(std::make_unique<Platform::VirtualTimeSource>(),
                                                           std::make_unique<Platform::SystemWallClock>());
    Platform::Engine engine(std::move(services));
    auto report = std::make_shared<Client::MatchReport>(std::cout);
    Client::RegisterGameScene(engine, {report, true, options.seed.has_value(), false, SoundOf(options)});
    engine.LoadScene(Client::GAME_SCENE);

    int frames = 0;
    auto more = [&] { return !report->finished() && (options.frames == 0 || frames < options.frames); };
    if (!options.fastClock) {
        engine.RunRealTime([&] {
            if (!more()) return false;
            ++frames;
            return true;
        });
        return 0;
    }
    while (more() && !engine.quitRequested()) {
        if (frames >= kFastRunLimitFrames) {
            std::cerr << "brindle: the match has no result after " << kFastRunLimitFrames / 3600 << " minutes of game time\n";
            return 1;
        }
        engine.Step(kFrameTime);
        ++frames;
    }
    return 0;
}

int RunWindow(const ClientOptions& options) {
    Platform::Sdl::SdlBackend::Options window;
    if (options.width > 0) {
        window.width = options.width;
        window.height = options.height;
    }
    window.software = options.software;
    std::string why;
    auto backend = Platform::Sdl::SdlBackend::Open(window, &why);
    if (!backend) {
        std::cerr << "brindle: no window (" << why << "); --headless plays the match without one\n";
        return 1;
    }
    Platform::Sdl::SdlBackend* w = backend.get();
    Client::AddClientLooks(*w);
    Platform::EngineServices services = BaseServices(options);
    services.renderer = std::move(backend);
    if (!options.mute) services.audio = std::make_unique<Platform::Sdl::SdlAudioSink>();
    Platform::Engine engine(std::move(services));

    auto report = std::make_shared<Client::MatchReport>(std::cout);
    report->onLine = [w](const std::string& line) { SDL_SetWindowTitle(w->window(), ("brindle - " + line).c_str()); };
    Client::RegisterGameScene(engine, {report, false, options.seed.has_value(), true, SoundOf(options)});
    engine.LoadScene(Client::GAME_SCENE);

    int frames = 0;
    bool saved = true;
    engine.RunRealTime([&] {
        if (options.frames > 0 && frames >= options.frames) {
            if (!options.screenshot.empty()) {
                auto shot = w->CaptureFrame(engine);
                saved = shot && Platform::Sdl::SavePng(*shot, options.screenshot);
                if (!saved) std::cerr << "brindle: could not save the screenshot to " << options.screenshot << "\n";
            }
            return false;
        }
        ++frames;
        return w->PumpEvents(engine);
    });
    return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = Client::ParseClientOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::cerr << "brindle: " << error << "\n" << Client::ClientUsage();
        return 2;
    }
    if (options->help) {
        std::cout << Client::ClientUsage();
        return 0;
    }
    if (options->seed) Platform::Random::InitState(*options->seed);
    return options->headless ? RunHeadless(*options) : RunWindow(*options);
}
