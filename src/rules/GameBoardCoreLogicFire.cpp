/*
 * Spreads removal marks from special blocks and mines over the board. One call of
 * MarkingMatchedSpecialBlocks is one wave: it first collects the marked specials and mines that go
 * off, then lets each mark its range through MarkingBlockFromSpecialBlockRange, which copies the
 * live cell into its marked entry. Specials hit in a wave wait for the next one, and written_
 * tells that call which cells to look at. Delays build up along the chain, since a hit cell's
 * delay becomes the base delay of its own firing. MarkingFichyBoosterBlocks separately spreads the
 * marks by one cell.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "rules/GameBoardCoreLogic.h"

namespace BrindleCore {

namespace {
constexpr int W = GameBoardCoreLogic::BOARD_W_NUM;
constexpr int H = GameBoardCoreLogic::BOARD_H_NUM;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;
constexpr int kThunderboltHits = 10;
// The bound on draws ends a bolt that cannot find ten cells with an empty entry.
constexpr int kThunderboltDraws = 1000;
constexpr float kThunderboltSec = 1.35f;  // activation and dying of the bolt
using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using DEVICE = GimmickDevice::DeviceType;

// x and y are tested apart because y * W + x alone cannot tell: x = -1 would name the last cell of
// the row before.
bool OnBoard(int x, int y) { return x >= 0 && x < W && y >= 0 && y < H; }
}  // namespace

// The full look: every cell is examined, with the mine mask read fresh from the devices.
bool GameBoardCoreLogic::MarkingMatchedSpecialBlocks(COLOR playerColor) {
    return MarkingMatchedSpecialBlocks(playerColor, MineCells(), ~std::uint64_t{0});
}

std::uint64_t GameBoardCoreLogic::MineCells() const {
    std::uint64_t cells = 0;
    for (int i = 0; i < kCells; ++i)
        if (gimmickDevices[static_cast<std::size_t>(i)]->deviceType == DEVICE::MINE) cells |= std::uint64_t{1} << i;
    return cells;
}

// Returns whether anything went off, so a caller can repeat it until it returns false. written_ is
// cleared at the start, so the cells of the last wave must be taken from it before or as the call
// is made.
bool GameBoardCoreLogic::MarkingMatchedSpecialBlocks(COLOR playerColor, std::uint64_t mineDevices, std::uint64_t look) {
    // Cells, in cell order: the marked specials that fire now, and the marked mines that go off. A
    // record decides that by itself alone, so only records written since the last look can newly
    // fire: the cells looked at now, and those the firing below writes, for the next look.
    std::array<std::uint8_t, kCells> firing;
    int firingCount = 0;
    std::array<std::uint8_t, kCells> mines;
    int mineCount = 0;
    std::uint64_t mineCells = 0;
    written_ = 0;
    // The mask cuts look to the cells of the board, as a look of all ones would otherwise index
    // past the arrays. Each step takes the lowest set bit and clears it: 10100 in binary gives
    // cell 2, then cell 4. The shift needs kCells below 64.
    for (std::uint64_t m = look & ((std::uint64_t{1} << kCells) - 1); m; m &= m - 1) {
        const int i = std::countr_zero(m);
        MatchedBlockData& matched = *matchedBlockDatas[static_cast<std::size_t>(i)];
        if (matched.IsEmpty()) continue;
        if (matched.IsSpecialBlock() && !matched.isUsedRemoveAnimation && !matched.IsShieldState()) {
            firing[static_cast<std::size_t>(firingCount++)] = static_cast<std::uint8_t>(i);
            // Set before anything fires: it makes the block fire once, and it stops the ranges
            // below from overwriting an entry whose data the firing loop still has to read.
            matched.isUsedRemoveAnimation = true;
        }
        // A special taken just above already carries the flag, so this test does not list the mine
        // under it as well.
        if (((mineDevices >> i) & 1) && !matched.isUsedRemoveAnimation) {
            mines[static_cast<std::size_t>(mineCount++)] = static_cast<std::uint8_t>(i);
            mineCells |= std::uint64_t{1} << i;
            matched.isUsedRemoveAnimation = true;
        }
    }

    // A mine next to one that goes off goes off with it, marked or not.
    for (int k = 0; k < mineCount; ++k) {
        const int centre = mines[static_cast<std::size_t>(k)];
        const float delay = matchedBlockDatas[static_cast<std::size_t>(centre)]->removeDelaySec;
        const int cx = centre % W;
        const int cy = centre / W;
        for (int x = cx - 1; x <= cx + 1; ++x) {
            for (int y = cy - 1; y <= cy + 1; ++y) {
                if (!OnBoard(x, y)) continue;
                const int j = y * W + x;
                if (!((mineDevices >> j) & 1)) continue;
                if (mineCells & (std::uint64_t{1} << j)) continue;
                mines[static_cast<std::size_t>(mineCount++)] = static_cast<std::uint8_t>(j);
                mineCells |= std::uint64_t{1} << j;
                MatchedBlockData& matched = *matchedBlockDatas[static_cast<std::size_t>(j)];
                // The entry of an unmarked mine is still empty here. The flag does not shut it out
                // of the blast, because MarkingBlockFromSpecialBlockRange refuses a flagged entry
                // only when it is not empty.
                matched.isUsedRemoveAnimation = true;
                matched.removeDelaySec = delay;
            }
        }
    }

    for (int k = 0; k < firingCount; ++k) {
        const MatchedBlockData& special = *matchedBlockDatas[firing[static_cast<std::size_t>(k)]];
        // A dragged special fires from the cell it was dropped on; without an activation cell it
        // fires from its own.
        const int start = special.specialBlockActivationIndex >= 0 ? special.specialBlockActivationIndex : special.boardIndex;
        const float delay = special.removeDelaySec;
        switch (special.blockType) {
            case TYPE::HORIZONTAL: MarkingHorizon(playerColor, start, delay); break;
            case TYPE::VERTICAL: MarkingVertical(playerColor, start, delay); break;
            case TYPE::BOMB:
                if (special.boomX2)
                    MarkingBombX2(playerColor, start, delay);
                else
                    MarkingBomb(playerColor, start, delay);
                break;
            case TYPE::THUNDERBOLT: MarkingThunderbolt(playerColor, start, special.blockColor, delay); break;
            default: break;
        }
    }
    for (int k = 0; k < mineCount; ++k) {
        const int mine = mines[static_cast<std::size_t>(k)];
        // The delay is read at the moment of the blast, since earlier ranges may have raised it.
        // With three plain mines in a row, only the first marked and with delay 0, the first blast
        // writes GAMEMODE_MINE_DIE_SEC into the second, whose own blast writes twice that into the
        // third.
        MarkingMine(playerColor, mine, matchedBlockDatas[static_cast<std::size_t>(mine)]->removeDelaySec);
    }
    return firingCount > 0 || mineCount > 0;
}

void GameBoardCoreLogic::MarkingHorizon(COLOR playerColor, int startBoardIndex, float baseDelaySec) {
    const int row = startBoardIndex / W;
    for (int x = 0; x < W; ++x)
        MarkingBlockFromSpecialBlockRange(playerColor, row * W + x, startBoardIndex, TYPE::HORIZONTAL, DEVICE::NONE, baseDelaySec);
}

void GameBoardCoreLogic::MarkingVertical(COLOR playerColor, int startBoardIndex, float baseDelaySec) {
    const int column = startBoardIndex % W;
    for (int y = 0; y < H; ++y)
        MarkingBlockFromSpecialBlockRange(playerColor, y * W + column, startBoardIndex, TYPE::VERTICAL, DEVICE::NONE, baseDelaySec);
}

void GameBoardCoreLogic::MarkingBomb(COLOR playerColor, int startBoardIndex, float baseDelaySec) {
    const int sx = startBoardIndex % W;
    const int sy = startBoardIndex / W;
    // The two offset tables are read in pairs, so they need the same length and order. Offsets
    // that leave the board are dropped one by one, and a bomb at the edge keeps the rest of its
    // range.
    for (std::size_t k = 0; k < bombRemoveX.size(); ++k) {
        const int x = sx + bombRemoveX[k];
        const int y = sy + bombRemoveY[k];
        if (OnBoard(x, y))
            MarkingBlockFromSpecialBlockRange(playerColor, y * W + x, startBoardIndex, TYPE::BOMB, DEVICE::NONE, baseDelaySec);
    }
}

// Differs from MarkingBomb only in its offset tables; the cells get the same cause and delay.
void GameBoardCoreLogic::MarkingBombX2(COLOR playerColor, int startBoardIndex, float baseDelaySec) {
    const int sx = startBoardIndex % W;
    const int sy = startBoardIndex / W;
    for (std::size_t k = 0; k < bomb2RemoveX.size(); ++k) {
        const int x = sx + bomb2RemoveX[k];
        const int y = sy + bomb2RemoveY[k];
        if (OnBoard(x, y))
            MarkingBlockFromSpecialBlockRange(playerColor, y * W + x, startBoardIndex, TYPE::BOMB, DEVICE::NONE, baseDelaySec);
    }
}

void GameBoardCoreLogic::MarkingThunderbolt(COLOR playerColor, int startBoardIndex, COLOR /*color*/, float baseDelaySec) {
    // A cell draw reads the next 40 sequence entries, so from the first draw on the sequence
    // position, and with it the drawn cell, repeats every 1000 / 40 = 25 draws. A bolt fired into a
    // board that is mostly marked draws up to 1000 times; replaying the cycle gives the same cells
    // and the same position without summing 40 entries per draw.
    constexpr int kEntriesPerDraw = 2 * MAP_DIGIT_DRAWS;
    constexpr int kCycle = MAP_DATA_NUM / kEntriesPerDraw;
    static_assert(kCells >= 10 && kCells < 100 && MAP_DATA_NUM % kEntriesPerDraw == 0);
    std::array<int, kCycle> cycle{};
    int hits = 0;
    for (int draws = 1;; ++draws) {
        int t = 0;
        if (draws <= kCycle) {
            t = GetRandomInt(kCells);
            cycle[static_cast<std::size_t>(draws - 1)] = t;
        } else {
            // Draw 26 replays entry 0 and draw 27 entry 1. GetRandomInt is not called here, so the
            // sequence position is moved on by hand.
            t = cycle[static_cast<std::size_t>((draws - 1) % kCycle)];
            usedMapIndex = (usedMapIndex + kEntriesPerDraw) % MAP_DATA_NUM;
        }
        // A marked cell is no hit and only uses up a draw. A treasure box keeps its empty entry,
        // so each further draw of it counts again.
        if (matchedBlockDatas[static_cast<std::size_t>(t)]->IsEmpty()) {
            // Counts as a hit also when the cell cannot be taken (a treasure box, a new special).
            MarkingBlockFromSpecialBlockRange(playerColor, t, startBoardIndex, TYPE::THUNDERBOLT, DEVICE::NONE, baseDelaySec);
            ++hits;
        }
        if (hits >= kThunderboltHits || draws >= kThunderboltDraws) break;
        if (draws % kCycle == 0) {
            // No cell of the cycle left to hit: the remaining draws only move the position on.
            const bool anyLeft = std::any_of(cycle.begin(), cycle.end(), [&](int cell) {
                return matchedBlockDatas[static_cast<std::size_t>(cell)]->IsEmpty();
            });
            if (!anyLeft) {
                // draws and the bound are both multiples of 25 here, so the remainder is 0: after
                // 25 draws the 975 left are 39 whole cycles, which end at the same position.
                usedMapIndex = (usedMapIndex + (kThunderboltDraws - draws) % kCycle * kEntriesPerDraw) % MAP_DATA_NUM;
                break;
            }
        }
    }
}

