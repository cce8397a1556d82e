// The game link's queues: what the fixed step takes and when, the in-game queue, the refresh that
// replaces everything waiting, the error queue during the tutorial and the background drop.
#include "SocketTestSupport.h"

namespace Brindle::SocketTesting {
namespace {

using ::testing::ElementsAre;
using namespace Brindle::Protocol;

class QueueTest : public SocketFixture {
protected:
    std::vector<std::string> CallsSince(std::size_t from) const {
        return {handler->calls.begin() + static_cast<std::ptrdiff_t>(from), handler->calls.end()};
    }
    // Builds a message whose value comes back in the handler's call, as in "Emotion 2", so that a
    // test can tell its messages apart.
    static Testing::Bytes Emotion(int value) {
        GS2C_EMOTIONT emotion;
        emotion.Emotion = value;
        return Pack(emotion);
    }
};

TEST_F(QueueTest, ARefreshArrivingBehindThreeQueuedMessagesReplacesThem) {
    LogIn();
    host->gamePlay = host->firstTurnStarted = true;
    SetPeerAnswersHeartbeats(false);
    // With the server's answers switched off, the heartbeat stays outstanding, so at the end only
    // the refresh can have marked it as received.
    ASSERT_GE(RunUntil([&] { return !manager->IsReceivedHeartBeat(); }), 0);  // a heartbeat outstanding
    // A start-turn waiting for the board has sped it up.
    GS2C_START_TURNT turn;
    turn.GameRound = 3;
    ServerSends(MessageId::GS2C_StartTurn, Pack(turn), 1);
    ASSERT_GE(RunUntil([&] { return manager->ingameQueue.size() == 1; }), 0);
    EXPECT_EQ(engine.clock().timeScale(), SocketManager::FAST_TIME_SCALE);
    // The refresh request's watchdog runs behind the overlay.
    peer.SetAnswerRefresh(false);
    // The overlay comes up only after the speed has been checked: behind it a start-turn leaves
    // the time scale at 1, as the BehindTheLoadingOverlay case below shows.
    SystemPopupManager::instance->ShowLoading(false);
    manager->RequestRefreshGameData();
    EXPECT_TRUE(manager->IsRoutineRunning("RefreshDisconnectTimerProcess"));

    // Nothing is stepped while three messages and then the refresh arrive.
    for (std::size_t i = 1; i <= 3; ++i) ServerSends(MessageId::GS2C_Emotion, Emotion(static_cast<int>(i)), i);
    GS2C_REFRESH_GAMEDATAT refresh;
    refresh.GameRound = 4;
    peer.SendTo(kUser, MessageId::GS2C_RefreshGameData, Pack(refresh));
    // A count of 1 where three emotions were waiting shows that the refresh clears the queue on
    // arrival, before any step dispatches them.
    ASSERT_TRUE(WaitReal([&] { return manager->GameReceiveCount() == 1; }));

    bool emptiedFirst = false;
    // The state is read inside the callback because the order matters: the in-game queue, the
    // board's block events and the time scale must be reset before the refresh is applied. Checked
    // afterwards, a late reset would look the same.
    handler->onRefresh = [&] {
        emptiedFirst = manager->ingameQueue.empty() && host->CountOf("ClearAllBlockEvents") == 1 &&
                       engine.clock().timeScale() == 1;
    };
    const std::size_t before = handler->calls.size();
    ASSERT_GE(RunUntil([&] { return handler->calls.size() > before; }), 0);
    RunFor(0.5f);
    EXPECT_THAT(CallsSince(before), ElementsAre("RefreshGameData 4"));
    EXPECT_TRUE(emptiedFirst);
    EXPECT_FALSE(manager->IsRoutineRunning("RefreshDisconnectTimerProcess"));
    EXPECT_TRUE(manager->IsReceivedHeartBeat());  // a refresh answers the heartbeat
}

// The queue is held both while a tutorial runs and while there is no tutorial manager at all; it
// is released only with a manager present and no tutorial running.
struct TutorialCase {
    const char* name;
    bool tutorialManager, tutorialing;
};
void PrintTo(const TutorialCase& c, std::ostream* os) { *os << c.name; }

class TutorialQueueTest : public QueueTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialQueueTest, OnlyTheErrorQueueIsDrainedUntilTheTutorialIsOver) {
    LogIn();
    host->tutorialManager = GetParam().tutorialManager;
    host->tutorialing = GetParam().tutorialing;
    const float lastBeat = manager->lastHeartBeatTime;
    const std::size_t before = handler->calls.size();
    ServerSends(MessageId::GS2C_Emotion, Emotion(1), 1);
    peer.SendError(kUser, QZPZL_Result::NoGameRoom);
    peer.SendAlert(kUser, QZPZL_Result::Maintenance);
    // The error lies in a queue of its own and is not counted here; the two are the emotion and
    // the alert. The alert was sent last, so the error before it has been received too.
    ASSERT_TRUE(WaitReal([&] { return manager->GameReceiveCount() == 2; }));
    // Five seconds is longer than the three between heartbeats, so an unchanged heartbeat time
    // means that the check was skipped and not merely that none was due.
    RunFor(5);
    EXPECT_THAT(CallsSince(before), ElementsAre("Error NoGameRoom"));
    EXPECT_EQ(manager->GameReceiveCount(), 2u);
    EXPECT_EQ(manager->lastHeartBeatTime, lastBeat);  // nor is the heartbeat looked after

