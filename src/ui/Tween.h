#pragma once
// The shared engine of the tween components (TweenScale, TweenColor, TweenPosition,
// TweenRotation): one routine per component that feeds a blend factor, shaped by a curve, into the
// component's property frame by frame.
//
//   auto* tween = popup->AddComponent<TweenScale>();
//   tween->mDuration = 0.3f;
//   tween->Play([this] { OpenFinish(); });   // the action runs when a Once play ends
//   tween->PlayReverse();                    // TweenScale and TweenColor only
//   tween->TweenStop();
//
// Progress counts seconds of scaled frame time; the first step runs inside Play.
#include <functional>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "ui/AnimationCurve.h"

namespace Brindle {

enum class TweenLoopType { Once = 0, Loop = 1, Ping = 2 };

class TweenBase : public Platform::Behaviour {
public:
    using LoopType = TweenLoopType;
    using Action = std::function<void()>;

    // Progress 0..1 to blend factor; by default keys (0, 0) and (1, 1) with zero tangents.
    std::shared_ptr<AnimationCurve> mAnimCurve = MakeSharedEaseInOut(0, 0, 1, 1);
    // The object whose transform is animated: this object, taken at creation.
    Platform::Ref<Platform::GameObject> mTrm;
    float mDelayTime = 0;
    float mDuration = 1;
    LoopType mLoop = LoopType::Once;
    bool isEnterStart = false;  // play whenever the object is enabled

    // Stops the running play, if any, and starts the forward play.
    void Play(Action onComplete = {});
    void TestPlay() { Play(); }
    bool isPlaying() const { return coTween.running(); }

    void OnEnable() override;

protected:
    void OnAttach() override;

    Platform::Transform* target() const { return mTrm ? &mTrm->transform() : nullptr; }
    float CurveAt(float progress) const;

    // What each member of the family does at the moments of a play.
    virtual void ApplyFactor(float factor) = 0;
    virtual void SetStartValue() {}      // forward (and reverse) start, before the delay
    virtual void PrepareDuration() {}    // TweenScale: mSpeed
    virtual void EndForward() {}         // end of a Once forward play
    virtual void EndReverse() {}         // end of a reverse play

    void StartPlay(bool reverse, Action onComplete);
    void StopPlay();  // stops the running play and clears the handle

    Platform::RoutineHandle coTween;

private:
    Platform::Routine ForwardProcess(Action onComplete);
    Platform::Routine ReverseProcess(Action onComplete);
    void Finish(bool reverse, const Action& onComplete);
};

}  // namespace Brindle
