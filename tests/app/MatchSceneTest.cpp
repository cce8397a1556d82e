// The match in the client's offline game scene: what the player sees of the move icons, the
// multiplier, the booster character and the skill buttons, the mute switch, the opening show, and
// the bot the scene plays against.
#include "MatchSceneFixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "match/UIGameBoosterCharacter.h"
#include "match/UIGameChat.h"
#include "match/UIGameMode_InGame.h"
#include "match/UIGameMove.h"
#include "match/UIGameScore.h"
#include "match/UIGameSkillButton.h"
#include "match/UIGameUseBooster.h"
#include "platform/services/Device.h"
#include "platform/ui/Widgets.h"

namespace Brindle::MatchSceneTesting {
namespace {

BrindleCore::GameModeData ModeOf(int moves, const char* scoreMultiple = "NONE") {
    return BrindleCore::GameModeData(4, moves, 50, 5, "", "NONE", "NONE", scoreMultiple, "NONE", "", "NONE", "", "90,80,70,60");
}

int ShownIcons(const std::vector<Platform::Ref<Platform::SkeletonGraphic>>& icons) {
    return static_cast<int>(std::count_if(icons.begin(), icons.end(), [](const auto& icon) {
        return icon && icon->gameObject().activeSelf();
    }));
}

// Each match shows as many move icons per side as its own mode gives moves.
TEST_F(MatchScene, EachMatchShowsAMoveIconPerMoveOfItsOwnMode) {
    for (const int moves : {3, 2, 3, 1}) {
        SCOPED_TRACE(moves);
        play().GameClose();
        play().GameStart(ModeOf(moves), 1234, true, false, "");
        engine.Frame();
        EXPECT_EQ(ShownIcons(widgets().moves->skelMyMoves), moves);
        EXPECT_EQ(ShownIcons(widgets().moves->skelEnemyMoves), moves);
    }
}

// The bot of the single game carries the player's own trophies.
TEST_F(MatchScene, TheBotCarriesThePlayersTrophies) {
    for (const int trophies : {0, 250, 1800}) {
        GameData::trophy = trophies;
        StartAnotherMatch(true);
        EXPECT_EQ(GamePlayData::readyEnemyTrophyCount, trophies);
    }
}

// Offline there is no login: the player goes by the device's last account, or as "You"; never by
// the placeholder of a board without a scene.
TEST_F(MatchScene, ThePlayerGoesByTheDevicesLastAccountOrAsYou) {
    for (const char* stored : {"", "Maru"}) {
        SCOPED_TRACE(stored);
        GameData::myNickname.clear();
        std::filesystem::remove(Platform::DeviceInfo::Get().dataFolder() / std::string(GameData::kLocalAccountFile));
        if (*stored) GameData::SaveLocalAccountData("1042", "", 3, stored);
        engine.LoadScene(Client::GAME_SCENE);
        engine.Frame();
        EXPECT_EQ(widgets().names[0]->text, *stored ? stored : "You");
    }
}

// The opening's blocks grow in a snake, but all of them spring outward at once.
TEST_F(MatchScene, TheOpeningBouncesEveryBlockAtOnce) {
    StartAnotherMatch(true);
    ASSERT_TRUE(RunUntil([] { return GameBoard::instance->gameBlocks.size() == 49 && GameBoard::instance->GetGameBlock(0) &&
                                     GameBoard::instance->GetGameBlock(0)->aniMovingType == Block::MOVE_TYPE::BOUNCE; },
                         2));
    const float start = board().GetGameBlock(0)->aniMovingStartTime;
    EXPECT_LE(start, GameBoard::time);
    std::vector<int> late;
    for (int cell = 0; cell < 49; ++cell)
        if (board().GetGameBlock(cell)->aniMovingStartTime != start) late.push_back(cell);
    EXPECT_TRUE(late.empty()) << late.size() << " blocks bounce later than the first, cell " << late.front();
}

// A swap that lines up purple blocks under the purple rule raises the player's multiplier once:
// one label animation and one sound.
TEST_F(MatchScene, AMultiplierChangeIsShownOnce) {
    play().GameClose();
    play().GameStart(ModeOf(2, "PURPLE"), 4321, true, false, "");
    ASSERT_TRUE(RunIntoMyTurn());
    const BrindleCore::SwappableBlockDatas* purple = nullptr;
    for (const auto& move : board().swappableBlockDatas) {
        bool allPurple = !move.blockIndexes.empty();
        for (int cell : move.blockIndexes)
            allPurple = allPurple && board().GetBoardBlockData(cell)->blockColor == BrindleCore::BoardBlockData::BLOCK_COLOR::PURPLE;
        if (allPurple) purple = &move;
    }
    ASSERT_NE(purple, nullptr) << "the seed's board has a purple line to make";
    const int soundsBefore = engine.audioLog().Played("ingame_mode_multiple");
    Swipe(purple->movingBlockIndex, purple->movingTargetIndex);
    ASSERT_TRUE(RunUntil([] { return GamePlay::instance->myMultiple == 2; }, 2));
    engine.RunFor(0.8f);  // into the label's animation
    int copies = 0;
    for (const auto& child : widgets().modePanel->gameObject().children())
        if (child->activeSelf() && child->name().ends_with("_copy")) ++copies;
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(engine.audioLog().Played("ingame_mode_multiple"), soundsBefore + 1);
    engine.RunFor(2);
    EXPECT_EQ(widgets().modePanel->txtMyMult->text, "x2");
}

// With the game chat muted, the opponent's figure stays still when it overtakes; the player's own
// figure still reacts.
TEST_F(MatchScene, MuteSilencesTheOpponentsOvertakingEmotion) {
    ASSERT_TRUE(RunIntoMyTurn(60)) << lines.str();
    UIGameChat& chat = *widgets().uiGameChat;
    engine.TapOn(widgets().btnEmoticon->gameObject());
    ASSERT_TRUE(chat.IsOpen());
    engine.TapOn(chat.tgMute->gameObject());
    ASSERT_TRUE(GameOptions::GetGameChatMute());
    engine.TapOn(chat.btnClose->gameObject());

    // Score tokens land: the player gains 3, then the opponent 10.
    auto land = [&](int side, int points) {
        widgets().AddEffectCount(side, 0);
        widgets().StartAddScoreAnimation(side == 0, points, 0);
        engine.RunFor(1.5f);
    };
    land(0, 3);
    const auto& info = *widgets().characterInfo;
    const std::string enemyBefore = info.uiCharacterEnemy.animation;
    land(1, 10);
    EXPECT_EQ(info.uiCharacter.animation, "front_emotion_confusion");
    EXPECT_EQ(info.uiCharacterEnemy.animation, enemyBefore);
}

// The booster character plays its own reaction once the cover has faded in.
TEST_F(MatchScene, TheBoosterCharacterReactsOnceTheCoverIsIn) {
    struct Case {
        const char* booster;
        const char* reaction;
    };
    for (const Case c : {Case{"BST_008", "ready_rush"}, Case{"BST_009", "coin"}}) {
        SCOPED_TRACE(c.booster);
        play().GameClose();
        StartSingleGame(play(), 4, 5, c.booster, [](int lo, int) { return lo; });
        ASSERT_TRUE(RunIntoMyTurn()) << lines.str();
        const int cost = play().boosterEnergyMax[0];
        play().boosterEnergy[0] = cost;
        widgets().SetBooster(0, cost, false, false);
        UIGameUseBooster& area = *widgets().useBooster;
        ASSERT_TRUE(RunUntil([&] { return area.IsButtonShown() && play().IsBoosterUsable(); }, 3));
        engine.TapOn(area.btnUseBooster->gameObject());
        ASSERT_LT(play().boosterEnergy[0], cost) << "the tap fired the booster";
        const auto& character = *widgets().boosterCharacter;
        ASSERT_TRUE(RunUntil([&] { return character.gameObject().activeSelf(); }, 1));
        EXPECT_EQ(character.uiChar->animation, "idle_reaction");
        engine.RunFor(0.45f);
        EXPECT_EQ(character.uiChar->animation, c.reaction);
        EXPECT_TRUE(character.uiChar->loop);
        ASSERT_TRUE(RunUntil([&] { return play().gameBoard->gameStep() == MatchBoard::STEP::INPUTTING; }, 15));
    }
}

// A stop while the hammer's button flashes takes the flash away.
TEST_F(MatchScene, AForcedStopHidesTheSkillButtonsFlash) {
    StartAnotherMatch(true);
    ASSERT_TRUE(RunIntoMyTurn()) << lines.str();
    ASSERT_EQ(GamePlayData::MySkill(0), "SK001");
    UIGameSkillButton& hammer = *widgets().skillButtons[0][0];
    engine.TapOn(hammer.gameObject());
    ASSERT_TRUE(play().IsReadySkill());
    TapCell(24);
    ASSERT_TRUE(play().GetFirstSkill(0)) << "the hammer struck";
    ASSERT_TRUE(RunUntil([&] { return hammer.objEffImg->activeSelf(); }, 1));
    play().AllStopForBackground();
    EXPECT_FALSE(hammer.objEffImg->activeSelf());
    engine.RunFor(1);
    EXPECT_FALSE(hammer.objEffImg->activeSelf());
}

// An opponent's skill or booster that arrives while the opening still builds the board is played
// on the board once it stands, not lost (nor reported as played).
TEST_F(MatchScene, AnOpponentsActionDuringTheOpeningIsPlayedOnceTheBoardStands) {
    struct Case {
        const char* what;
        std::function<bool()> act;
        const char* sound;
    };
    const Case cases[] = {
        {"hammer", [] { return GamePlay::instance->OnReceive_UseFirstSkill("SK001", 24); }, "ingame_skill_hammer"},
        {"booster", [] { return GamePlay::instance->StartBooster(""); }, "ingame_bst_001"},
        {"swap then booster",
         [] {
             GamePlay::instance->OnReceive_SwapBlock(3, 4);
             return GamePlay::instance->StartBooster("");
         },
         "ingame_bst_001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAnotherMatch(false);
        play().ChangeTurn(play().GetFirstTurn());  // the first turn, as the game server gives it
        engine.Frame();
        ASSERT_FALSE(board().IsBoardReady());
        const int before = engine.audioLog().Played(c.sound);
        EXPECT_TRUE(c.act());
        ASSERT_TRUE(RunUntil([] { return GameBoard::instance->IsBoardReady(); }, 3));
        EXPECT_TRUE(RunUntil([&] { return engine.audioLog().Played(c.sound) > before; }, 3)) << "the action is played";
        EXPECT_TRUE(RunUntil([] { return GameBoard::instance->GetGameStep() == GameBoard::GAME_STEP::INPUTTING; }, 15));
    }
}

}  // namespace
}  // namespace Brindle::MatchSceneTesting
