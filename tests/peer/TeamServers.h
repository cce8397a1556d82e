#pragma once
// The stand-ins of a team, started: the web stand-in, whose replies name the community stand-in,
// and the team both keep (TeamPeer).
//
//   TeamServers servers({.needHelp = 1});
//   TeamClient first(servers.web.StartUrl());
//   servers.team->RequestOf(userId);
#include <optional>

#include "peer/CommunityPeer.h"
#include "peer/TeamPeer.h"
#include "peer/WebPeer.h"

namespace Brindle::Testing {

struct TeamServers {
    WebPeer web;
    CommunityPeer community;
    std::optional<TeamPeer> team;

    explicit TeamServers(TeamPeer::Options options = {}) {
        web.Start();
        web.SetNewAccountGames(12);  // team members who are past the tutorial
        community.Start();
        community.ServeThrough(web);
        team.emplace(web, community, std::move(options));
    }
};

}  // namespace Brindle::Testing
