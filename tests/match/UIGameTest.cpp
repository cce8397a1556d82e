/*
 * Runs the match display on its real widgets, with a real controller and a board that answers as
 * told. Calls on the display, taps at a button's place and back-key presses go in; widget state,
 * the controller's fields and the recorded log and sounds are checked. The fixture's static match
 * data, screen size and chat option outlive a test, so they are set up and put back around each
 * one. Frames last 0.01 s, which lets the tests bracket a delay closely by looking shortly before
 * and shortly after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "FakeBoard.h"
#include "RecordingScreen.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/InGameWidgets.h"
#include "match/MatchTutorial.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "support/FakeGameServer.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

using RecordingWidgets = Testing::RecordingScreenOn<InGameWidgets>;

// The display's root on the real widgets, with a controller on a board that answers as told.
class UIGameOnWidgets : public ::testing::Test {
protected:
    Testing::TestEngine engine{0.01f};
    Platform::AndroidBackKey* keys = nullptr;
    GamePlay* play = nullptr;
    UIGame* ui = nullptr;
    std::shared_ptr<RecordingWidgets> widgets;

    void SetUp() override {
        Platform::Log::SetEcho(false);
        GamePlayData::ClearForTest();
        MatchTutorial::Install(nullptr);
        // The skills and the booster are stored before the controller and the widgets are created
        // and initialised. Both sides hold SK001 in slot 0, while slot 1 differs: SK002 for the
        // local player, SK003 for the opponent. Later tests rely on this pairing and on the
        // booster cost of 5.
        GamePlayData::readyCharSkill = GamePlayData::SkillPair{"SK001", "SK002"};
        GamePlayData::readyEnemyCharSkill = GamePlayData::SkillPair{"SK001", "SK003"};
        GamePlayData::readyBoosterID = "BST_001";
        GamePlayData::readyBoosterCost = 5;
        keys = engine.CreateObject("BackKey")->AddComponent<Platform::AndroidBackKey>();
        play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
        play->SetBoard(std::make_shared<Testing::FakeBoard>());
        play->isGamePlay = true;  // keeps the controller shown
        play->turnEnergy = {2, 2};
        Platform::GameObject* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        widgets = std::make_shared<RecordingWidgets>(*canvas);
        play->uiGame->SetScreen(widgets);
        ui = play->uiGame.get();
        engine.Frame();
        widgets->Init();
    }
    void TearDown() override {
        // The mute option, the screen size and the match data are static, so a test that changes
        // them would otherwise affect the ones that run after it.
        GameOptions::SetGameChatMute(false);
        Platform::Screen::Get().SetSize(720, 1280);
        GamePlayData::ClearForTest();
    }
    UIGameTimer& bar() const { return *widgets->timer; }
    float X(UIEffect* effect) const { return effect->transform().localPosition().x; }
};

TEST_F(UIGameOnWidgets, FirstShowingSetsCaptionsHidesTheScreensAndBindsTheButtons) {
    EXPECT_EQ(widgets->useBooster->txtUseBooster->text, UIGame::GetText("UI_GAME_BTN_BOOSTER_READY"));
    EXPECT_EQ(bar().txtMyTurn->text, UIGame::GetText("UI_GAME_TIMER_YOURTURN"));
    EXPECT_EQ(bar().txtEnemyTurn->text, UIGame::GetText("UI_GAME_TIMER_OPPONENTSTURN"));
    EXPECT_FALSE(bar().objMyTurnIcon->activeSelf());
    EXPECT_FALSE(bar().txtEnemyTurn->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar().value(), 0);
    EXPECT_FALSE(widgets->uiGameResult->gameObject().activeSelf());
    EXPECT_FALSE(widgets->imgCoverBottom->gameObject().activeSelf());

    // The local hammer button readies the hammer offline.
    play->isFirstTurnStarted = true;
    // A second argument of -1 starts the clock full, as the clock bar test shows; any other value
    // there is the time left. Together with the started first turn this is the state in which the
    // tests tap the in-play buttons.
    ui->SetTimer(30, -1);
    engine.TapOn(widgets->skillButtons[0][0]->gameObject());
    EXPECT_EQ(play->readySkillIndex, 0);
    EXPECT_TRUE(widgets->objSkillInfo_Hammer->activeSelf());
}

// Every button the display and the result screen show, tapped at its place through the event
// system (not by calling its handler): each tap reaches the button's handler.
TEST_F(UIGameOnWidgets, EveryButtonOfTheDisplayAndTheResultScreenAnswersATapAtItsPlace) {
    UIGameResult& result = *widgets->uiGameResult;
    int videos = 0;
    result.services.showRewardBasedVideo = [&](std::function<void()>, std::function<void()>) { ++videos; };
    // This switch is static and must be on for the reward video row, so its old value is kept here
    // and restored after the loop.
    const bool adWas = GameData::gameResultBtnADOn;
    GameData::gameResultBtnADOn = true;
    auto inPlay = [&] {
        play->isFirstTurnStarted = true;
        ui->SetTimer(30, -1);
    };
    auto resultShown = [&] {
        ui->ShowGameResult(GameResult::WIN);
        engine.RunFor(5);  // the opening timeline, to the end of the count-up
        EXPECT_TRUE(result.isEndScoreMultipling);
    };
    // Both helpers return a check that runs after the tap. They copy the text into it because
    // their own argument is gone by then. Comparing with 1 also catches a handler that answers one
    // tap twice.
    auto logged = [&](std::string line) { return [this, line] { return widgets->Count(line) == 1; }; };
    auto sounded = [&](std::string name) {
        return [this, name] { return std::count(widgets->sounds.begin(), widgets->sounds.end(), name) == 1; };
    };
    using Object = Platform::GameObject;
    struct Row {
        const char* name;
        std::function<Object*()> prepare;  // brings the button up, answers it
        std::function<bool()> reached;
    };
    // The rows for the display come before those for the result screen. Nothing in the loop closes
    // the result screen once it has been shown, so a display button placed after those rows would
    // be tapped with that screen still up.
    const std::vector<Row> rows = {
        {"emoticon", [&]() -> Object* { inPlay(); return &widgets->btnEmoticon->gameObject(); }, logged("OpenChat")},
        {"option", [&]() -> Object* { inPlay(); return &widgets->btnOption->gameObject(); }, logged("OpenOptionMenu")},
        {"first skill", [&]() -> Object* { inPlay(); return &widgets->skillButtons[0][0]->gameObject(); },
         [] { return Platform::Log::Contains("OnClickSkillButton_My_1"); }},
        {"second skill", [&]() -> Object* { inPlay(); return &widgets->skillButtons[0][1]->gameObject(); },
         [] { return Platform::Log::Contains("OnClickSkillButton_My_2"); }},
        {"use booster",
         [&]() -> Object* {
             inPlay();
             play->boosterEnergy[0] = play->boosterEnergyMax[0] = 5;
             ui->SetBooster(0, 5, false, false);
             engine.RunFor(0.2f);  // the button comes up
             EXPECT_TRUE(widgets->useBooster->IsButtonShown());
             return &widgets->useBooster->btnUseBooster->gameObject();
         },
         sounded("ingame_btn_bst")},
        {"game-mode rules",
         [&]() -> Object* {
             inPlay();
             widgets->modePanel->btnRule->gameObject().SetActive(true);
             return &widgets->modePanel->btnRule->gameObject();
         },
         sounded("Out_btn")},
        {"result emoticon happy", [&]() -> Object* { resultShown(); return &result.btnEmoticons[0]->gameObject(); },
         logged("Emotion 0 front_emotion_happy")},
        {"result emoticon confusion", [&]() -> Object* { resultShown(); return &result.btnEmoticons[1]->gameObject(); },
         logged("Emotion 0 front_emotion_confusion")},
        {"result emoticon curious", [&]() -> Object* { resultShown(); return &result.btnEmoticons[2]->gameObject(); },
         logged("Emotion 0 front_emotion_curious")},
        {"result emoticon special", [&]() -> Object* { resultShown(); return &result.btnEmoticons[3]->gameObject(); },
         logged("Emotion 0 front_emotion_special")},
        {"result reward video", [&]() -> Object* { resultShown(); videos = 0; return result.btnAD.get(); },
         [&] { return videos == 1; }},
        {"result OK", [&]() -> Object* { resultShown(); return result.BtnOk.get(); },
         [&] { return !result.BtnOk->activeSelf() && !result.btnAD->activeSelf(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Object* button = row.prepare();
        // Cleared after prepare and before the tap: bringing a button up can itself write log
        // lines or play sounds, and only what the tap causes may count in reached.
        widgets->log.clear();
        widgets->sounds.clear();
        Platform::Log::Clear();
        ASSERT_TRUE(button->activeInHierarchy());
        engine.TapOn(*button);
        EXPECT_TRUE(row.reached());
        // The chat and the option menu cover the display while they are open.
        widgets->uiGameChat->Close();
        // Without closing both here, the chat opened by the first row would lie over the option
        // button that the second row taps.
        widgets->uiGameOption->Close();
    }
    GameData::gameResultBtnADOn = adWas;
}

TEST_F(UIGameOnWidgets, TheClockBarFollowsTheSideOnTurnAndItsLastSeconds) {
    ui->SetTurn(0, 0, false);
    ui->SetTimer(30, 3.5f);  // set by the server part-way
    // With 3.5 of 30 s left the bar stands at about 0.117. The clock is already in its last
    // seconds when it is set, so the last-seconds effect must play at once and the ordinary one
    // must not, without the bar having run down to that point.
    EXPECT_NEAR(bar().value(), 3.5f / 30, 1e-4);
    EXPECT_EQ(bar().direction, UIGameTimer::FillDirection::LeftToRight);
    EXPECT_EQ(bar().imgTimer->sprite, bar().timerSprites[0]);
    EXPECT_TRUE(bar().objMyTurnIcon->activeSelf());
    EXPECT_FALSE(bar().objEnemyTurnIcon->activeSelf());
    EXPECT_TRUE(bar().effMyTimerLast->IsPlaying());
    EXPECT_FALSE(bar().effMyTimer->IsPlaying());
    engine.RunFor(0.5f);
    // The turn icon stands left of its label once the label's width has settled.
    EXPECT_FLOAT_EQ(bar().objMyTurnIcon->transform().localPosition().x, -PlatformBridge::PreferredWidth(*bar().txtMyTurn) / 2 - 20);
    EXPECT_LT(bar().objMyTurnIcon->transform().localPosition().x, -20);
    // 3 s left: the bar's edge at a tenth, drawn 6 units in from it.
    EXPECT_NEAR(ui->timerEffPosX, -295 + 590 * 0.1f, 1.0f);
    // The local bar fills from the left, from -295 over a width of 590. After the half second 3 of
    // 30 s are left, so the edge is at -295 + 59 = -236 and the effect at about -242. The wider
    // tolerance above allows for a frame of clock movement.
    EXPECT_NEAR(X(bar().effMyTimerLast.get()), ui->timerEffPosX - 6, 0.2f);

    ui->SetTurn(1, 0, false);
    ui->SetTimer(30, -1);
    EXPECT_FLOAT_EQ(bar().value(), 1);
    EXPECT_EQ(bar().direction, UIGameTimer::FillDirection::RightToLeft);
    EXPECT_EQ(bar().imgTimer->sprite, bar().timerSprites[1]);
    EXPECT_TRUE(bar().txtEnemyTurn->gameObject().activeSelf());
    EXPECT_FALSE(bar().txtMyTurn->gameObject().activeSelf());
    EXPECT_TRUE(bar().effEnemyTimer->IsPlaying());
    EXPECT_FALSE(bar().effMyTimer->IsPlaying());
    EXPECT_FALSE(bar().effMyTimerLast->IsPlaying());
    engine.RunFor(3);
    EXPECT_NEAR(bar().value(), 0.9f, 0.002f);
    // The opponent's bar is the mirror image, measured from the right end. After 3 of 30 s it
    // stands at 0.9, so its edge is at 295 - 531 = -236.
    EXPECT_NEAR(X(bar().effEnemyTimer.get()), 295 - 590 * 0.9f, 1.0f);

    ui->StopAllUIs_BeforeEndGame();
    EXPECT_FLOAT_EQ(bar().value(), 0);
    EXPECT_FALSE(bar().effEnemyTimer->IsPlaying());
}

TEST_F(UIGameOnWidgets, TallScreensLiftTheBottomBodyAndGrowTheBackground) {
    struct Case { int w, h; float lift, bar, background; };
    // The first screen is shorter for its width than the second, yet expects the same values: the
    // background does not shrink below 320. On the tall one the bottom bar grows by exactly the
    // lift, 102 + 70 = 172, so it still covers the space under the raised body.
    const Case cases[] = {{720, 1080, 0, 102, 320},  // the formula alone gives about 232.7
                          {720, 1280, 0, 102, 320},
                          {1000, 2100, 70, 172, 419.78f}};
    for (const auto& c : cases) {
        Platform::Screen::Get().SetSize(c.w, c.h);
        ui->SetResolution();
        EXPECT_FLOAT_EQ(widgets->bottomBody->anchoredPosition.y, c.lift) << c.h;
        EXPECT_FLOAT_EQ(widgets->imgTheme_BottomBar->rectTransform()->sizeDelta.y, c.bar) << c.h;
        EXPECT_NEAR(widgets->imgBackground->rectTransform()->sizeDelta.y, c.background, 0.05f) << c.h;
        EXPECT_FLOAT_EQ(widgets->imgBackground->rectTransform()->sizeDelta.x, 720) << c.h;
    }

    // Without a resource manager a new theme only colours the covers.
    const auto sprite = widgets->imgBackground->sprite;
    ui->ChangeBackground(1, 0, Color32{0x29, 0x2c, 0x11, 255}, Color32{0x1b, 0x25, 0x07, 255});
    EXPECT_EQ(widgets->imgBackgroundThemeCoverTop->color, (Color32{0x29, 0x2c, 0x11, 255}.ToColor()));
    EXPECT_EQ(widgets->imgBackgroundThemeCoverBottom->color, (Color32{0x1b, 0x25, 0x07, 255}.ToColor()));
    EXPECT_EQ(widgets->imgBackground->sprite, sprite);
}

TEST_F(UIGameOnWidgets, TheUseBoosterButtonComesUpAtTheCostOnTheGameClock) {
    play->nowTurn = 1;  // charged on the opponent's turn: it settles inactive
    UIGameUseBooster& area = *widgets->useBooster;
    // The cost is 5, so 4 must leave the button down and 5 must bring it up. Despite its name, the
    // animator flag IS_DISAPPEAR is true while the button is up or coming up.
    ui->SetBooster(0, 4, false, false);
    EXPECT_FALSE(area.animatorMyBooster->GetBool("IS_DISAPPEAR"));
    ui->SetBooster(0, 5, false, false);
    EXPECT_TRUE(area.animatorMyBooster->GetBool("IS_DISAPPEAR"));
    EXPECT_EQ(area.boosterBtnCharacter->boosterId, "BST_001");
    EXPECT_EQ(area.boosterBtnCharacter->animation, "booster_btn_active");
    EXPECT_EQ(std::count(widgets->sounds.begin(), widgets->sounds.end(), "ingame_readybooster"), 1);
    // The appearance runs in three steps, each bracketed by a look before and after it. The button
    // shows between 0.12 and 0.15 s, its entry effect starts between 0.62 and 0.65 s, and between
    // 1.12 and 1.15 s the character changes to the inactive animation because the opponent is on
    // turn.
    engine.RunFor(0.12f);
    EXPECT_FALSE(area.IsButtonShown());
    engine.RunFor(0.03f);
    EXPECT_TRUE(area.IsButtonShown());
    engine.RunFor(0.47f);
    EXPECT_FALSE(area.effBoosterButtonIn->IsPlaying());
    engine.RunFor(0.03f);
    EXPECT_TRUE(area.effBoosterButtonIn->IsPlaying());
    engine.RunFor(0.47f);
    EXPECT_EQ(area.boosterBtnCharacter->animation, "booster_btn_active");
    engine.RunFor(0.03f);
    EXPECT_EQ(area.boosterBtnCharacter->animation, "booster_btn_inactive");
    EXPECT_FALSE(area.objBoosterActiveEffectBody->activeSelf());

    ui->SetBooster(0, 5, false, false);  // already up: no second appearance
    EXPECT_EQ(std::count(widgets->sounds.begin(), widgets->sounds.end(), "ingame_readybooster"), 1);
    ui->SetBoosterBtnActivation(true);
    EXPECT_TRUE(area.objBoosterActiveEffectBody->activeSelf());
    ui->SetBooster(0, 0, false, false);
    EXPECT_FALSE(area.IsButtonShown());
    EXPECT_FALSE(area.animatorMyBooster->GetBool("IS_DISAPPEAR"));

    // Energy gone again before the button came up: it stays down.
    ui->SetBooster(0, 5, false, false);
    // No frame passes between the two calls, so the appearance is still pending when the energy
    // falls below the cost. Waiting 1.2 s covers the whole sequence and shows that the pending
    // steps were dropped, not merely delayed.
    ui->SetBooster(0, 3, false, false);
    engine.RunFor(1.2f);
    EXPECT_FALSE(area.IsButtonShown());
}

TEST_F(UIGameOnWidgets, TheHammerPanelCoversTheBoardAndLiftsTheButtonAboveTheCover) {
    UIGameSkillButton& hammer = *widgets->skillButtons[0][0];
    Platform::GameObject* home = hammer.gameObject().parent();
    ui->ShowSkillInfo(0, 0);
    EXPECT_TRUE(widgets->IsSkillInfoShown());
    EXPECT_TRUE(widgets->objSkillInfo_Hammer->activeSelf());
    EXPECT_TRUE(widgets->objSkillInfo_Hammer_My->activeSelf());
    EXPECT_FALSE(widgets->objSkillInfo_Hammer_Enemy->activeSelf());
    EXPECT_EQ(widgets->txtSkillInfo->text, UIGame::GetText("UI_GAME_SKILL_INFO_PICKAPIECE"));
    EXPECT_TRUE(play->isCoverShowing);
    // The button itself moves under the cover object while the panel is open, so its old parent
    // was remembered above. Hiding must give it back to that parent, or it would stay attached to
    // the cover.
    EXPECT_EQ(hammer.gameObject().parent(), &widgets->imgCoverBottom->gameObject());
    EXPECT_TRUE(hammer.gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(hammer.transform().localScale().x, 1.25f);
    EXPECT_TRUE(hammer.effIdle->IsPlaying());

    ui->HideSkillInfo(0);
    EXPECT_FALSE(widgets->IsSkillInfoShown());
    EXPECT_EQ(hammer.gameObject().parent(), home);
    EXPECT_FLOAT_EQ(hammer.transform().localScale().x, 1);
    EXPECT_FALSE(hammer.effIdle->IsPlaying());
    // The button returns at once, but the cover takes a moment to go. The controller's flag is
    // therefore checked only after 0.3 s.
    engine.RunFor(0.3f);
    EXPECT_FALSE(play->isCoverShowing);

    // Another skill only shows its panel; the opponent's hammer covers and moves its copy.
    ui->ShowSkillInfo(1, 0);
    EXPECT_TRUE(widgets->IsSkillInfoShown());
    // Slot 1 opens a panel without the hammer part and leaves the board uncovered. The opponent's
    // hammer does cover it, but there the copy moves, so the local button must still have its own
    // parent.
    EXPECT_FALSE(widgets->objSkillInfo_Hammer->activeSelf());
    EXPECT_FALSE(play->isCoverShowing);
    play->nowTurn = 1;
    ui->ShowSkillInfo(0, 1);
    EXPECT_TRUE(widgets->objSkillInfo_Hammer_Enemy->activeSelf());
    EXPECT_TRUE(widgets->skillButtonCopies[1][0]->isActiving);
    EXPECT_TRUE(play->isCoverShowing);
    EXPECT_EQ(hammer.gameObject().parent(), home);
    ui->HideSkillInfo(0);
    engine.RunFor(0.3f);
    EXPECT_FALSE(play->isCoverShowing);
}

TEST_F(UIGameOnWidgets, SkillCopiesAreRebuiltByEveryInit) {
    // Kept only to compare addresses after Init. The old copy must not be used through this
    // pointer then, since Init replaces the copies.
    UIGameSkillButton* before = widgets->skillButtonCopies[0][1].get();
    ui->SetUseSkill(2, 0);  // the local shuffle: used look, its copy in motion
    EXPECT_FALSE(widgets->skillButtons[0][1]->IsActive());
    EXPECT_TRUE(before->isActiving);
    ui->Init();
    engine.Frame();
    UIGameSkillButton* after = widgets->skillButtonCopies[0][1].get();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_FALSE(after->gameObject().activeSelf());
    EXPECT_TRUE(widgets->skillButtons[0][1]->IsActive());
    // Two sides with two slots each make four copies. More children would mean that Init added new
    // copies without removing the old ones.
    EXPECT_EQ(widgets->objSkillBtnUpperRoot->children().size(), 4u);
}

TEST_F(UIGameOnWidgets, AnAppliedSkillTakesItsUsedLookAndMovesItsCopyExceptForHammers) {
    // Local: hammer, shuffle; opponent: hammer, SK003.
    struct Case { int skillIndex, turn; bool used, copyMoves, hit; };
    // The local hammer plays its hit first and keeps its active look for now, while the opponent's
    // hammer takes the used look at once. Neither moves its copy. The second slots, shuffle and
    // SK003, take the used look and move their copies on both sides.
    const Case cases[] = {{1, 0, false, false, true}, {2, 0, true, true, false}, {1, 1, true, false, false}, {2, 1, true, true, false}};
    for (const auto& c : cases) {
        widgets->Init();
        engine.Frame();
        // Skills are numbered from 1 in SetUseSkill, but the button arrays start at 0: skill 2 is
        // slot 1.
        const int slot = c.skillIndex - 1;
        UIGameSkillButton& button = *widgets->skillButtons[c.turn][slot];
        ui->SetUseSkill(c.skillIndex, c.turn);
        EXPECT_EQ(!button.IsActive(), c.used) << c.skillIndex << c.turn;
        EXPECT_EQ(widgets->skillButtonCopies[c.turn][slot]->isActiving, c.copyMoves) << c.skillIndex << c.turn;
        EXPECT_EQ(button.effHit->IsPlaying(), c.hit) << c.skillIndex << c.turn;
    }
    // The local hammer's hit ends in its used look.
    widgets->Init();
    ui->SetUseSkill(1, 0);
    engine.RunFor(1);
    EXPECT_FALSE(widgets->skillButtons[0][0]->IsActive());
}

TEST_F(UIGameOnWidgets, ASecondHammerPressOnlineWithinTheLockIsIgnored) {
    Testing::FakeGameServer link;
    const auto installed = link.Install();
    play->isMultiPlay = true;
    play->isServerActionDone = true;
    play->isFirstTurnStarted = true;
    ui->SetTimer(30, -1);
    Platform::GameObject& hammer = widgets->skillButtons[0][0]->gameObject();
    engine.TapOn(hammer);
    EXPECT_EQ(play->readySkillIndex, 0);
    // The second tap falls about 0.3 s after the first and is ignored. The third comes about 0.45
    // s after it, past the lock, and cancels the ready hammer. The server must therefore see one
    // select and one cancel, both for skill 1, which is slot 0 here.
    engine.RunFor(0.3f);
    engine.TapOn(hammer);
    EXPECT_EQ(play->readySkillIndex, 0);
    engine.RunFor(0.15f);
    engine.TapOn(hammer);
    EXPECT_EQ(play->readySkillIndex, -1);
    EXPECT_EQ(link.Only({"select", "cancel"}), (std::vector<std::string>{"select 1", "cancel 1"}));
}

TEST_F(UIGameOnWidgets, MutedChatDropsOnlyTheOpponentsLinesAndEmotions) {
    struct Case { int side; bool mute, shown; };
    // Of the four combinations only the opponent with mute on is dropped; the player's own lines
    // still show while the chat is muted.
    const Case cases[] = {{0, false, true}, {1, false, true}, {0, true, true}, {1, true, false}};
    for (const auto& c : cases) {
        widgets->log.clear();
        GameOptions::SetGameChatMute(c.mute);
        ui->StartChat(c.side, "hi");
        ui->StartEmotion(c.side, "front_emotion_curious");
        const std::vector<std::string> expected =
            c.shown ? std::vector<std::string>{"Chat " + std::to_string(c.side) + " hi",
                                               "Emotion " + std::to_string(c.side) + " front_emotion_curious"}
                    : std::vector<std::string>{};
        EXPECT_EQ(widgets->Only({"Chat", "Emotion"}), expected) << c.side << c.mute;
    }
}

TEST_F(UIGameOnWidgets, EmotionsPlayOnTheResultScreensCharactersWhileItShows) {
    ui->ShowGameResult(GameResult::WIN);
    UIGameResult& result = *widgets->uiGameResult;
    ASSERT_TRUE(result.gameObject().activeSelf());
    ui->StartEmotion(1, "front_emotion_curious");
    EXPECT_EQ(result.uiCharacterEnemy.animation, "front_emotion_curious");
    EXPECT_FALSE(result.uiCharacterEnemy.loop);
    engine.TapOn(result.btnEmoticons[3]->gameObject());  // the player's own, from the screen's bar
    EXPECT_EQ(result.uiCharacter.animation, "front_emotion_special");
    GameOptions::SetGameChatMute(true);
    ui->StartEmotion(1, "front_emotion_happy");
    EXPECT_EQ(result.uiCharacterEnemy.animation, "front_emotion_curious");

    ui->CloseAll();
    EXPECT_FALSE(result.gameObject().activeSelf());
    EXPECT_FALSE(widgets->turnChange->gameObject().activeSelf());
    // Mute is lifted first, so the closed result screen is the only thing left that can keep the
    // emotion from its character. The animation must stay at the one set before closing.
    GameOptions::SetGameChatMute(false);
    ui->StartEmotion(1, "front_emotion_happy");
    EXPECT_EQ(result.uiCharacterEnemy.animation, "front_emotion_curious");
}

TEST_F(UIGameOnWidgets, TheOpponentsSlowNetworkIconGoesSixSecondsAfterTheFirstNotice) {
    ui->ShowEnemySlowNetwork();
    engine.RunFor(4);
    // The repeated notice at 4 s must not extend the time. The icon is still up at 5.95 s and gone
    // at 6.05 s, counted from the first notice. The last look, at about 11 s, is past the point
    // where a second six seconds would have ended.
    ui->ShowEnemySlowNetwork();
    engine.RunFor(1.95f);
    EXPECT_TRUE(widgets->IsSlowNetworkIconShown(1));
    engine.RunFor(0.1f);
    EXPECT_FALSE(widgets->IsSlowNetworkIconShown(1));
    engine.RunFor(5);
    EXPECT_FALSE(widgets->IsSlowNetworkIconShown(1));

    // The local icon mirrors the socket manager's flag, when there is one.
    bool slow = true;
    engine.Frame();
    EXPECT_FALSE(widgets->IsSlowNetworkIconShown(0));
    // The display asks this function each frame and keeps no copy of the answer, so changing the
    // local variable is enough to switch the icon. Until it is set, the icon stays off.
    ui->isSlowNetwork = [&slow] { return slow; };
    engine.Frame();
    EXPECT_TRUE(widgets->IsSlowNetworkIconShown(0));
    slow = false;
    engine.Frame();
    EXPECT_FALSE(widgets->IsSlowNetworkIconShown(0));
}

TEST_F(UIGameOnWidgets, TheTopLayersBlurFadesInAndOutOverAFifthOfASecond) {
    UIGameTopLayer& layer = *widgets->topLayer;
    ui->TurnOnTopUILayer();
    EXPECT_TRUE(layer.blurForCam->enabled());
    EXPECT_TRUE(layer.topUIs->activeSelf());
    EXPECT_FLOAT_EQ(layer.blurForCam->BlurAmount, 0);
    engine.RunFor(0.1f);
    // Half of the 0.2 s fade gives 0.5. One 0.01 s frame moves the blur by 0.05, so the tolerance
    // of 0.06 accepts one frame more or less.
    EXPECT_NEAR(layer.blurForCam->BlurAmount, 0.5f, 0.06f);
    engine.RunFor(0.12f);
    EXPECT_FLOAT_EQ(layer.blurForCam->BlurAmount, 1);

    ui->TurnOffTopUILayer();
    // Turning the layer off starts from full blur and fades down. The blur component and the
    // layer's objects stay on until the fade has ended, since switching them off earlier would cut
    // it short.
    EXPECT_FLOAT_EQ(layer.blurForCam->BlurAmount, 1);
    engine.RunFor(0.1f);
    EXPECT_NEAR(layer.blurForCam->BlurAmount, 0.5f, 0.06f);
    while (layer.blurForCam->BlurAmount > 0) engine.Frame();
    EXPECT_TRUE(layer.blurForCam->enabled());  // one frame more
    EXPECT_TRUE(layer.topUIs->activeSelf());
    engine.Frame();
    EXPECT_FALSE(layer.blurForCam->enabled());
    EXPECT_FALSE(layer.topUIs->activeSelf());
}

TEST_F(UIGameOnWidgets, TheBackKeyOpensTheOptionMenuOnlyInPlay) {
    ASSERT_EQ(keys->list.size(), 1u);
    EXPECT_EQ(keys->list[0].obj.get(), &ui->gameObject());
    // Returns the running number of times the option menu was opened, not whether this press
    // opened it. The log is not cleared in between, so an unchanged number means that something
    // else took the key or that the display ignored it.
    auto back = [&] {
        engine.PressBack();
        engine.Frame();
        return widgets->Count("OpenOptionMenu");
    };
    EXPECT_EQ(back(), 0);  // before the first turn
    play->isFirstTurnStarted = true;
    EXPECT_EQ(back(), 1);
    EXPECT_TRUE(widgets->uiGameOption->IsOpen());
    EXPECT_EQ(back(), 1);  // the open menu takes the key and closes
    EXPECT_FALSE(widgets->uiGameOption->IsOpen());
    engine.TapOn(widgets->btnOption->gameObject());
    EXPECT_EQ(widgets->Count("OpenOptionMenu"), 2);
    EXPECT_EQ(back(), 2);
    // Out of play both ways in are shut: the back key opens no menu and the emoticon button no
    // chat. Setting the flag again brings the button back to work, so the earlier tap failed
    // because of this flag alone.
    play->isGamePlay = false;
    EXPECT_EQ(back(), 2);
    engine.TapOn(widgets->btnEmoticon->gameObject());
    EXPECT_EQ(widgets->Count("OpenChat"), 0);
    play->isGamePlay = true;
    engine.TapOn(widgets->btnEmoticon->gameObject());
    EXPECT_EQ(widgets->Count("OpenChat"), 1);
    EXPECT_TRUE(widgets->uiGameChat->IsOpen());
    back();  // the chat takes the key and closes
    EXPECT_FALSE(widgets->uiGameChat->IsOpen());
    EXPECT_EQ(widgets->Count("OpenOptionMenu"), 2);

    // The result screen's OK takes the key while it shows.
    ui->ShowGameResult(GameResult::LOSE);
    ASSERT_TRUE(widgets->uiGameResult->BtnOk->activeSelf());
    // The count stays at 2 because OK takes the key, and the hidden button shows that the press
    // was handled there.
    EXPECT_EQ(back(), 2);
    EXPECT_FALSE(widgets->uiGameResult->BtnOk->activeSelf());

    play->gameObject().SetActive(false);
    // The display must leave the key list when the controller's object is switched off, or a back
    // press would still reach a display that is no longer shown.
    engine.Frame();
    for (const auto& entry : keys->list) EXPECT_NE(entry.obj.get(), &ui->gameObject());
}

TEST_F(UIGameOnWidgets, TheOpeningHandsOverOverTheTopLayerAndStoppingItGivesTheTurnOnlyOnline) {
    ui->StartGameOpening();
    // The top layer comes on between 1.7 and 1.8 s. The first turn waits longer, until the
    // opening's own SHOW_SEC has run out as well, which is why it is still false right after the
    // layer appears.
    engine.RunFor(1.7f);
    EXPECT_FALSE(widgets->topLayer->IsOn());
    EXPECT_FALSE(play->IsFirstTurnStarted());
    engine.RunFor(0.1f);
    EXPECT_TRUE(widgets->topLayer->IsOn());
    EXPECT_TRUE(widgets->IsOpeningShowing());
    EXPECT_FALSE(play->IsFirstTurnStarted());
    engine.RunFor(UIGameOpening::SHOW_SEC);
    EXPECT_FALSE(widgets->IsOpeningShowing());
    EXPECT_TRUE(play->IsFirstTurnStarted());  // offline, once the opening has shown

    play->isFirstTurnStarted = false;
    ui->StartGameOpening();
    // Stopped at 1 s, before the top layer would come on. The 1.5 s that follow go well past the
    // 1.8 s mark, so a layer that is still off proves that the waiting hand-over was cancelled.
    // Online, the same call gives the first turn at once.
    engine.RunFor(1);
    ui->StopGameOpening();
    engine.RunFor(1.5f);
    EXPECT_FALSE(play->IsFirstTurnStarted());  // offline the caller gives the first turn
    EXPECT_FALSE(widgets->topLayer->IsOn());
    play->isMultiPlay = true;
    ui->StopGameOpening();
    EXPECT_TRUE(play->IsFirstTurnStarted());
}

TEST(UIGameTimerLabels, ChineseTurnLabelsStandTwoUnitsHigher) {
    struct Case { int language; float y; };
    for (const Case c : {Case{GameOptions::LANGUAGE_ENGLISH, 0}, Case{GameOptions::LANGUAGE_CHINESE_SIMPLIFIED, 2},
                         Case{GameOptions::LANGUAGE_CHINESE_TRADITIONAL, 2}}) {
        Testing::TestEngine engine;
        // The language is set before the timer is created and set up, and each case gets a fresh
        // engine, so a label position from the previous language cannot carry over.
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", c.language);
        UIGameTimer* timer = UIGameTimer::Create(*engine.CreateObject("Canvas"));
        timer->SetUp();
        EXPECT_FLOAT_EQ(timer->txtMyTurn->rectTransform()->anchoredPosition.y, c.y) << c.language;
        EXPECT_FLOAT_EQ(timer->txtEnemyTurn->rectTransform()->anchoredPosition.y, c.y) << c.language;
    }
}

}  // namespace
}  // namespace Brindle
