#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "CascadeTestSupport.h"
#include "rules/GameBoardCoreLogic.h"

namespace BrindleCore::booster_test {

using namespace cascade_test;  // NOLINT: the shared vocabulary of the engine tests
using MODE = GameBoardCoreLogic::BST_MODE_ATTR;
using DEVICE = GimmickDevice::DeviceType;
using Codes = std::vector<std::pair<int, const char*>>;

// A board without lines whose colours come from a four-colour background by (column + row) mod 4,
// plus RED in cells 6, 13 and 27 (the swap of 20 and 27 keeps a legal move, so no automatic
// shuffle follows the action), then the test's own block codes.
inline std::unique_ptr<GameBoardCoreLogic> MakeBoard(const Codes& placed, GameModeData::OptionTable options = {{"BLOCK", "6"}},
                                                     std::array<int, 4> background = {2, 3, 5, 6}) {
    auto e = std::make_unique<GameBoardCoreLogic>();
    const GameModeData mode(options);
    e->Init(77, mode);
    e->totalBlockKindNum = mode.blockCount;
    for (int i = 0; i < kCells; ++i) {
        auto cell = std::make_shared<BoardBlockData>();
        cell->SetData(background[static_cast<std::size_t>((i % 7 + i / 7) % 4)], 0, 0);
        cell->SetPosition(i);
        e->boardBlockDatas[static_cast<std::size_t>(i)] = cell;
    }
    for (const int i : {6, 13, 27}) e->boardBlockDatas[static_cast<std::size_t>(i)]->SetData("1");
    for (const auto& [index, code] : placed) e->boardBlockDatas[static_cast<std::size_t>(index)]->SetData(std::string_view(code));
    return e;
}

// What the next sequence draws give: a GetRandomInt with that bound answering value, or (bound 0)
// one raw entry for GetNextMapData.
struct Draw {
    int bound;
    int value;
};
inline Draw Raw(int entry) { return {0, entry}; }

inline void Script(GameBoardCoreLogic& e, const std::vector<Draw>& draws) {
    int at = e.usedMapIndex + 1;
    auto put = [&](int entry) { e.mapData[static_cast<std::size_t>(at++ % GameBoardCoreLogic::MAP_DATA_NUM)] = entry; };
    for (const Draw& d : draws) {
        if (d.bound == 0) {
            put(d.value);
            continue;
        }
        int rest = d.value;
        for (int digits = d.bound; digits > 0; digits /= 10) {
            for (int k = 0; k < GameBoardCoreLogic::MAP_DIGIT_DRAWS; ++k) put(k == 0 ? rest % 10 : 0);
            rest /= 10;
        }
    }
}

inline std::vector<int> EntryCells(const BlockEvent& e) {
    std::vector<int> cells;
    for (const auto& r : e.blockEventDatas) cells.push_back(r->boardIndex);
    return cells;
}

// The cells removed in the first pass of the resolution (the event after the action's empty one).
inline std::vector<int> FirstPassRemovals(const GameBoardCoreLogic& e) {
    std::vector<int> cells;
    for (const auto& r : e.blockEvents.at(2)->blockEventDatas)
        if (r->isRemoved) cells.push_back(r->boardIndex);
    std::sort(cells.begin(), cells.end());
    return cells;
}

}  // namespace BrindleCore::booster_test
