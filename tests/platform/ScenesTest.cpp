/*
 * Steps a test engine frame by frame to check when scene loads land and what the back key's stack
 * does. The Scenes fixture registers two scene builders that count their runs, then loads the
 * title, so its tests start with the title active and the start-up objects in place. The back-key
 * tests build an engine of their own with a lone AndroidBackKey object and compare its list after
 * the calls. Both groups reach components through static instance pointers, so the objects must be
 * created before a pointer is used.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/SceneManager.h"
#include "support/TestEngine.h"

namespace Brindle::Platform {
namespace {

using Testing::TestEngine;

// A start-up service object: first instance kept and survives loads, later copies go.
struct Essential : Behaviour {
    static Essential* instance;
    // Set by the title builder from a running count, so the first object holds 1 and the copy from
    // a second title build gets 2.
    int serial = 0;
    void Awake() override { ClaimFirstInstance(instance, this, true); }
    void OnDestroy() override {
        // A later copy is destroyed too; without this test its end would clear the pointer to the
        // instance that stays.
        if (instance == this) instance = nullptr;
    }
};
Essential* Essential::instance = nullptr;

struct Scenes : ::testing::Test {
    TestEngine engine;
    // titleBuilds includes the load made in SetUp, so one return to the title brings it to 2.
    int titleBuilds = 0, gameBuilds = 0, serials = 0;

    void SetUp() override {
        engine.RegisterScene(SceneManager::TITLE, [this](Engine& e) {
            ++titleBuilds;
            GameObject* essential = e.CreateObject("EssentialObject");
            essential->AddComponent<Essential>()->serial = ++serials;
            essential->AddComponent<SceneManager>();
            essential->AddComponent<AndroidBackKey>();
            e.CreateObject("Title");
        });
        engine.RegisterScene(SceneManager::GAME_PLAY, [this](Engine& e) {
            ++gameBuilds;
            e.CreateObject("Lobby");
        });
        engine.LoadScene(SceneManager::TITLE);
        engine.Frame();
    }
    // Looks at root objects only, and gives a number so that a leftover copy shows up as 2.
    int Count(const char* name) const {
        int n = 0;
        for (const auto& r : engine.roots())
            if (r->name() == name) ++n;
        return n;
    }
};

TEST_F(Scenes, LoadReleasesAssetsThenLoadsOnTheFollowingFrameKeepingPersistentObjects) {
    ASSERT_NE(SceneManager::instance, nullptr);
    EXPECT_EQ(SceneManager::instance->GetSceneName(), "1_Title");
    SceneManager::instance->LoadGamePlayScene();
    engine.RunFrames(2);  // release completes, then one frame after the collection
    EXPECT_EQ(engine.activeSceneName(), "1_Title");
    // The third frame after the request makes the switch: a load that skipped a wait fails the
    // check above, a slower one the check below.
    engine.Frame();
    EXPECT_EQ(engine.activeSceneName(), "2_Game");
    EXPECT_EQ(Count("Title"), 0);
    EXPECT_EQ(Count("Lobby"), 1);
    ASSERT_NE(Essential::instance, nullptr);
    EXPECT_NE(AndroidBackKey::instance, nullptr);

    // Back to the title: its new copies destroy themselves, the first ones stay.
    SceneManager::instance->LoadTitleScene();
    engine.RunFrames(4);
    EXPECT_EQ(engine.activeSceneName(), "1_Title");
    EXPECT_EQ(titleBuilds, 2);
    EXPECT_EQ(Count("EssentialObject"), 1);
    // The count of one can't tell which copy stayed; serial 1 shows it is the original.
    EXPECT_EQ(Essential::instance->serial, 1);
    EXPECT_EQ(Count("Lobby"), 0);
}

TEST_F(Scenes, TheLastRequestWins) {
    SceneManager::instance->LoadGamePlayScene();
    engine.Frame();
    SceneManager::instance->LoadTitleScene();  // while the first is still releasing assets
    // Six frames would fit two loads of three frames each, so a game load that was only delayed
    // would still show in gameBuilds.
    engine.RunFrames(6);
    EXPECT_EQ(engine.activeSceneName(), "1_Title");
    EXPECT_EQ(gameBuilds, 0);
    EXPECT_EQ(titleBuilds, 2);
}

TEST_F(Scenes, PauseAndQuitReachActiveBehaviours) {
    struct Watch : Behaviour {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* w = engine.CreateObject("W")->AddComponent<Watch>();
    auto* hidden = engine.CreateObject("H");
    auto* h = hidden->AddComponent<Watch>();
    // Hidden after its Watch is added, so the component exists throughout and only the inactive
    // object keeps the calls from it.
    hidden->SetActive(false);
    engine.Pause(true);
    engine.Pause(false);
    engine.Quit();
    EXPECT_EQ(w->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(h->seen.empty());
    EXPECT_TRUE(engine.quitRequested());
}

// Back-key stack scripts: "+A" shows screen A (pushes), "-A" hides it, "!" presses the key,
// "C" clears. Expected: the stack bottom to top and the actions that ran.
struct BackKeyCase {
    const char* name;
    const char* script;
    const char* stack;
    const char* ran;
    bool refusedLogged;
};

class BackKeyStack : public ::testing::TestWithParam<BackKeyCase> {};

TEST_P(BackKeyStack, Script) {
    const BackKeyCase& c = GetParam();
    TestEngine engine;
    // The log is shared between tests; an old AddEvent error left in it would satisfy the check at
    // the end.
    Log::Clear();
    engine.CreateObject("Keys")->AddComponent<AndroidBackKey>();
    AndroidBackKey* keys = AndroidBackKey::instance;
    ASSERT_NE(keys, nullptr);
    std::map<std::string, GameObject*> screens;
    std::string ran;
    std::istringstream ops(c.script);
    std::string op;
    while (ops >> op) {
        std::string name = op.substr(1);
        // One object per name, so a second "+A" passes the same screen and counts as a duplicate.
        // "-Z" also gets a real object here, one that was never pushed.
        if (!name.empty() && !screens.count(name)) screens[name] = engine.CreateObject(name);
        // The name is captured by value because it is local to this pass of the loop, while the
        // action may run in a later one.
        if (op[0] == '+') keys->AddEvent(screens[name], [&ran, name] { ran += name; });
        else if (op[0] == '-') keys->RemoveEvent(screens[name]);
        else if (op[0] == '!') engine.PressBack();
        else if (op[0] == 'C') keys->AllClear();
    }
    std::string stack;
    for (const auto& e : keys->list) stack += e.obj->name();
    EXPECT_EQ(stack, c.stack);
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(Log::Contains("error AndroidBackKey:AddEvent"), c.refusedLogged);
}

// In "+A +B +C -B !" the list goes from ABC to AC and the press runs C. A press doesn't pop: "+A !
// !" runs A twice and leaves it in the list.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BackKeyStack,
    ::testing::Values(BackKeyCase{"EmptyStack", "!", "", "", false},
                      BackKeyCase{"TopOnly", "+A +B !", "AB", "B", false},
                      BackKeyCase{"EntryStaysAfterPress", "+A ! !", "A", "AA", false},
                      BackKeyCase{"DuplicateRefused", "+A +B +A !", "AB", "B", true},
                      BackKeyCase{"RemoveFromMiddle", "+A +B +C -B !", "AC", "C", false},
                      BackKeyCase{"RemoveUnknown", "+A -Z !", "A", "A", false},
                      BackKeyCase{"RemoveThenPressFallsToNext", "+A +B -B !", "A", "A", false},
                      BackKeyCase{"Clear", "+A +B C !", "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each press runs an action that removes its own entry, so the list changes during the call. The
// first press takes B off, the second reaches A, and the list ends empty.
TEST(BackKey, AScreenThatClosesOnBackRemovesItsOwnEntry) {
    TestEngine engine;
    engine.CreateObject("Keys")->AddComponent<AndroidBackKey>();
    GameObject* a = engine.CreateObject("A");
    GameObject* b = engine.CreateObject("B");
    auto* keys = AndroidBackKey::instance;
    keys->AddEvent(a, [&] { keys->RemoveEvent(a); });
    // The entry goes before the object does, so the list is not left pointing at a destroyed
    // screen.
    keys->AddEvent(b, [&] { keys->RemoveEvent(b); Destroy(b); });
    engine.PressBack();
    engine.PressBack();
    EXPECT_TRUE(keys->list.empty());
}

}  // namespace
}  // namespace Brindle::Platform
