#include <gtest/gtest.h>

#include <random>

#include "RecordingScreen.h"
#include "board/Block.h"
#include "board/BoardGeometry.h"
#include "board/FieldObjects.h"
#include "board/GameBoard.h"
#include "data/GameData.h"
#include "match/GameBoardPort.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/MatchTutorial.h"
#include "match/SingleGame.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

using Testing::RecordingScreen;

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
    auto gen = std::make_shared<std::mt19937>(5);
    board->finder.SetRandomFactory([gen] {
        return [gen](int lo, int hi) { return lo + static_cast<int>((*gen)() % static_cast<unsigned>(hi - lo)); };
    });

    StartSingleGame(*play, 4, 5, "BST_001", Draw);
    EXPECT_FALSE(play->IsIamBlue());

    auto& input = engine.input();
    int state = 0, from = 0, to = 0, boosters = 0;
    auto screenOf = [&](int cell) {
        const auto pos = play->gameBoard->position();
        const auto scl = play->gameBoard->scale();
        const Platform::Vector2 centre = BoardGeometry::CellCentre(cell);
        const float wx = pos.x + scl.x * centre.x;
        const float wy = pos.y + scl.y * centre.y;
        return Platform::Vector2{wx * 128.0f + 360.0f, wy * 128.0f + 640.0f};
    };
    for (float t = 0; t < 900 && screen->Count("Result") == 0; t += engine.frameTime()) {
        engine.Frame();
        switch (state) {
            case 0:
                if (play->IsMyTurn() && play->IsInputTouchPossible() && !play->uiGame->IsPauseTimer() &&
                    play->GetTurnEnergy(true) > 0 && board->IsTouchable() && !board->swappableBlockDatas.empty()) {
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
    play->gameBoard.reset();
}

}  // namespace
}  // namespace Brindle
