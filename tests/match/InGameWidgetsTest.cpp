#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "EngineBoard.h"
#include "board/FieldObjects.h"
#include "board/GameBoard.h"
#include "match/GameBoardPort.h"
#include "data/GameData.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/InGameWidgets.h"
#include "match/MatchTutorial.h"
#include "match/SingleGame.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

int Draw(int lo, int hi) {
    if (lo == 1 && hi == 9) return 1;
    if (lo == 1 && hi == 3) return 2;
    if (lo == 1000) return 4321;
    return 0;
}

class WidgetsInAMatch : public ::testing::Test {
protected:
    Testing::TestEngine engine{1.0f / 30.0f};
    Testing::EngineBoard* board = nullptr;
    GamePlay* play = nullptr;
    std::shared_ptr<InGameWidgets> widgets;

    void SetUp() override {
        Platform::Log::SetEcho(false);
        GamePlayData::ClearForTest();
        MatchTutorial::Install(nullptr);
        board = engine.CreateObject("Board")->AddComponent<Testing::EngineBoard>();
        play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
        board->events = play;
        auto gen = std::make_shared<std::mt19937>(99);
        board->finderData.SetRandomFactory([gen] {
            return [gen](int lo, int hi) { return lo + static_cast<int>((*gen)() % static_cast<unsigned>(hi - lo)); };
        });
        play->SetBoard(board->Shared());
        widgets = std::make_shared<InGameWidgets>(*engine.CreateObject("Canvas"));
        play->uiGame->SetScreen(widgets);
        GameAI::GetInstance().SetRandom({});
        engine.Frame();
    }
    void TearDown() override {
        GameData::matchPartnerType = 0;
        GamePlayData::ClearForTest();
    }
};

TEST_F(WidgetsInAMatch, TheTurnBannerHoldsTheClockAndTheWidgetsFollowTheMatch) {
    StartSingleGame(*play, 4, 5, "BST_001", Draw);
    float bannerAt = -1, enemyTurnAt = -1;
    bool roundFlagOpened = false;
    for (float t = 0; t < 60 && enemyTurnAt < 0; t += engine.frameTime()) {
        engine.Frame();
        const float now = engine.clock().realtimeSinceStartup();
        if (bannerAt < 0 && widgets->turnChange->IsShow()) {
            bannerAt = now;
            EXPECT_EQ(widgets->turnChange->ani->currentState(), "TurnChange_Round");
            EXPECT_TRUE(play->IsMyTurn());
        }
        if (widgets->roundFlags->nowRound == 1) roundFlagOpened = true;
        if (bannerAt > 0 && !play->IsMyTurn()) enemyTurnAt = now;
    }
    ASSERT_GT(bannerAt, 0);
    ASSERT_GT(enemyTurnAt, 0);
    // The local player stays idle: the banner's 3.2 s, then the turn's 30 s.
    EXPECT_NEAR(enemyTurnAt - bannerAt, 3.2f + 30.0f, 0.2f);
    EXPECT_TRUE(roundFlagOpened);
    EXPECT_TRUE(widgets->turnChange->IsShow());  // the opponent's banner
    EXPECT_EQ(widgets->turnChange->ani->currentState(), "TurnChange_Turn");

    // Four rounds of flags on both rows, two moves a side, the gauges' energy needed.
    int shownFlags = 0;
    for (auto& flag : widgets->roundFlags->skelRound5) shownFlags += flag->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shownFlags, 4);
    EXPECT_EQ(widgets->turnChange->roundFlags->lastRound, 4);
    EXPECT_TRUE(widgets->moves->skelMyMoves[1]->gameObject().activeSelf());
    EXPECT_FALSE(widgets->moves->skelMyMoves[2]->gameObject().activeSelf());
    EXPECT_EQ(widgets->boosterGauges[0]->maxBooster, play->boosterEnergyMax[0]);
    EXPECT_EQ(widgets->boosterGauges[1]->maxBooster, play->boosterEnergyMax[1]);
    EXPECT_FALSE(widgets->boosterCharacter->gameObject().activeSelf());
}

