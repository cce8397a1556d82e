/*
 * Turns the game server's messages into calls on the running match and answers the socket
 * manager's questions about it. Enter-game sorts the options, builds the game mode and fills in
 * both players before load-complete is reported; game start then needs that mode. Refresh and
 * reconnect data share one routine that puts board, counters, pending skill or booster and clock
 * back in step. Play actions are filtered for repeats, replayed when the opponent is on turn, and
 * recorded for snapshot comparison. Anything the client cannot play ends in a stop and a request
 * for the whole state, whose reply comes back through the refresh path.
 */
#include "match/MatchFlow.h"

#include <deque>
#include <exception>
#include <optional>

#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/TextDataManager.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/MatchTutorial.h"
#include "match/UIMatchLoading.h"
#include "net/protocol/ErrorText.h"
#include "net/protocol/Messages.h"
#include "net/socket/MatchServerLink.h"
#include "net/socket/SocketManager.h"
#include "net/web/MatchWebLink.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "rules/GameBoardCoreLogic.h"
#include "ui/SystemPopupManager.h"
#include "ui/UISystemLoading.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using Platform::Log;
using Protocol::ActionType;

namespace {

// The logged-in user's id as the match's web client has it; none offline.
std::string UserIdOf(const MatchWebLink* web) { return web ? web->UserId() : std::string(); }

// Looked for anywhere in an option key; the key also carries the booster id after a colon, as in
// "BOOSTER_ATTR:BST_005".
constexpr const char* kBoosterAttrKey = "BOOSTER_ATTR";
constexpr int kCells = BrindleCore::GameBoardCoreLogic::BOARD_CELL_NUM;

// Both instances can be null, for example when no match is on screen, so the handlers fetch them
// anew for each message and test them before use.
GamePlay* Play() { return GamePlay::instance; }
SocketManager* Manager() { return SocketManager::instance; }

// A string field left out of a message reads as null and becomes an empty text here. Where absent
// and empty must differ, as with the board data and the result, callers test the pointer
// themselves.
std::string Text(const flatbuffers::String* s) { return s ? s->str() : std::string(); }

// The whole key must match, case included. A mode key missing from this list never reaches the
// game mode: SortOptions would only log it.
bool IsGameModeKey(const std::string& key) {
    static constexpr const char* kKeys[] = {"ROUND",          "MOVE",          "TURNTIME",       "BLOCK",
                                            "USE_BOOSTER",    "BOOSTER_CHARGE", "SPECIAL_BLOCK", "SCORE_MULTIPLE",
                                            "GIMMICK_BLOCK",  "G_BLOCK_ATTR",  "GIMMICK_DEVICE", "G_DEVICE_ATTR",
                                            "BLOCK_OVERLAB"};
    for (const char* k : kKeys)
        if (key == k) return true;
    return false;
}

// Gives at least one part, even for an empty text, so callers may read parts[0] unchecked.
// "WIN:SURRENDERED" gives two parts, and a separator at the end gives an empty last part.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t to = text.find(at, from);
        // On the last part there is no separator left, and the length npos takes the rest of the
        // text.
        parts.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) return parts;
        from = to + 1;
    }
}

// Cells run from 0 to kCells - 1. Every cell number out of a play action passes through here
// before it reaches the board.
bool OnBoard(int cell) { return cell >= 0 && cell < kCells; }
// One number carries both cells of a swap. It counts only if it is not negative, both decoded
// cells are on the board and they are neighbours; the && order keeps cells off the board away from
// IsNeighbourSwap.
bool IsNeighbourSwapValue(int value) {
    const int start = SwapStartCell(value), target = SwapTargetCell(value);
    return value >= 0 && OnBoard(start) && OnBoard(target) &&
           BrindleCore::GameBoardCoreLogic::IsNeighbourSwap(start, target);
}

void ShowLoadingSpinner() {
    auto* overlay = UISystemLoading::instance;
    if (overlay && !overlay->IsShowing()) overlay->On(true);
}

// The popup manager goes first when there is one; the overlay is switched off directly only
// without it.
void HideLoading() {
    if (auto* manager = SystemPopupManager::instance)
        manager->HideLoading();
    else if (auto* overlay = UISystemLoading::instance)
        overlay->Off();
}

