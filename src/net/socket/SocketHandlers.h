#pragma once
// What the socket manager hands on and what it asks of the rest of the client. The manager owns
// the links, queues and timers; the match flow, the team screens and the match controller plug
// in here. Every call is made on the main thread, never while the manager holds a queue lock, and
// every table passed has passed the verifier.
//
//   manager->gamePacketHandler = std::make_shared<MatchFlow>();   // game-server messages
//   manager->commPacketHandler = std::make_shared<TeamLink>();    // team lines, member news, team page
//   manager->matchHost = std::make_shared<SceneMatchHost>();      // the match, tutorial and screens
#include <string>

#include "net/protocol/Schema.h"

namespace Brindle {

// Game-server messages, one call per message identifier, and the game link's events (after the
// manager's own handling of them: login or reconnect on connect, reconnecting, error counts).
class GamePacketHandler {
public:
    virtual ~GamePacketHandler() = default;

    // Dispatched in the fixed step as they are taken from the game receive queue.
    virtual void OnStartMatch(const Protocol::GS2C_START_MATCH& msg) = 0;
    virtual void OnEnterGame(const Protocol::GS2C_ENTER_GAME& msg) = 0;
    virtual void OnGameStart(const Protocol::GS2C_GAME_START& msg) = 0;
    // The in-game queue and the board's pending events have been emptied before these two.
    virtual void OnRefreshGameData(const Protocol::GS2C_REFRESH_GAMEDATA& msg) = 0;
    virtual void OnReconnectGameData(const Protocol::GS2C_RECONNECT_GAMEDATA& msg) = 0;
    virtual void OnEmotion(const Protocol::GS2C_EMOTION& msg) = 0;
    // From the error queue, which is drained in every fixed step (also while a tutorial runs).
    virtual void OnGameServerError(const Protocol::GS2C_ERROR& msg) = 0;
    virtual void OnAlert(const Protocol::GS2C_ALERT& msg) = 0;

    // Taken from the in-game queue by SocketManager::DispatchIngameQueue.
    virtual void OnStartTurn(const Protocol::GS2C_START_TURN& msg) = 0;
    virtual void OnTimeOut() = 0;    // the body is not read
    virtual void OnActionDone() = 0; // the body is not read
    virtual void OnPlayAction(const Protocol::GS2C_PLAY_ACTION& msg) = 0;
    virtual void OnGameResult(const Protocol::GS2C_GAME_RESULT& msg) = 0;

    // Link events, also for a link that never connected (a refused connect, a failed lookup).
    virtual void OnGameLinkConnected() = 0;
    virtual void OnGameLinkDisconnected() = 0;
    virtual void OnGameLinkException(int socketErrorNumber) = 0; // 0: not a socket error
};

// What the community link hands to the team state (GameData's team operations) and to the lobby's
// team page, which the team code supplies. Every hook has a safe default, so the link runs before
// that code plugs in: lines and member news are dropped and the team page counts as hidden. (The
// captain's poll redraws through the web replies' hooks, WebCommandLinks.)
class CommPacketHandler {
public:
    virtual ~CommPacketHandler() = default;

    // GameData::ParseSocketGuildChat: one team chat line; isOnline false for the room's stored lines
    // (the manager has emptied GameData::guildChatList before the first of them), true for a live one.
    virtual void ParseSocketGuildChat(const std::string& /*line*/, bool /*isOnline*/) {}
    // GameData::GuildMemberChanged with the member news' fields as sent.
    virtual void GuildMemberChanged(const std::string& /*eventType*/, const std::string& /*playerId*/,
                                    const std::string& /*memberIds*/) {}

    // The lobby shows its team page (page 4 of the strip).
    virtual bool IsTeamPageShowing() const { return false; }
    // UILobbyTeam::GuildStartPlay: the room's history arrived while the team page shows.
    virtual void GuildStartPlay() {}
    // UILobbyTeam::GuildChatReceive: a live line; without a team page it is stored as a live line.
    virtual void GuildChatReceive(const std::string& chat) { ParseSocketGuildChat(chat, true); }
};

// What the manager asks of the match controller, the board view, the tutorial, the matchmaking
// screen and the web login. Without a host the fixed step only drains the error queue, as in a
// scene without a tutorial manager.
class SocketMatchHost {
public:
    virtual ~SocketMatchHost() = default;

    // TutorialManager: the links are looked after only while one exists and no tutorial runs.
    virtual bool HasTutorialManager() const = 0;
    virtual bool IsTutorialing() const = 0;

    // GamePlay
    virtual bool HasMatchController() const = 0;
    virtual bool IsGamePlay() const = 0;
    virtual bool IsFirstTurnStarted() const = 0;
    virtual bool IsIamBlue() const = 0;
    // Stamps the action about to be sent with the turn clock and files the board's snapshot under
    // that stamp; the stamp (milliseconds).
    virtual long long CreateSnapshotActionTime() = 0;
    virtual void AllStopForBackground() = 0;
    virtual void ClearAllBlockEvents() = 0;
    virtual void StopBlockBlindMotion() = 0;
    virtual void NetworkTroubleGameLose() = 0;
    virtual void SetActionDone(bool done) = 0;

    // UIGame
    virtual void StopTimer() = 0;
    virtual void ContinueTimer() = 0;
    virtual bool IsResultShowing() const = 0;

    // GamePlayData: the match's colour count back to the one kept before a pause.
    virtual void RestoreReadyGameColorCount() {}

    // GameBoard
    virtual void RestartBoardPlayback() = 0; // the board's event-playing routine, stopped and started
    virtual void SetStep_Inputting() = 0;
    virtual void RefreshBlocks() = 0;        // redraw the block views from the rules engine
    virtual std::string GetSnapshot() const = 0;

    // UIMatchLoading (the matchmaking screen)
    virtual bool IsMatchLoadingOpen() const = 0;
    virtual void HideMatchLoading() = 0;

    // WebServer::userID: the signed-in user id as decimal text.
    virtual std::string UserId() const = 0;

    // GamePlay's watch of the community ping, the offline matches' network check. Without a match
    // controller there is nothing to watch.
    virtual void SetPingTime() {}
    virtual float GetPingTime() const { return 0; }
    virtual void OnRecive_CommPing() {}
};

}  // namespace Brindle
