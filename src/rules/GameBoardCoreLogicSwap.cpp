/*
 * Resolves a player's swap of two adjacent cells and finds runs of three equal colours on the
 * board. A swap is validated, traded on the board, then either undone for lack of a run, or
 * resolved through Check3Match as a match or as a pair of specials firing. The scans work on
 * shared cell data: mix blocks are painted a side's colour before scanning and RED afterwards, so
 * the order of painting, scanning and reading matters. One family of scans yields bit masks, the
 * other lists of copied cells. Each step of a swap is logged in a block event, with later code
 * filling in whichever event is current.
 */
#include <array>
#include <cstdint>
#include <string>

#include "rules/CellMask.h"
#include "rules/GameBoardCoreLogic.h"

namespace BrindleCore {

namespace {
constexpr int W = GameBoardCoreLogic::BOARD_W_NUM;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;
using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;

bool OnBoard(int index) { return index >= 0 && index < kCells; }

// Anything other than BLUE maps to BLUE, so RED gives BLUE, and so would PURPLE.
COLOR OpponentColor(COLOR myColor) { return myColor == COLOR::BLUE ? COLOR::RED : COLOR::BLUE; }

using CellMasks::Bit;
using CellMasks::CellMask;

// The cells GetMatchedBlockDataList_Once would list: those of every run of three of one colour (no
// empty cell, no treasure box). Found on colour masks; a board with a colour outside the palette is
// scanned cell by cell.
CellMask TripleCells(const GameBoardCoreLogic& engine) {
    std::array<CellMask, BoardBlockData::COLOR_COUNT> byColor{};
    for (int i = 0; i < kCells; ++i) {
        const BoardBlockData& cell = *engine.boardBlockDatas[static_cast<std::size_t>(i)];
        // Skipped cells leave a gap in every mask, so a treasure box or an empty cell breaks a run
        // that would otherwise pass through it.
        if (cell.blockType == TYPE::TREASUREBOX || cell.blockColor == COLOR::EMPTY) continue;
        const auto color = static_cast<unsigned>(cell.blockColor);
        // The colour indexes byColor, so a value beyond the palette would write out of bounds. The
        // masks gathered so far are dropped and the whole board is scanned again by comparing
        // neighbours.
        if (color >= byColor.size()) {
            CellMask cells = 0;
            for (int c = 0; c < kCells; ++c) {
                const int column = c % W;
                if (column >= 1 && column <= W - 2 && engine.IsSameColor(c - 1, c) && engine.IsSameColor(c, c + 1))
                    cells |= Bit(c - 1) | Bit(c) | Bit(c + 1);
                if (c >= W && c < kCells - W && engine.IsSameColor(c - W, c) && engine.IsSameColor(c, c + W))
                    cells |= Bit(c - W) | Bit(c) | Bit(c + W);
            }
            return cells;
        }
        byColor[color] |= Bit(i);
    }
    CellMask cells = 0;
    for (const CellMask m : byColor) cells |= CellMasks::RunOfThreeCells(m);
    return cells;
}
}  // namespace

// Leaves the mix blocks painted as the last scan needed them, so the caller can still read the
// colours that matched and must then repaint them RED. Mix blocks in a first-scan run keep the
// player's colour during the second scan, which can therefore find the same cells again; callers
// join the two masks.
GameBoardCoreLogic::TripleScan GameBoardCoreLogic::ScanTriples(COLOR playerColor) {
    // As GetMatchedBlockDataList: the player's paint of the mix blocks, then in the mix-block mode
    // the opponent's paint of those no run held, then RED again.
    TripleScan scan;
    MixBlockDrawColor(playerColor);
    scan.first = TripleCells(*this);
    if (gameModeData->gimmickBlock == GIMMICK_BLOCK::RED_N_BLUE) {
        for (int i = 0; i < kCells; ++i) {
            BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(i)];
            if (cell.blockType == TYPE::MIXBLOCK && !(scan.first & Bit(i))) cell.blockColor = OpponentColor(playerColor);
        }
        scan.second = TripleCells(*this);
    }
    return scan;
}

void GameBoardCoreLogic::SetHooks(std::shared_ptr<GameBoardHooks> hooks_p) { hooks_ = std::move(hooks_p); }

GameBoardHooks& GameBoardCoreLogic::hooks() const {
    static GameBoardHooks defaults;  // stateless
    return hooks_ ? *hooks_ : defaults;
}

