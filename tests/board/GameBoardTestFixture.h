#pragma once
// A game scene with a board built by its own builder, recording links in place of the match
// controller, the in-game screens, the input layer and the tutorial, and the view invariant.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BoardTestFixture.h"
#include "BoardViewCheck.h"
#include "board/Block.h"
#include "board/GameBoard.h"
#include "board/GameBoardLinks.h"
#include "platform/engine/Log.h"
#include "rules/GameModeData.h"

namespace Brindle::BoardTests {

// Records the calls the board makes, in order, as short texts.
struct RecordingLinks : GameBoardLinks {
    std::vector<std::string> calls;
    std::vector<std::string> snapshots;  // of OnInputting
    std::vector<int> complements;
    std::vector<std::pair<int, int>> multiples;  // UpdateScoreMultple
    int myMultiple = 0, enemyMultiple = 0;
    int usedMoves = 0, pauses = 0, removeReports = 0, combos = 0, nextTutorials = 0;
    int touchX = -2, touchY = -2;
    std::string direction = "unset";
    bool multiPlay = false;
    bool tutorialing = false;
    int tutorialStep = 0;
    BLOCK_COLOR nowColor = BLOCK_COLOR::BLUE;

    BLOCK_COLOR GetNowPlayerColor() const override { return nowColor; }
    bool IsMultiPlay() const override { return multiPlay; }
    void AddMultiple(bool isMine) override { ++(isMine ? myMultiple : enemyMultiple); }
    void RefreshStartTurnData() override { calls.push_back("RefreshStartTurnData"); }
    void OnInputting(const std::string& snapshot) override {
        calls.push_back("OnInputting");
        snapshots.push_back(snapshot);
    }
    void TutorialScore() override { calls.push_back("TutorialScore"); }
    void OnUseOneMove() override { ++usedMoves; }
    void OnStartBlockRemove(const EventDataList&) override { ++removeReports; }
    void OnCombo(const std::vector<BrindleCore::Coord2>&) override { ++combos; }
    void PauseTimer() override { ++pauses; }
    void StartComplement(int n) override {
        calls.push_back("StartComplement");
        complements.push_back(n);
    }
    void SyncScore(bool) override { calls.push_back("SyncScore"); }
    void UpdateScoreMultple(int my, int enemy) override { multiples.emplace_back(my, enemy); }
    std::string GetText(std::string_view id) const override { return id == "UI_GAME_SCORE_COMBO" ? "{0} Combo" : ""; }
    void PlayBgm(std::string_view name) override { calls.push_back("PlayBgm " + std::string(name)); }
    void SetTutorialTouchCell(int x, int y) override {
        touchX = x;
        touchY = y;
    }
    void SetTutorialDirection(std::string_view d) override { direction = d; }
    bool IsTutorialing() const override { return tutorialing; }
    bool IsTutorialStep(int step) const override { return step == tutorialStep; }
    void NextTutorial() override { ++nextTutorials; }

    int Count(std::string_view call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

inline BrindleCore::GameModeData Mode(BrindleCore::GameModeData::OptionTable options = {}) {
    options.insert(options.begin(), {"BLOCK", "5"});
    return BrindleCore::GameModeData(options);
}

// Links is the test's recording links (a RecordingLinks with more to record or answer).
template <class Links>
class BoardSceneWith : public ::testing::Test {
protected:
    Testing::TestEngine engine;
    std::shared_ptr<RecordingHooks> hooks = std::make_shared<RecordingHooks>();
    std::shared_ptr<Links> links = std::make_shared<Links>();
    GameBoard* board = nullptr;

    void SetUp() override {
        BoardViewHooks::Set(hooks);
        Block::mainBlockColor = BLOCK_COLOR::BLUE;
        Block::globalMovingEndTime = 0;
        engine.CreateObject("FieldObjectManager")->AddComponent<FieldObjectManager>();
        board = engine.Build("GameBoard", BuildGameBoard)->GetComponent<GameBoard>();
        board->SetLinks(links);
        board->Init();
    }
    void TearDown() override { BoardViewHooks::Set(nullptr); }

    template <class P>
    bool RunUntil(P done, float limit = 10) {
        const float start = GameBoard::time;
        while (!done()) {
            if (GameBoard::time - start > limit) return false;
            engine.Frame();
        }
        return true;
    }

    // Starts a match and runs its opening to the end.
    void Start(const BrindleCore::GameModeData& mode, int seed) {
        hooks->mode.emplace(mode);
        ASSERT_TRUE(board->StartGame(mode, seed, ""));
        ASSERT_TRUE(RunUntil([&] { return board->IsBoardReady(); }));
        engine.RunFor(1.0f);  // the opening's growth and bounces end
    }

    // Runs until the board has reported the end of the action that is playing.
    bool PlayToIdle(float limit = 30) {
        const int before = links->Count("OnInputting");
        return RunUntil([&] { return links->Count("OnInputting") > before; }, limit) &&
               board->GetGameStep() == GameBoard::GAME_STEP::INPUTTING;
    }

    GameEffectManager* effects() const { return board->effectManager.get(); }
    BrindleCore::BoardBlockData& Cell(int i) { return *board->coreLogic->boardBlockDatas[static_cast<std::size_t>(i)]; }

    // Every cell's seated view is active, sits on its seat and shows the engine's cell.
    ::testing::AssertionResult ViewsMatchEngine() { return ViewsShowTheEngine(*board); }
};

using GameBoardScene = BoardSceneWith<RecordingLinks>;

// The scene with the log's echo off, for tests that play many shows.
template <class Links>
class QuietSceneWith : public BoardSceneWith<Links> {
protected:
    void SetUp() override {
        BoardSceneWith<Links>::SetUp();
        Platform::Log::SetEcho(false);
    }
    void TearDown() override {
        Platform::Log::SetEcho(true);
        BoardSceneWith<Links>::TearDown();
    }
};

}  // namespace Brindle::BoardTests
