// The match controller's play with the game server: the requests for local actions, the in-game
// queue pulled once the board is idle, the action-done report, the replay of the opponent's
// actions, the server's per-action records behind scores, gauges and skill buttons, the snapshot
// comparison with its desync log, and the stop, pause and resume of an online match.
#include <nlohmann/json.hpp>

#include "data/TextDataManager.h"
#include "match/GamePlay.h"
#include "match/UIMatchLoading.h"
#include "net/socket/MatchServerLink.h"
#include "net/web/MatchWebLink.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "rules/GameBoardCoreLogic.h"
#include "ui/SystemPopupManager.h"
#include "ui/UISystemLoading.h"

namespace Brindle {

using STEP = MatchBoard::STEP;

namespace {

void HideLoadingOverlay() {
    if (auto* manager = SystemPopupManager::instance)
        manager->HideLoading();
    else if (auto* overlay = UISystemLoading::instance)
        overlay->Off();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sending

namespace {
// A real swap stops the turn clock and clears isServerActionDone; OnInputting starts the clock
// again. A fake swap leaves the clock running and sets isExceptionActionDone, so that the next
// OnInputting sends no action-done report for it. When it is not my turn, nothing is sent or
// changed.
void SendSwap(const GamePlay& play, int from, int to, bool isFakeSwap, bool& isExceptionActionDone, bool& isServerActionDone,
              UIGame& ui) {
    if (!play.IsMyTurn()) return;
    if (isFakeSwap) isExceptionActionDone = true;
    if (auto* link = MatchServerLink::current()) link->RequestSwap(from, to);
    if (!isFakeSwap) {
        ui.PauseTimer();
        isServerActionDone = false;
    }
}
}  // namespace

// Cells are numbered row by row, seven to a row, with higher numbers further up: from cell 10,
// right is 11, left is 9, up is 17 and down is 3. Edges are not tested here, so the caller must
// pass a cell that has a neighbour on that side.
void GamePlay::OnSend_SwapBlockRight(int i, bool fake) { SendSwap(*this, i, i + 1, fake, isExceptionActionDone, isServerActionDone, *uiGame); }
void GamePlay::OnSend_SwapBlockLeft(int i, bool fake) { SendSwap(*this, i, i - 1, fake, isExceptionActionDone, isServerActionDone, *uiGame); }
void GamePlay::OnSend_SwapBlockUp(int i, bool fake) { SendSwap(*this, i, i + 7, fake, isExceptionActionDone, isServerActionDone, *uiGame); }
void GamePlay::OnSend_SwapBlockDown(int i, bool fake) { SendSwap(*this, i, i - 7, fake, isExceptionActionDone, isServerActionDone, *uiGame); }

// Emotions and chat texts go out through the same SendGameEmotion call, which takes nothing but a
// number, so chat indexes must stay clear of 100 to 103. An unknown name gives 0.
int GamePlay::EmotionNumber(const std::string& name) {
    if (name == "front_emotion_happy") return 100;
    if (name == "front_emotion_confusion") return 101;
    if (name == "front_emotion_curious") return 102;
    if (name == "front_emotion_special") return 103;
    return 0;
}

void GamePlay::OnSend_Chat(int txtIndex_p) {
    if (auto* link = MatchServerLink::current()) link->SendGameEmotion(txtIndex_p);
    uiGame->StartChat(0, TextDataManager::GetGameChatText(txtIndex_p));
}

void GamePlay::OnSend_Emotion(const std::string& name_p) {
    if (auto* link = MatchServerLink::current()) link->SendGameEmotion(EmotionNumber(name_p));
    uiGame->StartEmotion(0, name_p);
}

// ---------------------------------------------------------------------------------------------
// The in-game queue and the action-done report

void GamePlay::IngameQueueStep() {
    auto* link = MatchServerLink::current();
    if (!isMultiPlay || !link || !gameBoard) return;
    const STEP step = gameBoard->gameStep();
    // Messages wait until the board is idle, as a replayed action would otherwise meet a board in
    // mid-change. The link can lift this through IsImmediateDispatchIngameQueue.
    if (step == STEP::INPUTTING || step == STEP::WAITING || link->IsImmediateDispatchIngameQueue()) StartEventFromIngameQueue();
}

void GamePlay::ResultWaitStep() {
    // The moves of the last side of the last round are used up (or its clock ran out) and the
    // board is idle: only the result is still to come. A reconnect under way (the overlay shows)
    // has its own limit, and the wait starts again after it.
    const bool lastMoveDone = isMultiPlay && IsLastRound() && nowTurn != firstTurn &&
                              (turnEnergy[Side(nowTurn)] <= 0 || uiGame->IsTimeOver()) &&
                              gameBoard->gameStep() == STEP::INPUTTING;
    const bool overlay = UISystemLoading::instance && UISystemLoading::instance->IsShowing();
    if (!lastMoveDone || overlay) {
        resultWaitSince_ = -1;
        return;
    }
    const float now = clock().realtimeSinceStartup();
    // A negative value means that no wait is running. If the wait starts at 100 s and the limit
    // were 10, calls before 110 would return and the first one from 110 on would end the match.
    if (resultWaitSince_ < 0) resultWaitSince_ = now;
    if (now < resultWaitSince_ + RESULT_WAIT_LIMIT) return;
    resultWaitSince_ = -1;
    Platform::Log::Warning("No match result " + std::to_string(static_cast<int>(RESULT_WAIT_LIMIT)) +
                           " s after the last move: the match ends as with a lost link");
    NetworkTroubleGameLose();
}

void GamePlay::StartEventFromIngameQueue() {
    if (auto* link = MatchServerLink::current()) link->DispatchIngameQueue();
}

void GamePlay::OnInputting(const std::string& snapShot_p) {
    if (auto* link = MatchServerLink::current()) {
        // The exception flag lasts for one report: a fake swap sets it, this call skips the report
        // and clears it, and the next real action is reported again.
        if (!isExceptionActionDone) link->RequestActionDone(snapShot_p);
        isExceptionActionDone = false;
        StartEventFromIngameQueue();
    } else {
        isExceptionActionDone = false;
    }
    uiGame->ContinueTimer();
}

// ---------------------------------------------------------------------------------------------
// Replay of the opponent's actions

void GamePlay::OnReceive_SwapBlock(int start, int target) {
    // The socket layer refuses cells that are no neighbours on the board before they get here; the
    // board must still never see them.
    if (!gameBoard || start < 0 || target < 0 || start >= BrindleCore::GameBoardCoreLogic::BOARD_CELL_NUM ||
        target >= BrindleCore::GameBoardCoreLogic::BOARD_CELL_NUM ||
        !BrindleCore::GameBoardCoreLogic::IsNeighbourSwap(start, target)) {
        Platform::Log::Warning("OnReceive_SwapBlock: refused cells " + std::to_string(start) + "," + std::to_string(target));
        return;
    }
    bool accepted;
    // The neighbour test above leaves only differences of 1 and 7, so one comparison separates
    // sideways from vertical: 10 to 11 is right, 10 to 17 up, 10 to 9 left and 10 to 3 down.
    if (target > start) accepted = target == start + 1 ? gameBoard->SwapRight(start, false) : gameBoard->SwapUp(start, false);
    else accepted = start == target + 1 ? gameBoard->SwapLeft(start, false) : gameBoard->SwapDown(start, false);
    if (accepted) uiGame->PauseTimer();
}

void GamePlay::OnReceive_SkillStatus(int status_p) {
    // Codes 0 and 1 hide and show the info with index 1; codes 10 and 11 do the same for index 0.
    // Other codes are ignored.
    switch (status_p) {
        case 0: screen().HideSkillInfo(1); break;
        case 1: screen().ShowSkillInfo(1, nowTurn); break;
        case 10: screen().HideSkillInfo(0); break;
        case 11: screen().ShowSkillInfo(0, nowTurn); break;
        default: break;
    }
}

void GamePlay::OnReceive_UseBooster(const std::string& boosterID_p) {
    HideBothSkillInfos();
    StartBooster(boosterID_p);
}

void GamePlay::OnReceive_Chat(int txtIndex_p) { uiGame->StartChat(1, TextDataManager::GetGameChatText(txtIndex_p)); }

void GamePlay::OnReceive_Emotion(const std::string& name_p) { uiGame->StartEmotion(1, name_p); }

// ---------------------------------------------------------------------------------------------
// The server's records

void GamePlay::SavePlayActionData(const PlayerGameData& data, const std::string& snapshot_p, long long actionTime_p) {
    PlayActionData record;
    record.snapshot = snapshot_p;
    record.actionTime = actionTime_p;
    record.turn = nowTurn;
    record.score = data.score;
    record.turnEnergy = data.turnEnergy;
    record.boosterPoint = data.boosterPoint;
    record.reservatedSkill1 = data.skill1Status;
    record.reservatedSkill2 = data.skill2Status;
    const bool mine = data.isFirstTurn == isMyFirst;
    record.addScore = (mine ? myScore : enemyScore) - data.score;
    (mine ? myPlayActionDatas : enemyPlayActionDatas).push_back(std::move(record));
}

void GamePlay::RefreshStartTurnData() {
    // My record counts only when it carries the last time handed out by CreateSnapshotActionTime;
    // an older one would set score and gauge back to a past state. The opponent's newest record is
    // applied without such a test.
    if (!myPlayActionDatas.empty() && myPlayActionDatas.back().actionTime == lastSendedPlayActionTime)
        RefreshPlayActionData(myPlayActionDatas.back());
    if (!enemyPlayActionDatas.empty()) RefreshPlayActionData(enemyPlayActionDatas.back());
    RefreshLastestDatas();
}

void GamePlay::RefreshPlayActionData(const PlayActionData& record) {
    const auto side = Side(record.turn);
    const int turn = static_cast<int>(side);
    // A gauge value at or over the maximum is not taken while IsActivated_Fichy holds, so the
    // local gauge is not filled again in that time; lower values pass.
    if (boosterEnergy[side] != record.boosterPoint &&
        (record.boosterPoint < boosterEnergyMax[0] || !(gameBoard && gameBoard->IsActivated_Fichy()))) {
        boosterEnergy[side] = record.boosterPoint;
        screen().SetBooster(turn, record.boosterPoint, false, false);
    }
    screen().SetActiveSkillButton(turn, 0, record.reservatedSkill1 == 0);
    screen().SetActiveSkillButton(turn, 1, record.reservatedSkill2 == 0);
    (side == 0 ? myScore : enemyScore) = record.score;
}

void GamePlay::RefreshLastestDatas() {
    // CheckSnapshots clears the snapshot once it has compared it, so one still present here has
    // not been matched with a client entry. It is dropped after the redraw so that a later call
    // does not put the board back to an old state.
    if (!snapshotServer) return;
    if (gameBoard) gameBoard->RefreshBlocks(&*snapshotServer);
    snapshotServer.reset();
}

void GamePlay::RefreshPlayerData(int side, const PlayerGameData& data) {
    const auto s = Side(side);
    int moves = data.turnEnergy;
    // A side that moves second and waits for its turn has not played in this round yet.
    if (moves == 0 && firstTurn != side && nowTurn != side) moves = maxTurnEnergy;
    turnEnergy[s] = moves;
    // The move display is reset first because the loop below only marks slots as used. With
    // maxTurnEnergy 3 and 1 move left it marks slots 2 and 1 and leaves slot 0; with all moves
    // left it marks none.
    if (side == 0) screen().ResetMoves_My();
    else screen().ResetMoves_Enemy();
    for (int slot = maxTurnEnergy - 1; slot >= moves; --slot) screen().SetUseMove(side, slot, true);

    boosterEnergy[s] = data.boosterPoint;
    screen().SetBooster(side, data.boosterPoint, false, true);

    screen().SetScore(side == 0, data.score);
    (side == 0 ? myScore : enemyScore) = data.score;

    const auto* engine = gameBoard ? gameBoard->coreLogic() : nullptr;
    // Without a board, engine or mode data the rule is NONE and no multiplier is touched. ROUND
    // follows the local round for both sides, whereas PURPLE is kept per side and comes from the
    // server's data.
    const auto rule = engine && engine->gameModeData ? engine->gameModeData->scoreMultiple : BrindleCore::SCORE_MULTIPLE::NONE;
    if (rule == BrindleCore::SCORE_MULTIPLE::ROUND) {
        screen().RefreshRoundMultple(round);
    } else if (rule == BrindleCore::SCORE_MULTIPLE::PURPLE) {
        (side == 0 ? myMultiple : enemyMultiple) = data.multiple;
        if (side == 0) screen().RefreshMyMultple(data.multiple);
        else screen().RefreshEmemyMultple(data.multiple);
    }

    screen().ResetSkillButton(side, 0, data.skill1Status == 0);
    screen().ResetSkillButton(side, 1, data.skill2Status == 0);
}

void GamePlay::RefreshPlayerData_My(const PlayerGameData& myData_p) { RefreshPlayerData(MY_TURN, myData_p); }

void GamePlay::RefreshPlayerData_Enemy(const PlayerGameData& enemyData_p) { RefreshPlayerData(ENEMY_TURN, enemyData_p); }

void GamePlay::RefreshBackgroundPlayerDataFromServer(int turn_p, const PlayerGameData& myData_p,
                                                     const PlayerGameData& enemyData_p) {
    // The side on turn is the server's before the players are refreshed: the moves of the side
    // waiting for its turn are read against it.
    const int before = nowTurn;
    nowTurn = turn_p == MY_TURN ? MY_TURN : ENEMY_TURN;
    RefreshPlayerData_My(myData_p);
    RefreshPlayerData_Enemy(enemyData_p);
    if (before != nowTurn && gameBoard) gameBoard->ChangeBlockSaturation(nowTurn == MY_TURN);
    uiGame->SetTurn(nowTurn, GetScore(nowTurn), true);
}

int GamePlay::GetCurrScore(int turn_p, long long time) const {
    const std::vector<PlayActionData>* list = turn_p == MY_TURN ? &myPlayActionDatas
                                              : turn_p == ENEMY_TURN ? &enemyPlayActionDatas
                                                                     : nullptr;
    // Only the newest record is looked at. The result -1 stands for no record of that time, since
    // 0 can be a real score.
    if (!list || list->empty() || list->back().actionTime != time) return -1;
    return list->back().score;
}

// ---------------------------------------------------------------------------------------------
// Snapshots

long long GamePlay::CreateSnapshotActionTime() {
    // The elapsed time in whole milliseconds (12.5 s gives 12500) is the key of the action:
    // SaveClientActionNum and SaveClientSnapshot find the history entry by it. The entry starts
    // with action number -1, meaning not yet numbered.
    lastSendedPlayActionTime = static_cast<long long>(uiGame->GetTimerElapsedSec() * 1000.0f);
    auto* engine = gameBoard ? gameBoard->coreLogic() : nullptr;
    snapshotHistory.push_back({engine ? engine->GetSnapshot() : std::string(), lastSendedPlayActionTime, -1});
    return lastSendedPlayActionTime;
}

void GamePlay::SaveClientSnapshot(int actionNum_p, long long actionTime_p) {
    for (auto it = snapshotHistory.rbegin(); it != snapshotHistory.rend(); ++it) {
        if (it->snapshotClientTime == actionTime_p && it->actionNumClient == -1) {
            it->actionNumClient = actionNum_p;
            return;
        }
    }
    auto* engine = gameBoard ? gameBoard->coreLogic() : nullptr;
    // With no unnumbered entry of that time, the board is captured as it is now. The time -1 marks
    // that no action time belongs to it.
    snapshotHistory.push_back({engine ? engine->GetSnapshot() : std::string(), -1, actionNum_p});
}

// Gives the number to the oldest unnumbered entry of that time; a time that is not in the history
// changes nothing.
void GamePlay::SaveClientActionNum(int num_p, long long serverTime_p) {
    for (auto& entry : snapshotHistory) {
        if (entry.actionNumClient == -1 && entry.snapshotClientTime == serverTime_p) {
            entry.actionNumClient = num_p;
            return;
        }
    }
}

void GamePlay::SaveServerSnapshot(int serverActionNum_p, const std::string& serverSnapshot_p) {
    actionNumServer = serverActionNum_p;
    snapshotServer = serverSnapshot_p;
}

bool GamePlay::CheckSnapshots() {
    // Searching from the back picks the newest entry if a number occurs twice. After a comparison
    // actionNumServer is -1, which equals the mark of unnumbered entries, so the test of
    // snapshotServer below is what prevents a false match.
    const auto it = std::find_if(snapshotHistory.rbegin(), snapshotHistory.rend(),
                                 [this](const SnapshotData& e) { return e.actionNumClient == actionNumServer; });
    // No entry: the pair stays, and the board is redrawn from it at the next wait for input.
    if (it == snapshotHistory.rend() || !snapshotServer) return false;
    // The strings must be equal character for character. The method returns false for a mismatch
    // as well as for no comparison; snapshotErrorCount rises only for a mismatch.
    const bool same = it->snapshotClient == *snapshotServer;
    if (!same) {
        ++snapshotErrorCount;
        SendPublicLog("snapErr", it->snapshotClient + "\n" + *snapshotServer);
    }
    snapshotServer.reset();
    actionNumServer = -1;
    return same;
}

std::string GamePlay::PublicLogRecord(const std::string& userId, const std::string& time, const std::string& log) {
    // ordered_json keeps the keys in the order of insertion, whereas plain json would sort them
    // into ID, LOG, TIME. dump() throws if a string is not valid UTF-8.
    nlohmann::ordered_json record;
    record["ID"] = userId;
    record["TIME"] = time;
    record["LOG"] = log;
    return record.dump();
}

void GamePlay::SendPublicLog(const std::string& type_p, const std::string& log_p) {
    auto* web = MatchWebLink::current();
    // Without a web link the log is dropped silently; a failed send leaves a warning and is not
    // repeated.
    if (!web) return;
    const std::string record = PublicLogRecord(web->UserId(), clock().Now().ToIsoString(), log_p);
    if (!web->SendPublicLog(type_p, record)) Platform::Log::Warning("Public Log Error");
}

// ---------------------------------------------------------------------------------------------
// Stop, pause and resume

void GamePlay::AllStopForBackground() {
    // The received packets are cleared last, after board and screen have stopped. A caller that
    // still needs what the server sent uses AllStopKeepingReceived instead.
    AllStopKeepingReceived();
    if (auto* link = MatchServerLink::current()) link->ClearReceivedGamePacket();
}

void GamePlay::AllStopKeepingReceived() {
    if (gameBoard) gameBoard->StopForBackground();
    screen().StopForBackground();
    // The turn banner went without closing: nothing else would let the clock and the input go.
    StopRoutine("TurnBannerProcess");
    isTurnChangeing = false;
    StartUncovering();
    readySkillIndex = -1;
    HideLoadingOverlay();
    screen().SetOpeningShowingFalse();
    uiGame->StopGameOpening();
}

void GamePlay::OnApplicationPause(bool paused_p) {
    isBackground = paused_p;
    // An open search is cancelled on going to the background, and equally on coming back if it is
    // still open then.
    if (auto* search = UIMatchLoading::instance; search && search->IsOpen()) {
        search->CancelMatch();
        return;
    }
    if (!isGamePlay || !isMultiPlay) return;
    if (paused_p) {
        AllStopForBackground();
        return;
    }
    // Coming back keeps this order: cover the screen, reset the block events, put the board to
    // waiting, and only then ask for the game data, so that the answer does not meet a
    // half-finished move.
    if (auto* overlay = UISystemLoading::instance) overlay->On(true);
    if (gameBoard) {
        gameBoard->ResetAllBlockEvents();
        gameBoard->SetStep_Waiting();
    }
    if (auto* link = MatchServerLink::current()) link->RequestRefreshGameData();
}

void GamePlay::ClearAllBlockEvents() {
    if (gameBoard) {
        gameBoard->ClearAllBlockEvents();
        gameBoard->RemoveActivated_Fichy();
        gameBoard->RemoveActivated_Proferret();
    }
    readySkillIndex = -1;
}

// ---------------------------------------------------------------------------------------------
// The community link's watch over offline matches

void GamePlay::SetPingTime() {
    // During a network error the last time is kept, so it does not move forward until
    // OnRecive_CommPing ends the error.
    if (!isNetworkError) pingTime = clock().realtimeSinceStartup();
}

void GamePlay::OnRecive_CommPing() {
    pingTime = 0;
    isNetworkError = false;
    if (auto* popups = SystemPopupManager::instance; popups && popups->IsLoading()) popups->HideLoading();
}

void GamePlay::ReStart() {
    // Closing the game link and restarting belong to the socket manager; offline there is none.
    if (auto* link = MatchServerLink::current()) link->LobbyGameReStart();
}

}  // namespace Brindle
