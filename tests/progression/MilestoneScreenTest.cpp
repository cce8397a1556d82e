// The milestone road in the lobby against the loopback web stand-in over real HTTP, after a guest
// login: the climb claims each reached step in turn, stores the count after every segment and shows
// the rewards in order; failures leave the road idle; closing refreshes before the lobby shows.
#include "progression/RoadFixture.h"

#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyDragHandler.h"
#include "net/web/records/MailRecords.h"
#include "progression/MilestoneRoad.h"
#include "progression/UILeagueUp.h"
#include "progression/UILegendLeague.h"
#include "progression/UIMilestone.h"
#include "ui/UITutorialFinger.h"
#include "ui/UIRewardBooster.h"
#include "ui/UIRewardPopup.h"

#include <map>

namespace Brindle::StartUpTesting {
namespace {

// Step k at (k + 1) x 100; step 1 promotes to the league S1; step 2 has no server reward.
constexpr const char* kSteps = R"({
  "name": ["id", "rating", "left_icon", "right_icon", "reward"],
  "0": ["0", "100", "GOLD:10", "", "GOLD:10"],
  "1": ["1", "200", "LEAGUE:S1", "GOLD:20", "GOLD:20"],
  "2": ["2", "300", "ENERGY:5", "", ""],
  "3": ["3", "400", "GOLD:40", "", "GOLD:40"]
})";

