// The match controller's online half over a recording board and server link: the in-game queue
// pulled when the board is idle or the head never waits, the action-done report, the snapshot
// comparison with its desync upload, a server board that matched nothing, pause and resume of an
// online match, and the matchmaking screen's course (its cancel, a reply that comes too late).
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "FakeBoard.h"
#include "RecordingScreen.h"
#include "data/GameData.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/UIGameModeInfoPopup.h"
#include "match/UIMatchLoading.h"
#include "platform/engine/AndroidBackKey.h"
#include "rules/CascadeTestSupport.h"
#include "support/FakeGameServer.h"
#include "support/FakeWebClient.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

using Testing::FakeBoard;
using STEP = MatchBoard::STEP;

// Runs the online half without a network: the board, screen, server link and web client are fakes
// that record or hold back what reaches them. SetUp starts an online match, so each test begins
// with a started GamePlay, then calls a handler or runs frames and reads the recorded calls.
class GamePlayOnlineTest : public ::testing::Test {
protected:
    Testing::TestEngine engine;
    std::shared_ptr<FakeBoard> board = std::make_shared<FakeBoard>();
    GamePlay* play = nullptr;
    Testing::FakeGameServer link;
    Testing::FakeWebClient web;
    // The guards are declared after link and web because members are built in declaration order
    // and destroyed in reverse: each guard is made from a live fake and is gone before it.
    const Testing::FakeLinkGuard<MatchServerLink> linkInstalled = link.Install();
    const Testing::FakeLinkGuard<MatchWebLink> webInstalled = web.Install();

    void SetUp() override {
        // GamePlayData is static and outlives a test, so it is cleared here and again in TearDown.
        GamePlayData::ClearForTest();
        GamePlayData::ResetAllDatas();
        GamePlayData::readyGameTurnCount = 4;
        play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
        // Board and screen go in before GameStart, so that whatever the start does already lands
        // on the fakes.
        play->SetBoard(board);
        play->uiGame->SetScreen(std::make_shared<Testing::RecordingScreen>());
        const BrindleCore::GameModeData mode(4, 2, 30, 5, "", "NONE", "NONE", "NONE", "NONE", "", "NONE", "", "");
        // The board's engine and GameStart get the same mode, so both work by the same rules.
        board->engine = BrindleCore::cascade_test::MakeEngine({}, mode);
        play->GameStart(mode, 7, true, true, "");
        // Drops the calls made by the start, since a later test compares the whole call list.
        // link.sent is not cleared, so a start that sent something would break the exact message
        // lists below.
        board->calls.clear();
    }
    void TearDown() override {
        GamePlayData::ClearForTest();
        // StartMatch sets this static partner type; left alone it would carry over into the next
        // test.
        GameData::matchPartnerType = 0;
    }
};

struct PullCase {
    const char* name;
    STEP step;
    bool immediate;
    bool taken;
};
// gtest finds this by argument-dependent lookup and prints the name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const PullCase& c, std::ostream* os) { *os << c.name; }

class QueuePullTest : public GamePlayOnlineTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(QueuePullTest, OneItemAFrameOnceTheBoardIsIdleOrWhenTheHeadNeverWaits) {
    board->step = GetParam().step;
    link.immediate = GetParam().immediate;
    // Three items wait but one frame runs, so a count of 1 shows that a frame takes a single item
    // and does not drain the queue.
    link.queued = 3;
    engine.Frame();
    EXPECT_EQ(link.Count("dispatch"), GetParam().taken ? 1 : 0);
}

