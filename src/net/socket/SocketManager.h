#pragma once
// The socket manager: both TCP links of the client, the game server's ("Game", one per match, from
// matchmaking to the exit after the result) and the community server's ("Comm", team chat), and
// the only place where the links' I/O thread meets the main thread.
//
// The I/O thread only decrypts, verifies and queues, under the lock of its link's receive queue.
// Everything else runs on the main thread: the fixed step drains the error queue, takes at most one
// game item and one community item, routes or dispatches them after releasing the lock, and runs
// the heartbeat and the loss checks; routines run the reconnect, the slow-network recovery, the
// refresh watchdog and the delayed resume.
//
//   auto* manager = engine.CreateObject("SocketManager")->AddComponent<SocketManager>();
//   manager->matchHost = host;                 // see SocketHandlers.h
//   manager->gamePacketHandler = flow;
//   manager->Init();                           // a new match's link
//   manager->SocketConnect();                  // to GamePlayData's address, port and key
//
//   manager->commPacketHandler = teamLink;     // the community link's lines and member news
//   manager->CommSocketConnect();              // to the web client's community address and key
//   manager->SendCommChat("hello team");       // leaves one frame later
//
// Names keep their established spellings, misspellings included (sokcetRequestList,
// CommSocketDestory, StoptRefreshDisconnectTimer, startCommSocekt).
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/protocol/SocketConnector.h"
#include "net/socket/MatchServerLink.h"
#include "net/socket/SocketHandlers.h"
#include "net/socket/SocketObjects.h"
#include "platform/engine/Behaviour.h"
#include "platform/io/IoThread.h"

namespace Brindle {

class SocketManager : public Platform::Behaviour, public MatchServerLink {
public:
    enum class GAME_STATE {
        NONE = 0, LOBBY = 1, GUILD_ROOM = 2, WAITING_ROOM = 3, GAME_LOADING = 4, GAME_READY = 5, GAME_PLAY = 6,
        GAME_END = 7
    };
    enum class PacketState { Ready = 0, Busy = 1 };

    // Heartbeat and reconnect timings, in seconds (real time unless said otherwise).
    static constexpr float HEARTBEAT_PERIOD = 3;
    static constexpr float SLOW_NETWORK_AFTER = 2;
    static constexpr float SLOW_NETWORK_HOLD = 6;
    static constexpr float HEARTBEAT_LOST_AFTER = 10;
    static constexpr float RECONNECT_RETRY = 0.5f;   // game clock
    static constexpr float RECONNECT_TEXT_AFTER = 3;
    static constexpr float RECONNECT_LIMIT = 28;
    static constexpr float SLOW_RECOVERY_TEXT_AFTER = 3;  // game clock
    static constexpr float SLOW_RECOVERY_LIMIT = 30;      // game clock
    static constexpr float REFRESH_WATCH_FIRST = 3;       // game clock
    static constexpr float REFRESH_WATCH_LIMIT = 30;      // game clock
    static constexpr int SOCKET_ERROR_LIMIT = 10;
    static constexpr float FAST_TIME_SCALE = 5;
    // Community link, in seconds of real time unless said otherwise.
    static constexpr float COMM_PING_PERIOD = 150;
    static constexpr float COMM_JOIN_POLL_PERIOD = 10;   // game clock
    // Every reopen of the link, whatever asked for it, waits this long after the request, twice as
    // long as the one before up to the longest wait; a login that succeeds starts again from the
    // first. A server that refuses, closes or cannot be understood is then not asked without end.
    static constexpr float COMM_RETRY_DELAY = 0.5f;
    static constexpr float COMM_RETRY_DELAY_MAX = 60;
    // A socket left open by a reopen after a network change is closed once the new link has
    // connected, or after this long at the latest.
    static constexpr float COMM_ABANDONED_CLOSE_AFTER = 10;

    static SocketManager* instance;

    // ---- what the manager hands on and asks of others (main thread) ----
    std::shared_ptr<GamePacketHandler> gamePacketHandler;
    std::shared_ptr<CommPacketHandler> commPacketHandler;
    std::shared_ptr<SocketMatchHost> matchHost;

