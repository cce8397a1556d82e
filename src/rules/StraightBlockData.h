#pragma once

#include <memory>
#include <vector>

#include "rules/BoardBlockData.h"

namespace BrindleCore {

// A group of matched cells: one straight run of three or more, or several runs merged because
// they share cells. blockColor holds the group's colour while the group is collected.
class StraightBlockData : public BoardBlockData {
public:
    using CellList = std::vector<std::shared_ptr<BoardBlockData>>;

    int groupNum = 0;
    int jointNum = 0;
    int jointIndex = -1;
    int maxLength = 0;
    int maxOneJointBlockMultiple = 0;
    CellList boardBlockDatas;                    // the engine's matched entries of the group
    std::vector<CellList> boardBlockDatasHistory{CellList{}};  // the runs, in merge order

    void AddBoardBLockData(std::shared_ptr<BoardBlockData> cell);
    // Length of the first run of the history that holds that cell; 0 when none does.
    int Get1LineBlockNumFromHistory(int boardIndex_p) const;
    // HORIZONTAL or VERTICAL after the first run of more than three cells; NORMAL when there is none.
    SPECIAL_TYPE GetMissilePatternDir() const;
};

}  // namespace BrindleCore
