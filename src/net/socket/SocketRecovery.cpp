// The socket manager's recovery: the reconnect loop, the slow-network recovery, the refresh
// watchdog and the resume after a paused match. Main thread only.
#include "net/socket/SocketManager.h"
#include "net/web/GameServerRecord.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace Brindle {

using Platform::NextFrame;
using Platform::Routine;

void SocketManager::StartReconnectProcess(bool isFirstTime) {
    if (IsGameSocketReconnectLock()) return;
    bool firstLoss = false;
    {
        // A link of this reconnect lost before the reconnect data came is no first loss: the
        // limit runs from the loss that started the reconnect.
        std::lock_guard lock(gameLock_);
        firstLoss = isFirstTime && !reconnectUnderWay_;
        if (firstLoss) disconnectTime = Now();
        reconnectUnderWay_ = true;
    }
    if (firstLoss) isRetryConnectDelayMessage = false;
    {
        std::lock_guard lock(gameLock_);
        isGameSocketConnected = false;
        isGameSocketLogin = false;
    }
    isRetryConnect = true;
    if (matchHost) matchHost->StopTimer();
    StartRoutine("ReconnectProcess", [this] { return ReconnectProcess(); });
}

Routine SocketManager::ReconnectProcess() {
    ShowLoadingSpinner();
    if (!isRetryConnectDelayMessage && Now() > DisconnectTime() + RECONNECT_TEXT_AFTER) {
        isRetryConnectDelayMessage = true;
        SetLoadingNetworkText();
    }
    GameSocketDestroy(0);
    startSocket = false;
    co_await Platform::WaitForSeconds(RECONNECT_RETRY);
    if (Now() >= DisconnectTime() + RECONNECT_LIMIT) {
        // Links that connect and are lost again never reach the limit checks of a failed connect.
        GiveUpWithoutLink();
        co_return;
    }
    ClearGameReceiveQueue();
    ClearIngameQueue();
    GameServerRecord::gameSvrKey = reconnectKey;  // the new link's key, for all its frames
    SocketConnect();
}

// A reconnect attempt that failed although the device has network (refused, timed out, no such
// host) is retried like one made without network, so the player never waits behind an overlay
// that nothing will take away.
void SocketManager::RetryFailedConnect() {
    retryAttemptOpen_ = false;
    if (Now() < DisconnectTime() + RECONNECT_LIMIT) {
        StartReconnectProcess(false);
        return;
    }
    GameSocketDestroy();
    GiveUpWithoutLink();
}

// The reconnect's link is up and its reconnect message out, but the reconnect data have not come:
// the overlay says so after the same delay, and the same limit ends the wait.
void SocketManager::ReconnectAnswerCheck() {
    if (isRetryConnect || !IsReconnectUnderWay() || !IsGameSocketConnected() || IsGameSocketReconnectLock()) return;
    const float since = Now() - DisconnectTime();
    if (!isRetryConnectDelayMessage && since > RECONNECT_TEXT_AFTER) {
        isRetryConnectDelayMessage = true;
        SetLoadingNetworkText();
    }
    if (since < RECONNECT_LIMIT) return;
    Platform::Log::Warning("Game link: no reconnect data " + std::to_string(static_cast<int>(RECONNECT_LIMIT)) +
                           " s after the loss; given up");
    GameSocketDestroy();
    GiveUpWithoutLink();
}

void SocketManager::GiveUpWithoutLink() {
    if (gameState == GAME_STATE::GAME_PLAY || gameState == GAME_STATE::GAME_END) return;
    // The slow-network recovery shows this same popup itself, 30 s after it began.
    if (IsSlowNetworkReconnect()) return;
    HideLoading();
    if (matchHost && matchHost->IsMatchLoadingOpen()) matchHost->HideMatchLoading();
    OpenRestartPopup();
}