bool IsLoadingShowing() {
    auto* overlay = UISystemLoading::instance;
    return overlay && overlay->IsShowing();
}

// With no dialog the text goes to the log and onOK is dropped without being run, so nothing
// essential may depend on the callback alone.
void OpenPopup(const std::string& text, std::function<void()> onOK) {
    auto* popup = UISystemPopup::instance;
    if (!popup) {
        Log::Warning("No system dialog for: " + text);
        return;
    }
    popup->Open(text, std::move(onOK));
}

std::string TaggedText(std::string_view id) { return TextDataManager::GetText(id, true); }

}  // namespace

// ---------------------------------------------------------------- set-up of a match

MatchFlow::Options MatchFlow::SortOptions(const Protocol::GS2C_ENTER_GAME& msg) {
    Options sorted;
    const auto* options = msg.Options();
    // Without options the result stays empty and hasModeInfo false, so OnEnterGame keeps the mode
    // info it had.
    if (!options) return sorted;
    for (flatbuffers::uoffset_t i = 0; i < options->size(); ++i) {
        const auto* pair = options->Get(i);
        if (!pair) continue;
        const std::string key = Text(pair->Key()), value = Text(pair->Value());
        if (IsGameModeKey(key)) {
            // Pairs are appended in the order of the message, duplicates included; sorting out a
            // key that comes twice is left to the game mode.
            sorted.gameMode.emplace_back(key, value);
        } else if (key == "MODE_INFO") {
            sorted.modeInfo = value;
            // The flag tells a MODE_INFO with an empty value from none at all. If the key comes
            // twice, the last value stays.
            sorted.hasModeInfo = true;
        } else if (key.find(kBoosterAttrKey) != std::string::npos) {
            // "BOOSTER_ATTR:BST_005" splits into two parts and the second is the booster id. A key
            // with no colon or with two of them is logged and left out, and the other options
            // still count.
            const auto parts = Split(key, ':');
            if (parts.size() == 2)
                sorted.boosterAttrs.emplace_back(parts[1], value);
            else
                Log::Error("error GS2C_EnterGame : " + key + "," + value);
        } else {
            Log::Warning(key + " = " + value);
        }
    }
    return sorted;
}

PlayerGameData MatchFlow::ToPlayerGameData(const Protocol::PlayerGameData* data) {
    PlayerGameData out;
    // A missing player gives the default counters instead of an error, so callers that need real
    // ones must test the pointer first, as OnPlayAction does.
    if (!data) return out;
    out.isFirstTurn = data->IsFirstTurn();
    out.score = data->Score();
    out.multiple = data->Multiple();
    out.boosterPoint = data->BoosterPoint();
    out.turnEnergy = data->TurnEnergy();
    out.skill1Status = data->Skill1Status();
    out.skill2Status = data->Skill2Status();
    return out;
}

void MatchFlow::OnStartMatch(const Protocol::GS2C_START_MATCH&) {}

