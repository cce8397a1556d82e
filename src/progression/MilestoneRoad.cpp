/*
 * Works out the climb and the geometry of the milestone road from the step list alone, keeping no
 * state between calls. The searches rely on ratings that rise with the index. BuildGauge turns the
 * steps into segments once, and BarHeight then walks them for any count. An index of -1 stands for
 * "no step" throughout.
 */
#include "progression/MilestoneRoad.h"

#include <algorithm>
#include <cmath>

namespace Brindle::MilestoneRoad {

namespace {

// Neither the index nor the entry is checked, so callers have to stay within 0 and Count - 1.
int Rating(const Steps& steps, int i) { return steps[static_cast<std::size_t>(i)]->rating; }
int Count(const Steps& steps) { return static_cast<int>(steps.size()); }

}  // namespace

std::string CrownCountKey(const std::string& userId) { return userId + "CROWN_COUNT"; }

// An empty list makes both bounds -1, which is still a valid range and gives -1.
int ClampStep(const Steps& steps, int index) { return std::clamp(index, -1, Count(steps) - 1); }

// With ratings 100, 200, 300 and step 0 rewarded, a stored 150 stays 150, while 50 and 250 both
// give 100. With no step rewarded, a stored count above 100 restarts at 0. The empty check has to
// come first, since the -1 case reads step 0.
int StartTrophy(const Steps& steps, int stored, int rewardedIndex) {
    if (steps.empty()) return stored;
    const int r = ClampStep(steps, rewardedIndex);
    int start = stored;
    if (start == 0 && r > 0) start = Rating(steps, r);
    if (r == -1) return Rating(steps, 0) < start ? 0 : start;
    if (start < Rating(steps, r)) return Rating(steps, r);
    if (r == Count(steps) - 1) return Rating(steps, r);
    if (start > Rating(steps, r + 1)) return Rating(steps, r);
    return start;
}

float GaugeUpTime(float base, std::int64_t now, std::int64_t pre) {
    // The gain is capped at 100, where the time reaches twice the base; a gain of 50 gives 1.9375
    // times the base.
    const auto d = static_cast<float>(std::min<std::int64_t>(100, now - pre));
    return base + base * (1.0f - std::pow(1.0f - d / 100.0f, 4.0f));
}

float SegmentTime(float gaugeUpTime, int a, int b) {
    // A span of 6 steps gives a fifth, 3 to 5 give half, and up to 2 the full time.
    if (b - a > 5) return gaugeUpTime / 5;
    if (b - a > 2) return gaugeUpTime * 0.5f;
    return gaugeUpTime;
}

int StepIndex(const Steps& steps, std::int64_t trophy) {
    for (int i = Count(steps) - 1; i >= 0; --i)
        if (Rating(steps, i) <= trophy) return i;
    return -1;
}

// With ratings 100, 200, 300, none rewarded and e = 250, a climb from 0 aims at 100, then 200,
// then 250 with step -1.
Target NextTarget(const Steps& steps, int p, int e, int rewardedIndex) {
    for (int i = 0; i < Count(steps); ++i) {
        if (p >= Rating(steps, i) || rewardedIndex >= i) continue;
        if (e < Rating(steps, i)) return {true, e, -1};
        return {true, Rating(steps, i), i};
    }
    return {};
}

// Both halves meet at 0.5: 0.25 gives 0.0625 and 0.75 gives 0.9375.
float EaseInOutCubic(float x) {
    if (x < 0.5f) return 4 * x * x * x;
    const float t = 2 - 2 * x;
    return 1 - t * t * t / 2;
}

float MarkHeight(int step, float rowHeight) { return rowHeight / 2 + static_cast<float>(step + 1) * rowHeight; }

std::vector<GaugeData> BuildGauge(const Steps& steps, float rowHeight) {
    std::vector<GaugeData> out;
    out.reserve(steps.size());
    for (int k = 0; k < Count(steps); ++k) {
        GaugeData g;
        g.startTrophy = k == 0 ? 0.0f : static_cast<float>(Rating(steps, k - 1));
        g.endTrophy = static_cast<float>(Rating(steps, k));
        g.startGaugePosY = MarkHeight(k, rowHeight);
        // The first segment starts at the bottom and is one and a half rows tall; the others are
        // one row.
        g.height = g.startGaugePosY - (k == 0 ? 0.0f : MarkHeight(k - 1, rowHeight));
        out.push_back(g);
    }
    return out;
}

float BarHeight(const std::vector<GaugeData>& segments, float count) {
    float y = 0;
    for (const GaugeData& g : segments) {
        if (count >= g.endTrophy) {
            y = g.startGaugePosY;
        } else {
            // For ratings 100 and 200 and rows of 100, a count of 150 gives 150 + 50 / 100 * 100 =
            // 200. The divisor is positive here, because the count lies strictly between both
            // ends.
            if (count > g.startTrophy) y += (count - g.startTrophy) / (g.endTrophy - g.startTrophy) * g.height;
            break;
        }
    }
    return y;
}

bool CheckGradeUP(const Steps& steps, int reachedIndex, int rewardedIndex) {
    if (reachedIndex == -1 || reachedIndex == rewardedIndex) return false;
    // Matches by the step's id, not its position in the list.
    for (const auto& s : steps)
        if (s->id == reachedIndex)
            return s->left_icon.find("LEAGUE") != std::string::npos ||
                   s->right_icon.find("LEAGUE") != std::string::npos;
    return false;
}

// Without a colon, find gives npos and the whole string is the kind.
std::string RewardKind(const std::string& reward) { return reward.substr(0, reward.find(':')); }

std::string RewardValue(const std::string& reward) {
    const auto colon = reward.find(':');
    return colon == std::string::npos ? std::string() : reward.substr(colon + 1);
}

bool IsRandomBooster(const std::string& reward) {
    return reward.find("BOOSTER:N") != std::string::npos || reward.find("BOOSTER:R") != std::string::npos ||
           reward.find("BOOSTER:SR") != std::string::npos;
}

}  // namespace Brindle::MilestoneRoad