    // ---- state of the game link (main thread) ----
    GAME_STATE gameState = GAME_STATE::NONE;
    PacketState packetState = PacketState::Ready;
    std::deque<SocketRequsetObject> sokcetRequestList;
    std::deque<SocketReceiveObject> ingameQueue;
    SocketConnector::Ptr tcpGameConnector;
    bool isRetryConnect = false;
    bool isRetryConnectDelayMessage = false;
    std::string reconnectKey;  // empty: none known
    float lastHeartBeatTime = 0;
    bool isSlowNetwork = false;
    float slowNetworkTime = 0;
    bool startSocket = false;
    int network_state = 0;  // 0 none, 1 mobile data, 2 local network
    int gameSeed = 0;
    float gameResumeSec = 0;
    std::string myBoosterID;
    int myBoosterCost = 0;
    std::map<std::string, int> socketErrorDic;

    // ---- state of the community link (main thread) ----
    PacketState commPacketState = PacketState::Ready;
    std::deque<SocketRequsetObject> commSokcetRequestList;
    SocketConnector::Ptr tcpCommConnector;
    bool startCommSocekt = false;
    bool isCommRetry = false;
    bool isCommCloseSocket = true;  // a reopen closes the old socket unless the network changed
    bool isCommPing = false;
    std::optional<PingObject> commPingObject;
    float retryCommStartTime = 0;
    float commRetryDelay = COMM_RETRY_DELAY;  // the wait before the next reopen

    // ---- engine hooks ----
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // ---- link control ----
    void Init();
    void SocketConnect();
    // A new connector with the manager's handlers subscribed, already connecting. The first
    // argument is not used. The key is copied into the connector and into its receive handler:
    // no thread ever reads a key another thread may rewrite.
    SocketConnector::Ptr Connect(const SocketConnector::Ptr& connector, std::string_view type, std::string_view host,
                                 int port, std::string_view key);
    void GameSocketDestroy();
    void GameSocketDestroy(float delay) override;  // on the game clock; 0 or less: at once
    // One frame later, and the frames already handed to the link go out before it closes.
    void GameSocketDestroyAfterSending() override;
    void SetEndGameStatus() override { gameState = GAME_STATE::GAME_END; }
    void LobbyGameReStart() override;
    void ReStart();
    void ClearReceivedGamePacket() override;
    // After the stop-match request: the game link closes one frame later.
    void StartSocketDestroyAfterStopMatch();
    // Opens the community link to WebServer's community address and key (pinned for the connection).
    void CommSocketConnect();
    void CommSocketDestory();

    // ---- sending ----
    void SendGamePacket(Protocol::MessageId messageId, std::span<const std::uint8_t> body);
    void SendCommPacket(Protocol::MessageId messageId, std::span<const std::uint8_t> body);
    void RequestLogin();
    void RequestReconnect();
    void RequestHeartBeat();
    void RequestRefreshGameData() override;  // then the refresh watchdog
    void RequestActionDone(const std::string& snapshot) override;
    void RequestCommLogin();
    void RequestGuildRoom();
    void RequestCommPing();
    // A team chat line. A text whose frame would not fit is refused before anything is queued: the
    // answer says why. Otherwise nothing (the line leaves one frame later, or not at all while the
    // link is down).
    std::optional<std::string> SendCommChat(const std::string& text);

    // ---- match flow senders ----
    // A new match's link: Init, the booster kept for the login, and the connect.
    void RequestQuickPlay(const std::string& boosterId, int boosterCost) override;
    // Cancels matchmaking: a pairing that still arrives is ignored, the link closes one frame later.
    void RequestStopMatch() override;
    void RequestLoadComplete();
    void RequestSurrenderGame() override;
    void RequestExitGame() override;

