/*
 * Pins down the rules kept by the board's data records: how a cell is placed, read from a code,
 * written out, emptied and copied, and how matched cells add up to an event's totals. Cells are
 * the base: matched records extend them with score and timing, and block events collect such
 * records and update their totals as records are added. Straight runs are judged from the
 * positions of their cells. The expected values are worked by hand, so a changed limit, digit
 * order or default shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <memory>

#include "rules/BlockEvent.h"
#include "rules/BoardBlockData.h"
#include "rules/GimmickDevice.h"
#include "rules/StraightBlockData.h"

namespace BrindleCore {
namespace {

using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;

// The board is seven wide and the index runs along the rows: 23 = 3 * 7 + 2 is column 2, row 3,
// and column 6, row 6 gives 6 * 7 + 6 = 48.
TEST(BoardBlockData, PositionFromIndexAndFromColumnRow) {
    BoardBlockData cell;
    cell.SetPosition(23);
    EXPECT_EQ(cell.indexX, 2);
    EXPECT_EQ(cell.indexY, 3);
    cell.SetPosition(6, 6);
    EXPECT_EQ(cell.boardIndex, 48);
}

// The value stops at the limit and does not wrap: 300 is stored as 255, and 250 + 10 = 260 as
// well. The limit holds for assignment and for += alike.
TEST(BoardBlockData, BonusPointStoresAtMost255) {
    BoardBlockData cell;
    cell.bonusPoint = 300;
    EXPECT_EQ(cell.bonusPoint, 255);
    cell.bonusPoint = 250;
    cell.bonusPoint += 10;
    EXPECT_EQ(cell.bonusPoint, 255);
    BoardBlockData copy;
    copy.CopyData(cell);
    EXPECT_EQ(copy.bonusPoint, 255);
}

// SetData replaces colour, type and shield and clears the turn tag and the just-created mark, but
// leaves bonusPoint and boomX2 as they were. A cell that is reused has to reset those two itself.
TEST(BoardBlockData, SetDataKeepsPointsAndResetsTag) {
    BoardBlockData cell;
    cell.bonusPoint = 7;
    cell.boomX2 = true;
    cell.specialBlockInstantTurn = "F";
    cell.isJustCreatedSpecialBlock = true;
    cell.SetData(2, 3, 1);
    EXPECT_EQ(cell.blockColor, COLOR::YELLOW);
    EXPECT_EQ(cell.blockType, TYPE::BOMB);
    EXPECT_EQ(cell.shieldCount, 1);
    EXPECT_EQ(cell.bonusPoint, 7);
    EXPECT_TRUE(cell.boomX2);
    EXPECT_EQ(cell.specialBlockInstantTurn, "0");
    EXPECT_FALSE(cell.isJustCreatedSpecialBlock);
}

TEST(BoardBlockData, BlockCodes) {
    struct Case {
        const char* code;
        COLOR color;
        TYPE type;
        int shield;
    };
    // A code is one digit of colour, then two of type, then one of shield, the later parts being
    // optional: "2031" is yellow, bomb, shield 1. Lengths 2 and 5 fit no form and give an empty
    // cell, even where the first digit is a colour. Parts fail one by one: "x07" loses its colour
    // but keeps its type.
    const Case cases[] = {
        {"1", COLOR::RED, TYPE::NORMAL, 0},    {"203", COLOR::YELLOW, TYPE::BOMB, 0},
        {"2031", COLOR::YELLOW, TYPE::BOMB, 1}, {"12", COLOR::EMPTY, TYPE::NORMAL, 0},
        {"", COLOR::EMPTY, TYPE::NORMAL, 0},    {"x07", COLOR::EMPTY, TYPE::BONUSPOINT, 0},
        {"4x", COLOR::EMPTY, TYPE::NORMAL, 0},  {"12345", COLOR::EMPTY, TYPE::NORMAL, 0},
        // Parts outside the enumerations read 0, like parts that do not parse.
        {"9", COLOR::EMPTY, TYPE::NORMAL, 0},   {"3992", COLOR::GREEN, TYPE::NORMAL, 2},
    };
    for (const Case& c : cases) {
        BoardBlockData cell;
        cell.SetData(c.code);
        EXPECT_EQ(cell.blockColor, c.color) << c.code;
        EXPECT_EQ(cell.blockType, c.type) << c.code;
        EXPECT_EQ(cell.shieldCount, c.shield) << c.code;
    }
}

TEST(BoardBlockData, KindsAndTexts) {
    BoardBlockData cell;
    for (TYPE type : {TYPE::HORIZONTAL, TYPE::VERTICAL, TYPE::BOMB, TYPE::THUNDERBOLT}) {
        cell.blockType = type;
        EXPECT_TRUE(cell.IsSpecialBlock());
    }
    for (TYPE type : {TYPE::NORMAL, TYPE::MIXBLOCK, TYPE::TREASUREBOX, TYPE::BONUSPOINT}) {
        cell.blockType = type;
        EXPECT_FALSE(cell.IsSpecialBlock());
    }
    cell.SetData("1");
    EXPECT_EQ(cell.GetValue(), "REDNORMAL");
    EXPECT_EQ(cell.GetDataToString(), "1000,");
    cell.SetData("2061");
    cell.bonusPoint = 12;
    // The text starts with colour, type and shield as single digits, so type 06 of the code
    // becomes 6; the bonus 12 stands at the end before the comma.
    EXPECT_EQ(cell.GetDataToString(), "261012,");
}

TEST(BoardBlockData, SetEmptyKeepsPosition) {
    BoardBlockData cell;
    cell.SetPosition(30);
    cell.SetData("5031");
    cell.bonusPoint = 9;
    cell.boomX2 = true;
    cell.isJustCreatedSpecialBlock = true;
    // Emptying clears the contents, bonus and boomX2 included, but not the place on the board.
    // Unlike SetData it also leaves the just-created mark standing.
    cell.SetEmpty();
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_EQ(cell.blockType, TYPE::NORMAL);
    EXPECT_EQ(cell.bonusPoint, 0);
    EXPECT_EQ(cell.shieldCount, 0);
    EXPECT_FALSE(cell.boomX2);
    EXPECT_EQ(cell.boardIndex, 30);
    EXPECT_TRUE(cell.isJustCreatedSpecialBlock);
}

TEST(MatchedBlockData, DefaultsEmptyAndScore) {
    MatchedBlockData matched;
    EXPECT_EQ(matched.addScore, 1);
    EXPECT_EQ(matched.targetRemovingIndex, -1);
    EXPECT_EQ(matched.specialBlockActivationIndex, -1);
    EXPECT_EQ(matched.specialBlockoSourceIndex, -1);
    EXPECT_EQ(matched.impactMovingXY, (std::array<int, 2>{0, 0}));

    // With addScore at 0 the treasure box's total is its bonus alone, 12.
    matched.addScore = 0;
    matched.blockType = TYPE::TREASUREBOX;
    matched.bonusPoint = 12;
    EXPECT_EQ(matched.GetTotalScore(), 12);

    matched.reservationSpecialBlock = TYPE::BOMB;
    matched.removeDelaySec = 1.0f;
    matched.SetEmpty();
    // An emptied record does not equal a new one: its offsets are the smallest 32-bit integer,
    // where a new record has 0.
    EXPECT_EQ(matched.impactMovingXY, (std::array<int, 2>{-2147483648, -2147483648}));
    EXPECT_EQ(matched.addScore, 1);
    EXPECT_FALSE(matched.IsReservatedSpecialBlock());
    EXPECT_EQ(matched.removeDelaySec, 0.0f);
}

TEST(MatchedBlockData, CopyOwnsItsOffsets) {
    MatchedBlockData source;
    source.SetData("4011");
    source.impactMovingXY = {1, -2};
    source.gimmickDeviceType = GimmickDevice::DeviceType::MINE;
    MatchedBlockData copy;
    copy.CopyData(source);
    // Changed after the copy, so a copy that shared the offsets would show 5 instead of 1.
    source.impactMovingXY[0] = 5;
    EXPECT_EQ(copy.impactMovingXY, (std::array<int, 2>{1, -2}));
    EXPECT_EQ(copy.gimmickDeviceType, GimmickDevice::DeviceType::MINE);
    EXPECT_EQ(copy.shieldCount, 1);

    // Copying a plain cell into a matched entry takes only the cell's fields.
    BoardBlockData plain;
    plain.SetData("2");
    // The plain cell has no device to give, so the one copied before stays while the colour is
    // replaced.
    copy.CopyData(plain);
    EXPECT_EQ(copy.blockColor, COLOR::YELLOW);
    EXPECT_EQ(copy.gimmickDeviceType, GimmickDevice::DeviceType::MINE);
}

// Only the position is set; the run checks need no colour or type.
std::shared_ptr<BoardBlockData> CellAt(int index) {
    auto cell = std::make_shared<BoardBlockData>();
    cell->SetPosition(index);
    return cell;
}

TEST(StraightBlockData, RunsAndMissileDirection) {
    StraightBlockData horizontal;
    // Indices 14 to 17 are row 2, columns 0 to 3; the vertical run below goes up by 7, which keeps
    // it in column 3.
    for (int i : {14, 15, 16, 17}) horizontal.AddBoardBLockData(CellAt(i));
    EXPECT_EQ(horizontal.GetMissilePatternDir(), TYPE::HORIZONTAL);
    // The answer is the length of the recorded run that holds the index; 18 lies in none and gives
    // 0.
    EXPECT_EQ(horizontal.Get1LineBlockNumFromHistory(16), 4);
    EXPECT_EQ(horizontal.Get1LineBlockNumFromHistory(18), 0);

    StraightBlockData vertical;
    for (int i : {3, 10, 17, 24}) vertical.AddBoardBLockData(CellAt(i));
    EXPECT_EQ(vertical.GetMissilePatternDir(), TYPE::VERTICAL);

    StraightBlockData threes;
    for (int i : {0, 1, 2}) threes.AddBoardBLockData(CellAt(i));
    // A second run of three, down column 2, is put straight into the history. Neither run reaches
    // four cells, so there is no missile direction, yet 16 is still found in its run.
    threes.boardBlockDatasHistory.push_back({CellAt(9), CellAt(16), CellAt(23)});
    EXPECT_EQ(threes.GetMissilePatternDir(), TYPE::NORMAL);
    EXPECT_EQ(threes.Get1LineBlockNumFromHistory(16), 3);
}

TEST(GimmickDevice, PointsAndLog) {
    GimmickDevice device(9);
    // A device without a type logs nothing, even though it has an index; with a type it logs
    // index, type and points.
    EXPECT_EQ(device.GetDataToLog(), "");
    device.deviceType = GimmickDevice::DeviceType::MINE;
    EXPECT_EQ(device.GetDataToLog(), "9,MINE,0");
    device.point = 400;
    EXPECT_EQ(device.point, 255);
    device.Init();
    EXPECT_EQ(device.deviceType, GimmickDevice::DeviceType::NONE);
    EXPECT_EQ(device.point, 0);
}

std::shared_ptr<BlockEventData> Record(int index, COLOR color, int addScore, int bonus) {
    auto record = std::make_shared<BlockEventData>();
    record->SetPosition(index);
    record->blockColor = color;
    record->addScore = addScore;
    record->bonusPoint = bonus;
    return record;
}

TEST(BlockEvent, AddingRecordsUpdatesTotals) {
    BlockEvent event;
    // Set before any record is added: the totals are built during the adding and depend on the
    // action, as the second event below shows.
    event.action = BlockEvent::ACTION::CHANGE_BLOCK_STATE;
    auto red = Record(3, COLOR::RED, 1, 2);
    red->removeDelaySec = 0.2f;
    red->removeAfterDieSec = 0.83f;
    event.AddMatchedBlockData(red);
    auto box = Record(4, COLOR::BLUE, 0, 5);
    box->blockType = TYPE::TREASUREBOX;
    event.AddMatchedBlockData(box);
    event.AddMatchedBlockData(Record(5, COLOR::BLUE, 0, 0));  // scores nothing, counts nothing
    auto special = Record(6, COLOR::GREEN, 1, 0);
    special->reservationSpecialBlock = TYPE::HORIZONTAL;
    special->isExtraMove = true;
    event.AddMatchedBlockData(special);

    // Red gives 1 + 2, the treasure box 0 + 5 and the special block 1.
    EXPECT_EQ(event.result_BrokenBlockScore, 3 + 5 + 1);
    EXPECT_EQ(event.result_BrokenBlockNumPerColor[1], 1);
    // The array is indexed by colour number: 1 red, 3 green, 4 blue. Blue stays 0, as the treasure
    // box adds to the score but not to its colour.
    EXPECT_EQ(event.result_BrokenBlockNumPerColor[4], 0);
    EXPECT_EQ(event.result_BrokenBlockNumPerColor[3], 1);
    EXPECT_EQ(event.result_extraMove, 1);
    // The red record's delay and its time after dying are added together, 1.03 s.
    EXPECT_FLOAT_EQ(event.totalAnimationDelaySec, 0.2f + 0.83f);
    EXPECT_EQ(event.GetLastBlockEventData(), special);

    // Only state changes score.
    BlockEvent special_action;
    special_action.action = BlockEvent::ACTION::SPECIAL_ACTION;
    special_action.AddMatchedBlockData(Record(3, COLOR::RED, 1, 0));
    EXPECT_EQ(special_action.result_BrokenBlockScore, 0);
}

TEST(BlockEvent, ChangeToSpecialBlockMarksEveryRecordOfTheCell) {
    BlockEvent event;
    EXPECT_EQ(event.GetLastBlockEventData(), nullptr);
    auto first = Record(10, COLOR::RED, 1, 0);
    auto second = Record(10, COLOR::RED, 1, 0);
    auto other = Record(11, COLOR::RED, 1, 0);
    // Two records share cell 10, so marking only the first or the last would be noticed; the one
    // in cell 11 must stay removed.
    for (const auto& r : {first, second, other}) {
        r->isRemoved = true;
        event.AddMatchedBlockData(r);
    }
    event.ChangeToSpecialBlock(10, TYPE::BOMB);
    // A cell that turns into a special block stays on the board, so its removal is taken back in
    // both records.
    EXPECT_FALSE(first->isRemoved);
    EXPECT_FALSE(second->isRemoved);
    EXPECT_EQ(second->changeSpecial, TYPE::BOMB);
    EXPECT_TRUE(other->isRemoved);
    EXPECT_EQ(other->changeSpecial, TYPE::NORMAL);
}

}  // namespace
}  // namespace BrindleCore
