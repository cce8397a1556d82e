// The stored progress, the lessons after the first match, skip and give-up, and the row pause.
#include "TutorialFixture.h"
#include "app/services/AppsFlyerManager.h"
#include "lobby/UIBoosterCard.h"
#include "match/UIGame.h"
#include "match/UIGameResult.h"
#include "platform/engine/Log.h"
#include "support/FakeAttribution.h"
#include "progression/UISetting.h"
#include "ui/UISystemPopup.h"

namespace Brindle {
namespace {

using Testing::TutorialScene;
using STEP = TUTORIAL_STEP;

// ---- stored progress ----

struct LoadCase {
    const char* stored;  // nullptr: nothing stored; "@" stands for the player's user id
    // With 0 games the stored step counts. One game with untouched milestones turns a stored 3
    // into step 7, and two games give END.
    int games;
    // 0 and -1 together are the untouched state. With 1 and 0 after one game, the stored step 3
    // stands.
    int milestoneCom, milestoneRwd;
    STEP expected;
};

// Each case gets a scene, tables and process state of its own from SetUp, so no stored step leaks
// into the next case.
class LoadStep : public TutorialScene, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadStep, ReadsTheStepOfThisUserOnly) {
    const LoadCase& c = GetParam();
    // The login comes first because its user id takes the place of "@" in the stored text, and the
    // text must be in the store before the scene loads.
    const std::string user = LogIn();
    ASSERT_FALSE(user.empty());
    std::string stored = c.stored ? c.stored : "";
    // Only the first "@" is replaced. With a user id of 77, "@,3" becomes "77,3", while "1@,3"
    // becomes "177,3", the progress of someone else.
    if (const auto at = stored.find('@'); at != std::string::npos) stored.replace(at, 1, user);
    // Set after the login, which fetches the account's data, and before the scene loads, because
    // the lobby decides on its lesson from these values.
    GameData::myData->gameCnt = c.games;
    GameData::milestoneComIdx = c.milestoneCom;
    GameData::milestoneRwdIdx = c.milestoneRwd;
    // A null pointer leaves the key unwritten, which is a different case from storing an empty
    // text.
    ASSERT_NO_FATAL_FAILURE(LoadScene(c.stored ? stored.c_str() : nullptr));
    // This reads the store again and does not report the running step: a player without progress
    // still reads NONE, although the lobby starts the first lesson.
    EXPECT_EQ(director->LoadTutorialStep(), c.expected);
    // Whatever was read, the lobby starts a lesson only for steps 1, 3 and 7.
    ASSERT_TRUE(RunUntil([] { return !StartUpTesting::StartUpFixture::Blocked(); }, {10, "the lobby's loading cover gone"}));
    // Gives the lobby time to bring up its guide, so that a hidden overlay means no lesson and not
    // a late one.
    engine.RunFor(1);
    const bool lesson = c.expected == STEP::NONE || c.expected == STEP::STEP_1_LOBBY || c.expected == STEP::STEP_3_LOBBY;
    // Steps NONE, 1 and 3 open a lesson only before the first game, step 7 in any case. So "@,3"
    // with one game and milestones 1 and 0 reads step 3 but shows nothing.
    EXPECT_EQ(lobbyOverlay->gameObject().activeSelf(), (lesson && c.games == 0) || c.expected == STEP::STEP_7_LOBBY);
}

// The text must be exactly a user and a number: one field, three fields or a step that is no
// number all give NONE. A number without a known step, such as 42, is handed on as it is and
// starts no lesson.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, LoadStep,
    ::testing::Values(LoadCase{nullptr, 0, 0, 0, STEP::NONE}, LoadCase{"@,3", 0, 0, 0, STEP::STEP_3_LOBBY},
                      LoadCase{"@,3", 0, 0, -1, STEP::STEP_3_LOBBY},  // no game played: the stored step
                      LoadCase{"1@,3", 0, 0, 0, STEP::NONE},          // another user's progress
                      LoadCase{",3", 0, 0, 0, STEP::NONE},            // progress stored without a user
                      LoadCase{"@,3,1", 0, 0, 0, STEP::NONE}, LoadCase{"@", 0, 0, 0, STEP::NONE},
                      LoadCase{"@,x", 0, 0, 0, STEP::NONE}, LoadCase{"@,42", 0, 0, 0, static_cast<STEP>(42)},
                      LoadCase{"@,3", 2, 0, 0, STEP::END},  // two games played: done whatever is stored
                      LoadCase{"@,3", 1, 0, -1, STEP::STEP_7_LOBBY},  // one game, milestones untouched
                      LoadCase{"@,3", 1, 1, 0, STEP::STEP_3_LOBBY},
                      LoadCase{"@,10", 1, 0, -1, STEP::END}));  // an ended tutorial stays ended