// Columns are compared by step, rows by step and row number: cells W - 1 and W differ by 1 but lie
// in rows 0 and 1, so they are refused.
bool GameBoardCoreLogic::IsNeighbourSwap(int startIndex, int swapTargetIndex) {
    if (!OnBoard(startIndex) || !OnBoard(swapTargetIndex)) return false;
    const int step = swapTargetIndex - startIndex;
    if (step == W || step == -W) return true;
    return (step == 1 || step == -1) && startIndex / W == swapTargetIndex / W;
}

// The two cell indexes are packed in one number: 12013 means start 12 and target 13. Range and
// adjacency are checked in SwapBlock, which throws on a bad pair.
bool GameBoardCoreLogic::Swap(COLOR playerColor, int value) {
    return SwapBlock(playerColor, value / 1000, value % 1000, false);
}

// Returns false when the blocks were put back for lack of a run, true otherwise, whatever
// Check3Match answers. Both refusals come before the first change of state, so a throw leaves the
// board as it was.
bool GameBoardCoreLogic::SwapBlock(COLOR playerColor, int startIndex, int swapTargetIndex, bool isFichyAbility) {
    if (!gameModeData || !HasBoard()) throw BoardActionRefused("swap refused: the engine has no board");
    if (!IsNeighbourSwap(startIndex, swapTargetIndex)) {
        throw BoardActionRefused("swap refused: cells " + std::to_string(startIndex) + " and " +
                                 std::to_string(swapTargetIndex) + " are not neighbours on the board");
    }
    // Records still waiting here were never refilled (shield hits, kept cells); no later refill
    // finds them, because every removal logs a newer record for its cell object.
    if (!isKeepWaitingRecords) notNewBlockColoredEventDatas.clear();

    const auto start = static_cast<std::size_t>(startIndex);
    const auto target = static_cast<std::size_t>(swapTargetIndex);
    MixBlockDrawColor(playerColor);
    isLock_ExtraMove = isFichyAbility;
    // The special a group makes goes to one of these cells, for the whole resolution; they are not
    // in the snapshot, although later actions read them (the other client keeps them the same way).
    swappingBoardBlockIndex1 = startIndex;
    swappingBoardBlockIndex2 = swapTargetIndex;
    // Clears the marks of the previous action, because marking only writes the entries of matched
    // cells and never resets the others.
    InitMatchedBlockDatas();

    // Calling this twice restores the original arrangement. The positions are set after the
    // pointers move, since marking picks a record by the cell's own boardIndex.
    auto trade = [&] {
        std::swap(boardBlockDatas[start], boardBlockDatas[target]);
        boardBlockDatas[start]->SetPosition(startIndex);
        boardBlockDatas[target]->SetPosition(swapTargetIndex);
    };
    trade();

    const bool bothSpecial = boardBlockDatas[start]->IsSpecialBlock() && boardBlockDatas[target]->IsSpecialBlock();
    // The check runs first and repaints the mix blocks RED, but writes no match records. The
    // ability's event is created ahead of the swap event so that it precedes it.
    if (isFichyAbility && (MarkingMatchedBlockData(playerColor, true) || bothSpecial)) {
        CreateNewBlockEvent();
        _nowBlockEvent->action = BlockEvent::ACTION::SPECIAL_ACTION;
        _nowBlockEvent->specialAction = BlockEvent::SPECIAL_ACTION::BST05_FICHY;
    }

    CreateNewBlockEvent();
    // Kept apart from _nowBlockEvent, so that the flags set further down land on the swap's own
    // event even after newer events are created.
    const std::shared_ptr<BlockEvent> swapEvent = _nowBlockEvent;
    swapEvent->action = BlockEvent::ACTION::BLOCK_SWAP;
    swapEvent->swapIndexes = {swapTargetIndex, startIndex};

    // If either special is shielded, the pair is treated like an ordinary swap and needs a run of
    // three to stand.
    const bool specialsFire = bothSpecial && !boardBlockDatas[start]->IsShieldState() &&
                              !boardBlockDatas[target]->IsShieldState();
    if (!specialsFire) {
        const TripleScan scan = ScanTriples(playerColor);
        // A listed cell is PURPLE as its scan saw it: mix blocks are painted a side's colour.
        bool purple = false;
        for (int i = 0; i < kCells; ++i)
            if (((scan.first | scan.second) & Bit(i)) && boardBlockDatas[static_cast<std::size_t>(i)]->blockColor == COLOR::PURPLE)
                purple = true;
        // Must follow the purple test and precede both outcomes, so that neither the undone nor
        // the kept swap carries the scan's paint onward.
        MixBlockDrawColor(COLOR::RED);
        if (!scan.first && !scan.second) {
            // The return trip gets a second swap event with the same two indexes. Returning here
            // also skips isUseMove, so a swap that matches nothing is not marked as using a move.
            trade();
            CreateNewBlockEvent();
            _nowBlockEvent->action = BlockEvent::ACTION::BLOCK_SWAP;
            _nowBlockEvent->swapIndexes = {swapTargetIndex, startIndex};
            return false;
        }
        if (gameModeData->scoreMultiple == SCORE_MULTIPLE::PURPLE && !isFichyAbility && purple) swapEvent->result_Multiple = 1;
    } else {
        swapEvent->isSwapSpecialBlocks = true;
        trade();  // the blocks stay; the dragged one fires from the target cell
        // After the second trade, start holds the dragged block again. Its record is copied from
        // there, and only the activation index points to the target cell.
        MatchedBlockData& dragged = *matchedBlockDatas[start];
        MatchedBlockData& other = *matchedBlockDatas[target];
        dragged.CopyData(*boardBlockDatas[start]);
        dragged.specialBlockActivationIndex = swapTargetIndex;
        other.CopyData(*boardBlockDatas[target]);
        // Equal specials are varied on the dragged record alone; the board cells keep their types.
        // Two HORIZONTAL blocks fire as one VERTICAL and one HORIZONTAL, and of two bombs only the
        // dragged one gets boomX2. Other equal pairs fire unchanged.
        if (dragged.blockType == other.blockType) {
            switch (dragged.blockType) {
                case TYPE::HORIZONTAL: dragged.blockType = TYPE::VERTICAL; break;
                case TYPE::VERTICAL: dragged.blockType = TYPE::HORIZONTAL; break;
                case TYPE::BOMB: dragged.boomX2 = true; break;
                default: break;
            }
        }
        AddEventBlockData(dragged, false, false);
        AddEventBlockData(other, false, false);
    }

    if (!isFichyAbility) swapEvent->isUseMove = true;

    CreateNewBlockEvent();
    _nowBlockEvent->action = BlockEvent::ACTION::CHANGE_BLOCK_STATE;
    if (Check3Match(playerColor, specialsFire, isFichyAbility, false, specialsFire ? 1 : 0)) {
        StackAllBonusSpotPoints();
        SpawnAllBonusSpotPoints();
    }
    return true;
}

