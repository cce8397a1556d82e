// Whole online matches of the client's scene against the built-in opponent of the game stand-in,
// over real sockets: the boards every side reports after each action against the stand-in's, the
// scripted faults (a desync, a rejected action, a lost link, an opponent who leaves) and the way
// out after the result.
#include "OnlineTestSupport.h"

#include "board/GameBoard.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

namespace Brindle::OnlineTesting {
namespace {

using ::testing::Each;
using ::testing::Field;

class OnlineMatch : public OnlineFixture {
protected:
    Testing::GamePeer::MatchView Match() const { return game.MatchOf(user()); }
    std::vector<Testing::WebPeerUpload> SnapErrUploads() const {
        std::vector<Testing::WebPeerUpload> found;
        for (auto& upload : web.Uploads())
            if (upload.path == "k418/REAL_snapErr") found.push_back(upload);
        return found;
    }

    // Into the opponent's turn, after its first move.
    bool RunIntoTheOpponentsTurn() {
        const int opponentSide = 1 - Match().side;
        int from = 0;
        return RunUntil(
            [&] {
                const auto m = Match();
                if (m.gameRound % 2 != opponentSide) return (from = m.actionNumber), false;
                return m.actionNumber > from;
            },
            120);
    }

    // Every action-done board the client reported equals the stand-in's board of that moment (or
    // repeats the one it reported before, after a lost link).
    void ExpectEveryBoardEqual(bool afterALostLink = false) const {
        const auto match = Match();
        ASSERT_FALSE(match.dones.empty());
        int repeats = 0;
        for (const auto& done : match.dones) {
            EXPECT_TRUE(done.equal || (afterALostLink && done.repeat)) << "after action " << done.afterAction;
            repeats += done.repeat;
        }
        EXPECT_LE(repeats, 1);
        if (::testing::Test::HasFailure()) {
            for (const auto& done : match.dones) std::cerr << done.afterAction << (done.equal ? "=" : done.repeat ? "~" : "!") << " ";
            std::cerr << "\n";
        }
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
    EXPECT_TRUE(SnapErrUploads().empty());
    EXPECT_EQ(web.Requests("ToS_FIND_GAME_SERVER").size(), 1u);
    EXPECT_EQ(web.Requests("ToS_END_GAME").size(), 1u);
    // The report's answer agrees with that result and with the player's own record: a win gains
    // trophies that the opponent loses, a loss the other way round, and the count is the account's.
    const auto account = web.Account(std::to_string(user()));
    ASSERT_TRUE(account);
    const int sign = mine == "WIN" ? 1 : mine == "LOSE" ? -1 : 0;
    const int mineChange = GameData::changed_Trophy, theirs = GameData::matchUserResultTrophy;
    const bool agrees = sign > 0 ? mineChange > 0 && theirs < 0
                        : sign < 0 ? mineChange <= 0 && theirs > 0  // none to lose at 0
                                   : mineChange == 0 && theirs == 0;
    EXPECT_TRUE(agrees) << mine << ": " << mineChange << " and " << theirs;
    EXPECT_EQ(GameData::trophy, account->crown);
    EXPECT_EQ(GameData::gold, account->gold);
    EXPECT_EQ(account->gameCnt, 1);
}

// The stand-in sends one board that is not its own: the client uploads the pair it compared, and
// the play goes on with boards that agree.
TEST_F(OnlineMatch, ASnapshotMismatchIsUploadedAndPlayGoesOn) {
    Open();
    ASSERT_TRUE(RunIntoMatch()) << failure;
    const int before = Match().actionNumber;
    game.CorruptNextBoardFor(user());
    ASSERT_TRUE(RunUntil([&] { return !SnapErrUploads().empty(); }, 60));
    const auto uploads = SnapErrUploads();
    ASSERT_EQ(uploads.size(), 1u);
    const auto record = nlohmann::ordered_json::parse(uploads[0].body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : record.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"ID", "TIME", "LOG"}));
    EXPECT_EQ(record["ID"], WebServer::instance->userID());
    // The client's board of that action, a line break, the board the stand-in sent.
    const std::string log = record["LOG"];
    const auto cut = log.find('\n');
    ASSERT_NE(cut, std::string::npos);
    const auto match = Match();
    ASSERT_GT(match.boards.size(), static_cast<std::size_t>(before));
    EXPECT_EQ(log.substr(0, cut), match.boards[static_cast<std::size_t>(before)]);
    EXPECT_NE(log.substr(cut + 1), log.substr(0, cut));

    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(SnapErrUploads().size(), 1u);
    ExpectEveryBoardEqual();
}

// The stand-in refuses a local action with its own board: the client stops, asks for the whole
// state, and plays on from the stand-in's board.
TEST_F(OnlineMatch, ARejectedActionIsRepairedByTheRefresh) {
    Open();
    ASSERT_TRUE(RunIntoMatch()) << failure;
    game.RejectNextActionOf(user());
    ASSERT_TRUE(RunUntil([&] { return game.Count(MessageId::C2GS_RefreshGameData) == 1; }, 60));
    const auto refused = Match();
    ASSERT_TRUE(RunUntil([&] { return LocalBoard() == Match().board && !manager().IsGameLinkConnecting(); }, 5));
    EXPECT_EQ(LocalBoard(), refused.board);  // nothing was played meanwhile

    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(game.Count(MessageId::C2GS_RefreshGameData), 1u);
    EXPECT_TRUE(SnapErrUploads().empty());
    ExpectEveryBoardEqual();
}

TEST_F(OnlineMatch, AnOpponentWhoLeavesGivesAWinWithItsNotice) {
    Open();
    ASSERT_TRUE(RunIntoMatch()) << failure;
    game.OpponentLeaves(user());
    ASSERT_TRUE(RunUntil([&] { return !PopupText().empty(); }, 10));
    EXPECT_EQ(PopupText(), "Your opponent has left the match.");
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(endedWith, GameResult::WIN);
    EXPECT_EQ(report->result(), GameResult::WIN);
}

// The stand-in sends one of the opponent's moves twice: the client plays it once, and every board
// it reports agrees with the stand-in's.
TEST_F(OnlineMatch, AnOpponentsActionThatComesTwiceIsPlayedOnce) {
    Open();
    ASSERT_TRUE(RunIntoMatch()) << failure;
    game.RepeatNextActionFor(user());
    ASSERT_TRUE(RunToTheEnd()) << out.str();
    EXPECT_TRUE(Match().over);
    EXPECT_TRUE(SnapErrUploads().empty());
    ExpectEveryBoardEqual();
}

// The stand-in never sends the result: once the last move is played, the client waits a bounded
// time and ends the match as a link lost for good ends it, to the result screen and out.
TEST_F(OnlineMatch, AResultThatNeverComesEndsTheMatchAsALostLinkDoes) {
    game.SetSendResults(false);
    Open();
    ASSERT_TRUE(RunIntoMatch()) << failure;
    ASSERT_TRUE(RunUntil([&] { return Match().over; }, 15 * 60));
    const float over = engine.clock().realtimeSinceStartup();
    ASSERT_TRUE(RunUntil([&] { return play().isGameEndProcessing; }, GamePlay::RESULT_WAIT_LIMIT + 10));
    const float ended = engine.clock().realtimeSinceStartup() - over;
    EXPECT_GE(ended, GamePlay::RESULT_WAIT_LIMIT);
    EXPECT_LE(ended, GamePlay::RESULT_WAIT_LIMIT + 5);  // the last board played out, then the bound
    EXPECT_EQ(play().gameoverType, GameOverType::DISCONNECT);
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(endedWith, GameResult::LOSE);
    EXPECT_EQ(web.Requests("ToS_END_GAME").size(), 1u);
    EXPECT_TRUE(WaitReal([&] { return game.OpenLinkCount() == 0; }));
}

// The game server gives the matchmaking up while no opponent is found: nothing more comes on that
// link, and the client closes it rather than keeping it open with its heartbeat.
TEST_F(OnlineMatch, ACancelledGameClosesItsLink) {
    game.SetBuiltInOpponent(false);
    Open();
    ASSERT_TRUE(RunUntil([&] { return SocketManager::instance && manager().IsGameSocketLogin(); }, 60)) << failure;
    game.SendError(user(), Protocol::QZPZL_Result::GameCancelled);
    ASSERT_TRUE(RunUntil([&] { return !manager().tcpGameConnector; }, 5));
    EXPECT_TRUE(WaitReal([&] { return game.OpenLinkCount() == 0; }));
    const std::size_t beats = game.Count(MessageId::C2GS_Heartbeat);
    RunUntil([] { return false; }, 10);
    EXPECT_EQ(game.Count(MessageId::C2GS_Heartbeat), beats);
}

// The link is lost while the opponent plays its turn: the client logs in again with the reconnect
// key, takes the stand-in's state, and the boards agree from there to the end.
TEST_F(OnlineMatch, AReconnectInTheOpponentsTurnEndsWithEqualBoards) {
    Open();
    ASSERT_TRUE(RunIntoMatch()) << failure;
    ASSERT_TRUE(RunIntoTheOpponentsTurn());
    game.CloseLinkOf(user());
    ASSERT_TRUE(RunUntil([&] { return game.LoginLinks(user()) == 2 && manager().IsGameSocketLogin(); }, 30));
    EXPECT_EQ(game.Count(MessageId::C2GS_Reconnect), 1u);
    ASSERT_TRUE(RunUntil([&] { return LocalBoard() == Match().board; }, 30));

    ASSERT_TRUE(RunToTheEnd());
    ExpectEveryBoardEqual(true);
    EXPECT_TRUE(Match().over);
    EXPECT_EQ(report->turns(), 8) << out.str();  // the refresh of the reconnect is no turn of its own
}

// Runs the given work when the routine is stopped (its frame destroyed), not when it ends.
Platform::Routine RunWhenStopped(std::function<void()> work) {
    struct AtStop {
        std::function<void()> work;
        ~AtStop() { work(); }
    } atStop{std::move(work)};
    co_await Platform::WaitForSeconds(3600);
}

// A frame that comes behind the reconnect data, before the client has taken them in or while it is
// stopping the match for them, is newer than they are: the stop that the data bring must not drop it
// (here the opponent's emotion; in a match it may be the opponent's next move).
class ReconnectData : public OnlineMatch {
protected:
    void SendEmotion() {
        Protocol::GS2C_EMOTIONT emotion;
        emotion.PlayerId = "0";
        emotion.Emotion = 100;
        const std::size_t received = manager().GameFramesReceived();
        game.SendTo(user(), MessageId::GS2C_Emotion, Testing::GamePeer::Pack(emotion));
        ASSERT_TRUE(WaitReal([&] { return manager().GameFramesReceived() > received; }));
    }
    // Into the opponent's turn, the link lost and the client logged in again: the stand-in's answer
    // is on its way, and no frame has taken it in yet.
    void RunIntoTheReconnect() {
        Open();
        ASSERT_TRUE(RunIntoMatch()) << failure;
        ASSERT_TRUE(RunIntoTheOpponentsTurn());
        game.CloseLinkOf(user());
        ASSERT_TRUE(RunUntil([&] { return game.Count(MessageId::C2GS_Reconnect) == 1; }, 30));
        ASSERT_TRUE(WaitReal([&] { return manager().GameReceiveCount() >= 1; }));
    }
    void ExpectTheEmotionShownAndTheMatchToGoOn() {
        const auto& info = *dynamic_cast<InGameWidgets&>(play().screen()).characterInfo;
        ASSERT_TRUE(RunUntil([&] { return info.uiCharacterEnemy.animation == "front_emotion_happy"; }, 5));
        EXPECT_TRUE(manager().IsGameSocketLogin());
        ASSERT_TRUE(RunToTheEnd());
        ExpectEveryBoardEqual(true);
    }
};

TEST_F(ReconnectData, AFrameWaitingBehindThemIsKept) {
    ASSERT_NO_FATAL_FAILURE(RunIntoTheReconnect());
    ASSERT_NO_FATAL_FAILURE(SendEmotion());
    ExpectTheEmotionShownAndTheMatchToGoOn();
}

// The frame comes in on the I/O thread while the main thread stops the board's routines for the data.
TEST_F(ReconnectData, AFrameArrivingDuringTheirStopIsKept) {
    ASSERT_NO_FATAL_FAILURE(RunIntoTheReconnect());
    enum class Stop { Awaited, Came, Over };
    auto stop = std::make_shared<Stop>(Stop::Awaited);
    ASSERT_NE(GameBoard::instance, nullptr);
    GameBoard::instance->StartRoutine("ArrivesDuringTheStop", RunWhenStopped([this, stop] {
        if (*stop != Stop::Awaited) return;
        *stop = Stop::Came;
        SendEmotion();
    }));
    ExpectTheEmotionShownAndTheMatchToGoOn();
    EXPECT_EQ(*stop, Stop::Came);
    *stop = Stop::Over;  // the board's end at the teardown is no stop of the test's
}

}  // namespace
}  // namespace Brindle::OnlineTesting
