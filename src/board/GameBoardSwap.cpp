// The swap entries, through which every move reaches the engine, and the animation of a swap event.
#include <cmath>
#include <utility>

#include "board/Block.h"
#include "board/GameBoard.h"
#include "board/GameBoardLinks.h"
#include "data/Timer.h"
#include "platform/engine/Log.h"

namespace Brindle {

using BrindleCore::BlockEvent;
using Platform::Routine;

// True means that the engine's log shows the swap led to something. False covers an edge bounce, a
// missing engine, a postponed or refused move, and also a swap that was played without result.
bool GameBoard::SwapTo(int index, int neighbour, bool refused, float bounceX, float bounceY) {
    if (refused) {
        if (Block* view = GetGameBlock(index)) view->SetBounceMoving(bounceX, bounceY, 0);
        return false;
    }
    if (!coreLogic) return false;
    // The engine has no board before the opening has made it: the swap waits for the idle board.
    // (Local swipes never get here then: the board is not touchable.)
    if (KeptUntilBoardReady([this, index, neighbour] { SwapByTwoIndexes(index, neighbour); })) return false;
    try {
        coreLogic->SwapBlock(links().GetNowPlayerColor(), index, neighbour, isActivated_Fichy);
    } catch (const BrindleCore::BoardActionRefused& e) {
        // A refusal by the engine ends here, before the board enters its eventing step, so no step
        // has to be undone.
        Platform::Log::Warning(std::string("GameBoard: ") + e.what());
        return false;
    }
    SetStep_Eventing();

    const auto& log = coreLogic->blockEvents;
    // A null log entry reads as NOTHING, which counts below as "not a swap".
    auto kind = [&log](std::size_t i) { return log[i] ? log[i]->action : BlockEvent::ACTION::NOTHING; };
    // A swap followed by anything but another swap succeeded. Two swaps in a row fail this test
    // and end in false, though the eventing step is already set.
    if (log.size() > 1 && kind(0) == BlockEvent::ACTION::BLOCK_SWAP && kind(1) != BlockEvent::ACTION::BLOCK_SWAP)
        return true;
    // The same test moved one place on, for a log that opens with a special action; it therefore
    // needs three entries.
    if (log.size() >= 3 && kind(0) == BlockEvent::ACTION::SPECIAL_ACTION && kind(1) == BlockEvent::ACTION::BLOCK_SWAP &&
        kind(2) != BlockEvent::ACTION::BLOCK_SWAP) {
        if (isActivated_Fichy) isFichyCorrect = true;
        return true;
    }
    return false;
}

// The edge test reads the cell's own position; a cell number off the board is refused as an edge.
bool GameBoard::SwapLeft(int index, bool) {
    const auto* cell = GetBoardBlockData(index);
    // Cells are numbered row by row, so without the edge test index - 1 in the first column would
    // be the last cell of the row below. A refused swap bounces the block towards the edge, here
    // by -7 in x.
    return SwapTo(index, index - 1, !cell || cell->indexX <= 0, -7, 0);
}

bool GameBoard::SwapRight(int index, bool) {
    const auto* cell = GetBoardBlockData(index);
    return SwapTo(index, index + 1, !cell || cell->indexX >= BoardGeometry::SIDE - 1, 7, 0);
}

bool GameBoard::SwapUp(int index, bool) {
    const auto* cell = GetBoardBlockData(index);
    // Rows are counted upwards: the cell above is one whole SIDE further on.
    return SwapTo(index, index + BoardGeometry::SIDE, !cell || cell->indexY >= BoardGeometry::SIDE - 1, 0, 7);
}

bool GameBoard::SwapDown(int index, bool) {
    const auto* cell = GetBoardBlockData(index);
    return SwapTo(index, index - BoardGeometry::SIDE, !cell || cell->indexY <= 0, 0, -7);
}

// The difference of the numbers picks the direction, and pairs that aren't neighbours are ignored.
// SIDE - 1 and SIDE differ by 1 but lie in different rows; SwapRight's edge test turns that pair
// into a bounce.
void GameBoard::SwapByTwoIndexes(int first, int second) {
    switch (second - first) {
    case -BoardGeometry::SIDE: SwapDown(first); break;
    case -1: SwapLeft(first); break;
    case 1: SwapRight(first); break;
    case BoardGeometry::SIDE: SwapUp(first); break;
    default: break;
    }
}

void GameBoard::SwapBySwappableBlockData(const BrindleCore::SwappableBlockDatas& move) {
    SwapByTwoIndexes(move.movingBlockIndex, move.movingTargetIndex);
}

void GameBoard::StartSwapProcess(int first, int second, bool) {
    StopGuideTimer();
    swappingBoardBlockIndex1 = first;
    swappingBoardBlockIndex2 = second;
    Block* a = GetGameBlock(first);
    Block* b = GetGameBlock(second);
    if (a) a->HideDrpusRect();
    if (b) b->HideDrpusRect();
    isStartedBlockSwap = true;

    auto unshieldedSpecial = [](Block* v) {
        return v && v->linkedBoardBlockData && v->linkedBoardBlockData->IsSpecialBlock() &&
               !v->linkedBoardBlockData->IsShieldState();
    };
    // Two unshielded specials merge: the first keeps its place and only the second moves onto it.
    if (!(unshieldedSpecial(a) && unshieldedSpecial(b)) && a) {
        // The view is first put on its own cell, so the movement to the new seat starts there
        // wherever the view was drawn before.
        a->x(GetIndexToPosX(first));
        a->y(GetIndexToPosY(first));
        a->SetSeatPosition(second);
        a->SetMovingMySeatPos(0);
        a->EnableSwapDepthMoving(-1);
    }
    if (b) {
        b->x(GetIndexToPosX(second));
        b->y(GetIndexToPosY(second));
        b->SetSeatPosition(first);
        b->SetMovingMySeatPos(0);
        // The two blocks get opposite depth values, so they don't cross at the same depth.
        b->EnableSwapDepthMoving(1);
    }
    // The seats change hands now, not when the movement ends, and in a merge as well. The pointers
    // a and b were taken before this and still name the original views.
    if (first >= 0 && second >= 0 && first < static_cast<int>(gameBlocks.size()) &&
        second < static_cast<int>(gameBlocks.size()))
        std::swap(gameBlocks[static_cast<std::size_t>(first)], gameBlocks[static_cast<std::size_t>(second)]);

    SetSwapEffect(first, second);
    StartRoutine("SwapProcess", [this] { return SwapProcess(); });
    BoardViewHooks::Get().PlaySound("ingame_moveblock");
}

void GameBoard::SetSwapEffect(int first, int second) {
    FieldEffectObject* flash = effSwap.get();
    if (!flash) return;
    // The flash sits midway between the two cells. Neighbours in a row differ by 1 and leave it
    // flat; those in a column differ by SIDE and turn it upright.
    flash->x((GetIndexToPosX(first) + GetIndexToPosX(second)) / 2);
    flash->y((GetIndexToPosY(first) + GetIndexToPosY(second)) / 2);
    flash->angleZ(std::abs(first - second) < 2 ? 0.0f : 90.0f);
    flash->StartEffect(1);
}

// Waits at least 0.1 seconds, then for the latest motion end, which a column missile may push
// back. NextBlockEvent comes last, so the move and tutorial calls are made before the following
// event starts.
Routine GameBoard::SwapProcess() {
    Timer wait;
    wait.StartTime(0.1f, 1, 0, false);
    while (!wait.IsEndTime()) co_await Platform::NextFrame();
    while (Block::globalMovingEndTime > GameBoard::time) co_await Platform::NextFrame();
    if (nowBlockEvent && nowBlockEvent->isUseMove) links().OnUseOneMove();
    co_await Platform::NextFrame();
    if (links().IsTutorialing()) links().NextTutorial();
    NextBlockEvent();
}

}  // namespace Brindle
