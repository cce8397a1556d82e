/*
 * Edits the engine's cells and gimmick devices directly, then checks how the board's redraw,
 * revert and compare calls deal with those edits. Engine data and views are separate state: Cell
 * and SetDevice change the first, and the Refresh calls bring the second into line with it. A
 * drawn device is held in gimmickObjs under its cell number, and the counts of the effect pools
 * tell a replayed effect from one that was kept. Snapshot texts are the other way in:
 * RefreshBlocks loads them into the engine, while IsEqualsBlocks compares them with the board.
 */
#include "GameBoardTestFixture.h"
#include "platform/engine/Log.h"
#include "base/Base64.h"
#include "rules/DataReader.h"

namespace Brindle::BoardTests {
namespace {

using BrindleCore::GimmickDevice;
using DEVICE = GimmickDevice::DeviceType;

class GameBoardRestore : public GameBoardScene {
protected:
    void SetUp() override {
        GameBoardScene::SetUp();
        Start(Mode(), 17);
        // Cleared after Start, so the tests that count log lines begin from zero.
        Platform::Log::Clear();
    }
    GimmickDevice& Device(int cell) { return *board->coreLogic->gimmickDevices[static_cast<std::size_t>(cell)]; }
    // Writes to the engine alone; nothing is drawn until one of the board's refresh calls runs.
    void SetDevice(int cell, DEVICE type, int points) {
        Device(cell).deviceType = type;
        Device(cell).point = points;
    }
    // Read before and after a call, the count tells whether the call took another copy of the
    // effect.
    int Taken(EFF name) const { return effects()->pools[static_cast<std::size_t>(name)].CountAll(); }
};

TEST_F(GameBoardRestore, DumpTextOfAFixtureBoard) {
    // All 49 cells are overwritten first, so no block of the start map gets into the expected
    // text.
    for (int i = 0; i < 49; ++i) Cell(i).SetData(BLOCK_COLOR::YELLOW, SPECIAL_TYPE::NORMAL, 0);
    Cell(0).SetData(BLOCK_COLOR::RED, SPECIAL_TYPE::NORMAL, 0);
    Cell(1).SetData(BLOCK_COLOR::BLUE, SPECIAL_TYPE::BOMB, 0);
    Cell(2).SetData(BLOCK_COLOR::GREEN, SPECIAL_TYPE::TREASUREBOX, 0);
    Cell(3).SetData(BLOCK_COLOR::SILVER, SPECIAL_TYPE::THUNDERBOLT, 1);
    Cell(4).SetData(BLOCK_COLOR::PURPLE, SPECIAL_TYPE::HORIZONTAL, 0);
    Cell(5).SetData(BLOCK_COLOR::EMPTY, SPECIAL_TYPE::NORMAL, 0);
    Cell(6).SetData(BLOCK_COLOR::RED, SPECIAL_TYPE::MIXBLOCK, 0);
    Cell(7).SetData(BLOCK_COLOR::GREEN, SPECIAL_TYPE::VERTICAL, 0);
    Cell(8).SetData(BLOCK_COLOR::YELLOW, SPECIAL_TYPE::BONUSPOINT, 0);
    // Each cell gives its colour number, a colon, its type number and a comma: the blue bomb at
    // cell 1 becomes "4:4,". TREASUREBOX, MIXBLOCK and BONUSPOINT print no type number, so the
    // green box at cell 2 is just "3:,". The comma follows the last cell too.
    std::string expected = "1:1,4:4,3:,6:5,5:2,0:1,1:,3:3,2:,";
    for (int i = 9; i < 49; ++i) expected += "2:1,";
    EXPECT_EQ(board->GetStringBoardBlockData(), expected);
}

TEST_F(GameBoardRestore, RedrawKeepsTheViewsAndDrawsEveryDeviceAnew) {
    SetDevice(12, DEVICE::BONUS_SPOT, 4);
    SetDevice(20, DEVICE::MINE, 0);
    board->RefreshBlocks();
    // The pointers are kept for identity: a second redraw must reuse the Block of every cell, not
    // replace it.
    std::vector<Block*> views;
    for (int i = 0; i < 49; ++i) views.push_back(board->GetGameBlock(i));
    const FieldEffectObject* spot = board->gimmickObjs[12].get();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->gameObject().GetComponent<FieldBonusSpot>()->txtTargets[0]->text, "+4");
    // Read after the first redraw, so that the start effect it played is not counted below.
    const int mineStarts = Taken(EFF::MINE_START);

