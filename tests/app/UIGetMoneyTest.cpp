// The reward fly-in after the result screen's OK, on the virtual clock with its hooks recorded:
// the icons a win flies and where they land, the way back to the lobby and what follows it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/UIGetMoney.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

using Platform::Vector3;

// Hooks set in SetUp stand in for the lobby, sound, refresh and league services. A test steps the
// engine and reads from calls what ran and in which order. The flags gradeUp and leagueDue are
// read at the moment the fly-in asks, so a test sets them before StartGetting.
class UIGetMoneyTest : public ::testing::Test {
protected:
    Testing::TestEngine engine{0.01f};
    UIGetMoney* flyIn = nullptr;
    std::vector<std::string> calls;
    // Bounces are counted apart from calls, because one comes with each landing icon and would
    // break up the exact lists the tests compare.
    int trophyBounces = 0, goldBounces = 0;
    bool gradeUp = false, leagueDue = false;
    std::function<void()> pendingRefresh;
    const Vector3 trophyTarget{-200, 600, 0}, goldTarget{200, 600, 0};

    void SetUp() override {
        Platform::Log::SetEcho(false);
        Platform::GameObject* canvas = engine.CreateCanvas();
        flyIn = UIGetMoney::Create(*canvas);
        auto& s = flyIn->services;
        s.gameClose = [this] { calls.push_back("close"); };
        s.initLobby = [this] { calls.push_back("lobby"); };
        s.trophyTarget = [this] { return std::optional<Vector3>(trophyTarget); };
        s.goldTarget = [this] { return std::optional<Vector3>(goldTarget); };
        s.startTrophyBounce = [this] { ++trophyBounces; };
        s.startGoldBounce = [this] { ++goldBounces; };
        s.stopTrophyGoldBounce = [this] { calls.push_back("stop bounce"); };
        s.checkGradeUp = [this] { return gradeUp; };
        s.sendRefreshData = [this](std::function<void()> done) {
            calls.push_back("refresh");
            // The answer is held back instead of run, so a test can look at the state while the
            // refresh is pending and then complete it by hand.
            pendingRefresh = std::move(done);
        };
        s.openMilestone = [this] { calls.push_back("milestone"); };
        s.isTodayLeagueRewardDue = [this] { return leagueDue; };
        s.requestTodayLeague = [this] { calls.push_back("today league"); };
        s.playSound = [this](const std::string& name) { calls.push_back("sound " + name); };
        engine.Frame();
    }
    // A null entry counts as not shown.
    int Shown(const std::vector<Platform::Ref<Platform::GameObject>>& icons) const {
        int n = 0;
        for (const auto& i : icons) n += i && i->activeSelf();
        return n;
    }
};

TEST_F(UIGetMoneyTest, ALossGoesBackToTheLobbyAFrameAfterOkWithNothingFlying) {
    // The first pass loses 12 trophies and the second changes none. Both pass 40 gold, which must
    // not fly without a win. The second pass also shows that a closed fly-in can be started again.
    for (bool draw : {false, true}) {
        calls.clear();
        flyIn->StartGetting(false, draw ? 0 : -12, 40);
        EXPECT_TRUE(flyIn->IsShow());
        EXPECT_TRUE(flyIn->IsBlockingTouches());
        // StartGetting itself runs no hook; the work begins in the next frame.
        EXPECT_TRUE(calls.empty());
        engine.Frame();
        EXPECT_EQ(calls, (std::vector<std::string>{"close", "lobby"}));
        EXPECT_EQ(Shown(flyIn->trophies) + Shown(flyIn->golds), 0);
        engine.Frame();
        EXPECT_FALSE(flyIn->IsShow());
        EXPECT_EQ(calls.back(), "stop bounce");
    }
}

TEST_F(UIGetMoneyTest, AWinFliesUpToThirtyIconsOfEachKindThatLandOnTheirCounters) {
    flyIn->StartGetting(true, 12, 300);
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"sound Out_top_reward"}));
    engine.RunFor(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"sound Out_top_reward", "close", "lobby"}));
    EXPECT_FALSE(flyIn->IsBlockingTouches());  // the lobby can be used while the icons land
    EXPECT_GT(Shown(flyIn->trophies), 0);
    // Twelve trophies are below the cap of thirty and get one icon each, while the 300 gold are
    // cut to 30 icons, hence the 12 and 30 bounces below.
    EXPECT_LE(Shown(flyIn->trophies), 12);
    // Each icon ends on its target and is hidden there; each arrival bounces its counter.
    engine.RunFor(3.0f);
    EXPECT_EQ(trophyBounces, 12);
    EXPECT_EQ(goldBounces, 30);
    EXPECT_EQ(Shown(flyIn->trophies) + Shown(flyIn->golds), 0);
    // Index 29 is the last of the thirty gold icons. It is already hidden but still lies on its
    // target until the fly-in closes.
    const Vector3 landed = flyIn->golds[29]->transform().position();
    EXPECT_NEAR(landed.x, goldTarget.x, 1e-3);
    EXPECT_NEAR(landed.y, goldTarget.y, 1e-3);
    EXPECT_TRUE(flyIn->IsShow());
    engine.RunFor(0.6f);  // 3.5 s after the lobby and a frame
    EXPECT_FALSE(flyIn->IsShow());
    // Hidden icons wait at their start again.
    const Vector3 back = flyIn->golds[29]->transform().position();
    EXPECT_NEAR(back.x, flyIn->goldStartPos.x, 1e-3);
    EXPECT_NEAR(back.y, flyIn->goldStartPos.y, 1e-3);
}

TEST_F(UIGetMoneyTest, AfterAWinTheMilestoneRoadOrTheDailyLeagueFollowsTheLobby) {
    gradeUp = true;
    flyIn->StartGetting(true, 1, 0);
    engine.RunFor(0.6f);
    EXPECT_EQ(calls.back(), "lobby");
    // With a grade-up due the touches stay blocked after the lobby call, unlike in the plain win
    // above.
    EXPECT_TRUE(flyIn->IsBlockingTouches());
    engine.RunFor(3.4f);
    // At 4.0 s nothing has followed the lobby yet; the refresh must come within the next 0.15 s,
    // so the two checks bracket the wait.
    EXPECT_EQ(calls.back(), "lobby");
    engine.RunFor(0.15f);
    EXPECT_EQ(calls.back(), "stop bounce");  // hidden a frame after the refresh was asked for
    EXPECT_EQ(calls[calls.size() - 2], "refresh");
    ASSERT_TRUE(pendingRefresh);
    // The milestone waits for this answer, although the fly-in is already hidden by then.
    pendingRefresh();
    EXPECT_EQ(calls.back(), "milestone");

    // The first half leaves six entries, and the loop below stops at four, so without this clear
    // it would not run a single frame.
    calls.clear();
    gradeUp = false;
    leagueDue = true;
    flyIn->StartGetting(true, 0, 0);
    // Stops in the very frame that brings the fourth call, so the next check still finds the
    // fly-in shown. The limit of 100 frames turns a missing call into a failed comparison instead
    // of an endless loop.
    for (int frames = 0; frames < 100 && calls.size() < 4; ++frames) engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"sound Out_top_reward", "close", "lobby", "today league"}));
    EXPECT_TRUE(flyIn->IsShow());
    engine.Frame();
    EXPECT_FALSE(flyIn->IsShow());
    EXPECT_EQ(calls.back(), "stop bounce");
}

}  // namespace
}  // namespace Brindle