// The result tells whether the board holds a mix block at all, even if its colour was already
// myColor.
bool GameBoardCoreLogic::MixBlockDrawColor(COLOR myColor) {
    bool any = false;
    for (const auto& cell : boardBlockDatas) {
        if (cell->blockType == TYPE::MIXBLOCK) {
            cell->blockColor = myColor;
            any = true;
        }
    }
    return any;
}

void GameBoardCoreLogic::MixBlockDrawColor_Reverse(COLOR myColor) { MixBlockDrawColor(OpponentColor(myColor)); }

void GameBoardCoreLogic::InitMatchedBlockDatas() {
    for (const auto& matched : matchedBlockDatas) matched->SetEmpty();
}

// Does no range check, so callers must pass indexes on the board. Testing one cell for EMPTY is
// enough, as the colours are already known to be equal.
bool GameBoardCoreLogic::IsSameColor(int index1, int index2) const {
    const BoardBlockData& a = *boardBlockDatas[static_cast<std::size_t>(index1)];
    const BoardBlockData& b = *boardBlockDatas[static_cast<std::size_t>(index2)];
    return a.blockColor == b.blockColor && a.blockColor != COLOR::EMPTY && a.blockType != TYPE::TREASUREBOX &&
           b.blockType != TYPE::TREASUREBOX;
}

