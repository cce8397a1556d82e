// Frame cost of many running tweens (every block of a board, a screen full of widgets) and of
// starting one, which builds a routine.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/VirtualEngine.h"
#include "ui/TweenPosition.h"
#include "ui/TweenScale.h"

namespace {
using namespace Brindle;
using namespace Brindle::Platform;

using Brindle::Bench::MakeVirtualEngine;

// One frame with n endless scale tweens and n endless position tweens running.
void FrameWithTweens(benchmark::State& state) {
    auto engine = MakeVirtualEngine();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* o = engine->CreateObject("T");
        auto* scale = o->AddComponent<TweenScale>();
        scale->mLoop = TweenLoopType::Ping;
        scale->Play();
        auto* move = o->AddComponent<TweenPosition>();
        move->mLoop = TweenLoopType::Loop;
        move->moveSlerp = true;
        move->mFrom = {0, 1, 0};
        move->Play();
    }
    engine->Step(1.0f / 60);
    for (auto _ : state) engine->Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(FrameWithTweens)->Arg(49)->Arg(147)->Arg(500);

// Play on a running tween: stop the old routine, start and run the first step of a new one.
void RestartPlay(benchmark::State& state) {
    auto engine = MakeVirtualEngine();
    auto* tween = engine->CreateObject("T")->AddComponent<TweenScale>();
    int n = 0;
    for (auto _ : state) {
        tween->Play();
        if (++n % 256 == 0) engine->Step(1.0f / 60);  // lets the engine drop finished routines
    }
}
BENCHMARK(RestartPlay);

}  // namespace
