#pragma once
// The socket manager against the loopback game server, over real sockets: a game scene with the
// system dialog and loading overlay, a recording match host and message handler, and a frame
// driver that steps the virtual clock and waits, with a bound in real time, for what the I/O
// thread still owes (a connect's outcome, a heartbeat's answer). No test sleeps a fixed time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "net/protocol/Messages.h"
#include "net/socket/SocketManager.h"
#include "net/web/GameServerRecord.h"
#include "peer/GamePeer.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "support/TestEngine.h"
#include "support/WaitReal.h"
#include "ui/SystemPopupManager.h"
#include "ui/UISystemLoading.h"
#include "ui/UISystemPopup.h"
#include "ui/UiTemplates.h"

namespace Brindle::SocketTesting {

using Protocol::MessageId;

// The match controller, board, tutorial, matchmaking screen and web login, as the manager sees them.
class RecordingHost : public SocketMatchHost {
public:
    bool tutorialManager = true, tutorialing = false, matchController = true, gamePlay = false;
    bool firstTurnStarted = false, resultShowing = false, matchLoadingOpen = false;
    std::string userId = "7";
    std::string snapshot = "SNAPSHOT";
    bool iAmBlue = true;
    long long actionTime = 0;
    std::vector<std::string> calls;

    bool HasTutorialManager() const override { return tutorialManager; }
    bool IsTutorialing() const override { return tutorialing; }
    bool HasMatchController() const override { return matchController; }
    bool IsGamePlay() const override { return gamePlay; }
    bool IsFirstTurnStarted() const override { return firstTurnStarted; }
    bool IsIamBlue() const override { return iAmBlue; }
    long long CreateSnapshotActionTime() override {
        calls.push_back("CreateSnapshotActionTime");
        return actionTime;
    }
    void AllStopForBackground() override { calls.push_back("AllStopForBackground"); }
    void ClearAllBlockEvents() override { calls.push_back("ClearAllBlockEvents"); }
    void StopBlockBlindMotion() override { calls.push_back("StopBlockBlindMotion"); }
    void NetworkTroubleGameLose() override { calls.push_back("NetworkTroubleGameLose"); }
    void SetActionDone(bool done) override { calls.push_back(done ? "SetActionDone(true)" : "SetActionDone(false)"); }
    void StopTimer() override { calls.push_back("StopTimer"); }
    void ContinueTimer() override { calls.push_back("ContinueTimer"); }
    bool IsResultShowing() const override { return resultShowing; }
    void RestoreReadyGameColorCount() override { calls.push_back("RestoreReadyGameColorCount"); }
    void RestartBoardPlayback() override { calls.push_back("RestartBoardPlayback"); }
    void SetStep_Inputting() override { calls.push_back("SetStep_Inputting"); }
    void RefreshBlocks() override { calls.push_back("RefreshBlocks"); }
    std::string GetSnapshot() const override { return snapshot; }
    bool IsMatchLoadingOpen() const override { return matchLoadingOpen; }
    void HideMatchLoading() override {
        matchLoadingOpen = false;
        calls.push_back("HideMatchLoading");
    }
    std::string UserId() const override { return userId; }

    std::size_t CountOf(const std::string& call) const {
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
    }
};

// Every dispatched message and link event, in order, as "<what> <main field>".
class RecordingHandler : public GamePacketHandler {
public:
    std::vector<std::string> calls;
    std::function<void()> onRefresh;  // runs inside OnRefreshGameData

