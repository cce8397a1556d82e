/*
 * Runs one two-player match as the authority: it applies actions to a rules-engine board, keeps
 * score, gauges and turn energy, and packs the messages for human players. Start leads to
 * StartTurn, and from there Continue decides whether to wait, end the turn or let a bot move. An
 * action goes through OnPlayAction to Apply, which changes the board and calls Credit for the
 * gains; the echo then goes out and awaiting_ marks who must report. OnActionDone clears those
 * marks and calls Continue again, so play advances by these calls and not by a clock. Side 0 is
 * blue and moves on even values of gameRound_, side 1 is red.
 */
#include "peer/PeerMatch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "base/Numbers.h"
#include "net/protocol/Messages.h"

#ifndef BRINDLE_PEER_ASSETS_DIR
// Used when the build defines no folder; being relative, it depends on the working directory of
// the process.
#define BRINDLE_PEER_ASSETS_DIR "assets"
#endif

namespace Brindle::Testing {

using namespace Brindle::Protocol;
using BrindleCore::BoardActionRefused;
using BrindleCore::GameBoardCoreLogic;

namespace {

// The rows of the sample data tables the match needs: each character's skills, each booster's
// cost and attribute texts. They are the tables the clients read, so both sides agree.
struct Tables {
    // Keyed by character id; element 0 is the skill of slot 1 and element 1 that of slot 2, the
    // order in which Apply indexes them.
    std::map<std::string, std::array<std::string, 2>> skills;
    struct Booster {
        // Also the gauge size for a booster missing from the table or whose cost text is not a
        // number.
        int cost = 10;
        std::string attr5, attr6;
    };
    std::map<std::string, Booster> boosters;
};

// The file is one JSON object whose "name" array holds the column titles, and each other array is
// one row. With "name": ["id","cost"] and "1": ["BST_001","12"], the result is one row with id
// BST_001 and cost 12. A missing file or a wrong layout gives an empty list instead of an error.
std::vector<std::map<std::string, std::string>> ReadRows(const std::filesystem::path& file) {
    std::vector<std::map<std::string, std::string>> rows;
    std::ifstream in(file);
    if (!in) return rows;
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns off parse exceptions: broken text yields a discarded value, which
    // the is_object test below turns into an empty result.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json.contains("name") || !json["name"].is_array()) return rows;
    const auto& names = json["name"];
    for (const auto& [key, cells] : json.items()) {
        if (key == "name" || !cells.is_array()) continue;
        std::map<std::string, std::string> row;
        // Stops at the shorter of the two arrays, and a cell that is not a string is left out of
        // the row, so callers see that column as absent.
        for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i)
            if (names[i].is_string() && cells[i].is_string()) row[names[i].get<std::string>()] = cells[i].get<std::string>();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Built on the first call and shared by all matches of the process afterwards, so later changes to
// the files have no effect.
const Tables& SampleTables() {
    static const Tables tables = [] {
        Tables t;
        const std::filesystem::path data = std::filesystem::path(BRINDLE_PEER_ASSETS_DIR) / "Data";
        // Indexing a row with [] yields an empty string for an absent column. If an id occurs
        // twice, the row read last wins.
        for (auto& row : ReadRows(data / "data_character_client.txt")) t.skills[row["id"]] = {row["skill1"], row["skill2"]};
        for (auto& row : ReadRows(data / "data_booster_client.txt")) {
            Tables::Booster b;
            b.cost = Base::TryParseInteger<int>(row["cost"], Base::kExactNumber).value_or(10);
            b.attr5 = row["attr_5"];
            b.attr6 = row["attr_6"];
            t.boosters[row["id"]] = b;
        }
        return t;
    }();
    return tables;
}

// A character that is not in the table gets SK001 and SK002, so a match can run without the data
// files.
std::array<std::string, 2> SkillsOf(const std::string& character) {
    const auto& skills = SampleTables().skills;
    auto it = skills.find(character);
    return it == skills.end() ? std::array<std::string, 2>{"SK001", "SK002"} : it->second;
}

// Returns a copy; an unknown id gives the defaults, cost 10 and empty attributes.
Tables::Booster BoosterOf(const std::string& booster) {
    const auto& boosters = SampleTables().boosters;
    auto it = boosters.find(booster);
    return it == boosters.end() ? Tables::Booster{} : it->second;
}

// These two must be readied with ReadyBooster before UseBooster, whose value then names their
// target: a packed swap for BST_005, a number handed to the engine for BST_011.
bool IsTwoStepBooster(const std::string& booster) { return booster == "BST_005" || booster == "BST_011"; }

// Serialises a FlatBuffers object-API value. The bytes are copied out because the builder's buffer
// dies with the builder at the end of the call.
template <class T>
PeerMatch::Bytes Pack(const T& object) {
    flatbuffers::FlatBufferBuilder fbb;
    fbb.Finish(T::TableType::Pack(fbb, &object));
    return PeerMatch::Bytes(fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize());
}

}  // namespace

// The mode is built first because the engine's Init and the gauge sizes below both read it.
// Gauges, scores and turn energy start at 0; energy is handed out by StartTurn.
PeerMatch::PeerMatch(const Options& options, int seed, std::array<Player, 2> players, Outbox outbox)
    : players_(std::move(players)), outbox_(std::move(outbox)) {
    mode_ = std::make_unique<BrindleCore::GameModeData>(options);
    engine_.Init(seed, *mode_);
    for (int side = 0; side < 2; ++side) {
        Counters& c = counters_[static_cast<std::size_t>(side)];
        c.skills = SkillsOf(players_[static_cast<std::size_t>(side)].character);
        c.boosterMax = BoosterOf(players_[static_cast<std::size_t>(side)].booster).cost;
        // The charge rule changes every gauge's size by one, as on the clients.
        if (mode_->boosterCharge == BrindleCore::BOOSTER_CHARGE::DECREASE_1) --c.boosterMax;
        // A cost of 10 thus becomes a gauge of 9 or 11.
        if (mode_->boosterCharge == BrindleCore::BOOSTER_CHARGE::INCREASE_1) ++c.boosterMax;
    }
}

// Appends to a copy of the mode's options the attribute text that ApplyBooster will use itself, so
// a client and the match work from the same data.
PeerMatch::Options PeerMatch::EnterGameOptions(const Options& mode, const std::array<Player, 2>& players) {
    Options out = mode;
    // Five colours are assumed when BLOCK is absent or unreadable; if it occurs more than once,
    // the last one counts.
    int colours = 5;
    for (const auto& [key, value] : mode)
        if (key == "BLOCK") colours = Base::TryParseInteger<int>(value, Base::kExactNumber).value_or(5);
    std::vector<std::string> seen;
    for (const Player& p : players) {
        // When both players bring the same booster, its option is added once.
        if (std::find(seen.begin(), seen.end(), p.booster) != seen.end()) continue;
        seen.push_back(p.booster);
        const auto b = BoosterOf(p.booster);
        // Must follow the same choice as ApplyBooster, which takes attr5 for a five-colour board
        // and attr6 for any other.
        const std::string& attr = colours == 5 ? b.attr5 : b.attr6;
        if (!attr.empty()) out.emplace_back("BOOSTER_ATTR:" + p.booster, attr);
    }
    return out;
}

// Bots are skipped, so a bot's id is not found. The caller must check for -1 before passing the
// result on, since sides are used as array indexes.
int PeerMatch::SideOf(std::int64_t userId) const {
    for (int side = 0; side < 2; ++side)
        if (!players_[static_cast<std::size_t>(side)].bot && players_[static_cast<std::size_t>(side)].userId == userId) return side;
    return -1;
}

// ---------------------------------------------------------------- messages

namespace {
// The object is returned in a unique_ptr because the message objects own their nested tables that
// way.
std::unique_ptr<PlayerGameDataT> CountersOf(int side, int score, int boosterPoint, int turnEnergy, int skill1, int skill2,
                                            int multiple) {
    auto data = std::make_unique<PlayerGameDataT>();
    data->IsFirstTurn = side == 0;
    data->Score = score;
    data->Multiple = multiple;
    data->BoosterPoint = boosterPoint;
    data->TurnEnergy = turnEnergy;
    data->Skill1Status = skill1;
    data->Skill2Status = skill2;
    return data;
}
}  // namespace

// The body is built anew for each human, which lets its content depend on the side; bots get
// nothing.
void PeerMatch::SendToHumans(MessageId id, const std::function<Bytes(int side)>& body) {
    for (int side = 0; side < 2; ++side)
        if (Human(side)) outbox_(side, id, body(side));
}

PeerMatch::Bytes PeerMatch::GameData(int side, bool reconnect, const std::string& reconnectKey) {
    // Generic because the refresh and reconnect messages are different types with the same state
    // fields.
    auto fill = [&](auto& data) {
        // Each side's turn counts as one in gameRound_, so turns 0 and 1 give a multiple of 1,
        // turns 2 and 3 give 2. Credit uses the same formula for the score.
        const int multiple = mode_->scoreMultiple == BrindleCore::SCORE_MULTIPLE::ROUND ? gameRound_ / 2 + 1 : 1;
        // MyData and OppData are relative to the receiver, while IsFirstTurn inside each record
        // follows the absolute side.
        for (int s : {side, 1 - side}) {
            const Counters& c = counters_[static_cast<std::size_t>(s)];
            auto record = CountersOf(s, c.score, c.boosterPoint, c.turnEnergy, c.skill1, c.skill2, multiple);
            (s == side ? data.MyData : data.OppData) = std::move(record);
        }
        // Before the start the round is -1 and, if the engine has no board yet, the board text is
        // empty.
        data.GameRound = started_ ? gameRound_ : -1;
        // The full turn time is reported, as the match does not track how much has passed. It is
        // widened to 64 bits before the multiplication.
        data.LeftTurnTime = static_cast<std::int64_t>(mode_->turnTime) * 1000;
        if (started_ && !over_) {
            // The match holds until the player has rebuilt its board and reported it (its action
            // done after the pause): nothing it is sent meanwhile is lost to the rebuild.
            data.IsPausing = true;
            data.ResumeTime = kResumeMillis;
        }
        data.ReadyAction = counters_[static_cast<std::size_t>(SideOnTurn())].readyAction;
        data.BoardData = engine_.HasBoard() ? engine_.GetSnapshot() : std::string();
    };
    if (reconnect) {
        GS2C_RECONNECT_GAMEDATAT data;
        fill(data);
        data.ReconnectKey = reconnectKey;
        return Pack(data);
    }
    GS2C_REFRESH_GAMEDATAT data;
    fill(data);
    return Pack(data);
}

// ---------------------------------------------------------------- the course of the match

void PeerMatch::Start(bool firstTurnNow) {
    if (started_) return;
    started_ = true;
    engine_.CreateStartMap(COLOR::BLUE);
    // Events left by laying out the board belong to no player and must not reach a score.
    engine_.ClearBlockEvents();
    SendToHumans(MessageId::GS2C_GameStart, [](int side) {
        GS2C_GAME_STARTT start;
        start.IsFirstTurn = side == 0;
        return Pack(start);
    });
    gameRound_ = 0;
    if (firstTurnNow) FirstTurn();
}

// Runs once and after Start; turnsStarted_ keeps a second call from handing out energy and
// starting the turn again.
void PeerMatch::FirstTurn() {
    if (!started_ || over_ || turnsStarted_) return;
    turnsStarted_ = true;
    StartTurn();
}

void PeerMatch::StartTurn() {
    const int side = SideOnTurn();
    // Both sides get their energy when side 0 begins, so side 1 already holds its moves while it
    // waits.
    if (side == 0)
        for (auto& c : counters_) c.turnEnergy = mode_->move;  // a new round
    // What every client does to its board when it hands the turn over.
    engine_.CheckRestoreInstantSpecialBlock(ColorOf(side) == COLOR::BLUE ? "F" : "S");
    // Both board steps come before the message and before any move, in this order, since the
    // snapshots compared in OnActionDone depend on them.
    engine_.CreateNewMines();
    SendToHumans(MessageId::GS2C_StartTurn, [this](int) {
        GS2C_START_TURNT turn;
        turn.GameRound = gameRound_;
        return Pack(turn);
    });
    botMoves_ = 0;
    Continue();
}

// Reached when the side on turn has no energy left or, for a bot, no swap to make.
void PeerMatch::EndTurn() {
    const int side = SideOnTurn();
    Counters& c = counters_[static_cast<std::size_t>(side)];
    if (!c.readyAction.empty()) {
        // A booster readied and not used by the end of the turn comes back.
        c.readyAction.clear();
        c.boosterPoint = c.boosterMax;
    }
    ++gameRound_;
    // gameRound_ counts turns, two to a round: with 5 rounds, turns 0 to 9 are played and the
    // match ends when the count reaches 10.
    if (gameRound_ >= 2 * mode_->round) {
        const int a = counters_[0].score, b = counters_[1].score;
        // The first text is side 0's view and the second side 1's; equal scores give DRAW to both.
        Finish({a > b ? "WIN" : a < b ? "LOSE" : "DRAW", b > a ? "WIN" : b < a ? "LOSE" : "DRAW"});
        return;
    }
    StartTurn();
}

// The one gate through which play advances. It does nothing while a human still owes a report. A
// bot's move comes back here through OnPlayAction, so a bot can play several moves, and two bots a
// whole match, inside one outer call.
void PeerMatch::Continue() {
    if (!started_ || over_ || awaiting_[0] || awaiting_[1]) return;
    const int side = SideOnTurn();
    if (counters_[static_cast<std::size_t>(side)].turnEnergy <= 0) return EndTurn();
    if (!Human(side)) BotMove();
}

void PeerMatch::BotMove() {
    const int side = SideOnTurn();
    // Seeding from actionNumber_ makes the bot's choice repeatable: the same board and action
    // number give the same random sequence. The state sits behind a shared_ptr so that copies of
    // the function continue one sequence.
    engine_.finder.SetRandomFactory([serial = actionNumber_] {
        auto state = std::make_shared<std::uint32_t>(static_cast<std::uint32_t>(serial) * 2654435761u + 1u);
        return [state](int lo, int hi) {
            *state = *state * 1664525u + 1013904223u;
            // The upper bound is excluded, and an empty range returns lo. With actionNumber_ 0 the
            // state starts at 1 and steps to 1015568748, so a first call with (0, 5) gives 3.
            return hi > lo ? lo + static_cast<int>(*state % static_cast<std::uint32_t>(hi - lo)) : lo;
        };
    });
    engine_.finder.GetSwappableBlockDatas(engine_.boardBlockDatas);
    const auto move = engine_.finder.GetSwappableBlockFromAI(BrindleCore::GameBoardFinder::LEVEL_COUNT, side == 0, true);
    // With no swap to offer, the remaining energy is dropped and the turn passes on.
    if (!move) {
        counters_[static_cast<std::size_t>(side)].turnEnergy = 0;
        return EndTurn();
    }
    // A bot's move takes the same path as a human's, with the same checks, scoring and echo. Its
    // time is made up: 1000 for the first move of the turn, 2000 for the second.
    OnPlayAction(side, ActionType::SwapBlock, SwapValue(move->movingBlockIndex, move->movingTargetIndex),
                 1000 * static_cast<std::int64_t>(++botMoves_));
}

// The first result stands and later calls are ignored. over_ is set before anything is sent or
// onOver runs, so a call back into the match from there finds it closed.
void PeerMatch::Finish(const std::array<std::string, 2>& results) {
    if (over_) return;
    over_ = true;
    results_ = results;
    awaiting_ = {false, false};
    if (sendResult) SendToHumans(MessageId::GS2C_GameResult, [&](int side) {
        GS2C_GAME_RESULTT result;
        result.Result = results[static_cast<std::size_t>(side)];
        return Pack(result);
    });
    if (onOver) onOver();
}

// Ignored before the start; after the end, Finish ignores it.
void PeerMatch::OnSurrender(int side) {
    if (!started_) return;
    Finish({side == 0 ? "LOSE:SURRENDERED" : "WIN:SURRENDERED", side == 1 ? "LOSE:SURRENDERED" : "WIN:SURRENDERED"});
}

void PeerMatch::SendEmotion(int toSide, int fromSide, int emotion) {
    if (player(toSide).bot) return;
    GS2C_EMOTIONT message;
    message.PlayerId = std::to_string(player(fromSide).userId);
    message.Emotion = emotion;
    outbox_(toSide, MessageId::GS2C_Emotion, Pack(message));
}

void PeerMatch::OnEmotion(int side, int emotion) {
    if (!started_ || over_) return;
    const int other = 1 - side;
    SendEmotion(other, side, emotion);
    // SendEmotion skips bots as receivers, so against a bot the line above sends nothing and this
    // one returns the number under the bot's id.
    if (player(other).bot) SendEmotion(side, other, emotion);
}

void PeerMatch::OnLeave(int side) {
    if (!started_) return;
    Finish({side == 0 ? "LOSE:DISCONNECTED" : "WIN:DISCONNECTED", side == 1 ? "LOSE:DISCONNECTED" : "WIN:DISCONNECTED"});
}

// May come at any time. During play it marks this side as owing a report, even if it owed none,
// and holds the match until OnActionDone. Before the start or after the end it sends the state and
// sets no wait.
void PeerMatch::OnRefresh(int side) {
    outbox_(side, MessageId::GS2C_RefreshGameData, GameData(side, false, {}));
    awaiting_[static_cast<std::size_t>(side)] = started_ && !over_;  // until the player has resumed
    Continue();
}

void PeerMatch::OnReconnect(int side, const std::string& reconnectKey) {
    outbox_(side, MessageId::GS2C_ReconnectGameData, GameData(side, true, reconnectKey));
    awaiting_[static_cast<std::size_t>(side)] = started_ && !over_;  // until the player has resumed
    Continue();
}

// Each report is recorded in dones_, also when none was awaited. A report equal to the current
// board is never a repeat, even if an action left the board as it was.
void PeerMatch::OnActionDone(int side, const std::string& board) {
    const auto s = static_cast<std::size_t>(side);
    const bool equal = engine_.HasBoard() && board == engine_.GetSnapshot();
    const bool repeat = !equal && !reported_[s].empty() && board == reported_[s];
    dones_.push_back({side, actionNumber_, board, equal, repeat});
    // Stored when it equals the match's board, so a differing board does not become the reference
    // for spotting repeats.
    if (equal) reported_[s] = board;
    // A repeat is not the report the match waits for; any other is (a board that differs is a
    // desync the record shows, and the match goes on).
    if (!awaiting_[s] || repeat) return;
    awaiting_[static_cast<std::size_t>(side)] = false;
    // When both humans owe a report, the first one just clears its own mark; the second releases
    // the message and the next step.
    if (!awaiting_[0] && !awaiting_[1]) {
        SendToHumans(MessageId::GS2C_ActionDone, [](int) { return Pack(GS2C_ACTION_DONET{}); });
        Continue();
    }
}

// ---------------------------------------------------------------- actions

void PeerMatch::Reject(int side) {
    GS2C_PLAY_ACTIONT refused;
    refused.Action = ActionType::Rejected;
    refused.Value = -99;
    const Counters& c = counters_[static_cast<std::size_t>(side)];
    refused.PlayerData = CountersOf(side, c.score, c.boosterPoint, c.turnEnergy, c.skill1, c.skill2, 1);
    refused.ActionNumber = actionNumber_;
    refused.BoardData = engine_.GetSnapshot();
    outbox_(side, MessageId::GS2C_PlayAction, Pack(refused));
}

void PeerMatch::OnPlayAction(int side, ActionType action, int value, std::int64_t time) {
    if (!started_ || over_) return;
    // An action out of turn is refused as well, and it uses up a pending RejectNextActionOf for
    // that side.
    if (side != SideOnTurn() || rejectNext_[static_cast<std::size_t>(side)]) {
        rejectNext_[static_cast<std::size_t>(side)] = false;
        return Reject(side);
    }
    if (action == ActionType::TurnTimeOut) {
        SendToHumans(MessageId::GS2C_TimeOut, [this](int) {
            GS2C_TIMEOUTT out;
            out.GameRound = gameRound_;
            return Pack(out);
        });
        counters_[static_cast<std::size_t>(side)].turnEnergy = 0;
        // Outstanding reports are given up here; otherwise Continue would go on waiting for them
        // and the turn would not end.
        awaiting_ = {false, false};
        return Continue();
    }
    bool changed = false, matched = false, playsEvents = true;
    if (!Apply(side, action, value, changed, matched, playsEvents)) return Reject(side);
    // The number and the list grow together, so boards_[n - 1] is the board after action n. A swap
    // without a match and the gauge skill count too, because Apply marks both as changed.
    if (changed) {
        ++actionNumber_;
        boards_.push_back(engine_.GetSnapshot());
    }
    const std::string board = engine_.GetSnapshot();
    const Counters& c = counters_[static_cast<std::size_t>(side)];
    const int multiple = mode_->scoreMultiple == BrindleCore::SCORE_MULTIPLE::ROUND ? gameRound_ / 2 + 1 : 1;
    // The acting player gets the echo as well, and PlayerData describes the acting side in both
    // copies.
    for (int to = 0; to < 2; ++to) {
        if (!Human(to)) continue;
        GS2C_PLAY_ACTIONT echo;
        echo.Action = action;
        echo.Value = value;
        echo.PlayerData = CountersOf(side, c.score, c.boosterPoint, c.turnEnergy, c.skill1, c.skill2, multiple);
        echo.ActionTime = time;
        echo.ActionNumber = actionNumber_;
        echo.BoardData = board;
        // The mark stays set through actions that leave changed false, such as selecting a skill.
        // The match's own board is not affected.
        if (corruptNext_[static_cast<std::size_t>(to)] && changed) {
            corruptNext_[static_cast<std::size_t>(to)] = false;
            echo.BoardData = AlteredBoard();
        }
        Bytes body = Pack(echo);
        // The extra copy is sent before the body is moved from below; the other order would send
        // an emptied buffer.
        if (repeatNext_[static_cast<std::size_t>(to)] && changed && to != side) {
            repeatNext_[static_cast<std::size_t>(to)] = false;
            outbox_(to, MessageId::GS2C_PlayAction, body);
        }
        outbox_(to, MessageId::GS2C_PlayAction, std::move(body));
    }
    if (changed) {
        // Every human replays or plays it and reports its board; a swap that matched nothing
        // comes back undone, and its player reports nothing.
        for (int to = 0; to < 2; ++to) {
            // Examples with side 0 acting against a human: a matching swap waits for both, a swap
            // without a match for side 1 alone, and SK003 for side 0 alone.
            const bool reports = to == side ? action != ActionType::SwapBlock || matched : playsEvents;
            awaiting_[static_cast<std::size_t>(to)] = Human(to) && reports;
        }
    }
    Continue();
}

// On false the caller sends a refusal. On true, changed decides whether the action gets a number
// and a wait, and matched and playsEvents decide who must report.
bool PeerMatch::Apply(int side, ActionType action, int value, bool& changed, bool& matched, bool& playsEvents) {
    Counters& c = counters_[static_cast<std::size_t>(side)];
    playsEvents = true;
    const COLOR color = ColorOf(side);
    // Credit sums up whatever events the engine holds, so those left from before this action have
    // to go first.
    engine_.ClearBlockEvents();
    switch (action) {
    case ActionType::SwapBlock: {
        if (c.turnEnergy <= 0) return false;
        const int start = SwapStartCell(value), target = SwapTargetCell(value);
        // The swap must join neighbouring cells; the engine may still refuse it by throwing, which
        // ends in the same refusal.
        if (value < 0 || !GameBoardCoreLogic::IsNeighbourSwap(start, target)) return false;
        try {
            matched = engine_.SwapBlock(color, start, target, false);
        } catch (const BoardActionRefused&) {
            return false;
        }
        // Set before the match test: a swap that matches nothing is still echoed and numbered, but
        // costs no energy.
        changed = true;
        if (!matched) return true;
        // The move is paid before Credit adds extra moves, because Credit caps the energy. With a
        // limit of 2 and 2 left, one extra move gives 2 - 1 + 1 = 2; paying afterwards would leave
        // 1.
        --c.turnEnergy;
        Credit(side, true);
        return true;
    }
    // These are passed on to the players without touching the board, the counters or the wait.
    case ActionType::SelectSkill:
    case ActionType::CancelSkill:
        return true;
    case ActionType::UseSkill1:
    case ActionType::UseSkill2: {
        const int slot = action == ActionType::UseSkill1 ? 0 : 1;
        int& status = slot == 0 ? c.skill1 : c.skill2;
        // Each slot works once per match, as its status is not set back to 0. A skill needs energy
        // left but spends none.
        if (status != 0 || c.turnEnergy <= 0) return false;
        const std::string& skill = c.skills[static_cast<std::size_t>(slot)];
        if (!ApplySkill(side, skill, value)) return false;
        status = 1;
        changed = true;
        // The gauge skill plays no event: only its user reports its end, after the gain.
        playsEvents = skill != "SK003";
        Credit(side, true);
        return true;
    }
    case ActionType::ReadyBooster: {
        const std::string& booster = players_[static_cast<std::size_t>(side)].booster;
        // Needs a full gauge and no booster already readied. The gauge is emptied now, and EndTurn
        // refills it if the booster goes unused.
        if (!IsTwoStepBooster(booster) || c.boosterPoint < c.boosterMax || !c.readyAction.empty()) return false;
        c.readyAction = booster;
        c.boosterPoint = 0;
        return true;
    }
    case ActionType::UseBooster: {
        const std::string& booster = players_[static_cast<std::size_t>(side)].booster;
        // A two-step booster must have been readied, since its gauge was emptied then; the others
        // need a full gauge at this moment.
        if (IsTwoStepBooster(booster) ? c.readyAction != booster : c.boosterPoint < c.boosterMax) return false;
        if (!ApplyBooster(side, booster, value)) return false;
        c.readyAction.clear();
        c.boosterPoint = 0;
        changed = true;
        // A booster earns score and extra moves but no charge, so its own blast does not start
        // refilling the gauge.
        Credit(side, false);
        return true;
    }
    default:
        return false;
    }
}

bool PeerMatch::ApplySkill(int side, const std::string& skill, int cell) {
    const COLOR color = ColorOf(side);
    Counters& c = counters_[static_cast<std::size_t>(side)];
    try {
        if (skill == "SK001") {
            // The range test has to come before the cell is used as an index below.
            if (cell < 0 || cell >= GameBoardCoreLogic::BOARD_CELL_NUM) return false;
            if (engine_.boardBlockDatas[static_cast<std::size_t>(cell)]->blockType ==
                BrindleCore::BoardBlockData::SPECIAL_TYPE::TREASUREBOX)
                return false;
            engine_.Hammer(color, cell);
        } else if (skill == "SK002") {
            engine_.GoldenPico(color);
        } else if (skill == "SK003") {
            // Works on the gauge alone and stops at its size: 9 of 10 becomes 10, not 12.
            c.boosterPoint = std::min(c.boosterPoint + 3, c.boosterMax);
        } else if (skill == "SK004") {
            engine_.ChangeBlocks(color, 5, static_cast<int>(color), false, "");
        } else if (skill == "SK005") {
            engine_.Boom(color);
        } else if (skill == "SK006") {
            engine_.Shuffle(color, false);
        }
    } catch (const BoardActionRefused&) {
        return false;
    }
    return true;
}

bool PeerMatch::ApplyBooster(int side, const std::string& booster, int value) {
    const COLOR color = ColorOf(side);
    const auto b = BoosterOf(booster);
    // The same text that EnterGameOptions sends to the players, provided the mode's block count
    // agrees with the BLOCK option.
    const std::string attr = mode_->blockCount == 5 ? b.attr5 : b.attr6;
    try {
        if (booster == "BST_001") engine_.BoomPanda(color);
        else if (booster == "BST_002") engine_.AngryPico(color);
        else if (booster == "BST_003") engine_.ChangeBlocks(color, 3, -1, true, side == 0 ? "F" : "S");
        else if (booster == "BST_004") engine_.Aroom(color, attr);
        else if (booster == "BST_005") {
            // The value is packed like that of a plain swap and must name neighbours too, but the
            // engine is called with true as its last argument where a plain swap passes false.
            const int start = SwapStartCell(value), target = SwapTargetCell(value);
            if (value < 0 || !GameBoardCoreLogic::IsNeighbourSwap(start, target)) return false;
            engine_.SwapBlock(color, start, target, true);
        } else if (booster == "BST_006") engine_.Hipporun(color);
        else if (booster == "BST_007") engine_.Drpus(color, attr);
        else if (booster == "BST_008") engine_.Kuppo(color);
        else if (booster == "BST_009") engine_.Croooge(color, attr);
        else if (booster == "BST_010") engine_.Fairita(color, attr);
        else if (booster == "BST_011") engine_.Proferret(color, value);
        else if (booster == "BST_012") engine_.Sushiv(color, attr);
    } catch (const BoardActionRefused&) {
        return false;
    }
    return true;
}

// Turns the engine's events for the acting side into score, extra moves and, if charges is true,
// gauge points.
void PeerMatch::Credit(int side, bool charges) {
    const auto result = engine_.GetBlockEventResult(ColorOf(side));
    engine_.ClearBlockEvents();
    Counters& c = counters_[static_cast<std::size_t>(side)];
    const int multiple = mode_->scoreMultiple == BrindleCore::SCORE_MULTIPLE::ROUND ? gameRound_ / 2 + 1 : 1;
    // Under the round rule, 100 points in turn 4 count as 100 * (4 / 2 + 1) = 300.
    c.score += result.score * multiple;
    // Extra moves cannot lift the energy above the mode's number of moves.
    c.turnEnergy = std::min(c.turnEnergy + result.extraMove, mode_->move);
    if (!charges) return;
    // The side on turn gains its own colour; under the red-charge rule both sides gain theirs.
    const bool redCharge = mode_->boosterCharge == BrindleCore::BOOSTER_CHARGE::RED_CHARGE;
    auto gain = [&](int s, int n) {
        Counters& g = counters_[static_cast<std::size_t>(s)];
        g.boosterPoint = std::min(g.boosterPoint + n, g.boosterMax);
    };
    // With 4 blue and 2 red energy on side 1's turn, this rule gives side 0 four and side 1 two;
    // otherwise side 1 gains two and side 0 nothing.
    if (redCharge) {
        gain(0, result.boosterBlueEnergy);
        gain(1, result.boosterRedEnergy);
    } else {
        gain(side, side == 0 ? result.boosterBlueEnergy : result.boosterRedEnergy);
    }
}

std::string PeerMatch::AlteredBoard() {
    // The match's board with one block of another colour, restored at once.
    const std::string real = engine_.GetSnapshot();
    auto& cell = *engine_.boardBlockDatas[0];
    const COLOR was = cell.blockColor;
    // Red unless the cell is red already, so the colour differs whatever was there.
    cell.blockColor = was == COLOR::RED ? COLOR::YELLOW : COLOR::RED;
    const std::string altered = engine_.GetSnapshot();
    // Must be put back before anything else reads the board, since later moves and comparisons use
    // this same cell.
    cell.blockColor = was;
    return altered;
}

}  // namespace Brindle::Testing
