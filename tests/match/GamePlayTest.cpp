/*
 * Checks the match controller's offline rules and a few online ones over a recording board and
 * screen: look-up tables, energy gauges, scores, skills and boosters, turns, moves and replayed
 * swaps. The table tests call static functions and need no fixture. The others call Start, which
 * gives the board engine and the controller the same mode, then set the turn or gauges by hand,
 * call a handler and read the controller's fields and the recorded calls. The fake server link is
 * installed just in the tests that look at messages. Setup figures live in static data, so they
 * are cleared before and after each test.
 */
#include <gtest/gtest.h>

#include "FakeBoard.h"
#include "RecordingScreen.h"
#include "data/GameData.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/MatchTutorial.h"
#include "rules/CascadeTestSupport.h"
#include "support/FakeGameServer.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

using Testing::FakeBoard;
using Testing::RecordingScreen;
using ACTION = MatchBoard::ACTION;
namespace ct = BrindleCore::cascade_test;
using COLOR = BrindleCore::BoardBlockData::BLOCK_COLOR;

// The charge rule is the one field that varies, so a difference between two starts comes from that
// rule.
BrindleCore::GameModeData ModeWith(const char* charge) {
    return BrindleCore::GameModeData(4, 2, 50, 5, "", charge, "NONE", "NONE", "NONE", "", "NONE", "", "");
}

class GamePlayTest : public ::testing::Test {
protected:
    Testing::TestEngine engine{1.0f / 30.0f};
    std::shared_ptr<FakeBoard> board = std::make_shared<FakeBoard>();
    std::shared_ptr<RecordingScreen> screen = std::make_shared<RecordingScreen>();
    GamePlay* play = nullptr;
    Testing::FakeGameServer link;  // the game server, where a test puts it in the match's way

    void SetUp() override {
        GamePlayData::ClearForTest();
        GamePlayData::ResetAllDatas();
        GamePlayData::readyGameTurnCount = 4;
        // The two costs differ, so a mix-up of the sides shows in the results. They also become
        // the gauge sizes, 10 for side 0 and 12 for side 1.
        GamePlayData::readyBoosterCost = 10;
        GamePlayData::readyEnemyBoosterCost = 12;
        GamePlayData::readyBoosterID = "BST_001";
        GamePlayData::readyCharSkill = GamePlayData::SkillPair{"SK001", "SK002"};
        GamePlayData::readyEnemyCharSkill = GamePlayData::SkillPair{"SK003", "SK001"};
        play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
        play->SetBoard(board);
        play->uiGame->SetScreen(screen);
        // Block 20 is one a hammer may hit and 21 one it may not, which the skill test relies on.
        board->engine = ct::MakeEngine({{20, "6"}, {21, "106"}}, ModeWith("NONE"));  // 21: a treasure box
    }
    void TearDown() override {
        MatchTutorial::Install(nullptr);
        GamePlayData::ClearForTest();
        GameData::matchPartnerType = 0;
    }
    // Builds a fresh engine on every call, so one test can start several matches in a row. The
    // match starts offline; tests that need the online rules set isMultiPlay themselves.
    void Start(const char* charge = "NONE", bool myFirst = true) {
        board->engine = ct::MakeEngine({{20, "6"}, {21, "106"}}, ModeWith(charge));
        play->GameStart(ModeWith(charge), 1234, myFirst, false, "");
    }
    // Makes one removal event. A shield above zero means the hit broke a shield, and the default
    // type is the enum's zero value, used here for a block that is not special.
    static std::shared_ptr<BrindleCore::BlockEventData> Removed(COLOR color, int shield = 0,
                                                             BrindleCore::BoardBlockData::SPECIAL_TYPE type = {}) {
        auto e = std::make_shared<BrindleCore::BlockEventData>();
        e->blockColor = color;
        e->shieldBreak = shield;
        e->blockType = type;
        e->isRemoved = true;
        return e;
    }
};

