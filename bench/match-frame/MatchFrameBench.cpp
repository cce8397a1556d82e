// One frame of the match scene as the desktop client runs it: the board and its effects, the
// in-game display over it, the bot and an auto-played local side, on a virtual 60 fps clock. The
// headless variant is the engine's share (logic, routines, tweens); the window variant adds
// drawing and presenting. "budget_pct" is the mean frame time as a share of 16.7 ms. The frames run
// through whole matches: at a match's end the next one starts as the result screen's OK starts it,
// so the frames that start a match are among those measured ("first_frame_ms" is the mean of the
// two frames that start each later match).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>

#include "main/GameScene.h"
#include "main/WidgetLooks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/sdl/SdlBackend.h"
#include "support/VirtualEngine.h"

namespace {

using namespace Brindle;

constexpr float kFrame = 1.0f / 60.0f;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The game scene registered on a virtual-clock engine with an auto-played local side.
struct MatchScene {
    explicit MatchScene(Platform::EngineServices services) {
        Platform::Random::InitState(5);
        Platform::Log::SetEcho(false);
        engine = Bench::MakeVirtualEngine(std::move(services));
        Client::RegisterGameScene(*engine, {report, true, true});
    }
    std::ostringstream out;
    std::shared_ptr<Client::MatchReport> report = std::make_shared<Client::MatchReport>(out);
    std::unique_ptr<Platform::Engine> engine;
};

Platform::EngineServices Headless() {
    Platform::EngineServices services;
    services.renderer = std::make_unique<Platform::NullRenderBackend>();
    return services;
}

void RunFrames(benchmark::State& state, Platform::EngineServices services) {
    MatchScene scene(std::move(services));
    Platform::Engine& engine = *scene.engine;
    const auto& report = scene.report;
    engine.LoadScene(Client::GAME_SCENE);
    engine.Step(kFrame);  // the scene is built once, before the measured frames
    double worst = 0, total = 0, firstFrames = 0;
    int matches = 0, framesSinceStart = 2;
    for (auto _ : state) {
        if (report->finished()) {
            Client::StartNextMatch();  // the result screen's OK; the next frame starts the match
            ++matches;
            framesSinceStart = 0;
        }
        const auto start = std::chrono::steady_clock::now();
        engine.Step(kFrame);
        const double took = Seconds(start);
        worst = std::max(worst, took);
        total += took;
        if (framesSinceStart++ < 2) firstFrames += took;  // the frame that starts the match, and the next
    }
    state.counters["budget_pct"] = 100 * total / (static_cast<double>(state.iterations()) * kFrame);
    state.counters["worst_ms"] = worst * 1000;
    state.counters["matches_ended"] = matches;
    if (matches > 0) state.counters["first_frame_ms"] = firstFrames * 1000 / (2.0 * matches);
}

// Long enough for the first match to end and the next to start.
constexpr int kHeadlessFrames = 60 * 60 * 8;

void BM_MatchFrameHeadless(benchmark::State& state) { RunFrames(state, Headless()); }
BENCHMARK(BM_MatchFrameHeadless)->Iterations(kHeadlessFrames)->Unit(benchmark::kMicrosecond);

// The frames that start a match alone, headless: the next match as the result screen's OK starts
// it (the frame that closes the last match and starts the new one, and the frame after it).
void BM_MatchFirstFrameHeadless(benchmark::State& state) {
    MatchScene scene(Headless());
    scene.engine->LoadScene(Client::GAME_SCENE);
    scene.engine->Step(kFrame);
    scene.engine->Step(kFrame);
    for (auto _ : state) {
        Client::StartNextMatch();
        scene.engine->Step(kFrame);
        scene.engine->Step(kFrame);
    }
}
BENCHMARK(BM_MatchFirstFrameHeadless)->Unit(benchmark::kMillisecond);

// Building the game scene, done once per run: the board's pool of block views, the display, the
// tables and texts, and the first frame after the build.
void BM_GameSceneBuildHeadless(benchmark::State& state) {
    MatchScene scene(Headless());
    for (auto _ : state) {
        scene.engine->LoadScene(Client::GAME_SCENE);
        scene.engine->Step(kFrame);
        scene.engine->Step(kFrame);
    }
}
BENCHMARK(BM_GameSceneBuildHeadless)->Unit(benchmark::kMillisecond);

void BM_MatchFrameWindow(benchmark::State& state) {
    Platform::Sdl::SdlBackend::Options window;
    window.width = 540;
    window.height = 960;
    std::string why;
    auto backend = Platform::Sdl::SdlBackend::Open(window, &why);
    if (!backend) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    Client::AddClientLooks(*backend);
    Platform::EngineServices services;
    services.renderer = std::move(backend);
    RunFrames(state, std::move(services));
}
BENCHMARK(BM_MatchFrameWindow)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
