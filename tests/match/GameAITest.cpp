/*
 * Checks what the bot decides and when, with a real GameAI between a scripted host and a recording
 * board. The host supplies clock, energy and skill state and logs boosters and skills, while swaps
 * land in the board's call list, so each test reads the choice from which of the two has grown.
 * Tests of timing go through AIUpdate; the others call SwapByAI or CheckAiSkill directly and skip
 * the think time. Random draws are pinned, so every result is exact.
 */
#include <gtest/gtest.h>

#include "FakeBoard.h"
#include "match/GameAI.h"
#include "match/GamePlayData.h"
#include "match/MatchTutorial.h"
#include "rules/CascadeTestSupport.h"

namespace Brindle {
namespace {

using Testing::FakeBoard;
namespace ct = BrindleCore::cascade_test;

// The fields are the state of the match as the bot sees it, and no call changes them except the
// log. Time stands still at now, so think times can be compared as now plus a number.
struct Host : BotHost {
    bool iAmBlue = true;
    int enemyMoves = 2, maxMoves = 2, shortage = 5;
    bool lastRound = false, used0 = false, used1 = false, pause = false, skillTakes = true;
    float left = 20, now = 100;
    std::vector<std::string> log;
    bool IsIamBlue() const override { return iAmBlue; }
    int GetTurnEnergy(bool isMe) const override { return isMe ? maxMoves : enemyMoves; }
    // Both sides are measured against maxMoves: with the defaults the bot's 2 of 2 is full, and 1
    // of 2 is the middle of its turn.
    bool IsFullTurnEnergy(bool isMe) const override { return GetTurnEnergy(isMe) >= maxMoves; }
    int GetBoosterShortage(bool) const override { return shortage; }
    bool IsLastRound() const override { return lastRound; }
    bool GetFirstSkill(int) const override { return used0; }
    bool GetSecondSkill(int) const override { return used1; }
    bool StartBooster(const std::string& id) override { log.push_back("booster " + id); return true; }
    void SetEmptyNowTurnBooster(bool skip) override { log.push_back(skip ? "empty skip" : "empty"); }
    // The try is logged even when skillTakes is false, which is how a test makes the bot look for
    // something else.
    bool UseFirstSkill(const std::string& s, int) override { log.push_back("skill1 " + s); return skillTakes; }
    bool UseSecondSkill(const std::string& s, int) override { log.push_back("skill2 " + s); return skillTakes; }
    void StartAiHammer(int slot, int cell) override { log.push_back("hammer " + std::to_string(slot) + "@" + std::to_string(cell)); }
    float TimerLeftSec() const override { return left; }
    bool IsPauseTimer() const override { return pause; }
    float GameTime() const override { return now; }
};

// Answers yes to one step only; the other questions keep the answers of the base class.
struct Step6 : MatchTutorial {
    bool IsTutorialStep(TUTORIAL_STEP s) const override { return s == TUTORIAL_STEP::STEP_6_USER_GAME_CONDITION; }
};
struct Tutorialing : MatchTutorial {
    bool IsTutorialing() const override { return true; }
};

class GameAITest : public ::testing::Test {
protected:
    Host host;
    FakeBoard board;
    GameAI ai;
    std::vector<std::pair<float, float>> asked;

