/*
 * Plays the community server on top of FramedServer: it accepts logins, keeps team rooms, sends
 * member news and records what clients send. A link's first login frame passes through LinkKey,
 * which picks the key; decrypted frames then reach OnFrame, which decodes and records them and
 * lets React answer. Test threads and the server thread share the users, teams, record and fault
 * switches under mutex_. Sends and closes only queue work for the server thread, so they can be
 * made with the mutex held, and OnLinkClosed can take it later without a deadlock.
 */
#include "peer/CommunityPeer.h"

#include <algorithm>

#include "net/protocol/Crypt.h"
#include "net/protocol/Frame.h"
#include "net/protocol/Messages.h"
#include "peer/PeerRecord.h"
#include "peer/WebPeer.h"

namespace Brindle::Testing {

using namespace Brindle::Protocol;

namespace {

// Fixes the variant type so that OnFrame names only the table; ok ends up as the record's decoded
// flag, which decides whether React sees the message.
template <class Table>
CommunityPeer::Message Decoded(const Bytes& plain, bool& ok) {
    return Unpacked<Table, CommunityPeer::Message>(plain, ok);
}

// Wall-clock time, since it goes to clients: in milliseconds in the login reply, divided by 1000
// in chat lines.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::uint16_t Id(MessageId id) { return static_cast<std::uint16_t>(id); }

}  // namespace

CommunityPeer::CommunityPeer(std::string key) : key_(std::move(key)) {}

// Stops the server thread while this class's members and overrides still exist, because that
// thread calls OnFrame and OnLinkClosed. The base destructor's own Stop then finds nothing
// running.
CommunityPeer::~CommunityPeer() { Stop(); }

std::string CommunityPeer::address() const { return host() + ":" + std::to_string(port()); }

std::string CommunityPeer::key() const { return key_; }

// Creates the user if unknown. A link already keyed keeps its key, since the base asks LinkKey
// only at the link's first login.
void CommunityPeer::SetUserKey(std::int64_t userId, std::string key) {
    std::lock_guard lock(mutex_);
    users_[userId].key = std::move(key);
}

// Needs a started server: the address is read here once, and before Start it would not hold the
// port the system picked.
void CommunityPeer::ServeThrough(WebPeer& web) { web.SetCommunityServer(address(), key_); }

// Replaces the stored history without sending anything; clients see it when they next ask for the
// room.
void CommunityPeer::SetRoom(int teamId, std::vector<std::string> lines) {
    std::lock_guard lock(mutex_);
    teams_[teamId].room = std::move(lines);
}

std::vector<std::string> CommunityPeer::Room(int teamId) const {
    std::lock_guard lock(mutex_);
    auto it = teams_.find(teamId);
    return it == teams_.end() ? std::vector<std::string>{} : it->second.room;
}

// For example time 100, text "hi" and user 7 give "TEAM_USER_CHAT|100|hi|7". The time is in
// seconds where React builds the line.
std::string CommunityPeer::ChatLine(std::int64_t time, const std::string& text, std::int64_t userId) {
    return "TEAM_USER_CHAT|" + std::to_string(time) + "|" + text + "|" + std::to_string(userId);
}

void CommunityPeer::AddMember(int teamId, std::int64_t userId, Member member) {
    std::lock_guard lock(mutex_);
    // Built before member is moved into the map below, which would leave its strings unspecified.
    // Slot 0, user 7, "Kim" and no picture in team 1 give "1|0,7,Kim,".
    const std::string news = std::to_string(teamId) + "|" + std::to_string(member.slot) + "," +
                             std::to_string(userId) + "," + member.nickName + "," + member.picture;
    teams_[teamId].members[userId] = std::move(member);
    users_[userId].team = teamId;
    // Comes after the insertion, so the news counts the new member and reaches it too if it is
    // already online.
    Push(teamId, "JOIN", news);
    Changed();
}

void CommunityPeer::RemoveMember(int teamId, std::int64_t userId, const std::string& eventType) {
    std::lock_guard lock(mutex_);
    // The news reaches the removed member too, before it leaves the team.
    Push(teamId, eventType, std::to_string(userId));
    teams_[teamId].members.erase(userId);
    // Clears the team only if it is still this one, so that removing a user from a former team
    // does not undo a later AddMember to another.
    if (auto it = users_.find(userId); it != users_.end() && it->second.team == teamId) it->second.team = 0;
    Changed();
}

// Sends news only; membership stays as it is, so no waiter needs waking.
void CommunityPeer::PushMemberChanged(int teamId, const std::string& eventType, const std::string& playerId) {
    std::lock_guard lock(mutex_);
    Push(teamId, eventType, playerId);
}

void CommunityPeer::PushLine(int teamId, const std::string& line) {
    std::lock_guard lock(mutex_);
    Broadcast(teamId, line);
    Changed();
}

// The ids come out in ascending order, as the member map is keyed by user id.
std::vector<std::int64_t> CommunityPeer::Online(int teamId) const {
    std::lock_guard lock(mutex_);
    std::vector<std::int64_t> online;
    if (auto it = teams_.find(teamId); it != teams_.end())
        for (const auto& [userId, member] : it->second.members)
            if (IsOnline(userId)) online.push_back(userId);
    return online;
}

void CommunityPeer::SendError(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    SendErrorTo(LinkOf(userId), "SCRIPTED", "ERROR");
}

// Sent through SendPlain, because Send would encrypt the body again under the link's key and the
// client would decrypt that layer without trouble.
void CommunityPeer::SendCorrupt(std::int64_t userId, MessageId id) {
    std::lock_guard lock(mutex_);
    auto it = users_.find(userId);
    if (it == users_.end()) return;
    SendPlain(it->second.link, Id(id), CorruptCipherText(it->second.key.empty() ? key_ : it->second.key));
}

void CommunityPeer::SendFrame(std::int64_t userId, std::uint16_t id, Bytes body) {
    std::lock_guard lock(mutex_);
    SendPlain(LinkOf(userId), id, std::move(body));
}

void CommunityPeer::SendTo(std::int64_t userId, MessageId id, Bytes plainBody) {
    std::lock_guard lock(mutex_);
    SendToLink(LinkOf(userId), id, std::move(plainBody));
}

void CommunityPeer::CloseLinkOf(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    Close(LinkOf(userId));
}

void CommunityPeer::SetAnswerPings(bool on) {
    std::lock_guard lock(mutex_);
    answerPings_ = on;
}

void CommunityPeer::SetCorruptFrames(bool on) {
    std::lock_guard lock(mutex_);
    corruptFrames_ = on;
}

// Returns a copy, so the caller can go through it while the server thread keeps appending.
std::vector<CommunityPeer::Received> CommunityPeer::Record() const {
    std::lock_guard lock(mutex_);
    return record_;
}

std::size_t CommunityPeer::Count(MessageId id) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& r : record_) n += r.id == id;
    return n;
}

