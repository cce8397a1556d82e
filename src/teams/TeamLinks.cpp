/*
 * Empties the team code's links to the screens above it, and runs optional actions so that an
 * unset one leaves a log line instead of being called.
 */
#include "teams/TeamLinks.h"

#include "platform/engine/Log.h"

namespace Brindle {

void TeamLinks::Run(const Action& action, const char* what) {
    if (action) {
        action();
        return;
    }
    Platform::Log::Info(std::string("Team : ") + what + " is not available yet");
}

// An empty lobbyPage makes UILobbyTeam::IsShowing go by the page's active state alone.
void TeamLinks::Reset() {
    lobbyPage = nullptr;
    refreshBadge = openTeamRequest = openTeamInfo = openTeamMemberList = nullptr;
    removeMemberData = nullptr;
    openTeamInfoWith = teamInfoSetData = nullptr;
    rankingClose = rankingTeamTab = lobbyOpenTeamPage = nullptr;
    openMemberDetail = nullptr;
    openRequestDetail = nullptr;
}

}  // namespace Brindle
