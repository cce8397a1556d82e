#pragma once
// What the client does with the game server's messages: the match set-up of enter-game, the game
// start, the refresh and reconnect data that rebuild a running match, emotions and chat, the
// server's errors, and the five in-game messages (start turn, time-out, play action, action done,
// result) as the in-game queue releases them. SceneMatchHost answers the socket manager's
// questions from the game scene's match controller, board, display and matchmaking screen.
//
//   manager->gamePacketHandler = std::make_shared<MatchFlow>();
//   manager->matchHost = std::make_shared<SceneMatchHost>();
//
// Received data is the other side's: a cell outside the board or a swap of cells that are not
// neighbours is never played; the action counts as rejected and the whole state is asked for.
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "match/PlayActionData.h"
#include "net/socket/SocketHandlers.h"

namespace Brindle {

class MatchFlow : public GamePacketHandler {
public:
    void OnStartMatch(const Protocol::GS2C_START_MATCH& msg) override;
    void OnEnterGame(const Protocol::GS2C_ENTER_GAME& msg) override;
    void OnGameStart(const Protocol::GS2C_GAME_START& msg) override;
    void OnRefreshGameData(const Protocol::GS2C_REFRESH_GAMEDATA& msg) override;
    void OnReconnectGameData(const Protocol::GS2C_RECONNECT_GAMEDATA& msg) override;
    void OnEmotion(const Protocol::GS2C_EMOTION& msg) override;
    void OnGameServerError(const Protocol::GS2C_ERROR& msg) override;
    void OnAlert(const Protocol::GS2C_ALERT& msg) override;

    void OnStartTurn(const Protocol::GS2C_START_TURN& msg) override;
    void OnTimeOut() override;
    void OnActionDone() override;
    void OnPlayAction(const Protocol::GS2C_PLAY_ACTION& msg) override;
    void OnGameResult(const Protocol::GS2C_GAME_RESULT& msg) override;

    void OnGameLinkConnected() override {}
    void OnGameLinkDisconnected() override {}
    void OnGameLinkException(int /*socketErrorNumber*/) override {}

    // The enter-game options sorted: the game-mode keys (in order), "MODE_INFO", the booster
    // attributes by booster id; the rest is logged.
    struct Options {
        std::vector<std::pair<std::string, std::string>> gameMode;
        std::string modeInfo;
        bool hasModeInfo = false;
        std::vector<std::pair<std::string, std::string>> boosterAttrs;
    };
    static Options SortOptions(const Protocol::GS2C_ENTER_GAME& msg);
    static PlayerGameData ToPlayerGameData(const Protocol::PlayerGameData* data);
    // The side on turn (0 the local player) in turn number gameRound when firstTurn moves first.
    static int SideOnTurn(int gameRound, int firstTurn) { return (gameRound + firstTurn) % 2; }

private:
    template <class Message>
    void ApplyRefresh(const Message& msg);
    // An action from the server that this client must not play: it is dropped, the match stops
    // and the whole state is asked for.
    void RejectAction(const std::string& why);
    // True for a play action this match has handled already (a frame the server sent twice).
    bool IsRepeatedAction(const Protocol::GS2C_PLAY_ACTION& msg);

    // The play actions of the running match: number, kind, value, time and the actor's side. The
    // number alone does not tell one action from another (actions that change no board carry the
    // number of the one before), all five together do.
    std::set<std::tuple<int, int, int, long long, bool>> handledActions_;
};

class SceneMatchHost : public SocketMatchHost {
public:
    // The game scene always holds a tutorial director; scenes built without one (the team client's
    // test scenes) still have their links looked after.
    bool HasTutorialManager() const override { return true; }
    bool IsTutorialing() const override;
    bool HasMatchController() const override;
    bool IsGamePlay() const override;
    bool IsFirstTurnStarted() const override;
    bool IsIamBlue() const override;
    long long CreateSnapshotActionTime() override;
    void AllStopForBackground() override;
    void ClearAllBlockEvents() override;
    void StopBlockBlindMotion() override;
    void NetworkTroubleGameLose() override;
    void SetActionDone(bool done) override;
    void StopTimer() override;
    void ContinueTimer() override;
    bool IsResultShowing() const override;
    void RestartBoardPlayback() override;
    void SetStep_Inputting() override;
    void RefreshBlocks() override;
    std::string GetSnapshot() const override;
    bool IsMatchLoadingOpen() const override;
    void HideMatchLoading() override;
    std::string UserId() const override;
    void RestoreReadyGameColorCount() override;
    void SetPingTime() override;
    float GetPingTime() const override;
    void OnRecive_CommPing() override;
};

}  // namespace Brindle
