// The small device services of the start-up layer: the local reminders scheduled when the player
// leaves the game scene, the device facade's advertising id and push token, and the settings asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "StartUpFixture.h"
#include "app/services/DeviceHelperBridge.h"
#include "app/services/NotificationManager.h"
#include "app/services/OrvaneProjectSettings.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/DeviceServices.h"
#include "support/TestEngine.h"

namespace Brindle::StartUpTesting {
namespace {

using Platform::SceneManager;

// ---- local reminders ----

class ReminderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);
        TextDataManager::ReadText();
        notifications.Install();
        // Both scenes share one builder, so a difference in behaviour between them comes from
        // which scene is loaded, not from what it holds.
        for (const char* scene : {SceneManager::TITLE, SceneManager::GAME_PLAY})
            engine.RegisterScene(scene, [](Platform::Engine& e) {
                e.CreateObject("SceneManager")->AddComponent<SceneManager>();
                // The builder runs on every load. When a test goes from the title to the game
                // scene, a manager that is still alive is kept instead of a second one being
                // added.
                if (!NotificationManager::instance) e.CreateObject("NotificationManager")->AddComponent<NotificationManager>();
            });
    }
    void TearDown() override {
        notifications.Uninstall();
        GameData::ResetMemoryState();
        TextDataManager::ClearAll();
    }
    void Load(const char* scene) {
        engine.LoadScene(scene);
        engine.RunFrames(2);  // built at the end of the first, started in the second
    }
    // Delays of the pending reminders from now, in whole seconds, with their bodies.
    std::vector<std::pair<std::string, int>> Pending() const {
        // Entries keep the order of pending(), and the tests compare whole vectors, so the daily
        // reminder has to come before the league's.
        std::vector<std::pair<std::string, int>> out;
        // The cast is there only because this method is const; it is used to read the clock.
        // Delivery times are DateTime values, unlike the deadlines in GameData, which count
        // seconds since startup.
        const Platform::DateTime now = const_cast<Testing::TestEngine&>(engine).clock().Now();
        // Rounding to the nearest second absorbs a fraction of drift: 99.98 s left counts as 100,
        // where truncation would give 99.
        for (const auto& n : notifications.pending())
            out.emplace_back(n.body, static_cast<int>(std::lround(n.deliveryTime.SecondsSince(now))));
        return out;
    }
    static std::int64_t Now() { return GameData::WholeSecondsSinceStartup(); }

    Testing::TestEngine engine;
    Platform::LocalNotifications notifications;
};

// Each case sets its deadlines relative to the present, pauses to trigger the scheduling, compares
// what is pending, then resumes.
TEST_F(ReminderTest, APauseInTheGameSceneSchedulesTheDailyBonusAndTheLeagueEnd) {
    const std::string daily = TextDataManager::GetText("LOCAL_PUSH_DAILY_BONUS", false);
    const std::string league = TextDataManager::GetText("LOCAL_PUSH_TODAYS_LEAGUE_END", false);
    struct Case {
        const char* name;
        bool allowPush;
        std::int64_t energyResetIn, leagueEndIn;  // seconds from now to each deadline
        std::vector<std::pair<std::string, int>> expected;
    };
    // With the energy deadline at 0 s from now, the daily reminder falls back to 9 x 3600 = 32400
    // s, while a league with 0 s left gets no reminder at all. The two deadlines are thus treated
    // differently once reached.
    const std::vector<Case> cases = {
        {"both ahead", true, 100, 5000, {{daily, 100}, {league, 5000}}},
        {"the energy reset passed: nine hours", true, 0, 5000, {{daily, 32400}, {league, 5000}}},
        {"the league ends within the second", true, 100, 0, {{daily, 100}}},
        {"push switched off: nothing", false, 100, 5000, {}},
    };
    // The scene is loaded once for all cases, so each case must leave nothing pending for the
    // next; the check after the resume guards this.
    Load(SceneManager::GAME_PLAY);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameOptions::SetAllowPush(c.allowPush);
        GameData::freeEnergyCntResetTm = Now() + c.energyResetIn;
        GameData::todayLeagueEndTm = Now() + c.leagueEndIn;
        engine.Pause(true);
        EXPECT_EQ(Pending(), c.expected);
        engine.Pause(false);
        EXPECT_TRUE(notifications.pending().empty()) << "a resume withdraws them";
    }
    // Each reminder: the game's title, the one channel and icon, no badge.
    GameOptions::SetAllowPush(true);
    GameData::freeEnergyCntResetTm = Now() + 100;
    GameData::todayLeagueEndTm = Now() + 5000;
    // The first two cases above also had a league end 5000 s away, so the log is emptied to count
    // only the two pauses that follow.
    Platform::Log::Clear();
    engine.Pause(true);
    engine.Pause(true);  // a second pause replaces the first one's reminders
    ASSERT_EQ(notifications.pending().size(), 2u);
    for (const auto& n : notifications.pending()) {
        EXPECT_EQ(n.title, TextDataManager::GetText("GAME_TITLE", false));
        EXPECT_EQ(n.group, "game_channel1");
        EXPECT_EQ(n.smallIcon, "small_icon");
        EXPECT_FALSE(n.badgeNumber);
    }
    // Two log lines show that the second pause scheduled again, and two pending reminders instead
    // of four show that it replaced the first set.
    EXPECT_EQ(Platform::Log::Count("SetLocalPush TodayLeagueTime 5000"), 2u);
    // One channel remains after all the pauses in this test, so repeated scheduling must not add
    // duplicates.
    ASSERT_EQ(notifications.channels().size(), 1u);
    EXPECT_EQ(notifications.channels()[0].id, "game_channel1");
    EXPECT_EQ(notifications.channels()[0].name, "Default Game Channel");
    EXPECT_EQ(notifications.channels()[0].description, "Generic notifications");
}