std::size_t CommunityPeer::Count(MessageId id, std::int64_t userId) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& r : record_) n += r.id == id && r.userId == userId;
    return n;
}

// Counts accepted logins, not links: a second accepted login on the same link counts again, and a
// refused one does not count.
std::size_t CommunityPeer::LoginLinks(std::int64_t userId) const {
    std::lock_guard lock(mutex_);
    auto it = users_.find(userId);
    return it == users_.end() ? 0 : it->second.logins;
}

// A link is counted from its first login frame, even if that login is then refused; a connection
// that has sent no login belongs to no user yet.
std::size_t CommunityPeer::OpenLinks(std::int64_t userId) const {
    std::lock_guard lock(mutex_);
    auto it = users_.find(userId);
    return it == users_.end() ? 0 : it->second.links.size();
}

bool CommunityPeer::WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds bound) const {
    return WaitForChange(mutex_, changed_, version_, pred, bound);
}

// ---- with mutex_ held ----

void CommunityPeer::Changed() {
    // WaitFor watches this version, so callers change the state first and call this last, under
    // the same lock.
    ++version_;
    changed_.notify_all();
}

// Returns 0 for a user who is unknown or never logged in. The link may have closed since; the base
// then finds no connection and drops the frame.
LinkId CommunityPeer::LinkOf(std::int64_t userId) const {
    auto it = users_.find(userId);
    return it == users_.end() ? 0 : it->second.link;
}

// Only the latest login link counts, and it must be both open and accepted. After logins on link 3
// and then link 5, closing 3 leaves the user online, while closing 5 takes the user offline even
// if 3 is still open.
bool CommunityPeer::IsOnline(std::int64_t userId) const {
    auto it = users_.find(userId);
    return it != users_.end() && it->second.link != 0 && it->second.links.count(it->second.link) != 0 &&
           loggedIn_.count(it->second.link) != 0;
}

