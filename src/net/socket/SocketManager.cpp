/*
 * Runs the client's two server links, the game link and the community link, between the socket
 * callbacks and the handlers that plug in. The OnTcp callbacks run on the I/O thread: they check
 * what arrived, then queue it and change the link flags under that link's lock. FixedUpdate takes
 * over on the main thread, draining all errors but at most one other game item per step. Five
 * match messages then wait in ingameQueue until DispatchIngameQueue is called. Requests run the
 * other way, through FrameBody for encryption and SendGamePacket for the link. A new match needs
 * Init before SocketConnect, while a reconnect keeps the state that Init would clear.
 */
#include "net/socket/SocketManager.h"
#include "platform/io/OutsideWork.h"

#include <iterator>
#include <utility>

#include "base/Numbers.h"
#include "data/TextDataManager.h"
#include "net/protocol/Crypt.h"
#include "net/protocol/ErrorText.h"
#include "net/protocol/Frame.h"
#include "net/protocol/LoginPrefix.h"
#include "net/protocol/Messages.h"
#include "net/web/GameServerRecord.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/io/IoThread.h"
#include "platform/services/Device.h"
#include "ui/SystemPopupManager.h"
#include "ui/UISystemLoading.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using Platform::Log;
using Protocol::MessageId;

SocketManager* SocketManager::instance = nullptr;

namespace {

// The OnTcp callbacks treat any other type text as the community link.
bool IsGame(const std::string& type) { return type == SocketConnector::TYPE_GAME; }

std::string IdText(MessageId id) { return std::to_string(static_cast<unsigned>(id)); }

// The five match messages that wait in the in-game queue until the board can take them.
bool IsIngameMessage(MessageId id) {
    switch (id) {
    case MessageId::GS2C_StartTurn:
    case MessageId::GS2C_TimeOut:
    case MessageId::GS2C_PlayAction:
    case MessageId::GS2C_ActionDone:
    case MessageId::GS2C_GameResult:
        return true;
    default:
        return false;
    }
}

// Tested twice for the same message: on the I/O thread to empty sokcetReceiveList, and in
// RouteGameItem to empty the in-game queue and the board's events.
bool EmptiesQueues(MessageId id) {
    return id == MessageId::GS2C_RefreshGameData || id == MessageId::GS2C_ReconnectGameData;
}

// An absent string field reads as a null pointer in FlatBuffers; here it becomes empty text.
std::string Text(const flatbuffers::String* s) { return s ? s->str() : std::string(); }

}  // namespace

// ---------------------------------------------------------------- engine hooks

void SocketManager::Awake() {
    // A later copy leaves before io_ is made, and OnDestroy tells it from the real manager by
    // that.
    if (!Platform::ClaimFirstInstance(instance, this, false)) return;
    io_ = std::make_unique<Platform::IoThread>();
    realTime = Now();
}

void SocketManager::OnDestroy() {
    // A copy that gave way to the first instance never made an I/O thread or a link.
    if (!io_) return;
    // The links end before the I/O thread does, because their handlers capture this object and run
    // on that thread.
    GameSocketDestroy();
    CommSocketDestory();
    // Joins the I/O thread; the ended links' pending operations go with its context.
    io_.reset();
    // CloseGameLink has usually done this already; a second call with the same value changes
    // nothing, so OutsideWork is not ended twice.
    SetGameLinkConnecting(false);
    if (instance == this) instance = nullptr;
}

// Keeps a copy of the clock that OnTcpDisconnected can read from the I/O thread to stamp a loss.
void SocketManager::Update() { realTime = Now(); }

void SocketManager::OnApplicationPause(bool paused) {
    // The match controller reports the application in the background for its whole life; the I/O
    // thread reads this copy, never the controller.
    isBackground_ = paused && matchHost && matchHost->HasMatchController();
}

void SocketManager::OnApplicationQuit() {
    GameSocketDestroy();
    CommSocketDestory();
}

float SocketManager::Now() const { return clock().realtimeSinceStartup(); }

// Callers rely on 0 meaning no network: HasNetwork tests for it, and ReachabilityCheck reacts when
// the value drops to it.
int SocketManager::Reachability() const {
    switch (engine().device().reachability()) {
    case Platform::Reachability::NotReachable: return 0;
    case Platform::Reachability::ReachableViaCarrierDataNetwork: return 1;
    case Platform::Reachability::ReachableViaLocalAreaNetwork: return 2;
    }
    // A value outside the three cases counts as no network.
    return 0;
}

bool SocketManager::HasNetwork() const { return Reachability() != 0; }

// ---------------------------------------------------------------- link control

void SocketManager::Init() {
    gameState = GAME_STATE::NONE;
    myBoosterID.clear();
    myBoosterCost = 0;
    // A link left from an earlier match is closed, not only forgotten: its handlers would go on
    // queueing its events into the new match's queues.
    GameSocketDestroy();
    socketErrorDic.clear();
    {
        // Emptied only after the old link has ended. Closing a link can itself queue a disconnect
        // event, which would otherwise be read as belonging to the new match.
        std::lock_guard lock(gameLock_);
        isGameSocketReconnectLock = false;
        isGameSocketConnected = false;
        reconnectUnderWay_ = false;
        disconnectTime = 0;
        sokcetReceiveList.clear();
        sokcetReceiveErrorList.clear();
    }
    isRetryConnect = false;
    isRetryConnectDelayMessage = false;
    isStopMatchRequested_ = false;
    reconnectKey.clear();
    ClearIngameQueue();
}

