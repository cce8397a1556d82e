// Whole online matches of the client's scene against the built-in opponent of the game stand-in,
// over real sockets: the boards every side reports after each action against the stand-in's, the
// scripted faults (a desync, a rejected action, a lost link, an opponent who leaves) and the way
// out after the result.
#include "OnlineTestSupport.h"

#include <gmock/gmock.h>

namespace Brindle::OnlineTesting {
namespace {

using ::testing::Each;
using ::testing::Field;

class OnlineMatch : public OnlineFixture {
protected:
    Testing::GamePeer::MatchView Match() const { return game.MatchOf(user()); }

    // Every action-done board the client reported equals the stand-in's board of that moment.
    void ExpectEveryBoardEqual() const {
        const auto match = Match();
        ASSERT_FALSE(match.dones.empty());
        for (const auto& done : match.dones)
            EXPECT_TRUE(done.equal) << "after action " << done.afterAction;
    }
};

TEST_F(OnlineMatch, PlaysAWholeMatchToTheResultAndLeavesWithTheExitBeforeTheClose) {
    Open();
    ASSERT_TRUE(RunIntoMatch()) << failure << out.str();
    ASSERT_TRUE(RunToTheEnd()) << out.str();
    ASSERT_TRUE(failure.empty()) << failure;

    const auto match = Match();
    EXPECT_TRUE(match.over);
    EXPECT_EQ(match.gameRound, 2 * 4);
    ExpectEveryBoardEqual();
    EXPECT_EQ(LocalBoard().empty(), false);
    // The result the stand-in sent is the one shown.
    const std::string mine = match.results[static_cast<std::size_t>(match.side)];
    EXPECT_EQ(endedWith, mine == "WIN" ? GameResult::WIN : mine == "LOSE" ? GameResult::LOSE : GameResult::DRAW);
    EXPECT_EQ(play().myScore, match.scores[static_cast<std::size_t>(match.side)]);
    EXPECT_EQ(play().enemyScore, match.scores[static_cast<std::size_t>(1 - match.side)]);
    // The exit went out, and the link closed after it.
    EXPECT_EQ(game.Count(MessageId::C2GS_ExitGame), 1u);
    EXPECT_TRUE(WaitReal([&] { return game.OpenLinkCount() == 0; }));
    EXPECT_EQ(SocketManager::instance->tcpGameConnector, nullptr);
    EXPECT_TRUE(link.uploads.empty());
}

}  // namespace
}  // namespace Brindle::OnlineTesting