TEST_F(ReminderTest, TheTitleLeavesRemindersAloneAndQuittingTheGameSceneSchedulesThem) {
    GameData::freeEnergyCntResetTm = Now() + 100;
    GameData::todayLeagueEndTm = Now() + 5000;
    Load(SceneManager::TITLE);
    // Put into the service directly by the test, so it stays only if neither the pause nor the
    // resume in the title clears the list.
    notifications.Schedule({"earlier", "kept", "game_channel1", {}, "small_icon", "", std::nullopt}, false);
    engine.Pause(true);
    engine.Pause(false);
    ASSERT_EQ(notifications.pending().size(), 1u);
    EXPECT_EQ(notifications.pending()[0].title, "earlier");

    Load(SceneManager::GAME_PLAY);
    engine.Quit();
    // Two, not three: the earlier reminder does not survive next to the daily and league ones.
    EXPECT_EQ(notifications.pending().size(), 2u);
}

// ---- the device facade ----

class FakePush : public Platform::PushMessaging {};
// Keeps the callback instead of answering, so the test decides when the id arrives and can look at
// the state before it.
class FakeAdvertisingId : public Platform::AdvertisingId {
public:
    void Request(Answer answer) override { pending = std::move(answer); }
    Answer pending;
};

TEST(DeviceHelperBridgeTest, TheIdAndTokenAreEmptyUntilThePlatformAnswers) {
    ResetProcessState();
    FakePush push;
    FakeAdvertisingId ads;
    // Both fakes are installed before the bridge is initialised, so that its requests reach them.
    push.Install();
    ads.Install();
    auto& bridge = DeviceHelperBridge::instance();
    bridge.Init();
    EXPECT_TRUE(bridge.InitNotificationService());
    EXPECT_EQ(bridge.GetAdvertisingId(), "");
    EXPECT_EQ(bridge.GetDeviceToken(), "");
    EXPECT_FALSE(bridge.GetTrackingEnabled());

    ads.pending("ad-1234", true, "");
    // The join makes sure the delivery has finished before the token is read below, so no waiting
    // is needed.
    std::thread([&push] { push.DeliverToken("token-abc"); }).join();  // tokens come from the service's thread
    EXPECT_EQ(bridge.GetAdvertisingId(), "ad-1234");
    EXPECT_TRUE(bridge.GetTrackingEnabled());
    EXPECT_EQ(bridge.GetDeviceToken(), "token-abc");
    // The fakes are locals and the bridge is a shared instance that outlives them, so they are
    // withdrawn and the bridge is reset before the test ends.
    ads.Uninstall();
    push.Uninstall();
    bridge.Reset();
}

// ---- the settings asset ----

class SettingsAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        // Drops settings an earlier test may have loaded; otherwise they would be served instead
        // of this test's file.
        OrvaneProjectSettings::Unload();
        std::filesystem::create_directories(root);
        resources.Install();
    }
    void TearDown() override {
        resources.Uninstall();
        OrvaneProjectSettings::Unload();
        std::filesystem::remove_all(root);
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before the next read.
    void Write(const std::string& json) const { std::ofstream(root / "settings.json") << json; }

    // The process id keeps test processes running side by side out of each other's directory.
    // Declared before resources, which is constructed from it.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("brindle-settings-" + std::to_string(::getpid()));
    Platform::Resources resources{root};
};

TEST_F(SettingsAssetTest, MembersAreReadByTheirPropertiesOnceAndOnlyTextsCount) {
    // The key startServerURL_Reivew is matched with exactly this spelling; StartServerURL_Review
    // reads it.
    Write(R"({"startServerURL_Reivew": "https://review.example/", "startServerURL_Real": "https://live.example/",
              "appsFlyerDevKey_AOS": 42, "publicLogURL": "https://logs.example/", "unknown": "x"})");
    // The counter runs on across tests, so only its increase is checked: five reads below, one
    // load.
    const int loads = OrvaneProjectSettings::loadCount();
    EXPECT_EQ(OrvaneProjectSettings::StartServerURL_Review(), "https://review.example/");
    EXPECT_EQ(OrvaneProjectSettings::StartServerURL_Real(), "https://live.example/");
    EXPECT_EQ(OrvaneProjectSettings::PublicLogURL(), "https://logs.example/");
    EXPECT_EQ(OrvaneProjectSettings::AppsFlyerDevKey_AOS(), "");  // not a text
    EXPECT_EQ(OrvaneProjectSettings::StartServerURL_Dev(), "");   // not set
    EXPECT_EQ(OrvaneProjectSettings::loadCount(), loads + 1) << "loaded on first use only";

    // The setter changes the loaded asset in memory (the start address of one run).
    OrvaneProjectSettings::SetStartServerURL_Real("http://127.0.0.1:9/");
    EXPECT_EQ(OrvaneProjectSettings::StartServerURL_Real(), "http://127.0.0.1:9/");
    // The file changes after the load, and the value set in memory must still be returned, which
    // shows that the asset is not read again.
    Write(R"({"startServerURL_Real": "https://changed.example/"})");
    EXPECT_EQ(OrvaneProjectSettings::StartServerURL_Real(), "http://127.0.0.1:9/");
}

TEST_F(SettingsAssetTest, WithoutTheAssetEveryMemberIsEmptyAndEachUseLooksAgain) {
    // A failed lookup is not remembered: the four uses below must add at least three loads.
    const int loads = OrvaneProjectSettings::loadCount();
    EXPECT_EQ(OrvaneProjectSettings::Instance(), nullptr);
    EXPECT_EQ(OrvaneProjectSettings::StartServerURL_Real(), "");
    OrvaneProjectSettings::SetStartServerURL_Real("http://nowhere/");  // nothing to change
    EXPECT_EQ(OrvaneProjectSettings::StartServerURL_Real(), "");
    EXPECT_GE(OrvaneProjectSettings::loadCount(), loads + 3);
    // A file that exists but cannot be parsed differs from a missing one: Instance() is then
    // non-null, with empty members.
    Write("not json");
    ASSERT_NE(OrvaneProjectSettings::Instance(), nullptr);
    EXPECT_EQ(OrvaneProjectSettings::StartServerURL_Real(), "");
    EXPECT_TRUE(Platform::Log::Contains("the settings asset is not a JSON object"));
}

// The shipped asset points the client at the stand-ins' default address.
TEST(ShippedSettingsTest, TheLiveStartAddressIsTheLoopbackStandIn) {
    // Unloading first forces a fresh read, free of addresses set by other tests; unloading again
    // at the end keeps these values from reaching later ones.
    OrvaneProjectSettings::Unload();
    EXPECT_EQ(OrvaneProjectSettings::StartServerURL_Real(), "http://127.0.0.1:8870/");
    EXPECT_EQ(OrvaneProjectSettings::PublicLogURL(), "http://127.0.0.1:8870/logs/");
    OrvaneProjectSettings::Unload();
}

}  // namespace
}  // namespace Brindle::StartUpTesting
