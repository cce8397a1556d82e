#pragma once
// The three-reel slot's strip as plain state stepped once per frame: the grade combinations, the
// fast run along the speed curve, the run-out and the walk-in of the three result figures. The view
// copies carrier positions, visibility and figure kinds onto its figures.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/DailyBonusData.h"
#include "ui/AnimationCurve.h"

namespace Brindle {

// Figure kinds: 0 gold, 1 red, 2 skull.
struct PLG_GRADE {
    int plg1 = 0, plg2 = 0, plg3 = 0;
    bool operator==(const PLG_GRADE&) const = default;
};

// Grade 1 to 5 to its combinations (left, middle, right).
const std::map<int, std::vector<PLG_GRADE>>& BonusTrekGrades();

// A uniformly chosen combination of the grade; none for a grade outside 1 to 5.
std::optional<PLG_GRADE> PickBonusTrekCombination(int grade, std::mt19937& random);

// The reward string the panel shows: the last booster row of the grade replaces the caller's string.
std::string BonusTrekShownReward(const std::vector<DailyBonusData>& rows, int grade, std::string rewards);

// The sound after the figures reach the panel; empty for a grade outside 1 to 5.
std::string BonusTrekRewardSound(int grade);

struct BonusTrekSettings {
    float width = 180, speed = 0.3f, lowSpeed = 0.1f, openSpeed = 0.2f, maxTime = 3;
    AnimationCurve curve{std::vector<Keyframe>{{0, 0}, {1, 1}, {0, 0}}};
};

class BonusTrekReels {
public:
    enum class Phase { Idle, Opening, FastRun, RunOut, WalkIn, Stopped };
    static constexpr int kFigures = 5;

    struct Figure {
        float x = 0;
        bool shown = true;
        int kind = 0;
        bool selected = false;  // played Selected since it last moved in
    };

    explicit BonusTrekReels(BonusTrekSettings settings = {});

    // Strip positions and the start kinds (gold, skull, gold, red, gold), then the opening walk-in.
    void Init();
    // Back to the strip positions and the fast run towards the combination; stops an opening.
    void Run(PLG_GRADE combination, std::uint32_t seed);
    // One frame of `frameTime` seconds.
    void Step(float frameTime);

    Phase phase() const { return phase_; }
    const std::array<Figure, kFigures>& figures() const { return figures_; }
    float StripX(int k) const { return -2 * settings_.width + k * settings_.width; }

private:
    void ToStrip();
    // Moves a walking carrier right; true once it has stopped at `finish` this frame.
    bool WalkTo(int k, float step, float finish);

    BonusTrekSettings settings_;
    std::array<Figure, kFigures> figures_{};
    Phase phase_ = Phase::Idle;
    PLG_GRADE determined_{};
    std::mt19937 random_;
    float elapsed_ = 0;
    int walking_ = 0;           // carrier that walks in now
    bool openingDone_ = false;  // the opening ends in the frame after its last arrival
};

}  // namespace Brindle
