/*
 * Checks how a bot filters simulated swaps and hammer blows by rule code and settles on one
 * action. Fixed reports and an Info with default board values feed the tests: Info::ApplyTo hands
 * the values to a bot, GetCandidates is checked rule by rule, GetResultAction is checked for its
 * shuffle and sort, and GetAction is run with whole rows. Render turns reports into short text so
 * that expected results can be written as strings. The information must be set before GetAction,
 * which throws without it. Bots are seeded, so the random choices repeat from run to run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rules/GameBoardBot.h"

namespace BrindleCore {
namespace {

using ACT = SimulationReport::SIMUL_ACTION;
using Reports = GameBoardBot::Reports;

// Only the fields a test cares about are set in fill; the rest keep the defaults of
// SimulationReport. fill runs last, so it could also override the action or the cells.
SimulationReport Swap(int from, int to, std::function<void(SimulationReport&)> fill) {
    SimulationReport r;
    r.action = ACT::SWAP;
    r.boardIndexes = {from, to};
    fill(r);
    return r;
}

// A blow has one target, so both entries of boardIndexes hold the same cell. The bot hands such a
// report back as a skill start, which is why the expected texts read H10SK001 and not a plain
// cell.
SimulationReport Hammer(int cell, std::function<void(SimulationReport&)> fill) {
    SimulationReport r;
    r.action = ACT::HAMMER;
    r.boardIndexes = {cell, cell};
    fill(r);
    return r;
}

// Four swaps: a blue line, a red line of four that makes a special, a special swap with a multiple,
// and one that makes nothing. Three hammer blows.
const Reports kSwaps{
    Swap(1, 2, [](SimulationReport& r) { r.TOTAL_SCORE = 3; r.REMOVE_BLUE = 3; r.CAN_MATCH_BLUE = 2; r.CAN_NEED_BLUE = 2; r.CAN_SPECIAL_SCORE = 7; }),
    Swap(3, 4, [](SimulationReport& r) {
        // This is the only swap here that sets MAKE_SPECIAL and CAN_MAKE_SPECIAL, and the B01 to
        // B03 rows expect it alone.
        r.MAKE_SPECIAL = 3; r.CAN_MAKE_SPECIAL = 4; r.TOTAL_SCORE = 4; r.REMOVE_RED = 4; r.REMOVE_BLUE = 1;
        r.CAN_MATCH_RED = 1; r.CAN_SPECIAL_SCORE = 10;
    }),
    Swap(5, 6, [](SimulationReport& r) {
        // The total of 9 is the highest of the four swaps. The HIGH sort of A06 and the BST_005
        // booster of C03 both expect cells 5 and 6 because of it, so a higher score on another
        // swap would change those results.
        r.SPECIAL_SWAP = 7; r.TOTAL_SCORE = 9; r.MULTIPLE_SCORE = 1; r.REMOVE_BLUE = 2; r.REMOVE_RED = 2;
        r.CAN_MATCH_BLUE = 1; r.CAN_MATCH_RED = 1; r.CAN_SPECIAL_SCORE = 3;
    }),
    Swap(7, 8, [](SimulationReport& r) { r.CAN_NEED_BLUE = 5; r.CAN_SPECIAL_SCORE = 7; }),
};
// The total scores 5, 1 and 2 differ so that a threshold can split the blows: D108 keeps cells 10
// and 12 with B at 1, but only cell 10 with B at 2.
const Reports kHammers{
    Hammer(10, [](SimulationReport& r) {
        r.MAKE_SPECIAL = 3; r.TOTAL_SCORE = 5; r.CAN_SPECIAL_BOMB = 1; r.CAN_SPECIAL_COMP = 1; r.CAN_MATCH_BLUE = 1;
    }),
    Hammer(11, [](SimulationReport& r) { r.CAN_NEED_BLUE = 3; r.TOTAL_SCORE = 1; r.CAN_SPECIAL_CUBE = 1; r.CAN_SPECIAL_COMP = 2; }),
    Hammer(12, [](SimulationReport& r) {
        r.CAN_NEED_BLUE = 4; r.TOTAL_SCORE = 2; r.CAN_MATCH_BLUE = 2; r.CAN_SPECIAL_CUBE = 1; r.CAN_SPECIAL_BOMB = 1;
        r.CAN_SPECIAL_COMP = 1;
    }),
};

// The arguments of SetPlayerBoardInformation: a blue side lacking 4 energy in its last round and
// move, the opponent lacking 2.
struct Info {
    bool isBlue = true;
    // Several rules turn on these values. D103 yields with one move left and not with two, while
    // E10 does the reverse. C03 gives a booster only once the side's own need is 0, so its rows
    // clear needBlue, or needRed for a red side.
    int round = 2, roundLeft = 1, moveLeft = 1, needBlue = 4, needRed = 2;
    std::string booster = "BST_001";
    float time = 5.0f;
    std::string gradeMe = "R", gradeOp = "SR", skill1 = "SK001", skill2 = "SK002";
    int matchBlue = 0, matchRed = 1, blockBlue = 6, blockRed = 3, specialScore = 7, cube = 1, bomb = 1, comp = 2;
    int high = 100;

    // The call passes long runs of neighbouring ints, so two swapped arguments would still compile
    // and only show up as wrong candidates. Keep the order in step with SetPlayerBoardInformation.
    void ApplyTo(GameBoardBot& bot) const {
        bot.SetPlayerBoardInformation(isBlue, round, roundLeft, moveLeft, needBlue, needRed, booster, time, gradeMe,
                                      gradeOp, skill1, skill2, matchBlue, matchRed, blockBlue, blockRed, specialScore,
                                      cube, bomb, comp, high);
    }
};

// A candidate: a swap as its cells, a hammer as H and its cell, a skill as its id, a booster as B
// and its cells.
std::string Render(const Reports& reports) {
    // Entries are joined by one space in list order, so a comparison checks the order as well as
    // the content. An empty list gives an empty text, which is how the tables write "no
    // candidate".
    std::string text;
    for (const auto& r : reports) {
        if (!text.empty()) text += ' ';
        const std::string cells = std::to_string(r.boardIndexes[0]) + ">" + std::to_string(r.boardIndexes[1]);
        switch (r.action) {
            case ACT::SWAP: text += cells; break;
            // A hammer skill carries its target cell, while other skills leave the index negative.
            // Cell 10 with SK001 becomes H10SK001, and SK002 without a cell becomes just SK002.
            case ACT::START_SKILL: text += r.boardIndexes[0] >= 0 ? "H" + std::to_string(r.boardIndexes[0]) + r.SKILL_ID : r.SKILL_ID; break;
            case ACT::START_BOOSTER: text += "B" + cells; break;
            // An unexpected action stays visible with a question mark, so it makes a comparison
            // fail instead of vanishing from the text.
            default: text += "?" + cells; break;
        }
    }
    return text;
}

// Each row names a rule, its A and B values, a change to the default board information and the
// expected candidates. Many rows come in pairs around a limit: E02 yields 5>6 with A at 0 and
// nothing with A at 1, which pins the side on which equality falls. B-1>-1 is a booster without
// cells.
TEST(GameBoardBot, RuleCodeCandidates) {
    struct Case {
        const char* code;
        float a;
        float b;
        std::function<void(Info&)> change;
        const char* candidates;
    };
    const auto same = [](Info&) {};
    // The inner lambda keeps only the pointer to the skill text. That works because the callers
    // pass string literals, which live as long as the program; a temporary string's buffer would
    // dangle by the time the case runs.
    const auto holds = [](const char* skill) { return [skill](Info& i) { i.skill2 = skill; }; };
    const Case cases[] = {
        {"A01", 10, 0, same, "5>6"},
        {"A01", 5, 0, same, ""},  // time left must be below A
        {"A02", 10, 3, same, "3>4 5>6"},
        {"A03", 10, 0, same, "5>6"},
        {"A04", 10, 0, same, "1>2 3>4 5>6"},
        {"A05", 10, 0, same, "3>4 5>6"},
        {"A06", 10, 0, same, "1>2 3>4 5>6 7>8"},
        {"B01", 0, 0, same, "3>4"},
        {"B01", 0, 0, [](Info& i) { i.needBlue = 0; }, ""},
        {"B02", 0, 0, same, "3>4"},
        {"B03", 0, 0, same, "3>4"},
        {"C01", 4, 0, [](Info& i) { i.needBlue = 0; i.booster = "BST_003"; i.roundLeft = 2; }, "B-1>-1"},
        {"C01", 5, 0, [](Info& i) { i.needBlue = 0; i.booster = "BST_003"; i.roundLeft = 2; }, ""},
        {"C02", 0, 0, [](Info& i) { i.needBlue = 0; i.booster = "BST_003"; }, "B-1>-1"},
        {"C03", 0, 0, [](Info& i) { i.needBlue = 0; }, "B-1>-1"},
        {"C03", 0, 0, [](Info& i) { i.needBlue = 0; i.booster = "BST_005"; }, "B5>6"},
        {"C03", 0, 0, [](Info& i) { i.needBlue = 0; i.booster = "BST_003"; }, ""},
        {"C03", 0, 0, same, ""},
        // A red side reads its own need from the red value.
        {"C03", 0, 0, [](Info& i) { i.isBlue = false; i.needRed = 0; }, "B-1>-1"},
        {"D101", 0, 0, same, "H10SK001"},
        {"D102", 0, 0, same, "H10SK001"},
        {"D103", 0, 0, same, "H10SK001 H11SK001 H12SK001"},
        {"D103", 0, 0, [](Info& i) { i.moveLeft = 2; }, ""},
        {"D103", 0, 0, [](Info& i) { i.skill1 = "SK003"; }, ""},
        {"D104", 0, 0, same, "H10SK001"},
        {"D105", 0, 0, same, "H10SK001"},
        {"D106", 200, 0, same, "H10SK001"},
        {"D106", 100, 0, same, ""},  // A must lie above the high score
        {"D107", 200, 0, same, "H11SK001"},
        {"D108", 200, 1, same, "H10SK001 H12SK001"},
        {"D108", 200, 2, same, "H10SK001"},
        {"D109", 0, 0, same, "H10SK001"},
        {"D110", 200, 1, same, "H10SK001 H12SK001"},
        {"D201", 200, 5, same, "SK002"},
        {"D202", 200, 7, same, ""},  // B must lie below the special score
        {"D202", 200, 6, same, "SK002"},
        {"D203", 200, 5, same, "SK002"},
        {"D203", 200, 6, same, ""},
        {"D204", 0, 0, same, "SK002"},
        {"D204", 0, 0, holds("SK003"), ""},
        {"D301", 0, 0, holds("SK003"), "SK003"},
        {"D302", 4, 4, [](Info& i) { i.skill2 = "SK003"; i.roundLeft = 2; }, "SK003"},
        {"D302", 5, 6, [](Info& i) { i.skill2 = "SK003"; i.roundLeft = 2; }, ""},
        {"D303", 4, 0, [](Info& i) { i.skill2 = "SK003"; i.round = 1; }, "SK003"},
        {"D303", 3, 0, [](Info& i) { i.skill2 = "SK003"; i.round = 1; }, ""},
        {"D401", 0, 0, holds("SK004"), "SK004"},
        {"D402", 0, 0, holds("SK004"), "SK004"},
        {"D403", 4, 0, holds("SK004"), "SK004"},
        {"D403", 5, 0, holds("SK004"), ""},
        {"D404", 4, 5, [](Info& i) { i.skill2 = "SK004"; i.moveLeft = 2; }, "SK004"},
        {"D501", 6, 0, holds("SK005"), "SK005"},
        {"D502", 200, 6, holds("SK005"), "SK005"},
        {"D601", 200, 5, holds("SK006"), "SK006"},
        {"D601", 200, 5, [](Info& i) { i.skill2 = "SK006"; i.roundLeft = 3; }, ""},
        {"D602", 200, 5, [](Info& i) { i.skill2 = "SK006"; i.roundLeft = 3; }, "SK006"},
        {"D603", 200, 0, holds("SK006"), "SK006"},
        {"E01", 3, 0, same, "3>4 5>6"},
        {"E02", 0, 0, same, "5>6"},
        {"E02", 1, 0, same, ""},
        {"E03", 0, 0, same, "5>6"},
        {"E04", 3, 0, same, "3>4 5>6"},
        {"E05", 6, 0, same, "5>6"},
        {"E06", 0, 0, same, "3>4 5>6"},
        {"E07", 0, 0, same, "1>2 7>8"},
        {"E07", 0, 0, [](Info& i) { i.gradeOp = "R"; }, ""},  // only against a higher booster grade
        {"E08", 0, 0, same, "1>2 3>4 5>6"},
        {"E08", 0, 0, [](Info& i) { i.isBlue = false; i.needRed = 1; }, "3>4 5>6"},  // red removals are a red side's own
        {"E09", 200, 0, same, "1>2 7>8"},
        {"E10", 200, 0, [](Info& i) { i.moveLeft = 2; }, "1>2 5>6"},
        {"E10", 200, 0, same, ""},  // not on the last move
        {"E11", 0, 0, [](Info& i) { i.moveLeft = 2; }, "5>6"},
        {"E12", 200, 0, same, "3>4 5>6"},
        {"E13", 0, 0, same, "1>2 3>4 5>6"},
        {"E14", 0, 0, same, "1>2 3>4 5>6"},
        {"Z99", 0, 0, same, ""},
    };
    // Information and bot are built anew for each row, so neither a changed field nor a used draw
    // carries over to the next one.
    for (const Case& c : cases) {
        Info info;
        c.change(info);
        GameBoardBot bot(1);
        info.ApplyTo(bot);
        // All rows share this one assertion, so the code and both values are printed to tell which
        // row failed.
        EXPECT_EQ(Render(bot.GetCandidates(c.code, c.a, c.b, kSwaps, kHammers)), c.candidates)
            << c.code << " A " << c.a << " B " << c.b;
    }
}

TEST(GameBoardBot, BestScoringBoosterSwapNeedsASwap) {
    Info info;
    info.needBlue = 0;
    info.booster = "BST_005";
    GameBoardBot bot(1);
    info.ApplyTo(bot);
    // The booster needs a swap to sit on, and the hammer reports cannot stand in for one.
    EXPECT_TRUE(bot.GetCandidates("C03", 0, 0, {}, kHammers).empty());
    // The first of equal scores.
    Reports tied = kSwaps;
    // Cells 1 and 2 now tie with cells 5 and 6 at 9. The expected result moves from B5>6 to B1>2,
    // since the earlier report wins.
    tied[0].TOTAL_SCORE = 9;
    EXPECT_EQ(Render(bot.GetCandidates("C03", 0, 0, tied, kHammers)), "B1>2");
}

// Packs cells, row id and delay into one text for comparing whole runs. The cast drops the
// fraction of the delay, so only whole units are compared. The bot is not const because each
// decision advances its generator.
std::string Decide(GameBoardBot& bot, const GameBoardBot::Rows& rows) {
    const SimulationReport r = bot.GetAction(kSwaps, kHammers, rows);
    return Render({r}) + " " + r.BOT_ID + " " + std::to_string(static_cast<int>(r.ACTION_DELAY));
}

// The same seed, rows and reports give the same choices, draw after draw.
TEST(GameBoardBot, SeededBotRepeatsItsChoices) {
    const GameBoardBot::Rows rows{{"T01_E13", "50", "100,900", "0", "0", "RANDOM"},
                                  {"T01_A06", "50", "100,900", "10", "0", "RANDOM"},
                                  {"T02_D103", "100", "0,50", "0", "0", "RANDOM"}};
    GameBoardBot first(2024);
    GameBoardBot second(2024);
    GameBoardBot other(2025);
    Info().ApplyTo(first);
    Info().ApplyTo(second);
    Info().ApplyTo(other);
    std::vector<std::string> a, b, c;
    // The three bots take turns on purpose: if they drew from one shared generator, the first two
    // would drift apart even with equal seeds.
    for (int k = 0; k < 30; ++k) {
        a.push_back(Decide(first, rows));
        b.push_back(Decide(second, rows));
        c.push_back(Decide(other, rows));
    }
    EXPECT_EQ(a, b);
    // One difference in thirty decisions is enough, so single matches between the two seeds do no
    // harm. With fixed seeds the outcome is the same on each run.
    EXPECT_NE(a, c);
}

// A chance of 0 must never fire and a chance of 100 must fire each time. Fifty decisions from one
// bot put this to many different draws.
TEST(GameBoardBot, RowChanceDecidesWhetherARuleIsTried) {
    const GameBoardBot::Rows rows{{"T01_E13", "0", "100,200", "0", "0", "RANDOM"},
                                  {"T01_A06", "100", "300,400", "10", "0", "HIGH"}};
    GameBoardBot bot(9);
    Info().ApplyTo(bot);
    for (int k = 0; k < 50; ++k) {
        const SimulationReport r = bot.GetAction(kSwaps, kHammers, rows);
        EXPECT_EQ(r.BOT_ID, "T01_A06");
        // The extra parentheses are needed because the macro would otherwise split its arguments
        // at the commas inside the angle brackets and braces.
        EXPECT_EQ(r.boardIndexes, (std::array<int, 2>{5, 6}));  // the highest score
        // The delay range includes its lower end and excludes its upper one.
        EXPECT_GE(r.ACTION_DELAY, 300.0f);
        EXPECT_LT(r.ACTION_DELAY, 400.0f);
    }
}

TEST(GameBoardBot, NoRowYieldingGivesNothingWithTheLastDelay) {
    // Ranges one unit wide fix the delays at 100 and 250, so the 250 expected below can only come
    // from the second row. Both codes pick from swaps, and the swap list passed in is empty.
    const GameBoardBot::Rows rows{{"T01_E13", "100", "100,101", "0", "0", "RANDOM"},
                                  {"T01_A06", "100", "250,251", "0", "0", "RANDOM"}};
    GameBoardBot bot(3);
    Info().ApplyTo(bot);
    const SimulationReport r = bot.GetAction({}, kHammers, rows);
    EXPECT_EQ(r.action, ACT::NOTHING);
    EXPECT_EQ(r.boardIndexes, (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(r.ACTION_DELAY, 250.0f);
    EXPECT_EQ(r.BOT_ID, "");

    GameBoardBot uninformed(3);
    EXPECT_THROW(uninformed.GetAction(kSwaps, kHammers, rows), std::logic_error);
}

// The sort: "LOW" the smallest key, any other text but "RANDOM" the largest, ties to the earlier
// shuffled entry; the result keeps the first shuffled entry's other fields, and the caller's
// reports stay as they were.
TEST(GameBoardBot, SortPicksTheBestKeyOfTheShuffledCandidates) {
    // Scores tie in pairs, 5 and 5, then 1 and 1, while REMOVE_RED differs in each report and so
    // tells which one a field came from.
    const Reports candidates{
        Swap(1, 2, [](SimulationReport& r) { r.TOTAL_SCORE = 5; r.REMOVE_RED = 1; }),
        Swap(3, 4, [](SimulationReport& r) { r.TOTAL_SCORE = 5; r.REMOVE_RED = 2; }),
        Swap(5, 6, [](SimulationReport& r) { r.TOTAL_SCORE = 1; r.REMOVE_RED = 3; }),
        Swap(7, 8, [](SimulationReport& r) { r.TOTAL_SCORE = 1; r.REMOVE_RED = 4; }),
    };
    for (std::int32_t seed = 1; seed <= 12; ++seed) {
        // The shuffle's order, drawn by the same generator the bot holds.
        SubtractiveRandom reference(seed);
        // Rebuilds the shuffle by drawing an index into the remaining pool and moving that entry
        // over, with limits 4, 3, 2 and 1. Draws of 2, 0, 1, 0 give the order 5>6, 1>2, 7>8, 3>4.
        // The bot must draw in the same number and order, even for the last single entry, or this
        // reference no longer matches.
        Reports pool = candidates, shuffled;
        while (!pool.empty()) {
            const int at = reference.Next(0, static_cast<int>(pool.size()));
            shuffled.push_back(pool[static_cast<std::size_t>(at)]);
            pool.erase(pool.begin() + at);
        }
        for (const bool low : {false, true}) {
            const int best = low ? 1 : 5;
            const SimulationReport* firstBest = nullptr;
            for (const auto& r : shuffled)
                if (r.TOTAL_SCORE == best && !firstBest) firstBest = &r;
            // A new bot per direction starts its generator where the reference started. A second
            // call on the same bot would shuffle with later draws.
            GameBoardBot bot(seed);
            const SimulationReport r = bot.GetResultAction("T01_E13", "E13", low ? "LOW" : "HIGH", candidates, 700);
            EXPECT_EQ(r.TOTAL_SCORE, best) << seed;
            EXPECT_EQ(r.boardIndexes, firstBest->boardIndexes) << seed;
            // With the order 5>6, 1>2, 7>8, 3>4, a HIGH sort returns score 5 and cells 1 and 2,
            // yet REMOVE_RED 3 from the front entry 5>6. Only the sort key and the cells come from
            // the winner.
            EXPECT_EQ(r.REMOVE_RED, shuffled.front().REMOVE_RED) << seed;
            EXPECT_EQ(r.BOT_ID, "T01_E13");
            EXPECT_EQ(r.ACTION_DELAY, 700.0f);
        }
    }
    // A05 sorts by removed red blocks: the largest is 4, whatever the scores.
    GameBoardBot bot(5);
    // The REMOVE_RED values have no tie, so the shuffle cannot affect the cells. The winner has a
    // total score of only 1, which shows that the rule code selects the key. No board information
    // has been set at this point.
    EXPECT_EQ(bot.GetResultAction("T01_A05", "A05", "HIGH", candidates, 0).boardIndexes, (std::array<int, 2>{7, 8}));

    Info().ApplyTo(bot);
    const Reports before = kSwaps;
    bot.GetAction(kSwaps, kHammers, {{"T01_E13", "100", "0,1", "0", "0", "LOW"}});
    EXPECT_EQ(Render(kSwaps), Render(before));
    for (std::size_t i = 0; i < kSwaps.size(); ++i) EXPECT_EQ(kSwaps[i].TOTAL_SCORE, before[i].TOTAL_SCORE);
}

TEST(GameBoardBot, RowsReadFromTheirTexts) {
    struct Case {
        const char* id;
        const char* percent;
        const char* delay;
        const char* a;
        const char* type;
        const char* code;
        int percentRead;
        std::array<int, 2> range;
        float aRead;
    };
    // An id without an underscore serves as both type and code, and parts after the second are
    // dropped. A delay that does not split into exactly two parts falls back to 500 and 1000,
    // while an unreadable part of a pair reads as 0. Unreadable numbers also become 0.
    const Case cases[] = {
        {"T02_B03", "40", "300,700", "1.5", "T02", "B03", 40, {300, 700}, 1.5f},
        {"E13", " 42 ", "1000", "-2e1", "E13", "E13", 42, {500, 1000}, -20.0f},
        {"A_B_C", "x", "1,2,3", "+3", "A", "B", 0, {500, 1000}, 3.0f},
        {"T01_D101", "100", "x,700", "1,5", "T01", "D101", 100, {0, 700}, 0.0f},  // no comma decimals
        {"T01_E01", "", " 5 , 9 ", "abc", "T01", "E01", 0, {5, 9}, 0.0f},
        {"T01_E02", "7", "", "", "T01", "E02", 7, {500, 1000}, 0.0f},
    };
    for (const Case& c : cases) {
        const GameBoardBotData row(c.id, c.percent, c.delay, c.a, "0.25", "LOW");
        EXPECT_EQ(row.ID, c.id);
        EXPECT_EQ(row.ID_TYPE, c.type) << c.id;
        EXPECT_EQ(row.ID_CODE, c.code) << c.id;
        EXPECT_EQ(row.PERCENT, c.percentRead) << c.id;
        EXPECT_EQ(row.DELAY, c.delay) << c.id;
        EXPECT_EQ(row.arrDELAY, c.range) << c.id;
        EXPECT_EQ(row.VALUE_A, c.aRead) << c.id;
        // Exact comparison of floats works here because 0.25, like the other expected values, has
        // an exact binary form.
        EXPECT_EQ(row.VALUE_B, 0.25f) << c.id;
        EXPECT_EQ(row.VALUE_C, "LOW") << c.id;
    }
    // A reversed range is refused when the row is built, before a delay could be drawn from it.
    // Equal ends are accepted.
    EXPECT_THROW(GameBoardBotData("T01_E01", "100", "700,300", "0", "0", "RANDOM"), std::invalid_argument);
    EXPECT_EQ(GameBoardBotData("T01_E01", "100", "300,300", "0", "0", "RANDOM").arrDELAY, (std::array<int, 2>{300, 300}));
}

TEST(GameBoardBot, InformationAndHammerReport) {
    GameBoardBot bot(1);
    Info info;
    info.isBlue = false;
    info.gradeMe = "SSR";
    // The lower-case grade is deliberate: it reads as 0 while SSR reads as 4, so the grade texts
    // are case-sensitive.
    info.gradeOp = "ssr";
    info.ApplyTo(bot);
    const GameBoardBotInformation& i = *bot.playerBoardInformation;
    EXPECT_EQ(i.playerColor, BoardBlockData::BLOCK_COLOR::RED);
    EXPECT_FALSE(i.TURN_ORDER);
    EXPECT_EQ(i.BST_GRD_ME, 4);
    EXPECT_EQ(i.BST_GRD_OP, 0);
    // The BLUE getters return the side's own values and the RED ones the opponent's, whatever the
    // real colour. For this red side the blue and red inputs 4 and 2 therefore come back as 2 and
    // 4.
    EXPECT_EQ(bot.Get_NEED_BLUE(), 2);  // a red side's own need is the red value
    EXPECT_EQ(bot.Get_NEED_RED(), 4);
    EXPECT_EQ(bot.Get_MATCH_BLUE(), 1);
    EXPECT_EQ(bot.Get_MATCH_RED(), 0);
    EXPECT_EQ(bot.Get_BLOCK_BLUE(), 3);
    EXPECT_TRUE(i.IsReadySkill("SK002"));
    EXPECT_FALSE(i.IsReadySkill("SK003"));

    // The conversion is static and needs no board information. It changes the action and adds the
    // skill id, while the cell and the simulated results carry over.
    const SimulationReport skill = GameBoardBot::CreateHammerSimulationReport(kHammers[0]);
    EXPECT_EQ(skill.action, ACT::START_SKILL);
    EXPECT_EQ(skill.SKILL_ID, "SK001");
    EXPECT_EQ(skill.boardIndexes, kHammers[0].boardIndexes);
    EXPECT_EQ(skill.MAKE_SPECIAL, kHammers[0].MAKE_SPECIAL);
}

}  // namespace
}  // namespace BrindleCore
