#pragma once
// The rules of the milestone road apart from its widgets: where the gauge starts, how long a segment
// of its climb takes, which step the next segment aims at, and the gauge's geometry (one segment
// per step, each ending at its step's mark half a row above the step's row).
//
//   int start = MilestoneRoad::StartTrophy(steps, stored, GameData::milestoneRwdIdx);
//   auto t = MilestoneRoad::NextTarget(steps, p, e, GameData::milestoneRwdIdx);  // t.step: reached
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/MilestoneAssetData.h"

namespace Brindle::MilestoneRoad {

using Steps = std::vector<std::shared_ptr<const MilestoneAssetData>>;

// The stored key of the count last shown on the road.
std::string CrownCountKey(const std::string& userId);

// A server step index clamped into [-1, steps - 1].
int ClampStep(const Steps& steps, int index);

// The count the climb starts from: between the last rewarded step and the next one, else the last
// rewarded step's rating.
int StartTrophy(const Steps& steps, int stored, int rewardedIndex);

// The time of one segment at a climb from pre to now: base + base x (1 - (1 - d/100)^4).
float GaugeUpTime(float base, std::int64_t now, std::int64_t pre);

// The time of one segment when the climb spans the steps a to b: a fifth past five steps, half
// past two.
float SegmentTime(float gaugeUpTime, int a, int b);

// Index of the highest step whose rating is at most the count, -1 below all.
int StepIndex(const Steps& steps, std::int64_t trophy);

struct Target {
    bool found = false;  // false: nothing left to climb towards
    int value = 0;       // the count the segment ends at
    int step = -1;       // the step reached at its end, -1 when the segment stops short of it
};
// The next segment from p towards e: up to the first unrewarded step above p, or e when lower.
Target NextTarget(const Steps& steps, int p, int e, int rewardedIndex);

float EaseInOutCubic(float x);

struct GaugeData {
    float startTrophy = 0;
    float endTrophy = 0;
    float startGaugePosY = 0;  // height of the step's mark, where the segment ends
    float height = 0;
};
float MarkHeight(int step, float rowHeight);
std::vector<GaugeData> BuildGauge(const Steps& steps, float rowHeight);
// Height of the bar for a count.
float BarHeight(const std::vector<GaugeData>& segments, float count);

// A reached step not yet rewarded whose icons promote to a league.
bool CheckGradeUP(const Steps& steps, int reachedIndex, int rewardedIndex);

// The text after the first ':' of a reward string ("" without one) and the text before it.
std::string RewardKind(const std::string& reward);
std::string RewardValue(const std::string& reward);
bool IsRandomBooster(const std::string& reward);

}  // namespace Brindle::MilestoneRoad
