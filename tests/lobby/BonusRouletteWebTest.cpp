// The bonus roulette's requests against the loopback web stand-in over real HTTP: each way to a spin
// sends its requests in order, the reply's landing reward turns the wheel to its slot, and a landing
// that matches no slot skips the animation.
#include "lobby/LobbyWebFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "lobby/BonusRouletteFlow.h"
#include "lobby/LobbyPageLinks.h"
#include "net/web/WebCommandLinks.h"
#include "net/web/records/EconomyRecords.h"
#include "ui/UiServiceHooks.h"

namespace Brindle::StartUpTesting {
namespace {

class BonusRouletteWebTest : public LobbyWebFixture {
protected:
    void SetUp() override {
        LobbyWebFixture::SetUp();
        WebCommandLinks::rouletteRun = [this](const std::string& spin, const std::vector<std::string>& rewards) {
            flow.RouletteRun(spin, rewards);
        };
        flow.onFinish = [this] { ++finished; };
        GameData::dailyBonusTicket = GameData::superBonusTicket = 0;
        GameData::todayFreeDailyBonusTicketAd = 0;
        GameData::dailyBonusLeftChargeTm = GameData::ToDeadline(3600);
        mark = peer.RequestCount();
    }
    void TearDown() override {
        LobbyWebFixture::TearDown();
    }
    bool Spinning() { return RunUntil([this] { return flow.isSpin && flow.stage() == BonusRouletteFlow::Stage::Accelerate; }); }