// The last two rows differ in the immediate flag alone: a board in EVENTING holds an ordinary head
// back and lets an immediate one through.
INSTANTIATE_TEST_SUITE_P(Steps, QueuePullTest,
                         ::testing::Values(PullCase{"Inputting", STEP::INPUTTING, false, true},
                                           PullCase{"Waiting", STEP::WAITING, false, true},
                                           PullCase{"BusyBoard", STEP::EVENTING, false, false},
                                           PullCase{"BusyBoardImmediateHead", STEP::EVENTING, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePlayOnlineTest, TheBoardAtRestReportsItsActionUnlessTheSwapMatchedNothingAndTakesTheNextItem) {
    // One item for each of the two rests below, so both have something to take.
    link.queued = 2;
    play->OnInputting("board");
    // The flag stands for a swap that matched nothing. It suppresses the "done" of one rest and is
    // cleared by it, so the list has one "done" but two dispatches, and a following rest would
    // report again.
    play->isExceptionActionDone = true;
    play->OnInputting("board");
    EXPECT_EQ(link.sent, (std::vector<std::string>{"done", "dispatch", "dispatch"}));
    EXPECT_FALSE(play->isExceptionActionDone);
}

TEST_F(GamePlayOnlineTest, SnapshotsAreComparedByActionNumberAndADifferenceIsUploaded) {
    // Taken from the same engine that SaveClientSnapshot reads, so sending it back as the server's
    // board must compare equal.
    const std::string before = board->engine->GetSnapshot();
    // The local action, stamped when it was sent; its echo names the action 5.
    const long long stamp = play->CreateSnapshotActionTime();
    // The stamp finds the entry made by CreateSnapshotActionTime and files it under number 5, the
    // number the server's board then arrives with.
    play->SaveClientSnapshot(5, stamp);
    play->SaveServerSnapshot(5, before);
    EXPECT_TRUE(play->CheckSnapshots());
    EXPECT_TRUE(web.uploads.empty());
    EXPECT_FALSE(play->snapshotServer);
    // A match resets the server side: no board is left to redraw and the number returns to -1.
    EXPECT_EQ(play->actionNumServer, -1);

    // The opponent's action 6 has no entry yet: the engine's board is filed under its number.
    play->SaveClientSnapshot(6, 99999);
    // Entry 5 stays in the history; action 6 is added behind it instead of replacing it.
    ASSERT_EQ(play->snapshotHistory.size(), 2u);
    // The stamp 99999 belongs to no local action, so the new entry has -1 in place of a send time.
    EXPECT_EQ(play->snapshotHistory[1].snapshotClientTime, -1);
    play->SaveServerSnapshot(6, "SERVER");
    EXPECT_FALSE(play->CheckSnapshots());
    ASSERT_EQ(web.uploads.size(), 1u);
    EXPECT_EQ(web.uploads[0].first, "snapErr");
    const auto record = nlohmann::ordered_json::parse(web.uploads[0].second);
    EXPECT_EQ(record["ID"], "100007");
    // The upload holds both boards, the local one first, with a line break between them.
    EXPECT_EQ(record["LOG"], before + "\nSERVER");
    // ordered_json keeps the keys as they were written, while the default json type sorts them, so
    // only here does begin() show the written order.
    EXPECT_EQ(record.begin().key(), "ID");
}

TEST_F(GamePlayOnlineTest, AServerBoardThatMatchedNoEntryRedrawsTheBoardAtTheNextRest) {
    // No entry has number 8, so there is nothing to compare with: the check fails without an
    // upload and the server's board is kept for the redraw.
    play->SaveServerSnapshot(8, "SERVER");
    EXPECT_FALSE(play->CheckSnapshots());
    EXPECT_TRUE(web.uploads.empty());
    ASSERT_TRUE(play->snapshotServer);
    play->RefreshStartTurnData();
    EXPECT_EQ(board->calls, (std::vector<FakeBoard::Call>{{"RefreshBlocks", 1, "SERVER"}}));
    // The redraw uses the kept board up, so the next turn start does not draw it again.
    EXPECT_FALSE(play->snapshotServer);
}

TEST_F(GamePlayOnlineTest, APausedOnlineMatchStopsAndAsksForTheStateOnResume) {
    play->OnApplicationPause(true);
    EXPECT_TRUE(play->isBackground);
    // Going to the background drops the board's events and the queued messages; the state is asked
    // for on the way back, not here.
    EXPECT_EQ(board->Count("ResetAllBlockEvents"), 1);
    EXPECT_EQ(link.Count("clear"), 1);
    EXPECT_EQ(link.Count("refresh"), 0);
    play->OnApplicationPause(false);
    // WAITING is a step in which the queue is pulled, as QueuePullTest shows, so the server's
    // answer can be taken at once.
    EXPECT_EQ(board->step, STEP::WAITING);
    EXPECT_EQ(link.Count("refresh"), 1);
}

// Puts the search screen on top of the started match, so that a test can also see whether a search
// touches the match's own queue.
class MatchLoadingTest : public GamePlayOnlineTest {
protected:
    UIMatchLoading* search = nullptr;
    void SetUp() override {
        GamePlayOnlineTest::SetUp();
        engine.CreateObject("BackKey")->AddComponent<Platform::AndroidBackKey>();
        search = UIMatchLoading::Create(*engine.CreateObject("UIMatchLoading"));
        GamePlayData::gameSvrKey = "key";
    }
    // Reads activeInHierarchy, so a widget under a hidden parent counts as hidden, and so does an
    // empty reference.
    bool Shown(const Platform::Ref<Platform::GameObject>& o) const { return o && o->activeInHierarchy(); }
    bool CancelShown() const { return search->btnEnableCancel->gameObject().activeInHierarchy(); }
};

TEST_F(MatchLoadingTest, TheCancelButtonComesOnceAndATapOrTheBackKeyCancels) {
    // Both passes use the same screen object, so the second also proves that a cancelled search
    // can be started again with the button greyed anew.
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey);
        link.sent.clear();
        search->StartMatch("BST_001", 10, false);
        ASSERT_TRUE(search->IsLookShown());
        EXPECT_TRUE(Shown(search->objDisableCancel));
        EXPECT_FALSE(CancelShown());
        engine.PressBack();  // while the cancel is greyed: nothing
        // 1.9 s and then 0.2 s more put the two checks on either side of the two-second mark.
        engine.RunFor(1.9f);
        EXPECT_EQ(link.Count("stop"), 0);
        EXPECT_FALSE(CancelShown());
        engine.RunFor(0.2f);
        EXPECT_TRUE(CancelShown());
        EXPECT_TRUE(Shown(search->imgBGEnable));
        EXPECT_FALSE(Shown(search->objDisableCancel));
        if (byBackKey) engine.PressBack();
        else engine.TapOn(search->btnEnableCancel->gameObject());
        engine.Frame();
        EXPECT_EQ(link.Count("stop"), 1);
        EXPECT_FALSE(CancelShown());
        EXPECT_FALSE(Shown(search->imgBGEnable));
        EXPECT_TRUE(search->IsLookShown());  // for the close timer's 0.35 s
        // Slightly more than the close delay, to leave room for frame rounding.
        engine.RunFor(UIMatchLoading::CANCEL_CLOSE_SEC + 0.02f);
        EXPECT_FALSE(search->IsLookShown());
        EXPECT_EQ(link.Count("close"), 1);
    }
}

