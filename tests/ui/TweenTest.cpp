/*
 * Runs tweens at a fixed frame time and compares the scale, colour, position or rotation with
 * values worked out by hand. Progress p grows by frame time over duration, and the curve turns it
 * into the blend between start and end. A play makes its first step inside the call itself, so
 * with a duration of 1 s it shows p = 0.25 before any frame has run, and all frame counts below
 * start from there. The curve and quaternion tests, and the tests that call an update method
 * directly, do not depend on time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/TestEngine.h"
#include "ui/AnimationCurve.h"
#include "ui/Quaternion.h"
#include "ui/TweenColor.h"
#include "ui/TweenPosition.h"
#include "ui/TweenRotation.h"
#include "ui/TweenScale.h"

namespace Brindle {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector3;
using Testing::TestEngine;

// Quarter-second frames keep every progress value exact in binary floats.
struct TweenFixture : ::testing::Test {
    // Declared before the object because members are initialised in order and the engine creates
    // the object.
    TestEngine engine{0.25f};
    GameObject* object = engine.CreateObject("Tweened");
    void SetUp() override { engine.Frame(); }  // the clock now reports a frame time
    float ScaleX() const { return object->transform().localScale().x; }
};

// The cubic from 0 to 1 with a slope of zero at both ends. At 0.25 it gives 0.1875 - 0.03125 =
// 0.15625, at 0.75 it gives 0.84375.
float SCurve(float t) { return 3 * t * t - 2 * t * t * t; }

TEST(AnimationCurveTest, HermiteBetweenKeysAndFlatOutside) {
    auto s = MakeSharedEaseInOut(0, 0, 1, 1);
    for (float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) EXPECT_NEAR(s->Evaluate(t), SCurve(t), 1e-6f) << t;
    EXPECT_EQ(s->Evaluate(-2), 0);
    EXPECT_EQ(s->Evaluate(5), 1);
    // A progress that is not a number, like a curve without keys, yields 0 and does not spread
    // into the transform.
    EXPECT_EQ(s->Evaluate(std::nanf("")), 0);
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);

    // Keys given out of order are sorted; the slopes shape the segment (h01 = 0.5, h10 = 0.125).
    AnimationCurve c({{1, 2, 0, 0}, {0, 0, 0, 2}});
    // The end value 2 weighs 0.5 and the slope 2 leaving the first key weighs 0.125, which makes 1
    // + 0.25 = 1.25. Unsorted keys would not give this.
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f * 2 + 0.125f * 2, 1e-6f);
    // The line rises by 1 over 2 units of time, so at 0.5 it has reached 0.25.
    EXPECT_NEAR(AnimationCurve::Linear(0, 0, 2, 1).Evaluate(0.5f), 0.25f, 1e-6f);
}

TEST_F(TweenFixture, OncePlayRunsItsPassThenEndsAtCurveOfOneAndCallsTheActionOnce) {
    auto* tween = object->AddComponent<TweenScale>();
    tween->mStartScale = {0, 0, 0};
    tween->mEndScale = {2, 2, 2};
    int done = 0;
    tween->Play([&] { ++done; });
    // The first step runs inside Play: p = 0.25.
    EXPECT_FLOAT_EQ(ScaleX(), 2 * SCurve(0.25f));
    EXPECT_TRUE(tween->isPlaying());
    std::vector<float> seen;
    // These frames bring p to 0.5, 0.75 and 1.0. The pass ends only after a step beyond 1, and the
    // action runs one frame after that step.
    for (int i = 0; i < 3; ++i) {
        engine.Frame();
        seen.push_back(ScaleX());
    }
    EXPECT_FLOAT_EQ(seen[0], 2 * SCurve(0.5f));
    EXPECT_FLOAT_EQ(seen[2], 2.0f);  // p = 1.0 is still inside the pass
    engine.Frame();                  // p = 1.25: one more step past the end
    EXPECT_EQ(done, 0);
    engine.Frame();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    // More frames after the end make sure that the action does not run a second time.
    engine.RunFrames(4);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenFixture, ScaleFollowsACurveAboveOneWithoutClamping) {
    auto* tween = object->AddComponent<TweenScale>();
    // The last key has the value 1.5, so the tween overshoots its end scale and must also rest
    // there: the end step applies the curve at one, not the end scale itself.
    tween->mAnimCurve = std::make_shared<AnimationCurve>(std::vector<Keyframe>{{0, 0, 0, 0}, {1, 1.5f, 0, 0}});
    tween->mDuration = 0.5f;
    tween->Play();
    engine.RunFrames(5);
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_FLOAT_EQ(ScaleX(), 1.5f);
}

TEST_F(TweenFixture, ZeroDurationMakesOneStepThenEnds) {
    auto* scale = object->AddComponent<TweenScale>();
    auto* image = object->AddComponent<Platform::Image>();
    auto* colour = object->AddComponent<TweenColor>();
    colour->mImage = image;
    scale->mDuration = 0;
    colour->mDuration = 0;
    int done = 0;
    scale->Play([&] { ++done; });
    colour->Play([&] { ++done; });
    // The only step has been made inside Play, but the tween still counts as playing. The end and
    // its action come with the next frame, never inside the call.
    EXPECT_TRUE(scale->isPlaying());
    engine.Frame();
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(image->color, colour->mEndColor);
}

TEST_F(TweenFixture, SpeedSetsTheDurationFromTheDistance) {
    auto* tween = object->AddComponent<TweenScale>();
    tween->mSpeed = 2;
    tween->mDuration = 0.1f;
    tween->Play();
    // mSpeed multiplies the distance, so a larger value makes a longer tween. From 0 to 1 on three
    // axes the distance is the root of 3, and twice that is about 3.46 s, which replaces the 0.1 s
    // set above.
    EXPECT_NEAR(tween->mDuration, 2 * std::sqrt(3.0f), 1e-5f);
    // The step inside Play and 13 frames make 3.5 s, just past the duration of 3.46 s, but the end
    // needs one more frame.
    engine.RunFor(3.25f);
    EXPECT_TRUE(tween->isPlaying());
    engine.RunFor(0.5f);
    EXPECT_FALSE(tween->isPlaying());
}

TEST_F(TweenFixture, PlayDuringAReverseRestartsFromTheStartAndDropsTheReverseAction) {
    auto* tween = object->AddComponent<TweenScale>();
    tween->mStartScale = {0.5f, 0.5f, 0.5f};
    bool reverseDone = false, forwardDone = false;
    tween->PlayReverse([&] { reverseDone = true; });
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f + 0.5f * SCurve(0.75f));  // the reverse pass starts at the end
    engine.Frame();
    tween->Play([&] { forwardDone = true; });
    // A play that went on from the reverse position would give a larger scale. At p = 0.25 from
    // the start it is 0.5 + 0.5 * 0.15625, about 0.578.
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f + 0.5f * SCurve(0.25f));
    engine.RunFor(2);
    EXPECT_TRUE(forwardDone);
    EXPECT_FALSE(reverseDone);
}

TEST_F(TweenFixture, ReverseOnceEndsExactlyAtTheStartValue) {
    auto* tween = object->AddComponent<TweenScale>();
    tween->mStartScale = {0.3f, 0.3f, 0.3f};
    // 0.6 s is not a whole number of frames: p goes through about 0.58 and 0.17 and then below 0,
    // so no step lands on the start. The exact comparison below relies on the end step writing the
    // start value.
    tween->mDuration = 0.6f;
    int done = 0;
    tween->PlayReverse([&] { ++done; });
    engine.RunFor(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(object->transform().localScale(), (Vector3{0.3f, 0.3f, 0.3f}));
}

TEST_F(TweenFixture, StopResetsScaleOnlyWhenAPlayRuns) {
    auto* scale = object->AddComponent<TweenScale>();
    object->transform().SetLocalScale({0.7f, 0.7f, 0.7f});
    // Nothing is playing here, so the scale set by hand has to survive. After a real play the same
    // call puts the scale back to its start, 0.
    scale->TweenStop();
    EXPECT_FLOAT_EQ(ScaleX(), 0.7f);
    scale->Play();
    engine.Frame();
    scale->TweenStop();
    EXPECT_FALSE(scale->isPlaying());
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);

    auto* image = object->AddComponent<Platform::Image>();
    auto* colour = object->AddComponent<TweenColor>();
    colour->mImage = image;
    colour->Play();
    engine.Frame();
    const Color mid = image->color;
    colour->TweenStop();
    // A step left over from the stopped play would change the colour in this frame.
    engine.Frame();
    EXPECT_EQ(image->color, mid);  // the colour stays where it was
    EXPECT_FALSE(colour->isPlaying());
}

TEST_F(TweenFixture, ColourIsClampedAndReverseEndsAtTheStartColour) {
    auto* image = object->AddComponent<Platform::Image>();
    auto* colour = object->AddComponent<TweenColor>();  // takes the image at creation
    colour->mAnimCurve = std::make_shared<AnimationCurve>(std::vector<Keyframe>{{0, 0, 0, 0}, {1, 2, 0, 0}});
    colour->mStartColor = {0, 0, 0, 1};
    colour->mEndColor = {1, 1, 1, 1};
    colour->Play();
    // p is now 1.0, where the curve gives 2. Without a clamp red would be 2 as well.
    engine.RunFrames(3);
    EXPECT_LE(image->color.r, 1.0f);
    bool done = false;
    colour->PlayReverse([&] { done = true; });
    engine.RunFor(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(image->color, colour->mStartColor);
}

TEST_F(TweenFixture, LoopWrapsAndPingTurnsBackAndNeitherEnds) {
    auto* loop = object->AddComponent<TweenScale>();
    loop->mLoop = TweenLoopType::Loop;
    bool done = false;
    loop->Play([&] { done = true; });
    engine.RunFrames(3);  // p = 1.0
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    engine.Frame();  // p = 1.25 applied, then wrapped to -0.25
    engine.Frame();  // p = 0
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
    // Loops for many passes, because only a long run shows that neither the end nor the action
    // ever comes.
    engine.RunFor(20);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FALSE(done);

    GameObject* other = engine.CreateObject("Ping");
    auto* ping = other->AddComponent<TweenScale>();
    ping->mLoop = TweenLoopType::Ping;
    ping->Play([&] { done = true; });
    // Index 0 is the step made inside Play, so index 3 is the fourth step, with p = 1.0.
    std::vector<float> xs{other->transform().localScale().x};
    for (int i = 0; i < 12; ++i) {
        engine.Frame();
        xs.push_back(other->transform().localScale().x);
    }
    // Up to the end, back down to the start, up again.
    EXPECT_FLOAT_EQ(xs[3], 1.0f);
    EXPECT_FLOAT_EQ(xs[9], 0.0f);
    EXPECT_GT(xs[11], xs[10]);
    EXPECT_FALSE(done);
}

TEST_F(TweenFixture, ReversePingGoesDownThenUpThenJumpsToTheStart) {
    auto* tween = object->AddComponent<TweenScale>();
    tween->mLoop = TweenLoopType::Ping;
    tween->mStartScale = {0.25f, 0.25f, 0.25f};
    bool done = false;
    float lowest = 10;
    // A reversed Ping does end, unlike a forward one: it goes down to the start and up again, then
    // sets the start value and runs its action.
    tween->PlayReverse([&] { done = true; });
    for (int i = 0; i < 6; ++i) {
        engine.Frame();
        lowest = std::min(lowest, ScaleX());
    }
    EXPECT_FLOAT_EQ(lowest, 0.25f);
    engine.RunFrames(5);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(ScaleX(), 0.25f);
}

TEST_F(TweenFixture, DelayHoldsTheStartValueForScaleButNotForPosition) {
    auto* scale = object->AddComponent<TweenScale>();
    auto* move = object->AddComponent<TweenPosition>();
    object->transform().SetLocalPosition({5, 5, 0});
    scale->mDelayTime = move->mDelayTime = 0.5f;
    scale->Play();
    move->Play();
    // During the delay the scale already sits at its start value, while the position keeps what
    // was set by hand. The delay of 0.5 s is two frames, so the check after one frame still falls
    // inside it.
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
    EXPECT_EQ(move->value(), (Vector3{5, 5, 0}));
    engine.Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
    engine.RunFor(2);
    EXPECT_FLOAT_EQ(move->value().x, 1.0f);  // the last step's value stays
}

TEST_F(TweenFixture, EnterStartReplaysFromTheStartOnEveryEnable) {
    object->SetActive(false);
    // Added while the object is inactive, so that isEnterStart can be set before the first enable
    // reads it.
    auto* tween = object->AddComponent<TweenScale>();
    tween->isEnterStart = true;
    object->SetActive(true);
    EXPECT_TRUE(tween->isPlaying());
    engine.RunFrames(2);
    object->SetActive(false);
    EXPECT_FALSE(tween->isPlaying());
    object->SetActive(true);
    // The first play had reached p = 0.75 before it was disabled. The scale for p = 0.25 shows
    // that enabling starts over and does not resume.
    EXPECT_FLOAT_EQ(ScaleX(), SCurve(0.25f));
}

TEST_F(TweenFixture, AnActionThatPlaysAgainKeepsTheNewPlay) {
    auto* tween = object->AddComponent<TweenScale>();
    tween->mLoop = static_cast<TweenLoopType>(7);  // unknown: the end step at once
    int ends = 0;
    tween->Play([&] {
        ++ends;
        // Set before the inner play. With the unknown type still in place that play would end at
        // once too, and ends would be 2 already.
        tween->mLoop = TweenLoopType::Once;
        tween->Play([&] { ++ends; });
    });
    EXPECT_EQ(ends, 1);
    // The outer Play returns only after its action has started the inner one, so its own clean-up
    // must not clear the state of the newer play.
    EXPECT_TRUE(tween->isPlaying());
    tween->TweenStop();  // reaches the chained play through its handle
    EXPECT_FALSE(tween->isPlaying());
    engine.RunFor(2);
    EXPECT_EQ(ends, 1);
}

TEST_F(TweenFixture, PositionBlendsLinearlyOrAlongTheArc) {
    auto* move = object->AddComponent<TweenPosition>();
    move->mFrom = {0, 0, 0};
    move->mTo = {4, 2, 0};
    move->UpdateMove(0.5f);
    EXPECT_EQ(move->value(), (Vector3{2, 1, 0}));
    // Progress beyond 1 is clamped, so the position stops at mTo.
    move->UpdateMove(3);
    EXPECT_EQ(move->value(), (Vector3{4, 2, 0}));
    move->mFrom = {2, 0, 0};
    move->mTo = {0, 2, 0};
    move->moveSlerp = true;
    move->UpdateMove(0.5f);
    // The two points lie 90 degrees apart at a distance of 2 from the origin. Halfway along the
    // arc is 45 degrees at the same distance, so both parts are the root of 2, whereas a straight
    // line would give 1 and 1.
    EXPECT_NEAR(move->value().x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(move->value().y, std::sqrt(2.0f), 1e-5f);
}

TEST_F(TweenFixture, RotationTurnsAngleByAngleOrTheShortestWay) {
    auto* turn = object->AddComponent<TweenRotation>();
    turn->UpdateRot(0.75f);
    // Blends the plain angles: 0.75 of 360 is 270. As quaternions the two ends are equal and there
    // would be no turn at all.
    EXPECT_EQ(turn->value(), (Vector3{0, 0, 270}));  // 0 to 360 about z: a full turn
    turn->quaternionLerp = true;
    turn->UpdateRot(0.5f);  // 0 and 360 are one orientation
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(turn->value()), Quaternion{}), 0, 1e-2f);
    turn->mTo = {0, 0, 270};  // the short way is -90
    turn->UpdateRot(0.5f);
    // Half of -90 is -45. The orientations are compared, not the angles, because -45 and 315
    // describe the same one.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(turn->value()), Quaternion::Euler({0, 0, -45})), 0, 1e-2f);
}

TEST(QuaternionTest, EulerAnglesRoundTripInTheTransformsOrder) {
    // The list includes x = 90, where turns about y and z can no longer be told apart, and x =
    // 300, beyond a quarter turn. The angles may come back different there, so the test compares
    // the orientations they stand for.
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{80, 250, 5}, Vector3{300, 0, 100}, Vector3{90, 30, 0}}) {
        const Quaternion q = Quaternion::Euler(e);
        EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(q.eulerAngles())), 0, 0.1f)
            << e.x << " " << e.y << " " << e.z;
    }
    // Z first, then Y: about z the x axis becomes y, which the turn about y leaves alone.
    const Vector3 v = Quaternion::Euler({0, 90, 90}).Rotate({1, 0, 0});
    // With the turns in the opposite order the x axis would end up along z, and the turn about z
    // would leave it there, so these values tell the two orders apart.
    EXPECT_NEAR(v.x, 0, 1e-5f);
    EXPECT_NEAR(v.y, 1, 1e-5f);
    EXPECT_NEAR(v.z, 0, 1e-5f);
}

}  // namespace
}  // namespace Brindle
