/*
 * Fills the engine's 49 cells, seven to a row, from one seeded generator, redrawing a cell that
 * completes a line and the whole board while no swap exists.
 */
#pragma once
// Boards for the engine benchmarks.
#include <memory>
#include <random>

#include "rules/GameBoardCoreLogic.h"

namespace Brindle::Bench {

// A line-free board of random colours that offers a swap, as a match starts.
inline void FillBoard(BrindleCore::GameBoardCoreLogic& engine, unsigned seed) {
    using BrindleCore::BoardBlockData;
    std::mt19937 rng(seed);
    // Needs gameModeData set and at least three colours: the pairs to the left and above can rule
    // out two.
    const int colours = engine.gameModeData->blockCount;
    engine.totalBlockKindNum = colours;
    do {
        for (int i = 0; i < 49; ++i) {
            auto cell = std::make_shared<BoardBlockData>();
            cell->SetPosition(i);
            engine.boardBlockDatas[static_cast<std::size_t>(i)] = cell;
            auto colourAt = [&](int j) { return engine.boardBlockDatas[static_cast<std::size_t>(j)]->blockColor; };
            // Looks only left and up, at cells already drawn in this pass: cell 16 checks 15 and
            // 14, then 9 and 2.
            do {
                cell->SetData(1 + static_cast<int>(rng() % static_cast<unsigned>(colours)), 0, 0);
            } while ((i % 7 >= 2 && colourAt(i - 1) == cell->blockColor && colourAt(i - 2) == cell->blockColor) ||
                     (i >= 14 && colourAt(i - 7) == cell->blockColor && colourAt(i - 14) == cell->blockColor));
        }
    } while (engine.finder.GetSwappableBlockDatas(engine.boardBlockDatas).empty());
}

}  // namespace Brindle::Bench
