#pragma once
// The lobby's screens in the game scene: the lobby root with its five pages, the booster choice and
// the side menu, built under the lobby's canvas, and the lobby templates other screens load (the
// booster card that the result screen shows, the free-gold, profile-picture and nickname popups).
//
//   RegisterLobbyTemplates();
//   LobbyScreens screens = BuildLobbyScreens(lobbyCanvas);   // both hidden
//   lobbyRoot->uiLobby = screens.lobby;
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace Brindle {

class UILobby;
class UIBooster;
class UIMenu;

struct LobbyScreens {
    UILobby* lobby = nullptr;
    UIBooster* booster = nullptr;
    UIMenu* menu = nullptr;
};

LobbyScreens BuildLobbyScreens(Platform::GameObject& canvas);
void RegisterLobbyTemplates(Platform::Resources& resources = Platform::Resources::Get());

}  // namespace Brindle