// Plays the server's side of a claim and watches the climb from outside, through the stored count
// and the popups on screen. A test loads its table if it needs another one, then calls Player,
// then Climb.
class MilestoneScreenTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        ASSERT_TRUE(ResourceManager::instance->LoadMilestoneData(kSteps));
        // Each claim is answered as the server would: the step becomes the last rewarded one.
        peer.SetHandler("ToS_REWARD_MILESTONE", [this](const Testing::WebPeerRequest& r, Testing::WebPeerAccount&) {
            // A body that does not parse is read as a default record, so the handler still answers
            // and the claim is still noted.
            const auto sent = WebJson::Parse<ToS_REWARD_MILESTONE>(r.body).value_or(ToS_REWARD_MILESTONE{});
            claims.push_back(static_cast<int>(sent.milestoneRwdIdx));
            ToC_REWARD_MILESTONE reply;
            reply.milestoneRwdIdx = static_cast<int>(sent.milestoneRwdIdx);
            // The reached step is sent back as Player set it, so a claim moves only the rewarded
            // index.
            reply.milestoneComIdx = reachedIndex;
            // The default gold matches the table's reward column: step 0 gives GOLD:10, step 1
            // GOLD:20. A test with other rewards fills `grants` before it climbs.
            const auto granted = grants.find(static_cast<int>(sent.milestoneRwdIdx));
            reply.addResult = granted != grants.end()
                                  ? granted->second
                                  : std::vector<std::string>{"GOLD:" + std::to_string((sent.milestoneRwdIdx + 1) * 10)};
            return Testing::WebPeer::ReplyText("ToC_REWARD_MILESTONE", WebJson::Write(reply));
        });
        // The stored count is kept under a key built from the user's id, hence after the base
        // SetUp.
        key = MilestoneRoad::CrownCountKey(WebServer::instance->userID());
    }

    // Sets current and best trophies alike, so the road has something to climb. It looks up the
    // reached step in the table loaded at that moment, so a test that replaces the table must do
    // so first; with the default one, 250 trophies reach step 1.
    void Player(int trophies, int rewarded, int stored) {
        GameData::trophy = GameData::bestTrophy = trophies;
        reachedIndex = MilestoneRoad::StepIndex(ResourceManager::instance->GetMilestone(), trophies);
        GameData::milestoneComIdx = reachedIndex;
        GameData::milestoneRwdIdx = rewarded;
        PlatformBridge::SetInt(key, stored);
    }
    static UIMilestone* Road() { return UIMilestone::instance.get(); }
    // The default of -1 tells a count never stored from a stored 0.
    int Stored() const { return PlatformBridge::GetInt(key, -1); }

    // Frames until the climb ends, noting each stored count and each popup as it opens.
    bool Climb() {
        // False when the road has not come to rest within the limit of 30. What was seen on the
        // way stays in `storedSeen` and `popups`, which this does not clear.
        Road()->Open();
        return RunUntil([this] {
            const int s = Stored();
            // Only changes are noted. The first look comes before a segment has ended, which is
            // why the expected lists begin with the value given to Player.
            if (storedSeen.empty() || storedSeen.back() != s) storedSeen.push_back(s);
            UIRewardBooster* booster = UIRewardBooster::instance;
            // One name for each frame: a league popup hides a reward list that is also active, and
            // a list hides a booster. The booster counts only once it has data, as its first entry
            // is read for the name.
            const std::string shown = Shown(UILeagueUp::Get()) ? "league " + UILeagueUp::Get()->shownLeague
                                      : UIRewardPopup::instance && Shown(UIRewardPopup::instance) ? "rewards"
                                      : booster && Shown(booster) && !booster->rewardDataList.empty()
                                          ? "booster " + booster->rewardDataList.front().rewardType
                                          : "";
            if (!shown.empty() && (popups.empty() || popups.back() != shown)) popups.push_back(shown);
            // An empty entry marks the time between popups. Without it, two reward lists in a row
            // would be noted as one.
            if (shown.empty() && !popups.empty() && popups.back() != "") popups.push_back("");
            // Left alone, the booster popup would hold up the climb, so OK is tapped as soon as it
            // is shown and takes touches.
            if (tapBoosterOK && booster && Shown(booster) && booster->IsTakingTouches() && Shown(booster->btnOK.get()))
                Tap(booster->btnOK.get());
            // A road that has not yet set itself up may not be busy either, so waiting for that
            // alone could end before the climb begins.
            return Road()->init && !Road()->IsBusy();
        }, 30);
    }
    // The popups in order, without the empty marks between them.
    std::vector<std::string> OpenedPopups() const {
        std::vector<std::string> out;
        for (const auto& p : popups)
            if (!p.empty()) out.push_back(p);
        return out;
    }

    std::string key;
    // Step index to the rewards in its claim's reply; a step without an entry is answered with
    // gold.
    std::map<int, std::vector<std::string>> grants;
    bool tapBoosterOK = false;  // the server's rewards of a step, else its gold
    // Read by the handler when a claim arrives, so a later call of Player also changes the
    // replies.
    int reachedIndex = -1;
    std::vector<int> claims;
    std::vector<int> storedSeen;
    std::vector<std::string> popups;
};

TEST_F(MilestoneScreenTest, TheClimbClaimsEachReachedStepInTurnAndStoresEverySegment) {
    // Three segments: 0 to 100 claims step 0, 100 to 200 claims step 1, and 200 to 250 stops short
    // of step 2 and claims nothing.
    Player(250, -1, 0);
    ASSERT_TRUE(Climb());
    EXPECT_EQ(claims, (std::vector<int>{0, 1}));
    EXPECT_EQ(storedSeen, (std::vector<int>{0, 100, 200, 250}));
    // The promotion before the step's reward list.
    EXPECT_EQ(OpenedPopups(), (std::vector<std::string>{"rewards", "league S1", "rewards"}));
    EXPECT_EQ(GameData::milestoneRwdIdx, 1);
    EXPECT_EQ(Road()->trophy, 250);
    EXPECT_FLOAT_EQ(Road()->gaugeUpTime, 1.0f);  // a gain of 100 or more
    EXPECT_TRUE(Road()->uiDrag->dragEnabled);
}

