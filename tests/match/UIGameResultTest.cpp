/*
 * Checks the screen shown after a match: title, characters, trophy and gold changes, bonus
 * count-up, advert, review prompt, ranks, emoticons and the way out. Each test fills static
 * figures in GameData, calls Open with a result and reads the built objects. The outside actions
 * go through screen->services, replaced here by functions that write to a log or hold a callback
 * until the test fires it. The opening timeline is emptied in SetUp, so tests call its
 * ForAnimation steps themselves; one test puts it back to check the order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "match/GamePlayData.h"
#include "match/UIGameResult.h"
#include "platform/engine/AndroidBackKey.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

// A substring match, for raw label text that may hold more than the part being checked.
bool Shows(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The label as a reader sees it.
std::string Plain(const Platform::Ref<Platform::Label>& label) { return label->PlainText(); }

// Builds a fresh result screen per test with its outside services recorded. The static figures are
// cleared before the screen is created, because an earlier test may have left its own.
class ResultScreen : public ::testing::Test {
protected:
    void SetUp() override {
        UIGameResult::ResetMatchFigures();
        GameData::feverEffect = GameData::enemyfeverEffect = false;
        // The review test sets this to false to let the prompt come up; true keeps it out of the
        // other tests.
        GameData::isShowReviewPopup = true;
        GameData::myData = std::make_shared<P_PlayerStatsData>();
        GameData::trophy = 100;
        GameData::myGuildId = 0;
        GamePlayData::readyCharCode = "C002";
        GamePlayData::readyEnemyCharCode = "C005";
        // Without a photo the opponent's face falls back to a fixed picture, which the first test
        // checks.
        GamePlayData::readyEnemyPhotoUrl.clear();
        // Needed for PressBack to reach the screen, as the test of the OK button does.
        engine.CreateObject("BackKey")->AddComponent<Platform::AndroidBackKey>();
        screen = UIGameResult::Create(*engine.CreateCanvas());
        // Saved before the clear, so that the timeline test can restore what the builder made.
        timeline = screen->openingTimeline;
        screen->openingTimeline.clear();  // the tests play the opening animation's steps themselves
        screen->services.playSound = [this](const std::string& s) { log.push_back("sound:" + s); };
        // The bool is written as 1 or 0, so a win with 20 trophies and 40 gold logs "fly:1,20,40".
        screen->services.startGetting = [this](bool win, int trophy, int gold) {
            log.push_back("fly:" + std::to_string(win) + "," + std::to_string(trophy) + "," + std::to_string(gold));
        };
        // The success callback is kept, not run, so a test chooses when the video ends. The screen
        // is expected to pass no failure callback.
        screen->services.showRewardBasedVideo = [this](std::function<void()> ok, std::function<void()> fail) {
            log.push_back("video");
            EXPECT_FALSE(fail);
            onVideo = std::move(ok);
        };
        // The reply is held back as well, which gives a test time to fill in the bonus gold that
        // the callback reads.
        screen->services.sendAd = [this](int type, std::function<void()> done) {
            log.push_back("ad:" + std::to_string(type));
            onAd = std::move(done);
        };
    }
    void TearDown() override { GameData::myData.reset(); }

    Testing::TestEngine engine{0.05f};
    UIGameResult* screen = nullptr;
    std::vector<UIGameResult::TimelineStep> timeline;
    std::vector<std::string> log;
    std::function<void()> onVideo, onAd;
};

// Every side that does not win gets the fail animation, the losing light and the booster notice,
// so on a draw both sides get them. NONE is treated as a draw.
TEST_F(ResultScreen, TitleSoundCharactersAndLightsPerResult) {
    // The booster notices depend on this flag; without it the checks on the two info bodies below
    // would not hold.
    GameData::matchUserResultUsedBooster = true;
    struct Case {
        GameResult result;
        const char *title, *sound, *myAnim, *enemyAnim;
        bool myWin, enemyWin, winnerEffect;
        float winnerYaw;
    };
    for (const Case c : {Case{GameResult::WIN, "UI_GAME_RESULT_YOUWIN", "voc_result_win", "front_emotion_happy",
                              "front_emotion_fail", true, false, true, 0},
                         Case{GameResult::LOSE, "UI_GAME_RESULT_YOULOSE", "voc_result_lose", "front_emotion_fail",
                              "front_emotion_happy", false, true, true, 180},
                         Case{GameResult::DRAW, "UI_GAME_RESULT_DRAW", "voc_result_draw", "front_emotion_fail",
                              "front_emotion_fail", false, false, false, 0},
                         Case{GameResult::NONE, "UI_GAME_RESULT_DRAW", "voc_result_draw", "front_emotion_fail",
                              "front_emotion_fail", false, false, false, 0}}) {
        SCOPED_TRACE(c.title);
        // The log is compared whole, so it must start empty for each case to prove that Open plays
        // exactly one sound.
        log.clear();
        screen->Open(c.result);
        EXPECT_TRUE(screen->gameObject().activeSelf());
        EXPECT_TRUE(Shows(screen->txtTitle->text, c.title));
        EXPECT_EQ(log, std::vector<std::string>{std::string("sound:") + c.sound});
        EXPECT_EQ(screen->uiCharacter.animation, c.myAnim);
        // The winner's happy animation plays once, while the fail animation loops.
        EXPECT_EQ(screen->uiCharacter.loop, !c.myWin);
        EXPECT_EQ(screen->uiCharacterEnemy.animation, c.enemyAnim);
        EXPECT_EQ(screen->uiCharacterEnemy.loop, !c.enemyWin);
        EXPECT_EQ(screen->isMyWin, c.myWin);
        EXPECT_EQ(screen->isEnemyWin, c.enemyWin);
        EXPECT_EQ(screen->objWinnerEffect->activeSelf(), c.winnerEffect);
        // A single effect object serves both sides: it is turned by 180 degrees when the opponent
        // wins. Without a winner it is hidden and its angle does not matter.
        if (c.winnerEffect) {
            EXPECT_EQ(screen->objWinnerEffect->transform().localEulerAngles().y, c.winnerYaw);
        }
        EXPECT_EQ(screen->effMyLightWin->activeSelf(), c.myWin);
        EXPECT_EQ(screen->effMyLightLose->activeSelf(), !c.myWin);
        EXPECT_EQ(screen->effEnemyLightWin->activeSelf(), c.enemyWin);
        EXPECT_EQ(screen->effEnemyLightLose->activeSelf(), !c.enemyWin);
        EXPECT_EQ(screen->objMyRemoveBoosterInfoBody->activeSelf(), !c.myWin);
        EXPECT_EQ(screen->objEnemyRemoveBoosterInfoBody->activeSelf(), !c.enemyWin);
        EXPECT_EQ(screen->uiCharacterEnemy.id, "C005");
        EXPECT_FALSE(screen->uiCharacterEnemy.playsSounds);
        // The face is C001_C1 although the opponent's character is C005: it does not follow the
        // character code.
        EXPECT_EQ(screen->enemyFace, "C001_C1");
    }
}

// A gain is halved in whole numbers, so 15 becomes 7. The plus sign depends on the change before
// halving: 1 shows "+0", while a true 0 shows "0". Losses are left whole.
TEST_F(ResultScreen, ChangeLabels) {
    struct Case {
        int change;
        bool halve;
        const char* shown;
    };
    for (const Case c : {Case{15, true, "+7"}, Case{15, false, "+15"}, Case{0, true, "0"}, Case{-12, true, "-12"},
                         Case{1, true, "+0"}}) {
        SCOPED_TRACE(c.change);
        EXPECT_TRUE(Shows(UIGameResult::ChangeText(c.change, c.halve), c.shown));
    }
    GameData::feverEffect = true;
    GameData::changed_Trophy = -12;
    GameData::matchUserResultTrophy = 30;
    screen->Open(GameResult::LOSE);
    // The bonus is on, but a loss is not halved for display, so the full -12 stands.
    EXPECT_EQ(Plain(screen->txtGetTrophy), "-12");
    EXPECT_EQ(Plain(screen->txtGetTrophyEnemy), "+30");  // the opponent's are never halved
}

// With the bonus active the label first shows half the gain, then counts up to the whole: 15
// starts as "+7" and ends as "+15". The advert button works only after the count-up has ended, and
// its bonus gold is then counted up in turn.
TEST_F(ResultScreen, FeverCountUpThenTheVideoOnceAndTheBonusGold) {
    GameData::feverEffect = true;
    GameData::gameResultBtnADOn = true;
    GameData::changed_Trophy = 15;
    GameData::changed_Gold = 0;
    screen->Open(GameResult::WIN);
    EXPECT_EQ(Plain(screen->txtGetTrophy), "+7");
    EXPECT_EQ(Plain(screen->txtGetGold), "0");
    EXPECT_TRUE(screen->btnAD->activeSelf());
    // OK stands aside at 150 while the advert button is beside it and returns to 0 when that
    // button goes.
    EXPECT_EQ(screen->BtnOk->transform().localPosition().x, 150);

    screen->FeverScoreMultipling_ForAnimation();
    // The count-up has just begun, so isEndScoreMultipling is false and the touch must not start a
    // video.
    engine.TapOn(*screen->btnAD);
    EXPECT_EQ(log, std::vector<std::string>{"sound:voc_result_win"});  // too early: nothing
    engine.RunFor(0.45f);
    EXPECT_TRUE(screen->objFeverTIme->activeSelf());
    // The label shifts from -106 to -133 during the count-up and has to be back in place once it
    // ends.
    EXPECT_FLOAT_EQ(screen->txtGetTrophy->transform().localPosition().x, -133);
    engine.RunFor(1.0f);
    EXPECT_EQ(Plain(screen->txtGetTrophy), "+15");
    EXPECT_EQ(Plain(screen->txtGetGold), "+0");
    // At 1.45 seconds the numbers are final, but the closing movement still runs, so the end flag
    // is not set until later.
    EXPECT_FALSE(screen->isEndScoreMultipling);
    engine.RunFor(0.4f);
    EXPECT_TRUE(screen->isEndScoreMultipling);
    EXPECT_FLOAT_EQ(screen->txtGetTrophy->transform().localPosition().x, -106);

    engine.TapOn(*screen->btnAD);
    ASSERT_TRUE(onVideo);
    // The end of the video hides the advert button, centres OK and sends the advert request, whose
    // reply is still pending here.
    onVideo();
    EXPECT_FALSE(screen->btnAD->activeSelf());
    EXPECT_EQ(screen->BtnOk->transform().localPosition().x, 0);
    ASSERT_TRUE(onAd);
    // Set before the reply is fired, because the callback takes the bonus from this string and
    // clears it once used.
    GameData::adGameResuntAddGold = "GOLD:100";
    onAd();
    // Stops partway so that the label is caught between its two ends, which proves that it counts
    // instead of jumping.
    engine.RunFor(0.3f);
    const std::string midway = Plain(screen->txtGetGold);
    EXPECT_NE(midway, "+0");
    EXPECT_NE(midway, "+100");
    engine.RunFor(0.5f);
    EXPECT_EQ(Plain(screen->txtGetGold), "+100");
    EXPECT_TRUE(GameData::adGameResuntAddGold.empty());
    // The bonus goes to the label alone; the match's own gold figure stays as it was.
    EXPECT_EQ(GameData::changed_Gold, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"sound:voc_result_win", "video", "ad:5"}));
}

// The builder's opening timeline plays the animation's steps by itself: the sound, then the
// booster cards, then the fever step, which ends the count-up at once without the bonus.
TEST_F(ResultScreen, TheOpeningTimelinePlaysItsStepsInOrder) {
    screen->openingTimeline = timeline;
    screen->Open(GameResult::WIN);
    // Counts log entries when called, so the same lambda gives the total so far at each point.
    const auto played = [&] { return std::count(log.begin(), log.end(), "sound:ingame_resultobject"); };
    // The checks fall at 0.4, 0.6 and 1.2 seconds. The sound comes between the first two, the
    // cards and the fever step between the last two.
    engine.RunFor(0.4f);
    EXPECT_EQ(played(), 0);
    EXPECT_FALSE(screen->effMyBoosterCardProtect->activeSelf());
    engine.RunFor(0.2f);
    EXPECT_EQ(played(), 1);
    EXPECT_FALSE(screen->effMyBoosterCardProtect->activeSelf());
    EXPECT_FALSE(screen->isEndScoreMultipling);
    engine.RunFor(0.6f);
    EXPECT_TRUE(screen->effMyBoosterCardProtect->activeSelf());
    EXPECT_TRUE(screen->isEndScoreMultipling);
    // Still one: the later steps must not replay the sound.
    EXPECT_EQ(played(), 1);
}

// The count-up needs both the bonus and a win. Each round lacks one of them, and the step then
// sets the end flag at once, without which the advert button would stay blocked.
TEST_F(ResultScreen, NoFeverCountUpOnALossOrWithoutTheBonus) {
    for (const bool fever : {true, false}) {
        GameData::feverEffect = fever;
        screen->Open(fever ? GameResult::LOSE : GameResult::WIN);
        EXPECT_FALSE(screen->isEndScoreMultipling);
        screen->FeverScoreMultipling_ForAnimation();
        EXPECT_TRUE(screen->isEndScoreMultipling);
        EXPECT_FALSE(screen->objFeverTIme->activeSelf());
    }
    // The opponent's bonus sign follows the same rule from the other side: it shows when the
    // opponent wins, which is the local player's loss.
    GameData::enemyfeverEffect = true;
    screen->Open(GameResult::LOSE);
    EXPECT_TRUE(screen->objEnemyFeverTime->activeSelf());
    screen->Open(GameResult::WIN);
    EXPECT_FALSE(screen->objEnemyFeverTime->activeSelf());
}

// The winner's card is protected whether or not a booster was used. The loser's is destroyed only
// if one was; otherwise it gets the protected effect as well.
TEST_F(ResultScreen, BoosterCardOutcome) {
    for (const bool used : {false, true}) {
        SCOPED_TRACE(used);
        GameData::matchUserResultUsedBooster = used;
        screen->Open(GameResult::WIN);
        screen->RefreshBoosterCards_ForAnimation();
        EXPECT_TRUE(screen->aniMyBoosterCard->GetBool("WIN"));
        EXPECT_TRUE(screen->effMyBoosterCardProtect->activeSelf());
        EXPECT_FALSE(screen->effMyBoosterCardDestroy->activeSelf());
        EXPECT_EQ(screen->aniEnemyBoosterCard->GetBool("WIN"), !used);
        EXPECT_EQ(screen->effEnemyBoosterCardDestroy->activeSelf(), used);
        EXPECT_EQ(screen->effEnemyBoosterCardProtect->activeSelf(), !used);
    }
}

// The prompt takes two replies: the first, from sendReviewPopup, opens it, and the second reports
// that it was closed. Between them the disabled OK stands in place of the real one, so the player
// cannot leave under the prompt.
TEST_F(ResultScreen, ReviewHoldsOkUntilThePromptCloses) {
    // These three values together qualify for the prompt: not shown yet, two straight wins and 300
    // trophies.
    GameData::isShowReviewPopup = false;
    GameData::myData->StraightWinCnt = 2;
    GameData::trophy = 300;
    std::function<void()> onReview, onClose;
    screen->services.sendReviewPopup = [&](std::function<void()> done) { onReview = std::move(done); };
    screen->services.openReview = [&](std::function<void()> close) { onClose = std::move(close); };
    screen->Open(GameResult::WIN);
    EXPECT_TRUE(screen->BtnOk->activeSelf()) << "OK until the prompt shows";
    // By the end of the booster card step the review request has to be out; OK stays usable until
    // the reply comes.
    screen->RefreshBoosterCards_ForAnimation();
    ASSERT_TRUE(onReview);
    onReview();
    ASSERT_TRUE(onClose);
    EXPECT_FALSE(screen->BtnOk->activeSelf());
    EXPECT_TRUE(screen->BtnDisOk->activeSelf());
    // Nothing new in the log means no fly-in was started, so the back key did not act as OK.
    screen->OnBack();
    EXPECT_EQ(log, std::vector<std::string>{"sound:voc_result_win"});  // the back key waits too
    onClose();
    EXPECT_TRUE(screen->BtnOk->activeSelf());
    EXPECT_FALSE(screen->BtnDisOk->activeSelf());

    GameData::myData->StraightWinCnt = 1;
    EXPECT_FALSE(UIGameResult::IsShowReview());
}

// Without a socket manager nothing is sent. With one, the game is left and its socket closed, and
// the communication socket is closed too unless the player is in a guild, as with guild 9.
TEST_F(ResultScreen, OkStartsTheFlyInAndLeavesTheGame) {
    struct Case {
        bool socket;
        int guild;
        std::vector<std::string> sent;
    };
    for (const Case& c : {Case{false, 0, {}}, Case{true, 0, {"exit", "game", "comm"}}, Case{true, 9, {"exit", "game"}}}) {
        SCOPED_TRACE(c.guild);
        std::vector<std::string> sent;
        GameData::myGuildId = c.guild;
        GameData::changed_Trophy = 20;
        GameData::changed_Gold = 40;
        screen->services.hasSocketManager = [&] { return c.socket; };
        screen->services.requestExitGame = [&] { sent.push_back("exit"); };
        screen->services.gameSocketDestroy = [&] { sent.push_back("game"); };
        screen->services.commSocketDestroy = [&] { sent.push_back("comm"); };
        log.clear();
        screen->Open(GameResult::WIN);
        // A speed other than 1 is set on purpose, so the check below proves that leaving restores
        // normal time.
        engine.clock().SetTimeScale(3);
        engine.PressBack();  // the back key is OK while OK is shown
        // The key press is handled during a frame, so the results can be read only after this.
        engine.Frame();
        EXPECT_EQ(engine.clock().timeScale(), 1);
        EXPECT_EQ(log.back(), "fly:1,20,40");
        EXPECT_EQ(sent, c.sent);
        EXPECT_FALSE(screen->BtnOk->activeSelf());
        EXPECT_FALSE(screen->btnAD->activeSelf());
        // A second back key must not send the exit requests again.
        screen->OnBack();  // OK is gone: nothing more
        EXPECT_EQ(sent, c.sent);
    }
}

// The two leagues start at 0 and 3000, so 100 trophies show the emoticon bar and 3500 the legend
// rank. The two displays exclude each other.
TEST_F(ResultScreen, LegendLeagueRankOrTheEmoticonBar) {
    auto* resources = engine.CreateObject("Resources")->AddComponent<ResourceManager>();
    ASSERT_TRUE(resources->LoadLeagueData(
        R"({"name":["id","rating","name","icon","gameMode1","gameMode2"],)"
        R"("S1":["S1","0","LEAGUE_NAME","Icon","GM_1","GM_2"],"G2":["G2","3000","LEAGUE_NAME","Icon","GM_1","GM_2"]})"));
    GameData::myData->rank = 1234;
    struct Case {
        int trophy;
        std::int64_t change;
        bool legend, arrow;
        const char* changeText;
        float rankX, arrowRoll;
        Platform::Label::Alignment alignment;
    };
    using A = Platform::Label::Alignment;
    // With no rank change the rank stands centred at 317. With a change it moves to 268 and aligns
    // right, which leaves room for the arrow and the number. A negative change turns the arrow by
    // 180 degrees.
    for (const Case& c : {Case{100, 5, false, false, "", 0, 0, A::MiddleCenter},
                          Case{3500, 0, true, false, "", 317, 0, A::MiddleCenter},
                          Case{3500, 7, true, true, "7", 268, 0, A::MiddleRight},
                          Case{3500, -3, true, true, "-3", 268, 180, A::MiddleRight}}) {
        SCOPED_TRACE(c.change);
        GameData::trophy = c.trophy;
        GameData::changed_Rank = c.change;
        screen->Open(GameResult::WIN);
        EXPECT_EQ(screen->objLegendLeague->activeSelf(), c.legend);
        EXPECT_EQ(screen->objEmoticons->activeSelf(), !c.legend);
        // The rank labels are hidden outside the legend league, so their contents are not checked.
        if (!c.legend) continue;
        // The rank 1234 is written with a thousands separator.
        EXPECT_TRUE(Shows(Plain(screen->txtRank), "1,234"));
        EXPECT_EQ(screen->imgRankArrow->activeSelf(), c.arrow);
        EXPECT_EQ(screen->txtChangedRank->text, c.changeText);
        EXPECT_EQ(screen->txtRank->alignment, c.alignment);
        EXPECT_EQ(screen->txtRank->gameObject().transform().rectTransform()->anchoredPosition.x, c.rankX);
        if (c.arrow) {
            EXPECT_EQ(screen->imgRankArrow->transform().localEulerAngles().z, c.arrowRoll);
            // The number takes the arrow's colour; the check against white makes sure that a
            // colour was really set on both.
            EXPECT_EQ(screen->txtChangedRank->color, screen->imgRankArrowImage->color);
            EXPECT_NE(screen->txtChangedRank->color, Platform::Color::white());
        }
    }
}

TEST_F(ResultScreen, EmoticonButtonsSendTheirEmotionsAndTheBarGoesIdle) {
    std::vector<std::string> sent;
    screen->services.sendEmotion = [&](const std::string& e) { sent.push_back(e); };
    screen->Open(GameResult::DRAW);
    // Touched in list order, so the comparison below also fixes which button sends which emotion.
    for (auto& button : screen->btnEmoticons) engine.TapOn(button->gameObject());
    EXPECT_EQ(sent, (std::vector<std::string>{"front_emotion_happy", "front_emotion_confusion",
                                              "front_emotion_curious", "front_emotion_special"}));
    // The animators get their idle flag with the next frame, not at the touch itself.
    engine.Frame();
    for (auto& animator : screen->aniEmoticons) EXPECT_TRUE(animator->GetBool("GO_IDLE"));
    engine.TapOn(*screen->BtnOk);
    // A draw counts as no win, and the figures were reset, hence three zeros.
    EXPECT_EQ(log.back(), "fly:0,0,0");
}

// Languages 40 and 41 raise both OK captions by 6; language 10 leaves them at 0.
TEST_F(ResultScreen, ChineseOkCaptionsSitHigher) {
    struct Case {
        int language;
        float y;
    };
    for (const Case c : {Case{40, 6}, Case{41, 6}, Case{10, 0}}) {
        SCOPED_TRACE(c.language);
        // The language has to be set before Create, because the captions are placed while the
        // screen is built. That is why each case builds its own screen.
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", c.language);
        auto* built = UIGameResult::Create(*engine.CreateObject("Canvas"));
        for (auto* label : {built->txtBtnOk.get(), built->txtBtnDisOk.get()})
            EXPECT_EQ(label->gameObject().transform().rectTransform()->anchoredPosition.y, c.y);
    }
    // The setting is stored outside the fixture, so it is removed for the tests that follow.
    PlatformBridge::Delete("GAME_OPTION_LANGUE");
}

TEST_F(ResultScreen, TallScreensMoveNamesAndTitleDown) {
    for (const float aspect : {2.0f, 1.9f}) {
        SCOPED_TRACE(aspect);
        screen->services.screenAspectRatio = [aspect] { return aspect; };
        screen->Open(GameResult::WIN);
        const float y = aspect >= 2 ? -72 : 0;
        for (auto* rect : {screen->rtMyName.get(), screen->rtEnemyName.get(), screen->rtTitleBody.get()})
            EXPECT_EQ(rect->anchoredPosition, Platform::Vector2(0, y));
    }
}

// A single game against the bot gets no end-game reply: what the last online match left must
// not reach its result screen.
TEST_F(ResultScreen, FiguresOfTheLastOnlineMatchAreGoneAfterTheReset) {
    GameData::changed_Trophy = 25;
    GameData::changed_Gold = 60;
    GameData::matchUserResultTrophy = -25;
    GameData::matchUserResultGold = 10;
    GameData::matchUserResultUsedBooster = true;
    GameData::gameResultBtnADOn = true;
    GameData::adGameResuntAddGold = "GOLD:50";
    UIGameResult::ResetMatchFigures();
    screen->Open(GameResult::NONE);
    EXPECT_EQ(Plain(screen->txtGetTrophy), "0");
    EXPECT_EQ(Plain(screen->txtGetGold), "0");
    EXPECT_EQ(Plain(screen->txtGetTrophyEnemy), "0");
    EXPECT_EQ(Plain(screen->txtGetGoldEnemy), "0");
    EXPECT_FALSE(screen->btnAD->activeSelf());
    EXPECT_FALSE(screen->objMyRemoveBoosterInfoBody->activeSelf());
    // OK is centred because the advert button's flag was reset along with the numbers.
    EXPECT_EQ(screen->BtnOk->transform().localPosition().x, 0);
    EXPECT_TRUE(GameData::adGameResuntAddGold.empty());
}

// The result passed in is LOSE on purpose: in the tutorial the screen overrides it with a win,
// moves the tutorial to step 7 and replaces the C005 opponent with C000, whose nation is hidden.
TEST_F(ResultScreen, TutorialIsAWinAgainstTheTutorialOpponent) {
    int step = 0;
    screen->services.isTutorial = [] { return true; };
    screen->services.setTutorialStep = [&](int s) { step = s; };
    screen->Open(GameResult::LOSE);
    EXPECT_EQ(step, 7);
    EXPECT_TRUE(screen->isMyWin);
    EXPECT_EQ(screen->uiCharacterEnemy.id, "C000");
    EXPECT_TRUE(screen->tutorialEnemy->activeSelf());
    EXPECT_EQ(screen->enemyFace, "C000_C1");
    EXPECT_FALSE(screen->imgEnemyNation->activeSelf());
    EXPECT_TRUE(Shows(screen->txtEnemyName->text, "TUTORIAL_NPC_NAME"));
}

// Every part the screen shows has its own place on the canvas: none is left at the centre by accident
// (only the stretched holders of titles and names sit there, on purpose).
TEST_F(ResultScreen, BuiltPartsHaveTheirPlaces) {
    screen->Open(GameResult::WIN);
    // World positions are compared, so parts under different parents can be measured against the
    // same centre.
    const Platform::Vector3 centre = screen->transform().position();
    // Parts hidden after a win, such as the disabled OK, are listed too: a wrong place would
    // otherwise show only in other results.
    std::vector<Platform::GameObject*> parts{&screen->txtTitle->gameObject(), &screen->txtGetTrophy->gameObject(),
                                             &screen->txtGetGold->gameObject(), &screen->txtGetTrophyEnemy->gameObject(),
                                             &screen->txtGetGoldEnemy->gameObject(), &screen->txtMyName->gameObject(),
                                             &screen->txtEnemyName->gameObject(), &screen->uiMyFace->gameObject(),
                                             &screen->uiEnemyFace->gameObject(), &screen->imgMyNation->gameObject(),
                                             screen->imgEnemyNation.get(), screen->BtnOk.get(), screen->BtnDisOk.get(),
                                             screen->btnAD.get(), screen->objEmoticons.get(), screen->objLegendLeague.get(),
                                             screen->effMyLightWin.get(), screen->effEnemyLightLose.get(),
                                             &screen->txtRank->gameObject(), &screen->txtChangedRank->gameObject()};
    for (auto& button : screen->btnEmoticons) parts.push_back(&button->gameObject());
    for (Platform::GameObject* part : parts) {
        SCOPED_TRACE(part->name());
        ASSERT_NE(part->transform().rectTransform(), nullptr);
        const Platform::Vector3 at = part->transform().position();
        // The distance is the horizontal plus the vertical offset, so a part 30 across and 20 down
        // passes with 50, while one left within 40 of the centre fails.
        EXPECT_GT(std::fabs(at.x - centre.x) + std::fabs(at.y - centre.y), 40);
    }
    // The player's and the opponent's figures mirror each other about the centre.
    EXPECT_LT(screen->txtGetTrophy->transform().position().x, centre.x);
    EXPECT_GT(screen->txtGetTrophyEnemy->transform().position().x, centre.x);
    // Left and right may differ, but both trophy figures have to sit at the same height.
    EXPECT_EQ(screen->txtGetTrophy->transform().position().y, screen->txtGetTrophyEnemy->transform().position().y);
}

}  // namespace
}  // namespace Brindle
