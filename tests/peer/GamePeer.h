#pragma once
// The loopback game server: logs clients in with their per-user keys, pairs two clients (or one
// client with a built-in opponent), answers heartbeats, refreshes and reconnects, and records
// every message it receives, decoded. Scripted faults: no heartbeat answer, refused connects,
// closing a client's link mid-match, closing every link as it connects, reconnects left
// unanswered, an action sent twice, a result never sent, a corrupt ciphertext, frames with
// identifiers of 1000 or less, error 5901 with a reason, alert 5902.
//
//   GamePeer peer;
//   int port = peer.Start();
//   peer.SetUserKey(7, "key-of-7");        // what the web stand-in handed user 7 for this server
//   ... the client connects and logs in as user 7 ...
//   peer.WaitFor([&] { return peer.Count(MessageId::C2GS_Login) == 1; });
//   peer.SetAnswerHeartbeats(false);
//   peer.CloseLinkOf(7);                   // close mid-match
#include <array>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "net/protocol/Schema.h"
#include "peer/FramedServer.h"
#include "peer/PeerMatch.h"
#include "peer/PeerRecord.h"

namespace Brindle::Testing {

class WebPeer;

class GamePeer : public FramedServer {
public:
    using MessageId = Protocol::MessageId;
    // A received message, decoded into its table's object form (monostate: it did not decrypt or
    // verify, or its identifier names no client-to-game-server table).
    using Message = std::variant<std::monostate, Protocol::C2GS_HEARTBEATT, Protocol::C2GS_LOGINT,
                                 Protocol::C2GS_STOP_MATCHT, Protocol::C2GS_LOAD_COMPLETEDT,
                                 Protocol::C2GS_REFRESH_GAMEDATAT, Protocol::C2GS_PLAY_ACTIONT,
                                 Protocol::C2GS_ACTION_DONET, Protocol::C2GS_SURRENDER_GAMET, Protocol::C2GS_EXIT_GAMET,
                                 Protocol::C2GS_EMOTIONT, Protocol::C2GS_RECONNECTT>;
    using Received = PeerReceived<Message>;

    // What ENTER_GAME carries besides the players and the reconnect key.
    struct MatchSetup {
        std::string gameMode = "GM_NORMAL";
        std::vector<std::pair<std::string, std::string>> options = {
            {"ROUND", "4"}, {"MOVE", "2"}, {"TURNTIME", "30"}, {"BLOCK", "5"}, {"USE_BOOSTER", "ALL"},
            {"BOOSTER_CHARGE", "NONE"}, {"SPECIAL_BLOCK", "NONE"}, {"SCORE_MULTIPLE", "NONE"},
            {"GIMMICK_BLOCK", "NONE"}, {"G_BLOCK_ATTR", ""}, {"GIMMICK_DEVICE", "NONE"}, {"G_DEVICE_ATTR", ""},
            {"BLOCK_OVERLAB", "0,0,0,0"}};
        int gameSeed = 1234;
        bool humanMovesFirst = true;  // against the built-in opponent
        // The wait between a match's game start and its first turn. A client's opening show (the
        // players, their boosters, today's mode) takes about 7 s and ends at the first turn; tests on
        // a fast clock start the turn at once.
        std::chrono::milliseconds firstTurnAfter{0};
    };
    static constexpr std::int64_t kBuiltInOpponent = -1;

    ~GamePeer() override;

    // ---- set-up (any thread) ----
    // The web stand-in's find-game-server reply hands out host(), port() and a key per user:
    // either one it made (SetUserKey) or one made here (IssueKey).
    void SetUserKey(std::int64_t userId, std::string key);
    std::string IssueKey(std::int64_t userId);
    // The web stand-in's find-game-server reply ("ToC_FIND_GAME_SERVER|" and its JSON): this
    // stand-in's address and a key issued for the user.
    std::string FindGameServerReply(std::int64_t userId);
    // The web stand-in answers ToS_FIND_GAME_SERVER with it from now on.
    void ServeThrough(WebPeer& web);
    std::string ReconnectKeyOf(std::int64_t userId) const;  // what the user's next reconnect must use
    void SetMatchSetup(MatchSetup setup);
    void SetBuiltInOpponent(bool on);  // a lone client is paired with it at once
    // A line for each match that ends: the players, their results and scores, and how the boards
    // they reported compared with the stand-in's. Runs on the server's thread.
    void SetMatchLog(std::function<void(const std::string& line)> log);
    // The character and booster a user plays with (what the client chose before matchmaking; the
    // web stand-in's find-game-server request sets them when served through it).
    void SetPlayerSetup(std::int64_t userId, std::string character, std::string booster);

