/*
 * Checks keyframe curves, a state-machine animator and skeleton animation tracks against results
 * worked out by hand. The curve tests are plain calls, while the frame-driven tests attach a
 * component to an object in an engine that advances 0.1 s per frame, so expected times and events
 * follow from the number of frames run. Triggers, bools and animations are set between frames and
 * show their effect when the next frames run. Descriptions are parsed from JSON text, and one that
 * is malformed gives null instead of a partly built object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Animator.h"
#include "platform/render/SkeletonAnimation.h"
#include "support/TestEngine.h"

namespace Brindle::Platform {
namespace {

using Testing::TestEngine;

// The name becomes the suffix of the generated test, so it must be unique in the suite and hold
// only characters that gtest accepts in a test name.
struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

class Curves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(Curves, Evaluate) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
}

AnimationCurve Overshoot() {  // rises with slope 4 at the start, flat at the end
    return AnimationCurve({{0, 0, 0, 4}, {1, 1, 0, 0}});
}
// Keys span 0 to 2 and the two sides wrap differently, so a mix-up shows: 2.5 loops round to 0.5,
// and -0.5 is mirrored to 0.5. Both then read 0.25 on the line.
AnimationCurve Looping() {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 1);
    c.postWrapMode = AnimationCurve::WrapMode::Loop;
    c.preWrapMode = AnimationCurve::WrapMode::PingPong;
    return c;
}

// EaseInOut has flat tangents, which reduces the cubic to 3t² - 2t³: at 0.25 that is 0.1875 -
// 0.03125 = 0.15625. A kStep out tangent holds the left key's value, so 0.9 still reads 1 and not
// something near 5. With no keys the result is 0, and a single key gives its value at any time.
INSTANTIATE_TEST_SUITE_P(
    Animation, Curves,
    ::testing::Values(CurveCase{"LinearMiddle", AnimationCurve::Linear(0, 0, 2, 1), 0.5f, 0.25f},
                      CurveCase{"EaseInOutMiddle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
                      CurveCase{"EaseInOutQuarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
                      CurveCase{"HermiteTangents", Overshoot(), 0.5f, 0.5f + 0.125f * 4.0f},  // h01 * 1 + h10 * 4
                      CurveCase{"ClampBefore", AnimationCurve::EaseInOut(1, 2, 2, 3), 0, 2},
                      CurveCase{"ClampAfter", AnimationCurve::EaseInOut(1, 2, 2, 3), 9, 3},
                      CurveCase{"LoopAfter", Looping(), 2.5f, 0.25f},
                      CurveCase{"PingPongBefore", Looping(), -0.5f, 0.25f},
                      CurveCase{"Step", AnimationCurve({{0, 1, 0, AnimationCurve::kStep}, {1, 5, 0, 0}}), 0.9f, 1},
                      CurveCase{"Empty", AnimationCurve(), 3, 0},
                      CurveCase{"SingleKey", AnimationCurve({{0.5f, 7, 0, 0}}), 3, 7},
                      CurveCase{"NanReadsFirstKey", Looping(), std::numeric_limits<float>::quiet_NaN(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The linear curve's key at time 0 must be gone after SetKeys: evaluating at 0 then clamps to the
// key at time 1 and gives 3, where a leftover key would give 0.
TEST(AnimationCurve, SetKeysReplacesAndSortsAddKeyInsertsInOrder) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    c.SetKeys({{2, 4, 0, 0}, {1, 3, 0, 0}});
    c.AddKey({1.5f, 9, 0, 0});
    std::vector<float> times;
    for (const Keyframe& k : c.keys()) times.push_back(k.time);
    EXPECT_EQ(times, (std::vector<float>{1, 1.5f, 2}));
    EXPECT_EQ(c.Evaluate(0), 3);
    EXPECT_EQ(c.Evaluate(1.5f), 9);
}

// Covers the three kinds of transition: by trigger, at the end of the clip, and by a bool from any
// state ("*"). Hide has no way out, so once entered it stays current.
constexpr const char* kController = R"({
  "default": "Idle",
  "states": [{"name": "Idle", "length": 1.0, "loop": true}, {"name": "Open", "length": 0.5},
             {"name": "Hide", "length": 0.2}],
  "transitions": [{"from": "Idle", "to": "Open", "trigger": "Open"},
                  {"from": "Open", "to": "Idle", "exitTime": true},
                  {"from": "*", "to": "Hide", "bool": "Hidden", "value": true}]})";

TEST(Animator, TriggersExitTimesBoolsAndStateCallbacks) {
    TestEngine engine(0.1f);
    auto* anim = engine.CreateObject("A")->AddComponent<Animator>();
    anim->controller = AnimatorController::Parse(kController);
    ASSERT_TRUE(anim->controller);
    std::vector<std::string> log;
    anim->OnStateEnter("Open", [&] { log.push_back("enter Open"); });
    anim->OnStateExit("Open", [&] { log.push_back("exit Open"); });
    engine.RunFrames(15);  // Idle loops
    EXPECT_TRUE(anim->IsInState("Idle"));
    // 1.5 s in a looping state of length 1 leaves 0.5 s; the tolerance absorbs the rounding of
    // fifteen added steps.
    EXPECT_NEAR(anim->stateTime(), 0.5f, 1e-4f);
    anim->SetTrigger("Open");
    engine.Frame();
    EXPECT_TRUE(anim->IsInState("Open"));
    // The frame that entered Open left its time at zero, so four more frames reach only 0.4 s of
    // 0.5 s and the exit transition must still wait.
    engine.RunFrames(4);
    EXPECT_TRUE(anim->IsInState("Open"));
    engine.Frame();  // 0.5 s of the Open clip
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_EQ(log, (std::vector<std::string>{"enter Open", "exit Open"}));
    anim->SetBool("Hidden", true);
    engine.Frame();
    EXPECT_TRUE(anim->IsInState("Hide"));
    engine.RunFrames(5);
    EXPECT_TRUE(anim->IsInState("Hide"));  // the any-state rule does not re-enter itself
}

// In order: empty text, a root that is not an object, no states, a negative length, a transition
// to an undeclared state, and an undeclared default. The text is streamed so that a failure shows
// which one was accepted.
TEST(Animator, BadDescriptionsAreRefused) {
    for (const char* bad : {"", "[]", R"({"states": []})", R"({"states": [{"name": "A", "length": -1}]})",
                            R"({"states": [{"name": "A"}], "transitions": [{"to": "B"}]})",
                            R"({"default": "X", "states": [{"name": "A"}]})"})
        EXPECT_EQ(AnimatorController::Parse(bad), nullptr) << bad;
}

// Logs the calls a state behaviour gets.
struct Recorder : StateMachineBehaviour {
    // Keeps a reference to the caller's vector so that several recorders share one ordered log;
    // the vector must be alive whenever an enter or exit callback runs.
    Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void OnStateEnter(Animator&, int) override { log.push_back("enter " + name); }
    // Counted and not logged, because the log is compared as an exact sequence of enters and
    // exits.
    void OnStateUpdate(Animator&, int) override { ++updates; }
    void OnStateExit(Animator&, int) override { log.push_back("exit " + name); }
    std::vector<std::string>& log;
    std::string name;
    int updates = 0;
};

TEST(Animator, ControllerBuiltInCodeDrivesBehavioursClipsAndTriggersThatReplayTheirState) {
    TestEngine engine(0.1f);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("idle", "idle_clip");
    // After 0.3 s in "hit" the animator moves on to "idle" by itself, with no transition declared
    // separately.
    controller->AddState("hit", "hit_clip", "idle", 0.3f);
    controller->AddTrigger("HIT", "hit");
    controller->AddTrigger("GHOST", "missing");  // names no state: never fires
    auto* anim = engine.CreateObject("A")->AddComponent<Animator>();
    std::vector<std::string> log;
    auto hit = std::make_shared<Recorder>(log, "hit");
    anim->AddStateBehaviour("idle", std::make_shared<Recorder>(log, "idle"));
    anim->AddStateBehaviour("hit", hit);
    anim->controller = controller;
    engine.Frame();  // the first state added is the default
    EXPECT_EQ(anim->currentState(), "idle");

    anim->SetTrigger("HIT");
    engine.Frame();
    auto clips = anim->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clipName, "hit_clip");
    // The controller's clip is reported on layer 0 only; another layer index gives an empty list,
    // not an error.
    EXPECT_TRUE(anim->GetCurrentAnimatorClipInfo(1).empty());
    anim->SetTrigger("HIT");  // from the state itself: replayed from its start
    engine.Frame();
    EXPECT_EQ(anim->stateTime(), 0);
    engine.RunFrames(2);
    EXPECT_EQ(anim->currentState(), "hit");
    // The replay restarted the clip at zero and two frames brought it to 0.2 s, so the next frame
    // reaches 0.3 s. The second one leaves room for rounding.
    engine.RunFrames(2);  // 0.3 s of the clip: on to "idle"
    EXPECT_EQ(anim->currentState(), "idle");
    // Replaying "hit" counts as leaving and entering it again. One enter per SetTrigger also shows
    // that a trigger is used up when it fires.
    EXPECT_EQ(log, (std::vector<std::string>{"enter idle", "exit idle", "enter hit", "exit hit", "enter hit",
                                             "exit hit", "enter idle"}));
    EXPECT_GE(hit->updates, 4);
    anim->SetTrigger("GHOST");
    engine.Frame();
    EXPECT_EQ(anim->currentState(), "idle");

    // The trigger log is bounded and drops old entries, keeping the newest at the back. The size
    // check needs a limit no greater than the 43 triggers set in this test.
    for (int i = 0; i < 40; ++i) anim->SetTrigger("T" + std::to_string(i));
    EXPECT_EQ(anim->triggerLog.size(), Animator::kTriggerLogSize);
    EXPECT_EQ(anim->triggerLog.back(), "T39");
}

TEST(Skeleton, DurationsFromTheDescriptionLoopTimeScaleAndEvents) {
    TestEngine engine(0.1f);
    auto* skel = engine.CreateObject("C001")->AddComponent<SkeletonAnimation>();
    skel->skeletonDataAsset = SkeletonData::Parse("C001_C1", R"({"animations": {"idle": 1.0, "front_emotion_happy": 0.5}})");
    ASSERT_TRUE(skel->skeletonDataAsset);
    std::vector<std::string> log;
    skel->state.onComplete = [&](TrackEntry& e) { log.push_back("complete " + e.animation); };
    skel->state.onEnd = [&](TrackEntry& e) { log.push_back("end " + e.animation); };

    // An unknown animation name gives null, so the returned entry must be checked before it is
    // used.
    EXPECT_EQ(skel->state.SetAnimation(0, "no_such_animation", false), nullptr);
    TrackEntry* happy = skel->state.SetAnimation(0, "front_emotion_happy", false);
    ASSERT_NE(happy, nullptr);
    skel->state.AddAnimation(0, "idle", true, 0);
    skel->timeScale = 0.5f;  // 0.5 s of animation takes 1 s
    // Nine frames at half speed play 0.45 s, just short of the 0.5 s clip; the tenth completes it,
    // and completion is reported before the end.
    engine.RunFrames(9);
    EXPECT_TRUE(log.empty());
    engine.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"complete front_emotion_happy", "end front_emotion_happy"}));
    skel->timeScale = 1;
    // 2.1 s at full speed passes the 1 s mark twice, with a frame to spare but well short of a
    // third loop.
    engine.RunFrames(21);  // idle loops twice (completion per loop) on its start frame offset
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete idle"), 2);
    EXPECT_EQ(skel->state.GetCurrent(0)->animation, "idle");
}

TEST(Skeleton, ANonLoopingEntryCompletesOnceAndHolds) {
    TestEngine engine(0.1f);
    auto* skel = engine.CreateObject("B")->AddComponent<SkeletonAnimation>();
    skel->skeletonDataAsset = SkeletonData::Parse("BST_001", R"({"animations": {"show": 0.3}})");
    int completions = 0;
    skel->state.SetAnimation(0, "show", false)->onComplete = [&] { ++completions; };
    // 2 s is far beyond the 0.3 s clip, so a completion repeated per frame or per loop would raise
    // the count. The finished entry stays current on its track.
    engine.RunFrames(20);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(skel->state.GetCurrent(0)->isComplete());
    EXPECT_EQ(SkeletonData::Parse("X", R"({"animations": {"a": "long"}})"), nullptr);
}

TEST(Skeleton, GraphicCountsPosesAndANewSkeletonStartsClean) {
    TestEngine engine(0.1f);
    auto* g = engine.CreateObject("UI")->AddComponent<SkeletonGraphic>();
    g->skeletonDataAsset = SkeletonData::Parse("BST_001", R"({"animations": {"spin": 0.25}})");
    EXPECT_EQ(g->skeletonDataAsset->AnimationLength("spin"), 0.25f);
    // An unknown animation has length 0, so callers cannot tell it from an empty one by length
    // alone.
    EXPECT_EQ(g->skeletonDataAsset->AnimationLength("none"), 0);
    TrackEntry* e = g->state.SetAnimation(0, "spin", true);
    ASSERT_NE(e, nullptr);
    engine.RunFrames(3);
    EXPECT_EQ(g->poseApplications, 3);
    EXPECT_NEAR(e->AnimationLast(), 0.05f, 1e-5f);  // 0.3 s into a 0.25 s loop
    // Initializing again discards the track, so the earlier entry is not read after this point.
    g->Initialize(true);
    EXPECT_EQ(g->state.GetCurrent(0), nullptr);
}

}  // namespace
}  // namespace Brindle::Platform

namespace Brindle::Platform {
namespace {

TEST(Skeleton, DescriptionsLoadByResourcePath) {
    Resources res(std::filesystem::path(BRINDLE_PLATFORM_FIXTURES));
    // Load takes only a path and finds its files through the installed resources, so this must
    // come first. The data's name is the last part of that path.
    res.Install();
    auto data = SkeletonData::Load("Skeleton/C001_C1");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "C001_C1");
    EXPECT_EQ(data->Duration("front_emotion_confusion"), 0.8f);
    EXPECT_EQ(SkeletonData::Load("Skeleton/Missing"), nullptr);
    res.Uninstall();
}

}  // namespace
}  // namespace Brindle::Platform
