/*
 * Exercises GameData's static state: the server clock, deadlines, the local account file, unlock
 * lists, leagues, shop products and the free gold advert. Most tests hand a reply structure or raw
 * text to a Parse method and then read the result through getters or public fields. Since that
 * state is shared by the whole process, the fixture clears it before and after every test. Time
 * comes from the test engine's clocks, so tests move it by hand instead of sleeping.
 */
#include "data/GameData.h"

#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "platform/engine/Log.h"
#include "platform/services/Device.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace Brindle {
namespace {

// Binary mode keeps line endings untranslated, which the exact byte comparisons rely on. A file
// that cannot be opened yields an empty string, not an error.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string SampleTable(const char* file) { return ReadAll(std::filesystem::path(BRINDLE_ASSETS_DIR) / "Data" / file); }

// The engine member is constructed before the constructor body and destroyed after the destructor
// body, so both bodies can use it. GameData is reset before the folders are set, so a test starts
// without values left by the one before.
class GameDataTest : public ::testing::Test {
protected:
    GameDataTest() {
        GameData::ResetMemoryState();
        // Naming the folder after the running test keeps tests from sharing files. The removal
        // that follows clears what an aborted earlier run may have left.
        folder = std::filesystem::temp_directory_path() /
                 ("gamedata-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        engine.device().SetFolders(folder / "data", folder / "cache");
    }
    ~GameDataTest() override {
        GameData::ResetMemoryState();
        // InitGameDatas leaves this hook set in GameOptions, so it is cleared here to keep it from
        // reaching later tests in the same process.
        GameOptions::isOpenCharacter = nullptr;
        std::filesystem::remove_all(folder);
    }

    // The sample league and booster tables behind ResourceManager::instance.
    void LoadTables() {
        // ASSERT_TRUE needs a function returning void, and a failure leaves this helper without
        // returning from the test that called it.
        auto* resources = engine.CreateObject("ResourceManager")->AddComponent<ResourceManager>();
        ASSERT_TRUE(resources->LoadLeagueData(SampleTable("data_league_client.txt")));
        ASSERT_TRUE(resources->LoadBoosterData(SampleTable("data_booster_client.txt")));
    }
    // Moves the monotonic time source, which is separate from the wall clock that a test can make
    // jump.
    void AdvanceUptime(double seconds) { engine.clock().timeSource().Advance(seconds); }
    // Milliseconds are appended without padding: 0 prints as ".0", 500 as ".500", and 5 would
    // print as ".5". Expected strings must follow that form.
    static std::string Date(const Platform::DateTime& t) {
        return t.ToIsoString() + "." + std::to_string(t.millisecond);
    }

    Testing::TestEngine engine;
    std::filesystem::path folder;
};

TEST_F(GameDataTest, ServerTimeIsSecondsSince1970NineHoursAhead) {
    struct Case {
        const char* text;
        const char* date;
    };
    const Case cases[] = {
        {"0", "1970-01-01T09:00:00.0"},          {"86400", "1970-01-02T09:00:00.0"},
        {"1.5", "1970-01-01T09:00:01.500"},      {"1798761600", "2027-01-01T09:00:00.0"},
        {"not a number", "1970-01-01T09:00:00.0"}, {"", "1970-01-01T09:00:00.0"},
        {"1e300", "1970-01-01T09:00:00.0"},      {"-86400", "1969-12-31T09:00:00.0"},
    };
    // The order of the cases matters. "not a number" comes right after a 2027 date, so its
    // expected 1970 result shows that unreadable text sets the time to zero seconds and does not
    // keep the previous value.
    for (const Case& c : cases) {
        GameData::ParseServerTime(c.text);
        EXPECT_EQ(Date(GameData::serverTime), c.date) << c.text;
    }
}

TEST_F(GameDataTest, ServerTimeRunsOnTheMonotonicClockNotTheDeviceClock) {
    // Before any server time the device's own time stands in.
    EXPECT_EQ(GameData::GetNowDateTime(), engine.clock().Now());

    // A device zone of two hours makes sure the nine hours in the result cannot come from the
    // device's own zone.
    engine.wallClock().SetZone(120, "EET");
    GameData::ParseServerTime("86400");
    EXPECT_EQ(GameData::parseTime, engine.clock().Now());
    AdvanceUptime(90.25);
    engine.wallClock().Jump(-7200);  // the user sets the device clock back two hours
    // 09:00:00 plus 90.25 seconds of uptime is 09:01:30.250. A result based on the device clock
    // would be almost two hours earlier.
    EXPECT_EQ(Date(GameData::GetNowDateTime()), "1970-01-02T09:01:30.250");
}

TEST_F(GameDataTest, DeadlinesCountWholeSecondsSinceStartup) {
    // A wait of zero has passed at once, because a deadline equal to the current second counts as
    // passed.
    EXPECT_TRUE(GameData::IsDeadlinePassed(GameData::ToDeadline(0)));

    AdvanceUptime(100.7);
    // The uptime of 100.7 is cut to 100 before the 5 is added, hence 105 and not 106.
    const std::int64_t deadline = GameData::ToDeadline(5);
    EXPECT_EQ(deadline, 105);
    AdvanceUptime(4.29);  // 104.99
    EXPECT_FALSE(GameData::IsDeadlinePassed(deadline));
    AdvanceUptime(0.01);
    EXPECT_TRUE(GameData::IsDeadlinePassed(deadline));

    // Extreme reply values saturate instead of wrapping into the past.
    EXPECT_EQ(GameData::ToDeadline(INT64_MAX), INT64_MAX);
    EXPECT_FALSE(GameData::IsDeadlinePassed(GameData::ToDeadline(INT64_MAX)));
    EXPECT_TRUE(GameData::IsDeadlinePassed(GameData::ToDeadline(INT64_MIN)));

    // Values beyond the int range stop at its nearest end, while 42 passes through unchanged.
    for (auto [wide, narrow] : {std::pair<std::int64_t, int>{5000000000LL, INT_MAX}, {-5000000000LL, INT_MIN}, {42, 42}}) {
        EXPECT_EQ(GameData::ClampToInt(wide), narrow) << wide;
    }
}

TEST_F(GameDataTest, LocalAccountFileHasExactBytesAndNoPassword) {
    // Saved twice so that the exact comparison below also shows that the second save replaces the
    // file instead of appending to it.
    GameData::SaveLocalAccountData("user-1", "first secret", 0, "old");
    GameData::SaveLocalAccountData("user-1", "hunter2", GameData::level, "Nick");

    const std::string bytes = ReadAll(folder / "data" / "GLog.txt");
    EXPECT_EQ(bytes, "dXNlci0x||MA==|Tmljaw==");  // Base64 of "user-1", "", "0", "Nick"; no line break
    // Checked apart from the exact comparison, so it still guards the password if the expected
    // layout is ever changed.
    EXPECT_EQ(bytes.find("aHVudGVyMg"), std::string::npos);
    EXPECT_EQ(GameData::LoadLocalAccountData(), (std::vector<std::string>{"user-1", "", "0", "Nick"}));

    // Empty fields keep their separators, so the positions of the level and the nickname do not
    // shift.
    GameData::SaveLocalAccountData("", "", 0, "\xEB\x8B\x89");  // an empty id and a Hangul nickname
    EXPECT_EQ(ReadAll(folder / "data" / "GLog.txt"), "||MA==|64uJ");

    // A missing file loads as an empty vector, which callers can tell from the four fields of a
    // saved account.
    std::filesystem::remove(folder / "data" / "GLog.txt");
    EXPECT_TRUE(GameData::LoadLocalAccountData().empty());
}

TEST_F(GameDataTest, CharactersCostumesAndBoosters) {
    EXPECT_FALSE(GameData::IsOpenCharacter("C001"));  // no list before the init reply
    EXPECT_EQ(GameData::GetBoosterCount("BST_001"), 0);

    GameData::InitGameDatas();
    EXPECT_TRUE(GameData::IsOpenCharacter("C001"));
    EXPECT_TRUE(GameData::IsOpenCostume("C001_C1"));
    ASSERT_TRUE(GameOptions::isOpenCharacter);
    EXPECT_TRUE(GameOptions::isOpenCharacter("C001"));

    // The order is deliberate: the character reply parsed second rebuilds the costume list with
    // the _C1 costume of each character, in reply order. C001_C3 from the earlier costume reply is
    // lost.
    const std::vector<std::string> costumes{"C001_C3"};
    GameData::ParseCostumeData(&costumes);
    const std::vector<std::string> characters{"C002", "C001"};
    GameData::ParseCharacterData(&characters);
    EXPECT_EQ(*GameData::openCostumeList, (std::vector<std::string>{"C002_C1", "C001_C1"}));
    // A null reply is ignored, so the character list from the last real reply survives.
    GameData::ParseCharacterData(nullptr);
    GameData::ParseCostumeData(nullptr);
    EXPECT_EQ(*GameData::openCharacterList, characters);
    // Ids are compared with case.
    EXPECT_FALSE(GameData::IsOpenCharacter("c002"));

    const std::map<std::string, int> boosters{{"BST_003", 2}};
    GameData::ParseBoosterData(&boosters);
    GameData::ParseBoosterData(nullptr);
    EXPECT_EQ(GameData::GetBoosterCount("BST_003"), 2);
    EXPECT_EQ(GameData::GetBoosterCount("BST_004"), 0);
}

TEST_F(GameDataTest, BoosterOpensByTrophiesOrOwnership) {
    LoadTables();  // BST_003 opens at 100 trophies, BST_004 at 200
    const std::map<std::string, int> boosters{{"BST_004", 1}};
    GameData::ParseBoosterData(&boosters);
    // 150 trophies reach the 100 of BST_003 but not the 200 of BST_004, which is open because one
    // is owned.
    GameData::trophy = 150;
    EXPECT_TRUE(GameData::IsOpenBooster("BST_003"));
    EXPECT_TRUE(GameData::IsOpenBooster("BST_004"));
    // One trophy short of 100, and BST_003 is not owned in this test, so neither condition holds.
    // An id missing from the table is closed too.
    GameData::trophy = 99;
    EXPECT_FALSE(GameData::IsOpenBooster("BST_003"));
    EXPECT_FALSE(GameData::IsOpenBooster("BST_999"));
}

TEST_F(GameDataTest, LegendLeaguePromotionHidesTheLegendStateOnce) {
    LoadTables();  // league G2 from 3000 trophies
    EXPECT_EQ(GameData::GetLegendLeagueTrophy(), 3000);
    GameData::trophy = 3100;
    // The argument acts as the earlier trophy count. Going from 2900 to 3100 crosses 3000 and
    // raises the flag, and while it is up IsLegendLeagueUser answers false.
    GameData::SetFirstLegendleague(2900);
    EXPECT_TRUE(GameData::isFirstLegendleague);
    EXPECT_FALSE(GameData::IsLegendLeagueUser());
    // From 3100 to 3100 nothing is crossed, so the flag drops and the legend state becomes
    // visible.
    GameData::SetFirstLegendleague(3100);
    EXPECT_FALSE(GameData::isFirstLegendleague);
    EXPECT_TRUE(GameData::IsLegendLeagueUser());
    GameData::trophy = 2999;
    EXPECT_FALSE(GameData::IsLegendLeagueUser());
}

TEST_F(GameDataTest, ConfigBuildsEnergyProductsAndSettings) {
    // Keys count from 0 but product ids from 1. SHOP_ENERGY0 has no price here and becomes FREE:0,
    // while the unreadable price "x" stays a gold price of 0.
    std::map<std::string, std::string> config{
        {"SHOP_ENERGY0_COUNT", "5"},    {"SHOP_ENERGY1_COUNT", "10"},   {"SHOP_ENERGY1_PRICE", "300"},
        {"SHOP_ENERGY2_COUNT", "25"},   {"SHOP_ENERGY2_PRICE", "x"},    {"SHOP_GOLD_PER_ENERGY", "30"},
        {"TEAM_MEMBER_MAX", "20"},      {"BST_REPLACE_COUNT_R", "2"},   {"DAILY_AD_FREE_GOLD", "-15"},
    };
    GameData::ParseConfigData(&config);

    const auto products = GameData::GetEnergyPriceDatas();
    ASSERT_EQ(products.size(), 3u);
    struct Expect {
        const char* id;
        const char* product;
        const char* price;
        int value;
    };
    const Expect expected[] = {{"SHOP_ENERGY1", "ENERGY:5", "FREE:0", 0},
                               {"SHOP_ENERGY2", "ENERGY:10", "GOLD:300", 300},
                               {"SHOP_ENERGY3", "ENERGY:25", "GOLD:0", 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(products[i].id(), expected[i].id);
        EXPECT_EQ(products[i].product(), expected[i].product);
        EXPECT_EQ(products[i].priceData(), expected[i].price);
        EXPECT_EQ(products[i].priceValue(), expected[i].value);
        EXPECT_FALSE(products[i].isFree());
    }
    EXPECT_EQ(GameData::goldPerEnergy, 30);
    EXPECT_EQ(GameData::team_member_max, 20);
    EXPECT_EQ(GameData::bst_replace_count_r, 2);
    EXPECT_EQ(GameData::daily_ad_free_gold, -15);
    EXPECT_EQ(GameData::team_make_price_gold, 0);  // missing keys read 0
    EXPECT_TRUE(Platform::Log::Contains("ParseConfigData missing key TEAM_MAKE_PRICE_GOLD"));

    // Appending instead of replacing would give six products.
    GameData::ParseConfigData(&config);  // a second reply replaces the products
    EXPECT_EQ(GameData::GetEnergyPriceDatas().size(), 3u);
}

TEST_F(GameDataTest, GoldPricesKeepTheReplyOrder) {
    PriceRecordMap first;
    first["OLD"] = P_Price{"GOLD:1", "GOLD:1", ""};
    GameData::ParsePriceDatas(&first);
    PriceRecordMap prices;
    // Inserted with 3 before 1 so that a sorted list would fail the checks below. The earlier OLD
    // entry must be gone, and the null reply must change nothing.
    prices["SHOP_GOLD_3"] = P_Price{"CASH:USD#9.99", "GOLD:1000", "t3"};
    prices["SHOP_GOLD_1"] = P_Price{"FREE", "GOLD:10", "t1"};
    GameData::ParsePriceDatas(&prices);
    GameData::ParsePriceDatas(nullptr);
    const auto list = GameData::GetGoldPriceDatas();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id(), "SHOP_GOLD_3");
    // The currency before the # is left out of cash().
    EXPECT_EQ(list[0].cash(), "9.99");
    EXPECT_EQ(list[1].id(), "SHOP_GOLD_1");
    EXPECT_TRUE(list[1].isFree());
}

TEST_F(GameDataTest, TodayLeagueWeekdays) {
    using S = TodayLeagueState;
    EXPECT_EQ(GameData::GetTodayLeagueDayOfWeek(), -1);
    // The position in the vector is the weekday index: the league is played on 1 and a reward
    // waits on 2.
    GameData::todayLeagueRwdFlag = std::vector<S>{S::GOT_REWARD, S::PLAYING_LEAGUE, S::CAN_REWARD};
    GameData::todayLeagueEndTm = GameData::ToDeadline(10);
    EXPECT_EQ(GameData::GetTodayLeagueDayOfWeek(), 1);
    EXPECT_EQ(GameData::GetTodayLeagueRewardDayOfWeek(), 2);
    EXPECT_TRUE(GameData::IsPlayingTodayLeagueState());
    // Once the end time is reached, the played day itself becomes the reward day, ahead of the
    // waiting reward on 2.
    AdvanceUptime(10);
    EXPECT_EQ(GameData::GetTodayLeagueRewardDayOfWeek(), 1);

    // Without a PLAYING_LEAGUE entry the weekday still reads 1, where CAN_REWARD stands, but no
    // league counts as being played.
    GameData::todayLeagueRwdFlag = std::vector<S>{S::GOT_REWARD, S::CAN_REWARD};
    EXPECT_EQ(GameData::GetTodayLeagueDayOfWeek(), 1);
    EXPECT_FALSE(GameData::IsPlayingTodayLeagueState());
    GameData::todayLeagueRwdFlag.reset();
    EXPECT_EQ(GameData::GetTodayLeagueRewardDayOfWeek(), -1);
    EXPECT_EQ(GameData::GetTodayLeagueDayOfWeek(), -1);
    EXPECT_FALSE(GameData::IsPlayingTodayLeagueState());
}

TEST_F(GameDataTest, AdvertFreeGoldOncePerServerDayAndUser) {
    GameData::ParseServerTime("432000");  // 1970-01-06 09:00 in UTC+9
    // Two conditions are tested in turn: the wait must be over, and the user must not have seen
    // the advert on this server day.
    GameData::adFreeGoldLeftSec = GameData::ToDeadline(60);
    EXPECT_FALSE(GameData::IsAdFreeGold("7"));
    AdvanceUptime(60);
    EXPECT_TRUE(GameData::IsAdFreeGold("7"));
    GameData::SaveAdFreeGold("7");
    // The day is stored as year, month and day in one number, under a key that ends in the user
    // id.
    EXPECT_EQ(PlatformBridge::GetInt("IsAdFreeGold7", -1), 19700106);
    EXPECT_FALSE(GameData::IsAdFreeGold("7"));
    EXPECT_TRUE(GameData::IsAdFreeGold("8")) << "another account on the device has not seen it";
    // 09:01 plus 15 hours is 00:01 on the 7th, so less than a full day is enough.
    AdvanceUptime(15 * 3600);  // midnight in UTC+9 passes
    EXPECT_TRUE(GameData::IsAdFreeGold("7"));
    GameData::SaveAdFreeGold("7");
    GameData::DeleteAdFreeGold("7");
    EXPECT_TRUE(GameData::IsAdFreeGold("7"));
    // Seen on the 7th of January: the 7th of February is another day.
    GameData::SaveAdFreeGold("7");
    // The stored 19700107 differs from 19700207, whereas comparing the day of the month alone
    // would see 7 twice.
    AdvanceUptime(31 * 86400);
    EXPECT_EQ(GameData::GetNowDateTime().day, 7);
    EXPECT_TRUE(GameData::IsAdFreeGold("7"));
}

TEST_F(GameDataTest, MyDataCopiesTheStatisticsWithTheGivenPhotoAndCountry) {
    P_PlayerStatsData stats;
    // Larger than 32 bits, like the crown below, so a narrowing copy would fail.
    stats.userId = 5000000000LL;
    stats.nickName = "Nick";
    stats.crown = 4000000000LL;
    stats.rank = 7;
    stats.userpic = "ignored";
    stats.country = "ignored";
    stats.gameTm = 99;
    stats.guildName = "team";
    GameData::ParseMyData(&stats, "http://photo", "KR");
    GameData::ParseMyData(nullptr, "x", "y");
    ASSERT_TRUE(GameData::myData);
    EXPECT_EQ(GameData::myData->userId, 5000000000LL);
    EXPECT_EQ(GameData::myData->crown, 4000000000LL);
    EXPECT_EQ(GameData::myData->rank, 7);
    EXPECT_EQ(GameData::myData->userpic, "http://photo");
    EXPECT_EQ(GameData::myData->country, "KR");
    // gameTm and guildName were filled in the source but are not copied, so they keep their
    // defaults.
    EXPECT_EQ(GameData::myData->gameTm, 0);
    EXPECT_EQ(GameData::myData->guildName, "");
}

} // namespace
} // namespace Brindle
