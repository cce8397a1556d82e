#pragma once
// The pointing finger of the tutorial overlays and of the screens that point at a button until it is
// first used. Its animator carries the looks: the trigger "START" makes it appear, "END" makes it go,
// the bool "IS_TOUCH_MODE" picks pointing at a tap (true) or sliding along a swipe (false).
//
//   finger->StartAppear(true);    // shown, pointing at something to tap
//   finger->StartDisappear();     // gone 0.333 s later
#include "platform/engine/Behaviour.h"
#include "platform/render/Animator.h"

namespace Brindle {

class UITutorialFinger : public Platform::Behaviour {
public:
    static constexpr float DISAPPEAR_SEC = 0.333f;

    Platform::Ref<Platform::Animator> ani;
    bool isTouchMode = true;  // the mode last asked for

    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }
    void StartAppear(bool isTouchMode_p);
    void SetTouchMode(bool isTouchMode_p);
    void StartDisappear();
    // Developer entries; nothing in the client calls them.
    void TestStartAppearTrue() { StartAppear(true); }
    void TestStartAppearFalse() { StartAppear(false); }
    void TestStartDisappear() { StartDisappear(); }
    void TestSetTouchModeTrue() { SetTouchMode(true); }
    void TestSetTouchModeFalse() { SetTouchMode(false); }

    // A finger (hidden) under the parent, with its animator.
    static UITutorialFinger* Create(Platform::GameObject& parent, const char* name, Platform::Vector2 at);

private:
    Platform::Routine DisappearProcess();
};

}  // namespace Brindle
