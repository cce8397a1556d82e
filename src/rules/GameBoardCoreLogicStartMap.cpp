#include <algorithm>
#include <vector>

#include "rules/GameBoardCoreLogic.h"

namespace BrindleCore {

namespace {
using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using DEVICE = GimmickDevice::DeviceType;

constexpr int kW = GameBoardCoreLogic::BOARD_W_NUM;
constexpr int kH = GameBoardCoreLogic::BOARD_H_NUM;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;

constexpr int kMinSideBlocks = 8;        // RED and BLUE blocks each on a balanced start board
constexpr int kBalancedAttemptsUpTo = 49;  // the balance test runs while the attempt counter is at most this
constexpr int kMixBlockTries = 10;
constexpr int kMixDraw = 50;              // a draw in [0, 50) div 10 gives a column or row offset 0 to 4
constexpr int kSpecialPasses = 3;

bool IsSideColor(COLOR color) { return color == COLOR::RED || color == COLOR::BLUE; }
}  // namespace

bool GameBoardCoreLogic::IsPlainStartMap() const { return hooks().IsTutorialing() || !hooks().HasEssentialObject(); }

void GameBoardCoreLogic::CreateStartMap(COLOR firstPlayerColor) {
    if (!gameModeData) throw BoardActionRefused("CreateStartMap: the engine has not been set up");

    totalBlockKindNum = gameModeData->blockCount;
    for (int i = 0; i < kCells; ++i) {
        auto cell = std::make_shared<BoardBlockData>();
        cell->SetPosition(i);
        boardBlockDatas[i] = std::move(cell);
    }

    const std::uint64_t drawLimit = mapDrawCount_ + START_MAP_MAX_DRAWS;
    const auto overBudget = [&] { return mapDrawCount_ >= drawLimit; };
    for (int attempt = 1;;) {
        // Every attempt lays new cell objects: no record or view can confuse a block of a refused
        // board with one of the board that stands.
        for (int i = 0; i < kCells; ++i) {
            const int color = IsPlainStartMap() ? GetNextMapData() : GetCorrectBlockColor(i, false, 0);
            auto cell = std::make_shared<BoardBlockData>();
            cell->SetData(color, static_cast<int>(TYPE::NORMAL), 0);
            cell->SetPosition(i);
            boardBlockDatas[i] = std::move(cell);
        }

        // The marked records are kept through the whole build: a cell once marked is emptied again
        // at every later match found, in this attempt and in later ones.
        while (!overBudget() && MarkingMatchedBlockData(firstPlayerColor, false)) {
            for (int i = 0; i < kCells; ++i) {
                if (!matchedBlockDatas[i]->IsEmpty()) boardBlockDatas[i]->SetEmpty();
            }
            DropDownAllBoardBlocks(false);
            for (int i = 0; i < kCells; ++i) {
                BoardBlockData& cell = *boardBlockDatas[i];
                if (cell.IsEmpty()) cell.SetData(GetCorrectBlockColor(i, false, 0), static_cast<int>(TYPE::NORMAL), 0);
            }
        }

        if (overBudget()) break;  // degenerate sequence: keep the board as it stands

        // No mix block exists yet (they are laid after the loop), so every block counts whole.
        if (!IsPlainStartMap() && attempt <= kBalancedAttemptsUpTo) {
            int red = 0;
            int blue = 0;
            for (const auto& cell : boardBlockDatas) {
                if (cell->blockColor == COLOR::RED) ++red;
                if (cell->blockColor == COLOR::BLUE) ++blue;
            }
            if (red < kMinSideBlocks || blue < kMinSideBlocks) {
                attempt += 2;
                continue;
            }
        }

        if (!finder.GetSwappableBlockDatas(boardBlockDatas).empty()) break;
        attempt += 1;
    }
    tmpBlockData = nullptr;  // scratch of the drop; it may name a block of a refused attempt

    PlaceStartGimmickBlocks();

    for (const auto& device : gimmickDevices) device->Init();
    if (gameModeData->gimmickDevice == GIMMICK_DEVICE::BONUS_SPOT && gameModeData->gimmickDeviceAttr &&
        gameModeData->gimmickDeviceAttr->size() > 3) {
        const std::vector<int>& attr = *gameModeData->gimmickDeviceAttr;
        bonusSpotBasePoint = attr[0];
        bonusSpotIncreasePoint = attr[1];
        for (std::size_t k = 0; k < (attr.size() - 2) / 2; ++k) {
            const int x = attr[2 + 2 * k];
            const int y = attr[3 + 2 * k];
            if (x < 0 || x >= kW || y < 0 || y >= kH) continue;  // a mode refuses such spots when it is built
            GimmickDevice& spot = *gimmickDevices[x + y * kW];
            spot.deviceType = DEVICE::BONUS_SPOT;
            spot.point = 0;
        }
    }
    SpawnAllBonusSpotPoints();
}

void GameBoardCoreLogic::PlaceStartGimmickBlocks() {
    const GIMMICK_BLOCK gimmick = gameModeData->gimmickBlock;
    const auto& attr = gameModeData->gimmickBlockAttr;

    if (gimmick == GIMMICK_BLOCK::RED_N_BLUE) {
        for (int t = 0; t < kMixBlockTries; ++t) {
            const int x = GetRandomInt(kMixDraw) / 10 + 1;
            const int y = GetRandomInt(kMixDraw) / 10 + 1;
            const int i = x + y * kW;
            // A mix block keeps RED as its colour, so it also counts as a side colour here.
            const bool sideNeighbour = IsSideColor(boardBlockDatas[i - 1]->blockColor) ||
                                       IsSideColor(boardBlockDatas[i + 1]->blockColor) ||
                                       IsSideColor(boardBlockDatas[i - kW]->blockColor) ||
                                       IsSideColor(boardBlockDatas[i + kW]->blockColor);
            if (!sideNeighbour) SetMixBlock(i);
        }
    } else if (gimmick == GIMMICK_BLOCK::TREASURE_BOX) {
        const int points = AttrOf(attr, 1);
        for (const int i : GetAvailableTreasureBoxIndexes(false)) {
            BoardBlockData& box = *boardBlockDatas[i];  // keeps its drawn colour value
            box.blockType = TYPE::TREASUREBOX;
            box.bonusPoint = points;
        }
    } else if (gimmick == GIMMICK_BLOCK::BONUS_POINT) {
        std::vector<int> green;
        for (int i = 0; i < kCells; ++i) {
            if (boardBlockDatas[i]->blockColor == COLOR::GREEN) green.push_back(i);
        }
        const int wanted = AttrOf(attr, 0);
        for (int k = 0; k < wanted && !green.empty(); ++k) {
            const int pick = GetRandomInt(static_cast<int>(green.size()));
            BoardBlockData& cell = *boardBlockDatas[green[static_cast<std::size_t>(pick)]];
            cell.bonusPoint = NewBonusPoint();
            cell.blockType = TYPE::BONUSPOINT;
            green.erase(green.begin() + pick);
        }
    } else if (gimmick == GIMMICK_BLOCK::SPECIAL || gimmick == GIMMICK_BLOCK::FROZEN) {
        PlaceStartSpecialBlocks(gimmick == GIMMICK_BLOCK::FROZEN);
    }
}

void GameBoardCoreLogic::PlaceStartSpecialBlocks(bool isFrozen) {
    const auto isNormalAt = [this](int i) { return boardBlockDatas[i]->blockType == TYPE::NORMAL; };
    // A special block is laid only where it and every neighbour it has are plain blocks.
    const auto isCandidate = [&](int i) {
        const int x = i % kW;
        const int y = i / kW;
        return isNormalAt(i) && (x == 0 || isNormalAt(i - 1)) && (x == kW - 1 || isNormalAt(i + 1)) &&
               (y == 0 || isNormalAt(i - kW)) && (y == kH - 1 || isNormalAt(i + kW));
    };

    int n = AttrOf(gameModeData->gimmickBlockAttr, 0) / 2;
    for (int pass = 0; pass < kSpecialPasses; ++pass) {
        if (pass > 0) {
            for (const auto& cell : boardBlockDatas) {
                if (cell->IsSpecialBlock()) --n;
            }
            if (n < 1) return;
        }
        for (int i = 0; i < kCells; ++i) {
            if (!isCandidate(i)) continue;
            BoardBlockData& cell = *boardBlockDatas[i];
            cell.blockType = GetGameModeSpecial();
            if (cell.blockType == TYPE::NORMAL) continue;
            if (isFrozen) cell.shieldCount = 1;
            if (pass > 0 && --n < 1) return;
        }
        if (n < 1) return;
    }
}

void GameBoardCoreLogic::CreateNewMines() {
    if (!gameModeData || gameModeData->gimmickDevice != GIMMICK_DEVICE::MINE) return;
    const auto& attr = gameModeData->gimmickDeviceAttr;
    if (!attr || attr->size() <= 4) return;
    const int wanted = (*attr)[0];
    const int lowX = (*attr)[1];
    const int lowY = (*attr)[2];
    const int highX = (*attr)[3];
    const int highY = (*attr)[4];

    int count = static_cast<int>(std::count_if(gimmickDevices.begin(), gimmickDevices.end(),
                                               [](const auto& d) { return d->deviceType == DEVICE::MINE; }));
    // The draws depend on the sequence position alone, which comes round again within 1000 tries:
    // that many tries in a row without a new mine means no free cell of the area will ever be drawn
    // (every free cell taken by other devices, or by a snapshot's data).
    int idleTries = 0;
    while (count < wanted && idleTries < MAP_DATA_NUM) {
        const int x = lowX + GetRandomInt(highX - lowX + 1);
        const int y = lowY + GetRandomInt(highY - lowY + 1);
        ++idleTries;
        if (x < 0 || x >= kW || y < 0 || y >= kH) continue;  // a mode refuses such areas when it is built
        GimmickDevice& device = *gimmickDevices[x + y * kW];
        if (device.deviceType != DEVICE::NONE) continue;
        device.deviceType = DEVICE::MINE;
        ++count;
        idleTries = 0;
    }
}

}  // namespace BrindleCore
