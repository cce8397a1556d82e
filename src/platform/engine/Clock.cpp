/*
 * Turns a steady time source and a wall clock into the game's frame times and into civil dates.
 * Once per frame BeginFrame takes the real delta, caps and scales it and feeds an accumulator,
 * which NextFixedStep drains in fixed-size steps until it returns false. Dates take a separate
 * path: wall-clock milliseconds plus an offset are split by plain day arithmetic. Clock::Get reads
 * a process-wide pointer that Install sets and Uninstall puts back.
 */
#include "platform/engine/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Brindle::Platform {
namespace {

Clock* g_current = nullptr;

std::int64_t SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Days since 1970-01-01 of a civil date and back (Howard Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from 1 March, so a leap day falls at the end of a year. 1970-01-01 becomes
    // year 1969 with era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468
    // gives 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// Rounds down where plain division rounds toward zero: -1 ms divided by a day gives -1, not 0, so
// a time before 1970 lands on the day before with a rest that is not negative.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

SystemTimeSource::SystemTimeSource() : origin_(SteadyNanos()) {}
double SystemTimeSource::Seconds() const { return static_cast<double>(SteadyNanos() - origin_) / 1e9; }

std::int64_t SystemWallClock::UnixMillis() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int SystemWallClock::UtcOffsetMinutes() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC and is read on each call, so a daylight saving change
    // shows up: 19800 gives 330.
    return static_cast<int>(local.tm_gmtoff / 60);
}

std::string SystemWallClock::TimeZoneName() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_zone ? local.tm_zone : "UTC";
}

DateTime DateTime::FromUnixMillis(std::int64_t unixMillis, int offsetMinutes) {
    std::int64_t ms = unixMillis + static_cast<std::int64_t>(offsetMinutes) * 60000;
    std::int64_t days = FloorDiv(ms, 86400000);
    std::int64_t rest = ms - days * 86400000;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

std::int64_t DateTime::ToUnixMillis(int offsetMinutes) const {
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    std::int64_t ms = days * 86400000 + hour * 3600000LL + minute * 60000LL + second * 1000LL + millisecond;
    return ms - static_cast<std::int64_t>(offsetMinutes) * 60000;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Both conversions use offset 0, so a local value stays in its own offset; fractions below a
    // millisecond are cut off.
    return FromUnixMillis(ToUnixMillis() + static_cast<std::int64_t>(seconds * 1000.0));
}

int DateTime::DayOfWeek() const {
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Adding 11 puts day 0 on 4 and keeps the sum positive before 1970: day -1 gives (-1 + 11) % 7
    // = 3, a Wednesday.
    return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Meaningful only when both values are expressed in the same offset.
    return static_cast<double>(ToUnixMillis() - earlier.ToUnixMillis()) / 1000.0;
}

std::string DateTime::ToIsoString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

Clock::Clock() : Clock(std::make_unique<SystemTimeSource>(), std::make_unique<SystemWallClock>()) {}

Clock::Clock(std::unique_ptr<TimeSource> time, std::unique_ptr<WallClockSource> wall)
    : source_(std::move(time)), wall_(std::move(wall)) {
    // The source may have been running already, so real time since start-up is measured from this
    // reading.
    startup_ = source_->Seconds();
}

Clock::~Clock() { Uninstall(); }

Clock& Clock::Get() {
    if (g_current) return *g_current;
    static Clock fallback;
    return fallback;
}

void Clock::Install() {
    if (installed_) return;
    previous_ = g_current;
    g_current = this;
    installed_ = true;
}

void Clock::Uninstall() {
    if (!installed_) return;
    if (g_current == this) g_current = previous_;
    installed_ = false;
}

double Clock::realtimeSinceStartupAsDouble() const { return source_->Seconds() - startup_; }

void Clock::BeginFrame(float unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    // A long stall (a breakpoint, a slow load) must not replay seconds of game time at once.
    float capped = unscaledDelta > maximumDeltaTime_ ? maximumDeltaTime_ : unscaledDelta;
    // With a scale of 1, a stall of 2 s adds 2 s to the unscaled time but only a third of a second
    // to game time and to the fixed-step accumulator.
    deltaTime_ = capped * timeScale_;
    time_ += deltaTime_;
    // The first frame seeds the average; later frames move it a fifth of the way to the new delta.
    smoothDeltaTime_ = frameCount_ == 1 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2f;
    fixedAccumulator_ += deltaTime_;
}

bool Clock::NextFixedStep() {
    // A tiny tolerance keeps steps of exactly the fixed delta from slipping a frame by rounding.
    if (fixedAccumulator_ + 1e-7 < fixedDeltaTime_) {
        inFixedStep_ = false;
        return false;
    }
    // What is left stays for the next frame: a frame of 0.05 s gives two steps of 0.02 s and
    // carries 0.01 s. The tolerance above can take the rest just below zero, hence the clamp.
    fixedAccumulator_ -= fixedDeltaTime_;
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
    return true;
}

DateTime Clock::Now() const { return DateTime::FromUnixMillis(wall_->UnixMillis(), wall_->UtcOffsetMinutes()); }
DateTime Clock::UtcNow() const { return DateTime::FromUnixMillis(wall_->UnixMillis(), 0); }
std::int64_t Clock::UnixMillisNow() const { return wall_->UnixMillis(); }
int Clock::UtcOffsetMinutes() const { return wall_->UtcOffsetMinutes(); }
std::string Clock::TimeZoneName() const { return wall_->TimeZoneName(); }

}  // namespace Brindle::Platform
