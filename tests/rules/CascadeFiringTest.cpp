/*
 * Tests how marked special blocks and mines spread their marks over the 7 by 7 board, and how
 * refill colours and refill gimmicks are picked. The firing tests build an engine, reset its match
 * records, mark the starting cells with Mark and let the engine fire, mostly through FireAll,
 * whose text of cells and delays is compared as a whole. Where a refill test needs a certain draw,
 * it writes the engine's number sequence just before the call that reads it. The final
 * usedMapIndex then tells how many entries the call used up.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "rules/CascadeTestSupport.h"

namespace BrindleCore {
namespace {

using namespace cascade_test;
using DEVICE = GimmickDevice::DeviceType;

// Marks a cell as a match would: its record becomes a copy of the board cell.
void Mark(GameBoardCoreLogic& engine, int cell) {
    // The records must have been reset by InitMatchedBlockDatas before this. The copied record is
    // no longer empty, which is what makes the firing pass see the cell, and its delay is 0, hence
    // "24/0" in the expected texts.
    engine.matchedBlockDatas[static_cast<std::size_t>(cell)]->CopyData(*engine.boardBlockDatas[static_cast<std::size_t>(cell)]);
}

// Fires until nothing more fires; the marked cells as "cell/delay", delays in hundredths.
std::string FireAll(GameBoardCoreLogic& engine) {
    // A mark can reach another special or a mine, which then has to fire in its turn. The loop has
    // no bound of its own and relies on the engine answering false once nothing is left to fire.
    while (engine.MarkingMatchedSpecialBlocks(COLOR::RED)) {
    }
    std::string text;
    // The cells are walked by index, so the text is sorted by cell and not by time of firing.
    // Expected strings have to follow the same order.
    for (int i = 0; i < kCells; ++i) {
        const MatchedBlockData& r = *engine.matchedBlockDatas[static_cast<std::size_t>(i)];
        if (r.IsEmpty()) continue;
        char buffer[32];
        // Rounding to whole hundredths hides float error: 0.25 + 0.3 prints as 55.
        std::snprintf(buffer, sizeof buffer, "%s%d/%.0f", text.empty() ? "" : " ", i, r.removeDelaySec * 100.0f);
        text += buffer;
    }
    return text;
}

// One row of the table: the blocks laid over the background, the cells marked as the starting
// match, the cells that hold mines, and the marks expected once the firing has ended.
struct RangeCase {
    const char* name;
    Placed placed;
    std::vector<int> marked;
    std::vector<int> mines;
    std::vector<int> justMade;  // specials made in this pass
    const char* expected;
};

// A range mark comes 0.25 after its source and a mine's blast 0.3 after it. The line at 24 reaches
// the line at 27 at 0.25, so that one's column goes at 0.50. In the mine chain, 1 blasts 9 at
// 0.30, 9 blasts 17 at 0.60 and 17 blasts its neighbours at 0.90. A later blast overwrites an
// earlier delay, so 2 and 8 end at 0.60, while a mine that has gone off keeps its own: 9 stays at
// 0.30 although 17 lies beside it.
const RangeCase kRanges[] = {
    {"HorizontalTakesItsRow", {{24, "201"}}, {24}, {}, {}, "21/25 22/25 23/25 24/0 25/25 26/25 27/25"},
    {"VerticalTakesItsColumn", {{24, "202"}}, {24}, {}, {}, "3/25 10/25 17/25 24/0 31/25 38/25 45/25"},
    {"BombInTheCornerStaysOnTheBoard", {{0, "203"}}, {0}, {}, {}, "0/0 1/25 2/25 7/25 8/25 14/25"},
    {"LineReachingALineFiresItLater", {{24, "201"}, {27, "202"}}, {24}, {}, {},
     "6/50 13/50 20/50 21/25 22/25 23/25 24/0 25/25 26/25 27/25 34/50 41/50 48/50"},
    {"TreasureBoxAndNewSpecialAreLeftAlone", {{24, "201"}, {22, "206"}, {26, "203"}}, {24}, {}, {26},
     "21/25 23/25 24/0 25/25 27/25"},
    {"ShieldedSpecialDoesNotFire", {{24, "2011"}}, {24}, {}, {}, "24/0"},
    {"ShieldedBlockInRangeIsMarked", {{24, "201"}, {25, "3001"}}, {24}, {}, {}, "21/25 22/25 23/25 24/0 25/25 26/25 27/25"},
    {"MinesChainAndBlast", {}, {1}, {1, 9, 17}, {},
     // each mine goes off from its record's delay at that moment: a blast it was caught in adds 0.3
     "0/30 1/0 2/60 3/60 7/30 8/60 9/30 10/90 11/90 15/60 16/90 17/60 18/90 23/90 24/90 25/90"},
    {"SpecialOnAMineFiresWithoutTheBlast", {{24, "201"}}, {24}, {24}, {}, "21/25 22/25 23/25 24/0 25/25 26/25 27/25"},
    {"LineSetsOffAMineInItsRange", {{24, "201"}}, {24}, {27}, {},
     "19/55 20/55 21/25 22/25 23/25 24/0 25/25 26/55 27/25 33/55 34/55"},
};

class Ranges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(Ranges, MarkTheirCells) {
    const RangeCase& c = GetParam();
    auto engine = MakeEngine(c.placed);
    engine->InitMatchedBlockDatas();
    // Mines and just-made flags must be in place before FireAll, since they decide what goes off
    // and what a range leaves alone.
    for (const int mine : c.mines) engine->gimmickDevices[static_cast<std::size_t>(mine)]->deviceType = DEVICE::MINE;
    for (const int made : c.justMade) engine->boardBlockDatas[static_cast<std::size_t>(made)]->isJustCreatedSpecialBlock = true;
    for (const int cell : c.marked) Mark(*engine, cell);
    EXPECT_EQ(FireAll(*engine), c.expected);
}

// The case name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Ranges, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Firing, DoubleBombTakesTheFiveByFiveWithoutCorners) {
    auto engine = MakeEngine({{24, "203"}});
    engine->InitMatchedBlockDatas();
    Mark(*engine, 24);
    // The flag sits on the match record and not on the board block, so it is set once Mark has
    // filled that record. The square covers columns 1 to 5 of rows 1 to 5; its corners 8, 12, 36
    // and 40 are missing from the expected text.
    engine->matchedBlockDatas[24]->boomX2 = true;
    EXPECT_EQ(FireAll(*engine),
              "9/25 10/25 11/25 15/25 16/25 17/25 18/25 19/25 22/25 23/25 24/0 25/25 26/25 29/25 30/25 31/25 32/25 33/25 "
              "37/25 38/25 39/25");
    // Cell 37 is column 2, row 5 and the bomb is column 3, row 3, which gives (2 - 3, 5 - 3) =
    // (-1, 2).
    EXPECT_EQ(engine->matchedBlockDatas[37]->impactMovingXY, (std::array<int, 2>{-1, 2}));
}

TEST(Firing, ThunderboltTakesTenCellsUnmarkedWhenDrawn) {
    auto engine = MakeEngine({{24, "204"}});
    engine->InitMatchedBlockDatas();
    Mark(*engine, 24);
    // One call instead of FireAll, so that the marks counted below are the bolt's own.
    EXPECT_TRUE(engine->MarkingMatchedSpecialBlocks(COLOR::RED));
    int hit = 0;
    for (const auto& r : engine->matchedBlockDatas) {
        if (r->IsEmpty() || r->boardIndex == 24) continue;
        ++hit;
        EXPECT_FLOAT_EQ(r->removeDelaySec, 1.35f);
        EXPECT_EQ(r->removeCause, TYPE::THUNDERBOLT);
        EXPECT_EQ(r->specialBlockoSourceIndex, 24);
    }
    EXPECT_EQ(hit, 10);
    // The bound 49 has two digits at 20 entries each, 40 for a draw. The number of draws varies,
    // because a cell that is already marked costs a draw without being a hit.
    EXPECT_EQ((engine->usedMapIndex + 1) % 40, 0);  // whole draws of GetRandomInt(49)
}

TEST(Firing, ThunderboltIntoAMostlyMarkedBoardDrawsAsGetRandomIntDoes) {
    // Reference: the bolt's rule written with the engine's own random integer.
    auto reference = [](GameBoardCoreLogic& engine) {
        // A drawn cell that is marked already is spent without counting. The search ends at ten
        // hits, or after 1000 draws when the board cannot supply ten.
        int hits = 0;
        for (int draws = 1;; ++draws) {
            const int t = engine.GetRandomInt(kCells);
            if (engine.matchedBlockDatas[static_cast<std::size_t>(t)]->IsEmpty()) {
                engine.MarkingBlockFromSpecialBlockRange(COLOR::RED, t, 24, TYPE::THUNDERBOLT, DEVICE::NONE, 0.0f);
                ++hits;
            }
            if (hits >= 10 || draws >= 1000) break;
        }
    };
    // The starts cover the wrap of the 1000-entry sequence: after 960 only 39 entries are left,
    // one short of a whole draw, and after 999 none.
    for (const int start : {-1, 0, 517, 960, 999}) {
        // With 3 or 0 unmarked cells ten hits are out of reach, so the bound of 1000 draws ends
        // the search; 12 leaves enough cells for ten.
        for (const int unmarked : {3, 12, 0}) {
            auto a = MakeEngine({}, Mode(), 900 + start);
            auto b = MakeEngine({}, Mode(), 900 + start);
            for (auto* engine : {a.get(), b.get()}) {
                engine->usedMapIndex = start;
                engine->InitMatchedBlockDatas();
                for (int i = unmarked; i < kCells; ++i) Mark(*engine, i);
            }
            a->MarkingThunderbolt(COLOR::RED, 24, COLOR::RED, 0.0f);
            reference(*b);
            // Equal positions show that both searches used the sequence alike, so draws made after
            // the bolt agree as well.
            EXPECT_EQ(a->usedMapIndex, b->usedMapIndex) << start << "/" << unmarked;
            for (int i = 0; i < kCells; ++i)
                EXPECT_EQ(a->matchedBlockDatas[static_cast<std::size_t>(i)]->IsEmpty(), b->matchedBlockDatas[static_cast<std::size_t>(i)]->IsEmpty());
        }
    }
}

TEST(Firing, ThunderboltOnABoardOfBoxesStopsAfterItsDraws) {
    auto engine = MakeEngine({});
    for (const auto& cell : engine->boardBlockDatas) cell->SetData("206");
    // The loop above turns every cell into a box, so the bolt has to be placed after it.
    engine->boardBlockDatas[24]->SetData("204");
    engine->InitMatchedBlockDatas();
    Mark(*engine, 24);
    // Boxes count as hits without being taken: ten draws of unmarked cells end the bolt.
    EXPECT_TRUE(engine->MarkingMatchedSpecialBlocks(COLOR::RED));
    // The records of the boxes stay empty, which leaves the bolt's own cell as the only mark.
    EXPECT_EQ(FireAll(*engine), "24/0");
    EXPECT_LE(engine->usedMapIndex + 1, 40 * 1000);
}

TEST(Firing, MineBlastedCellsDoNotSpreadButFiredOnesDo) {
    auto engine = MakeEngine({});
    engine->InitMatchedBlockDatas();
    engine->gimmickDevices[24]->deviceType = DEVICE::MINE;
    Mark(*engine, 24);
    FireAll(*engine);
    EXPECT_TRUE(engine->matchedBlockDatas[16]->isFichyBlock);
    EXPECT_FALSE(engine->matchedBlockDatas[24]->isFichyBlock);  // the mine's own marked record keeps its state
    // False, because the spread finds no unmarked cell. If a blasted cell such as 16 spread too,
    // its neighbour 9 would be marked and the list below would be longer.
    EXPECT_FALSE(engine->MarkingFichyBoosterBlocks());
    std::string spread;
    for (int i = 0; i < kCells; ++i)
        if (engine->matchedBlockDatas[static_cast<std::size_t>(i)]->isFichyBlock && !engine->matchedBlockDatas[static_cast<std::size_t>(i)]->IsEmpty())
            spread += std::to_string(i) + " ";
    // Only 24 spreads, and its neighbours are marked already.
    EXPECT_EQ(spread, "16 17 18 23 25 30 31 32 ");
}

// ---- refill colours ----

// Writes the sequence entries of the next tries of GetCorrectBlockColor: each try's percent draw
// (60 entries) and colour.
void ScriptTries(GameBoardCoreLogic& engine, const std::vector<std::pair<int, int>>& tries) {
    // Writing starts behind the last used entry and does not wrap, so all tries must fit before
    // the end of the sequence. usedMapIndex itself stays where it is.
    int at = engine.usedMapIndex + 1;
    for (const auto& [a, colour] : tries) {
        // The bound 100 has three digits, lowest first, at 20 entries each; one entry carries the
        // digit and nineteen hold 0. For a = 70 the digits are 0, 7, 0. As a / 10 is written as
        // one digit, a must be below 100.
        for (const int digit : {a % 10, a / 10, 0}) {
            for (int k = 0; k < 20; ++k) engine.mapData[static_cast<std::size_t>(at + k)] = k == 0 ? digit : 0;
            at += 20;
        }
        engine.mapData[static_cast<std::size_t>(at++)] = colour;
    }
}

TEST(RefillColour, SixColoursWithoutPercentsTakeTheFirstColour) {
    auto engine = MakeEngine({{31, "1"}, {17, "1"}, {23, "1"}, {25, "1"}});
    ScriptTries(*engine, {{0, 1}});
    // All four neighbours hold colour 1, yet 1 is taken: six colours without percents get 100 for
    // each side, and a draw from 0 to 99 stays below that, so no side is compared. The single try
    // uses entries 0 to 60.
    EXPECT_EQ(engine->GetCorrectBlockColor(24, false, 0), 1);
    EXPECT_EQ(engine->usedMapIndex, 60);
    EXPECT_EQ(engine->gameModeData->blockOverlapPercents, (std::vector<int>{100, 100, 100, 100}));
}

TEST(RefillColour, FiveColoursAvoidEveryNeighbourAndWrapAtTheSides) {
    // Cell 14 is in column 0: its left is cell 13, the end of the row below.
    auto engine = MakeEngine({{21, "1"}, {7, "2"}, {13, "3"}, {15, "5"}}, Mode({{"BLOCK", "5"}}));
    // The neighbours 21, 7, 13 and 15 hold 1, 2, 3 and 5, so the first four tries are refused one
    // by one and the fifth takes 4.
    ScriptTries(*engine, {{50, 1}, {50, 2}, {50, 3}, {50, 5}, {50, 4}});
    EXPECT_EQ(engine->GetCorrectBlockColor(14, false, 0), 4);
    EXPECT_EQ(engine->usedMapIndex, 5 * 61 - 1);
}

TEST(RefillColour, DirectionsNotComparedKeepTheirFlagWithinTheCall) {
    const GameModeData mode = Mode({{"BLOCK", "5"}, {"BLOCK_OVERLAB", "50,50,50,50"}});
    // a = 30 compares nothing: with no earlier try the colour is taken even beside its twin.
    auto first = MakeEngine({{31, "1"}}, mode);
    ScriptTries(*first, {{30, 1}});
    EXPECT_EQ(first->GetCorrectBlockColor(24, false, 0), 1);

    // a = 70 finds the up neighbour's colour; the next try compares nothing and stays refused;
    // the third compares again and takes a free colour.
    auto later = MakeEngine({{31, "1"}}, mode);
    ScriptTries(*later, {{70, 1}, {30, 5}, {80, 5}});
    EXPECT_EQ(later->GetCorrectBlockColor(24, false, 0), 5);
    // The index is 182. Had the second try been accepted, it would have stopped at 121 with the
    // same colour, so only the index tells the two apart.
    EXPECT_EQ(later->usedMapIndex, 3 * 61 - 1);
}

TEST(RefillColour, MixBlockWhenTheMixDrawGivesFiveAndNoSideColourIsNear) {
    const GameModeData mode = Mode({{"BLOCK", "5"}, {"GIMMICK_BLOCK", "RED_N_BLUE"}, {"G_BLOCK_ATTR", "1"}});
    auto write = [](GameBoardCoreLogic& engine, int a, int m, int colour) {
        int at = engine.usedMapIndex + 1;
        // In this mode a one-digit mix draw stands between the percent draw and the colour, so a
        // try takes 81 entries and not 61.
        for (const int digit : {a % 10, a / 10, 0, m}) {
            for (int k = 0; k < 20; ++k) engine.mapData[static_cast<std::size_t>(at + k)] = k == 0 ? digit : 0;
            at += 20;
        }
        engine.mapData[static_cast<std::size_t>(at)] = colour;
    };
    auto free = MakeEngine({}, mode);
    write(*free, 10, 5, 3);
    EXPECT_EQ(free->GetCorrectBlockColor(24, true, 0), GameBoardCoreLogic::MIX_BLOCK_COLOR);

    // Cell 17 touches 24, and its colour 4 rules the mix block out although the mix draw is 5, so
    // the drawn colour 5 is used.
    auto aboveBlue = MakeEngine({{17, "4"}}, mode);
    write(*aboveBlue, 10, 5, 5);
    EXPECT_EQ(aboveBlue->GetCorrectBlockColor(24, true, 0), 5);

    auto otherDraw = MakeEngine({}, mode);
    write(*otherDraw, 10, 4, 5);
    EXPECT_EQ(otherDraw->GetCorrectBlockColor(24, true, 0), 5);
}

TEST(RefillGimmicks, RandomSpecialSharesAreCumulative) {
    // The first number is the chance of a special at all: a = 29 passes, a = 30 does not. The
    // others add up to the limits 40, 70, 90 and 100 for b, so 39 is still HORIZONTAL, 40 is
    // VERTICAL, 70 BOMB and 90 THUNDERBOLT.
    const GameModeData mode = Mode({{"GIMMICK_BLOCK", "SPECIAL"}, {"G_BLOCK_ATTR", "30,40,30,20,10"}});
    const struct {
        int a;
        int b;
        TYPE expected;
    } cases[] = {{30, 0, TYPE::NORMAL},      {29, 39, TYPE::HORIZONTAL}, {29, 40, TYPE::VERTICAL},
                 {29, 69, TYPE::VERTICAL},   {0, 70, TYPE::BOMB},        {29, 89, TYPE::BOMB},
                 {29, 90, TYPE::THUNDERBOLT}, {29, 99, TYPE::THUNDERBOLT}};
    for (const auto& c : cases) {
        auto engine = MakeEngine({}, mode);
        ScriptRandomInts(*engine, 100, {c.a, c.b});
        EXPECT_EQ(engine->GetGameModeSpecial(), c.expected) << c.a << "," << c.b;
    }
    auto plain = MakeEngine({});
    EXPECT_EQ(plain->GetGameModeSpecial(), TYPE::NORMAL);
    EXPECT_EQ(plain->usedMapIndex, -1);  // no draw outside SPECIAL and FROZEN
}

TEST(RefillGimmicks, BonusPointsGrowByTheStep) {
    auto engine = MakeEngine({}, Mode({{"GIMMICK_BLOCK", "BONUS_POINT"}, {"G_BLOCK_ATTR", "3,50,10"}}));
    // Start and step are given in tenths of the result: 50 / 10 = 5, then 60 / 10 = 6 and 70 / 10
    // = 7. AddBonusPoint grows by the step of 10 with every call and so ends at 30.
    EXPECT_EQ(engine->NewBonusPoint(), 5);
    EXPECT_EQ(engine->NewBonusPoint(), 6);
    EXPECT_EQ(engine->NewBonusPoint(), 7);
    EXPECT_EQ(engine->gameModeData->AddBonusPoint, 30);
}

TEST(RefillGimmicks, BonusPointsGoOnlyToNewGreenBlocksUpToTheCount) {
    auto engine = MakeEngine({}, Mode({{"GIMMICK_BLOCK", "BONUS_POINT"}, {"G_BLOCK_ATTR", "2,50,10"}}));
    // Two are allowed and one is there, which leaves room for a single new one among the GREEN
    // cells 44 and 46.
    engine->boardBlockDatas[3]->bonusPoint = 9;  // one on the board already
    std::vector<std::shared_ptr<BlockEventData>> fresh;
    for (const int cell : {44, 45, 46}) {
        auto record = std::make_shared<BlockEventData>();
        record->refSourceBlockData = engine->boardBlockDatas[static_cast<std::size_t>(cell)];
        record->newBlockColor = cell == 45 ? COLOR::YELLOW : COLOR::GREEN;
        fresh.push_back(record);
    }
    ScriptRandomInts(*engine, 2, {1});  // GetRandomInt(2) takes the second GREEN one
    engine->GameModeBonusPoint(fresh);
    EXPECT_EQ(fresh[0]->bonusPoint, 0);
    EXPECT_EQ(fresh[2]->bonusPoint, 5);
    EXPECT_EQ(fresh[2]->changeSpecial, TYPE::BONUSPOINT);
    EXPECT_EQ(engine->boardBlockDatas[46]->blockType, TYPE::BONUSPOINT);
    EXPECT_EQ(engine->boardBlockDatas[46]->bonusPoint, 5);
}

TEST(RefillGimmicks, TreasureBoxesFillTheTopRowUpToTheirCount) {
    const GameModeData mode = Mode({{"GIMMICK_BLOCK", "TREASURE_BOX"}, {"G_BLOCK_ATTR", "2,15"}});
    auto engine = MakeEngine({{10, "206"}}, mode);
    engine->boardBlockDatas[44]->SetEmpty();
    engine->boardBlockDatas[46]->SetEmpty();
    // Two boxes are allowed and cell 10 holds one, so one of the two empty top cells is picked.
    // Which one depends on the draw, hence the check for either.
    const std::vector<int> boxes = engine->GetAvailableTreasureBoxIndexes(true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0] == 44 || boxes[0] == 46);
    EXPECT_TRUE(MakeEngine({{10, "206"}}, mode)->GetAvailableTreasureBoxIndexes(true).empty());
    // With false the top cells need not be empty: a full board without boxes still offers places
    // for both.
    EXPECT_EQ(MakeEngine({}, mode)->GetAvailableTreasureBoxIndexes(false).size(), 2u);
}

TEST(RefillGimmicks, MissingAttributesTurnTheGimmickOff) {
    // Only the count of 3 is given. Cell 44 is the one empty cell of the top row, so the list
    // holds just that cell. Without any attribute a bonus point is worth 0.
    auto engine = MakeEngine({}, Mode({{"GIMMICK_BLOCK", "TREASURE_BOX"}, {"G_BLOCK_ATTR", "3"}}));
    engine->boardBlockDatas[44]->SetEmpty();
    const std::vector<int> boxes = engine->GetAvailableTreasureBoxIndexes(true);
    EXPECT_EQ(boxes, (std::vector<int>{44}));
    auto bonus = MakeEngine({}, Mode({{"GIMMICK_BLOCK", "BONUS_POINT"}}));
    EXPECT_EQ(bonus->NewBonusPoint(), 0);
}

}  // namespace
}  // namespace BrindleCore
