#pragma once
// Page 1 of the lobby strip, the camp. A placeholder until the camp page is built: the page's title,
// the lobby's coming-soon labels and the refresh the lobby root calls with the page width.
#include "lobby/UILobbyBase.h"

namespace Brindle {

class UILobbyCamp : public UILobbyBase {
public:
    void Start() override { HideAfterFirstFrame(); }
    void RefreshData(int /*width*/) {}

    static UILobbyCamp* Build(Platform::GameObject& page);
};

}  // namespace Brindle