TEST_F(MilestoneScreenTest, ARandomBoosterStepShowsTheDrawnBoosterAloneAndTwoLeaguesShowLeftFirst) {
    ASSERT_TRUE(ResourceManager::instance->LoadMilestoneData(R"({"name": ["id", "rating", "left_icon", "right_icon", "reward"],
        "0": ["0", "100", "BOOSTER:R*1", "", "BOOSTER:R*1"],
        "1": ["1", "200", "LEAGUE:S1", "LEAGUE:G1", "LEAGUE:G1,GOLD:20"]})"));
    grants[0] = {"BOOSTER:BST_005*1"};
    // The reply names no league, so both promotions come from the step's two icons, S1 on the left
    // and G1 on the right.
    grants[1] = {"GOLD:20"};
    Player(250, -1, 0);
    tapBoosterOK = true;  // the player keeps the drawn booster rather than watching a video for another
    ASSERT_TRUE(Climb());
    EXPECT_EQ(claims, (std::vector<int>{0, 1}));
    // The drawn booster is the step's only reward: no list after it.
    EXPECT_EQ(OpenedPopups(), (std::vector<std::string>{"booster BST_005", "league S1", "league G1", "rewards"}));
}

TEST_F(MilestoneScreenTest, ALegendPromotionLeavesTheRoadOnTheInfoButtonsFinger) {
    ASSERT_TRUE(ResourceManager::instance->LoadMilestoneData(R"({"name": ["id", "rating", "left_icon", "right_icon", "reward"],
        "0": ["0", "100", "LEAGUE:G2", "", "LEAGUE:G2"], "1": ["1", "200", "GOLD:10", "", "GOLD:10"]})"));
    grants[0] = {"LEAGUE:G2"};
    Player(150, -1, 0);
    ASSERT_TRUE(Climb());
    EXPECT_EQ(OpenedPopups(), (std::vector<std::string>{"league G2", "rewards"}));
    ASSERT_TRUE(Shown(Road()->finger.get())) << "the finger points at the info button";
    EXPECT_FALSE(Road()->uiDrag->dragEnabled);
    // Close and back are ignored while the finger shows.
    const std::size_t refreshes = peer.Requests("ToS_REFRESH").size();
    Tap(Road()->btnClose.get());
    engine.PressBack();
    // Long enough for a wrongly sent refresh to arrive before its absence is checked.
    engine.RunFor(0.5f);
    EXPECT_TRUE(Shown(Road()));
    EXPECT_EQ(peer.Requests("ToS_REFRESH").size(), refreshes);
    // The road has several info buttons; the one shown is the one the finger leads to.
    Platform::Button* info = nullptr;
    for (const auto& b : Road()->btnInfos)
        if (Shown(b.get())) info = b.get();
    ASSERT_NE(info, nullptr);
    Tap(info);
    engine.RunFor(0.5f);
    EXPECT_TRUE(Shown(UILegendLeague::Get()));
    EXPECT_FALSE(Shown(Road()->finger.get()));
    EXPECT_TRUE(Road()->uiDrag->dragEnabled);
}

TEST_F(MilestoneScreenTest, AStepWithoutServerRewardIsNotSentAndShowsItsIcons) {
    // Stored 200 lies on the rewarded step 1, so the climb starts there and passes step 2 at 300,
    // whose reward column is empty.
    Player(350, 1, 200);
    ASSERT_TRUE(Climb());
    EXPECT_TRUE(claims.empty());
    EXPECT_EQ(storedSeen, (std::vector<int>{200, 300, 350}));
    EXPECT_EQ(GameData::milestoneRwdIdx, 2);  // on the client only
}

