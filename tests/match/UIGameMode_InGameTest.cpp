/*
 * Checks the in-match panel that shows score multipliers and the button that opens the rules of
 * the running mode. ModePanel builds the panel on a test canvas, hands it a mode through a
 * callback and records its sounds; its tests change a multiplier and step time through the
 * animation. RulesButton adds the data tables, a GamePlay and the rules popup on top, then checks
 * when the button is visible and which game states let a touch through. Much of that state is
 * static, so TearDown has to put it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardViewHooks.h"
#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "match/GamePlay.h"
#include "match/MatchTutorial.h"
#include "match/UIGameMode_InGame.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

using BrindleCore::SCORE_MULTIPLE;

// Records the sound names the panel asks for. The name arrives as a string_view, so it is copied
// into a string that outlives the call.
struct SoundHooks : StandaloneBoardViewHooks {
    std::vector<std::string> sounds;
    void ReadySound(std::string_view name) override { sounds.emplace_back(name); }
};

class ModePanel : public ::testing::Test {
protected:
    Testing::TestEngine engine{0.05f};
    std::shared_ptr<SoundHooks> hooks = std::make_shared<SoundHooks>();
    // The leading numbers are rounds, moves, turn time and blocks. The developer scene test relies
    // on them: 4 and 5 become ROUND_4 and BLOCK_5.
    BrindleCore::GameModeData mode{4, 2, 30, 5, "", "", "", "", "", "", "", "", "0,0,0,0"};
    UIGameMode_InGame* panel = nullptr;

    void SetUp() override {
        BoardViewHooks::Set(hooks);
        panel = UIGameMode_InGame::Create(*engine.CreateCanvas());
        // Returns the address of the fixture's own mode, so a rule changed later by Start is seen
        // without wiring the panel again.
        panel->gameMode = [this] { return &mode; };
        // One distinct sprite per level lets a test tell by pointer which was chosen; level n uses
        // index n - 1.
        for (int i = 0; i < UIGameMode_InGame::LEVEL_COUNT; ++i) panel->sprOneMults.push_back(std::make_shared<Platform::Sprite>());
    }
    void TearDown() override { BoardViewHooks::Set(nullptr); }
    // The rule has to be set before Init for the panel to start in it. Sounds are cleared last so
    // that a test sees only those of its own updates.
    void Start(SCORE_MULTIPLE rule) {
        mode.scoreMultiple = rule;
        panel->Init();
        hooks->sounds.clear();
    }
    // Returns the indices of the effects now playing, so a comparison with {1} also proves that
    // the others are off.
    static std::vector<int> Shown(const std::vector<Platform::Ref<UIEffect>>& fx) {
        std::vector<int> on;
        for (int i = 0; i < static_cast<int>(fx.size()); ++i)
            if (fx[i]->IsPlaying()) on.push_back(i);
        return on;
    }
};

TEST_F(ModePanel, BandsOfTheIdleEffects) {
    struct Case {
        int n, band;
    };
    // The cases sit on both sides of each edge: up to 2 there is no band (-1), 3 to 5 give 0, 6 to
    // 8 give 1, and from 9 on it stays 2.
    for (const Case c : {Case{1, -1}, Case{2, -1}, Case{3, 0}, Case{5, 0}, Case{6, 1}, Case{8, 1}, Case{9, 2}, Case{20, 2}})
        EXPECT_EQ(UIGameMode_InGame::MultBand(c.n), c.band) << c.n;
}

TEST_F(ModePanel, PurpleChangePulsesFlashesAndSetsTheBand) {
    Start(SCORE_MULTIPLE::PURPLE);
    EXPECT_EQ(panel->txtMyMult->text, "x1");
    // The first argument is the local player's multiplier, the second the opponent's. One recorded
    // sound shows that the unchanged side stays quiet.
    panel->UpdateScoreMultple(6, 1);  // the opponent's is unchanged
    EXPECT_EQ(hooks->sounds, std::vector<std::string>{"ingame_mode_multiple"});
    // The waits add up. At 0.45 seconds the label is hidden behind its copy, at 0.75 it reads the
    // new value with the accent playing, and at 1.25 it is back and the copy is gone.
    engine.RunFor(0.45f);
    EXPECT_FALSE(panel->txtMyMult->gameObject().activeSelf());  // its copy pulses instead
    engine.RunFor(0.3f);
    EXPECT_EQ(panel->txtMyMult->text, "x6");
    EXPECT_TRUE(panel->fxMyAccent->IsPlaying());
    engine.RunFor(0.5f);
    EXPECT_TRUE(panel->txtMyMult->gameObject().activeSelf());
    // x6 falls in band 1, so the second idle effect is the one playing.
    EXPECT_EQ(Shown(panel->fxMyIdles), std::vector<int>{1});
    EXPECT_EQ(panel->txtMyMult->color, Platform::Color::white());
    EXPECT_TRUE(panel->tweenActionMY->isPlaying());
    EXPECT_TRUE(Shown(panel->fxEnemyIdles).empty());
    EXPECT_EQ(panel->objCommon->FindChild("txtMyMult_copy"), nullptr);

    hooks->sounds.clear();
    panel->UpdateScoreMultple(6, 1);  // nothing changes: nothing plays
    EXPECT_TRUE(hooks->sounds.empty());
}

TEST_F(ModePanel, RoundModeFollowsTheLocalArgumentAndRefreshesSilently) {
    Start(SCORE_MULTIPLE::ROUND);
    EXPECT_EQ(panel->txtOneMult->text, "x1");
    // Round mode has an idle effect per level instead of bands: x1 plays index 0, x3 index 2 and
    // x4 index 3.
    EXPECT_EQ(Shown(panel->fxOneIdles), std::vector<int>{0});
    panel->RefreshRoundMultple(3);
    EXPECT_TRUE(hooks->sounds.empty());
    EXPECT_EQ(panel->txtOneMult->text, "x3");
    EXPECT_EQ(panel->imgOneMult->sprite, panel->sprOneMults[2]);
    EXPECT_EQ(Shown(panel->fxOneIdles), std::vector<int>{2});
    // The 9 for the opponent must have no effect here: the single shared label takes the 4.
    panel->UpdateScoreMultple(4, 9);
    engine.RunFor(1.5f);
    EXPECT_EQ(panel->txtOneMult->text, "x4");
    EXPECT_EQ(Shown(panel->fxOneIdles), std::vector<int>{3});
    EXPECT_EQ(panel->txtMyMult->text, "");
}

TEST_F(ModePanel, OtherModesAndAHiddenOpponentLabelIgnoreUpdates) {
    // Under a rule that is neither PURPLE nor ROUND, both the animated update and the silent
    // refresh leave the label empty.
    Start(SCORE_MULTIPLE::COMBO);
    panel->UpdateScoreMultple(5, 5);
    panel->RefreshMyMultple(5);
    engine.RunFor(1.5f);
    EXPECT_TRUE(hooks->sounds.empty());
    EXPECT_EQ(panel->txtMyMult->text, "");

    Start(SCORE_MULTIPLE::PURPLE);
    // With the opponent's label inactive, neither call may touch its text or play a sound. The
    // local value stays 1, so it cannot be the source of a sound either.
    panel->txtEnemyMult->gameObject().SetActive(false);
    panel->RefreshEmemyMultple(4);
    panel->UpdateScoreMultple(1, 4);
    engine.RunFor(1.5f);
    EXPECT_EQ(panel->txtEnemyMult->text, "x1");
    EXPECT_TRUE(hooks->sounds.empty());
}

// GM_B is the running mode in the button tests. Its two rules make two popup rows, which tells it
// apart from GM_A with one.
constexpr const char* kModes = R"({
  "name": ["ID", "ROUND", "MOVE", "TURN_TIME", "BLOCK", "USE_BOOSTER", "BOOSTER_CHARGE", "SPECIAL_BLOCK", "SCORE_MULTIPLE", "GIMMICK_BLOCK", "G_BLOCK_ATTR", "GIMMICK_DEVICE", "G_DEVICE_ATTR", "modeInfo", "BLOCK_OVERLAP"],
  "GM_A": ["GM_A", "5", "2", "30", "5", "", "NONE", "NONE", "NONE", "NONE", "", "NONE", "", "ROUND_5", "0,0,0,0"],
  "GM_B": ["GM_B", "5", "2", "30", "5", "", "NONE", "NONE", "PURPLE", "NONE", "", "NONE", "", "ROUND_5,BST_001", "0,0,0,0"]
})";

// The league decides the button's visibility: L1 offers one mode in gameMode1, L2 offers two from
// 100 trophies on.
constexpr const char* kLeagues = R"({
  "name": ["id", "rating", "name", "icon", "gameMode1", "gameMode2"],
  "L1": ["L1", "0", "N", "I", "GM_A", "GM_A"],
  "L2": ["L2", "100", "N", "I", "GM_A,GM_B", "GM_A"]
})";

// A tutorial whose state the test sets directly. While it is off, it denies being at any step,
// whatever step holds.
struct ScriptedTutorial : MatchTutorial {
    bool on = false;
    TUTORIAL_STEP step = TUTORIAL_STEP::NONE;
    bool IsTutorialing() const override { return on; }
    bool IsTutorialStep(TUTORIAL_STEP s) const override { return on && s == step; }
};

// Adds what the rules button depends on, with each gate open from the start: the match runs, the
// first turn has begun and no opening is shown. A test can then close one gate at a time and know
// which one refused the touch.
class RulesButton : public ModePanel {
protected:
    ResourceManager* resources = nullptr;
    GamePlay* play = nullptr;
    UIGameModeInfoPopup_InGame* popup = nullptr;
    std::vector<std::string> buttonSounds;
    bool openingShown = false;

    void SetUp() override {
        ModePanel::SetUp();
        Platform::Log::SetEcho(false);
        // Texts are static. Clearing them first makes an id without a text here show its key,
        // whatever ran before.
        TextDataManager::ClearAll();
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);
        ASSERT_TRUE(TextDataManager::PatchText(
            R"({"name":["ID","en"],"UI_INGAME_RULES_BTN":["UI_INGAME_RULES_BTN","Rules"],)"
            R"("TXT_GAMEMODE_DESC_ROUND_5":["TXT_GAMEMODE_DESC_ROUND_5","Five rounds"]})"));
        resources = engine.CreateObject("Resources")->AddComponent<ResourceManager>();
        ASSERT_TRUE(resources->LoadGameModeData(kModes));
        ASSERT_TRUE(resources->LoadLeagueData(kLeagues));
        for (const char* icon : {"ROUND_4", "ROUND_5", "BLOCK_5"})
            Platform::Resources::Get().AddSprite(std::string("UIResources/UIRuleIcon/") + icon);
        Platform::Resources::Get().AddSprite("UIResources/UIBooster/BST_001");
        play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
        play->isGamePlay = true;
        play->isFirstTurnStarted = true;
        popup = UIGameModeInfoPopup_InGame::Create(*engine.CreateObject("MatchCanvas"));
        panel->infoPopup = popup;
        // Reads the flag at each call, so a test can flip openingShown after the wiring.
        panel->isOpeningShown = [this] { return openingShown; };
        panel->playSound = [this](const std::string& name) { buttonSounds.push_back(name); };
        GameData::gameModeID = "GM_B";
    }
    // Undoes the static state, including the installed tutorial, before the base fixture removes
    // the sound hooks.
    void TearDown() override {
        MatchTutorial::Install(nullptr);
        GameData::todayGameMode = false;
        GameData::trophy = 0;
        GameData::gameModeID = "T00";
        TextDataManager::ClearAll();
        ModePanel::TearDown();
    }
    // Touches the button; whether the explanation opened. A touch that passes the gates sounds.
    bool Touch(bool sounds = true) {
        // Hiding the popup first means that an active popup afterwards was opened by this touch.
        // The result is separate from the sound: an unknown mode passes the gates and sounds, yet
        // opens nothing.
        popup->gameObject().SetActive(false);
        buttonSounds.clear();
        engine.TapOn(panel->btnRule->gameObject());
        EXPECT_EQ(buttonSounds, sounds ? std::vector<std::string>{"Out_btn"} : std::vector<std::string>{});
        return popup->gameObject().activeSelf();
    }
};

TEST_F(RulesButton, ShownForTodaysModeOrALeagueOfSeveralModes) {
    struct Case {
        bool todayMode;
        int trophy;
        bool tablesLoaded;
        bool before, shown;
    };
    // Today's mode shows the button even without tables. Otherwise the league decides, and without
    // tables the previous state stays, which the last two cases check from both sides.
    const Case cases[] = {
        {true, 0, true, false, true},
        {false, 0, true, true, false},     // the league has one mode
        {false, 100, true, false, true},   // two
        {false, -5, true, true, false},    // below every league
        {true, 0, false, false, true},
        {false, 100, false, true, true},   // without tables the button stays as it was
        {false, 100, false, false, false},
    };
    for (const Case& c : cases) {
        GameData::todayGameMode = c.todayMode;
        GameData::trophy = c.trophy;
        // In the rows with a definite answer, before is the opposite of shown, so Init has to act
        // for them to pass.
        panel->btnRule->gameObject().SetActive(c.before);
        // The instance is taken away just for Init and restored straight after, so the next case
        // starts from the same tables.
        ResourceManager::instance = c.tablesLoaded ? resources : nullptr;
        panel->Init();
        ResourceManager::instance = resources;
        EXPECT_EQ(panel->btnRule->gameObject().activeSelf(), c.shown) << c.todayMode << " " << c.trophy;
    }
    EXPECT_EQ(panel->txtRule->PlainText(), "Rules");
}

TEST_F(RulesButton, OpensTheRulesOfTheRunningModeOnceTheMatchRuns) {
    ASSERT_TRUE(Touch());
    ASSERT_EQ(popup->lstGameModeItem.size(), 2u);  // GM_B's "ROUND_5,BST_001"
    EXPECT_EQ(popup->lstGameModeItem[0]->textDesc->PlainText(), "Five rounds");

    // The test keeps its own pointer to the installed object, so changing on and step below takes
    // effect without installing it again.
    auto tutorial = std::make_shared<ScriptedTutorial>();
    MatchTutorial::Install(tutorial);
    tutorial->on = true;
    tutorial->step = TUTORIAL_STEP::STEP_4_GAME;
    EXPECT_FALSE(Touch(false));
    tutorial->step = TUTORIAL_STEP::STEP_6_USER_GAME_CONDITION;
    EXPECT_TRUE(Touch());
    // Switched off so that the refusals below come from their own gate and not from the tutorial.
    tutorial->on = false;

    openingShown = true;
    EXPECT_FALSE(Touch(false));
    openingShown = false;
    play->isFirstTurnStarted = false;
    EXPECT_FALSE(Touch(false));
    play->isFirstTurnStarted = true;
    play->isGamePlay = false;
    EXPECT_FALSE(Touch(false));
    play->isGamePlay = true;

    GameData::gameModeID = "GM_NONE";  // an unknown mode: an error line, no popup
    EXPECT_FALSE(Touch());
    EXPECT_TRUE(Platform::Log::Contains("no game mode GM_NONE"));
}

TEST_F(RulesButton, DeveloperSceneListsTheRunningModesRules) {
    // Each rule is written with a trailing comma. Two moves produce no MOVE entry, whereas the
    // three moves below do, and empty fields are left out.
    EXPECT_EQ(UIGameMode_InGame::DevSceneRules(mode), "ROUND_4,BLOCK_5,");
    const BrindleCore::GameModeData full(6, 3, 20, 6, "SR", "RED_CHARGE", "ONLY_BOMB", "ROUND", "FROZEN", "20,25,25,25,25",
                                         "NONE", "", "100,100,100,100");
    // "NONE" for the device is left out like an empty field, and the turn time and the block
    // attribute list are not rules of their own.
    EXPECT_EQ(UIGameMode_InGame::DevSceneRules(full),
              "ROUND_6,MOVE_3,BLOCK_6,SR,BC_RED_CHARGE,SB_ONLY_BOMB,SM_ROUND,GB_FROZEN,");

    // Loading a scene drops the objects of the old one. Climbing to each topmost parent keeps the
    // whole tree, so the fixture's pointers stay usable afterwards.
    for (auto* object : {&panel->gameObject(), &resources->gameObject(), &play->gameObject(), &popup->gameObject()}) {
        while (object->parent()) object = object->parent();
        engine.DontDestroyOnLoad(object);
    }
    // The scene builds nothing. Its name is what makes the button list the rules from
    // DevSceneRules.
    engine.RegisterScene("99_ModeTest", [](Platform::Engine&) {});
    engine.LoadScene("99_ModeTest");
    engine.Frame();
    ASSERT_TRUE(Touch());
    // The trailing comma in "ROUND_4,BLOCK_5," does not add a third row.
    ASSERT_EQ(popup->lstGameModeItem.size(), 2u);  // ROUND_4 and BLOCK_5, not GM_B's list
    // No text was patched in for ROUND_4, so the label shows the key itself.
    EXPECT_EQ(popup->lstGameModeItem[0]->textDesc->PlainText(), "TXT_GAMEMODE_DESC_ROUND_4");
}

}  // namespace
}  // namespace Brindle