    BonusRouletteFlow flow;
    int finished = 0;
};

TEST_F(BonusRouletteWebTest, EachWayToASpinSendsItsRequestsInOrder) {
    struct Case {
        const char* name;
        BonusMode mode;
        std::function<void()> state;
        bool advert;
        std::vector<std::string> sent;
    };
    bool paid = false;
    LobbyPageLinks::paymentIsInitialized = [] { return true; };
    LobbyPageLinks::purchase = [&paid](const std::string& product, LobbyPageLinks::Action onComplete, LobbyPageLinks::Action) {
        paid = product == "g_rk_superbonus01";
        onComplete();
    };
    std::function<void()> watched;
    UiServiceHooks::showRewardBasedVideo = [&watched](UiServiceHooks::Action onSuccess, UiServiceHooks::Action) {
        watched = std::move(onSuccess);
    };
    const Case cases[] = {
        {"free ticket due and tickets held: charge first", BonusMode::DAILY_BONUS,
         [] {
             GameData::dailyBonusLeftChargeTm = GameData::ToDeadline(0);
             GameData::dailyBonusTicket = 2;
         },
         false, {"ToS_CHARGE_DAILYBONUS_TICKET", "ToS_USE_DAILYBONUS_TICKET"}},
        {"tickets held", BonusMode::DAILY_BONUS, [] { GameData::dailyBonusTicket = 2; }, false,
         {"ToS_USE_DAILYBONUS_TICKET"}},
        {"advert spin", BonusMode::DAILY_BONUS, [] { GameData::todayFreeDailyBonusTicketAd = 1; }, true,
         {"ToS_VIEW_ADVERTISEMENT", "ToS_USE_DAILYBONUS_TICKET"}},
        {"super ticket", BonusMode::SUPER_BONUS, [] { GameData::superBonusTicket = 1; }, false,
         {"ToS_USE_SUPERBONUS_TICKET"}},
        {"super purchase", BonusMode::SUPER_BONUS, [] { GameData::super_bonus_purchase_max = 3; }, false,
         {"ToS_USE_SUPERBONUS_TICKET"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::dailyBonusTicket = GameData::superBonusTicket = 0;
        GameData::todayFreeDailyBonusTicketAd = 0;
        GameData::dailyBonusLeftChargeTm = GameData::ToDeadline(3600);
        c.state();
        flow.Open(c.mode);
        ASSERT_GE(flow.rowRewards.size(), 8u);
        ReplyBonusLanding(flow.rowRewards[0], {flow.rowRewards[0]});
        mark = peer.RequestCount();
        watched = nullptr;
        if (c.advert) {
            flow.OnClickAD();
            Wait();
            EXPECT_TRUE(Sent().empty()) << "nothing before the video's reward";
            ASSERT_TRUE(watched);
            watched();
        } else {
            flow.OnClickSpine();
        }
        ASSERT_TRUE(Spinning());
        EXPECT_EQ(Sent(), c.sent);
        for (const auto& r : peer.Requests("ToS_USE_DAILYBONUS_TICKET"))
            EXPECT_EQ(WebJson::Parse<ToS_USE_DAILYBONUS_TICKET>(r.body).value_or(ToS_USE_DAILYBONUS_TICKET{}).useType, 0);
        flow.OnClickSpine();  // ignored while spinning
        for (int i = 0; i < 400 && flow.isSpin; ++i) flow.Step(1.0f / 60);
        EXPECT_FALSE(flow.isSpin);
    }
    EXPECT_TRUE(paid);
    EXPECT_EQ(finished, 5);
    EXPECT_EQ(peer.Requests("ToS_USE_SUPERBONUS_TICKET").size(), 2u);
}

TEST_F(BonusRouletteWebTest, TheWheelLandsOnTheRepliedSlotOrSkipsALandingThatMatchesNone) {
    GameData::dailyBonusTicket = 3;
    flow.Open(BonusMode::DAILY_BONUS);
    for (int i = 0; i < 200; ++i) flow.Step(1.0f / 60);  // the opening wobble settles at 0
    EXPECT_NEAR(flow.angle, 0, 1e-3f);
    ASSERT_GE(flow.rowRewards.size(), 8u);
    int slot = 5;
    while (slot > 0 && RouletteLandingIndex(flow.rowRewards, flow.rowRewards[slot]) != slot) --slot;
    ReplyBonusLanding(flow.rowRewards[slot], {flow.rowRewards[slot]});
    flow.OnClickSpine();
    ASSERT_TRUE(Spinning());
    EXPECT_EQ(flow.rewardIndex, slot);
    flow.Step(0.75f);
    EXPECT_NEAR(flow.angle, -450, 1e-2f);
    while (flow.stage() == BonusRouletteFlow::Stage::Accelerate) flow.Step(1.0f / 60);
    while (flow.stage() == BonusRouletteFlow::Stage::Decelerate) flow.Step(1.0f / 60);
    EXPECT_NEAR(flow.angle, 45.0f * slot - 720, 1e-2f);
    EXPECT_EQ(finished, 0) << "a pause before the reward";
    flow.Step(0.5f);
    EXPECT_EQ(finished, 1);
    GameData::dailyBonusTicket = 1;
    flow.OnRewardOK();
    EXPECT_EQ(flow.bonusType, BonusMode::DAILY_BONUS) << "a ticket is left";

    // A reward that no slot carries: the wheel stays, the reward comes at once.
    const float resting = flow.angle;
    ReplyBonusLanding("GOLD:987654", {"GOLD:987654"});
    GameData::dailyBonusTicket = 1;  // the first reply left none
    flow.OnClickSpine();
    ASSERT_TRUE(RunUntil([this] { return flow.isSpin; }));
    flow.Step(1.0f / 60);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(flow.isSpin) << "the spin ends after the request's completion";
    EXPECT_EQ(flow.stage(), BonusRouletteFlow::Stage::Idle);
    EXPECT_FLOAT_EQ(flow.angle, resting);
    EXPECT_EQ(flow.addResult, std::vector<std::string>{"GOLD:987654"});
    GameData::dailyBonusTicket = 0;  // the reply's count
    GameData::todayFreeDailyBonusTicketAd = 0;
    flow.OnRewardOK();
    EXPECT_EQ(flow.bonusType, BonusMode::SUPER_BONUS) << "nothing left: the super wheel";
    EXPECT_GE(flow.rowRewards.size(), 8u);
}

}  // namespace
}  // namespace Brindle::StartUpTesting