    // ---- play senders ----
    // Stamps the action with the turn clock (the match controller files a snapshot under it).
    void RequestPlayAction(Protocol::ActionType actionType, int value);
    void RequestSwap(int startIndex, int targetIndex) override;
    void RequestSelectSkill(int slot) override;
    void RequestCancelSkill(int slot) override;
    void RequestUseSkill(int skillIndex, int boardIndex) override;
    void RequestReadyBooster() override;
    void RequestUseBooster(int value) override;
    void RequestTurnTimeOut() override;
    void SendGameEmotion(int index) override;
    void SendAddTurnEnergy(int /*count*/) override {}
    void SendAddBoosterEnergy(int /*count*/, int /*flag*/) override {}
    // Matchmaking was cancelled: pairing messages are ignored until the next quick play.
    bool IsStopMatchRequested() const { return isStopMatchRequested_; }

    // ---- socket-thread handlers (I/O thread; each takes its link's lock) ----
    void OnTcpConnected(const std::string& type, const std::string& address);
    void OnTcpDisconnected(const std::string& type, const SocketConnector::Ptr& connector);
    void OnTcpPacketParser(const std::string& type, Protocol::MessageId messageId, std::vector<std::uint8_t> body,
                           const std::string& key);
    void OnTcpException(const std::string& type, const SocketConnector::Exception& failure,
                        const SocketConnector::Ptr& connector, const std::string& log);

    // ---- dispatch (main thread) ----
    void DispatchPacket(const SocketReceiveObject& item);
    void DispatchCommPacket(const SocketReceiveObject& item);
    // The in-game queue, pulled by the match controller: the head, looked at, and taken.
    const SocketReceiveObject* PeekIngameQueue() const { return ingameQueue.empty() ? nullptr : &ingameQueue.front(); }
    bool IsImmediateDispatchIngameQueue() const override;
    void DispatchIngameQueue() override;

    // ---- the captain's join-request poll ----
    void CheckRequestJoin();
    void OnCompleteCheckRequestJoin();

    // ---- recovery ----
    void StartReconnectProcess(bool isFirstTime);
    void StartSlowNetworkReconnectProcess();
    void StartRefreshDisconnectTimer();
    void StoptRefreshDisconnectTimer();
    void GameResumeFromBackground();
    // After a refresh that reports the match paused: wait gameResumeSec of real time, then resume.
    void StartGameResumeFromBackgroundProcess();
    // Forbids reconnecting until the game link connects again (fatal server errors).
    void LockGameSocketReconnect();

    // ---- queries (main thread; the flags the socket threads write are read under their lock) ----
    bool IsConnected() const;
    bool IsCommConnected() const;
    bool IsGameSocketConnected() const;
    bool IsGameSocketLogin() const;
    bool IsReceivedHeartBeat() const;
    bool IsGameSocketReconnectLock() const;
    bool IsSlowNetworkReconnect() const;
    // From a loss of the game link during a match until the reconnect data have come: every
    // attempt in between, whatever becomes of its connection, counts against the same limit.
    bool IsReconnectUnderWay() const;
    float DisconnectTime() const;
    std::size_t GameReceiveCount() const;
    std::size_t GameErrorCount() const;
    std::size_t CommReceiveCount() const;
    // A connect of the community link is under way and has reported nothing yet.
    bool IsCommLinkConnecting() const { return commLinkState_.load() == CommLinkState::Connecting; }
    // Sockets left open by a reopen after a network change, not yet closed.
    std::size_t AbandonedCommLinkCount() const { return abandonedCommLinks_.size(); }
    // A connect of the game link is under way and has reported nothing yet.
    bool IsGameLinkConnecting() const { return gameLinkConnecting_.load(); }
    // The frames of every game link so far: handed to it, and taken from it by its receive handler
    // (whatever became of them). For tests that keep a server in step with the client.
    std::size_t GameFramesSent() const { return gameFramesSent_.load(); }
    std::size_t GameFramesReceived() const { return gameFramesReceived_.load(); }

