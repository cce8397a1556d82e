/*
 * Times the rules engine's Init, the writing of a board to snapshot text and the loading of that
 * text. Both snapshot benchmarks take boards from one builder, which runs Init and then fills
 * every cell itself.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "rules/GameBoardCoreLogic.h"

namespace {

using BrindleCore::BoardBlockData;
using BrindleCore::GameBoardCoreLogic;
using BrindleCore::GameModeData;

GameModeData Mode() { return GameModeData(GameModeData::OptionTable{{"BLOCK", "5"}}); }

std::unique_ptr<GameBoardCoreLogic> MakeEngine(std::int32_t seed) {
    auto engine = std::make_unique<GameBoardCoreLogic>();
    engine->Init(seed, Mode());
    for (int i = 0; i < GameBoardCoreLogic::BOARD_CELL_NUM; ++i) {
        auto cell = std::make_shared<BoardBlockData>();
        // Every ninth cell (0, 9, 18 and so on) gets 3 as its second value and the others 0, so
        // the snapshot holds a mix.
        cell->SetData(engine->GetNextMapData(), i % 9 == 0 ? 3 : 0, 0);
        cell->SetPosition(i);
        engine->boardBlockDatas[i] = cell;
    }
    engine->gimmickDevices[10]->deviceType = BrindleCore::GimmickDevice::DeviceType::MINE;
    return engine;
}

void BM_Init(benchmark::State& state) {
    const GameModeData mode = Mode();
    GameBoardCoreLogic engine;
    std::int32_t seed = 1;
    for (auto _ : state) {
        // One engine is initialised again and again, so its construction is not timed; the seed
        // changes on each pass.
        engine.Init(seed++, mode);
        benchmark::DoNotOptimize(engine.mapData.data());
    }
}
BENCHMARK(BM_Init);

void BM_GetSnapshot(benchmark::State& state) {
    auto engine = MakeEngine(7);
    for (auto _ : state) {
        std::string text = engine->GetSnapshot();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_GetSnapshot);

void BM_SetSnapshot(benchmark::State& state) {
    auto source = MakeEngine(7);
    const std::string text = source->GetSnapshot();
    // The receiving engine is built from another seed; from the second pass on, the text is loaded
    // over its own earlier result.
    auto engine = MakeEngine(8);
    for (auto _ : state) benchmark::DoNotOptimize(engine->SetSnapshot(text));
}
BENCHMARK(BM_SetSnapshot);

}  // namespace
