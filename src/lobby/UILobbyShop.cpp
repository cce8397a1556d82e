#include "lobby/UILobbyShop.h"

#include "lobby/LobbyLayout.h"
#include "lobby/LobbyPlaceholderPage.h"

namespace Brindle {

using namespace Platform;

void UILobbyShop::SetScrollPosY(float y) {
    if (RectTransform* c = content.get()) c->transform().SetLocalPosition({0, y, 0});
}

UILobbyShop* UILobbyShop::Build(GameObject& page) {
    auto* shop = page.AddComponent<UILobbyShop>();
    GameObject* column = LobbyLayout::Object(page, "Content", {0, 0}, {720, static_cast<float>(CONTENT_HEIGHT)});
    shop->content = column->GetComponent<RectTransform>();
    BuildLobbyPlaceholder(page, "TEXT_MAIN_BOTTOM_MENU_NAME_1", column);
    return shop;
}

}  // namespace Brindle