// Ends in one of three ways: with a network it opens a link, unless one exists; without one it
// schedules another try while a reconnect is inside its limit; otherwise it gives up.
void SocketManager::SocketConnect() {
    const float now = Now();
    if (HasNetwork()) {
        {
            std::lock_guard lock(gameLock_);
            isGameSocketConnected = false;
            // Counts as an answered heartbeat. HeartBeatCheck then sends the first real one after
            // a full period, instead of timing an answer to a request that was never sent.
            isReceivedHeartBeat = true;
        }
        if (!tcpGameConnector) {
            // Set before Connect, because the callbacks clear it from the I/O thread and may do so
            // before Connect returns.
            SetGameLinkConnecting(true);
            // Marks this connect as a try of the reconnect loop, so that its failure leads to
            // RetryFailedConnect in DispatchGameLinkEvent.
            retryAttemptOpen_ = isRetryConnect;
            tcpGameConnector = Connect(nullptr, SocketConnector::TYPE_GAME, GameServerRecord::gameSvrAddr,
                                       GameServerRecord::gameSvrPort, GameServerRecord::gameSvrKey);
        }
        sokcetRequestList.clear();
        socketErrorDic.clear();
        startSocket = true;
        // The heartbeat period counts from here, so a stamp left by an earlier link cannot make
        // the new one look slow or lost.
        lastHeartBeatTime = now;
        isSlowNetwork = false;
        slowNetworkTime = 0;
        return;
    }
    // The limit counts from the loss, not from this try: after a loss at 100 s, tries go on while
    // the clock is below 100 + RECONNECT_LIMIT, however many have failed.
    if (isRetryConnect && now < DisconnectTime() + RECONNECT_LIMIT) {
        StartReconnectProcess(false);  // the attempt repeats after the retry delay
        return;
    }
    GiveUpWithoutLink();
}

SocketConnector::Ptr SocketManager::Connect(const SocketConnector::Ptr& /*connector*/, std::string_view type,
                                            std::string_view host, int port, std::string_view key) {
    // Makes a new link each time and sets its handlers before connecting, since events can come
    // from the I/O thread as soon as the connect starts.
    auto link = SocketConnector::Create(io_->context());
    link->onConnect = [this](const std::string& t, const std::string& address) { OnTcpConnected(t, address); };
    link->onDisconnect = [this](const std::string& t, const SocketConnector::Ptr& c) { OnTcpDisconnected(t, c); };
    link->onException = [this](const std::string& t, const SocketConnector::Exception& e,
                               const SocketConnector::Ptr& c, const std::string& log) { OnTcpException(t, e, c, log); };
    // The key is copied into the handler: the string_view does not keep its text alive, and
    // packets are decrypted long after this call has returned.
    link->packetParser = [this, linkKey = std::string(key)](const std::string& t, MessageId id,
                                                            std::vector<std::uint8_t> body) {
        OnTcpPacketParser(t, id, std::move(body), linkKey);
    };
    link->onLog = [](const std::string&) {};
    link->Connect(type, host, port, key);
    return link;
}

// The link must not be null on entry. It is null on return, which is what CloseGameLink and
// SocketConnect take to mean that no link exists.
void SocketManager::EndLink(SocketConnector::Ptr& link, bool afterSending) {
    // Both ends wait for a running event and stop all later ones, so the disconnect handler they
    // leave subscribed can be dropped safely afterwards. Never called under a queue lock.
    if (afterSending)
        link->DestroyAfterSending();
    else
        link->Destroy(true);
    link->onDisconnect = nullptr;
    link.reset();
}

// A connect under way is work the client waits for on the I/O thread (see OutsideWork).
void SocketManager::SetGameLinkConnecting(bool connecting) {
    // Only a change of value reaches OutsideWork, so Begin and End stay paired. A failed connect
    // may report false from the exception, the disconnect and the close, yet End runs once.
    if (gameLinkConnecting_.exchange(connecting) == connecting) return;
    if (connecting) Platform::OutsideWork::Begin();
    else Platform::OutsideWork::End();
}

// The shared way to end the game link, at once or after pending sends. Without a link it returns
// early and leaves startSocket as it was.
void SocketManager::CloseGameLink(bool afterSending) {
    if (!tcpGameConnector) return;
    // Turns GameLinkStep off; otherwise the next fixed step would take this deliberate close for a
    // lost link and start a reconnect.
    startSocket = false;
    EndLink(tcpGameConnector, afterSending);
    SetGameLinkConnecting(false);
    // The try ends with its link, so a late failure event is not counted as a failed reconnect.
    retryAttemptOpen_ = false;
}

void SocketManager::GameSocketDestroy() { CloseGameLink(false); }

void SocketManager::GameSocketDestroyAfterSending() {
    StartRoutine("SocketDestroyAfterSending", [this] { return SocketDestroyAfterSending(); });
}

Platform::Routine SocketManager::SocketDestroyAfterSending() {
    // The link stays open until the next frame, so messages requested after this call in the same
    // frame are still accepted and go out before the close.
    co_await Platform::NextFrame();
    CloseGameLink(true);
}

void SocketManager::GameSocketDestroy(float delay) {
    StartRoutine("GameSocketDestoryProcess", [this, delay] { return GameSocketDestoryProcess(delay); });
}

Platform::Routine SocketManager::GameSocketDestoryProcess(float delay) {
    // A delay of zero or less skips the timed wait.
    if (delay > 0) co_await Platform::WaitForSeconds(delay);
    GameSocketDestroy();
}

void SocketManager::StartSocketDestroyAfterStopMatch() {
    StartRoutine("SocketDestroyAfterStopMatch", [this] { return SocketDestroyAfterStopMatch(); });
}

Platform::Routine SocketManager::SocketDestroyAfterStopMatch() {
    co_await Platform::NextFrame();
    CloseGameLink(true);  // the stop-match request still reaches the server
}