TEST_F(TutorialScene, QueriesFollowTheStep) {
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    struct Case {
        STEP step;
        bool tutorialing;
    };
    for (const Case c : {Case{STEP::NONE, false}, Case{STEP::STEP_1_LOBBY, true}, Case{STEP::STEP_5_AI_GAME_HAMMER, true},
                         Case{STEP::STEP_9_BOOSTER, true}, Case{STEP::END, false}, Case{static_cast<STEP>(42), false}}) {
        // The step is written straight into the director, so both queries must work from its
        // present value and not from one remembered at load. 42 lies past END and counts as not
        // running.
        director->tutorial_Step = c.step;
        EXPECT_EQ(MatchTutorial::Get().IsTutorialing(), c.tutorialing) << static_cast<int>(c.step);
        EXPECT_EQ(MatchTutorial::Get().IsLockAIPlay(), c.tutorialing) << "the bot is held only while a step runs";
    }
}

// ---- the settings screen's replays ----

// The settings screen's hidden entries replay a lesson for a player who has finished the tutorial:
// the lesson's step is stored, the director starts over from it and its lobby routine runs at once.
// Without a director the third lesson waits for the next lobby.
TEST_F(TutorialScene, TheSettingsScreensEntriesReplayTheFirstAndTheThirdLesson) {
    // The replays have to start in spite of games already played and an ended tutorial.
    GameData::myData->gameCnt = 5;
    ASSERT_NO_FATAL_FAILURE(LoadScene(",10"));
    ASSERT_EQ(director->tutorial_Step, STEP::END);
    // The entry is passed as a pointer to member because the settings screen is fetched and opened
    // anew for each tap. The lambda returns once the popup is gone, so what follows sees the lobby
    // without it.
    auto tapEntry = [&](Platform::Ref<Platform::Button> UISetting::*entry) {
        UISetting* settings = UISetting::Get();
        ASSERT_NE(settings, nullptr);
        settings->Open();
        engine.RunFor(0.5f);
        Platform::Button* button = (settings->*entry).get();
        button->gameObject().SetActive(true);  // a developer shows the entry
        engine.TapOn(button->gameObject());
        engine.Frame();
        EXPECT_TRUE(RunUntil([&] { return !settings->gameObject().activeSelf(); }, {2, "the entry closing the popup"}));
    };
    struct Case {
        Platform::Ref<Platform::Button> UISetting::*entry;
        // Nobody is logged in here, so the user part before the comma is empty, both in what is
        // stored and in what is read back.
        const char* stored;
        STEP step;
        int firstRow;
    };
    // The first lesson still stands at its row 1 when the second entry is tapped, so the second
    // case also shows that a replay takes over from a running lesson.
    for (const Case& c : {Case{&UISetting::btnTutorial_1, ",1", STEP::STEP_1_LOBBY, 1},
                          Case{&UISetting::btnTutorial_2, ",3", STEP::STEP_3_LOBBY, 24}}) {
        SCOPED_TRACE(c.stored);
        tapEntry(c.entry);
        EXPECT_EQ(StoredLevel(), c.stored);
        EXPECT_EQ(director->tutorial_Step, c.step);
        // The step changes at once, but the row is set by the lobby routine, so it is waited for.
        ASSERT_TRUE(RunUntil([&] { return director->nowID == c.firstRow; }, {5, "the lesson's first row"}));
        EXPECT_TRUE(lobbyOverlay->gameObject().activeSelf());
    }
    engine.TapOn(lobbyOverlay->btnNext->gameObject());
    ASSERT_TRUE(RunUntil([&] { return lobbyOverlay->btnPlay.get() != nullptr; }, {5, "the third lesson's Play copy"}));

    Platform::Destroy(&director->gameObject());
    // The frame lets the director go before the entry is tapped without it.
    engine.Frame();
    // Removed so that the value read below can only come from the tap that follows.
    engine.memoryStore().DeleteKey("TUTORIAL_NEXT_LEVEL");
    tapEntry(&UISetting::btnTutorial_2);
    // This key holds the bare step number, without the user and comma that TUTORIAL_LEVEL carries.
    EXPECT_EQ(engine.memoryStore().GetString("TUTORIAL_NEXT_LEVEL", "<none>"), "3");
}

// ---- the lessons after the first match ----

