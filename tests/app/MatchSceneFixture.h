#pragma once
// The client's game scene as `brindle --offline` builds it (the board, the match controller, the
// in-game display, the sound manager and the shipped tables), on the virtual clock: its own match
// against the bot starts with the scene, and a test may start another through the entry points the
// scene itself uses.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "board/Block.h"
#include "board/BoardGeometry.h"
#include "board/GameBoard.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/TextDataManager.h"
#include "main/GameScene.h"
#include "match/GameAI.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/InGameWidgets.h"
#include "match/SingleGame.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "StartUpFixture.h"
#include "support/TestEngine.h"

namespace Brindle::MatchSceneTesting {

class MatchScene : public ::testing::Test {
protected:
    Testing::TestEngine engine{1.0f / 60.0f};
    std::ostringstream lines;
    std::shared_ptr<Client::MatchReport> report = std::make_shared<Client::MatchReport>(lines);

    void SetUp() override {
        StartUpTesting::ResetProcessState();
        GamePlayData::ClearForTest();
        Platform::Random::InitState(7);
        Client::RegisterGameScene(engine, {report, false, true});
        engine.LoadScene(Client::GAME_SCENE);
        engine.Frame();
    }

    void TearDown() override {
        GameAI::GetInstance().isStopAI = false;
        GameData::ResetMemoryState();
        GameData::matchPartnerType = 0;
        GamePlayData::ClearForTest();
        TextDataManager::ClearAll();
        Platform::Log::SetEcho(true);
    }

    static GamePlay& play() { return *GamePlay::instance; }
    static GameBoard& board() { return *GameBoard::instance; }
    static InGameWidgets& widgets() { return dynamic_cast<InGameWidgets&>(play().screen()); }

    // Frames until the condition holds, for at most the given virtual time; whether it held.
    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        const float end = engine.clock().time() + seconds;
        while (!condition()) {
            if (engine.clock().time() > end) return false;
            engine.Frame();
        }
        return true;
    }

    // The scene's next match, as its result screen's OK starts one: the local side moves first when
    // asked to, the bot is the first of the dummy-friend table.
    void StartAnotherMatch(bool iMoveFirst) {
        play().GameClose();
        StartSingleGame(play(), 4, 5, "BST_001", [iMoveFirst](int lo, int hi) { return iMoveFirst || hi - lo != 2 ? lo : lo + 1; });
    }

    // Where a cell's centre lies on the screen, under the controller's camera.
    Platform::Vector2 CellScreen(int cell) {
        const MatchBoard& b = *play().gameBoard;
        const auto pos = b.position();
        const auto scale = b.scale();
        const Platform::Vector2 world{
            pos.x + scale.x * (b.blockStartX() + b.blockDx() * static_cast<float>(BoardGeometry::Column(cell))),
            pos.y + scale.y * (b.blockStartY() + b.blockDy() * static_cast<float>(BoardGeometry::Row(cell)))};
        return play().cam.WorldToScreen(world, static_cast<float>(engine.screen().width()),
                                        static_cast<float>(engine.screen().height()));
    }
    // The player's finger: a swipe from one cell onto its neighbour, a tap on a cell.
    void Swipe(int from, int to) { engine.Drag(CellScreen(from), CellScreen(to), 3); }
    void TapCell(int cell) { engine.Tap(CellScreen(cell)); }

    static bool BoardIdle() { return board().GetGameStep() == GameBoard::GAME_STEP::INPUTTING && !board().nowBlockEvent; }

    // The local side's turn with the board idle, the banner gone and the clock running.
    bool RunIntoMyTurn(float seconds = 30) {
        return RunUntil(
            [] {
                GamePlay* p = GamePlay::instance;
                return p && p->IsFirstTurnStarted() && p->GetRound() > 0 && p->IsMyTurn() && p->IsInputTouchPossible() &&
                       !p->uiGame->IsPauseTimer() && p->gameBoard && p->gameBoard->IsTouchable();
            },
            seconds);
    }
};

}  // namespace Brindle::MatchSceneTesting
