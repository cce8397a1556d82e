#pragma once
// The game stand-in's side of one match: the authoritative board on the project's rules engine,
// the turn order, every player's counters, the built-in opponent (the move finder's pick), and the
// messages each player gets. It is plain logic: the owner feeds it what the players sent and
// carries what it hands to the outbox; it runs under the owner's lock on the server's thread.
//
// Pacing: after an action that changes the board the match waits until every human player has
// reported its action done (the player who made a swap that matched nothing reports none), so the
// board each of them reports is the one the match holds at that moment.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/protocol/Schema.h"
#include "rules/GameBoardCoreLogic.h"

namespace Brindle::Testing {

class PeerMatch {
public:
    using Bytes = std::vector<std::uint8_t>;
    using MessageId = Protocol::MessageId;
    using Options = std::vector<std::pair<std::string, std::string>>;
    // A refresh or reconnect reports the match paused for this long; the player resumes and reports
    // its board, and the match goes on.
    static constexpr std::int64_t kResumeMillis = 500;

    struct Player {
        std::int64_t userId = 0;
        bool bot = false;
        std::string nickName;
        std::string character = "C001";
        std::string booster = "BST_001";
    };
    // What the match sends: to the player of a side (0 moves first), a message with its plain body.
    using Outbox = std::function<void(int side, MessageId id, Bytes body)>;

    // One action-done report: the board the player reported against the one the match held.
    // A report may repeat the board the player last reported (a replay that ended after a lost
    // link came back, before the player took the match's state): it is no report of the newest
    // action, and the match goes on waiting for that one.
    struct Done {
        int side = 0;
        int afterAction = 0;  // the number of the last action applied when it came
        std::string board;
        bool equal = false;   // the match's board of that moment
        bool repeat = false;  // not equal, but the board the player reported last
    };

    // Runs once, when the match is over (and has sent its result, unless switched off).
    std::function<void()> onOver;
    // Off: the match ends without telling its players (a result that never comes).
    bool sendResult = true;

    // players[0] moves first (blue). Throws BrindleCore::GameModeDataError for options no mode
    // builds from.
    PeerMatch(const Options& options, int seed, std::array<Player, 2> players, Outbox outbox);

    // The enter-game options for a player: the mode's and, for each booster of the match that
    // reads attributes, "BOOSTER_ATTR:<id>".
    static Options EnterGameOptions(const Options& mode, const std::array<Player, 2>& players);
    const Player& player(int side) const { return players_[static_cast<std::size_t>(side)]; }
    int SideOf(std::int64_t userId) const;

    // ---- what the players send ----
    // Every human has loaded: game start, then the first turn at once, or (firstTurnNow false) when
    // FirstTurn is called.
    void Start(bool firstTurnNow = true);
    void FirstTurn();
    void OnPlayAction(int side, Protocol::ActionType action, int value, std::int64_t time);
    void OnActionDone(int side, const std::string& board);
    void OnSurrender(int side);
    // A chat line or emotion goes to the other side under the sender's id; the built-in opponent
    // answers each with the same number.
    void OnEmotion(int side, int emotion);
    void OnRefresh(int side);  // the whole state, as GS2C_REFRESH_GAMEDATA
    // The whole state for a reconnect (as GS2C_RECONNECT_GAMEDATA), with the key of the next one.
    void OnReconnect(int side, const std::string& reconnectKey);
    // The player of the side has left for good: the other one wins.
    void OnLeave(int side);

    // ---- scripted faults ----
    // The next action of the side is refused (-99) with the match's board, not the player's.
    void RejectNextActionOf(int side) { rejectNext_[static_cast<std::size_t>(side)] = true; }
    // The next play action the side gets carries a board that differs from the match's.
    void CorruptNextBoardFor(int side) { corruptNext_[static_cast<std::size_t>(side)] = true; }
    // The next action of the other side that changes the board reaches this side twice.
    void RepeatNextActionFor(int side) { repeatNext_[static_cast<std::size_t>(side)] = true; }

    // ---- state ----
    bool started() const { return started_; }
    bool over() const { return over_; }
    int gameRound() const { return gameRound_; }
    int actionNumber() const { return actionNumber_; }
    int SideOnTurn() const { return gameRound_ % 2; }
    std::string Board() { return engine_.GetSnapshot(); }
    const std::vector<std::string>& boards() const { return boards_; }  // after each applied action
    const std::vector<Done>& dones() const { return dones_; }
    std::string result(int side) const { return results_[static_cast<std::size_t>(side)]; }
    int score(int side) const { return counters_[static_cast<std::size_t>(side)].score; }

private:
    struct Counters {
        int score = 0, boosterPoint = 0, turnEnergy = 0, skill1 = 0, skill2 = 0;
        int boosterMax = 0;
        std::array<std::string, 2> skills;
        std::string readyAction;  // the booster readied and waiting for its target
    };
    using COLOR = BrindleCore::BoardBlockData::BLOCK_COLOR;

    COLOR ColorOf(int side) const { return side == 0 ? COLOR::BLUE : COLOR::RED; }
    Bytes GameData(int side, bool reconnect, const std::string& reconnectKey);
    void SendToHumans(MessageId id, const std::function<Bytes(int side)>& body);
    void StartTurn();
    void EndTurn();
    void Continue();
    void BotMove();
    // Applies an action to the board; false when the match refuses it.
    bool Apply(int side, Protocol::ActionType action, int value, bool& changedBoard, bool& matched, bool& playsEvents);
    bool ApplySkill(int side, const std::string& skill, int cell);
    bool ApplyBooster(int side, const std::string& booster, int value);
    void Credit(int side, bool charges);
    void Reject(int side);
    void Finish(const std::array<std::string, 2>& results);
    std::string AlteredBoard();
    void SendEmotion(int toSide, int fromSide, int emotion);
    bool Human(int side) const { return !players_[static_cast<std::size_t>(side)].bot; }

    std::array<Player, 2> players_;
    Outbox outbox_;
    BrindleCore::GameBoardCoreLogic engine_;
    std::unique_ptr<BrindleCore::GameModeData> mode_;
    std::array<Counters, 2> counters_;
    std::array<bool, 2> awaiting_{false, false};
    std::array<bool, 2> rejectNext_{false, false};
    std::array<bool, 2> corruptNext_{false, false};
    std::array<bool, 2> repeatNext_{false, false};
    std::array<std::string, 2> results_;
    std::array<std::string, 2> reported_;  // the board each player reported last that was the match's
    std::vector<std::string> boards_;
    std::vector<Done> dones_;
    int gameRound_ = 0;
    int actionNumber_ = 0;
    int botMoves_ = 0;
    bool started_ = false;
    bool turnsStarted_ = false;
    bool over_ = false;
};

}  // namespace Brindle::Testing
