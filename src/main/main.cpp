// The desktop client: the title scene's login into the game scene with the lobby, in a window or
// (--headless) without one; --offline opens the game scene straight into the single game against the
// bot, without a title or a server.
#include <SDL.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/TitleScene.h"
#include "app/services/OrvaneProjectSettings.h"
#include "main/ClientOptions.h"
#include "main/GameScene.h"
#include "main/HeadlessLogin.h"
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
// A login on the virtual clock that has not reached the lobby by then waits for something that
// will not come (the network times out well before).
constexpr double kLoginLimitSeconds = 120;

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

// The scenes of a run: the offline match alone, or the title leading into the game scene.
void RegisterScenes(Platform::Engine& engine, const ClientOptions& options, Client::GameSceneOptions game,
                    TitleSceneOptions title) {
    if (options.offline) {
        Client::RegisterGameScene(engine, std::move(game));
        engine.LoadScene(Client::GAME_SCENE);
        return;
    }
    if (!options.server.empty()) OrvaneProjectSettings::SetStartServerURL_Real(options.server);
    game.withLobby = true;
    Client::RegisterGameScene(engine, std::move(game));
    RegisterTitleScene(engine, std::move(title));
    engine.LoadScene(TITLE_SCENE);
}

int RunHeadlessOffline(Platform::Engine& engine, const ClientOptions& options, const Client::MatchReport& report) {
    int frames = 0;
    auto more = [&] { return !report.finished() && (options.frames == 0 || frames < options.frames); };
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

int RunHeadlessLogin(Platform::Engine& engine, const ClientOptions& options, Client::HeadlessLogin& login) {
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    int frames = 0;
    auto more = [&] {
        return !login.done() && (options.frames == 0 || frames < options.frames) && elapsed() < kLoginLimitSeconds;
    };
    if (!options.fastClock) {
        engine.RunRealTime([&] {
            if (!more()) return false;
            ++frames;
            return true;
        });
    } else {
        while (more() && !engine.quitRequested()) {
            engine.Step(kFrameTime);
            ++frames;
        }
    }
    if (login.reached()) {
        std::cout << login.LobbyLine() << " after " << Client::Seconds(elapsed()) << std::endl;
        return 0;
    }
    if (!login.failure().empty()) {
        std::cerr << "brindle: the login stopped: " << login.failure() << "\n";
    } else {
        std::cerr << "brindle: the lobby was not reached (" << frames << " frames, " << Client::Seconds(elapsed()) << ")\n";
    }
    return 1;
}

int RunHeadless(const ClientOptions& options) {
    Platform::EngineServices services = BaseServices(options);
    services.renderer = std::make_unique<Platform::NullRenderBackend>();
    if (options.fastClock)
        services.clock = std::make_unique<Platform::Clock>(std::make_unique<Platform::VirtualTimeSource>(),
                                                           std::make_unique<Platform::SystemWallClock>());
    Platform::Engine engine(std::move(services));
    auto report = std::make_shared<Client::MatchReport>(std::cout);
    auto login = Client::HeadlessLogin::Install(engine, std::cout);
    TitleSceneOptions title;
    title.onStateShown = [login](Title::LoginState state, const std::string& textId) { login->OnState(state, textId); };
    RegisterScenes(engine, options, {report, true, options.seed.has_value(), false, SoundOf(options)}, std::move(title));
    if (options.offline) return RunHeadlessOffline(engine, options, *report);
    return RunHeadlessLogin(engine, options, *login);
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
        std::cerr << "brindle: no window (" << why << "); --headless runs without one\n";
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
    TitleSceneOptions title;
    title.onStateShown = [](Title::LoginState state, const std::string& textId) {
        std::cout << Client::TitleLine(state, textId) << std::endl;
    };
    RegisterScenes(engine, options, {report, false, options.seed.has_value(), true, SoundOf(options)}, std::move(title));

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
