/*
 * Describes the account commands as table rows: linking and logging out of platforms, player
 * details, nickname, push choices and account deletion. The shared fixture logs in, sets the row's
 * reply, runs its optional preparation, sends the command and then lets the row check the player
 * state. It next provokes three failures on fresh clients and compares where each one ends. The
 * state is static, so a row prepares values that differ from the reply wherever it has to prove
 * that something changed or stayed.
 */
#include "WebCommandFixture.h"

namespace Brindle::WebTesting {
namespace {

// The saved account record as a list of texts; the nickname row below shows its order, with the
// user ID first and the nickname last.
std::vector<std::string> AccountFile() { return GameData::LoadLocalAccountData(); }

// A row lists the sending call, the reply, the request fields that must be present, the overlay
// kind, the failure routes and the check, with the preparation last. Nickname is the one row with
// kCallerRoutes, because it alone passes an error callback, which then receives code -1 in place
// of a dialog.
const std::vector<CommandCase> kAccountCases = {
    {"LinkPlatform", "ToS_LINK_PLATFORM",
     [](WebServer& w, Calls& c) {
         // The values are the platform type, the user ID there, its token and the force flag, as
         // the expected request shows.
         w.SendLinkPlatform({{0, "fb-7", "fb-token", 0}, {3, "gp-7", "placeholder", 0}}, c.Complete());
     },
     R"({"userId":"1","linkStates":[{"platformType":0,"linkState":0},{"platformType":3,"linkState":2}]})",
     R"({"linkPlatforms":[{"platformType":0,"platformUserId":"fb-7","platformAccessToken":"fb-token","forceLink":0},
                          {"platformType":3,"platformUserId":"gp-7","platformAccessToken":"placeholder","forceLink":0}]})",
     true, kScreenRoutes,
     [](F&, const Calls&) {
         // Stops the check before an empty optional is read.
         ASSERT_TRUE(GameData::linkPlatformStatusData);
         EXPECT_EQ(GameData::linkPlatformStatusData->size(), 2u);
         EXPECT_EQ(GameOptions::GetPlatformConnectType(0), 0);
         EXPECT_EQ(GameOptions::GetPlatformConnectType(3), 2);  // refused: the screens log that account out
     }},
    {"LinkPlatformWithoutStates", "ToS_LINK_PLATFORM",
     [](WebServer& w, Calls& c) { w.SendLinkPlatform({{5, "apple-7", "placeholder", 1}}, c.Complete()); }, R"({})",
     R"({"linkPlatforms":[{"platformType":5,"platformUserId":"apple-7","platformAccessToken":"placeholder","forceLink":1}]})",
     true, kScreenRoutes,
     [](F&, const Calls&) {
         // The preparation stores an old list first, so an empty result proves that a reply
         // without states clears it.
         EXPECT_FALSE(GameData::linkPlatformStatusData);
         EXPECT_EQ(GameOptions::GetPlatformConnectType(5), -1);  // nothing stored
     },
     [](F&) { GameData::linkPlatformStatusData = std::vector<P_LinkPlatformStatus>{{5, 0}}; }},
    {"PlatformLogOut", "ToS_LOGOUT_PLATFORM", [](WebServer& w, Calls& c) { w.SendLinkPlatformLogOut(3, c.Complete()); },
     R"({})", R"({"platformType":3})", true, kScreenRoutes, [](F&, const Calls&) {}},
    {"PlayerDetails", "ToS_USERINFO_DETAIL",
     [](WebServer& w, Calls& c) { w.SendRequestUserDetail(5'000'000'002LL, c.Complete()); },
     R"({"userInfo":{"userId":5000000002,"nickName":"Rival","crown":820,"rank":31,"country":"JP"}})",
     R"({"reqUserId":5000000002})", true, kScreenRoutes,
     [](F&, const Calls&) {
         ASSERT_TRUE(GameData::playerStatsData);
         // 5,000,000,002 does not fit in 32 bits, so a narrowed ID would fail here.
         EXPECT_EQ(GameData::playerStatsData->userId, 5'000'000'002LL);
         EXPECT_EQ(GameData::playerStatsData->nickName, "Rival");
         EXPECT_EQ(GameData::playerStatsData->rank, 31);
     }},
    {"Nickname", "ToS_CHANGE_PROFILE",
     [](WebServer& w, Calls& c) { w.SendRequestChangeNickName("Brindler", "C002_C1", c.Complete(), c.Error()); },
     R"({"nickname":"Brindler!","userpic":"C002_C1","pushOnOff":0,"nightPushOnOff":1})",
     R"({"nickname":"Brindler","userpic":"C002_C1","pushOnOff":1,"nightPushOnOff":0,"deviceToken":""})", true,
     kCallerRoutes,
     [](F& f, const Calls&) {
         EXPECT_EQ(GameData::myNickname, "Brindler!");  // the server's spelling
         EXPECT_EQ(GameData::myPhotoURL, "C002_C1");
         ASSERT_TRUE(GameData::myData);
         EXPECT_EQ(GameData::myData->nickName, "Brindler!");
         EXPECT_EQ(GameData::myData->userpic, "C002_C1");
         EXPECT_THAT(AccountFile(), ElementsAre(f.web->userID(), "", "0", "Brindler!"));
         EXPECT_TRUE(GameOptions::IsAllowPush());  // this reply's push values are not applied
         EXPECT_FALSE(GameOptions::IsAllowPushKrNight());
     },
     [](F&) {
         // Runs after the login and just before sending. Both choices are the opposite of the
         // reply's 0 and 1, so applying the reply would show.
         GameOptions::SetAllowPush(true);
         GameOptions::SetAllowPushKrNight(false);
     }},
    {"PushChoices", "ToS_CHANGE_PROFILE",
     [](WebServer& w, Calls& c) { w.SendRequestChangeAllowPush(true, true, c.Complete()); },
     R"({"nickname":"Other","userpic":"C009_C1","pushOnOff":2,"nightPushOnOff":1})",
     R"({"nickname":"Nick","userpic":"C003_C1","pushOnOff":1,"nightPushOnOff":1,"deviceToken":"push-token"})", true,
     kScreenRoutes,
     [](F&, const Calls&) {
         EXPECT_FALSE(GameOptions::IsAllowPush());  // only 1 counts as on
         EXPECT_TRUE(GameOptions::IsAllowPushKrNight());
         // The reply carries another nickname and picture, and this command must ignore both.
         EXPECT_EQ(GameData::myNickname, "Nick");
         EXPECT_EQ(GameData::myPhotoURL, "C003_C1");
         EXPECT_TRUE(AccountFile().empty());  // only the nickname rewrites the account file
     },
     [](F& f) {
         // The push command sends the current nickname, picture and device token along with the
         // choices, so they need known values for the request to match.
         GameData::myNickname = "Nick";
         GameData::myPhotoURL = "C003_C1";
         f.DeliverPushToken("push-token");
     }},
    {"AccountDeletion", "ToS_DELETE_ACCOUNT", [](WebServer& w, Calls& c) { w.SendWithdrawal(c.Complete()); }, R"({})",
     R"({})", true, kScreenRoutes,
     [](F& f, const Calls&) {
         // The deletion reply leaves the local mail and gold as they were.
         EXPECT_EQ(GameData::lstMailBox.size(), 1u);
         EXPECT_EQ(GameData::gold, 77);
         // The expected body is empty and so checks no field; the user ID is compared separately
         // here.
         EXPECT_EQ(f.peer.Requests("ToS_DELETE_ACCOUNT").at(0).userId, f.web->userID());
     },
     [](F&) {
         GameData::lstMailBox = {P_Mailbox{}};
         GameData::gold = 77;
     }},
};

// Makes one test per row, plus one that sends all the commands in turn on the test server's canned
// replies without any row's preparation.
BRINDLE_WEB_COMMAND_TABLE(AccountCommands, kAccountCases)

}  // namespace
}  // namespace Brindle::WebTesting
