/*
 * Chooses what fills the board after blocks are gone: colours, mix blocks, specials, treasure
 * boxes and bonus points. The choices come from a fixed sequence read at usedMapIndex, so the
 * number and order of draws are part of the result, and a draw added, dropped or moved changes all
 * that follow. The shortcuts in PickRefillColor therefore leave the position where the long search
 * would. Chances and amounts come from the mode data through AttrOf, and some methods write back
 * to that data.
 */
#include <algorithm>

#include "rules/GameBoardCoreLogic.h"

namespace BrindleCore {

namespace {
constexpr int W = GameBoardCoreLogic::BOARD_W_NUM;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;
constexpr int kTopRowStart = kCells - W;
constexpr int kMixDraw = 5;  // the mix draw that tries a mix block
using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using DEVICE = GimmickDevice::DeviceType;
}  // namespace

// Entries a mode's data does not supply read 0, which turns the gimmick off instead of stopping
// the resolution half way.
int GameBoardCoreLogic::AttrOf(const std::optional<std::vector<int>>& list, std::size_t i) const {
    return list && i < list->size() ? (*list)[i] : 0;
}

// Off the board it gives -1, a value PickRefillColor does not accept as a drawn colour, so a
// missing neighbour refuses nothing.
int GameBoardCoreLogic::GetIntFromBoardBlockDataColor(int boardIndex) const {
    if (boardIndex < 0 || boardIndex >= kCells) return -1;
    return static_cast<int>(boardBlockDatas[static_cast<std::size_t>(boardIndex)]->blockColor);
}

int GameBoardCoreLogic::GetCorrectBlockColor(int boardIndex, bool isIncludeMixBlock, int /*mixBlockPercent*/) {
    // Left and right go by index and so wrap into the neighbouring row at the side edges.
    const std::array<int, 4> neighbour{GetIntFromBoardBlockDataColor(boardIndex + W), GetIntFromBoardBlockDataColor(boardIndex - W),
                                       GetIntFromBoardBlockDataColor(boardIndex - 1), GetIntFromBoardBlockDataColor(boardIndex + 1)};
    return PickRefillColor(neighbour, isIncludeMixBlock);
}

// Takes the rule from the caller, which spares working it out again for each cell of a refill.
int GameBoardCoreLogic::GetCorrectBlockColor(int boardIndex, bool isIncludeMixBlock, const RefillRule& rule) {
    const std::array<int, 4> neighbour{GetIntFromBoardBlockDataColor(boardIndex + W), GetIntFromBoardBlockDataColor(boardIndex - W),
                                       GetIntFromBoardBlockDataColor(boardIndex - 1), GetIntFromBoardBlockDataColor(boardIndex + 1)};
    return PickRefillColor(neighbour, isIncludeMixBlock, rule);
}

GameBoardCoreLogic::RefillRule GameBoardCoreLogic::CurrentRefillRule() {
    // A reference: the defaults for 5 and 6 colours are stored in the mode data itself, and later
    // calls find them there. A percent is the chance that a way is not compared, so 0 always
    // compares and 100 never does.
    auto& percents = gameModeData->blockOverlapPercents;
    if (!percents || percents->size() != GameModeData::OVERLAP_DIRECTIONS) {
        if (gameModeData->blockCount == 5) percents = std::vector<int>{0, 0, 0, 0};
        if (gameModeData->blockCount == 6) percents = std::vector<int>{100, 100, 100, 100};
    }
    RefillRule rule;  // a mode without them compares every way
    if (percents && percents->size() == GameModeData::OVERLAP_DIRECTIONS) std::copy(percents->begin(), percents->end(), rule.percent.begin());
    rule.comparesEveryWay = std::all_of(rule.percent.begin(), rule.percent.end(), [](int p) { return p <= 0; });
    return rule;
}

int GameBoardCoreLogic::PickRefillColor(const std::array<int, 4>& neighbour, bool isIncludeMixBlock) {
    return PickRefillColor(neighbour, isIncludeMixBlock, CurrentRefillRule());
}

int GameBoardCoreLogic::PickRefillColor(const std::array<int, 4>& neighbour, bool isIncludeMixBlock, const RefillRule& rule) {
    const std::array<int, 4>& percent = rule.percent;
    // Every try compares every way (no percent above 0) and no entry of the sequence differs from
    // all four neighbours: the search runs to its bound. Its tries take 61 entries each, 3000 of them
    // come back to where they started, and the colour kept is the entry before that.
    if (!isIncludeMixBlock && drawScopeDepth_ > 0 && drawTableValuesKnown_ && rule.comparesEveryWay) {
        // One bit per neighbour colour; -1 for a missing neighbour has no bit. If the values of
        // the sequence are all among these bits, no try can succeed.
        std::uint64_t around = 0;
        for (const int n : neighbour)
            if (n >= 0 && n < 64) around |= std::uint64_t{1} << n;
        if ((drawTableValues_ & ~around) == 0) {
            // Brings the position into range without moving it on: the 3000 tries of 61 entries
            // are 183000 draws, or 183 full rounds of 1000. The draw counter is still raised as if
            // they had been made.
            int at = usedMapIndex + 1;
            if (at < 0 || at >= MAP_DATA_NUM) at = 0;
            usedMapIndex = (at + MAP_DATA_NUM - 1) % MAP_DATA_NUM;
            mapDrawCount_ += static_cast<std::uint64_t>(REFILL_COLOR_MAX_TRIES) * (3 * MAP_DIGIT_DRAWS + 1);
            return mapData[static_cast<std::size_t>(usedMapIndex)];
        }
    }
    static_assert(REFILL_COLOR_MAX_TRIES * (3 * MAP_DIGIT_DRAWS + 1) % MAP_DATA_NUM == 0);

    int c = -1;
    if (rule.comparesEveryWay && !isIncludeMixBlock) {
        // Every try compares all four ways: its percent draw only moves the sequence on.
        for (int tries = 0; tries < REFILL_COLOR_MAX_TRIES; ++tries) {
            // Must move the sequence exactly as GetRandomInt(100) does in the general loop, or
            // this path would give other colours.
            SkipRandomInt(100);
            c = GetNextMapData();
            if (c != -1 && c != neighbour[0] && c != neighbour[1] && c != neighbour[2] && c != neighbour[3]) return c;
        }
        return c;
    }
    std::array<int, 4> flags{-1, -1, -1, -1};  // kept from try to try within the call
    for (int tries = 0; tries < REFILL_COLOR_MAX_TRIES; ++tries) {
        const int a = GetRandomInt(100);
        // The second draw is taken only when mix blocks are allowed. kMixDraw can come up only if
        // totalBlockKindNum is at least 5.
        if (isIncludeMixBlock && GetRandomInt(totalBlockKindNum + 1) == kMixDraw) {
            bool refused = false;
            for (std::size_t d = 0; d < 4; ++d) {
                // A mix block is refused beside red or blue, but only in the ways this try
                // compares.
                if (percent[d] <= a && (neighbour[d] == static_cast<int>(COLOR::RED) || neighbour[d] == static_cast<int>(COLOR::BLUE)))
                    refused = true;
            }
            if (!refused) return MIX_BLOCK_COLOR;
        }
        c = GetNextMapData();
        // When all four ways are compared, the sum is the number of equal neighbours: 0 accepts
        // the colour, 1 or more draws again.
        for (std::size_t d = 0; d < 4; ++d)
            if (percent[d] <= a) flags[d] = c == neighbour[d] ? 1 : 0;
        if (c != -1 && flags[0] + flags[1] + flags[2] + flags[3] <= 0) return c;
    }
    return c;  // the last colour drawn: the search would never have ended
}

void GameBoardCoreLogic::SetMixBlock(int boardIndex) {
    BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(boardIndex)];
    // Red is only a carrier colour; MarkingBlockFromSpecialBlockRange replaces it with that of the
    // player who hits the block.
    cell.SetData(COLOR::RED, TYPE::NORMAL, 0);
    cell.blockType = TYPE::MIXBLOCK;
}

