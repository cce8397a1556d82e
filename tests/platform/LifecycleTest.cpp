#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

namespace Brindle::Platform {
namespace {

using Testing::TestEngine;

// Records every hook, tagged with the object's name.
struct Recorder : Behaviour {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void Note(const char* hook) { log->push_back(gameObject().name() + ":" + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
};

TEST(Lifecycle, HooksRunInEngineOrderOverAnObjectsLife) {
    std::vector<std::string> log;
    TestEngine engine(0.02f);  // one fixed step per frame
    GameObject* o = engine.CreateObject("A");
    o->AddComponent<Recorder>(&log);
    EXPECT_EQ(log, (std::vector<std::string>{"A:Awake", "A:OnEnable"}));
    log.clear();
    engine.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
    log.clear();
    o->SetActive(false);
    o->SetActive(true);
    engine.Pause(true);
    engine.Pause(false);
    Destroy(o);
    EXPECT_EQ(log, (std::vector<std::string>{"A:OnDisable", "A:OnEnable", "A:Pause", "A:Resume", "A:OnDisable"}));
    log.clear();
    engine.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:OnDestroy"}));
    EXPECT_EQ(engine.objectCount(), 0u);
}

}  // namespace
}  // namespace Brindle::Platform
