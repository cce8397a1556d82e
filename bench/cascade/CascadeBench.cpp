#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "rules/GameBoardCoreLogic.h"
#include "support/RandomBoard.h"

namespace {

using BrindleCore::BoardBlockData;
using BrindleCore::GameBoardCoreLogic;
using BrindleCore::GameModeData;
using COLOR = BoardBlockData::BLOCK_COLOR;

GameModeData Mode(const char* colours, const char* gimmick = "NONE", const char* attr = "") {
    GameModeData::OptionTable options{{"BLOCK", colours}, {"GIMMICK_BLOCK", gimmick}};
    if (*attr) options.emplace_back("G_BLOCK_ATTR", attr);
    return GameModeData(options);
}

using Brindle::Bench::FillBoard;

// One action as the board plays it: a legal swap (the first the finder listed at the end of the
// last resolution) resolved through all its cascades, then the log dropped. The board evolves
// from action to action as in a match.
void BM_SwapResolution(benchmark::State& state, GameModeData mode) {
    GameBoardCoreLogic engine;
    engine.Init(20240611, mode);
    FillBoard(engine, 99);
    std::size_t events = 0;
    int turn = 0;
    for (auto _ : state) {
        const COLOR mover = (++turn & 1) ? COLOR::BLUE : COLOR::RED;
        engine.IsSwappableInMixBlockMode(mover);  // as the board view's finder would, to pick the move
        const auto& legal = engine.finder.AllSwappableBlockDatas;
        const auto& pick = legal[static_cast<std::size_t>(turn) % legal.size()];
        benchmark::DoNotOptimize(engine.SwapBlock(mover, pick.movingBlockIndex, pick.movingTargetIndex, false));
        events += engine.blockEvents.size();
        engine.ClearBlockEvents();
    }
    state.counters["events/action"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_SwapResolution, five_colours, Mode("5"));
BENCHMARK_CAPTURE(BM_SwapResolution, six_colours, Mode("6"));
BENCHMARK_CAPTURE(BM_SwapResolution, random_specials, Mode("5", "SPECIAL", "30,25,25,25,25"));
BENCHMARK_CAPTURE(BM_SwapResolution, mix_blocks, Mode("5", "RED_N_BLUE", "1"));

// Worst case: two swapped thunderbolts on a board crowded with specials, so that bolts, lines and
// bombs set each other off over the whole board before the cascades run. The board is rebuilt
// from its snapshot before each resolution (restore time included, reported separately below).
std::string CrowdedSnapshot() {
    GameBoardCoreLogic engine;
    engine.Init(7, Mode("5"));
    FillBoard(engine, 5);
    for (int i = 0; i < 49; ++i)
        if (i % 3 == 0) engine.boardBlockDatas[static_cast<std::size_t>(i)]->blockType = static_cast<BoardBlockData::SPECIAL_TYPE>(1 + i % 4);
    engine.boardBlockDatas[24]->blockType = BoardBlockData::SPECIAL_TYPE::THUNDERBOLT;
    engine.boardBlockDatas[25]->blockType = BoardBlockData::SPECIAL_TYPE::THUNDERBOLT;
    return engine.GetSnapshot();
}

void BM_SwapResolutionWorstCase(benchmark::State& state) {
    const std::string snapshot = CrowdedSnapshot();
    GameBoardCoreLogic engine;
    engine.Init(7, Mode("5"));
    FillBoard(engine, 5);
    std::size_t events = 0;
    for (auto _ : state) {
        engine.SetSnapshot(snapshot);
        benchmark::DoNotOptimize(engine.SwapBlock(COLOR::BLUE, 24, 25, false));
        events += engine.blockEvents.size();
        engine.ClearBlockEvents();
    }
    state.counters["events/action"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SwapResolutionWorstCase);

void BM_SnapshotRestoreOnly(benchmark::State& state) {
    const std::string snapshot = CrowdedSnapshot();
    GameBoardCoreLogic engine;
    engine.Init(7, Mode("5"));
    FillBoard(engine, 5);
    for (auto _ : state) benchmark::DoNotOptimize(engine.SetSnapshot(snapshot));
}
BENCHMARK(BM_SnapshotRestoreOnly);

// A resolution that leaves no legal swap and ends with the automatic shuffle: a board without any
// swap (colours by column + row mod 4) whose top row is marked and refilled with the same colours.
void BM_ResolutionEndingInAutomaticShuffle(benchmark::State& state) {
    static constexpr int kBackground[] = {2, 3, 4, 6};
    GameBoardCoreLogic engine;
    engine.Init(11, Mode("6"));
    for (int i = 0; i < 49; ++i) {
        auto cell = std::make_shared<BoardBlockData>();
        cell->SetData(kBackground[(i % 7 + i / 7) % 4], 0, 0);
        cell->SetPosition(i);
        engine.boardBlockDatas[static_cast<std::size_t>(i)] = cell;
    }
    int at = 0;
    for (int cell = 48; cell >= 42; --cell) {  // each refill takes the entry after its 60-entry draw
        at += 60;
        engine.mapData[static_cast<std::size_t>(at++)] = kBackground[(cell % 7 + cell / 7) % 4];
    }
    const std::string snapshot = engine.GetSnapshot();
    std::size_t events = 0;
    for (auto _ : state) {
        engine.SetSnapshot(snapshot);
        engine.InitMatchedBlockDatas();
        for (int cell = 42; cell < 49; ++cell)
            engine.matchedBlockDatas[static_cast<std::size_t>(cell)]->CopyData(*engine.boardBlockDatas[static_cast<std::size_t>(cell)]);
        engine.CreateNewBlockEvent();
        benchmark::DoNotOptimize(engine.Check3Match(COLOR::RED, true, false, false, 0));
        events += engine.blockEvents.size();
        engine.ClearBlockEvents();
    }
    state.counters["events/action"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ResolutionEndingInAutomaticShuffle);

// Check3Match on a quiet board: the marking that finds nothing and the legal-swap check, which
// end every resolution.
void BM_Check3MatchQuietBoard(benchmark::State& state) {
    GameBoardCoreLogic engine;
    engine.Init(3, Mode("5"));
    FillBoard(engine, 17);
    for (auto _ : state) {
        engine.CreateNewBlockEvent();
        benchmark::DoNotOptimize(engine.Check3Match(COLOR::RED, false, false, false, 0));
        engine.ClearBlockEvents();
    }
}
BENCHMARK(BM_Check3MatchQuietBoard);

// Check3Match of marked cells (a skill's frame): a row marked and resolved with its cascades.
void BM_Check3MatchMarkedRow(benchmark::State& state) {
    GameBoardCoreLogic engine;
    engine.Init(3, Mode("5"));
    FillBoard(engine, 17);
    int row = 0;
    for (auto _ : state) {
        engine.InitMatchedBlockDatas();
        for (int x = 0; x < 7; ++x) {
            const auto cell = static_cast<std::size_t>(row * 7 + x);
            engine.matchedBlockDatas[cell]->CopyData(*engine.boardBlockDatas[cell]);
        }
        row = (row + 1) % 6;
        engine.CreateNewBlockEvent();
        benchmark::DoNotOptimize(engine.Check3Match(COLOR::RED, true, false, false, 0));
        engine.ClearBlockEvents();
    }
}
BENCHMARK(BM_Check3MatchMarkedRow);

}  // namespace
