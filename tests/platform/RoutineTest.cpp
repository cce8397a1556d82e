#include <gtest/gtest.h>

#include <functional>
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
    f.host->StartRoutine("R", f.host->Steps("b", 5));
    f.host->log.clear();
    other->log.clear();
    f.engine.Frame();
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"Update", "q1", "b1", "LateUpdate"}));
    EXPECT_EQ(other->log, (std::vector<std::string>{"Update", "o1", "LateUpdate"}));
}

}  // namespace
}  // namespace Brindle::Platform
