/*
 * Works out a moving value from the clock on demand, so nothing has to be updated each frame.
 * Starting a run records its times and values; the getters compare the present time with them.
 * Delays, extensions and early ends only shift the recorded times.
 */
#include "data/Timer.h"

#include "data/MathDatas.h"
#include "data/PlatformBridge.h"

#include <algorithm>

namespace Brindle {

float Timer::Now() const { return isRealTime ? PlatformBridge::RealtimeSinceStartup() : PlatformBridge::GameTime(); }

void Timer::StartTime(float totalSec_, float totalMovingValue, float startValue_, bool isRealTime_) {
    totalSec = totalSec_;
    // Must be set before Now() is called, which picks the clock by this flag.
    isRealTime = isRealTime_;
    totalValue = totalMovingValue;
    startTime = Now();
    endTime = startTime + totalSec;
    startValue = startValue_;
    endValue = startValue_ + totalMovingValue;
}

Platform::Routine Timer::WaitTime(float totalSec_, float totalMovingValue, float startValue_) {
    // The end is tested before the first wait, so a run of zero seconds finishes without waiting a
    // frame.
    StartTime(totalSec_, totalMovingValue, startValue_, isRealTime);
    while (!IsEndTime()) co_await Platform::NextFrame();
}

void Timer::RestartTime(float totalSec_) {
    // Zero or less repeats the previous length.
    if (totalSec_ > 0) totalSec = totalSec_;
    startTime = Now();
    endTime = startTime + totalSec;
}

// Moves both ends, so the length stays: 4 s into a 10 s run, a delay of 1 s takes the rate from
// 0.4 to 0.3.
void Timer::SetDelay(float sec) {
    startTime += sec;
    endTime += sec;
}

// Keeps the start, so progress drops: 5 s into 10 s, 10 more take the rate from 0.5 to 0.25.
void Timer::TimeExtension(float extensionSec) {
    totalSec += extensionSec;
    endTime = startTime + totalSec;
}

void Timer::EndTime() { endTime = Now(); }

bool Timer::IsEndTime() const { return Now() >= endTime; }

float Timer::GetTimeRate() const {
    const float now = Now();
    if (now >= endTime) return 1.0f;
    // A run without length that has not ended yet (it was delayed) has not begun.
    if (totalSec <= 0) return 0.0f;
    return (now - startTime) / totalSec;
}

float Timer::GetElapsedSec() const {
    const float now = Now();
    // A finished run reads 0, not its full length.
    if (now >= endTime) return 0.0f;
    return now - startTime;
}

float Timer::GetLinearValue() const {
    const float now = Now();
    if (now >= endTime) return endValue;
    // The clamp holds the start value while a delay keeps startTime in the future.
    const float rate = totalSec > 0 ? std::clamp((now - startTime) / totalSec, 0.0f, 1.0f) : 0.0f;
    return startValue + (endValue - startValue) * rate;
}

float Timer::GetEaseInValue(float ease) const {
    const float now = Now();
    if (now >= endTime) return endValue;
    if (totalSec <= 0) return startValue;
    // The curve takes the change, not the end value.
    return MathDatas::easeIn(now - startTime, startValue, totalValue, ease, totalSec);
}

float Timer::GetEaseOutValue(float ease) const {
    const float now = Now();
    if (now >= endTime) return endValue;
    if (totalSec <= 0) return startValue;
    return MathDatas::easeOut(now - startTime, startValue, totalValue, ease, totalSec);
}

float Timer::GetEaseInOutValue(float ease) const {
    const float now = Now();
    if (now >= endTime) return endValue;
    if (totalSec <= 0) return startValue;
    return MathDatas::easeInOut(now - startTime, startValue, totalValue, ease, totalSec);
}

float Timer::GetEaseInBackValue(float ease) const {
    const float now = Now();
    if (now >= endTime) return endValue;
    if (totalSec <= 0) return startValue;
    return MathDatas::easeInBack(now - startTime, startValue, totalValue, ease, totalSec);
}

float Timer::GetEaseOutBackValue(float ease) const {
    const float now = Now();
    // Keeps a zero length out of the curve while a delay holds off the end.
    if (now >= endTime) return endValue;
    if (totalSec <= 0) return startValue;
    return MathDatas::easeOutBack(now - startTime, startValue, totalValue, ease, totalSec);
}

} // namespace Brindle
