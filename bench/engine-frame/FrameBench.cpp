// Cost of one engine frame, idle and with a board-sized load. budget_percent is the frame time
// as a percentage of the 16.7 ms budget of 60 frames per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/render/RenderBackend.h"
#include "support/VirtualEngine.h"

namespace {
using namespace Brindle::Platform;

constexpr double kBudget = 1.0 / 60.0;

using Brindle::Bench::MakeVirtualEngine;

// A block-like view: moves a little every frame, as the board's block motions do.
struct Mover : Behaviour {
    float phase = 0;
    void Update() override {
        phase += clock().deltaTime();
        Vector3 p = transform().localPosition();
        p.y = phase * 0.01f;
        transform().SetLocalPosition(p);
    }
};

struct Effect : Behaviour {
    int steps = 0;
    Routine Loop(int kind) {
        for (;;) {
            ++steps;
            switch (kind % 4) {
                case 0: co_await NextFrame(); break;
                case 1: co_await WaitForSeconds(0.05f); break;
                case 2: co_await WaitUntil([this] { return steps % 2 == 0; }); ++steps; break;
                default: co_await WaitForEndOfFrame(); break;
            }
        }
    }
};

// Steps frames for the benchmark and reports the mean frame time as a percentage of the budget.
void RunFrames(benchmark::State& state, Engine& engine) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine.Step(static_cast<float>(kBudget));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0)
        state.counters["budget_percent"] = seconds / static_cast<double>(state.iterations()) / kBudget * 100.0;
}

void IdleFrame(benchmark::State& state) {
    auto engine = MakeVirtualEngine();
    engine->CreateObject("EssentialObject");
    RunFrames(state, *engine);
}
BENCHMARK(IdleFrame);

void BoardFrame(benchmark::State& state) {
    auto engine = MakeVirtualEngine();
    GameObject* board = engine->CreateObject("Board");
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = board->AddChild("Block_" + std::to_string(i));
        o->AddComponent<Mover>();
        if (i < 200) {
            auto* e = o->AddComponent<Effect>();
            e->StartRoutine("Loop", e->Loop(i));
        }
    }
    engine->Step(static_cast<float>(kBudget));  // Starts
    RunFrames(state, *engine);
    state.counters["objects"] = static_cast<double>(engine->objectCount());
    state.counters["routines"] = static_cast<double>(engine->routineCount());
}
BENCHMARK(BoardFrame);

// Teardown of n objects, each with a behaviour, destroyed one by one and freed at the end of the
// frame: started (a frame ran after they were made) or still waiting for their Start (made and
// destroyed in the same frame, as when a scene is left at once). Per object, it stays flat when
// teardown is linear.
void Teardown(benchmark::State& state, bool started) {
    const int n = static_cast<int>(state.range(0));
    auto engine = MakeVirtualEngine();
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* root = engine->CreateObject("Pool");
        std::vector<GameObject*> items;
        items.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            GameObject* o = root->AddChild("Item");
            o->AddComponent<Mover>();
            items.push_back(o);
        }
        if (started) engine->Step(static_cast<float>(kBudget));
        state.ResumeTiming();
        for (GameObject* o : items) engine->Destroy(o);
        engine->Destroy(root);
        engine->Step(static_cast<float>(kBudget));
    }
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                     benchmark::Counter::kIs1000);
}
void TeardownStarted(benchmark::State& state) { Teardown(state, true); }
void TeardownBeforeStart(benchmark::State& state) { Teardown(state, false); }
BENCHMARK(TeardownStarted)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(TeardownBeforeStart)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
