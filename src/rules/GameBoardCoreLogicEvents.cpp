/*
 * Logs what happens to the board during a move and adds the log up afterwards. CreateNewBlockEvent
 * opens an event, and LogRecord writes into the last opened one, taking shield layers off the live
 * cell and queueing removed cells for the refill on the way. logged_ is a bit mask of the cells
 * that event already holds, so that a repeated cell is found without a search. GetBlockEventResult
 * reads the finished log and leaves it unchanged.
 */
#include <algorithm>
#include <stdexcept>

#include "rules/GameBoardCoreLogic.h"
#include "rules/PooledAllocator.h"

namespace BrindleCore {

namespace {
using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;

int CountOf(const BlockEvent& e, COLOR color) {
    return e.result_BrokenBlockNumPerColor[static_cast<std::size_t>(color)];
}
}  // namespace

void GameBoardCoreLogic::CreateNewBlockEvent() {
    _nowBlockEvent = MakePooled<BlockEvent>();
    blockEvents.push_back(_nowBlockEvent);
    logged_ = LoggedCells{_nowBlockEvent.get(), 0, 0};
}

// Trusts the mask only if it belongs to this event and has counted as many records as the event
// holds; otherwise it is rebuilt first. The mask has 64 bits, so BOARD_CELL_NUM must not exceed
// 64.
bool GameBoardCoreLogic::IsLoggedInEvent(const BlockEvent& event, int boardIndex) {
    const auto& records = event.blockEventDatas;
    // The cells the current event logged so far, kept while only this function adds to it.
    if (logged_.event != &event || logged_.records != records.size()) {
        logged_ = LoggedCells{&event, records.size(), 0};
        for (const auto& record : records) {
            if (!record) continue;
            if (record->boardIndex < 0 || record->boardIndex >= BOARD_CELL_NUM) {
                logged_.event = nullptr;  // a record off the board: no mask, look at the records
                break;
            }
            logged_.cells |= std::uint64_t{1} << record->boardIndex;
        }
    }
    if (logged_.event && boardIndex >= 0 && boardIndex < BOARD_CELL_NUM) return (logged_.cells >> boardIndex) & 1;
    // Reached when a record off the board has ruled out the mask, or when the index asked for is
    // off the board and has no bit.
    for (const auto& record : records)
        if (record && record->boardIndex == boardIndex) return true;
    return false;
}

// Common path of both Add methods. fill has to run before the device, block type and shield tests,
// because they read the fields it copies into the record.
template <typename Fill>
void GameBoardCoreLogic::LogRecord(int boardIndex, bool isDuplicate, MatchedBlockData* matched, bool isRemoved, bool isToSpecial,
                                   Fill&& fill) {
    if (blockEvents.empty() || !blockEvents.back()) throw std::logic_error("AddEventBlockData: the event log has no current event");
    BlockEvent& event = *blockEvents.back();

    // With isDuplicate false, a cell that already has a record in this event is left alone, so a
    // second hit takes no second shield layer.
    if (!isDuplicate && IsLoggedInEvent(event, boardIndex)) return;

    auto record = MakePooled<BlockEventData>();
    fill(*record);
    const bool onBoard = boardIndex >= 0 && boardIndex < BOARD_CELL_NUM;
    BoardBlockData* const cell = onBoard ? boardBlockDatas[static_cast<std::size_t>(boardIndex)].get() : nullptr;
    // Through this reference GameModeBonusPoint later writes points from the record to the live
    // board cell.
    if (onBoard) record->refSourceBlockData = boardBlockDatas[static_cast<std::size_t>(boardIndex)];
    record->isRemoved = isRemoved;

    if (record->gimmickDeviceType == GimmickDevice::DeviceType::MINE)
        record->removeAfterDieSec = GAMEMODE_MINE_DIE_DROP_SEC;
    else if (record->gimmickDeviceType == GimmickDevice::DeviceType::BONUS_SPOT)
        record->removeAfterDieSec = GAMEMODE_BONUS_SPOT_DIE_DROP_SEC;
    if (record->blockType == TYPE::TREASUREBOX) record->removeAfterDieSec = GAMEMODE_DIE_TREASUREBOX;

    // A hit on a shielded block takes one layer instead of the block.
    if (record->IsShieldState() && isRemoved) {
        record->isRemoved = false;
        record->shieldBreak = 1;
        // The record, the board cell and the marked entry each lose one layer and stop at 0, so 2
        // layers become 1 in all three. The flag on the marked entry keeps
        // MarkingMatchedSpecialBlocks from firing a block that only lost a layer.
        record->shieldCount = std::max(0, record->shieldCount - 1);
        if (cell) cell->shieldCount = std::max(0, cell->shieldCount - 1);
        if (matched) {
            matched->shieldCount = std::max(0, matched->shieldCount - 1);
            matched->isUsedRemoveAnimation = true;
        }
    }

    if (isRemoved) {
        // Also after a shield hit: the refill completes every record logged for removal.
        record->newBlockColor = COLOR::EMPTY;
        record->blockColorWhenRemoved = record->blockColor;
        // The refill list and the event share this record, so it must be pushed here before the
        // pointer is moved into the event.
        notNewBlockColoredEventDatas.push_back(record);
    } else if (isToSpecial && record->IsReservatedSpecialBlock()) {
        record->changeColor = record->blockColor;
        record->changeSpecial = record->reservationSpecialBlock;
        if (cell) cell->bonusPoint = 0;
    }

    event.AddMatchedBlockData(std::move(record));
    // Extends the mask only if it was current before this record. After a call with isDuplicate it
    // may lag behind; the counts then differ and the next IsLoggedInEvent rebuilds it.
    if (logged_.event == &event && logged_.records + 1 == event.blockEventDatas.size()) {
        logged_.records = event.blockEventDatas.size();
        if (onBoard)
            logged_.cells |= std::uint64_t{1} << boardIndex;
        else
            logged_.event = nullptr;
    }
}

void GameBoardCoreLogic::AddEventBlockData(MatchedBlockData& matched, bool isRemoved, bool isToSpecial, bool isDuplicate) {
    LogRecord(matched.boardIndex, isDuplicate, &matched, isRemoved, isToSpecial,
              [&matched](BlockEventData& record) { record.CopyData(matched); });
}

// For a cell without a marked entry: the match fields are emptied first, so the record carries
// board data only.
void GameBoardCoreLogic::AddEventCellCopy(const BoardBlockData& cell, bool isRemoved, bool isDuplicate) {
    LogRecord(cell.boardIndex, isDuplicate, nullptr, isRemoved, false, [&cell](BlockEventData& record) {
        record.MatchedBlockData::SetEmpty();
        record.BoardBlockData::CopyData(cell);
    });
}

// Scores, broken blocks and seconds are summed over the events, while the multiplier and the combo
// are the largest value met. Without mode data there is no red charge.
BlockEventResult GameBoardCoreLogic::GetBlockEventResult(BoardBlockData::BLOCK_COLOR myColor) const {
    BlockEventResult result;
    const bool redCharge = gameModeData && gameModeData->boosterCharge == BOOSTER_CHARGE::RED_CHARGE;
    int largestCombo = 0;

    for (const auto& eventPtr : blockEvents) {
        if (!eventPtr) continue;
        const BlockEvent& e = *eventPtr;

        // Two swapped specials: the dragged one carries the cell it fires from, the other stands there.
        const auto dragged = std::find_if(e.blockEventDatas.begin(), e.blockEventDatas.end(),
                                          [](const auto& r) { return r && r->specialBlockActivationIndex >= 0; });
        if (dragged != e.blockEventDatas.end()) {
            const int activationCell = (*dragged)->specialBlockActivationIndex;
            result.swapSpecials[0] = (*dragged)->blockType;
            const auto other = std::find_if(e.blockEventDatas.begin(), e.blockEventDatas.end(),
                                            [&](const auto& r) { return r && r->boardIndex == activationCell; });
            if (other != e.blockEventDatas.end()) result.swapSpecials[1] = (*other)->blockType;
        }

        for (const GimmickDevice& device : e.activatedGimmicks)
            if (device.deviceType == GimmickDevice::DeviceType::BONUS_SPOT) result.score += device.point;

        const int red = CountOf(e, COLOR::RED);
        const int blue = CountOf(e, COLOR::BLUE);
        if (redCharge) {
            result.boosterRedEnergy += red;
            result.boosterBlueEnergy += blue;
        } else if (myColor == COLOR::RED) {
            result.boosterRedEnergy += red;
        } else if (myColor == COLOR::BLUE) {
            result.boosterBlueEnergy += blue;
        }

        result.scoreFromRed += red;
        result.scoreFromBlue += blue;
        result.score += e.result_BrokenBlockScore;
        result.multiple = std::max(result.multiple, e.result_Multiple);
        largestCombo = std::max(largestCombo, e.result_combo);

        const auto extra = std::find_if(e.blockEventDatas.begin(), e.blockEventDatas.end(),
                                        [](const auto& r) { return r && r->isExtraMove; });
        if (extra != e.blockEventDatas.end()) {
            // Set, not counted: several events with an extra move still give one. Only the first
            // such record of an event decides which special is counted as made.
            result.extraMove = 1;
            switch ((*extra)->reservationSpecialBlock) {
                case TYPE::HORIZONTAL:
                case TYPE::VERTICAL: ++result.makeCompassNum; break;
                case TYPE::BOMB: ++result.makeBombNum; break;
                case TYPE::THUNDERBOLT: ++result.makeCubeNum; break;
                default: break;
            }
        }

        switch (e.action) {
            case BlockEvent::ACTION::CHANGE_BLOCK_STATE: {
                // The event lasts as long as its slowest record, but at least
                // NORMAL_BLOCK_REMOVE_SEC; the times of successive events add up.
                float longest = NORMAL_BLOCK_REMOVE_SEC;
                for (const auto& r : e.blockEventDatas)
                    if (r) longest = std::max(longest, r->GetTotalAnimationSec());
                result.totalAnimationSec += longest;
                break;
            }
            case BlockEvent::ACTION::SPECIAL_ACTION: result.totalAnimationSec += e.totalAnimationDelaySec; break;
            case BlockEvent::ACTION::DROP_DOWN: result.totalAnimationSec += BLOCK_DROP_DOWN_SEC; break;
            default: break;
        }
    }

    // Added once for the whole log and not per event: a largest combo of 4 gives 3 points, 0 or 1
    // gives none.
    if (largestCombo >= 2) result.score += largestCombo - 1;
    return result;
}

}  // namespace BrindleCore