// Entry 0 is the chance in 100 of a special, entries 1 to 4 share out the kinds. With shares 40,
// 30, 20 and 10, a draw of 75 passes 40 and 70, falls below 90 and gives a bomb. Shares adding up
// to less than 100 leave the rest to normal blocks.
BoardBlockData::SPECIAL_TYPE GameBoardCoreLogic::GetGameModeSpecial() {
    const GIMMICK_BLOCK gimmick = gameModeData->gimmickBlock;
    if (gimmick != GIMMICK_BLOCK::SPECIAL && gimmick != GIMMICK_BLOCK::FROZEN) return TYPE::NORMAL;
    const auto& attr = gameModeData->gimmickBlockAttr;
    if (GetRandomInt(100) >= AttrOf(attr, 0)) return TYPE::NORMAL;
    const int b = GetRandomInt(100);
    int share = 0;
    const TYPE kinds[] = {TYPE::HORIZONTAL, TYPE::VERTICAL, TYPE::BOMB, TYPE::THUNDERBOLT};
    for (std::size_t k = 0; k < 4; ++k) {
        share += AttrOf(attr, k + 1);
        if (b < share) return kinds[k];
    }
    return TYPE::NORMAL;
}

// Picks top row cells for the treasure boxes still lacking and leaves placing them to the caller.
// With 3 wanted and 1 on the board it returns two cells, or fewer when the row has no more
// candidates. No cell is returned twice.
std::vector<int> GameBoardCoreLogic::GetAvailableTreasureBoxIndexes(bool isCheckEmptyBlock) {
    int count = 0;
    for (const auto& cell : boardBlockDatas)
        if (cell->blockType == TYPE::TREASUREBOX) ++count;
    std::vector<int> candidates;
    for (int i = kTopRowStart; i < kCells; ++i) {
        const BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(i)];
        if (isCheckEmptyBlock ? cell.IsEmpty() : cell.blockType != TYPE::TREASUREBOX) candidates.push_back(i);
    }
    std::vector<int> result;
    const int wanted = AttrOf(gameModeData->gimmickBlockAttr, 0);
    while (count < wanted && !candidates.empty()) {
        const int k = GetRandomInt(static_cast<int>(candidates.size()));
        result.push_back(candidates[static_cast<std::size_t>(k)]);
        candidates.erase(candidates.begin() + k);
        ++count;
    }
    return result;
}