// The board view's flying score and energy tokens land on the real widgets, laid out on the
// display's canvas; the match ends on the real result screen.
TEST(WidgetsOnTheBoardView, ScoresAndGaugesFollowAWholeBotGameToTheResultScreen) {
    Testing::TestEngine engine{1.0f / 30.0f};
    Platform::Log::SetEcho(false);
    GamePlayData::ClearForTest();
    MatchTutorial::Install(nullptr);
    engine.CreateObject("FieldObjectManager")->AddComponent<FieldObjectManager>();
    auto* board = engine.Build("GameBoard", BuildGameBoard)->GetComponent<GameBoard>();
    auto* play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
    Platform::GameObject* canvas = engine.CreateObject("Canvas");
    auto widgets = std::make_shared<InGameWidgets>(*canvas);
    play->uiGame->SetScreen(widgets);
    engine.Frame();
    auto* port = dynamic_cast<GameBoardPort*>(play->gameBoard.get());
    ASSERT_NE(port, nullptr);
    port->SetScreenCanvas(canvas->AddComponent<Platform::Canvas>());
    auto gen = std::make_shared<std::mt19937>(5);
    board->finder.SetRandomFactory([gen] {
        return [gen](int lo, int hi) { return lo + static_cast<int>((*gen)() % static_cast<unsigned>(hi - lo)); };
    });
    // The local side swipes nothing and its turns run out; the bot scores.
    StartSingleGame(*play, 4, 5, "BST_001", Draw);
    UIGameResult& result = *widgets->uiGameResult;
    for (float t = 0; t < 900 && !result.gameObject().activeSelf(); t += engine.frameTime()) engine.Frame();
    ASSERT_TRUE(result.gameObject().activeSelf());
    engine.RunFor(3.0f);  // the last count-up
    EXPECT_GT(play->enemyScore, 0);
    EXPECT_EQ(widgets->score->nowTotalScore[0], play->myScore);
    EXPECT_EQ(widgets->score->nowTotalScore[1], play->enemyScore);
    EXPECT_EQ(widgets->score->txtEnemyScore->text, std::to_string(play->enemyScore));
    EXPECT_EQ(widgets->score->txtMyScore->text, std::to_string(play->myScore));
    EXPECT_EQ(result.isEnemyWin, play->enemyScore > play->myScore);
    EXPECT_EQ(result.txtTitle->text, UIGame::GetText(play->enemyScore > play->myScore ? "UI_GAME_RESULT_YOULOSE" : "UI_GAME_RESULT_YOUWIN"));

    GameData::matchPartnerType = 0;
    GamePlayData::ClearForTest();
    play->gameBoard.reset();
}

// A display whose objects went with their scene (the canvas destroyed under it): every call the
// controller may still make answers as "nothing there" instead of reaching a destroyed widget.
TEST(WidgetsDestroyed, EveryCallAnswersWithoutItsObjects) {
    Testing::TestEngine engine{1.0f / 30.0f};
    Platform::Log::SetEcho(false);
    GamePlayData::ClearForTest();
    MatchTutorial::Install(nullptr);
    Platform::GameObject* canvas = engine.CreateObject("Canvas");
    InGameWidgets widgets(*canvas);
    engine.Frame();
    ASSERT_TRUE(widgets.ScoreTargetWorldPosition(true).has_value());
    Platform::Destroy(canvas);
    engine.Frame();
    ASSERT_FALSE(widgets.score);

    widgets.SetResolution();
    widgets.Init();
    widgets.ChangeBackground(0, 1, {}, {});
    widgets.SetTurn(0, false);
    widgets.SetRound(1);
    EXPECT_EQ(widgets.NextRound(), std::nullopt);
    widgets.ResetMoves();
    widgets.SetUseMove(0, 1, false);
    widgets.SetPlusMove(1, 0);
    bool bannerDone = false;
    EXPECT_FALSE(widgets.StartTurnBanner(1, 0, [&] { bannerDone = true; })) << "no banner: the controller goes on without one";
    EXPECT_FALSE(widgets.IsTurnBannerShowing());
    widgets.UpdateScoreMultple(2, 1);
    widgets.SetTimerValue(0.5f);
    widgets.SetClockEffect(ClockEffect::MyTimerLast, true);
    widgets.PlaceClockEffect(ClockEffect::MyTimerLast, 10);
    widgets.SetBooster(0, 3, true, false);
    widgets.SetBoosterMax(1, 10);
    widgets.SetBoosterMaxIncDec(0, 10, 8);
    widgets.UseMyBooster_Motion();
    widgets.SetBoosterBtnActivation(true);
    widgets.HideMyBoosterButton();
    widgets.ShowBoosterCharacter("BST_001", 0);
    widgets.HideBoosterCharacter();
    widgets.SetCoverAlpha(0.5f, true);
    EXPECT_EQ(widgets.ScoreTargetWorldPosition(true), std::nullopt);
    EXPECT_EQ(widgets.ScoreTargetWorldPosition(false), std::nullopt);
    EXPECT_EQ(widgets.BoosterTargetWorldPosition(true), std::nullopt);
    widgets.AddEffectCount(0, 1);
    widgets.StartAddScoreAnimation(true, 30, 1);
    widgets.SyncScore(true);
    widgets.PlusComingEffectNum(false);
    widgets.ShowSkillInfo(0, 0);
    widgets.HideSkillInfo(1);
    widgets.SetUseSkill(1, 0);
    widgets.SetActiveSkillButton(1, 1, false);
    widgets.StopAllSkillBtnsActiveMotion();
    EXPECT_FALSE(widgets.IsSkillInfoShown());
    widgets.ShowNotMyTurn();
    EXPECT_FALSE(widgets.IsNotMyTurnShowing());
    widgets.StartCompliment(2, true);
    widgets.ShowTimeUp();
    EXPECT_FALSE(widgets.IsWaitForDisplay());
    widgets.StartEmotion(0, "front_emotion_happy");
    widgets.SetSlowNetworkIcon(0, true);
    EXPECT_FALSE(widgets.IsSlowNetworkIconShown(0));
    widgets.ShowGameResult(GameResult::WIN);
    widgets.StopAllUIs_BeforeEndGame();
    widgets.TurnOnTopUILayer();
    widgets.TurnOffTopUILayer();
    widgets.CloseAll();
    engine.Frame();
    EXPECT_FALSE(bannerDone);
    GamePlayData::ClearForTest();
}

}  // namespace
}  // namespace Brindle
