/*
 * Carries out the skills that remove or change chosen blocks. An action first refuses bad calls
 * with BoardActionRefused, then sets the extra-move lock, empties the work cells and opens a
 * SPECIAL_ACTION event. The affected cells are logged in that event, either marked through
 * MarkActionCell or, in ChangeBlocks, as copies. A second event, CHANGE_BLOCK_STATE, is then
 * opened for Check3Match to work in. The work cells must be emptied before the marking, or the
 * marks would be lost.
 */
#include <string>
#include <vector>

#include "rules/GameBoardCoreLogic.h"

namespace BrindleCore {

namespace {
using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using SA = BlockEvent::SPECIAL_ACTION;

constexpr int kW = GameBoardCoreLogic::BOARD_W_NUM;
constexpr int kH = GameBoardCoreLogic::BOARD_H_NUM;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;
constexpr int kSpecialKinds = 4;  // HORIZONTAL, VERTICAL, BOMB, THUNDERBOLT
}  // namespace

// ---- the action frame ----

void GameBoardCoreLogic::RequireBoard(const char* action) const {
    // Called ahead of any change, so a refused action leaves the engine as it was.
    if (!gameModeData || !HasBoard()) throw BoardActionRefused(std::string(action) + ": the engine has no board");
}

// The event is made current before it is filled in, so entries logged afterwards belong to this
// action until the next CreateNewBlockEvent. The caller gets a reference only and does not own the
// event.
BlockEvent& GameBoardCoreLogic::BeginSpecialAction(BlockEvent::SPECIAL_ACTION kind, float delaySec) {
    CreateNewBlockEvent();
    BlockEvent& event = *nowBlockEvent();
    event.action = BlockEvent::ACTION::SPECIAL_ACTION;
    event.specialAction = kind;
    event.totalAnimationDelaySec = delaySec;
    return event;
}

// Copies the cell as it stands now into its work record, so a repaint or type change must come
// before this call to show in the record. The board cell itself is not touched, and boardIndex is
// not checked here.
void GameBoardCoreLogic::MarkActionCell(int boardIndex, bool addEntry, bool isDuplicate) {
    MatchedBlockData& matched = *matchedBlockDatas[boardIndex];
    matched.CopyData(static_cast<const BoardBlockData&>(*boardBlockDatas[boardIndex]));
    if (addEntry) AddEventBlockData(matched, false, false, isDuplicate);
}

// Needs the work cells already marked, because Check3Match starts from them. The local pointer
// keeps hold of the state event, so the answer names that event whichever one is current by the
// end.
BlockEvent& GameBoardCoreLogic::ResolveSpecialAction(COLOR playerColor, bool isSpawnBonusSpots) {
    CreateNewBlockEvent();
    const std::shared_ptr<BlockEvent> stateEvent = nowBlockEvent();
    stateEvent->action = BlockEvent::ACTION::CHANGE_BLOCK_STATE;
    Check3Match(playerColor, true, false, false, 0);
    if (isSpawnBonusSpots) SpawnAllBonusSpotPoints();
    return *stateEvent;
}

// ---- skills ----

void GameBoardCoreLogic::Hammer(COLOR playerColor, int boardIndex_p) {
    RequireBoard("Hammer");
    if (boardIndex_p < 0 || boardIndex_p >= kCells) {
        throw BoardActionRefused("Hammer: cell " + std::to_string(boardIndex_p) + " is not on the board");
    }
    SetUnlock_ExtraMove();
    // Has to precede MarkActionCell below, which copies the cell's colour at that moment.
    MixBlockDrawColor(playerColor);
    InitMatchedBlockDatas();
    BeginSpecialAction(SA::SKL01_HAMMER, HAMMER_SEC);
    MarkActionCell(boardIndex_p, true);

    // Written out instead of calling ResolveSpecialAction, because specialAction must be on the
    // state event before Check3Match runs.
    CreateNewBlockEvent();
    const std::shared_ptr<BlockEvent> stateEvent = nowBlockEvent();
    stateEvent->action = BlockEvent::ACTION::CHANGE_BLOCK_STATE;
    stateEvent->specialAction = SA::SKL01_HAMMER;
    Check3Match(playerColor, true, false, false, 0);
    SpawnAllBonusSpotPoints();
}

// A startLineY of -1 asks for a random row; other negative values are refused. With 0 lines the
// action runs but marks nothing.
void GameBoardCoreLogic::Pico(COLOR playerColor, int startLineY, int totalLineNum) {
    RequireBoard("Pico");
    const bool randomRow = startLineY == -1;
    // The random row is one of rows 0 to 5: the rows must fit above the highest it can be.
    const int lowest = randomRow ? kH - 2 : startLineY;
    // With seven rows, a random start counts as row 5: two lines fit (5 + 2 = 7), three are
    // refused. Testing before the draw means a refusal uses nothing from the sequence.
    if (lowest < 0 || totalLineNum < 0 || lowest + totalLineNum > kH) {
        throw BoardActionRefused("Pico: rows " + std::to_string(startLineY) + " + " + std::to_string(totalLineNum) +
                                 " are not on the board");
    }

    if (randomRow) {
        SetUnlock_ExtraMove();
        BeginSpecialAction(SA::SKL02_PICO, ANGRY_PICO_SEC);
        InitMatchedBlockDatas();
        startLineY = GetRandomInt(kH - 1);  // never the top row
    } else {
        SetLock_ExtraMove();
        BeginSpecialAction(totalLineNum == 1 ? SA::BST02_PICO : SA::BST08_KUPPO, GOLDEN_PICO_SEC);
        InitMatchedBlockDatas();
    }

    // Goes up each column in turn: three lines from row 0 visit cells 0, 7, 14, then 1, 8, 15.
    for (int x = 0; x < kW; ++x) {
        for (int y = startLineY; y < startLineY + totalLineNum; ++y) {
            const int i = x + y * kW;
            if (IsRemovableBlock(*boardBlockDatas[i])) MarkActionCell(i, true);
        }
    }
    ResolveSpecialAction(playerColor, true);
}

void GameBoardCoreLogic::GoldenPico(COLOR playerColor) { Pico(playerColor, -1, 1); }

void GameBoardCoreLogic::AngryPico(COLOR playerColor) {
    // Pico makes this check too, but the mix blocks are painted before Pico is reached.
    RequireBoard("AngryPico");
    MixBlockDrawColor(playerColor);
    Pico(playerColor, 0, 1);
}

void GameBoardCoreLogic::Kuppo(COLOR playerColor) { Pico(playerColor, 0, 3); }

void GameBoardCoreLogic::Boom(COLOR playerColor) {
    RequireBoard("Boom");
    SetUnlock_ExtraMove();
    InitMatchedBlockDatas();
    BeginSpecialAction(SA::SKL05_BOOM, BOOM_SEC);
    for (int i = 0; i < kCells; ++i) {
        const BoardBlockData& cell = *boardBlockDatas[i];
        // Shielded special blocks are left out, so they are not set off by this action.
        if (cell.IsSpecialBlock() && IsRemovableBlock(cell) && !cell.IsShieldState()) MarkActionCell(i, true);
    }
    ResolveSpecialAction(playerColor, true);
}

// The sign of changeBlockColor picks the mode: above 0 paints blocks that colour, while 0 or below
// turns them into random special blocks. Only a negative value also locks the extra move and uses
// PUPPIKER_SEC.
void GameBoardCoreLogic::ChangeBlocks(COLOR playerColor, int changeBlockNum, int changeBlockColor,
                                      bool isChangeBlockInstant, std::string_view instanceTurn) {
    RequireBoard("ChangeBlocks");
    if (changeBlockNum < 0) throw BoardActionRefused("ChangeBlocks: a negative number of blocks");
    if (changeBlockColor >= BoardBlockData::COLOR_COUNT) {
        throw BoardActionRefused("ChangeBlocks: colour " + std::to_string(changeBlockColor) + " is no block colour");
    }
    const bool painting = changeBlockColor > 0;

    BeginSpecialAction(SA::SKL04_BLUE_PAINT, changeBlockColor < 0 ? PUPPIKER_SEC : PAINT_SEC);
    isLock_ExtraMove = changeBlockColor < 0;
    InitMatchedBlockDatas();

    std::vector<int> candidates;
    for (int i = 0; i < kCells; ++i) {
        if (boardBlockDatas[i]->blockType == TYPE::NORMAL) candidates.push_back(i);
    }
    // Every draw uses the sequence, also for a block that is passed over.
    std::vector<int> chosen;
    while (static_cast<int>(chosen.size()) < changeBlockNum && !candidates.empty()) {
        const int r = GetRandomInt(static_cast<int>(candidates.size()));
        const int i = candidates[static_cast<std::size_t>(r)];
        // Erased before the tests below, so a block is drawn at most once and the loop ends even
        // when fewer than changeBlockNum blocks qualify. Erasing in place keeps cell order, which
        // decides the block a later draw means.
        candidates.erase(candidates.begin() + r);
        const BoardBlockData& cell = *boardBlockDatas[i];
        if (cell.bonusPoint > 0 || cell.IsShieldState()) continue;
        if (painting && static_cast<int>(cell.blockColor) == changeBlockColor) continue;
        chosen.push_back(i);
    }

    // Kinds are drawn only after all the blocks are chosen; merging the two loops would hand the
    // sequence entries to different draws.
    for (const int i : chosen) {
        BoardBlockData& cell = *boardBlockDatas[i];
        if (painting) {
            cell.SetData(changeBlockColor, static_cast<int>(TYPE::NORMAL), 0);  // tag "0", not just made
        } else {
            // Draws of 0 to 3 become type values 1 to 4, so NORMAL is never the result. The block
            // keeps its colour.
            cell.blockType = static_cast<TYPE>(1 + GetRandomInt(kSpecialKinds));
            cell.shieldCount = 0;
            cell.isJustCreatedSpecialBlock = false;
            cell.specialBlockInstantTurn = isChangeBlockInstant && !instanceTurn.empty() ? std::string(instanceTurn) : "0";
        }
        // Logged from a copy: the changed cells are shown, not marked for removal.
        AddEventCellCopy(cell, true);
    }
    ResolveSpecialAction(playerColor, true);
}

// Blocks already in the player's colour are passed over, so five others change if enough qualify.
void GameBoardCoreLogic::LukeSkill(COLOR playerColor) {
    ChangeBlocks(playerColor, 5, static_cast<int>(playerColor), false, {});
}

// Shields and bonus points play no part here; callers that care test them separately.
bool GameBoardCoreLogic::IsRemovableBlock(const BoardBlockData& bbd) { return bbd.blockType != TYPE::TREASUREBOX; }

}  // namespace BrindleCore