void MatchFlow::OnEnterGame(const Protocol::GS2C_ENTER_GAME& msg) {
    GamePlay* play = Play();
    SocketManager* manager = Manager();
    if (!play || !manager) return;
    // Left in place, the old entries would make an action of the new match that equals an earlier
    // one in all five values look like a repeat.
    handledActions_.clear();  // a new match
    const Options options = SortOptions(msg);
    if (options.hasModeInfo) play->gameModeInfo = options.modeInfo;
    // Attributes are written over those already held; a booster the message does not name keeps
    // its earlier entry.
    for (const auto& [booster, attr] : options.boosterAttrs) play->dicBoosterAttr[booster] = attr;
    try {
        // Building the mode parses the server's options and may throw. It comes before any player
        // data is touched, so a failure leaves those as they were.
        play->gameModeData.emplace(options.gameMode);
    } catch (const std::exception& e) {
        // A mode no board can be built from: the match cannot start, and the player is told so.
        Log::Error(std::string("GS2C_EnterGame: the game mode does not build: ") + e.what());
        // With the mode empty, OnGameStart refuses to start should its message still be handled.
        play->gameModeData.reset();
        manager->GameSocketDestroy();
        if (auto* search = UIMatchLoading::instance) search->HideLoading();
        HideLoading();
        OpenPopup(TextDataManager::GetSystemText("TEXT_11001", true) + "\n" +
                      ResultName(Protocol::QZPZL_Result::InitGameFail),
                  [] {
                      // The instance is read when the player presses OK, not when the popup opens,
                      // because the match may be gone by then.
                      if (GamePlay::instance) GamePlay::instance->GameCloseAndInitLobby();
                  });
        // Leaving here also skips RequestLoadComplete, so the server is not told that this client
        // is ready.
        return;
    }
    GameData::gameModeID = Text(msg.GameMode());
    // Refers into gameModeData, so it is good only until that is reset or built again.
    const BrindleCore::GameModeData& mode = *play->gameModeData;

    const Protocol::GamePlayer* op = msg.OpInfo();
    // Opponent and set-up can each be absent. Either gap is filled with empty texts and 0 booster
    // points below, and the match goes on.
    const Protocol::PlayerSetting* opSetting = op ? op->PlayerSetting_() : nullptr;
    if (!op || !opSetting) Log::Warning("GS2C_EnterGame: no opponent set-up; the opponent plays without character and booster");
    // The reset stays ahead of the setters and the turn time, which fill in the data of this
    // match.
    GamePlayData::ResetAllDatas();
    GamePlayData::SetGamePlayDatas("NORMAL", mode.round, mode.blockCount, GameOptions::GetMyCharacter(), manager->myBoosterID);
    GamePlayData::SetEnemyPlayDatas(opSetting ? Text(opSetting->Character()) : std::string(),
                                    opSetting ? Text(opSetting->BoosterId()) : std::string(),
                                    op ? Text(op->NickName()) : std::string(), op ? Text(op->Picture()) : std::string(),
                                    op ? Text(op->Country()) : std::string(), opSetting ? opSetting->BoosterPoint() : 0);
    GameData::feverEffect = msg.MyInfo() && msg.MyInfo()->Fever();
    GameData::enemyfeverEffect = op && op->Fever();
    // Kept for later: ApplyRefresh hands it to the timer as the full length of a turn.
    GamePlayData::readyGameTurnTime = mode.turnTime;
    // Comes last, once mode, players and turn time are in place, because the game may start as
    // soon as the server has this report.
    manager->RequestLoadComplete();
}

void MatchFlow::OnGameStart(const Protocol::GS2C_GAME_START& msg) {
    // Done before the checks below, so the matchmaking screen hears of the start even when there
    // is no match to run.
    if (auto* search = UIMatchLoading::instance) search->OnCompleteSendPlayGame();
    GamePlay* play = Play();
    SocketManager* manager = Manager();
    if (!play || !manager) return;
    if (!play->gameModeData) {
        Log::Error("GS2C_GameStart: no game mode was set up; the match does not start");
        return;
    }
    play->GameStart(*play->gameModeData, manager->gameSeed, msg.IsFirstTurn(), true, "");
}

// ---------------------------------------------------------------- refresh and reconnect data

void MatchFlow::OnRefreshGameData(const Protocol::GS2C_REFRESH_GAMEDATA& msg) {
    GamePlay* play = Play();
    if (!play) return;
    // A negative round means that no turn has begun, so the first turn is marked as started only
    // from round 0 on.
    if (msg.GameRound() >= 0) play->SetFirstTurnStarted();
    play->SetActionDone(true);
    ApplyRefresh(msg);
}

void MatchFlow::OnReconnectGameData(const Protocol::GS2C_RECONNECT_GAMEDATA& msg) {
    GamePlay* play = Play();
    if (!play) return;
    // Unlike a refresh, a reconnect marks the first turn as started whatever the round number
    // says.
    play->SetFirstTurnStarted();
    play->SetActionDone(true);
    HideLoading();
    // The link took these data in after everything older was dropped: what waits behind them, or
    // comes in on the I/O thread during the stop, is later (the opponent may already have moved on
    // from them), and the stop must not drop it.
    play->AllStopKeepingReceived();
    ApplyRefresh(msg);
}