TEST_F(MatchLoadingTest, TheSearchIconCirclesAndATipOrTodaysRulesShow) {
    search->StartMatch("BST_001", 10, false);
    engine.RunFor(1.0f);
    const float t = search->runningTime;
    // The angle grows by 3 a second. At t = 3 the icon stands near x = 11.5 + 15 * cos 3 = -3.35
    // and y = -1 + 15 * sin 3 = 1.12; the wide tolerance is for the frame steps, and the position
    // is then checked against the angle actually read.
    EXPECT_NEAR(t, 3.0f, 0.1f);
    const auto at = search->objSearch->transform().localPosition();
    EXPECT_NEAR(at.x, 11.5f + 15 * std::cos(t), 1e-3);
    EXPECT_NEAR(at.y, -1 + 15 * std::sin(t), 1e-3);
    int tips = 0;
    // Which tip is shown is left open; the sum of the flags just has to be one.
    for (auto& tip : search->tipObjects) tips += Shown(tip);
    EXPECT_EQ(tips, 1);
    EXPECT_FALSE(search->infoPopup->gameObject().activeSelf());
    search->HideLoading();
    EXPECT_FALSE(search->IsLookShown());

    // Today's mode: the rules panel in place of the tips, with at most the first three rules.
    search->StartMatch("BST_001", 10, true);
    tips = 0;
    for (auto& tip : search->tipObjects) tips += Shown(tip);
    EXPECT_EQ(tips, 0);
    EXPECT_TRUE(search->infoPopup->gameObject().activeSelf());
    struct Case {
        const char *modeInfo, *shown;
    };
    // Four rules are cut to the first three; three, two and one come back unchanged.
    for (const Case c : {Case{"ROUND_5,BLOCK_6,BST_001,BOOSTER_SSR", "ROUND_5,BLOCK_6,BST_001"}, Case{"ROUND_5,BLOCK_6,BST_001", "ROUND_5,BLOCK_6,BST_001"},
                         Case{"ROUND_5,BLOCK_6", "ROUND_5,BLOCK_6"}, Case{"ROUND_5", "ROUND_5"}})
        EXPECT_EQ(UIMatchLoading::TodayModeRules(c.modeInfo), c.shown) << c.modeInfo;
}