    EXPECT_TRUE(board->RefreshBlocks());
    for (int i = 0; i < 49; ++i) EXPECT_EQ(board->GetGameBlock(i), views[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(ViewsMatchEngine());
    EXPECT_EQ(Taken(EFF::MINE_START), mineStarts + 1);  // every redraw replays the mine's start
    ASSERT_TRUE(board->gimmickObjs[12]);
    EXPECT_TRUE(board->gimmickObjs[12]->gameObject().activeSelf());
    // Each active flag adds 0 or 1. After two redraws of one mine a single idle effect may show,
    // so the redraw has to put the earlier one away.
    int minesShown = 0;
    for (auto& m : effects()->pools[EFF::MINE_IDLE].resources) minesShown += m->gameObject().activeSelf();
    EXPECT_EQ(minesShown, 1);

    // A mine already drawn is not drawn again; a spot without points is hidden and forgotten.
    board->RefreshMines();
    EXPECT_EQ(Taken(EFF::MINE_START), mineStarts + 1);
    Device(12).point = 0;
    board->RefreshBonusSpots();
    EXPECT_FALSE(board->gimmickObjs[12]);
    // Points given back to the same cell must fill the emptied slot again with an active object.
    Device(12).point = 2;
    board->RefreshBonusSpots();
    ASSERT_TRUE(board->gimmickObjs[12]);
    EXPECT_TRUE(board->gimmickObjs[12]->gameObject().activeSelf());
    SetDevice(20, DEVICE::NONE, 0);
    board->RefreshMines();
    EXPECT_FALSE(board->gimmickObjs[20]);
}

TEST_F(GameBoardRestore, SpotObjectsSweptBackToThePoolAreNotShared) {
    SetDevice(12, DEVICE::BONUS_SPOT, 4);
    SetDevice(13, DEVICE::BONUS_SPOT, 5);
    board->RefreshBlocks();
    // Hidden while their spots went off, then swept back to the pool.
    board->gimmickObjs[12]->Hide();
    board->gimmickObjs[13]->Hide();
    // Slots 12 and 13 were filled before the sweep. If the spot at 14 were handed an object that
    // one of them still holds, two cells would show and place the same object.
    engine.RunFor(3.2f);
    SetDevice(14, DEVICE::BONUS_SPOT, 3);  // a new spot takes a copy from the pool
    board->RefreshBonusSpots();
    for (int a : {12, 13, 14}) {
        SCOPED_TRACE(a);
        ASSERT_TRUE(board->gimmickObjs[static_cast<std::size_t>(a)]);
        EXPECT_TRUE(board->gimmickObjs[static_cast<std::size_t>(a)]->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(board->gimmickObjs[static_cast<std::size_t>(a)]->x(), board->GetIndexToPosX(a));
        for (int b : {12, 13, 14}) {
            if (a != b) {
                EXPECT_NE(board->gimmickObjs[static_cast<std::size_t>(a)].get(), board->gimmickObjs[static_cast<std::size_t>(b)].get());
            }
        }
    }
}

TEST_F(GameBoardRestore, ARejectedSnapshotIsReportedAndTheEngineBoardShown) {
    // A second engine, started with other arguments, supplies a valid snapshot of a different
    // board.
    BrindleCore::GameBoardCoreLogic other;
    other.Init(99, Mode());
    other.CreateStartMap(BLOCK_COLOR::BLUE);
    const std::string theirs = other.GetSnapshot();
    const std::string bad = "not a snapshot";
    // Without a text RefreshBlocks redraws the engine as it is; with one it loads the text first,
    // and false means the text was turned down.
    EXPECT_FALSE(board->RefreshBlocks(&bad));
    EXPECT_TRUE(ViewsMatchEngine());
    EXPECT_TRUE(board->RefreshBlocks(&theirs));
    EXPECT_EQ(board->coreLogic->GetSnapshot(), theirs);
    EXPECT_TRUE(ViewsMatchEngine());
}

TEST_F(GameBoardRestore, ATurnChangeRevertsTheOtherSidesInstantSpecials) {
    struct Case {
        BLOCK_COLOR onTurn;
        bool firstReverted, secondReverted;
    };
    // An "F" special survives while BLUE is on turn and an "S" special while RED is. With BLUE,
    // cell 11 falls back to NORMAL and the bomb at cell 10 stays. Both cells are set anew in each
    // round because the round before reverted one of them.
    for (const Case& c : {Case{BLOCK_COLOR::BLUE, false, true}, Case{BLOCK_COLOR::RED, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.onTurn));
        links->nowColor = c.onTurn;
        Cell(10).SetData(BLOCK_COLOR::GREEN, SPECIAL_TYPE::BOMB, 0);
        Cell(10).specialBlockInstantTurn = "F";
        Cell(11).SetData(BLOCK_COLOR::YELLOW, SPECIAL_TYPE::VERTICAL, 0);
        Cell(11).specialBlockInstantTurn = "S";
        board->RefreshBlocks();
        EXPECT_TRUE(board->CheckRestoreInstanceSpecialBlock());
        EXPECT_EQ(board->GetGameBlock(10)->linkedBoardBlockData->blockType == SPECIAL_TYPE::NORMAL, c.firstReverted);
        EXPECT_EQ(board->GetGameBlock(11)->linkedBoardBlockData->blockType == SPECIAL_TYPE::NORMAL, c.secondReverted);
        EXPECT_TRUE(ViewsMatchEngine());
    }
}

// The differences are only logged: the answer is true either way.
TEST_F(GameBoardRestore, ComparisonLogsEachDifferenceAndAnswersTrue) {
    EXPECT_TRUE(board->IsEqualsBlocks(board->coreLogic->GetSnapshot()));
    EXPECT_EQ(Platform::Log::Count("!="), 0u);

    const BLOCK_COLOR shown = Cell(5).blockColor;
    // Picks a colour that differs from the start map's whichever it was. The views are not
    // refreshed, so the log shows the old value on the left and the snapshot's on the right.
    Cell(5).blockColor = shown == BLOCK_COLOR::RED ? BLOCK_COLOR::GREEN : BLOCK_COLOR::RED;
    Cell(9).shieldCount = 2;
    const std::string changed = board->coreLogic->GetSnapshot();
    EXPECT_TRUE(board->IsEqualsBlocks(changed));
    EXPECT_EQ(Platform::Log::Count("blockColor 5= " + BrindleCore::EnumText(shown) + " != "), 1u);
    EXPECT_EQ(Platform::Log::Count("shieldCount 9= 0 != 2"), 1u);
    // Two edits give two lines in total, so no untouched field or cell is reported.
    EXPECT_EQ(Platform::Log::Count("!="), 2u);

    const std::string cut = changed.substr(0, 40);
    // Encodes a lone count of 50, one more than the board's 49 cells.
    auto tooMany = [] {
        BrindleCore::DataReader w;
        w.WriteInt(50);
        return Brindle::Base::Base64Encode(w.GetBuffer());
    }();
    // A text that cannot be read throws, unlike a readable one that differs, which is logged and
    // answered with true.
    for (const std::string& text : {std::string("%%%"), cut, tooMany}) EXPECT_THROW(board->IsEqualsBlocks(text), BoardCompareError);
}

}  // namespace
}  // namespace Brindle::BoardTests
