// The socket manager's side of a match: what the play senders put on the wire, which head of the
// in-game queue is taken at once, a pairing that comes after the stop-match request, and the
// messages that must reach the server before the link they leave on closes.
#include "SocketTestSupport.h"

namespace Brindle::SocketTesting {
namespace {

using namespace Brindle::Protocol;

class MatchMessagesTest : public SocketFixture {
protected:
    // The last play action the server got.
    const C2GS_PLAY_ACTIONT* LastPlayAction(const std::vector<Testing::GamePeer::Received>& record) const {
        for (auto it = record.rbegin(); it != record.rend(); ++it)
            if (auto* action = it->As<C2GS_PLAY_ACTIONT>()) return action;
        return nullptr;
    }
};

struct SenderCase {
    const char* name;
    std::function<void(SocketManager&)> send;
    ActionType action;
    int value;
    bool clearsActionDone;
};
void PrintTo(const SenderCase& c, std::ostream* os) { *os << c.name; }

class PlaySenderTest : public MatchMessagesTest, public ::testing::WithParamInterface<SenderCase> {};

TEST_P(PlaySenderTest, StampsTheActionWithTheTurnClockAndSendsItsValue) {
    LogIn();
    host->actionTime = 2750;
    const std::size_t before = peer.Count(MessageId::C2GS_PlayAction);
    GetParam().send(*manager);
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Count(MessageId::C2GS_PlayAction) == before + 1; }));
    const auto record = peer.Record();
    const auto* action = LastPlayAction(record);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Action, GetParam().action);
    EXPECT_EQ(action->Value, GetParam().value);
    EXPECT_EQ(action->Time, 2750);
    EXPECT_EQ(host->CountOf("CreateSnapshotActionTime"), 1u);
    EXPECT_EQ(host->CountOf("SetActionDone(false)"), GetParam().clearsActionDone ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Senders, PlaySenderTest,
    ::testing::Values(
        SenderCase{"SwapOf48With47", [](SocketManager& m) { m.RequestSwap(48, 47); }, ActionType::SwapBlock, 48047, false},
        SenderCase{"SwapOf41With48", [](SocketManager& m) { m.RequestSwap(41, 48); }, ActionType::SwapBlock, 41048, false},
        SenderCase{"SelectSkill", [](SocketManager& m) { m.RequestSelectSkill(1); }, ActionType::SelectSkill, 1, false},
        SenderCase{"CancelSkill", [](SocketManager& m) { m.RequestCancelSkill(0); }, ActionType::CancelSkill, 0, false},
        SenderCase{"FirstSkill", [](SocketManager& m) { m.RequestUseSkill(0, 30); }, ActionType::UseSkill1, 30, true},
        SenderCase{"SecondSkill", [](SocketManager& m) { m.RequestUseSkill(1, 0); }, ActionType::UseSkill2, 0, true},
        SenderCase{"ReadyBooster", [](SocketManager& m) { m.RequestReadyBooster(); }, ActionType::ReadyBooster, 0, false},
        SenderCase{"UseBooster", [](SocketManager& m) { m.RequestUseBooster(-1); }, ActionType::UseBooster, -1, true},
        SenderCase{"TurnTimeOut", [](SocketManager& m) { m.RequestTurnTimeOut(); }, ActionType::TurnTimeOut, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct HeadCase {
    const char* name;
    MessageId id;
    int gameRound;    // start turn
    bool firstTurn;   // play action: whose record (the local player moves first)
    bool immediate;
};
void PrintTo(const HeadCase& c, std::ostream* os) { *os << c.name; }

class QueueHeadTest : public MatchMessagesTest, public ::testing::WithParamInterface<HeadCase> {};

// The local player moves first (blue) here.
TEST_P(QueueHeadTest, OnlyTheOwnActionAndTheFirstTurnAreTakenAtOnce) {
    LogIn();
    host->gamePlay = true;
    EXPECT_FALSE(manager->IsImmediateDispatchIngameQueue());  // empty
    const HeadCase& c = GetParam();
    Testing::Bytes body;
    if (c.id == MessageId::GS2C_StartTurn) {
        GS2C_START_TURNT turn;
        turn.GameRound = c.gameRound;
        body = Pack(turn);
    } else {
        GS2C_PLAY_ACTIONT action;
        action.Action = ActionType::SwapBlock;
        action.Value = 48047;
        action.PlayerData = std::make_unique<PlayerGameDataT>();
        action.PlayerData->IsFirstTurn = c.firstTurn;
        body = Pack(action);
    }
    ServerSends(c.id, std::move(body), 1);
    ASSERT_GE(RunUntil([&] { return manager->ingameQueue.size() == 1; }), 0);
    EXPECT_EQ(manager->IsImmediateDispatchIngameQueue(), c.immediate);
    EXPECT_EQ(manager->ingameQueue.size(), 1u);  // looked at, not taken
}

INSTANTIATE_TEST_SUITE_P(
    Heads, QueueHeadTest,
    ::testing::Values(HeadCase{"StartOfTheFirstTurn", MessageId::GS2C_StartTurn, 0, false, true},
                      HeadCase{"StartOfTurn3", MessageId::GS2C_StartTurn, 3, false, false},
                      HeadCase{"OwnAction", MessageId::GS2C_PlayAction, 0, true, true},
                      HeadCase{"OpponentsAction", MessageId::GS2C_PlayAction, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchMessagesTest, APairingAfterTheStopMatchIsIgnoredAndTheStopReachesTheServer) {
    LogIn();
    const std::size_t before = handler->calls.size();
    // The pairing is on its way (here: already queued) when the player cancels.
    GS2C_ENTER_GAMET enter;
    enter.GameSeed = 77;
    ServerSends(MessageId::GS2C_EnterGame, Pack(enter), 1);
    ServerSends(MessageId::GS2C_GameStart, Pack(GS2C_GAME_STARTT{}), 2);
    manager->RequestStopMatch();
    RunFor(0.5f);
    for (const std::string& call : std::vector<std::string>(handler->calls.begin() + static_cast<std::ptrdiff_t>(before), handler->calls.end()))
        EXPECT_TRUE(call.rfind("EnterGame", 0) != 0 && call.rfind("GameStart", 0) != 0) << call;
    EXPECT_EQ(manager->gameSeed, 0);
    EXPECT_EQ(manager->tcpGameConnector, nullptr);
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Count(MessageId::C2GS_StopMatch) == 1 && peer.OpenLinkCount() == 0; }));
    // A new quick play listens to pairings again.
    EXPECT_TRUE(manager->IsStopMatchRequested());
    manager->RequestQuickPlay("BST_002", 10);
    EXPECT_FALSE(manager->IsStopMatchRequested());
    EXPECT_EQ(manager->myBoosterID, "BST_002");
    EXPECT_EQ(manager->myBoosterCost, 10);
}

// Each closing message goes out before the link closes, one frame later, even when the close is
// asked for in the same frame.
TEST_F(MatchMessagesTest, TheExitGoesOutBeforeTheLinkClosesAFrameLater) {
    LogIn();
    manager->RequestExitGame();
    manager->GameSocketDestroyAfterSending();
    EXPECT_NE(manager->tcpGameConnector, nullptr);  // until the next frame
    Step();
    EXPECT_EQ(manager->tcpGameConnector, nullptr);
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Count(MessageId::C2GS_ExitGame) == 1 && peer.OpenLinkCount() == 0; }));
    const auto record = peer.Record();
    EXPECT_EQ(record.back().id, MessageId::C2GS_ExitGame);
}

}  // namespace
}  // namespace Brindle::SocketTesting
