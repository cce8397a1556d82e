#include "rules/GameBoardCoreLogic.h"

#include <algorithm>

#include "rules/SubtractiveRandom.h"
#include "base/Text.h"
#include "base/Numbers.h"

namespace BrindleCore {

namespace {
constexpr int kRedrawFrom = 8;  // entries before this one are never redrawn
constexpr int kRowBack = 7;     // the entry one board row back
}  // namespace

void GameBoardCoreLogic::Init(std::int32_t randomSeed, const GameModeData& gameModeData_p) {
    gameModeData_p.Validate();  // fewer than 3 colours would never finish the draw below
    gameModeData = std::make_shared<GameModeData>(gameModeData_p);

    SubtractiveRandom random(randomSeed);
    const int hi = gameModeData->blockCount + 1;
    for (int i = 0; i < MAP_DATA_NUM; ++i) {
        int entry = random.Next(1, hi);
        if (i >= kRedrawFrom) {
            while (entry == mapData[i - 1] || entry == mapData[i - kRowBack]) entry = random.Next(1, hi);
        }
        mapData[i] = entry;
    }

    // The work records and the devices side by side, each keeping the storage of all alive.
    const auto records = std::make_shared<std::array<MatchedBlockData, BOARD_CELL_NUM>>();
    for (int i = 0; i < BOARD_CELL_NUM; ++i) matchedBlockDatas[i] = std::shared_ptr<MatchedBlockData>(records, &(*records)[i]);
    usedMapIndex = -1;
    const auto devices = std::make_shared<std::array<GimmickDevice, BOARD_CELL_NUM>>();
    for (int i = 0; i < BOARD_CELL_NUM; ++i) {
        (*devices)[i] = GimmickDevice(i);
        gimmickDevices[i] = std::shared_ptr<GimmickDevice>(devices, &(*devices)[i]);
    }
}

void GameBoardCoreLogic::SetMapData(std::string_view startMapData) {
    if (startMapData.empty()) return;
    const std::vector<std::string_view> parts = Brindle::Base::SplitText(startMapData, ',');
    const std::size_t count = std::min<std::size_t>(parts.size(), MAP_DATA_NUM);  // parts past the sequence have no place
    for (std::size_t i = 0; i < count; ++i) {
        // A part that is not a colour reads 0, like one that does not parse, so that every
        // sequence entry stays a colour that the snapshot can carry.
        const int value = Brindle::Base::ParseInt(parts[i]);
        mapData[i] = value >= 0 && value < BoardBlockData::COLOR_COUNT ? value : 0;
    }
}

DrawScope::DrawScope(GameBoardCoreLogic& engine) : engine_(engine) {
    if (engine_.drawScopeDepth_++ > 0) return;
    if (!engine_.drawTableBuilt_ || engine_.drawTableSource_ != engine_.mapData) {
        engine_.drawTableSource_ = engine_.mapData;
        engine_.drawTable_.Build(engine_.mapData);
        engine_.drawTableBuilt_ = true;
        engine_.drawTableValues_ = 0;
        engine_.drawTableValuesKnown_ = true;
        for (const int entry : engine_.mapData) {
            if (entry < 0 || entry >= 64) engine_.drawTableValuesKnown_ = false;
            else engine_.drawTableValues_ |= std::uint64_t{1} << entry;
        }
    }
}

DrawScope::~DrawScope() { --engine_.drawScopeDepth_; }

int GameBoardCoreLogic::ParseInt(std::string_view str_p) { return Brindle::Base::ParseInt(str_p); }

bool GameBoardCoreLogic::HasBoard() const {
    for (const auto& cell : boardBlockDatas) {
        if (!cell) return false;
    }
    return true;
}

}  // namespace BrindleCore
