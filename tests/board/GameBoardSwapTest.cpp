/*
 * Checks how the board turns a swap request into engine events and view motion. Requests enter
 * through the four direction methods or as a listed move, and they either reach the engine, which
 * fills the event queue, or are refused with the board still waiting for input. One test skips the
 * request and queues a swap event itself, to look at the views alone. Cells are numbered by rows
 * of seven, so a difference of 1 is a neighbour in the row and 7 a neighbour in the column.
 */
#include "GameBoardTestFixture.h"

namespace Brindle::BoardTests {
namespace {

using BrindleCore::BlockEvent;
using STEP = GameBoard::GAME_STEP;

class GameBoardSwap : public GameBoardScene {
protected:
    void SetUp() override {
        GameBoardScene::SetUp();
        Start(Mode(), 21);
    }
    // Back to idle with the views redrawn from the engine.
    void Reset() {
        // Empties the queue before going back to input, so no event of the last case is left to
        // play, and redraws last to undo any views that were exchanged.
        board->ClearAllBlockEvents();
        board->SetStep_Inputting();
        board->RefreshBlocks();
    }
};

TEST_F(GameBoardSwap, EdgesAndCellsOffTheBoardAreRefusedWithoutTheEngine) {
    struct Case {
        const char* name;
        char direction;
        int cell;
        bool bounces;
    };
    auto swap = [this](char direction, int cell) {
        switch (direction) {
        case 'L': return board->SwapLeft(cell);
        case 'R': return board->SwapRight(cell);
        case 'U': return board->SwapUp(cell);
        default: return board->SwapDown(cell);
        }
    };
    // The first four cells lie on the edge they are pushed against: 14 is 2 * 7 + 0 and 45 is 6 *
    // 7 + 3. The last two are outside 0 to 48 and have no view that could bounce.
    for (const Case& c : {Case{"left of column 0", 'L', 14, true}, Case{"up from row 6", 'U', 45, true},
                          Case{"right of column 6", 'R', 6, true}, Case{"down from row 0", 'D', 3, true},
                          Case{"negative cell", 'U', -3, false}, Case{"cell past the board", 'D', 60, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(swap(c.direction, c.cell));
        EXPECT_TRUE(board->coreLogic->blockEvents.empty());
        EXPECT_EQ(board->GetGameStep(), STEP::INPUTTING);
        if (c.bounces) {
            EXPECT_EQ(board->GetGameBlock(c.cell)->aniMovingType, Block::MOVE_TYPE::BOUNCE);
        }
    }
}

TEST_F(GameBoardSwap, MovesChooseTheEntryByTheDifferenceOfTheirCells) {
    struct Case {
        int target;
        bool reachesEngine;
    };
    // From cell 10 the differences are +7, -1, +1 and -7, one for each direction. The +2 of cell
    // 12 and the +14 of cell 24 match no direction and must not reach the engine.
    for (const Case& c : {Case{17, true}, Case{9, true}, Case{11, true}, Case{3, true}, Case{12, false}, Case{24, false}}) {
        SCOPED_TRACE(c.target);
        BrindleCore::SwappableBlockDatas move;
        move.movingBlockIndex = 10;
        move.movingTargetIndex = c.target;
        // Clears the engine's record of the last swap, so a pair left by the previous case cannot
        // satisfy the checks.
        board->coreLogic->swappingBoardBlockIndex1 = board->coreLogic->swappingBoardBlockIndex2 = -1;
        board->SwapBySwappableBlockData(move);
        if (c.reachesEngine) {
            EXPECT_EQ(board->coreLogic->swappingBoardBlockIndex1, 10);
            EXPECT_EQ(board->coreLogic->swappingBoardBlockIndex2, c.target);
            EXPECT_EQ(board->GetGameStep(), STEP::EVENTING);
        } else {
            EXPECT_TRUE(board->coreLogic->blockEvents.empty());
        }
        Reset();
    }
}

TEST_F(GameBoardSwap, TheFlashLiesBetweenTheCellsTurnedForColumns) {
    struct Case {
        int a, b;
        float angle;
    };
    // Each pair is given in both orders, since the midpoint and angle must not depend on which
    // cell comes first. Cells 10 and 17 share a column and turn the flash by 90 degrees.
    for (const Case& c : {Case{10, 11, 0}, Case{11, 10, 0}, Case{10, 17, 90}, Case{17, 10, 90}}) {
        board->SetSwapEffect(c.a, c.b);
        const FieldEffectObject* flash = board->effSwap.get();
        EXPECT_TRUE(flash->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(flash->x(), (board->GetIndexToPosX(c.a) + board->GetIndexToPosX(c.b)) / 2);
        EXPECT_FLOAT_EQ(flash->y(), (board->GetIndexToPosY(c.a) + board->GetIndexToPosY(c.b)) / 2);
        EXPECT_FLOAT_EQ(flash->angleZ(), c.angle);
    }
}

TEST_F(GameBoardSwap, TwoUnshieldedSpecialsMoveOnlyTheSecondView) {
    struct Case {
        const char* name;
        int shieldA, shieldB;
        bool firstMoves;
    };
    // The first view stays in place when neither special has a shield; one shield on either side
    // is enough to make both views move.
    for (const Case& c : {Case{"no shields", 0, 0, false}, Case{"first shielded", 1, 0, true}, Case{"second shielded", 0, 1, true}}) {
        SCOPED_TRACE(c.name);
        Cell(10).SetData(BLOCK_COLOR::GREEN, SPECIAL_TYPE::HORIZONTAL, c.shieldA);
        Cell(11).SetData(BLOCK_COLOR::YELLOW, SPECIAL_TYPE::BOMB, c.shieldB);
        board->RefreshBlocks();
        Block* a = board->GetGameBlock(10);
        Block* b = board->GetGameBlock(11);

        // Queued by hand, so the result depends on the two cells and not on whether the engine
        // would accept the swap.
        auto swap = std::make_shared<BlockEvent>();
        swap->action = BlockEvent::ACTION::BLOCK_SWAP;
        swap->swapIndexes = {10, 11};
        swap->isUseMove = false;
        board->coreLogic->blockEvents.push_back(swap);
        board->SetStep_Eventing();
        const int moves = links->usedMoves;
        engine.Frame();
        ASSERT_EQ(board->nowBlockEvent, swap);
        EXPECT_EQ(a->IsMoving(), c.firstMoves);
        EXPECT_TRUE(b->IsMoving());
        // Cell 10 is in column 3 and cell 11 in column 4. The second view always takes seat 3,
        // while the first keeps seat 3 if it does not move, so both can share a seat.
        EXPECT_EQ(b->seatIndex.x, 3);
        EXPECT_EQ(a->seatIndex.x, c.firstMoves ? 4 : 3);
        // The lookup by cell is exchanged in every case, even when the first view has not left its
        // seat.
        EXPECT_EQ(board->GetGameBlock(10), b);
        EXPECT_EQ(board->GetGameBlock(11), a);
        EXPECT_TRUE(board->IsStartedBlockSwap());
        EXPECT_EQ(hooks->PlayedCount("ingame_moveblock"), 1);
        hooks->played.clear();

        // Released once every motion has ended, not before 0.1 s; this event spends no move.
        const float started = GameBoard::time;
        ASSERT_TRUE(RunUntil([&] { return links->Count("OnInputting") > 0; }));
        EXPECT_GE(GameBoard::time - started, 0.1f);
        EXPECT_GE(GameBoard::time, Block::globalMovingEndTime);
        EXPECT_EQ(links->usedMoves, moves);
        // The wait above looks for an idle report in this list, so it is emptied for the next case
        // to wait for its own.
        links->calls.clear();
        Reset();
    }
}

TEST_F(GameBoardSwap, AFichyFreeSwapThatStandsIsMarkedCorrect) {
    board->isActivated_Fichy = true;
    // A move the board itself lists as possible, copied so that it stays valid when the list
    // changes during play.
    const auto move = board->swappableBlockDatas.front();
    const int c = move.movingBlockIndex;
    // The difference picks the method: 7 is up, -7 down, 1 right, and what remains is left.
    const int d = move.movingTargetIndex - c;
    const bool stood = d == 7 ? board->SwapUp(c) : d == -7 ? board->SwapDown(c) : d == 1 ? board->SwapRight(c) : board->SwapLeft(c);
    EXPECT_TRUE(stood);
    // The size is asserted first because the queue is indexed next; the special action must stand
    // at its front.
    ASSERT_GE(board->coreLogic->blockEvents.size(), 3u);
    EXPECT_EQ(board->coreLogic->blockEvents[0]->action, BlockEvent::ACTION::SPECIAL_ACTION);
    EXPECT_TRUE(board->isFichyCorrect);
    ASSERT_TRUE(PlayToIdle());
    EXPECT_EQ(links->usedMoves, 0);  // the free swap spends no move
    engine.RunFrames(2);
    EXPECT_TRUE(ViewsMatchEngine());
}

}  // namespace
}  // namespace Brindle::BoardTests
