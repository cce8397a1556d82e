#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/GameBoardCoreLogic.h"

namespace BrindleCore::cascade_test {

using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using ACTION = BlockEvent::ACTION;
using SA = BlockEvent::SPECIAL_ACTION;
using Placed = std::vector<std::pair<int, std::string>>;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;

// Background colours YELLOW, GREEN, BLUE, SILVER by (column + row) mod 4: two cells one or two apart
// in a line never share a colour, so the background holds no line and offers no swap, and RED and
// PURPLE occur only where a test places them (block codes).
inline int BackgroundColor(int i) {
    static constexpr int kBackground[] = {2, 3, 4, 6};
    return kBackground[(i % 7 + i / 7) % 4];
}

inline GameModeData Mode(GameModeData::OptionTable options = {}) {
    if (std::none_of(options.begin(), options.end(), [](const auto& kv) { return kv.first == "BLOCK"; }))
        options.emplace_back("BLOCK", "6");
    return GameModeData(options);
}

inline std::unique_ptr<GameBoardCoreLogic> MakeEngine(const Placed& placed, const GameModeData& mode = Mode(),
                                                      std::int32_t seed = 11) {
    auto engine = std::make_unique<GameBoardCoreLogic>();
    engine->Init(seed, mode);
    engine->totalBlockKindNum = mode.blockCount;
    for (int i = 0; i < kCells; ++i) {
        auto cell = std::make_shared<BoardBlockData>();
        cell->SetData(BackgroundColor(i), 0, 0);
        cell->SetPosition(i);
        engine->boardBlockDatas[static_cast<std::size_t>(i)] = cell;
    }
    for (const auto& [index, code] : placed) engine->boardBlockDatas[static_cast<std::size_t>(index)]->SetData(code);
    return engine;
}

// The colours of the next refills of a mode whose overlap percents compare nothing (6 colours):
// each refilled cell takes the sequence entry after its 60-entry percent draw.
inline void ScriptRefills(GameBoardCoreLogic& engine, const std::vector<int>& colours) {
    int at = engine.usedMapIndex + 1;
    for (const int colour : colours) {
        at += 60;
        engine.mapData[static_cast<std::size_t>(at % GameBoardCoreLogic::MAP_DATA_NUM)] = colour;
        ++at;
    }
}

// Makes the next GetRandomInt calls with that bound answer the given values.
inline void ScriptRandomInts(GameBoardCoreLogic& engine, int bound, const std::vector<int>& values) {
    int at = engine.usedMapIndex + 1;
    for (const int value : values) {
        int rest = value;
        for (int digits = bound; digits > 0; digits /= 10) {
            for (int k = 0; k < GameBoardCoreLogic::MAP_DIGIT_DRAWS; ++k)
                engine.mapData[static_cast<std::size_t>((at + k) % GameBoardCoreLogic::MAP_DATA_NUM)] = k == 0 ? rest % 10 : 0;
            rest /= 10;
            at += GameBoardCoreLogic::MAP_DIGIT_DRAWS;
        }
    }
}

// The cells of an event: "12:R" removed, "12>H" turning into a special (H, V, B, T), "12:S" a
// shield hit, in logging order.
inline std::string Cells(const BlockEvent& event) {
    static const char kKinds[] = "NHVBTMXP";
    std::string text;
    for (const auto& r : event.blockEventDatas) {
        if (!text.empty()) text += ' ';
        text += std::to_string(r->boardIndex);
        if (r->shieldBreak)
            text += ":S";
        else if (r->isRemoved)
            text += ":R";
        else if (r->changeSpecial != TYPE::NORMAL)
            text += std::string(">") + kKinds[static_cast<int>(r->changeSpecial)];
        else
            text += ":-";
    }
    return text;
}

// The frame every skill and booster action writes: its SPECIAL_ACTION event with its delay, then
// two CHANGE_BLOCK_STATE events, the first without cells. Call under ASSERT_NO_FATAL_FAILURE.
inline void ExpectActionFrame(const GameBoardCoreLogic& e, SA kind, float delay) {
    ASSERT_GE(e.blockEvents.size(), 3u);
    const BlockEvent& action = *e.blockEvents[0];
    EXPECT_EQ(action.action, ACTION::SPECIAL_ACTION);
    EXPECT_EQ(action.specialAction, kind);
    EXPECT_FLOAT_EQ(action.totalAnimationDelaySec, delay);
    const BlockEvent& state = *e.blockEvents[1];
    EXPECT_EQ(state.action, ACTION::CHANGE_BLOCK_STATE);
    EXPECT_TRUE(state.blockEventDatas.empty());
    EXPECT_EQ(e.blockEvents[2]->action, ACTION::CHANGE_BLOCK_STATE);
}

// Every field of the log that the board view or the match controller reads, one line per event.
inline std::string LogText(const GameBoardCoreLogic& engine) {
    std::string text;
    char buffer[256];
    for (const auto& e : engine.blockEvents) {
        std::snprintf(buffer, sizeof buffer, "%d/%d swap %d,%d sp%d mv%d score%d x%d c%d m%d t%.4f |",
                      static_cast<int>(e->action), static_cast<int>(e->specialAction), e->swapIndexes[0],
                      e->swapIndexes[1], e->isSwapSpecialBlocks, e->isUseMove, e->result_BrokenBlockScore,
                      e->result_extraMove, e->result_combo, e->result_Multiple, e->totalAnimationDelaySec);
        text += buffer;
        for (const auto& p : e->result_combo_pos) text += " @" + std::to_string(p.x) + "," + std::to_string(p.y);
        for (const auto& g : e->activatedGimmicks)
            text += " g" + std::to_string(g.boardIndex) + "," + std::to_string(static_cast<int>(g.deviceType)) + "," +
                    std::to_string(static_cast<int>(g.point)) + "," + std::to_string(g.delaySec);
        for (const auto& r : e->blockEventDatas) {
            std::snprintf(buffer, sizeof buffer, " [%d c%d t%d s%d b%d r%d cause%d res%d d%.4f a%.4f new%d>%d c%d sp%d ch%d mv%d>%d sb%d x%d tgt%d]",
                          r->boardIndex, static_cast<int>(r->blockColor), static_cast<int>(r->blockType), r->shieldCount,
                          static_cast<int>(r->bonusPoint), r->isRemoved, static_cast<int>(r->removeCause),
                          static_cast<int>(r->reservationSpecialBlock), r->removeDelaySec, r->removeAfterDieSec,
                          r->newBlockBoardReadyIndex, r->newBlockBoardTargetIndex, static_cast<int>(r->newBlockColor),
                          static_cast<int>(r->changeSpecial), static_cast<int>(r->changeColor), r->movingStartIndex,
                          r->movingEndIndex, r->shieldBreak, r->isExtraMove, r->targetRemovingIndex);
            text += buffer;
        }
        text += '\n';
    }
    return text;
}

// Whether the board holds a ready line (three equal colours in a row or column, treasure boxes and
// empty cells excluded), read straight from the cells.
inline bool HasReadyLine(const GameBoardCoreLogic& engine) {
    auto colour = [&](int x, int y) {
        const BoardBlockData& c = *engine.boardBlockDatas[static_cast<std::size_t>(y * 7 + x)];
        return c.blockType == TYPE::TREASUREBOX || c.blockType == TYPE::MIXBLOCK ? -1 : static_cast<int>(c.blockColor);
    };
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const int c = colour(x, y);
            if (c <= 0) continue;
            if (x <= 4 && colour(x + 1, y) == c && colour(x + 2, y) == c) return true;
            if (y <= 4 && colour(x, y + 1) == c && colour(x, y + 2) == c) return true;
        }
    return false;
}

}  // namespace BrindleCore::cascade_test
