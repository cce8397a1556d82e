// The whole rules engine at a glance: start board, one resolution, a seeded match of swaps, the
// finder, the simulator (per trial, and by the number of legal moves) and one full bot decision.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/GameBoardBot.h"
#include "rules/GameBoardCoreLogic.h"
#include "rules/GameBoardSimulator.h"
#include "support/ThreadClock.h"

namespace {

using BrindleCore::BoardBlockData;
using BrindleCore::GameBoardBot;
using BrindleCore::GameBoardBotData;
using BrindleCore::GameBoardCoreLogic;
using BrindleCore::GameBoardFinder;
using BrindleCore::GameBoardSimulator;
using BrindleCore::GameModeData;
using BrindleCore::SimulationReport;
using COLOR = BoardBlockData::BLOCK_COLOR;
using ACT = SimulationReport::SIMUL_ACTION;

GameModeData Mode(int colours) {
    GameModeData::OptionTable options{{"BLOCK", std::to_string(colours)}};
    if (colours <= 4) options.emplace_back("BLOCK_OVERLAB", "0,0,0,0");
    return GameModeData(options);
}

std::unique_ptr<GameBoardCoreLogic> StartEngine(std::int32_t seed, const GameModeData& mode) {
    auto engine = std::make_unique<GameBoardCoreLogic>();
    engine->Init(seed, mode);
    engine->CreateStartMap(COLOR::BLUE);
    engine->ClearBlockEvents();
    return engine;
}

// Plays a legal swap chosen by the engine's own draw, as the offline bot does.
void PlayOneSwap(GameBoardCoreLogic& engine, COLOR mover) {
    const auto& legal = engine.finder.GetSwappableBlockDatas(engine.boardBlockDatas);
    if (legal.empty()) return;
    const auto& pick = legal[static_cast<std::size_t>(engine.GetRandomInt(static_cast<int>(legal.size())))];
    engine.SwapBlock(mover, pick.movingBlockIndex, pick.movingTargetIndex, false);
    engine.ClearBlockEvents();
}

void BM_StartBoard(benchmark::State& state) {
    const GameModeData mode = Mode(5);
    std::int32_t seed = 1;
    for (auto _ : state) {
        auto engine = StartEngine(seed++, mode);
        benchmark::DoNotOptimize(engine->boardBlockDatas.data());
    }
}
BENCHMARK(BM_StartBoard);

// One swap resolved through its cascades, from the same board each time (the restore is included;
// BM_SnapshotRestore gives its share).
void BM_OneResolution(benchmark::State& state) {
    auto engine = StartEngine(7, Mode(5));
    const std::string snapshot = engine->GetSnapshot();
    const auto legal = engine->finder.GetSwappableBlockDatas(engine->boardBlockDatas);
    std::size_t k = 0;
    for (auto _ : state) {
        engine->SetSnapshot(snapshot);
        const auto& pick = legal[k++ % legal.size()];
        benchmark::DoNotOptimize(engine->SwapBlock(COLOR::BLUE, pick.movingBlockIndex, pick.movingTargetIndex, false));
    }
}
BENCHMARK(BM_OneResolution);

void BM_SnapshotRestore(benchmark::State& state) {
    auto engine = StartEngine(7, Mode(5));
    const std::string snapshot = engine->GetSnapshot();
    for (auto _ : state) benchmark::DoNotOptimize(engine->SetSnapshot(snapshot));
}
BENCHMARK(BM_SnapshotRestore);

// A whole seeded match: start board, then 40 swaps of the two sides in turn, each picked by the
// engine's draw among the legal swaps and resolved with refills and automatic shuffles.
void BM_SeededMatchOfSwaps(benchmark::State& state) {
    constexpr int kMoves = 40;
    const GameModeData mode = Mode(static_cast<int>(state.range(0)));
    std::int32_t seed = 1;
    for (auto _ : state) {
        auto engine = StartEngine(seed++, mode);
        for (int m = 0; m < kMoves; ++m) PlayOneSwap(*engine, (m & 1) ? COLOR::RED : COLOR::BLUE);
        benchmark::DoNotOptimize(engine->boardBlockDatas.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kMoves);
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kMoves, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SeededMatchOfSwaps)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_Finder(benchmark::State& state) {
    auto engine = StartEngine(7, Mode(5));
    GameBoardFinder finder;
    for (auto _ : state) benchmark::DoNotOptimize(finder.GetSwappableBlockDatas(engine->boardBlockDatas).size());
}
BENCHMARK(BM_Finder);

// Boards of a match in progress (start boards of 4 to 6 colours after a few swaps), keyed by the
// number of swaps the simulator tries on them.
struct Board {
    int colours;
    std::string snapshot;
};
const std::map<int, Board>& BoardsByTrials() {
    static const std::map<int, Board> boards = [] {
        std::map<int, Board> found;
        for (int colours = 4; colours <= 6; ++colours) {
            const GameModeData mode = Mode(colours);
            GameBoardSimulator sim(mode);
            for (std::int32_t seed = 1; seed <= 120; ++seed) {
                auto engine = StartEngine(seed, mode);
                for (int m = 0; m < seed % 5; ++m) PlayOneSwap(*engine, (m & 1) ? COLOR::RED : COLOR::BLUE);
                const std::string snapshot = engine->GetSnapshot();
                const int trials = static_cast<int>(sim.GetSimulationReports(COLOR::BLUE, snapshot, ACT::SWAP, 10, 1).size());
                found.try_emplace(trials, Board{colours, snapshot});
            }
        }
        return found;
    }();
    return boards;
}

// The nearest board with at least the wanted number of trials.
const std::pair<const int, Board>& BoardWithTrials(int wanted) {
    const auto& boards = BoardsByTrials();
    auto it = boards.lower_bound(wanted);
    if (it == boards.end()) --it;
    return *it;
}

// One SWAP list on one board; time per trial and trials per second, by the number of legal moves.
void BM_SimulatorSwapList(benchmark::State& state) {
    const auto& [trials, board] = BoardWithTrials(static_cast<int>(state.range(0)));
    GameBoardSimulator sim(Mode(board.colours));
    for (auto _ : state)
        benchmark::DoNotOptimize(sim.GetSimulationReports(COLOR::BLUE, board.snapshot, ACT::SWAP, 10, 1).size());
    state.counters["legal moves"] = trials;
    state.counters["trials/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * trials, benchmark::Counter::kIsRate);
    state.counters["us/trial"] = benchmark::Counter(static_cast<double>(state.iterations()) * trials,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                    benchmark::Counter::kIs1000);
}
BENCHMARK(BM_SimulatorSwapList)->Arg(1)->Arg(4)->Arg(8)->Arg(12)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

// The HAMMER list: one trial per cell.
void BM_SimulatorHammerList(benchmark::State& state) {
    const auto& [trials, board] = BoardWithTrials(8);
    GameBoardSimulator sim(Mode(board.colours));
    std::size_t count = 0;
    for (auto _ : state) {
        count = sim.GetSimulationReports(COLOR::BLUE, board.snapshot, ACT::HAMMER, 10, 1).size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["trials/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatorHammerList)->Unit(benchmark::kMicrosecond);

// One full bot decision on a busy board (the most legal moves found, specials on it): both lists
// simulated, then the rows walked. The rows are all rule codes, the decisive ones last.
struct BusyDecision {
    const Board& busy = BoardsByTrials().rbegin()->second;
    GameBoardSimulator sim{Mode(busy.colours)};
    std::string snapshot;
    GameBoardBot::Rows rows;
    GameBoardBot bot{12345};

    BusyDecision() {
        // Specials on the board: restore it and turn a few blocks.
        sim.corelogic->SetSnapshot(busy.snapshot);
        sim.corelogic->boardBlockDatas[10]->blockType = BoardBlockData::SPECIAL_TYPE::BOMB;
        sim.corelogic->boardBlockDatas[24]->blockType = BoardBlockData::SPECIAL_TYPE::HORIZONTAL;
        sim.corelogic->boardBlockDatas[38]->blockType = BoardBlockData::SPECIAL_TYPE::THUNDERBOLT;
        snapshot = sim.corelogic->GetSnapshot();
        for (const char* code : {"A01", "A02", "A03", "A04", "A05", "A06", "B01", "B02", "C01", "C02", "C03", "D101",
                                 "D102", "D103", "D104", "D105", "D106", "D107", "D108", "D109", "D110", "D201", "D202",
                                 "D203", "D204", "D301", "D302", "D303", "D401", "D402", "D403", "D404", "D501", "D502",
                                 "D601", "D602", "D603", "E02", "E03", "E05", "E06", "E07", "E08", "E09", "E10", "E11",
                                 "E12", "B03", "E01", "E13"})
            rows.emplace_back(std::string("T01_") + code, "60", "500,1000", "3", "2", "HIGH");
        bot.SetPlayerBoardInformation(true, 2, 3, 2, 6, 4, "BST_001", 12.0f, "R", "SR", "SK001", "SK004", 2, 3, 10, 9,
                                      12, 1, 1, 1, 50);
    }
    // The number of legal moves tried.
    std::size_t Decide() {
        const auto swapReports = sim.GetSimulationReports(COLOR::BLUE, snapshot, ACT::SWAP, 6, 1);
        const auto hammerReports = sim.GetSimulationReports(COLOR::BLUE, snapshot, ACT::HAMMER, 6, 1);
        benchmark::DoNotOptimize(bot.GetAction(swapReports, hammerReports, rows).boardIndexes);
        return swapReports.size();
    }
};

void BM_BotDecision(benchmark::State& state) {
    BusyDecision decision;
    std::size_t swaps = 0;
    for (auto _ : state) swaps = decision.Decide();
    state.counters["legal moves"] = static_cast<double>(swaps);
}
BENCHMARK(BM_BotDecision)->Unit(benchmark::kMillisecond);

using Brindle::Bench::ThreadSeconds;

// The decision in resolutions of BM_OneResolution, both timed in turn on this thread's processor
// clock, so that a busy machine slows both alike.
void BM_BotDecisionInResolutions(benchmark::State& state) {
    constexpr int kResolutions = 50;
    BusyDecision decision;
    auto engine = StartEngine(7, Mode(5));
    const std::string snapshot = engine->GetSnapshot();
    const auto legal = engine->finder.GetSwappableBlockDatas(engine->boardBlockDatas);
    double decisions = 0, resolutions = 0;
    std::size_t k = 0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        decision.Decide();
        const double t1 = ThreadSeconds();
        for (int r = 0; r < kResolutions; ++r) {
            engine->SetSnapshot(snapshot);
            const auto& pick = legal[k++ % legal.size()];
            benchmark::DoNotOptimize(engine->SwapBlock(COLOR::BLUE, pick.movingBlockIndex, pick.movingTargetIndex, false));
        }
        decisions += t1 - t0;
        resolutions += ThreadSeconds() - t1;
    }
    state.counters["resolutions"] = decisions / (resolutions / kResolutions);
}
BENCHMARK(BM_BotDecisionInResolutions)->Unit(benchmark::kMillisecond);

// The rows walked alone, on lists simulated once.
void BM_BotRowsOnly(benchmark::State& state) {
    const Board& busy = BoardsByTrials().rbegin()->second;
    GameBoardSimulator sim(Mode(busy.colours));
    const auto swapReports = sim.GetSimulationReports(COLOR::BLUE, busy.snapshot, ACT::SWAP, 6, 1);
    const auto hammerReports = sim.GetSimulationReports(COLOR::BLUE, busy.snapshot, ACT::HAMMER, 6, 1);
    GameBoardBot::Rows rows;
    for (const char* code : {"D101", "D201", "E07", "E09", "E10", "B01", "B03", "E13"})
        rows.emplace_back(std::string("T01_") + code, "50", "500,1000", "3", "2", "HIGH");
    GameBoardBot bot(12345);
    bot.SetPlayerBoardInformation(true, 2, 3, 2, 6, 4, "BST_001", 12.0f, "R", "SR", "SK001", "SK004", 2, 3, 10, 9,
                                  12, 1, 1, 1, 50);
    for (auto _ : state) benchmark::DoNotOptimize(bot.GetAction(swapReports, hammerReports, rows).boardIndexes);
}
BENCHMARK(BM_BotRowsOnly);

}  // namespace
