// The bonus roulette's requests against the loopback web stand-in over real HTTP, on the shipped
// page through taps: each way to a spin sends its requests in order, the reply's landing reward
// turns the wheel to its slot, and a landing that matches no slot skips the animation.
#include "lobby/LobbyWebFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "lobby/BonusRouletteFlow.h"
#include "lobby/UIBonus.h"
#include "lobby/UILobbyMenuButton.h"
#include "lobby/UILobbyShop.h"
#include "net/web/records/EconomyRecords.h"

namespace Brindle::StartUpTesting {
namespace {

// Plays the roulette page from the player's side: set the ticket state, prepare the server's
// reply, tap a button, then run frames until the flow or a popup reaches the expected state. The
// reply has to be prepared before the tap, because the tap starts the request that consumes it.
// The helpers read the page through its static instance, so they are usable only once the page has
// been opened. The request mark is moved forward before a tap so that the comparison covers that
// spin alone.
class BonusRouletteWebTest : public LobbyWebFixture {
protected:
    void SetUp() override {
        LobbyWebFixture::SetUp();
        // These values are static and outlive a test. Clearing the tickets and adverts and putting
        // the next free charge well ahead means that each test adds only the chance it wants.
        GameData::dailyBonusTicket = GameData::superBonusTicket = 0;
        GameData::todayFreeDailyBonusTicketAd = 0;
        GameData::dailyBonusLeftChargeTm = GameData::ToDeadline(3600);
        mark = peer.RequestCount();
    }
    // The shop page, then its daily entry: the page as the player opens it.
    void OpenFromShop() {
        UILobby* lobby = UILobby::instance.get();
        Tap(lobby->MenuButton(0)->button.get());
        engine.RunFor(0.4f);
        UILobbyShop* shop = lobby->uiShop.get();
        Platform::Button* entry = shop->btnDailyBonus.get();
        // Scrolls by the entry's offset from the top of the content, negated: an entry 900 below
        // gives a position of +900. The frame that follows lets the new position take effect
        // before the tap.
        shop->SetScrollPosY(-(entry->transform().position().y - shop->content->transform().position().y));
        engine.Frame();
        Tap(entry);
        // ASSERT macros return from the enclosing function without a value, so this helper has to
        // stay void.
        ASSERT_TRUE(Page() && Shown(Page())) << "the entry opens the page";
        engine.RunFor(2);  // the opening wobble
    }
    static UIBonus* Page() { return UIBonus::instance; }
    static BonusRouletteFlow& Flow() { return Page()->flow; }
    float WheelAngle() { return Page()->objRoulette->transform().localEulerAngles().z; }
    // The buttons are shown and hidden through their parent object, so the parent's flag is the
    // one to read. A null component counts as hidden.
    static bool ParentShown(const Platform::Component* c) { return c && c->transform().parent()->gameObject().activeSelf(); }
    bool Spinning() {
        // isSpin alone would not prove that the wheel turns; the Accelerate stage does.
        return RunUntil([] { return Flow().isSpin && Flow().stage() == BonusRouletteFlow::Stage::Accelerate; });
    }
    static bool AnyRewardShown() { return Shown(UIRewardPopup::instance) || Shown(UIRewardBooster::instance); }
};

TEST_F(BonusRouletteWebTest, EachWayToASpinSendsItsRequestsInOrder) {
    struct Case {
        const char* name;
        BonusMode mode;
        // A function and not a stored value, because all cases write the same static fields. Each
        // must run just before its own spin, after the previous case has been cleared.
        std::function<void()> state;
        // A pointer to member lets the table be built before the page exists; it is applied to the
        // current page in each case.
        Platform::Ref<Platform::Button> UIBonus::*button;
        bool advert;
        std::vector<std::string> sent;
    };
    // The store sells the super ticket (the sample product table does not list it).
    store.SetPrice("g_rk_superbonus01", "$1.99");
    const Case cases[] = {
        {"free ticket due and tickets held: charge first", BonusMode::DAILY_BONUS,
         [] {
             GameData::dailyBonusLeftChargeTm = GameData::ToDeadline(0);
             GameData::dailyBonusTicket = 2;
         },
         &UIBonus::btnSpin, false, {"ToS_CHARGE_DAILYBONUS_TICKET", "ToS_USE_DAILYBONUS_TICKET"}},
        {"tickets held", BonusMode::DAILY_BONUS, [] { GameData::dailyBonusTicket = 2; }, &UIBonus::btnSpin, false,
         {"ToS_USE_DAILYBONUS_TICKET"}},
        {"advert spin", BonusMode::DAILY_BONUS, [] { GameData::todayFreeDailyBonusTicketAd = 1; }, &UIBonus::btnAD, true,
         {"ToS_VIEW_ADVERTISEMENT", "ToS_USE_DAILYBONUS_TICKET"}},
        {"super ticket", BonusMode::SUPER_BONUS, [] { GameData::superBonusTicket = 1; }, &UIBonus::btnSpin, false,
         {"ToS_USE_SUPERBONUS_TICKET"}},
        {"super purchase", BonusMode::SUPER_BONUS, [] { GameData::super_bonus_purchase_max = 3; }, &UIBonus::btnPurchase,
         false, {"ToS_PAYMENT", "ToS_USE_SUPERBONUS_TICKET"}},
    };
    OpenFromShop();
    int rewards = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::dailyBonusTicket = GameData::superBonusTicket = 0;
        GameData::todayFreeDailyBonusTicketAd = GameData::todayPurSuperBonusTicket = 0;
        GameData::dailyBonusLeftChargeTm = GameData::ToDeadline(3600);
        c.state();
        // Opened only after the state is set, since the offered button depends on it.
        Page()->Open(c.mode);
        engine.RunFor(2);
        ASSERT_GE(Flow().rowRewards.size(), 8u);
        // Row 0 is its own first match even if later rows repeat it, so this landing surely has a
        // slot and the wheel animates.
        ReplyBonusLanding(Flow().rowRewards[0], {Flow().rowRewards[0]}, 1);
        mark = peer.RequestCount();
        // The ad counter runs on across cases, so only the difference from here counts.
        const int shown = ads.Shows();
        ASSERT_TRUE(ParentShown((Page()->*c.button).get()));
        Tap((Page()->*c.button).get());
        if (c.advert) {
            // Gives a request sent too early the time to arrive; otherwise the empty check could
            // pass too soon.
            Wait();
            EXPECT_TRUE(Sent().empty()) << "nothing before the video's reward";
            ASSERT_EQ(ads.Shows(), shown + 1) << "the video shows";
            ads.Watch();
        }
        ASSERT_TRUE(Spinning());
        EXPECT_EQ(Sent(), c.sent);
        for (const auto& r : peer.Requests("ToS_USE_DAILYBONUS_TICKET"))
            EXPECT_EQ(WebJson::Parse<ToS_USE_DAILYBONUS_TICKET>(r.body).value_or(ToS_USE_DAILYBONUS_TICKET{}).useType, 0);
        const std::size_t sent = Sent().size();
        // After an advert or purchase the spin button may be hidden, and then there is nothing to
        // tap.
        if (ParentShown(Page()->btnSpin.get())) Tap(Page()->btnSpin.get());  // ignored while spinning
        ASSERT_TRUE(RunUntil([] { return !Flow().isSpin; }));
        EXPECT_EQ(Sent().size(), sent) << "a tap during the spin sends nothing";
        ASSERT_TRUE(RunUntil([] { return AnyRewardShown(); })) << "the landing's reward";
        ++rewards;
        ASSERT_TRUE(RunUntil([] {
            // The booster popup is hidden by hand, so that no popup covers the next case.
            if (UIRewardBooster* boosters = UIRewardBooster::instance; Shown(boosters)) boosters->gameObject().SetActive(false);
            return !AnyRewardShown();
        }));
    }
    EXPECT_EQ(store.bought, std::vector<std::string>{"g_rk_superbonus01"});
    EXPECT_EQ(rewards, 5);
    // One from the held super ticket and one that follows the purchase.
    EXPECT_EQ(peer.Requests("ToS_USE_SUPERBONUS_TICKET").size(), 2u);
}

TEST_F(BonusRouletteWebTest, TheWheelLandsOnTheRepliedSlotOrSkipsALandingThatMatchesNone) {
    GameData::dailyBonusTicket = 3;
    OpenFromShop();
    EXPECT_NEAR(WheelAngle(), 0, 1e-3f) << "the opening wobble settles at 0";
    ASSERT_GE(Flow().rowRewards.size(), 8u);
    // Equal rewards land on the first of their rows, so the test needs a slot that is its own
    // first match. If row 5 repeated row 2, the search would step down to 4; slot 0 qualifies at
    // the latest.
    int slot = 5;
    while (slot > 0 && RouletteLandingIndex(Flow().rowRewards, Flow().rowRewards[slot]) != slot) --slot;
    ReplyBonusLanding(Flow().rowRewards[slot], {Flow().rowRewards[slot]}, 1);
    Tap(Page()->btnSpin.get());
    ASSERT_TRUE(Spinning());
    EXPECT_EQ(Flow().rewardIndex, slot);
    ASSERT_TRUE(RunUntil([] { return Flow().stage() == BonusRouletteFlow::Stage::Pause; }));
    // The angle is compared with its two full turns included: slot 5 rests at 225 - 720 = -495.
    EXPECT_NEAR(WheelAngle(), 45.0f * slot - 720, 0.5f);
    EXPECT_FALSE(AnyRewardShown()) << "a pause before the reward";
    ASSERT_TRUE(RunUntil([] { return AnyRewardShown(); }));
    ASSERT_TRUE(RunUntil([] { return !AnyRewardShown(); }));  // the popup closes by itself: its OK
    EXPECT_EQ(Flow().bonusType, BonusMode::DAILY_BONUS) << "a ticket is left";

    // A reward that no slot carries: the wheel stays, the reward comes at once.
    const float resting = WheelAngle();
    ReplyBonusLanding("GOLD:987654", {"GOLD:987654"}, 0);
    // With no advert left either, the daily wheel has nothing more to offer after this spin, which
    // the switch to super below relies on.
    GameData::todayFreeDailyBonusTicketAd = 0;
    Tap(Page()->btnSpin.get());
    // The limit of 0.5 s is far below the 1.5 s of acceleration plus 1 s of deceleration, so an
    // animated spin could not pass.
    ASSERT_TRUE(RunUntil([] { return AnyRewardShown(); }, 0.5f)) << "no spin of 2.5 s before it";
    EXPECT_FALSE(Flow().isSpin) << "the spin ends after the request's completion";
    EXPECT_EQ(Flow().stage(), BonusRouletteFlow::Stage::Idle);
    EXPECT_FLOAT_EQ(WheelAngle(), resting);
    EXPECT_EQ(Flow().addResult, std::vector<std::string>{"GOLD:987654"});
    ASSERT_TRUE(RunUntil([] { return !AnyRewardShown(); }));
    EXPECT_EQ(Flow().bonusType, BonusMode::SUPER_BONUS) << "nothing left: the super wheel";
    EXPECT_GE(Flow().rowRewards.size(), 8u);
}

}  // namespace
}  // namespace Brindle::StartUpTesting
