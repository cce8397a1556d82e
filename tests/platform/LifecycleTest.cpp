/*
 * Runs small scenes through a test engine and compares hook calls, fixed step counts and clock
 * readings with exact expectations. Recorder and a few smaller behaviours append "name:hook" lines
 * to a vector that the test owns, and tests clear it after their setup so that a comparison covers
 * one action or frame. The expectations separate what happens inside a call, such as OnEnable and
 * OnDisable, from what waits for Frame, such as Start, OnDestroy and freeing the object. The clock
 * tests set time scale and wall clock themselves, so the machine's speed doesn't matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "support/TestEngine.h"

namespace Brindle::Platform {
namespace {

using Testing::TestEngine;

// Records every hook, tagged with the object's name.
struct Recorder : Behaviour {
    // Borrowed from the test: the vector has to outlive the last hook call.
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    // Reads the name at the moment of the hook, so the object must still be there even in
    // OnDestroy.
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
    // No frame runs between these calls, so the five entries below show that the hooks fire inside
    // the calls. Switching the object off and on repeats OnEnable but not Awake.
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

namespace Brindle::Platform {
namespace {

// The recorder is attached to the root before "builder done" is logged, yet the root's Awake comes
// after that line: hooks are held back until the builder returns, so they find the whole tree in
// place.
TEST(Lifecycle, BuilderHooksRunAfterTheBuilderAndInactiveObjectsWaitForActivation) {
    std::vector<std::string> log;
    TestEngine engine;
    Resources::Get().RegisterTemplate("Test/Popup", [&](GameObject& root) {
        root.AddComponent<Recorder>(&log);
        log.push_back("builder done");
        GameObject* hidden = root.AddChild("Hidden");
        // Set inactive before the component is added, so the recorder's Awake waits for the first
        // activation instead of following the builder.
        hidden->SetActive(false);
        hidden->AddComponent<Recorder>(&log);
    });
    GameObject* popup = engine.Instantiate("Test/Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"builder done", "Popup:Awake", "Popup:OnEnable"}));
    log.clear();
    popup->FindChild("Hidden")->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Hidden:Awake", "Hidden:OnEnable"}));

    // A clone runs the same builder.
    log.clear();
    GameObject* clone = engine.Instantiate(*popup);
    EXPECT_EQ(clone->name(), "Popup(Clone)");
    EXPECT_NE(clone->FindChild("Hidden"), nullptr);
    EXPECT_EQ(log.front(), "builder done");
}

TEST(Lifecycle, MissingTemplateIsNullAndALogLine) {
    TestEngine engine;
    EXPECT_EQ(engine.Instantiate("UIPopup/NoSuchPopup"), nullptr);
    EXPECT_TRUE(Log::Contains("UIPopup/NoSuchPopup"));
}

TEST(Lifecycle, StartWaitsForEnableAndComesBeforeTheFirstUpdate) {
    std::vector<std::string> log;
    TestEngine engine;
    engine.clock().SetFixedDeltaTime(100);  // no fixed steps in the way
    GameObject* o = engine.CreateObject("A");
    auto* r = o->AddComponent<Recorder>(&log);
    // AddComponent has already run OnEnable, so this adds an OnDisable. Start then stays due
    // through both frames and is made up for after the behaviour is enabled again.
    r->SetEnabled(false);
    engine.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"A:Awake", "A:OnEnable", "A:OnDisable"}));
    log.clear();
    r->SetEnabled(true);
    engine.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}));
}

TEST(Lifecycle, ObjectsMadeDuringUpdateStartNextFrame) {
    std::vector<std::string> log;
    TestEngine engine;
    // Creates B from within Update, in the middle of a frame. B gets Awake and OnEnable at once,
    // but no Start, Update or LateUpdate until the next frame.
    struct Spawner : Behaviour {
        std::vector<std::string>* log;
        explicit Spawner(std::vector<std::string>* l) : log(l) {}
        void Update() override {
            if (!spawned) engine().CreateObject("B")->AddComponent<Recorder>(log);
            spawned = true;
        }
        bool spawned = false;
    };
    engine.clock().SetFixedDeltaTime(100);
    engine.CreateObject("S")->AddComponent<Spawner>(&log);
    engine.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"B:Awake", "B:OnEnable"}));
    log.clear();
    engine.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"B:Start", "B:Update", "B:LateUpdate"}));
}

TEST(Lifecycle, DestroyDisablesAtOnceAndFreesAtTheEndOfTheFrame) {
    std::vector<std::string> log;
    TestEngine engine;
    GameObject* parent = engine.CreateObject("P");
    parent->AddComponent<Recorder>(&log);
    GameObject* child = parent->AddChild("C");
    child->AddComponent<Recorder>(&log);
    // A Ref reads null as soon as its object is destroyed, whereas the raw pointer stays usable
    // until the frame ends; the checks after Destroy use both.
    Ref<GameObject> weakChild = child;
    engine.Frame();
    log.clear();
    // One call disables the whole subtree, parent before child, and the frame later runs OnDestroy
    // in the same order.
    Destroy(parent);
    EXPECT_FALSE(weakChild);           // handles read null at once
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(log, (std::vector<std::string>{"P:OnDisable", "C:OnDisable"}));
    EXPECT_EQ(engine.objectCount(), 2u);  // still allocated
    log.clear();
    engine.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"P:OnDestroy", "C:OnDestroy"}));
    EXPECT_EQ(engine.objectCount(), 0u);
}

// Behaviours with only some of the frame hooks, one enabled later, one made later and one
// destroyed: each hook reaches exactly the behaviours that have it, in creation order.
TEST(Lifecycle, FrameHooksReachTheBehavioursThatHaveThemInCreationOrder) {
    struct UpdateOnly : Behaviour {
        std::vector<std::string>* log;
        explicit UpdateOnly(std::vector<std::string>* l) : log(l) {}
        void Update() override { log->push_back(gameObject().name() + ":Update"); }
    };
    struct LateOnly : Behaviour {
        std::vector<std::string>* log;
        explicit LateOnly(std::vector<std::string>* l) : log(l) {}
        void LateUpdate() override { log->push_back(gameObject().name() + ":LateUpdate"); }
    };
    struct Quiet : Behaviour {};
    std::vector<std::string> log;
    TestEngine engine;
    GameObject* a = engine.CreateObject("A");
    a->AddComponent<UpdateOnly>(&log);
    engine.CreateObject("B")->AddComponent<Quiet>();
    engine.CreateObject("C")->AddComponent<LateOnly>(&log);
    auto* d = engine.CreateObject("D")->AddComponent<UpdateOnly>(&log);
    // D keeps its place by creation although it is off: once enabled it is listed after A and
    // before the later E.
    d->SetEnabled(false);
    const auto frame = [&] {
        log.clear();
        engine.Frame();
        return log;
    };
    using Log = std::vector<std::string>;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(), (Log{"A:Update", "C:LateUpdate"})) << "frame " << i;
    d->SetEnabled(true);
    // C was made before D, yet its LateUpdate comes last: the frame finishes the Updates before it
    // starts on LateUpdate.
    EXPECT_EQ(frame(), (Log{"A:Update", "D:Update", "C:LateUpdate"}));
    engine.CreateObject("E")->AddComponent<UpdateOnly>(&log);
    EXPECT_EQ(frame(), (Log{"A:Update", "D:Update", "E:Update", "C:LateUpdate"}));
    Destroy(a);
    // Checked twice: in the first frame A is destroyed but still allocated, in the second it has
    // been freed.
    EXPECT_EQ(frame(), (Log{"D:Update", "E:Update", "C:LateUpdate"}));
    EXPECT_EQ(frame(), (Log{"D:Update", "E:Update", "C:LateUpdate"}));
}

// Siblings, and an object together with its own child (the child first), destroyed in one frame:
// each gets its OnDestroy once, in the order destroyed, and the others keep their places.
TEST(Lifecycle, ObjectsDestroyedTogetherGoInTheOrderDestroyedAndTheRestKeepTheirPlaces) {
    std::vector<std::string> log;
    TestEngine engine;
    GameObject* root = engine.CreateObject("R");
    std::vector<GameObject*> items;
    for (int i = 0; i < 6; ++i) {
        items.push_back(root->AddChild("C" + std::to_string(i)));
        items.back()->AddComponent<Recorder>(&log);
    }
    GameObject* grandchild = items[2]->AddChild("G");
    grandchild->AddComponent<Recorder>(&log);
    engine.Frame();
    log.clear();
    // G goes before its own parent C2, so destroying C2 must not queue G again. The order is
    // neither that of creation nor that of the tree.
    for (GameObject* o : {grandchild, items[2], items[4], items[0]}) Destroy(o);
    log.clear();  // their OnDisables
    engine.Frame();
    std::erase_if(log, [](const std::string& entry) { return !entry.ends_with(":OnDestroy"); });
    EXPECT_EQ(log, (std::vector<std::string>{"G:OnDestroy", "C2:OnDestroy", "C4:OnDestroy", "C0:OnDestroy"}));
    std::vector<std::string> left;
    for (const auto& child : root->children()) left.push_back(child->name());
    EXPECT_EQ(left, (std::vector<std::string>{"C1", "C3", "C5"}));
    // Eight objects were made and four destroyed: R, C1, C3 and C5 remain.
    EXPECT_EQ(engine.objectCount(), 4u);
}

TEST(Lifecycle, BindCancelsCallbacksOfDestroyedOwners) {
    TestEngine engine;
    std::vector<std::string> log;
    auto* r = engine.CreateObject("A")->AddComponent<Recorder>(&log);
    int calls = 0;
    // The wrapper ties the callback to r's life: the first call counts, the one after Destroy does
    // not, and neither does the one after the object has been freed. So a caller may keep it
    // longer than its owner lives.
    auto cb = r->Bind([&] { ++calls; });
    cb();
    Destroy(&r->gameObject());
    cb();
    engine.Frame();
    cb();
    EXPECT_EQ(calls, 1);
}

// Fixed steps: accumulated scaled time, 0.02 s each.
struct FixedCase {
    float frameTime;
    float timeScale;
    int frames;
    int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, AccumulateScaledTime) {
    const FixedCase& c = GetParam();
    TestEngine engine(c.frameTime);
    engine.clock().SetTimeScale(c.timeScale);
    struct Counter : Behaviour {
        int n = 0;
        void FixedUpdate() override {
            ++n;
            // Inside a fixed step deltaTime reads the step length, not the frame's, so FixedUpdate
            // code can integrate with deltaTime.
            EXPECT_FLOAT_EQ(clock().deltaTime(), clock().fixedDeltaTime());
        }
    };
    auto* counter = engine.CreateObject("C")->AddComponent<Counter>();
    engine.RunFrames(c.frames);
    EXPECT_EQ(counter->n, c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, FixedSteps,
                         ::testing::Values(FixedCase{1.0f / 60, 1, 60, 50},   // 1 s at 60 fps
                                           FixedCase{0.02f, 1, 10, 10},       // one per frame
                                           FixedCase{0.05f, 1, 2, 5},         // 2 then 3 (0.1 s)
                                           FixedCase{1.0f / 60, 0.5f, 60, 25},
                                           FixedCase{1.0f / 60, 0, 60, 0},    // paused game time
                                           FixedCase{1.0f, 1, 1, 16}));       // capped to 1/3 s

// Ten frames of 0.1 s at half speed: scaled time reaches 0.5 s, unscaled and real time 1 s. The
// tolerances allow for float rounding.
TEST(Clock, TimeScaleAffectsScaledTimeOnly) {
    TestEngine engine(0.1f);
    engine.clock().SetTimeScale(0.5f);
    engine.RunFrames(10);
    const Clock& c = engine.clock();
    EXPECT_NEAR(c.time(), 0.5f, 1e-5);
    EXPECT_NEAR(c.deltaTime(), 0.05f, 1e-6);
    EXPECT_NEAR(c.unscaledTime(), 1.0f, 1e-5);
    EXPECT_NEAR(c.realtimeSinceStartup(), 1.0f, 1e-5);
    EXPECT_EQ(c.frameCount(), 10);
    EXPECT_NEAR(c.smoothDeltaTime(), 0.05f, 1e-6);
}

TEST(Clock, WallClockDateAndZone) {
    TestEngine engine;
    engine.wallClock().Set(DateTime{2026, 12, 31, 23, 59, 30, 0}.ToUnixMillis());
    // The offset is in minutes: 540 turns 23:59:30 UTC into 08:59:30 on the next day, and so into
    // the next year.
    engine.wallClock().SetZone(9 * 60, "KST");
    EXPECT_EQ(engine.clock().Now().ToIsoString(), "2027-01-01T08:59:30");
    EXPECT_EQ(engine.clock().UtcNow().ToIsoString(), "2026-12-31T23:59:30");
    engine.RunFor(31);
    EXPECT_EQ(engine.clock().UtcNow().ToIsoString(), "2027-01-01T00:00:01");
    EXPECT_EQ(engine.clock().UtcNow().DayOfWeek(), 5);  // a Friday
    engine.wallClock().Jump(3600);                      // the user moves the clock; game time does not
    EXPECT_EQ(engine.clock().UtcNow().hour, 1);
    EXPECT_LT(engine.clock().time(), 32);
}

}  // namespace
}  // namespace Brindle::Platform

namespace Brindle::Platform {
namespace {

// The shape of a popup opening: a scaled 0.3 s animation, touches off until it ends.
TEST(FrameDriver, RunForStepsWholeFramesAndCarriesTheRest) {
    struct Popup : Behaviour {
        bool blocksRaycasts = false;
        Routine Open() {
            blocksRaycasts = false;
            // Counts scaled time from StartRoutine, which runs Open up to here before the first
            // frame.
            co_await WaitForSeconds(0.3f);
            blocksRaycasts = true;
        }
    };
    TestEngine engine;
    auto* popup = engine.CreateObject("UISystemPopup")->AddComponent<Popup>();
    popup->StartRoutine("Open", popup->Open());
    // 0.29 s is 17.4 frames of 1/60 s: 17 run and 0.4 is carried. The next 0.02 s adds 1.2, which
    // makes 1.6, so one more frame runs and reaches 0.3 s.
    engine.RunFor(0.29f);
    EXPECT_EQ(engine.clock().frameCount(), 17);
    EXPECT_FALSE(popup->blocksRaycasts);
    engine.RunFor(0.02f);
    EXPECT_EQ(engine.clock().frameCount(), 18);
    EXPECT_TRUE(popup->blocksRaycasts);
}

}  // namespace
}  // namespace Brindle::Platform

namespace Brindle::Platform {
namespace {

TEST(Lifecycle, ExistingObjectsTouchedByABuilderGetTheirHooksAfterIt) {
    std::vector<std::string> log;
    TestEngine engine;
    GameObject* hud = engine.CreateObject("Hud");
    hud->AddComponent<Recorder>(&log);
    GameObject* old = engine.CreateObject("Old");
    old->AddComponent<Recorder>(&log);
    log.clear();
    engine.Build("Screen", [&](GameObject& root) {
        // The OnDisable hooks of this call and of the Destroy below queue up behind the builder
        // and behind the new root's own Awake and OnEnable, and then run in the order of the
        // calls.
        hud->SetActive(false);
        Destroy(old);
        root.AddComponent<Recorder>(&log);
        log.push_back("built");
    });
    EXPECT_EQ(log, (std::vector<std::string>{"built", "Screen:Awake", "Screen:OnEnable", "Hud:OnDisable", "Old:OnDisable"}));
}

}  // namespace
}  // namespace Brindle::Platform