    // ---- operations no code calls; a scene may bind them to a control ----
    void Restart();
    void RequestConnectGame() { SocketConnect(); }
    void DisconnectToEndGame();
    void NotifyError();
    void ErrorTimeOut();
    void CommRetryConnect();
    void StopReceiveCheckSocre();

private:
    float Now() const;  // real time since start-up
    bool HasNetwork() const;
    int Reachability() const;
    bool Supervises() const;
    void GameLinkStep();
    void CommLinkStep();
    void CommReopen();
    void CommReachabilityCheck();
    void DispatchCommLinkEvent(const std::string& eventName);
    CommPacketHandler& Team();
    // Ends the community link: its socket closed, or left open for a while (a network change).
    void RetireCommLink(bool closeSocket);
    void CloseAbandonedCommLinks(bool all);
    void RouteGameItem(SocketReceiveObject item);
    void DispatchGameLinkEvent(const std::string& eventName);
    void HeartBeatCheck();
    void ReachabilityCheck();
    void RetryFailedConnect();
    void GiveUpWithoutLink();
    void ReconnectAnswerCheck();
    void ClearGameReceiveQueue();
    void ClearIngameQueue();
    void QueueGameEvent(std::string eventName);  // with the game lock held
    void QueueCommEvent(std::string eventName);  // with the community lock held
    void EndLink(SocketConnector::Ptr& link, bool afterSending = false);
    void CloseGameLink(bool afterSending);
    std::optional<std::vector<std::uint8_t>> FrameBody(Protocol::MessageId id, std::span<const std::uint8_t> body,
                                                       const std::string& key, bool withLoginPrefix);

    // Loading overlay and system dialog.
    bool IsLoadingShowing() const;
    void ShowLoadingSpinner();
    void SetLoadingNetworkText();
    void HideLoading();
    void OpenPopup(const std::string& text, std::function<void()> onOK);
    void OpenRestartPopup();

    // Waits the seconds on the game clock, checking the condition at every step; held tells
    // whether it still held at the end (the wait ends early once it fails).
    Platform::Routine WaitGameSecondsWhile(float seconds, bool (SocketManager::*condition)() const, bool& held);
    Platform::Routine GameSocketDestoryProcess(float delay);
    Platform::Routine SocketDestroyAfterStopMatch();
    Platform::Routine SocketDestroyAfterSending();
    Platform::Routine ReconnectProcess();
    Platform::Routine SlowNetworkReconnectProcess();
    Platform::Routine RefreshDisconnectTimerProcess();
    Platform::Routine GameResumeFromBackgroundProcess();
    Platform::Routine CommSocketRequest(SocketRequsetObject request);
    Platform::Routine OnTimeCheckRequestJoin();

    std::unique_ptr<Platform::IoThread> io_;
    // The link of the current reconnect attempt has been made and has not connected yet; a loss
    // or failure event then ends this attempt (rather than the link lost before it).
    bool retryAttemptOpen_ = false;
    bool isStopMatchRequested_ = false;

    // The game lock: the game receive and error queues and the flags the game link's handlers write.
    mutable std::mutex gameLock_;
    std::deque<SocketReceiveObject> sokcetReceiveList;
    std::deque<SocketReceiveObject> sokcetReceiveErrorList;
    bool isGameSocketConnected = false;
    bool isGameSocketLogin = false;
    bool isReceivedHeartBeat = true;
    bool isGameSocketReconnectLock = false;
    bool isSlowNetworkReconnect = false;
    bool reconnectUnderWay_ = false;
    float disconnectTime = 0;

    // The community lock.
    mutable std::mutex commLock_;
    std::deque<SocketReceiveObject> commSokcetReceiveList;

    // What the current community link has reported; written by its handlers on the I/O thread.
    // Down: it failed to connect or the server closed it, so a reopen replaces it.
    enum class CommLinkState { Connecting, Up, Down };
    std::atomic<CommLinkState> commLinkState_{CommLinkState::Down};
    struct AbandonedLink {
        SocketConnector::Ptr link;
        float since;  // real time
    };
    std::vector<AbandonedLink> abandonedCommLinks_;

    // Read by the socket threads.
    std::atomic<float> realTime{0};
    std::atomic<bool> isBackground_{false};
    std::atomic<bool> gameLinkConnecting_{false};  // set through SetGameLinkConnecting
    void SetGameLinkConnecting(bool connecting);
    std::atomic<std::size_t> gameFramesSent_{0};
    std::atomic<std::size_t> gameFramesReceived_{0};
};

}  // namespace Brindle
