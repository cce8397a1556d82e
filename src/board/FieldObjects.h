#pragma once
// Board objects with cached transforms. Position, angles and scale are kept in the object and written
// to the scene at most once per group per frame, by the field object manager's late step.
#include <vector>

#include "data/Timer.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/render/Animator.h"
#include "platform/render/SkeletonAnimation.h"

namespace Brindle {

// World Euler angles of a transform whose ancestors turn about z only (all board objects do).
Platform::Vector3 GetWorldEulerAngles(const Platform::Transform& t);
void SetWorldEulerAngles(Platform::Transform& t, Platform::Vector3 world);

class FieldObjectManager;

class FieldTransformObject : public Platform::Behaviour {
public:
    Platform::Vector3 localPosition;
    Platform::Vector3 localPosition_last;
    Platform::Vector3 localAngle;
    Platform::Vector3 localScale{1, 1, 1};
    bool isChangedPos = false;
    bool isChangedAng = false;
    bool isChangedSca = false;
    int resourceIndex = -1;

    // Reads the scene transform into the cache and registers with the manager on first success.
    virtual void Init();
    void UpdateTramsform();
    void Show();
    void Hide();

    float x() const { return localPosition.x; }
    float y() const { return localPosition.y; }
    float z() const { return localPosition.z; }
    void x(float v) { localPosition_last.x = localPosition.x; localPosition.x = v; isChangedPos = true; Queue(); }
    void y(float v) { localPosition_last.y = localPosition.y; localPosition.y = v; isChangedPos = true; Queue(); }
    void z(float v) { localPosition_last.z = localPosition.z; localPosition.z = v; isChangedPos = true; Queue(); }
    float last_x() const { return localPosition_last.x; }
    float last_y() const { return localPosition_last.y; }
    float last_z() const { return localPosition_last.z; }
    float scale() const { return localScale.x; }
    void scale(float v) { localScale = {v, v, v}; isChangedSca = true; Queue(); }
    float scaleX() const { return localScale.x; }
    void scaleX(float v) { localScale.x = v; isChangedSca = true; Queue(); }
    float scaleY() const { return localScale.y; }
    void scaleY(float v) { localScale.y = v; isChangedSca = true; Queue(); }
    float angleX() const { return localAngle.x; }
    void angleX(float v) { localAngle.x = v; isChangedAng = true; Queue(); }
    float angleY() const { return localAngle.y; }
    void angleY(float v) { localAngle.y = v; isChangedAng = true; Queue(); }
    float angleZ() const { return localAngle.z; }
    void angleZ(float v) { localAngle.z = v; isChangedAng = true; Queue(); }

    void OnDestroy() override;  // leaves its manager's list

private:
    friend class FieldObjectManager;
    // A change is flushed by the manager that holds the object, which flushes only the objects
    // changed since its last flush.
    void Queue() {
        if (!queued_) QueueFlush();
    }
    void QueueFlush();
    bool queued_ = false;
    std::size_t fieldIndex_ = 0;  // place in the manager's list
    Platform::Ref<FieldObjectManager> manager_;
};

class FieldObjectManager : public Platform::Behaviour {
public:
    static FieldObjectManager* instance;
    std::vector<Platform::Ref<FieldTransformObject>> fieldObjects;

    static int AddResource(FieldTransformObject* object);
    int AddNewFieldObject(FieldTransformObject* object);

    void Awake() override { instance = this; }
    void OnDestroy() override { if (instance == this) instance = nullptr; }
    void LateUpdate() override;  // the flush pass

private:
    friend class FieldTransformObject;
    // The places in the list of the objects changed since the last flush.
    std::vector<std::size_t> changed_;
    bool someGone_ = false;  // an object of the list was destroyed since the last flush
    int framesSincePrune_ = 0;
};

// A pooled effect that hides itself when its display time has run out.
class FieldEffectObject : public FieldTransformObject {
public:
    Timer timer;
    void Init() override;
    void StartEffect(float sec_p);
    void Update() override;
};

class FieldSkeletonCharacter : public FieldTransformObject {
public:
    Platform::Ref<Platform::SkeletonAnimation> skelAni;
    void Init() override;
    void SetSkeletonCharacter(std::shared_ptr<const Platform::SkeletonData> data);
    void StartAnimation(std::string_view aniName_p, bool isLoop_p, float timeScale_p);
};

// Plays a named skeleton animation when its animator state is entered.
class CharacterAnimationBehavior : public Platform::StateMachineBehaviour {
public:
    std::string animationClip;
    int layer = 0;
    float timeScale = 1;
    float normalizedTime = 0;
    float exitTime = 0.85f;
    bool loop = false;
    Platform::Ref<Platform::SkeletonGraphic> skeletonGraphic;
    Platform::Ref<Platform::SkeletonAnimation> skeletonAnimation;
    Platform::AnimationState* characterAnimationState = nullptr;
    // The entry started on entering the state; read only while it is still its track's current one
    // (something else may replace it, which frees it).
    Platform::TrackEntry* trackEntry = nullptr;

    void OnStateEnter(Platform::Animator& animator, int layerIndex) override;
    void OnStateUpdate(Platform::Animator& animator, int layerIndex) override;

private:
    bool lookedUp_ = false;
};

}  // namespace Brindle
