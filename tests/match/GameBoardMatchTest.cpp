/*
 * Plays matches against the bot on the scene's board view, with a screen that logs calls as text.
 * StartSingleGame sets the match up through GamePlay, engine.Frame() advances it, and the tests
 * read the outcome from GamePlay, the GameBoard view and the core logic behind play->gameBoard.
 * One test plays to the result with queued pointer events; the fixture's tests stop at the first
 * input step and examine the board there. The match data is static, so it is cleared before and
 * after a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "RecordingScreen.h"
#include "board/Block.h"
#include "board/BoardGeometry.h"
#include "board/FieldObjects.h"
#include "board/GameBoard.h"
#include "data/GameData.h"
#include "match/GameBoardPort.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/MatchStartUp.h"
#include "match/MatchTutorial.h"
#include "match/SingleGame.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

using BrindleCore::BoardBlockData;
using Testing::RecordingScreen;

// Fixed answers picked by the range asked for, so the match set-up comes out the same on each run.
int Draw(int lo, int hi) {
    if (lo == 1 && hi == 9) return 6;  // the bot plays Hipporun
    if (lo == 1 && hi == 3) return 1;
    if (lo == 1000) return 2718;
    return 1;                          // the bot moves first
}

// A whole match on the scene's board view (null renderer): the local side swipes the board's first
// legal move with the pointer, the bot plays its own turns.
TEST(GameBoardMatch, AWholeBotGameOnTheBoardView) {
    Testing::TestEngine engine{1.0f / 30.0f};
    GamePlayData::ClearForTest();
    MatchTutorial::Install(nullptr);
    engine.CreateObject("FieldObjectManager")->AddComponent<FieldObjectManager>();
    auto* board = engine.Build("GameBoard", BuildGameBoard)->GetComponent<GameBoard>();
    auto* play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
    auto screen = std::make_shared<RecordingScreen>();
    play->uiGame->SetScreen(screen);
    engine.Frame();  // the controller finds the board and hides until a match starts
    ASSERT_NE(dynamic_cast<GameBoardPort*>(play->gameBoard.get()), nullptr);
    // The seed is fixed and the generator shared, so the functions made by the factory draw from
    // one repeatable sequence. The range leaves out hi: lo 0 and hi 5 give 0 to 4. hi must be
    // above lo, or the modulo divides by zero.
    auto gen = std::make_shared<std::mt19937>(5);
    board->finder.SetRandomFactory([gen] {
        return [gen](int lo, int hi) { return lo + static_cast<int>((*gen)() % static_cast<unsigned>(hi - lo)); };
    });

    StartSingleGame(*play, 4, 5, "BST_001", Draw);
    EXPECT_FALSE(play->IsIamBlue());

    auto& input = engine.input();
    int state = 0, from = 0, to = 0, boosters = 0;
    // Goes from board-local units to world units by the board's scale and position, then to pixels
    // at 128 a unit around (360, 640). World point (1, 2) becomes pixel (488, 896).
    auto screenOf = [&](int cell) {
        const auto pos = play->gameBoard->position();
        const auto scl = play->gameBoard->scale();
        const Platform::Vector2 centre = BoardGeometry::CellCentre(cell);
        const float wx = pos.x + scl.x * centre.x;
        const float wy = pos.y + scl.y * centre.y;
        return Platform::Vector2{wx * 128.0f + 360.0f, wy * 128.0f + 640.0f};
    };
    // The limit is simulated time: 900 seconds are 27000 frames of 1/30, so a stalled match ends
    // in the assertion below and not in an endless loop.
    for (float t = 0; t < 900 && screen->Count("Result") == 0; t += engine.frameTime()) {
        engine.Frame();
        // One swipe is spread over four passes: queue the press, queue the move, queue the lift,
        // then report the release. An event queued in one pass is there for the engine.Frame()
        // that opens the next, so the steps cannot be merged into one pass.
        switch (state) {
            case 0:
                if (play->IsMyTurn() && play->IsInputTouchPossible() && !play->uiGame->IsPauseTimer() &&
                    play->GetTurnEnergy(true) > 0 && board->IsTouchable() && !board->swappableBlockDatas.empty()) {
                    // Booster and shuffle come before a swipe. Their break leaves state at 0, so
                    // the whole condition is checked again after another frame, when the board may
                    // be busy or its legal moves different.
                    if (play->IsBoosterUsable()) {
                        play->uiGame->OnClickMyBooster();
                        ++boosters;
                        break;
                    }
                    if (!play->GetFirstSkill(0)) {
                        play->uiGame->OnClickSkillButton_My_1();  // the shuffle
                        break;
                    }
                    from = board->swappableBlockDatas.front().movingBlockIndex;
                    to = board->swappableBlockDatas.front().movingTargetIndex;
                    input.QueuePointerDown(screenOf(from));
                    state = 1;
                }
                break;
            case 1:
                play->TouchDown_MyTurn();
                input.QueuePointerMove(screenOf(to));
                state = 2;
                break;
            case 2:
                input.QueuePointerUp(screenOf(to));
                state = 3;
                break;
            default:
                play->TouchUp_MyTurn();
                state = 0;
                break;
        }
    }
    ASSERT_EQ(screen->Count("Result"), 1);
    // Eight entries are four turns a side, strictly alternating, with the bot (1) first as Draw
    // decided.
    EXPECT_EQ(screen->Only({"SetTurn"}), (std::vector<std::string>{"SetTurn 1", "SetTurn 0", "SetTurn 1", "SetTurn 0",
                                                                   "SetTurn 1", "SetTurn 0", "SetTurn 1", "SetTurn 0"}));
    EXPECT_GT(play->myScore, 0);
    EXPECT_GT(play->enemyScore, 0);
    const GameResult expected = play->myScore > play->enemyScore   ? GameResult::WIN
                                : play->myScore < play->enemyScore ? GameResult::LOSE
                                                                   : GameResult::DRAW;
    EXPECT_EQ(play->gameResult, expected);
    EXPECT_EQ(board->GetGameStep(), GameBoard::GAME_STEP::ENDING);
    // The local shuffle and booster were played through the board's entries.
    EXPECT_TRUE(play->GetFirstSkill(0));
    EXPECT_EQ(screen->Count("UseSkill 1 0"), 1);
    EXPECT_GT(boosters, 0);
    EXPECT_GT(screen->Count("UseMyBooster_Motion"), 0);
    // Every turn but a timed-out one spent both moves.
    EXPECT_GE(screen->Count("UseMove 0 0"), 4);
    EXPECT_GE(screen->Count("UseMove 1 0"), 4);

    GameData::matchPartnerType = 0;
    GamePlayData::ClearForTest();
    // The port is dropped while the engine still exists; the engine goes at the end of this scope.
    play->gameBoard.reset();
}


// A match on the scene's board view, up to the local side's first input.
class BoardViewMatch : public ::testing::Test {
protected:
    void SetUp() override {
        GamePlayData::ClearForTest();
        MatchTutorial::Install(nullptr);
        engine.CreateObject("FieldObjectManager")->AddComponent<FieldObjectManager>();
        board = engine.Build("GameBoard", BuildGameBoard)->GetComponent<GameBoard>();
        play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
        play->uiGame->SetScreen(std::make_shared<RecordingScreen>());
        engine.Frame();
    }
    void TearDown() override {
        // A test may have pointed the instance at one of its own locals, which must not stay
        // reachable for the next test.
        MatchStartUp::instance = nullptr;
        GameData::matchPartnerType = 0;
        GamePlayData::ClearForTest();
        play->gameBoard.reset();
    }
    void StartToInput() {
        // This is not part of SetUp because it can fail. A fatal assertion in a helper returns
        // from the helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        StartSingleGame(*play, 4, 5, "BST_001", Draw);
        auto ready = [&] { return play->IsFirstTurnStarted() && board->GetGameStep() == GameBoard::GAME_STEP::INPUTTING; };
        // At most 600 frames, which is 20 simulated seconds.
        for (int i = 0; i < 30 * 20 && !ready(); ++i) engine.Frame();
        ASSERT_TRUE(ready());
    }
    // The view's colour and the engine's colour come from separate block data, which lets a test
    // show that one changed without the other.
    BoardBlockData::BLOCK_COLOR ViewColor(int cell) const { return board->GetGameBlock(cell)->linkedBoardBlockData->blockColor; }
    BoardBlockData::BLOCK_COLOR EngineColor(int cell) const {
        return play->gameBoard->coreLogic()->boardBlockDatas[static_cast<std::size_t>(cell)]->blockColor;
    }

    Testing::TestEngine engine{1.0f / 30.0f};
    GameBoard* board = nullptr;
    GamePlay* play = nullptr;
};

struct StartUpStandIn : MatchStartUp {
    float CachedScreenAspectRatio() override { return 16.0f / 9.0f; }
    void CacheScreenAspectRatio(float) override {}
};

TEST_F(BoardViewMatch, TheStartBoardIsBalancedOnlyWhereTheStartUpObjectExists) {
    ASSERT_NO_FATAL_FAILURE(StartToInput());
    EXPECT_FALSE(play->gameBoard->coreLogic()->hooks().HasEssentialObject());  // a bare scene: the raw board
    // The same match is asked again after the instance is set, so the answer has to follow the
    // current instance and not one remembered from the start.
    StartUpStandIn startUp;
    MatchStartUp::instance = &startUp;
    EXPECT_TRUE(play->gameBoard->coreLogic()->hooks().HasEssentialObject());
}

TEST_F(BoardViewMatch, TheBlockBlindRunsAColourRoundTheRingOverSilverAndLeavesTheEngineAlone) {
    ASSERT_NO_FATAL_FAILURE(StartToInput());
    std::vector<BoardBlockData::BLOCK_COLOR> engineBefore;
    for (int cell = 0; cell < 49; ++cell) engineBefore.push_back(EngineColor(cell));
    // The 16 cells of the square one step in from the edge of the 7 by 7 board, in running order:
    // along row 1, up column 5, back along row 5 and down column 1.
    const std::vector<int> ring = {8, 9, 10, 11, 12, 19, 26, 33, 40, 39, 38, 37, 36, 29, 22, 15};
    using C = BoardBlockData::BLOCK_COLOR;
    // The ring's view colours after the given number of steps (one step at the start).
    auto ringAt = [&](int steps) {
        std::vector<C> out;
        // s cells already show the new colour c and the rest still show the one before it. Step 20
        // gives s = 4 and c = 2: four yellow cells, twelve red. Step 80 gives s = 0 and c = 1, a
        // ring all purple, from which the cycle repeats. Purple stands at both ends of the table
        // so that c - 1 needs no wrap.
        const int s = steps % 16, c = 1 + (steps / 16) % 5;
        const C colors[] = {C::PURPLE, C::RED, C::YELLOW, C::GREEN, C::BLUE, C::PURPLE};
        for (int k = 0; k < 16; ++k) out.push_back(colors[k < s ? c : c - 1]);
        return out;
    };
    auto ringNow = [&] {
        std::vector<C> out;
        for (int cell : ring) out.push_back(ViewColor(cell));
        return out;
    };

    board->SetStep_Waiting();      // a refreshed match waits for the server to resume play
    engine.SetFrameTime(0.0625f);  // one step of the blind a frame
    // The first step is taken inside this call: red is expected below before a frame has run.
    play->StartBlockBlindMotion();
    EXPECT_EQ(GamePlayData::readyGameColorCount, 6);
    for (int cell = 0; cell < 49; ++cell)
        if (std::find(ring.begin(), ring.end(), cell) == ring.end()) {
            EXPECT_EQ(ViewColor(cell), C::SILVER) << cell;
        }
    EXPECT_EQ(ringNow(), ringAt(1));  // red has reached the first cell
    for (int steps = 2; steps <= 100; ++steps) {  // five colours round, and into the sixth round
        engine.Frame();
        ASSERT_EQ(ringNow(), ringAt(steps)) << steps;
    }
    for (int cell = 0; cell < 49; ++cell) EXPECT_EQ(EngineColor(cell), engineBefore[static_cast<std::size_t>(cell)]) << cell;

    play->StopBlockBlindMotion();
    const auto stopped = ringNow();
    // Five frames would move the ring five steps if the motion were still running.
    engine.RunFrames(5);
    EXPECT_EQ(ringNow(), stopped);
    // The refresh brings the engine's colours back into the view, which undoes both the silver and
    // the ring.
    ASSERT_TRUE(play->gameBoard->RefreshBlocks(nullptr));
    for (int cell = 0; cell < 49; ++cell) EXPECT_EQ(ViewColor(cell), EngineColor(cell)) << cell;
}

}  // namespace
}  // namespace Brindle
