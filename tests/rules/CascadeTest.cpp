/*
 * Plays whole moves on the engine and checks the event log, the board and the totals they leave
 * behind. The first tests lay out blocks, script the refill colours and make one swap. The log
 * then holds the swap, an empty state event, a state event and a drop for each pass, and a last
 * empty state event once nothing matches. Later tests cover what fixed boards cannot: random
 * boards, long play on two engines that must agree after every move, and searches that have to
 * stop at their bounds with the same result each time.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "rules/CascadeTestSupport.h"

namespace BrindleCore {
namespace {

using namespace cascade_test;

// Cells 39, 47 and 48 offer one legal swap (39 into 46) far from the fixtures, so that a resolution
// ends without an automatic shuffle.
Placed WithSpareSwap(Placed placed) {
    // Cell 39 lies in column 4 right below 46, so moving it up completes 46, 47, 48 in colour 5.
    // Without a legal swap on the final board, shuffle events would follow and the expected logs
    // would not fit.
    placed.insert(placed.end(), {{39, "5"}, {47, "5"}, {48, "5"}});
    return placed;
}

// Reduces the log to its kinds of action, so that the whole course of a move can be compared at
// once.
std::vector<ACTION> Actions(const GameBoardCoreLogic& engine) {
    std::vector<ACTION> actions;
    for (const auto& e : engine.blockEvents) actions.push_back(e->action);
    return actions;
}

constexpr ACTION SWAP = ACTION::BLOCK_SWAP;
constexpr ACTION STATE = ACTION::CHANGE_BLOCK_STATE;
constexpr ACTION DROP = ACTION::DROP_DOWN;

TEST(Cascade, RunOfThreeLogsItsPassTheDropAndTheRefillRecords) {
    auto engine = MakeEngine(WithSpareSwap({{0, "1"}, {1, "1"}, {9, "1"}}));
    ScriptRefills(*engine, {1, 5, 1});  // cells 44, 43, 42
    // Taken before the swap, while the blocks stand where they were placed. The swap moves the
    // object of cell 9 to cell 2, so the array then follows cells 0, 1, 2.
    const std::shared_ptr<BoardBlockData> removed[] = {engine->boardBlockDatas[0], engine->boardBlockDatas[1],
                                                       engine->boardBlockDatas[9]};

    ASSERT_TRUE(engine->SwapBlock(COLOR::RED, 9, 2, false));

    // The first STATE is the swap's own empty event, the second is the pass that removes the run,
    // and the one after the drop is the marking that found nothing more.
    ASSERT_EQ(Actions(*engine), (std::vector<ACTION>{SWAP, STATE, STATE, DROP, STATE}));
    EXPECT_TRUE(engine->blockEvents[1]->blockEventDatas.empty());
    EXPECT_TRUE(engine->blockEvents[4]->blockEventDatas.empty());
    const BlockEvent& pass = *engine->blockEvents[2];
    EXPECT_EQ(Cells(pass), "0:R 1:R 2:R");
    EXPECT_EQ(pass.result_combo, 1);
    EXPECT_EQ(pass.result_BrokenBlockNumPerColor[static_cast<int>(COLOR::RED)], 3);
    EXPECT_TRUE(pass.result_combo_pos.empty());

    // The script is used from the right column to the left, so column 0 (cell 42) has the third
    // colour: colours[2 - column].
    const int colours[] = {1, 5, 1};  // refill order 44, 43, 42
    for (int column = 0; column < 3; ++column) {
        const BlockEventData& r = *pass.blockEventDatas[static_cast<std::size_t>(column)];
        EXPECT_EQ(r.refSourceBlockData, removed[column]);  // the removed object is reused at the top
        // Cells 49 to 55 would be the row right above the board. One cell is missing in each
        // column, so one spawn row is enough.
        EXPECT_EQ(r.newBlockBoardReadyIndex, 49 + column);
        EXPECT_EQ(r.newBlockBoardTargetIndex, 42 + column);
        EXPECT_EQ(static_cast<int>(r.newBlockColor), colours[2 - column]);
        EXPECT_EQ(engine->boardBlockDatas[static_cast<std::size_t>(42 + column)], removed[column]);
        EXPECT_EQ(removed[column]->boardIndex, 42 + column);
    }
    EXPECT_TRUE(engine->notNewBlockColoredEventDatas.empty());
    // Three blocks count 3, and a single pass adds no combo bonus.
    EXPECT_EQ(engine->GetBlockEventResult(COLOR::RED).score, 3);
}

TEST(Cascade, ColumnIsRefilledTopDownWithSpawnRowsAboveTheBoard) {
    auto engine = MakeEngine(WithSpareSwap({{0, "1"}, {7, "1"}, {15, "1"}}));
    ScriptRefills(*engine, {1, 5, 1});  // cells 42, 35, 28
    ASSERT_TRUE(engine->SwapBlock(COLOR::RED, 15, 14, false));

    const BlockEvent& pass = *engine->blockEvents.at(2);
    ASSERT_EQ(Cells(pass), "0:R 7:R 14:R");
    std::set<std::pair<int, int>> spawns;  // (target, spawn)
    for (const auto& r : pass.blockEventDatas) spawns.emplace(r->newBlockBoardTargetIndex, r->newBlockBoardReadyIndex);
    // Column 0 lacks three cells, so its new blocks start in rows 7, 8 and 9 and each falls three
    // rows, 21 cells: 49 to 28, 56 to 35, 63 to 42. A set is compared because the order of the
    // records does not matter here.
    EXPECT_EQ(spawns, (std::set<std::pair<int, int>>{{28, 49}, {35, 56}, {42, 63}}));
}

TEST(Cascade, RefillThatCompletesARunOfFourStartsAComboPass) {
    auto engine = MakeEngine(WithSpareSwap({{0, "1"}, {1, "1"}, {9, "1"}}));
    // Pass 1 refills 44, 43, 42 with GREEN beside the GREEN cell 45; pass 2 refills 45, 43, 42.
    ScriptRefills(*engine, {3, 3, 3, 1, 5, 1});
    ASSERT_TRUE(engine->SwapBlock(COLOR::RED, 9, 2, false));

    ASSERT_EQ(Actions(*engine), (std::vector<ACTION>{SWAP, STATE, STATE, DROP, STATE, DROP, STATE}));
    const BlockEvent& second = *engine->blockEvents[4];
    // Cell 44 stays on the board as the new HORIZONTAL block, so this pass leaves three cells to
    // refill and the script needs three more colours.
    EXPECT_EQ(Cells(second), "42:R 43:R 44>H 45:R");  // no swapped cell: the third of four
    EXPECT_EQ(second.result_combo, 2);
    EXPECT_EQ(second.result_extraMove, 1);
    ASSERT_EQ(second.result_combo_pos.size(), 1u);
    // The middle of the run: columns 0 to 3 average 1.5, in row 6.
    EXPECT_EQ(second.result_combo_pos[0], Coord2(1.5f, 6.0f));
    EXPECT_EQ(engine->boardBlockDatas[44]->blockType, TYPE::HORIZONTAL);
    EXPECT_EQ(engine->boardBlockDatas[44]->blockColor, COLOR::GREEN);

    const BlockEventResult result = engine->GetBlockEventResult(COLOR::RED);
    // The first pass counts 3 and the second 4, the block turned into a special included. The
    // largest combo is 2, which adds 1 and makes 8.
    EXPECT_EQ(result.score, 3 + 4 + 1);  // the combo bonus is the largest combo - 1
    EXPECT_EQ(result.extraMove, 1);
    EXPECT_EQ(result.makeCompassNum, 1);
}

TEST(Cascade, TreasureBoxReachingRowZeroIsCollectedByTheNextPass) {
    auto engine = MakeEngine({{0, "1"}, {1, "1"}, {9, "1"}, {7, "206"}},
                             Mode({{"GIMMICK_BLOCK", "TREASURE_BOX"}, {"G_BLOCK_ATTR", "0,12"}}));
    // The box gets its points by hand. The option's count of 0 keeps the refill from adding boxes
    // that would change the result.
    engine->boardBlockDatas[7]->bonusPoint = 12;
    engine->SetNewRigidBlock();
    ASSERT_TRUE(engine->SwapBlock(COLOR::RED, 9, 2, false));

    // Events 0 to 3 are the swap, its empty event, the pass that clears cells 0 to 2 and the drop
    // that brings the box from 7 down to 0.
    const BlockEvent& collected = *engine->blockEvents.at(4);
    EXPECT_EQ(Cells(collected), "0:R");
    EXPECT_EQ(collected.result_BrokenBlockScore, 12);
    // The box adds its points to the score but is not counted as a broken block of this colour.
    EXPECT_EQ(collected.result_BrokenBlockNumPerColor[static_cast<int>(COLOR::YELLOW)], 0);
    EXPECT_FLOAT_EQ(collected.blockEventDatas[0]->removeAfterDieSec, GameBoardCoreLogic::GAMEMODE_DIE_TREASUREBOX);
    EXPECT_EQ(collected.result_combo, 1);  // a box is no group
}

TEST(Cascade, InstantModeFiresMadeSpecialsButNotTaggedOnes) {
    auto engine = MakeEngine({{14, "1"}, {15, "1"}, {17, "1"}, {23, "1"}, {40, "201"}},
                             Mode({{"SPECIAL_BLOCK", "INSTANT"}}));
    const auto tagged = engine->boardBlockDatas[40];
    // The tag alone tells this HORIZONTAL block from the one the move makes, and it must be set
    // before the swap so that the instant firing passes it by.
    tagged->specialBlockInstantTurn = "F";
    engine->SetNewRigidBlock();
    // The swap completes 14 to 17, a run of four, and the special is made in the swapped cell 16.
    ASSERT_TRUE(engine->SwapBlock(COLOR::RED, 23, 16, false));

    const auto& log = engine->blockEvents;
    std::size_t at = 0;
    while (at < log.size() && log[at]->specialAction != SA::MODE_SPECIAL_INSTANT) ++at;
    // If the event was not found, at equals the log's size. The check covers at + 2 as well, as
    // the next two events are read below.
    ASSERT_LT(at + 2, log.size());
    EXPECT_EQ(Cells(*log[at]), "16:R");
    EXPECT_FLOAT_EQ(log[at]->totalAnimationDelaySec, 0.25f);
    EXPECT_EQ(log[at + 1]->action, STATE);
    EXPECT_TRUE(log[at + 1]->blockEventDatas.empty());
    // The made block has fired: its whole row 14 to 20 goes, though only 14 to 17 matched.
    EXPECT_EQ(Cells(*log[at + 2]), "14:R 15:R 16:R 17:R 18:R 19:R 20:R");
    EXPECT_EQ(tagged->blockType, TYPE::HORIZONTAL);

    // A block tagged "F" is left alone when "F" is passed in and restored when "S" is. Restoring
    // turns it into a NORMAL block and resets the tag to "0".
    engine->CheckRestoreInstantSpecialBlock("F");
    EXPECT_EQ(tagged->blockType, TYPE::HORIZONTAL);
    engine->CheckRestoreInstantSpecialBlock("S");
    EXPECT_EQ(tagged->blockType, TYPE::NORMAL);
    EXPECT_EQ(tagged->specialBlockInstantTurn, "0");
}

TEST(Cascade, NoLegalSwapLeftEndsWithAnAutomaticShuffle) {
    // Three marked top-row cells are refilled with their background colours: the board offers no
    // swap again, so the resolution ends with a shuffle.
    auto engine = MakeEngine({{30, "206"}});
    const auto box = engine->boardBlockDatas[30];
    engine->InitMatchedBlockDatas();
    for (const int cell : {42, 43, 44})
        engine->matchedBlockDatas[static_cast<std::size_t>(cell)]->CopyData(*engine->boardBlockDatas[static_cast<std::size_t>(cell)]);
    // Refills come in the order 44, 43, 42, and each gets the colour its cell had before, so the
    // board ends as it began.
    ScriptRefills(*engine, {BackgroundColor(44), BackgroundColor(43), BackgroundColor(42)});
    // No swap comes first here, so the test opens an event itself and hands its marks straight to
    // Check3Match.
    engine->CreateNewBlockEvent();
    ASSERT_TRUE(engine->Check3Match(COLOR::RED, true, false, false, 0));

    const auto& log = engine->blockEvents;
    std::size_t at = 0;
    while (at < log.size() && log[at]->specialAction != SA::SKL06_SHUFFLE_AUTO) ++at;
    ASSERT_LT(at + 1, log.size());
    EXPECT_EQ(Actions(*engine)[at - 1], STATE);  // the marking that found nothing came first
    const BlockEvent& e = *log[at];
    EXPECT_FLOAT_EQ(e.totalAnimationDelaySec, GameBoardCoreLogic::SHUFFLE_AUTO_SEC);
    ASSERT_EQ(e.blockEventDatas.size(), 49u);
    std::set<int> ends;
    for (int k = 0; k < kCells; ++k) {
        const BlockEventData& r = *e.blockEventDatas[static_cast<std::size_t>(k)];
        EXPECT_EQ(r.movingStartIndex, k);
        // The box has a record too, but its end index of 0 is no destination. It is kept out of
        // the set, so that the 48 moved blocks must have 48 different ends.
        if (k == 30)
            EXPECT_EQ(r.movingEndIndex, 0);
        else
            ends.insert(r.movingEndIndex);
    }
    EXPECT_EQ(ends.size(), 48u);  // a permutation of the cells that hold no box
    EXPECT_EQ(log[at + 1]->action, STATE);
    EXPECT_EQ(engine->boardBlockDatas[30], box);  // boxes never move
    EXPECT_FALSE(HasReadyLine(*engine));
    // The shuffle is of use only if its result has no ready line and still offers a swap.
    EXPECT_TRUE(engine->IsSwappableInMixBlockMode(COLOR::RED));
}

// A tutorial's scripted refill colours.
class ScriptedColours : public GameBoardHooks {
public:
    explicit ScriptedColours(std::deque<int> colours) : colours_(std::move(colours)) {}
    // Gives one colour per call from the front and -1 once the queue is empty. The counter goes up
    // in both cases, so it shows how often the engine asked.
    int GetReservationBlock() override {
        ++calls;
        if (colours_.empty()) return -1;
        const int next = colours_.front();
        colours_.pop_front();
        return next;
    }
    int calls = 0;

private:
    std::deque<int> colours_;
};

TEST(Cascade, ReservedRefillColoursReplaceTheDrawnOnesInRefillOrder) {
    auto plain = MakeEngine(WithSpareSwap({{0, "1"}, {1, "1"}, {9, "1"}}));
    auto tutorial = MakeEngine(WithSpareSwap({{0, "1"}, {1, "1"}, {9, "1"}}));
    for (auto* engine : {plain.get(), tutorial.get()}) ScriptRefills(*engine, {1, 5, 1});
    // 44 takes PURPLE; 0 is no colour and 7 none of the six, so 43 keeps its drawn colour; 42 a mix block.
    auto hooks = std::make_shared<ScriptedColours>(std::deque<int>{5, 0, 10001, 7});
    // The test keeps its own shared pointer, so the call count can still be read after the move.
    tutorial->SetHooks(hooks);

    ASSERT_TRUE(plain->SwapBlock(COLOR::RED, 9, 2, false));
    ASSERT_TRUE(tutorial->SwapBlock(COLOR::RED, 9, 2, false));

    // Three refills ask three times, so the last entry, 7, stays in the queue.
    EXPECT_EQ(hooks->calls, 3);
    // The colour is drawn from the sequence even when a reserved one replaces it. If the draw were
    // skipped, every later draw of a scripted game would shift.
    EXPECT_EQ(tutorial->usedMapIndex, plain->usedMapIndex);
    EXPECT_EQ(tutorial->boardBlockDatas[44]->blockColor, COLOR::PURPLE);
    EXPECT_EQ(tutorial->boardBlockDatas[43]->blockColor, plain->boardBlockDatas[43]->blockColor);
    EXPECT_EQ(tutorial->boardBlockDatas[42]->blockType, TYPE::MIXBLOCK);
    // A mix block rests as RED on the board.
    EXPECT_EQ(tutorial->boardBlockDatas[42]->blockColor, COLOR::RED);
}

TEST(MarkingMatchedBlockData, CheckAnswersAsTheFullScanWouldOnRandomBoards) {
    const GameModeData mode = Mode({{"GIMMICK_BLOCK", "RED_N_BLUE"}, {"G_BLOCK_ATTR", "1"}});
    std::mt19937 rng(3);
    int lines = 0;
    for (int round = 0; round < 400; ++round) {
        auto engine = MakeEngine({}, mode);
        for (const auto& cell : engine->boardBlockDatas) {
            // Of 40 rolls, 4 give a mix block, 1 a treasure box and 35 a plain colour from 1 to 6.
            // The fixed seed makes the boards the same on every run.
            const unsigned roll = rng() % 40;
            cell->SetData(roll < 4 ? "105" : roll < 5 ? "206" : std::to_string(1 + rng() % 6));
        }
        for (const COLOR mover : {COLOR::RED, COLOR::BLUE}) {
            // The expected answer comes from the full scan for this mover, plus the boxes in row
            // 0: they are to be collected and count as a find without any line.
            bool expected = !engine->GetMatchedBlockDataList(mover).empty();
            for (int i = 0; i < 7; ++i) expected = expected || engine->boardBlockDatas[static_cast<std::size_t>(i)]->blockType == TYPE::TREASUREBOX;
            lines += expected;
            EXPECT_EQ(engine->MarkingMatchedBlockData(mover, true), expected) << round;
            for (const auto& cell : engine->boardBlockDatas) {
                // Mix blocks may count as the mover's colour during the check, so they must be
                // back to RED afterwards, BLUE's turn included.
                if (cell->blockType == TYPE::MIXBLOCK) {
                    ASSERT_EQ(cell->blockColor, COLOR::RED);
                }
            }
        }
        // The check alone must not write to the log.
        EXPECT_TRUE(engine->blockEvents.empty());
    }
    EXPECT_GT(lines, 50);  // both answers occur often
    // 400 rounds with two movers give 800 answers. Without both kinds in number, a method that
    // always gave the same answer could nearly pass.
    EXPECT_GT(800 - lines, 50);
}

// ---- long random play: determinism and the state after every action ----

void FillLineFreeBoard(GameBoardCoreLogic& engine, std::mt19937& rng) {
    const int colours = engine.gameModeData->blockCount;
    // The whole board is thrown away and drawn again until it offers at least one swap.
    for (;;) {
        for (int i = 0; i < kCells; ++i) {
            auto cell = std::make_shared<BoardBlockData>();
            cell->SetPosition(i);
            engine.boardBlockDatas[static_cast<std::size_t>(i)] = cell;
            for (;;) {
                // At most two colours are refused, one by the row and one by the column, so the
                // inner loop needs three or more colours to be sure of an end.
                // ThreeColoursTightOverlap sits right at that limit.
                cell->SetData(1 + static_cast<int>(rng() % static_cast<unsigned>(colours)), 0, 0);
                const int x = i % 7;
                const auto colourAt = [&](int j) { return engine.boardBlockDatas[static_cast<std::size_t>(j)]->blockColor; };
                // Cells are filled by rising index, so looking two to the left and two down is
                // enough: the last cell of any run of three sees the other two.
                const bool row = x >= 2 && colourAt(i - 1) == cell->blockColor && colourAt(i - 2) == cell->blockColor;
                const bool column = i >= 14 && colourAt(i - 7) == cell->blockColor && colourAt(i - 14) == cell->blockColor;
                if (!row && !column) break;
            }
        }
        if (!engine.finder.GetSwappableBlockDatas(engine.boardBlockDatas).empty()) return;
    }
}

struct PlayMode {
    const char* name;
    GameModeData::OptionTable options;
};

// Each entry turns on one part of the engine, so a difference between the two engines points to
// the mode that caused it.
const PlayMode kPlayModes[] = {
    {"FiveColours", {{"BLOCK", "5"}}},
    {"SixColours", {{"BLOCK", "6"}}},
    {"ThreeColoursTightOverlap", {{"BLOCK", "3"}, {"BLOCK_OVERLAB", "90,80,70,60"}}},
    {"TreasureBoxes", {{"BLOCK", "5"}, {"GIMMICK_BLOCK", "TREASURE_BOX"}, {"G_BLOCK_ATTR", "2,15"}}},
    {"BonusPoints", {{"BLOCK", "5"}, {"GIMMICK_BLOCK", "BONUS_POINT"}, {"G_BLOCK_ATTR", "3,50,10"}}},
    {"RandomSpecials", {{"BLOCK", "5"}, {"GIMMICK_BLOCK", "SPECIAL"}, {"G_BLOCK_ATTR", "20,25,25,25,25"}}},
    {"FrozenSpecials", {{"BLOCK", "6"}, {"GIMMICK_BLOCK", "FROZEN"}, {"G_BLOCK_ATTR", "20,25,25,25,25"}}},
    {"MixBlocks", {{"BLOCK", "5"}, {"GIMMICK_BLOCK", "RED_N_BLUE"}, {"G_BLOCK_ATTR", "1"}}},
    {"InstantSpecials", {{"BLOCK", "5"}, {"SPECIAL_BLOCK", "INSTANT"}}},
    {"OnlyBombPurple", {{"BLOCK", "5"}, {"SPECIAL_BLOCK", "ONLY_BOMB"}, {"SCORE_MULTIPLE", "PURPLE"}}},
    {"Mines", {{"BLOCK", "5"}, {"GIMMICK_DEVICE", "MINE"}, {"G_DEVICE_ATTR", "4,0,0,6,6"}}},
};

class RandomPlay : public ::testing::TestWithParam<PlayMode> {};

// Two engines fed the same seed and the same actions stay identical after every action, snapshot
// and log; the second keeps its stale refill records, which shows that dropping them changes no log.
// After every action the board holds no ready line and no empty cell and offers a legal swap.
TEST_P(RandomPlay, EnginesStayIdenticalAndBoardsStayPlayable) {
    const GameModeData mode(GetParam().options);
    GameBoardCoreLogic a;
    GameBoardCoreLogic b;
    std::mt19937 boardRng(77);
    for (GameBoardCoreLogic* engine : {&a, &b}) {
        engine->Init(20240611, mode);
        engine->totalBlockKindNum = mode.blockCount;
        // A copy, so boardRng itself does not advance and both engines start from the same board.
        std::mt19937 rng = boardRng;
        FillLineFreeBoard(*engine, rng);
        // 8 and 9 are neighbours, so one of these mines can set off the other.
        for (const int mine : {8, 9, 24, 40}) {
            if (mode.gimmickDevice == GIMMICK_DEVICE::MINE)
                engine->gimmickDevices[mine]->deviceType = GimmickDevice::DeviceType::MINE;
        }
        engine->gimmickDevices[31]->deviceType = GimmickDevice::DeviceType::BONUS_SPOT;
        engine->bonusSpotBasePoint = 5;
        engine->bonusSpotIncreasePoint = 1;
        engine->SpawnAllBonusSpotPoints();
    }
    b.isKeepWaitingRecords = true;

    std::mt19937 rng(4242);
    int stood = 0;
    for (int step = 0; step < 250; ++step) {
        const COLOR mover = step % 2 ? COLOR::RED : COLOR::BLUE;
        // Fills the finder's list of legal swaps for this mover, which the next line reads by
        // reference. Start and target are copied out before SwapBlock changes the board.
        a.IsSwappableInMixBlockMode(mover);
        const auto& legal = a.finder.AllSwappableBlockDatas;
        int start = 0;
        int target = 0;
        // About one step in five ignores the list, so that swaps which match nothing are played
        // too.
        if (!legal.empty() && rng() % 5 != 0) {
            const auto& pick = legal[rng() % legal.size()];
            start = pick.movingBlockIndex;
            target = pick.movingTargetIndex;
        } else {
            // Any cell of the lower six rows with the one above it: start is at most 41, so the
            // target is at most 48.
            start = static_cast<int>(rng() % 42);
            target = start + 7;
        }
        const bool fichy = rng() % 10 == 0;
        bool standA = false;
        bool standB = false;
        standA = a.SwapBlock(mover, start, target, fichy);
        standB = b.SwapBlock(mover, start, target, fichy);
        stood += standA;
        // Compared before log and snapshot, so a failure shows first whether the engines already
        // disagreed about the swap itself.
        ASSERT_EQ(standA, standB) << step;
        ASSERT_EQ(LogText(a), LogText(b)) << step;
        ASSERT_EQ(a.GetSnapshot(), b.GetSnapshot()) << step;

        ASSERT_FALSE(HasReadyLine(a)) << step;
        for (const auto& cell : a.boardBlockDatas) ASSERT_FALSE(cell->IsEmpty()) << step;
        // Either colour will do, because a mix block may offer a swap to one mover and not to the
        // other.
        ASSERT_TRUE(a.IsSwappableInMixBlockMode(mover) || a.IsSwappableInMixBlockMode(mover == COLOR::RED ? COLOR::BLUE : COLOR::RED))
            << step;
        a.GetSnapshot();  // mix blocks back to RED in both
        b.GetSnapshot();
        // Cleared after each step, so the next comparison of logs covers one action only.
        a.ClearBlockEvents();
        b.ClearBlockEvents();
    }
    // More than 150 of the 250 swaps must stand, or the run would mostly have compared refused
    // moves.
    EXPECT_GT(stood, 150);
}

INSTANTIATE_TEST_SUITE_P(Modes, RandomPlay, ::testing::ValuesIn(kPlayModes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the bounds of loops that would never end ----

TEST(Bounds, ColourSearchWithNoColourLeftStopsAtItsBoundAlikeOnTwoEngines) {
    const GameModeData mode = Mode({{"BLOCK", "3"}, {"BLOCK_OVERLAB", "0,0,0,0"}});
    std::string results;
    for (int run = 0; run < 2; ++run) {
        // With percents of 0 every side is compared, and the neighbours hold all three colours, so
        // no try can succeed. A colour from 1 to 3 must still come back.
        auto engine = MakeEngine({{31, "1"}, {17, "2"}, {23, "3"}, {25, "1"}}, mode);
        const int colour = engine->GetCorrectBlockColor(24, false, 0);
        EXPECT_GE(colour, 1);
        EXPECT_LE(colour, 3);
        // 3000 tries of 61 entries from the start of the sequence.
        EXPECT_EQ(engine->usedMapIndex, (GameBoardCoreLogic::REFILL_COLOR_MAX_TRIES * 61 - 1) % 1000);
        results += std::to_string(colour) + ";";
    }
    // Each run adds one digit and a semicolon, so the two halves of two characters are the answers
    // of the two runs.
    EXPECT_EQ(results.substr(0, 2), results.substr(2, 2));

    // One colour left: the search ends, as it would without a bound.
    auto engine = MakeEngine({{31, "1"}, {17, "2"}, {25, "1"}, {23, "1"}}, mode);
    EXPECT_EQ(engine->GetCorrectBlockColor(24, false, 0), 3);
    EXPECT_LT(engine->usedMapIndex, 61 * 30);
}

TEST(Bounds, ShuffleOfABoardWithALineInEveryArrangementKeepsItsLastTryAlike) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        auto engine = MakeEngine({});
        // With a single colour on the board every arrangement contains lines, so the shuffle can
        // only end at its bound.
        for (const auto& cell : engine->boardBlockDatas) cell->SetData("1");
        engine->Shuffle(COLOR::RED, false);
        // Every try drew 48 board randoms: 40 entries each for 10 and more blocks left, 20 below.
        const std::string state = engine->GetSnapshot() + LogText(*engine);
        // The first run sets the reference and the second must repeat it, board and log alike.
        if (run == 0) first = state;
        else EXPECT_EQ(state, first);
        EXPECT_FALSE(HasReadyLine(*engine));  // the cascade resolved the kept lines
    }
}

TEST(Bounds, AutomaticShufflesThatNeverFindASwapStopAtTheirBound) {
    // Row 0 holds six colours (one twice) under rows of treasure boxes: no arrangement of row 0
    // offers a swap, and every shuffle keeps the boxes where they are.
    std::string first;
    for (int run = 0; run < 2; ++run) {
        auto engine = MakeEngine({}, Mode({{"GIMMICK_BLOCK", "TREASURE_BOX"}, {"G_BLOCK_ATTR", "0,1"}}));
        // Boxes fill cells 7 to 48. Row 0 stays free of them, as a box there would be collected
        // and the board would start to move.
        for (int i = 7; i < kCells; ++i) engine->boardBlockDatas[static_cast<std::size_t>(i)]->SetData("206");
        const char* row0[] = {"1", "2", "3", "4", "5", "6", "1"};
        for (int i = 0; i < 7; ++i) engine->boardBlockDatas[static_cast<std::size_t>(i)]->SetData(row0[i]);
        // Nothing is marked here, so the call finds no match and goes straight on to look for a
        // legal swap.
        engine->InitMatchedBlockDatas();
        engine->CreateNewBlockEvent();
        engine->Check3Match(COLOR::RED, false, false, false, 0);

        int shuffles = 0;
        for (const auto& e : engine->blockEvents) shuffles += e->specialAction == SA::SKL06_SHUFFLE_AUTO;
        // A swap needs three blocks of one colour and the row has two at most, so every round
        // fails and the count must reach the bound exactly.
        EXPECT_EQ(shuffles, GameBoardCoreLogic::AUTO_SHUFFLE_MAX_ROUNDS);
        const std::string state = engine->GetSnapshot() + LogText(*engine);
        if (run == 0) first = state;
        else EXPECT_EQ(state, first);
    }
}

}  // namespace
}  // namespace BrindleCore