TEST_F(MatchLoadingTest, TheCancelComesTwoSecondsIntoTheSearchAndClosesTheLinkAfterItsDelay) {
    search->StartMatch("BST_004", 12, false);
    EXPECT_EQ(GameData::matchPartnerType, 1);
    EXPECT_TRUE(search->isDisableBtnCancel);
    engine.RunFor(1.9f);
    EXPECT_TRUE(search->isDisableBtnCancel);
    engine.RunFor(0.2f);
    EXPECT_FALSE(search->isDisableBtnCancel);

    // Runs the held-back web reply. The quickplay message goes out from this reply, with the
    // booster and cost given to StartMatch.
    web.pendingFind();
    EXPECT_EQ(link.sent, (std::vector<std::string>{"quickplay BST_004 12"}));
    search->CancelMatch();
    EXPECT_EQ(link.Count("stop"), 1);
    EXPECT_TRUE(search->IsOpen());
    // 0.3 s is short of the 0.35 s delay and 0.4 s is past it, so the link closes by the timer and
    // not by the cancel itself.
    engine.RunFor(0.3f);
    EXPECT_EQ(link.Count("close"), 0);
    engine.RunFor(0.1f);
    EXPECT_EQ(link.Count("close"), 1);
    EXPECT_FALSE(search->IsOpen());
}

TEST_F(MatchLoadingTest, AGameServerFoundAfterTheCancelIsNotUsed) {
    search->StartMatch("BST_001", 10, false);
    // Copied because the next StartMatch puts its own reply into pendingFind.
    auto late = web.pendingFind;
    search->CancelMatch();
    late();
    engine.RunFor(1);
    EXPECT_EQ(link.Count("quickplay BST_001 10"), 0);
    // Nor by the next search, whose own reply is the one that counts.
    search->StartMatch("BST_001", 10, false);
    // A search is running now, so asking whether one is active would let the old reply through; it
    // has to be told apart by the search that asked for it.
    late();
    EXPECT_EQ(link.Count("quickplay BST_001 10"), 0);
    web.pendingFind();
    EXPECT_EQ(link.Count("quickplay BST_001 10"), 1);
}

TEST_F(MatchLoadingTest, APauseDuringTheSearchCancelsItOnly) {
    search->StartMatch("BST_001", 10, false);
    // The pause goes to GamePlay, the same call as in the match test above, but an open search
    // turns it into a "stop".
    play->OnApplicationPause(true);
    EXPECT_EQ(link.Count("stop"), 1);
    EXPECT_EQ(link.Count("clear"), 0);  // the match is not touched
}

}  // namespace
}  // namespace Brindle
