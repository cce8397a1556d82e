#include "lobby/UILobbyCamp.h"

#include "lobby/LobbyPlaceholderPage.h"

namespace Brindle {

UILobbyCamp* UILobbyCamp::Build(Platform::GameObject& page) {
    auto* camp = page.AddComponent<UILobbyCamp>();
    BuildLobbyPlaceholder(page, "TEXT_MAIN_BOTTOM_MENU_NAME_2");
    return camp;
}

}  // namespace Brindle
