/*
 * Compares a whole board of seated views with the engine's cells and reports the first difference
 * in index order. It changes nothing, so a test can call it whenever the views are at rest; a view
 * still on its way to its seat fails the position check.
 */
#pragma once
// The board's view invariant: every cell's seated view is active, sits on its seat and shows the
// engine's cell.
#include <gtest/gtest.h>

#include <cmath>

#include "board/Block.h"
#include "board/GameBoard.h"

namespace Brindle::BoardTests {

inline ::testing::AssertionResult ViewsShowTheEngine(const GameBoard& board) {
    using SPECIAL_TYPE = BrindleCore::BoardBlockData::SPECIAL_TYPE;
    if (!board.coreLogic) return ::testing::AssertionFailure() << "no engine";
    // Checked before the loop, which looks up a view for each index below CELL_NUM.
    if (static_cast<int>(board.gameBlocks.size()) != GameBoard::CELL_NUM)
        return ::testing::AssertionFailure() << board.gameBlocks.size() << " seated views";
    for (int i = 0; i < GameBoard::CELL_NUM; ++i) {
        const Block* v = board.GetGameBlock(i);
        const auto* engineCell = board.coreLogic->boardBlockDatas[static_cast<std::size_t>(i)].get();
        if (!v) return ::testing::AssertionFailure() << "no view at " << i;
        if (!engineCell) return ::testing::AssertionFailure() << "no engine cell at " << i;
        const auto& cell = *engineCell;
        if (!v->gameObject().activeSelf()) return ::testing::AssertionFailure() << "view at " << i << " hidden";
        const auto& own = *v->linkedBoardBlockData;
        // A MIXBLOCK may differ in colour between view and engine; its type, shield and bonus must
        // still match.
        const bool colourMatters = cell.blockType != SPECIAL_TYPE::MIXBLOCK;
        if ((colourMatters && own.blockColor != cell.blockColor) || own.blockType != cell.blockType ||
            own.shieldCount != cell.shieldCount || static_cast<int>(own.bonusPoint) != static_cast<int>(cell.bonusPoint))
            return ::testing::AssertionFailure() << "cell " << i << ": view " << own.GetDataToString() << ", engine "
                                                 << cell.GetDataToString();
        // Seven columns, counted row by row: index 8 is column 1, row 1.
        if (v->seatIndex.x != i % 7 || v->seatIndex.y != i / 7)
            return ::testing::AssertionFailure() << "view at " << i << " seated at " << v->seatIndex.x << "," << v->seatIndex.y;
        // The small tolerance absorbs float rounding only.
        if (std::abs(v->x() - board.GetIndexToPosX(i)) > 1e-4f || std::abs(v->y() - board.GetIndexToPosY(i)) > 1e-4f)
            return ::testing::AssertionFailure() << "view at " << i << " stands at " << v->x() << "," << v->y();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace Brindle::BoardTests
