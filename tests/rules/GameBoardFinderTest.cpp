#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "rules/BoardBlockData.h"
#include "rules/GameBoardFinder.h"

namespace BrindleCore {
namespace {

using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using Cells = std::array<std::shared_ptr<BoardBlockData>, 49>;
using Placed = std::vector<std::pair<int, const char*>>;

// A background without any legal swap: colours YELLOW, GREEN, PURPLE, SILVER by (column + row) mod 4,
// so two cells one or two apart in a line never share a colour. RED and BLUE never occur in it, so
// every candidate on a test board is made of the cells the test places (block codes).
Cells MakeBoard(const Placed& placed) {
    static constexpr int kBackground[] = {2, 3, 5, 6};
    Cells cells;
    for (int i = 0; i < 49; ++i) {
        cells[i] = std::make_shared<BoardBlockData>();
        cells[i]->SetData(kBackground[(i % 7 + i / 7) % 4], 0, 0);
        cells[i]->SetPosition(i);
    }
    for (const auto& [index, code] : placed) cells[index]->SetData(std::string_view(code));
    return cells;
}

// "moving>target:cells" for each candidate, in list order.
std::vector<std::string> Describe(const std::vector<SwappableBlockDatas>& list) {
    std::vector<std::string> out;
    for (const auto& s : list) {
        std::string text = std::to_string(s.movingBlockIndex) + ">" + std::to_string(s.movingTargetIndex) + ":";
        for (std::size_t i = 0; i < s.blockIndexes.size(); ++i)
            text += (i ? "," : "") + std::to_string(s.blockIndexes[i]);
        out.push_back(text);
    }
    return out;
}

using Texts = std::vector<std::string>;

TEST(GameBoardFinder, BackgroundBoardHasNoSwap) {
    GameBoardFinder finder;
    const Cells cells = MakeBoard({});
    EXPECT_TRUE(finder.GetSwappableBlockDatas(cells).empty());
    EXPECT_TRUE(finder.AllSwappableBlockDatas_ForDrpus.empty());
    EXPECT_TRUE(finder.match3SwappableBlockDatas.empty());
}

// A line of five waiting for the block above its middle: one thunderbolt swap, two line-special
// swaps and five 3-match swaps (the same swap three times), all into cell 24; plus two specials
// side by side in the corner, which merge from either cell.
TEST(GameBoardFinder, ListsAndJoinedOrderOnAFixtureBoard) {
    GameBoardFinder finder;
    const Cells cells = MakeBoard({{22, "1"}, {23, "1"}, {25, "1"}, {26, "1"}, {31, "1"}, {0, "401"}, {1, "402"}});
    const auto& all = finder.GetSwappableBlockDatas(cells);

    const Texts merge{"1>0:1,0", "0>1:0,1"};
    const Texts bolt{"31>24:31,22,23,25,26"};
    const Texts missile{"31>24:31,23,25,26", "31>24:31,25,23,22"};
    const Texts match3{"31>24:31,23,25", "25>24:25,23,22", "23>24:23,25,26", "31>24:31,25,26", "31>24:31,23,22"};
    EXPECT_EQ(Describe(finder.match2SwappableSpecialBlockDatas), merge);
    EXPECT_EQ(Describe(finder.matchBolt_SwappableBlockDatas), bolt);
    EXPECT_TRUE(finder.matchBomb_SwappableBlockDatas.empty());
    EXPECT_EQ(Describe(finder.matchMissile_SwappableBlockDatas), missile);
    EXPECT_EQ(Describe(finder.match3SwappableBlockDatas), match3);

    Texts joined = merge;
    for (const Texts* part : {&bolt, &missile, &match3}) joined.insert(joined.end(), part->begin(), part->end());
    EXPECT_EQ(Describe(all), joined);
    Texts drpus = match3;
    for (const Texts* part : {&bolt, &missile}) drpus.insert(drpus.end(), part->begin(), part->end());
    EXPECT_EQ(Describe(finder.AllSwappableBlockDatas_ForDrpus), drpus);

    const SwappableBlockDatas& boltSwap = finder.matchBolt_SwappableBlockDatas[0];
    EXPECT_EQ(boltSwap.maxLinkNum, 5);
    EXPECT_EQ(boltSwap.color, COLOR::RED);
    const SwappableBlockDatas& mergeSwap = finder.match2SwappableSpecialBlockDatas[0];
    EXPECT_EQ(mergeSwap.color, COLOR::BLUE);
    ASSERT_EQ(mergeSwap.includedSpecialType.size(), 2u);
    EXPECT_EQ(mergeSwap.includedSpecialType[0], TYPE::VERTICAL);
    EXPECT_EQ(mergeSwap.includedSpecialType[1], TYPE::HORIZONTAL);
    EXPECT_EQ(finder.boardBlockData[24], cells[24]);
}

// A plus of four RED cells around cell 24: the centred line of three fits in all four orientations,
// listed in clockwise order (right, below, left, above), which decides the bot's picks.
TEST(GameBoardFinder, OrientationsAreListedClockwise) {
    GameBoardFinder finder;
    finder.GetSwappableBlockDatas(MakeBoard({{25, "1"}, {17, "1"}, {23, "1"}, {31, "1"}}));
    EXPECT_EQ(Describe(finder.match3SwappableBlockDatas),
              (Texts{"25>24:25,31,17", "17>24:17,25,23", "23>24:23,17,31", "31>24:31,23,25"}));
    EXPECT_EQ(finder.AllSwappableBlockDatas.size(), 4u);
}

// Every pattern in every orientation, laid out around cell 24, lands in its own list.
TEST(GameBoardFinder, EachPatternInEachOrientationLandsInItsList) {
    GameBoardFinder probe;
    struct Case {
        const GameBoardFinder::Pattern* pattern;
        std::vector<SwappableBlockDatas> GameBoardFinder::*list;
    };
    const Case cases[] = {
        {&probe.pattern_specialMerge, &GameBoardFinder::match2SwappableSpecialBlockDatas},
        {&probe.pattern_bolt, &GameBoardFinder::matchBolt_SwappableBlockDatas},
        {&probe.pattern_bomb1, &GameBoardFinder::matchBomb_SwappableBlockDatas},
        {&probe.pattern_bomb2, &GameBoardFinder::matchBomb_SwappableBlockDatas},
        {&probe.pattern_bomb3, &GameBoardFinder::matchBomb_SwappableBlockDatas},
        {&probe.pattern_m1, &GameBoardFinder::matchMissile_SwappableBlockDatas},
        {&probe.pattern_m2, &GameBoardFinder::matchMissile_SwappableBlockDatas},
        {&probe.pattern_normal1, &GameBoardFinder::match3SwappableBlockDatas},
        {&probe.pattern_normal2, &GameBoardFinder::match3SwappableBlockDatas},
        {&probe.pattern_normal3, &GameBoardFinder::match3SwappableBlockDatas},
        {&probe.pattern_normal4, &GameBoardFinder::match3SwappableBlockDatas},
    };
    for (std::size_t p = 0; p < std::size(cases); ++p) {
        const bool merge = cases[p].pattern == &probe.pattern_specialMerge;
        for (int q = 0; q < 4; ++q) {
            std::string expected;
            Placed placed;
            for (const Coord3& entry : *cases[p].pattern) {
                int x = static_cast<int>(entry.x), y = static_cast<int>(entry.y);
                for (int t = 0; t < q; ++t) std::tie(x, y) = std::pair(y, -x);
                const int cell = 24 + x + 7 * y;
                expected += (expected.empty() ? "" : ",") + std::to_string(cell);
                placed.push_back({cell, merge ? "403" : "4"});
            }
            GameBoardFinder finder;
            finder.GetSwappableBlockDatas(MakeBoard(placed));
            const Texts found = Describe(finder.*cases[p].list);
            const std::string moving = expected.substr(0, expected.find(','));
            EXPECT_NE(std::find(found.begin(), found.end(), moving + ">24:" + expected), found.end())
                << "pattern " << p << " turned " << q << " times";
        }
    }
}

TEST(GameBoardFinder, MergeNeedsTwoUnshieldedSpecials) {
    struct Case {
        const char* name;
        const char* left;
        const char* right;
        std::size_t merges;
    };
    const Case cases[] = {
        {"two specials", "101", "404", 2},
        {"left shielded", "1011", "404", 0},
        {"right shielded", "101", "4041", 0},
        {"mix block is no special", "105", "404", 0},
        {"bonus-point block is no special", "107", "404", 0},
    };
    for (const Case& c : cases) {
        GameBoardFinder finder;
        finder.GetSwappableBlockDatas(MakeBoard({{24, c.left}, {25, c.right}}));
        EXPECT_EQ(finder.match2SwappableSpecialBlockDatas.size(), c.merges) << c.name;
        EXPECT_EQ(finder.AllSwappableBlockDatas.size(), c.merges) << c.name;
    }
}

// RED at 25, 31 and 17 make one centred line into cell 24, whatever cell 24 holds; a treasure box
// or an empty cell in the line itself makes no move.
TEST(GameBoardFinder, TreasureBoxesAndEmptyCellsInLines) {
    struct Case {
        const char* name;
        Placed placed;
        Texts match3;
    };
    const Case cases[] = {
        {"plain", {{25, "1"}, {31, "1"}, {17, "1"}}, {"25>24:25,31,17"}},
        {"treasure box as anchor", {{25, "1"}, {31, "1"}, {17, "1"}, {24, "106"}}, {"25>24:25,31,17"}},
        {"empty anchor", {{25, "1"}, {31, "1"}, {17, "1"}, {24, "0"}}, {"25>24:25,31,17"}},
        {"treasure box as partner", {{25, "1"}, {31, "106"}, {17, "1"}}, {}},
        {"treasure box moving", {{25, "106"}, {31, "1"}, {17, "1"}}, {}},
        {"shielded blocks still line up", {{25, "1001"}, {31, "1"}, {17, "1002"}}, {"25>24:25,31,17"}},
        {"empty cells are no colour", {{25, "0"}, {31, "0"}, {17, "0"}}, {}},
    };
    for (const Case& c : cases) {
        GameBoardFinder finder;
        finder.GetSwappableBlockDatas(MakeBoard(c.placed));
        EXPECT_EQ(Describe(finder.match3SwappableBlockDatas), c.match3) << c.name;
    }
}

TEST(GameBoardFinder, UnrefilledBoardOffersNoMoveOfEmptyCells) {
    Placed placed;
    for (int i = 35; i < 49; ++i) placed.push_back({i, "0"});  // the two top rows emptied
    GameBoardFinder finder;
    EXPECT_TRUE(finder.GetSwappableBlockDatas(MakeBoard(placed)).empty());
}

TEST(GameBoardFinder, IncludedTypesAndAdvantage) {
    GameBoardFinder finder;
    // RED line of three whose moving block is a bomb; a BLUE plain line elsewhere.
    finder.GetSwappableBlockDatas(MakeBoard({{25, "103"}, {31, "1"}, {17, "1"}, {2, "4"}, {3, "4"}, {11, "4"}}));
    ASSERT_FALSE(finder.match3SwappableBlockDatas.empty());
    const SwappableBlockDatas& bombLine = finder.match3SwappableBlockDatas.back();
    EXPECT_EQ(Describe({bombLine}), Texts{"25>24:25,31,17"});
    ASSERT_EQ(bombLine.includedSpecialType.size(), 1u);
    EXPECT_EQ(bombLine.includedSpecialType[0], TYPE::BOMB);
    EXPECT_TRUE(finder.IsExistAdvantageMove(COLOR::GREEN));  // the line holds a special

    finder.GetSwappableBlockDatas(MakeBoard({{2, "4"}, {3, "4"}, {11, "4"}}));
    EXPECT_TRUE(finder.IsExistAdvantageMove(COLOR::BLUE));
    EXPECT_FALSE(finder.IsExistAdvantageMove(COLOR::RED));
    finder.GetSwappableBlockDatas(MakeBoard({{2, "4"}, {3, "4"}, {11, "407"}}));  // a bonus block is no special
    EXPECT_FALSE(finder.IsExistAdvantageMove(COLOR::RED));
}

TEST(GameBoardFinder, ShortOrIncompleteBoardIsSearchedWithoutCrash) {
    GameBoardFinder finder;
    Cells cells = MakeBoard({{25, "1"}, {31, "1"}, {17, "1"}});
    cells[31] = nullptr;
    EXPECT_TRUE(finder.GetSwappableBlockDatas(cells).empty());
    const std::vector<std::shared_ptr<BoardBlockData>> shortBoard(cells.begin(), cells.begin() + 20);
    EXPECT_TRUE(finder.GetSwappableBlockDatas(shortBoard).empty());
    EXPECT_FALSE(finder.CheckPattern(-1, finder.pattern_normal1).has_value());
    EXPECT_FALSE(finder.CheckPattern(49, finder.pattern_normal1).has_value());
}

TEST(GameBoardFinder, CheckPatternReadsTheLastSearchedBoard) {
    GameBoardFinder finder;
    const Cells cells = MakeBoard({{25, "1"}, {31, "1"}, {17, "1"}, {23, "1"}});
    finder.GetSwappableBlockDatas(cells);
    const auto one = finder.CheckPattern(24, finder.pattern_normal1);
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(Describe({*one}), Texts{"25>24:25,31,17"});
    EXPECT_EQ(finder.CheckPattern4Ways(24, finder.pattern_normal1).size(), 4u);
    EXPECT_TRUE(finder.CheckPattern4Ways(23, finder.pattern_normal1).empty());
    // Off the board's edge: the pattern's right cell would be column 7.
    EXPECT_FALSE(finder.CheckPattern(6, finder.pattern_normal1).has_value());
    // The remembered cells are the board's objects: a block changed since is seen as it is now.
    cells[31]->SetData(4, 0, 0);
    EXPECT_FALSE(finder.CheckPattern(24, finder.pattern_normal1).has_value());
    EXPECT_EQ(finder.match3SwappableBlockDatas.size(), 4u);  // the lists stay those of the search
}

// The search works on colour masks; CheckPattern4Ways checks cell by cell. On random boards with
// every colour, kind and shield (empty cells and treasure boxes included) both must list the same
// candidates in the same order.
TEST(GameBoardFinder, SearchAgreesWithCellByCellChecks) {
    const auto full = [](const std::vector<SwappableBlockDatas>& list) {
        std::vector<std::string> out = Describe(list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            out[i] += " c" + std::to_string(static_cast<int>(list[i].color)) + " n" + std::to_string(list[i].maxLinkNum) + " t";
            for (TYPE t : list[i].includedSpecialType) out[i] += std::to_string(static_cast<int>(t));
        }
        return out;
    };
    std::mt19937 rng(20261226);
    std::size_t merges = 0, bombs = 0;
    for (int board = 0; board < 200; ++board) {
        const int colours = 2 + board % 5;  // few colours make many candidates
        Cells cells = MakeBoard({});
        for (auto& cell : cells) {
            const int roll = static_cast<int>(rng() % 100);
            const int type = roll < 70 ? 0 : roll < 90 ? 1 + static_cast<int>(rng() % 4) : 5 + static_cast<int>(rng() % 3);
            const int colour = rng() % 25 == 0 ? 0 : 1 + static_cast<int>(rng() % static_cast<unsigned>(colours));
            cell->SetData(colour, type, rng() % 6 == 0 ? 1 : 0);
        }
        GameBoardFinder finder;
        finder.GetSwappableBlockDatas(cells);

        std::vector<SwappableBlockDatas> merge, bolt, bomb, missile, match3;
        const std::pair<const GameBoardFinder::Pattern*, std::vector<SwappableBlockDatas>*> order[] = {
            {&finder.pattern_specialMerge, &merge}, {&finder.pattern_bolt, &bolt},       {&finder.pattern_bomb1, &bomb},
            {&finder.pattern_bomb2, &bomb},         {&finder.pattern_bomb3, &bomb},      {&finder.pattern_m1, &missile},
            {&finder.pattern_m2, &missile},         {&finder.pattern_normal1, &match3}, {&finder.pattern_normal2, &match3},
            {&finder.pattern_normal3, &match3},     {&finder.pattern_normal4, &match3}};
        for (int a = 0; a < 49; ++a)
            for (const auto& [pattern, list] : order) {
                const auto found = finder.CheckPattern4Ways(a, *pattern);
                list->insert(list->end(), found.begin(), found.end());
            }
        ASSERT_EQ(full(finder.match2SwappableSpecialBlockDatas), full(merge)) << "board " << board;
        ASSERT_EQ(full(finder.matchBolt_SwappableBlockDatas), full(bolt)) << "board " << board;
        ASSERT_EQ(full(finder.matchBomb_SwappableBlockDatas), full(bomb)) << "board " << board;
        ASSERT_EQ(full(finder.matchMissile_SwappableBlockDatas), full(missile)) << "board " << board;
        ASSERT_EQ(full(finder.match3SwappableBlockDatas), full(match3)) << "board " << board;
        merges += merge.size();
        bombs += bomb.size();
    }
    EXPECT_GT(merges, 0u);
    EXPECT_GT(bombs, 0u);
}

// ---- The bot's choice, with the generator fixed ----

// Scripted draws, checked against the range asked for; counts every draw.
struct ScriptedDraws {
    std::shared_ptr<std::deque<int>> script = std::make_shared<std::deque<int>>();
    std::shared_ptr<int> used = std::make_shared<int>(0);

