#pragma once
// Page 4 of the lobby strip, the teams. A placeholder until the team page is built: the page's
// title, the lobby's coming-soon labels, the badge the lobby root asks for (hidden) and the vertical
// drags the strip hands over (no list to scroll yet).
#include "lobby/UILobbyBase.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UILobbyTeam : public UILobbyBase {
public:
    void Start() override { HideAfterFirstFrame(); }
    int GetTeamBadgeCount() const { return -1; }
    void VerticalDrag(Platform::PointerEventData&) {}
    void VerticalDragEnd(Platform::PointerEventData&) {}

    static UILobbyTeam* Build(Platform::GameObject& page);
};

}  // namespace Brindle
