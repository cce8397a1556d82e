#pragma once
// The bonus roulette's decisions kept apart from its page: which action it offers, where the wheel
// lands and the wheel's angle over time, so each can be checked without the page.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

enum class BonusMode { DAILY_BONUS = 0, SUPER_BONUS = 1 };

// The player state the offer is chosen from.
struct BonusTicketState {
    bool freeDailyTicketDue = false;
    int dailyBonusTicket = 0;
    int superBonusTicket = 0;
    int todayFreeDailyBonusTicketAd = 0;
    int todayPurSuperBonusTicket = 0;
    int superBonusPurchaseMax = 0;
    std::int64_t dailyBonusLeftChargeTm = 0;
    std::int64_t superBonusResetTime = 0;
    std::int64_t now = 0;  // whole seconds on the same clock as the deadlines

    static BonusTicketState FromGameData();
};

// What the page shows: the first row of its table that holds.
struct BonusOffer {
    enum class Row { SuperTicket, SuperPurchase, SuperWait, DailyFree, DailyTicket, DailyAdvert, DailyWait };
    Row row = Row::DailyWait;
    bool spin = false, advert = false, purchase = false, countdown = false;
    std::optional<bool> countShown;             // none: the ticket count keeps its state
    std::string countText;                      // when shown
    bool restartPrice = false;                  // the price routine starts again
    // The purchase limit's reset has passed while the state still says "limit reached": the page
    // asks the server for fresh state instead of a countdown that would end at once, again and again.
    bool refreshFromServer = false;
    std::int64_t countdownTo = 0;               // the deadline, when countdown
    std::string spinLabel;                      // text id of the spin button, when spin
};
BonusOffer ChooseBonusOffer(BonusMode mode, const BonusTicketState& state);

// The wheel's slots: 8, 45 degrees apart.
constexpr int kRouletteSlots = 8;

// The slot of the first row whose reward string equals the landing reward exactly; none when no row
// of the wheel's eight carries it (the page then logs it and skips the landing).
std::optional<int> RouletteLandingIndex(const std::vector<std::string>& rowRewards, std::string_view rewardSpin);

// Spin angles in degrees at `elapsed` seconds into each stage (clamped to the stage).
constexpr float kSpinAccelerationTime = 1.5f, kSpinDecelerationTime = 1.0f;
float RouletteAccelerationAngle(float startAngle, float elapsed);
float RouletteDecelerationAngle(int slot, float elapsed);
// Opening wobble: from startAngle through an overshoot past 0 back to 0.
float RouletteWobbleAngle(float startAngle, float duration, float elapsed);

// Result effect after a landing, from the first reward string.
enum class RouletteEffect { Orange, Yellow, Blue };
RouletteEffect RouletteResultEffect(const std::vector<std::string>& addResult);

// The chance bars after a landing on `rewardIndex`: the rows' percents turned left that many times.
std::vector<int> RouletteBarPercents(std::vector<int> percents, int rewardIndex);

// Whether the reward popup's OK turns a daily page with nothing left into super mode.
bool RouletteSwitchesToSuper(BonusMode mode, bool isSpin, bool isTest, const BonusTicketState& state);

}  // namespace Brindle
