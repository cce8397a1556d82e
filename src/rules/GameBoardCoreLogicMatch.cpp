/*
 * Finds lines of equal colour among the marked entries and decides which of them turn into special
 * blocks. FindMatchedGroups only reads the entries and fills plain arrays; MarkMatchedGroups
 * writes its decisions back into the entries, and KeepMakedSpecialBlock then carries the reserved
 * specials over to the board, so the three have to run in that order. The groups hold positions in
 * matchedBlockDatas, which must not be replaced between finding and marking. ToGroupList turns the
 * arrays into shared group objects for callers that want those.
 */
#include <algorithm>
#include <cstdlib>

#include "rules/GameBoardCoreLogic.h"

namespace BrindleCore {

namespace {
constexpr int W = GameBoardCoreLogic::BOARD_W_NUM;
constexpr int H = GameBoardCoreLogic::BOARD_H_NUM;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using CellList = StraightBlockData::CellList;
}  // namespace

// The product of the two line lengths at the first shared cell, or 0 if the groups do not touch. A
// row of 3 crossing a column of 4 gives 12.
int GameBoardCoreLogic::GetBlocksMultipleFromSameGroup(const StraightBlockData& g1, const StraightBlockData& g2) {
    for (const auto& cell : g1.boardBlockDatas) {
        if (std::find(g2.boardBlockDatas.begin(), g2.boardBlockDatas.end(), cell) != g2.boardBlockDatas.end()) {
            return g1.Get1LineBlockNumFromHistory(cell->boardIndex) * g2.Get1LineBlockNumFromHistory(cell->boardIndex);
        }
    }
    return 0;
}

// Erases the later copy of the first cell held twice and returns the position of the copy that
// stays, or -1. One pair is handled per call, which is enough after a merge at one shared cell.
int GameBoardCoreLogic::GetAndRemoveDuplicationBlock(CellList& bbd) {
    for (std::size_t i = 0; i < bbd.size(); ++i) {
        const auto later = std::find(bbd.begin() + static_cast<std::ptrdiff_t>(i) + 1, bbd.end(), bbd[i]);
        if (later != bbd.end()) {
            bbd.erase(later);
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Straight runs of three or more marked cells of one colour, rows first and then columns, each a
// group; groups that share a cell are merged until none do. A group's cells and runs name entries
// of matchedBlockDatas; what reads cell numbers (the run length at a cell, the missile direction,
// the swap cells) reads them from those entries, as the group objects did.
void GameBoardCoreLogic::FindMatchedGroups(MatchedGroups& out) const {
    using Group = MatchedGroups::Group;
    out.runCount = 0;
    out.count = 0;
    // Run r occupies runCells from runStart[r] up to but not including runStart[r + 1], so the
    // table holds one bound more than there are runs and needs this first 0.
    out.runStart[0] = 0;
    const auto boardIndexOf = [this](int entry) { return matchedBlockDatas[static_cast<std::size_t>(entry)]->boardIndex; };

    int groupNum = 0;
    bool open = false;
    int openNum = 0;
    COLOR openColor = COLOR::EMPTY;
    // Holds one open line, row or column, so H must not exceed W.
    std::array<std::uint8_t, W> pending{};
    int pendingCount = 0;
    const auto close = [&] {
        // Shorter runs are dropped, but their number is already spent, so groupNum can have gaps.
        if (open && pendingCount >= 3) {
            const int r = out.runCount++;
            const int at = out.runStart[static_cast<std::size_t>(r)];
            Group& g = out.groups[static_cast<std::size_t>(out.count++)];
            g.groupNum = openNum;
            g.jointNum = 0;
            g.jointIndex = -1;
            g.maxOneJointBlockMultiple = 0;
            g.maxLength = pendingCount;
            g.blockColor = openColor;
            g.runs[0] = static_cast<std::uint8_t>(r);
            g.runCount = 1;
            for (int k = 0; k < pendingCount; ++k) {
                out.runCells[static_cast<std::size_t>(at + k)] = pending[static_cast<std::size_t>(k)];
                g.cells[static_cast<std::size_t>(k)] = pending[static_cast<std::size_t>(k)];
            }
            g.cellCount = pendingCount;
            out.runStart[static_cast<std::size_t>(r) + 1] = at + pendingCount;
        }
        open = false;
    };
    // The entries' colours, read once for both scans (EMPTY: no entry).
    std::array<COLOR, kCells> colorOf;
    for (int i = 0; i < kCells; ++i) colorOf[static_cast<std::size_t>(i)] = matchedBlockDatas[static_cast<std::size_t>(i)]->blockColor;
    // closesAtEdge: the cell starts a row (row scan) or a column (column scan).
    const auto visit = [&](int index, bool closesAtEdge) {
        const COLOR color = colorOf[static_cast<std::size_t>(index)];
        // The open run is closed before the new cell is added. The edge test keeps a run from
        // going on into the next row or column: without it, two equal cells at the end of one row
        // and one at the start of the next would make a line of 3.
        if (open && (color == COLOR::EMPTY || closesAtEdge || color != openColor)) close();
        if (color == COLOR::EMPTY) return;
        if (!open) {
            open = true;
            openNum = ++groupNum;
            pendingCount = 0;
        }
        pending[static_cast<std::size_t>(pendingCount++)] = static_cast<std::uint8_t>(index);
        openColor = color;
    };
    // Rows come before columns, so in a merge of a fresh row and column the row is the group that
    // stays. The first cell of the column scan closes the run left open by the last row.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) visit(y * W + x, x == 0);
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) visit(y * W + x, y == 0);
    // No further cell follows to close the run of the last column.
    close();

    // Length of the first run of the history that holds that cell number.
    const auto lineAt = [&](const Group& g, int boardIndex) {
        for (int h = 0; h < g.runCount; ++h) {
            const std::size_t r = g.runs[static_cast<std::size_t>(h)];
            for (int k = out.runStart[r]; k < out.runStart[r + 1]; ++k)
                if (boardIndexOf(out.runCells[static_cast<std::size_t>(k)]) == boardIndex) return out.runStart[r + 1] - out.runStart[r];
        }
        return 0;
    };
    // As GetBlocksMultipleFromSameGroup: at the first cell of from that into holds too.
    const auto product = [&](const Group& from, const Group& into) {
        for (int a = 0; a < from.cellCount; ++a) {
            const std::uint8_t cell = from.cells[static_cast<std::size_t>(a)];
            for (int b = 0; b < into.cellCount; ++b) {
                if (into.cells[static_cast<std::size_t>(b)] != cell) continue;
                const int boardIndex = boardIndexOf(cell);
                return lineAt(from, boardIndex) * lineAt(into, boardIndex);
            }
        }
        return 0;
    };
    // As GetAndRemoveDuplicationBlock.
    const auto removeDuplicate = [](Group& g) {
        for (int i = 0; i < g.cellCount; ++i) {
            for (int k = i + 1; k < g.cellCount; ++k) {
                if (g.cells[static_cast<std::size_t>(k)] != g.cells[static_cast<std::size_t>(i)]) continue;
                std::copy(g.cells.begin() + k + 1, g.cells.begin() + g.cellCount, g.cells.begin() + k);
                --g.cellCount;
                return i;
            }
        }
        return -1;
    };
    // Repeated until a whole pass merges nothing, because a group that has grown may now touch one
    // it was already compared with.
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = out.count - 1; i >= 1; --i) {
            for (int j = i - 1; j >= 0; --j) {
                Group& from = out.groups[static_cast<std::size_t>(i)];
                Group& into = out.groups[static_cast<std::size_t>(j)];
                const int multiple = product(from, into);
                if (multiple < 1) continue;
                // The runs are appended behind those already there, so lineAt still finds the line
                // of the receiving group first when several hold the cell.
                std::copy(from.runs.begin(), from.runs.begin() + from.runCount, into.runs.begin() + into.runCount);
                into.runCount += from.runCount;
                std::copy(from.cells.begin(), from.cells.begin() + from.cellCount, into.cells.begin() + into.cellCount);
                into.cellCount += from.cellCount;
                into.maxOneJointBlockMultiple = std::max(into.maxOneJointBlockMultiple, multiple);
                // The shared cell was appended a second time just above. With a row a, b, c and a
                // column d, b, e the list a, b, c, d, b, e loses its second b, and jointIndex is
                // 1, the place of the b that stays.
                into.jointIndex = removeDuplicate(into);
                ++into.jointNum;
                into.maxLength = std::max(into.maxLength, from.maxLength);
                std::move(out.groups.begin() + i + 1, out.groups.begin() + out.count, out.groups.begin() + i);
                --out.count;
                // The group at i is gone, so i steps back to the group before it and the inner
                // loop goes on with the next lower j. As j was below the old i, it stays below the
                // new one.
                --i;
                merged = true;
            }
        }
    }
}

// Chooses for each group the kind of special and the cell that becomes it, then writes both into
// the marked entries. Groups without a special get -1 as the cell to move to.
void GameBoardCoreLogic::MarkMatchedGroups(const MatchedGroups& found) {
    const auto boardIndexOf = [this](int entry) { return matchedBlockDatas[static_cast<std::size_t>(entry)]->boardIndex; };
    for (int n = 0; n < found.count; ++n) {
        const MatchedGroups::Group& group = found.groups[static_cast<std::size_t>(n)];

        // The last swap's cells, also for the cascades and for later skills and boosters; they do not
        // travel in the snapshot, so an engine restored from one keeps its own (the other client's
        // engine does the same).
        int chosen = -1;  // position in the group's cells
        for (int k = 0; k < group.cellCount; ++k) {
            const int boardIndex = boardIndexOf(group.cells[static_cast<std::size_t>(k)]);
            if (boardIndex == swappingBoardBlockIndex1 || boardIndex == swappingBoardBlockIndex2) {
                chosen = k;
                break;
            }
        }

        TYPE kind = TYPE::NORMAL;
        // The order ranks the kinds: a line of five beats a crossing, and a crossing beats a line
        // of four. Runs have at least 3 cells, so the smallest crossing gives 3 * 3 = 9 and passes
        // the test against 8.
        if (group.maxLength >= 5) {
            kind = TYPE::THUNDERBOLT;
        } else if (group.jointNum >= 1 && group.maxOneJointBlockMultiple > 8) {
            kind = TYPE::BOMB;
        } else if (group.maxLength == 4) {
            // The direction of the first run of more than three cells (GetMissilePatternDir).
            for (int h = 0; h < group.runCount; ++h) {
                const std::size_t r = group.runs[static_cast<std::size_t>(h)];
                const int start = found.runStart[r];
                // Runs of three are skipped, as the missile takes its direction from the long run.
                // Neighbours in a row differ by 1 in cell number, those in a column by W.
                if (found.runStart[r + 1] - start <= 3) continue;
                const int step = std::abs(boardIndexOf(found.runCells[static_cast<std::size_t>(start) + 1]) -
                                          boardIndexOf(found.runCells[static_cast<std::size_t>(start)]));
                kind = step == 1 ? TYPE::HORIZONTAL : step == W ? TYPE::VERTICAL : TYPE::NORMAL;
                break;
            }
        }
        if (kind != TYPE::NORMAL) {
            // The mode replaces the kind only when the group has earned a special at all; a plain
            // line of three stays plain.
            if (gameModeData->specialBlock == SPECIAL_BLOCK::ONLY_BOMB) kind = TYPE::BOMB;
            if (gameModeData->specialBlock == SPECIAL_BLOCK::ONLY_CUBE) kind = TYPE::THUNDERBOLT;
            // Without a swapped cell the special goes to the crossing, or else to the middle:
            // position 2 of a line of four, its third cell.
            if (chosen < 0) chosen = group.jointNum >= 1 ? group.jointIndex : group.cellCount / 2;
            if (chosen >= group.cellCount) chosen = -1;
        } else {
            chosen = -1;
        }
        const int chosenIndex = chosen >= 0 ? boardIndexOf(group.cells[static_cast<std::size_t>(chosen)]) : -1;

        for (int k = 0; k < group.cellCount; ++k) {
            MatchedBlockData& matched = *matchedBlockDatas[static_cast<std::size_t>(boardIndexOf(group.cells[static_cast<std::size_t>(k)]))];
            // A shielded cell cannot take the special and is treated like the rest of the group.
            if (k == chosen && !matched.IsShieldState()) {
                matched.reservationSpecialBlock = kind;
                // The first reserved special takes the lock and with it the extra move; later
                // groups still make their specials but grant none while the lock is held.
                if (!isLock_ExtraMove) {
                    isLock_ExtraMove = true;
                    matched.isExtraMove = true;
                }
            } else {
                matched.targetRemovingIndex = chosenIndex;
            }
        }
    }
}

// The lists point to the entries themselves and not to copies, so later changes to a marked entry
// show in the groups returned here.
GameBoardCoreLogic::GroupList GameBoardCoreLogic::ToGroupList(const MatchedGroups& found) const {
    GroupList groups;
    for (int n = 0; n < found.count; ++n) {
        const MatchedGroups::Group& g = found.groups[static_cast<std::size_t>(n)];
        auto group = std::make_shared<StraightBlockData>();
        group->groupNum = g.groupNum;
        group->jointNum = g.jointNum;
        group->jointIndex = g.jointIndex;
        group->maxLength = g.maxLength;
        group->maxOneJointBlockMultiple = g.maxOneJointBlockMultiple;
        group->blockColor = g.blockColor;
        for (int k = 0; k < g.cellCount; ++k) group->boardBlockDatas.push_back(matchedBlockDatas[g.cells[static_cast<std::size_t>(k)]]);
        group->boardBlockDatasHistory.clear();
        for (int h = 0; h < g.runCount; ++h) {
            const std::size_t r = g.runs[static_cast<std::size_t>(h)];
            StraightBlockData::CellList& run = group->boardBlockDatasHistory.emplace_back();
            for (int k = found.runStart[r]; k < found.runStart[r + 1]; ++k)
                run.push_back(matchedBlockDatas[found.runCells[static_cast<std::size_t>(k)]]);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

// Looks only: nothing is reserved and the extra move lock is not touched, unlike in
// MarkingPatternBlocks.
GameBoardCoreLogic::GroupList GameBoardCoreLogic::GetMatchedPattern() {
    MatchedGroups found;
    FindMatchedGroups(found);
    return ToGroupList(found);
}

GameBoardCoreLogic::GroupList GameBoardCoreLogic::MarkingPatternBlocks() {
    MatchedGroups found;
    FindMatchedGroups(found);
    MarkMatchedGroups(found);
    return ToGroupList(found);
}

void GameBoardCoreLogic::KeepMakedSpecialBlock() {
    for (int i = 0; i < BOARD_CELL_NUM; ++i) {
        const MatchedBlockData& matched = *matchedBlockDatas[static_cast<std::size_t>(i)];
        if (matched.IsEmpty() || !matched.IsReservatedSpecialBlock()) continue;
        BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(i)];
        cell.blockType = matched.reservationSpecialBlock;
        // Keeps MarkingBlockFromSpecialBlockRange from removing the new special while the step
        // that made it is still being resolved.
        cell.isJustCreatedSpecialBlock = true;
        // A copy is stored, so the list keeps the state of this moment when the marked entry is
        // reused.
        auto copy = std::make_shared<MatchedBlockData>();
        copy->CopyData(matched);
        specialToSpecialBlocks.push_back(std::move(copy));
    }
}

}  // namespace BrindleCore
