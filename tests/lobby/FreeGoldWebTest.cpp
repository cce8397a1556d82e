// Free gold and the advert mission against the loopback web stand-in over real HTTP, with a fake
// video service: nothing is sent before a watched video, the requests go in order and the reward
// shown is what the reply gave.
#include "lobby/FreeGoldFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "lobby/FreeGoldFlows.h"

namespace Brindle::StartUpTesting {
namespace {

using FreeGoldWebTest = FreeGoldFixture;

// The callback and the reward come at the end of the chain: deadline passed, video watched,
// request sent, reply read. Each stage is checked before the next is let through.
TEST_F(FreeGoldWebTest, TheMenuEntryWaitsForTheDeadlineAndShowsTheGoldGained) {
    // A minute still to wait, so the call is refused and returns false without starting a video.
    GameData::adFreeGoldLeftSec = GameData::ToDeadline(60);
    EXPECT_FALSE(FreeGoldFlows::FromMenu([this] { ++granted; }));
    EXPECT_EQ(Videos(), 0) << "the wait still runs";

    GameData::adFreeGoldLeftSec = GameData::ToDeadline(0);
    GameData::gold = 500;
    // The reply carries the new total and the gain separately: 500 held plus 150 gained makes 650.
    ReplyAd(650, {"GOLD:150"});
    ASSERT_TRUE(FreeGoldFlows::FromMenu([this] { ++granted; }));
    ASSERT_EQ(Videos(), 1);
    Wait();
    EXPECT_TRUE(Sent().empty()) << "nothing before the video's reward";
    Watch();
    ASSERT_TRUE(RunUntil([this] { return granted == 1 && RewardShown(); }));
    EXPECT_EQ(AdTypes(), std::vector<int>{3});
    EXPECT_EQ(GameData::gold, 650);
}

TEST_F(FreeGoldWebTest, AMenuReplyThatAddsNoGoldShowsNoReward) {
    // The total in the reply equals the 500 already held and no gain is listed. The callback still
    // runs once, as the request itself succeeded.
    GameData::adFreeGoldLeftSec = GameData::ToDeadline(0);
    GameData::gold = 500;
    ReplyAd(500, {});
    ASSERT_TRUE(FreeGoldFlows::FromMenu([this] { ++granted; }));
    Watch();
    ASSERT_TRUE(RunUntil([this] { return granted == 1; }));
    // The reward would follow the callback, so a few more frames run before its absence counts.
    engine.RunFor(0.2f);
    EXPECT_FALSE(RewardShown());
}

TEST_F(FreeGoldWebTest, ThePopupAsksForTheCountAfterTheVideoAndShowsTheLastAdvertReward) {
    GameData::adFreeGoldLeftSec = GameData::ToDeadline(3600);  // the popup leaves the wait to the server
    ReplyAd(900, {"GOLD:100"});
    ToC_ADVERTISEMENT_COUNT count;
    count.adViewCount = 4;
    peer.SetReply("ToS_ADVERTISEMENT_COUNT", count);
    FreeGoldFlows::FromPopup([this] { ++granted; });
    ASSERT_EQ(Videos(), 1);
    Watch();
    ASSERT_TRUE(RunUntil([this] { return granted == 1 && RewardShown(); }));
    // The order matters: the count is asked for only after the advert has been reported, so it
    // includes the video just watched.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"ToS_VIEW_ADVERTISEMENT", "ToS_ADVERTISEMENT_COUNT"}));
    EXPECT_EQ(AdTypes(), std::vector<int>{3});
    EXPECT_EQ(GameData::dailyAdViewCount, 4);
    EXPECT_TRUE(GameData::adGameResuntAddGold.empty()) << "shown once, then forgotten";
}

TEST_F(FreeGoldWebTest, TheMissionClaimNeedsTheTargetAndAnUntakenRewardAndNoVideo) {
    // MissionTaken has three answers: no value while the target is not reached (4 of 5), true once
    // the reward is taken, false when it can be claimed. ClaimMission goes ahead only on false.
    GameData::daily_ad_mission_value = 5;
    GameData::dailyAdViewCount = 4;
    GameData::isDailyAdReward = false;
    EXPECT_EQ(FreeGoldFlows::MissionTaken(), std::nullopt);
    EXPECT_FALSE(FreeGoldFlows::ClaimMission([this] { ++granted; }));
    GameData::dailyAdViewCount = 5;
    GameData::isDailyAdReward = true;
    EXPECT_EQ(FreeGoldFlows::MissionTaken(), true);
    EXPECT_FALSE(FreeGoldFlows::ClaimMission([this] { ++granted; }));
    // One wait covers both refused claims above.
    Wait();
    EXPECT_TRUE(Sent().empty());

    GameData::isDailyAdReward = false;
    EXPECT_EQ(FreeGoldFlows::MissionTaken(), false);
    ReplyAd(2000, {"GOLD:300"});
    ASSERT_TRUE(FreeGoldFlows::ClaimMission([this] { ++granted; }));
    ASSERT_TRUE(RunUntil([this] { return granted == 1 && RewardShown(); }));
    EXPECT_EQ(Videos(), 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{"ToS_VIEW_ADVERTISEMENT"});
    // The claim uses the same command as a watched video and differs by its advert type, 6 instead
    // of 3.
    EXPECT_EQ(AdTypes(), std::vector<int>{6});
}

TEST_F(FreeGoldWebTest, BadgesFollowNewMailAndTheDaysMark) {
    GameData::adFreeGoldLeftSec = GameData::ToDeadline(0);
    // With no mail and the wait over, the badge depends on the day's mark alone.
    GameData::newMail = 0;
    const std::string user = WebServer::instance->userID();
    GameData::DeleteAdFreeGold(user);
    EXPECT_TRUE(FreeGoldFlows::MenuBadge(user));
    GameData::SaveAdFreeGold(user);
    EXPECT_FALSE(FreeGoldFlows::MenuBadge(user)) << "seen today";
    EXPECT_TRUE(FreeGoldFlows::MenuBadge("another player")) << "the mark is the player's";
    // New mail lights the menu badge even though the day's mark is set.
    GameData::newMail = 1;
    EXPECT_TRUE(FreeGoldFlows::MenuBadge(user));
    EXPECT_TRUE(FreeGoldFlows::MailBadge());
}

TEST(SideMenuDropDownTest, EntriesDropAlongTheCurveInEntryZerosColumn) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    const std::vector<Platform::Vector3> remembered = {{10, -100, 1}, {40, -200, 5}, {70, -300, 9}};
    // 0.25 s of a 0.5 s run is halfway, so on a straight curve the alpha is 0.5 and the heights
    // are -50, -100 and -150. All entries take x 10 and z 1 from entry zero, whatever they had
    // themselves.
    const MenuDropDown half = MenuDropDownAt(0.25f, 0.5f, linear, remembered);
    EXPECT_FLOAT_EQ(half.alpha, 0.5f);
    ASSERT_EQ(half.places.size(), 3u);
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_FLOAT_EQ(half.places[j].x, 10);
        EXPECT_FLOAT_EQ(half.places[j].y, remembered[j].y * 0.5f);
        EXPECT_FLOAT_EQ(half.places[j].z, 1);
    }
    // 0.6 s of 0.5 s would be 1.2; the result holds at 1, so the last entry rests at its
    // remembered -300.
    const MenuDropDown late = MenuDropDownAt(0.6f, 0.5f, linear, remembered);  // a long last frame
    EXPECT_FLOAT_EQ(late.alpha, 1);
    EXPECT_FLOAT_EQ(late.places[2].y, -300);
    // An empty menu must give an empty list, as there is no entry zero to take the column from.
    EXPECT_TRUE(MenuDropDownAt(0.1f, 0.5f, linear, {}).places.empty());
}

}  // namespace
}  // namespace Brindle::StartUpTesting
