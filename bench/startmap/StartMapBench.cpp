#include <benchmark/benchmark.h>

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

}  // namespace
