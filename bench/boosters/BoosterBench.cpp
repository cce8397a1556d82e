#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <random>

#include "rules/GameBoardCoreLogic.h"
#include "support/RandomBoard.h"
#include "support/ThreadClock.h"

namespace {

using BrindleCore::BoardBlockData;
using BrindleCore::GameBoardCoreLogic;
using BrindleCore::GameModeData;
using COLOR = BoardBlockData::BLOCK_COLOR;

using Brindle::Bench::FillBoard;
using Brindle::Bench::ThreadSeconds;

// One booster as the board plays it, resolved through all its cascades, then the opponent's swap
// (the first legal one), each log dropped: the board evolves as in a match (boosters alone can
// settle into boards they leave as they are, such as Drpus facing only special-to-special swaps).
// SwapOnly is the swap's share. Both parts are also timed on this thread's processor clock: "alone
// us" is the booster by itself, "x swap" the booster against the swap after it.
void BM_Booster(benchmark::State& state, std::function<void(GameBoardCoreLogic&, COLOR)> booster) {
    GameBoardCoreLogic engine;
    engine.Init(20261226, GameModeData(GameModeData::OptionTable{{"BLOCK", "5"}}));
    FillBoard(engine, 99);
    std::size_t events = 0;
    int turn = 0;
    double boosterSeconds = 0, swapSeconds = 0;
    for (auto _ : state) {
        const COLOR mover = (++turn & 1) ? COLOR::BLUE : COLOR::RED;
        const double t0 = ThreadSeconds();
        booster(engine, mover);
        events += engine.blockEvents.size();
        engine.ClearBlockEvents();
        const double t1 = ThreadSeconds();
        const COLOR other = mover == COLOR::BLUE ? COLOR::RED : COLOR::BLUE;
        engine.IsSwappableInMixBlockMode(other);
        const auto& legal = engine.finder.AllSwappableBlockDatas;
        if (!legal.empty()) engine.SwapBlock(other, legal[0].movingBlockIndex, legal[0].movingTargetIndex, false);
        engine.ClearBlockEvents();
        boosterSeconds += t1 - t0;
        swapSeconds += ThreadSeconds() - t1;
    }
    state.counters["booster events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
    state.counters["alone us"] = benchmark::Counter(1e6 * boosterSeconds, benchmark::Counter::kAvgIterations);
    state.counters["x swap"] = swapSeconds > 0 ? boosterSeconds / swapSeconds : 0;
}

BENCHMARK_CAPTURE(BM_Booster, SwapOnly, [](GameBoardCoreLogic&, COLOR) {});
BENCHMARK_CAPTURE(BM_Booster, BoomPanda, [](GameBoardCoreLogic& e, COLOR c) { e.BoomPanda(c); });
BENCHMARK_CAPTURE(BM_Booster, Proferret, [](GameBoardCoreLogic& e, COLOR c) { e.Proferret(c, 24); });
BENCHMARK_CAPTURE(BM_Booster, Sushiv, [](GameBoardCoreLogic& e, COLOR c) { e.Sushiv(c, "3,3,2"); });
BENCHMARK_CAPTURE(BM_Booster, Aroom, [](GameBoardCoreLogic& e, COLOR c) { e.Aroom(c, "FIRST"); });
BENCHMARK_CAPTURE(BM_Booster, Fairita, [](GameBoardCoreLogic& e, COLOR c) { e.Fairita(c, "RANDOM,5"); });
BENCHMARK_CAPTURE(BM_Booster, Croooge, [](GameBoardCoreLogic& e, COLOR c) { e.Croooge(c, "30,30,30"); });
BENCHMARK_CAPTURE(BM_Booster, Drpus, [](GameBoardCoreLogic& e, COLOR c) { e.Drpus(c, "3"); });

}  // namespace
