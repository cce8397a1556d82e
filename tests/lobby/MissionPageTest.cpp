// The daily missions page: the gauge's share per step, the new mission day against UTC ticks and the
// older key, the badge, the snapshots, and the gauge's run when the page opens (0.7 s per step, the
// jump on a broken streak, the 5 s cap). The shipped missions: M001 counts to 1, 3, 5; M003 is a
// streak of 2, 3, 4.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "lobby/UILobbyMission.h"
#include "net/web/records/WebJson.h"

namespace Brindle::LobbyTesting {
namespace {

// 2027-01-01 00:00 UTC in Unix milliseconds.
constexpr std::int64_t kNewYear = 1798761600000LL;
constexpr std::int64_t kHour = 3600000LL;

class MissionPageTest : public LobbyFixture {
protected:
    // The pointers returned here and by Item are borrowed: the lobby and the page own the objects,
    // so a test must not delete them.
    static UILobbyMission* Missions() { return Lobby()->uiMission.get(); }
    // After RefreshData, item i shows entry i of GameData::dailyMissionDatas, so the tests pick a
    // mission by its place in that list and not by its id.
    static UILobbyMissionItem* Item(int i) { return Missions()->lstItem[static_cast<std::size_t>(i)].get(); }
    // The share of the bar the item's main gauge fills.
    static float Filled(const UILobbyMissionItem& item) {
        return item.imgGauge->rectTransform()->sizeDelta.x / item.gaugeWidth;
    }
    static void Store(const std::string& key, const std::string& value) { PlatformBridge::SetString(key, value); }
    // The page opened today already: no new mission day.
    static void SameDay() {
        // The deadline has to be set before SaveTime, which stores it as the end of the mission
        // day. 36000 s is ten hours ahead, far more than a test's run.
        GameData::dailyMissionResetTm = GameData::ToDeadline(36000);
        UILobbyMission::SaveTime();
    }
};

// Between two goals the bar grows in a straight line inside that step's third. With goals 1, 5, 10
// the value 3 is halfway from 1 to 5, so the share is 1/3 + 1/2 * 1/3 = 1/2. Above the last goal
// the share stays at 1, as the value 12 shows.
TEST(MissionGauge, EachStepOwnsAThirdOfTheBar) {
    const std::array<int, 3> goals{1, 5, 10};
    struct Case {
        float value, share;
    };
    for (const Case& c : {Case{0, 0}, Case{0.5f, 1.0f / 6}, Case{1, 1.0f / 3}, Case{3, 0.5f}, Case{5, 2.0f / 3},
                          Case{7.5f, 5.0f / 6}, Case{10, 1}, Case{12, 1}})
        EXPECT_NEAR(UILobbyMissionItem::GaugeFraction(c.value, goals), c.share, 1e-5f) << c.value;
}

TEST_F(MissionPageTest, ANewMissionDayComesWithTheServersResetOrByTheOlderKeyAt9Utc) {
    struct Case {
        const char* user;
        std::string reset;     // "DailyMissionResetTime"
        const char* older;     // "DailyMissionTime"
        std::int64_t now;      // Unix milliseconds
        bool newDay;
    };
    // The reset time is stored as decimal text in UTC ticks, while the wall clock counts Unix
    // milliseconds, so each row is converted through the page's own function.
    const auto ticks = [](std::int64_t ms) { return std::to_string(UILobbyMission::TicksOfUnixMillis(ms)); };
    const std::int64_t noon = kNewYear + 12 * kHour;
    // A stored id of another user gives no new day, although that row's reset is a second past. A
    // reset equal to now already counts as reached. An empty or unreadable reset falls back to the
    // older key, year:month:day:hour: saved at 3 it still holds at 8 but not at noon, because 9
    // lies between. A different date, later ones included, or a missing hour gives a new day.
    for (const Case& c : {Case{"someone else", ticks(noon - 1000), "", noon, false},
                          Case{"", ticks(noon + 1000), "", noon, false},
                          Case{"", ticks(noon), "", noon, true},
                          Case{"", "not a number", "2027:1:1:10", noon, false},
                          Case{"", "", "2027:1:1:3", kNewYear + 8 * kHour, false},
                          Case{"", "", "2027:1:1:3", noon, true},
                          Case{"", "", "2027:1:2:10", noon, true},
                          Case{"", "", "2026:1:1:10", noon, true},
                          Case{"", "", "2027:2:1:10", noon, true},
                          Case{"", "", "2027:1:1", noon, true},
                          Case{"", "", "", noon, true}}) {
        // All three keys are written for each row, so no value of the row before can decide this
        // one.
        Store(UILobbyMission::MissionUserId, c.user);
        Store(UILobbyMission::DailyMissionResetTime, c.reset);
        Store(UILobbyMission::DailyMissionTime, c.older);
        engine.wallClock().Set(c.now);
        EXPECT_EQ(UILobbyMission::IsNewMissionNextDay(), c.newDay) << c.reset << " / " << c.older;
    }
}

TEST_F(MissionPageTest, OpeningThePageKeepsTheMissionDayUntilTheServersReset) {
    GameData::dailyMissionResetTm = GameData::ToDeadline(600);
    UILobbyMission::SaveTime();
    EXPECT_FALSE(UILobbyMission::IsNewMissionNextDay());
    // The jumps add up: 599 s is one second short of the 600 s reset, and 2 more make 601, one
    // second past it.
    engine.wallClock().Jump(599);
    EXPECT_FALSE(UILobbyMission::IsNewMissionNextDay());
    engine.wallClock().Jump(2);
    EXPECT_TRUE(UILobbyMission::IsNewMissionNextDay());
}

TEST_F(MissionPageTest, TheBadgeIsNewOnANewDayElseTheStepsLeftToClaim) {
    struct Case {
        std::vector<P_Mission> missions;
        bool sameDay;
        int badge;
        const char* shown;  // the menu button's badge; nullptr hidden
    };
    // M001 at 3 has reached two steps (goals 1 and 3), so with none claimed it gives 2 and with
    // one claimed it gives 1. Nothing left to claim yields -1 and not 0, because 0 is the new
    // day's value, drawn as "N".
    for (const Case& c : {Case{{{"M001", 3, 0, 0}, {"M002", 3, 3, 0}}, true, 2, "2"},
                          Case{{{"M001", 3, 1, 0}, {"M002", 2, 1, 0}}, true, 2, "2"},
                          Case{{{"M001", 5, 3, 0}, {"M002", 0, 0, 0}}, true, -1, nullptr},
                          Case{{{"M001", 3, 0, 0}}, false, 0, "N"}}) {
        // With both time keys empty the page sees a new day, which the last row relies on. The
        // other rows then store a reset through SameDay, so the clearing has to come first.
        PlatformBridge::SetString(UILobbyMission::DailyMissionResetTime, "");
        PlatformBridge::SetString(UILobbyMission::DailyMissionTime, "");
        if (c.sameDay) SameDay();
        GameData::dailyMissionDatas = c.missions;
        EXPECT_EQ(Missions()->GetBadgeCount(), c.badge);
        Lobby()->RefreshBadge();
        const UILobbyMenuButton* button = Lobby()->btnMission.get();
        EXPECT_EQ(button->objBadge->activeSelf(), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(button->txtBadge->text, c.shown);
        }
    }
}

TEST_F(MissionPageTest, ARefreshDrawsTheStoredSnapshotAndIgnoresOneOfAnotherMission) {
    SameDay();
    const P_Mission seen{"M001", 2, 0, 0};
    // The snapshot's 2 lies halfway between goals 1 and 3, so the bar stands at 1/3 + 1/6 = 0.5.
    // The current progress of 5 would fill it.
    UILobbyMissionItem::SaveMissionData("M001", seen);
    EXPECT_EQ(UILobbyMissionItem::LoadPrevMissionData("M001"), seen);
    // A snapshot is stored under the bare mission id, so writing broken JSON to that key damages
    // exactly the one M002 loads.
    PlatformBridge::SetString("M002", "{broken");
    EXPECT_EQ(UILobbyMissionItem::LoadPrevMissionData("M002"), std::nullopt);
    UILobbyMissionItem::SaveMissionData("M003", P_Mission{"M004", 4, 0, 0});
    GameData::dailyMissionDatas = {{"M001", 5, 0, 0}, {"M002", 2, 0, 0}, {"M003", 3, 0, 3}};
    // The refresh alone starts no run. It draws the snapshots, and the gauge moves only once the
    // page is opened.
    Missions()->RefreshData();
    EXPECT_NEAR(Filled(*Item(0)), 0.5f, 1e-4f) << "the progress the player last saw, not the current one";
    EXPECT_EQ(Filled(*Item(1)), 0) << "an unreadable snapshot reads as none";
    EXPECT_EQ(Filled(*Item(2)), 0) << "another mission's snapshot is replaced by a fresh one";
    EXPECT_FALSE(Item(0)->isAniming);
    EXPECT_FALSE(Item(0)->arrReward[1]->imgAble->activeSelf()) << "step 2 not reached at the snapshot";
}

TEST_F(MissionPageTest, OpeningThePageRunsTheGaugeAStepAt07SecondsAndStoresWhatWasShown) {
    SameDay();
    UILobbyMissionItem::SaveMissionData("M001", P_Mission{"M001", 0, 0, 0});
    GameData::dailyMissionDatas = {{"M001", 4, 0, 0}};
    Missions()->RefreshData();
    GoTo(3);  // the slide's 0.4 s are part of the run
    UILobbyMissionItem& item = *Item(0);
    ASSERT_TRUE(item.isAniming);
    // The slide's 0.4 s and these 0.4 s make 0.8 s. Step 1 ends at 0.7 s and step 2 at 1.4 s, so
    // just the first check is on.
    engine.RunFor(0.4f);  // 0.8 s: past step 1
    EXPECT_TRUE(item.imgCheckOn[0]->activeSelf());
    EXPECT_TRUE(item.arrFxCheckOn[0]->activeSelf()) << "the step's effect";
    EXPECT_TRUE(item.arrReward[0]->imgAble->activeSelf()) << "step 1 claimable";
    EXPECT_FALSE(item.imgCheckOn[1]->activeSelf());
    engine.RunFor(0.7f);  // 1.5 s: past step 2
    EXPECT_TRUE(item.imgCheckOn[1]->activeSelf());
    EXPECT_TRUE(item.arrReward[1]->imgAble->activeSelf());
    EXPECT_TRUE(item.isAniming) << "the last part, 3 to 4, takes half a step: 0.35 s";
    // The run ends at 1.4 + 0.35 = 1.75 s, and this brings the time to 1.9 s.
    engine.RunFor(0.4f);
    EXPECT_FALSE(item.isAniming);
    // Progress 4 is halfway from goal 3 to goal 5: two full thirds plus half of the last one.
    EXPECT_NEAR(Filled(item), 2.0f / 3 + 1.0f / 6, 1e-3f);
    EXPECT_FALSE(item.imgCheckOn[2]->activeSelf());
    EXPECT_EQ(UILobbyMissionItem::LoadPrevMissionData("M001"), (P_Mission{"M001", 4, 0, 0}));
    engine.RunFor(1);
    EXPECT_FALSE(item.arrFxCheckOn[0]->activeSelf()) << "an effect lasts a second";
    // Progress 4 has reached goals 1 and 3 and neither is claimed. The run changes what is shown,
    // not what can be claimed.
    EXPECT_EQ(Missions()->GetBadgeCount(), 2);
    EXPECT_FALSE(UILobbyMission::IsNewMissionNextDay());
}

TEST_F(MissionPageTest, ABrokenStreakJumpsToTheCurrentStreakAndTheGreyBarAndChecksFollowTheBest) {
    SameDay();
    UILobbyMissionItem::SaveMissionData("M003", P_Mission{"M003", 3, 0, 3});
    // The second field is the best streak, 3, and the last one the current streak, 1. The snapshot
    // had 3 in both, so the main gauge would have to run backwards.
    GameData::dailyMissionDatas = {{"M003", 3, 0, 1}};
    Missions()->RefreshData();
    GoTo(3);
    UILobbyMissionItem& item = *Item(0);
    EXPECT_FALSE(item.isAniming) << "no run from a higher value";
    EXPECT_NEAR(Filled(item), 1.0f / 6, 1e-4f) << "the current streak of 1 over goals 2, 3, 4";
    // The best streak of 3 meets goals 2 and 3, which is two thirds of the bar and two checks,
    // though the current streak has reached no goal.
    EXPECT_NEAR(item.imgGreyGauge->rectTransform()->sizeDelta.x / item.gaugeWidth, 2.0f / 3, 1e-4f);
    EXPECT_TRUE(item.imgCheckOn[0]->activeSelf());
    EXPECT_TRUE(item.imgCheckOn[1]->activeSelf());
    EXPECT_FALSE(item.imgCheckOn[2]->activeSelf());
}

TEST_F(MissionPageTest, ANewDayRunsFromZeroAndARunEndsAfterFiveSecondsAtTheEndOfItsStep) {
    // Drawn from this snapshot the bar would stand at 2/3, so the 0 below can only come from the
    // new day.
    UILobbyMissionItem::SaveMissionData("M001", P_Mission{"M001", 3, 0, 0});
    GameData::dailyMissionDatas = {{"M001", 5, 0, 0}};
    PlatformBridge::SetString(UILobbyMission::DailyMissionResetTime, "1");  // long past
    Missions()->RefreshData();
    EXPECT_EQ(Filled(*Item(0)), 0) << "a new day ignores the snapshot";
    // One step now takes longer than the 5 s cap. The step under way is still finished, and since
    // the cap is past by then, steps 2 and 3 do not start although progress is 5. It is set before
    // GoTo, which starts the run.
    Item(0)->oneGagueTime = 6;
    GoTo(3);
    engine.RunFor(6);
    EXPECT_FALSE(Item(0)->isAniming) << "past 5 s no further step starts";
    EXPECT_NEAR(Filled(*Item(0)), 1.0f / 3, 1e-4f);
    // The bubble shows the value the gauge stopped at, goal 1, and not the mission's progress of
    // 5.
    EXPECT_EQ(Item(0)->textBubble->text, "1");
}

}  // namespace
}  // namespace Brindle::LobbyTesting
