/*
 * Follows a board from its pool of views through the opening, a restart in mid-action and the
 * result sweep, on simulated frames. Views move between a ready pool and the set in use, and their
 * total has to stay the same across matches. StartGame only begins the opening; playback takes
 * over once the views are seated, so tests wait for a condition or let frames pass before they
 * look at the result. One short test covers the sound queue, which drops repeats within a frame.
 */
#include "GameBoardTestFixture.h"

namespace Brindle::BoardTests {
namespace {

using STEP = GameBoard::GAME_STEP;

class GameBoardLifecycle : public GameBoardScene {};

TEST_F(GameBoardLifecycle, InitFillsThePoolAndEmptiesTheCells) {
    ASSERT_EQ(board->blocks_ready.size(), 147u);
    EXPECT_TRUE(board->blocks.empty());
    for (std::size_t i = 0; i < board->blocks_ready.size(); ++i) {
        const Block* v = board->blocks_ready[i].get();
        ASSERT_NE(v, nullptr);
        EXPECT_FALSE(v->gameObject().activeSelf());
        EXPECT_EQ(v->gameObject().name(), "Block_" + std::to_string(i + 1));
    }
    for (int i = 0; i < 49; ++i) {
        ASSERT_NE(board->GetBoardBlockData(i), nullptr);
        EXPECT_TRUE(board->GetBoardBlockData(i)->IsEmpty());
        EXPECT_EQ(board->GetBoardBlockData(i)->boardIndex, i);
    }
    EXPECT_EQ(board->GetBoardBlockData(-1), nullptr);
    EXPECT_EQ(board->GetBoardBlockData(49), nullptr);
}

TEST_F(GameBoardLifecycle, StartGameSetsTheTutorialTouchCell) {
    struct Case {
        int step, x, y;
        const char* direction;
    };
    // The touch cell is not reset between cases, so the case that must leave 99 in place has to
    // come first; after the others it would read -1.
    for (const Case& c : {Case{TutorialStep::STEP_1_LOBBY, 99, 99, "unset"}, Case{0, -1, -1, ""}, Case{2, -1, -1, ""}}) {
        SCOPED_TRACE(c.step);
        links->tutorialStep = c.step;
        links->direction = "unset";
        ASSERT_TRUE(board->StartGame(Mode(), 1, ""));
        EXPECT_EQ(links->touchX, c.x);
        EXPECT_EQ(links->touchY, c.y);
        EXPECT_EQ(links->direction, c.direction);
    }
}

TEST_F(GameBoardLifecycle, OpeningSeatsTheBoardThenStartsPlayback) {
    const float start = GameBoard::time;
    ASSERT_TRUE(board->StartGame(Mode(), 9, ""));
    EXPECT_EQ(board->GetGameStep(), STEP::INPUTTING);
    EXPECT_TRUE(board->isGameStarted);
    EXPECT_FALSE(board->IsTouchable());
    // A move entered before the opening has made the board waits for it, and is then played.
    EXPECT_FALSE(board->SwapUp(10));
    // The false from SwapUp does not mean the move is lost: it is kept aside, and neither the step
    // nor the engine's log shows it yet.
    EXPECT_EQ(board->GetGameStep(), STEP::INPUTTING);
    EXPECT_TRUE(board->coreLogic->blockEvents.empty());

    ASSERT_TRUE(RunUntil([&] { return board->gameBlocks.size() == 49; }));
    EXPECT_EQ(board->GetGameBlock(8)->scale(), 0);
    ASSERT_TRUE(RunUntil([&] { return board->IsRoutineRunning("GameProcess"); }));
    const float took = GameBoard::time - start;
    // The class-wide clock is a float that never resets: after earlier tests in this process its
    // steps carry rounding, so allow half a frame below.
    EXPECT_GE(took, 0.55f - 0.5f / 60);
    EXPECT_LE(took, 0.55f + 4.0f / 60);
    // The snake: even rows left to right, odd rows right to left, 0.06 s per step.
    EXPECT_FLOAT_EQ(board->GetGameBlock(8)->openingDelay, 0.30f);
    // Each row counts from zero. Cell 8, column 1 of odd row 1, is five steps from the right end,
    // 5 * 0.06 = 0.30; cell 13 is that end and starts at once.
    EXPECT_FLOAT_EQ(board->GetGameBlock(1)->openingDelay, 0.06f);
    EXPECT_FLOAT_EQ(board->GetGameBlock(13)->openingDelay, 0.0f);
    EXPECT_EQ(hooks->PlayedCount("ingame_startblock"), 1);
    EXPECT_EQ(links->Count("PlayBgm bgm_ingame"), 1);
    // The waiting move is played at once.
    EXPECT_EQ(board->GetGameStep(), STEP::EVENTING);
    EXPECT_EQ(board->coreLogic->swappingBoardBlockIndex1, 10);
    EXPECT_EQ(board->coreLogic->swappingBoardBlockIndex2, 17);
    ASSERT_TRUE(PlayToIdle());
    EXPECT_EQ(links->Count("OnInputting"), 1);
    EXPECT_TRUE(board->IsTouchable());
    engine.RunFor(0.6f);
    EXPECT_TRUE(ViewsMatchEngine());
}

TEST_F(GameBoardLifecycle, ANewMatchKeepsTheOldEngineUntilItsViewsAreReplaced) {
    Start(Mode(), 4);
    // A weak pointer watches the old engine without keeping it alive, so the checks can tell when
    // the board lets go of it.
    std::weak_ptr<BrindleCore::GameBoardCoreLogic> old = board->coreLogic;
    // The new match starts in the middle of an action of the old one, which must not play on.
    board->SwapBySwappableBlockData(board->swappableBlockDatas.front());
    engine.RunFrames(3);
    ASSERT_TRUE(board->nowBlockEvent);
    ASSERT_TRUE(board->StartGame(Mode(), 5, ""));
    EXPECT_TRUE(board->IsRoutineRunning("GameStartProcess"));
    for (const char* handler : {"GameProcess", "SwapProcess", "ChangeBlockStateProcess", "DropDownProcess"})
        EXPECT_FALSE(board->IsRoutineRunning(handler)) << handler;
    EXPECT_FALSE(old.expired());
    EXPECT_NE(board->GetBoardBlockData(0), nullptr);  // the board still reads a whole board
    ASSERT_TRUE(RunUntil([&] { return board->IsBoardReady(); }));
    EXPECT_TRUE(old.expired());
    // The views of the match that was never cleared went back to the pool.
    EXPECT_EQ(board->blocks.size(), 49u);
    // 49 seated and 98 waiting make up the 147 of the pool, so no view was lost in the restart.
    EXPECT_EQ(board->blocks_ready.size(), 98u);
    engine.RunFor(3);
    EXPECT_TRUE(ViewsMatchEngine());
    EXPECT_EQ(links->Count("OnInputting"), 0);  // the old action never reports

    board->ClearBoard();
    EXPECT_EQ(board->blocks_ready.size(), 147u);
    EXPECT_TRUE(board->GetBoardBlockData(30)->IsEmpty());
    EXPECT_EQ(board->GetBoardBlockData(30)->boardIndex, 30);
}

TEST_F(GameBoardLifecycle, EndGameSweepsTheBoardInTheResultsOrder) {
    struct Case {
        GameResult result;
        bool iamBlue;
        BLOCK_COLOR color;
        int effect;  // -1 none
        std::vector<std::pair<int, float>> delays;
    };
    // The delays fit a step of 0.075 s. A win counts 1 + column + (6 - row): cell 42 gives 1, cell
    // 24 gives 7, cell 6 gives 13. A loss counts 2 + (6 - column) + (6 - row), so cell 0 gives 14.
    // A draw spreads from the middle with 1 + |column - 3| + (6 - row), so cell 42 gives 4.
    // Without a result there is no delay.
    const std::vector<Case> cases = {
        {GameResult::WIN, true, BLOCK_COLOR::BLUE, 0, {{42, 0.075f}, {6, 0.975f}, {24, 0.525f}}},
        {GameResult::WIN, false, BLOCK_COLOR::RED, 0, {{42, 0.075f}}},
        {GameResult::LOSE, true, BLOCK_COLOR::RED, 2, {{48, 0.15f}, {0, 1.05f}}},
        {GameResult::DRAW, true, BLOCK_COLOR::PURPLE, 1, {{45, 0.075f}, {42, 0.3f}, {3, 0.525f}}},
        {GameResult::NONE, true, BLOCK_COLOR::PURPLE, -1, {{0, 0}, {48, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result) * 10 + c.iamBlue);
        hooks->iamBlue = c.iamBlue;
        Start(Mode(), 2);
        // An effect left on by the previous case would otherwise be counted for this one.
        for (auto& e : board->effGameResults) e->Hide();
        board->EndGame(c.result);
        EXPECT_EQ(board->GetGameStep(), STEP::ENDING);
        EXPECT_FALSE(board->IsRoutineRunning("GameProcess"));
        EXPECT_EQ(board->endGameColor, c.color);
        for (auto [cell, delay] : c.delays) {
            EXPECT_EQ(board->GetGameBlock(cell)->endingColor, c.color);
            EXPECT_NEAR(board->GetGameBlock(cell)->endingDelaySec, delay, 1e-5f) << cell;
        }
        for (int i = 0; i < 3; ++i) EXPECT_EQ(board->effGameResults[i]->gameObject().activeSelf(), i == c.effect) << i;
        board->ClearBoard();
    }
}

TEST_F(GameBoardLifecycle, QueuedSoundsPlayOncePerFrame) {
    board->ReadySound("a");
    board->ReadySound("b");
    board->ReadySound("a");
    engine.Frame();
    EXPECT_EQ(hooks->played, (std::vector<std::string>{"a", "b"}));
    // A name queued again in a later frame plays again: one b from the first frame and two from
    // here make 3, and the last, empty frame adds none.
    board->ReadySound("b");
    engine.Frame();
    board->ReadySound("b");
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(hooks->PlayedCount("b"), 3);
}

}  // namespace
}  // namespace Brindle::BoardTests
