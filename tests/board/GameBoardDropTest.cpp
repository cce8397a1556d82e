/*
 * Drives one column of a seated board through a hand-made drop event and checks which view ends on
 * which row, when it lands and when the next event may start. The test marks views dead by itself,
 * puts the event in the engine's log and lets one frame start playback, so the engine resolves no
 * move here. As only the views change, the cells are copied back from them before the next case.
 */
#include "GameBoardTestFixture.h"

namespace Brindle::BoardTests {
namespace {

using BrindleCore::BlockEvent;

class GameBoardDrop : public GameBoardScene {};

TEST_F(GameBoardDrop, DeadViewsAreRebornAboveTheirColumnInTheExchangeOrder) {
    struct Case {
        const char* name;
        std::vector<int> deadRows;
        std::vector<int> finalRowsFrom;  // for rows 0..6: the row the view came from
    };
    // The rows follow from scanning upwards and exchanging each dead view with the next live one
    // above. For rows 1 and 3: 1 with 2, then 1 with 4, 3 with 5 and 1 with 6, which leaves 0, 2,
    // 4, 5, 6, 3, 1.
    const std::vector<Case> cases = {
        {"rows 1 and 3", {1, 3}, {0, 2, 4, 5, 6, 3, 1}},
        {"rows 0, 1 and 2", {0, 1, 2}, {3, 4, 5, 6, 1, 2, 0}},
        {"none", {}, {0, 1, 2, 3, 4, 5, 6}},
    };
    Start(Mode(), 8);
    board->newBlockIndexForResolutionScale = 14;  // tall screens: new blocks wait two rows higher
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int column = 2;
        std::vector<Block*> before;
        for (int row = 0; row < 7; ++row) before.push_back(board->GetGameBlock(column + 7 * row));
        for (std::size_t k = 0; k < c.deadRows.size(); ++k) {
            Block* v = before[static_cast<std::size_t>(c.deadRows[k])];
            v->aniBody->Hide();
            v->newColor = BLOCK_COLOR::GREEN;
            v->newSpecialType = SPECIAL_TYPE::NORMAL;
            // 49 is the first index above the board. For column 2 this gives 65 and then 72, rows
            // 9 and 10, so reborn views start stacked in their own column.
            v->newBoardIndex = 49 + column + 7 * static_cast<int>(k) + board->newBlockIndexForResolutionScale;
        }
        auto drop = std::make_shared<BlockEvent>();
        drop->action = BlockEvent::ACTION::DROP_DOWN;
        board->coreLogic->blockEvents.push_back(drop);
        board->SetStep_Eventing();
        engine.Frame();
        const float started = GameBoard::time;
        for (int row = 0; row < 7; ++row) {
            Block* v = board->GetGameBlock(column + 7 * row);
            EXPECT_EQ(v, before[static_cast<std::size_t>(c.finalRowsFrom[static_cast<std::size_t>(row)])]) << "row " << row;
            EXPECT_EQ(v->seatIndex.y, row);
            EXPECT_EQ(v->linkedBoardBlockData->boardIndex, column + 7 * row);
            EXPECT_TRUE(v->aniBody->gameObject().activeSelf());
        }
        for (int row : c.deadRows) {
            const Block* v = before[static_cast<std::size_t>(row)];
            EXPECT_EQ(v->linkedBoardBlockData->blockColor, BLOCK_COLOR::GREEN);
            EXPECT_GT(v->movingStartPos.y, board->GetIndexToPosY(48) + 2 * 0.6f);  // above the board and the extra rows
        }
        // Every view lands within 0.3 s; the next event comes 0.45 s after the drop began.
        engine.RunFor(0.3f + 1.0f / 60);
        for (int row = 0; row < 7; ++row)
            EXPECT_FLOAT_EQ(board->GetGameBlock(column + 7 * row)->y(), board->GetIndexToPosY(column + 7 * row));
        ASSERT_TRUE(RunUntil([&] { return !board->nowBlockEvent; }));
        EXPECT_NEAR(GameBoard::time - started, 0.45f, 1.5f / 60);
        ASSERT_TRUE(PlayToIdle());
        // Put the engine in step with what the views now show.
        for (int row = 0; row < 7; ++row) Cell(column + 7 * row).CopyData(*board->GetGameBlock(column + 7 * row)->linkedBoardBlockData);
    }
}

}  // namespace
}  // namespace Brindle::BoardTests
