// The battle page from the player state: the league's plate, gauge and legend block, the play
// layouts with and without fever, the fever's start effect over redraws, the game-mode finger, the
// free-gold red dot by the server clock, and Play while a daily-league reward waits.
#include "LobbyFixture.h"

#include "data/ResourceManager.h"
#include "data/TodayLeagueTypes.h"
#include "lobby/UIBooster.h"
#include "lobby/UILobbyBattle.h"
#include "ui/UITimer.h"
#include "ui/UITutorialFinger.h"

namespace Brindle::LobbyTesting {
namespace {

// Bronze with two game modes and no mode of the day (one play button), silver with a mode of the
// day (two play buttons), gold without a group, and the legend league.
constexpr const char* kLeagues = R"({
  "name": ["id", "rating", "name", "icon", "gameMode1", "gameMode2"],
  "B1": ["B1", "0", "LEAGUE_NAME_B1", "Emblem_Bronze", "GM_001,GM_002", ""],
  "S1": ["S1", "400", "LEAGUE_NAME_S1", "Emblem_Silver", "GM_002,GM_003", "GM_004"],
  "G1": ["G1", "1000", "LEAGUE_NAME_G1", "Emblem_Gold", "GM_003", "GM_004"],
  "G2": ["G2", "3000", "LEAGUE_NAME_G2", "Emblem_Legend", "GM_005", "GM_006"]
})";

// Loads the small league table over the lobby that the base fixture sets up; the base set-up has
// to come first. Tests change the static GameData and redraw the page to see the effect.
class BattlePageTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        ASSERT_TRUE(ResourceManager::instance->LoadLeagueData(kLeagues));
    }
    static UILobbyBattle* Battle() { return Lobby()->uiBattle.get(); }
    // Looks at the parent's own flag alone, since the layouts switch the object around a button
    // and not the button itself. A hidden ancestor further up goes unnoticed, and a component
    // without a parent counts as not shown.
    static bool ParentShown(const Platform::Component* c) {
        const Platform::Transform* parent = c->transform().parent();
        return parent && parent->gameObject().activeSelf();
    }
    static float GaugeWidth() { return Battle()->imgTrophyGauge->rectTransform()->sizeDelta.x; }
    // The page picks up GameData only on a refresh, so any other state a test needs must be set
    // before this call.
    void Redraw(std::int64_t trophies) {
        GameData::trophy = trophies;
        Lobby()->RefreshData(false);
    }
};

TEST_F(BattlePageTest, TheGaugeCountsTowardsTheNextLeagueAndTheLegendLeagueShowsItsOwnBlock) {
    struct Case {
        std::int64_t trophies;
        bool firstLegendChange;  // the change that has just crossed into the legend league
        const char* league;
        const char* figure;
        float gauge;  // share of the full width; -1: the legend block instead
    };
    // The figure shows total trophies, while the gauge measures progress inside the current
    // league. At 2000 in gold that is (2000 - 1000) / (3000 - 1000) = 0.5, and at 400 silver
    // starts again from 0. The two rows at 3000 differ only in the flag: while it is set, the page
    // stays on gold with a full gauge and no target.
    const Case cases[] = {
        {0, false, "Bronze League", "0/400", 0},       {200, false, "Bronze League", "200/400", 0.5f},
        {400, false, "Silver League", "400/1000", 0},  {2000, false, "Gold League", "2000/3000", 0.5f},
        {3000, true, "Gold League", "3000", 1},        {3000, false, "Legend League", "", -1},
    };
    Redraw(0);
    const float full = Battle()->trophyGaugeSize.x;
    // With a width of 0 each gauge check below would compare 0 with 0 and pass without proving
    // anything.
    ASSERT_GT(full, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trophies);
        GameData::isFirstLegendleague = c.firstLegendChange;
        Redraw(c.trophies);
        EXPECT_EQ(Battle()->txtLeague->text, c.league);
        if (c.gauge < 0) {
            EXPECT_FALSE(Battle()->objTrophy->activeSelf());
            EXPECT_TRUE(Battle()->objLegendLeague->activeSelf());
            // The legend block has its own label, textTrophy, with a thousands separator;
            // txtTrophy, checked below, belongs to the gauge and has none.
            EXPECT_EQ(Battle()->textTrophy->text, "3,000");
            continue;
        }
        EXPECT_TRUE(Battle()->objTrophy->activeSelf());
        EXPECT_FALSE(Battle()->objLegendLeague->activeSelf());
        EXPECT_EQ(Battle()->txtTrophy->text, c.figure);
        EXPECT_FLOAT_EQ(GaugeWidth(), full * c.gauge);
    }
}

