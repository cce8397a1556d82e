/*
 * Builds the team page by adding its component and filling in the shared lobby placeholder.
 */
#include "lobby/UILobbyTeam.h"

#include "lobby/LobbyPlaceholderPage.h"

namespace Brindle {

UILobbyTeam* UILobbyTeam::Build(Platform::GameObject& page) {
    auto* team = page.AddComponent<UILobbyTeam>();
    BuildLobbyPlaceholder(page, "TEXT_MAIN_BOTTOM_MENU_NAME_5");
    return team;
}

}  // namespace Brindle
