/*
 * Keeps a group's cells in two shapes that share the same objects: one flat list, and a list of
 * runs from which length and direction are read. Cells added here join the first run.
 */
#include "rules/StraightBlockData.h"

#include <cstdlib>

namespace BrindleCore {

void StraightBlockData::AddBoardBLockData(std::shared_ptr<BoardBlockData> cell) {
    if (boardBlockDatasHistory.empty()) boardBlockDatasHistory.emplace_back();
    boardBlockDatasHistory.front().push_back(cell);
    boardBlockDatas.push_back(std::move(cell));
}

int StraightBlockData::Get1LineBlockNumFromHistory(int boardIndex_p) const {
    for (const CellList& run : boardBlockDatasHistory) {
        for (const auto& cell : run) {
            if (cell && cell->boardIndex == boardIndex_p) return static_cast<int>(run.size());
        }
    }
    return 0;
}

// Judges by the first two cells of the run, on a board seven cells wide: 10, 17, 24, 31 step by 7,
// so VERTICAL.
BoardBlockData::SPECIAL_TYPE StraightBlockData::GetMissilePatternDir() const {
    for (const CellList& run : boardBlockDatasHistory) {
        if (run.size() <= 3) continue;
        if (!run[0] || !run[1]) return SPECIAL_TYPE::NORMAL;
        const int step = std::abs(run[1]->boardIndex - run[0]->boardIndex);
        if (step == 1) return SPECIAL_TYPE::HORIZONTAL;
        if (step == 7) return SPECIAL_TYPE::VERTICAL;
        return SPECIAL_TYPE::NORMAL;
    }
    return SPECIAL_TYPE::NORMAL;
}

}  // namespace BrindleCore