// Tests each cell as the middle of a run, so longer or crossing runs list cells more than once:
// four in a row at columns 0 to 3 give 0, 1, 2, 1, 2, 3. The entries are copies and keep the
// colour seen here when mix blocks are repainted later.
GameBoardCoreLogic::MatchedList GameBoardCoreLogic::GetMatchedBlockDataList_Once() {
    MatchedList list;
    auto append = [&](int index) {
        auto copy = std::make_shared<MatchedBlockData>();
        copy->BoardBlockData::CopyData(*boardBlockDatas[static_cast<std::size_t>(index)]);
        list.push_back(std::move(copy));
    };
    for (int i = 0; i < kCells; ++i) {
        const int column = i % W;
        // The column limits keep both neighbours in the same row; without them a run could wrap
        // from the end of one row to the start of the next.
        if (column >= 1 && column <= W - 2 && IsSameColor(i - 1, i) && IsSameColor(i, i + 1)) {
            append(i - 1);
            append(i);
            append(i + 1);
        }
        if (i >= W && i < kCells - W && IsSameColor(i - W, i) && IsSameColor(i, i + W)) {
            append(i - W);
            append(i);
            append(i + W);
        }
    }
    return list;
}

// Unlike ScanTriples, this restores RED itself, since the list holds copies. The second scan
// covers the whole board, so runs from the first scan may appear again after it.
GameBoardCoreLogic::MatchedList GameBoardCoreLogic::GetMatchedBlockDataList(COLOR playerColor) {
    MixBlockDrawColor(playerColor);
    MatchedList list = GetMatchedBlockDataList_Once();
    if (gameModeData->gimmickBlock == GIMMICK_BLOCK::RED_N_BLUE) {
        std::array<bool, kCells> inFirstScan{};
        for (const auto& cell : list) inFirstScan[static_cast<std::size_t>(cell->boardIndex)] = true;
        for (int i = 0; i < kCells; ++i) {
            BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(i)];
            if (cell.blockType == TYPE::MIXBLOCK && !inFirstScan[static_cast<std::size_t>(i)]) {
                cell.blockColor = OpponentColor(playerColor);
            }
        }
        MatchedList second = GetMatchedBlockDataList_Once();
        list.insert(list.end(), second.begin(), second.end());
    }
    MixBlockDrawColor(COLOR::RED);
    return list;
}

// With isJustCheck it only answers, creating no event and writing no records, though mix blocks
// still end up RED. Otherwise it opens a state-change event, even when nothing is found, and fills
// matchedBlockDatas. In both modes a treasure box in row 0 counts as a find without any run.
bool GameBoardCoreLogic::MarkingMatchedBlockData(COLOR playerColor, bool isJustCheck) {
    if (isJustCheck) {
        // The answer of the scans below without their copies (a shuffle asks once per try).
        MixBlockDrawColor(playerColor);
        bool found = TripleCells(*this) != 0;
        if (!found && gameModeData->gimmickBlock == GIMMICK_BLOCK::RED_N_BLUE) {
            MixBlockDrawColor(OpponentColor(playerColor));  // the first scan found no cell at all
            found = TripleCells(*this) != 0;
        }
        MixBlockDrawColor(COLOR::RED);
        if (found) return true;
        for (int i = 0; i < W; ++i)
            if (boardBlockDatas[static_cast<std::size_t>(i)]->blockType == TYPE::TREASUREBOX) return true;
        return false;
    }

    CreateNewBlockEvent();
    _nowBlockEvent->action = BlockEvent::ACTION::CHANGE_BLOCK_STATE;
    bool found = false;
    // Each listed cell's entry becomes a fresh record of the cell as its scan saw it, scored 1 (the
    // second scan repaints only mix blocks the first did not list).
    const TripleScan scan = ScanTriples(playerColor);
    for (int i = 0; i < kCells; ++i) {
        if (!((scan.first | scan.second) & Bit(i))) continue;
        const BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(i)];
        matchedBlockDatas[static_cast<std::size_t>(cell.boardIndex)]->SetFromCell(cell);
    }
    // Comes after the records are taken; earlier, matched mix blocks would be recorded as RED
    // instead of the colour that matched.
    MixBlockDrawColor(COLOR::RED);
    if (scan.first || scan.second) found = true;
    for (int i = 0; i < W; ++i) {
        const BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(i)];
        if (cell.blockType != TYPE::TREASUREBOX) continue;
        // Scans leave treasure boxes out, so this entry was not filled by the loop above. The box
        // is recorded with a score of 0.
        MatchedBlockData& matched = *matchedBlockDatas[static_cast<std::size_t>(i)];
        matched.BoardBlockData::CopyData(cell);
        matched.addScore = 0;
        found = true;
    }
    return found;
}

}  // namespace BrindleCore
