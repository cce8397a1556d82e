#include "peer/TeamPeer.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "net/web/records/TeamRecords.h"
#include "net/web/records/WebJson.h"
#include "peer/CommunityPeer.h"
#include "peer/TeamPeerReplies.h"
#include "peer/WebPeer.h"

namespace Brindle::Testing {

using namespace TeamPeerReplies;

namespace {

// Wall-clock seconds since the epoch: the value goes into replies and community lines as a
// timestamp, for which a steady clock has no fixed origin.
std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The handlers capture this, so the team has to exist for as long as its commands are served.
// InstallDirectory and InstallMembership register the rest of them.
TeamPeer::TeamPeer(WebPeer& web, CommunityPeer& community, Options options)
    : web_(web), community_(community), options_(std::move(options)) {
    web_.SetHandler("ToS_INIT", [this](const WebPeerRequest&, WebPeerAccount& account) {
        ToC_INIT reply = web_.InitReply(account);
        std::lock_guard lock(mutex_);
        if (reply.configDatas) (*reply.configDatas)["TEAM_REQUEST_NEED_HELP"] = std::to_string(options_.needHelp);
        // Runs at each login, but Join ignores an account that is already a member. It checks
        // neither memberMax nor guildType, so a login also enters a full or approval team, and an
        // account that quit comes back with its next login.
        if (options_.joinAtLogin) Join(account.id, account.nickName, account.crown);
        // For an account outside the team the reply keeps the team fields InitReply gave it.
        if (auto it = members_.find(account.id); it != members_.end()) {
            reply.guildId = options_.teamId;
            reply.guildNum = it->second.guildNum;
        }
        return Reply(reply);
    });
    web_.SetHandler("ToS_GUILD_INFO_DETAIL", [this](const WebPeerRequest&, WebPeerAccount&) {
        std::lock_guard lock(mutex_);
        ToC_GUILD_INFO_DETAIL reply;
        reply.guildInfo = Info();
        return Reply(reply);
    });
    web_.SetHandler("ToS_CHECK_GUILD_JOIN", [this](const WebPeerRequest&, WebPeerAccount& account) {
        std::lock_guard lock(mutex_);
        ToC_CHECK_GUILD_JOIN reply;
        if (auto it = members_.find(account.id); it != members_.end()) {
            reply.guildId = options_.teamId;
            reply.guildNum = it->second.guildNum;
        }
        reply.commSvrAddr = community_.address();
        reply.commSvrKey = community_.key();
        return Reply(reply);
    });
    web_.SetHandler("ToS_GUILD_REQBOOSTER_INFO", [this](const WebPeerRequest&, WebPeerAccount& account) {
        std::lock_guard lock(mutex_);
        ToC_GUILD_REQBOOSTER_INFO reply;
        // With no open requests the reply holds an empty list rather than an unset one.
        reply.guildBoosterDatas.emplace();
        for (const auto& [userId, request] : requests_) reply.guildBoosterDatas->push_back(request);
        auto member = members_.find(account.id);
        reply.supportableCnt = member == members_.end() ? 0 : member->second.supportable;
        // The 4 lasts as long as the request is held, even once it has all its help, until Receive
        // erases it.
        reply.myBoosterReqFlag = requests_.count(account.id) ? 4 : 1;  // waiting for help, or free to ask
        return Reply(reply);
    });
    web_.SetHandler("ToS_GUILD_REQBOOSTER", [this](const WebPeerRequest&, WebPeerAccount& account) {
        std::lock_guard lock(mutex_);
        return Request(account);
    });
    web_.SetHandler("ToS_SUPPORT_BOOSTER", [this](const WebPeerRequest& request, WebPeerAccount& account) {
        std::lock_guard lock(mutex_);
        return Support(account, request.body);
    });
    web_.SetHandler("ToS_REWARD_REQBOOSTER", [this](const WebPeerRequest&, WebPeerAccount& account) {
        std::lock_guard lock(mutex_);
        return Receive(account);
    });
    InstallDirectory();
    InstallMembership();
}

TeamPeer::~TeamPeer() = default;

// Joins with a trophy count of 0; an id that is already a member is left unchanged.
void TeamPeer::AddMember(std::int64_t userId, const std::string& nickname) {
    std::lock_guard lock(mutex_);
    Join(userId, nickname, 0);
}

void TeamPeer::SetRequest(const P_GuildBooster& request) {
    std::lock_guard lock(mutex_);
    requests_[request.userId] = request;
}

// An id outside the team is ignored, so the member has to join first.
void TeamPeer::SetSupportable(std::int64_t userId, int helps) {
    std::lock_guard lock(mutex_);
    if (auto it = members_.find(userId); it != members_.end()) it->second.supportable = helps;
}

// Copies, in order of account id rather than of asking.
std::vector<P_GuildBooster> TeamPeer::Requests() const {
    std::lock_guard lock(mutex_);
    std::vector<P_GuildBooster> out;
    for (const auto& [userId, request] : requests_) out.push_back(request);
    return out;
}

std::optional<P_GuildBooster> TeamPeer::RequestOf(std::int64_t userId) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(userId);
    if (it == requests_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::int64_t> TeamPeer::Members() const {
    std::lock_guard lock(mutex_);
    std::vector<std::int64_t> out;
    for (const auto& [userId, member] : members_) out.push_back(userId);
    return out;
}

// ---- with mutex_ held ----

void TeamPeer::Join(std::int64_t userId, const std::string& nickname, std::int64_t trophy) {
    // A second join must not use up a number or overwrite the member's remaining helps.
    if (members_.count(userId)) return;
    // The fields follow the declaration order of Member. Numbers rise with each real join, which
    // lets NextCaptain tell who came first. Someone who left and returns is a new Member, with a
    // new number and a full count of helps.
    Member member{nextGuildNum_++, nickname, "C001_C1", trophy, options_.supportable};
    members_[userId] = member;
    community_.AddMember(options_.teamId, userId, {member.guildNum, member.nickname, member.picture});
}

// Builds the team's record afresh from options_ and members_ on each call, so a reply shows a
// change only if Info is called after it.
P_GuildInfoData TeamPeer::Info() const {
    P_GuildInfoData info;
    info.guildId = options_.teamId;
    info.guildName = options_.name;
    info.guildIcon = options_.icon;
    info.guildDesc = options_.desc;
    info.requireTrophy = options_.requireTrophy;
    info.country = "KR";
    info.guildType = options_.guildType;
    info.memberCount = static_cast<int>(members_.size());
    info.masterGuildNum = captain_;
    for (const auto& [userId, m] : members_) {
        P_GuildMemberData data;
        data.guildNum = m.guildNum;
        data.userId = userId;
        data.nickname = m.nickname;
        data.picture = m.picture;
        data.trophy = m.trophy;
        // The team's trophies are the sum over its members: two members with 100 and 250 add 350.
        info.memberTrophy += m.trophy;
        if (m.guildNum == captain_) info.masterUserId = userId;
        info.guildMembers[std::to_string(userId)] = data;
    }
    return info;
}

// Opens the account's booster request. One that is complete but not yet collected still counts as
// open and blocks the next.
std::string TeamPeer::Request(const WebPeerAccount& account) {
    auto member = members_.find(account.id);
    if (member == members_.end()) return Refusal("TEXT_NOT_IN_TEAM");
    if (requests_.count(account.id)) return Refusal("TEXT_REQUEST_OPEN");
    P_GuildBooster request;
    request.guildNum = member->second.guildNum;
    request.userId = account.id;
    request.nickName = member->second.nickname;
    // The first request gets BST_003, as nextBooster_ starts at 3. For member 2 with account 1001
    // the reply then carries BOOSTER:BST_003*1, and the community line ends in BST_003,2,1001.
    const std::string booster = "BST_00" + std::to_string(nextBooster_);
    // Cycles through 1 to 6: 3, 4, 5, 6, then 6 % 6 + 1 = 1. The number stays a single digit,
    // which the fixed BST_00 prefix relies on.
    nextBooster_ = nextBooster_ % 6 + 1;
    request.boosterInfo = "BOOSTER:" + booster + "*1";
    request.boosterReqTm = NowSeconds();
    requests_[account.id] = request;
    // The team hears of it through the community server, as a line of its own.
    community_.PushLine(options_.teamId, "TEAM_USER_BOOSTER|" + std::to_string(request.boosterReqTm) + "|x|" + booster + "," +
                                             std::to_string(request.guildNum) + "," + std::to_string(account.id));
    ToC_GUILD_REQBOOSTER reply;
    reply.guildBoosterData = request;
    return Reply(reply);
}

// Gives one help to another account's request. Every check comes before the first change, so a
// refused help costs the helper nothing and leaves the request as it was.
std::string TeamPeer::Support(WebPeerAccount& helper, const std::string& body) {
    const auto asked = WebJson::Parse<ToS_SUPPORT_BOOSTER>(body);
    if (!asked) return Refusal("TEXT_BAD_REQUEST");
    auto request = requests_.find(asked->reqUserId);
    auto member = members_.find(helper.id);
    if (request == requests_.end() || member == members_.end() || asked->reqUserId == helper.id)
        return Refusal("TEXT_NO_REQUEST");
    P_GuildBooster& r = request->second;
    // With needHelp 3 the third help is still accepted at helpCnt 2 and raises it to 3; a fourth
    // is refused here.
    if (r.helpCnt >= options_.needHelp) return Refusal("TEXT_10948");  // already complete
    const std::string id = std::to_string(helper.id);
    if (r.helpGuildNum.find("," + id) != std::string::npos) return Refusal("TEXT_ALREADY_HELPED");
    if (member->second.supportable <= 0) return Refusal("TEXT_NO_HELPS_LEFT");
    ++r.helpCnt;
    r.helpGuildNum += "," + id;
    --member->second.supportable;
    ToC_SUPPORT_BOOSTER reply;
    reply.addResult = std::vector<std::string>{"GOLD:" + std::to_string(options_.helpGold)};
    helper.gold += options_.helpGold;
    reply.gold = helper.gold;
    reply.guildBoosterData = r;
    reply.supportableCnt = member->second.supportable;
    return Reply(reply);
}

// Hands out the booster of a complete request. A missing request and one short of help get the
// same refusal. The booster appears only in the reply; the account record is not changed.
std::string TeamPeer::Receive(const WebPeerAccount& account) {
    auto request = requests_.find(account.id);
    if (request == requests_.end() || request->second.helpCnt < options_.needHelp)
        return Refusal("TEXT_REQUEST_INCOMPLETE");
    ToC_REWARD_REQBOOSTER reply;
    reply.addResult = std::vector<std::string>{request->second.boosterInfo};
    reply.myBoosterReqFlag = 1;
    // Erased last, because the reply is filled through this iterator. From here on the account may
    // ask again, as the flag 1 tells it.
    requests_.erase(request);
    return Reply(reply);
}

// ---- joining, leaving and join requests ----

void TeamPeer::InstallMembership() {
    web_.SetHandler("ToS_JOIN_GUILD", [this](const WebPeerRequest& request, WebPeerAccount& account) {
        std::lock_guard lock(mutex_);
        return JoinGuild(account, request.body);
    });
    web_.SetHandler("ToS_QUIT_GUILD", [this](const WebPeerRequest&, WebPeerAccount& account) {
        std::lock_guard lock(mutex_);
        return QuitGuild(account);
    });
    // Names the member QuitGuild would promote if the captain left now, as both ask NextCaptain.
    web_.SetHandler("ToS_FIND_NEXT_GUILD_MASTER", [this](const WebPeerRequest&, WebPeerAccount&) {
        std::lock_guard lock(mutex_);
        ToC_FIND_NEXT_GUILD_MASTER reply;
        reply.guildNum = NextCaptain();
        return Reply(reply);
    });
    web_.SetHandler("ToS_GUILD_REQJOIN_LIST", [this](const WebPeerRequest&, WebPeerAccount&) {
        std::lock_guard lock(mutex_);
        ToC_GUILD_REQJOIN_LIST reply;
        reply.reqJoinList = joinRequests_;
        return Reply(reply);
    });
    web_.SetHandler("ToS_GUILD_REQ_PROCESS", [this](const WebPeerRequest& request, WebPeerAccount&) {
        std::lock_guard lock(mutex_);
        return ProcessRequest(request.body);
    });
}

// Holds for one join: JoinGuild clears the code as it uses it. A second call before that replaces
// the code, and an empty one cancels it.
void TeamPeer::RefuseNextJoin(const std::string& errorCode) {
    std::lock_guard lock(mutex_);
    refuseJoin_ = errorCode;
}

// Appended without a check for duplicates, and without the search's waiting mark, which SetWaiting
// adds.
void TeamPeer::AddJoinRequest(const P_PlayerStatsData& request) {
    std::lock_guard lock(mutex_);
    joinRequests_.push_back(request);
}

// Read by ProcessRequest alone when a request is accepted; a direct join by this player is not
// affected.
void TeamPeer::SetJoinedElsewhere(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    joinedElsewhere_.push_back(userId);
}

std::vector<P_PlayerStatsData> TeamPeer::JoinRequests() const {
    std::lock_guard lock(mutex_);
    return joinRequests_;
}

std::int8_t TeamPeer::CaptainNum() const {
    std::lock_guard lock(mutex_);
    return captain_;
}

std::int8_t TeamPeer::NextCaptain() const {
    // The member who joined first after the captain; -1 when the captain is alone.
    std::int8_t next = -1;
    // The map runs in account order, so the whole of it is searched for the lowest number. With
    // captain 1 and members numbered 4, 1, 2 in that order, next goes from -1 to 4, skips 1 and
    // ends at 2.
    for (const auto& [userId, m] : members_)
        if (m.guildNum != captain_ && (next < 0 || m.guildNum < next)) next = m.guildNum;
    return next;
}

std::string TeamPeer::JoinGuild(const WebPeerAccount& account, const std::string& body) {
    const auto asked = WebJson::Parse<ToS_JOIN_GUILD>(body);
    if (!asked) return Refusal("TEXT_BAD_REQUEST");
    // The exchange empties refuseJoin_ while returning the code, so the following join is judged
    // normally. A body that does not parse was refused above and leaves the code in place.
    if (!refuseJoin_.empty()) return Refusal(std::exchange(refuseJoin_, std::string()));
    if (asked->guildId != options_.teamId) return Refusal("TEXT_10913");  // no such team (any more)
    // Checked before the approval branch, so a full team files no join request either.
    if (static_cast<int>(members_.size()) >= options_.memberMax) return Refusal("TEXT_10946");
    ToC_JOIN_GUILD reply;
    reply.commSvrAddr = community_.address();
    reply.commSvrKey = community_.key();
    if (options_.guildType == 1) {
        // By approval: the join becomes a request for the captain, and the reply carries no team.
        const bool waiting = std::any_of(joinRequests_.begin(), joinRequests_.end(),
                                         [&](const P_PlayerStatsData& r) { return r.userId == account.id; });
        // Asking again keeps the first request with its original time, and the captain sees the
        // player once.
        if (!waiting) {
            P_PlayerStatsData request;
            request.userId = account.id;
            request.nickName = account.nickName;
            request.crown = account.crown;
            request.gameTm = NowSeconds();
            joinRequests_.push_back(request);
        }
        waiting_.insert({account.id, options_.teamId});  // the search marks the team as asked
        return Reply(reply);
    }
    // Join has to come before Info, or the reply's member list would lack the new member.
    Join(account.id, account.nickName, account.crown);
    reply.guildInfo = Info();
    reply.myBoosterReqFlag = 1;
    reply.supportableCnt = options_.supportable;
    return Reply(reply);
}

std::string TeamPeer::QuitGuild(const WebPeerAccount& account) {
    auto member = members_.find(account.id);
    if (member == members_.end()) return Refusal("TEXT_NOT_IN_TEAM");
    // Read before the erase below, which invalidates the iterator.
    const bool captain = member->second.guildNum == captain_;
    const std::int8_t next = NextCaptain();
    members_.erase(member);
    // An open request leaves with its owner, together with the help it has gathered.
    requests_.erase(account.id);
    if (captain && next >= 0) captain_ = next;
    community_.RemoveMember(options_.teamId, account.id);
    return Reply(ToC_QUIT_GUILD{});
}

// Decides a waiting join request. A reqFlag of 1 accepts and any other value declines, which only
// drops the request. The early returns, for an unknown request and for a full team, leave
// joinRequests_ and waiting_ untouched.
std::string TeamPeer::ProcessRequest(const std::string& body) {
    const auto asked = WebJson::Parse<ToS_GUILD_REQ_PROCESS>(body);
    if (!asked) return Refusal("TEXT_BAD_REQUEST");
    ToC_GUILD_REQ_PROCESS reply;
    auto waiting = std::find_if(joinRequests_.begin(), joinRequests_.end(),
                                [&](const P_PlayerStatsData& r) { return r.userId == asked->reqUserId; });
    if (waiting == joinRequests_.end()) {
        reply.resultFlag = 2;  // no such request (any more)
        return Reply(reply);
    }
    if (asked->reqFlag == 1) {
        const bool elsewhere =
            std::find(joinedElsewhere_.begin(), joinedElsewhere_.end(), asked->reqUserId) != joinedElsewhere_.end();
        if (elsewhere) {
            // The player is not added, but the request is still removed below, since it can no
            // longer be met.
            reply.resultFlag = 1;
        } else if (static_cast<int>(members_.size()) >= options_.memberMax) {
            reply.resultFlag = 3;  // the request waits for a free place
            return Reply(reply);
        } else {
            Join(waiting->userId, waiting->nickName, waiting->crown);
        }
    }
    // The search mark goes first, because it is looked up through the iterator that the next line
    // invalidates.
    waiting_.erase({waiting->userId, options_.teamId});
    joinRequests_.erase(waiting);
    return Reply(reply);
}

}  // namespace Brindle::Testing
