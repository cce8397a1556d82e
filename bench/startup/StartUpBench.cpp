// A new guest's start, headless, from loading the title scene to the lobby root shown, against the
// loopback web stand-in (started once, so every run after the first is warm). On the virtual clock
// the title's scripted waits (the intro, the 0.1 s polls, the gauge's last second) take no time: what
// is left is the work (scene building, the web login and start-up data, the table download, the game
// scene). The real-clock variant is what a player waits, scripted waits included.
//   table_share_pct   the table download (from its state to the store step) as a share of the whole
//   rss_lobby_mb      resident memory of the process in the lobby (the stand-in's share included)
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/StartUp.h"
#include "app/TitleScene.h"
#include "app/services/OrvaneManager.h"
#include "app/services/OrvaneProjectSettings.h"
#include "data/GameData.h"
#include "data/TextDataManager.h"
#include "main/GameScene.h"
#include "main/HeadlessLogin.h"
#include "main/TitleWiring.h"
#include "peer/WebPeer.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "support/VirtualEngine.h"

namespace {

using namespace Brindle;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        double kb = 0;
        fields >> kb;
        return kb / 1024;
    }
    return 0;
}

Testing::WebPeer& Peer() {
    static Testing::WebPeer peer;
    static const bool started = (peer.Start(), true);
    (void)started;
    return peer;
}

struct Run {
    double seconds = 0, tableSeconds = 0, rssMb = 0;
    bool reached = false;
};

Run StartToLobby(bool virtualClock) {
    Platform::Log::SetEcho(false);
    Platform::Log::Clear();
    GameData::ResetMemoryState();
    TextDataManager::ClearAll();
    OrvaneManager::isDeviceInitialized = OrvaneManager::isDeviceNotiInitialized = OrvaneManager::isFacebookInitialized = false;
    Testing::WebPeer& peer = Peer();
    OrvaneProjectSettings::SetStartServerURL_Real(peer.StartUrl());

    Platform::EngineServices services;
    services.renderer = std::make_unique<Platform::NullRenderBackend>();
    std::unique_ptr<Platform::Engine> engine;
    if (virtualClock) {
        engine = Bench::MakeVirtualEngine(std::move(services));
    } else {
        Bench::KeepOffUserData(services);
        engine = std::make_unique<Platform::Engine>(std::move(services));
    }
    std::ostringstream out;
    Client::HeadlessLogin* login = Client::HeadlessLogin::Install(*engine, out);
    Clock::time_point tableStart{}, tableEnd{};
    Client::RegisterTitleScene(*engine, {[&](Title::LoginState state, const std::string&) {
        if (state == Title::LoginState::TablePatch) tableStart = Clock::now();
        if (state == Title::LoginState::InitPayment) tableEnd = Clock::now();
    }});
    Client::GameSceneOptions game;
    game.report = std::make_shared<Client::MatchReport>(out);
    game.withLobby = true;
    Client::RegisterGameScene(*engine, game);

    Run run;
    const auto start = Clock::now();
    engine->LoadScene(Platform::SceneManager::TITLE);
    const auto limit = start + std::chrono::seconds(60);
    if (virtualClock) {
        while (!login->done() && Clock::now() < limit) engine->Step(kFrame);
    } else {
        engine->RunRealTime([&] { return !login->done() && Clock::now() < limit; });
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.tableSeconds = std::chrono::duration<double>(tableEnd - tableStart).count();
    run.reached = login->reached();
    run.rssMb = ResidentMb();
    engine.reset();
    return run;
}

void Report(benchmark::State& state, double seconds, double table, double rss) {
    const auto n = static_cast<double>(state.iterations());
    state.counters["to_lobby_ms"] = 1000 * seconds / n;
    state.counters["table_ms"] = 1000 * table / n;
    state.counters["table_share_pct"] = seconds > 0 ? 100 * table / seconds : 0;
    state.counters["rss_lobby_mb"] = rss;
}

void NewGuestToLobby(benchmark::State& state, bool virtualClock) {
    StartToLobby(virtualClock);  // warm: the stand-in, the page cache and the allocator
    double seconds = 0, table = 0, rss = 0;
    for (auto _ : state) {
        const Run run = StartToLobby(virtualClock);
        if (!run.reached) {
            state.SkipWithError("the lobby was not reached");
            return;
        }
        state.SetIterationTime(run.seconds);
        seconds += run.seconds;
        table += run.tableSeconds;
        rss = run.rssMb;
    }
    Report(state, seconds, table, rss);
}

void NewGuestToLobbyVirtualClock(benchmark::State& state) { NewGuestToLobby(state, true); }
BENCHMARK(NewGuestToLobbyVirtualClock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void NewGuestToLobbyRealClock(benchmark::State& state) { NewGuestToLobby(state, false); }
BENCHMARK(NewGuestToLobbyRealClock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