TEST_F(BattlePageTest, OneOrTwoPlayButtonsByTheLeagueEachInItsFeverVariant) {
    struct Case {
        std::int64_t trophies;
        bool fever;
        // big, big fever, small, small fever
        bool big, bigFever, small, smallFever;
    };
    // At 0 trophies bronze has no mode of the day, so one big button shows; at 400 silver has one,
    // so the pair of small buttons shows. Fever swaps the layout for its variant, so exactly one
    // of the four flags is set in each row.
    const Case cases[] = {{0, false, true, false, false, false}, {0, true, false, true, false, false},
                          {400, false, false, false, true, false}, {400, true, false, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.trophies << (c.fever ? " fever" : ""));
        GameData::feverEffect = c.fever;
        Redraw(c.trophies);
        UILobbyBattle* b = Battle();
        EXPECT_EQ(ParentShown(b->btnPlayGame.get()), c.big);
        EXPECT_EQ(ParentShown(b->btnFeverPlayGame.get()), c.bigFever);
        EXPECT_EQ(ParentShown(b->btnSmallPlayGame.get()), c.small);
        EXPECT_EQ(ParentShown(b->btnSmallPlayGameMode.get()), c.small);
        EXPECT_EQ(ParentShown(b->btnSmallFeverPlayGame.get()), c.smallFever);
        EXPECT_EQ(ParentShown(b->btnSmallFeverPlayGameMode.get()), c.smallFever);
        // The timer's parent is expected with the plain small layout alone, not with the small
        // fever one.
        EXPECT_EQ(ParentShown(b->timeGameModeTime.get()), c.small);
        EXPECT_EQ(b->feverOn->activeSelf(), c.fever);
        EXPECT_EQ(b->feverOff->activeSelf(), !c.fever);
    }
}

TEST_F(BattlePageTest, TheFeverStartShowsOnlyOnTheFirstRedrawAfterTheFlagTurnedOn) {
    // Each pair is the flag and whether the start effect shows. The order matters, as each row is
    // judged against the redraw before it: on after off shows the effect, staying on hides it, and
    // turning off arms it for the last row.
    const std::pair<bool, bool> redraws[] = {{false, false}, {true, true}, {true, false}, {false, false}, {true, true}};
    for (const auto& [fever, startShown] : redraws) {
        GameData::feverEffect = fever;
        Redraw(0);
        EXPECT_EQ(Battle()->fxFeverStart->activeSelf(), startShown) << fever;
        // The stored flag follows each redraw. The default of -1 makes a key that was never
        // written fail for both values.
        EXPECT_EQ(PlatformBridge::GetInt("FEVER_EFFECT", -1), fever ? 1 : 0);
    }
}

TEST_F(BattlePageTest, TheGameModeFingerPointsUntilTheListIsOpenedOncePerLeagueGroup) {
    // Each layout has its own finger, so "no finger" has to look at both.
    auto fingerShown = [] {
        return Battle()->uITutorialFinger_OneBtn->gameObject().activeSelf() || Battle()->uITutorialFinger->gameObject().activeSelf();
    };
    Redraw(0);
    EXPECT_TRUE(Battle()->uITutorialFinger_OneBtn->gameObject().activeSelf()) << "bronze: the one-button layout's finger";
    EXPECT_TRUE(Shown(Battle()->btnGameModeInfo.get()));
    // Opening the list is what puts the finger to rest. It stays away at 100 trophies, still
    // bronze, and returns at 400, where silver's list has not been opened yet.
    Tap(Battle()->btnGameModeInfo.get());
    EXPECT_FALSE(fingerShown());
    Redraw(100);
    EXPECT_FALSE(fingerShown()) << "opened once in a bronze league";
    Redraw(400);
    EXPECT_TRUE(Battle()->uITutorialFinger->gameObject().activeSelf()) << "silver is another group";
    // G1 lists GM_003 alone, so there is nothing to choose from and the info button goes along
    // with the finger.
    Redraw(1000);
    EXPECT_FALSE(fingerShown()) << "one game mode: no info buttons, no finger";
    EXPECT_FALSE(Battle()->btnSmallGameModeInfo->gameObject().activeSelf());
}