// One body serves the refresh and the reconnect message, which offer the same accessors. A field
// read here must therefore exist in both. The board goes first, then turn and counters, then a
// half-finished skill or booster, and the clock last.
template <class Message>
void MatchFlow::ApplyRefresh(const Message& msg) {
    GamePlay* play = Play();
    SocketManager* manager = Manager();
    if (!play || !manager) return;
    Log::Info("Game data: turn " + std::to_string(msg.GameRound()) + (msg.IsPausing() ? ", paused " : ", ") +
              std::to_string(msg.ResumeTime()) + " ms, ready \"" + Text(msg.ReadyAction()) + "\"");
    if (play->gameBoard) {
        const std::string board = Text(msg.BoardData());
        // Null tells the board that the message held no board data, which an empty text would not.
        if (msg.BoardData()) play->gameBoard->RefreshBlocks(&board);
        else play->gameBoard->RefreshBlocks(nullptr);
    }
    const int gameRound = msg.GameRound();
    // Before the first turn there is no side to work out: with -1 and a first turn of 0 the
    // remainder in SideOnTurn would be -1. The spinner stays on, the opening is stopped, and
    // OnStartTurn resumes the game.
    if (gameRound < 0) {
        ShowLoadingSpinner();
        play->StopRoutine("StartFirstTurnProcess");
        play->uiGame->StopGameOpening();
        return;
    }
    // Two turns make a round, counted from 1: turns 0 and 1 are round 1, turn 5 is round 3. If
    // side 1 moved first, turn 5 belongs to (5 + 1) % 2 = 0, the local player.
    play->SetRound(gameRound / 2 + 1);
    const int side = SideOnTurn(gameRound, play->GetFirstTurn());
    if (!msg.MyData() || !msg.OppData()) Log::Warning("Game data without both players' counters: the missing ones read as 0");
    play->RefreshBackgroundPlayerDataFromServer(side, ToPlayerGameData(msg.MyData()), ToPlayerGameData(msg.OppData()));

    const std::string ready = Text(msg.ReadyAction());
    const bool myTurn = side == GamePlay::MY_TURN;
    // These two boosters are used in two steps, ready and then target: BST_005 takes a swap,
    // BST_011 a single cell. Data that arrive between the steps must bring the waiting state back,
    // or the target would have nothing to act on.
    if (ready == "BST_005" || ready == "BST_011") {
        if (play->gameBoard) play->gameBoard->SetStep_Inputting();
        play->StartBooster(ready);
        // The local booster waiting for its target: its button goes at once.
        if (myTurn) play->SetEmptyNowTurnBooster(true);
    } else if (ready == "SK001") {
        if (play->gameBoard) play->gameBoard->SetStep_Inputting();
        if (myTurn) {
            // Only the first slot is armed again, and only if it really holds this skill.
            if (GamePlayData::MySkill(0) == "SK001") play->SetReadySkillInput(0, true);
        } else {
            play->uiGame->ShowSkillInfo(0, side);
        }
    }

    play->uiGame->RefreshTimes();
    // The full turn length comes from enter-game, the rest from the server in milliseconds: 12500
    // becomes 12.5.
    play->uiGame->SetTimer(static_cast<float>(GamePlayData::readyGameTurnTime),
                           static_cast<float>(msg.LeftTurnTime()) * 0.001f);
    // The pause needs both the flag and time left; a paused message with 0 ms resumes at once. The
    // timer has been set just before, so it is stopped at the server's value.
    if (msg.IsPausing() && msg.ResumeTime() > 0) {
        play->uiGame->PauseTimer();
        // Milliseconds become seconds, 3000 giving 3. The value is stored before the resume
        // process starts.
        manager->gameResumeSec = static_cast<float>(msg.ResumeTime()) * 0.001f;
        manager->StartGameResumeFromBackgroundProcess();
        ShowLoadingSpinner();
        // The board is covered only for a wait of more than one second.
        if (manager->gameResumeSec > 1) play->StartBlockBlindMotion();
    } else {
        manager->GameResumeFromBackground();
    }
}

