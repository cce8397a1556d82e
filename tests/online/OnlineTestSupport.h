#pragma once
// The client's online game scene (the one brindle --online runs) on the virtual clock, against the
// loopback web and game stand-ins over real sockets and real HTTP, its local side played by the
// finder: a guest login, the game server from the web stand-in, the match, the end-of-match report. Frames
// are kept in step with the servers: after each frame the driver waits, with a bound in real time,
// until the stand-ins have taken what the client sent and the client has taken what they wrote
// back, so the client's clock never runs ahead of an answer in flight. No test sleeps a fixed time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/services/OrvaneProjectSettings.h"
#include "base/Numbers.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "main/GameScene.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/InGameWidgets.h"
#include "match/UIGameOption.h"

#include "net/socket/SocketManager.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerConnector.h"
#include "net/web/WebServerLinks.h"
#include "peer/GamePeer.h"
#include "peer/WebPeer.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"
#include "support/Wait.h"
#include "ui/UISystemPopup.h"

namespace Brindle::OnlineTesting {

using Protocol::MessageId;

using Testing::WaitReal;

class OnlineFixture : public ::testing::Test {
protected:
    Testing::TestEngine engine;
    Testing::WebPeer web;
    Testing::GamePeer game;
    std::ostringstream out;
    std::shared_ptr<Client::MatchReport> report = std::make_shared<Client::MatchReport>(out, "opponent");
    bool matchEnded = false;
    GameResult endedWith = GameResult::NONE;
    std::string failure;

    void SetUp() override {
        Platform::Log::SetEcho(false);
        Platform::Log::Clear();
        GameData::ResetMemoryState();
        GameOptions::ResetMemoryState();
        GamePlayData::ClearForTest();
        TextDataManager::ClearAll();
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);  // English: the shipped texts
        web.Start();
        game.Start();
        game.SetBuiltInOpponent(true);
        game.ServeThrough(web);
        OrvaneProjectSettings::SetStartServerURL_Real(web.StartUrl());  // the game logs go beside it

        Client::GameSceneOptions scene;
        scene.report = report;
        scene.autoPlayLocalSide = true;
        scene.pinnedDraws = true;
        scene.online = true;
        scene.onMatchEnded = [this](GameResult r) {
            matchEnded = true;
            endedWith = r;
        };
        scene.onOnlineFailed = [this](const std::string& why) { failure = why; };
        Client::RegisterGameScene(engine, std::move(scene));
    }

    void TearDown() override {
        game.Stop();
        web.Stop();
        OrvaneProjectSettings::Unload();
        GameData::ResetMemoryState();
        GamePlayData::ClearForTest();
        TextDataManager::ClearAll();
        Platform::Log::SetEcho(true);
    }

    // Builds the scene; the session logs in and searches from its first frame.
    void Open() { engine.LoadScene(Client::GAME_SCENE); }

    SocketManager& manager() const { return *SocketManager::instance; }
    GamePlay& play() const { return *GamePlay::instance; }
    std::int64_t user() const {
        return WebServer::instance ? Base::TryParseInteger<std::int64_t>(WebServer::instance->userID(), Base::kExactNumber).value_or(0)
                                   : 0;
    }
    std::string LocalBoard() const {
        auto* engineOfBoard = play().gameBoard ? play().gameBoard->coreLogic() : nullptr;
        return engineOfBoard ? engineOfBoard->GetSnapshot() : std::string();
    }
    std::string PopupText() const {
        auto* popup = UISystemPopup::instance;
        return popup && popup->gameObject().activeSelf() ? popup->txtDesc->PlainText() : std::string();
    }

