/*
 * Keeps the position, angle and scale of field objects in their own fields and writes changes to
 * the engine transforms once per frame. Init copies the transform into the fields and registers
 * the object with the manager; a change then queues the object's place in the list, and the
 * manager's LateUpdate writes it out and afterwards removes destroyed objects. Built on this are
 * effects that hide themselves when a timer ends and characters that play skeleton clips. An
 * animator behaviour starts a clip when its state is entered and follows its progress.
 */
#include "board/FieldObjects.h"

#include <algorithm>
#include <functional>

namespace Brindle {

using Platform::Animator;
using Platform::SkeletonAnimation;
using Platform::SkeletonGraphic;
using Platform::Transform;
using Platform::Vector3;

FieldObjectManager* FieldObjectManager::instance = nullptr;

// Only z is summed up the parent chain; x and y stay local. An object at 30 under a parent at 40
// gives 70, and the sum is not wrapped at 360.
Vector3 GetWorldEulerAngles(const Transform& t) {
    Vector3 e = t.localEulerAngles();
    for (const Transform* p = t.parent(); p; p = p->parent()) e.z += p->localEulerAngles().z;
    return e;
}

// The reverse of GetWorldEulerAngles: a world z of 90 under parents adding up to 70 is stored as a
// local 20. It uses the parents' angles as they are at this moment.
void SetWorldEulerAngles(Transform& t, Vector3 world) {
    for (const Transform* p = t.parent(); p; p = p->parent()) world.z -= p->localEulerAngles().z;
    t.SetLocalEulerAngles(world);
}

void FieldTransformObject::Init() {
    auto& t = transform();
    localPosition = t.localPosition();
    localPosition_last = localPosition;
    localScale = t.localScale();
    localAngle = GetWorldEulerAngles(t);
    isChangedPos = isChangedAng = isChangedSca = false;
    // The check keeps a second Init from registering the object twice. Without a manager the index
    // stays -1, so a later Init tries again.
    if (resourceIndex < 0) resourceIndex = FieldObjectManager::AddResource(this);
}

void FieldTransformObject::QueueFlush() {
    FieldObjectManager* manager = manager_.get();
    if (!manager) return;  // not held by a manager: nobody flushes it
    queued_ = true;
    manager->changed_.push_back(fieldIndex_);
}

void FieldTransformObject::OnDestroy() {
    // Only a note is left here; the list stays as it is until LateUpdate, so queued places remain
    // valid.
    if (FieldObjectManager* manager = manager_.get()) manager->someGone_ = true;
}

void FieldTransformObject::UpdateTramsform() {
    auto& t = transform();
    if (isChangedPos) {
        isChangedPos = false;
        t.SetLocalPosition(localPosition);
    }
    if (isChangedAng) {
        isChangedAng = false;
        SetWorldEulerAngles(t, localAngle);
    }
    if (isChangedSca) {
        isChangedSca = false;
        t.SetLocalScale(localScale);
    }
}

void FieldTransformObject::Show() { gameObject().SetActive(true); }
void FieldTransformObject::Hide() { gameObject().SetActive(false); }

int FieldObjectManager::AddResource(FieldTransformObject* object) {
    return instance ? instance->AddNewFieldObject(object) : -1;
}

int FieldObjectManager::AddNewFieldObject(FieldTransformObject* object) {
    object->manager_ = this;
    object->fieldIndex_ = fieldObjects.size();
    object->queued_ = false;
    fieldObjects.emplace_back(object);
    // Changes made before registration found no manager to queue them, so they are queued now.
    if (object->isChangedPos || object->isChangedAng || object->isChangedSca) object->QueueFlush();
    // This is the place at registration. Pruning can move the object later and updates only
    // fieldIndex_, not the returned number.
    return static_cast<int>(fieldObjects.size()) - 1;
}

void FieldObjectManager::LateUpdate() {
    // Only the changed objects have anything to write. They are flushed in the order of the full
    // list, latest registered first, as a child's flush may read its parent's angle: by their
    // places sorted, or by a walk of the whole list when most of it changed.
    if (!changed_.empty()) {
        const auto flush = [](FieldTransformObject* o) {
            // An object listed twice is written once, since the first flush clears its mark.
            if (!o || !o->queued_) return;
            o->queued_ = false;
            if (!o->gameObject().isDestroyed()) o->UpdateTramsform();
        };
        // The walk takes over once an eighth of the list has changed: with 100 objects, 12 changes
        // (96 < 100) are sorted and 13 (104) cause a full walk.
        if (changed_.size() * 8 < fieldObjects.size()) {
            std::sort(changed_.begin(), changed_.end(), std::greater<>());
            for (std::size_t at : changed_)
                if (at < fieldObjects.size()) flush(fieldObjects[at].get());
        } else {
            for (auto i = fieldObjects.size(); i-- > 0;) flush(fieldObjects[i].get());
        }
        // Must come before the pruning below, which renumbers the objects and would leave these
        // places pointing at others.
        changed_.clear();
    }
    // Destroyed objects leave the list in one pass, when one went (and now and then for any that
    // went without their destroy hook); the others learn their new places.
    if (someGone_ || ++framesSincePrune_ >= 60) {
        someGone_ = false;
        framesSincePrune_ = 0;
        // Survivors slide down in their old order: from A, a destroyed one and C, C moves from
        // place 2 to 1 and two entries remain. Keeping the order matters because the flush depends
        // on it.
        std::size_t kept = 0;
        for (auto& ref : fieldObjects) {
            FieldTransformObject* o = ref.get();
            if (!o || o->gameObject().isDestroyed()) continue;
            o->fieldIndex_ = kept;
            if (&fieldObjects[kept] != &ref) fieldObjects[kept] = std::move(ref);
            ++kept;
        }
        fieldObjects.resize(kept);
    }
}

void FieldEffectObject::Init() {
    FieldTransformObject::Init();
    Hide();
}

void FieldEffectObject::StartEffect(float sec_p) {
    // Hiding first makes Show a real off-to-on switch even if the effect is still running. The
    // timer is restarted before Show, so Update does not see the previous run's end.
    Hide();
    timer.StartTime(sec_p, 1, 0, false);
    Show();
}

void FieldEffectObject::Update() {
    if (timer.IsEndTime()) Hide();
}

void FieldSkeletonCharacter::Init() {
    FieldTransformObject::Init();
    if (!skelAni) Hide();
}

void FieldSkeletonCharacter::SetSkeletonCharacter(std::shared_ptr<const Platform::SkeletonData> data) {
    if (!skelAni) return;
    skelAni->skeletonDataAsset = std::move(data);
    // The asset must be set before this call, which rebuilds the animation state for the new
    // skeleton.
    skelAni->Initialize(true);
}

void FieldSkeletonCharacter::StartAnimation(std::string_view aniName_p, bool isLoop_p, float timeScale_p) {
    if (!skelAni || !skelAni->skeletonDataAsset) return;
    // The speed is set on the whole skeleton and stays until the next StartAnimation.
    skelAni->timeScale = timeScale_p;
    skelAni->state.SetAnimation(0, aniName_p, isLoop_p);
}

void CharacterAnimationBehavior::OnStateEnter(Animator& animator, int) {
    // The search runs once, even when it finds nothing, so a skeleton added later is not picked
    // up.
    if (!lookedUp_) {
        lookedUp_ = true;
        auto& o = animator.gameObject();
        // A UI skeleton is a skeleton too; the scene one is the one that is not a graphic.
        for (auto* s : o.GetComponentsInChildren<SkeletonAnimation>(true))
            if (!dynamic_cast<SkeletonGraphic*>(s)) { skeletonAnimation = s; break; }
        if (!skeletonAnimation) skeletonGraphic = o.GetComponentInChildren<SkeletonGraphic>(true);
    }
    characterAnimationState = nullptr;
    trackEntry = nullptr;
    SkeletonGraphic* graphic = nullptr;
    if (skeletonAnimation) characterAnimationState = &skeletonAnimation->state;
    else if (skeletonGraphic) {
        graphic = skeletonGraphic.get();
        characterAnimationState = &graphic->state;
    }
    if (characterAnimationState) {
        trackEntry = characterAnimationState->SetAnimation(layer, animationClip, loop);  // null: no such clip
        if (trackEntry) trackEntry->timeScale = timeScale;
        if (graphic) {
            // Applies the new clip's pose at once without advancing its time, so the old pose is
            // not left on screen.
            graphic->UpdateBy(0);
            graphic->LateUpdate();
        }
    }
    normalizedTime = 0;
}

void CharacterAnimationBehavior::OnStateUpdate(Animator&, int) {
    SkeletonAnimation* skel = skeletonAnimation ? skeletonAnimation.get() : skeletonGraphic.get();
    // If something else has since started a clip on this track, the entry is no longer current and
    // normalizedTime keeps its last value.
    if (!trackEntry || !skel || skel->state.GetCurrent(layer) != trackEntry) return;
    // At 0.3 seconds into a clip of 0.6 this gives 0.5; the check avoids dividing by a zero
    // duration.
    if (trackEntry->duration > 0) normalizedTime = trackEntry->AnimationLast() / trackEntry->duration;
}

}  // namespace Brindle
