#include "support/Wait.h"

#include <cstdio>
#include <limits>
#include <sstream>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/io/OutsideWork.h"

namespace Brindle::Testing {

namespace {

using RealClock = std::chrono::steady_clock;

double SecondsSince(RealClock::time_point start) {
    return std::chrono::duration<double>(RealClock::now() - start).count();
}

}  // namespace

Within Within::RealTime(std::chrono::milliseconds bound, std::string what) {
    Within within(std::numeric_limits<float>::infinity(), std::move(what));
    within.real = bound;
    within.realTime = true;
    return within;
}

Waited StepUntil(const std::function<void()>& step, const std::function<double()>& gameTime,
                 const std::function<bool()>& condition, const Within& within) {
    const auto realStart = RealClock::now();
    const double gameStart = gameTime();
    long frames = 0;
    // A frame first, always: what the last action set off is taken and drawn before the condition
    // is asked (right after a scene load, its objects have not started yet).
    for (;;) {
        const auto frameStart = RealClock::now();
        const double before = gameTime();
        step();
        ++frames;
        // Real-time pace, or an answer on its way from another thread (an HTTP transfer, a device
        // service): the frame takes at least its own length in real time (the answer ends the wait
        // for it). The condition is not polled meanwhile: it may act (a click) and is asked once a
        // frame.
        const auto end = frameStart + std::chrono::duration_cast<RealClock::duration>(
                                          std::chrono::duration<double>(gameTime() - before));
        if (within.realTime) std::this_thread::sleep_until(end);
        else if (Platform::OutsideWork::UnderWay() > 0)
            PollUntil([] { return Platform::OutsideWork::UnderWay() == 0; }, end);

        if (condition()) return Waited::Met();
        const double game = gameTime() - gameStart;
        const bool outOfGameTime = game >= within.gameSeconds;
        if (outOfGameTime || RealClock::now() - realStart >= within.real) {
            std::ostringstream why;
            why << (within.what.empty() ? std::string("the condition") : within.what) << " did not come within ";
            if (outOfGameTime) why << "its bound of " << within.gameSeconds << " s of game time";
            else if (within.realTime) why << "its bound of " << within.real.count() / 1000.0 << " s of real time";
            else why << "the real-time safety bound";
            why << " (" << frames << " frames, " << game << " s of game time, " << SecondsSince(realStart) << " s real)";
            // Also said here: a fixture's helper may turn the result into a bare false.
            std::fprintf(stderr, "wait unmet: %s\n", why.str().c_str());
            return Waited::Unmet(why.str());
        }
    }
}

Waited StepUntil(Platform::Engine& engine, float frameTime, const std::function<bool()>& condition,
                 const Within& within) {
    return StepUntil([&] { engine.Step(frameTime); }, [&] { return static_cast<double>(engine.clock().unscaledTime()); },
                     condition, within);
}

}  // namespace Brindle::Testing
