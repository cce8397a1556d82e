#include "lobby/UILobbyMission.h"

#include "lobby/LobbyPlaceholderPage.h"

namespace Brindle {

UILobbyMission* UILobbyMission::Build(Platform::GameObject& page) {
    auto* missions = page.AddComponent<UILobbyMission>();
    BuildLobbyPlaceholder(page, "TEXT_MAIN_BOTTOM_MENU_NAME_4");
    return missions;
}

}  // namespace Brindle