TEST_F(MilestoneScreenTest, AFailedClaimEndsTheClimbAtTheLastFinishedSegment) {
    struct Case { Testing::WebFault fault; const char* what; };
    const Case cases[] = {{Testing::WebFault::ServerErrorPopup, "server popup (code 0)"},
                          {Testing::WebFault::Status500, "unflagged status"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storedSeen.clear();
        // Both cases start from the same state, as GameData and the stored count outlive a case.
        Player(250, -1, 0);
        P_Popup popup;
        popup.text = "TEXT_10945";
        popup.button = "OK,CLOSE";  // no restart: the road stays
        peer.ScheduleFault(c.fault, "ToS_REWARD_MILESTONE", 1, popup);
        ASSERT_NE(Road(), nullptr);
        ASSERT_TRUE(Climb()) << "the road must not stay busy";
        // A segment's count is stored only after its claim succeeded, so a failure on the way to
        // 100 leaves 0.
        EXPECT_EQ(Stored(), 0) << "the claim is made again at the next opening";
        EXPECT_FALSE(Road()->sendWebServer);
        // The dialog must be gone before the next case opens the road again.
        if (DialogOpen()) TapDialog();
        ASSERT_TRUE(RunUntil([] { return !DialogOpen(); }));
    }
}

TEST_F(MilestoneScreenTest, ClosingWhileBusyStaysAndWhenIdleRefreshesThenShowsTheLobby) {
    Player(250, -1, 0);
    Road()->Open();
    // Without this wait the tap could meet a road not yet climbing, which would close.
    ASSERT_TRUE(RunUntil([] { return Road()->IsBusy(); }));
    const std::size_t refreshes = peer.Requests("ToS_REFRESH").size();
    Tap(Road()->btnClose.get());
    engine.RunFrames(3);
    EXPECT_TRUE(Shown(Road()));
    EXPECT_EQ(peer.Requests("ToS_REFRESH").size(), refreshes);
    ASSERT_TRUE(RunUntil([] { return !Road()->IsBusy(); }, 30));
    Tap(Road()->btnClose.get());
    ASSERT_TRUE(RunUntil([] { return !Shown(Road()) && Shown(UILobby::instance.get()); }));
    EXPECT_EQ(peer.Requests("ToS_REFRESH").size(), refreshes + 1);
}

TEST_F(MilestoneScreenTest, ACharacterStepLeavesTheRoadOnTheCampCentredOnIt) {
    ASSERT_TRUE(ResourceManager::instance->LoadMilestoneData(R"({"name": ["id", "rating", "left_icon", "right_icon", "reward"],
        "0": ["0", "100", "CHARACTER:C003", "", ""], "1": ["1", "200", "GOLD:10", "", "GOLD:10"]})"));
    // Step 0 has no server reward; the character comes from its icon alone.
    Player(150, -1, 0);
    ASSERT_TRUE(Climb());
    EXPECT_EQ(Road()->openCharID, "C003");
    Tap(Road()->btnClose.get());
    ASSERT_TRUE(RunUntil([] { return !Shown(Road()) && Shown(UILobby::instance.get()); }));
    engine.RunFor(0.5f);
    EXPECT_EQ(UILobby::instance->uiDrag->nowIndex, 1) << "the camp page";
}

TEST_F(MilestoneScreenTest, TrophiesBelowTheBestShowTheBestBarAndDoNotClimb) {
    // Set by hand, since Player makes current and best trophies equal.
    GameData::trophy = 150;
    GameData::bestTrophy = 350;
    GameData::milestoneComIdx = 2;
    GameData::milestoneRwdIdx = 2;
    PlatformBridge::SetInt(key, 320);
    Road()->Open();
    ASSERT_TRUE(RunUntil([] { return Road()->init; }));
    engine.RunFrames(5);
    EXPECT_FALSE(Road()->IsBusy());
    EXPECT_TRUE(claims.empty());
    const auto& gauge = *Road()->uiGauge;
    // The bar stands at the current 150: half of the second segment above the first mark.
    EXPECT_FLOAT_EQ(gauge.trophyHeight, MilestoneRoad::BarHeight(gauge.lstGaugeData, 150));
    EXPECT_EQ(gauge.txtTrophy->text, "150");
    // A climb would have replaced this with 350, the best count.
    EXPECT_EQ(Stored(), 320);
}

}  // namespace
}  // namespace Brindle::StartUpTesting