// The saves and steps from the booster lesson to the end: 3 (stored), 4, 6, "7" (stored), END.
TEST_F(TutorialScene, TheBoosterLessonTheSecondMatchAndTheLeagueLessonEndTheTutorial) {
    // The attribution events reach the platform's attribution service, here one that records them.
    Testing::FakeAttribution attribution;
    // Asks for the names anew at each call, so later counts include the events sent in the
    // meantime.
    auto events = [&attribution] { return attribution.Names(); };
    const std::string user = LogIn();
    // The user id must stand in front: with a user logged in, ",3" alone would read as no
    // progress.
    ASSERT_NO_FATAL_FAILURE(LoadScene((user + ",3").c_str()));
    engine.CreateObject("AppsFlyerManager")->AddComponent<AppsFlyerManager>();
    ASSERT_EQ(director->tutorial_Step, STEP::STEP_3_LOBBY);
    ASSERT_TRUE(RunUntil([&] { return lobbyOverlay->btnPlay.get() != nullptr; }, {5, "the booster lesson's Play copy"}));
    // The bot is already held in the lobby lesson. The lock has to last into the second match,
    // where row 28 releases it.
    EXPECT_TRUE(director->isLockAIPlay);
    // The lobby claims the day's league reward on entry; its popup is closed as a player closes it.
    ASSERT_TRUE(RunUntil([] { return StartUpTesting::StartUpFixture::LobbySettled(); }, {30, "the lobby settled"}));

    // The Play copy opens the booster choice; the finger shows the lesson's card, then its Play.
    engine.TapOn(lobbyOverlay->btnPlay->gameObject());
    ASSERT_TRUE(RunUntil([&] { return BoosterChoiceShown(); }, {2, "the booster choice"}));
    ASSERT_TRUE(RunUntil([&] { return Shown(booster->tutorialBooster.get()); }, {5, "the finger on the booster card"}));
    EXPECT_FALSE(Shown(booster->tutorialPlay.get())) << "no finger on Play before a card is chosen";
    UIBoosterCard* card = nullptr;
    // The lesson's card is found by its data id, not by its place, so the order of the cards may
    // change. Slots without a card or without data are passed over.
    for (const auto& row : booster->uiBoosterContents)
        for (const auto& c : row->uiBossters)
            if (c && c->mData && c->mData->id == UIBoosterCard::TUTORIAL_BOOSTER_ID) card = c.get();
    ASSERT_NE(card, nullptr);
    const auto finger = booster->tutorialBooster->transform().position(), onCard = card->transform().position();
    EXPECT_NEAR(finger.x, onCard.x, 1) << "the finger is on the card";
    EXPECT_NEAR(finger.y, onCard.y, 1) << "the finger is on the card";
    engine.TapOn(card->btnBooster->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Shown(booster->tutorialPlay.get()); }, {5, "the finger on the booster choice's Play"}));
    // The step moves on while the booster choice is still open, before its Play has been tapped.
    ASSERT_TRUE(RunUntil([&] { return director->tutorial_Step == STEP::STEP_4_GAME; }, {5, "the second match's step"}));
    EXPECT_FALSE(lobbyOverlay->gameObject().activeSelf());
    // A player who leaves now still has step 3 in the store and, with no game counted, gets the
    // booster lesson again.
    EXPECT_EQ(StoredLevel(), user + ",3") << "the end of step 3 is not stored";

    // The second match: the bot moves first on a board of seed 0.
    engine.TapOn(booster->btnPlayGame->gameObject());
    ASSERT_TRUE(RunUntil([&] { return InMatch(); }, {20, "the second match"}));
    EXPECT_FALSE(LobbyShown());
    EXPECT_FALSE(play->IsIamBlue());
    EXPECT_EQ(play->randomSeed, 0);
    ASSERT_TRUE(RunUntil([&] { return director->nowID == 27; }, {20, "the second match's row 27"}));
    EXPECT_FALSE(overlay->btnSkip->gameObject().activeSelf()) << "no skip in the second match's script";
    EXPECT_FALSE(MatchTutorial::Get().IsEnableTutorial(UIGameTutorial::TUTORIAL_PICHY)) << "no hint during its script";
    // The bot's skill row; a flag that its skill leaves set holds the row, but not for ever.
    ASSERT_TRUE(RunUntil([&] { return director->nowID == 28; }, {20, "the bot's skill row"}));
    // From here the lock taken in the lobby lesson is gone, although the match's script is still
    // at step 4.
    ASSERT_TRUE(RunUntil([&] { return !director->isLockAIPlay; }, {5, "the bot thinking for itself from its skill on"}));
    EXPECT_TRUE(play->GetSecondSkill(1));
    engine.RunFor(1.5f);
    // Sets the flag by hand, 1.5 s after the bot was released. Step 4 must still be running 30 s
    // later and must give way to step 6 within another 40 s.
    director->NextTutorial();
    engine.RunFor(30);
    EXPECT_EQ(director->tutorial_Step, STEP::STEP_4_GAME);
    ASSERT_TRUE(RunUntil([&] { return director->tutorial_Step == STEP::STEP_6_USER_GAME_CONDITION; }, {40, "the condition step"}));
    EXPECT_EQ(StoredLevel(), user + ",3");

    // The end of the second match: a win whatever the score, step 7 stored, the result screen.
    play->StartGameEnd(GameResult::LOSE, GameOverType::GIVEUP);
    ASSERT_TRUE(RunUntil([&] { return ResultShown(); }, {30, "the result screen"}));
    EXPECT_EQ(screen->uiGameResult->txtTitle->text, UIGame::GetText("UI_GAME_RESULT_YOUWIN"));
    // Step 7 is stored by the time the result screen shows, before the player is back in the
    // lobby.
    EXPECT_EQ(StoredLevel(), user + ",7");
    // Compared with exactly 1, so a repeated event fails as much as a missing one.
    EXPECT_EQ(std::ranges::count(events(), "14_2nd tutorial battle complete"), 1);

    // Back in the lobby through the result's OK: the league copy with the finger opens the
    // milestone road, and END is stored.
    ASSERT_TRUE(RunUntil([&] { return screen->uiGameResult->IsTakingTouches() && Shown(screen->uiGameResult->btnOk.get()); },
                         {10, "the result's OK"}));
    engine.TapOn(screen->uiGameResult->btnOk->gameObject());
    ASSERT_TRUE(RunUntil([&] { return LobbyShown() && lobbyOverlay->gameObject().activeSelf(); }, {30, "the league lesson in the lobby"}));
    EXPECT_EQ(director->tutorial_Step, STEP::STEP_7_LOBBY);
    // The loading cover must be gone first, or the tap on the guide would not reach it.
    ASSERT_TRUE(RunUntil([] { return !StartUpTesting::StartUpFixture::Blocked(); }, {10, "the lobby's loading cover gone"}));
    engine.TapOn(lobbyOverlay->btnNext->gameObject());
    ASSERT_TRUE(RunUntil([&] { return lobbyOverlay->btnLeague.get() != nullptr; }, {5, "the league copy"}));
    EXPECT_TRUE(lobbyOverlay->uiTutLobbyBattlePlayFinger->gameObject().activeSelf());
    EXPECT_FALSE(MilestoneRoadShown());
    engine.TapOn(lobbyOverlay->btnLeague->gameObject());
    ASSERT_TRUE(RunUntil([&] { return MilestoneRoadShown(); }, {2, "the milestone road"}));
    ASSERT_TRUE(RunUntil([&] { return director->tutorial_Step == STEP::END; }, {5, "the tutorial's end"}));
    // END is stored as 10, the value that LoadTutorialStep reads back as an ended tutorial.
    EXPECT_EQ(StoredLevel(), user + ",10");
    EXPECT_FALSE(lobbyOverlay->gameObject().activeSelf());
    EXPECT_EQ(std::ranges::count(events(), "15_11.League Touch"), 1);
}