// ---------------------------------------------------------------- emotions and errors

void MatchFlow::OnEmotion(const Protocol::GS2C_EMOTION& msg) {
    GamePlay* play = Play();
    if (!play) return;
    const std::string userId = UserIdOf(MatchWebLink::current());
    // The player's own emotion coming back from the server is not shown a second time.
    if (Text(msg.PlayerId()) == userId) return;
    switch (msg.Emotion()) {
    case 98: play->uiGame->ShowEnemySlowNetwork(); break;
    case 100: play->OnReceive_Emotion("front_emotion_happy"); break;
    case 101: play->OnReceive_Emotion("front_emotion_confusion"); break;
    case 102: break;  // shown only by a client of the game code "QZ"; this one is "VX"
    case 103: play->OnReceive_Emotion("front_emotion_special"); break;
    // Every number without a case of its own is passed on as a chat number, so a new special code
    // needs its own case here.
    default: play->OnReceive_Chat(msg.Emotion()); break;
    }
}

void MatchFlow::OnGameServerError(const Protocol::GS2C_ERROR& msg) {
    using Protocol::QZPZL_Result;
    const QZPZL_Result reason = msg.Reason();
    // Neither of these can be mended by going on with this match, so OK leads through the socket
    // manager's restart instead of closing the game alone.
    if (reason == QZPZL_Result::CheckCredentialFail || reason == QZPZL_Result::Unexpected) {
        HideLoading();
        OpenPopup(SocketErrorMsg::GetErrStr(0, [](std::string_view id) { return TextDataManager::GetText(id, true); }), [] {
            if (SocketManager::instance) SocketManager::instance->LobbyGameReStart();
        });
        // Keeps the game link from being reconnected while the popup waits for the player.
        if (SocketManager* manager = Manager()) manager->LockGameSocketReconnect();
        return;
    }
    // A cancelled game gets no popup; only the matchmaking screen and the link are closed.
    if (reason == QZPZL_Result::GameCancelled) {
        if (auto* search = UIMatchLoading::instance) search->HideLoading();
        // Nothing more comes on this link: it is not kept open with its heartbeat.
        if (SocketManager* manager = Manager()) manager->GameSocketDestroy();
        return;
    }
    // All other reasons are shown by name, and OK leaves the match for the lobby.
    OpenPopup(TextDataManager::GetSystemText("TEXT_11001", true) + "\n" + ResultName(reason), [] {
        if (GamePlay::instance) GamePlay::instance->GameCloseAndInitLobby();
    });
    HideLoading();
}

void MatchFlow::OnAlert(const Protocol::GS2C_ALERT&) {}

// ---------------------------------------------------------------- the in-game messages

void MatchFlow::OnStartTurn(const Protocol::GS2C_START_TURN& msg) {
    GamePlay* play = Play();
    if (!play) return;
    play->SetFirstTurnStarted();
    play->uiGame->ShowFirstBadge();
    // Turn 0 has no turn before it to swap from, so the side that moves first is set directly.
    if (msg.GameRound() != 0)
        play->SwapTurn(msg.GameRound());
    else
        play->ChangeTurn(play->GetFirstTurn());
    play->screen().SetOpeningShowingFalse();
    // A spinner still on at this point comes from a wait such as a refresh before the first turn;
    // the new turn ends that wait.
    if (IsLoadingShowing())
        if (SocketManager* manager = Manager()) manager->GameResumeFromBackground();
    play->SetActionDone(true);
}

void MatchFlow::OnTimeOut() {
    if (GamePlay* play = Play()) play->uiGame->ShowTimeUp();
}

void MatchFlow::OnActionDone() {
    if (GamePlay* play = Play()) play->SetActionDone(true);
}

// The match is stopped before the state is asked for, so nothing more is played on a board about
// to be replaced. Callers return straight after it, which keeps the refused action out of the
// snapshots and the saved action data.
void MatchFlow::RejectAction(const std::string& why) {
    Log::Warning("Play action refused: " + why);
    if (GamePlay* play = Play()) play->AllStopForBackground();
    if (auto* link = MatchServerLink::current()) link->RequestRefreshGameData();
}