void GameBoardCoreLogic::GameModeBonusPoint(const std::vector<std::shared_ptr<BlockEventData>>& newBlockList) {
    if (gameModeData->gimmickBlock != GIMMICK_BLOCK::BONUS_POINT) return;
    int count = 0;
    for (const auto& cell : boardBlockDatas)
        if (cell->bonusPoint > 0) ++count;
    std::vector<std::size_t> green;
    for (std::size_t k = 0; k < newBlockList.size(); ++k)
        if (newBlockList[k]->newBlockColor == COLOR::GREEN) green.push_back(k);
    const int wanted = AttrOf(gameModeData->gimmickBlockAttr, 0);
    // Only the points missing from the board are handed out, and only to new green blocks; each
    // block is taken off the list once it has some.
    for (int n = wanted - count; n > 0 && !green.empty(); --n) {
        const int k = GetRandomInt(static_cast<int>(green.size()));
        BlockEventData& record = *newBlockList[green[static_cast<std::size_t>(k)]];
        const int points = NewBonusPoint();
        record.bonusPoint = points;
        record.changeSpecial = TYPE::BONUSPOINT;
        // The board cell must change together with the record, or the next count would miss this
        // block.
        if (record.refSourceBlockData) {
            record.refSourceBlockData->bonusPoint = points;
            record.refSourceBlockData->blockType = TYPE::BONUSPOINT;
        }
        green.erase(green.begin() + k);
    }
}

// The value is worked out before the step is added, and the division drops the remainder. Starting
// from 0 with entries 50 and 5, three calls give 50 / 10 = 5, 55 / 10 = 5 and 60 / 10 = 6.
int GameBoardCoreLogic::NewBonusPoint() {
    const int value = (gameModeData->AddBonusPoint + AttrOf(gameModeData->gimmickBlockAttr, 1)) / 10;
    gameModeData->AddBonusPoint += AttrOf(gameModeData->gimmickBlockAttr, 2);
    return value;
}

// Empties the spot as it is read, so its points are paid out once. It stays at 0 until
// SpawnAllBonusSpotPoints fills it again.
int GameBoardCoreLogic::FlushBonusSpotPoint(int boardIndex) {
    GimmickDevice& device = *gimmickDevices[static_cast<std::size_t>(boardIndex)];
    if (device.deviceType != DEVICE::BONUS_SPOT) return 0;
    const int points = device.point;
    device.point = 0;
    return points;
}

// Raises only spots that still hold points. Run after SpawnAllBonusSpotPoints, it would also raise
// the spots just filled.
void GameBoardCoreLogic::StackAllBonusSpotPoints() {
    for (const auto& device : gimmickDevices)
        if (device->deviceType == DEVICE::BONUS_SPOT && device->point > 0) device->point += bonusSpotIncreasePoint;
}

void GameBoardCoreLogic::SpawnAllBonusSpotPoints() {
    for (const auto& device : gimmickDevices)
        if (device->deviceType == DEVICE::BONUS_SPOT && device->point == 0) device->point = bonusSpotBasePoint;
}

}  // namespace BrindleCore