    void OnStartMatch(const Protocol::GS2C_START_MATCH&) override { calls.push_back("StartMatch"); }
    void OnEnterGame(const Protocol::GS2C_ENTER_GAME& m) override {
        calls.push_back("EnterGame " + std::to_string(m.GameSeed()));
    }
    void OnGameStart(const Protocol::GS2C_GAME_START& m) override {
        calls.push_back(std::string("GameStart ") + (m.IsFirstTurn() ? "first" : "second"));
    }
    void OnRefreshGameData(const Protocol::GS2C_REFRESH_GAMEDATA& m) override {
        calls.push_back("RefreshGameData " + std::to_string(m.GameRound()));
        if (onRefresh) onRefresh();
    }
    void OnReconnectGameData(const Protocol::GS2C_RECONNECT_GAMEDATA& m) override {
        calls.push_back("ReconnectGameData " + std::to_string(m.GameRound()));
    }
    void OnEmotion(const Protocol::GS2C_EMOTION& m) override { calls.push_back("Emotion " + std::to_string(m.Emotion())); }
    void OnGameServerError(const Protocol::GS2C_ERROR& m) override {
        calls.push_back("Error " + ResultName(m.Reason()));
    }
    void OnAlert(const Protocol::GS2C_ALERT& m) override { calls.push_back("Alert " + ResultName(m.Reason())); }
    void OnStartTurn(const Protocol::GS2C_START_TURN& m) override {
        calls.push_back("StartTurn " + std::to_string(m.GameRound()));
    }
    void OnTimeOut() override { calls.push_back("TimeOut"); }
    void OnActionDone() override { calls.push_back("ActionDone"); }
    void OnPlayAction(const Protocol::GS2C_PLAY_ACTION& m) override {
        calls.push_back("PlayAction " + std::to_string(m.Value()));
    }
    void OnGameResult(const Protocol::GS2C_GAME_RESULT& m) override {
        calls.push_back("GameResult " + (m.Result() ? m.Result()->str() : std::string()));
    }
    void OnGameLinkConnected() override { calls.push_back("Connected"); }
    void OnGameLinkDisconnected() override { calls.push_back("DisConnected"); }
    void OnGameLinkException(int number) override { calls.push_back("Exception " + std::to_string(number)); }
};

using Testing::WaitReal;

// Times are checked to within a few frames (60 per second) and fixed steps (50 per second).
inline constexpr float kTick = 0.15f;
inline constexpr std::int64_t kUser = 7;
inline constexpr const char* kGameKey = "game-key-of-7";
inline constexpr const char* kDisconnectText = "Disconnected from the server";
inline constexpr const char* kNetworkText = "Network trouble";

class SocketFixture : public ::testing::Test {
protected:
    Testing::TestEngine engine;
    Testing::GamePeer peer;
    SocketManager* manager = nullptr;
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    bool peerAnswersHeartbeats = true;

    void SetUp() override {
        Platform::Log::SetEcho(false);
        Platform::Log::Clear();
        TextDataManager::ClearAll();
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);  // English
        ASSERT_TRUE(TextDataManager::PatchSystemText(
            std::string(R"({"name":["ID","en"],"TEXT_COMMON_OK":["TEXT_COMMON_OK","OK"],)") +
            R"("TEXT_LOADING_NETWORK_DISCONNECT":["TEXT_LOADING_NETWORK_DISCONNECT",")" + kNetworkText + R"("]})"));
        ASSERT_TRUE(TextDataManager::PatchText(
            std::string(R"({"name":["ID","en"],"TEXT_SOCKET_ERROR_DISCONNECT":["TEXT_SOCKET_ERROR_DISCONNECT",")") +
            kDisconnectText + R"("],"TEXT_LOADING_NETWORK_DISCONNECT":["TEXT_LOADING_NETWORK_DISCONNECT",")" +
            kNetworkText + R"("]})"));
        RegisterUiTemplates();
        Platform::GameObject* essential = engine.CreateObject("EssentialObject");
        engine.DontDestroyOnLoad(essential);
        essential->AddComponent<Platform::SceneManager>();
        engine.RegisterScene(Platform::SceneManager::TITLE, [](Platform::Engine& e) { e.CreateObject("Title"); });
        engine.RegisterScene(Platform::SceneManager::GAME_PLAY, [this](Platform::Engine& e) {
            e.Instantiate(SystemPopupManager::RESOURCE_PATH);
            auto* m = e.CreateObject("SocketManager")->AddComponent<SocketManager>();
            m->matchHost = host;
            m->gamePacketHandler = handler;
        });
        engine.LoadScene(Platform::SceneManager::GAME_PLAY);
        engine.RunFrames(2);
        manager = SocketManager::instance;
        ASSERT_NE(manager, nullptr);