// ---- skip and give-up ----

// The scene's system dialog asks before a skip.
class Skip : public TutorialScene {
protected:
    // Looked up at each use, so no test holds on to a dialog from before the scene was loaded.
    static UISystemPopup* Dialog() { return UISystemPopup::instance; }

    // A player without progress follows the first lesson into the first match.
    void StartFirstMatch() {
        // Fatal failures in a helper end only the helper, so this call and the callers of
        // StartFirstMatch are wrapped to stop the test itself.
        ASSERT_NO_FATAL_FAILURE(LoadScene(nullptr));
        ASSERT_TRUE(RunUntil([&] { return lobbyOverlay->gameObject().activeSelf(); }, {5, "the first lesson's guide"}));
        engine.TapOn(lobbyOverlay->btnNext->gameObject());
        ASSERT_TRUE(RunUntil([&] { return lobbyOverlay->btnPlay.get() != nullptr; }, {5, "the Play copy"}));
        engine.TapOn(lobbyOverlay->btnPlay->gameObject());
        // Rows 1 and 2 belong to the lobby: a tap on the panel and one on the Play copy. From row
        // 3 on the match's script is running.
        ASSERT_TRUE(RunUntil([&] { return director->nowID >= 3; }, {20, "the first match's script"}));
    }
};

