/*
 * Checks the mail, milestone, mission, invitation, friend and review prompt commands from one
 * table. A row holds the request name, the call, the canned reply, the request members to look
 * for, the routes for failures and a check of the resulting state; an optional function at the end
 * plants state before the call. State lives in static GameData and on the screen's widgets, so
 * rows plant stale values where a change or its absence has to be visible. The Calls object
 * records which callbacks ran and in what order.
 */
#include "WebCommandFixture.h"

namespace Brindle::WebTesting {
namespace {

// Keeps the order of the list, because the rows compare order as well as content.
std::vector<std::int64_t> Ids(const std::vector<P_Mailbox>& mails) {
    std::vector<std::int64_t> ids;
    for (const auto& m : mails) ids.push_back(m.mailboxId);
    return ids;
}

// The ids 2, 1, -3 are in no sorted order and the notice, type 1, stands in the middle. Sorting
// the mails or splitting them wrongly would both show.
constexpr const char* kThreeMails = R"({"mailboxList":[
    {"mailboxId":2,"type":0,"title":"MAIL_A","reward":"GOLD:5"},
    {"mailboxId":1,"type":1,"title":"NOTICE"},
    {"mailboxId":-3,"type":0,"title":"MAIL_B","reward":"BOOSTER:BST_003*1"}]})";

// The numbers are those of REWARD_COUNTS below, so the two have to be changed together.
void ExpectRewardCounts() {
    EXPECT_EQ(GameData::gold, 10500);
    EXPECT_EQ(GameData::energy, 33);
    EXPECT_EQ(GameData::dailyBonusTicket, 2);
    EXPECT_EQ(GameData::superBonusTicket, 1);
    EXPECT_EQ(GameData::boosterDic, (BoosterMap{{"BST_003", 2}}));
}
// A run of JSON members without braces. It is a macro so that adjacent string literals join at
// compile time: a row writes "{" before it and continues with a comma or the closing brace.
#define REWARD_COUNTS R"("boosterList":{"BST_003":2},"gold":10500,"energy":33,"dailyBonusTicket":2,"superBonusTicket":1)"

// The missions page claimed missions worth a grade booster and gold; the server added a random booster.
void ArmMissionPopup(F& f) {
    f.ArmBoosterPopup("DAILY_MISSION");
    // The command compares the reply with this list. A booster outside it, such as BST_003, counts
    // as the random one and gets the booster popup; gold of 100 is expected and does not.
    F::Screen()->uiMission->lstSendGetReward = {"GOLD:100", "BOOSTER:N*1"};
}

