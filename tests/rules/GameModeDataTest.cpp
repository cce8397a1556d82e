/*
 * Checks how GameModeData turns mode options into typed fields and which modes it refuses to
 * build. Options arrive either as a table of key and text pairs or as thirteen positional values;
 * both end in the same public fields or in a GameModeDataError. A bad plain number or enumeration
 * text falls back to 0 or NONE, while a bad entry in an attribute list fails the construction,
 * except for overlap percents in the thirteen-value form. The tests share no state, and each reads
 * back modes it built itself.
 */
#include <gtest/gtest.h>

#include "rules/GameModeData.h"

namespace BrindleCore {
namespace {

using Table = GameModeData::OptionTable;

// Keys left out of the table take neutral values: 0 for a number, NONE for an enumeration, no
// value for a list. Five colours need no overlap percents, so this short table is accepted.
TEST(GameModeData, TableWithRoundAndColoursOnly) {
    const GameModeData mode(Table{{"ROUND", "4"}, {"BLOCK", "5"}});
    EXPECT_EQ(mode.round, 4);
    EXPECT_EQ(mode.blockCount, 5);
    EXPECT_EQ(mode.move, 0);
    EXPECT_EQ(mode.boosterCharge, BOOSTER_CHARGE::NONE);
    EXPECT_EQ(mode.specialBlock, SPECIAL_BLOCK::NONE);
    EXPECT_EQ(mode.scoreMultiple, SCORE_MULTIPLE::NONE);
    EXPECT_EQ(mode.gimmickBlock, GIMMICK_BLOCK::NONE);
    EXPECT_EQ(mode.gimmickDevice, GIMMICK_DEVICE::NONE);
    EXPECT_FALSE(mode.gimmickBlockAttr);
    EXPECT_FALSE(mode.gimmickDeviceAttr);
    EXPECT_FALSE(mode.blockOverlapPercents);
}

// Surrounding blanks are dropped, so " 6 " gives 6, and a text that is no number gives 0. Unknown
// keys are ignored and keys are case-sensitive: the later "round" entry leaves ROUND at 6.
// SCORE_MULTIPLE "4" shows an enumeration chosen by its number.
TEST(GameModeData, TableParsesEveryKey) {
    const GameModeData mode(Table{{"ROUND", " 6 "},
                                  {"MOVE", "x"},
                                  {"TURNTIME", "30"},
                                  {"BLOCK", "6"},
                                  {"USE_BOOSTER", "BST_001,BST_004"},
                                  {"BOOSTER_CHARGE", "RED_CHARGE"},
                                  {"SCORE_MULTIPLE", "4"},
                                  {"GIMMICK_BLOCK", "FROZEN"},
                                  {"GIMMICK_DEVICE", "MINE"},
                                  {"G_BLOCK_ATTR", "2,7"},
                                  {"G_DEVICE_ATTR", "3,0,0,6,6"},
                                  {"BLOCK_OVERLAB", "10,20,30,40"},
                                  {"UNKNOWN", "ignored"},
                                  {"round", "9"}});
    EXPECT_EQ(mode.round, 6);
    EXPECT_EQ(mode.move, 0);
    EXPECT_EQ(mode.turnTime, 30);
    EXPECT_EQ(mode.useBooster, "BST_001,BST_004");
    EXPECT_EQ(mode.boosterCharge, BOOSTER_CHARGE::RED_CHARGE);
    EXPECT_EQ(mode.scoreMultiple, SCORE_MULTIPLE::ROUND);
    EXPECT_EQ(mode.gimmickBlock, GIMMICK_BLOCK::FROZEN);
    EXPECT_EQ(mode.gimmickDevice, GIMMICK_DEVICE::MINE);
    EXPECT_EQ(mode.gimmickBlockAttr, (std::vector<int>{2, 7}));
    EXPECT_EQ(mode.gimmickDeviceAttr, (std::vector<int>{3, 0, 0, 6, 6}));
    EXPECT_EQ(mode.blockOverlapPercents, (std::vector<int>{10, 20, 30, 40}));
}

// Names must match in exact case and numbers must belong to an enumerator. So "3" selects
// ONLY_CUBE, while "4", "-1", "only_bomb" and the empty text all end as NONE without an exception.
TEST(GameModeData, EnumerationByNameOrNumber) {
    const struct {
        const char* text;
        SPECIAL_BLOCK expected;
    } cases[] = {{"ONLY_BOMB", SPECIAL_BLOCK::ONLY_BOMB}, {"only_bomb", SPECIAL_BLOCK::NONE},
                 {"3", SPECIAL_BLOCK::ONLY_CUBE},         {"4", SPECIAL_BLOCK::NONE},
                 {"-1", SPECIAL_BLOCK::NONE},             {"", SPECIAL_BLOCK::NONE}};
    for (const auto& c : cases) {
        const GameModeData mode(Table{{"BLOCK", "5"}, {"SPECIAL_BLOCK", c.text}});
        EXPECT_EQ(mode.specialBlock, c.expected) << c.text;
    }
}

TEST(GameModeData, AttributeTexts) {
    EXPECT_FALSE(GameModeData(Table{{"BLOCK", "5"}, {"G_BLOCK_ATTR", ""}}).gimmickBlockAttr);
    // Strict entries: one that is no integer fails the whole mode.
    for (const Table& bad : {Table{{"BLOCK", "5"}, {"BLOCK_OVERLAB", "10,20,a,40"}},
                             Table{{"BLOCK", "5"}, {"BLOCK_OVERLAB", ""}},
                             Table{{"BLOCK", "5"}, {"G_DEVICE_ATTR", "1,,2"}}}) {
        EXPECT_THROW(GameModeData{bad}, GameModeDataError);
    }
    // The 13-value form reads overlap entries leniently.
    const GameModeData lenient(4, 2, 50, 5, "", "", "", "", "", "", "", "", "10,20,a,40");
    // The unreadable third entry becomes 0 instead of being dropped, so the list keeps its four
    // positions.
    EXPECT_EQ(lenient.blockOverlapPercents, (std::vector<int>{10, 20, 0, 40}));
    // Leniency covers the overlap text alone: "1,b" is the block attribute list and still throws,
    // although the overlap percents here are valid.
    EXPECT_THROW(GameModeData(4, 2, 50, 5, "", "", "", "", "", "1,b", "", "", "0,0,0,0"), GameModeDataError);
}

TEST(GameModeData, ThirteenValues) {
    const GameModeData mode(4, 2, 50, 5, "BST_002", "INCREASE_1", "INSTANT", "PURPLE", "BONUS_POINT", "3,50,10",
                            "BONUS_SPOT", "", "90,80,70,60");
    EXPECT_EQ(mode.round, 4);
    EXPECT_EQ(mode.move, 2);
    EXPECT_EQ(mode.turnTime, 50);
    EXPECT_EQ(mode.blockCount, 5);
    EXPECT_EQ(mode.useBooster, "BST_002");
    EXPECT_EQ(mode.boosterCharge, BOOSTER_CHARGE::INCREASE_1);
    EXPECT_EQ(mode.specialBlock, SPECIAL_BLOCK::INSTANT);
    EXPECT_EQ(mode.scoreMultiple, SCORE_MULTIPLE::PURPLE);
    EXPECT_EQ(mode.gimmickBlock, GIMMICK_BLOCK::BONUS_POINT);
    EXPECT_EQ(mode.gimmickBlockAttr, (std::vector<int>{3, 50, 10}));
    EXPECT_EQ(mode.gimmickDevice, GIMMICK_DEVICE::BONUS_SPOT);
    EXPECT_FALSE(mode.gimmickDeviceAttr);
    EXPECT_EQ(mode.blockOverlapPercents, (std::vector<int>{90, 80, 70, 60}));
}

TEST(GameModeData, CopyDropsEmptyListsAndTheBonusIncrement) {
    GameModeData source(Table{{"BLOCK", "6"}, {"G_BLOCK_ATTR", "1"}});
    // An empty list set by hand differs from no list at all; the copy turns the former into the
    // latter.
    source.gimmickDeviceAttr = std::vector<int>{};
    source.AddBonusPoint = 30;
    const GameModeData copy(source);
    EXPECT_FALSE(copy.gimmickDeviceAttr);
    EXPECT_EQ(copy.gimmickBlockAttr, (std::vector<int>{1}));
    EXPECT_EQ(copy.AddBonusPoint, 0);
    EXPECT_EQ(copy.blockCount, 6);
    // A mode without overlap percents copies as one without them.
    EXPECT_FALSE(copy.blockOverlapPercents);
}

// A mode needs a BLOCK count from 3 to 6, and with fewer than five colours it also needs four
// overlap percents. Hence 4 without percents fails, and so does 3 with just three of them.
TEST(GameModeData, RefusesModesTheEngineCannotRun) {
    for (const Table& bad : {Table{{"ROUND", "4"}},
                             Table{{"BLOCK", "2"}, {"BLOCK_OVERLAB", "0,0,0,0"}},
                             Table{{"BLOCK", "7"}},
                             Table{{"BLOCK", "4"}},
                             Table{{"BLOCK", "3"}, {"BLOCK_OVERLAB", "0,0,0"}}}) {
        EXPECT_THROW(GameModeData{bad}, GameModeDataError);
    }
    EXPECT_NO_THROW(GameModeData(Table{{"BLOCK", "3"}, {"BLOCK_OVERLAB", "0,0,0,0"}}));
    // With six colours the number of overlap entries is not checked, so a single one passes.
    EXPECT_NO_THROW(GameModeData(Table{{"BLOCK", "6"}, {"BLOCK_OVERLAB", "1"}}));
    EXPECT_THROW(GameModeData(4, 2, 50, 4, "", "", "", "", "", "", "", "", ""), GameModeDataError);
}

}  // namespace
}  // namespace BrindleCore