TEST_F(Skip, TheFirstMatchsSkipLeadsToTheBoosterLessonAndCancelKeepsTheClock) {
    ASSERT_NO_FATAL_FAILURE(StartFirstMatch());
    // This wait is the state that Cancel has to preserve, since the row has paused the match clock
    // by then.
    ASSERT_TRUE(RunUntil([&] { return overlay->coverClicker->gameObject().activeSelf(); }, {10, "the first row's wait for a tap"}));
    // The skip button asks first; Cancel leaves the match and its paused clock as they were.
    overlay->btnSkip->gameObject().SetActive(true);
    engine.TapOn(overlay->btnSkip->gameObject());
    engine.RunFor(0.5f);
    ASSERT_TRUE(Dialog()->gameObject().activeSelf());
    EXPECT_TRUE(director->isSkipPopup);
    // Noted with the dialog already open, so that the 5 s that follow show whether the script
    // moves on behind it.
    const int row = director->nowID;
    engine.RunFor(5);
    EXPECT_EQ(director->nowID, row) << "the rows stand still while the dialog is open";
    engine.TapOn(Dialog()->btnCancel->gameObject());
    engine.RunFor(0.5f);
    EXPECT_FALSE(director->isSkipPopup);
    EXPECT_TRUE(play->uiGame->IsPauseTimer()) << "the row had paused the clock before the dialog";

    engine.PressBack();  // the back key asks too during the first match
    engine.RunFor(0.5f);
    ASSERT_TRUE(Dialog()->gameObject().activeSelf());
    engine.TapOn(Dialog()->btnOK->gameObject());
    engine.RunFor(0.5f);
    // Skipping the first match stores step 3 and not the end, so the booster lesson still follows.
    EXPECT_EQ(StoredLevel(), ",3");
    // Exactly 1, since the skip must bring the lobby back once and not refresh it twice.
    EXPECT_EQ(LobbyEntries(), 1);
    EXPECT_TRUE(LobbyShown());
    EXPECT_FALSE(play->gameObject().activeSelf());
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    // -1 lifts the limit on touches. During the script the value is a column from 0 to 6, or 99
    // when no cell may be touched.
    EXPECT_EQ(GameInput::GetInstance().tutorial_TouchX, -1) << "the board takes every touch again";
}

TEST_F(Skip, SkipInTheSecondMatchOrFromTheLobbyEndsTheTutorial) {
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    // Puts the director into the second match's step by hand, which saves playing through the
    // first match and the booster lesson.
    director->tutorial_Step = STEP::STEP_4_GAME;
    GamePlayData::SetGamePlayDatas("NORMAL", 4, 5, "C001", "BST_001");
    director->LobbyToIngame(false);
    // The back key asks only after the first turn has started, so pressing it earlier would leave
    // no dialog to confirm.
    ASSERT_TRUE(RunUntil([&] { return play->IsFirstTurnStarted(); }, {10, "the first turn"}));
    engine.PressBack();
    engine.RunFor(0.5f);
    engine.TapOn(Dialog()->btnOK->gameObject());
    // Here the skip stores END, where the same dialog in the first match stores step 3.
    EXPECT_EQ(StoredLevel(), ",10");

    // The second half starts over in the lobby: Init reads the step just stored, and
    // StartLobbyTutorial runs its lesson.
    engine.memoryStore().SetString("TUTORIAL_LEVEL", ",1");
    director->Init();
    director->StartLobbyTutorial();
    engine.RunFrames(2);
    lobbyOverlay->btnSkip->gameObject().SetActive(true);  // the scene may offer it
    // The lobby's skip takes effect without a dialog, so nothing is confirmed before the store is
    // checked.
    engine.TapOn(lobbyOverlay->btnSkip->gameObject());
    EXPECT_EQ(StoredLevel(), ",10");
    EXPECT_FALSE(lobbyOverlay->gameObject().activeSelf());
}

TEST_F(Skip, NoDialogBeforeTheFirstTurn) {
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    // The step claims a running match while the lobby is still showing and no turn has begun. The
    // step alone must not be enough to open the dialog.
    director->tutorial_Step = STEP::STEP_2_GAME;
    director->OnBack();
    engine.RunFor(0.5f);
    EXPECT_FALSE(Dialog()->gameObject().activeSelf());
    EXPECT_FALSE(director->isSkipPopup);
}

TEST_F(Skip, GiveUpInTheFirstMatchStopsItsScriptAndSavesNothing) {
    ASSERT_NO_FATAL_FAILURE(StartFirstMatch());
    // Called directly, so no dialog and no result screen take part. The script has to stop by this
    // call alone.
    director->GiveupTutoral();
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    EXPECT_EQ(GameInput::GetInstance().tutorial_TouchX, -1);
    const int row = director->nowID;
    engine.RunFor(10);
    EXPECT_EQ(director->nowID, row);
    // Nothing is stored, so the player's next visit begins with the first lesson again.
    EXPECT_EQ(StoredLevel(), "<none>");
}

