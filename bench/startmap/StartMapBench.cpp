#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "rules/GameBoardCoreLogic.h"

namespace {

using BrindleCore::BoardBlockData;
using BrindleCore::GameBoardCoreLogic;
using BrindleCore::GameModeData;

// One start board per iteration, each from its own seed: set-up, the attempt loop, gimmicks.
void BuildStartMaps(benchmark::State& state, const GameModeData& mode) {
    std::int32_t seed = 1;
    for (auto _ : state) {
        GameBoardCoreLogic engine;
        engine.Init(seed++, mode);
        engine.CreateStartMap(BoardBlockData::BLOCK_COLOR::BLUE);
        engine.CreateNewMines();
        benchmark::DoNotOptimize(engine.boardBlockDatas.data());
    }
}

void BM_CreateStartMap_FiveColours(benchmark::State& state) {
    BuildStartMaps(state, GameModeData(GameModeData::OptionTable{{"BLOCK", "5"}}));
}
BENCHMARK(BM_CreateStartMap_FiveColours);

// Six colours take the raw sequence colours, so lines and thin sides are more frequent.
void BM_CreateStartMap_SixColours(benchmark::State& state) {
    BuildStartMaps(state, GameModeData(GameModeData::OptionTable{{"BLOCK", "6"}}));
}
BENCHMARK(BM_CreateStartMap_SixColours);

void BM_CreateStartMap_FrozenAndMines(benchmark::State& state) {
    BuildStartMaps(state, GameModeData(GameModeData::OptionTable{{"BLOCK", "5"},
                                                                 {"GIMMICK_BLOCK", "FROZEN"},
                                                                 {"G_BLOCK_ATTR", "30,40,30,20,10"},
                                                                 {"GIMMICK_DEVICE", "MINE"},
                                                                 {"G_DEVICE_ATTR", "3,1,1,5,5"}}));
}
BENCHMARK(BM_CreateStartMap_FrozenAndMines);

// Three and four colours with full overlap take the longest searches (a few seeds draw tens of
// millions of sequence entries): one pass over seeds 1 to 2000, with the slowest build's time and
// the most draws any build took.
void BuildFewColourStartMaps(benchmark::State& state, const char* colours) {
    const GameModeData mode(GameModeData::OptionTable{{"BLOCK", colours}, {"BLOCK_OVERLAB", "100,100,100,100"}});
    std::int32_t seed = 1;
    double slowest = 0;
    std::uint64_t mostDraws = 0, draws = 0;
    for (auto _ : state) {
        GameBoardCoreLogic engine;
        engine.Init(seed, mode);
        const std::uint64_t before = engine.MapDrawCount();
        const auto start = std::chrono::steady_clock::now();
        engine.CreateStartMap(seed % 2 ? BoardBlockData::BLOCK_COLOR::BLUE : BoardBlockData::BLOCK_COLOR::RED);
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const std::uint64_t drawn = engine.MapDrawCount() - before;
        mostDraws = std::max(mostDraws, drawn);
        draws += drawn;
        benchmark::DoNotOptimize(engine.boardBlockDatas.data());
        ++seed;
    }
    state.counters["slowest_ms"] = slowest * 1000;
    state.counters["most_draws"] = static_cast<double>(mostDraws);
    state.counters["draws"] = benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
}
void BM_CreateStartMap_ThreeColoursFullOverlap(benchmark::State& state) { BuildFewColourStartMaps(state, "3"); }
BENCHMARK(BM_CreateStartMap_ThreeColoursFullOverlap)->Iterations(2000)->Unit(benchmark::kMicrosecond);
void BM_CreateStartMap_FourColoursFullOverlap(benchmark::State& state) { BuildFewColourStartMaps(state, "4"); }
BENCHMARK(BM_CreateStartMap_FourColoursFullOverlap)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
