#pragma once
// Base of the five lobby pages on the page strip. The strip and the lobby root call these: SelectPage
// when the page becomes current and HiddenPage when it stops being current (both before the strip
// slides), Show and Hide to make it visible ahead of a slide or put it away after one, MoveFinish
// when a slide ends on it.
//
// A page attaches to the root through its class (UILobbyShop, UILobbyCamp, UILobbyBattle,
// UILobbyMission, UILobbyTeam), whose static Build(GameObject& page) the root's layout calls on the
// page's slot of the strip (720 x 1280, centred), and whose operations the root calls by name:
//   shop:     RefreshData(), SetScrollPosY(y) (900 the gold section, -10 the top), `content` (the
//             rectangle the strip scrolls vertically between its topY and bottomY)
//   camp:     RefreshData(int pageWidth)
//   battle:   RefreshData()
//   missions: RefreshData(), GetBadgeCount() (-1 hidden, 0 "N", else the number)
//   teams:    GetTeamBadgeCount() (the same), VerticalDrag(e), VerticalDragEnd(e) (the strip's
//             vertical drags on page 4)
// Pages other than the battle page put themselves away a frame after they first start
// (HideAfterFirstFrame in Start); from then on the strip shows and hides them.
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
