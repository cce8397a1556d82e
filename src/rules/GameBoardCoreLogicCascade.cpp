/*
 * Resolves the board until it settles. Check3Match repeats a pass: mark matches, spread through
 * special blocks, clear or convert the marked cells, log the results as block events, let blocks
 * drop, refill, then mark again on the new board. Marks live in matchedBlockDatas, which runs
 * parallel to boardBlockDatas cell by cell and is wiped at the end of each pass. When nothing more
 * matches, instant specials are fired and a board without a legal swap is shuffled; both can call
 * Check3Match again, so a depth counter and a shuffle counter bound the recursion.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "rules/GameBoardCoreLogic.h"

namespace BrindleCore {

namespace {
constexpr int W = GameBoardCoreLogic::BOARD_W_NUM;
constexpr int H = GameBoardCoreLogic::BOARD_H_NUM;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;
constexpr int kSpawnBase = kCells;  // spawn positions continue the grid above the board
// Exclusive bound: 10000 itself is no mix colour, 10001 is.
constexpr int kMixAbove = 10000;  // refill colours above this make a mix block
constexpr float kInstantLineOrBombSec = 0.25f;
constexpr float kInstantThunderboltSec = 1.35f;
using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using DEVICE = GimmickDevice::DeviceType;

// Counts nesting for the life of a scope, so each return, and an exception too, restores the
// depth. Copying is deleted because a copy would decrement once more than was incremented.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};
}  // namespace

// Returns whether this call itself ran a pass; passes of the nested calls at the end are not
// counted. isMustDoFirst forces the first pass even when no match is found, which the instant
// specials need because their records are filled in beforehand.
bool GameBoardCoreLogic::Check3Match(COLOR playerColor, bool isMustDoFirst, bool isFichyAbility, bool /*isSwap_p*/,
                                     int baseCombo) {
    // Only the outermost call resets the shuffle count, so all nested calls draw on one shared
    // allowance.
    if (resolveDepth_ == 0) autoShuffleCount_ = 0;
    const DepthGuard guard(resolveDepth_);
    const DrawScope draws(*this);

    int passes = 0;
    // The marking call stands on the left of the || so that it runs even when the first pass is
    // forced.
    bool runPass = MarkingMatchedBlockData(playerColor, false) || isMustDoFirst;
    MatchedGroups groups;
    while (runPass) {
        FindMatchedGroups(groups);
        MarkMatchedGroups(groups);
        specialToSpecialBlocks.clear();
        const std::shared_ptr<BlockEvent> event = nowBlockEvent();  // this pass's CHANGE_BLOCK_STATE

        for (int n = 0; n < groups.count; ++n) {
            // Each group raises the combo, but only from the second on is a position recorded.
            // With baseCombo 0 and two groups, the first makes it 1 and is skipped, the second
            // makes it 2 and is listed.
            ++baseCombo;
            if (baseCombo < 2) continue;
            const MatchedGroups::Group& group = groups.groups[static_cast<std::size_t>(n)];
            int minX = W, maxX = -1, minY = H, maxY = -1;
            for (int k = 0; k < group.cellCount; ++k) {
                const MatchedBlockData& cell = *matchedBlockDatas[group.cells[static_cast<std::size_t>(k)]];
                minX = std::min(minX, cell.indexX);
                maxX = std::max(maxX, cell.indexX);
                minY = std::min(minY, cell.indexY);
                maxY = std::max(maxY, cell.indexY);
            }
            // The middle of the group's bounding box, not of its cells: an L over columns 1 to 3
            // and rows 0 to 2 gives (2, 1), which may be a cell outside the group. Halves occur
            // when a side has even length.
            event->result_combo_pos.emplace_back(static_cast<float>(minX + maxX) / 2.0f, static_cast<float>(minY + maxY) / 2.0f);
        }

        KeepMakedSpecialBlock();
        if (isFichyAbility) MarkingFichyBoosterBlocks();
        const std::uint64_t mines = MineCells();
        // The first look takes every record; each later one those written since the look before.
        std::uint64_t look = ~std::uint64_t{0};
        while (MarkingMatchedSpecialBlocks(playerColor, mines, look)) {
            if (isFichyAbility) MarkingFichyBoosterBlocks();
            look = written_;
        }
        ++passes;

        // The cells marked for this pass: the steps below change no record's colour, so they walk
        // these alone, in cell order.
        std::uint64_t marked = 0;
        // One bit per cell, so the board can have at most 64 cells. The set is fixed here because
        // the later steps must all visit the same cells.
        for (int i = 0; i < kCells; ++i)
            if (!matchedBlockDatas[static_cast<std::size_t>(i)]->IsEmpty()) marked |= std::uint64_t{1} << i;
        const auto forMarked = [marked](auto&& step) {
            // Takes the lowest set bit, then clears it: for 10100 in binary, step gets cell 2,
            // then cell 4.
            for (std::uint64_t m = marked; m; m &= m - 1) step(std::countr_zero(m));
        };

        bool emptied = false;
        forMarked([&](int i) {
            const MatchedBlockData& matched = *matchedBlockDatas[static_cast<std::size_t>(i)];
            BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(i)];
            // A cell chosen to become a special block is rewritten in place instead of cleared. A
            // shielded cell stays on the board, and if no cell is cleared the drop and refill
            // below are skipped.
            if (matched.IsReservatedSpecialBlock()) {
                cell.SetData(matched.blockColor, matched.reservationSpecialBlock, 0);
            } else if (!cell.IsShieldState()) {
                cell.SetEmpty();
                emptied = true;
            }
        });
        // Must follow the clearing above, which could otherwise empty a cell that these specials
        // have just been written to.
        for (const auto& special : specialToSpecialBlocks)
            boardBlockDatas[static_cast<std::size_t>(special->boardIndex)]->SetData(special->blockColor,
                                                                                     special->reservationSpecialBlock, 0);

        forMarked([&](int i) {
            MatchedBlockData& matched = *matchedBlockDatas[static_cast<std::size_t>(i)];
            GimmickDevice& device = *gimmickDevices[static_cast<std::size_t>(i)];
            // The record takes the device type before a mine is removed from the board, so the
            // event data added further down is built from a record that still says MINE. A mine
            // fires once; a bonus spot keeps its device and fires only while it holds points.
            matched.gimmickDeviceType = device.deviceType;
            if (device.deviceType == DEVICE::MINE) {
                device.deviceType = DEVICE::NONE;
                GimmickDevice fired(i);
                fired.deviceType = DEVICE::MINE;
                fired.delaySec = matched.removeDelaySec;
                event->activatedGimmicks.push_back(fired);
            } else if (device.deviceType == DEVICE::BONUS_SPOT && device.point > 0) {
                GimmickDevice fired(i);
                fired.deviceType = DEVICE::BONUS_SPOT;
                fired.point = FlushBonusSpotPoint(i);
                fired.delaySec = matched.removeDelaySec;
                event->activatedGimmicks.push_back(fired);
            }
        });

        forMarked([&](int i) {
            MatchedBlockData& matched = *matchedBlockDatas[static_cast<std::size_t>(i)];
            // Done before the record is handed to the event, so the event sees the reduced score.
            if (matched.IsShieldState()) matched.addScore -= 1;
            const bool toSpecial = matched.IsReservatedSpecialBlock();
            AddEventBlockData(matched, !toSpecial, toSpecial);
        });
        event->result_combo = baseCombo;

        if (emptied) {
            DropDownAllBoardBlocks(true);
            // With isNewRigidBlock set, the cells emptied by the drop stay empty and nothing new
            // is drawn.
            if (!isNewRigidBlock) RefillEmptyCells();
        }

        // Covers the whole board, not just the marked cells, since drops and refills may have
        // moved blocks anywhere in a column.
        for (int i = 0; i < kCells; ++i) {
            BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(i)];
            cell.isJustCreatedSpecialBlock = false;
            cell.SetPosition(i);
        }
        InitMatchedBlockDatas();

        // Way out of a cascade that would never end: both clients stop at the same pass.
        if (passes >= CASCADE_MAX_PASSES) break;
        runPass = MarkingMatchedBlockData(playerColor, false);
    }

    // The depth test comes before GameModeSpecialInstant, which opens events and fills match
    // records; at the limit it must not run, as no nested call would follow to resolve them.
    if (gameModeData->specialBlock == SPECIAL_BLOCK::INSTANT && resolveDepth_ < RESOLVE_MAX_DEPTH && GameModeSpecialInstant())
        Check3Match(playerColor, true, false, false, 0);

    if (!IsSwappableAfterResolution(playerColor)) {
        bool gaveUp = false;
        do {
            // A board on which no shuffle finds a legal swap is left as it is.
            if (autoShuffleCount_ >= AUTO_SHUFFLE_MAX_ROUNDS || resolveDepth_ >= RESOLVE_MAX_DEPTH) {
                gaveUp = true;
                break;
            }
            ++autoShuffleCount_;
            Shuffle(playerColor, true);
        } while (!IsSwappableAfterResolution(playerColor));
        // A shuffle may itself line up matches, so the new board is resolved by a nested call,
        // which makes its own swap check. After giving up there is no such call.
        if (!gaveUp) Check3Match(playerColor, false, false, false, 0);
    }
    return passes >= 1;
}