void GameBoardCoreLogic::MarkingMine(COLOR playerColor, int boardIndex, float baseDelaySec) {
    const int cx = boardIndex % W;
    const int cy = boardIndex / W;
    // The mine's own cell is part of the square. The start index 0 is only a filler, as the blast
    // has no special block as its source.
    for (int x = cx - 1; x <= cx + 1; ++x)
        for (int y = cy - 1; y <= cy + 1; ++y)
            if (OnBoard(x, y)) MarkingBlockFromSpecialBlockRange(playerColor, y * W + x, 0, TYPE::NORMAL, DEVICE::MINE, baseDelaySec);
}

// The one place where a special or a mine marks a cell. Treasure boxes, specials made in this step
// and entries already used are refused; an entry that is marked but not yet used is overwritten,
// so the last range to reach it sets its cause and delay.
void GameBoardCoreLogic::MarkingBlockFromSpecialBlockRange(COLOR playerColor, int targetBoardIndex, int startBoardIndex,
                                                           TYPE type, GimmickDevice::DeviceType device, float baseDelaySec) {
    const BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(targetBoardIndex)];
    MatchedBlockData& matched = *matchedBlockDatas[static_cast<std::size_t>(targetBoardIndex)];
    if (cell.blockType == TYPE::TREASUREBOX) return;
    if (!matched.IsEmpty() && matched.isUsedRemoveAnimation) return;
    if (cell.isJustCreatedSpecialBlock) return;

    matched.BoardBlockData::CopyData(cell);
    written_ |= std::uint64_t{1} << targetBoardIndex;
    // A shielded block only loses a layer, so it keeps its colour and does not become a new
    // source. A mix block takes the colour of the player who hit it.
    if (!cell.IsShieldState()) {
        if (matched.blockType == TYPE::MIXBLOCK) matched.blockColor = playerColor;
        matched.specialBlockoSourceIndex = startBoardIndex;
        matched.isFichyBlock = false;
    }
    matched.removeCause = type;
    switch (type) {
        case TYPE::HORIZONTAL:
        case TYPE::VERTICAL: matched.removeDelaySec = baseDelaySec + SPECIAL_ACTIVE_SEC_MISSILE; break;
        case TYPE::BOMB:
            matched.removeDelaySec = baseDelaySec + SPECIAL_ACTIVE_SEC_BOMB;
            // Offset from the bomb to the cell: a bomb at column 3, row 3 and a cell at column 4,
            // row 2 give (1, -1).
            matched.impactMovingXY = {targetBoardIndex % W - startBoardIndex % W, targetBoardIndex / W - startBoardIndex / W};
            break;
        case TYPE::THUNDERBOLT: matched.removeDelaySec = baseDelaySec + kThunderboltSec; break;
        default: matched.removeDelaySec = baseDelaySec; break;
    }
    if (device == DEVICE::MINE) {
        matched.removeDelaySec = baseDelaySec + GAMEMODE_MINE_DIE_SEC;
        matched.isFichyBlock = true;  // mine-blasted cells do not spread in the Fichy swap
    }
}

