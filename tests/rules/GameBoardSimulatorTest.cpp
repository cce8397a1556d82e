#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rules/GameBoardSimulator.h"

namespace BrindleCore {
namespace {

using COLOR = BoardBlockData::BLOCK_COLOR;
using ACT = SimulationReport::SIMUL_ACTION;
using Placed = std::vector<std::pair<int, const char*>>;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;

GameModeData Mode(GameModeData::OptionTable options = {}) {
    options.emplace_back("BLOCK", "6");
    return GameModeData(options);
}

// The snapshot of a six-colour board on a background without lines or swaps (YELLOW, GREEN,
// PURPLE, SILVER by (column + row) mod 4), with the test's blocks (block codes) on top.
std::string Snapshot(const Placed& placed, const GameModeData& mode = Mode()) {
    static constexpr int kBackground[] = {2, 3, 5, 6};
    GameBoardCoreLogic engine;
    engine.Init(31, mode);
    for (int i = 0; i < kCells; ++i) {
        auto cell = std::make_shared<BoardBlockData>();
        cell->SetData(kBackground[(i % 7 + i / 7) % 4], 0, 0);
        cell->SetPosition(i);
        engine.boardBlockDatas[static_cast<std::size_t>(i)] = cell;
    }
    for (const auto& [index, code] : placed) engine.boardBlockDatas[static_cast<std::size_t>(index)]->SetData(std::string_view(code));
    return engine.GetSnapshot();
}

// RED 6, 13 and 27: the swap 27 -> 20 stays legal after every other trial, so no automatic shuffle
// rearranges the board the reports describe.
const Placed kKeepsASwap{{6, "1"}, {13, "1"}, {27, "1"}};

Placed With(Placed extra) {
    extra.insert(extra.begin(), kKeepsASwap.begin(), kKeepsASwap.end());
    return extra;
}

std::string Cells(const SimulationReport& r) {
    return std::to_string(r.boardIndexes[0]) + ">" + std::to_string(r.boardIndexes[1]);
}

std::vector<std::string> CellList(const GameBoardSimulator::Reports& reports) {
    std::vector<std::string> cells;
    for (const auto& r : reports) cells.push_back(Cells(r));
    return cells;
}

const SimulationReport& Find(const GameBoardSimulator::Reports& reports, const std::string& cells) {
    for (const auto& r : reports)
        if (Cells(r) == cells) return r;
    throw std::runtime_error("no report for " + cells);
}

// BLUE 0, 1 and 9: a line of three by 9 -> 2. RED 35, 36, 38 and 44: a line of four by 44 -> 37,
// which several patterns find, and a line of three by 38 -> 37. A bomb at 22 beside a line special at 23: a merge from either cell.
const Placed kFixture = With({{0, "4"}, {1, "4"}, {9, "4"}, {35, "1"}, {36, "1"}, {38, "1"}, {44, "1"},
                              {22, "203"}, {23, "301"}});

TEST(GameBoardSimulator, SwapListOneTrialPerSwapBothWaysForTwoSpecials) {
    GameBoardSimulator sim(Mode());
    const auto reports = sim.GetSimulationReports(COLOR::BLUE, Snapshot(kFixture), ACT::SWAP, 5, 1);
    const std::vector<std::string> cells = CellList(reports);
    EXPECT_EQ(std::set<std::string>(cells.begin(), cells.end()),
              (std::set<std::string>{"22>23", "23>22", "44>37", "38>37", "9>2", "27>20"}));
    EXPECT_EQ(cells.size(), 6u);  // the line of four is tried once though several patterns list it
    for (const auto& r : reports) EXPECT_EQ(r.action, ACT::SWAP);
    ASSERT_TRUE(sim.corelogic->SetSnapshot(Snapshot(kFixture)));
    GameBoardFinder finder;
    EXPECT_GT(finder.GetSwappableBlockDatas(sim.corelogic->boardBlockDatas).size(), 6u);  // repeats listed
}

TEST(GameBoardSimulator, SwapReportFields) {
    GameBoardSimulator sim(Mode());
    const std::string snapshot = Snapshot(kFixture);
    const auto blue = sim.GetSimulationReports(COLOR::BLUE, snapshot, ACT::SWAP, 5, 1);

    const SimulationReport& line = Find(blue, "9>2");
    EXPECT_EQ(line.MAKE_SPECIAL, 0);
    EXPECT_EQ(line.SPECIAL_SWAP, 0);
    EXPECT_EQ(line.TOTAL_SCORE, 3);
    EXPECT_EQ(line.REMOVE_BLUE, 3);
    EXPECT_EQ(line.REMOVE_RED, 0);
    EXPECT_EQ(line.CAN_NEED_BLUE, 2);
    EXPECT_EQ(line.TEST_LOG, "NB:5,B:3,CNB:2,2");
    EXPECT_EQ(line.CAN_MATCH_BLUE, 0);

    // A line in the right-hand column leaves the rest: both specials stand, the RED line of four and
    // the BLUE line are still offered.
    const SimulationReport& column = Find(blue, "27>20");
    EXPECT_EQ(column.REMOVE_RED, 3);
    EXPECT_EQ(column.CAN_NEED_BLUE, 5);
    EXPECT_EQ(column.CAN_SPECIAL_SCORE, 7);
    EXPECT_EQ(column.CAN_SPECIAL_BOMB, 1);
    EXPECT_EQ(column.CAN_SPECIAL_COMP, 1);
    EXPECT_EQ(column.CAN_SPECIAL_CUBE, 0);
    EXPECT_EQ(column.CAN_MAKE_SPECIAL % 3, 0);
    EXPECT_GE(column.CAN_MAKE_SPECIAL, 3);
    EXPECT_GE(column.CAN_MATCH_BLUE, 1);
    EXPECT_GE(column.CAN_MATCH_RED, 2);

    const SimulationReport& four = Find(blue, "44>37");
    EXPECT_EQ(four.MAKE_SPECIAL, 3);
    EXPECT_EQ(four.REMOVE_RED, 4);
    EXPECT_EQ(four.TOTAL_SCORE, 4);
    EXPECT_EQ(four.CAN_NEED_BLUE, 5);  // a blue side is not charged by red blocks
    EXPECT_EQ(four.CAN_SPECIAL_COMP, 2);

    for (const char* merge : {"22>23", "23>22"}) EXPECT_EQ(Find(blue, merge).SPECIAL_SWAP, 7) << merge;

    // The other side: charged by its own colour, and the getters turn the counts round.
    const auto red = sim.GetSimulationReports(COLOR::RED, snapshot, ACT::SWAP, 2, 1);
    EXPECT_EQ(Find(red, "9>2").TEST_LOG, "NB:2,R:0,CNB:2,2");
    const SimulationReport& redFour = Find(red, "44>37");
    EXPECT_EQ(redFour.TEST_LOG, "NB:2,R:4,CNB:0,0");  // never below 0
    EXPECT_EQ(redFour.Get_REMOVE_BLUE(COLOR::RED), 4);
    EXPECT_EQ(redFour.Get_REMOVE_RED(COLOR::RED), 0);
    EXPECT_EQ(redFour.Get_MATCH_REMOVE_BLUE(COLOR::RED), redFour.CAN_MATCH_RED);
}

std::string Dump(const GameBoardSimulator::Reports& reports) {
    std::string text;
    for (const auto& r : reports)
        text += Cells(r) + " " + std::to_string(r.MAKE_SPECIAL) + "," + std::to_string(r.SPECIAL_SWAP) + "," +
                std::to_string(r.TOTAL_SCORE) + "," + std::to_string(r.REMOVE_BLUE) + "," + std::to_string(r.REMOVE_RED) +
                "," + std::to_string(r.CAN_MAKE_SPECIAL) + "," + std::to_string(r.CAN_MATCH_BLUE) + "," +
                std::to_string(r.CAN_MATCH_RED) + "," + std::to_string(r.CAN_SPECIAL_SCORE) + " " + r.TEST_LOG + "\n";
    return text;
}

// Every trial starts again from the snapshot: a list does not depend on the lists simulated before
// it, and the engine's waiting list of removal records does not grow from one call to the next.
TEST(GameBoardSimulator, TrialsAreIndependentAndStateStaysBounded) {
    GameBoardSimulator sim(Mode());
    const std::string snapshot = Snapshot(kFixture);
    const std::string swaps = Dump(sim.GetSimulationReports(COLOR::BLUE, snapshot, ACT::SWAP, 5, 1));
    const std::string hammers = Dump(sim.GetSimulationReports(COLOR::BLUE, snapshot, ACT::HAMMER, 5, 1));
    const std::size_t waiting = sim.corelogic->notNewBlockColoredEventDatas.size();
    EXPECT_LE(waiting, static_cast<std::size_t>(kCells));
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Dump(sim.GetSimulationReports(COLOR::BLUE, snapshot, ACT::HAMMER, 5, 1)), hammers);
        EXPECT_EQ(Dump(sim.GetSimulationReports(COLOR::BLUE, snapshot, ACT::SWAP, 5, 1)), swaps);
    }
    sim.GetSimulationReports(COLOR::BLUE, snapshot, ACT::HAMMER, 5, 1);
    EXPECT_EQ(sim.corelogic->notNewBlockColoredEventDatas.size(), waiting);
}

