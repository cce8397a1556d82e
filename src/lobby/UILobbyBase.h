#pragma once
// Base of the five lobby pages on the page strip. The strip and the lobby root call these: SelectPage
// when the page becomes current and HiddenPage when it stops being current (both before the strip
// slides), Show and Hide to make it visible ahead of a slide or put it away after one, MoveFinish
// when a slide ends on it.
#include "platform/engine/Behaviour.h"

namespace Brindle {

class UILobbyBase : public Platform::Behaviour {
public:
    virtual void SelectPage() {}
    virtual void HiddenPage() {}
    virtual void Show() { gameObject().SetActive(true); }
    virtual void Hide() { gameObject().SetActive(false); }
    virtual void MoveFinish() {}

protected:
    // Pages of the strip other than the battle page hide themselves one frame after they first
    // start; from then on the strip shows and hides them.
    void HideAfterFirstFrame() {
        StartRoutine("HideAfterFirstFrame", [this] { return HideAfterFirstFrameProcess(); });
    }

private:
    Platform::Routine HideAfterFirstFrameProcess() {
        co_await Platform::NextFrame();
        Hide();
    }
};

}  // namespace Brindle
