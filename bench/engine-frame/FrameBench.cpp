// Cost of one engine frame, idle and with a board-sized load. budget_percent is the frame time
// as a percentage of the 16.7 ms budget of 60 frames per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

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

}  // namespace