bool MatchFlow::IsRepeatedAction(const Protocol::GS2C_PLAY_ACTION& msg) {
    // A refusal is no action of its own: each one asks for the state again.
    if (msg.Action() == ActionType::Rejected) return false;
    // Reads the player's counters unchecked, so the caller must have ruled out a null PlayerData.
    const auto key = std::make_tuple(msg.ActionNumber(), static_cast<int>(msg.Action()), msg.Value(),
                                     static_cast<long long>(msg.ActionTime()), msg.PlayerData()->IsFirstTurn());
    // Asking also records: insert adds a new key and reports false for a known one. Calling this
    // twice for the same message would make a fresh action look like a repeat.
    return !handledActions_.insert(key).second;
}

void MatchFlow::OnPlayAction(const Protocol::GS2C_PLAY_ACTION& msg) {
    GamePlay* play = Play();
    if (!play) return;
    // Must stay ahead of the repeat check, which reads the counters.
    if (!msg.PlayerData()) {
        Log::Warning("Play action without the player's counters ignored");
        return;
    }
    if (IsRepeatedAction(msg)) {
        // Replayed again it would move the board on a second time.
        Log::Warning("Play action " + std::to_string(msg.ActionNumber()) + " came twice; the repeat is ignored");
        return;
    }
    const PlayerGameData player = ToPlayerGameData(msg.PlayerData());
    // The actor is told by side: the first-turn flag in the counters is compared with the local
    // player's. This serves the action time and the log; whether the board is moved depends on the
    // turn, below.
    const bool own = player.isFirstTurn == play->IsIamBlue();
    if (!own) play->lastSendedPlayActionTime = msg.ActionTime();
    const ActionType action = msg.Action();
    const int value = msg.Value();
    const std::string board = Text(msg.BoardData());
    Log::Info(std::string("GS2C_PlayAction ") + Protocol::EnumNameActionType(action) + " " + std::to_string(value) +
              (own ? " (own)" : " (opponent)") + " score " + std::to_string(player.score));

    // Swaps, skills and target boosters are played from the message only while the opponent is on
    // turn. In the local player's turn they go straight on to the snapshots; playing them here too
    // would move the board twice.
    const bool replay = !play->IsMyTurn();
    switch (action) {
    case ActionType::SwapBlock:
        if (replay) {
            // Checked before decoding for the board, since a value from the server may name any
            // cell.
            if (!IsNeighbourSwapValue(value)) return RejectAction("swap " + std::to_string(value));
            play->OnReceive_SwapBlock(SwapStartCell(value), SwapTargetCell(value));
        }
        break;
    case ActionType::SelectSkill:
        if (replay) play->uiGame->ShowSkillInfo(0, play->GetNowTurn());
        break;
    case ActionType::UseSkill1:
    case ActionType::UseSkill2:
        if (replay) {
            if (!OnBoard(value)) return RejectAction("skill target " + std::to_string(value));
            const int slot = action == ActionType::UseSkill1 ? 0 : 1;
            // UseSkill1 is slot 0 and UseSkill2 slot 1. The skill itself comes from the opponent's
            // set-up, as the message carries only the target cell.
            const std::string skill = GamePlayData::EnemySkill(slot);
            if (slot == 0) play->OnReceive_UseFirstSkill(skill, value);
            else play->OnReceive_UseSecondSkill(skill, value);
        }
        break;
    case ActionType::CancelSkill:
        if (replay) play->uiGame->HideSkillInfo(0);
        break;
    case ActionType::ReadyBooster: {
        // Handled in both players' turns, with the booster of whoever is on turn. Only the
        // two-step boosters react; the others start with UseBooster.
        const std::string& booster = play->IsMyTurn() ? GamePlayData::readyBoosterID : GamePlayData::readyEnemyBoosterID;
        if (booster == "BST_005" || booster == "BST_011") play->OnReceive_UseBooster("");
        break;
    }
    case ActionType::UseBooster:
        if (replay) {
            const std::string& booster = GamePlayData::readyEnemyBoosterID;
            // Both checks come before the booster is marked as spent, so a refused action leaves
            // it as it was. Other boosters ignore the value, so it is not checked for them.
            if (booster == "BST_011" && !OnBoard(value)) return RejectAction("booster target " + std::to_string(value));
            if (booster == "BST_005" && !IsNeighbourSwapValue(value))
                return RejectAction("booster swap " + std::to_string(value));
            // False stands for the opponent's booster; ApplyRefresh passes true for the local one.
            play->SetEmptyNowTurnBooster(false);
            if (booster == "BST_011") {
                if (auto* b = play->gameBoard.get()) {
                    // The ready state is taken down first, then the target cell is set, then the
                    // booster acts on it.
                    b->RemoveActivated_Proferret();
                    b->SetProfertBlockSelectIdx(value);
                    b->Act(MatchBoard::ACTION::Proferret, value, {});
                }
            } else if (booster == "BST_005") {
                // From here on the booster's swap runs the same way as an ordinary one.
                play->OnReceive_SwapBlock(SwapStartCell(value), SwapTargetCell(value));
            } else {
                play->OnReceive_UseBooster("");
            }
        }
        break;
    case ActionType::Rejected:
        // Only the value -99 leads to a comparison. If the server's board equals the local
        // snapshot, play goes on undisturbed; if it differs, or there is no board to compare, the
        // match stops and the whole state is fetched.
        if (value == -99) {
            auto* engine = play->gameBoard ? play->gameBoard->coreLogic() : nullptr;
            if (!engine || board != engine->GetSnapshot()) {
                play->AllStopForBackground();
                if (auto* link = MatchServerLink::current()) link->RequestRefreshGameData();
            }
        }
        break;
    default:
        break;
    }

    // Only these kinds change the board. Selecting, cancelling or readying leaves it alone, so
    // there is nothing to compare.
    if (action == ActionType::SwapBlock || action == ActionType::UseSkill1 || action == ActionType::UseSkill2 ||
        action == ActionType::UseBooster) {
        // Both snapshots are stored under the same action number before the check, which needs the
        // pair to find a difference.
        play->SaveClientSnapshot(msg.ActionNumber(), msg.ActionTime());
        play->SaveServerSnapshot(msg.ActionNumber(), board);
        play->CheckSnapshots();
    }
    // Reached by own and opponent actions alike, and by refusals from the server, but not by
    // repeats or by actions RejectAction dropped.
    play->SavePlayActionData(player, board, msg.ActionTime());
}

