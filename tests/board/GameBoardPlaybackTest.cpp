/*
 * Plays the engine's event log back through the board's views and checks that both agree once the
 * board is idle. A swap or skill fills the log, the eventing step works through it one event at a
 * time, and the return to inputting drops what is left and resets the per-action state. Tests wait
 * for idle before they compare, as views and cells may differ while events play. Random numbers
 * come from fixed seeds, so a failure repeats.
 */
#include <random>

#include "GameBoardTestFixture.h"

namespace Brindle::BoardTests {
namespace {

using BrindleCore::BlockEvent;
using STEP = GameBoard::GAME_STEP;

class GameBoardPlayback : public GameBoardScene {};

TEST_F(GameBoardPlayback, SeededSwapsPlayToIdleReportingTheEndInOrder) {
    Start(Mode(), 7);
    ASSERT_TRUE(ViewsMatchEngine());
    // Calls made while the match started are dropped, so the log can be compared whole with three
    // rounds of the same five reports.
    links->calls.clear();
    for (int action = 0; action < 3; ++action) {
        SCOPED_TRACE(action);
        ASSERT_FALSE(board->swappableBlockDatas.empty());
        const int movesBefore = links->usedMoves;
        board->SwapBySwappableBlockData(board->swappableBlockDatas.front());
        ASSERT_EQ(board->GetGameStep(), STEP::EVENTING);
        ASSERT_TRUE(PlayToIdle());
        EXPECT_EQ(links->usedMoves, movesBefore + 1);
        EXPECT_EQ(links->snapshots.back(), board->coreLogic->GetSnapshot());
        EXPECT_TRUE(board->coreLogic->blockEvents.empty());
        EXPECT_TRUE(ViewsMatchEngine());
    }
    const std::vector<std::string> one = {"RefreshStartTurnData", "StartComplement", "OnInputting", "TutorialScore", "SyncScore"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), one.begin(), one.end());
    EXPECT_EQ(links->calls, expected);
    for (int n : links->complements) EXPECT_GE(n, 3);  // at least the matched line
    EXPECT_EQ(board->removedBlocksNumOnThisInput, 0);
}

TEST_F(GameBoardPlayback, NoMatchSwapPlaysThereAndBackAndReportsTheSameBoard) {
    Start(Mode(), 11);
    // A neighbour pair that no legal move names makes no line.
    auto legal = [&](int a, int b) {
        for (const auto& m : board->swappableBlockDatas)
            if ((m.movingBlockIndex == a && m.movingTargetIndex == b) || (m.movingBlockIndex == b && m.movingTargetIndex == a))
                return true;
        return false;
    };
    int cell = -1;
    // Column 6 has no right-hand neighbour and is skipped. The search stops at the first pair
    // found, and -1 afterwards would mean that all such pairs are legal moves.
    for (int i = 0; i < 48 && cell < 0; ++i)
        if (i % 7 != 6 && !legal(i, i + 1)) cell = i;
    ASSERT_GE(cell, 0);
    const std::string before = board->coreLogic->GetSnapshot();
    Block* left = board->GetGameBlock(cell);
    EXPECT_FALSE(board->SwapRight(cell));
    ASSERT_EQ(board->coreLogic->blockEvents.size(), 2u);
    std::vector<std::shared_ptr<BlockEvent>> played;
    ASSERT_TRUE(RunUntil([&] {
        // Both events carry the same action, so they are told apart by identity. Holding them in
        // the vector also keeps the first alive, so the second cannot get its address.
        if (board->nowBlockEvent && (played.empty() || played.back() != board->nowBlockEvent))
            played.push_back(board->nowBlockEvent);
        return links->Count("OnInputting") > 0;
    }));
    ASSERT_EQ(played.size(), 2u);
    for (const auto& e : played) EXPECT_EQ(e->action, BlockEvent::ACTION::BLOCK_SWAP);
    EXPECT_EQ(links->snapshots.back(), before);
    EXPECT_EQ(board->GetGameBlock(cell), left);
    EXPECT_TRUE(ViewsMatchEngine());
}

// Over many random actions of several modes, every view stays on its cell showing the engine's
// block, and each action is reported exactly once.
TEST_F(GameBoardPlayback, LongRandomSequenceKeepsEveryViewOnItsCell) {
    using Options = BrindleCore::GameModeData::OptionTable;
    const std::vector<std::pair<const char*, Options>> modes = {
        {"plain", {}},
        {"instant specials, purple multiplier", {{"SPECIAL_BLOCK", "INSTANT"}, {"SCORE_MULTIPLE", "PURPLE"}}},
        {"frozen", {{"GIMMICK_BLOCK", "FROZEN"}, {"G_BLOCK_ATTR", "30,40,30,20,10"}}},
        {"bonus spots", {{"GIMMICK_DEVICE", "BONUS_SPOT"}, {"G_DEVICE_ATTR", "5,2,1,1,5,5"}}},
        {"mines", {{"GIMMICK_DEVICE", "MINE"}, {"G_DEVICE_ATTR", "3,1,1,5,5"}}},
        {"treasure and points", {{"GIMMICK_BLOCK", "BONUS_POINT"}, {"G_BLOCK_ATTR", "3,50,10"}}},
    };
    board->lstReservation = {3, 1, 4, 2, 5, 3, 1};  // the first refills are scripted
    // The standard fixes the output of mt19937 for a seed, and taking remainders instead of using
    // a library distribution keeps the actions the same across standard libraries.
    std::mt19937 random(1234);
    int seed = 100;
    int played = 0;
    for (const auto& [name, options] : modes) {
        SCOPED_TRACE(name);
        Start(Mode(options), ++seed);
        ASSERT_TRUE(ViewsMatchEngine());
        for (int action = 0; action < 25; ++action) {
            SCOPED_TRACE(action);
            const int reports = links->Count("OnInputting");
            // 0 to 5 play a legal move, 6 and 7 swap a random cell with its neighbour, 8 is the
            // hammer and 9 the boom. With no legal move left, 0 to 5 fall through to the swap.
            const int kind = static_cast<int>(random() % 10);
            auto& moves = board->swappableBlockDatas;
            if (kind < 6 && !moves.empty()) {
                board->SwapBySwappableBlockData(moves[random() % moves.size()]);
            } else if (kind < 8) {
                const int cell = static_cast<int>(random() % 49);
                const bool stood = (random() % 2) ? board->SwapUp(cell) : board->SwapRight(cell);
                (void)stood;
                // A refused swap starts no playback, so waiting for a report would fail; the loop
                // goes on without counting it.
                if (board->GetGameStep() == STEP::INPUTTING) continue;  // refused at the edge
            } else {
                // A skill resolved by the engine, entered the way the action entries do.
                links->nowColor = random() % 2 ? BLOCK_COLOR::BLUE : BLOCK_COLOR::RED;
                if (kind == 8) board->coreLogic->Hammer(links->nowColor, static_cast<int>(random() % 49));
                else board->coreLogic->Boom(links->nowColor);
                // The engine was called directly, so the board has to be told to start on the log.
                board->SetStep_Eventing();
            }
            ASSERT_TRUE(PlayToIdle());
            played += links->complements.back();
            // The extra frames would show a second report for the same action, which the count
            // below rules out.
            engine.RunFrames(3);
            EXPECT_EQ(links->Count("OnInputting"), reports + 1);
            ASSERT_TRUE(ViewsMatchEngine());
        }
        board->ClearBoard();
    }
    EXPECT_GT(links->pauses, 0);              // skills reach the show of their special action
    EXPECT_GT(board->reservationIndex, 0);    // the refill asks the board for reserved colours
    // 25 actions in each of 6 modes make 150, so on average more than one block per action must be
    // cleared, even counting the refused ones.
    EXPECT_GT(played, 25 * static_cast<int>(modes.size()));  // the actions really cleared blocks
}

TEST_F(GameBoardPlayback, ClearingTheLogMidActionReportsTheEndOnce) {
    Start(Mode(), 5);
    board->SwapBySwappableBlockData(board->swappableBlockDatas.front());
    // Stops after the swap, while blocks are changing state, so an event is still being played
    // when the log is cleared.
    ASSERT_TRUE(RunUntil([&] { return board->nowBlockEvent && board->nowBlockEvent->action == BlockEvent::ACTION::CHANGE_BLOCK_STATE; }));
    board->ClearAllBlockEvents();
    engine.RunFor(3);
    EXPECT_EQ(links->Count("OnInputting"), 1);
    EXPECT_EQ(board->GetGameStep(), STEP::INPUTTING);
    // The socket layer then redraws from the engine: the views match again.
    board->RefreshBlocks();
    EXPECT_TRUE(ViewsMatchEngine());
}

TEST_F(GameBoardPlayback, HandlesOddLogsAndHeldSteps) {
    Start(Mode(), 3);
    auto push = [&](BlockEvent::ACTION action, int multiple = 0) {
        auto e = std::make_shared<BlockEvent>();
        e->action = action;
        e->result_Multiple = multiple;
        board->coreLogic->blockEvents.push_back(e);
    };

    // A NOTHING event and an empty state change are handed straight back.
    push(BlockEvent::ACTION::NOTHING);
    push(BlockEvent::ACTION::CHANGE_BLOCK_STATE, 5);
    board->SetStep_Eventing();
    // Neither event has anything to show, so four frames are enough for both and for the report.
    engine.RunFrames(4);
    EXPECT_EQ(links->Count("OnInputting"), 1);
    EXPECT_EQ(links->myMultiple, 1);  // one, however large the value
    ASSERT_EQ(links->multiples.size(), 1u);

    // While waiting for the server the log is held, then dropped by the return to idle.
    push(BlockEvent::ACTION::DROP_DOWN);
    board->SetStep_Waiting();
    // A second would be ample for a drop, so the event still in the log shows that it was held and
    // not just slow.
    engine.RunFor(1);
    EXPECT_EQ(board->coreLogic->blockEvents.size(), 1u);
    board->SetStep_Inputting();
    EXPECT_TRUE(board->coreLogic->blockEvents.empty());
    EXPECT_EQ(links->Count("OnInputting"), 1);
}

TEST_F(GameBoardPlayback, PerActionStateIsResetWhenTheBoardBecomesIdle) {
    Start(Mode(), 3);
    struct Case {
        const char* name;
        bool fichy, fichyUsed, proferret;
        bool lockStays, fichyStays;
    };
    // The lock outlasts the reset while an armed item is still waiting to be used. Fichy counts as
    // waiting until its swap was made, so with both of its flags set the lock and the flag go.
    for (const Case& c : {Case{"nothing armed", false, false, false, false, false},
                          Case{"Fichy armed", true, false, false, true, true},
                          Case{"Fichy used", true, true, false, false, false},
                          Case{"Proferret armed", false, false, true, true, false}}) {
        SCOPED_TRACE(c.name);
        board->SetStep_Eventing();
        board->isActivated_Fichy = c.fichy;
        board->isBlockSwapped_Fichy = c.fichyUsed;
        board->isActivated_Profert = c.proferret;
        board->isActivated_Drpus = true;
        board->isStartedBlockSwap = true;
        board->comboNum = 4;
        board->SetLock_GettingBoosterEnergy();
        // The reset runs inside the call, before a queued action started in this frame.
        board->SetStep_Inputting();
        EXPECT_EQ(board->IsLocked_GettingBoosterEnergy(), c.lockStays);
        EXPECT_EQ(board->isActivated_Fichy, c.fichyStays);
        EXPECT_FALSE(board->isActivated_Drpus);
        EXPECT_FALSE(board->IsStartedBlockSwap());
        EXPECT_EQ(board->comboNum, 0);
    }
}

}  // namespace
}  // namespace Brindle::BoardTests
