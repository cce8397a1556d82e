// The desktop client. Until the start-up sequence exists it opens the game scene straight into the
// single game against the bot, in a window or (--headless) without one.
#include <SDL.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "main/ClientOptions.h"
#include "main/GameScene.h"
#include "main/WidgetLooks.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "net/web/WebServerLinks.h"
#include "platform/render/sdl/SdlAudioSink.h"
#include "platform/render/sdl/SdlBackend.h"

namespace {

using namespace Brindle;
using Client::ClientOptions;
using Client::SoundSettings;

constexpr float kFrameTime = 1.0f / 60.0f;
// A match on the virtual clock that has no result after this much game time never gets one.
constexpr int kFastRunLimitFrames = 60 * 60 * 60;
// An online run on the virtual clock stays within this many times real time: the servers answer
// in real time, and the link's timers (heartbeat, losses) must keep their meaning.
constexpr double kOnlineFastPace = 8.0;

// The web server of an online run; the game-log uploads go below it as well.
void UseServer(const ClientOptions& options) {
    if (options.server.empty()) return;
    const std::string url = options.server;
    WebServerLinks::startServerURL = [url] { return url; };
    WebServerLinks::gameLogURL = [url] { return url + "logs/"; };
}

// Until the start-up sequence exists, a restart of the application's flow logs in again and
// searches anew: the title scene leads straight back into the game scene.
void RegisterRestart(Platform::Engine& engine) {
    engine.RegisterScene(Platform::SceneManager::TITLE,
                         [](Platform::Engine& e) { e.LoadScene(Client::GAME_SCENE); });
}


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

Client::GameSceneOptions SceneOptions(const ClientOptions& options, std::shared_ptr<Client::MatchReport> report,
                                      bool autoPlay, bool window) {
    Client::GameSceneOptions scene;
    scene.report = std::move(report);
    scene.autoPlayLocalSide = autoPlay;
    scene.pinnedDraws = options.seed.has_value();
    scene.okStartsNewMatch = window && !options.online;
    scene.sound = SoundOf(options);
    scene.online = options.online;
    return scene;
}

int RunHeadless(const ClientOptions& options) {
    Platform::EngineServices services = BaseServices(options);
    services.renderer = std::make_unique<Platform::NullRenderBackend>();
    if (options.fastClock)
        services.clock = std::make_unique<Platform::Clock>(std::make_unique<Platform::VirtualTimeSource>(),
                                                           std::make_unique<Platform::SystemWallClock>());
    Platform::Engine engine(std::move(services));
    auto report = std::make_shared<Client::MatchReport>(std::cout, options.online ? "opponent" : "bot");
    auto scene = SceneOptions(options, report, true, false);
    // Online the run ends once the match's link has closed after the result; a failed login or
    // search ends it too.
    bool ended = false, failed = false;
    scene.onMatchEnded = [&](GameResult) { ended = true; };
    scene.onOnlineFailed = [&](const std::string& why) {
        std::cerr << "brindle: " << why << "\n";
        failed = true;
    };
    UseServer(options);
    RegisterRestart(engine);
    Client::RegisterGameScene(engine, std::move(scene));
    engine.LoadScene(Client::GAME_SCENE);

    int frames = 0;
    auto more = [&] {
        if (failed) return false;
        const bool done = options.online ? ended : report->finished();
        return !done && (options.frames == 0 || frames < options.frames);
    };
    if (!options.fastClock) {
        engine.RunRealTime([&] {
            if (!more()) return false;
            ++frames;
            return true;
        });
        return failed ? 1 : 0;
    }
    const auto start = std::chrono::steady_clock::now();
    while (more() && !engine.quitRequested()) {
        if (frames >= kFastRunLimitFrames) {
            std::cerr << "brindle: the match has no result after " << kFastRunLimitFrames / 3600 << " minutes of game time\n";
            return 1;
        }
        engine.Step(kFrameTime);
        ++frames;
        if (options.online) {
            const auto ahead = std::chrono::duration<double>(frames * kFrameTime / kOnlineFastPace) -
                               (std::chrono::steady_clock::now() - start);
            if (ahead.count() > 0) std::this_thread::sleep_for(ahead);
        }
    }
    return failed ? 1 : 0;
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

    auto report = std::make_shared<Client::MatchReport>(std::cout, options.online ? "opponent" : "bot");
    report->onLine = [w](const std::string& line) { SDL_SetWindowTitle(w->window(), ("brindle - " + line).c_str()); };
    UseServer(options);
    RegisterRestart(engine);
    Client::RegisterGameScene(engine, SceneOptions(options, report, false, true));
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