TEST(GameBoardSimulator, HammerListSkipsTreasureBoxes) {
    GameBoardSimulator sim(Mode());
    const auto reports = sim.GetSimulationReports(COLOR::BLUE, Snapshot(With({{0, "4"}, {45, "206"}})), ACT::HAMMER, 3, 1);
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(kCells - 1));
    std::set<int> cells;
    for (const auto& r : reports) {
        EXPECT_EQ(r.action, ACT::HAMMER);
        EXPECT_EQ(r.boardIndexes[0], r.boardIndexes[1]);
        cells.insert(r.boardIndexes[0]);
    }
    EXPECT_EQ(cells.size(), static_cast<std::size_t>(kCells - 1));
    EXPECT_EQ(cells.count(45), 0u);
    const SimulationReport& blue = Find(reports, "0>0");
    EXPECT_EQ(blue.REMOVE_BLUE, 1);
    EXPECT_EQ(blue.TOTAL_SCORE, 1);
    EXPECT_EQ(blue.CAN_NEED_BLUE, 2);
}

// Removed blocks are not refilled: the columns drop and the emptied cells at their tops stay empty.
TEST(GameBoardSimulator, TrialBoardIsNotRefilled) {
    GameBoardSimulator sim(Mode());
    sim.GetSimulationReports(COLOR::BLUE, Snapshot(With({{0, "4"}, {1, "4"}, {9, "4"}})), ACT::SWAP, 5, 1);
    // The last trial is 27 -> 20 or 9 -> 2; either empties the top cells of three columns.
    int empty = 0;
    for (const auto& cell : sim.corelogic->boardBlockDatas) empty += cell->IsEmpty() ? 1 : 0;
    EXPECT_EQ(empty, 3);
}

