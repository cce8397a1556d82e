#pragma once
// What the team page and the team room need of screens that are not built yet: the lobby's page
// strip and badges, the team info popup, the member list and the captain's join requests. Each
// sets its hook when it starts; an unset hook writes a log line naming what is missing and does
// nothing (a query answers as said), so the team screens run alone.
//
//   TeamLinks::openTeamRequest = [] { UITeamRequest::Get()->Open(); };
//   TeamLinks::Run(TeamLinks::openTeamRequest, "UITeamRequest::Open");
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/web/records/WebRecords.h"

namespace Brindle {

struct P_GuildInfoData;

struct TeamLinks {
    using Action = std::function<void()>;

    // ---- the lobby root ----
    // The strip's current page (UILobbyDragHandler nowIndex) while the lobby shows; -1 when it is
    // away (a match). Unset: the team page counts as shown whenever it is active.
    inline static std::function<int()> lobbyPage;
    inline static Action refreshBadge;  // UILobby::RefreshBadge

    // ---- team screens of later work ----
    inline static Action openTeamRequest;     // UITeamRequest: the captain's join-request list
    inline static Action openTeamInfo;        // UITeamInfo::Open, SetData(myGuildInfo, false, false)
    inline static Action openTeamMemberList;  // UITeamMemberList::Open, RefreshContents(true)
    inline static std::function<void(std::int8_t guildNum)> removeMemberData;  // UITeamMemberList::RemoveMemberData
    // The team info popup for a team: opened (UITeamInfo::Open, then SetData) from a search row, or
    // only drawn again (SetData) after an edit of the own team.
    using TeamInfoAction = std::function<void(const P_GuildInfoData& team, bool isJoin, bool isRanking)>;
    inline static TeamInfoAction openTeamInfoWith;
    inline static TeamInfoAction teamInfoSetData;

    // ---- what the team info, member list and join requests lead to ----
    // The rankings (UIRanking::Close, UIRankingToggle::OnClickTeam) and the lobby's team page (UILobby::OnClickMode).
    inline static Action rankingClose, rankingTeamTab, lobbyOpenTeamPage;
    // The player details: UIPlayerInfo::Open, then SetData(member, isMyGuild) or SetData(request, decided).
    inline static std::function<void(const P_GuildMemberData& member, bool isMyGuild)> openMemberDetail;
    inline static std::function<void(const P_PlayerStatsData& request, Action decided)> openRequestDetail;

    static void Run(const Action& action, const char* what);
    static void Reset();
};

}  // namespace Brindle