    void SetUp() override {
        GamePlayData::ClearForTest();
        GamePlayData::ResetAllDatas();
        GamePlayData::readyEnemyBoosterID = "BST_001";
        GamePlayData::readyEnemyCharSkill = GamePlayData::SkillPair{"SK002", "SK004"};
        GamePlayData::readyCharSkill = GamePlayData::SkillPair{"SK002", "SK004"};
        ai.Init(&host, &board);
        // Records the range asked for and returns its upper end, so the expected think time is the
        // top of the range.
        ai.SetRandom([this](float a, float b) { asked.push_back({a, b}); return b; });
        // A plain red line of three by swapping 9 into 2 (cells 0 and 1 red).
        Use({{0, "1"}, {1, "1"}, {9, "1"}});
    }
    void TearDown() override {
        // The tutorial and the play data are static, and would reach into the next test if they
        // were left in place.
        MatchTutorial::Install(nullptr);
        GamePlayData::ClearForTest();
    }
    void Use(const ct::Placed& placed) {
        board.engine = ct::MakeEngine(placed);
        // The moves belong to one engine's blocks, so they have to be found again each time the
        // engine is replaced.
        board.moves = board.finderData.GetSwappableBlockDatas(board.engine->boardBlockDatas);
        // Every priority step is tried and hit: the finder's best move wins, never its miss.
        board.finderData.SetRandomFactory([] { return [](int lo, int) { return lo; }; });
        for (auto& level : board.finderData.percents) level[BrindleCore::GameBoardFinder::MISS] = 0;
    }
};

TEST_F(GameAITest, ThinkTimeRangesFollowTheClockTheTutorialAndTheHold) {
    struct Case { float left; bool tutorial; bool stop; float from, to; };
    // With 20 seconds left the range is 5.25 to 7.35, so the next time is 100 + 7.35 = 107.35;
    // with 13 left it is 3 to 5. In the tutorial 3 to 4 still holds at 13.5 seconds and gives way
    // to 3 to 5 at 5. A held bot gets a flat 30 seconds.
    const Case cases[] = {{20, false, false, 5.25f, 7.35f}, {13, false, false, 3, 5}, {20, true, false, 3, 4},
                          {13.5f, true, false, 3, 4},        {5, true, false, 3, 5},  {20, false, true, 30, 30}};
    for (const auto& c : cases) {
        MatchTutorial::Install(c.tutorial ? std::make_shared<Tutorialing>() : nullptr);
        host.left = c.left;
        ai.isStopAI = c.stop;
        // Set on purpose, so that the last check can show that choosing a new time clears it.
        ai.isAiMissMoveActivation = true;
        asked.clear();
        ai.SetNextAiTime();
        EXPECT_FLOAT_EQ(ai.nextAiTime, host.now + c.to) << c.left << c.tutorial << c.stop;
        if (!c.stop) {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0], (std::pair<float, float>{c.from, c.to}));
        }
        EXPECT_FALSE(ai.isAiMissMoveActivation);
    }
}

TEST_F(GameAITest, UpdateWaitsForItsTimeARunningClockMovesAndAnIdleBoard) {
    ai.nextAiTime = host.now + 1;
    ai.AIUpdate();
    EXPECT_EQ(board.Count("SwapBy"), 0);
    // The time is due from here on, so each obstacle is tested by itself: the paused clock, no
    // moves left, then a busy board. Each is taken away before the next one is set.
    ai.nextAiTime = host.now - 1;
    host.pause = true;
    ai.AIUpdate();
    host.pause = false;
    host.enemyMoves = 0;
    ai.AIUpdate();
    host.enemyMoves = 2;
    board.step = MatchBoard::STEP::REMOVING;
    ai.AIUpdate();
    EXPECT_EQ(board.Count("SwapBy"), 0);
    EXPECT_FLOAT_EQ(ai.nextAiTime, host.now - 1);  // a busy board keeps the time: tried again next frame
    board.step = MatchBoard::STEP::INPUTTING;
    ai.AIUpdate();
    ASSERT_EQ(board.Count("SwapBy"), 1);
    // Cell 9 moving into cell 2, as FakeBoard packs it.
    EXPECT_EQ(board.calls.back().arg, 9 * 1000 + 2);
    // The swap itself sets the next think time.
    EXPECT_FLOAT_EQ(ai.nextAiTime, host.now + 7.35f);
}