// ---- the row pause ----

std::shared_ptr<const TutorialData> Row(const char* pauseType, float pauseDuration, int duration) {
    // Every column exists but most stay empty. The pause cases vary only columns 9, 10 and 11: the
    // duration, the pause type and the pause duration.
    std::vector<std::string> cells(TutorialData::kColumnCount);
    cells[0] = "1";
    cells[1] = "2";
    cells[9] = std::to_string(duration);
    cells[10] = pauseType;
    cells[11] = std::to_string(pauseDuration);
    return std::make_shared<const TutorialData>(cells);
}

struct PauseCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* pauseType;
    float pauseDuration;
    int duration;
    // 0 sets the flag before the wait begins, a positive time sets it while the wait is running.
    float flagAt;     // < 0: never
    bool dialogOpen;  // the skip dialog stands open throughout
    float endsBy;     // < 0: still waiting after 10 s
};

class RowPause : public TutorialScene, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(RowPause, EndsOnItsTimeOrTheAwaitedAction) {
    const PauseCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    // Sets only the director's mark for an open dialog. No dialog is shown, so nothing can close
    // it during the case.
    director->isSkipPopup = c.dialogOpen;
    director->nextTutorial = c.flagAt == 0;
    bool ended = false;
    // The coroutine gets everything as parameters, which are kept in its own frame. Captures would
    // live in the lambda object instead and tie the routine to its lifetime.
    auto wait = [](TutorialManager* d, std::shared_ptr<const TutorialData> row, bool* done) -> Platform::Routine {
        co_await d->CoTimeUpdate(row, false);
        *done = true;
    };
    director->StartRoutine(wait(director, Row(c.pauseType, c.pauseDuration, c.duration), &ended));
    float t = 0;
    for (; t < 10 && !ended; t += engine.frameTime()) {
        // True for the one frame whose time span holds flagAt. At 30 frames a second, 0.3 fires
        // when t lies between 0.3 and about 0.333, so the flag is set once.
        if (c.flagAt > 0 && t >= c.flagAt && t < c.flagAt + engine.frameTime()) director->NextTutorial();
        engine.Frame();
    }
    // A case that must not end has run the full 10 s of game time by now.
    if (c.endsBy < 0) {
        EXPECT_FALSE(ended);
    } else {
        EXPECT_TRUE(ended);
        // The margin of 0.15 s is between four and five frames at 30 frames a second, enough for
        // the frame in which the routine notices the end.
        EXPECT_NEAR(t, c.endsBy, 0.15f);
    }
}