// Fills empty cells from the highest index down, so within a column the top cell is filled first.
// That order fixes the sequence of colour draws and lets the count of empty cells below work, as
// those are still unfilled.
void GameBoardCoreLogic::RefillEmptyCells() {
    const bool treasure = gameModeData->gimmickBlock == GIMMICK_BLOCK::TREASURE_BOX;
    const std::vector<int> boxes = treasure ? GetAvailableTreasureBoxIndexes(true) : std::vector<int>{};
    const bool withMix = gameModeData->gimmickBlock == GIMMICK_BLOCK::RED_N_BLUE;
    // The completed records feed only the treasure boxes and the bonus points.
    const bool listNewBlocks = !boxes.empty() || gameModeData->gimmickBlock == GIMMICK_BLOCK::BONUS_POINT;
    std::vector<std::shared_ptr<BlockEventData>> newBlocks;

    // Each refilled cell completes the last waiting record of its block. The waiting records are
    // looked up once: the block of record k stands where its cell number says, unless it left the
    // board; the records taken leave empty places, dropped together afterwards (the others keep
    // their order).
    auto& waiting = notNewBlockColoredEventDatas;
    std::array<int, kCells> lastWaiting;
    lastWaiting.fill(-1);
    bool lookUpEach = false;  // a block not where its cell number says: look it up per cell
    for (std::size_t k = 0; k < waiting.size(); ++k) {
        const BoardBlockData* source = waiting[k]->refSourceBlockData.get();
        if (!source) continue;
        const int at = source->boardIndex;
        if (at >= 0 && at < kCells && boardBlockDatas[static_cast<std::size_t>(at)].get() == source)
            lastWaiting[static_cast<std::size_t>(at)] = static_cast<int>(k);
        else
            lookUpEach = true;
    }
    bool anyTaken = false;
    std::optional<RefillRule> rule;  // read at the first empty cell, as the colour search did

    for (int i = kCells - 1; i >= 0; --i) {
        const std::shared_ptr<BoardBlockData>& cell = boardBlockDatas[static_cast<std::size_t>(i)];
        if (!cell->IsEmpty()) continue;
        if (!rule) rule = CurrentRefillRule();
        // The colour is drawn also when a reservation replaces it, so the sequence advances alike.
        const int drawn = GetCorrectBlockColor(i, withMix, *rule);
        const int reserved = hooks().GetReservationBlock();
        // A reservation counts only as a plain colour from 1 to blockCount or as a mix colour.
        // With blockCount 5, 3 and 10002 are taken, while 0, 6 and 10000 fall back to the drawn
        // colour.
        const bool reservedValid =
            (reserved >= 1 && reserved <= gameModeData->blockCount) || reserved > kMixAbove;
        const int color = reservedValid ? reserved : drawn;
        if (color > kMixAbove)
            SetMixBlock(i);
        else
            cell->SetData(color, static_cast<int>(TYPE::NORMAL), 0);
        cell->SetPosition(i);
        cell->bonusPoint = 0;
        const TYPE special = GetGameModeSpecial();
        if (special != TYPE::NORMAL) {
            cell->blockType = special;
            if (gameModeData->gimmickBlock == GIMMICK_BLOCK::FROZEN) cell->shieldCount = 1;
        }

        // Tells how far above the board the block starts. If the top three cells of a column are
        // empty, they get 2, 1 and 0, so they start in the third, second and first row above the
        // board and all fall three rows.
        int below = 0;
        for (int j = i - W; j >= 0; j -= W)
            if (boardBlockDatas[static_cast<std::size_t>(j)]->IsEmpty()) ++below;
        int k = lastWaiting[static_cast<std::size_t>(i)];
        if (lookUpEach) {
            k = -1;
            for (int j = static_cast<int>(waiting.size()) - 1; j >= 0; --j) {
                const std::shared_ptr<BlockEventData>& waitingRecord = waiting[static_cast<std::size_t>(j)];
                if (!waitingRecord || waitingRecord->refSourceBlockData != cell) continue;
                k = j;
                break;
            }
        }
        if (k < 0) continue;
        // Moving the pointer out leaves a null entry, which the search above skips and the erase
        // after the loop removes. The record is taken even when isRemoved is false, but then it is
        // not filled in.
        std::shared_ptr<BlockEventData> record = std::move(waiting[static_cast<std::size_t>(k)]);
        anyTaken = true;
        if (record->isRemoved) {
            record->newBlockBoardReadyIndex = i % W + W * below + kSpawnBase;
            record->newBlockBoardTargetIndex = i;
            record->newBlockColor = cell->blockColor;
            record->bonusPoint = static_cast<int>(cell->bonusPoint);
            record->shieldCount = cell->shieldCount;
            record->changeSpecial = cell->blockType;
            if (listNewBlocks) newBlocks.push_back(std::move(record));
        }
    }
    // Leaves no null entries behind; the lookup at the top of this method dereferences each entry
    // without a test.
    if (anyTaken) waiting.erase(std::remove(waiting.begin(), waiting.end(), nullptr), waiting.end());

    const int boxPoints = AttrOf(gameModeData->gimmickBlockAttr, 1);
    // Overrides the type and points set during the refill, in both the record and the board cell
    // so that they agree. A box index with no completed record is left as it was.
    for (const auto& record : newBlocks) {
        for (const int box : boxes) {
            if (record->newBlockBoardTargetIndex != box) continue;
            record->changeSpecial = TYPE::TREASUREBOX;
            record->bonusPoint = boxPoints;
            BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(box)];
            cell.blockType = TYPE::TREASUREBOX;
            cell.bonusPoint = boxPoints;
        }
    }
    GameModeBonusPoint(newBlocks);
}

