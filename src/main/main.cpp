// The desktop client: the title scene's login into the game scene with the lobby, in a window or
// (--headless) without one; --offline opens the game scene straight into the single game against the
// bot, without a title or a server; --online makes the lobby's battle button play online. Developer
// builds bring the log catcher, and --autoplay N lets the automatic test player play N matches.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Lobby.h"
#include "lobby/UILobby.h"
#include "main/ClientOptions.h"
#include "main/ClientScenes.h"
#include "main/GameScene.h"
#include "main/HeadlessLogin.h"
#include "main/WidgetLooks.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/SparseBackend.h"
#include "platform/render/sdl/SdlAudioSink.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/services/Device.h"
#if BRINDLE_DEVTOOLS
#include "devtools/AutoPlay.h"
#include "devtools/TestScenes.h"
#endif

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
// An online run on the virtual clock stays within this many times real time: the servers answer
// in real time, and the link's timers (heartbeat, losses) must keep their meaning.
constexpr double kOnlineFastPace = 8.0;
// Holds a run on the virtual clock to at most `pace` times real time: frames of kFrameTime each.
class Pacer {
public:
    explicit Pacer(double pace) : pace_(pace) {}
    void AfterFrame() {
        ++frames_;
        const auto ahead = std::chrono::duration<double>(frames_ * kFrameTime / pace_) - (std::chrono::steady_clock::now() - started_);
        if (ahead.count() > 0) std::this_thread::sleep_for(ahead);
    }

private:
    double pace_;
    long long frames_ = 0;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

std::unique_ptr<Platform::Clock> VirtualClock() {
    return std::make_unique<Platform::Clock>(std::make_unique<Platform::VirtualTimeSource>(),
                                             std::make_unique<Platform::SystemWallClock>());
}

// The booster a headless online run chooses (every new account owns some).
constexpr const char* kOnlineBooster = "BST_001";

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

int RunHeadlessOffline(Platform::Engine& engine, const ClientOptions& options, Client::MatchReport& report) {
    int frames = 0;
    auto more = [&] { return !report.finished() && (options.frames == 0 || frames < options.frames); };
    if (!options.fastClock) {
        engine.RunRealTime([&] {
            if (!more()) return false;
            ++frames;
            return true;
        });
    } else {
        while (more() && !engine.quitRequested()) {
            if (frames >= kFastRunLimitFrames) {
                std::cerr << "brindle: the match has no result after " << kFastRunLimitFrames / 3600 << " minutes of game time\n";
                return 1;
            }
            engine.Step(kFrameTime);
            ++frames;
        }
    }
    if (options.frames > 0) report.OnStopped(frames);
    return 0;
}

// What a player reads when no window can open: why, and how to play anyway.
int NoDisplay(const std::string& why) {
    std::cerr << "brindle: no display found (" << why << "), so there is no window to play in.\n"
                 "  Play without a window:     brindle --headless   (scripts/run --headless)\n"
                 "  Or on a virtual display:   xvfb-run -a scripts/run\n";
    return 2;
}

// SDL falls back to drivers that show nothing (offscreen, dummy) when no display answers, and some
// of its probes print errors of their own on the way. Without a display in the environment we do
// not try; a driver set in SDL_VIDEODRIVER is the user's choice and is kept.
bool VideoDriverChosen() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && *driver;
}
bool DisplayInEnvironment() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}
bool ShowsNothing(const char* driver) {
    const std::string_view d = driver ? driver : "";
    return d.empty() || d == "offscreen" || d == "dummy";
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

// The login, then online matches: one from the battle page's Play with an owned booster, played by
// the finder, or (pressPlay off) those the automatic test player starts itself. The run ends once
// finished holds (the last result screen's OK has closed the match's link).
int RunHeadlessOnline(Platform::Engine& engine, const ClientOptions& options, Client::HeadlessLogin& login,
                      const std::function<bool()>& finished, const std::string& failure, bool pressPlay, int matches) {
    // Paced: on the virtual clock at most kOnlineFastPace times real time, else real time.
    Pacer pacer(options.fastClock ? kOnlineFastPace : 1.0);
    int frames = 0;
    bool lobbyShown = false, pressed = !pressPlay;
    while (!finished() && failure.empty() && !engine.quitRequested()) {
        if (!login.failure().empty()) {
            std::cerr << "brindle: the login stopped: " << login.failure() << "\n";
            return 1;
        }
        if (login.reached() && !lobbyShown) {
            std::cout << login.LobbyLine() << std::endl;
            lobbyShown = true;
        }
        if (lobbyShown) Client::HeadlessLogin::PutTutorialAway();
        if (lobbyShown && !pressed) pressed = Client::HeadlessLogin::PlayFromLobby(kOnlineBooster);
        if ((options.frames > 0 && frames >= options.frames) || frames >= kFastRunLimitFrames * matches) {
            std::cerr << "brindle: the online match did not end (" << frames << " frames)\n";
            return 1;
        }
        engine.Step(kFrameTime);
        ++frames;
        pacer.AfterFrame();
    }
    if (!failure.empty()) {
        std::cerr << "brindle: " << failure << "\n";
        return 1;
    }
    return 0;
}


int RunHeadless(const ClientOptions& options) {
    Platform::EngineServices services = BaseServices(options);
    services.renderer = std::make_unique<Platform::NullRenderBackend>();
    if (options.fastClock) services.clock = VirtualClock();
    Platform::Engine engine(std::move(services));
    auto report = std::make_shared<Client::MatchReport>(std::cout, options.online ? "opponent" : "bot");
    auto login = Client::HeadlessLogin::Install(engine, std::cout);
    TitleSceneOptions title;
    title.onStateShown = [login](Title::LoginState state, const std::string& textId) { login->OnState(state, textId); };
    Client::GameSceneOptions game{report, true, options.seed.has_value(), false, SoundOf(options)};
    bool matchEnded = false;
    std::string failure;
    game.online = options.online;
    game.onMatchEnded = [&](GameResult) { matchEnded = true; };
    game.onOnlineFailed = [&](const std::string& why) { failure = why; };
    std::function<bool()> finished = [&] { return matchEnded; };
#if BRINDLE_DEVTOOLS
    const auto autoplay = Client::AddDeveloperTools(engine, options, game);
    if (autoplay) finished = [autoplay] { return autoplay->done(); };
#endif
    Client::RegisterScenes(engine, options, std::move(game), std::move(title));
    if (options.offline) return RunHeadlessOffline(engine, options, *report);
#if BRINDLE_DEVTOOLS
    if (autoplay) {
        const int status = RunHeadlessOnline(engine, options, *login, finished, failure, false, autoplay->matches());
        std::cout << autoplay->Summary() << std::endl;
        return status != 0 ? status : autoplay->Passed() ? 0 : 1;
    }
#endif
    if (options.online) return RunHeadlessOnline(engine, options, *login, finished, failure, true, 1);
    return RunHeadlessLogin(engine, options, *login);
}

int RunWindow(const ClientOptions& options) {
    if (!VideoDriverChosen() && !DisplayInEnvironment()) return NoDisplay("DISPLAY and WAYLAND_DISPLAY are not set");
    Platform::Sdl::SdlBackend::Options window;
    window.width = options.width;
    window.height = options.height;
    window.software = options.software;
    std::string why;
    auto backend = Platform::Sdl::SdlBackend::Open(window, &why);
    if (!backend) return NoDisplay(why);
    if (!VideoDriverChosen() && ShowsNothing(SDL_GetCurrentVideoDriver()))
        return NoDisplay(std::string("SDL opened only its ") + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no") +
                         " driver");
    Platform::Sdl::SdlBackend* w = backend.get();
    Client::AddClientLooks(*w);
#if BRINDLE_DEVTOOLS
    // The Chinese-text check measures with the fonts the window draws with.
    Test_ChineseText::windowWidth = [w](const Platform::Label& label) { return w->LabelWidth(label); };
#endif
    Platform::EngineServices services = BaseServices(options);
    services.renderer = std::move(backend);
    if (!options.mute) services.audio = std::make_unique<Platform::Sdl::SdlAudioSink>();
    if (options.fastClock) {
        services.clock = VirtualClock();
        // The game runs faster than real time; the window shows it at the display's rate.
        services.renderer = std::make_unique<Platform::SparseBackend>(std::move(services.renderer),
                                                                      Platform::SparseBackend::AtMostEvery(std::chrono::milliseconds(16)));
    }
    Platform::Engine engine(std::move(services));

    // The terminal of a window run shows warnings and errors only: the match's progress goes to the
    // window's title and the log, the title's states to the log.
    auto report = std::make_shared<Client::MatchReport>(nullptr, options.online ? "opponent" : "bot");
    report->onLine = [w](const std::string& line) { SDL_SetWindowTitle(w->window(), ("brindle - " + line).c_str()); };
    TitleSceneOptions title;
    title.onStateShown = [](Title::LoginState state, const std::string& textId) {
        Platform::Log::Info(Client::TitleLine(state, textId));
    };
    Client::GameSceneOptions game{report, false, options.seed.has_value(), true, SoundOf(options)};
    game.online = options.online;
#if BRINDLE_DEVTOOLS
    const auto autoplay = Client::AddDeveloperTools(engine, options, game);
    Client::HeadlessLogin* autoLogin = nullptr;
    if (autoplay) {
        // Nobody at the window: the login is taken as a headless run takes it, and the tutorial is put
        // away as there (its scripted matches are not the online ones asked for).
        autoLogin = Client::HeadlessLogin::Install(engine, std::cout);
        title.onStateShown = [autoLogin](Title::LoginState state, const std::string& textId) { autoLogin->OnState(state, textId); };
    }
#endif
    Client::RegisterScenes(engine, options, std::move(game), std::move(title));

    int frames = 0;
    bool saved = true;
    const auto pump = [&] {
#if BRINDLE_DEVTOOLS
        if (autoplay && autoplay->done()) return false;
        if (autoLogin && autoLogin->reached()) Client::HeadlessLogin::PutTutorialAway();
#endif
        if (options.frames > 0 && frames >= options.frames) {
            if (!options.screenshot.empty()) {
                auto shot = w->CaptureFrame(engine);
                saved = shot && Platform::Sdl::SavePng(*shot, options.screenshot);
                if (saved) std::cout << "saved frame " << frames << " to " << options.screenshot << std::endl;
                else std::cerr << "brindle: could not save the screenshot to " << options.screenshot << "\n";
            }
            return false;
        }
        ++frames;
        return w->PumpEvents(engine);
    };
    if (options.fastClock) {
        // On the virtual clock at the online runs' pace: the servers answer in real time.
        Pacer pacer(kOnlineFastPace);
        while (!engine.quitRequested() && pump()) {
            engine.Step(kFrameTime);
            pacer.AfterFrame();
        }
    } else {
        engine.RunRealTime(pump);
    }
#if BRINDLE_DEVTOOLS
    if (autoplay) {
        std::cout << autoplay->Summary() << std::endl;
        if (!autoplay->Passed()) return 1;
    }
#endif
    return saved ? 0 : 1;
}

// Every log line of the run goes to brindle.log in the data folder; the terminal shows the few that
// matter.
void StartLog(const ClientOptions& options) {
    Platform::Log::SetVerbose(options.verbose);
    const std::filesystem::path folder =
        options.dataDir.empty() ? Platform::DeviceInfo::SystemDataFolder() : std::filesystem::path(options.dataDir);
    if (!Platform::Log::OpenFile(folder / "brindle.log"))
        Platform::Log::Warning("log file not written: " + (folder / "brindle.log").string());
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = Client::ParseClientOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::cerr << "brindle: " << error << "\n(brindle --help lists the options)\n";
        return 2;
    }
    if (options->help) {
        std::cout << Client::ClientUsage();
        return 0;
    }
    for (const std::string& note : options->notes) std::cerr << "brindle: " << note << "\n";
    StartLog(*options);
    if (options->seed) Platform::Random::InitState(*options->seed);
    const int status = options->headless ? RunHeadless(*options) : RunWindow(*options);
    Platform::Log::CloseFile();
    return status;
}