// With members 7, 8 and 9 and only 8 offline, this gives "7,9"; with nobody online it is empty.
std::string CommunityPeer::OnlineIds(int teamId) const {
    std::string ids;
    if (auto it = teams_.find(teamId); it != teams_.end()) {
        for (const auto& [userId, member] : it->second.members) {
            if (!IsOnline(userId)) continue;
            if (!ids.empty()) ids += ",";
            ids += std::to_string(userId);
        }
    }
    return ids;
}

// The replies, errors, news and chat lines of this class pass through here, which is how one
// switch corrupts them all. SendCorrupt and SendFrame go round it.
void CommunityPeer::SendToLink(LinkId link, MessageId id, Bytes plainBody) {
    if (link == 0) return;
    if (corruptFrames_)
        SendPlain(link, Id(id), CorruptCipherText(key_));
    else
        Send(link, Id(id), std::move(plainBody));
}

void CommunityPeer::SendErrorTo(LinkId link, const std::string& command, const std::string& code) {
    CS2C_ERRORT error;
    error.Command = command;
    error.ErrCode = code;
    SendToLink(link, MessageId::CS2C_Error, Pack(error));
}

// Does nothing for an unknown team, while Broadcast creates one. The counts and the id list are
// taken under one lock hold, so they agree with each other and with the set of receivers.
void CommunityPeer::Push(int teamId, const std::string& eventType, const std::string& playerId) {
    auto it = teams_.find(teamId);
    if (it == teams_.end()) return;
    CS2C_GUILD_MEMBER_CHANGEDT news;
    news.EventType = eventType;
    news.PlayerId = playerId;
    news.TotalMemberCount = static_cast<std::int32_t>(it->second.members.size());
    news.MemberIds = OnlineIds(teamId);
    std::int32_t online = 0;
    for (const auto& [userId, member] : it->second.members) {
        if (!IsOnline(userId)) continue;
        ++online;
    }
    news.ConnectedMemberCount = online;
    // Packed once for all receivers; the base encrypts it per link, as users may hold different
    // keys.
    const Bytes body = Pack(news);
    for (const auto& [userId, member] : it->second.members)
        if (IsOnline(userId)) SendToLink(LinkOf(userId), MessageId::CS2C_GuildMemberChanged, body);
}

void CommunityPeer::Broadcast(int teamId, const std::string& line) {
    Team& team = teams_[teamId];
    team.room.push_back(line);
    // One line came in, so dropping one is enough to keep a full room at its limit: 100 lines
    // become 101, then 100 again.
    if (team.room.size() > kRoomLines) team.room.erase(team.room.begin());
    CS2C_GUILD_CHATT chat;
    chat.ChatData = line;
    const Bytes body = Pack(chat);
    for (const auto& [member, info] : team.members)
        if (IsOnline(member)) SendToLink(LinkOf(member), MessageId::CS2C_GuildChat, body);
}

// ---- server thread ----

bool CommunityPeer::IsLogin(std::uint16_t id) const { return id == Id(MessageId::C2CS_ReqLogin); }

// Called on the server thread at a link's first login frame, before that login is checked. It
// never refuses: an unknown user is created here and gets the server's key. The link must be
// entered now, since IsOnline later looks for it among the open links.
std::optional<std::string> CommunityPeer::LinkKey(LinkId link, std::uint16_t, std::int64_t userId) {
    std::lock_guard lock(mutex_);
    User& user = users_[userId];
    user.links.insert(link);
    Changed();
    return user.key.empty() ? key_ : user.key;
}

void CommunityPeer::OnFrame(LinkId link, std::int64_t userId, std::uint16_t id, const std::optional<Bytes>& plain) {
    std::lock_guard lock(mutex_);
    // Starts as not decoded with an empty message, and stays so if the frame did not decrypt, did
    // not verify or has an id without a case below.
    Received r{link, userId, static_cast<MessageId>(id), false, {}};
    if (plain) {
        bool ok = false;
        switch (r.id) {
        case MessageId::C2CS_ReqLogin: r.message = Decoded<C2CS_REQ_LOGIN>(*plain, ok); break;
        case MessageId::C2CS_UpdateStatus: r.message = Decoded<C2CS_UPDATE_STATUS>(*plain, ok); break;
        case MessageId::C2CS_ReqGuildRoom: r.message = Decoded<C2CS_REQ_GUILD_ROOM>(*plain, ok); break;
        case MessageId::C2CS_GuildChat: r.message = Decoded<C2CS_GUILD_CHAT>(*plain, ok); break;
        case MessageId::C2CS_HeartBeat: r.message = Decoded<C2CS_HEARTBEAT>(*plain, ok); break;
        case MessageId::C2CS_Ping: r.message = Decoded<C2CS_PING>(*plain, ok); break;
        default: break;
        }
        r.decoded = ok;
    }
    // Recording, reacting and waking share one lock hold, so a waiter that sees a chat message in
    // the record also finds its line in the room.
    record_.push_back(r);
    if (r.decoded) React(link, userId, r);
    Changed();
}

