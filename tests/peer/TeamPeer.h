#pragma once
// A team the web and community stand-ins keep together: the web stand-in's team commands answer
// from it (details, the membership check, joining and leaving with the captain's hand-over, join
// requests and their decisions, booster requests, help and collection) and the
// community stand-in carries its members' news and the server's booster-request lines. Every
// account that logs in joins it when joinAtLogin is set. The team search lists it (once it has
// members) after the other teams of the server; a creation founds it anew while it has no members,
// and its captain edits it.
//
//   WebPeer web; CommunityPeer community;
//   web.Start(); community.Start(); community.ServeThrough(web);
//   TeamPeer team(web, community, {.needHelp = 1});
//   ... clients log in (each one joins), ask for a booster, help each other ...
//   team.Requests()   // the open booster requests as the server holds them
//
// Thread-safe: the commands are served on the web stand-in's threads.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "net/web/records/WebRecords.h"

namespace Brindle::Testing {

class CommunityPeer;
class WebPeer;
struct WebPeerAccount;

// A team of the server's list (Options::others).
P_GuildInfoData ListedTeam(int guildId, const std::string& name, const std::string& icon, int guildType = 0,
                           int requireTrophy = 0, int memberCount = 1, int memberTrophy = 0);

class TeamPeer {
public:
    struct Options {
        int teamId = 301;
        std::string name = "Night Owls";
        std::string icon = "TM_03";
        std::int8_t guildType = 0;  // 0 open, 1 approval
        bool joinAtLogin = true;
        int needHelp = 3;        // TEAM_REQUEST_NEED_HELP the login's config names
        int supportable = 5;     // helps a member may give
        std::int64_t helpGold = 10;
        std::string desc = "Play every day";
        int requireTrophy = 0;
        std::int64_t makePrice = 500;           // TEAM_MAKE_PRICE_GOLD of the sample config
        std::vector<P_GuildInfoData> others = {};  // the server's other teams, listed by the search
        int memberMax = 30;      // a full team takes no one more
    };

    TeamPeer(WebPeer& web, CommunityPeer& community, Options options);
    TeamPeer(WebPeer& web, CommunityPeer& community) : TeamPeer(web, community, Options{}) {}
    ~TeamPeer();
    TeamPeer(const TeamPeer&) = delete;
    TeamPeer& operator=(const TeamPeer&) = delete;

    // A member who never logs in (its news goes to the members online).
    void AddMember(std::int64_t userId, const std::string& nickname);
    // A request as the server holds it, in place of the member's own.
    void SetRequest(const P_GuildBooster& request);
    void SetSupportable(std::int64_t userId, int helps);

    std::vector<P_GuildBooster> Requests() const;
    std::optional<P_GuildBooster> RequestOf(std::int64_t userId) const;
    std::vector<std::int64_t> Members() const;
    // The team as the server holds it.
    P_GuildInfoData Team() const;
    // The account's join request to a team waits for its captain.
    void SetWaiting(std::int64_t userId, int guildId);

    // ---- joining, leaving and join requests (TeamPeerMembership.cpp) ----
    // The next ToS_JOIN_GUILD is refused with that error code.
    void RefuseNextJoin(const std::string& errorCode);
    // A player waiting for the captain's decision, as an approval team's join filed it.
    void AddJoinRequest(const P_PlayerStatsData& request);
    // A waiting player who has joined another team meanwhile: accepting them answers 1.
    void SetJoinedElsewhere(std::int64_t userId);
    std::vector<P_PlayerStatsData> JoinRequests() const;
    std::int8_t CaptainNum() const;

private:
    struct Member {
        std::int8_t guildNum = 0;
        std::string nickname;
        std::string picture;
        std::int64_t trophy = 0;
        int supportable = 0;
    };
    // With mutex_ held.
    void Join(std::int64_t userId, const std::string& nickname, std::int64_t trophy);
    P_GuildInfoData Info() const;
    void InstallMembership();
    std::string JoinGuild(const WebPeerAccount& account, const std::string& body);
    std::string QuitGuild(const WebPeerAccount& account);
    std::string ProcessRequest(const std::string& body);
    std::int8_t NextCaptain() const;
    std::string Support(WebPeerAccount& helper, const std::string& body);
    std::string Request(const WebPeerAccount& account);
    std::string Receive(const WebPeerAccount& account);
    // The search and the founding and editing of the team (TeamPeerDirectory.cpp).
    void InstallDirectory();
    std::string Find(const WebPeerAccount& account, const std::string& body) const;
    std::string Create(WebPeerAccount& account, const std::string& body);
    std::string Change(const WebPeerAccount& account, const std::string& body);

    WebPeer& web_;
    CommunityPeer& community_;
    Options options_;
    mutable std::mutex mutex_;
    std::map<std::int64_t, Member> members_;
    std::map<std::int64_t, P_GuildBooster> requests_;
    std::int8_t nextGuildNum_ = 1;
    int nextBooster_ = 3;
    std::set<std::pair<std::int64_t, int>> waiting_;  // (account, team) join requests that wait
    std::int8_t captain_ = 1;
    std::vector<P_PlayerStatsData> joinRequests_;
    std::vector<std::int64_t> joinedElsewhere_;
    std::string refuseJoin_;
};

}  // namespace Brindle::Testing
