#pragma once
// The milestone road and the league popups under the lobby's canvas, hidden; the lobby root keeps
// them (Lobby::uiMilestone, Lobby::uiLeagueUp).
//
//   RoadScreens screens = BuildRoadScreens(lobbyCanvas);
#include "platform/engine/GameObject.h"

namespace Brindle {

class UIMilestone;
class UILeagueUp;

struct RoadScreens {
    UIMilestone* milestone = nullptr;
    UILeagueUp* leagueUp = nullptr;
};

RoadScreens BuildRoadScreens(Platform::GameObject& canvas);

}  // namespace Brindle
