/*
 * Turns the bonus page's state into plain decisions and wheel angles, keeping nothing between
 * calls. FromGameData copies the global ticket counters and deadlines into one snapshot, and
 * ChooseBonusOffer and RouletteSwitchesToSuper judge from that snapshot alone.
 * RouletteLandingIndex turns a reward string into a row index, the kind of number that
 * RouletteDecelerationAngle and RouletteBarPercents take. The angle functions depend only on their
 * arguments, so a stage can be sampled at any elapsed time.
 */
#include "lobby/BonusRouletteRules.h"

#include <algorithm>

#include "data/GameData.h"

namespace Brindle {

BonusTicketState BonusTicketState::FromGameData() {
    BonusTicketState s;
    s.freeDailyTicketDue = GameData::IsFreeDailBonusLeftChangeTm();
    s.dailyBonusTicket = GameData::dailyBonusTicket;
    s.superBonusTicket = GameData::superBonusTicket;
    s.todayFreeDailyBonusTicketAd = GameData::todayFreeDailyBonusTicketAd;
    s.todayPurSuperBonusTicket = GameData::todayPurSuperBonusTicket;
    s.superBonusPurchaseMax = GameData::super_bonus_purchase_max;
    s.dailyBonusLeftChargeTm = GameData::dailyBonusLeftChargeTm;
    s.superBonusResetTime = GameData::superBonusResetTime;
    s.now = GameData::WholeSecondsSinceStartup();
    return s;
}

BonusOffer ChooseBonusOffer(BonusMode mode, const BonusTicketState& s) {
    using Row = BonusOffer::Row;
    BonusOffer o;
    auto shownCount = [&o](std::string text) {
        o.countText = std::move(text);
        o.countShown = true;
    };
    if (mode == BonusMode::SUPER_BONUS) {
        if (s.superBonusTicket > 0) {
            o.row = Row::SuperTicket;
            o.spin = true;
            shownCount(std::to_string(s.superBonusTicket));
            o.spinLabel = "UI_SHOP_DAILY_BONUS_SPIN";
        } else if (s.todayPurSuperBonusTicket < s.superBonusPurchaseMax) {
            o.row = Row::SuperPurchase;
            o.purchase = true;
            // An explicit false hides the count, whereas the wait rows leave countShown empty.
            o.countShown = false;
            o.restartPrice = true;
        } else {
            o.row = Row::SuperWait;
            o.countdownTo = s.superBonusResetTime;
            // When now equals the reset time the countdown is already off, so exactly one of
            // countdown and refreshFromServer is set.
            o.countdown = s.superBonusResetTime > s.now;
            o.refreshFromServer = !o.countdown;
        }
        return o;
    }
    // The free ticket is tested first, so it wins even when counted tickets are also held.
    if (s.freeDailyTicketDue) {
        o.row = Row::DailyFree;
        o.spin = true;
        shownCount("");
        o.spinLabel = "UI_COMMON_BTN_FREE";
    } else if (s.dailyBonusTicket > 0) {
        o.row = Row::DailyTicket;
        o.spin = true;
        shownCount(std::to_string(s.dailyBonusTicket));
        o.spinLabel = "UI_SHOP_DAILY_BONUS_SPIN";
    } else if (s.todayFreeDailyBonusTicketAd == 1) {
        o.row = Row::DailyAdvert;
        o.advert = true;
        shownCount("");
    } else {
        o.row = Row::DailyWait;
        o.countdown = true;
        o.countdownTo = s.dailyBonusLeftChargeTm;
    }
    return o;
}

std::optional<int> RouletteLandingIndex(const std::vector<std::string>& rowRewards, std::string_view rewardSpin) {
    // Taking the smaller size keeps a short list from being read past its end and ignores rows
    // from the ninth on.
    const std::size_t slots = std::min<std::size_t>(rowRewards.size(), kRouletteSlots);
    for (std::size_t i = 0; i < slots; ++i)
        if (rowRewards[i] == rewardSpin) return static_cast<int>(i);
    return std::nullopt;
}

namespace {
float Progress(float elapsed, float duration) {
    // A stage without length counts as finished, which also avoids dividing by zero.
    if (duration <= 0) return 1;
    return std::clamp(elapsed / duration, 0.0f, 1.0f);
}
}  // namespace

float RouletteAccelerationAngle(float startAngle, float elapsed) {
    const float u = Progress(elapsed, kSpinAccelerationTime);
    // Squaring u starts the wheel from rest: 450 degrees are done at 0.75 s and 1800, five whole
    // turns, at 1.5 s.
    return startAngle - 1800 * u * u;
}

float RouletteDecelerationAngle(int slot, float elapsed) {
    const float u = Progress(elapsed, kSpinDecelerationTime);
    // Eases out from 0 to the slot's angle less two turns: slot 3 ends at -585, which looks like
    // 135. The stage begins at 0, so it joins the acceleration without a jump only if that began
    // at a multiple of 360.
    return (45.0f * slot - 720) * (1 - (1 - u) * (1 - u));
}

float RouletteWobbleAngle(float startAngle, float duration, float elapsed) {
    constexpr float s = 1.70158f;
    // v runs from -1 to 0; the factor below then goes from 0 to 1, peaking near 1.1, so a start of
    // 30 swings to about -3 before settling.
    const float v = Progress(elapsed, duration) - 1;
    return startAngle - startAngle * (v * v * ((s + 1) * v + s) + 1);
}

RouletteEffect RouletteResultEffect(const std::vector<std::string>& addResult) {
    if (addResult.empty()) return RouletteEffect::Blue;
    const std::string& first = addResult.front();
    // Boosters are tested before gold, so a string holding both words gives Orange.
    if (first.find("BOOSTER") != std::string::npos) return RouletteEffect::Orange;
    if (first.find("GOLD") != std::string::npos) return RouletteEffect::Yellow;
    return RouletteEffect::Blue;
}

std::vector<int> RouletteBarPercents(std::vector<int> percents, int rewardIndex) {
    // The modulo needs a non-empty list and keeps the turning point inside it: with 8 rows, index
    // 3 brings the fourth percent to the front and index 8 changes nothing.
    if (!percents.empty() && rewardIndex > 0)
        std::rotate(percents.begin(), percents.begin() + rewardIndex % percents.size(), percents.end());
    return percents;
}

bool RouletteSwitchesToSuper(BonusMode mode, bool isSpin, bool isTest, const BonusTicketState& s) {
    return mode == BonusMode::DAILY_BONUS && !isSpin && !isTest && s.dailyBonusTicket == 0 &&
           s.todayFreeDailyBonusTicketAd == 0 && !s.freeDailyTicketDue;
}

}  // namespace Brindle