        const int port = peer.Start();
        peer.SetUserKey(kUser, kGameKey);
        GameServerRecord::gameSvrAddr = Testing::FramedServer::host();
        GameServerRecord::gameSvrPort = port;
        GameServerRecord::gameSvrKey = kGameKey;
    }

    void TearDown() override {
        peer.Stop();
        TextDataManager::ClearAll();
        GameServerRecord::Clear();
        Platform::Log::SetEcho(true);
    }

    float Now() { return engine.clock().realtimeSinceStartup(); }
    float GameTime() { return engine.clock().time(); }
    UISystemPopup& popup() const { return *UISystemPopup::instance; }
    UISystemLoading& overlay() const { return *UISystemLoading::instance; }
    bool PopupShowing() const { return popup().gameObject().activeSelf(); }
    std::string PopupText() const { return PopupShowing() ? popup().txtDesc->PlainText() : std::string("(none)"); }
    std::string OverlayText() const { return overlay().txtInfo->PlainText(); }
    void SetReachable(bool on) {
        engine.device().SetReachability(on ? Platform::Reachability::ReachableViaLocalAreaNetwork
                                           : Platform::Reachability::NotReachable);
    }
    void SetPeerAnswersHeartbeats(bool on) {
        peerAnswersHeartbeats = on;
        peer.SetAnswerHeartbeats(on);
    }

    // The I/O thread owes no connect's outcome to the manager(s) of the test.
    virtual bool LinksSettled() const { return !manager->IsGameLinkConnecting() && !manager->IsCommLinkConnecting(); }

    // One frame; then what the I/O thread owes for it: the outcome of a connect, the answer to a
    // heartbeat sent in this frame (when the peer answers them).
    void Step() {
        const float lastBeat = manager->lastHeartBeatTime;
        engine.Frame();
        ASSERT_TRUE(WaitReal([&] { return LinksSettled(); }));
        if (peerAnswersHeartbeats && manager->lastHeartBeatTime != lastBeat && manager->IsConnected()) {
            // Unless the link is lost meanwhile (a close from the peer may be on its way).
            ASSERT_TRUE(WaitReal([&] { return manager->IsReceivedHeartBeat() || !manager->IsGameSocketConnected(); }));
        }
    }
    // Frames until the real-time clock has moved the given seconds.
    void RunFor(float seconds) {
        const float end = Now() + seconds;
        while (Now() < end - 1e-4f) Step();
    }
    // Frames until pred holds, at most maxSeconds of virtual time; the time it held, or -1.
    float RunUntil(const std::function<bool()>& pred, float maxSeconds = 5) {
        const float end = Now() + maxSeconds;
        while (!pred()) {
            if (Now() > end) return -1;
            Step();
        }
        return Now();
    }

    // Connects the game link and logs in as kUser; returns when the start-match message was
    // dispatched (the heartbeat runs from here).
    void LogIn() {
        const std::size_t logins = peer.LoginLinks(kUser);
        manager->Init();
        manager->SocketConnect();
        ASSERT_GE(RunUntil([&] { return manager->IsGameSocketConnected() && manager->GameReceiveCount() == 0; }), 0);
        ASSERT_TRUE(peer.WaitFor([&] { return peer.LoginLinks(kUser) == logins + 1; }));
        AwaitLogin();
    }
    // After the login or reconnect message went out: until the answer has been dispatched.
    void AwaitLogin() {
        ASSERT_TRUE(WaitReal([&] { return manager->GameReceiveCount() > 0 || manager->IsGameSocketLogin(); }));
        ASSERT_GE(RunUntil([&] { return manager->IsGameSocketLogin(); }), 0);
    }

    // The peer closes the client's link; returns once the client has seen it.
    void PeerClosesLink() {
        peer.CloseLinkOf(kUser);
        ASSERT_TRUE(WaitReal([&] { return !manager->IsGameSocketConnected(); }));
    }

    // Sends from the peer and waits until the client has queued the given number of game items.
    void ServerSends(MessageId id, Testing::Bytes body, std::size_t queuedAfter) {
        peer.SendTo(kUser, id, std::move(body));
        ASSERT_TRUE(WaitReal([&] { return manager->GameReceiveCount() >= queuedAfter; }));
    }
};

template <class T>
Testing::Bytes Pack(const T& object) {
    return Testing::GamePeer::Pack(object);
}

}  // namespace Brindle::SocketTesting
