#pragma once
// The one clock of the client. Nothing outside the layer reads std::chrono.
//
//   auto& clock = Clock::Get();
//   clock.time();                  // scaled game time, seconds (advanced once per frame)
//   clock.deltaTime();             // scaled frame time (the fixed delta inside FixedUpdate)
//   clock.realtimeSinceStartup();  // real seconds since start-up, not affected by the time scale
//   clock.SetTimeScale(0.5f);
//   clock.Now();                   // the device's local date and time
//
// Tests run it on a VirtualTimeSource and a VirtualWallClock (TestEngine does that), so time
// moves only when frames are stepped; the desktop loop runs it on the system clocks.
#include <cstdint>
#include <memory>
#include <string>

namespace Brindle::Platform {

// A monotonic seconds counter.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual double Seconds() const = 0;
    // Frames stepped with Engine::Step(dt) advance a virtual source by dt; a real source ignores it.
    virtual void Advance(double /*seconds*/) {}
};

class SystemTimeSource final : public TimeSource {
public:
    SystemTimeSource();
    double Seconds() const override;
private:
    std::int64_t origin_;
};

class VirtualTimeSource final : public TimeSource {
public:
    double Seconds() const override { return now_; }
    void Advance(double seconds) override { now_ += seconds; }
private:
    double now_ = 0;
};

// Civil date and time (proleptic Gregorian), as the device shows it.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;

    // offsetMinutes: the local offset from UTC the value is expressed in.
    static DateTime FromUnixMillis(std::int64_t unixMillis, int offsetMinutes = 0);
    std::int64_t ToUnixMillis(int offsetMinutes = 0) const;
    DateTime AddSeconds(double seconds) const;
    int DayOfWeek() const;  // 0 = Sunday
    double SecondsSince(const DateTime& earlier) const;
    std::string ToIsoString() const;  // "2026-12-26T03:14:00"
    auto operator<=>(const DateTime&) const = default;
};

// The device's wall clock: the date can jump (the user sets the clock), unlike TimeSource.
class WallClockSource {
public:
    virtual ~WallClockSource() = default;
    virtual std::int64_t UnixMillis() const = 0;
    virtual int UtcOffsetMinutes() const = 0;
    virtual std::string TimeZoneName() const = 0;
    virtual void Advance(double /*seconds*/) {}
};

class SystemWallClock final : public WallClockSource {
public:
    std::int64_t UnixMillis() const override;
    int UtcOffsetMinutes() const override;
    std::string TimeZoneName() const override;
};

class VirtualWallClock final : public WallClockSource {
public:
    explicit VirtualWallClock(std::int64_t unixMillis = 1798761600000LL /* 2027-01-01 UTC */,
                              int offsetMinutes = 0, std::string zone = "UTC")
        : millis_(static_cast<double>(unixMillis)), offset_(offsetMinutes), zone_(std::move(zone)) {}
    std::int64_t UnixMillis() const override { return static_cast<std::int64_t>(millis_); }
    int UtcOffsetMinutes() const override { return offset_; }
    std::string TimeZoneName() const override { return zone_; }
    void Advance(double seconds) override { millis_ += seconds * 1000.0; }
    void Set(std::int64_t unixMillis) { millis_ = static_cast<double>(unixMillis); }
    void Jump(double seconds) { Advance(seconds); }  // the user moves the device clock
    void SetZone(int offsetMinutes, std::string zone) { offset_ = offsetMinutes; zone_ = std::move(zone); }
private:
    double millis_;  // fractions kept so that 60 fps frames do not drift
    int offset_;
    std::string zone_;
};

class Clock {
public:
    Clock();  // system sources
    Clock(std::unique_ptr<TimeSource> time, std::unique_ptr<WallClockSource> wall);
    ~Clock();

    // The clock of the running engine (a process-wide default when none runs).
    static Clock& Get();

    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float smoothDeltaTime() const { return smoothDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    float realtimeSinceStartup() const { return static_cast<float>(realtimeSinceStartupAsDouble()); }
    double realtimeSinceStartupAsDouble() const;
    int frameCount() const { return frameCount_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds) { if (seconds > 0) fixedDeltaTime_ = seconds; }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    double fixedTimeAsDouble() const { return fixedTime_; }
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds) { if (seconds > 0) maximumDeltaTime_ = seconds; }
    bool inFixedStep() const { return inFixedStep_; }

    DateTime Now() const;     // local date and time
    DateTime UtcNow() const;
    std::int64_t UnixMillisNow() const;
    int UtcOffsetMinutes() const;
    std::string TimeZoneName() const;

    TimeSource& timeSource() { return *source_; }
    WallClockSource& wallClock() { return *wall_; }

    // Driven by the engine's frame loop.
    void BeginFrame(float unscaledDelta);
    bool NextFixedStep();  // true while another fixed step is due this frame; advances fixedTime
    void EndFixedSteps() { inFixedStep_ = false; }
    void Install();        // make this the clock Get() returns
    void Uninstall();

private:
    std::unique_ptr<TimeSource> source_;
    std::unique_ptr<WallClockSource> wall_;
    double startup_ = 0;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, fixedAccumulator_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, smoothDeltaTime_ = 0;
    float timeScale_ = 1, fixedDeltaTime_ = 0.02f, maximumDeltaTime_ = 1.0f / 3.0f;
    int frameCount_ = 0;
    bool inFixedStep_ = false;
    Clock* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace Brindle::Platform
