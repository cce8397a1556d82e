/*
 * Tests boosters that swap blocks, the search for blocks standing in a line, and long games that
 * mix boosters with ordinary swaps. The short tests start from a board that offers no swap, so
 * whatever is found comes from the blocks a case placed. The long test gives two engines the same
 * seed, board and steps and compares them after each step. A step is drawn once and applied to
 * both, so any randomness in it must come from the step or from the engine's own sequence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BoosterActionTestSupport.h"

namespace BrindleCore {
namespace {

using namespace booster_test;  // NOLINT

// Five colours by (column + 2 * row) mod 5: any three cells in a line hold three colours, so the
// board offers no swap at all, and one moved block opens none. The test adds its own blocks.
std::unique_ptr<GameBoardCoreLogic> MakeSwapFreeBoard(const Codes& placed) {
    // RED, code 1, is missing here, so RED blocks placed by a case can line up only with each
    // other. Three cells of a row lie 0, 1 and 2 places on in the list, three of a column 0, 2 and
    // 4, which are different places out of five.
    static constexpr int kColours[] = {2, 3, 5, 6, 4};
    auto e = std::make_unique<GameBoardCoreLogic>();
    e->Init(77, GameModeData(GameModeData::OptionTable{{"BLOCK", "6"}}));
    e->totalBlockKindNum = 6;
    for (int i = 0; i < kCells; ++i) {
        auto cell = std::make_shared<BoardBlockData>();
        cell->SetData(kColours[(i % 7 + 2 * (i / 7)) % 5], 0, 0);
        cell->SetPosition(i);
        e->boardBlockDatas[static_cast<std::size_t>(i)] = cell;
    }
    // The placed codes overwrite blocks that already have their position, so this must come after
    // the fill.
    for (const auto& [index, code] : placed) e->boardBlockDatas[static_cast<std::size_t>(index)]->SetData(std::string_view(code));
    return e;
}

std::vector<std::string> Moves(const BlockEvent& e) {
    std::vector<std::string> out;
    for (const auto& r : e.blockEventDatas) out.push_back(std::to_string(r->movingStartIndex) + ">" + std::to_string(r->movingEndIndex));
    return out;
}

TEST(BoosterMove, DrpusMakesSwapsThatEachFormALine) {
    // RED 0, 1 and 9: 9 into 2 lines up row 0; RED 46, 47 and 41: 41 into 48 lines up row 6.
    const Codes two = {{0, "1"}, {1, "1"}, {9, "1"}, {46, "1"}, {47, "1"}, {41, "1"}};
    struct Case {
        const char* name;
        Codes placed;
        const char* attr;
        std::vector<std::string> moves;
    };
    // RED in 0 and 1 lacks a third in 2, and 9 is the neighbour of 2 in the next row, hence 9>2.
    // Counts that are zero, negative or unreadable swap nothing, yet the event and the resolution
    // still follow.
    const Case cases[] = {
        {"one acceptable swap, three asked", {{0, "1"}, {1, "1"}, {9, "1"}}, "3", {"9>2"}},
        {"two swaps in list order", two, "2", {"9>2", "41>48"}},
        {"no more than asked", two, "1", {"9>2"}},
        // 1 into 8 would line up column 1, but 1 stands in the line the first swap made.
        {"blocks in a line stay", {{0, "1"}, {1, "1"}, {9, "1"}, {15, "1"}, {22, "1"}}, "2", {"9>2"}},
        {"two special blocks are never swapped", {{0, "1"}, {1, "1"}, {9, "101"}, {2, "202"}}, "3", {}},
        {"no swaps: 0", two, "0", {}},
        {"no swaps: empty", two, "", {}},
        {"no swaps: text", two, "three", {}},
        {"no swaps: negative", two, "-2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeSwapFreeBoard(c.placed);
        std::vector<std::shared_ptr<BoardBlockData>> before(e->boardBlockDatas.begin(), e->boardBlockDatas.end());
        std::vector<COLOR> colours;
        for (const auto& cell : before) colours.push_back(cell->blockColor);
        e->Drpus(COLOR::BLUE, c.attr);

        const BlockEvent& action = *e->blockEvents[0];
        EXPECT_EQ(Moves(action), c.moves);
        for (const auto& r : action.blockEventDatas) {
            // The entry shows the block now in the moving cell: the one that stood in the target.
            const auto target = static_cast<std::size_t>(r->movingEndIndex);
            EXPECT_EQ(r->boardIndex, r->movingStartIndex);
            EXPECT_EQ(r->refSourceBlockData, before[target]);
            EXPECT_EQ(r->blockColor, colours[target]);
        }
        // Three events mean that a pass exists even when nothing was swapped. With both swaps it
        // removes 0, 1, 2 and 46, 47, 48, six cells.
        ASSERT_GE(e->blockEvents.size(), 3u);
        // The lines the swaps made go in the first pass.
        EXPECT_EQ(FirstPassRemovals(*e).size(), 3 * c.moves.size());
    }
}

TEST(BoosterMove, DrpusSwapBlockTradesBlocksWithoutEvent) {
    auto e = MakeSwapFreeBoard({});
    const auto a = e->boardBlockDatas[3];
    const auto b = e->boardBlockDatas[40];
    e->DrpusSwapBlock(3, 40);  // no neighbour check
    // The cells trade whole block objects, so pointers are compared; each block also has to take
    // over the index, column and row of its new cell.
    EXPECT_EQ(e->boardBlockDatas[3], b);
    EXPECT_EQ(e->boardBlockDatas[40], a);
    EXPECT_EQ(b->boardIndex, 3);
    EXPECT_EQ(b->indexX, 3);
    EXPECT_EQ(b->indexY, 0);
    EXPECT_EQ(a->boardIndex, 40);
    EXPECT_TRUE(e->blockEvents.empty());
}

TEST(BoosterMove, MatchedBlockIndexesCompareColoursOnly) {
    struct Case {
        const char* name;
        Codes placed;
        std::vector<int> cells;
    };
    // A cell between two of its own colour adds itself, then the one before it, then the one
    // after. In a line from 7 to 10 both 8 and 9 are such middles, giving 8, 7, 9 and 9, 8, 10, so
    // callers must expect repeats. Cells 5 to 8 follow each other by index, but 7 opens a new row.
    const Case cases[] = {
        {"none", {}, {}},
        {"row", {{0, "1"}, {1, "1"}, {2, "1"}}, {1, 0, 2}},
        {"column", {{0, "1"}, {7, "1"}, {14, "1"}}, {7, 0, 14}},
        {"line of four: each cell of every three", {{7, "1"}, {8, "1"}, {9, "1"}, {10, "1"}}, {8, 7, 9, 9, 8, 10}},
        {"types are not compared", {{14, "101"}, {15, "1"}, {16, "106"}}, {15, 14, 16}},
        {"rows do not wrap", {{5, "1"}, {6, "1"}, {7, "1"}, {8, "1"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeSwapFreeBoard(c.placed)->GetMatchedBlockIndexes(), c.cells);
    }
}

TEST(BoosterMove, FichyIsTheArmedSwap) {
    struct Case {
        const char* name;
        int value;
        bool stands;
    };
    // The value packs two cells as the first times 1000 plus the second: 9002 stands for 9 and 2.
    const Case cases[] = {{"a swap that makes a line", 9 * 1000 + 2, true}, {"a swap that makes none", 3 * 1000 + 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeSwapFreeBoard({{0, "1"}, {1, "1"}, {9, "1"}});
        EXPECT_EQ(e->Fichy(COLOR::BLUE, c.value), c.stands);
        const BlockEvent& first = *e->blockEvents[0];
        EXPECT_EQ(first.action, c.stands ? ACTION::SPECIAL_ACTION : ACTION::BLOCK_SWAP);
        // A swap that does not stand is logged as a plain BLOCK_SWAP, so these checks hold only
        // for the other case, whose second event must not use up a move.
        if (c.stands) {
            EXPECT_EQ(first.specialAction, SA::BST05_FICHY);
            EXPECT_FALSE(e->blockEvents[1]->isUseMove);
        }
    }
}

// ---- long random play with boosters on two engines ----

void FillLineFreeBoard(GameBoardCoreLogic& engine, std::mt19937& rng) {
    const int colours = engine.gameModeData->blockCount;
    // Whole boards are tried until one offers a swap. Cells are filled by rising index, so
    // checking the two before a cell in its row and column is enough; later cells may still hold
    // the last try. The checks rule out at most two colours, and the play modes have five or six,
    // so one that fits is left.
    for (;;) {
        for (int i = 0; i < kCells; ++i) {
            auto cell = std::make_shared<BoardBlockData>();
            cell->SetPosition(i);
            engine.boardBlockDatas[static_cast<std::size_t>(i)] = cell;
            auto colourAt = [&](int j) { return engine.boardBlockDatas[static_cast<std::size_t>(j)]->blockColor; };
            for (;;) {
                cell->SetData(1 + static_cast<int>(rng() % static_cast<unsigned>(colours)), 0, 0);
                const bool row = i % 7 >= 2 && colourAt(i - 1) == cell->blockColor && colourAt(i - 2) == cell->blockColor;
                const bool column = i >= 14 && colourAt(i - 7) == cell->blockColor && colourAt(i - 14) == cell->blockColor;
                if (!row && !column) break;
            }
        }
        if (!engine.finder.GetSwappableBlockDatas(engine.boardBlockDatas).empty()) return;
    }
}

// One random action, the same on every engine it is applied to.
struct Step {
    // From 0 to 11. RandomStep and Apply must agree on which kinds carry an attribute; for the
    // others attr stays empty.
    int kind;
    int cell;
    std::string attr;
};

Step RandomStep(std::mt19937& rng) {
    static const char* const kModes[] = {"", "RANDOM", "FIRST", "SECOND", "LAST", "RND_EX_FIRST", "RND_EX_LAST", "7", "x"};
    static const char* const kSushiv[] = {"3,3,2", "1,2,3", "9,9,2", "12,4,0", "2,2,-3", "1,1,8", "3,3", ""};
    static const char* const kCroooge[] = {"100,0,0", "0,0,0", "0,0,100", "30,30,30", "50", "", "a,b,c"};
    // The cell is drawn for all kinds, because Apply also uses it as a seed, a flag or an index
    // into the legal swaps.
    Step s{static_cast<int>(rng() % 12), static_cast<int>(rng() % 49), {}};
    switch (s.kind) {
        case 4: s.attr = kSushiv[rng() % std::size(kSushiv)]; break;
        case 5: s.attr = kModes[rng() % std::size(kModes)]; break;
        case 6: s.attr = std::string(kModes[rng() % std::size(kModes)]) + "," + std::to_string(rng() % 8); break;
        case 7: s.attr = kCroooge[rng() % std::size(kCroooge)]; break;
        case 8: s.attr = std::to_string(rng() % 5); break;
        default: break;
    }
    return s;
}

void Apply(GameBoardCoreLogic& e, const Step& s, COLOR mover) {
    switch (s.kind) {
        case 0: e.BoomPanda(mover); break;
        case 1: e.Hipporun(mover); break;
        case 2: e.Proferret(mover, s.cell); break;
        case 3: {
            // Seeding from the step gives each engine an equal generator of its own and so the
            // same choice. One generator shared by both calls would have moved on by the second.
            std::mt19937 pick(static_cast<unsigned>(s.cell));
            e.Proferret(mover, e.GetProferretAiIndex([&](int lo, int hi) { return lo + static_cast<int>(pick() % static_cast<unsigned>(hi - lo)); }));
            break;
        }
        case 4: e.Sushiv(mover, s.attr); break;
        case 5: e.Aroom(mover, s.attr); break;
        case 6: e.Fairita(mover, s.attr); break;
        case 7: e.Croooge(mover, s.attr); break;
        case 8: e.Drpus(mover, s.attr); break;
        case 9: e.Puppiker(mover, s.cell % 2 == 0); break;
        case 10: e.CheckRestoreInstantSpecialBlock(s.cell % 2 == 0 ? "F" : "S"); break;
        default: {
            // The result is dropped: the call is made for the list of legal swaps it leaves in the
            // finder. The cell modulo the list size picks one of them, and with an empty list the
            // step does nothing.
            e.IsSwappableInMixBlockMode(mover);
            const auto& legal = e.finder.AllSwappableBlockDatas;
            if (!legal.empty()) {
                const auto& pick = legal[static_cast<std::size_t>(s.cell) % legal.size()];
                e.SwapBlock(mover, pick.movingBlockIndex, pick.movingTargetIndex, s.cell % 7 == 0);
            }
            break;
        }
    }
}

struct PlayMode {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits or
    // underscores.
    const char* name;
    GameModeData::OptionTable options;
};

const PlayMode kPlayModes[] = {
    {"FiveColours", {{"BLOCK", "5"}}},
    {"SixColours", {{"BLOCK", "6"}}},
    {"TreasureBoxes", {{"BLOCK", "5"}, {"GIMMICK_BLOCK", "TREASURE_BOX"}, {"G_BLOCK_ATTR", "2,15"}}},
    {"BonusPoints", {{"BLOCK", "5"}, {"GIMMICK_BLOCK", "BONUS_POINT"}, {"G_BLOCK_ATTR", "3,50,10"}}},
    {"FrozenSpecials", {{"BLOCK", "6"}, {"GIMMICK_BLOCK", "FROZEN"}, {"G_BLOCK_ATTR", "20,25,25,25,25"}}},
    {"MixBlocks", {{"BLOCK", "5"}, {"GIMMICK_BLOCK", "RED_N_BLUE"}, {"G_BLOCK_ATTR", "1"}}},
    {"InstantSpecials", {{"BLOCK", "5"}, {"SPECIAL_BLOCK", "INSTANT"}}},
    {"Mines", {{"BLOCK", "5"}, {"GIMMICK_DEVICE", "MINE"}, {"G_DEVICE_ATTR", "4,0,0,6,6"}}},
};

class BoosterPlay : public ::testing::TestWithParam<PlayMode> {};

// Two engines fed the same seed and the same boosters, skills' tags and swaps stay identical after
// every action, log and snapshot; after every action the board is full, holds no ready line and
// offers a legal swap.
TEST_P(BoosterPlay, EnginesStayIdenticalAndBoardsStayPlayable) {
    const GameModeData mode(GetParam().options);
    GameBoardCoreLogic a;
    GameBoardCoreLogic b;
    std::mt19937 boardRng(99);
    // Both engines go through the same calls in the same order. The loop copies boardRng and never
    // advances it, so the second board is filled from the same numbers as the first.
    for (GameBoardCoreLogic* engine : {&a, &b}) {
        engine->Init(20261226, mode);
        engine->totalBlockKindNum = mode.blockCount;
        std::mt19937 rng = boardRng;
        FillLineFreeBoard(*engine, rng);
        if (mode.gimmickDevice == GIMMICK_DEVICE::MINE)
            for (const int mine : {8, 9, 24, 40}) engine->gimmickDevices[mine]->deviceType = DEVICE::MINE;
        // The spot and the base points have to be set before the points are handed out.
        engine->gimmickDevices[31]->deviceType = DEVICE::BONUS_SPOT;
        engine->bonusSpotBasePoint = 5;
        engine->SpawnAllBonusSpotPoints();
    }

    // The fixed seed gives each mode the same 150 steps; BLUE moves on even ones, RED on odd ones.
    std::mt19937 rng(5151);
    for (int step = 0; step < 150; ++step) {
        const COLOR mover = step % 2 ? COLOR::RED : COLOR::BLUE;
        const Step s = RandomStep(rng);
        Apply(a, s, mover);
        Apply(b, s, mover);
        // The first difference ends the run, since later steps would start from boards that no
        // longer agree.
        ASSERT_EQ(LogText(a), LogText(b)) << step << " kind " << s.kind << " " << s.attr;
        ASSERT_EQ(a.GetSnapshot(), b.GetSnapshot()) << step;
        // Kind 10 is compared between the engines but left out of the board checks.
        if (s.kind != 10) {
            ASSERT_FALSE(HasReadyLine(a)) << step << " kind " << s.kind << " " << s.attr;
            for (const auto& cell : a.boardBlockDatas) ASSERT_FALSE(cell->IsEmpty()) << step;
            // A legal swap for either side is enough. Only one engine is asked, so the two may
            // differ until the snapshots below.
            ASSERT_TRUE(a.IsSwappableInMixBlockMode(mover) ||
                        a.IsSwappableInMixBlockMode(mover == COLOR::RED ? COLOR::BLUE : COLOR::RED))
                << step;
            a.GetSnapshot();  // mix blocks back to RED in both
            b.GetSnapshot();
        }
        // The logs are emptied so that the next comparison covers the events of one step.
        a.ClearBlockEvents();
        b.ClearBlockEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, BoosterPlay, ::testing::ValuesIn(kPlayModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace BrindleCore
