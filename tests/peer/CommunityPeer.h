#pragma once
// The loopback community server: logs clients in under the community key, keeps the chat history
// of each team room, broadcasts every chat line to the room's members online (the sender too),
// pushes member news (ON when a member logs in, OFF when its last link closes, JOIN and the
// others when the test changes a team), answers pings, and records every message it receives,
// decoded. Scripted faults: error 1109, a corrupt ciphertext, every frame corrupt (as under a key
// the client does not hold), unanswered pings, refused connects, closing a client's link.
//
//   CommunityPeer peer;                     // every link keyed with "community-key"
//   int port = peer.Start();
//   peer.AddMember(1, 7, {0, "Kim", ""});   // user 7 is member 0 of team 1
//   ... the client connects, logs in as user 7, asks for the room, chats ...
//   peer.WaitFor([&] { return peer.Count(MessageId::C2CS_GuildChat) == 1; });
//   peer.SendError(7);
//
// Team lines use the team chat line format: "TEAM_USER_CHAT|<time>|<text>|<user id>".
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "net/protocol/Schema.h"
#include "peer/FramedServer.h"
#include "peer/PeerRecord.h"

namespace Brindle::Testing {

class WebPeer;

class CommunityPeer : public FramedServer {
public:
    using MessageId = Protocol::MessageId;
    // A received message, decoded into its table's object form (monostate: it did not decrypt or
    // verify, or its identifier names no client-to-community-server table).
    using Message = std::variant<std::monostate, Protocol::C2CS_REQ_LOGINT, Protocol::C2CS_UPDATE_STATUST,
                                 Protocol::C2CS_REQ_GUILD_ROOMT, Protocol::C2CS_GUILD_CHATT,
                                 Protocol::C2CS_HEARTBEATT, Protocol::C2CS_PINGT>;
    using Received = PeerReceived<Message>;
    // A member of a team as the JOIN news names it.
    struct Member {
        int slot = 0;
        std::string nickName;
        std::string picture;
    };
    // The room keeps this many lines, the oldest dropped first (and more while they would not fit
    // one frame).
    static constexpr std::size_t kRoomLines = 100;
    static constexpr const char* kDefaultKey = "community-key";

    explicit CommunityPeer(std::string key = kDefaultKey);
    ~CommunityPeer() override;

    // ---- set-up (any thread) ----
    std::string address() const;  // "127.0.0.1:<port>", as the web replies name it
    std::string key() const;
    // A user whose links are keyed otherwise (a team reply that named a new key); read at each login.
    void SetUserKey(std::int64_t userId, std::string key);
    // The web stand-in's replies name this server's address and key from now on.
    void ServeThrough(WebPeer& web);
    // Stored lines of a team's room, oldest first.
    void SetRoom(int teamId, std::vector<std::string> lines);
    std::vector<std::string> Room(int teamId) const;
    static std::string ChatLine(std::int64_t time, const std::string& text, std::int64_t userId);

    // ---- teams and member news (any thread) ----
    // Adds the member, pushing JOIN ("<team id>|<slot>,<user id>,<nickname>,<picture>") to the
    // team's members online.
    void AddMember(int teamId, std::int64_t userId, Member member);
    // Removes the member, pushing the event ("LEAVE", "KICK", ...) to the team's members online,
    // the removed one included.
    void RemoveMember(int teamId, std::int64_t userId, const std::string& eventType = "LEAVE");
    // Pushes any member news to the team's members online.
    void PushMemberChanged(int teamId, const std::string& eventType, const std::string& playerId);
    // A line of the server's own (a booster request, a notice) into the team's room and to its
    // members online, as a chat message.
    void PushLine(int teamId, const std::string& line);
    std::vector<std::int64_t> Online(int teamId) const;

    // ---- scripted faults (any thread) ----
    void SendError(std::int64_t userId);                   // 1109 on the user's latest link
    void SendCorrupt(std::int64_t userId, MessageId id);   // a body that fails decryption
    void SendFrame(std::int64_t userId, std::uint16_t id, Bytes body);  // framed as given, any id
    void SendTo(std::int64_t userId, MessageId id, Bytes plainBody);    // encrypted with the link's key
    void CloseLinkOf(std::int64_t userId);
    void SetAnswerPings(bool on);
    // Every frame sent from now on fails decryption, the login reply included, while switched on.
    void SetCorruptFrames(bool on);

    // ---- the record (any thread) ----
    std::vector<Received> Record() const;
    std::size_t Count(MessageId id) const;
    std::size_t Count(MessageId id, std::int64_t userId) const;
    std::size_t LoginLinks(std::int64_t userId) const;  // logins the user has made
    std::size_t OpenLinks(std::int64_t userId) const;   // the user's links still open
    // Waits, at most the bound in real time, until pred holds; checked again at every change.
    bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds bound = std::chrono::seconds(10)) const;

protected:
    bool IsLogin(std::uint16_t id) const override;
    std::optional<std::string> LinkKey(LinkId link, std::uint16_t id, std::int64_t userId) override;
    void OnFrame(LinkId link, std::int64_t userId, std::uint16_t id, const std::optional<Bytes>& plain) override;
    void OnLinkClosed(LinkId link, std::int64_t userId) override;

private:
    struct User {
        std::string key;             // empty: the server's key
        LinkId link = 0;             // the latest link it logged in on
        std::set<LinkId> links;      // its links still open
        std::size_t logins = 0;
        int team = 0;
    };
    struct Team {
        std::map<std::int64_t, Member> members;
        std::vector<std::string> room;
    };
    // With mutex_ held.
    void React(LinkId link, std::int64_t userId, const Received& r);
    void Push(int teamId, const std::string& eventType, const std::string& playerId);
    void Broadcast(int teamId, const std::string& line);
    void SendToLink(LinkId link, MessageId id, Bytes plainBody);
    void SendErrorTo(LinkId link, const std::string& command, const std::string& code);
    bool IsOnline(std::int64_t userId) const;
    std::string OnlineIds(int teamId) const;
    LinkId LinkOf(std::int64_t userId) const;
    void Changed();

    std::string key_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::uint64_t version_ = 0;  // counts changes of the record and the links
    std::map<std::int64_t, User> users_;
    std::map<int, Team> teams_;
    std::map<LinkId, std::int64_t> loggedIn_;  // link -> user, once its login was accepted
    std::vector<Received> record_;
    bool answerPings_ = true;
    bool corruptFrames_ = false;
};

}  // namespace Brindle::Testing
