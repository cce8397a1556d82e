// The bonus roulette page after a guest login against the loopback web stand-in, through taps: the
// shop's entries open it in their mode, the offer follows the player state, a spin turns the wheel
// to the replied slot with its pin, sounds, lights and effect, then the reward; the chance bars
// follow the landing; a use that fails after a payment refreshes the page from the server.
#include "lobby/LobbyWebFixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "lobby/UIBonus.h"
#include "lobby/UIBonusBulb.h"
#include "lobby/UILobbyMenuButton.h"
#include "lobby/UILobbyShop.h"
#include "match/MatchStartUp.h"
#include "net/web/records/EconomyRecords.h"
#include "net/web/records/WebRecords.h"
#include "ui/UISystemPopup.h"
#include "ui/UITimer.h"

namespace Brindle::StartUpTesting {
namespace {

// Starts each test from a logged-in player with no way to spin, so that a test adds just the
// ticket, charge or advert it is about. The state sits in static GameData, and the page reads it
// when it opens; most tests therefore set it before OpenFromShop.
class BonusPageWebTest : public LobbyWebFixture {
protected:
    void SetUp() override {
        LobbyWebFixture::SetUp();
        // Comes after the base set-up, so that nothing loaded there overrides these values.
        NoTickets();
        GameData::super_bonus_purchase_max = 3;
        // An hour ahead, so that the daily reset does not fall into a test that is not about it.
        GameData::superBonusResetTime = GameData::ToDeadline(3600);
    }
    // No ticket, no free ticket due, no advert spin, nothing bought today.
    static void NoTickets() {
        GameData::dailyBonusTicket = GameData::superBonusTicket = 0;
        GameData::todayFreeDailyBonusTicketAd = GameData::todayPurSuperBonusTicket = 0;
        // A deadline still ahead means that no free ticket is due. Tests make one due with
        // ToDeadline(0).
        GameData::dailyBonusLeftChargeTm = GameData::ToDeadline(3600);
    }
    // The page opened again in a mode, from the state that `state` makes of no tickets.
    static void Reopen(BonusMode mode, const std::function<void()>& state) {
        // Clears first, so that a row of a case table does not inherit tickets from the row
        // before, and opens last, so that the page sees the finished state.
        NoTickets();
        state();
        Page()->Open(mode);
    }
    void TearDown() override {
        LobbyWebFixture::TearDown();
    }
    // The shop page, then its daily or super entry.
    void OpenFromShop(bool super) {
        // Goes the player's way, by taps. Each run of the engine lets the page before it settle,
        // since a tap on something still moving or off screen would miss.
        UILobby* lobby = UILobby::instance.get();
        Tap(lobby->MenuButton(0)->button.get());
        engine.RunFor(0.4f);
        UILobbyShop* shop = lobby->uiShop.get();
        Platform::Button* entry = (super ? shop->btnSuperBonus : shop->btnDailyBonus).get();
        // Scrolls by the entry's distance below the top of the content: an entry 900 lower gives a
        // difference of -900 and so a scroll position of 900. The frame after it applies the move
        // before the tap.
        shop->SetScrollPosY(-(entry->transform().position().y - shop->content->transform().position().y));
        engine.Frame();
        Tap(entry);
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(Page() && Shown(Page())) << "the entry opens the page";
        engine.RunFor(2);  // the wobble and the top figure
    }
    // Null until the page is first opened; after that the same page is reused.
    static UIBonus* Page() { return UIBonus::instance; }
    static bool ParentShown(const Platform::Component* c) { return c && c->transform().parent()->gameObject().activeSelf(); }
    // Read as a signed, running angle: turning the negative way takes it below -360, so it is not
    // reduced to a single turn.
    float WheelAngle() { return Page()->objRoulette->transform().localEulerAngles().z; }
    // Every light of a set that glows.
    static std::vector<int> Glowing(const UIBonusBulbLights& set) {
        std::vector<int> on;
        for (std::size_t k = 0; k < set.lstBulb.size(); ++k)
            if (set.lstBulb[k] && set.lstBulb[k]->fx1->activeSelf()) on.push_back(static_cast<int>(k));
        return on;
    }
};

TEST_F(BonusPageWebTest, TheShopsEntriesOpenThePageInTheirModeAndBackReturnsToTheLobby) {
    GameData::myCountryCode = "US";
    OpenFromShop(false);
    UIBonus* page = Page();
    // The page takes the lobby's place, so the lobby root must be hidden now and shown again after
    // either way back.
    EXPECT_FALSE(Shown(UILobby::instance.get())) << "the lobby root hides meanwhile";
    EXPECT_EQ(page->flow.bonusType, BonusMode::DAILY_BONUS);
    EXPECT_TRUE(page->arrDailyBonus.front()->activeSelf());
    EXPECT_FALSE(page->arrSuperBonus.front()->activeSelf());
    EXPECT_EQ(page->arrDailyBonus.front()->GetComponent<Platform::Label>()->text,
              TextDataManager::GetText("UI_SHOP_DAILY_BONUS_TITLE", true)) << "the title's text, not its id";
    EXPECT_EQ(page->uiBonusRewards[0]->textAmount->text, "x100") << "slot 0 shows the first daily row";
    EXPECT_NEAR(WheelAngle(), 0, 0.01f) << "the opening wobble settles at 0";
    EXPECT_FALSE(Shown(page->textSuperBonusInfos[1].get())) << "the notice is for Korea only";
    EXPECT_FALSE(page->scrollView->enabled());
    EXPECT_TRUE(page->dailyTitleBulb->gameObject().activeSelf()) << "the opening lights";

    // The key is handled by the next frame, so the frame has to run before the checks.
    engine.PressBack();
    engine.Frame();
    EXPECT_FALSE(Shown(page));
    EXPECT_TRUE(Shown(UILobby::instance.get()));

    OpenFromShop(true);
    EXPECT_EQ(page, Page()) << "made once, then kept";
    EXPECT_EQ(page->flow.bonusType, BonusMode::SUPER_BONUS);
    EXPECT_TRUE(page->arrSuperBonus.front()->activeSelf());
    EXPECT_FALSE(page->arrDailyBonus.front()->activeSelf());
    // Counted before the tap, so that sounds from the earlier part of the test do not satisfy the
    // check.
    const int clicks = engine.audioLog().Played("Out_btn");
    Tap(page->btnBack.get());
    EXPECT_FALSE(Shown(page));
    EXPECT_TRUE(Shown(UILobby::instance.get()));
    EXPECT_GT(engine.audioLog().Played("Out_btn"), clicks);
}

TEST_F(BonusPageWebTest, InKoreaTheNoticeShowsAndOnlyTheSuperWheelScrollsOnAWideScreen) {
    GameData::myCountryCode = "KR";
    OpenFromShop(false);
    UIBonus* page = Page();
    EXPECT_TRUE(Shown(page->textSuperBonusInfos[1].get()));
    EXPECT_FALSE(page->scrollView->enabled()) << "the daily wheel never scrolls";
    EXPECT_EQ(page->scrollView->content->sizeDelta.y, 50);
    // The super wheel is expected to scroll at a ratio below 2, so this makes sure the test screen
    // has one.
    ASSERT_LT(MatchStartUp::ScreenAspectRatio(), 2);
    // Opened directly: the page already exists, and the same page must switch its scrolling with
    // the mode.
    page->Open(BonusMode::SUPER_BONUS);
    EXPECT_TRUE(page->scrollView->enabled());
}

TEST_F(BonusPageWebTest, TheOfferShowsWhatThePlayerStateAllows) {
    store.SetPrice("g_rk_superbonus01", "$1.99");
    struct Case {
        const char* name;
        BonusMode mode;
        std::function<void()> state;
        bool spin, advert, purchase, waiting;
        const char* count;  // nullptr: the count is hidden
        const char* caption;
    };
    // The cases keep bare pointers into these two strings, so they must outlive the table.
    const std::string free = TextDataManager::GetText("UI_COMMON_BTN_FREE", true);
    const std::string spin = TextDataManager::GetText("UI_SHOP_DAILY_BONUS_SPIN", true);
    // The rows also fix which offer wins. In the first row a free ticket is due while two are
    // held: the page offers the free one, with an empty count, before the stock. An advert shows
    // only without tickets, and the wait only when nothing else is left. The last row hits the
    // purchase limit of 3 from SetUp.
    const Case cases[] = {
        {"free ticket due", BonusMode::DAILY_BONUS,
         [] {
             GameData::dailyBonusLeftChargeTm = GameData::ToDeadline(0);
             GameData::dailyBonusTicket = 2;
         },
         true, false, false, false, "", free.c_str()},
        {"daily tickets", BonusMode::DAILY_BONUS, [] { GameData::dailyBonusTicket = 2; }, true, false, false, false, "2",
         spin.c_str()},
        {"advert spin", BonusMode::DAILY_BONUS, [] { GameData::todayFreeDailyBonusTicketAd = 1; }, false, true, false,
         false, "", nullptr},
        {"daily wait", BonusMode::DAILY_BONUS, [] {}, false, false, false, true, nullptr, nullptr},
        {"super tickets", BonusMode::SUPER_BONUS, [] { GameData::superBonusTicket = 1; }, true, false, false, false, "1",
         spin.c_str()},
        {"super purchase", BonusMode::SUPER_BONUS, [] {}, false, false, true, false, nullptr, nullptr},
        {"purchase limit reached", BonusMode::SUPER_BONUS, [] { GameData::todayPurSuperBonusTicket = 3; }, false, false,
         false, true, nullptr, nullptr},
    };
    // The first opening goes through the shop to create the page; the rows then reopen it
    // directly.
    OpenFromShop(false);
    UIBonus* page = Page();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen(c.mode, c.state);
        engine.Frame();
        EXPECT_EQ(ParentShown(page->btnSpin.get()), c.spin);
        EXPECT_EQ(ParentShown(page->btnAD.get()), c.advert);
        EXPECT_EQ(ParentShown(page->btnPurchase.get()), c.purchase);
        EXPECT_EQ(page->trmWaiting->activeSelf(), c.waiting);
        if (c.count) {
            EXPECT_TRUE(ParentShown(page->textMeshTicketCount.get()));
            EXPECT_EQ(page->textMeshTicketCount->text, c.count);
        } else if (c.purchase) {
            // A hidden count is checked for the purchase offer alone; the waiting rows make no
            // claim about it.
            EXPECT_FALSE(ParentShown(page->textMeshTicketCount.get()));
        }
        if (c.caption) {
            EXPECT_EQ(page->textSpin->text, c.caption);
        }
        if (c.purchase) {
            // The store's "$1.99" is split into a symbol and a number for two separate labels.
            EXPECT_EQ(page->textCurrencySymbol->text, "$");
            EXPECT_EQ(page->textPrice->text, "1.99");
        }
        if (c.waiting) {
            EXPECT_FALSE(page->uiLeftTimer->txtTime->text.empty()) << "the countdown runs";
        }
    }
}

TEST_F(BonusPageWebTest, ASpinTurnsTheWheelToTheRepliedSlotThenTheBarsAndTheRewardFollowIt) {
    GameData::dailyBonusTicket = 2;
    OpenFromShop(false);
    UIBonus* page = Page();
    // The test uses slots up to 5 and expects the chance bars to wrap after eight.
    ASSERT_GE(page->bonusDataList.size(), 8u);
    const std::string landing = page->bonusDataList[5]->reward;
    // Another slot with the same reward could be chosen as the landing, and the angle checked
    // below would then be wrong.
    ASSERT_EQ(RouletteLandingIndex(page->flow.rowRewards, landing), 5) << "a reward only slot 5 carries";
    // Set before the tap, since the reply decides where the wheel stops. The last argument is the
    // number of tickets left after the spin.
    ReplyBonusLanding(landing, {landing}, 1);
    // Sent() lists the requests from this mark on, so the login and the page's opening do not
    // count.
    mark = peer.RequestCount();
    Tap(page->btnSpin.get());
    // The test waits for each stage by name instead of by time, because the effects checked next
    // belong to that stage.
    ASSERT_TRUE(RunUntil([page] { return page->flow.stage() == BonusRouletteFlow::Stage::Accelerate; }));
    EXPECT_EQ(Sent(), std::vector<std::string>{"ToS_USE_DAILYBONUS_TICKET"});
    EXPECT_TRUE(page->fxDailyBonus->activeSelf()) << "the spin effect from the tap";
    EXPECT_EQ(page->aniPin->triggerLog.back(), "Start");
    EXPECT_EQ(engine.audioLog().Played("out_daily_rolling1"), 1);
    EXPECT_TRUE(page->bulbBox->coSpinBulb.running()) << "the spin lights";

    engine.PressBack();
    engine.Frame();
    EXPECT_TRUE(Shown(page)) << "the back key does nothing during a spin";
    engine.RunFor(0.2f);
    EXPECT_LT(WheelAngle(), -10) << "turning the negative way";

    ASSERT_TRUE(RunUntil([page] { return page->flow.stage() == BonusRouletteFlow::Stage::Pause; }));
    EXPECT_EQ(page->aniPin->triggerLog.back(), "End");
    // Eight slots of 45 degrees put slot 5 at 225; two full turns the negative way make it 225 -
    // 720 = -495.
    EXPECT_NEAR(WheelAngle(), 45 * 5 - 720, 0.5f) << "at rest on slot 5";
    EXPECT_EQ(engine.audioLog().Played("out_daily_rolling2"), 1);
    EXPECT_TRUE(page->effOpenBlue->activeSelf()) << "energy: the blue effect";
    EXPECT_FALSE(page->effOpenYellow->activeSelf());

    ASSERT_TRUE(RunUntil([] { return Shown(UIRewardPopup::instance); }));
    // The spin is over by the time the reward shows, so its effect must be off and the lights must
    // have changed to the reward pattern.
    EXPECT_FALSE(page->flow.isSpin);
    EXPECT_FALSE(page->fxDailyBonus->activeSelf());
    EXPECT_TRUE(page->bulbBox->coRewardBulb.running()) << "the reward lights";
    ASSERT_TRUE(RunUntil([] { return !Shown(UIRewardPopup::instance); }));  // closes by itself
    EXPECT_EQ(page->flow.bonusType, BonusMode::DAILY_BONUS) << "a ticket is left: no switch";

    // The chance bars start at the slot under the pin.
    Tap(page->btnRewardInfo.get());
    engine.RunFor(0.3f);
    EXPECT_TRUE(page->flow.isReward);
    const auto percent = [page](int row) { return std::to_string(page->bonusDataList[row]->percent) + "%"; };
    // The bars count on from the landing and wrap at eight: bar 0 shows slot 5, and bar 3 shows
    // slot (5 + 3) % 8 = 0.
    EXPECT_EQ(page->arrRewardBar[0]->textPer->text, percent(5));
    EXPECT_EQ(page->arrRewardBar[3]->textPer->text, percent(0));
    EXPECT_EQ(page->arrRewardBar[0]->objPer->transform().localScale().x, 1);
    mark = peer.RequestCount();
    // Calls the handler directly, because a tap would hit the layer on top. The handler itself
    // must refuse while the bars are open.
    page->OnClickSpine();  // the spin button stands under the bars' layer
    // Gives a wrongly sent request time to arrive; checked at once, the list would be empty either
    // way.
    Wait();
    EXPECT_TRUE(Sent().empty()) << "no spin while the bars show";
    Tap(page->btnRewardClear.get());
    engine.RunFor(0.3f);
    EXPECT_FALSE(page->flow.isReward);
    EXPECT_EQ(page->arrRewardBar[0]->objPer->transform().localScale().x, 0);

    // Gold 0 grants nothing: no popup; the last ticket spent on gold turns the page super on OK.
    const std::string gold = page->bonusDataList[0]->reward;
    ReplyBonusLanding(gold, {"GOLD:0"}, 1);
    Tap(page->btnSpin.get());
    // Waits for the start before the end: isSpin is still false right after the tap, so the second
    // wait alone would pass at once.
    ASSERT_TRUE(RunUntil([page] { return page->flow.isSpin; }));
    ASSERT_TRUE(RunUntil([page] { return !page->flow.isSpin; }));
    EXPECT_FALSE(Shown(UIRewardPopup::instance));
    // The same landing with a real amount and no tickets left. The page turns super only after the
    // popup has closed, so the mode is checked after that.
    ReplyBonusLanding(gold, {gold}, 0);
    Tap(page->btnSpin.get());
    ASSERT_TRUE(RunUntil([] { return Shown(UIRewardPopup::instance); }));
    EXPECT_TRUE(page->effOpenYellow->activeSelf()) << "gold: the yellow effect";
    ASSERT_TRUE(RunUntil([] { return !Shown(UIRewardPopup::instance); }));
    EXPECT_EQ(page->flow.bonusType, BonusMode::SUPER_BONUS);
    EXPECT_TRUE(page->arrSuperBonus.front()->activeSelf());
}

TEST_F(BonusPageWebTest, ABoosterLandingOffersTheRerollsAndNeverTurnsThePageSuper) {
    GameData::dailyBonusTicket = 1;
    // The number of re-rolls the popup offers at first; each one watched must lower it by one.
    GameData::daily_bonus_retry_count = 2;
    OpenFromShop(false);
    UIBonus* page = Page();
    const std::string booster = page->bonusDataList[4]->reward;
    // The colour of the effect and the kind of popup depend on the landed slot, so slot 4 has to
    // be a booster for the rest to mean anything.
    ASSERT_NE(booster.find("BOOSTER"), std::string::npos);
    ReplyBonusLanding(booster, {"BOOSTER:BST_003*1"}, 0);
    Tap(page->btnSpin.get());
    ASSERT_TRUE(RunUntil([] { return Shown(UIRewardBooster::instance); }));
    EXPECT_EQ(UIRewardBooster::instance->rewardType, UIRewardBooster::REWARD_TYPE::BONUS);
    EXPECT_EQ(UIRewardBooster::instance->adCount, 2);
    EXPECT_TRUE(page->effOpenOrange->activeSelf()) << "a booster: the orange effect";
    // A watched re-roll video draws again (a use of type 1); the new draw offers one re-roll less.
    UIRewardBooster* popup = UIRewardBooster::instance;
    ASSERT_TRUE(RunUntil([popup] { return Shown(popup->btnAD.get()); })) << "the re-roll offered";
    EXPECT_EQ(popup->textADCount->text, "2");
    // The button is shown before the popup has finished opening, so the tap waits a little longer.
    engine.RunFor(0.5f);  // the popup's opening
    mark = peer.RequestCount();
    const int shown = ads.Shows();
    Tap(popup->btnAD.get());
    ASSERT_EQ(ads.Shows(), shown + 1) << "the video shows";
    Wait();
    // The server must not hear of a re-roll until the video has been watched to its reward.
    EXPECT_TRUE(Sent().empty()) << "nothing before the video's reward";
    ads.Watch();
    // Waits for the request and for the web side to fall idle, so that the reply has been dealt
    // with as well.
    ASSERT_TRUE(RunUntil([this] { return !Sent().empty() && WebIdle(); }));
    EXPECT_EQ(Sent(), std::vector<std::string>{"ToS_USE_DAILYBONUS_TICKET"});
    // A body that does not parse falls back to a default record instead of reading an empty
    // optional.
    EXPECT_EQ(WebJson::Parse<ToS_USE_DAILYBONUS_TICKET>(peer.Requests("ToS_USE_DAILYBONUS_TICKET").back().body)
                  .value_or(ToS_USE_DAILYBONUS_TICKET{})
                  .useType,
              1);
    // The popup object is reused for the new draw, so being shown proves nothing by itself; the
    // lowered count marks the new one.
    ASSERT_TRUE(RunUntil([popup] { return Shown(popup) && popup->adCount == 1; })) << "the new draw";
    ASSERT_TRUE(RunUntil([popup] { return Shown(popup->btnAD.get()); }));
    EXPECT_EQ(popup->textADCount->text, "1");
    UIRewardBooster::instance->gameObject().SetActive(false);
    engine.RunFor(1);
    // No ticket is left, which after a gold landing would have turned the page super. A booster
    // landing keeps the daily mode.
    EXPECT_EQ(page->flow.bonusType, BonusMode::DAILY_BONUS) << "no switch after a booster";
}

TEST_F(BonusPageWebTest, AUseThatFailsAfterAPaymentChargeOrVideoRefreshesThePageSoItsTicketShows) {
    // The store sells the super ticket at once (the sample product table does not list it: the store
    // is told of it here); the server credits it (its canned payment reply).
    store.SetPrice("g_rk_superbonus01", "$1.99");
    // The server holds the ticket that the payment, charge or video granted.
    peer.SetHandler("ToS_REFRESH", [this](const Testing::WebPeerRequest&, Testing::WebPeerAccount& account) {
        // Builds on the account's normal refresh and adds one ticket of each kind. The charge time
        // of an hour keeps a free ticket from being due, so the button shows the count of 1
        // instead of the free offer.
        ToC_REFRESH reply = peer.RefreshReply(account);
        reply.superBonusTicket = reply.dailyBonusTicket = 1;
        reply.dailyBonusLeftChargeTm = 3600;
        return Testing::WebPeer::ReplyText(ToC_REFRESH::className, WebJson::Write(reply));
    });
    struct Case {
        const char* name;
        BonusMode mode;
        std::function<void()> state;
        // A pointer to the page's member, so that the table can name a button before the page
        // exists; it is resolved at the tap.
        Platform::Ref<Platform::Button> UIBonus::*button;
        bool video;  // the tap shows a video, which the player watches
        std::vector<std::string> sent;
    };
    // In the first three rows something was paid, charged or watched before the use failed, so the
    // page must refresh to show the ticket that the server now holds. The last row spends a ticket
    // already held: the failure changes nothing there, and no refresh may follow.
    const Case cases[] = {
        {"purchase then use", BonusMode::SUPER_BONUS, [] {}, &UIBonus::btnPurchase, false,
         {"ToS_PAYMENT", "ToS_USE_SUPERBONUS_TICKET", "ToS_REFRESH"}},
        {"charge then use", BonusMode::DAILY_BONUS, [] { GameData::dailyBonusLeftChargeTm = GameData::ToDeadline(0); },
         &UIBonus::btnSpin, false, {"ToS_CHARGE_DAILYBONUS_TICKET", "ToS_USE_DAILYBONUS_TICKET", "ToS_REFRESH"}},
        {"video then use", BonusMode::DAILY_BONUS, [] { GameData::todayFreeDailyBonusTicketAd = 1; }, &UIBonus::btnAD,
         true, {"ToS_VIEW_ADVERTISEMENT", "ToS_USE_DAILYBONUS_TICKET", "ToS_REFRESH"}},
        {"a ticket held: nothing was granted", BonusMode::DAILY_BONUS, [] { GameData::dailyBonusTicket = 2; },
         &UIBonus::btnSpin, false, {"ToS_USE_DAILYBONUS_TICKET"}},
    };
    OpenFromShop(false);
    UIBonus* page = Page();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen(c.mode, c.state);
        engine.RunFor(2);
        // Only the use fails; the payment, charge or video before it goes through. The fault is
        // scheduled after the page has settled, just before the tap.
        peer.ScheduleFault(Testing::WebFault::Status500,
                           c.mode == BonusMode::SUPER_BONUS ? "ToS_USE_SUPERBONUS_TICKET" : "ToS_USE_DAILYBONUS_TICKET");
        mark = peer.RequestCount();
        const int shown = ads.Shows();
        Tap((page->*c.button).get());
        if (c.video) {
            ASSERT_EQ(ads.Shows(), shown + 1) << "the video shows";
            ads.Watch();
        }
        // Waits for at least the expected number of requests; the wait after it lets a surplus one
        // arrive, so that the exact comparison would catch it.
        ASSERT_TRUE(RunUntil([this, &c] { return Sent().size() >= c.sent.size() && !Blocked(); })) << ::testing::PrintToString(Sent());
        Wait();
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_FALSE(page->flow.isSpin);
        if (c.sent.back() == "ToS_REFRESH") {
            EXPECT_TRUE(ParentShown(page->btnSpin.get())) << "the granted ticket can be spun";
            EXPECT_EQ(page->textMeshTicketCount->text, "1");
        }
        // Closed by hand, or the dialog would lie over the buttons of the next row.
        if (UISystemPopup* dialog = UISystemPopup::instance) dialog->gameObject().SetActive(false);  // the failure's report
    }
    // Only the first row buys, so one purchase and one confirmation must remain after all four.
    EXPECT_EQ(store.bought, std::vector<std::string>{"g_rk_superbonus01"});
    EXPECT_EQ(store.confirmed.size(), 1u) << "the credited purchase is closed at the store";
}

TEST_F(BonusPageWebTest, TheSuperResetAsksTheServerOnceInsteadOfRearmingAPastCountdown) {
    GameData::todayPurSuperBonusTicket = 3;
    // Opening through the shop uses up more than two of these four seconds, so the wait is still
    // on at the first check and the deadline passes during the three seconds after it.
    GameData::superBonusResetTime = GameData::ToDeadline(4);
    OpenFromShop(true);
    UIBonus* page = Page();
    EXPECT_TRUE(page->trmWaiting->activeSelf());
    // Set while the countdown still runs, so that the request sent at the reset is counted.
    mark = peer.RequestCount();
    engine.RunFor(3);
    ASSERT_TRUE(RunUntil([this] { return !Sent().empty(); }));
    Wait();
    // The stand-in's refresh leaves the purchase count as it was: the page does not ask again.
    engine.RunFor(2);
    Wait();
    EXPECT_EQ(Sent(), std::vector<std::string>{"ToS_REFRESH"});
    EXPECT_FALSE(page->trmWaiting->activeSelf());
}

}  // namespace
}  // namespace Brindle::StartUpTesting
