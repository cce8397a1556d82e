// The way out of an online match of the client's scene, over real sockets and real HTTP: the result
// screen's OK always leaves (also with a review prompt due that is never asked for or never
// answered), and leaving after a failed end-of-match report leaves the game on the game link.
#include "OnlineTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "match/UIGameResult.h"

namespace Brindle::OnlineTesting {
namespace {

class MatchEnd : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // The end-of-match reply makes a review prompt due: a streak of two wins and 300 trophies.
        std::ifstream file(web.repliesFolder() / "ToS_END_GAME.json");
        std::stringstream text;
        text << file.rdbuf();
        WebJson::Json reply = WebJson::Json::parse(text.str());
        reply["curCrown"] = 300;
        reply["myData"]["StraightWinCnt"] = 2;
        web.SetReply("ToS_END_GAME", "ToC_END_GAME", reply);
    }

    UIGameResult& result() const { return *widgets().uiGameResult; }
    bool ResultShown() const { return widgets().IsResultShowing(); }
    bool OkShown() const { return ResultShown() && result().BtnOk->activeInHierarchy(); }
    // The result screen's OK is pressed by the test's own finger.
    void WithoutAutomaticOk() {
        if (auto* ok = engine.Find("BoardTouch")->GetComponent<Client::AutoConfirmResult>()) ok->SetEnabled(false);
    }
};

TEST_F(MatchEnd, OkLeavesAfterALossWithAReviewDue) {
    Open();
    ASSERT_TRUE(RunIntoMatch()) << failure << out.str();
    WithoutAutomaticOk();
    ASSERT_NO_FATAL_FAILURE(Surrender());
    ASSERT_TRUE(RunUntil([&] { return ResultShown(); }, 30)) << out.str();
    ASSERT_TRUE(UIGameResult::IsShowReview());
    ASSERT_TRUE(RunUntil([&] { return OkShown(); }, 5)) << "OK stays greyed";
    Tap(*result().BtnOk);
    ASSERT_TRUE(RunToTheEnd()) << out.str();
    EXPECT_EQ(endedWith, GameResult::LOSE);
    EXPECT_TRUE(WaitReal([&] { return game.Count(MessageId::C2GS_ExitGame) == 1; }));
    EXPECT_TRUE(web.Requests("ToS_REVIEW_POPUP").empty());
}

TEST_F(MatchEnd, OkLeavesAfterAWinWhoseReviewRequestFails) {
    web.ScheduleFault(Testing::WebFault::Status500, "ToS_REVIEW_POPUP", 10);
    Open();
    ASSERT_TRUE(RunIntoMatch()) << failure << out.str();
    WithoutAutomaticOk();
    game.OpponentLeaves(user());
    ASSERT_TRUE(RunUntil([&] { return ResultShown(); }, 60)) << out.str();
    ASSERT_TRUE(RunUntil([&] { return !web.Requests("ToS_REVIEW_POPUP").empty(); }, 10)) << "the win asks for the review";
    RunUntil([] { return false; }, 3);  // the failed request's answer
    if (auto* dialog = UISystemPopup::instance; dialog && dialog->gameObject().activeSelf()) Tap(dialog->btnOK->gameObject());
    ASSERT_TRUE(RunUntil([&] { return OkShown(); }, 5)) << "OK stays greyed";
    Tap(*result().BtnOk);
    ASSERT_TRUE(RunToTheEnd()) << out.str();
    EXPECT_EQ(endedWith, GameResult::WIN);
    EXPECT_TRUE(WaitReal([&] { return game.Count(MessageId::C2GS_ExitGame) == 1; }));
}

// The end-of-match report fails and the player goes back to the lobby from its dialog: the exit goes
// out and the game link closes, as after the result screen's OK.
TEST_F(MatchEnd, BackToTheLobbyAfterAFailedReportLeavesTheGame) {
    web.ScheduleFault(Testing::WebFault::Status500, "ToS_END_GAME", 10);
    Open();
    ASSERT_TRUE(RunIntoMatch()) << failure << out.str();
    ASSERT_NO_FATAL_FAILURE(Surrender());
    UISystemPopup* dialog = UISystemPopup::instance;
    ASSERT_TRUE(RunUntil([&] { return !web.Requests("ToS_END_GAME").empty() && dialog->gameObject().activeSelf() &&
                                      dialog->btnCancel->gameObject().activeInHierarchy(); },
                         60))
        << out.str();
    RunUntil([] { return false; }, 0.5f);  // the dialog's opening
    Tap(dialog->btnCancel->gameObject());
    EXPECT_TRUE(WaitReal([&] { return game.Count(MessageId::C2GS_ExitGame) == 1; }));
    ASSERT_TRUE(RunUntil([&] { return SocketManager::instance->tcpGameConnector == nullptr; }, 2)) << "the game link closes";
    EXPECT_TRUE(WaitReal([&] { return game.OpenLinkCount() == 0; }));
    EXPECT_FALSE(ResultShown());
}

}  // namespace
}  // namespace Brindle::OnlineTesting
