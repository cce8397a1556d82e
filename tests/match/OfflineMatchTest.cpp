/*
 * Plays whole offline matches through the real controller and widgets, with a recording layer that
 * logs the screen calls as text lines. After each frame Drive acts for the local player through
 * the same touch and click entries a person would use, while the bot plays the other side. Once a
 * result is logged, the test compares the order of the lines with the rules for rounds, turns and
 * the end routine. A second test leaves the local side idle to time a turn that runs out.
 */
#include <gtest/gtest.h>

#include "EngineBoard.h"
#include "RecordingScreen.h"
#include "data/GameData.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/InGameWidgets.h"
#include "match/MatchTutorial.h"
#include "match/SingleGame.h"
#include "platform/engine/Input.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

using Testing::EngineBoard;
using RecordingWidgets = Testing::RecordingScreenOn<InGameWidgets>;

constexpr auto Draw = Testing::FirstBoosterLobbyDraw;

// Holds the parts of a match along with the small state machine that plays the local side. Tests
// start the match themselves, so SetUp stops after one frame with everything linked and no game
// running.
class OfflineMatch : public ::testing::Test {
protected:
    Testing::TestEngine engine{1.0f / 30.0f};
    EngineBoard* board = nullptr;
    GamePlay* play = nullptr;
    // The real widgets with a log on top: tests can count recorded lines and still read the
    // widgets' own fields.
    std::shared_ptr<RecordingWidgets> screen;
    // Step of the current swipe: 0 chooses an action, 1 follows the pointer press, 2 follows the
    // move and 3 follows the release.
    int driverState = 0;
    int swipeFrom = 0, swipeTo = 0;
    bool localUsesSkill = true, localPlays = true;

    void SetUp() override {
        GamePlayData::ClearForTest();
        MatchTutorial::Install(nullptr);
        board = engine.CreateObject("Board")->AddComponent<EngineBoard>();
        play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
        board->events = play;
        board->PinFinderDraws(99);
        play->SetBoard(board->Shared());
        Platform::GameObject* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        screen = std::make_shared<RecordingWidgets>(*canvas);
        play->uiGame->SetScreen(screen);
        GameAI::GetInstance().SetRandom({});
        engine.Frame();
    }
    void TearDown() override {
        GameData::matchPartnerType = 0;
        GamePlayData::ClearForTest();
    }

    // One world unit is 128 pixels and the world origin is the screen's centre, so (1, -2) becomes
    // (488, 384).
    static Platform::Vector2 ScreenOf(Platform::Vector2 world) {
        // The inverse of the controller's camera on the 720 x 1280 screen.
        const float pixelsPerUnit = 1280.0f / 10.0f;
        return {world.x * pixelsPerUnit + 360.0f, world.y * pixelsPerUnit + 640.0f};
    }

    // The local player: the booster when it is ready, the first skill once, otherwise the first
    // legal move, swiped with the pointer through the touch entries.
    void Drive() {
        auto& input = engine.input();
        // Takes one step per call. A pointer event is queued here, a frame passes, and only then
        // is the matching touch entry called, so the controller finds the pointer where the swipe
        // needs it.
        switch (driverState) {
            case 0: {
                // Acts only when the controller takes input, the clock isn't held, the board is
                // waiting and moves remain. The check for an empty list also protects the front()
                // calls below.
                if (!localPlays || !play->IsMyTurn() || !play->IsInputTouchPossible() || play->uiGame->IsPauseTimer() ||
                    board->gameStep() != MatchBoard::STEP::INPUTTING || play->GetTurnEnergy(true) <= 0 || board->moves.empty())
                    return;
                // The booster and the skill both return with the state still 0, so the next frame
                // looks at the whole situation afresh before choosing again.
                if (play->IsBoosterUsable()) {
                    play->uiGame->OnClickMyBooster();
                    return;
                }
                if (localUsesSkill && !play->GetFirstSkill(0)) {
                    play->uiGame->OnClickSkillButton_My_1();
                    return;
                }
                // Both cells are kept for the later steps, because the board's list of moves may
                // be different by then.
                swipeFrom = board->moves.front().movingBlockIndex;
                swipeTo = board->moves.front().movingTargetIndex;
                input.QueuePointerDown(ScreenOf(EngineBoard::CellCentre(swipeFrom)));
                driverState = 1;
                return;
            }
            case 1:
                play->TouchDown_MyTurn();
                input.QueuePointerMove(ScreenOf(EngineBoard::CellCentre(swipeTo)));
                driverState = 2;
                return;
            case 2:
                input.QueuePointerUp(ScreenOf(EngineBoard::CellCentre(swipeTo)));
                driverState = 3;
                return;
            default:
                play->TouchUp_MyTurn();
                driverState = 0;
                return;
        }
    }