    GameBoardFinder::RandomFactory Factory() const {
        return [s = script, u = used]() -> GameBoardFinder::RandomDraw {
            return [s, u](int minValue, int maxValue) {
                ++*u;
                EXPECT_FALSE(s->empty()) << "bot drew more than scripted";
                if (s->empty()) return minValue;
                const int v = s->front();
                s->pop_front();
                EXPECT_TRUE(v >= minValue && v < maxValue) << v << " outside [" << minValue << "," << maxValue << ")";
                return v;
            };
        };
    }
    void Set(std::initializer_list<int> values) { script->assign(values); }
};

// Draws that skip steps 0 to step-1 at any level (99 is below only the 100 % entries, whose
// steps find nothing on the boards used with it), then fire the step.
std::vector<int> SkipTo(int step) {
    std::vector<int> d(static_cast<std::size_t>(step), 99);
    d.push_back(0);
    return d;
}

std::string Move(const std::optional<SwappableBlockDatas>& s) {
    return s ? std::to_string(s->movingBlockIndex) + ">" + std::to_string(s->movingTargetIndex) : "none";
}

class FinderBot : public ::testing::Test {
protected:
    void SetUp() override { finder.SetRandomFactory(draws.Factory()); }
    void Search(const Placed& placed) { finder.GetSwappableBlockDatas(MakeBoard(placed)); }
    std::string Pick(int level, bool isBlue, bool isNotMissAction, std::vector<int> script) {
        draws.script->assign(script.begin(), script.end());
        const std::string move = Move(finder.GetSwappableBlockFromAI(level, isBlue, isNotMissAction));
        EXPECT_TRUE(draws.script->empty()) << "not every scripted draw was used";
        return move;
    }

