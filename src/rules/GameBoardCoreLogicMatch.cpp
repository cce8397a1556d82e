#include <algorithm>

#include "rules/GameBoardCoreLogic.h"

namespace BrindleCore {

namespace {
constexpr int W = GameBoardCoreLogic::BOARD_W_NUM;
constexpr int H = GameBoardCoreLogic::BOARD_H_NUM;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using CellList = StraightBlockData::CellList;
}  // namespace

int GameBoardCoreLogic::GetBlocksMultipleFromSameGroup(const StraightBlockData& g1, const StraightBlockData& g2) {
    for (const auto& cell : g1.boardBlockDatas) {
        if (std::find(g2.boardBlockDatas.begin(), g2.boardBlockDatas.end(), cell) != g2.boardBlockDatas.end()) {
            return g1.Get1LineBlockNumFromHistory(cell->boardIndex) * g2.Get1LineBlockNumFromHistory(cell->boardIndex);
        }
    }
    return 0;
}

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

GameBoardCoreLogic::GroupList GameBoardCoreLogic::GetMatchedPattern() {
    GroupList groups;
    std::shared_ptr<StraightBlockData> run;
    int groupNum = 0;

    auto close = [&] {
        if (run && run->boardBlockDatas.size() >= 3) {
            run->maxLength = static_cast<int>(run->boardBlockDatas.size());
            groups.push_back(run);
        }
        run.reset();
    };
    // closesAtEdge: the cell starts a row (row scan) or a column (column scan).
    auto visit = [&](int index, bool closesAtEdge) {
        const std::shared_ptr<MatchedBlockData>& matched = matchedBlockDatas[static_cast<std::size_t>(index)];
        if (run && (matched->IsEmpty() || closesAtEdge || matched->blockColor != run->blockColor)) close();
        if (matched->IsEmpty()) return;
        if (!run) {
            run = std::make_shared<StraightBlockData>();
            run->groupNum = ++groupNum;
        }
        run->AddBoardBLockData(matched);
        run->blockColor = matched->blockColor;
    };

    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) visit(y * W + x, x == 0);
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) visit(y * W + x, y == 0);
    close();

    for (bool merged = true; merged;) {
        merged = false;
        for (int i = static_cast<int>(groups.size()) - 1; i >= 1; --i) {
            for (int j = i - 1; j >= 0; --j) {
                StraightBlockData& from = *groups[static_cast<std::size_t>(i)];
                StraightBlockData& into = *groups[static_cast<std::size_t>(j)];
                const int product = GetBlocksMultipleFromSameGroup(from, into);
                if (product < 1) continue;
                into.boardBlockDatasHistory.insert(into.boardBlockDatasHistory.end(), from.boardBlockDatasHistory.begin(),
                                                   from.boardBlockDatasHistory.end());
                into.boardBlockDatas.insert(into.boardBlockDatas.end(), from.boardBlockDatas.begin(),
                                            from.boardBlockDatas.end());
                into.maxOneJointBlockMultiple = std::max(into.maxOneJointBlockMultiple, product);
                into.jointIndex = GetAndRemoveDuplicationBlock(into.boardBlockDatas);
                ++into.jointNum;
                into.maxLength = std::max(into.maxLength, from.maxLength);
                groups.erase(groups.begin() + i);
                --i;
                merged = true;
            }
        }
    }
    return groups;
}

GameBoardCoreLogic::GroupList GameBoardCoreLogic::MarkingPatternBlocks() {
    GroupList groups = GetMatchedPattern();
    for (const auto& groupPtr : groups) {
        const StraightBlockData& group = *groupPtr;
        const CellList& cells = group.boardBlockDatas;

        // The last swap's cells, also for the cascades and for later skills and boosters; they do not
        // travel in the snapshot, so an engine restored from one keeps its own (the other client's
        // engine does the same).
        int chosen = -1;  // position in cells
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (cells[k]->boardIndex == swappingBoardBlockIndex1 || cells[k]->boardIndex == swappingBoardBlockIndex2) {
                chosen = static_cast<int>(k);
                break;
            }
        }

        TYPE kind = TYPE::NORMAL;
        if (group.maxLength >= 5) {
            kind = TYPE::THUNDERBOLT;
        } else if (group.jointNum >= 1 && group.maxOneJointBlockMultiple > 8) {
            kind = TYPE::BOMB;
        } else if (group.maxLength == 4) {
            kind = group.GetMissilePatternDir();
        }
        if (kind != TYPE::NORMAL) {
            if (gameModeData->specialBlock == SPECIAL_BLOCK::ONLY_BOMB) kind = TYPE::BOMB;
            if (gameModeData->specialBlock == SPECIAL_BLOCK::ONLY_CUBE) kind = TYPE::THUNDERBOLT;
            if (chosen < 0) chosen = group.jointNum >= 1 ? group.jointIndex : static_cast<int>(cells.size() / 2);
            if (chosen >= static_cast<int>(cells.size())) chosen = -1;
        } else {
            chosen = -1;
        }
        const int chosenIndex = chosen >= 0 ? cells[static_cast<std::size_t>(chosen)]->boardIndex : -1;

        for (std::size_t k = 0; k < cells.size(); ++k) {
            MatchedBlockData& matched = *matchedBlockDatas[static_cast<std::size_t>(cells[k]->boardIndex)];
            if (static_cast<int>(k) == chosen && !matched.IsShieldState()) {
                matched.reservationSpecialBlock = kind;
                if (!isLock_ExtraMove) {
                    isLock_ExtraMove = true;
                    matched.isExtraMove = true;
                }
            } else {
                matched.targetRemovingIndex = chosenIndex;
            }
        }
    }
    return groups;
}

void GameBoardCoreLogic::KeepMakedSpecialBlock() {
    for (int i = 0; i < BOARD_CELL_NUM; ++i) {
        const MatchedBlockData& matched = *matchedBlockDatas[static_cast<std::size_t>(i)];
        if (matched.IsEmpty() || !matched.IsReservatedSpecialBlock()) continue;
        BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(i)];
        cell.blockType = matched.reservationSpecialBlock;
        cell.isJustCreatedSpecialBlock = true;
        auto copy = std::make_shared<MatchedBlockData>();
        copy->CopyData(matched);
        specialToSpecialBlocks.push_back(std::move(copy));
    }
}

}  // namespace BrindleCore
