// The chat, the speech bubbles, the option menu with the surrender, the players' panel and the
// opening show on the display's widgets, used through taps.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeBoard.h"
#include "RecordingScreen.h"
#include "data/AudioManager.h"
#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/InGameWidgets.h"
#include "match/MatchTutorial.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Log.h"
#include "support/FakeGameServer.h"
#include "support/TestEngine.h"
#include "ui/UISystemPopup.h"
#include "ui/UiTemplates.h"

namespace Brindle {
namespace {

using RecordingWidgets = Testing::RecordingScreenOn<InGameWidgets>;

// Stands in for the tutorial at the one step these tests need and counts how often the player
// gives up.
struct GiveUpTutorial : MatchTutorial {
    int giveUps = 0;
    bool IsTutorialing() const override { return true; }
    bool IsTutorialStep(TUTORIAL_STEP step) const override { return step == TUTORIAL_STEP::STEP_6_USER_GAME_CONDITION; }
    void GiveupTutoral() override { ++giveUps; }
};

// Builds the real display widgets on a canvas under a recording screen, so that tests can tap
// buttons and read both the widgets and the messages. GameStart is not run; SetUp puts the
// controller into a running match by setting its flags.
class InGameMenus : public ::testing::Test {
protected:
    // Frames of 10 ms, fine enough for the checks that stop a few hundredths of a second before or
    // after a timer.
    Testing::TestEngine engine{0.01f};
    Testing::FakeGameServer link;
    // Optional, because the guard is made at the very end of SetUp: what the setup may send is not
    // recorded. Declared after link, it is destroyed first.
    std::optional<Testing::FakeLinkGuard<MatchServerLink>> installed;
    GamePlay* play = nullptr;
    UIGame* ui = nullptr;
    UISystemPopup* dialog = nullptr;
    std::shared_ptr<RecordingWidgets> widgets;