TEST(GameBoardSimulator, NothingToTryGivesAnEmptyList) {
    GameBoardSimulator sim(Mode());
    const std::string withSwaps = Snapshot(kFixture);
    EXPECT_TRUE(sim.GetSimulationReports(COLOR::BLUE, Snapshot({}), ACT::SWAP, 5, 1).empty());
    for (const ACT other : {ACT::NOTHING, ACT::START_BOOSTER, ACT::START_SKILL})
        EXPECT_TRUE(sim.GetSimulationReports(COLOR::BLUE, withSwaps, other, 5, 1).empty());
    EXPECT_THROW(sim.GetSimulationReports(COLOR::BLUE, "not a snapshot", ACT::SWAP, 5, 1), BoardActionRefused);
}

// A swap that makes no line is undone by the engine: nothing made or removed, the energy unchanged,
// and the board's offers as they stand.
TEST(GameBoardSimulator, SwapThatMakesNothingReportsZeros) {
    GameBoardSimulator sim(Mode());
    const std::string snapshot = Snapshot(kFixture);
    const SimulationReport offered = Find(sim.GetSimulationReports(COLOR::BLUE, snapshot, ACT::SWAP, 4, 1), "9>2");
    ASSERT_TRUE(sim.corelogic->SetSnapshot(snapshot));
    sim.playerNeedBoosterNum = 4;
    ASSERT_FALSE(sim.corelogic->SwapBlock(COLOR::BLUE, 24, 25, false));
    const SimulationReport r = sim.GetReportAnalysis();
    EXPECT_EQ(r.MAKE_SPECIAL, 0);
    EXPECT_EQ(r.TOTAL_SCORE, 0);
    EXPECT_EQ(r.REMOVE_BLUE, 0);
    EXPECT_EQ(r.REMOVE_RED, 0);
    EXPECT_EQ(r.CAN_NEED_BLUE, 4);
    EXPECT_EQ(r.CAN_SPECIAL_SCORE, 7);
    EXPECT_GT(r.CAN_MATCH_BLUE, offered.CAN_MATCH_BLUE);  // the blue line is still on offer
}

// In the mix-block mode a mix block is tried as RED and, when the board holds one, as BLUE too.
TEST(GameBoardSimulator, MixBlockModeTriesBothColours) {
    const GameModeData mode = Mode({{"GIMMICK_BLOCK", "RED_N_BLUE"}});
    GameBoardSimulator sim(mode);
    const auto reports =
        sim.GetSimulationReports(COLOR::BLUE, Snapshot(With({{0, "105"}, {1, "4"}, {9, "4"}}), mode), ACT::SWAP, 5, 1);
    const std::vector<std::string> cells = CellList(reports);
    EXPECT_EQ(std::set<std::string>(cells.begin(), cells.end()), (std::set<std::string>{"9>2", "27>20"}));
    EXPECT_GE(Find(reports, "9>2").REMOVE_BLUE, 2);
}

}  // namespace
}  // namespace BrindleCore