void CommunityPeer::React(LinkId link, std::int64_t userId, const Received& r) {
    if (r.id == MessageId::C2CS_ReqLogin) {
        const auto* login = r.As<C2CS_REQ_LOGINT>();
        // The user id inside the encrypted login must match the one that chose the link's key: on
        // a link keyed for user 7, a PlayerId of "8" is refused. The link stays open and can try
        // again.
        if (login->PlayerId != std::to_string(userId) || login->Status != "GR")
            return SendErrorTo(link, "REQ_LOGIN", "BAD_LOGIN");
        User& user = users_[userId];
        // The link and loggedIn_ are set before the ON news below, so the user already counts as
        // online and receives its own ON after the login reply.
        user.link = link;
        ++user.logins;
        loggedIn_[link] = userId;
        CS2C_RESP_LOGINT answer;
        answer.ServerTimeMS = NowMs();
        SendToLink(link, MessageId::CS2C_RespLogin, Pack(answer));
        if (user.team != 0) Push(user.team, "ON", std::to_string(userId));
        return;
    }
    // A link can hold a key without an accepted login, after a refused one for example, so
    // decrypting properly is not enough to be served.
    if (loggedIn_.count(link) == 0) return SendErrorTo(link, "REQUEST", "NOT_LOGGED_IN");
    User& user = users_[userId];
    switch (r.id) {
    case MessageId::C2CS_Ping:
        if (answerPings_) SendToLink(link, MessageId::CS2C_Ping, Pack(CS2C_PINGT{}));
        break;
    case MessageId::C2CS_ReqGuildRoom: {
        if (user.team == 0) return SendErrorTo(link, "REQ_GUILD_ROOM", "NOT_IN_TEAM");
        Team& team = teams_[user.team];
        CS2C_RESP_GUILD_ROOMT room;
        // A copy, so the trimming below shortens only this reply and leaves the stored room whole.
        room.ChatList = team.room;
        room.ConnectedMemberCount = static_cast<std::int32_t>(std::count_if(
            team.members.begin(), team.members.end(), [&](const auto& m) { return IsOnline(m.first); }));
        // The oldest lines give way while the history would not fit one frame.
        Bytes body = Pack(room);
        // Measures the encrypted size: padding always adds 1 to 16 bytes, so a body of 30 bytes
        // becomes 32 and one of 32 becomes 48.
        while (!room.ChatList.empty() && (body.size() / 16 + 1) * 16 > Frame::maxBodySize) {
            room.ChatList.erase(room.ChatList.begin());
            body = Pack(room);
        }
        SendToLink(link, MessageId::CS2C_RespGuildRoom, std::move(body));
        break;
    }
    case MessageId::C2CS_GuildChat: {
        if (user.team == 0) return SendErrorTo(link, "GUILD_CHAT", "NOT_IN_TEAM");
        // The line is stamped with the server's time and the link's user id, so the client
        // supplies only the text.
        Broadcast(user.team, ChatLine(NowMs() / 1000, r.As<C2CS_GUILD_CHATT>()->Msg, userId));
        break;
    }
    default:
        break;  // status updates and heartbeats are only recorded
    }
}

void CommunityPeer::OnLinkClosed(LinkId link, std::int64_t userId) {
    std::lock_guard lock(mutex_);
    // Must be read before the erasures below, after which the user would no longer count as online
    // on this link.
    const bool wasOnline = IsOnline(userId);
    loggedIn_.erase(link);
    // Uses find, as a link that closes before any login carries user id 0 and must not create a
    // user. The link is erased before the OFF news, which therefore neither counts the user nor
    // goes to it.
    if (auto it = users_.find(userId); it != users_.end()) {
        it->second.links.erase(link);
        // A member whose latest link closed has gone offline (an older link closing changes nothing).
        if (wasOnline && it->second.link == link && it->second.team != 0)
            Push(it->second.team, "OFF", std::to_string(userId));
    }
    Changed();
}

}  // namespace Brindle::Testing
