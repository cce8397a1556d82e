/*
 * Checks the static match data that is filled in before a match starts. ResetAllDatas puts the
 * start values in place, then SetGamePlayDatas fills the local side and SetEnemyPlayDatas the
 * opponent's. Because the fields outlive a test, the fixture clears them on both sides of it and
 * removes an installed tutorial. The last test checks the start values of a few plain records.
 */
#include <gtest/gtest.h>

#include "match/GamePlayData.h"
#include "match/MatchTutorial.h"
#include "match/PlayActionData.h"

namespace Brindle {
namespace {

class GamePlayDataTest : public ::testing::Test {
protected:
    void SetUp() override { GamePlayData::ClearForTest(); }
    void TearDown() override {
        GamePlayData::ClearForTest();
        MatchTutorial::Install(nullptr);
    }
};

TEST_F(GamePlayDataTest, ResetEmptiesTheMatchButKeepsServerCostsColoursAndLeague) {
    // Cleared data holds no skill pair at all, while reset data holds a pair of empty strings.
    // EnemySkill must cope with the first state and answer with an empty string.
    EXPECT_FALSE(GamePlayData::readyCharSkill.has_value());
    EXPECT_EQ(GamePlayData::EnemySkill(0), "");
    // The values differ from the start values on purpose, so that a field which is kept can be
    // told from one which is reset.
    GamePlayData::gameSvrPort = 7000;
    GamePlayData::readyBoosterCost = 9;
    GamePlayData::readyGameColorCount = 6;
    GamePlayData::readyPlayerLeagueIndex = 3;
    GamePlayData::readyEnemyNickName = "x";

    GamePlayData::ResetAllDatas();

    ASSERT_TRUE(GamePlayData::readyCharSkill.has_value());
    EXPECT_EQ(*GamePlayData::readyCharSkill, (GamePlayData::SkillPair{"", ""}));
    EXPECT_EQ(GamePlayData::readyEnemyNickName, "");
    EXPECT_EQ(GamePlayData::readyGameTurnTime, 30);
    EXPECT_EQ(GamePlayData::readyEnemyAiLevel, 1);
    EXPECT_EQ(GamePlayData::gameSvrPort, 7000);
    EXPECT_EQ(GamePlayData::readyBoosterCost, 9);
    EXPECT_EQ(GamePlayData::readyGameColorCount, 6);
    EXPECT_EQ(GamePlayData::readyPlayerLeagueIndex, 3);
}

TEST_F(GamePlayDataTest, WithoutTablesBothSidesGetTheBuiltInCostAndSkills) {
    GamePlayData::ResetAllDatas();
    // Set after the reset, which would keep it. The 0 expected below therefore comes from the Set
    // calls.
    GamePlayData::readyPlayerLeagueIndex = 4;
    GamePlayData::SetGamePlayDatas("NORMAL", 4, 5, "C002", "BST_003");
    // The second call replaces what the first one stored: the character, booster, turn count and
    // colour count below are from this line.
    GamePlayData::SetGamePlayDatas("NORMAL", 5, 6, "C001", "BST_004");
    GamePlayData::SetEnemyPlayDatas("C002", "BST_007", "Bot", "pic", "kr", 120);

    EXPECT_EQ(GamePlayData::readyCharCode, "C001_C1");
    EXPECT_EQ(GamePlayData::readyBoosterID, "BST_004");
    EXPECT_EQ(GamePlayData::readyGameTurnCount, 5);
    EXPECT_EQ(GamePlayData::readyGameColorCountBackup, 6);
    EXPECT_EQ(GamePlayData::readyBoosterCost, 6);
    EXPECT_EQ(*GamePlayData::readyCharSkill, (GamePlayData::SkillPair{"SK006", "SK001"}));
    EXPECT_EQ(GamePlayData::readyPlayerLeagueIndex, 0);
    EXPECT_EQ(GamePlayData::readyEnemyCharCode, "C002_C1");
    EXPECT_EQ(GamePlayData::readyEnemyBoosterCost, 6);
    EXPECT_EQ(*GamePlayData::readyEnemyCharSkill, (GamePlayData::SkillPair{"SK003", "SK001"}));
    EXPECT_EQ(GamePlayData::readyEnemyTrophyCount, 120);
}

// Reports a running tutorial and leaves the rest to the base class.
struct TutorialOn : MatchTutorial {
    bool IsTutorialing() const override { return true; }
};

TEST_F(GamePlayDataTest, TheTutorialPinsTheBotLevelOutsideItTheLevelStays) {
    GamePlayData::ResetAllDatas();
    // Level 4 differs from the reset value 1, so the first check shows that the level is kept and
    // the second that the tutorial lowers it.
    GamePlayData::readyEnemyAiLevel = 4;
    GamePlayData::SetEnemyPlayDatas("C001", "BST_001", "", "", "", 0);
    EXPECT_EQ(GamePlayData::readyEnemyAiLevel, 4);
    MatchTutorial::Install(std::make_shared<TutorialOn>());
    GamePlayData::SetEnemyPlayDatas("C001", "BST_001", "", "", "", 0);
    EXPECT_EQ(GamePlayData::readyEnemyAiLevel, 1);
}

TEST(MatchRecords, NewRecordsHoldTheirStartValues) {
    EXPECT_EQ(PlayActionData{}.turn, -1);
    const ReadyInputData input(ClientActionType::UseBooster, 10011, true);
    EXPECT_EQ(input.actionType(), ClientActionType::UseBooster);
    EXPECT_EQ(input.actionValue(), 10011);
    EXPECT_TRUE(input.isCorrectSwap());
    EXPECT_EQ(static_cast<int>(ClientActionType::SwapTurn), 11);
    // A board of 49 zero cells is logged as an empty map string.
    int cells[49]{};
    EXPECT_EQ(InGameLogData(cells).mapStrData, "");
}

}  // namespace
}  // namespace Brindle
