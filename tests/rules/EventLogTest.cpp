/*
 * Checks how the engine logs cell changes and how it sums the log up, without playing a move.
 * Tests open an event, hand AddEventBlockData edited copies of board cells, then look at the
 * current event, the board and the list of records awaiting a refill. The later tests build
 * several events and let GetBlockEventResult fold them into score, energy, extra moves and
 * animation time. An event must be open before a cell is logged, and records go to the newest one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "rules/BlockEvent.h"
#include "rules/GameBoardCoreLogic.h"
#include "rules/GameModeData.h"

namespace BrindleCore {
namespace {

using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using ACTION = BlockEvent::ACTION;
using Device = GimmickDevice::DeviceType;

// An engine with a board of plain blocks (no start map needed): cell i holds colour 1 + i mod 5.
class EventLog : public ::testing::Test {
protected:
    void SetUp() override {
        UseMode("NONE");
        for (int i = 0; i < GameBoardCoreLogic::BOARD_CELL_NUM; ++i) {
            auto cell = std::make_shared<BoardBlockData>();
            cell->SetData(1 + i % 5, 0, 0);
            cell->SetPosition(i);
            engine.boardBlockDatas[static_cast<std::size_t>(i)] = cell;
        }
    }
    // Replaces only the mode data, so a test can switch the booster charge between results while
    // the board stays as it is.
    void UseMode(const char* boosterCharge) {
        engine.gameModeData = std::make_shared<GameModeData>(4, 2, 50, 5, "", boosterCharge, "NONE", "NONE", "NONE", "",
                                                             "NONE", "", "0,0,0,0");
    }
    // Gives the board's own object, so a change made through it is seen by the engine. A change
    // meant for one logged record belongs on the copy from Matched instead.
    BoardBlockData& Cell(int i) { return *engine.boardBlockDatas[static_cast<std::size_t>(i)]; }
    // The matched record of a cell as the resolution makes it: a copy of the board cell.
    MatchedBlockData Matched(int i) {
        MatchedBlockData m;
        m.CopyData(Cell(i));
        return m;
    }
    // AddEventBlockData writes to the current event, so an event has to be filled before the next
    // one is opened. The log holds events by pointer, and the returned reference stays usable
    // while later ones are added.
    BlockEvent& NewEvent(ACTION action) {
        engine.CreateNewBlockEvent();
        engine.nowBlockEvent()->action = action;
        return *engine.nowBlockEvent();
    }
    // Logs cells as removed, each worth one point, into a new CHANGE_BLOCK_STATE event.
    BlockEvent& RemovalEvent(std::initializer_list<int> cells, int combo) {
        BlockEvent& e = NewEvent(ACTION::CHANGE_BLOCK_STATE);
        for (int i : cells) {
            MatchedBlockData m = Matched(i);
            engine.AddEventBlockData(m, true, false);
        }
        // No match pass runs here to count combos, so the value is set by hand.
        e.result_combo = combo;
        return e;
    }

    GameBoardCoreLogic engine;
};

TEST_F(EventLog, NewEventBecomesCurrent) {
    EXPECT_EQ(engine.nowBlockEvent(), nullptr);
    engine.CreateNewBlockEvent();
    engine.CreateNewBlockEvent();
    ASSERT_EQ(engine.blockEvents.size(), 2u);
    EXPECT_EQ(engine.nowBlockEvent(), engine.blockEvents.back());
    EXPECT_EQ(engine._nowBlockEvent, engine.blockEvents.back());
    // A fresh event has no action of its own. GetBlockEventResult takes time by action, so whoever
    // creates the event has to set it.
    EXPECT_EQ(engine.nowBlockEvent()->action, ACTION::NOTHING);
}

TEST_F(EventLog, LoggingWithoutAnEventIsAnError) {
    MatchedBlockData m = Matched(3);
    EXPECT_THROW(engine.AddEventBlockData(m, true, false), std::logic_error);
}

TEST_F(EventLog, RemovedCellIsCopiedAndWaitsForItsRefill) {
    BlockEvent& e = NewEvent(ACTION::CHANGE_BLOCK_STATE);
    MatchedBlockData m = Matched(10);
    m.removeDelaySec = 0.25f;
    engine.AddEventBlockData(m, true, false);

    ASSERT_EQ(e.blockEventDatas.size(), 1u);
    const auto& r = e.blockEventDatas[0];
    EXPECT_EQ(r->refSourceBlockData, engine.boardBlockDatas[10]);  // the board's object itself
    EXPECT_TRUE(r->isRemoved);
    EXPECT_EQ(r->boardIndex, 10);
    EXPECT_EQ(r->blockColorWhenRemoved, Cell(10).blockColor);
    EXPECT_EQ(r->newBlockColor, COLOR::EMPTY);
    EXPECT_FLOAT_EQ(r->removeDelaySec, 0.25f);
    ASSERT_EQ(engine.notNewBlockColoredEventDatas.size(), 1u);
    // The list shares the record with the event rather than copying it, so a new colour written
    // through the list also shows up in the logged event.
    EXPECT_EQ(engine.notNewBlockColoredEventDatas[0], r);
    // The block's single point; cell 10 carries no bonus. Its colour is 1 + 10 mod 5 = 1, and that
    // colour's count rises by one as well.
    EXPECT_EQ(e.result_BrokenBlockScore, 1);
    EXPECT_EQ(e.result_BrokenBlockNumPerColor[static_cast<std::size_t>(Cell(10).blockColor)], 1);
    EXPECT_FLOAT_EQ(e.totalAnimationDelaySec, 0.25f);
}

TEST_F(EventLog, SameCellIsLoggedOnceUnlessDuplicate) {
    BlockEvent& e = NewEvent(ACTION::CHANGE_BLOCK_STATE);
    MatchedBlockData first = Matched(5);
    MatchedBlockData second = Matched(5);
    second.removeDelaySec = 0.5f;
    engine.AddEventBlockData(first, true, false);
    engine.AddEventBlockData(second, true, false);
    ASSERT_EQ(e.blockEventDatas.size(), 1u);
    EXPECT_FLOAT_EQ(e.blockEventDatas[0]->removeDelaySec, 0.0f);  // the first record stays
    EXPECT_EQ(engine.notNewBlockColoredEventDatas.size(), 1u);

    // The fourth argument turns the check for an already logged cell off, so the record is
    // appended as a second one for cell 5.
    engine.AddEventBlockData(second, true, false, true);
    EXPECT_EQ(e.blockEventDatas.size(), 2u);

    // A new event logs the cell again.
    NewEvent(ACTION::CHANGE_BLOCK_STATE);
    engine.AddEventBlockData(first, true, false);
    EXPECT_EQ(engine.nowBlockEvent()->blockEventDatas.size(), 1u);
}

TEST_F(EventLog, TimeAfterRemovalByDeviceAndBox) {
    struct Case {
        const char* name;
        Device device;
        TYPE type;
        float afterDie;
    };
    const Case cases[] = {
        {"plain", Device::NONE, TYPE::NORMAL, 0.0f},
        {"mine", Device::MINE, TYPE::NORMAL, GameBoardCoreLogic::GAMEMODE_MINE_DIE_DROP_SEC},
        {"bonus spot", Device::BONUS_SPOT, TYPE::NORMAL, GameBoardCoreLogic::GAMEMODE_BONUS_SPOT_DIE_DROP_SEC},
        {"treasure box", Device::NONE, TYPE::TREASUREBOX, GameBoardCoreLogic::GAMEMODE_DIE_TREASUREBOX},
        {"treasure box on a mine", Device::MINE, TYPE::TREASUREBOX, GameBoardCoreLogic::GAMEMODE_DIE_TREASUREBOX},
    };
    for (const Case& c : cases) {
        // Each case needs its own event: all of them log cell 2, and a second record of it in the
        // same event would be dropped.
        BlockEvent& e = NewEvent(ACTION::CHANGE_BLOCK_STATE);
        MatchedBlockData m = Matched(2);
        // Type and device are set on the copy alone while the board cell stays plain, so the time
        // must come from the matched data. In the last case both are set, and the box's time wins
        // over the mine's.
        m.blockType = c.type;
        m.gimmickDeviceType = c.device;
        m.removeDelaySec = 0.1f;
        engine.AddEventBlockData(m, true, false);
        EXPECT_FLOAT_EQ(e.blockEventDatas[0]->removeAfterDieSec, c.afterDie) << c.name;
        // The event lasts until its record is finished: the 0.1 delay plus the time after removal,
        // so a plain block ends at 0.1.
        EXPECT_FLOAT_EQ(e.totalAnimationDelaySec, 0.1f + c.afterDie) << c.name;
    }
}

TEST_F(EventLog, HitOnAShieldedBlockTakesOneLayer) {
    Cell(20).shieldCount = 2;
    BlockEvent& e = NewEvent(ACTION::CHANGE_BLOCK_STATE);
    MatchedBlockData m = Matched(20);
    m.addScore -= 1;  // the resolution lowers a shielded block's points before logging it
    // Removal is requested, but the shield takes the hit. The layer count goes from 2 to 1 in
    // three places: the new record, the board cell and the caller's own m, which is passed by
    // reference.
    engine.AddEventBlockData(m, true, false);

    const auto& r = e.blockEventDatas.at(0);
    EXPECT_FALSE(r->isRemoved);
    EXPECT_EQ(r->shieldBreak, 1);
    EXPECT_EQ(r->shieldCount, 1);
    EXPECT_EQ(Cell(20).shieldCount, 1);
    EXPECT_EQ(Cell(20).blockColor, m.blockColor);  // the block stays
    EXPECT_EQ(m.shieldCount, 1);
    EXPECT_TRUE(m.isUsedRemoveAnimation);
    // Still logged for removal: the refill looks at it like any other removal record.
    EXPECT_EQ(r->newBlockColor, COLOR::EMPTY);
    EXPECT_EQ(engine.notNewBlockColoredEventDatas.size(), 1u);
    // The lowered addScore is 1 - 1 = 0, so the hit earns no points. The block is still on the
    // board, so its colour is not counted as broken either.
    EXPECT_EQ(e.result_BrokenBlockScore, 0);
    EXPECT_EQ(e.result_BrokenBlockNumPerColor[static_cast<std::size_t>(m.blockColor)], 0);

    // Not removed: a shield is not touched.
    NewEvent(ACTION::CHANGE_BLOCK_STATE);
    // Copied again after the hit, so this record starts with the one layer that is left.
    MatchedBlockData again = Matched(20);
    engine.AddEventBlockData(again, false, false);
    EXPECT_EQ(Cell(20).shieldCount, 1);
    EXPECT_EQ(engine.nowBlockEvent()->blockEventDatas[0]->shieldBreak, 0);
}

TEST_F(EventLog, CellTurningIntoItsSpecial) {
    // Set before Matched copies the cell, so the record carries the bonus: 1 + 4 = 5 points.
    // Logging then clears it on the board, which keeps the new special from paying the same bonus
    // again.
    Cell(16).bonusPoint = 4;
    BlockEvent& e = NewEvent(ACTION::CHANGE_BLOCK_STATE);
    MatchedBlockData m = Matched(16);
    m.reservationSpecialBlock = TYPE::BOMB;
    m.isExtraMove = true;
    engine.AddEventBlockData(m, false, true);

    const auto& r = e.blockEventDatas.at(0);
    EXPECT_FALSE(r->isRemoved);
    EXPECT_EQ(r->changeSpecial, TYPE::BOMB);
    EXPECT_EQ(r->changeColor, Cell(16).blockColor);
    EXPECT_EQ(Cell(16).bonusPoint, 0);
    // The block stays in its cell as a special, so there is no gap to refill.
    EXPECT_TRUE(engine.notNewBlockColoredEventDatas.empty());
    EXPECT_EQ(e.result_BrokenBlockScore, 5);  // its point and the bonus it carried
    EXPECT_EQ(e.result_BrokenBlockNumPerColor[static_cast<std::size_t>(Cell(16).blockColor)], 1);
    EXPECT_EQ(e.result_extraMove, 1);

    // Without a reserved special the flag changes nothing.
    NewEvent(ACTION::CHANGE_BLOCK_STATE);
    MatchedBlockData plain = Matched(17);
    // The third argument asks for the change into the special held in reservationSpecialBlock,
    // which is NORMAL here.
    engine.AddEventBlockData(plain, false, true);
    EXPECT_EQ(engine.nowBlockEvent()->blockEventDatas[0]->changeSpecial, TYPE::NORMAL);
    EXPECT_EQ(engine.nowBlockEvent()->blockEventDatas[0]->changeColor, COLOR::EMPTY);
}

TEST_F(EventLog, ResultScoreWithComboBonus) {
    // Two passes with combos 1 and 2 remove six blocks of one point each: 6 + (2 - 1).
    NewEvent(ACTION::BLOCK_SWAP);
    NewEvent(ACTION::CHANGE_BLOCK_STATE);
    RemovalEvent({0, 1, 2}, 1);
    NewEvent(ACTION::DROP_DOWN);
    RemovalEvent({7, 8, 9}, 2);
    NewEvent(ACTION::DROP_DOWN);
    NewEvent(ACTION::CHANGE_BLOCK_STATE);
    // The score covers blocks of all colours, not just the RED passed in: cells 0, 1 and 2 have
    // colours 1, 2 and 3. The swap, the drops and the empty last state change hold no records and
    // add no points.
    EXPECT_EQ(engine.GetBlockEventResult(COLOR::RED).score, 7);

    // A single combo adds nothing.
    engine.ClearBlockEvents();
    RemovalEvent({0, 1, 2}, 1);
    EXPECT_EQ(engine.GetBlockEventResult(COLOR::RED).score, 3);
}

TEST_F(EventLog, ResultEnergyAndColourCounts) {
    // Cells 0, 5, 10 are RED; 3, 8 are BLUE; 1 is YELLOW.
    struct Case {
        const char* charge;
        COLOR myColor;
        int red;
        int blue;
    };
    const Case cases[] = {
        {"NONE", COLOR::RED, 3, 0},
        {"NONE", COLOR::BLUE, 0, 2},
        {"NONE", COLOR::YELLOW, 0, 0},
        {"RED_CHARGE", COLOR::RED, 3, 2},
        {"RED_CHARGE", COLOR::BLUE, 3, 2},
    };
    for (const Case& c : cases) {
        UseMode(c.charge);
        // Drops the events of the previous case; without this the counts would add up, and the
        // second case would find 6 red blocks instead of 3.
        engine.ClearBlockEvents();
        RemovalEvent({0, 5, 3, 1}, 1);
        RemovalEvent({10, 8}, 1);
        const BlockEventResult r = engine.GetBlockEventResult(c.myColor);
        EXPECT_EQ(r.boosterRedEnergy, c.red) << c.charge << " " << static_cast<int>(c.myColor);
        EXPECT_EQ(r.boosterBlueEnergy, c.blue) << c.charge << " " << static_cast<int>(c.myColor);
        // The colour counts add up over both events, 2 + 1 red and 1 + 1 blue, and do not depend
        // on the player's colour or the charge. The YELLOW block of cell 1 shows only in the score
        // of 6.
        EXPECT_EQ(r.scoreFromRed, 3);
        EXPECT_EQ(r.scoreFromBlue, 2);
        EXPECT_EQ(r.score, 6);
    }
}

TEST_F(EventLog, ResultAnimationTime) {
    // A state change whose records have no delay still takes the removal time; a drop takes its time.
    RemovalEvent({0, 1, 2}, 1);
    NewEvent(ACTION::DROP_DOWN);
    EXPECT_FLOAT_EQ(engine.GetBlockEventResult(COLOR::RED).totalAnimationSec,
                    GameBoardCoreLogic::NORMAL_BLOCK_REMOVE_SEC + GameBoardCoreLogic::BLOCK_DROP_DOWN_SEC);

    // The longest record counts; a special action counts its own length; swaps count nothing.
    engine.ClearBlockEvents();
    // A length that would stand out in the sum if swaps were counted.
    NewEvent(ACTION::BLOCK_SWAP).totalAnimationDelaySec = 5.0f;
    NewEvent(ACTION::CHANGE_BLOCK_STATE);  // empty
    BlockEvent& special = NewEvent(ACTION::SPECIAL_ACTION);
    special.totalAnimationDelaySec = GameBoardCoreLogic::HAMMER_SEC;
    NewEvent(ACTION::CHANGE_BLOCK_STATE);
    MatchedBlockData box = Matched(4);
    box.blockType = TYPE::TREASUREBOX;
    box.removeDelaySec = 0.2f;
    engine.AddEventBlockData(box, true, false);
    // One term per event: the empty state change still takes the normal removal time, the special
    // action its own length, and the last one its record's 0.2 plus the box time, with no removal
    // time on top.
    const float expected = GameBoardCoreLogic::NORMAL_BLOCK_REMOVE_SEC + GameBoardCoreLogic::HAMMER_SEC +
                           (0.2f + GameBoardCoreLogic::GAMEMODE_DIE_TREASUREBOX);
    EXPECT_FLOAT_EQ(engine.GetBlockEventResult(COLOR::RED).totalAnimationSec, expected);
}

TEST_F(EventLog, ResultSpecialsMadeSwappedAndBonusSpots) {
    // Two swapped specials: the dragged HORIZONTAL (cell 9) fires from cell 10, where a BOMB stands.
    BlockEvent& swap = NewEvent(ACTION::BLOCK_SWAP);
    MatchedBlockData dragged = Matched(9);
    dragged.blockType = TYPE::HORIZONTAL;
    dragged.specialBlockActivationIndex = 10;
    MatchedBlockData other = Matched(10);
    other.blockType = TYPE::BOMB;
    // Both flags are false, so these records only describe the swapped blocks: they add no points
    // and turn into nothing. The dragged block is logged first and comes out first in
    // swapSpecials.
    engine.AddEventBlockData(dragged, false, false);
    engine.AddEventBlockData(other, false, false);
    swap.result_Multiple = 1;

    // A pass that makes a THUNDERBOLT (the extra move) and a line special, and sets off two devices.
    BlockEvent& pass = NewEvent(ACTION::CHANGE_BLOCK_STATE);
    MatchedBlockData bolt = Matched(20);
    bolt.reservationSpecialBlock = TYPE::THUNDERBOLT;
    bolt.isExtraMove = true;
    MatchedBlockData line = Matched(30);
    line.reservationSpecialBlock = TYPE::VERTICAL;
    engine.AddEventBlockData(bolt, false, true);
    engine.AddEventBlockData(line, false, true);
    // The devices are put straight into the event, since no pass runs to set them off. Only the
    // bonus spot is given points; the mine adds nothing to the score.
    GimmickDevice spot(3);
    spot.deviceType = Device::BONUS_SPOT;
    spot.point = 12;
    GimmickDevice mine(4);
    mine.deviceType = Device::MINE;
    pass.activatedGimmicks = {spot, mine};

    const BlockEventResult r = engine.GetBlockEventResult(COLOR::BLUE);
    EXPECT_EQ(r.swapSpecials[0], TYPE::HORIZONTAL);
    EXPECT_EQ(r.swapSpecials[1], TYPE::BOMB);
    EXPECT_EQ(r.extraMove, 1);
    EXPECT_EQ(r.makeCubeNum, 1);
    // The VERTICAL is made without the extra move, so it raises none of the three counts, though
    // its cell still earns its point.
    EXPECT_EQ(r.makeCompassNum, 0);  // only the first record with the extra move is counted
    EXPECT_EQ(r.makeBombNum, 0);
    EXPECT_EQ(r.multiple, 1);
    EXPECT_EQ(r.score, 12 + 2);  // the bonus spot's points and the two cells turning into specials

    engine.ClearBlockEvents();
    // An empty log gives a result of plain defaults, with nothing left over from the events before
    // the clear.
    const BlockEventResult none = engine.GetBlockEventResult(COLOR::BLUE);
    EXPECT_EQ(none.swapSpecials[0], TYPE::NORMAL);
    EXPECT_EQ(none.swapSpecials[1], TYPE::NORMAL);
    EXPECT_EQ(none.score, 0);
    EXPECT_FLOAT_EQ(none.totalAnimationSec, 0.0f);
}

}  // namespace
}  // namespace BrindleCore
