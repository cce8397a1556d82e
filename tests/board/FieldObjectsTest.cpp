/*
 * Checks that cached transform objects hold writes back until a flush: Init reads the scene
 * transform into the cache and registers the object with the manager, setters change the cache and
 * raise a flag per group, and a frame, or a direct UpdateTramsform, writes the flagged groups to
 * the scene. Objects are therefore placed before Init and inspected after a frame. The remaining
 * tests cover an effect's running time and skeleton playback, started either by a character or by
 * an animator state. The engine and the manager come from the shared scene fixture.
 */
#include "BoardTestFixture.h"

namespace Brindle::BoardTests {
namespace {

using Platform::Vector3;

class FieldObjects : public BoardScene {};

TEST_F(FieldObjects, CacheReachesTheSceneOnlyAtTheFlush) {
    Platform::GameObject* o = engine.CreateObject("Field");
    o->transform().SetLocalPosition({1, 2, 3});
    auto* f = o->AddComponent<FieldTransformObject>();
    // Init has to follow SetLocalPosition, because it takes its starting values from the scene.
    // The y of 2 and z of 3 seen after the flush come from here.
    f->Init();
    EXPECT_GE(f->resourceIndex, 0);
    EXPECT_EQ(f->localPosition_last, (Vector3{1, 2, 3}));

    f->x(5);
    f->x(7);
    EXPECT_FLOAT_EQ(f->last_x(), 5);  // the value before the last write
    f->scaleY(3);
    EXPECT_FLOAT_EQ(f->scale(), 1);   // scale reads x only
    f->angleZ(30);
    // No frame has run since the writes, so the scene still holds the old position although the
    // cache already says x is 7.
    EXPECT_EQ(o->transform().localPosition(), (Vector3{1, 2, 3}));

    o->SetActive(false);  // inactive objects are flushed too
    engine.Frame();
    EXPECT_EQ(o->transform().localPosition(), (Vector3{7, 2, 3}));
    EXPECT_EQ(o->transform().localScale(), (Vector3{1, 3, 1}));
    EXPECT_FLOAT_EQ(o->transform().localEulerAngles().z, 30);
    // The flush must lower the flags, or the next frame would write the position again and
    // overwrite the value set directly below.
    EXPECT_FALSE(f->isChangedPos || f->isChangedAng || f->isChangedSca);

    // A group without a change is not written: the scene keeps a value set behind the cache's back.
    o->transform().SetLocalPosition({0, 0, 0});
    // This replaces x, y and z together, including the 3 written to y before, and marks the scale
    // group alone. The cached position is still 7, 2, 3 but stays out of the scene.
    f->scale(2);
    engine.Frame();
    EXPECT_EQ(o->transform().localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(o->transform().localScale(), (Vector3{2, 2, 2}));
}

TEST_F(FieldObjects, AnglesAreWorldAnglesUnderATurnedParent) {
    Platform::GameObject* parent = engine.CreateObject("Parent");
    parent->transform().SetLocalEulerAngles({0, 0, 40});
    Platform::GameObject* child = parent->AddChild("Child");
    child->transform().SetLocalEulerAngles({0, 0, 10});
    auto* f = child->AddComponent<FieldTransformObject>();
    f->Init();
    EXPECT_FLOAT_EQ(f->angleZ(), 50);
    // The setter takes a world angle as well: world 0 under a parent turned by 40 gives a local
    // angle of 0 - 40 = -40.
    f->angleZ(0);
    f->UpdateTramsform();
    EXPECT_FLOAT_EQ(child->transform().localEulerAngles().z, -40);

    // The flush takes the latest registered first, whatever the order of the changes: here the
    // parent, so the child's world angle is set under the parent's new one. Once with the two
    // among few objects, once among many that did not change.
    auto* p = parent->AddComponent<FieldTransformObject>();
    f->UpdateTramsform();
    p->Init();
    for (int round = 0; round < 2; ++round) {
        // Round 0 expects 70 - 20 = 50 for the child and round 1 expects 70 - 30 = 40. With the
        // child flushed first, round 1 would use the parent's old 20 and give 50. The repeated 70
        // must still be written, since the parent has turned.
        f->angleZ(70);
        p->angleZ(20 + 10 * round);
        engine.Frame();
        EXPECT_FLOAT_EQ(parent->transform().localEulerAngles().z, 20 + 10 * round);
        EXPECT_FLOAT_EQ(child->transform().localEulerAngles().z, 50 - 10 * round);
        for (int i = 0; i < 30; ++i) engine.CreateObject("Still")->AddComponent<FieldTransformObject>()->Init();
    }
}

TEST_F(FieldObjects, DestroyedObjectsLeaveTheListAndLateRegistrationWorks) {
    auto* a = engine.CreateObject("A")->AddComponent<FieldTransformObject>();
    auto* b = engine.CreateObject("B")->AddComponent<FieldTransformObject>();
    a->Init();
    b->Init();
    const auto before = manager->fieldObjects.size();
    Platform::Destroy(&a->gameObject());
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(manager->fieldObjects.size(), before - 1);
    // b was registered after a, so this shows that removing an earlier entry does not cut a later
    // one off from the flush.
    b->x(4);
    engine.Frame();
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 4);

    // Without a manager an object keeps -1 and is not flushed; a later Init registers it.
    Platform::Destroy(&manager->gameObject());
    engine.Frame();
    auto* c = engine.CreateObject("C")->AddComponent<FieldTransformObject>();
    c->Init();
    EXPECT_EQ(c->resourceIndex, -1);
    // The fixture's pointer is replaced because its old manager is destroyed. The new list starts
    // empty, so c gets index 0.
    manager = engine.CreateObject("Manager2")->AddComponent<FieldObjectManager>();
    c->Init();
    EXPECT_EQ(c->resourceIndex, 0);
}

TEST_F(FieldObjects, EffectHidesWhenItsTimeRunsOutAndARestartCountsFromNow) {
    auto* e = engine.CreateObject("Effect")->AddComponent<FieldEffectObject>();
    e->Init();
    EXPECT_FALSE(e->gameObject().activeSelf());
    e->StartEffect(0.5f);
    EXPECT_TRUE(e->gameObject().activeSelf());
    engine.RunFor(0.4f);
    // The restart at 0.4 s moves the end from 0.5 s to 0.9 s: the effect still shows at 0.8 s and
    // is hidden at 0.95 s.
    e->StartEffect(0.5f);
    engine.RunFor(0.4f);
    EXPECT_TRUE(e->gameObject().activeSelf());
    engine.RunFor(0.15f);
    EXPECT_FALSE(e->gameObject().activeSelf());
}

TEST_F(FieldObjects, SkeletonCharacterPlaysOnlyWithSkeletonAndData) {
    auto* bare = engine.CreateObject("Bare")->AddComponent<FieldSkeletonCharacter>();
    bare->Init();
    EXPECT_FALSE(bare->gameObject().activeSelf());
    bare->StartAnimation("run", true, 1);  // nothing to play, nothing breaks

    Platform::GameObject* o = engine.CreateObject("Character");
    auto* c = o->AddComponent<FieldSkeletonCharacter>();
    // The skeleton is assigned before Init because Init decides the visibility: without one, the
    // bare object above was hidden.
    c->skelAni = o->AddComponent<Platform::SkeletonAnimation>();
    c->Init();
    EXPECT_TRUE(o->activeSelf());
    c->StartAnimation("run", true, 2);
    EXPECT_EQ(c->skelAni->state.GetCurrent(0), nullptr);  // no skeleton data yet

    auto data = std::make_shared<Platform::SkeletonData>();
    data->animations = {{"run", 0.5f}};
    c->SetSkeletonCharacter(data);
    c->StartAnimation("run", true, 2);
    auto entry = c->skelAni->state.GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation, "run");
    EXPECT_TRUE(entry->loop);
    EXPECT_FLOAT_EQ(c->skelAni->timeScale, 2);
}

TEST_F(FieldObjects, AnimationBehaviourPlaysItsClipOnStateEntry) {
    auto data = std::make_shared<Platform::SkeletonData>();
    data->animations = {{"boom", 1.0f}};
    struct Case {
        const char* name;
        bool ui;
        bool skeleton;
    };
    for (const Case& c : {Case{"scene", false, true}, Case{"ui", true, true}, Case{"none", false, false}}) {
        SCOPED_TRACE(c.name);
        Platform::GameObject* o = engine.CreateObject(c.name);
        auto* animator = o->AddComponent<Platform::Animator>();
        Platform::SkeletonAnimation* skel = nullptr;
        if (c.skeleton) {
            Platform::GameObject* child = o->AddChild("Skeleton");
            skel = c.ui ? child->AddComponent<Platform::SkeletonGraphic>() : child->AddComponent<Platform::SkeletonAnimation>();
            skel->skeletonDataAsset = data;
        }
        auto behaviour = std::make_shared<CharacterAnimationBehavior>();
        behaviour->animationClip = "boom";
        behaviour->layer = 1;
        behaviour->timeScale = 2;
        // A stale value, so that the 0 expected after the state entry proves a reset.
        behaviour->normalizedTime = 0.7f;
        auto controller = std::make_shared<Platform::AnimatorController>();
        controller->AddState("rest");
        controller->AddState("boom", "boom");
        controller->AddTrigger("GO", "boom");
        animator->controller = controller;
        animator->AddStateBehaviour("boom", behaviour);
        animator->SetTrigger("GO");
        engine.Frame();
        EXPECT_FLOAT_EQ(behaviour->normalizedTime, 0);
        if (!skel) {
            EXPECT_EQ(behaviour->trackEntry, nullptr);
            continue;
        }
        // The behaviour's layer picks the track, and its time scale goes to the track entry, not
        // to the whole component as with the character above.
        auto entry = skel->state.GetCurrent(1);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->animation, "boom");
        EXPECT_FLOAT_EQ(entry->timeScale, 2);
        if (c.ui) {
            EXPECT_GE(static_cast<Platform::SkeletonGraphic*>(skel)->poseApplications, 1);
        }
        engine.RunFor(0.25f);  // a quarter second at time scale 2: half the clip
        EXPECT_NEAR(behaviour->normalizedTime, 0.5f, 0.05f);
    }
}

}  // namespace
}  // namespace Brindle::BoardTests
