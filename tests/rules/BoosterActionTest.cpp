/*
 * Runs boosters on a seven by seven board and checks which cells they touch, what their event
 * records and how draws steer them. A test builds a board, may fix the coming draws with Script,
 * calls one booster and reads blockEvents: index 0 is the booster's own event, index 2 the first
 * pass of the resolution. Board and script must be ready before the call, since it returns only
 * after the resolution is logged. The computer player's choice of a Proferret cell is tested
 * apart, with a generator the caller passes in.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoosterActionTestSupport.h"

namespace BrindleCore {
namespace {

using namespace booster_test;  // NOLINT

// Every booster writes its own SPECIAL_ACTION event with its delay, then an empty
// CHANGE_BLOCK_STATE event and the resolution; sets the extra-move lock; tops up the bonus spots.
TEST(BoosterAction, FrameEventsDelaysLockAndBonusSpots) {
    using Action = std::function<void(GameBoardCoreLogic&)>;
    struct Case {
        const char* name;
        Action run;
        SA kind;
        float delay;
    };
    // The lambdas bind the attribute or cell, so one loop can run them all. Croooge's delay is not
    // fixed: 6.09 here, but 6.49 in the colour tests where colours spread.
    const Case cases[] = {
        {"BoomPanda", [](GameBoardCoreLogic& e) { e.BoomPanda(COLOR::BLUE); }, SA::BST01_PANDA, 2.5f},
        {"Hipporun", [](GameBoardCoreLogic& e) { e.Hipporun(COLOR::BLUE); }, SA::BST06_HIPPORUN, 1.48f},
        {"Proferret", [](GameBoardCoreLogic& e) { e.Proferret(COLOR::BLUE, 24); }, SA::BST11_PROFERRET, 1.1f},
        {"Sushiv", [](GameBoardCoreLogic& e) { e.Sushiv(COLOR::BLUE, "3,3,2"); }, SA::BST12_SUSHIV, 1.85f},
        {"Aroom", [](GameBoardCoreLogic& e) { e.Aroom(COLOR::BLUE, "FIRST"); }, SA::BST04_AROOM, 1.65f},
        {"Fairita", [](GameBoardCoreLogic& e) { e.Fairita(COLOR::BLUE, "LAST,3"); }, SA::BST10_FAIRITA, 3.13f},
        {"Croooge", [](GameBoardCoreLogic& e) { e.Croooge(COLOR::BLUE, "30,30,30"); }, SA::BST09_KROOOGE, 6.09f},
        {"Drpus", [](GameBoardCoreLogic& e) { e.Drpus(COLOR::BLUE, "2"); }, SA::BST07_DRPUS, 4.25f},
        {"Puppiker", [](GameBoardCoreLogic& e) { e.Puppiker(COLOR::BLUE, true); }, SA::SKL04_BLUE_PAINT, 1.28f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeBoard({});
        e->isLock_ExtraMove = false;
        e->bonusSpotBasePoint = 3;
        e->gimmickDevices[45]->deviceType = DEVICE::BONUS_SPOT;  // paid out, waiting for its points

        c.run(*e);

        // A fatal check inside the helper only leaves the helper; the wrapper ends the test too,
        // before later checks read a log of the wrong shape.
        ASSERT_NO_FATAL_FAILURE(ExpectActionFrame(*e, c.kind, c.delay));
        EXPECT_TRUE(e->isLock_ExtraMove);
        EXPECT_EQ(e->gimmickDevices[45]->point, 3);
        for (const auto& cell : e->boardBlockDatas) EXPECT_FALSE(cell->IsEmpty());
    }
}

TEST(BoosterAction, RefusesCellsOffTheBoardAndEnginesWithoutOne) {
    auto e = MakeBoard({});
    // Cells run from 0 to 48, so 49 and -1 are the nearest bad indexes. DrpusSwapBlock gets one
    // good and one bad index: both have to be checked before either block moves.
    const std::string before = e->GetSnapshot();
    EXPECT_THROW(e->Proferret(COLOR::BLUE, 49), BoardActionRefused);
    EXPECT_THROW(e->Proferret(COLOR::BLUE, -1), BoardActionRefused);
    EXPECT_THROW(e->DrpusSwapBlock(48, 49), BoardActionRefused);
    EXPECT_TRUE(e->blockEvents.empty());
    EXPECT_EQ(e->GetSnapshot(), before);

    // Init alone puts no cells on the board, and the boosters must refuse that before they log an
    // event.
    GameBoardCoreLogic bare;
    bare.Init(1, GameModeData(GameModeData::OptionTable{{"BLOCK", "5"}}));
    EXPECT_THROW(bare.BoomPanda(COLOR::RED), BoardActionRefused);
    EXPECT_THROW(bare.Sushiv(COLOR::RED, "3,3,2"), BoardActionRefused);
    EXPECT_THROW(bare.Croooge(COLOR::RED, "100,0,0"), BoardActionRefused);
    EXPECT_THROW(bare.Drpus(COLOR::RED, "1"), BoardActionRefused);
    EXPECT_TRUE(bare.blockEvents.empty());
}

TEST(BoosterAction, BoomPandaMarksAPlusAroundADrawnInnerCentre) {
    struct Case {
        const char* name;
        int a, b;  // the two draws: centre column a + 1, row b + 1
        Codes placed;
        std::vector<int> removed;
        bool centreEmpty;
    };
    // Draws 0 and 4 are the ends of a range of five and give centres 8 and 40, so the centre stays
    // in columns and rows 1 to 5 and the whole plus fits the board. In the third case draws 2 and
    // 1 give column 3, row 2, cell 17; the boxes in 17 and 16 stay, so 10, 18 and 24 go.
    const Case cases[] = {
        {"lowest centre", 0, 0, {}, {1, 7, 8, 9, 15}, false},
        {"highest centre", 4, 4, {}, {33, 39, 40, 41, 47}, false},
        {"treasure boxes stay, the centre's entry stays", 2, 1, {{17, "306"}, {16, "206"}}, {10, 18, 24}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeBoard(c.placed);
        Script(*e, {{5, c.a}, {5, c.b}});
        const int centre = (c.a + 1) + 7 * (c.b + 1);
        // Held from before the call, since the cascade may put another block in this cell.
        const auto centreCell = e->boardBlockDatas[centre];
        e->BoomPanda(COLOR::BLUE);

        const BlockEvent& action = *e->blockEvents[0];
        ASSERT_EQ(action.blockEventDatas.size(), 1u);
        const BlockEventData& entry = *action.blockEventDatas[0];
        EXPECT_EQ(entry.boardIndex, centre);
        EXPECT_EQ(entry.refSourceBlockData, centreCell);
        EXPECT_EQ(entry.IsEmpty(), c.centreEmpty);
        EXPECT_EQ(FirstPassRemovals(*e), c.removed);
    }
}

TEST(BoosterAction, HipporunClearsTheMiddleColumnBottomUp) {
    auto e = MakeBoard({{17, "306"}});
    e->Hipporun(COLOR::BLUE);

    EXPECT_TRUE(e->blockEvents[0]->blockEventDatas.empty());
    const BlockEvent& pass = *e->blockEvents[2];
    std::vector<int> cells;
    for (const auto& r : pass.blockEventDatas) {
        cells.push_back(r->boardIndex);
        EXPECT_TRUE(r->isRemoved);
        // The delay grows with the row: cell 3 in row 0 goes at 0.3, cell 45 in row 6 at 0.6. The
        // box in 17 is skipped, yet the cells after it keep the delay of their own row.
        EXPECT_FLOAT_EQ(r->removeDelaySec, 0.3f + 0.05f * static_cast<float>(r->boardIndex / 7)) << r->boardIndex;
    }
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (std::vector<int>{3, 10, 24, 31, 38, 45}));
}

TEST(BoosterAction, ProferretListsTheCellItsRowItsColumnAndItsDiagonalNeighbours) {
    struct Case {
        const char* name;
        int cell;
        Codes placed;
        std::vector<int> entries;
    };
    // The order of entries is fixed: the chosen cell, the rest of its row, the rest of its column,
    // then the diagonal neighbours, each group by rising index. For cell 3 that is 3, then 0 to 6
    // without 3, then 10 to 45, then 9 and 11. A box drops out without changing the order of the
    // others.
    const Case cases[] = {
        {"corner: one diagonal neighbour", 0, {}, {0, 1, 2, 3, 4, 5, 6, 7, 14, 21, 28, 35, 42, 8}},
        {"edge: two", 3, {}, {3, 0, 1, 2, 4, 5, 6, 10, 17, 24, 31, 38, 45, 9, 11}},
        {"centre: four", 24, {}, {24, 21, 22, 23, 25, 26, 27, 3, 10, 17, 31, 38, 45, 16, 18, 30, 32}},
        {"treasure boxes are left out", 48, {{45, "306"}, {41, "206"}, {40, "406"}}, {48, 42, 43, 44, 46, 47, 6, 13, 20, 27, 34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeBoard(c.placed);
        e->Proferret(COLOR::BLUE, c.cell);
        EXPECT_EQ(EntryCells(*e->blockEvents[0]), c.entries);
        std::vector<int> sorted = c.entries;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(FirstPassRemovals(*e), sorted);
    }
}

// Entries of a Sushiv event as "cell" with the diagonal marker appended on each diagonal's first.
std::vector<std::string> Diagonals(const BlockEvent& e) {
    // Value 1 opens a diagonal that runs by -8 towards column 0, such as 41, 33, 25; value -1
    // opens one that runs by -6 towards column 6, such as 35, 29, 23. Another nonzero value
    // becomes "?", which no expected list contains.
    std::vector<std::string> out;
    for (const auto& r : e.blockEventDatas) {
        std::string text = std::to_string(r->boardIndex);
        if (r->movingStartIndex == 1) text += "<";
        if (r->movingStartIndex == -1) text += ">";
        if (r->movingStartIndex != 0 && r->movingStartIndex != 1 && r->movingStartIndex != -1) text += "?";
        out.push_back(text);
    }
    return out;
}

TEST(BoosterAction, SushivCutsDrawnDiagonalsAlternately) {
    struct Case {
        const char* name;
        const char* attr;
        int bound;               // the size of the first start list
        std::vector<int> draws;  // list positions, in draw order
        Codes placed;
        std::vector<std::string> entries;
    };
    // The attribute holds a count for each direction and a minimum for the starts. With minimum 2
    // each list has nine starts, the first from 44 to 41, the second from 42 to 35. The directions
    // take turns and a taken start leaves its list: answers 8, 8, 0, 0, 6, 6 pick 41, 35, 44, 42,
    // 34 and 28. By then the lists are down to seven, so 6 is the last position.
    const Case cases[] = {
        {"3,3,2: positions leave their lists", "3,3,2", 9, {8, 8, 0, 0, 6, 6}, {},
         {"41<", "33", "25", "17", "9", "1",  "35>", "29", "23", "17", "11", "5", "44<", "36", "28",
          "42>", "36", "30", "24", "18", "12", "6", "34<", "26", "18", "10", "2", "28>", "22", "16", "10", "4"}},
        {"treasure box first on a diagonal moves the marker on", "1,1,2", 9, {0, 0}, {{44, "306"}},
         {"36<", "28", "42>", "36", "30", "24", "18", "12", "6"}},
        {"a negative minimum adds starts off the board that mark nothing", "1,1,-1", 15, {0, 0}, {},
         {"42>", "36", "30", "24", "18", "12", "6"}},
        {"a minimum above 6 leaves no start", "3,3,7", 0, {}, {}, {}},
        {"counts above the starts take every start", "1,12,6", 1, {}, {},
         {"48<", "40", "32", "24", "16", "8", "0", "42>", "36", "30", "24", "18", "12", "6"}},
        {"no diagonals", "0,0,2", 9, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeBoard(c.placed);
        std::vector<Draw> draws;
        for (const int d : c.draws) draws.push_back({c.bound, d});
        Script(*e, draws);
        e->Sushiv(COLOR::BLUE, c.attr);
        EXPECT_EQ(Diagonals(*e->blockEvents[0]), c.entries);
        // Diagonals of opposite direction can cross, as those from 44 and 42 do in 36, and the
        // event then lists the cell twice. It is removed once, so repeats go before the
        // comparison.
        std::vector<int> marked;
        for (const auto& r : e->blockEvents[0]->blockEventDatas) marked.push_back(r->boardIndex);
        std::sort(marked.begin(), marked.end());
        marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
        EXPECT_EQ(FirstPassRemovals(*e), marked);
    }
}

// Without three fields the defaults 3, 3, 2 apply: the same board and log as "3,3,2".
TEST(BoosterAction, SushivAttributesWithoutThreeFieldsKeepTheDefaults) {
    auto reference = MakeBoard({});
    reference->Sushiv(COLOR::RED, "3,3,2");
    // Four fields are turned down as a whole, not cut to the first three: "4,4,2,1" must not act
    // as 4,4,2.
    for (const char* attr : {"", "3,3", "4,4,2,1", "5"}) {
        SCOPED_TRACE(attr);
        auto e = MakeBoard({});
        e->Sushiv(COLOR::RED, attr);
        EXPECT_EQ(LogText(*e), LogText(*reference));
        EXPECT_EQ(e->GetSnapshot(), reference->GetSnapshot());
    }
}

class TutorialHooks : public GameBoardHooks {
public:
    TutorialHooks(bool tutorial, bool myTurn) : tutorial_(tutorial), myTurn_(myTurn) {}
    bool IsTutorialing() const override { return tutorial_; }
    bool IsMyTurn() const override { return myTurn_; }

private:
    bool tutorial_;
    bool myTurn_;
};

// In the tutorial on the local side's turn the scripted positions replace the draws, which are
// still made: the engine ends exactly like one whose draws gave those positions.
TEST(BoosterAction, SushivTutorialUsesTheScriptedPositionsWhileTheSequenceAdvances) {
    struct Case {
        const char* name;
        bool tutorial, myTurn;
        bool scripted;
    };
    const Case cases[] = {
        {"tutorial, local side", true, true, true},
        {"tutorial, opponent's turn", true, false, false},
        {"no tutorial", false, true, false},
    };
    const std::vector<int> script = {6, 6, 5, 2, 5, 6};
    const std::vector<int> drawn = {0, 3, 1, 7, 0, 4};
    auto toDraws = [](const std::vector<int>& v) {
        std::vector<Draw> d;
        for (const int x : v) d.push_back({9, x});
        return d;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeBoard({});
        e->SetHooks(std::make_shared<TutorialHooks>(c.tutorial, c.myTurn));
        Script(*e, toDraws(drawn));
        e->Sushiv(COLOR::BLUE, "3,3,2");

        auto expected = MakeBoard({});
        Script(*expected, toDraws(c.scripted ? script : drawn));
        expected->Sushiv(COLOR::BLUE, "3,3,2");

        EXPECT_EQ(LogText(*e), LogText(*expected));
        // Equal indexes show that the tutorial run used up its draws although it ignored their
        // values; otherwise each later draw would come from another place in the sequence.
        EXPECT_EQ(e->usedMapIndex, expected->usedMapIndex);
        for (int i = 0; i < kCells; ++i) EXPECT_EQ(e->boardBlockDatas[i]->GetValue(), expected->boardBlockDatas[i]->GetValue());
    }
}

// The caller's generator, answering scripted values and recording what it was asked.
struct FakeRand {
    std::vector<int> answers;
    std::vector<std::pair<int, int>> asked;
    // The returned function points back to this object, so the object must outlive it and stay
    // where it is. A call is recorded first, which makes its number the index into answers; one
    // call too many makes at() throw. The range includes lo and excludes hi.
    GameBoardFinder::RandomDraw Draw() {
        return [this](int lo, int hi) {
            asked.emplace_back(lo, hi);
            const int v = answers.at(asked.size() - 1);
            EXPECT_TRUE(v >= lo && v < hi) << v << " outside " << lo << ".." << hi;
            return v;
        };
    }
};

TEST(BoosterAction, ProferretAiIndexAimsAtSpecialsAndDevices) {
    struct Case {
        const char* name;
        Codes placed;
        std::vector<int> mines;
        std::vector<int> answers;
        std::vector<std::pair<int, int>> asked;
        int result;
    };
    // Without a target, two draws give column and row and a third picks from that single cell. The
    // mine in 9 has diagonal neighbours 1, 3, 15 and 17; 1 and 3 lie in row 0 and give way, so
    // answer 1 takes 17. Thunderbolts in 8 and 40 are both reached from 12 and 36, where the row
    // of one meets the column of the other.
    const Case cases[] = {
        {"no target: a random inner cell, column first", {}, {}, {2, 4, 0}, {{1, 6}, {1, 6}, {0, 1}}, 2 + 7 * 4},
        {"a bomb in a corner: a random inner cell", {{48, "203"}}, {}, {5, 1, 0}, {{1, 6}, {1, 6}, {0, 1}}, 5 + 7 * 1},
        {"a line special in the middle: its diagonal neighbours", {{24, "201"}}, {}, {2}, {{0, 4}}, 30},
        {"a line special in a corner: the one inner diagonal", {{0, "202"}}, {}, {0}, {{0, 1}}, 8},
        {"a mine away from the corners counts as a target", {}, {9}, {1}, {{0, 2}}, 17},
        {"two thunderbolts: the cells both reach", {{8, "204"}, {40, "504"}}, {}, {1}, {{0, 2}}, 36},
        {"candidates in column 0 or row 0 give way to others",
         {{3, "202"}, {45, "302"}},
         {},
         {8},
         {{0, 9}},
         39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeBoard(c.placed);
        for (const int m : c.mines) e->gimmickDevices[m]->deviceType = DEVICE::MINE;
        const std::string before = e->GetSnapshot();
        FakeRand rand{c.answers, {}};
        EXPECT_EQ(e->GetProferretAiIndex(rand.Draw()), c.result);
        EXPECT_EQ(rand.asked, c.asked);
        EXPECT_EQ(e->GetSnapshot(), before);
        EXPECT_EQ(e->usedMapIndex, -1);  // the engine's own sequence is not touched
    }
}

}  // namespace
}  // namespace BrindleCore
