/*
 * Carries out boosters that swap blocks. Drpus makes up to a given number of swaps by itself: it
 * takes a candidate from the finder, swaps it through DrpusSwapBlock, bars the cells that
 * GetMatchedBlockIndexes finds standing in lines, and asks the finder again because the board has
 * changed. It resolves the board once, after the last swap. Fichy makes one swap named by its
 * caller and leaves the work to SwapBlock.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "rules/GameBoardCoreLogic.h"
#include "base/Numbers.h"

namespace BrindleCore {

namespace {
using COLOR = BoardBlockData::BLOCK_COLOR;
using SA = BlockEvent::SPECIAL_ACTION;

constexpr int kW = GameBoardCoreLogic::BOARD_W_NUM;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;

bool OnBoard(int index) { return index >= 0 && index < kCells; }
}  // namespace

void GameBoardCoreLogic::Drpus(COLOR playerColor, std::string_view attr) {
    RequireBoard("Drpus");
    // Zero or a negative number makes no swap, yet the action is still opened and resolved.
    const int n = std::min(Brindle::Base::ParseInt(attr), DRPUS_MAX_SWAPS);
    SetLock_ExtraMove();
    BlockEvent& event = BeginSpecialAction(SA::BST07_DRPUS, DRPUS_SEC);
    InitMatchedBlockDatas();

    // The finder's list for the side on turn, else for the other colouring of the mix blocks.
    auto refresh = [&]() -> const GameBoardFinder::CandidateList& {
        // The mix blocks are coloured before each search because the finder works on the board as
        // it stands. The reference returned is to the finder's own list, which the next call works
        // on again.
        MixBlockDrawColor(playerColor);
        finder.GetSwappableBlockDatas(boardBlockDatas);
        if (finder.AllSwappableBlockDatas_ForDrpus.empty()) {
            MixBlockDrawColor_Reverse(playerColor);
            finder.GetSwappableBlockDatas(boardBlockDatas);
        }
        return finder.AllSwappableBlockDatas_ForDrpus;
    };

    int made = 0;
    if (made < n) {
        std::vector<int> used;
        auto isUsed = [&](int cell) { return std::find(used.begin(), used.end(), cell) != used.end(); };
        const GameBoardFinder::CandidateList* list = &refresh();
        bool swapped = true;
        // Ends once n swaps are made or a full walk of the list makes none.
        while (swapped && made < n) {
            swapped = false;
            for (std::size_t k = 0; k < list->size() && made < n; ++k) {
                const SwappableBlockDatas& candidate = (*list)[k];
                const int moving = candidate.movingBlockIndex;
                const int target = candidate.movingTargetIndex;
                if (isUsed(moving) || isUsed(target)) continue;
                // Marked before the test for special blocks, so a pair refused there still bars
                // later entries that touch its cells during this walk.
                used.push_back(target);
                for (const int cell : candidate.blockIndexes) used.push_back(cell);
                if (boardBlockDatas[static_cast<std::size_t>(target)]->IsSpecialBlock() &&
                    boardBlockDatas[static_cast<std::size_t>(moving)]->IsSpecialBlock())
                    continue;

                DrpusSwapBlock(moving, target);
                // After the swap the moving cell holds the block that came from target, and that
                // is the one copied; the start and end indexes give the path of the other block.
                AddEventCellCopy(*boardBlockDatas[static_cast<std::size_t>(moving)], false, true);
                BlockEventData* const record = event.blockEventDatas.back().get();
                record->movingStartIndex = moving;
                record->movingEndIndex = target;
                ++made;
                swapped = true;
                // After the last swap the list goes unread: the resolution searches the board it
                // ends with. Only mix blocks still take the colouring the search would give them.
                if (made == n && !MixBlockDrawColor(playerColor)) break;
                // Blocks standing in a line stay put for the rest of the action.
                used = GetMatchedBlockIndexes();
                // candidate points into the list being replaced, so it must not be read after this
                // call.
                list = &refresh();
                break;  // the walk starts again on the new list
            }
        }
    }
    ResolveSpecialAction(playerColor, true);
}

// One number packs both cells, the first times 1000 plus the second: 12013 swaps cells 12 and 13.
bool GameBoardCoreLogic::Fichy(COLOR playerColor, int value) {
    return SwapBlock(playerColor, value / 1000, value % 1000, true);
}

// Bad indexes throw before anything changes. Only the pointers trade places, so both blocks are
// then told their new positions; matching and logging are left to the caller.
void GameBoardCoreLogic::DrpusSwapBlock(int startIndex, int swapTargetIndex) {
    if (!OnBoard(startIndex) || !OnBoard(swapTargetIndex)) {
        throw BoardActionRefused("DrpusSwapBlock: cells " + std::to_string(startIndex) + " and " +
                                 std::to_string(swapTargetIndex) + " are not both on the board");
    }
    const auto start = static_cast<std::size_t>(startIndex);
    const auto target = static_cast<std::size_t>(swapTargetIndex);
    std::swap(boardBlockDatas[start], boardBlockDatas[target]);
    boardBlockDatas[start]->SetPosition(startIndex);
    boardBlockDatas[target]->SetPosition(swapTargetIndex);
}

// Tests each cell as the middle of three equal colours, whatever the block types. Longer lines
// repeat cells: a line over 0 to 3 gives 1, 0, 2, 2, 1, 3, which is enough for the membership test
// in Drpus.
std::vector<int> GameBoardCoreLogic::GetMatchedBlockIndexes() const {
    std::vector<int> cells;
    auto same = [&](int a, int b) {
        return boardBlockDatas[static_cast<std::size_t>(a)]->blockColor == boardBlockDatas[static_cast<std::size_t>(b)]->blockColor;
    };
    for (int i = 0; i < kCells; ++i) {
        const int column = i % kW;
        // The column limits keep the three cells in one row; otherwise the end of a row would be
        // compared with the start of the next.
        if (column >= 1 && column <= kW - 2 && same(i - 1, i) && same(i, i + 1)) {
            cells.push_back(i);
            cells.push_back(i - 1);
            cells.push_back(i + 1);
        }
        // Leaving out the first and last rows keeps both vertical neighbours on the board.
        if (i >= kW && i <= kCells - 1 - kW && same(i - kW, i) && same(i, i + kW)) {
            cells.push_back(i);
            cells.push_back(i - kW);
            cells.push_back(i + kW);
        }
    }
    return cells;
}

}  // namespace BrindleCore
