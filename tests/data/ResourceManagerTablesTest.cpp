/*
 * Feeds JSON table text to the loaders of ResourceManager and checks what its lookups return. The
 * first test reads the sample asset files and follows ids from one table into another; the others
 * compose small tables with Rows and League so that a single rule shows. A test loads a table
 * before it queries it, because a lookup sees the last table that loaded successfully. A load that
 * fails returns false and leaves the earlier table in place, which several tests use as their
 * baseline.
 */
#include "data/ResourceManager.h"

#include "data/DataTestEngine.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Brindle {
namespace {

// Both arguments are raw JSON and are pasted in without escaping. The comma is added only when
// there are rows, since a trailing comma would make the JSON invalid: with empty rows the result
// is just {"name":[...]}.
std::string Rows(const std::string& header, const std::string& rows) {
    return "{\"name\":" + header + (rows.empty() ? "" : "," + rows) + "}";
}

const std::string kLeagueHeader = R"(["id","rating","name","icon","gameMode1","gameMode2"])";

// The id serves as both the member key and the first cell, and the number is quoted because cells
// are strings. League("S1", 400) gives "S1":["S1","400","LEAGUE_NAME","Icon","GM_1","GM_2"].
std::string League(const char* id, int trophy) {
    return "\"" + std::string(id) + "\":[\"" + id + "\",\"" + std::to_string(trophy) + "\",\"LEAGUE_NAME\",\"Icon\",\"GM_1\",\"GM_2\"]";
}

// GoogleTest builds a new fixture for each test, so every test starts with a manager that has
// loaded nothing.
class ResourceManagerTables : public ::testing::Test {
protected:
    ResourceManager resources;
};

TEST_F(ResourceManagerTables, SampleDataSetLoadsCompleteAndConsistent) {
    ResourceManager& r = resources;
    // Pairs a file with the member function that loads it, so one loop can call each loader
    // through (r.*t.load).
    struct Table {
        const char* file;
        bool (ResourceManager::*load)(std::string_view);
    };
    for (const Table& t : {Table{"data_booster_client.txt", &ResourceManager::LoadBoosterData},
                           Table{"data_cashproduct_client_VX.txt", &ResourceManager::LoadPaymentData},
                           Table{"data_character_client.txt", &ResourceManager::LoadCharacterData},
                           Table{"data_costume_client.txt", &ResourceManager::LoadCostumeData},
                           Table{"data_dailybonus_client.txt", &ResourceManager::LoadDailyBonusData},
                           Table{"data_dailymission_client.txt", &ResourceManager::LoadDailyMissionData},
                           Table{"data_dummyfriend_client.txt", &ResourceManager::LoadDummyFriendData},
                           Table{"data_league_client.txt", &ResourceManager::LoadLeagueData},
                           Table{"data_milestone_client.txt", &ResourceManager::LoadMilestoneData},
                           Table{"data_skill_client.txt", &ResourceManager::LoadSkillData},
                           Table{"data_todaysbooster_client.txt", &ResourceManager::LoadTodaysBoosterData},
                           Table{"data_tutorial_client.txt", &ResourceManager::LoadTutorialData},
                           Table{"data_rankreward_client.txt", &ResourceManager::LoadRankRewardData},
                           Table{"data_config_client.txt", &ResourceManager::LoadDataConfig},
                           Table{"data_todaysleague_client.txt", &ResourceManager::LoadTodayLeagueData},
                           Table{"data_gamemode_client.txt", &ResourceManager::LoadGameModeData}}) {
        // EXPECT rather than ASSERT lets the remaining tables load after a failure, and the file
        // name tells which one broke.
        EXPECT_TRUE((r.*t.load)(Testing::ReadAssetFile(std::string("Data/") + t.file))) << t.file;
    }

    ASSERT_EQ(r.boosterAssetDatas.size(), 12u);
    for (int i = 1; i <= 12; ++i) {
        // Pads the number to three digits: 9 gives BST_009 and 12 gives BST_012.
        const std::string id = (i < 10 ? "BST_00" : "BST_0") + std::to_string(i);
        EXPECT_NE(r.GetBoosterAssetData(id), nullptr) << id;
    }
    EXPECT_EQ(r.GetPaymentDatas().size(), 4u);
    // A character refers to its skills by id, while its first costume is found by convention: the
    // character's id plus "_C1", so C001 needs a costume C001_C1.
    for (const auto& c : r.GetCharacterAssetDatas()) {
        EXPECT_NE(r.GetSkillData(c->skill1), nullptr) << c->id;
        EXPECT_NE(r.GetSkillData(c->skill2), nullptr) << c->id;
        EXPECT_NE(r.GetCostumeAssetData(c->id + "_C1"), nullptr) << c->id;
    }
    // Both game modes a league names must exist in the game mode table.
    for (const auto& l : r.GetLeagueAssetDatas()) {
        EXPECT_NE(r.FindGameModeData(l->gameMode_a), nullptr) << l->id;
        EXPECT_NE(r.FindGameModeData(l->gameMode_b), nullptr) << l->id;
    }
    EXPECT_NE(r.GetLeagueAssetData("G2"), nullptr);
    EXPECT_EQ(r.GetDailyBonusDatas(0).size(), 8u);
    EXPECT_EQ(r.GetDailyBonusDatas(1).size(), 8u);
    EXPECT_NE(r.GetDummyFrindData(1), nullptr);
    EXPECT_NE(r.GetDummyFrindData(514), nullptr);
    for (int day = 0; day <= 6; ++day) EXPECT_NE(r.FindTodayLeagueData(day), nullptr) << day;
    EXPECT_EQ(r.GetTutorialDatas().front()->step, 1);
    for (const char* key : {"TUTORIAL_TUTO1_BLOCK_DATA", "TEXT_LANGUAGE_KO", "TEXT_LANGUAGE_EN", "TEXT_LANGUAGE_CT"}) {
        // A missing key yields an empty string, so this demands that the key exists and also that
        // its value is not blank.
        EXPECT_FALSE(r.FindDataConfig(key).empty()) << key;
    }
    // Starting at -1 lets the first step have rating 0. From then on ratings must rise strictly,
    // and ids must run 0, 1, 2 without gaps.
    int last = -1, position = 0;
    for (const auto& m : r.GetMilestone()) {
        EXPECT_GT(m->rating, last);
        EXPECT_EQ(m->id, position++) << "the road takes a step's id for its position";
        last = m->rating;
    }
}

// Loading is all or nothing: one bad row rejects the whole text, and the table loaded before it
// stays.
TEST_F(ResourceManagerTables, FailedLoadKeepsThePreviousTable) {
    ASSERT_TRUE(resources.LoadLeagueData(Rows(kLeagueHeader, League("B1", 0) + "," + League("S1", 400))));
    // The bad inputs are text that is not JSON, a row that is a string instead of an array, a row
    // with too few cells, and a row with a seventh cell that is a bare number. In the last two a
    // good row X1 comes first, so a loader that wrote rows straight into the live table would be
    // caught.
    for (const std::string& bad :
         {std::string("not json"), std::string(R"({"B1":"B1"})"),
          Rows(kLeagueHeader, League("X1", 0) + R"(,"X2":["X2","10"])"),
          Rows(kLeagueHeader, League("X1", 0) + R"(,"X2":["X2","10","N","I","G","G",7])")}) {
        EXPECT_FALSE(resources.LoadLeagueData(bad)) << bad;
        // ASSERT guards the indexing on the next line, which needs two rows.
        ASSERT_EQ(resources.leagueAssetDatas.size(), 2u) << bad;
        EXPECT_EQ(resources.leagueAssetDatas[1]->id, "S1");
    }
    const std::string modeHeader = R"(["ID","ROUND","MOVE","TURN_TIME","BLOCK","A","B","C","D","E","F","G","H","I","J"])";
    const std::string goodMode = R"("GM_1":["GM_1","5","2","30","5","","","","","","","","","",""])";
    ASSERT_TRUE(resources.LoadGameModeData(Rows(modeHeader, goodMode)));
    // "five" cannot be read as a number in the ROUND column. That fails the load instead of being
    // taken as 0, so GM_1 remains.
    EXPECT_FALSE(resources.LoadGameModeData(
        Rows(modeHeader, R"("GM_2":["GM_2","five","2","30","5","","","","","","","","","",""])")));
    ASSERT_EQ(resources.GetGameModeDatas().size(), 1u);
    EXPECT_EQ(resources.GetGameModeDatas()[0]->id, "GM_1");
}

TEST_F(ResourceManagerTables, HeaderIsSkippedWhereverItStands) {
    // Built by hand because Rows puts the header first; here it stands between two rows. The
    // loader has to recognise it by its key "name", not by its position.
    ASSERT_TRUE(resources.LoadLeagueData("{" + League("B1", 0) + ",\"name\":" + kLeagueHeader + "," + League("S1", 5) + "}"));
    ASSERT_EQ(resources.GetLeagueAssetDatas().size(), 2u);
    EXPECT_EQ(resources.GetLeagueAssetDatas()[1]->id, "S1");
    // A table with a header and no rows is a successful load that empties the list, unlike a
    // failed load, which keeps the old rows.
    ASSERT_TRUE(resources.LoadLeagueData(Rows(kLeagueHeader, "")));
    EXPECT_TRUE(resources.GetLeagueAssetDatas().empty());
}

TEST_F(ResourceManagerTables, LeagueLookupsByTrophy) {
    // Two rows share the threshold 400: the later one is the player's league.
    ASSERT_TRUE(resources.LoadLeagueData(Rows(
        kLeagueHeader, League("B1", 100) + "," + League("S1", 400) + "," + League("S2", 400) + "," + League("G1", 1000))));
    struct Case {
        int trophy;
        const char* league;  // nullptr: none
        int index;
        const char* next;
        const char* previous;
    };
    // A player's league is the last row whose threshold the trophies reach. With 99 there is none,
    // yet the index is 0, the same as for B1, so the index alone cannot tell the two apart. With
    // 400 both S1 and S2 are reached and S2 at index 2 wins, which makes S1 the previous league.
    // At the ends the neighbour is the league itself: 100 has B1 as previous, and 5000 has G1 as
    // next.
    for (const Case& c : {Case{99, nullptr, 0, nullptr, nullptr}, Case{100, "B1", 0, "S1", "B1"},
                          Case{399, "B1", 0, "S1", "B1"}, Case{400, "S2", 2, "G1", "S1"},
                          Case{5000, "G1", 3, "G1", "S2"}}) {
        // Turns a null row into "-", so that a missing league can be compared as text without
        // dereferencing null.
        auto id = [](const std::shared_ptr<const LeagueAssetData>& row) { return row ? row->id : std::string("-"); };
        EXPECT_EQ(id(resources.GetLeagueAssetData(c.trophy)), c.league ? c.league : "-") << c.trophy;
        EXPECT_EQ(resources.GetLeagueIndex(c.trophy), c.index) << c.trophy;
        EXPECT_EQ(id(resources.GetNextLeagueAssetData(c.trophy)), c.next ? c.next : "-") << c.trophy;
        EXPECT_EQ(id(resources.GetPreviousLeagueAssetData(c.trophy)), c.previous ? c.previous : "-") << c.trophy;
    }
    // The keys B1 and B1b differ while both first cells say B1, which shows that the id is taken
    // from the cell and not from the key.
    ASSERT_TRUE(resources.LoadLeagueData(Rows(kLeagueHeader, League("B1", 0) + "," + R"("B1b":["B1","7","L","I","a","b"])")));
    EXPECT_EQ(resources.GetLeagueAssetData("B1")->trophy, 7);  // the id search takes the last row
    EXPECT_EQ(resources.GetLeagueAssetData("b1"), nullptr);
}

TEST_F(ResourceManagerTables, MilestoneIndexAndIdLookups) {
    const std::string header = R"(["id","rating","left_icon","right_icon","reward"])";
    // The ids are written "01" and "02" but are found below as the number 2, so they are parsed as
    // integers.
    ASSERT_TRUE(resources.LoadMilestoneData(
        Rows(header, R"("1":["01","50","L","R","GOLD:1"],"2":["02","150","L","R","GOLD:2"])")));
    // The index is that of the last step whose rating is reached: 149 is still step 0 and 150 is
    // step 1. Below the first step it is -1, where GetLeagueIndex gives 0. Only the first pair
    // names its type; the list's element type is deduced from it.
    for (auto [trophy, index] : {std::pair{49, -1}, {50, 0}, {149, 0}, {150, 1}, {9999, 1}}) {
        EXPECT_EQ(resources.GetMilestoneIndex(trophy), index) << trophy;
    }
    EXPECT_EQ(resources.FindMilestone(2)->rating, 150);
    EXPECT_EQ(resources.FindMilestone(3), nullptr);
}

TEST_F(ResourceManagerTables, ListLookupsKeepTableOrder) {
    const std::string boosterHeader = R"(["id","rating","default","price","tier","hidden","cost","name","sort","a5","a6"])";
    // The sort number is the ninth of eleven cells, in line with the header above.
    auto booster = [](const char* id, int sort) {
        return "\"" + std::string(id) + "\":[\"" + id + "\",\"\",\"\",\"\",\"N\",\"\",\"\",\"\",\"" + std::to_string(sort) +
               "\",\"\",\"\"]";
    };
    ASSERT_TRUE(resources.LoadBoosterData(Rows(
        boosterHeader, booster("BST_003", 2) + "," + booster("BST_001", 1) + "," + booster("BST_002", 2) + "," +
                           booster("BST_004", 0))));
    std::string order;
    // Sort numbers in table order are 2, 1, 2, 0. The getter returns them ascending, and the two
    // rows with 2 keep their table order, so BST_003 precedes BST_002; a tie broken by id would
    // swap them.
    for (const auto& b : resources.GetBoosterAssetDatas()) order += b->id + " ";
    EXPECT_EQ(order, "BST_004 BST_001 BST_003 BST_002 ");
    EXPECT_EQ(resources.boosterAssetDatas[0]->id, "BST_003");  // the table itself is not reordered

    ASSERT_TRUE(resources.LoadCostumeData(Rows(R"(["id","name","m","p","a"])",
                                               R"("a":["C001_C1","","","",""],"b":["C002_C1","","","",""],)"
                                               R"("c":["C001_C2","","","",""])")));
    std::string costumes;
    // Picks the costumes of one character by the start of their ids, in table order. An unknown
    // character gives an empty list.
    for (const auto& c : resources.GetCostumeAssetDatas("C001")) costumes += c->id + " ";
    EXPECT_EQ(costumes, "C001_C1 C001_C2 ");
    EXPECT_TRUE(resources.GetCostumeAssetDatas("C009").empty());

    // The type is compared case-sensitively: 0 picks the DAILY rows 1 and 4 whatever their grade,
    // and the row typed "Daily" is left out. A kind beyond the known ones, such as 2, gives an
    // empty list.
    ASSERT_TRUE(resources.LoadDailyBonusData(Rows(R"(["id","type","grade","percent","reward"])",
                                                  R"("1":["1","DAILY","1","50","GOLD:1"],"2":["2","Daily","1","50","GOLD:2"],)"
                                                  R"("3":["3","SUPER","1","50","GOLD:3"],"4":["4","DAILY","2","50","GOLD:4"])")));
    ASSERT_EQ(resources.GetDailyBonusDatas(0).size(), 2u);
    EXPECT_EQ(resources.GetDailyBonusDatas(0)[1]->reward, "GOLD:4");
    EXPECT_EQ(resources.GetDailyBonusDatas(1).size(), 1u);
    EXPECT_TRUE(resources.GetDailyBonusDatas(2).empty());
}

// For a repeated id the first row wins here, the opposite of the league id search. A miss returns
// an empty string, not an error.
TEST_F(ResourceManagerTables, ConfigMissesAndFirstRowWins) {
    ASSERT_TRUE(resources.LoadDataConfig(Rows(R"(["id","value"])", R"("a":["KEY","first"],"b":["KEY","second"])")));
    EXPECT_EQ(resources.FindDataConfig("KEY"), "first");
    EXPECT_EQ(resources.FindDataConfig("key"), "");
    EXPECT_EQ(resources.FindDataConfig("NONE"), "");
}

TEST_F(ResourceManagerTables, CashProductAndCashLimitTables) {
    // Only rows whose first cell is exactly "G" and that have a product are kept. Row b fails on
    // its case and row c has no second cell, yet neither fails the load; the third cell of row d
    // is ignored.
    ASSERT_TRUE(resources.LoadPaymentData(
        Rows(R"(["kind","product"])", R"("a":["G","gold.1"],"b":["g","gold.2"],"c":["G"],"d":["G","gold.3","x"])")));
    EXPECT_EQ(resources.GetPaymentDatas(), (std::vector<std::string>{"gold.1", "gold.3"}));

    // -1 stands for no matching row, both before a table is loaded and for an age above every row,
    // such as 20.
    EXPECT_EQ(resources.GetCashLimitValue(10), -1);
    ASSERT_TRUE(resources.LoadCashLimitData(Rows(R"(["age","limit"])", R"("a":["19","500"],"b":["14","70"],"c":["x"])")));
    EXPECT_EQ(resources.GetCashLimitValue(10), 500);  // insertion order: the first age at least 10 is 19
    EXPECT_EQ(resources.GetCashLimitValue(19), 500);
    EXPECT_EQ(resources.GetCashLimitValue(20), -1);
    // A repeated age fails the load, so the old limits still answer: 15 meets the 19 row and gets
    // 500, not 1 or 2.
    EXPECT_FALSE(resources.LoadCashLimitData(Rows(R"(["age","limit"])", R"("a":["19","1"],"b":["19","2"])")));
    EXPECT_EQ(resources.GetCashLimitValue(15), 500);
}

TEST_F(ResourceManagerTables, WeekdayAndMissingRowLookups) {
    std::string rows;
    for (const char* day : {"SUN", "SAT", "7"}) {
        if (!rows.empty()) rows += ",";
        rows += "\"" + std::string(day) + "\":[\"" + day + "\",\"SCORE\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"]";
    }
    // The header names one column while the rows are longer, and the load still succeeds.
    ASSERT_TRUE(resources.LoadTodayLeagueData(Rows(R"(["ID"])", rows)));
    EXPECT_EQ(resources.FindTodayLeagueData(0)->ID, "SUN");
    EXPECT_EQ(resources.FindTodayLeagueData(6)->ID, "SAT");
    // Days 0 to 6 are looked up by weekday name, SUN being 0 and SAT 6. 7 has no name and matches
    // a row whose ID is the digit itself.
    EXPECT_EQ(resources.FindTodayLeagueData(7)->ID, "7");
    EXPECT_EQ(resources.FindTodayLeagueData(1), nullptr);

    // Cleared first so that the message found below can only come from this lookup.
    Platform::Log::Clear();
    EXPECT_EQ(resources.GetDailyMissionData("M404"), nullptr);
    EXPECT_TRUE(Platform::Log::Contains("error GetDailyMissionData <M404>"));
    EXPECT_EQ(resources.GetCharacterAssetData("C001"), nullptr);  // never loaded
    EXPECT_TRUE(resources.GetGameModeDatas().empty());
}

} // namespace
} // namespace Brindle
