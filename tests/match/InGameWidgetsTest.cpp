/*
 * Checks the real match widgets: how they follow a running match, how they are laid out and what
 * they answer once their canvas is gone. The fixture tests join a GamePlay controller, a test
 * board and an InGameWidgets display, then step frames and compare the widgets with the
 * controller's state. A further test swaps in the real board view and plays a bot game through to
 * the result screen. The remaining two build the widgets alone, with no controller. Match data
 * lives in statics that outlast a test, so it is cleared around them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "EngineBoard.h"
#include "board/FieldObjects.h"
#include "board/GameBoard.h"
#include "data/GameData.h"
#include "match/GameBoardPort.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/InGameWidgets.h"
#include "match/MatchTutorial.h"
#include "match/SingleGame.h"
#include "net/web/MatchWebLink.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

constexpr auto Draw = Testing::FirstBoosterLobbyDraw;

// The board and controller are components on engine objects, so the fixture keeps plain pointers
// to them. The engine is declared first and therefore destroyed last, after the fixture has let go
// of its widgets.
class WidgetsInAMatch : public ::testing::Test {
protected:
    Testing::TestEngine engine{1.0f / 30.0f};
    Testing::EngineBoard* board = nullptr;
    GamePlay* play = nullptr;
    std::shared_ptr<InGameWidgets> widgets;

    // Statics are cleared before any object is created, so nothing starts from an earlier test's
    // values. Board and controller are linked both ways, events going to the controller and moves
    // to the board, and the screen is attached before the first frame runs.
    void SetUp() override {
        Platform::Log::SetEcho(false);
        GamePlayData::ClearForTest();
        MatchTutorial::Install(nullptr);
        board = engine.CreateObject("Board")->AddComponent<Testing::EngineBoard>();
        play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
        board->events = play;
        board->PinFinderDraws(99);
        play->SetBoard(board->Shared());
        widgets = std::make_shared<InGameWidgets>(*engine.CreateObject("Canvas"));
        play->uiGame->SetScreen(widgets);
        // GameAI is a single shared instance, so a random source set by an earlier test would
        // still be in place. The empty one replaces it.
        GameAI::GetInstance().SetRandom({});
        engine.Frame();
    }
    // Starting a single game changes the partner type, which is static and would otherwise carry
    // over into the next test.
    void TearDown() override {
        GameData::matchPartnerType = 0;
        GamePlayData::ClearForTest();
    }
};

TEST_F(WidgetsInAMatch, TheTurnBannerHoldsTheClockAndTheWidgetsFollowTheMatch) {
    StartSingleGame(*play, 4, 5, "BST_001", Draw);
    // -1 means not seen yet. The checks in the loop rely on it to record only the first moment of
    // each event.
    float bannerAt = -1, enemyTurnAt = -1;
    bool roundFlagOpened = false;
    // Gives up after 60 simulated seconds. The assertions after the loop then fail on the -1 that
    // is left, instead of the test running forever.
    for (float t = 0; t < 60 && enemyTurnAt < 0; t += engine.frameTime()) {
        engine.Frame();
        const float now = engine.clock().realtimeSinceStartup();
        if (bannerAt < 0 && widgets->turnChange->IsShow()) {
            bannerAt = now;
            EXPECT_EQ(widgets->turnChange->ani->currentState(), "TurnChange_Round");
            EXPECT_TRUE(play->IsMyTurn());
        }
        // Remembered across frames, because the round is only sampled here while the match moves
        // on.
        if (widgets->roundFlags->nowRound == 1) roundFlagOpened = true;
        // Waiting for the first banner keeps the time before the match is under way from counting
        // as the end of the local turn.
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
    // Counts the active flags instead of looking at the last one, so a gap in the row would show
    // too.
    for (auto& flag : widgets->roundFlags->skelRound5) shownFlags += flag->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shownFlags, 4);
    EXPECT_EQ(widgets->turnChange->roundFlags->lastRound, 4);
    // Indexes start at 0: with two moves, entry 1 is the last one shown and entry 2 must be
    // hidden.
    EXPECT_TRUE(widgets->moves->skelMyMoves[1]->gameObject().activeSelf());
    EXPECT_FALSE(widgets->moves->skelMyMoves[2]->gameObject().activeSelf());
    // Compared with the controller's own figures, so the check holds whichever boosters were
    // drawn.
    EXPECT_EQ(widgets->boosterGauges[0]->maxBooster, play->boosterEnergyMax[0]);
    EXPECT_EQ(widgets->boosterGauges[1]->maxBooster, play->boosterEnergyMax[1]);
    EXPECT_FALSE(widgets->boosterCharacter->gameObject().activeSelf());
}

// Without a web login the names are placeholders, but the opponent drawn for the bot game keeps
// its name; with one, the player's nickname shows.
TEST_F(WidgetsInAMatch, NamesFollowTheLogin) {
    // Overrides SendEndGame only so that the link can be created. It sends nothing and calls
    // neither callback; the test needs just a non-null link.
    struct NoWeb : MatchWebLink {
        void SendEndGame(const std::string&, const std::string&, bool, int, std::function<void()>,
                         std::function<void(const std::string&)>) override {}
    } web;
    const struct {
        MatchWebLink* link;
        const char* enemy;
        const char* myName;
        const char* enemyName;
    } cases[] = {
        {nullptr, "", "PlayerPlayerPlayerPlayerPlayer", "EnemyEnemyEnemyEnemyEnemyEnemy"},
        {nullptr, "Dono17", "PlayerPlayerPlayerPlayerPlayer", "Dono17"},
        {&web, "Dono17", "Maru", "Dono17"},
    };
    // The same widgets are initialised again for each row, so Init must replace the names left by
    // the row before.
    for (const auto& c : cases) {
        GameData::myNickname = c.link ? "Maru" : "";  // offline, the scene names the player (or not)
        // The static pointer refers to a local object in the last row, which is why it is set back
        // to null before the test returns.
        MatchWebLink::instance = c.link;
        GamePlayData::readyEnemyNickName = c.enemy;
        widgets->Init();
        // Long names are cut to the label's width; the start of the name shows.
        EXPECT_EQ(widgets->names[0]->text.rfind(std::string(c.myName).substr(0, 5), 0), 0u) << widgets->names[0]->text;
        // rfind with position 0 and a result of 0 is a test for the start of the text. Only five
        // characters are compared, \"Dono1\" for \"Dono17\", so a name cut further along still
        // passes.
        EXPECT_EQ(widgets->names[1]->text.rfind(std::string(c.enemyName).substr(0, 5), 0), 0u) << widgets->names[1]->text;
    }
    MatchWebLink::instance = nullptr;
    GameData::myNickname.clear();
}

// The board view's flying score and energy tokens land on the real widgets, laid out on the
// display's canvas; the match ends on the real result screen.
TEST(WidgetsOnTheBoardView, ScoresAndGaugesFollowAWholeBotGameToTheResultScreen) {
    Testing::TestEngine engine{1.0f / 30.0f};
    Platform::Log::SetEcho(false);
    GamePlayData::ClearForTest();
    MatchTutorial::Install(nullptr);
    engine.CreateObject("FieldObjectManager")->AddComponent<FieldObjectManager>();
    // This is the real board with its view, not the fixture's test board, so scores travel to the
    // widgets as flying tokens.
    auto* board = engine.Build("GameBoard", BuildGameBoard)->GetComponent<GameBoard>();
    auto* play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
    Platform::GameObject* canvas = engine.CreateObject("Canvas");
    auto widgets = std::make_shared<InGameWidgets>(*canvas);
    play->uiGame->SetScreen(widgets);
    // No SetBoard call is made here. By the end of this frame the controller must have a board
    // port of its own, and the cast below fails on a missing port as well as on one of another
    // type.
    engine.Frame();
    auto* port = dynamic_cast<GameBoardPort*>(play->gameBoard.get());
    ASSERT_NE(port, nullptr);
    port->SetScreenCanvas(canvas->AddComponent<Platform::Canvas>());
    // Shared by pointer so that every function the factory hands out continues one sequence. A
    // copied generator would repeat the same draws each time. The fixed seed makes the run
    // repeatable.
    auto gen = std::make_shared<std::mt19937>(5);
    board->finder.SetRandomFactory([gen] {
        // Returns a value from lo up to but not including hi, so lo 0 and hi 6 give 0 to 5. hi
        // must be greater than lo, since their difference is the divisor.
        return [gen](int lo, int hi) { return lo + static_cast<int>((*gen)() % static_cast<unsigned>(hi - lo)); };
    });
    // The local side swipes nothing and its turns run out; the bot scores.
    StartSingleGame(*play, 4, 5, "BST_001", Draw);
    UIGameResult& result = *widgets->uiGameResult;
    // The result screen becoming active marks the end of the match; 900 simulated seconds is the
    // limit, and the assertion below catches a match that never got there.
    for (float t = 0; t < 900 && !result.gameObject().activeSelf(); t += engine.frameTime()) engine.Frame();
    ASSERT_TRUE(result.gameObject().activeSelf());
    engine.RunFor(3.0f);  // the last count-up
    // Makes sure that points were really scored, so the comparisons below aren't just zero against
    // zero.
    EXPECT_GT(play->enemyScore, 0);
    EXPECT_EQ(widgets->score->nowTotalScore[0], play->myScore);
    EXPECT_EQ(widgets->score->nowTotalScore[1], play->enemyScore);
    EXPECT_EQ(widgets->score->txtEnemyScore->text, std::to_string(play->enemyScore));
    EXPECT_EQ(widgets->score->txtMyScore->text, std::to_string(play->myScore));
    EXPECT_EQ(result.isEnemyWin, play->enemyScore > play->myScore);
    EXPECT_EQ(result.txtTitle->text, UIGame::GetText(play->enemyScore > play->myScore ? "UI_GAME_RESULT_YOULOSE" : "UI_GAME_RESULT_YOUWIN"));

    GameData::matchPartnerType = 0;
    GamePlayData::ClearForTest();
    // Drops the controller's port while the engine and the canvas handed to it still exist.
    play->gameBoard.reset();
}

// The layout on the 720 x 1280 canvas: what the players read and press stands in its side's band
// (the local side's below the board, the opponent's above it), inside the canvas, and apart.
TEST(WidgetsLayout, EachSidesPartsStandApartInTheirBandAroundTheBoard) {
    Testing::TestEngine engine{1.0f / 30.0f};
    Platform::Log::SetEcho(false);
    GamePlayData::ClearForTest();
    MatchTutorial::Install(nullptr);
    InGameWidgets widgets(*engine.CreateObject("Canvas"));
    engine.Frame();
    // Edges in canvas units, with the origin at the centre and y pointing up.
    struct Box {
        std::string name;
        float left, bottom, right, top;
    };
    // Corner 0 is the bottom left and corner 2 the top right, which is enough for an upright
    // rectangle. The component must sit on an object with a RectTransform.
    auto box = [](const Platform::Component& c) {
        const auto corners = c.transform().rectTransform()->GetWorldCorners();
        return Box{c.gameObject().name(), corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    };
    // The board takes y from -490 to 180. On a canvas from -640 to 640 that leaves 150 units below
    // it for the local side and 460 above it for the opponent.
    constexpr float boardTop = 180, boardBottom = -490;
    std::vector<Box> parts;
    for (int side = 0; side < 2; ++side) {
        const Box panel = box(*widgets.panels[side]);
        std::vector<Box> own;
        for (auto& button : widgets.skillButtons[side]) own.push_back(box(*button));
        own.push_back(box(*widgets.boosterGauges[side]->imgBoosterCard));
        // The track is found by its object name, so renaming that child breaks this lookup.
        own.push_back(box(*widgets.boosterGauges[side]->gameObject().FindChild("imgBoosterTrack")->GetComponent<Platform::Image>()));
        // Only the local side has a button to fire the booster.
        if (side == 0) own.push_back(box(*widgets.useBooster->btnUseBooster));
        for (const Box& b : own) {
            SCOPED_TRACE(b.name);
            EXPECT_TRUE(b.left >= panel.left && b.right <= panel.right && b.bottom >= panel.bottom && b.top <= panel.top) << "in its panel";
        }
        if (side == 0) EXPECT_LE(panel.top, boardBottom);
        else EXPECT_GE(panel.bottom, boardTop);
        // Both sides' parts go into one list, so the overlap check below also compares parts of
        // different sides.
        parts.insert(parts.end(), own.begin(), own.end());
    }
    // These controls belong to no side's panel in this test, so they are checked only for being on
    // the canvas and clear of the other parts.
    for (const Platform::Component* c : std::initializer_list<const Platform::Component*>{
             widgets.timer.get(), widgets.btnEmoticon.get(), widgets.btnOption.get(), widgets.modePanel->btnRule.get()})
        parts.push_back(box(*c));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Box& a = parts[i];
        EXPECT_TRUE(a.left >= -360 && a.right <= 360 && a.bottom >= -640 && a.top <= 640) << a.name << " on the canvas";
        // Starting at i + 1 compares each pair once and never a box with itself.
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            const Box& b = parts[j];
            // Two boxes are apart when one lies wholly left, right, above or below the other.
            // Touching edges are allowed: a right edge at 100 beside a left edge at 100 passes.
            EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom) << a.name << " over " << b.name;
        }
    }
}

// A display whose objects went with their scene (the canvas destroyed under it): every call the
// controller may still make answers as "nothing there" instead of reaching a destroyed widget.
TEST(WidgetsDestroyed, EveryCallAnswersWithoutItsObjects) {
    Testing::TestEngine engine{1.0f / 30.0f};
    Platform::Log::SetEcho(false);
    GamePlayData::ClearForTest();
    MatchTutorial::Install(nullptr);
    Platform::GameObject* canvas = engine.CreateObject("Canvas");
    // The display is a local object, not part of the canvas, so it outlives the widgets it refers
    // to.
    InGameWidgets widgets(*canvas);
    engine.Frame();
    // Shows that the target exists beforehand, so the empty answers later can only come from the
    // destruction.
    ASSERT_TRUE(widgets.ScoreTargetWorldPosition(true).has_value());
    Platform::Destroy(canvas);
    // Lets the engine carry out the destruction. The assertion that follows stops the test if the
    // score widget still counts as present, as the calls below would then prove nothing.
    engine.Frame();
    ASSERT_FALSE(widgets.score);

    // Calls without an expectation pass simply by returning. Those that give an answer must report
    // nothing found, nothing showing or not waiting.
    widgets.SetResolution();
    widgets.Init();
    widgets.ChangeBackground(0, 1, {}, {});
    widgets.SetTurn(0, false);
    widgets.SetRound(1);
    EXPECT_EQ(widgets.NextRound(), std::nullopt);
    widgets.ResetMoves();
    widgets.SetUseMove(0, 1, false);
    widgets.SetPlusMove(1, 0);
    // With no banner the callback must not run; the false return value tells the caller instead.
    // The flag is read only after one more frame at the end, so a delayed call would be noticed as
    // well.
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