    // ---- scripted behaviour and faults (any thread) ----
    void SetAnswerHeartbeats(bool on);
    void SetAnswerRefresh(bool on);
    // Reconnect messages are recorded and never answered (no reconnect data), while switched off.
    void SetAnswerReconnect(bool on);
    // Matches that end send no result to their players, while switched off (running ones too).
    void SetSendResults(bool on);
    void AnswerHeartbeat(std::int64_t userId);  // one answer now, whatever the switch says
    void CloseLinkOf(std::int64_t userId);
    void SendTo(std::int64_t userId, MessageId id, Bytes plainBody);  // encrypted with the link's key
    void SendCorrupt(std::int64_t userId, MessageId id);
    void SendFrame(std::int64_t userId, std::uint16_t id, Bytes plainBody);  // framed as given, any id
    void SendError(std::int64_t userId, Protocol::QZPZL_Result reason);
    void SendAlert(std::int64_t userId, Protocol::QZPZL_Result reason);
    // The user's next action is refused (-99) with the match's board.
    void RejectNextActionOf(std::int64_t userId);
    // The next play action the user gets carries a board that differs from the match's.
    void CorruptNextBoardFor(std::int64_t userId);
    // The next action of the user's opponent that changes the board reaches the user twice.
    void RepeatNextActionFor(std::int64_t userId);
    // The user's opponent leaves the match for good: the user wins by disconnection.
    void OpponentLeaves(std::int64_t userId);

    // ---- the user's match (any thread) ----
    struct MatchView {
        bool exists = false, started = false, over = false;
        int gameRound = 0, actionNumber = 0, side = -1;
        std::string board;                 // the match's board now
        std::vector<std::string> boards;   // after each action that changed it
        std::vector<PeerMatch::Done> dones;  // every action-done report of both players
        std::array<std::string, 2> results;
        std::array<int, 2> scores{};
    };
    MatchView MatchOf(std::int64_t userId) const;

    // ---- the record (any thread) ----
    std::vector<Received> Record() const;
    std::size_t Count(MessageId id) const;
    std::size_t LoginLinks(std::int64_t userId) const;  // links the user has logged in on
    // The frames of all the user's links so far: received from them, and written to them.
    struct LinkFrames {
        std::size_t received = 0, written = 0;
    };
    LinkFrames FramesOf(std::int64_t userId) const;
    // Waits, at most the bound in real time, until pred holds; it is checked again at every change.
    bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds bound = kRealWaitBound) const;

    // Builds a finished body from a table's object form.
    template <class T>
    static Bytes Pack(const T& object) {
        return Testing::Pack(object);
    }

protected:
    bool IsLogin(std::uint16_t id) const override;
    std::optional<std::string> LinkKey(LinkId link, std::uint16_t id, std::int64_t userId) override;
    void OnFrame(LinkId link, std::int64_t userId, std::uint16_t id, const std::optional<Bytes>& plain) override;
    void OnLinkClosed(LinkId link, std::int64_t userId) override;

private:
    struct User {
        std::string key, reconnectKey;
        LinkId link = 0;  // the latest link it logged in on
        std::size_t logins = 0;
        int match = -1;
        int toldMatch = -1;  // the last match whose end the web stand-in was told of
        std::string character = "C001", booster = "BST_001";
    };
    struct Match {
        std::vector<std::int64_t> players;  // kBuiltInOpponent for the built-in opponent; [0] moves first
        std::size_t loaded = 0;
        std::unique_ptr<PeerMatch> play;
    };
    PeerMatch* PlayOf(std::int64_t userId, int* side) const;
    WebPeer* web_ = nullptr;  // the web stand-in served through
    // With mutex_ held.
    Received Decode(LinkId link, std::int64_t userId, MessageId id, const std::optional<Bytes>& plain) const;
    void React(LinkId link, std::int64_t userId, const Received& r);
    void Pair(std::int64_t a, std::int64_t b);
    LinkId LinkOf(std::int64_t userId) const;
    std::string NewKey();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::uint64_t version_ = 0;  // counts changes of the record and the links
    std::map<std::int64_t, User> users_;
    std::vector<Match> matches_;
    std::int64_t waiting_ = 0;  // a user waiting for an opponent
    std::vector<Received> record_;
    MatchSetup setup_;
    bool builtInOpponent_ = false;
    std::function<void(const std::string&)> matchLog_;
    bool answerHeartbeats_ = true;
    bool answerRefresh_ = true;
    bool answerReconnect_ = true;
    bool sendResults_ = true;
    int keySerial_ = 0;
};

}  // namespace Brindle::Testing