const std::vector<CommandCase> kMailCases = {
    {"MailList", "ToS_MAIL_LIST", [](WebServer& w, Calls& c) { w.SendMailList(c.Complete()); }, kThreeMails, R"({})",
     true, kScreenRoutes,
     [](F&, const Calls&) {
         // Mails of type 1 go to the notice list and those of type 0 to the mailbox; reading them
         // also clears the new-mail mark planted below.
         EXPECT_THAT(Ids(GameData::lstNoticMailBox), ElementsAre(1));
         EXPECT_THAT(Ids(GameData::lstMailBox), ElementsAre(2, -3));  // in the reply's order
         EXPECT_EQ(GameData::newMail, 0);
         EXPECT_TRUE(F::BadgesRedrawn());
     },
     [](F&) {
         GameData::newMail = 1;
         F::StaleBadges();
     }},
    {"MailListWithoutMail", "ToS_MAIL_LIST", [](WebServer& w, Calls& c) { w.SendMailList(c.Complete()); }, R"({})",
     R"({})", true, kScreenRoutes,
     [](F&, const Calls&) {
         // A reply without mailboxList empties both lists. The entries planted below would
         // otherwise remain on screen as mails the server no longer has.
         EXPECT_TRUE(GameData::lstMailBox.empty());
         EXPECT_TRUE(GameData::lstNoticMailBox.empty());
     },
     [](F&) {
         GameData::lstMailBox = {P_Mailbox{}};
         GameData::lstNoticMailBox = {P_Mailbox{}};
     }},
    {"OpenMail", "ToS_MAIL_OPEN", [](WebServer& w, Calls& c) { w.SendMailOpen(1002, c.Complete(), c.Error()); },
     "{" REWARD_COUNTS R"(,"addResult":["GOLD:500"],"successMailRwd":1})", R"({"mailboxId":1002,"noCompensatedFlag":0})",
     true, kCallerRoutes,
     [](F&, const Calls&) {
         // The counts in the reply are new totals and replace the stored ones, while addResult
         // lists what was gained and feeds the reward popup: GOLD:500 is shown as x500.
         ExpectRewardCounts();
         EXPECT_THAT(F::ShownRewards(), ElementsAre("x500"));
     }},
    {"DeleteMailNotHandled", "ToS_MAIL_OPEN", [](WebServer& w, Calls& c) { w.SendMailDelete(-1003, c.Complete(), c.Error()); },
     R"({"gold":1,"addResult":["GOLD:500"],"successMailRwd":0})", R"({"mailboxId":-1003,"noCompensatedFlag":1})", true,
     kCallerRoutes,
     [](F& f, const Calls& c) {
         EXPECT_EQ(c.order, "ec");  // the error callback, then the completion
         EXPECT_FALSE(c.failed.at(0));  // without a popup
         EXPECT_FALSE(f.DialogShown());
         EXPECT_FALSE(F::ShownRewardPopup());
         // With successMailRwd at 0 nothing of the reply is applied: gold stays at the planted 77
         // instead of becoming the reply's 1.
         EXPECT_EQ(GameData::gold, 77);
         EXPECT_EQ(f.web->onErrorRequestDic.count("ToS_MAIL_OPEN"), 1u);  // it stays registered
     },
     [](F&) { GameData::gold = 77; }, 1},
    {"Milestone", "ToS_REWARD_MILESTONE",
     [](WebServer& w, Calls& c) { w.SendRequestMileStone(2, c.Complete(), c.Error(), c.MileStone()); },
     "{" REWARD_COUNTS R"(,"addResult":["GOLD:300","ENERGY:5"],"milestoneComIdx":3,"milestoneRwdIdx":2})",
     R"({"milestoneRwdIdx":2})", true, kCallerRoutes,
     [](F&, const Calls& c) {
         ExpectRewardCounts();
         EXPECT_EQ(GameData::milestoneComIdx, 3);
         EXPECT_EQ(GameData::milestoneRwdIdx, 2);
         // The letters record callbacks in the order they ran: c for the completion, m for the
         // milestone rewards, and e, in the row above, for the error.
         EXPECT_EQ(c.order, "cm");  // the rewards after the completion
         EXPECT_THAT(c.milestoneRewards, ElementsAre(ElementsAre("GOLD:300", "ENERGY:5")));
         EXPECT_FALSE(F::ShownRewardPopup());  // the milestone road shows them itself
     }},
    {"MissionReward", "ToS_REWARD_MISSION",
     [](WebServer& w, Calls& c) { w.SendGetRewardMission(0, "M001", 1, c.Complete()); },
     "{" REWARD_COUNTS R"(,"addResult":["GOLD:100"],"dailyMissionDatas":[{"missionId":"M001","prog":3,"goal":3}]})",
     R"({"missionType":0,"missionId":"M001","rewardCount":1})", true, kScreenRoutes,
     [](F&, const Calls&) {
         ExpectRewardCounts();
         // The reply names three members of the mission; the fourth is absent and reads as 0.
         EXPECT_EQ(GameData::dailyMissionDatas, (std::vector<P_Mission>{{"M001", 3, 3, 0}}));
         EXPECT_THAT(F::ShownRewards(), ElementsAre("x100"));
         EXPECT_FALSE(F::ShownBoosterPopup());
     }},
    {"MissionRewardWithRandomBooster", "ToS_REWARD_MISSION",
     [](WebServer& w, Calls& c) { w.SendGetRewardMission(0, "M001", 1, c.Complete()); },
     R"({"addResult":["BOOSTER:N*1","GOLD:100","BOOSTER:BST_003*1"]})", R"({"missionId":"M001"})", true, kScreenRoutes,
     [](F& f, const Calls&) {
         // The booster the page did not expect shows alone first ...
         UIRewardBooster* popup = F::ShownBoosterPopup();
         ASSERT_TRUE(popup);
         EXPECT_THAT(F::ShownBoosters(), ElementsAre(Pair("BST_003", 1)));
         EXPECT_EQ(popup->adCount, -1);
         EXPECT_EQ(popup->ramdomResult(), "BOOSTER:BST_003*1");
         EXPECT_FALSE(F::ShownRewardPopup());
         // ... the player re-rolls it by video, which the advert service plays to its reward ...
         Testing::FakeAd& video = f.ReadyVideo();
         // The answer to the re-roll has to be in place before the tap, since finishing the video
         // sends the request.
         f.peer.SetReply("ToS_RESET_RANDOM_BOOSTER", "ToC_RESET_RANDOM_BOOSTER",
                         WebJson::Json{{"addResult", {"BOOSTER:BST_005*3"}}, {"resetCnt", 0}});
         f.TapBoosterPopup(&UIRewardBooster::btnAD);
         ASSERT_EQ(video.shows, 1);
         // The advert's events are played by hand in the order of a watched video: it opens, the
         // reward is earned, it closes.
         video.Opening();
         video.Earn();
         video.Closed();
         // The re-roll is another round trip to the peer, so the popup shows the new booster some
         // frames later.
         ASSERT_TRUE(f.RunUntil([] { return F::ShownBoosters() == std::vector<std::pair<std::string, int>>{{"BST_005", 3}}; }));
         EXPECT_EQ(WebJson::Parse<ToS_RESET_RANDOM_BOOSTER>(f.peer.Requests("ToS_RESET_RANDOM_BOOSTER").at(0).body)->protocolName,
                   "DAILY_MISSION");
         // ... and once the popup has closed by itself, the whole reward shows with the booster it ended as.
         f.engine.RunFor(6);
         EXPECT_FALSE(F::ShownBoosterPopup());
         // Three rewards in the reply's order: BOOSTER:N*1, GOLD:100 and the random booster. The
         // last began as BST_003*1 and ended as BST_005*3, hence x3.
         EXPECT_THAT(F::ShownRewards(), ElementsAre("x1", "x100", "x3"));
     },
     ArmMissionPopup},
    {"MissionRewardOfOneBooster", "ToS_REWARD_MISSION",
     [](WebServer& w, Calls& c) { w.SendGetRewardMission(0, "M002", 2, c.Complete()); },
     R"({"addResult":["BOOSTER:BST_004*1"]})", R"({"missionId":"M002","rewardCount":2})", true, kScreenRoutes,
     [](F& f, const Calls&) {
         // No expected rewards were set for this row, so its one booster counts as random and gets
         // the booster popup.
         EXPECT_THAT(F::ShownBoosters(), ElementsAre(Pair("BST_004", 1)));
         f.TapBoosterPopup(&UIRewardBooster::btnOK);
         f.engine.RunFor(1);
         EXPECT_FALSE(F::ShownBoosterPopup());
         EXPECT_FALSE(F::ShownRewardPopup());  // one reward: nothing more opens
     },
     [](F& f) { f.ArmBoosterPopup("DAILY_MISSION"); }},
    {"MissionRewardAllExpected", "ToS_REWARD_MISSION",
     [](WebServer& w, Calls& c) { w.SendGetRewardMission(0, "M001", 1, c.Complete()); }, R"({"addResult":["GOLD:100"]})",
     R"({})", true, kScreenRoutes,
     [](F&, const Calls&) {
         // No random booster among them: the rewards show as they are, never nothing at all.
         EXPECT_FALSE(F::ShownBoosterPopup());
         EXPECT_THAT(F::ShownRewards(), ElementsAre("x100"));
     },
     ArmMissionPopup},
    {"Invitation", "ToS_INVITE_FRIEND", [](WebServer& w, Calls& c) { w.SendInviteFriend("200001", c.Complete()); },
     kThreeMails, R"({"inviteUserId":"200001"})", true, kScreenRoutes,
     [](F&, const Calls&) {
         // The answer to an invitation is a mailbox list and is filed just as in the first row.
         EXPECT_THAT(Ids(GameData::lstNoticMailBox), ElementsAre(1));
         EXPECT_THAT(Ids(GameData::lstMailBox), ElementsAre(2, -3));
         EXPECT_EQ(GameData::newMail, 0);
         EXPECT_TRUE(F::BadgesRedrawn());
         // The id is sent as text and kept as a number. A text that is no number, "abc" in the
         // next row, gives 0 and replaces the 5 planted there.
         EXPECT_EQ(GameData::inviteUserId, 200001);
         EXPECT_EQ(GameData::deeplinkUserId, "");
     },
     [](F&) {
         F::StaleBadges();
         GameData::deeplinkUserId = "200001";
         GameData::newMail = 1;
     }},
    {"InvitationOfNoNumber", "ToS_INVITE_FRIEND", [](WebServer& w, Calls& c) { w.SendInviteFriend("abc", c.Complete()); },
     R"({})", R"({"inviteUserId":"abc"})", true, kScreenRoutes,
     [](F&, const Calls&) { EXPECT_EQ(GameData::inviteUserId, 0); }, [](F&) { GameData::inviteUserId = 5; }},
    {"Friends", "ToS_FRIEND_DATA",
     [](WebServer& w, Calls& c) { w.SendFriendsRequest({"fb-1", "fb-2"}, {"fb-9"}, c.Complete()); },
     R"({"friendDatas":[{"userId":200003,"nickName":"Pal","trophy":640,"country":"KR"}]})",
     R"({"addFriendIds":["fb-1","fb-2"],"delFriendIds":["fb-9"]})", true, kScreenRoutes,
     [](F&, const Calls&) {
         // The list is an optional, so its presence is asserted before its size and first entry
         // are read.
         ASSERT_TRUE(GameData::lstFriends);
         ASSERT_EQ(GameData::lstFriends->size(), 1u);
         EXPECT_EQ(GameData::lstFriends->at(0).nickName, "Pal");
         EXPECT_EQ(GameData::lstFriends->at(0).trophy, 640);
     }},
    {"ReviewPrompt", "ToS_REVIEW_POPUP", [](WebServer& w, Calls& c) { w.SendReviewPopup(c.Complete()); },
     R"({"reviewPopup":1})", R"({})", true, kScreenRoutes,
     [](F&, const Calls&) { EXPECT_TRUE(GameData::isShowReviewPopup); }, [](F&) { GameData::isShowReviewPopup = false; }},
    {"NoReviewPrompt", "ToS_REVIEW_POPUP", [](WebServer& w, Calls& c) { w.SendReviewPopup(c.Complete()); },
     R"({"reviewPopup":2})", R"({})", true, kScreenRoutes,
     [](F&, const Calls&) { EXPECT_FALSE(GameData::isShowReviewPopup); }, [](F&) { GameData::isShowReviewPopup = true; }},
};

// Hands the table to the shared command tests; a further command needs a further row and nothing
// here.
BRINDLE_WEB_COMMAND_TABLE(MailCommands, kMailCases)

}  // namespace
}  // namespace Brindle::WebTesting