    // Runs the frame before Drive, so decisions rest on the state just reached. It returns
    // silently at the time limit; callers must check for themselves that a result came.
    void RunMatch(float maxSeconds = 900) {
        for (float t = 0; t < maxSeconds && screen->Count("Result") == 0; t += engine.frameTime()) {
            engine.Frame();
            Drive();
        }
    }
};

// The parameter is the number of rounds.
class WholeMatch : public OfflineMatch, public ::testing::WithParamInterface<int> {};

TEST_P(WholeMatch, BotAgainstBotToAResultByScore) {
    const int rounds = GetParam();
    // Figures and the video offer left from an online match before this one.
    GameData::changed_Trophy = 24;
    GameData::changed_Gold = 300;
    GameData::matchUserResultTrophy = -12;
    GameData::gameResultBtnADOn = true;
    StartSingleGame(*play, rounds, 5, "BST_001", Draw);
    EXPECT_EQ(GameData::matchPartnerType, 2);
    EXPECT_EQ(play->randomSeed, 4321);
    EXPECT_TRUE(play->IsIamBlue());
    RunMatch();
    // Everything below describes a finished match, so the test stops here if there was none.
    ASSERT_EQ(screen->Count("Result"), 1) << "no result";

    // Rounds and turns: the first side, then the other, R times; flags 0, 1, then advanced to R.
    std::vector<std::string> expectedTurns;
    // Four rounds give eight lines, alternating between side 0 and side 1.
    for (int r = 1; r <= rounds; ++r) expectedTurns.insert(expectedTurns.end(), {"SetTurn 0", "SetTurn 1"});
    EXPECT_EQ(screen->Only({"SetTurn"}), expectedTurns);
    const auto setRounds = screen->Only({"SetRound"});
    ASSERT_GE(setRounds.size(), 2u);
    EXPECT_EQ(setRounds[0], "SetRound 0");
    EXPECT_EQ(setRounds[1], "SetRound 1");
    EXPECT_EQ(screen->roundFlags->nowRound, rounds);

    // Every turn spends its moves down to none (no turn ran out of time here).
    const auto turnsAndMoves = screen->Only({"SetTurn", "UseMove"});
    std::string lastMove;
    int turns = 0;
    for (const auto& line : turnsAndMoves) {
        if (line.rfind("SetTurn", 0) == 0) {
            // A new SetTurn line closes the turn before it, so the first one has nothing to check.
            if (turns++ > 0) {
                // The last figure of a UseMove line is what remains, so a fully spent turn ends in
                // \" 0\".
                EXPECT_EQ(lastMove.substr(lastMove.size() - 2), " 0") << "turn " << turns - 1;
            }
            lastMove.clear();
        } else {
            lastMove = line;
        }
    }
    // No SetTurn line follows the final turn, so it is checked here.
    EXPECT_EQ(lastMove.substr(lastMove.size() - 2), " 0");

    // Both sides scored and the result follows the scores.
    EXPECT_GT(play->myScore, 0);
    EXPECT_GT(play->enemyScore, 0);
    // Derived from the final scores, so the test doesn't depend on which side wins.
    const GameResult expected = play->myScore > play->enemyScore   ? GameResult::WIN
                                : play->myScore < play->enemyScore ? GameResult::LOSE
                                                                   : GameResult::DRAW;
    EXPECT_EQ(play->gameResult, expected);
    EXPECT_EQ(board->endResult, expected);
    EXPECT_EQ(play->gameoverType, GameOverType::SCORE);

    // The end routine: widgets stopped, the emotion, the ending sound, the board's end, the result.
    const std::string emotion = expected == GameResult::WIN    ? "Emotion 0 front_emotion_happy"
                                : expected == GameResult::LOSE ? "Emotion 0 front_emotion_confusion"
                                                               : "Emotion 0 front_emotion_special";
    // Compares the complete filtered list, so an extra sound or a changed order fails as well as a
    // missing step.
    EXPECT_EQ(screen->Only({"StopAllUIs", "Emotion 0", "Sound", "StopBgm", "Result"}),
              (std::vector<std::string>{"StopAllUIs", emotion, "Sound Ingame_ending", "StopBgm",
                                        "Result " + std::to_string(static_cast<int>(expected))}));

    // The local first skill (shuffle) was used once; boosters charged and fired.
    EXPECT_TRUE(play->GetFirstSkill(0));
    EXPECT_EQ(screen->Count("UseSkill 1 0"), 1);
    EXPECT_GT(screen->Count("Booster 0 "), 0);
    EXPECT_NE(std::find(board->acted.begin(), board->acted.end(), "act 0 BST_001"), board->acted.end());
    EXPECT_FALSE(play->IsGamePlay());

    // The real result screen: the result's title, nothing left from the earlier match.
    UIGameResult& result = *screen->uiGameResult;
    ASSERT_TRUE(result.gameObject().activeInHierarchy());
    const char* title = expected == GameResult::WIN    ? "UI_GAME_RESULT_YOUWIN"
                        : expected == GameResult::LOSE ? "UI_GAME_RESULT_YOULOSE"
                                                       : "UI_GAME_RESULT_DRAW";
    EXPECT_EQ(result.txtTitle->text, UIGame::GetText(title));
    EXPECT_EQ(result.isMyWin, expected == GameResult::WIN);
    EXPECT_EQ(result.isEnemyWin, expected == GameResult::LOSE);
    // The labels must show zero rather than the 24, 300 and -12 set before the match.
    for (auto* label : {result.txtGetTrophy.get(), result.txtGetGold.get(), result.txtGetTrophyEnemy.get()})
        EXPECT_EQ(label->text, UIGameResult::ChangeText(0, false));
    // The offer was switched on before the match, so a hidden button shows that starting or ending
    // an offline game clears it.
    EXPECT_FALSE(result.btnAD->activeSelf());
    EXPECT_TRUE(result.BtnOk->activeSelf());
    EXPECT_EQ(result.txtEnemyName->text, GamePlayData::readyEnemyNickName);
    EXPECT_FALSE(screen->timer->effMyTimer->IsPlaying());
    EXPECT_FLOAT_EQ(screen->timer->value(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rounds, WholeMatch, ::testing::Values(4, 5));

TEST_F(OfflineMatch, AnIdleTurnEndsWhenItsClockRunsOutAfterTheBanner) {
    localPlays = false;
    StartSingleGame(*play, 4, 5, "BST_001", Draw);
    float myTurnAt = -1, enemyTurnAt = -1;
    // Uses its own loop because it needs the time of each turn's start, which RunMatch doesn't
    // keep.
    for (float t = 0; t < 60 && enemyTurnAt < 0; t += engine.frameTime()) {
        engine.Frame();
        const float now = engine.clock().realtimeSinceStartup();
        // The test for a negative value keeps the first frame in which the line appears; later
        // frames would still count one.
        if (myTurnAt < 0 && screen->Count("SetTurn 0") == 1) myTurnAt = now;
        if (screen->Count("SetTurn 1") == 1) enemyTurnAt = now;
    }
    ASSERT_GT(myTurnAt, 0);
    ASSERT_GT(enemyTurnAt, 0);
    // The banner of a round's first turn (3.2 s) holds the clock, then the turn's 30 s run out.
    EXPECT_NEAR(enemyTurnAt - myTurnAt, 3.2f + 30.0f, 0.15f);
    // With no move made, only the clock can have ended the turn.
    EXPECT_EQ(screen->Count("UseMove 0"), 0);
    EXPECT_EQ(std::count(screen->sounds.begin(), screen->sounds.end(), "ingame_timecount"), 5);
    // A round covers both sides' turns, so the opponent's first turn still belongs to round 1 and
    // starts with its two moves unspent.
    EXPECT_EQ(play->round, 1);
    EXPECT_EQ(play->turnEnergy[1], 2);
}

}  // namespace
}  // namespace Brindle