// Closes the game link here and the community link in ReStart, then goes back to the title scene.
void SocketManager::LobbyGameReStart() {
    GameSocketDestroy();
    ReStart();
}

void SocketManager::ReStart() {
    CommSocketDestory();
    HideLoading();
    // Without a SceneManager the title scene is loaded straight through the engine.
    if (auto* scenes = Platform::SceneManager::instance)
        scenes->LoadTitleScene();
    else
        engine().LoadScene(Platform::SceneManager::TITLE);
}

// Unlike ReStart, this leaves the community link and the loading overlay as they are and just
// loads the title scene.
void SocketManager::Restart() {
    if (auto* scenes = Platform::SceneManager::instance)
        scenes->LoadTitleScene();
    else
        engine().LoadScene(Platform::SceneManager::TITLE);
}

void SocketManager::ClearReceivedGamePacket() { ClearGameReceiveQueue(); }

// Link events wait in the same list and are dropped too. A CONNECTED event cleared here would
// never lead to its login or reconnect request. The error list and the in-game queue are not
// touched.
void SocketManager::ClearGameReceiveQueue() {
    std::lock_guard lock(gameLock_);
    sokcetReceiveList.clear();
}

void SocketManager::ClearIngameQueue() {
    // This queue has no lock and belongs to the main thread; the socket callbacks never touch it.
    ingameQueue.clear();
    // A discarded start-turn message must not leave the board playing fast.
    clock().SetTimeScale(1);
}

// ---------------------------------------------------------------- sending

