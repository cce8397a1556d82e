/*
 * Checks how rows of text cells turn into typed records, first through the shared DataTable
 * conversions and then through the records built on them. Lenient conversions turn unusable text
 * into 0, whereas strict ones, a wrong number of cells or JSON of another shape throw
 * DataTableError. Most tests run a table of inputs against a row that is otherwise valid, so a
 * failure points to the one cell that differs.
 */
#include "data/BoosterAssetData.h"
#include "data/CharacterAssetData.h"
#include "data/CostumeAssetData.h"
#include "data/DataTable.h"
#include "data/GameModeAssetData.h"
#include "data/MilestoneAssetData.h"
#include "data/TodaysBoosterData.h"
#include "data/TutorialData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brindle {
namespace {

using Cells = std::vector<std::string>;

// A whole row of eleven cells in which only rating, price and tier vary. The record refuses any
// other length tried here, so a new column has to be added to this row too.
Cells Booster(std::string rating, std::string price, std::string tier) {
    return {"BST_001", rating, "Y", price, tier, "N", "12", "BOOSTER_NAME_BST_001", "3", "FIRST", "RANDOM,2"};
}

TEST(DataTableCells, IntegerAndKindNumberConversions) {
    struct Case {
        const char* cell;
        int lenient;
        int kindNumber;
    };
    // A plain number needs the whole cell, apart from spaces around it and one sign; "12a" and the
    // overflowing "99999999999" give 0. A kind number is the part after the first colon, up to the
    // next one: "A:12:34" gives 12, ":5" gives 5, and "300" without a colon gives 0.
    for (const Case& c : {Case{"300", 300, 0}, Case{" 42 ", 42, 0}, Case{"-7", -7, 0}, Case{"+5", 5, 0},
                          Case{"12a", 0, 0}, Case{"+-5", 0, 0}, Case{"", 0, 0}, Case{"99999999999", 0, 0}, Case{"007", 7, 0},
                          Case{"TROPHY:300", 0, 300}, Case{"A:12:34", 0, 12}, Case{"A:x", 0, 0}, Case{":5", 0, 5}}) {
        EXPECT_EQ(DataTable::ParseInt(c.cell), c.lenient) << c.cell;
        EXPECT_EQ(DataTable::ParseKindNumber(c.cell), c.kindNumber) << c.cell;
    }
    EXPECT_THROW(DataTable::ParseStrictInt("five", "ROUND"), DataTableError);
    EXPECT_THROW(DataTable::ParseStrictInt("+-5", "ROUND"), DataTableError);  // once read as -5
    EXPECT_EQ(DataTable::ParseStrictInt(" -3 ", "ROUND"), -3);
    EXPECT_FLOAT_EQ(DataTable::ParseFloat("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(DataTable::ParseFloat("x"), 0.0f);
}

TEST(DataTableCells, ReaderKeepsMemberOrderAndRejectsOtherShapes) {
    auto rows = DataTable::GetJsonObject(R"({"z":["1"],"name":["id"],"a":["2",""]})");
    // "z" stays ahead of "a", so rows follow the text and are not sorted. The "name" row is
    // returned like the others.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "z");
    EXPECT_EQ(rows[1].name, "name");
    EXPECT_EQ(rows[2].cells, (Cells{"2", ""}));
    for (const char* bad : {"", "[]", R"({"a":"x"})", R"({"a":[1]})", R"({"a":[["x"]]})", "{\"a\":[\"x\"]"}) {
        EXPECT_THROW(DataTable::GetJsonObject(bad), DataTableError) << bad;
    }
}

TEST(BoosterAssetData, ReadsColumnsAndGradeIndex) {
    const BoosterAssetData b(Booster("TROPHY:300", "GOLD:100", "SR"));
    EXPECT_EQ(b.rating, 300);
    EXPECT_EQ(b.price, 100);
    EXPECT_EQ(b.cost, 12);
    EXPECT_EQ(b.name, "BOOSTER_NAME_BST_001");
    EXPECT_EQ(b.sort, 3);
    EXPECT_EQ(b.attr_5, "FIRST");
    EXPECT_EQ(b.attr_6, "RANDOM,2");
    // A rating without its kind, "300" instead of "TROPHY:300", reads as 0 and raises no error.
    EXPECT_EQ(BoosterAssetData(Booster("300", "GOLD:100", "N")).rating, 0);

    struct Case {
        const char* price;
        const char* tier;
        int index;
        bool advert;
    };
    // Tier N splits by price: index 0 when free, 1 when paid. R, SR and SSR give 2, 3 and 4, and
    // an unknown tier, lower-case "n" included, gives 1. The advert flag looks at the price alone,
    // and an empty price counts as 0.
    for (const Case& c : {Case{"GOLD:0", "N", 0, true}, Case{"GOLD:100", "N", 1, false}, Case{"", "R", 2, true},
                          Case{"GOLD:1", "SR", 3, false}, Case{"GOLD:1", "SSR", 4, false},
                          Case{"GOLD:1", "UR", 1, false}, Case{"GOLD:0", "n", 1, true}}) {
        const BoosterAssetData row(Booster("TROPHY:0", c.price, c.tier));
        EXPECT_EQ(row.GetTierIndex(), c.index) << c.tier << " " << c.price;
        EXPECT_EQ(row.IsAdBooster(), c.advert) << c.tier << " " << c.price;
    }
}

TEST(DataTableRecords, ColumnsThatAreNotReadOrReadLeniently) {
    const CostumeAssetData costume(Cells{"C001_C2", "COSTUME", "TROPHY", "500", "FEVER"});
    EXPECT_EQ(costume.price, 0);
    EXPECT_EQ(costume.requireTrophy, 0);
    EXPECT_EQ(costume.ability, "FEVER");

    const CharacterAssetData character(Cells{"C002", "NAME", "", "many", "GOLD:3000", "SK001", "SK002", "Y"});
    EXPECT_EQ(character.requireTrophy, 0);
    EXPECT_EQ(character.energy, 0);
    EXPECT_EQ(character.price, 3000);

    EXPECT_EQ(MilestoneAssetData(Cells{"007", "150", "L", "R", "GOLD:1"}).id, 7);
}

TEST(GameModeAssetData, StrictColumnsAndSwappedLastTwo) {
    Cells row{"GM_001", "5", " 2 ", "30", "6", "SR", "RED_CHARGE", "INSTANT", "PURPLE", "FROZEN",
              "20,25", "MINE", "2,1,1,5,5", "MODE_INFO_A,MODE_INFO_B", "90,80,70,60"};
    const GameModeAssetData mode(row);
    EXPECT_EQ(mode.move, 2);
    EXPECT_EQ(mode.block, 6);
    // The information names come from the next-to-last cell and the percentages from the last, so
    // exchanging the two members would put each text in the wrong place.
    EXPECT_EQ(mode.modeInfo, "MODE_INFO_A,MODE_INFO_B");
    EXPECT_EQ(mode.blockOverlapPercents, "90,80,70,60");
    // Columns 1 to 4 are strict. Each turn spoils one cell of a fresh copy, so the exception can
    // only come from that column.
    for (size_t column = 1; column <= 4; ++column) {
        Cells bad = row;
        bad[column] = "five";
        EXPECT_THROW(GameModeAssetData{bad}, DataTableError) << column;
    }
}

TEST(TodaysBoosterData, ProductSplitsIntoBoosterAndCount) {
    struct Case {
        const char* product;
        const char* boosterId;
        int count;
        int type;
        int tier;
    };
    // The product needs both the "BOOSTER:" prefix and a "*"; without either, the id is empty and
    // the count 0. A "BST_003" id gives type 0, a tier name or an empty id type 1. "BOOSTER:R" has
    // no "*", so its tier is the fallback 1 and not 2. A second "*" makes the count 0, while -1
    // passes unchanged.
    for (const Case& c : {Case{"BOOSTER:BST_003*2", "BST_003", 2, 0, 1}, Case{"BOOSTER:SR*1", "SR", 1, 1, 3},
                          Case{"BOOSTER:SSR*x", "SSR", 0, 1, 4}, Case{"BOOSTER:R", "", 0, 1, 1},
                          Case{"", "", 0, 1, 1}, Case{"BOOSTER:BST_003*2*3", "BST_003", 0, 0, 1},
                          Case{"BST_003*2", "", 0, 1, 1}, Case{"BOOSTER:*2", "", 2, 1, 1},
                          Case{"BOOSTER:BST_003*-1", "BST_003", -1, 0, 1}}) {
        const TodaysBoosterData row(Cells{"TB001", "40", "10", "270", "3", c.product});
        EXPECT_EQ(row.boosterId, c.boosterId) << c.product;
        EXPECT_EQ(row.boosterCount, c.count) << c.product;
        EXPECT_EQ(row.type, c.type) << c.product;
        EXPECT_EQ(row.GetTierIndex(), c.tier) << c.product;
    }
}

TEST(TutorialData, EnumerationCellsReadByNameElseZero) {
    Cells cells{"12", "2", "1", "AI", "1", "USE_BOOSTER", "", "TXT", "BUBBLE", "5", "TT", "1.5", "Y",
                "talk01", "2", "TOUCH_BUTTON", "BOOSTER_READY", "3,2,U", "1,4", "log_1"};
    const TutorialData row(cells);
    EXPECT_EQ(row.id, 12);
    EXPECT_EQ(row.turn, TUT_TURN::AI);
    EXPECT_EQ(row.conditionType, TUT_CONDITION_TYPE::USE_BOOSTER);
    EXPECT_EQ(row.textType, TEXT_TYPE::BUBBLE);
    EXPECT_EQ(row.pauseType, TUT_PAUSETYPE::TT);
    EXPECT_FLOAT_EQ(row.pauseDuration, 1.5f);
    EXPECT_TRUE(row.gamePause);
    EXPECT_EQ(row.processType, TUT_PROCESS_TYPE::TOUCH_BUTTON);
    EXPECT_EQ(row.processValue, TUT_PROCESS_VALUE::BOOSTER_READY);

    // Names match by exact case: "user" and "y" fall back to NONE and false without an error.
    cells[3] = "user";
    cells[12] = "y";
    cells[16] = "";
    const TutorialData lower(cells);
    EXPECT_EQ(lower.turn, TUT_TURN::NONE);
    EXPECT_FALSE(lower.gamePause);
    EXPECT_EQ(lower.processValue, TUT_PROCESS_VALUE::NONE);
}

TEST(DataTableRecords, WrongCellCountCannotBuildARecord) {
    // One cell short of the eleven of a booster row; the next line is one cell over the twenty of
    // a tutorial row.
    EXPECT_THROW(BoosterAssetData(Cells(10, "")), DataTableError);
    EXPECT_THROW(TutorialData(Cells(21, "")), DataTableError);
}

} // namespace
} // namespace Brindle