TEST_F(GameAITest, AChargedBoosterGoesFirstExceptPuppikerMidTurn) {
    struct Case { std::string booster; int moves; bool last; bool iAmBlue; bool fires; };
    // BST_001 fires with 1 move of 2 left. BST_003 wants the full 2 of 2, except in the last round
    // when the bot is red: no later turn of its own remains then.
    const Case cases[] = {
        {"BST_001", 1, false, true, true},  {"BST_003", 2, false, true, true}, {"BST_003", 1, false, true, false},
        {"BST_003", 1, true, true, true},   // last round, the bot red (moves second)
        {"BST_003", 1, true, false, false}, // last round, the bot blue
    };
    host.used0 = host.used1 = true;  // no skill left to take the turn instead
    for (const auto& c : cases) {
        GamePlayData::readyEnemyBoosterID = c.booster;
        // No shortage means that the booster is charged.
        host.shortage = 0;
        host.enemyMoves = c.moves;
        host.lastRound = c.last;
        host.iAmBlue = c.iAmBlue;
        host.log.clear();
        board.calls.clear();
        // The first argument tells whether the bot is blue, the opposite of the player's side.
        EXPECT_TRUE(ai.SwapByAI(!host.iAmBlue, GameAI::AI_TYPE::NORMAL));
        if (c.fires) {
            EXPECT_EQ(host.log, (std::vector<std::string>{"booster " + c.booster, "empty skip"})) << c.booster << c.moves;
            EXPECT_EQ(board.Count("SwapBy"), 0);
        } else {
            EXPECT_EQ(board.Count("SwapBy"), 1) << c.booster << c.moves << c.last;
        }
    }
}

TEST_F(GameAITest, LittleTimeLeftMeansOnlySwaps) {
    // A charged booster would normally go first, so a swap here can only come from the short time
    // left.
    host.shortage = 0;
    host.left = 1;
    // Far behind the host's clock of 100, so the bot is due at once.
    ai.nextAiTime = 0;
    ai.AIUpdate();
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(board.Count("SwapBy"), 1);
}

TEST_F(GameAITest, SkillsComeWhenNoAdvantageMoveAndSK003OnlyWhenTheGaugeLacksMoreThanTwo) {
    // The red line is an advantage for the red bot: it keeps its skills and swaps.
    host.iAmBlue = true;
    EXPECT_TRUE(ai.SwapByAI(false, GameAI::AI_TYPE::NORMAL));
    EXPECT_TRUE(host.log.empty());
    // The blue bot sees no advantage in a red line: first skill first.
    host.iAmBlue = false;
    EXPECT_TRUE(ai.SwapByAI(true, GameAI::AI_TYPE::NORMAL));
    EXPECT_EQ(host.log, (std::vector<std::string>{"skill1 SK002"}));
    host.log.clear();
    // With the first skill used up, the bot moves on to the second.
    host.used0 = true;
    EXPECT_TRUE(ai.SwapByAI(true, GameAI::AI_TYPE::NORMAL));
    EXPECT_EQ(host.log, (std::vector<std::string>{"skill2 SK004"}));
    host.log.clear();
    // Both slots hold SK003, so no other skill can step in and hide the refusal.
    GamePlayData::readyEnemyCharSkill = GamePlayData::SkillPair{"SK003", "SK003"};
    host.used0 = false;
    // A shortage of 2 is not enough and the bot swaps instead; the same check passes at 3.
    host.shortage = 2;
    board.calls.clear();
    EXPECT_TRUE(ai.SwapByAI(true, GameAI::AI_TYPE::NORMAL));
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(board.Count("SwapBy"), 1);
    host.shortage = 3;
    EXPECT_TRUE(ai.CheckAiSkill(0));
    // A slot below zero is turned down and not used as an index.
    EXPECT_FALSE(ai.CheckAiSkill(-1));
}

