#pragma once
// The composition roots of the client: the one place that sets the links by which a lower library
// reaches a higher one (Platform::Link). Each scene's root calls the parts its scene uses:
//
//   the title "1_Title"              WireFramework, WireServices, WireTitle
//   the game scene with the lobby    WireFramework, WireServices, WireLobby, WireRewardFlyIn
//   the online match                 WireFramework, WireServices
//   every match                      WireResultScreen, when its result screen is built
//   developer builds                 WireDeveloperTools as well
//
// Every link's lambda finds its target as the scene has it at the call (Lobby::instance, say), so a
// link set once serves every later scene; setting one again is harmless. Developer builds check
// after each root that no link the scene needs is unset (CheckWiring).
#include <string>

#include "platform/engine/Link.h"

namespace Brindle {
class UIGameResult;
class UIGetMoney;
}  // namespace Brindle

namespace Brindle::Client {

// The settings asset, the device facade, the platform account, purchase, advert, attribution and
// web-view services, and the web client's own commands, as every scene with a web client uses them.
void WireServices();
// The title's part of the web client: its refusals on the title scene.
void WireTitle();
// The UI framework's ways to the match controller and the lobby root; the match's ways to the game
// server and the web client.
void WireFramework();
// The lobby, progression, team and tutorial screens' ways to each other and to the web client's
// replies; the team state's ways to the team page.
void WireLobby();
// The result screen's ways on: rewarded video (the match's own display serves the rest).
void WireResultScreen(UIGameResult& result);
// The reward fly-in's ways to the milestone road and today's league.
void WireRewardFlyIn(UIGetMoney& flyIn);
// Developer builds: the settings screen's switch of the automatic test player.
void WireDeveloperTools();

// Writes an error line for each link the scene needs that is unset; the number of such links.
// Developer builds run it after each scene's root.
std::size_t CheckWiring(Platform::LinkScenes scene, const std::string& sceneName);

}  // namespace Brindle::Client