// Returns whether there was an empty cell before the drop, even if nothing could fall. With
// isMakeEvent the DROP_DOWN event is opened in either case.
bool GameBoardCoreLogic::DropDownAllBoardBlocks(bool isMakeEvent) {
    // Each column from the bottom: an empty cell takes the nearest block above it (the blocks trade
    // places), as DropDownUpperBlockDatas does cell by cell; the column's empty cells are read once.
    bool anyEmpty = false;
    for (int x = 0; x < W; ++x) {
        unsigned empty = 0;  // bit y: the cell of row y is empty
        for (int y = 0; y < H; ++y)
            if (boardBlockDatas[static_cast<std::size_t>(y * W + x)]->IsEmpty()) empty |= 1u << y;
        if (empty) anyEmpty = true;
        for (int y = 0; y < H && empty; ++y) {
            if (!(empty & (1u << y))) continue;
            // Full rows strictly above y. With rows 1 and 2 of a four-row column empty and y = 1,
            // only row 3 remains, so it drops to row 1 and rows 2 and 3 are then the empty ones.
            const unsigned aboveFull = ~empty & ((1u << H) - 1) & ~((2u << y) - 1);
            if (!aboveFull) break;  // nothing left to drop into this or any higher cell
            const int from = std::countr_zero(aboveFull);
            const auto low = static_cast<std::size_t>(y * W + x);
            const auto high = static_cast<std::size_t>(from * W + x);
            // Swaps the pointers, not the contents, so the emptied block object rises to the top
            // and is refilled there. RefillEmptyCells matches waiting records to blocks by that
            // object's identity.
            std::swap(boardBlockDatas[low], boardBlockDatas[high]);
            boardBlockDatas[low]->SetPosition(static_cast<int>(low));
            boardBlockDatas[high]->SetPosition(static_cast<int>(high));
            empty = (empty & ~(1u << y)) | (1u << from);
        }
    }
    if (isMakeEvent) {
        CreateNewBlockEvent();
        _nowBlockEvent->action = BlockEvent::ACTION::DROP_DOWN;
    }
    return anyEmpty;
}