// In a TT row a tap at 0.3 s is not lost but takes effect at 0.5 s, while one at 0.7 s ends the
// row at once. A whole-second duration outranks the flag: the MOVE row is tapped at 0.5 s and
// still lasts 2 s. An open dialog stops the TIME clock but not the end of a TOUCH row.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, RowPause,
    ::testing::Values(PauseCase{"TtTakesAnEarlyTapOnlyAfterHalfASecond", "TT", 3, 0, 0.3f, false, 0.5f},
                      PauseCase{"TtEndsOnALaterTap", "TT", 3, 0, 0.7f, false, 0.7f},
                      PauseCase{"TtEndsOnItsTime", "TT", 3, 0, -1, false, 3.0f},
                      PauseCase{"TimeEndsAtOnceOnASetFlag", "TIME", 3, 0, 0, false, 0.0f},
                      PauseCase{"TouchWaitsForTheTap", "TOUCH", 0, 0, -1, false, -1},
                      PauseCase{"NoneWithoutDurationGoesOn", "NONE", 0, 0, -1, false, 0.0f},
                      PauseCase{"DurationCountsWholeSeconds", "MOVE", 0, 2, 0.5f, false, 2.0f},
                      PauseCase{"TimeStandsStillUnderTheDialog", "TIME", 1, 0, -1, true, -1},
                      PauseCase{"TouchStillEndsUnderTheDialog", "TOUCH", 0, 0, 1.0f, true, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the scripted rows' checks ----

TEST(TutorialRows, ScriptedMovesAndRefillsOffTheBoardAreSkipped) {
    struct MoveCase {
        const char* text;
        int cell, target;  // -1: no move
    };
    // A cell is column plus 7 times row, so "3,2" is 17, with 24 above it and 10 below. "0,0,L"
    // and "6,6,U" leave the board. "7,0,L" is refused for its column, although 7 would be a valid
    // cell number. Blanks around the parts are ignored.
    for (const MoveCase c : {MoveCase{"3,2,U", 17, 24}, MoveCase{"3,2,D", 17, 10}, MoveCase{"0,0,L", -1, -1},
                             MoveCase{"6,6,U", -1, -1}, MoveCase{"7,0,L", -1, -1}, MoveCase{"3,2", -1, -1},
                             MoveCase{"3,2,X", -1, -1}, MoveCase{"a,2,U", -1, -1}, MoveCase{" 1 , 1 , R ", 8, 9}}) {
        const auto move = TutorialManager::ParseBlockMove(c.text);
        EXPECT_EQ(move ? move->cell : -1, c.cell) << c.text;
        EXPECT_EQ(move ? move->target : -1, c.target) << c.text;
    }
    // With a limit of 5 only the numbers 1 to 5 are kept, in their order: "x", 0 and 6 drop out
    // and the rest close up.
    EXPECT_EQ(TutorialManager::CheckedNextBlock("4,4,x,0,6,5,1", 5), "4,4,5,1");
    EXPECT_EQ(TutorialManager::CheckedNextBlock("", 5), "");
}

// ---- the hint counters ----

TEST_F(TutorialScene, HintCountersLimitEachHintAndAreStored) {
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    overlay->LoadTutorialData();
    GamePlayData::readyPlayerLeagueIndex = 1;
    EXPECT_TRUE(overlay->IsEnableTutorial(UIGameTutorial::TUTORIAL_PICHY)) << "hint 5 in any league";
    EXPECT_FALSE(overlay->IsEnableTutorial(UIGameTutorial::TUTORIAL_3MATCH)) << "hint 0 only in the first league";
    // Back to the first league, so that in the loop below only the counters can refuse a hint.
    GamePlayData::readyPlayerLeagueIndex = 0;
    struct Case {
        int hint, shows;
    };
    for (const Case c : {Case{0, 10}, Case{1, 2}, Case{3, 3}, Case{12, 3}, Case{13, 1}, Case{15, 1}, Case{6, 1}}) {
        int shown = 0;
        // The bound of 20 lies above the largest expected count, 10, and ends the loop if a hint
        // never runs out.
        while (overlay->IsEnableTutorial(c.hint) && shown < 20) {
            overlay->SetTutorialCompleteOne(c.hint);
            ++shown;
        }
        EXPECT_EQ(shown, c.shows) << "hint " << c.hint;
        // The stored counter equals the number of showings. The default of -1 tells a counter that
        // was never written from one at 0.
        EXPECT_EQ(engine.memoryStore().GetInt(UIGameTutorial::HintKey(c.hint), -1), c.shows);
    }
    EXPECT_TRUE(overlay->IsEnableTutorial(16)) << "an unknown hint is allowed, and logged";
    EXPECT_TRUE(Platform::Log::Contains("error UIGameTutorial : IsEnableTutorial <16>"));

    // The counters and the hammer use survive into the next match's display.
    overlay->SaveHammerUsed();
    // A second overlay with nothing in memory, so what it knows after LoadTutorialData must come
    // from the store.
    UIGameTutorial* next = UIGameTutorial::Create(*engine.CreateCanvas("Next"));
    next->LoadTutorialData();
    EXPECT_EQ(next->usedHammer, 1);
    // The recorded hammer use is enough to refuse the hint about the hammer button.
    EXPECT_FALSE(next->IsEnableTutorial(UIGameTutorial::TUTORIAL_HAMMER_BUTTON));
    director->tutorial_Step = STEP::STEP_4_GAME;
    next->RemoveTutorialData();
    // Hint 5 was not among those used up in the loop, so it is the step and not a spent counter
    // that refuses it.
    EXPECT_FALSE(next->IsEnableTutorial(UIGameTutorial::TUTORIAL_PICHY)) << "every hint is refused in the second match's script";
}

TEST_F(TutorialScene, MessagesShowTheGuideAndStayUpTwentySecondsWithoutADuration) {
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    auto row = Row("NONE", 0, 0);
    auto cells = std::vector<std::string>(TutorialData::kColumnCount);
    // Column 7 names the text, 8 the place on the screen, 13 the animation and 14 how often it
    // plays. Columns 9 to 11 stay empty, so the message has no duration of its own.
    cells[0] = "99";
    cells[1] = "2";
    cells[7] = "TUTORIAL_TEXT_3";
    cells[8] = "CENTER";
    cells[13] = "talk01";
    cells[14] = "3";
    const auto message = std::make_shared<const TutorialData>(cells);
    director->OpenTextPopup_InGame(message);
    ASSERT_TRUE(overlay->centerMsg->activeSelf());
    EXPECT_TRUE(overlay->cover->activeSelf());
    EXPECT_EQ(overlay->txtDesc->text, TextDataManager::GetText("TUTORIAL_TEXT_3", false));
    auto* current = overlay->spineCenterChar->state.GetCurrent(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->animation, "talk01");
    EXPECT_FALSE(current->loop) << "a count plays the animation that many times";
    // The two checks, at 19.5 s and 20.5 s, enclose the twenty seconds from both sides.
    engine.RunFor(19.5f);
    EXPECT_TRUE(overlay->centerMsg->activeSelf());
    engine.RunFor(1);
    EXPECT_FALSE(overlay->centerMsg->activeSelf());
}

}  // namespace
}  // namespace Brindle