// Marks the unmarked neighbours of each source cell. The new marks carry isFichyBlock and are
// passed over as sources, so the spread stops after one cell even though the scan meets them
// later. Between two sources, the one with the lower index gives the delay.
bool GameBoardCoreLogic::MarkingFichyBoosterBlocks() {
    bool any = false;
    for (int i = 0; i < kCells; ++i) {
        const MatchedBlockData& from = *matchedBlockDatas[static_cast<std::size_t>(i)];
        if (from.IsEmpty() || from.isFichyBlock) continue;
        const int x = i % W;
        const int y = i / W;
        // -1 stands for a neighbour beyond the edge; without these tests the left neighbour of
        // column 0 would be the end of another row.
        const int neighbours[4] = {x > 0 ? i - 1 : -1, x < W - 1 ? i + 1 : -1, y < H - 1 ? i + W : -1, y > 0 ? i - W : -1};
        for (const int j : neighbours) {
            if (j < 0) continue;
            MatchedBlockData& to = *matchedBlockDatas[static_cast<std::size_t>(j)];
            const BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(j)];
            if (!to.IsEmpty() || cell.blockType == TYPE::TREASUREBOX) continue;
            to.BoardBlockData::CopyData(cell);
            written_ |= std::uint64_t{1} << j;
            to.isFichyBlock = true;
            to.removeDelaySec = from.removeDelaySec;
            any = true;
        }
    }
    return any;
}

}  // namespace BrindleCore
