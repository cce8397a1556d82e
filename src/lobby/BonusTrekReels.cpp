/*
 * Moves five figures along a strip, one Step per frame, until three chosen ones stand in the
 * reels. Init leads through Opening to Idle; Run leads through FastRun, RunOut and WalkIn to
 * Stopped, and Step does nothing in Idle or Stopped. Run may come in the middle of another phase,
 * because it resets positions, marks, random seed and clock. The free functions beside the class
 * supply a grade's combination, reward text and sound.
 */
#include "lobby/BonusTrekReels.h"

#include <algorithm>

namespace Brindle {

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Not every mix has a grade: 1, 1, 0 is in none of the lists.
const std::map<int, std::vector<PLG_GRADE>>& BonusTrekGrades() {
    static const std::map<int, std::vector<PLG_GRADE>> grades = {
        {1, {{0, 0, 0}}},
        {2, {{0, 0, 1}, {0, 0, 2}, {0, 1, 0}, {0, 2, 0}, {1, 0, 0}, {2, 0, 0}}},
        {3, {{0, 1, 1}, {0, 1, 2}, {0, 2, 1}, {0, 2, 2}, {1, 0, 1}, {1, 0, 2}, {2, 0, 1}, {2, 0, 2}}},
        {4, {{1, 1, 1}}},
        {5, {{2, 2, 2}}},
    };
    return grades;
}

std::optional<PLG_GRADE> PickBonusTrekCombination(int grade, std::mt19937& random) {
    const auto it = BonusTrekGrades().find(grade);
    if (it == BonusTrekGrades().end()) return std::nullopt;
    // The upper bound is inclusive, hence the minus one; an empty list in the table would make it
    // wrap around.
    std::uniform_int_distribution<std::size_t> pick(0, it->second.size() - 1);
    return it->second[pick(random)];
}

std::string BonusTrekShownReward(const std::vector<DailyBonusData>& rows, int grade, std::string rewards) {
    for (const DailyBonusData& row : rows)
        if (row.grade == grade && row.reward.find("BOOSTER") != std::string::npos) rewards = row.reward;
    return rewards;
}

std::string BonusTrekRewardSound(int grade) {
    switch (grade) {
        case 1: return "Out_slot_reward_1";
        case 2: return "Out_slot_reward_2";
        case 3: return "Out_slot_reward_3";
        case 4:
        case 5: return "Out_slot_reward_45";
        default: return {};
    }
}

BonusTrekReels::BonusTrekReels(BonusTrekSettings settings) : settings_(std::move(settings)) {}

// Spreads the figures one width apart, at -360, -180, 0, 180 and 360 for a width of 180. Kinds are
// left alone, so the figures keep their last faces.
void BonusTrekReels::ToStrip() {
    for (int k = 0; k < kFigures; ++k) {
        figures_[k].x = StripX(k);
        figures_[k].shown = true;
        figures_[k].selected = false;
    }
}

void BonusTrekReels::Init() {
    ToStrip();
    const int kinds[kFigures] = {0, 2, 0, 1, 0};
    for (int k = 0; k < kFigures; ++k) figures_[k].kind = kinds[k];
    // Comes after ToStrip, which would otherwise put these three back in their places; they wait
    // at the left end for the opening to walk them in.
    for (int k = 1; k <= 3; ++k) figures_[k].x = -2 * settings_.width;
    phase_ = Phase::Opening;
    openingDone_ = false;
}

void BonusTrekReels::Run(PLG_GRADE combination, std::uint32_t seed) {
    ToStrip();
    determined_ = combination;
    // The seed only decides the faces that pass during the fast run; the result comes from the
    // combination.
    random_.seed(seed);
    elapsed_ = 0;
    phase_ = Phase::FastRun;
}

bool BonusTrekReels::WalkTo(int k, float step, float finish) {
    Figure& f = figures_[k];
    // A figure that has arrived is left alone, so its arrival is reported only once.
    if (f.selected) return false;
    f.x += step;
    // The figure has to pass the finish before it is set back onto it; landing exactly on it takes
    // one more frame.
    if (f.x <= finish) return false;
    f.x = finish;
    f.selected = true;
    return true;
}

void BonusTrekReels::Step(float frameTime) {
    const float width = settings_.width, limit = 2 * width;
    switch (phase_) {
        case Phase::Idle:
        case Phase::Stopped:
            return;
        case Phase::Opening: {
            if (openingDone_) {
                phase_ = Phase::Idle;
                return;
            }
            // The finishes are -180, 0 and 180 at width 180. All three share start and speed, so
            // figure 3 arrives last and its mark alone tells that the opening is complete.
            for (int k = 1; k <= 3; ++k) WalkTo(k, settings_.openSpeed, width * (k - 2));
            openingDone_ = figures_[3].selected;
            return;
        }
        case Phase::FastRun: {
            if (elapsed_ >= settings_.maxTime) {
                phase_ = Phase::RunOut;
                // Steps again at once so that the change of phase costs no frame; the phase is
                // already RunOut, so this goes only one level deep.
                Step(frameTime);
                return;
            }
            elapsed_ += frameTime;
            // The step is a distance per call; frameTime only moves the position on the curve.
            const float step = settings_.curve.Evaluate(elapsed_ / settings_.maxTime) * settings_.speed;
            for (Figure& f : figures_) {
                f.x += step;
                if (f.x > limit) {
                    // Five figures one width apart make a loop of five widths, so the spacing
                    // survives the jump: 370 becomes -530, one width left of the figure at -350.
                    f.x -= 5 * width;
                    f.kind = static_cast<int>(random_() % 3);
                }
            }
            return;
        }
        case Phase::RunOut: {
            elapsed_ += frameTime;
            // A curve that ends at 0 would leave the strip standing: the run-out keeps at least the
            // walk-in's pace so it always ends.
            const float step = std::max(settings_.curve.Evaluate(elapsed_ / settings_.maxTime) * settings_.speed,
                                        settings_.lowSpeed > 0 ? settings_.lowSpeed : 0.1f);
            bool anyShown = false;
            for (Figure& f : figures_) {
                if (!f.shown) continue;
                f.x += step;
                if (f.x > limit) f.shown = false;
                anyShown = anyShown || f.shown;
            }
            // The result kinds are set only once the whole strip is hidden, so no visible figure
            // changes its face.
            if (anyShown) return;
            for (Figure& f : figures_) {
                f.x = -360;
                f.shown = true;
                f.selected = false;
            }
            figures_[1].kind = determined_.plg1;
            figures_[2].kind = determined_.plg2;
            figures_[3].kind = determined_.plg3;
            walking_ = 3;
            phase_ = Phase::WalkIn;
            return;
        }
        case Phase::WalkIn: {
            const float step = settings_.lowSpeed > 0 ? settings_.lowSpeed : 0.1f;
            // The right figure walks first, then the middle and the left, to 180, 0 and -180 at
            // width 180. The counter drops only on an arrival, and reaching 0 ends the run.
            if (WalkTo(walking_, step, width * walking_ - 360) && --walking_ == 0) phase_ = Phase::Stopped;
            return;
        }
    }
}

}  // namespace Brindle
