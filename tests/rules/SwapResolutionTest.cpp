/*
 * Checks what a swap does to the board and which events it logs. The swap tests place a few
 * coloured cells on a background without lines, call SwapBlock or Swap, and read blockEvents in
 * order: the swap, an empty state change, the first pass, the drop. A swap that matches nothing
 * must be undone, and one that is not allowed must throw without a trace. The pattern tests skip
 * the swap and fill matchedBlockDatas by hand, to see how matched cells are grouped and which
 * special each group reserves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/CascadeTestSupport.h"

namespace BrindleCore {
namespace {

using namespace cascade_test;

struct SwapCase {
    const char* name;
    Placed placed;
    // The dragged block's cell; target is where it goes. In RunOfThree the block in cell 9 moves
    // one row down to cell 2 and completes cells 0 to 2.
    int start;
    int target;
    GameModeData::OptionTable mode;
    bool fichy;
    // The first resolution pass: its cells, score, combo; the swap event's multiplier.
    const char* pass;
    // A cell that turns into a special scores like a removed one, but a shield hit and a collected
    // treasure box do not: "0:R 1:S 2:R" gives 2, and the row with the box in cell 5 gives 3.
    int score;
    int combo;
    // Stays 0 unless the mode sets a multiplier colour and that colour matches; a fichy swap
    // leaves it at 0 even then.
    int multiple;
};

// Scripted swaps on a background without lines (columns stay put: no refill), each checked on the
// events it must log: the swap, the empty state change, then the first pass.
const SwapCase kSwaps[] = {
    {"RunOfThree", {{0, "1"}, {1, "1"}, {9, "1"}}, 9, 2, {}, false, "0:R 1:R 2:R", 3, 1, 0},
    {"RunOfFourBySwap", {{14, "1"}, {15, "1"}, {17, "1"}, {23, "1"}}, 23, 16, {}, false, "14:R 15:R 16>H 17:R", 4, 1, 0},
    {"VerticalFourBySwap", {{3, "1"}, {10, "1"}, {24, "1"}, {18, "1"}}, 18, 17, {}, false, "3:R 10:R 17>V 24:R", 4, 1, 0},
    {"RunOfFiveMakesThunderbolt", {{14, "1"}, {15, "1"}, {17, "1"}, {18, "1"}, {9, "1"}}, 9, 16, {}, false,
     "14:R 15:R 16>T 17:R 18:R", 5, 1, 0},
    {"LShapeMakesBombInSwappedCell", {{14, "1"}, {15, "1"}, {2, "1"}, {9, "1"}, {23, "1"}}, 23, 16, {}, false,
     "2:R 9:R 14:R 15:R 16>B", 5, 1, 0},
    {"OnlyCubeTurnsLineIntoThunderbolt", {{14, "1"}, {15, "1"}, {17, "1"}, {23, "1"}}, 23, 16, {{"SPECIAL_BLOCK", "ONLY_CUBE"}},
     false, "14:R 15:R 16>T 17:R", 4, 1, 0},
    {"ShieldHitKeepsTheBlock", {{0, "1"}, {1, "1001"}, {9, "1"}}, 9, 2, {}, false, "0:R 1:S 2:R", 2, 1, 0},
    {"TreasureInRowZeroCollected", {{0, "1"}, {1, "1"}, {9, "1"}, {5, "206"}}, 9, 2, {}, false, "0:R 1:R 2:R 5:R", 3, 1, 0},
    {"PurpleRunSetsMultiplier", {{0, "5"}, {1, "5"}, {9, "5"}}, 9, 2, {{"SCORE_MULTIPLE", "PURPLE"}}, false, "0:R 1:R 2:R", 3, 1, 1},
    {"RedRunHasNoMultiplier", {{0, "1"}, {1, "1"}, {9, "1"}}, 9, 2, {{"SCORE_MULTIPLE", "PURPLE"}}, false, "0:R 1:R 2:R", 3, 1, 0},
    {"CrossOfTwoLines", {{24, "101"}, {25, "101"}}, 24, 25, {}, false,
     "4:R 11:R 18:R 21:R 22:R 23:R 24:R 25:R 26:R 27:R 32:R 39:R 46:R", 13, 1, 0},
    {"DoubleBomb", {{24, "103"}, {25, "103"}}, 24, 25, {}, false,
     "10:R 11:R 12:R 16:R 17:R 18:R 19:R 20:R 23:R 24:R 25:R 26:R 27:R 30:R 31:R 32:R 33:R 34:R 38:R 39:R 40:R", 21, 1, 0},
    {"FichySpreadsOneRing", {{2, "1"}, {3, "1"}, {11, "1"}}, 11, 4, {}, true, "1:R 2:R 3:R 4:R 5:R 9:R 10:R 11:R", 8, 1, 0},
    {"FichyIgnoresPurple", {{0, "5"}, {1, "5"}, {9, "5"}}, 9, 2, {{"SCORE_MULTIPLE", "PURPLE"}}, true, "0:R 1:R 2:R 3:R 7:R 8:R 9:R", 7, 1, 0},
};

class Swaps : public ::testing::TestWithParam<SwapCase> {};

TEST_P(Swaps, LogTheirFirstPass) {
    const SwapCase& c = GetParam();
    auto engine = MakeEngine(c.placed, Mode(c.mode));
    engine->SetNewRigidBlock();
    // A line already on the board would join the first pass and spoil the expected cells and
    // score.
    ASSERT_FALSE(HasReadyLine(*engine));

    ASSERT_TRUE(engine->SwapBlock(COLOR::RED, c.start, c.target, c.fichy));

    const auto& log = engine->blockEvents;
    // A fichy swap logs a special action first, which moves the later events one place on; the
    // checks below count from here.
    std::size_t at = 0;
    if (c.fichy) {
        ASSERT_EQ(log.at(at)->action, ACTION::SPECIAL_ACTION);
        EXPECT_EQ(log.at(at)->specialAction, SA::BST05_FICHY);
        ++at;
    }
    const BlockEvent& swap = *log.at(at);
    EXPECT_EQ(swap.action, ACTION::BLOCK_SWAP);
    // The target comes first: dragging 9 to 2 is logged as {2, 9}.
    EXPECT_EQ(swap.swapIndexes, (std::array<int, 2>{c.target, c.start}));
    // A fichy swap does not cost a move.
    EXPECT_EQ(swap.isUseMove, !c.fichy);
    EXPECT_EQ(swap.result_Multiple, c.multiple);
    EXPECT_EQ(log.at(at + 1)->action, ACTION::CHANGE_BLOCK_STATE);
    EXPECT_TRUE(log.at(at + 1)->blockEventDatas.empty());
    const BlockEvent& pass = *log.at(at + 2);
    EXPECT_EQ(pass.action, ACTION::CHANGE_BLOCK_STATE);
    EXPECT_EQ(Cells(pass), c.pass);
    EXPECT_EQ(pass.result_BrokenBlockScore, c.score);
    EXPECT_EQ(pass.result_combo, c.combo);
    // The drop directly after the pass shows that the swap's matches were cleared in a single
    // pass.
    EXPECT_EQ(log.at(at + 3)->action, ACTION::DROP_DOWN);
}

// The case names become test names, so they must be unique and contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, Swaps, ::testing::ValuesIn(kSwaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SwapBlock, SwapWithoutMatchIsUndoneWithTwoSwapEvents) {
    auto engine = MakeEngine({{0, "1"}, {1, "1"}, {9, "1"}});
    const std::string before = engine->GetSnapshot();
    // Kept to show that the same cell object returns to its place, which equal snapshots alone
    // would not prove.
    const auto cell9 = engine->boardBlockDatas[9];

    EXPECT_FALSE(engine->SwapBlock(COLOR::RED, 9, 16, false));

    ASSERT_EQ(engine->blockEvents.size(), 2u);
    // Both events carry the same pair in the same order; the second one plays the swap back.
    // Neither costs a move.
    for (const auto& e : engine->blockEvents) {
        EXPECT_EQ(e->action, ACTION::BLOCK_SWAP);
        EXPECT_EQ(e->swapIndexes, (std::array<int, 2>{16, 9}));
        EXPECT_FALSE(e->isUseMove);
    }
    EXPECT_EQ(engine->GetSnapshot(), before);
    EXPECT_EQ(engine->boardBlockDatas[9], cell9);
    EXPECT_EQ(cell9->boardIndex, 9);
}

TEST(SwapBlock, CellsFromOutsideAreRangeCheckedAndRefused) {
    auto engine = MakeEngine({{0, "1"}, {1, "1"}, {9, "1"}});
    const std::string before = engine->GetSnapshot();
    // Cells 6 and 7 have consecutive numbers but lie in different rows; 0 and 2 are too far apart,
    // 0 and 8 are diagonal, and 9 and 9 are one cell. The others have an end off the board.
    const std::pair<int, int> refused[] = {{6, 7}, {7, 6}, {0, 2}, {0, 8}, {-1, 0}, {48, 49}, {9, 9}, {42, 49}};
    for (const auto& [start, target] : refused) {
        EXPECT_THROW(engine->SwapBlock(COLOR::RED, start, target, false), BoardActionRefused) << start << "," << target;
    }
    EXPECT_THROW(engine->Swap(COLOR::RED, -9002), BoardActionRefused);
    // Splits into 48 and 49, and 49 is past the last cell.
    EXPECT_THROW(engine->Swap(COLOR::RED, 48049), BoardActionRefused);
    // The refusal must come before anything is logged or moved.
    EXPECT_TRUE(engine->blockEvents.empty());
    EXPECT_EQ(engine->GetSnapshot(), before);

    // Has a mode but no board, so even a valid pair of neighbours is refused.
    GameBoardCoreLogic bare;
    bare.Init(1, Mode());
    EXPECT_THROW(bare.SwapBlock(COLOR::RED, 0, 1, false), BoardActionRefused);
}

TEST(SwapBlock, SwapValueIsStartTimesThousandPlusTarget) {
    auto engine = MakeEngine({{0, "1"}, {1, "1"}, {9, "1"}});
    engine->SetNewRigidBlock();
    // 9002 / 1000 = 9 is the start, and the remainder 2 is the target.
    EXPECT_TRUE(engine->Swap(COLOR::RED, 9002));
    EXPECT_EQ(engine->blockEvents.front()->swapIndexes, (std::array<int, 2>{2, 9}));
}

TEST(SwapBlock, SwappedSpecialsStayAndFireTogetherFromTheTarget) {
    auto engine = MakeEngine({{24, "103"}, {25, "103"}});
    engine->SetNewRigidBlock();
    const auto dragged = engine->boardBlockDatas[24];
    ASSERT_TRUE(engine->SwapBlock(COLOR::BLUE, 24, 25, false));

    const BlockEvent& swap = *engine->blockEvents.front();
    EXPECT_TRUE(swap.isSwapSpecialBlocks);
    EXPECT_TRUE(swap.isUseMove);
    ASSERT_EQ(swap.blockEventDatas.size(), 2u);
    const BlockEventData& first = *swap.blockEventDatas[0];
    EXPECT_EQ(first.boardIndex, 24);
    EXPECT_EQ(first.refSourceBlockData, dragged);  // the blocks did not trade places
    // The dragged bomb stays in cell 24 but goes off from 25, the centre of the joint blast.
    EXPECT_EQ(first.specialBlockActivationIndex, 25);
    // The doubling is marked on the first record only, so that the pair makes one large blast and
    // not two.
    EXPECT_TRUE(first.boomX2);
    EXPECT_FALSE(first.isRemoved);
    EXPECT_EQ(swap.blockEventDatas[1]->boardIndex, 25);
    EXPECT_FALSE(swap.blockEventDatas[1]->boomX2);

    const BlockEventResult result = engine->GetBlockEventResult(COLOR::BLUE);
    EXPECT_EQ(result.swapSpecials[0], TYPE::BOMB);
    EXPECT_EQ(result.swapSpecials[1], TYPE::BOMB);
}

TEST(SwapBlock, ShieldedSpecialsDoNotMergeAndNeedAMatch) {
    auto engine = MakeEngine({{24, "1011"}, {25, "101"}});
    EXPECT_FALSE(engine->SwapBlock(COLOR::RED, 24, 25, false));
    // The swap and its undo: with one shield in the pair, the rule for two specials does not apply
    // and no line forms.
    EXPECT_EQ(engine->blockEvents.size(), 2u);
}

TEST(SwapBlock, OnlyTheFirstSpecialOfAnActionGrantsTheExtraMove) {
    // One swap finishing two runs of four: the dragged RED in row 2 and the displaced PURPLE in row 3.
    const Placed placed = {{14, "1"}, {15, "1"}, {17, "1"}, {23, "1"}, {21, "5"}, {22, "5"}, {24, "5"}, {16, "5"}};
    for (const bool fichy : {false, true}) {
        auto engine = MakeEngine(placed);
        engine->SetNewRigidBlock();
        ASSERT_FALSE(HasReadyLine(*engine));
        ASSERT_TRUE(engine->SwapBlock(COLOR::RED, 23, 16, fichy));
        int extra = 0;
        int specials = 0;
        // Reads the whole log, so an extra move granted in a later pass would be caught too.
        for (const auto& e : engine->blockEvents)
            for (const auto& r : e->blockEventDatas) {
                if (r->changeSpecial == TYPE::HORIZONTAL && !r->isRemoved) ++specials;
                if (r->isExtraMove) {
                    ++extra;
                    EXPECT_EQ(r->boardIndex, 16);  // row 2 comes first in group order
                }
            }
        EXPECT_EQ(specials, 2) << fichy;
        EXPECT_EQ(extra, fichy ? 0 : 1);
    }
}

TEST(SwapBlock, MixBlockMatchesForTheMoverThenForTheOpponent) {
    // A mix block between two BLUE blocks in row 0, completed by a swap of BLUE into cell 2.
    const Placed placed = {{0, "4"}, {1, "105"}, {9, "4"}, {3, "5"}};
    const GameModeData mode = Mode({{"GIMMICK_BLOCK", "RED_N_BLUE"}, {"G_BLOCK_ATTR", "1"}});
    // The BLUE line must clear the same cells whether the mover is BLUE or RED.
    for (const COLOR mover : {COLOR::BLUE, COLOR::RED}) {
        auto engine = MakeEngine(placed, mode);
        engine->boardBlockDatas[2]->SetData("2");  // no BLUE background next to the line
        engine->SetNewRigidBlock();
        ASSERT_TRUE(engine->SwapBlock(mover, 9, 2, false));
        EXPECT_EQ(Cells(*engine->blockEvents.at(2)), "0:R 1:R 2:R");
        for (const auto& cell : engine->boardBlockDatas) {
            if (cell->blockType == TYPE::MIXBLOCK) {
                // Matching as BLUE must not recolour a mix block: those on the board keep RED as
                // their stored colour.
                EXPECT_EQ(cell->blockColor, COLOR::RED);
            }
        }
    }
}

TEST(SwapBlock, BonusSpotsGrowAfterAResolvedSwapAndRefillWhenFlushed) {
    auto engine = MakeEngine({{0, "1"}, {1, "1"}, {9, "1"}});
    engine->SetNewRigidBlock();
    engine->bonusSpotBasePoint = 3;
    engine->bonusSpotIncreasePoint = 2;
    // Cell 1 lies in the line about to be cleared, cell 30 outside it.
    for (const int cell : {1, 30}) {
        engine->gimmickDevices[cell]->deviceType = GimmickDevice::DeviceType::BONUS_SPOT;
        engine->gimmickDevices[cell]->point = 4;
    }
    ASSERT_TRUE(engine->SwapBlock(COLOR::RED, 9, 2, false));
    // The untouched spot grows, 4 + 2 = 6. The one in the line pays its 4 and starts again at the
    // base of 3, without growing in the same swap.
    EXPECT_EQ(engine->gimmickDevices[30]->point, 6);
    EXPECT_EQ(engine->gimmickDevices[1]->point, 3);
    const BlockEvent& pass = *engine->blockEvents.at(2);
    ASSERT_EQ(pass.activatedGimmicks.size(), 1u);
    EXPECT_EQ(pass.activatedGimmicks[0].boardIndex, 1);
    EXPECT_EQ(pass.activatedGimmicks[0].point, 4);
    // Three broken cells plus the 4 points of the spot in cell 1.
    EXPECT_EQ(engine->GetBlockEventResult(COLOR::RED).score, 3 + 4);
}

// ---- groups and the specials they make, on marked records ----

struct PatternCase {
    const char* name;
    // Cell 0 cannot be marked as shielded this way, since -0 is 0.
    std::vector<int> marked;  // RED records; a negative number marks a shielded one
    int swapped;              // -1: none of the group's cells was swapped
    GameModeData::OptionTable mode;
    const char* expected;     // "16>H*" reserves (with the extra move), "14@16" removal flies to 16
};

// Without a swapped cell, a straight run puts its special in its third cell (14 to 17 gives 16)
// and crossing runs put it in the cell they share. A swapped cell in the group takes precedence.
// "14@-1" means no special is made, so the block flies nowhere. If the chosen cell is shielded,
// the others still fly to it but no special is reserved.
const PatternCase kPatterns[] = {
    {"FourByCascadeTakesThirdCell", {14, 15, 16, 17}, -1, {}, "14@16 15@16 16>H* 17@16"},
    {"VerticalFourByCascade", {3, 10, 17, 24}, -1, {}, "3@17 10@17 17>V* 24@17"},
    {"FiveTakesItsMiddle", {14, 15, 16, 17, 18}, -1, {}, "14@16 15@16 16>T* 17@16 18@16"},
    {"FiveTakesTheSwappedCell", {14, 15, 16, 17, 18}, 18, {}, "14@18 15@18 16@18 17@18 18>T*"},
    {"LShapeBombInSharedCell", {14, 15, 16, 2, 9}, -1, {}, "2@16 9@16 14@16 15@16 16>B*"},
    {"LShapeBombInSwappedCell", {14, 15, 16, 2, 9}, 2, {}, "2>B* 9@2 14@2 15@2 16@2"},
    {"TShapeBomb", {14, 15, 16, 8, 22}, -1, {}, "8@15 14@15 15>B* 16@15 22@15"},
    {"CrossOfFivesMakesThunderbolt", {14, 15, 16, 17, 18, 2, 9, 23, 30}, -1, {}, "2@16 9@16 14@16 15@16 16>T* 17@16 18@16 23@16 30@16"},
    {"RunOfThreeMakesNothing", {14, 15, 16}, -1, {}, "14@-1 15@-1 16@-1"},
    {"ParallelRunsStaySeparate", {14, 15, 16, 21, 22, 23}, -1, {}, "14@-1 15@-1 16@-1 21@-1 22@-1 23@-1"},
    {"ShieldedChosenCellMakesNothing", {14, 15, -16, 17}, -1, {}, "14@16 15@16 16@16 17@16"},
    {"OnlyBomb", {14, 15, 16, 17}, -1, {{"SPECIAL_BLOCK", "ONLY_BOMB"}}, "14@16 15@16 16>B* 17@16"},
    {"OnlyCubeLeavesRunOfThree", {14, 15, 16}, -1, {{"SPECIAL_BLOCK", "ONLY_CUBE"}}, "14@-1 15@-1 16@-1"},
    {"SecondSpecialHasNoExtraMove", {14, 15, 16, 17, 35, 36, 37, 38}, -1, {}, "14@16 15@16 16>H* 17@16 35@37 36@37 37>H 38@37"},
};

class Patterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(Patterns, ReserveTheirSpecial) {
    const PatternCase& c = GetParam();
    auto engine = MakeEngine({}, Mode(c.mode));
    // Prepares the records that the loop below indexes by cell.
    engine->InitMatchedBlockDatas();
    for (const int m : c.marked) {
        const int cell = m < 0 ? -m : m;
        MatchedBlockData& record = *engine->matchedBlockDatas[static_cast<std::size_t>(cell)];
        record.SetData(m < 0 ? "1001" : "1");
        record.SetPosition(cell);
    }
    // Both ends of the swap get the same value, so one number says which cell was swapped, or with
    // -1 that none was.
    engine->swappingBoardBlockIndex1 = c.swapped;
    engine->swappingBoardBlockIndex2 = c.swapped;
    // Works on the records just filled in; no search of the board comes first.
    engine->MarkingPatternBlocks();

    // Indexed by the numeric value of the reserved special type, so the letters must keep the
    // order of that enum.
    static const char kKinds[] = "NHVBT";
    std::string text;
    for (int i = 0; i < kCells; ++i) {
        const MatchedBlockData& r = *engine->matchedBlockDatas[static_cast<std::size_t>(i)];
        // Unmarked cells are skipped and the rest follow in board order, so the expected strings
        // must be in ascending order.
        if (r.IsEmpty()) continue;
        if (!text.empty()) text += ' ';
        if (r.IsReservatedSpecialBlock())
            text += std::to_string(i) + ">" + kKinds[static_cast<int>(r.reservationSpecialBlock)] + (r.isExtraMove ? "*" : "");
        else
            text += std::to_string(i) + "@" + std::to_string(r.targetRemovingIndex);
    }
    EXPECT_EQ(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Patterns, ::testing::ValuesIn(kPatterns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GetMatchedPattern, MergedGroupKeepsRunsAndProduct) {
    auto engine = MakeEngine({});
    engine->InitMatchedBlockDatas();
    // Row run 14 to 17 and column run 2, 9, 16, 23 cross in cell 16, which is marked once.
    for (const int cell : {14, 15, 16, 17, 2, 9, 23}) {
        engine->matchedBlockDatas[static_cast<std::size_t>(cell)]->SetData("1");
        engine->matchedBlockDatas[static_cast<std::size_t>(cell)]->SetPosition(cell);
    }
    const auto groups = engine->GetMatchedPattern();
    ASSERT_EQ(groups.size(), 1u);
    const StraightBlockData& g = *groups[0];
    EXPECT_EQ(g.jointNum, 1);
    EXPECT_EQ(g.maxLength, 4);
    // The product of the two run lengths that meet in the joint: 4 * 4 = 16.
    EXPECT_EQ(g.maxOneJointBlockMultiple, 16);
    // The shared cell is listed once: 4 + 4 - 1 = 7. The two separate runs remain in the history.
    EXPECT_EQ(g.boardBlockDatas.size(), 7u);
    ASSERT_EQ(g.boardBlockDatasHistory.size(), 2u);
    // jointIndex is a position in the group's own list, not a board cell, so it has to be looked
    // up there.
    EXPECT_EQ(g.boardBlockDatas[static_cast<std::size_t>(g.jointIndex)]->boardIndex, 16);
}

}  // namespace
}  // namespace BrindleCore
