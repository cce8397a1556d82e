/*
 * Drives GamePlay's match flow on a FakeBoard: skills, boosters, turn hand-over, lost links,
 * tutorial steps and the end of a match. The fixture starts a match, and a test moves simulated
 * time on with engine.RunFor or engine.Frame and reads the result from GamePlay's fields, the
 * board's call log and the screen's text log. The fake board records actions without carrying them
 * out, so tests set its flags themselves. Tests that need the local player's turn call ToMyInput
 * first; the others act during the opening.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeBoard.h"
#include "RecordingScreen.h"
#include "board/BoardGeometry.h"
#include "data/GameData.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/MatchTutorial.h"
#include "rules/CascadeTestSupport.h"
#include "support/FakeGameServer.h"
#include "support/FakeWebClient.h"
#include "support/TestEngine.h"
#include "ui/SystemPopupManager.h"
#include "ui/UISystemLoading.h"
#include "ui/UISystemPopup.h"
#include "ui/UiTemplates.h"

namespace Brindle {
namespace {

using Testing::FakeBoard;
using ACTION = MatchBoard::ACTION;
namespace ct = BrindleCore::cascade_test;

// The fixture passes the same mode to the board's engine and to GameStart, so the two agree on the
// rules.
BrindleCore::GameModeData PlainMode() {
    return BrindleCore::GameModeData(4, 2, 50, 5, "", "NONE", "NONE", "NONE", "NONE", "", "NONE", "", "");
}

// A tutorial that stands at one fixed step and keeps the steps it is told to save, in order.
struct Step : MatchTutorial {
    TUTORIAL_STEP step;
    std::vector<TUTORIAL_STEP> saved;
    explicit Step(TUTORIAL_STEP s) : step(s) {}
    bool IsTutorialing() const override { return true; }
    bool IsTutorialStep(TUTORIAL_STEP s) const override { return s == step; }
    void SaveTutorialStep(TUTORIAL_STEP s) override { saved.push_back(s); }
};

class GamePlayFlow : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the board and the screen. It owns the object
    // that play points to, which is why play is a plain pointer.
    Testing::TestEngine engine{1.0f / 30.0f};
    std::shared_ptr<FakeBoard> board = std::make_shared<FakeBoard>();
    std::shared_ptr<Testing::RecordingScreen> screen = std::make_shared<Testing::RecordingScreen>();
    GamePlay* play = nullptr;

    void SetUp() override {
        GamePlayData::ClearForTest();
        // Must come before the lines below, since it would set the skill pairs back to empty
        // strings.
        GamePlayData::ResetAllDatas();
        GamePlayData::readyGameTurnCount = 4;
        GamePlayData::readyBoosterCost = 10;
        GamePlayData::readyEnemyBoosterCost = 10;
        GamePlayData::readyBoosterID = "BST_011";
        GamePlayData::readyCharSkill = GamePlayData::SkillPair{"SK001", "SK003"};
        GamePlayData::readyEnemyCharSkill = GamePlayData::SkillPair{"SK001", "SK003"};
        play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
        // Board and screen are put in place before the first frame, so the controller runs on them
        // from the start.
        play->SetBoard(board);
        play->uiGame->SetScreen(screen);
        // Cell 20 holds a block the hammer may strike and cell 21 one it refuses.
        board->engine = ct::MakeEngine({{20, "201"}, {21, "106"}}, PlainMode());
        engine.Frame();
        play->GameStart(PlainMode(), 77, true, false, "");
    }
    void TearDown() override {
        MatchTutorial::Install(nullptr);
        GamePlayData::ClearForTest();
        GameData::matchPartnerType = 0;
    }
    // Runs the opening and the first banner: the local player may touch.
    void ToMyInput() {
        // 1.8 seconds for the opening and 3.3 for the banner.
        engine.RunFor(1.8f + 3.3f);
        ASSERT_TRUE(play->IsInputTouchPossible());
    }
    // A press and release on a cell (the board sits at the origin with scale 1).
    void TapCell(int cell) {
        const Platform::Vector2 centre = BoardGeometry::CellCentre(cell);
        // Press and lift fall on the same point with no move between them, so this cannot turn
        // into a swipe.
        play->Edit_BoardTouchDown({centre.x, centre.y, 0});
        play->TouchUp_MyTurn();
    }
};

TEST_F(GamePlayFlow, TheHammerIsArmedByItsButtonAndStrikesTheTouchedCell) {
    ToMyInput();
    // The button merely arms the skill and shows its info. It counts as used once the strike has
    // gone to the board, so a refused cell costs nothing.
    play->uiGame->OnClickSkillButton_My_1();
    EXPECT_TRUE(play->IsReadySkill());
    EXPECT_EQ(screen->Count("ShowSkillInfo 0 0"), 1);
    TapCell(21);  // a treasure box: refused, still armed
    EXPECT_TRUE(play->IsReadySkill());
    EXPECT_FALSE(play->GetFirstSkill(0));
    EXPECT_EQ(board->Count(FakeBoard::ActName(ACTION::Hammer)), 0);
    TapCell(20);
    EXPECT_FALSE(play->IsReadySkill());
    EXPECT_TRUE(play->GetFirstSkill(0));
    EXPECT_EQ(board->calls.back(), (FakeBoard::Call{FakeBoard::ActName(ACTION::Hammer), 20, {}}));
    EXPECT_EQ(screen->Count("UseSkill 1 0"), 1);
}

TEST_F(GamePlayFlow, ProferretFiredByTheLocalPlayerStrikesOnceAtTheTouchedCell) {
    ToMyInput();
    // Fills the gauge to the cost of 10 chosen in SetUp. Firing spends it at once, before a cell
    // is touched.
    play->boosterEnergy[0] = 10;
    play->uiGame->OnClickMyBooster();
    EXPECT_EQ(board->calls.back(), (FakeBoard::Call{FakeBoard::ActName(ACTION::ProferretReady), 0, "BST_011"}));
    EXPECT_EQ(play->boosterEnergy[0], 0);
    board->proferret = true;  // the board armed it
    TapCell(30);
    EXPECT_FALSE(board->proferret);
    EXPECT_EQ(board->Count(FakeBoard::ActName(ACTION::Proferret)), 1);
    EXPECT_EQ(board->calls.back(), (FakeBoard::Call{FakeBoard::ActName(ACTION::Proferret), 30, {}}));
    // The first strike disarmed the booster, so a second tap on the same cell must add no call.
    TapCell(30);
    EXPECT_EQ(board->Count(FakeBoard::ActName(ACTION::Proferret)), 1);
}

TEST_F(GamePlayFlow, SK003GivesThreeEnergyAfterTwoAndAHalfSecondsCapped) {
    ToMyInput();
    // 8 + 3 would be 11, so the expected 10 shows the cap. The checks at 2.4 and 2.6 seconds
    // enclose the moment the energy arrives, while the skill counts as used from the click on.
    play->boosterEnergy[0] = 8;
    play->uiGame->OnClickSkillButton_My_2();
    EXPECT_TRUE(play->GetSecondSkill(0));
    engine.RunFor(2.4f);
    EXPECT_EQ(play->boosterEnergy[0], 8);
    engine.RunFor(0.2f);
    EXPECT_EQ(play->boosterEnergy[0], 10);
}

TEST_F(GamePlayFlow, TheBotsHammerShowsItsInfoThenStrikes) {
    // The turn is handed to the bot directly, without playing through the opening. The info comes
    // up at once and the strike follows within 0.9 seconds.
    play->nowTurn = 1;
    play->StartAiHammer(0, 20);
    EXPECT_EQ(screen->Count("ShowSkillInfo 0 1"), 1);
    EXPECT_EQ(board->Count(FakeBoard::ActName(ACTION::Hammer)), 0);
    engine.RunFor(0.9f);
    EXPECT_EQ(board->calls.back(), (FakeBoard::Call{FakeBoard::ActName(ACTION::Hammer), 20, {}}));
    EXPECT_TRUE(play->GetFirstSkill(1));
}

TEST_F(GamePlayFlow, AnUnansweredCommunityPingHoldsTheBotAndTheHandOver) {
    ToMyInput();
    // Starts the wait for an answer. After 1.6 seconds without one the link counts as down.
    play->SetPingTime();
    engine.RunFor(1.6f);
    EXPECT_TRUE(play->isNetworkError);
    play->turnEnergy[0] = 0;  // the turn is over, but the link is down
    engine.RunFor(1);
    EXPECT_EQ(play->nowTurn, 0);
    // The hand-over has not even begun, so nothing is left half done when the answer arrives and
    // the turn passes on.
    EXPECT_FALSE(play->isSwapTurnProcessing);
    play->OnRecive_CommPing();
    engine.RunFor(0.1f);
    EXPECT_EQ(play->nowTurn, 1);
}

TEST_F(GamePlayFlow, AFullGaugeEmptiesAtTheEndAndALostLinkBeforeTheFirstTurnLoses) {
    auto* popups = engine.Build("SystemPopupManager", BuildSystemPopupManager)->GetComponent<SystemPopupManager>();
    popups->ShowLoadingWithText(2);  // the link's trouble had put the overlay up
    // Full at the cost of 10, so the end of the match has a gauge to empty. The emptying also
    // shows on the screen as one booster motion.
    play->boosterEnergy[0] = 10;
    play->NetworkTroubleGameLose();
    EXPECT_FALSE(popups->IsLoading());
    EXPECT_FALSE(UISystemLoading::instance->gameObject().activeSelf());
    EXPECT_EQ(play->gameResult, GameResult::LOSE);
    EXPECT_EQ(play->gameoverType, GameOverType::DISCONNECT);
    EXPECT_EQ(play->boosterEnergy[0], 0);
    EXPECT_EQ(screen->Count("UseMyBooster_Motion"), 1);
    // As long as the opening takes in ToMyInput, so a first turn would have started by now had the
    // opening gone on.
    engine.RunFor(1.8f);
    EXPECT_FALSE(play->IsFirstTurnStarted());  // the opening was stopped
    engine.RunFor(3);
    EXPECT_EQ(screen->Only({"Result"}), (std::vector<std::string>{"Result 2"}));
    EXPECT_EQ(board->Count("EndGame"), 1);
}

TEST_F(GamePlayFlow, TutorialStepsFixTheResultAndTheShortStepsReturnWithoutAResult) {
    struct Case { TUTORIAL_STEP step; bool resultScreen; std::vector<TUTORIAL_STEP> saved; };
    // Both steps turn the reported loss into a win. Step 2 saves the lobby step before it and
    // skips the result screen; step 6 saves the lobby step after it and shows the result.
    const Case cases[] = {
        {TUTORIAL_STEP::STEP_2_GAME, false, {TUTORIAL_STEP::STEP_1_LOBBY}},
        {TUTORIAL_STEP::STEP_6_USER_GAME_CONDITION, true, {TUTORIAL_STEP::STEP_7_LOBBY}},
    };
    for (const auto& c : cases) {
        auto tutorial = std::make_shared<Step>(c.step);
        MatchTutorial::Install(tutorial);
        // The cases share one screen, so its log is emptied before the result entries are counted.
        // GameStart then begins a new match after the one the previous case ended.
        screen->log.clear();
        play->GameStart(PlainMode(), 77, true, false, "");
        play->StartGameEnd(GameResult::LOSE, GameOverType::DISCONNECT);
        EXPECT_EQ(play->gameResult, GameResult::WIN);
        engine.RunFor(4);
        EXPECT_EQ(screen->Count("Result"), c.resultScreen ? 1 : 0);
        EXPECT_EQ(tutorial->saved, c.saved);
    }
}

TEST_F(GamePlayFlow, AnArmedFichyUnusedAtTheTurnsEndIsDisarmedAndTheGaugeRefilled) {
    ToMyInput();
    // Declared outside the inner block so that its log can still be read after the one frame in
    // which it is installed.
    Testing::FakeGameServer server;
    {
        const auto installed = server.Install();
        board->fichy = true;
        // The gauge is empty, as after paying for the booster. With no moves left the turn ends on
        // the next frame, and the cost of 10 comes back and is sent to the server.
        play->boosterEnergy[0] = 0;
        play->turnEnergy[0] = 0;
        engine.Frame();
    }
    EXPECT_FALSE(board->fichy);
    EXPECT_EQ(play->boosterEnergy[0], 10);
    EXPECT_EQ(server.Only({"energy"}), (std::vector<std::string>{"energy 10 2"}));
    EXPECT_EQ(play->nowTurn, 1);  // the board is idle: the hand-over is at once
}

TEST_F(GamePlayFlow, TheResultWaitsForTheEndReportWhichIsSentAgainAfterAFailure) {
    Testing::FakeWebClient web;
    const auto installed = web.Install();
    // A single error: the first report fails and the second goes through. Both attempts are
    // logged, which gives the two scores of 42.
    web.endGameErrors = {"busy"};
    GameData::matchPartnerType = 1;
    play->myScore = 42;
    play->StartGameEnd(GameResult::WIN, GameOverType::SCORE);
    engine.RunFor(0.5f);
    EXPECT_EQ(web.endGameScores.size(), 1u);
    EXPECT_EQ(screen->Count("Result"), 0);
    // No popup manager was built here, so there is no dialog to answer and the report goes out
    // again by itself.
    engine.RunFor(4);
    EXPECT_EQ(web.endGameScores, (std::vector<int>{42, 42}));
    EXPECT_EQ(screen->Only({"Result"}), (std::vector<std::string>{"Result 1"}));

    // The single game against the bot reports nothing.
    web.endGameScores.clear();
    // Partner type 2 sends no end report, where type 1 above did, and the result appears without
    // one.
    GameData::matchPartnerType = 2;
    play->GameStart(PlainMode(), 77, true, false, "");
    play->StartGameEnd(GameResult::LOSE, GameOverType::SCORE);
    engine.RunFor(4);
    EXPECT_TRUE(web.endGameScores.empty());
    // The log was not cleared, so the count includes the result of the first match.
    EXPECT_EQ(screen->Count("Result"), 2);
}

// A failed end report shows its text (a default one where the reply had none) and offers the report
// again (OK) or the way out without the result (cancel): the result never waits forever behind the
// overlay. (That the cancel shows the lobby is a test of the shipped client that plays online.)
TEST_F(GamePlayFlow, AFailedEndReportOffersItAgainOrTheWayOut) {
    engine.Build("SystemPopupManager", BuildSystemPopupManager);
    // The next line dereferences the instance, so a null one has to stop the test here.
    ASSERT_NE(UISystemPopup::instance, nullptr);
    UISystemPopup& dialog = *UISystemPopup::instance;
    Testing::FakeWebClient web;
    const auto installed = web.Install();
    // Two errors: one for the first report and one for the repeat after OK, so that the dialog
    // comes up again and cancel can be tried.
    web.endGameErrors = {"busy", "busy"};
    GameData::matchPartnerType = 1;
    play->StartGameEnd(GameResult::WIN, GameOverType::SCORE);
    engine.RunFor(2);  // the dialog opened, and no overlay over it
    ASSERT_TRUE(dialog.gameObject().activeSelf());
    EXPECT_FALSE(SystemPopupManager::instance->IsLoading());
    EXPECT_EQ(dialog.txtDesc->PlainText(), "busy");
    engine.TapOn(dialog.btnOK->gameObject());
    engine.RunFor(1);
    EXPECT_EQ(web.endGameScores.size(), 2u);
    ASSERT_TRUE(dialog.gameObject().activeSelf());
    engine.TapOn(dialog.btnCancel->gameObject());
    engine.RunFor(4);
    // Cancel sends no third report, and four more seconds bring no result screen either.
    EXPECT_EQ(web.endGameScores.size(), 2u);
    EXPECT_EQ(screen->Count("Result"), 0);
    EXPECT_FALSE(SystemPopupManager::instance->IsLoading());

    // A failure without a text of its own shows the network one.
    web.endGameErrors = {""};
    play->GameStart(PlainMode(), 78, true, false, "");
    play->StartGameEnd(GameResult::LOSE, GameOverType::SCORE);
    engine.RunFor(0.5f);
    ASSERT_TRUE(dialog.gameObject().activeSelf());
    EXPECT_EQ(dialog.txtDesc->PlainText(), UIGame::GetText("TEXT_LOADING_NETWORK_DISCONNECT"));
}

TEST(TurnVoices, RoundVoicesAndMusicByRoundAndRoundCount) {
    struct Case { int rounds, round; const char* voice; };
    // The last round gets the final voice in place of its number. Round 5 of 8 gets no round
    // voice.
    const Case cases[] = {{6, 6, "voc_round_final"}, {8, 5, nullptr}, {4, 1, "voc_round_1"}, {8, 4, "voc_round_4"}};
    for (const auto& c : cases) {
        // Each case has its own engine, board and screen, so sounds from one cannot be found in
        // the next.
        Testing::TestEngine engine{1.0f / 30.0f};
        auto screen = std::make_shared<Testing::RecordingScreen>();
        auto board = std::make_shared<FakeBoard>();
        GamePlayData::ClearForTest();
        GamePlayData::ResetAllDatas();
        GamePlayData::readyGameTurnCount = c.rounds;
        auto* play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
        play->SetBoard(board);
        play->uiGame->SetScreen(screen);
        board->engine = ct::MakeEngine({}, PlainMode());
        engine.Frame();
        play->GameStart(PlainMode(), 1, true, false, "");
        play->uiGame->StopGameOpening();  // the turn is given here, not by the opening
        // ChangeTurn moves on to the next round, so the count starts one lower: for round 4 of 8
        // it is set to 3.
        play->round = c.round - 1;
        play->ChangeTurn(0);
        engine.RunFor(2.3f);
        auto& s = screen->sounds;
        for (const char* v : {"voc_round_final", "voc_round_1", "voc_round_4", "voc_round_5"}) {
            const bool played = std::find(s.begin(), s.end(), v) != s.end();
            // A voice must be heard exactly when the case names it, so a wrong extra voice fails
            // too. The null test comes first because a std::string cannot be built from a null
            // pointer.
            EXPECT_EQ(played, c.voice && std::string(v) == c.voice) << c.rounds << "/" << c.round << " " << v;
        }
        // The voice for the local turn is expected in all four cases, with or without a round
        // voice.
        EXPECT_NE(std::find(s.begin(), s.end(), "voc_turn_my"), s.end());
        GamePlayData::ClearForTest();
    }
}

}  // namespace
}  // namespace Brindle
