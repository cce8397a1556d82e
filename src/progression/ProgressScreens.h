#pragma once
// The milestone road, the league popups and today's league under the lobby's canvas, hidden (the
// lobby root keeps Lobby::uiMilestone and Lobby::uiLeagueUp); today's-league button goes onto the
// battle page's placeholder.
//
//   RoadScreens screens = BuildRoadScreens(lobbyCanvas);
#include "platform/engine/GameObject.h"

namespace Brindle {

class UIMilestone;
class UILeagueUp;
class UITodayLeaguePopup;

struct RoadScreens {
    UIMilestone* milestone = nullptr;
    UILeagueUp* leagueUp = nullptr;
    UITodayLeaguePopup* todayLeague = nullptr;
};

RoadScreens BuildRoadScreens(Platform::GameObject& canvas);

}  // namespace Brindle
