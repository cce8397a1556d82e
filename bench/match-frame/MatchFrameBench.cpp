// One frame of the match scene as the desktop client runs it: the board and its effects, the
// in-game display over it, the bot and an auto-played local side, on a virtual 60 fps clock. The
// headless variant is the engine's share (logic, routines, tweens); the window variant adds
// drawing and presenting. "budget_pct" is the mean frame time as a share of 16.7 ms.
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

void RunFrames(benchmark::State& state, Platform::EngineServices services) {
    Platform::Random::InitState(5);
    Platform::Log::SetEcho(false);
    auto owned = Bench::MakeVirtualEngine(std::move(services));
    Platform::Engine& engine = *owned;
    std::ostringstream out;
    auto report = std::make_shared<Client::MatchReport>(out);
    Client::RegisterGameScene(engine, {report, true, true});
    engine.LoadScene(Client::GAME_SCENE);
    double worst = 0, total = 0;
    for (auto _ : state) {
        if (report->finished()) {
            state.PauseTiming();
            engine.LoadScene(Client::GAME_SCENE);  // the next match, as OK would start it
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        engine.Step(kFrame);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, took);
        total += took;
    }
    state.counters["budget_pct"] = 100 * total / (static_cast<double>(state.iterations()) * kFrame);
    state.counters["worst_ms"] = worst * 1000;
}

void BM_MatchFrameHeadless(benchmark::State& state) {
    Platform::EngineServices services;
    services.renderer = std::make_unique<Platform::NullRenderBackend>();
    RunFrames(state, std::move(services));
}
BENCHMARK(BM_MatchFrameHeadless)->Iterations(6000)->Unit(benchmark::kMicrosecond);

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
