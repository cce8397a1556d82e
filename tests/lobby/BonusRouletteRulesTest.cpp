// The bonus roulette's decisions: the offered action by mode and tickets, the landing slot, the
// wheel's angle through its stages, the chance bars and the switch to super mode.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "lobby/BonusRouletteRules.h"

namespace Brindle {
namespace {

using Row = BonusOffer::Row;

// Feeds plain values to the roulette's rule functions and compares the results, with no page or
// server involved. Ticket states are copied from one another with a change or two at a time, so an
// unexpected offer points at the field that caused it. Angles are sampled at the start, middle and
// end of a stage, then checked against the slots where the wheel must come to rest. The chance
// bars and the switch to super mode are checked last, from a default ticket state.
TEST(BonusRouletteRulesTest, OfferIsTheFirstRowThatHolds) {
    struct Case {
        const char* name;
        BonusMode mode;
        BonusTicketState state;
        Row row;
        bool spin, advert, purchase, countdown;
        std::optional<bool> countShown;
        std::string countText, spinLabel;
    };
    // Every kind of chance is present at once, in both modes, so the row that wins shows the order
    // of priority and not merely what is available.
    BonusTicketState everything;
    everything.freeDailyTicketDue = true;
    everything.dailyBonusTicket = 3;
    everything.superBonusTicket = 2;
    everything.todayFreeDailyBonusTicketAd = 1;
    everything.superBonusPurchaseMax = 5;
    BonusTicketState superBuy = everything;
    superBuy.superBonusTicket = 0;
    // Five purchases against a maximum of 5 reach the limit. Together with no tickets left, that
    // leaves only waiting for the reset at 900.
    BonusTicketState superWait = superBuy;
    superWait.todayPurSuperBonusTicket = 5;
    superWait.superBonusResetTime = 900;
    // The daily chain starts again from the full state and drops the free ticket, then the held
    // tickets, then the advert. Each removal must move the offer down exactly one row.
    BonusTicketState dailyTicket = everything;
    dailyTicket.freeDailyTicketDue = false;
    BonusTicketState dailyAdvert = dailyTicket;
    dailyAdvert.dailyBonusTicket = 0;
    BonusTicketState dailyWait = dailyAdvert;
    dailyWait.todayFreeDailyBonusTicketAd = 0;
    dailyWait.dailyBonusLeftChargeTm = 700;
    // countShown has three outcomes: true, false, and nullopt for the two wait rows, which state
    // neither.
    const Case cases[] = {
        {"super ticket", BonusMode::SUPER_BONUS, everything, Row::SuperTicket, true, false, false, false, true, "2",
         "UI_SHOP_DAILY_BONUS_SPIN"},
        {"super purchase", BonusMode::SUPER_BONUS, superBuy, Row::SuperPurchase, false, false, true, false, false, "", ""},
        {"super wait", BonusMode::SUPER_BONUS, superWait, Row::SuperWait, false, false, false, true, std::nullopt, "", ""},
        {"daily free first", BonusMode::DAILY_BONUS, everything, Row::DailyFree, true, false, false, false, true, "",
         "UI_COMMON_BTN_FREE"},
        {"daily ticket", BonusMode::DAILY_BONUS, dailyTicket, Row::DailyTicket, true, false, false, false, true, "3",
         "UI_SHOP_DAILY_BONUS_SPIN"},
        {"daily advert", BonusMode::DAILY_BONUS, dailyAdvert, Row::DailyAdvert, false, true, false, false, true, "", ""},
        {"daily wait", BonusMode::DAILY_BONUS, dailyWait, Row::DailyWait, false, false, false, true, std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BonusOffer o = ChooseBonusOffer(c.mode, c.state);
        EXPECT_EQ(o.row, c.row);
        EXPECT_EQ(o.spin, c.spin);
        EXPECT_EQ(o.advert, c.advert);
        EXPECT_EQ(o.purchase, c.purchase);
        EXPECT_EQ(o.countdown, c.countdown);
        EXPECT_EQ(o.countShown, c.countShown);
        // Comparing with true also screens out nullopt, so the empty countText of the purchase and
        // wait rows is not checked. The free and advert rows are checked: they show a count whose
        // text is empty.
        if (o.countShown == true) {
            EXPECT_EQ(o.countText, c.countText);
        }
        // The label matters only when the spin button is offered; the blank labels in the other
        // rows are placeholders.
        if (o.spin) {
            EXPECT_EQ(o.spinLabel, c.spinLabel);
        }
        EXPECT_EQ(o.restartPrice, c.row == Row::SuperPurchase);
    }
    EXPECT_EQ(ChooseBonusOffer(BonusMode::SUPER_BONUS, superWait).countdownTo, 900);
    EXPECT_FALSE(ChooseBonusOffer(BonusMode::SUPER_BONUS, superWait).refreshFromServer);
    // Past the reset with the limit still reached: fresh state from the server, no countdown.
    BonusTicketState pastReset = superWait;
    // Equality is enough: now = 900 against a reset time of 900 already counts as past.
    pastReset.now = 900;
    const BonusOffer stale = ChooseBonusOffer(BonusMode::SUPER_BONUS, pastReset);
    EXPECT_FALSE(stale.countdown);
    EXPECT_TRUE(stale.refreshFromServer);
    EXPECT_EQ(ChooseBonusOffer(BonusMode::DAILY_BONUS, dailyWait).countdownTo, 700);
}

TEST(BonusRouletteRulesTest, LandsOnTheFirstOfTheEightSlotsThatCarriesTheReward) {
    std::vector<std::string> rows = {"GOLD:100", "ENERGY:5", "GOLD:100", "BOOSTER:BST_001*1",
                                     "GOLD:500", "ENERGY:10", "GOLD:1000", "GOLD:50", "GEM:1"};
    EXPECT_EQ(RouletteLandingIndex(rows, "GOLD:100"), 0);  // two equal rows: the first
    EXPECT_EQ(RouletteLandingIndex(rows, "BOOSTER:BST_001*1"), 3);
    // "GOLD:500" sits earlier, at index 4, so a search for a mere prefix would stop there instead
    // of at 7.
    EXPECT_EQ(RouletteLandingIndex(rows, "GOLD:50"), 7);
    EXPECT_EQ(RouletteLandingIndex(rows, "GEM:1"), std::nullopt);  // a ninth row is on no slot
    // A prefix of "GOLD:100" in row 0, which must still not match.
    EXPECT_EQ(RouletteLandingIndex(rows, "GOLD:10"), std::nullopt);
    EXPECT_EQ(RouletteLandingIndex(rows, "gold:100"), std::nullopt);  // exact match only
    EXPECT_EQ(RouletteLandingIndex({}, "GOLD:100"), std::nullopt);
}

TEST(BonusRouletteRulesTest, WheelAngleAtSampleTimes) {
    struct Sample {
        float actual, expected;
    };
    // Acceleration is quadratic over 1.5 s: halfway, 1800 * 0.5 * 0.5 = 450 degrees are covered.
    // Deceleration lasts 1 s and ends at 45 * slot - 720; for slot 3 that is -585, of which three
    // quarters, -438.75, is reached at half time.
    const Sample samples[] = {
        {RouletteAccelerationAngle(30, 0), 30},
        {RouletteAccelerationAngle(30, 0.75f), 30 - 450},
        {RouletteAccelerationAngle(30, 1.5f), 30 - 1800},
        {RouletteAccelerationAngle(30, 4), 30 - 1800},  // a late frame holds the stage's end
        {RouletteDecelerationAngle(3, 0), 0},           // the second stage starts from 0 whatever came before
        {RouletteDecelerationAngle(3, 0.5f), (135 - 720) * 0.75f},
        {RouletteDecelerationAngle(3, 1), 135 - 720},
        {RouletteDecelerationAngle(0, 2), -720},
        {RouletteWobbleAngle(20, 1.6f, 0), 20},
        {RouletteWobbleAngle(20, 1.6f, 1.6f), 0},
        {RouletteWobbleAngle(20, 0, 0), 0},
    };
    for (std::size_t i = 0; i < std::size(samples); ++i)
        EXPECT_NEAR(samples[i].actual, samples[i].expected, 1e-3f) << "sample " << i;
    // The wobble swings past 0 before it settles.
    EXPECT_LT(RouletteWobbleAngle(20, 1.6f, 1.0f), 0);
    // Each slot rests at 45 degrees times its index, modulo a full turn.
    for (int slot = 0; slot < kRouletteSlots; ++slot) {
        // std::fmod keeps the sign of its first argument, so the two full turns are added back
        // first. Slot 1 ends at -675, which alone would give -315; with 720 added it gives 45.
        float rest = std::fmod(RouletteDecelerationAngle(slot, 1) + 720, 360.0f);
        EXPECT_NEAR(rest, 45.0f * slot, 1e-3f);
    }
}

TEST(BonusRouletteRulesTest, EffectBarsAndSwitchToSuper) {
    // A booster outranks the gold beside it. Gold alone gives yellow, gold beside energy gives
    // blue, and an empty result also falls to blue.
    EXPECT_EQ(RouletteResultEffect({"BOOSTER:BST_001*1", "GOLD:5"}), RouletteEffect::Orange);
    EXPECT_EQ(RouletteResultEffect({"GOLD:100"}), RouletteEffect::Yellow);
    EXPECT_EQ(RouletteResultEffect({"ENERGY:5", "GOLD:1"}), RouletteEffect::Blue);
    EXPECT_EQ(RouletteResultEffect({}), RouletteEffect::Blue);

    const std::vector<int> percents = {10, 11, 12, 13, 14, 15, 16, 17};
    // The bars are the percents rotated by the given index: bar k shows entry (k + 3) % 8, so bar
    // 0 takes entry 3 (13) and bar 5 wraps round to entry 0 (10).
    const std::vector<int> bars = RouletteBarPercents(percents, 3);
    EXPECT_EQ(bars[0], 13);
    EXPECT_EQ(bars[5], 10);
    EXPECT_EQ(RouletteBarPercents(percents, 0), percents);

    // This state allows the switch, and each check below changes one input, so any single one of
    // them is enough to prevent it.
    BonusTicketState none;
    EXPECT_TRUE(RouletteSwitchesToSuper(BonusMode::DAILY_BONUS, false, false, none));
    EXPECT_FALSE(RouletteSwitchesToSuper(BonusMode::SUPER_BONUS, false, false, none));
    EXPECT_FALSE(RouletteSwitchesToSuper(BonusMode::DAILY_BONUS, true, false, none));
    EXPECT_FALSE(RouletteSwitchesToSuper(BonusMode::DAILY_BONUS, false, true, none));
    BonusTicketState left = none;
    left.todayFreeDailyBonusTicketAd = 1;
    EXPECT_FALSE(RouletteSwitchesToSuper(BonusMode::DAILY_BONUS, false, false, left));
    // Back to the default state first, so that the advert set above cannot be what blocks the
    // switch.
    left = none;
    left.freeDailyTicketDue = true;
    EXPECT_FALSE(RouletteSwitchesToSuper(BonusMode::DAILY_BONUS, false, false, left));
}

}  // namespace
}  // namespace Brindle