TEST(GamePlayTables, BoardPlacementByScreenShape) {
    struct Case { float w, h, scale, y; int shift; };
    // Width over height is 0.56, 0.75, 0.46 and 0.42. The two wider shapes share one placement,
    // and the narrower ones get a smaller board. The narrowest also shifts new blocks by 7
    // indexes, which is one row: a swap from 10 to 17 goes one cell up.
    const Case cases[] = {{1080, 1920, 1.25821f, -1.22f, 0},
                          {1536, 2048, 1.25821f, -1.22f, 0},
                          {1080, 2340, 1.0324f, -1.2003f, 0},
                          {840, 2000, 0.9395f, -1.3259f, 7}};
    for (const auto& c : cases) {
        const auto p = GamePlay::PlacementOfScreen(c.w, c.h);
        EXPECT_NEAR(p.scale, c.scale, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.w << "x" << c.h;
        EXPECT_EQ(p.newBlockIndexShift, c.shift) << c.w << "x" << c.h;
    }
}

TEST(GamePlayTables, BackgroundByLeague) {
    struct Case { int league; const char* top; const char* bottom; int index; };
    // Several leagues share a background: 0 with 3, and 1 with 8, whose colours differ just in
    // letter case. The index is not the league number either: league 7 has index 4 and league 6
    // has index 3.
    const Case cases[] = {{0, "174611", "091d26", 1}, {3, "174611", "091d26", 1}, {1, "292C11", "1B2507", 0},
                          {2, "0c3842", "141838", 2}, {7, "5c280f", "2e0c1a", 4}, {6, "202555", "201634", 3},
                          {8, "292c11", "1b2507", 0}};
    for (const auto& c : cases) {
        const auto bg = GamePlay::BackgroundOfLeague(c.league);
        EXPECT_EQ(bg.top, Util::HexToColor(c.top)) << c.league;
        EXPECT_EQ(bg.bottom, Util::HexToColor(c.bottom)) << c.league;
        EXPECT_EQ(bg.index, c.index) << c.league;
    }
    // Numbers just outside the table on both ends fall back to opaque black and index 0.
    for (int league : {-1, 9}) {
        const auto bg = GamePlay::BackgroundOfLeague(league);
        EXPECT_EQ(bg.top, (Color32{0, 0, 0, 255}));
        EXPECT_EQ(bg.index, 0);
    }
}

TEST(GamePlayTables, SkillAndBoosterIdsToBoardActions) {
    const std::pair<const char*, ACTION> skills[] = {{"SK001", ACTION::Hammer}, {"SK002", ACTION::Pico},
                                                     {"SK003", ACTION::ThreeBoosterEnergies}, {"SK004", ACTION::FiveBlueBlocks},
                                                     {"SK005", ACTION::Boom}, {"SK006", ACTION::Shuffle}};
    for (auto [id, action] : skills) EXPECT_EQ(GamePlay::SkillAction(id)->action, action) << id;
    // Pico is reached from three ids, and the argument tells them apart: 0 for the skill SK002, 1
    // for BST_002 and 2 for BST_008.
    EXPECT_EQ(GamePlay::SkillAction("SK002")->arg, 0);
    // An id outside the table gives an empty result, which the caller must test before reading the
    // action.
    EXPECT_FALSE(GamePlay::SkillAction("SK007"));

    struct Case { const char* id; ACTION action; int arg; };
    const Case boosters[] = {{"BST_001", ACTION::BoomPanda, 0}, {"BST_002", ACTION::Pico, 1},   {"BST_003", ACTION::Puppiker, 0},
                             {"BST_004", ACTION::Aroom, 0},     {"BST_005", ACTION::Fichy, 0},  {"BST_006", ACTION::Hipporun, 0},
                             {"BST_007", ACTION::Drpus, 0},     {"BST_008", ACTION::Pico, 2},   {"BST_009", ACTION::Croooge, 0},
                             {"BST_010", ACTION::Fairy, 0},     {"BST_011", ACTION::ProferretReady, 0},
                             {"BST_012", ACTION::Sushiv, 0}};
    for (const auto& c : boosters) {
        const auto a = GamePlay::BoosterAction(c.id, false);
        // ASSERT, since the next lines read through the result.
        ASSERT_TRUE(a) << c.id;
        EXPECT_EQ(a->action, c.action) << c.id;
        EXPECT_EQ(a->arg, c.arg) << c.id;
    }
    // The same id gives argument 0 with false and 1 with true.
    EXPECT_EQ(GamePlay::BoosterAction("BST_011", true)->arg, 1);
    EXPECT_FALSE(GamePlay::BoosterAction("BST_013", false));
}

TEST_F(GamePlayTest, ChargeRuleChangesTheGaugeSizesAndTheSetupCosts) {
    // Costs of 10 and 12 become 9 and 11, both in the gauges and in the stored setup costs.
    Start("DECREASE_1");
    EXPECT_EQ(play->boosterEnergyMax, (std::array<int, 2>{9, 11}));
    EXPECT_EQ(GamePlayData::readyBoosterCost, 9);
    EXPECT_EQ(GamePlayData::readyEnemyBoosterCost, 11);
    // Side, old size, new size.
    EXPECT_EQ(screen->Count("BoosterMaxIncDec 0 10 9"), 1);
    EXPECT_EQ(screen->Count("BoosterMaxIncDec 1 12 11"), 1);
    // The start wrote the lowered costs back, so they are restored here; from 9 and 11 the next
    // rule would give 10 and 12 instead of 11 and 13.
    GamePlayData::readyBoosterCost = 10;
    GamePlayData::readyEnemyBoosterCost = 12;
    Start("INCREASE_1");
    EXPECT_EQ(play->boosterEnergyMax, (std::array<int, 2>{11, 13}));
    // Costs are not restored this time: the 11 and 13 stored by the last start come through
    // unchanged, because this rule leaves the sizes alone, and the screen gets the plain
    // BoosterMax call.
    Start("RED_CHARGE");
    EXPECT_EQ(play->boosterEnergyMax, (std::array<int, 2>{11, 13}));
    EXPECT_EQ(screen->Count("BoosterMax 0 11"), 1);
}

TEST_F(GamePlayTest, RemovedBlocksChargeByRuleSideAndLock) {
    struct Case { const char* rule; bool myTurn; bool locked; std::array<int, 2> gauges; std::vector<std::string> sent; };
    // The removal has three plain blue, two plain red, one red that broke a shield and one
    // treasure box. Blue fills gauge 0 and red gauge 1, giving 3 and 2; the last two blocks charge
    // nothing. With "NONE" just the side on turn is charged, "RED_CHARGE" fills both in its row,
    // and the lock stops everything. Messages go out in the unlocked row with the local turn.
    const Case cases[] = {
        {"NONE", true, false, {3, 0}, {"energy 3 0", "energy 2 0"}},
        {"RED_CHARGE", false, false, {3, 2}, {}},
        {"NONE", false, false, {0, 2}, {}},
        {"NONE", true, true, {0, 0}, {}},
    };
    for (const auto& c : cases) {
        Start(c.rule);
        // Installed after Start, so messages from the start itself do not reach the list.
        const auto installed = link.Install();
        link.sent.clear();
        play->nowTurn = c.myTurn ? 0 : 1;
        board->chargeLock = c.locked;
        play->tutorial_AddedScore = 0;
        play->OnStartBlockRemove({Removed(COLOR::BLUE), Removed(COLOR::BLUE), Removed(COLOR::BLUE), Removed(COLOR::RED),
                                  Removed(COLOR::RED), Removed(COLOR::RED, 1),
                                  Removed(COLOR::BLUE, 0, BrindleCore::BoardBlockData::SPECIAL_TYPE::TREASUREBOX)});
        EXPECT_EQ(play->boosterEnergy, c.gauges) << c.rule << c.myTurn << c.locked;
        EXPECT_EQ(link.sent, c.sent) << c.rule << c.myTurn << c.locked;
        // Counts all seven events, whatever the rule, the turn or the lock did to the gauges.
        EXPECT_EQ(play->tutorial_AddedScore, 7);
    }
    Start();
    // The last row left the lock on, and it sits on the shared fake board.
    board->chargeLock = false;
    // 8 + 5 would be 13; the gauge stops at its size of 10.
    play->boosterEnergy = {8, 0};
    play->OnStartBlockRemove({Removed(COLOR::BLUE), Removed(COLOR::BLUE), Removed(COLOR::BLUE), Removed(COLOR::BLUE),
                              Removed(COLOR::BLUE)});
    EXPECT_EQ(play->boosterEnergy[0], 10);
}

TEST_F(GamePlayTest, TheBotGameCreditsTheSideOnTurnWithTheDisplayedFigures) {
    // With this partner type the controller adds up the scores itself from the removals.
    GameData::matchPartnerType = 2;
    Start();
    play->nowTurn = 1;
    play->enemyMultiple = 3;
    auto bonus = Removed(COLOR::RED);
    bonus->bonusPoint = 4;
    play->OnStartBlockRemove({Removed(COLOR::RED), bonus, Removed(COLOR::RED, 1),
                              Removed(COLOR::BLUE, 0, BrindleCore::BoardBlockData::SPECIAL_TYPE::TREASUREBOX)});
    // The plain red counts 1 and the bonus one 1 + 4 = 5; the broken shield and the treasure box
    // count 0. Times the multiplier 3 this makes 18.
    EXPECT_EQ(play->enemyScore, (1 + 5) * 3);
    play->OnCombo({BrindleCore::Coord2(1, 1), BrindleCore::Coord2(2, 2)});
    // A combo of two cells adds 2 * 3 = 6, which brings the score to 24.
    EXPECT_EQ(play->enemyScore, 18 + 2 * 3);
    EXPECT_EQ(play->myScore, 0);
    GameData::matchPartnerType = 3;  // the tutorial keeps its own count
    play->OnStartBlockRemove({Removed(COLOR::RED)});
    EXPECT_EQ(play->enemyScore, 24);
}

TEST_F(GamePlayTest, AHammerOnATreasureBoxOrARefusedSkillIsNotUsedAndHoldsNoClock) {
    Start();
    play->nowTurn = 0;
    const auto installed = link.Install();
    // Both slots hold the hammer in turn, because each has its own method and its own used mark.
    for (int slot : {0, 1}) {
        GamePlayData::readyCharSkill = GamePlayData::SkillPair{"SK001", "SK001"};
        // Makes sure the clock runs before the attempt, so a paused clock afterwards could come
        // from the skill alone.
        play->uiGame->ContinueTimer();
        const bool used = slot == 0 ? play->UseFirstSkill("SK001", 21) : play->UseSecondSkill("SK001", 21);
        EXPECT_FALSE(used);
        EXPECT_FALSE(play->uiGame->IsPauseTimer());
        EXPECT_FALSE(slot == 0 ? play->GetFirstSkill(0) : play->GetSecondSkill(0));
    }
    EXPECT_EQ(screen->Count("Toast TEXT ID : MSG_SELECT_BLOCK_ERROR"), 2);
    // The treasure box is refused before the board is asked to act, and the player gets a toast.
    EXPECT_EQ(board->Count(FakeBoard::ActName(ACTION::Hammer)), 0);
    // Now the board itself refuses. The skill must stay unused, the clock must run on, and a
    // refused booster must not leave the charge locked.
    board->acts = false;
    EXPECT_FALSE(play->UseFirstSkill("SK002", 0));
    EXPECT_FALSE(play->GetFirstSkill(0));
    EXPECT_FALSE(play->uiGame->IsPauseTimer());
    EXPECT_FALSE(play->StartBooster("BST_001"));
    EXPECT_FALSE(board->chargeLock);
    board->acts = true;
    // The slot refused twice above still works, so a refusal does not use it up.
    EXPECT_TRUE(play->UseFirstSkill("SK001", 20));
    EXPECT_TRUE(play->GetFirstSkill(0));
    EXPECT_EQ(board->calls.back(), (FakeBoard::Call{FakeBoard::ActName(ACTION::Hammer), 20, {}}));
    // The link was installed throughout, and neither the refusals nor the offline use sent
    // anything.
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(GamePlayTest, BoostersReadBTSAsBSTAndAnUnknownIdStillLocksTheCharge) {
    Start();
    EXPECT_TRUE(play->StartBooster("BTS_004"));
    // The board gets the corrected id, not the one that was passed in.
    EXPECT_EQ(board->calls.back(), (FakeBoard::Call{FakeBoard::ActName(ACTION::Aroom), 0, "BST_004"}));
    EXPECT_TRUE(board->chargeLock);
    board->chargeLock = false;
    board->calls.clear();
    // The id has no board action, so the board is not called, yet the booster counts as started:
    // it returns true, locks the charge and becomes the cover id.
    EXPECT_TRUE(play->StartBooster("BST_099"));
    EXPECT_TRUE(board->calls.empty());
    EXPECT_TRUE(board->chargeLock);
    EXPECT_EQ(play->coverBoosterId, "BST_099");
}

TEST_F(GamePlayTest, OnlineSwapTurnFollowsThePersonalRound) {
    Start("NONE", true);
    play->isMultiPlay = true;
    // One move is left over on side 0, to show that the handover takes it away.
    play->turnEnergy = {1, 2};
    // Both results fit round = n / 2 + 1 in whole numbers, 3 giving 2 and 4 giving 3. With the
    // local player first, an odd n hands the turn to side 1 and an even one back to side 0.
    play->SwapTurn(3);  // the local player's turn of round 2 ended
    EXPECT_EQ(play->nowTurn, 1);
    EXPECT_EQ(play->round, 2);
    EXPECT_EQ(play->turnEnergy[0], 0);
    play->SwapTurn(4);
    EXPECT_EQ(play->nowTurn, 0);
    EXPECT_EQ(play->round, 3);
    EXPECT_EQ(play->turnEnergy, (std::array<int, 2>{2, 2}));
}

TEST_F(GamePlayTest, TheLastRoundEndsByScoreWithoutABanner) {
    Start("NONE", true);
    play->ChangeTurn(0);
    EXPECT_EQ(play->round, 1);
    EXPECT_EQ(play->turnEnergy, (std::array<int, 2>{2, 2}));
    // The round does not move on for the second side; it grows when the turn comes back to the
    // side that went first.
    play->ChangeTurn(1);
    EXPECT_EQ(play->round, 1);
    for (int r = 2; r <= 4; ++r) {
        play->ChangeTurn(0);
        play->ChangeTurn(1);
    }
    EXPECT_EQ(play->round, 4);
    const int turns = screen->Count("SetTurn");
    // This would open round 5 of 4, so the match ends instead and no turn is shown. Nobody has
    // scored, so the result by score is NONE.
    play->ChangeTurn(0);
    EXPECT_TRUE(play->isGameEndProcessing);
    EXPECT_EQ(play->gameResult, GameResult::NONE);
    EXPECT_EQ(screen->Count("SetTurn"), turns);
    // Once the end is being processed, its first result stands.
    play->StartGameEnd(GameResult::WIN, GameOverType::SCORE);  // a later request changes nothing
    EXPECT_EQ(play->gameResult, GameResult::NONE);
}

TEST_F(GamePlayTest, MovesAreSpentNotBelowZeroAndWonBackNotAboveTheTurnSize) {
    Start();
    play->ChangeTurn(0);
    const auto installed = link.Install();
    play->PlusOneMove();  // already full: nothing sent
    EXPECT_EQ(play->turnEnergy[0], 2);
    play->UseOneMove();
    play->PlusOneMove();
    EXPECT_EQ(play->turnEnergy[0], 2);
    // The full attempt, the use and the win-back together leave a single message.
    EXPECT_EQ(link.sent, (std::vector<std::string>{"moves 1"}));
    // Three uses from two moves: 2, 1, 0 and then still 0.
    for (int i = 0; i < 3; ++i) play->UseOneMove();
    EXPECT_EQ(play->turnEnergy[0], 0);
}

TEST_F(GamePlayTest, InputWaitsForTheBannerAndOnlineForTheServer) {
    Start();
    engine.RunFor(1.8f);  // the opening hands the first turn over
    EXPECT_TRUE(play->IsFirstTurnStarted());
    EXPECT_EQ(play->round, 1);
    EXPECT_FALSE(play->IsInputTouchPossible());  // banner showing
    engine.RunFor(3.3f);
    EXPECT_TRUE(play->IsInputTouchPossible());
    play->isMultiPlay = true;
    // Online, input stays closed after an action until it is reported done.
    play->SetActionDone(false);
    EXPECT_FALSE(play->IsInputTouchPossible());
    play->SetActionDone(true);
    EXPECT_TRUE(play->IsInputTouchPossible());
}

TEST_F(GamePlayTest, ReplayedSwapsAreRangeAndNeighbourChecked) {
    Start();
    struct Case { int from, to; const char* swap; };
    // Rows are 7 cells wide, so +1 is right and +7 is up. 6 to 7 are neighbouring numbers but end
    // one row and begin the next; -1 and 55 lie off the board; 10 to 12 is two cells apart.
    const Case cases[] = {{10, 11, "SwapRight"}, {10, 17, "SwapUp"}, {11, 10, "SwapLeft"}, {17, 10, "SwapDown"},
                          {6, 7, nullptr},       {-1, 0, nullptr},   {48, 55, nullptr},   {10, 12, nullptr}};
    for (const auto& c : cases) {
        board->calls.clear();
        play->OnReceive_SwapBlock(c.from, c.to);
        if (c.swap) {
            // ASSERT, because the next line reads the first call.
            ASSERT_EQ(board->calls.size(), 1u) << c.from << ">" << c.to;
            EXPECT_EQ(board->calls[0], (FakeBoard::Call{c.swap, c.from, {}}));
        } else {
            EXPECT_TRUE(board->calls.empty()) << c.from << ">" << c.to;
        }
    }
}

}  // namespace
}  // namespace Brindle
