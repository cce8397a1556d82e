/*
 * Times the search for swaps on a 49-cell board and the bot's pick that follows it. Boards are
 * built from fixed seeds before timing starts, so every run works on the same cells. One case
 * rotates through sixteen boards, another searches a single board repeatedly, and the pick reuses
 * a finder that has searched once.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>

#include "rules/BoardBlockData.h"
#include "rules/GameBoardFinder.h"

namespace {

using BrindleCore::BoardBlockData;
using BrindleCore::GameBoardFinder;
using Cells = std::array<std::shared_ptr<BoardBlockData>, 49>;

// colours 0 = a board without any swap; otherwise random blocks of that many colours (fixed seed),
// with a few specials, as a board after a refill looks.
Cells MakeBoard(int colours, unsigned seed) {
    std::mt19937 rng(seed);
    Cells cells;
    for (int i = 0; i < 49; ++i) {
        auto cell = std::make_shared<BoardBlockData>();
        if (colours == 0) {
            static constexpr int kBackground[] = {2, 3, 5, 6};
            // Neighbours in a row or column always differ: cell 8 is column 1, row 1, so index 2
            // and colour 5, while cell 9 gets 6.
            cell->SetData(kBackground[(i % 7 + i / 7) % 4], 0, 0);
        } else {
            const int colour = 1 + static_cast<int>(rng() % static_cast<unsigned>(colours));
            // About one block in twelve draws a type from 1 to 4; the second draw happens only
            // then, so changing the odds shifts all later cells.
            const int type = rng() % 12 == 0 ? 1 + static_cast<int>(rng() % 4) : 0;
            cell->SetData(colour, type, 0);
        }
        cell->SetPosition(i);
        cells[static_cast<std::size_t>(i)] = std::move(cell);
    }
    return cells;
}

void BM_GetSwappableBlockDatas(benchmark::State& state) {
    const int colours = static_cast<int>(state.range(0));
    std::array<Cells, 16> boards;
    for (unsigned i = 0; i < boards.size(); ++i) boards[i] = MakeBoard(colours, 1234 + i);
    GameBoardFinder finder;
    std::size_t found = 0, calls = 0;
    for (auto _ : state) {
        // The post-increment makes calls both the board rotation and the divisor of the average
        // below.
        const auto& all = finder.GetSwappableBlockDatas(boards[calls++ % boards.size()]);
        found += all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["swaps/board"] = static_cast<double>(found) / static_cast<double>(calls);
}
BENCHMARK(BM_GetSwappableBlockDatas)->Arg(0)->Arg(6)->Arg(5)->Arg(3);

// The board view's case: the same cell objects searched again after they changed in place.
void BM_GetSwappableBlockDatas_SameCells(benchmark::State& state) {
    const Cells board = MakeBoard(5, 1234);
    GameBoardFinder finder;
    for (auto _ : state) benchmark::DoNotOptimize(finder.GetSwappableBlockDatas(board).data());
}
BENCHMARK(BM_GetSwappableBlockDatas_SameCells);

void BM_BotPick(benchmark::State& state) {
    GameBoardFinder finder;
    const Cells board = MakeBoard(5, 99);
    // The pick takes no board, so this search must come first; outside the loop, it stays untimed.
    finder.GetSwappableBlockDatas(board);
    for (auto _ : state) benchmark::DoNotOptimize(finder.GetSwappableBlockFromAI(3, true, true));
}
BENCHMARK(BM_BotPick);

}  // namespace
