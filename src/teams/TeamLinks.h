#pragma once
// What the team page and the team screens need of the screens above them: the lobby's page strip
// and badges, the rankings and the player details. The composition roots of the executable set them
// (src/main).
//
//   TeamLinks::refreshBadge = [] { UILobby::instance->RefreshBadge(); };
//   TeamLinks::refreshBadge();
#include <functional>

#include "net/web/records/WebRecords.h"
#include "platform/engine/Link.h"

namespace Brindle {

struct TeamLinks {
    template <class Signature>
    using Link = Platform::Link<Signature>;
    using Action = std::function<void()>;
    static constexpr Platform::LinkScenes kLobby = Platform::kInLobby;

    // ---- the lobby root ----
    // The strip's current page (UILobbyDragHandler nowIndex) while the lobby shows; -1 when it is
    // away (a match). Unset: the team page counts as shown whenever it is active.
    inline static Link<int()> lobbyPage{"TeamLinks::lobbyPage", kLobby};
    inline static Link<void()> refreshBadge{"TeamLinks::refreshBadge", kLobby};  // UILobby::RefreshBadge
    // The lobby's team page (UILobby::OnClickMode).
    inline static Link<void()> lobbyOpenTeamPage{"TeamLinks::lobbyOpenTeamPage", kLobby};

    // ---- the rankings: UIRanking::Close, UIRankingToggle::OnClickTeam ----
    inline static Link<void()> rankingClose{"TeamLinks::rankingClose", kLobby};
    inline static Link<void()> rankingTeamTab{"TeamLinks::rankingTeamTab", kLobby};

    // ---- the player details: UIPlayerInfo::Open, then SetData(member, isMyGuild) or SetData(request, decided) ----
    inline static Link<void(const P_GuildMemberData& member, bool isMyGuild)> openMemberDetail{"TeamLinks::openMemberDetail",
                                                                                               kLobby};
    inline static Link<void(const P_PlayerStatsData& request, Action decided)> openRequestDetail{"TeamLinks::openRequestDetail",
                                                                                                 kLobby};
};

}  // namespace Brindle
