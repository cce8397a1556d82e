// The drop after removals, derived from the views alone: living views fall to the bottom of their
// column, dead ones are reborn above it as the blocks their removals announced. The exchange pass is
// the engine's own, so every reborn view lands where the engine put its new block.
#include <utility>

#include "board/Block.h"
#include "board/GameBoard.h"

namespace Brindle {

using Platform::Routine;

namespace {

bool IsLiving(const Block* view) {
    if (!view || !view->gameObject().activeSelf()) return false;
    const FieldTransformObject* body = view->aniBody.get();
    return !body || body->gameObject().activeSelf();
}

}  // namespace

void GameBoard::StartDropDownProcess() {
    StartRoutine("DropDownProcess", [this] { return DropDownProcess(); });
}

Routine GameBoard::DropDownProcess() {
    if (nowBlockEvent && static_cast<int>(gameBlocks.size()) == CELL_NUM) {
        for (int cell = 0; cell < CELL_NUM; ++cell) {
            if (IsLiving(gameBlocks[static_cast<std::size_t>(cell)].get())) continue;
            for (int above = cell + BoardGeometry::SIDE; above < CELL_NUM; above += BoardGeometry::SIDE) {
                if (!IsLiving(gameBlocks[static_cast<std::size_t>(above)].get())) continue;
                std::swap(gameBlocks[static_cast<std::size_t>(cell)], gameBlocks[static_cast<std::size_t>(above)]);
                break;
            }
        }
        for (auto& entry : gameBlocks) {
            Block* view = entry.get();
            if (view && !IsLiving(view)) view->ReadyNextBlockPosition();
        }
        for (int i = 0; i < CELL_NUM; ++i) {
            Block* view = gameBlocks[static_cast<std::size_t>(i)].get();
            if (!view) continue;
            if (view->linkedBoardBlockData) view->linkedBoardBlockData->SetPosition(i);
            view->SetSeatPosition(i);
            view->SetMovingMySeatPos(0);
        }
    }
    co_await Platform::WaitForSeconds(0.45f);
    NextBlockEvent();
}

}  // namespace Brindle
