#pragma once
// Where the board's cells stand in the board object's own space: cell 0 (column 0, row 0) at the
// bottom left, the cells one pitch apart in rows of the engine's width. The board's fields
// (blockStartX, blockDx, ...) start from these values; everything else that places a cell by
// number, with or without a board at hand, asks here.
#include "platform/engine/Math.h"
#include "rules/GameBoardCoreLogic.h"

namespace Brindle::BoardGeometry {

inline constexpr int SIDE = BrindleCore::GameBoardCoreLogic::BOARD_W_NUM;  // cells in a row and in a column
static_assert(SIDE == BrindleCore::GameBoardCoreLogic::BOARD_H_NUM, "the board is square");
inline constexpr float SPAN = 3.6f;                                  // first to last centre of a row
inline constexpr float PITCH = SPAN / static_cast<float>(SIDE - 1);  // between neighbouring cell centres
inline constexpr float ORIGIN_X = -SPAN / 2;                         // centre of column 0
inline constexpr float ORIGIN_Y = -SPAN / 2;                         // centre of row 0

constexpr int Cell(int column, int row) { return row * SIDE + column; }
constexpr int Column(int cell) { return cell % SIDE; }
constexpr int Row(int cell) { return cell / SIDE; }
constexpr Platform::Vector2 CellCentre(int cell) {
    return {ORIGIN_X + PITCH * static_cast<float>(Column(cell)), ORIGIN_Y + PITCH * static_cast<float>(Row(cell))};
}

}  // namespace Brindle::BoardGeometry