    // One frame, then what the stand-ins and the client owe each other for it.
    void Step() {
        const std::size_t sentBefore = SocketManager::instance ? manager().GameFramesSent() : 0;
        engine.Frame();
        // A web request is answered in real time and taken in a later frame: the clock waits a little
        // for it rather than running through the request's time-out.
        if (auto* connector = WebServerConnector::instance; connector && connector->GetRequestListCount() > 0) {
            const std::size_t served = web.Requests().size();
            WaitReal([&] { return web.Requests().size() > served; }, std::chrono::milliseconds(20));
        }
        if (!SocketManager::instance) return;
        const std::int64_t id = user();
        const std::size_t sent = manager().GameFramesSent() - sentBefore;
        // Frames on their way when a link closes are lost with it: the waits for them end with the
        // link (else each such frame would hold the clock for the wait's whole bound).
        const std::size_t links = game.LoginLinks(id);
        auto lost = [&] { return !manager().IsGameSocketConnected() || game.LoginLinks(id) != links; };
        if (sent > 0) WaitReal([&] { return game.FramesOf(id).received >= peerReceived_ + sent || lost(); });
        WaitReal([&] { return game.AllSendsWritten(); });
        const std::size_t written = game.FramesOf(id).written - peerWritten_;
        WaitReal([&] { return manager().GameFramesReceived() - clientReceived_ >= written || lost(); });
        peerReceived_ = game.FramesOf(id).received;
        peerWritten_ = game.FramesOf(id).written;
        clientReceived_ = manager().GameFramesReceived();
    }
    // Frames (each with what the stand-ins and the client owe each other) until pred holds, at most
    // the given game time (support/Wait.h).
    Testing::Waited RunUntil(const std::function<bool()>& pred, const Testing::Within& within) {
        return Testing::StepUntil([this] { Step(); }, [this] { return static_cast<double>(engine.clock().time()); }, pred,
                                  within);
    }
    // Logged in, matched and playing (the first turn handed out).
    bool RunIntoMatch() {
        // Matchmaking is the client waiting on the game stand-in's threads: at a device's pace, so that
        // the client's own time-outs cannot run out before a loaded machine has answered.
        return RunUntil([&] { return GamePlay::instance && play().IsGamePlay() && play().GetRound() >= 1; },
                        Testing::Within::RealTime(std::chrono::seconds(60), "the match's first round"));
    }
    // To the end of the run: the result screen's OK pressed and the match's link closed.
    bool RunToTheEnd() { return RunUntil([&] { return matchEnded || !failure.empty(); }, 15 * 60); }

    InGameWidgets& widgets() const { return dynamic_cast<InGameWidgets&>(play().screen()); }
    // In play, the opening over, and (when asked) the player's turn with the board taking input.
    bool RunIntoPlay(bool myTurn) {
        return RunUntil([&] {
            return play().IsFirstTurnStarted() && !widgets().IsOpeningShowing() && play().IsGamePlay() &&
                   (!myTurn || (play().IsMyTurn() && play().IsInputTouchPossible() && !play().uiGame->IsPauseTimer()));
        }, 60);
    }
    void Tap(const Platform::GameObject& target) {
        engine.TapOn(target);
        Step();
    }
    // The player's own hand from here on: the finder plays no more (it would move while a dialog opens).
    void TakeTheHand() {
        Platform::GameObject* touch = engine.Find("BoardTouch");
        ASSERT_NE(touch, nullptr);
        touch->GetComponent<Client::LocalAutoPlayer>()->SetEnabled(false);
    }
    // On the player's turn: the option menu's leave, confirmed in its dialog; the surrender goes out.
    void Surrender() {
        TakeTheHand();
        ASSERT_TRUE(RunUntil([&] { return play().IsMyTurn() && game.MatchOf(user()).gameRound >= 1; }, 60)) << out.str();
        ASSERT_TRUE(RunIntoPlay(true)) << out.str();
        UIGameOption& option = *widgets().uiGameOption;
        Tap(widgets().btnOption->gameObject());
        ASSERT_TRUE(option.IsOpen());
        Tap(option.btnLeaveGame->gameObject());
        UISystemPopup* dialog = UISystemPopup::instance;
        ASSERT_TRUE(dialog && dialog->gameObject().activeSelf());
        RunUntil([] { return false; }, 0.5f);  // the dialog's opening
        Tap(dialog->btnOK->gameObject());
        ASSERT_TRUE(WaitReal([&] { return game.Count(MessageId::C2GS_SurrenderGame) == 1; })) << out.str();
    }

private:
    std::size_t peerReceived_ = 0, peerWritten_ = 0, clientReceived_ = 0;
};

}  // namespace Brindle::OnlineTesting