TEST_F(GameAITest, BoomByTheNumberOfSpecialBlocksAndTheBoardDraw) {
    GamePlayData::readyEnemyCharSkill = GamePlayData::SkillPair{"SK005", "SK002"};
    struct Case { ct::Placed specials; int draw; bool last; bool boom; };
    const std::string h = "201";  // a yellow line-clearing block
    // Three special blocks are enough whatever the draw. Two need a draw below 75, so 74 passes
    // and 75 does not; one needs a draw below 25. With none, the skill is still used on the last
    // move of the match.
    const Case cases[] = {
        {{{20, h}, {30, h}, {40, h}}, 99, false, true},
        {{{20, h}, {30, h}}, 74, false, true},
        {{{20, h}, {30, h}}, 75, false, false},
        {{{20, h}}, 24, false, true},
        {{{20, h}}, 25, false, false},
        {{}, 99, true, true},  // the last move of the match
    };
    for (const auto& c : cases) {
        ct::Placed placed{{0, "1"}, {1, "1"}, {9, "1"}};
        // The red line stays on every board, so a swap is there to fall back on when the skill is
        // not chosen.
        placed.insert(placed.end(), c.specials.begin(), c.specials.end());
        Use(placed);
        // Fixes the engine's next draw out of 100. It has to follow Use, which makes a new engine.
        ct::ScriptRandomInts(*board.engine, 100, {c.draw});
        host.lastRound = c.last;
        // One move left in the last round is what makes it the last move.
        host.enemyMoves = c.last ? 1 : 2;
        host.iAmBlue = true;  // red bot: the red line is an advantage, so only Boom may take a skill
        host.log.clear();
        EXPECT_TRUE(ai.SwapByAI(false, GameAI::AI_TYPE::NORMAL));
        EXPECT_EQ(!host.log.empty() && host.log[0] == "skill1 SK005", c.boom) << c.specials.size() << " " << c.draw;
    }
}

TEST_F(GameAITest, TheHammerAimsAtTheLowestSpecialCellAndPlaysOnceInTutorialStepSix) {
    GamePlayData::readyEnemyCharSkill = GamePlayData::SkillPair{"SK001", "SK002"};
    EXPECT_FALSE(ai.CheckAiSkill(0));  // no special block
    // Cell 40 is placed before 33, so the aim at 33 comes from the cell number and not from the
    // order of placing.
    Use({{0, "1"}, {1, "1"}, {9, "1"}, {40, "201"}, {33, "301"}});
    EXPECT_TRUE(ai.CheckAiSkill(0));
    EXPECT_EQ(host.log, (std::vector<std::string>{"hammer 0@33"}));
    // The test keeps its own pointer to read the flag that the bot sets on the tutorial. Once the
    // flag is on, the second check is refused although the special blocks are still there.
    auto step6 = std::make_shared<Step6>();
    MatchTutorial::Install(step6);
    EXPECT_TRUE(ai.CheckAiSkill(0));
    EXPECT_TRUE(step6->isAiHammerTutorial);
    EXPECT_FALSE(ai.CheckAiSkill(0));
}

TEST_F(GameAITest, TheTutorialBotPlaysARandomLineOfThree) {
    MatchTutorial::Install(std::make_shared<Tutorialing>());
    // The draw is out of the number of lines of three, and 0 takes the first of them.
    ct::ScriptRandomInts(*board.engine, static_cast<int>(board.finderData.match3SwappableBlockDatas.size()), {0});
    ai.nextAiTime = 0;
    ai.AIUpdate();
    EXPECT_EQ(host.log, (std::vector<std::string>{"skill1 SK002"}));  // the first skill comes first
    EXPECT_EQ(board.Count("SwapBy"), 0);
    // A refused skill must not cost the bot its turn: it goes on to the swap.
    host.skillTakes = false;
    // The first update has moved the think time on, so it is made due again.
    ai.nextAiTime = 0;
    ai.AIUpdate();
    EXPECT_EQ(board.Count("SwapBy"), 1);
}

TEST_F(GameAITest, AMissedMoveIsFollowedWithinAboutASecondOncePerThink) {
    // A move made ready for the bot is what lets the update shorten a wait that is still running.
    board.finderData.readyAIMovingData = board.moves.front();
    ai.nextAiTime = host.now + 6;
    ai.AIUpdate();
    // The wait drops from 6 seconds to 1.25, and the flag records that this has been done.
    EXPECT_FLOAT_EQ(ai.nextAiTime, host.now + 1.25f);
    EXPECT_TRUE(ai.isAiMissMoveActivation);
    // The long wait is put back with the flag still on, so the second update leaves it at 6
    // seconds. SetNextAiTime clears the flag for the next think.
    ai.nextAiTime = host.now + 6;
    ai.AIUpdate();
    EXPECT_FLOAT_EQ(ai.nextAiTime, host.now + 6);
}

}  // namespace
}  // namespace Brindle