    void SetUp() override {
        Platform::Log::SetEcho(false);
        GamePlayData::ClearForTest();
        MatchTutorial::Install(nullptr);
        // The mute is a stored option, so it is put back here and in TearDown; otherwise one
        // test's mute would silence the next.
        GameOptions::SetGameChatMute(false);
        GamePlayData::readyCharSkill = GamePlayData::SkillPair{"SK001", "SK002"};
        GamePlayData::readyEnemyCharSkill = GamePlayData::SkillPair{"SK001", "SK003"};
        GamePlayData::readyBoosterID = "BST_001";
        // Comes before the dialog is loaded and the widgets are made.
        RegisterUiTemplates();
        engine.CreateObject("BackKey")->AddComponent<Platform::AndroidBackKey>();
        dialog = engine.Load<UISystemPopup>(UISystemPopup::RESOURCE_PATH);
        play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
        play->SetBoard(std::make_shared<Testing::FakeBoard>());
        play->isGamePlay = true;
        play->isFirstTurnStarted = true;
        play->turnEnergy = {2, 2};
        Platform::GameObject* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        widgets = std::make_shared<RecordingWidgets>(*canvas);
        play->uiGame->SetScreen(widgets);
        ui = play->uiGame.get();
        engine.Frame();
        widgets->Init();
        installed.emplace(link.Install());
    }
    void TearDown() override {
        MatchTutorial::Install(nullptr);
        GameOptions::SetGameChatMute(false);
        GamePlayData::ClearForTest();
    }
    UIGameChat& chat() const { return *widgets->uiGameChat; }
    UIGameOption& option() const { return *widgets->uiGameOption; }
    UIGameChatBox& bubble(int side) const { return *widgets->uiGameChatBox[static_cast<std::size_t>(side)]; }
    float BubbleScale(int side) const { return bubble(side).transform().localScale().x; }
    // Side 0 is the own figure and side 1 the opponent's, as with the bubbles.
    const UICharacterFigure& figure(int side) const {
        return side == 0 ? widgets->characterInfo->uiCharacter : widgets->characterInfo->uiCharacterEnemy;
    }
    // ASSERT returns from this helper alone, and gtest allows it just in functions that return
    // void, which is why these helpers report nothing back.
    void OpenChat() {
        engine.TapOn(widgets->btnEmoticon->gameObject());
        ASSERT_TRUE(chat().IsOpen());
    }
    void OpenOption() {
        engine.TapOn(widgets->btnOption->gameObject());
        ASSERT_TRUE(option().IsOpen());
    }
};

TEST_F(InGameMenus, TheChatOffersEightLinesSendsTheTappedOneAndShowsItInTheOwnBubble) {
    OpenChat();
    chat().Close();
    OpenChat();  // a second opening adds no rows
    engine.Frame();
    ASSERT_EQ(chat().uiContents.size(), 8u);
    // The row's place is also its number, and that number is what gets sent.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(chat().uiContents[static_cast<std::size_t>(i)]->txtIndex, i);

    engine.TapOn(chat().uiContents[5]->gameObject());
    // Lines and emotions go out as the same message; lines use 0 to 7 and the emotion buttons 100
    // to 103.
    EXPECT_EQ(link.Only({"emotion"}), std::vector<std::string>{"emotion 5"});
    EXPECT_FALSE(chat().IsOpen());
    EXPECT_TRUE(bubble(0).gameObject().activeSelf());
    EXPECT_EQ(bubble(0).textChat->text, chat().uiContents[5]->txtChat->text);
    EXPECT_FALSE(bubble(1).gameObject().activeSelf());
}

TEST_F(InGameMenus, EachEmotionButtonSendsItsNumberAndPlaysOnTheOwnFigure) {
    const std::vector<std::pair<int, std::string>> expected = {
        {100, "front_emotion_happy"}, {101, "front_emotion_confusion"}, {102, "front_emotion_curious"}, {103, "front_emotion_special"}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        OpenChat();
        engine.TapOn(chat().btnEmotions[i]->gameObject());
        EXPECT_FALSE(chat().IsOpen());
        const auto emotions = link.Only({"emotion"});
        // The recorded list grows over the passes, so i + 1 entries mean one message for each tap.
        ASSERT_EQ(emotions.size(), i + 1);
        EXPECT_EQ(emotions.back(), "emotion " + std::to_string(expected[i].first));
        EXPECT_EQ(figure(0).animation, expected[i].second);
        EXPECT_FALSE(figure(0).glyph->text.empty());
    }
    EXPECT_TRUE(figure(1).animation.empty());
}

TEST_F(InGameMenus, TheStoredMuteDropsTheOpponentsLinesAndEmotionsButNotTheOwn) {
    OpenChat();
    engine.TapOn(chat().tgMute->gameObject());
    EXPECT_TRUE(GameOptions::GetGameChatMute());
    // Read straight from the store, to show that the switch saves the setting and does not just
    // hold it in memory.
    EXPECT_EQ(engine.memoryStore().GetInt("GAME_CHAT_MUTE", 0), 1);
    chat().Close();

    // Calls for side 1 are dropped while muted; the same call for side 0 further down still shows
    // its bubble.
    ui->StartChat(1, "hello");
    ui->StartEmotion(1, "front_emotion_happy");
    EXPECT_FALSE(bubble(1).gameObject().activeSelf());
    EXPECT_TRUE(figure(1).animation.empty());
    ui->StartChat(0, "mine");
    EXPECT_TRUE(bubble(0).gameObject().activeSelf());

    // The switch shows the stored setting when opened again, and unmuting lets them through.
    OpenChat();
    EXPECT_TRUE(chat().tgMute->isOn());
    engine.TapOn(chat().tgMute->gameObject());
    EXPECT_FALSE(GameOptions::GetGameChatMute());
    chat().Close();
    ui->StartEmotion(1, "front_emotion_special");
    EXPECT_EQ(figure(1).animation, "front_emotion_special");
}

TEST_F(InGameMenus, TheBubbleGrowsStaysAndShrinksAndANewLineRestartsIt) {
    bubble(1).StartChatbox("one");
    EXPECT_FLOAT_EQ(BubbleScale(1), 0);
    // 0.1 s of the 0.25 s growth is 40 percent, so a linear curve would stand at -0.4; the
    // ease-out is already past -0.5. The opponent's bubble is mirrored by a negative x scale.
    engine.RunFor(0.1f);
    EXPECT_LT(BubbleScale(1), -0.5f);  // mirrored while it grows, past half way with the ease-out
    EXPECT_GT(BubbleScale(1), -1);
    engine.RunFor(0.15f);
    EXPECT_FLOAT_EQ(BubbleScale(1), -1);
    // The bubble stays for 1.5 s after growing, so 1.4 s later it is still at full size.
    engine.RunFor(1.4f);
    EXPECT_FLOAT_EQ(BubbleScale(1), -1);
    // Comes shortly before the first line would begin to shrink. The old run has to be dropped, or
    // it would go on changing the scale of the new one.
    bubble(1).StartChatbox("two");  // a second line a moment later starts from nothing
    EXPECT_FLOAT_EQ(BubbleScale(1), 0);
    EXPECT_EQ(bubble(1).textChat->text, "two");
    // Growing, staying and shrinking of the second line, counted from its own start.
    engine.RunFor(0.25f + 1.5f + 0.25f);
    EXPECT_FLOAT_EQ(BubbleScale(1), 0);
    EXPECT_TRUE(bubble(1).gameObject().activeSelf());  // at rest, invisible
}

TEST_F(InGameMenus, TheOptionMenuShowsTheVolumesAndASliderSetsAndStoresTheMusicVolume) {
    auto* audio = engine.CreateObject("AudioManager")->AddComponent<AudioManager>();
    // Both values give a half: 20.5 becomes 20 and 12.5 becomes 12, where rounding halves up would
    // give 21 and 13.
    audio->volume_bgm = 0.205f;
    audio->volume_sound = 0.125f;
    OpenOption();
    EXPECT_EQ(option().textMusicValue->text, "20%");
    EXPECT_EQ(option().textSoundValue->text, "12%");  // halves go to the even neighbour
    EXPECT_TRUE(widgets->topLayer->IsOn());

    // A press at the middle of the track.
    engine.TapOn(option().sliderMusic->gameObject());
    EXPECT_NEAR(audio->volume_bgm, 0.5f, 0.02f);
    // The default of -1 makes a value that was not stored fail the check.
    EXPECT_NEAR(engine.memoryStore().GetFloat("volume_bgm", -1), audio->volume_bgm, 1e-5);
    EXPECT_EQ(option().textMusicValue->text, UIGameOption::Percent(audio->volume_bgm));

    engine.PressBack();
    engine.Frame();
    EXPECT_FALSE(option().IsOpen());
}

TEST_F(InGameMenus, LeavingOnTheOpponentsTurnOnlyShowsTheNoteAndTheOwnTurnHidesIt) {
    // On the opponent's turn the leave button stays tappable but looks disabled, and a tap brings
    // up a note instead of the dialog.
    play->nowTurn = 1;
    OpenOption();
    engine.Frame();
    EXPECT_EQ(option().lblLeaveGame->color, UIGameOption::disableColor);
    engine.TapOn(option().btnLeaveGame->gameObject());
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_TRUE(option().IsNoteShown());
    // The second tap comes 1.0 s in. The note is still there at 1.55 s and gone at 1.75 s, so that
    // tap did not restart the 1.6 s; a restart would have kept it until 2.6 s.
    engine.RunFor(1.0f);
    engine.TapOn(option().btnLeaveGame->gameObject());  // while shown: nothing
    engine.RunFor(0.55f);
    EXPECT_TRUE(option().IsNoteShown());
    engine.RunFor(0.2f);
    EXPECT_FALSE(option().IsNoteShown());  // 0.2 + 1.3 + 0.1 s in all

    engine.TapOn(option().btnLeaveGame->gameObject());
    // Well before the note's own end, so what hides it below is the change of turn, within one
    // frame.
    engine.RunFor(0.5f);
    ASSERT_TRUE(option().IsNoteShown());
    play->nowTurn = 0;
    engine.Frame();
    EXPECT_FALSE(option().IsNoteShown());
    EXPECT_EQ(option().lblLeaveGame->color, Platform::Color::white());
    EXPECT_EQ(link.Count("surrender"), 0);
}

TEST_F(InGameMenus, ConfirmingTheLeaveOnTheOwnTurnSurrendersAndALateConfirmationSendsNothing) {
    struct Case {
        const char* name;
        bool turnPassesBeforeTheConfirmation;
        int surrenders;
    };
    for (const Case c : {Case{"own turn", false, 1}, Case{"turn passed", true, 0}}) {
        SCOPED_TRACE(c.name);
        link.sent.clear();
        play->nowTurn = 0;
        OpenOption();
        engine.TapOn(option().btnLeaveGame->gameObject());
        // Gives the dialog time to come up before it is read and tapped.
        engine.RunFor(0.5f);
        ASSERT_TRUE(dialog->gameObject().activeSelf());
        EXPECT_EQ(dialog->txtDesc->PlainText(), UIGame::GetText("UI_POPUP_DESC_LEAVE_GAME"));
        // The dialog was opened on the own turn, but the turn is looked at again on confirming:
        // the option menu closes as usual and no surrender goes out.
        if (c.turnPassesBeforeTheConfirmation) play->nowTurn = 1;
        engine.TapOn(dialog->btnOK->gameObject());
        engine.RunFor(0.5f);
        EXPECT_EQ(link.Count("surrender"), c.surrenders);
        EXPECT_FALSE(option().IsOpen());
    }
}

TEST_F(InGameMenus, ConfirmingTheLeaveInTheTutorialLosesByGivingUpWithoutAMessage) {
    // Installed after SetUp, which clears any tutorial; TearDown takes it out again.
    auto tutorial = std::make_shared<GiveUpTutorial>();
    MatchTutorial::Install(tutorial);
    OpenOption();
    engine.TapOn(option().btnLeaveGame->gameObject());
    engine.RunFor(0.5f);
    engine.TapOn(dialog->btnOK->gameObject());
    engine.RunFor(0.3f);
    // With a tutorial running, leaving goes to the tutorial and the local match end, not to the
    // server.
    EXPECT_EQ(tutorial->giveUps, 1);
    EXPECT_EQ(link.Count("surrender"), 0);
    // The match ends by giving up (the tutorial's end turns every result of this step into a win).
    EXPECT_EQ(play->gameoverType, GameOverType::GIVEUP);
    EXPECT_FALSE(play->IsGamePlay());
}

TEST_F(InGameMenus, AnOverlongNameLosesTwoCharactersAFrameUntilItFits) {
    auto& name = *widgets->names[1];
    // The width works out at 12 units a character. The second name goes to names[1].
    widgets->characterInfo->SetPlayerName("me", "ABCDEFGHIJKLMNO");  // 15 characters: 180 units at this size
    ASSERT_EQ(name.fontSize, 24);
    EXPECT_EQ(name.text, "ABCDEFGHIJKLMNO");
    engine.Frame();
    // Two characters of the name go and three dots come, so this first cut is one character longer
    // than the name was: 13 + 3 against 15. The dots are not counted when the next two are cut.
    EXPECT_EQ(name.text, "ABCDEFGHIJKLM...");
    engine.Frame();
    EXPECT_EQ(name.text, "ABCDEFGHIJK...");
    engine.Frame();
    EXPECT_EQ(name.text, "ABCDEFGHI...");
    // Five more frames change nothing: once the text fits, the cutting stops.
    engine.RunFrames(5);
    EXPECT_EQ(name.text, "ABCDEFGHI...");
}

TEST_F(InGameMenus, TheOpeningTossesForTheSideThatMovesFirstAndKeepsFourSkillCopies) {
    // The second pass shows the opening again on the same widget, so leftovers of the first would
    // show up in the counts below.
    for (int first : {0, 1}) {
        SCOPED_TRACE(first);
        play->firstTurn = first;
        // Set back by hand, since the end of the show marks the first turn as started.
        play->isFirstTurnStarted = false;
        ui->StartGameOpening();
        engine.RunFor(1.8f);
        UIGameOpening& opening = *widgets->uiOpening;
        ASSERT_TRUE(opening.IsShowing());
        EXPECT_EQ(opening.isBlueFirst, first == 0);
        // The options and the chat wait for the show.
        play->isFirstTurnStarted = true;
        engine.TapOn(widgets->btnOption->gameObject());
        EXPECT_FALSE(option().IsOpen());
        play->isFirstTurnStarted = false;
        // Two sides with two skills each.
        int copies = 0;
        for (auto& copy : opening.btns) copies += copy.get() != nullptr;
        EXPECT_EQ(copies, 4);
        // Also four in the second pass, so the copies of the first show are not kept beside the
        // new ones.
        EXPECT_EQ(opening.bottomBody->transform().childCount(), 4);
        engine.RunFor(4.0f);
        // Read 5.8 s into the show; by then the coin and the first-move icons agree with the side
        // that starts.
        EXPECT_EQ(opening.coinAnimation, first == 0 ? "blue" : "red");
        EXPECT_EQ(widgets->characterInfo->imgMyFirstIcon->activeSelf(), first == 0);
        EXPECT_EQ(widgets->characterInfo->imgEnemyFirstIcon->activeSelf(), first == 1);
        engine.RunFor(1.2f);
        EXPECT_FALSE(opening.IsShowing());
        EXPECT_FALSE(opening.gameObject().activeSelf());
        // The flag was put back to false above, so the end of the show must have set it.
        EXPECT_TRUE(play->IsFirstTurnStarted());
    }
}

}  // namespace
}  // namespace Brindle