void GameBoardCoreLogic::DropDownUpperBlockDatas(int indexX, int indexY_p) { DropDownUpperBlockDatas(indexY_p * W + indexX); }

// Fills a single cell with the nearest block above it in the column; an occupied cell, or one with
// nothing above, is left alone. The cells higher up are not closed up.
void GameBoardCoreLogic::DropDownUpperBlockDatas(int boardIndex) {
    if (!boardBlockDatas[static_cast<std::size_t>(boardIndex)]->IsEmpty()) return;
    for (int above = boardIndex + W; above < kCells; above += W) {
        if (boardBlockDatas[static_cast<std::size_t>(above)]->IsEmpty()) continue;
        std::swap(boardBlockDatas[static_cast<std::size_t>(boardIndex)], boardBlockDatas[static_cast<std::size_t>(above)]);
        boardBlockDatas[static_cast<std::size_t>(boardIndex)]->SetPosition(boardIndex);
        boardBlockDatas[static_cast<std::size_t>(above)]->SetPosition(above);
        return;
    }
}

// Returns false before touching events or records when no block qualifies. Otherwise it opens two
// events: one listing the specials, then a CHANGE_BLOCK_STATE that is left current for the forced
// pass in Check3Match.
bool GameBoardCoreLogic::GameModeSpecialInstant() {
    if (gameModeData->specialBlock != SPECIAL_BLOCK::INSTANT) return false;
    std::vector<int> instant;
    for (int i = 0; i < kCells; ++i) {
        const BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(i)];
        if (cell.blockType != TYPE::NORMAL && cell.specialBlockInstantTurn == "0") instant.push_back(i);
    }
    if (instant.empty()) return false;

    CreateNewBlockEvent();
    const std::shared_ptr<BlockEvent> event = _nowBlockEvent;
    event->action = BlockEvent::ACTION::SPECIAL_ACTION;
    event->specialAction = BlockEvent::SPECIAL_ACTION::MODE_SPECIAL_INSTANT;
    float longest = 0.0f;
    for (const int i : instant) {
        MatchedBlockData& matched = *matchedBlockDatas[static_cast<std::size_t>(i)];
        // The qualified call copies just the board-block part of the record, which marks the cell
        // as matched.
        matched.BoardBlockData::CopyData(*boardBlockDatas[static_cast<std::size_t>(i)]);
        AddEventBlockData(matched, true, false);
        switch (matched.blockType) {
            case TYPE::HORIZONTAL:
            // The longest single delay counts, not the sum: a bomb and a thunderbolt together give
            // 1.35 seconds.
            case TYPE::VERTICAL:
            case TYPE::BOMB: longest = std::max(longest, kInstantLineOrBombSec); break;
            case TYPE::THUNDERBOLT: longest = std::max(longest, kInstantThunderboltSec); break;
            default: break;
        }
    }
    event->totalAnimationDelaySec = longest;
    CreateNewBlockEvent();
    _nowBlockEvent->action = BlockEvent::ACTION::CHANGE_BLOCK_STATE;
    return true;
}

