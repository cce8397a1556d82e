#pragma once

#include "platform/engine/Routine.h"

namespace Brindle {

// A value that runs from a start value to an end value over a number of seconds, read back linearly
// or through an easing curve. It runs on the game clock (scaled time at the start of the frame) or,
// when asked, on the real clock since start-up. Every read takes the clock afresh.
class Timer {
public:
    float startTime = 0;
    float endTime = 0;
    float totalSec = 0;
    float startValue = 0;
    float endValue = 0;
    float totalValue = 0;
    bool isRealTime = false;

    void StartTime(float totalSec, float totalMovingValue, float startValue, bool isRealTime);
    // A routine for a behaviour to start or await: starts the run on the chosen clock (isRealTime
    // keeps its value) and ends in the first frame in which the run has ended.
    Platform::Routine WaitTime(float totalSec, float totalMovingValue, float startValue);
    void RestartTime(float totalSec);
    void SetDelay(float sec);
    void TimeExtension(float extensionSec);
    void EndTime();

    bool IsEndTime() const;
    float GetTimeRate() const;
    float GetElapsedSec() const;
    float GetLinearValue() const;
    float GetEaseInValue(float ease) const;
    float GetEaseOutValue(float ease) const;
    float GetEaseInOutValue(float ease) const;
    float GetEaseInBackValue(float ease) const;
    float GetEaseOutBackValue(float ease) const;

    float GetStartTime() const { return startTime; }
    float GetEndTime() const { return endTime; }
    float GetTotalSec() const { return totalSec; }

private:
    float Now() const;
};

} // namespace Brindle
