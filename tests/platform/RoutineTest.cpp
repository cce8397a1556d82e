/*
 * Checks when coroutines started on a behaviour run, wait and end, by the order of the lines they
 * write. Host logs its own Update and LateUpdate next to the steps of its routines, so a
 * comparison shows at which point of the frame a routine resumed. Starting runs the body up to its
 * first suspension inside the call; after that Frame moves it on. The later tests stop, restart,
 * nest and break routines while they run, and check which lines are absent as well as which are
 * there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

namespace Brindle::Platform {
namespace {

using Testing::TestEngine;

struct Host : Behaviour {
    std::vector<std::string> log;
    std::function<void(Host&)> onUpdate, onLateUpdate;
    void Update() override {
        log.push_back("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        log.push_back("LateUpdate");
        if (onLateUpdate) onLateUpdate(*this);
    }

    // Logs one entry per step and then the tag with "end": Steps("r", 2) gives r0 at the start, r1
    // in the first frame and rend in the second. The tag is taken by value because the coroutine
    // keeps its parameters across suspensions, when the caller's string may be gone.
    Routine Steps(std::string tag, int steps) {
        for (int i = 0; i < steps; ++i) {
            log.push_back(tag + std::to_string(i));
            co_await NextFrame();
        }
        log.push_back(tag + "end");
    }
};

struct Fixture {
    TestEngine engine;
    GameObject* object = engine.CreateObject("Host");
    Host* host = object->AddComponent<Host>();
};

TEST(Routine, FirstStepRunsInsideStartAndLaterStepsOnePerFrame) {
    Fixture f;
    f.engine.Frame();  // Start has run; log now holds one Update and LateUpdate
    f.host->log.clear();
    RoutineHandle h = f.host->StartRoutine("R", f.host->Steps("r", 2));
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"r0"}));
    EXPECT_TRUE(h.running());
    // The routine resumes between Update and LateUpdate.
    f.engine.Frame();
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"r0", "Update", "r1", "LateUpdate"}));
    f.engine.Frame();
    EXPECT_FALSE(h.running());
    EXPECT_EQ(f.host->log.back(), "LateUpdate");
    EXPECT_EQ(f.host->log[f.host->log.size() - 2], "rend");
}

TEST(Routine, StartByNameStopsTheRunningOneOfThatNameOnly) {
    Fixture f;
    Host* other = f.engine.CreateObject("Other")->AddComponent<Host>();
    f.host->StartRoutine("R", f.host->Steps("a", 5));
    other->StartRoutine("R", other->Steps("o", 5));
    f.host->StartRoutine("Q", f.host->Steps("q", 5));
    // Names belong to one behaviour: this second "R" ends the host's first one and leaves the
    // other object's "R" alone. It also goes to the back of the line, which is why q1 precedes b1.
    f.host->StartRoutine("R", f.host->Steps("b", 5));
    f.host->log.clear();
    other->log.clear();
    f.engine.Frame();
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"Update", "q1", "b1", "LateUpdate"}));
    EXPECT_EQ(other->log, (std::vector<std::string>{"Update", "o1", "LateUpdate"}));
}

}  // namespace
}  // namespace Brindle::Platform

namespace Brindle::Platform {
namespace {

// One row per wait: how many frames after the start the routine resumes, at 60 fps.
struct WaitCase {
    const char* name;
    // Takes the flag by reference so that the WaitUntil and WaitWhile rows can watch it change
    // while they wait.
    std::function<WaitAwaiter(bool& flag)> wait;
    float timeScale;
    int setFlagAtFrame;  // -1: never
    int resumesAtFrame;  // 1 = the first frame after the start
};

class Waits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(Waits, ResumeInTheExpectedFrame) {
    const WaitCase& c = GetParam();
    TestEngine engine;
    engine.clock().SetTimeScale(c.timeScale);
    auto* host = engine.CreateObject("Host")->AddComponent<Host>();
    bool flag = false;
    int resumedAt = -1;
    int frame = 0;
    // Has to stay a named local: the coroutine reads its captures from the lambda object, which
    // must live until the routine ends.
    auto body = [&]() -> Routine {
        co_await c.wait(flag);
        resumedAt = frame;
    };
    host->StartRoutine("W", body());
    // The limit stops a wait that does not end; resumedAt is then still -1 and the check fails.
    for (frame = 1; frame <= 40 && resumedAt < 0; ++frame) {
        // Set before the frame runs, so a waiting condition sees it in that same frame: set at 4,
        // resumed at 4.
        if (frame == c.setFlagAtFrame) flag = true;
        engine.Frame();
    }
    EXPECT_EQ(resumedAt, c.resumesAtFrame);
}

// Frames last 1/60 s: 0.1 s takes 6 of them, or 12 at half speed, where a frame adds 1/120 s. A
// real-time wait ignores the scale, so 0.05 s takes 3 frames even at scale 0. The fixed step comes
// in frame 2, as 1/60 s is less than 0.02 s and 2/60 s is more.
INSTANTIATE_TEST_SUITE_P(
    Routine, Waits,
    ::testing::Values(
        WaitCase{"NextFrame", [](bool&) { return NextFrame(); }, 1, -1, 1},
        WaitCase{"ZeroSeconds", [](bool&) { return WaitForSeconds(0); }, 1, -1, 1},
        WaitCase{"TenthSecond", [](bool&) { return WaitForSeconds(0.1f); }, 1, -1, 6},
        WaitCase{"TenthSecondAtHalfSpeed", [](bool&) { return WaitForSeconds(0.1f); }, 0.5f, -1, 12},
        WaitCase{"RealTenthSecondAtHalfSpeed", [](bool&) { return WaitForSecondsRealtime(0.1f); }, 0.5f, -1, 6},
        WaitCase{"RealTimeWhilePaused", [](bool&) { return WaitForSecondsRealtime(0.05f); }, 0, -1, 3},
        WaitCase{"Until", [](bool& f) { return WaitUntil([&f] { return f; }); }, 1, 4, 4},
        WaitCase{"While", [](bool& f) { return WaitWhile([&f] { return !f; }); }, 1, 2, 2},
        WaitCase{"FixedStep", [](bool&) { return WaitForFixedUpdate(); }, 1, -1, 2},  // 0.02 s steps
        WaitCase{"EndOfFrame", [](bool&) { return WaitForEndOfFrame(); }, 1, -1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routine, EndOfFrameRunsAfterLateUpdateAndBeforeTheObjectIsFreed) {
    TestEngine engine;
    auto* host = engine.CreateObject("Host")->AddComponent<Host>();
    engine.Frame();
    host->log.clear();
    // Captures nothing and takes the host as a parameter, which is copied into the coroutine; so
    // the routine doesn't depend on the lambda object.
    auto body = [](Host* h) -> Routine {
        co_await WaitForEndOfFrame();
        h->log.push_back("end");
        co_await WaitForEndOfFrame();  // from the end of a frame: the end of the next one
        h->log.push_back("end2");
    };
    host->onUpdate = [&](Host& h) {
        // The size is 1 just in the first Update after the clear, so the routine isn't started
        // again later.
        if (!h.IsRoutineRunning("E") && h.log.size() == 1) h.StartRoutine("E", body(&h));
    };
    engine.Frame();
    EXPECT_EQ(host->log, (std::vector<std::string>{"Update", "LateUpdate", "end"}));
    engine.Frame();
    EXPECT_EQ(host->log.back(), "end2");
}

TEST(Routine, DeactivationStopsAndAStartOnAnInactiveObjectDoesNothing) {
    TestEngine engine;
    GameObject* parent = engine.CreateObject("Parent");
    auto* host = parent->AddChild("Child")->AddComponent<Host>();
    host->StartRoutine("R", host->Steps("r", 10));
    host->StartRoutine(host->Steps("u", 10));
    EXPECT_EQ(host->runningRoutineCount(), 2);
    // Deactivating the parent takes the child out of the active hierarchy too, and that ends its
    // routines, named or not.
    parent->SetActive(false);
    EXPECT_EQ(host->runningRoutineCount(), 0);
    host->log.clear();
    RoutineHandle h = host->StartRoutine("R", host->Steps("x", 3));
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(host->log.empty());  // not even the first step
    parent->SetActive(true);
    engine.RunFrames(3);
    for (const auto& line : host->log) EXPECT_TRUE(line == "Update" || line == "LateUpdate") << line;
}

TEST(Routine, DisablingTheBehaviourAloneKeepsItsRoutinesRunning) {
    TestEngine engine;
    auto* host = engine.CreateObject("Host")->AddComponent<Host>();
    host->StartRoutine("R", host->Steps("r", 3));
    // Unlike deactivating the object, this stops just Update and LateUpdate, so the routine's last
    // entry is also the log's last.
    host->SetEnabled(false);
    engine.RunFrames(3);
    EXPECT_EQ(host->log.back(), "rend");
}

TEST(Routine, StopByHandleByNameAndAll) {
    TestEngine engine;
    auto* host = engine.CreateObject("Host")->AddComponent<Host>();
    RoutineHandle a = host->StartRoutine(host->Steps("a", 5));
    RoutineHandle b = host->StartRoutine("B", host->Steps("b", 5));
    RoutineHandle c = host->StartRoutine("C", host->Steps("c", 5));
    host->StopRoutine(a);
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
    host->StopRoutine("B");
    EXPECT_FALSE(b.running());
    EXPECT_TRUE(c.running());
    host->StopAllRoutines();
    EXPECT_FALSE(c.running());
    host->log.clear();
    engine.Frame();
    EXPECT_EQ(host->log, (std::vector<std::string>{"Update", "LateUpdate"}));
}

TEST(Routine, NestedRoutineRunsAtOnceAndItsCallerResumesWhenItEnds) {
    TestEngine engine;
    auto* host = engine.CreateObject("Host")->AddComponent<Host>();
    auto outer = [](Host* h) -> Routine {
        h->log.push_back("outer");
        // Runs in0 at once, within the start of the outer routine. In the second frame "inend" and
        // "after" come one behind the other, with no frame lost on the way back.
        co_await h->Steps("in", 2);
        h->log.push_back("after");
    };
    host->StartRoutine("O", outer(host));
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer", "in0"}));
    engine.RunFrames(2);
    EXPECT_EQ(host->log[host->log.size() - 3], "inend");
    EXPECT_EQ(host->log[host->log.size() - 2], "after");
    EXPECT_FALSE(host->IsRoutineRunning("O"));
}

TEST(Routine, WaitingForAnotherRoutine) {
    TestEngine engine;
    auto* host = engine.CreateObject("Host")->AddComponent<Host>();
    RoutineHandle worker = host->StartRoutine("W", host->Steps("w", 3));
    auto waiter = [](Host* h, RoutineHandle other) -> Routine {
        // A handle can be awaited as well; unlike awaiting a Routine, this starts nothing but
        // waits for one already under way.
        co_await other;
        h->log.push_back("joined");
    };
    host->StartRoutine("J", waiter(host, worker));
    engine.RunFrames(3);
    EXPECT_EQ(host->log.back(), "LateUpdate");
    auto it = std::find(host->log.begin(), host->log.end(), "joined");
    ASSERT_NE(it, host->log.end());
    EXPECT_EQ(*(it - 1), "wend");  // the worker ends in frame 3; the waiter sees it there
}

// Re-entrancy: steps that start, restart or stop routines, or destroy their own object.
TEST(Routine, ARoutineThatRestartsItselfByNameEndsAtItsNextSuspension) {
    TestEngine engine;
    auto* host = engine.CreateObject("Host")->AddComponent<Host>();
    int generations = 0;
    std::function<Routine()> make;
    // Assigned to a std::function declared beforehand so that the body can call make() again.
    make = [&]() -> Routine {
        int me = ++generations;
        host->log.push_back("gen" + std::to_string(me));
        co_await NextFrame();
        // Replaces the routine that is executing this very line. The first generation restarts in
        // frame 1 and the second in frame 2; the third does not, so it alone gets past the next
        // wait and logs never3.
        if (me < 3) host->StartRoutine("R", make());
        host->log.push_back("tail" + std::to_string(me));  // still runs: the stop waits for a suspension
        co_await NextFrame();
        host->log.push_back("never" + std::to_string(me));
    };
    host->StartRoutine("R", make());
    engine.RunFrames(4);
    std::vector<std::string> steps;
    for (auto& l : host->log)
        if (l != "Update" && l != "LateUpdate") steps.push_back(l);
    EXPECT_EQ(steps, (std::vector<std::string>{"gen1", "gen2", "tail1", "gen3", "tail2", "tail3", "never3"}));
}

TEST(Routine, FirstStepThatStartsAndStopsOthersIsSafe) {
    TestEngine engine;
    auto* host = engine.CreateObject("Host")->AddComponent<Host>();
    host->StartRoutine("Victim", host->Steps("v", 5));
    auto starter = [](Host* h) -> Routine {
        h->StopRoutine("Victim");
        // The child logs c0 right here, inside the starter's first step, and is then stopped
        // before it can log cend.
        h->StartRoutine("Child", h->Steps("c", 1));
        h->StopAllRoutines();  // stops itself too, at its first suspension
        h->log.push_back("starter");
        co_await NextFrame();
        h->log.push_back("never");
    };
    host->StartRoutine("S", starter(host));
    engine.RunFrames(2);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "never"), 0);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "cend"), 0);
    EXPECT_EQ(host->runningRoutineCount(), 0);
}

TEST(Routine, AnObjectDestroyedInsideItsOwnRoutine) {
    TestEngine engine;
    GameObject* o = engine.CreateObject("Host");
    auto* host = o->AddComponent<Host>();
    bool after = false, resumedLater = false;
    auto body = [&](Host* h) -> Routine {
        co_await NextFrame();
        Destroy(&h->gameObject());
        after = true;  // the step finishes; the object is still there until the end of the frame
        EXPECT_FALSE(h->gameObject().activeInHierarchy());
        co_await NextFrame();
        resumedLater = true;
    };
    Ref<Host> weak = host;
    host->StartRoutine("D", body(host));
    engine.RunFrames(3);
    EXPECT_TRUE(after);
    EXPECT_FALSE(resumedLater);
    EXPECT_FALSE(weak);
    EXPECT_EQ(engine.objectCount(), 0u);
    // The suspended coroutine is dropped along with its object, so nothing is left to resume on a
    // freed host.
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST(Routine, AnExceptionEndsOnlyThatRoutineWithALogLine) {
    TestEngine engine;
    auto* host = engine.CreateObject("Host")->AddComponent<Host>();
    auto bad = [](Host* h) -> Routine {
        co_await NextFrame();
        throw std::runtime_error("bad data");
        h->log.push_back("never");
    };
    auto outer = [&](Host* h) -> Routine {
        // The exception ends the awaiting routine too, so the line below isn't reached; Y runs on
        // the same host and carries on.
        co_await bad(h);
        h->log.push_back("caller continued");
    };
    host->StartRoutine("X", outer(host));
    host->StartRoutine("Y", host->Steps("y", 2));
    engine.RunFrames(3);
    EXPECT_TRUE(Log::Contains("bad data"));
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "caller continued"), 0);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "yend"), 1);
}

}  // namespace
}  // namespace Brindle::Platform

namespace Brindle::Platform {
namespace {

TEST(Routine, StoppingTheOuterRoutineEndsTheNestedOneToo) {
    TestEngine engine;
    auto* host = engine.CreateObject("Host")->AddComponent<Host>();
    struct Probe {
        int* destroyed;
        // Counts how often the coroutine's local is destroyed, which tells a frame that was really
        // destroyed from one that is merely no longer resumed.
        ~Probe() { ++*destroyed; }
    };
    int destroyed = 0;
    auto inner = [](Host* h, int* d) -> Routine {
        Probe p{d};
        for (;;) {
            h->log.push_back("inner");
            // 0.05 s is 3 frames, so ten further frames without an entry show that the loop has
            // stopped.
            co_await WaitForSeconds(0.05f);
        }
    };
    auto outer = [&](Host* h) -> Routine {
        co_await inner(h, &destroyed);
        h->log.push_back("never");
    };
    host->StartRoutine("Outer", outer(host));
    engine.RunFrames(10);
    host->StopRoutine("Outer");
    // Read before another frame runs: the clean-up happens inside StopRoutine.
    EXPECT_EQ(destroyed, 1);  // the nested frame was destroyed with its locals
    host->log.clear();
    engine.RunFrames(10);
    for (const auto& l : host->log) EXPECT_NE(l, "inner");
}

}  // namespace
}  // namespace Brindle::Platform