    GameBoardFinder finder;
    ScriptedDraws draws;
};

// Two thunderbolt swaps: a BLUE one into cell 3 (row 0), then a RED one into cell 45 (row 6).
const Placed kTwoBolts{{1, "4"}, {2, "4"}, {4, "4"}, {5, "4"}, {10, "4"},
                       {43, "1"}, {44, "1"}, {46, "1"}, {47, "1"}, {38, "1"}};

TEST_F(FinderBot, LevelFiveTakesTheLastOwnColourThunderbolt) {
    Search(kTwoBolts);
    ASSERT_EQ(Describe(finder.matchBolt_SwappableBlockDatas), (Texts{"10>3:10,1,2,4,5", "38>45:38,47,46,44,43"}));
    // MISS 5 is not below 5; BOOSTER fires but yields nothing; SKILL 50 is not below 50; step 3 fires.
    EXPECT_EQ(Pick(5, true, false, {5, 0, 50, 0}), "10>3");
    EXPECT_EQ(Pick(5, false, false, {5, 0, 50, 0}), "38>45");
    // Step 4 takes the last thunderbolt of any colour.
    EXPECT_EQ(Pick(1, true, false, {99, 99, 99, 99, 9}), "38>45");
    EXPECT_FALSE(finder.IsExistReadyAIData());
}

// A BLUE line of three with a bomb in it into cell 24, a RED plain line into cell 2, and a RED
// VERTICAL beside a BLUE BOMB in cells 40 and 41.
const Placed kMixedBoard{{25, "4"}, {31, "4"}, {17, "403"}, {0, "1"}, {1, "1"}, {9, "1"}, {40, "102"}, {41, "403"}};

TEST_F(FinderBot, EachStepTakesItsCandidate) {
    Search(kMixedBoard);
    ASSERT_EQ(Describe(finder.AllSwappableBlockDatas), (Texts{"41>40:41,40", "40>41:40,41", "9>2:9,1,0", "25>24:25,31,17"}));
    // A step that finds nothing passes on; MATCH_3 (100 %) then picks entry 0 of the 3-match list.
    std::vector<int> passOn(static_cast<std::size_t>(GameBoardFinder::MAX_PRIORITY_STEP - 1), 99);
    struct Case {
        int step;
        bool isBlue;
        std::string move;
    };
    const Case cases[] = {
        {GameBoardFinder::BOOSTER, true, "none"},
        {GameBoardFinder::SKILL, true, "none"},
        {GameBoardFinder::MATCH_BLUE_THUNDERBOLT, true, "none"},
        {GameBoardFinder::MATCH_BOMB, true, "none"},
        {GameBoardFinder::MERGE_THUNDERBOLT, true, "none"},
        {GameBoardFinder::MERGE_BOMB, true, "40>41"},
        {GameBoardFinder::MERGE_MISSILE, true, "40>41"},
        {GameBoardFinder::THUNDERBOLT, true, "none"},
        {GameBoardFinder::BOMB, true, "25>24"},
        {GameBoardFinder::MISSILE, true, "40>41"},
        {GameBoardFinder::MY_BLOCK, true, "25>24"},
        {GameBoardFinder::MY_BLOCK, false, "9>2"},
        {GameBoardFinder::ENEMY_BLOCK, true, "25>24"},
        {GameBoardFinder::ENEMY_BLOCK, false, "9>2"},
    };
    for (const Case& c : cases) {
        std::vector<int> script = SkipTo(c.step);
        std::string expected = c.move;
        if (c.move == "none") {
            script.insert(script.end(), static_cast<std::size_t>(GameBoardFinder::MATCH_3 - 1 - c.step), 99);
            script.insert(script.end(), {0, 0});  // MATCH_3 fires and draws entry 0
            expected = "9>2";
        }
        EXPECT_EQ(Pick(1, c.isBlue, false, script), expected) << "step " << c.step << (c.isBlue ? " blue" : " red");
    }
    EXPECT_EQ(Pick(1, true, false, [] { auto s = SkipTo(GameBoardFinder::MATCH_3); s.push_back(1); return s; }()), "25>24");
}

TEST_F(FinderBot, StepFiresOnlyBelowTheLevelsPercent) {
    Search(kMixedBoard);
    struct Case {
        int level;
        int step;
        int draw;
        std::string move;
    };
    // Earlier steps are skipped with 99 (every entry of levels 1 to 4 before MATCH_3 is below 100);
    // a skipped step passes on to MATCH_3, which picks entry 1 ("25>24").
    const Case cases[] = {
        {1, GameBoardFinder::MISS, 19, "24>23"},  // fires: the real move is entry 3, 25>24
        {1, GameBoardFinder::MISS, 20, "25>24"},
        {4, GameBoardFinder::MISS, 4, "24>23"},
        {4, GameBoardFinder::MISS, 5, "25>24"},
        {2, GameBoardFinder::MERGE_BOMB, 34, "40>41"},
        {2, GameBoardFinder::MERGE_BOMB, 35, "25>24"},
        {3, GameBoardFinder::MY_BLOCK, 34, "9>2"},  // RED bot
        {3, GameBoardFinder::MY_BLOCK, 35, "25>24"},
    };
    for (const Case& c : cases) {
        std::vector<int> script(static_cast<std::size_t>(c.step), 99);
        script.push_back(c.draw);
        if (c.move == "24>23") {
            script.push_back(3);
        } else if (c.move == "25>24") {
            script.insert(script.end(), static_cast<std::size_t>(GameBoardFinder::MATCH_3 - 1 - c.step), 99);
            script.insert(script.end(), {0, 1});
        }
        finder.readyAIMovingData.reset();
        EXPECT_EQ(Pick(c.level, false, false, script), c.move) << "level " << c.level << " step " << c.step << " draw " << c.draw;
    }
}

TEST_F(FinderBot, MissShiftsTheRealMoveAndHoldsIt) {
    struct Case {
        int special1;
        int special2;
        int pick;  // entry of the joined list: the two merge swaps, one from each cell
        std::string real;
        std::string miss;
    };
    const Case cases[] = {
        {24, 25, 0, "25>24", "24>23"},
        {24, 25, 1, "24>25", "23>24"},
        {24, 31, 0, "31>24", "30>23"},
        {7, 8, 0, "8>7", "9>8"},  // 7>6 would leave the row
        {7, 8, 1, "7>8", "8>9"},
        {0, 7, 0, "7>0", "8>1"},  // 6>-1 is off the board
        {0, 7, 1, "0>7", "1>8"},
    };
    for (const Case& c : cases) {
        Search({{c.special1, "101"}, {c.special2, "402"}});
        draws.script->assign({0, c.pick});  // MISS fires at level 1 (below 20)
        const auto miss = finder.GetSwappableBlockFromAI(1, true, false);
        ASSERT_TRUE(miss.has_value());
        EXPECT_EQ(Move(miss), c.miss) << c.real;
        EXPECT_TRUE(miss->blockIndexes.empty());
        EXPECT_EQ(miss->color, COLOR::EMPTY);
        EXPECT_TRUE(finder.IsExistReadyAIData());

        const int drawsBefore = *draws.used;
        EXPECT_EQ(Pick(1, true, false, {}), c.real);  // the held move, without a draw
        EXPECT_EQ(*draws.used, drawsBefore);
        EXPECT_FALSE(finder.IsExistReadyAIData());
    }
}

TEST_F(FinderBot, NotMissActionDropsTheHeldMoveAndNeverMisses) {
    Search({{24, "101"}, {25, "402"}});
    ASSERT_EQ(Pick(1, true, false, {0, 0}), "24>23");
    ASSERT_TRUE(finder.IsExistReadyAIData());
    // MISS fires again, but as MATCH_3: with no 3-match swap that is the blank candidate.
    EXPECT_EQ(Pick(1, true, true, {0}), "0>0");
    EXPECT_FALSE(finder.IsExistReadyAIData());

    Search(kMixedBoard);
    EXPECT_EQ(Pick(1, true, true, {0, 1}), "25>24");
    EXPECT_FALSE(finder.IsExistReadyAIData());
}

TEST_F(FinderBot, NoMoveForLevelsOutsideTheTableOrNothingToPlay) {
    Search(kMixedBoard);
    for (int level : {0, -1, 6}) EXPECT_EQ(Pick(level, true, false, {}), "none") << level;

    Search({});
    // MISS fires with an empty joined list (nothing to hold back); MATCH_3 fires with no swap.
    std::vector<int> script{0};
    script.insert(script.end(), static_cast<std::size_t>(GameBoardFinder::MATCH_3 - 1), 99);
    script.push_back(0);
    EXPECT_EQ(Pick(1, true, false, script), "none");
    EXPECT_FALSE(finder.IsExistReadyAIData());
}

TEST(GameBoardFinderBot, DefaultGeneratorPicksAListedSwap) {
    GameBoardFinder finder;
    finder.GetSwappableBlockDatas(MakeBoard(kMixedBoard));
    const Texts listed = {"41>40", "40>41", "9>2", "25>24"};
    for (int i = 0; i < 50; ++i) {
        const std::string move = Move(finder.GetSwappableBlockFromAI(3, i % 2 == 0, true));
        EXPECT_NE(std::find(listed.begin(), listed.end(), move), listed.end()) << move;
    }
}

}  // namespace
}  // namespace BrindleCore
