/*
 * Tests how boosters choose a colour from the board and how they sweep, paint or spread colours.
 * The choice by mode is tested alone first; the boosters that take a mode then run with attribute
 * texts leading to it. Expected colours follow from the placed codes and the scripted draws
 * together, so a change to a board usually calls for new draws as well. Cells are saved before a
 * booster runs, because the call also plays the cascade and the board afterwards is no longer the
 * one the entries refer to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoosterActionTestSupport.h"

namespace BrindleCore {
namespace {

using namespace booster_test;  // NOLINT

TEST(BoosterColour, ModeTextsReadNamesAndNumbers) {
    struct Case {
        const char* text;
        int mode;
    };
    // Spaces around a name are dropped, but case matters and a trailing comma spoils it. A number
    // is taken as it stands, so 9 comes back although it names no mode. Unreadable text gives 0,
    // and in the Aroom cases such text plays as RANDOM.
    const Case cases[] = {{"FIRST", 1}, {"RND_EX_LAST", 5}, {" SECOND ", 2}, {"3", 3}, {"9", 9},
                          {"first", 0}, {"", 0},            {"LAST,", 0},   {"x", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(GameBoardCoreLogic::ParseBoosterModeAttr(c.text)), c.mode) << '"' << c.text << '"';
    }
}

// Counts come from the plain blocks other than RED and BLUE, in the order colours first occur.
TEST(BoosterColour, SelectBlockColorByMode) {
    const Codes g3p5y4 = {{0, "3"}, {1, "3"}, {2, "3"}, {3, "5"}, {4, "5"}, {5, "5"},
                          {6, "5"}, {7, "5"}, {8, "2"}, {9, "2"}, {10, "2"}, {11, "2"}};
    const Codes p5g3 = {{0, "5"}, {1, "5"}, {2, "5"}, {3, "5"}, {4, "5"}, {5, "3"}, {6, "3"}, {7, "3"}};
    const Codes greenLeads = {{0, "3"}, {1, "3"}, {2, "2"}, {3, "5"}};
    const Codes tie = {{0, "3"}, {1, "3"}, {2, "5"}, {3, "5"}};
    const Codes specialsNotCounted = {{0, "3"}, {1, "501"}, {2, "504"}, {3, "507"}, {4, "506"}, {5, "5001"}, {6, "5001"}};
    const Codes yellowLeast6 = {{0, "2"}, {1, "3"}, {2, "3"}, {3, "5"}, {4, "5"}, {5, "6"}, {6, "6"}, {7, "6"}};
    struct Case {
        const char* name;
        int colours;
        Codes placed;
        MODE mode;
        std::vector<int> draws;  // answers of the draws, if the mode draws
        COLOR expected;
    };
    // SECOND is the leader that the final one replaced, not the second largest count: with 3
    // GREEN, 5 PURPLE and 4 YELLOW, GREEN leads until PURPLE passes it, so GREEN is the answer
    // although YELLOW has more. If no leader was replaced, or nothing counts, the answer is
    // YELLOW. The RND_EX modes leave out the FIRST or LAST colour and draw among the rest: in
    // greenLeads GREEN is out, so 0 gives PURPLE and 1 YELLOW.
    const Case cases[] = {
        {"FIRST with only the sides' colours", 5, {}, MODE::FIRST, {}, COLOR::YELLOW},
        {"LAST with only the sides' colours", 5, {}, MODE::LAST, {}, COLOR::YELLOW},
        {"FIRST", 5, g3p5y4, MODE::FIRST, {}, COLOR::PURPLE},
        {"SECOND: the leader before the final one", 5, g3p5y4, MODE::SECOND, {}, COLOR::GREEN},
        {"SECOND when the first colour leads throughout", 5, p5g3, MODE::SECOND, {}, COLOR::YELLOW},
        {"LAST", 5, g3p5y4, MODE::LAST, {}, COLOR::GREEN},
        {"FIRST tie keeps the earlier colour", 5, tie, MODE::FIRST, {}, COLOR::GREEN},
        {"LAST tie keeps the earlier colour", 5, tie, MODE::LAST, {}, COLOR::GREEN},
        {"specials, boxes and bonus blocks are not counted, shielded plain ones are", 5, specialsNotCounted, MODE::FIRST, {},
         COLOR::PURPLE},
        {"RND_EX_FIRST, five colours, 1", 5, greenLeads, MODE::RND_EX_FIRST, {1}, COLOR::YELLOW},
        {"RND_EX_FIRST, five colours, 0", 5, greenLeads, MODE::RND_EX_FIRST, {0}, COLOR::PURPLE},
        {"RND_EX_LAST, six colours, 1", 6, yellowLeast6, MODE::RND_EX_LAST, {1}, COLOR::GREEN},
        {"RND_EX_LAST, six colours, 2", 6, yellowLeast6, MODE::RND_EX_LAST, {2}, COLOR::PURPLE},
        {"RND_EX_LAST, six colours, 0", 6, yellowLeast6, MODE::RND_EX_LAST, {0}, COLOR::SILVER},
        {"RANDOM, five colours, 0", 5, {}, MODE::RANDOM, {0}, COLOR::YELLOW},
        {"RANDOM, five colours, 1", 5, {}, MODE::RANDOM, {1}, COLOR::GREEN},
        {"RANDOM, five colours, 2", 5, {}, MODE::RANDOM, {2}, COLOR::PURPLE},
        {"RANDOM, six colours, 0", 6, {}, MODE::RANDOM, {0}, COLOR::SILVER},
        {"RANDOM, six colours, 3", 6, {}, MODE::RANDOM, {3}, COLOR::YELLOW},
        {"a number that names no mode", 5, g3p5y4, static_cast<MODE>(9), {}, COLOR::YELLOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything else RED and BLUE.
        auto e = MakeBoard(c.placed, {{"BLOCK", std::to_string(c.colours)}}, {1, 4, 1, 4});
        std::vector<Draw> draws;
        // The two sides' colours are never drawn, so five colours leave 3 and six leave 4; the
        // excluding modes drop one more, which leaves 2 or 3.
        const int bound = c.mode == MODE::RANDOM ? (c.colours == 5 ? 3 : 4) : (c.colours == 5 ? 2 : 3);
        for (const int d : c.draws) draws.push_back({bound, d});
        Script(*e, draws);
        EXPECT_EQ(e->SelectBlockColor(c.mode), c.expected);
        // The index starts at -1, hence the added 1. A draw uses up MAP_DIGIT_DRAWS places, and a
        // mode that does not draw must use none.
        EXPECT_EQ(e->usedMapIndex + 1, static_cast<int>(c.draws.size()) * GameBoardCoreLogic::MAP_DIGIT_DRAWS);
    }
}

// Each entry as "start>end".
std::vector<std::string> Moves(const BlockEvent& e) {
    std::vector<std::string> out;
    for (const auto& r : e.blockEventDatas) out.push_back(std::to_string(r->movingStartIndex) + ">" + std::to_string(r->movingEndIndex));
    return out;
}

// Rows 0 and 2 hold GREEN blocks (drawn as the target) among others, row 1 holds one already at
// its right end; the background holds no GREEN.
TEST(BoosterColour, AroomSweepsTheTargetColourToTheRightKeepingTheOthersInOrder) {
    const Codes rows = {{0, "3"},  {1, "2"},   {2, "206"}, {3, "3"}, {4, "5"}, {5, "3"}, {6, "2"},
                        {13, "3"}, {14, "3"}, {15, "105"}};
    struct Case {
        const char* name;
        Codes placed;
        const char* attr;
        std::vector<std::string> moves;
    };
    // Row 0 has GREEN in 0, 3 and 5. The others close up first, 1, 2, 4 and 6 into 0 to 3, and the
    // GREEN ones follow in their old order into 4, 5 and 6; the box in 2 moves like the rest. In
    // row 2 only 14 is GREEN, so it goes to 20 and the other six shift by one. Row 1 is in place
    // already and gives no entries.
    const std::vector<std::string> swept = {"1>0",   "2>1",   "4>2",   "6>3",   "0>4",   "3>5",  "5>6",
                                            "15>14", "16>15", "17>16", "18>17", "19>18", "20>19", "14>20"};
    const Case cases[] = {
        {"empty attribute", rows, "", swept},
        {"RANDOM by name", rows, "RANDOM", swept},
        {"text that is no mode", rows, "SIDEWAYS", swept},
        {"no block of the target colour", {}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeBoard(c.placed, {{"BLOCK", "6"}}, {2, 5, 6, 4});
        Script(*e, {{4, 1}});  // RANDOM with six colours: 1 is GREEN
        // These pointers share the cells with the engine, so later changes show through them; the
        // colours are therefore copied as values.
        std::vector<std::shared_ptr<BoardBlockData>> before(e->boardBlockDatas.begin(), e->boardBlockDatas.end());
        std::vector<COLOR> colours;
        for (const auto& cell : before) colours.push_back(cell->blockColor);
        e->Aroom(COLOR::BLUE, c.attr);

        const BlockEvent& action = *e->blockEvents[0];
        EXPECT_EQ(action.aroomTargetColor, COLOR::GREEN);
        EXPECT_EQ(Moves(action), c.moves);
        for (const auto& r : action.blockEventDatas) {
            const auto from = static_cast<std::size_t>(r->movingStartIndex);
            EXPECT_EQ(r->refSourceBlockData, before[from]);
            EXPECT_EQ(r->boardIndex, r->movingEndIndex);
            EXPECT_EQ(r->blockColor, colours[from]);
            EXPECT_FALSE(r->isRemoved);
        }
        ASSERT_GE(e->blockEvents.size(), 3u);  // the cascade runs in any case
    }
}

// A board of special blocks but for a few plain cells: GREEN 0 and 1, YELLOW 10, RED 20 (the
// opponent), BLUE 30 (the side on turn), a shielded PURPLE 40. FIRST is GREEN.
Codes FairitaBoard() {
    // Each cell gets a special block first, and the plain codes are appended for cells already in
    // the list. The later code has to win, so the plain ones must stay last.
    Codes placed;
    static constexpr const char* kSpecials[] = {"201", "302", "501", "602"};
    for (int i = 0; i < kCells; ++i) placed.push_back({i, kSpecials[(i % 7 + i / 7) % 4]});
    for (const auto& p : Codes{{0, "3"}, {1, "3"}, {10, "2"}, {20, "1"}, {30, "4"}, {40, "5001"}}) placed.push_back(p);
    return placed;
}

TEST(BoosterColour, FairitaPaintsSurvivorsOfRandomRemovals) {
    struct Case {
        const char* name;
        const char* attr;
        // Strikes in order, with the bound falling by one each time; RANDOM puts its own draw of 4
        // in front. With YELLOW drawn, the candidates are 0, 1, 20 and 40: answer 3 strikes 40,
        // then 0 strikes cell 0 and 0 again strikes cell 1, leaving 20.
        std::vector<Draw> draws;
        std::vector<int> painted;
        COLOR target;
    };
    // Candidates are plain blocks that have neither the target colour nor the colour of the side
    // on turn: 10, 20 and 40 for GREEN. Random ones are struck off until the asked number is left.
    // For "FIRST,1" answer 0 strikes 10, answer 1 then strikes 40, and 20 is painted.
    const Case cases[] = {
        {"more asked than qualify", "FIRST,4", {}, {10, 20, 40}, COLOR::GREEN},
        {"one left after two removals", "FIRST,1", {{3, 0}, {2, 1}}, {20}, COLOR::GREEN},
        {"mode by number", "1,2", {{3, 1}}, {10, 40}, COLOR::GREEN},
        {"count that does not read paints nothing", "FIRST,x", {{3, 0}, {2, 0}}, {}, COLOR::GREEN},
        {"one field keeps RANDOM and 1", "FIRST", {{4, 3}, {4, 3}, {3, 0}, {2, 0}}, {20}, COLOR::YELLOW},
        {"empty keeps RANDOM and 1", "", {{4, 2}, {4, 0}, {3, 0}, {2, 0}}, {20}, COLOR::PURPLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeBoard(FairitaBoard());
        Script(*e, c.draws);
        std::vector<std::shared_ptr<BoardBlockData>> before(e->boardBlockDatas.begin(), e->boardBlockDatas.end());
        e->Fairita(COLOR::BLUE, c.attr);

        const BlockEvent& action = *e->blockEvents[0];
        EXPECT_EQ(EntryCells(action), c.painted);
        for (const auto& r : action.blockEventDatas) {
            EXPECT_EQ(r->refSourceBlockData, before[static_cast<std::size_t>(r->boardIndex)]);
            EXPECT_EQ(r->blockColor, c.target);
            EXPECT_EQ(r->blockType, TYPE::NORMAL);
            // Cell 40 starts with a shield, so painting has to take it off.
            EXPECT_EQ(r->shieldCount, 0);
            EXPECT_EQ(r->specialBlockInstantTurn, "0");
            EXPECT_FALSE(r->isRemoved);
        }
    }
}

// Rows (columns 1 and 5 are the edge cells, 2 to 4 the targets), background YELLOW, GREEN,
// PURPLE, SILVER by (column + row) mod 4:
//   0: GREEN | Y P G | PURPLE          4: PURPLE with bonus points | P S Y | G
//   1: box | Y G(bonus) S | PURPLE      5: YELLOW | S mix G | SILVER
//   2: box | Y G P | box                6: PURPLE | Y G P | YELLOW
//   3: mix | G P(shielded) S | YELLOW
Codes CrooogeBoard() {
    // The codes carry no bonus points; the test sets those of cells 10 and 29 itself.
    return {{1, "3"},   {2, "2"},  {3, "5"},  {4, "3"},  {5, "5"},  {8, "206"},  {9, "2"},  {10, "3"}, {11, "6"},
            {12, "5"},  {15, "206"}, {19, "306"}, {22, "105"}, {24, "5001"}, {26, "2"}, {29, "5"}, {36, "2"},
            {38, "105"}, {40, "6"}, {43, "5"}, {47, "2"}};
}

TEST(BoosterColour, CrooogeSpreadsEdgeColoursOverTheMiddleColumns) {
    // Draws per row: the side (when neither edge is a box) and the percent draw. Row 5 takes its
    // right edge; row 2 (both edges boxes) draws once and changes nothing.
    const std::vector<Draw> spreadDraws = {{2, 1}, {100, 50}, {100, 50}, {100, 7},  {2, 1}, {100, 99}, {2, 1},
                                           {100, 0}, {2, 0},  {100, 0},  {2, 1},    {100, 0}};
    // Side answer 1 means the left edge, 0 the right. The target next to that side takes the
    // source colour, and another target that already had this colour is redrawn until it differs.
    // In row 0 the source is GREEN, so cell 4 is redrawn: 3 is GREEN and is turned down twice,
    // then 5 gives PURPLE. In row 6 cell 46 turns down 5 and takes 4, BLUE.
    const std::vector<Draw> oneCellDraws = {{2, 1},  {100, 0}, Raw(3), Raw(3), Raw(5), {100, 0}, {100, 0}, {2, 1},
                                            {100, 0}, {2, 1},  {100, 0}, {2, 0},  {100, 0}, Raw(2), {2, 1}, {100, 0},
                                            Raw(5),  Raw(4)};
    using C = COLOR;
    // Three targets to a row, in row order. Cell 38 reads RED because its mix block turns plain
    // even when no colour spreads.
    const std::vector<C> unchanged = {C::YELLOW, C::PURPLE, C::GREEN,  C::YELLOW, C::GREEN,  C::SILVER, C::YELLOW,
                                      C::GREEN,  C::PURPLE, C::GREEN,  C::PURPLE, C::SILVER, C::PURPLE, C::SILVER,
                                      C::YELLOW, C::SILVER, C::RED,    C::GREEN,  C::YELLOW, C::GREEN,  C::PURPLE};
    // In row 1 the left edge is a box, so PURPLE comes from the right, and 10 stays GREEN because
    // it holds bonus points. Row 3 draws its left edge, a mix block, which counts as the mover's
    // BLUE. Row 4 draws left too, but that edge holds bonus points, so the GREEN of the right edge
    // is used.
    const std::vector<C> spread = {C::GREEN,  C::GREEN,  C::GREEN,  C::PURPLE, C::GREEN,  C::PURPLE, C::YELLOW,
                                   C::GREEN,  C::PURPLE, C::BLUE,   C::BLUE,   C::BLUE,   C::GREEN,  C::GREEN,
                                   C::GREEN,  C::SILVER, C::SILVER, C::SILVER, C::PURPLE, C::PURPLE, C::PURPLE};
    // Place and colour can come from different sides: row 4 draws left, so cell 30 changes, but it
    // takes GREEN from the right edge.
    const std::vector<C> oneCell = {C::GREEN,  C::PURPLE, C::PURPLE, C::YELLOW, C::GREEN,  C::PURPLE, C::YELLOW,
                                    C::GREEN,  C::PURPLE, C::BLUE,   C::PURPLE, C::SILVER, C::GREEN,  C::SILVER,
                                    C::YELLOW, C::YELLOW, C::RED,    C::SILVER, C::PURPLE, C::GREEN,  C::BLUE};
    struct Case {
        const char* name;
        const char* attr;
        std::vector<Draw> draws;
        std::vector<C> colours;
        float delay;
    };
    // The first field is the percentage for a whole row, the third for a single cell, and what is
    // left of the hundred changes nothing. At 100 even the draw 99 takes the row; at 0/0/0 not
    // even the draw 0 does.
    const Case cases[] = {
        {"100/0/0: whole rows take the source colour", "100,0,0", spreadDraws, spread, 6.49f},
        {"fewer fields read 0", "100", spreadDraws, spread, 6.49f},
        {"fields past the third are not used", "100,0,0,55", spreadDraws, spread, 6.49f},
        {"0/0/0: nothing changes, mix blocks turn plain", "0,0,0", spreadDraws, unchanged, 6.09f},
        {"empty text reads 0/0/0", "", spreadDraws, unchanged, 6.09f},
        {"0/0/100: one cell, the rest redrawn off the source colour", "0,0,100", oneCellDraws, oneCell, 6.49f},
    };
    // Columns 2 to 4 of each row. The event has an entry for all 21 cells, also for those that
    // keep their colour.
    static constexpr int kTargets[] = {2, 3, 4, 9, 10, 11, 16, 17, 18, 23, 24, 25, 30, 31, 32, 37, 38, 39, 44, 45, 46};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeBoard(CrooogeBoard());
        e->boardBlockDatas[10]->bonusPoint = 4;
        e->boardBlockDatas[29]->bonusPoint = 2;
        Script(*e, c.draws);
        std::vector<std::shared_ptr<BoardBlockData>> before(e->boardBlockDatas.begin(), e->boardBlockDatas.end());
        e->Croooge(COLOR::BLUE, c.attr);

        const BlockEvent& action = *e->blockEvents[0];
        EXPECT_FLOAT_EQ(action.totalAnimationDelaySec, c.delay);
        ASSERT_EQ(action.blockEventDatas.size(), 21u);
        for (std::size_t k = 0; k < 21; ++k) {
            const BlockEventData& r = *action.blockEventDatas[k];
            SCOPED_TRACE("cell " + std::to_string(kTargets[k]));
            EXPECT_EQ(r.boardIndex, kTargets[k]);
            EXPECT_EQ(r.refSourceBlockData, before[static_cast<std::size_t>(kTargets[k])]);
            EXPECT_EQ(r.blockColor, c.colours[k]);
            EXPECT_EQ(r.blockType, TYPE::NORMAL);  // the mix block in 38 too
            EXPECT_EQ(r.shieldCount, kTargets[k] == 24 ? 1 : 0);
            EXPECT_EQ(r.bonusPoint, kTargets[k] == 10 ? 4 : 0);
            EXPECT_FALSE(r.isRemoved);
        }
    }
}

TEST(BoosterColour, PuppikerMakesThreeSpecialsTaggedForItsSide) {
    // The tag follows the flag and not the colour: RED moves both times.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first);
        auto e = MakeBoard({});
        e->Puppiker(COLOR::RED, first);
        const BlockEvent& action = *e->blockEvents[0];
        EXPECT_EQ(action.specialAction, SA::SKL04_BLUE_PAINT);
        ASSERT_EQ(action.blockEventDatas.size(), 3u);
        for (const auto& r : action.blockEventDatas) EXPECT_EQ(r->specialBlockInstantTurn, first ? "F" : "S");
    }
}

}  // namespace
}  // namespace BrindleCore