std::optional<std::vector<std::uint8_t>> SocketManager::FrameBody(MessageId id, std::span<const std::uint8_t> body,
                                                                  const std::string& key, bool withLoginPrefix) {
    // Each failure below logs its reason and returns nullopt, on which SendGamePacket drops the
    // message.
    auto cipher = Crypt::EncryptBytes(body, key);
    if (!cipher) {
        Log::Error("Send " + IdText(id) + " refused: the link's key is not UTF-8 text");
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    // The prefix goes in front of the body after encryption, so it is not covered by the link's
    // key. It does count towards the size limit below.
    if (withLoginPrefix) {
        const std::string userId = matchHost ? matchHost->UserId() : std::string();
        auto prefixed = LoginPrefix::Prepend(LoginPrefix::gameCode, userId, *cipher);
        if (!prefixed) {
            Log::Error("Send " + IdText(id) + " refused: the user id is not a decimal 64-bit integer");
            return std::nullopt;
        }
        out = std::move(*prefixed);
    } else {
        out = std::move(*cipher);
    }
    // Measures the bytes as sent, after encryption and prefix, not the body the caller passed in.
    if (out.size() > Frame::maxBodySize) {
        Log::Error("Send " + IdText(id) + " refused: a body of " + std::to_string(out.size()) +
                   " bytes does not fit the frame");
        return std::nullopt;
    }
    return out;
}

// A message for a link that is not up is dropped without a log line and is not sent later, so
// callers cannot take a return from here as proof of sending.
void SocketManager::SendGamePacket(MessageId messageId, std::span<const std::uint8_t> body) {
    if (!tcpGameConnector || !tcpGameConnector->isConnected()) return;
    // These two messages open a session on a new link; the other messages go without the user's
    // prefix.
    const bool login = messageId == MessageId::C2GS_Login || messageId == MessageId::C2GS_Reconnect;
    auto wire = FrameBody(messageId, body, tcpGameConnector->secretKey(), login);
    if (!wire) return;
    sokcetRequestList.emplace_back(messageId, std::move(*wire));
    // Usually sends just the message added above. A call made while packetState is Busy only
    // appends its message, and the loop already running sends it afterwards, so the order holds.
    while (packetState == PacketState::Ready && !sokcetRequestList.empty()) {
        SocketRequsetObject request = std::move(sokcetRequestList.front());
        sokcetRequestList.pop_front();
        packetState = PacketState::Busy;
        tcpGameConnector->Send(request.id(), request.byteArray());
        ++gameFramesSent_;
        // Heartbeats repeat all through a match and would crowd the log.
        if (request.id() != MessageId::C2GS_Heartbeat) Log::Info("SendGamePacket <" + IdText(request.id()) + ">");
        packetState = PacketState::Ready;
    }
}

void SocketManager::RequestLogin() {
    SendGamePacket(MessageId::C2GS_Login, Build::C2GS_Login(matchHost ? matchHost->UserId() : std::string()));
}

void SocketManager::RequestReconnect() {
    SendGamePacket(MessageId::C2GS_Reconnect,
                   Build::C2GS_Reconnect(matchHost ? matchHost->UserId() : std::string()));
}

void SocketManager::RequestHeartBeat() {
    // The cast drops the fraction: at 83.7 s the message carries 83.
    SendGamePacket(MessageId::C2GS_Heartbeat, Build::C2GS_Heartbeat(static_cast<std::int64_t>(Now())));
}

void SocketManager::RequestRefreshGameData() {
    SendGamePacket(MessageId::C2GS_RefreshGameData, Build::C2GS_RefreshGameData(static_cast<std::int64_t>(Now())));
    // Stopped by DispatchPacket when the refreshed data arrives. It also starts when the request
    // above was dropped for want of a link.
    StartRefreshDisconnectTimer();
}

void SocketManager::RequestActionDone(const std::string& snapshot) {
    // Whole milliseconds, unlike the whole seconds of the heartbeat: 83.7 s gives 83700. The
    // double clock is used because a float loses milliseconds as the running time grows.
    const auto millis = static_cast<std::int64_t>(clock().realtimeSinceStartupAsDouble() * 1000.0);
    SendGamePacket(MessageId::C2GS_ActionDone, Build::C2GS_ActionDone(millis, snapshot));
    if (matchHost) matchHost->SetActionDone(true);
}

void SocketManager::RequestQuickPlay(const std::string& boosterId, int boosterCost) {
    // Comes first because Init clears both booster fields and closes the last match's link.
    Init();
    myBoosterID = boosterId;
    myBoosterCost = boosterCost;
    SocketConnect();
}

void SocketManager::RequestStopMatch() {
    SendGamePacket(MessageId::C2GS_StopMatch, Build::C2GS_StopMatch(static_cast<std::int64_t>(Now())));
    // Until the next Init, DispatchPacket ignores enter-game and game-start messages that were
    // already on their way when the player stopped the search.
    isStopMatchRequested_ = true;
    // Closes on the next frame and after sending, since closing at once could lose the request
    // just made.
    StartSocketDestroyAfterStopMatch();
}

void SocketManager::RequestLoadComplete() {
    SendGamePacket(MessageId::C2GS_LoadCompleted, Build::C2GS_LoadCompleted(static_cast<std::int64_t>(Now())));
}

void SocketManager::RequestSurrenderGame() {
    SendGamePacket(MessageId::C2GS_SurrenderGame, Build::C2GS_SurrenderGame(static_cast<std::int64_t>(Now())));
}

void SocketManager::RequestExitGame() {
    SendGamePacket(MessageId::C2GS_ExitGame, Build::C2GS_ExitGame(static_cast<std::int64_t>(Now())));
}

void SocketManager::RequestPlayAction(Protocol::ActionType actionType, int value) {
    // Called once per action, as it files a board snapshot under the stamp. The snapshot is filed
    // even if the send is then dropped. Without a host the stamp is 0.
    const long long time = matchHost ? matchHost->CreateSnapshotActionTime() : 0;
    SendGamePacket(MessageId::C2GS_PlayAction, Build::C2GS_PlayAction(time, actionType, value));
    Log::Info("RequestPlayAction (" + std::string(Protocol::EnumNameActionType(actionType)) + " " +
              std::to_string(value) + ")");
}

void SocketManager::RequestSwap(int startIndex, int targetIndex) {
    // A play action carries a single integer, so both cell indices are folded into it.
    RequestPlayAction(Protocol::ActionType::SwapBlock, SwapValue(startIndex, targetIndex));
}

void SocketManager::RequestSelectSkill(int slot) { RequestPlayAction(Protocol::ActionType::SelectSkill, slot); }

void SocketManager::RequestCancelSkill(int slot) { RequestPlayAction(Protocol::ActionType::CancelSkill, slot); }

void SocketManager::RequestUseSkill(int skillIndex, int boardIndex) {
    // Index 0 is the first skill; any other index is sent as the second one.
    RequestPlayAction(skillIndex == 0 ? Protocol::ActionType::UseSkill1 : Protocol::ActionType::UseSkill2, boardIndex);
    // The use opens an action that is not finished yet; RequestActionDone sets the flag back to
    // true.
    if (matchHost) matchHost->SetActionDone(false);
}

void SocketManager::RequestReadyBooster() { RequestPlayAction(Protocol::ActionType::ReadyBooster, 0); }

void SocketManager::RequestUseBooster(int value) {
    RequestPlayAction(Protocol::ActionType::UseBooster, value);
    if (matchHost) matchHost->SetActionDone(false);
}

void SocketManager::RequestTurnTimeOut() { RequestPlayAction(Protocol::ActionType::TurnTimeOut, 0); }

void SocketManager::SendGameEmotion(int index) {
    SendGamePacket(MessageId::C2GS_Emotion, Build::C2GS_Emotion(index));
}

// ---------------------------------------------------------------- socket threads

void SocketManager::QueueGameEvent(std::string eventName) {
    // The caller holds gameLock_. Events share the list with messages and so keep their place in
    // the order of arrival. The id 0 and the empty body are fillers, and the name is what gets
    // read.
    sokcetReceiveList.push_back(SocketReceiveObject(static_cast<MessageId>(0), {},
                                                    std::string(SocketConnector::TYPE_GAME), std::move(eventName)));
}

void SocketManager::QueueCommEvent(std::string eventName) {
    // The caller holds commLock_; otherwise built like a game event.
    commSokcetReceiveList.push_back(SocketReceiveObject(static_cast<MessageId>(0), {},
                                                        std::string(SocketConnector::TYPE_COMM), std::move(eventName)));
}

void SocketManager::OnTcpConnected(const std::string& type, const std::string& /*address*/) {
    if (IsGame(type)) {
        // The event and the flags change under one lock, so the main thread cannot see the link up
        // without finding its event queued, or the reverse.
        std::lock_guard lock(gameLock_);
        QueueGameEvent(std::string(SocketReceiveObject::CONNECTED));
        isGameSocketReconnectLock = false;
        isSlowNetworkReconnect = false;
        isGameSocketConnected = true;
        SetGameLinkConnecting(false);
    } else {
        std::lock_guard lock(commLock_);
        QueueCommEvent(std::string(SocketReceiveObject::CONNECTED));
        commLinkState_ = CommLinkState::Up;
    }
}

void SocketManager::OnTcpDisconnected(const std::string& type, const SocketConnector::Ptr& /*connector*/) {
    if (IsGame(type)) {
        std::lock_guard lock(gameLock_);
        QueueGameEvent(std::string(SocketReceiveObject::DISCONNECTED));
        // A connect that failed, or a link of a reconnect that is lost before its reconnect data
        // came, is no new loss: the reconnect limit keeps counting from the loss that started it.
        // Never the engine's clock on this thread.
        if (isGameSocketConnected && !reconnectUnderWay_) disconnectTime = realTime.load();
        // Cleared after the test above, which needs the old value. With reconnectUnderWay_ set
        // after a loss at 50 s, a link that comes up at 58 s and drops at 60 s leaves
        // disconnectTime at 50.
        isGameSocketConnected = false;
        // Stops the heartbeat until a start-match or reconnect message sets the flag again.
        isGameSocketLogin = false;
        SetGameLinkConnecting(false);
    } else {
        std::lock_guard lock(commLock_);
        QueueCommEvent(std::string(SocketReceiveObject::DISCONNECTED));
        commLinkState_ = CommLinkState::Down;
    }
}

void SocketManager::OnTcpException(const std::string& type, const SocketConnector::Exception& failure,
                                   const SocketConnector::Ptr& /*connector*/, const std::string& /*log*/) {
    const int number = failure.socketError.value_or(0);
    if (IsGame(type)) {
        std::lock_guard lock(gameLock_);
        std::string name(SocketReceiveObject::TCP_EXCEPTION);
        // The number travels inside the event's name: error 104 becomes "OnTcpException|104",
        // which DispatchGameLinkEvent splits again. Failures that are not socket errors have no
        // number and so are not counted there.
        if (number != 0) name += "|" + std::to_string(number);
        QueueGameEvent(std::move(name));
        // The connected flag stays as it is: an exception alone, such as a body that failed to
        // decrypt, does not mean the link is lost.
        SetGameLinkConnecting(false);
    } else {
        std::lock_guard lock(commLock_);
        QueueCommEvent(std::string(SocketReceiveObject::TCP_EXCEPTION));
        // A failure before the link came up leaves it dead; one after (a frame that did not
        // decrypt) leaves it up until the reopen.
        auto connecting = CommLinkState::Connecting;
        commLinkState_.compare_exchange_strong(connecting, CommLinkState::Down);
    }
}

void SocketManager::OnTcpPacketParser(const std::string& type, MessageId id, std::vector<std::uint8_t> body,
                                      const std::string& key) {
    // Decryption and verification run before the lock is taken; the queue and the flags then
    // change together under it.
    const bool game = IsGame(type);
    // Counts every frame that arrives, including those dropped below.
    if (game) ++gameFramesReceived_;
    const bool plain = id == MessageId::GS2C_Error;  // 5901 travels unencrypted on both links
    // Answered here without decryption or queueing, and ahead of the background test, so a slow or
    // paused main thread does not make a live link look dead.
    if (game && id == MessageId::GS2C_Heartbeat) {
        std::lock_guard lock(gameLock_);
        isReceivedHeartBeat = true;
        return;
    }
    // In the background, match messages are dropped rather than stored, so they cannot pile up for
    // the return. Server errors and the community link's messages still pass.
    if (game && !plain && isBackground_.load()) return;
    // Must be called before a lock is taken, because OnTcpException takes the same lock itself.
    const auto fail = [&](const std::string& why) {
        OnTcpException(type, SocketConnector::Exception{why + " (message " + IdText(id) + ")", std::nullopt}, nullptr,
                       "");
    };
    std::vector<std::uint8_t> content;
    if (plain) {
        content = std::move(body);
    } else {
        auto decrypted = Crypt::DecryptBytes(body, key);
        if (!decrypted) return fail("body failed decryption");
        content = std::move(*decrypted);
    }
    // The community link's 5901 is queued as it came and never read.
    if ((game || !plain) && CheckReceivedBody(static_cast<std::uint16_t>(id), content) == BodyCheck::Invalid)
        return fail("body is not the message's table");
    // Built outside the lock, so that the main thread waits only for the push.
    SocketReceiveObject item(id, std::move(content), type, {});
    if (!game) {
        std::lock_guard lock(commLock_);
        commSokcetReceiveList.push_back(std::move(item));
        return;
    }
    std::lock_guard lock(gameLock_);
    if (plain) {
        // Errors have their own list because FixedUpdate empties it even when the link steps are
        // skipped, and they do not wait behind match messages.
        sokcetReceiveErrorList.push_back(std::move(item));
        return;
    }
    // The main thread does the rest of their clearing when it takes them.
    if (EmptiesQueues(id)) sokcetReceiveList.clear();
    // With a play action and a time-out waiting, a refresh message is left as the list's only
    // item, since its data replaces what they would have changed.
    sokcetReceiveList.push_back(std::move(item));
}

// ---------------------------------------------------------------- fixed step

bool SocketManager::Supervises() const {
    // A true result also means that matchHost is set; GameLinkStep, RouteGameItem and
    // ReachabilityCheck use it without testing it again.
    return matchHost && matchHost->HasTutorialManager() && !matchHost->IsTutorialing();
}

void SocketManager::FixedUpdate() {
    realTime = Now();
    std::deque<SocketReceiveObject> errors;
    {
        std::lock_guard lock(gameLock_);
        // The swap keeps the lock short and lets the handlers run without it, so they may call
        // functions here that take gameLock_.
        errors.swap(sokcetReceiveErrorList);
    }
    for (const auto& item : errors) DispatchPacket(item);

    if (!Supervises()) return;
    if (startSocket) GameLinkStep();
    if (startCommSocekt) CommLinkStep();
}

// Looks for a loss first, then handles the heartbeat, one queued item and the network state. With
// three items waiting, the last is reached in the third step.
void SocketManager::GameLinkStep() {
    const bool connected = IsGameSocketConnected();
    const bool linkUp = tcpGameConnector && tcpGameConnector->isConnected();
    // Either the link has gone although its flag still says connected, or the flag is down in a
    // match with no reconnect running. Testing isRetryConnect keeps the second case from starting
    // a new reconnect in every step.
    if ((connected && !linkUp) || (!connected && matchHost->IsGamePlay() && !isRetryConnect))
        StartReconnectProcess(true);
    ReconnectAnswerCheck();

    if (IsGameSocketLogin()) HeartBeatCheck();

    std::optional<SocketReceiveObject> item;
    bool connectedNow = false;
    {
        std::lock_guard lock(gameLock_);
        // Read under the same lock as the item. The flag may be newer than the item: after a loss
        // behind a waiting play action, this step drops the action and the next one delivers the
        // disconnect event.
        connectedNow = isGameSocketConnected;
        if (!sokcetReceiveList.empty()) {
            item.emplace(std::move(sokcetReceiveList.front()));
            sokcetReceiveList.pop_front();
        }
    }
    if (item) {
        if (connectedNow) {
            RouteGameItem(std::move(*item));
        } else if (item->IsEvent()) {
            // Also for a link that never connected, so that a refused or lost connect reaches the
            // reconnect loop and the matchmaking screen instead of a spinner that never ends.
            DispatchPacket(*item);
        } else {
            Log::Info("Game message " + IdText(item->messageId()) + " of a lost connection dropped");
        }
    }
    if (connectedNow) ReachabilityCheck();
}

void SocketManager::RouteGameItem(SocketReceiveObject item) {
    if (!item.IsEvent()) {
        const MessageId id = item.messageId();
        if (IsIngameMessage(id)) {
            // A new turn has arrived, so the board speeds through what is queued before it. The
            // first turn, the loading overlay and the result screen keep normal speed.
            if (id == MessageId::GS2C_StartTurn && matchHost->IsFirstTurnStarted() && !IsLoadingShowing() &&
                !matchHost->IsResultShowing())
                clock().SetTimeScale(FAST_TIME_SCALE);  // until the start-turn message is applied
            ingameQueue.push_back(std::move(item));
            return;
        }
        // What waits for the board is older than the data in this message, so it goes before the
        // handler runs and cannot be played on top of the new state.
        if (EmptiesQueues(id)) {
            ClearIngameQueue();
            matchHost->ClearAllBlockEvents();
        }
    }
    DispatchPacket(item);
}

void SocketManager::ReachabilityCheck() {
    const int reach = Reachability();
    // Acts on changes only. Going from 2 to 0 opens the popup or starts a reconnect once; further
    // steps at 0 return here, and a change from 0 to 1 is just stored.
    if (reach == network_state) return;
    network_state = reach;
    if (reach != 0) return;
    if (matchHost->IsMatchLoadingOpen()) {
        OpenPopup(TextDataManager::GetText("TEXT_LOADING_NETWORK_DISCONNECT", true), [this] {
            GameSocketDestroy(0);
            // Tested again because the player answers the popup later, when the host may be gone.
            if (matchHost) matchHost->HideMatchLoading();
        });
    } else if (matchHost->IsGamePlay()) {
        StartReconnectProcess(true);
    }
}

// Runs in one of two states. After an answer it waits out the period and sends the next heartbeat;
// without one it first marks the network slow and later treats the link as lost.
void SocketManager::HeartBeatCheck() {
    const float now = Now();
    if (IsReceivedHeartBeat()) {
        if (now > lastHeartBeatTime + HEARTBEAT_PERIOD) {
            {
                std::lock_guard lock(gameLock_);
                // Cleared before the request goes out; the other way round, a quick answer could
                // be wiped and the link taken for slow.
                isReceivedHeartBeat = false;
            }
            lastHeartBeatTime = now;
            RequestHeartBeat();
        }
    } else if (!isSlowNetwork) {
        if (now > lastHeartBeatTime + SLOW_NETWORK_AFTER) {
            isSlowNetwork = true;
            slowNetworkTime = now;
        }
        // Skipped while isSlowNetwork holds, so the loss is tested when the mark is set and again
        // after each hold. If the mark came after 3 s, held for 2 s and the loss limit were 6 s, a
        // heartbeat sent at 100 s would be tested at about 103, 105 and 107 s, and found lost at
        // 107.
        if (now > lastHeartBeatTime + HEARTBEAT_LOST_AFTER) StartSlowNetworkReconnectProcess();
    }
    if (isSlowNetwork && now > slowNetworkTime + SLOW_NETWORK_HOLD) isSlowNetwork = false;
}

// ---------------------------------------------------------------- dispatch

void SocketManager::DispatchPacket(const SocketReceiveObject& item) {
    if (item.IsEvent()) return DispatchGameLinkEvent(item.eventName());
    // May be null. The manager's own part of each case, such as the login flag, the keys and the
    // timer, still runs then.
    GamePacketHandler* handler = gamePacketHandler.get();
    using namespace Protocol;
    switch (item.messageId()) {
    case MessageId::GS2C_StartMatch:
        {
            std::lock_guard lock(gameLock_);
            isGameSocketLogin = true;  // the heartbeat starts
        }
        if (handler) handler->OnStartMatch(item.Read<GS2C_START_MATCH>());
        break;
    case MessageId::GS2C_EnterGame: {
        if (isStopMatchRequested_) {
            Log::Info("Enter-game after the stop-match request ignored");
            break;
        }
        const auto& msg = item.Read<GS2C_ENTER_GAME>();
        // Copied, because msg is a view into the item's bytes and ends with the item. A later
        // reconnect needs the key long after that.
        reconnectKey = Text(msg.ReconnectKey());
        if (handler) handler->OnEnterGame(msg);
        // Set after the handler returns, so OnEnterGame must take the seed from the message, not
        // from this field.
        gameSeed = msg.GameSeed();
        break;
    }
    case MessageId::GS2C_GameStart:
        if (isStopMatchRequested_) {
            Log::Info("Game start after the stop-match request ignored");
            break;
        }
        if (handler) handler->OnGameStart(item.Read<GS2C_GAME_START>());
        break;
    case MessageId::GS2C_RefreshGameData:
        if (handler) handler->OnRefreshGameData(item.Read<GS2C_REFRESH_GAMEDATA>());
        // Ends the wait that RequestRefreshGameData started.
        StoptRefreshDisconnectTimer();
        {
            std::lock_guard lock(gameLock_);
            isReceivedHeartBeat = true;  // a refresh answers the heartbeat too
        }
        break;
    case MessageId::GS2C_ReconnectGameData: {
        {
            std::lock_guard lock(gameLock_);
            // The loss cleared this flag; setting it starts the heartbeat again on the new link.
            isGameSocketLogin = true;
            reconnectUnderWay_ = false;  // a later loss is a new one
        }
        const auto& msg = item.Read<GS2C_RECONNECT_GAMEDATA>();
        // The message brings a key of its own, which replaces the one from entering the game.
        reconnectKey = Text(msg.ReconnectKey());
        if (handler) handler->OnReconnectGameData(msg);
        break;
    }
    case MessageId::GS2C_Emotion:
        if (handler) handler->OnEmotion(item.Read<GS2C_EMOTION>());
        break;
    case MessageId::GS2C_Error:
        if (handler) handler->OnGameServerError(item.Read<GS2C_ERROR>());
        break;
    case MessageId::GS2C_Alert:
        if (handler) handler->OnAlert(item.Read<GS2C_ALERT>());
        break;
    default:
        Log::Info("Game message " + IdText(item.messageId()) + " ignored");
        break;
    }
}

void SocketManager::DispatchGameLinkEvent(const std::string& eventName) {
    GamePacketHandler* handler = gamePacketHandler.get();
    if (eventName == SocketReceiveObject::CONNECTED) {
        // The try has succeeded, so a disconnect after this point is a fresh loss and not a failed
        // try.
        retryAttemptOpen_ = false;
        if (isRetryConnect) {
            // Ends the retry loop, but reconnectUnderWay_ is left alone until the reconnect data
            // arrives, so a loss before then does not restart the time limit.
            isRetryConnect = false;
            if (GameServerRecord::gameSvrKey.empty()) {
                HideLoading();
                OpenRestartPopup();
                // Stays locked until Init or a successful connect clears it.
                LockGameSocketReconnect();  // the popup's restart is the only way on
            } else {
                RequestReconnect();  // the link's key is the reconnect key
            }
        } else {
            RequestLogin();
        }
        if (handler) handler->OnGameLinkConnected();
        return;
    }
    if (eventName == SocketReceiveObject::DISCONNECTED) {
        if (isRetryConnect) {
            // Either this attempt failed, or it is the loss that started the reconnect under way.
            if (retryAttemptOpen_) RetryFailedConnect();
        } else if (matchHost && !matchHost->IsMatchLoadingOpen() && matchHost->IsGamePlay()) {
            // On the matchmaking screen no reconnect is started; there the handler's disconnect
            // hook, called below, is what reports the loss.
            StartReconnectProcess(true);
        }
        if (handler) handler->OnGameLinkDisconnected();
        return;
    }
    // "OnTcpException" or "OnTcpException|<number>"
    int number = 0;
    const auto bar = eventName.find('|');
    if (bar != std::string::npos) {
        // For "OnTcpException|104" the key is "104" and number becomes 104. Text that is not a
        // whole number gives 0 but is still counted under its own key.
        const std::string key = eventName.substr(bar + 1);
        number = Base::TryParseInteger<int>(key, Base::kExactNumber).value_or(0);
        // Each error number has its own count, which SocketConnect and Init clear. The count rises
        // before the test, so the limit itself is still allowed and one more ends the retries.
        if (++socketErrorDic[key] > SOCKET_ERROR_LIMIT) {
            isRetryConnect = false;
            if (tcpGameConnector) tcpGameConnector->setClose(true);  // closing it then closes its socket
            // Leaves before the handler's exception hook, so the handler does not hear of this
            // last error.
            return;
        }
    }
    if (isRetryConnect && retryAttemptOpen_) RetryFailedConnect();
    if (handler) handler->OnGameLinkException(number);
}

// Reads the head without taking it, so that a caller can decide whether to run DispatchIngameQueue
// now. An empty queue and the other message kinds give false.
bool SocketManager::IsImmediateDispatchIngameQueue() const {
    if (ingameQueue.empty()) return false;
    const SocketReceiveObject& head = ingameQueue.front();
    switch (head.messageId()) {
    case MessageId::GS2C_PlayAction: {
        const auto* player = head.Read<Protocol::GS2C_PLAY_ACTION>().PlayerData();
        // True when both sides agree, both true or both false: for the blue player, an action
        // whose first-turn flag is set. A message without player data gives false.
        return player && matchHost && player->IsFirstTurn() == matchHost->IsIamBlue();
    }
    case MessageId::GS2C_StartTurn:
        return head.Read<Protocol::GS2C_START_TURN>().GameRound() == 0;
    default:
        return false;
    }
}

void SocketManager::DispatchIngameQueue() {
    if (ingameQueue.empty()) return;
    SocketReceiveObject item = std::move(ingameQueue.front());
    // Taken off before the handler runs, so a handler that clears the queue or looks at its head
    // does not meet this message again.
    ingameQueue.pop_front();
    GamePacketHandler* handler = gamePacketHandler.get();
    using namespace Protocol;
    switch (item.messageId()) {
    case MessageId::GS2C_StartTurn:
        if (handler) handler->OnStartTurn(item.Read<GS2C_START_TURN>());
        // Ends the fast playback that RouteGameItem may have started for this message, also when
        // no handler is set.
        clock().SetTimeScale(1);
        break;
    case MessageId::GS2C_TimeOut:
        if (handler) handler->OnTimeOut();
        break;
    case MessageId::GS2C_PlayAction:
        if (handler) handler->OnPlayAction(item.Read<GS2C_PLAY_ACTION>());
        break;
    case MessageId::GS2C_ActionDone:
        if (handler) handler->OnActionDone();
        break;
    case MessageId::GS2C_GameResult:
        if (handler) handler->OnGameResult(item.Read<GS2C_GAME_RESULT>());
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- queries

bool SocketManager::IsConnected() const { return tcpGameConnector && tcpGameConnector->isConnected(); }
bool SocketManager::IsCommConnected() const {
    // The connector still says connected after the server closed; the link's own report does not.
    return tcpCommConnector && tcpCommConnector->isConnected() && commLinkState_.load() == CommLinkState::Up;
}

// This and the following getters return a copy made under the lock, which the I/O thread may
// outdate at once. Code that needs two values from the same moment must read both under one lock,
// as GameLinkStep does.
bool SocketManager::IsGameSocketConnected() const {
    std::lock_guard lock(gameLock_);
    return isGameSocketConnected;
}
bool SocketManager::IsGameSocketLogin() const {
    std::lock_guard lock(gameLock_);
    return isGameSocketLogin;
}
bool SocketManager::IsReceivedHeartBeat() const {
    std::lock_guard lock(gameLock_);
    return isReceivedHeartBeat;
}
bool SocketManager::IsGameSocketReconnectLock() const {
    std::lock_guard lock(gameLock_);
    return isGameSocketReconnectLock;
}
bool SocketManager::IsSlowNetworkReconnect() const {
    std::lock_guard lock(gameLock_);
    return isSlowNetworkReconnect;
}
bool SocketManager::IsReconnectUnderWay() const {
    std::lock_guard lock(gameLock_);
    return reconnectUnderWay_;
}
float SocketManager::DisconnectTime() const {
    std::lock_guard lock(gameLock_);
    return disconnectTime;
}
// Includes link events as well as messages.
std::size_t SocketManager::GameReceiveCount() const {
    std::lock_guard lock(gameLock_);
    return sokcetReceiveList.size();
}
std::size_t SocketManager::GameErrorCount() const {
    std::lock_guard lock(gameLock_);
    return sokcetReceiveErrorList.size();
}
std::size_t SocketManager::CommReceiveCount() const {
    std::lock_guard lock(commLock_);
    return commSokcetReceiveList.size();
}

// Undone by OnTcpConnected and Init.
void SocketManager::LockGameSocketReconnect() {
    std::lock_guard lock(gameLock_);
    isGameSocketReconnectLock = true;
}

// ---------------------------------------------------------------- unbound operations

void SocketManager::DisconnectToEndGame() {
    GameSocketDestroy();
    if (matchHost) matchHost->NetworkTroubleGameLose();
    // CloseGameLink skips this when there is no link, so it is repeated here to keep GameLinkStep
    // from starting a reconnect for a match that has been given up.
    startSocket = false;
}

void SocketManager::NotifyError() {
    HideLoading();
    if (matchHost && matchHost->IsMatchLoadingOpen()) matchHost->HideMatchLoading();
    gameState = GAME_STATE::NONE;
    GameSocketDestroy();
}

// Ends the link the way too many socket errors do: the retries stop and the connector is marked,
// but tcpGameConnector is kept until GameSocketDestroy.
void SocketManager::ErrorTimeOut() {
    isRetryConnect = false;
    if (tcpGameConnector) tcpGameConnector->setClose(true);
}

void SocketManager::StopReceiveCheckSocre() {
    if (matchHost) matchHost->ContinueTimer();
    HideLoading();
}

// ---------------------------------------------------------------- overlay and dialog

bool SocketManager::IsLoadingShowing() const {
    auto* overlay = UISystemLoading::instance;
    return overlay && overlay->IsShowing();
}

void SocketManager::ShowLoadingSpinner() {
    auto* overlay = UISystemLoading::instance;
    // Switched on only when hidden, so repeated calls leave an overlay that is already showing as
    // it is.
    if (overlay && !overlay->IsShowing()) overlay->On(true);
}

void SocketManager::SetLoadingNetworkText() {
    if (auto* overlay = UISystemLoading::instance) overlay->SetInfoText(2);
}

void SocketManager::HideLoading() {
    // The popup manager does the hiding when there is one; the overlay is switched off directly
    // only without it.
    if (auto* manager = SystemPopupManager::instance)
        manager->HideLoading();
    else if (auto* overlay = UISystemLoading::instance)
        overlay->Off();
}

void SocketManager::OpenPopup(const std::string& text, std::function<void()> onOK) {
    auto* popup = UISystemPopup::instance;
    // Without a dialog the text is just logged and onOK never runs, so whatever the button should
    // do, such as closing the link, does not happen.
    if (!popup) {
        Log::Warning("No system dialog for: " + text);
        return;
    }
    popup->Open(text, Bind(std::move(onOK)));
}

void SocketManager::OpenRestartPopup() {
    // The error text is looked up through the function passed in, and confirming it closes both
    // links and loads the title scene.
    OpenPopup(SocketErrorMsg::GetErrStr(SocketErrCode::DISCONNECT,
                                        [](std::string_view id) { return TextDataManager::GetText(id, true); }),
              [this] { LobbyGameReStart(); });
}

}  // namespace Brindle