TEST_F(BattlePageTest, TheMilestoneBoxShowsWhileAReachedStepWaitsForItsReward) {
    ASSERT_TRUE(ResourceManager::instance->LoadMilestoneData(R"({
      "name": ["id", "rating", "left_icon", "right_icon", "reward"],
      "01": ["01", "50", "Icon_Gold_01", "", "GOLD:200"],
      "02": ["02", "150", "Icon_Energy_01", "", "ENERGY:5"]
    })"));
    struct Case {
        int completed, rewarded;
        std::int64_t trophies;
        bool shown;
    };
    // Indices count from 0 and -1 means none. With 1 completed and 0 rewarded, the second step
    // waits and the box shows at 200 trophies; at 100 the same indices hide it, since that step
    // needs 150. In the last row 60 trophies cover the first step's 50.
    const Case cases[] = {{-1, -1, 200, false}, {1, 0, 200, true}, {1, 1, 200, false}, {1, 0, 100, false}, {0, -1, 60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.completed << " " << c.rewarded << " " << c.trophies);
        GameData::milestoneComIdx = c.completed;
        GameData::milestoneRwdIdx = c.rewarded;
        Redraw(c.trophies);
        EXPECT_EQ(Battle()->objBox->activeSelf(), c.shown);
    }
}

TEST_F(BattlePageTest, TheTodaysModeFingerRestsUntilTheModeItWasOpenedInHasEnded) {
    GameData::gameModeResetTime = GameData::ToDeadline(3600);
    Redraw(400);
    // Held across the redraws below, so the page must switch this object on and off and not
    // replace it.
    Platform::GameObject& finger = Battle()->uITutorialFingerTodayGameMode->gameObject();
    EXPECT_TRUE(finger.activeSelf());
    Tap(Battle()->btnSmallTodayGameModeInfo.get());
    EXPECT_FALSE(finger.activeSelf());
    Redraw(400);
    EXPECT_FALSE(finger.activeSelf()) << "until the mode of the day ends";
    // One second past the 3600 second deadline set above, so the mode in which the finger was
    // dismissed has ended and the finger may point again.
    engine.wallClock().Jump(3601);
    Redraw(400);
    EXPECT_TRUE(finger.activeSelf());
    Redraw(0);
    EXPECT_FALSE(finger.activeSelf()) << "no mode of the day in bronze";
}

TEST_F(BattlePageTest, TheFreeGoldDotFollowsTheServerDayAndHour) {
    struct Case {
        const char* serverTime;  // seconds: 432000 is 1970-01-06 09:00 in UTC+9
        int storedDay;           // -1: none stored; a full date, so that a month later is another day
        bool shown;
    };
    // The dot needs a new day and, once a day is stored, also the hour of 9: 428400 is 08:00 on
    // the 6th, so a stored 5th still hides it, while with nothing stored it shows at any hour.
    // 3110400 is 36 days, which is 09:00 on February 6; comparing the day of the month alone would
    // take it for the stored January 6.
    const Case cases[] = {{"432000", -1, true},        {"432000", 19700106, false}, {"432000", 19700105, true},
                          {"428400", 19700105, false}, {"428400", -1, true},        {"3110400", 19700106, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.serverTime << " " << c.storedDay);
        GameData::ParseServerTime(c.serverTime);
        GameOptions::SetTodayProductCheckDay("", c.storedDay);
        Redraw(0);
        EXPECT_EQ(Battle()->objAdRedDot->activeSelf(), c.shown);
    }
}

TEST_F(BattlePageTest, PlayAsksForAWaitingDailyLeagueRewardInsteadOfOpeningTheChoice) {
    // Today's league asks the web client for the league's data (this lobby has none: it only says so).
    auto asked = [] { return Platform::Log::Count("--UITodayLeaguePopup-SendRequestTodayLeague()"); };
    // The log may already hold such lines, so only the growth from here on is counted.
    const std::size_t before = asked();
    using S = TodayLeagueState;
    // All seven days carry a reward, so the test does not depend on the weekday the clock gives.
    GameData::todayLeagueRwdFlag = std::vector<S>{S::CAN_REWARD, S::CAN_REWARD, S::CAN_REWARD, S::CAN_REWARD,
                                                  S::CAN_REWARD, S::CAN_REWARD, S::CAN_REWARD};
    ASSERT_GE(GameData::GetTodayLeagueRewardDayOfWeek(), 0);
    Redraw(400);
    Tap(Battle()->btnSmallPlayGame.get());
    Tap(Battle()->btnSmallPlayGameMode.get());
    // One request for each of the two taps: both play buttons must take the reward path, and the
    // booster choice stays closed.
    EXPECT_EQ(asked() - before, 2u);
    EXPECT_FALSE(UIBooster::instance->IsOpen());
}

}  // namespace
}  // namespace Brindle::LobbyTesting
