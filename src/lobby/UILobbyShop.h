#pragma once
// Page 0 of the lobby strip, the shop. A placeholder until the shop page is built: a content column
// that the strip scrolls vertically (its bounds are the strip's topY and bottomY) with the page's
// title and the lobby's coming-soon labels, and the operations the lobby root calls.
#include "lobby/UILobbyBase.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UILobbyShop : public UILobbyBase {
public:
    static constexpr int CONTENT_HEIGHT = 1500;
    Platform::Ref<Platform::RectTransform> content;  // scrolled by the strip

    void Start() override { HideAfterFirstFrame(); }
    void RefreshData() {}
    // The content's place: 900 is the gold section, -10 the top.
    void SetScrollPosY(float y);

    static UILobbyShop* Build(Platform::GameObject& page);
};

}  // namespace Brindle