void MatchFlow::OnGameResult(const Protocol::GS2C_GAME_RESULT& msg) {
    GamePlay* play = Play();
    if (!play) return;
    play->RefreshStartTurnData();
    HideLoading();
    if (play->gameBoard) play->gameBoard->SetStep_Inputting();
    Platform::Clock::Get().SetTimeScale(1);
    // Tested only after the clean-up above, so even a message without a result hides the spinner
    // and puts the time scale back to normal.
    if (!msg.Result()) {
        Log::Warning("Game result without a result text ignored");
        return;
    }
    const std::string result = msg.Result()->str();
    Log::Info("GS2C_GameResult " + result);
    const auto parts = Split(result, ':');
    // Always there, since Split gives at least one part.
    const std::string& first = parts[0];
    if (first == "WIN") {
        play->StartGameEnd(GameResult::WIN, GameOverType::SCORE, 1.5f);
        // "WIN" alone has no second part, hence the size check. "WIN:SURRENDERED" and
        // "WIN:DISCONNECTED" also tell the player that the opponent left.
        if (parts.size() > 1 && (parts[1] == "SURRENDERED" || parts[1] == "DISCONNECTED"))
            OpenPopup(TaggedText("UI_POPUP_DESC_OPPONENT_LEAVE"), nullptr);
    } else if (first == "LOSE") {
        play->StartGameEnd(GameResult::LOSE, GameOverType::SCORE, 1.5f);
    } else if (first == "DRAW") {
        play->StartGameEnd(GameResult::DRAW, GameOverType::SCORE, 1.5f);
    } else {
        // A text that is none of the three outcomes is shown as it came, and the match is not
        // ended here.
        OpenPopup(result, nullptr);
    }
}