void SocketManager::StartSlowNetworkReconnectProcess() {
    {
        std::lock_guard lock(gameLock_);
        isSlowNetworkReconnect = true;
    }
    if (matchHost) matchHost->AllStopForBackground();
    GameSocketDestroy();
    ClearGameReceiveQueue();
    ClearIngameQueue();
    if (matchHost) matchHost->ClearAllBlockEvents();
    isRetryConnect = true;
    {
        std::lock_guard lock(gameLock_);
        isGameSocketConnected = false;
        isGameSocketLogin = false;
    }
    if (matchHost) matchHost->StopTimer();
    StartReconnectProcess(true);
    StartRoutine("SlowNetworkReconnectProcess", [this] { return SlowNetworkReconnectProcess(); });
}

Routine SocketManager::WaitGameSecondsWhile(float seconds, bool (SocketManager::*condition)() const, bool& held) {
    const float end = clock().time() + seconds;
    held = (this->*condition)();
    while (held && clock().time() < end) {
        co_await NextFrame();
        held = (this->*condition)();
    }
}

Routine SocketManager::SlowNetworkReconnectProcess() {
    ShowLoadingSpinner();
    // Ends silently as soon as the game link has connected again.
    bool held = false;
    co_await WaitGameSecondsWhile(SLOW_RECOVERY_TEXT_AFTER, &SocketManager::IsSlowNetworkReconnect, held);
    if (!held) co_return;
    SetLoadingNetworkText();
    co_await WaitGameSecondsWhile(SLOW_RECOVERY_LIMIT - SLOW_RECOVERY_TEXT_AFTER, &SocketManager::IsSlowNetworkReconnect,
                                  held);
    if (!held) co_return;
    HideLoading();
    OpenRestartPopup();
}

void SocketManager::StartRefreshDisconnectTimer() {
    StartRoutine("RefreshDisconnectTimerProcess", [this] { return RefreshDisconnectTimerProcess(); });
}

void SocketManager::StoptRefreshDisconnectTimer() { StopRoutine("RefreshDisconnectTimerProcess"); }

Routine SocketManager::RefreshDisconnectTimerProcess() {
    // Whenever the loading overlay is not showing, the watchdog ends at once and silently.
    bool held = false;
    co_await WaitGameSecondsWhile(REFRESH_WATCH_FIRST, &SocketManager::IsLoadingShowing, held);
    if (!held) co_return;
    ShowLoadingSpinner();
    SetLoadingNetworkText();
    co_await WaitGameSecondsWhile(REFRESH_WATCH_LIMIT, &SocketManager::IsLoadingShowing, held);
    if (!held) co_return;
    HideLoading();
    OpenRestartPopup();
    LockGameSocketReconnect();
}

void SocketManager::GameResumeFromBackground() {
    if (matchHost) {
        matchHost->RestoreReadyGameColorCount();
        matchHost->RestartBoardPlayback();
        matchHost->ContinueTimer();
    }
    HideLoading();
    if (matchHost) matchHost->SetStep_Inputting();
}

void SocketManager::StartGameResumeFromBackgroundProcess() {
    StartRoutine("GameResumeFromBackgroundProcess", [this] { return GameResumeFromBackgroundProcess(); });
}

Routine SocketManager::GameResumeFromBackgroundProcess() {
    co_await Platform::WaitForSecondsRealtime(gameResumeSec);
    if (matchHost) {
        matchHost->StopBlockBlindMotion();
        matchHost->RefreshBlocks();
    }
    GameResumeFromBackground();
    RequestActionDone(matchHost ? matchHost->GetSnapshot() : std::string());
}

void PingObject::PingChecking() {
    const float now = Platform::Clock::Get().realtimeSinceStartup();
    if (now <= _endTime) return;
    if (_check) {
        _check = false;
        if (_onCompleted) _onCompleted();
    } else {
        _check = true;
        _startTime = now;
        _endTime = now + _totalSec;
    }
}

}  // namespace Brindle
