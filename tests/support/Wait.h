#pragma once
// Waiting in tests: a condition, never a fixed sleep.
//
// On the client, frames are stepped until the condition holds, bounded in game (virtual) time: the
// client's own timers and animations take the same game time on any machine. Beside it runs a
// generous real-time safety bound, for a machine loaded twice over: it ends only a wait whose frames
// stop moving the clock or whose other thread never answers. While the client waits for another
// thread (an HTTP transfer, a device service: Platform::OutsideWork) the clock runs no faster than
// real time, as on a device, so a client timer never outruns an answer on its way. On another thread only (a stand-in's record, a child process), the wait is in real time.
//
//   ASSERT_TRUE(engine.StepUntil([] { return Lobby::instance; }));            // 60 s of game time
//   ASSERT_TRUE(StepUntil(step, clock, ready, {5, "the reward closes"}));      // a fixture's own step
//   ASSERT_TRUE(WaitReal([&] { return peer.Count(id) == 1; }, "the surrender"));
//
// An unmet wait says what it waited for, which bound ended it and how far it got, in the assertion's
// message and on the error stream (for waits inside a fixture's helpers).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "support/WaitBounds.h"

namespace Brindle::Platform {
class Engine;
}

namespace Brindle::Testing {

// What a wait came to: true when the condition held; in an assertion, its message says why not.
class Waited {
public:
    static Waited Met() { return Waited(true, {}); }
    static Waited Unmet(std::string why) { return Waited(false, std::move(why)); }
    operator bool() const { return met_; }  // NOLINT: used as the bool it was
    operator ::testing::AssertionResult() const {  // NOLINT
        return met_ ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << why_;
    }
    const std::string& why() const { return why_; }

private:
    Waited(bool met, std::string why) : met_(met), why_(std::move(why)) {}
    bool met_;
    std::string why_;
};

// A wait on the client: the game time the condition may take, what it is (for the failure), and the
// real-time safety bound. A wait on another process or on a server's own pace (RealTime) steps
// frames no faster than real time, as a device would, and is bounded in real time only.
struct Within {
    Within(float seconds = 60, std::string what = {}) : gameSeconds(seconds), what(std::move(what)) {}  // NOLINT
    Within(const char* what) : what(what) {}                                                          // NOLINT
    static Within RealTime(std::chrono::milliseconds bound = kRealWaitBound, std::string what = {});

    float gameSeconds = 60;
    std::string what;
    std::chrono::milliseconds real = kRealSafetyBound;
    bool realTime = false;
};

// Steps (one frame each call, or a fixture's frame with what it owes the servers), at least once,
// until the condition holds; `gameTime` reads the clock the bound is in.
Waited StepUntil(const std::function<void()>& step, const std::function<double()>& gameTime,
                 const std::function<bool()>& condition, const Within& within);
// The same with frames of the engine of the given length.
Waited StepUntil(Platform::Engine& engine, float frameTime, const std::function<bool()>& condition,
                 const Within& within);

// Polls until the condition holds or the deadline passes: at once for a while (an answer on its
// way is usually there within microseconds), then in short naps that leave the processor to the
// threads being waited for.
inline bool PollUntil(const std::function<bool()>& condition, std::chrono::steady_clock::time_point deadline) {
    const auto eager = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
    while (!condition()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        if (now < eager) std::this_thread::yield();
        else std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

// Another thread's work: until the condition holds, at most the bound in real time.
inline Waited WaitReal(const std::function<bool()>& condition, const std::string& what = {},
                       std::chrono::milliseconds bound = kRealWaitBound) {
    if (PollUntil(condition, std::chrono::steady_clock::now() + bound)) return Waited::Met();
    return Waited::Unmet((what.empty() ? std::string("the condition") : what) + " did not come within " +
                         std::to_string(bound.count()) + " ms of real time");
}
inline Waited WaitReal(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    return WaitReal(condition, {}, bound);
}

}  // namespace Brindle::Testing