void GameBoardCoreLogic::CheckRestoreInstantSpecialBlock(std::string_view turnMark) {
    for (const auto& cell : boardBlockDatas) {
        // Blocks marked "0" or with the given mark are kept; the rest turn back to normal. For
        // turnMark "3", a block marked "2" is reset and one marked "3" stays.
        if (cell->specialBlockInstantTurn != "0" && cell->specialBlockInstantTurn != turnMark) {
            cell->blockType = TYPE::NORMAL;
            cell->specialBlockInstantTurn.assign(1, '0');
        }
    }
}

// Tries the board as drawn for playerColor, then with the reverse drawing. The drawing tried last
// stays in effect, so a call can change state as well as answer.
bool GameBoardCoreLogic::IsSwappableInMixBlockMode(COLOR playerColor) {
    MixBlockDrawColor(playerColor);
    if (!finder.GetSwappableBlockDatas(boardBlockDatas).empty()) return true;
    MixBlockDrawColor_Reverse(playerColor);
    return !finder.GetSwappableBlockDatas(boardBlockDatas).empty();
}

bool GameBoardCoreLogic::IsSwappableAfterResolution(COLOR playerColor) {
    if (isListSwapsAfterResolution) return IsSwappableInMixBlockMode(playerColor);
    MixBlockDrawColor(playerColor);
    // Same two tries as IsSwappableInMixBlockMode, but asks only whether a swap exists instead of
    // building the list of swappable blocks.
    if (finder.OffersSwap(GameBoardFinder::ReadMasks(boardBlockDatas))) return true;
    MixBlockDrawColor_Reverse(playerColor);
    return finder.OffersSwap(GameBoardFinder::ReadMasks(boardBlockDatas));
}

}  // namespace BrindleCore
