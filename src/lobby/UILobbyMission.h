#pragma once
// Page 3 of the lobby strip, the daily missions. A placeholder until the missions page is built: the
// page's title, the lobby's coming-soon labels, and the refresh and badge the lobby root asks for
// (no missions yet: the badge stays hidden).
#include "lobby/UILobbyBase.h"

namespace Brindle {

class UILobbyMission : public UILobbyBase {
public:
    void Start() override { HideAfterFirstFrame(); }
    void RefreshData() {}
    int GetBadgeCount() const { return -1; }

    static UILobbyMission* Build(Platform::GameObject& page);
};

}  // namespace Brindle