// ---------------------------------------------------------------- SceneMatchHost

bool SceneMatchHost::IsTutorialing() const { return MatchTutorial::Get().IsTutorialing(); }
// The answers below look the match up on every call instead of keeping a pointer, so they stay
// valid as matches come and go. Without a match, questions give false or 0 and commands do
// nothing.
bool SceneMatchHost::HasMatchController() const { return Play() != nullptr; }
bool SceneMatchHost::IsGamePlay() const { return Play() && Play()->IsGamePlay(); }
bool SceneMatchHost::IsFirstTurnStarted() const { return Play() && Play()->IsFirstTurnStarted(); }
bool SceneMatchHost::IsIamBlue() const { return Play() && Play()->IsIamBlue(); }

long long SceneMatchHost::CreateSnapshotActionTime() { return Play() ? Play()->CreateSnapshotActionTime() : 0; }

void SceneMatchHost::AllStopForBackground() {
    if (GamePlay* play = Play()) play->AllStopForBackground();
}
void SceneMatchHost::ClearAllBlockEvents() {
    if (GamePlay* play = Play()) play->ClearAllBlockEvents();
}
void SceneMatchHost::StopBlockBlindMotion() {
    if (GamePlay* play = Play()) play->StopBlockBlindMotion();
}
void SceneMatchHost::NetworkTroubleGameLose() {
    if (GamePlay* play = Play()) play->NetworkTroubleGameLose();
}
void SceneMatchHost::SetActionDone(bool done) {
    if (GamePlay* play = Play()) play->SetActionDone(done);
}
void SceneMatchHost::StopTimer() {
    // The display is taken to exist as long as the match does; only the board is checked
    // separately, in the calls that use it.
    if (GamePlay* play = Play()) play->uiGame->StopTimer();
}
void SceneMatchHost::ContinueTimer() {
    if (GamePlay* play = Play()) play->uiGame->ContinueTimer();
}
bool SceneMatchHost::IsResultShowing() const { return Play() && Play()->screen().IsResultShowing(); }
void SceneMatchHost::RestartBoardPlayback() {
    if (GamePlay* play = Play(); play && play->gameBoard) play->gameBoard->RestartBoardPlayback();
}
void SceneMatchHost::SetStep_Inputting() {
    if (GamePlay* play = Play(); play && play->gameBoard) play->gameBoard->SetStep_Inputting();
}
void SceneMatchHost::RefreshBlocks() {
    // Passes no server board, in contrast to ApplyRefresh.
    if (GamePlay* play = Play(); play && play->gameBoard) play->gameBoard->RefreshBlocks(nullptr);
}
std::string SceneMatchHost::GetSnapshot() const {
    GamePlay* play = Play();
    // Match, board and engine can each be absent; in all three cases the snapshot is an empty
    // text.
    auto* engine = play && play->gameBoard ? play->gameBoard->coreLogic() : nullptr;
    return engine ? engine->GetSnapshot() : std::string();
}
bool SceneMatchHost::IsMatchLoadingOpen() const { return UIMatchLoading::instance && UIMatchLoading::instance->IsOpen(); }
void SceneMatchHost::HideMatchLoading() {
    if (auto* search = UIMatchLoading::instance) search->HideLoading();
}
std::string SceneMatchHost::UserId() const { return UserIdOf(MatchWebLink::current()); }
void SceneMatchHost::RestoreReadyGameColorCount() {
    // The backup is copied and stays as it is, so the count can be restored more than once.
    GamePlayData::readyGameColorCount = GamePlayData::readyGameColorCountBackup;
}

void SceneMatchHost::SetPingTime() {
    if (GamePlay::instance) GamePlay::instance->SetPingTime();
}

float SceneMatchHost::GetPingTime() const { return GamePlay::instance ? GamePlay::instance->GetPingTime() : 0; }

void SceneMatchHost::OnRecive_CommPing() {
    if (GamePlay::instance) GamePlay::instance->OnRecive_CommPing();
}

}  // namespace Brindle
