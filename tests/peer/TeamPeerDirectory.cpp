// The team stand-in's search, founding and editing: the teams the server lists, a team founded by a
// player without one, and its captain's changes.
#include <algorithm>

#include "net/web/records/TeamRecords.h"
#include "peer/CommunityPeer.h"
#include "peer/TeamPeer.h"
#include "peer/TeamPeerReplies.h"

namespace Brindle::Testing {

using namespace TeamPeerReplies;

namespace {

// Folds only A to Z and leaves other bytes as they are, so accented or non-Latin letters must
// match exactly. "Night Owls" becomes "night owls", which a search for "OWL" finds.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

// The member count and trophies are taken as given, not computed as in Info, and the member list
// stays empty.
P_GuildInfoData ListedTeam(int guildId, const std::string& name, const std::string& icon, int guildType,
                           int requireTrophy, int memberCount, int memberTrophy) {
    P_GuildInfoData team;
    team.guildId = guildId;
    team.guildName = name;
    team.guildIcon = icon;
    team.guildType = static_cast<std::int8_t>(guildType);
    team.requireTrophy = requireTrophy;
    team.memberCount = memberCount;
    team.memberTrophy = memberTrophy;
    return team;
}

// Called once from the constructor. The handlers lock mutex_ here, since Find, Create and Change
// expect it to be held.
void TeamPeer::InstallDirectory() {
    web_.SetHandler("ToS_GUILD_DATAS", [this](const WebPeerRequest& request, WebPeerAccount& account) {
        std::lock_guard lock(mutex_);
        return Find(account, request.body);
    });
    web_.SetHandler("ToS_CREATE_GUILD", [this](const WebPeerRequest& request, WebPeerAccount& account) {
        std::lock_guard lock(mutex_);
        return Create(account, request.body);
    });
    web_.SetHandler("ToS_CHANGE_GUILD_INFO", [this](const WebPeerRequest& request, WebPeerAccount& account) {
        std::lock_guard lock(mutex_);
        return Change(account, request.body);
    });
}

P_GuildInfoData TeamPeer::Team() const {
    std::lock_guard lock(mutex_);
    return Info();
}

// Sets only the mark the search shows; it files no request, so ProcessRequest will not find one
// for this account.
void TeamPeer::SetWaiting(std::int64_t userId, int guildId) {
    std::lock_guard lock(mutex_);
    waiting_.insert({userId, guildId});
}

// ---- with mutex_ held ----

std::string TeamPeer::Find(const WebPeerAccount& account, const std::string& body) const {
    const auto asked = WebJson::Parse<ToS_GUILD_DATAS>(body);
    if (!asked) return Refusal("TEXT_BAD_REQUEST");
    // A copy, so the entries can be moved into the reply below without emptying options_.others.
    std::vector<P_GuildInfoData> listed = options_.others;
    if (!members_.empty()) listed.push_back(Info());
    ToC_GUILD_DATAS reply;
    reply.guildList.emplace();
    // waitingList stays unset in this reply; only a search fills it.
    if (asked->guildName.empty()) {  // the recommended teams
        reply.guildList = std::move(listed);
        return Reply(reply);
    }
    // A search: the teams whose name holds the text, whatever its case, with their waiting marks.
    reply.waitingList.emplace();
    const std::string name = Lower(asked->guildName);
    for (P_GuildInfoData& team : listed) {
        if (Lower(team.guildName).find(name) == std::string::npos) continue;
        // Pushed together with the team, so that entry i of waitingList belongs to entry i of
        // guildList. Teams that do not match are skipped in both.
        reply.waitingList->push_back(waiting_.count({account.id, team.guildId}) ? 1 : 0);
        reply.guildList->push_back(std::move(team));
    }
    return Reply(reply);
}

// Founds the team anew for an account without one. All refusals come before the first write, so a
// failed founding changes neither the gold nor the options.
std::string TeamPeer::Create(WebPeerAccount& account, const std::string& body) {
    const auto asked = WebJson::Parse<ToS_CREATE_GUILD>(body);
    if (!asked) return Refusal("TEXT_BAD_REQUEST");
    if (members_.count(account.id)) return Refusal("TEXT_ALREADY_IN_TEAM");
    // Compares whole names, unlike the search: "night owls" clashes with "Night Owls", but "Owls"
    // does not.
    auto sameName = [&](const P_GuildInfoData& team) { return Lower(team.guildName) == Lower(asked->guildName); };
    if (std::any_of(options_.others.begin(), options_.others.end(), sameName) ||
        (!members_.empty() && Lower(options_.name) == Lower(asked->guildName)))
        return Refusal("TEXT_10901");  // the name is taken
    // Comes after the name check, so asking for the name of the existing team is answered as a
    // taken name.
    if (!members_.empty()) return Refusal("TEXT_NO_ROOM_FOR_TEAM");  // the stand-in keeps one team of its own
    if (account.gold < options_.makePrice) return Refusal("TEXT_NOT_ENOUGH_GOLD");
    // The founder's choices replace the options given at construction. teamId is not among them,
    // so the new team answers under the same id as before.
    options_.name = asked->guildName;
    options_.desc = asked->guildDesc;
    options_.icon = asked->guildIcon;
    options_.guildType = asked->guildType;
    options_.requireTrophy = asked->requireTrophy;
    // Must precede Join, which takes the number from here. If three members had joined earlier,
    // the founder would otherwise become member 4.
    nextGuildNum_ = 1;  // the founder is member 1, the captain
    Join(account.id, account.nickName, account.crown);
    account.gold -= options_.makePrice;

    ToC_CREATE_GUILD reply;
    reply.guildInfo = Info();
    reply.memberGrade = "MASTER";
    reply.useGold = static_cast<int>(options_.makePrice);
    reply.gold = account.gold;
    reply.commSvrAddr = community_.address();
    reply.commSvrKey = community_.key();
    reply.myBoosterReqFlag = 1;
    // Join has just made this entry, so the lookup does not insert an empty member.
    reply.supportableCnt = members_[account.id].supportable;
    return Reply(reply);
}

// Edits the description, icon, type and required trophies; the name stays as it is.
std::string TeamPeer::Change(const WebPeerAccount& account, const std::string& body) {
    const auto asked = WebJson::Parse<ToS_CHANGE_GUILD_INFO>(body);
    if (!asked) return Refusal("TEXT_BAD_REQUEST");
    auto member = members_.find(account.id);
    if (member == members_.end() || member->second.guildNum != 1 || asked->guildId != options_.teamId)
        return Refusal("TEXT_NOT_CAPTAIN");
    options_.desc = asked->guildDesc;
    options_.icon = asked->guildIcon;
    // Takes effect with the next JoinGuild. When an approval team is opened, requests already
    // filed stay in joinRequests_ until they are decided.
    options_.guildType = asked->guildType;
    options_.requireTrophy = asked->requireTrophy;
    ToC_CHANGE_GUILD_INFO reply;
    reply.guildInfo = Info();
    return Reply(reply);
}

}  // namespace Brindle::Testing