    host->tutorialManager = true;
    host->tutorialing = false;
    ASSERT_GE(RunUntil([&] { return manager->GameReceiveCount() == 0; }), 0);
    // The held messages come out in the order they arrived; only the error overtook the emotion
    // sent before it.
    EXPECT_THAT(CallsSince(before), ElementsAre("Error NoGameRoom", "Emotion 1", "Alert Maintenance"));
}

INSTANTIATE_TEST_SUITE_P(, TutorialQueueTest,
                         ::testing::Values(TutorialCase{"TutorialRunning", true, true},
                                           TutorialCase{"NoTutorialManager", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueueTest, InTheBackgroundGameMessagesAreDroppedButAHeartbeatAnswerCountsAndAnErrorQueues) {
    LogIn();
    SetPeerAnswersHeartbeats(false);
    // A heartbeat has to be outstanding before the pause, otherwise the answer sent during it
    // would change nothing that can be seen.
    ASSERT_GE(RunUntil([&] { return !manager->IsReceivedHeartBeat(); }), 0);
    engine.Pause(true);
    peer.SendTo(kUser, MessageId::GS2C_Emotion, Emotion(1));
    peer.AnswerHeartbeat(kUser);
    peer.SendError(kUser, QZPZL_Result::TimeOut);
    // In stream order: once the error is queued, the emotion before it has been handled.
    ASSERT_TRUE(WaitReal([&] { return manager->IsReceivedHeartBeat() && manager->GameErrorCount() == 1; }));
    // The emotion was dropped on arrival and not held for later, so after the resume only the
    // second one is dispatched.
    EXPECT_EQ(manager->GameReceiveCount(), 0u);

    engine.Pause(false);
    ServerSends(MessageId::GS2C_Emotion, Emotion(2), 1);
    // Taken after the resume but before any step, so the error queued in the background still
    // counts as a later call.
    const std::size_t before = handler->calls.size();
    ASSERT_GE(RunUntil([&] { return manager->GameReceiveCount() == 0; }), 0);
    EXPECT_THAT(CallsSince(before), ElementsAre("Error TimeOut", "Emotion 2"));
}

// The time scale is the one expected once the start-turn is waiting. It rises to 5 only if the
// first turn has started and neither the overlay nor the result is showing.
struct FastCase {
    const char* name;
    bool firstTurnStarted, overlay, result;
    float timeScale;
};
void PrintTo(const FastCase& c, std::ostream* os) { *os << c.name; }

class IngameQueueTest : public QueueTest, public ::testing::WithParamInterface<FastCase> {};

TEST_P(IngameQueueTest, MatchMessagesWaitForTheBoardAndAStartTurnSpeedsItUpUntilApplied) {
    const FastCase c = GetParam();
    LogIn();
    host->gamePlay = true;
    host->firstTurnStarted = c.firstTurnStarted;
    host->resultShowing = c.result;
    if (c.overlay) SystemPopupManager::instance->ShowLoading(false);

    GS2C_START_TURNT turn;
    turn.GameRound = 2;
    GS2C_PLAY_ACTIONT action;
    action.Action = ActionType::SwapBlock;
    // A swap packs both blocks into one number, the first times 1000 plus the second: 48 and 47
    // give 48047.
    action.Value = 48047;
    GS2C_GAME_RESULTT result;
    result.Result = "WIN:DISCONNECTED";
    ServerSends(MessageId::GS2C_StartTurn, Pack(turn), 1);
    ServerSends(MessageId::GS2C_PlayAction, Pack(action), 2);
    ServerSends(MessageId::GS2C_ActionDone, Pack(GS2C_ACTION_DONET{}), 3);
    ServerSends(MessageId::GS2C_TimeOut, Pack(GS2C_TIMEOUTT{}), 4);
    ServerSends(MessageId::GS2C_GameResult, Pack(result), 5);
    ServerSends(MessageId::GS2C_Emotion, Emotion(5), 6);
    const std::size_t before = handler->calls.size();
    ASSERT_GE(RunUntil([&] { return manager->GameReceiveCount() == 0; }), 0);
    EXPECT_THAT(CallsSince(before), ElementsAre("Emotion 5"));  // dispatched at once
    // Of the six messages, five belong to the match and move to the in-game queue, where they stay
    // until something dispatches them; the emotion bypasses it.
    EXPECT_EQ(manager->ingameQueue.size(), 5u);
    EXPECT_EQ(engine.clock().timeScale(), c.timeScale);

    ASSERT_NE(manager->PeekIngameQueue(), nullptr);
    EXPECT_EQ(manager->PeekIngameQueue()->messageId(), MessageId::GS2C_StartTurn);
    manager->DispatchIngameQueue();
    // Taking the start-turn brings the speed back to normal although four match messages are still
    // queued, so it is the waiting start-turn that speeds the clock and not the length of the
    // queue.
    EXPECT_EQ(engine.clock().timeScale(), 1);
    while (!manager->ingameQueue.empty()) manager->DispatchIngameQueue();
    EXPECT_THAT(CallsSince(before), ElementsAre("Emotion 5", "StartTurn 2", "PlayAction 48047", "ActionDone",
                                                "TimeOut", "GameResult WIN:DISCONNECTED"));
}

// Each row after the first changes one condition of the first, so a failing row points at the
// condition that was missed.
INSTANTIATE_TEST_SUITE_P(, IngameQueueTest,
                         ::testing::Values(FastCase{"FirstTurnStarted", true, false, false, 5},
                                           FastCase{"BeforeTheFirstTurn", false, false, false, 1},
                                           FastCase{"BehindTheLoadingOverlay", true, true, false, 1},
                                           FastCase{"WhileTheResultShows", true, false, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Brindle::SocketTesting
