#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "rules/BoardBlockData.h"
#include "rules/Coord.h"
#include "rules/GimmickDevice.h"

namespace BrindleCore {

// One cell inside a BlockEvent: a full copy of the matched entry at logging time, plus a shared
// reference to the engine's cell object it describes (which may move on the board later).
class BlockEventData : public MatchedBlockData {
public:
    // Every field has its initial value below; a constructor of its own spares the zero fill that
    // a value-initialised record (make_shared) would get first.
    BlockEventData() {}  // NOLINT(modernize-use-equals-default)

    std::shared_ptr<BoardBlockData> refSourceBlockData;
    bool isRemoved = false;
    BLOCK_COLOR blockColorWhenRemoved = BLOCK_COLOR::EMPTY;
    int newBlockBoardReadyIndex = 0;
    int newBlockBoardTargetIndex = 0;
    BLOCK_COLOR newBlockColor = BLOCK_COLOR::EMPTY;
    BLOCK_COLOR changeColor = BLOCK_COLOR::EMPTY;
    SPECIAL_TYPE changeSpecial = SPECIAL_TYPE::NORMAL;
    bool isMoving = false;
    int movingStartIndex = -1;
    int movingEndIndex = -1;
    int shieldBreak = 0;
    float removeAfterDieSec = 0.0f;

    float GetTotalAnimationSec() const { return removeDelaySec + removeAfterDieSec; }
};

// One entry of the engine's event log. Records are shared: the engine's list of removals that
// wait for their refill points at the same records.
class BlockEvent {
public:
    enum class ACTION : std::int32_t { NOTHING = 0, BLOCK_SWAP = 1, CHANGE_BLOCK_STATE = 2, DROP_DOWN = 3, SPECIAL_ACTION = 4 };
    enum class SPECIAL_ACTION : std::int32_t {
        NOTHING = 0,
        SKL01_HAMMER = 1,
        SKL02_PICO = 2,
        SKL03_BOOSTER_ADD = 3,
        SKL04_BLUE_PAINT = 4,
        SKL05_BOOM = 5,
        SKL06_SHUFFLE = 6,
        SKL06_SHUFFLE_AUTO = 7,
        BST01_PANDA = 8,
        BST02_PICO = 9,
        BST03_PUPPIKER = 10,
        BST04_AROOM = 11,
        BST05_FICHY = 12,
        BST06_HIPPORUN = 13,
        BST07_DRPUS = 14,
        BST08_KUPPO = 15,
        BST09_KROOOGE = 16,
        BST10_FAIRITA = 17,
        BST11_PROFERRET = 18,
        BST12_SUSHIV = 19,
        MODE_SPECIAL_INSTANT = 20,
    };

    ACTION action = ACTION::NOTHING;
    SPECIAL_ACTION specialAction = SPECIAL_ACTION::NOTHING;
    std::vector<std::shared_ptr<BlockEventData>> blockEventDatas;
    std::array<int, 2> swapIndexes{-1, -1};
    bool isSwapSpecialBlocks = false;
    bool isUseMove = false;
    std::vector<GimmickDevice> activatedGimmicks;  // copies
    int result_BrokenBlockScore = 0;
    int result_extraMove = 0;
    int result_combo = 0;
    int result_Multiple = 0;
    std::vector<Coord2> result_combo_pos;
    std::array<int, BoardBlockData::COLOR_COUNT> result_BrokenBlockNumPerColor{};
    float totalAnimationDelaySec = 0.0f;
    BoardBlockData::BLOCK_COLOR aroomTargetColor = BoardBlockData::BLOCK_COLOR::EMPTY;

    // Appends a record and updates the step's length, score, colour counts and extra-move flag.
    bool AddMatchedBlockData(std::shared_ptr<BlockEventData> blockEventData);
    // The last record, or null for an event without records.
    std::shared_ptr<BlockEventData> GetLastBlockEventData() const;
    // Every record of the step at that cell stays and turns into that special kind.
    void ChangeToSpecialBlock(int boardIndex_p, BoardBlockData::SPECIAL_TYPE specialType);
};

// Totals over a whole event log.
class BlockEventResult {
public:
    int score = 0;
    int boosterRedEnergy = 0;
    int boosterBlueEnergy = 0;
    int extraMove = 0;
    int multiple = 0;
    float totalAnimationSec = 0.0f;
    int makeCompassNum = 0;
    int makeBombNum = 0;
    int makeCubeNum = 0;
    int scoreFromBlue = 0;
    int scoreFromRed = 0;
    std::array<BoardBlockData::SPECIAL_TYPE, 2> swapSpecials{BoardBlockData::SPECIAL_TYPE::NORMAL,
                                                             BoardBlockData::SPECIAL_TYPE::NORMAL};
};

const char* EnumName(BlockEvent::ACTION action);
const char* EnumName(BlockEvent::SPECIAL_ACTION specialAction);

}  // namespace BrindleCore