namespace Brindle {
namespace {

// ---- the rest of the second match ----

TEST_F(TutorialScene, ConditionMessagesShowOnlyInStepSixOnTheLocalTurn) {
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    struct Case {
        STEP step;
        int turn;
        bool shown;
    };
    // The first case meets both conditions, and each of the others breaks just one: the step or
    // the turn.
    for (const Case c : {Case{STEP::STEP_6_USER_GAME_CONDITION, GamePlay::MY_TURN, true}, Case{STEP::STEP_4_GAME, GamePlay::MY_TURN, false},
                         Case{STEP::STEP_6_USER_GAME_CONDITION, GamePlay::ENEMY_TURN, false}}) {
        // The first case leaves its bubble up, so it is taken down here, or the next case would
        // see the old one.
        director->HideTextPopup_InGame(nullptr);
        director->tutorial_Step = c.step;
        play->nowTurn = c.turn;
        MatchTutorial::Get().TutorialConditionTextPopup(TUT_CONDITION_TYPE::COMBO);
        EXPECT_EQ(overlay->bubbleMsg->activeSelf(), c.shown) << static_cast<int>(c.step) << " turn " << c.turn;
        if (c.shown) {
            EXPECT_EQ(overlay->txtBubbleMsg->text, TextDataManager::GetText("TUTORIAL_TEXT_19", false));
        }
    }
    // A condition without a row of its own shows nothing.
    director->HideTextPopup_InGame(nullptr);
    // The same step and turn that showed the combo message, so only the missing row can explain
    // the silence.
    director->tutorial_Step = STEP::STEP_6_USER_GAME_CONDITION;
    play->nowTurn = GamePlay::MY_TURN;
    MatchTutorial::Get().TutorialConditionTextPopup(TUT_CONDITION_TYPE::HIGH_SCORE);
    EXPECT_FALSE(overlay->bubbleMsg->activeSelf());
}

TEST_F(TutorialScene, TheBotsFirstHammerIsCommentedUntilItStrikes) {
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    director->tutorial_Step = STEP::STEP_6_USER_GAME_CONDITION;
    MatchTutorial::Get().StartTutorialAIHammer();
    EXPECT_TRUE(director->isAiHammerTutorial);
    ASSERT_TRUE(overlay->bubbleMsg->activeSelf());
    EXPECT_EQ(overlay->txtBubbleMsg->text, TextDataManager::GetText("TUTORIAL_TEXT_17", false));
    engine.RunFor(1);
    // The message must still be up after a second without any signal, so that its end below is due
    // to NextTutorial.
    EXPECT_TRUE(overlay->bubbleMsg->activeSelf());
    MatchTutorial::Get().NextTutorial();  // the board, once the hammer has struck
    engine.RunFrames(2);
    EXPECT_FALSE(overlay->bubbleMsg->activeSelf());
    EXPECT_EQ(director->tutorial_Step, STEP::STEP_6_USER_GAME_CONDITION) << "the bot-hammer rows change no step";

    // A hammer that never lands: the message goes with its pause, the rows end 10 s later at most.
    MatchTutorial::Get().StartTutorialAIHammer();
    // This time no NextTutorial comes. After 4.2 s the message has run out by itself, while the
    // routine goes on waiting for the strike.
    engine.RunFor(4.2f);
    EXPECT_FALSE(overlay->bubbleMsg->activeSelf());
    EXPECT_TRUE(director->coAiHammer.running());
    engine.RunFor(10);
    // At 14.2 s after the start the routine must have given up, or a hammer that never strikes
    // would leave it running through the match.
    EXPECT_FALSE(director->coAiHammer.running());
}

}  // namespace
}  // namespace Brindle
