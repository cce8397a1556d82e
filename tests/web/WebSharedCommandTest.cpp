#include "WebCommandFixture.h"

namespace Brindle::WebTesting {
namespace {

// Two operations that share one command name, and so one callback slot, sent back to back: the
// second waits until the first has its reply, then goes out; each caller hears only its own reply.
struct SharedCase {
    const char* name;
    const char* cmd;
    std::function<void(WebServer&, Calls&)> first, second;
    // The stand-in's answer to a request body (it echoes what tells the two apart).
    std::function<WebJson::Json(const WebJson::Json& request)> answer;
    std::function<void()> check;  // each reply went to its own handler
};

const SharedCase kSharedCases[] = {
    {"Profile", "ToS_CHANGE_PROFILE",
     [](WebServer& w, Calls& c) { w.SendRequestChangeNickName("Named", "C002_C1", c.Complete(), c.Error()); },
     [](WebServer& w, Calls& c) { w.SendRequestChangeAllowPush(false, true, c.Complete()); },
     [](const WebJson::Json& r) {
         return WebJson::Json{{"nickname", r.value("nickname", "")}, {"userpic", r.value("userpic", "")},
                              {"pushOnOff", r.value("pushOnOff", 0)}, {"nightPushOnOff", r.value("nightPushOnOff", 0)}};
     },
     [] {
         EXPECT_EQ(GameData::myNickname, "Named");
         EXPECT_FALSE(GameOptions::IsAllowPush());
         EXPECT_TRUE(GameOptions::IsAllowPushKrNight());
     }},
    {"Mail", "ToS_MAIL_OPEN", [](WebServer& w, Calls& c) { w.SendMailOpen(11, c.Complete(), c.Error()); },
     [](WebServer& w, Calls& c) { w.SendMailDelete(22, c.Complete(), c.Error()); },
     [](const WebJson::Json& r) {
         return WebJson::Json{{"successMailRwd", 1}, {"gold", r.value("mailboxId", 0)}};
     },
     [] { EXPECT_EQ(GameData::gold, 22); }},
    {"TeamLists", "ToS_GUILD_DATAS", [](WebServer& w, Calls& c) { w.SendRecommendGuildList(c.Complete()); },
     [](WebServer& w, Calls& c) { w.SendFindGuildList("Owl", c.Complete()); },
     [](const WebJson::Json& r) {
         const int id = r.value("guildName", "").empty() ? 1 : 2;
         return WebJson::Json{{"guildList", {{{"guildId", id}}}}, {"waitingList", {id}}};
     },
     [] {
         ASSERT_TRUE(GameData::recommendGuildList && GameData::searchGuildList);
         EXPECT_EQ(GameData::recommendGuildList->at(0).guildId, 1);
         EXPECT_EQ(GameData::searchGuildList->at(0).guildId, 2);
     }},
    {"TeamDetails", "ToS_GUILD_INFO_DETAIL", [](WebServer& w, Calls& c) { w.SendGuildDetailInfo(303, c.Complete()); },
     [](WebServer& w, Calls& c) { w.SendAnotherGuildDetailInfo(302, c.Complete()); },
     [](const WebJson::Json& r) { return WebJson::Json{{"guildInfo", {{"guildId", r.value("guildId", 0)}}}}; },
     [] {
         ASSERT_TRUE(GameData::myGuildInfo && GameData::anotherGuildInfo);
         EXPECT_EQ(GameData::myGuildInfo->guildId, 303);
         EXPECT_EQ(GameData::anotherGuildInfo->guildId, 302);
     }},
};

TEST_F(WebCommandFixture, OperationsSharingACommandNameWaitForEachOther) {
    ASSERT_TRUE(Login());
    for (const SharedCase& c : kSharedCases) {
        SCOPED_TRACE(c.name);
        peer.SetHandler(c.cmd, [&c](const Testing::WebPeerRequest& r, Testing::WebPeerAccount&) {
            return Testing::WebPeer::ReplyText(ReplyName(c.cmd), c.answer(WebJson::ParseJson(r.body)));
        });
        const std::size_t before = peer.Requests(c.cmd).size();
        Calls first, second;
        std::size_t sentAtFirstReply = 0;
        c.first(*web, first);
        c.second(*web, second);
        EXPECT_EQ(connector->GetRequestListCount(), 1) << "the second waits outside the queue";
        // The first caller's completion, wrapped: how many requests had gone out when it ran.
        ASSERT_TRUE(RunUntil([&] {
            if (first.completed > 0 && sentAtFirstReply == 0) sentAtFirstReply = peer.Requests(c.cmd).size() - before;
            return second.completed > 0;
        }));
        EXPECT_EQ(first.completed, 1);
        EXPECT_EQ(second.completed, 1);
        EXPECT_EQ(sentAtFirstReply, 1u);
        EXPECT_TRUE(first.failed.empty());
        EXPECT_TRUE(second.failed.empty());
        EXPECT_TRUE(errors.empty());
        EXPECT_FALSE(Platform::Log::Contains(std::string("error SetCompleteRequestCallback 중복키 발생 ") + c.cmd));
        c.check();
    }
}

// A failure of the first still lets the second go out, and only the first caller hears of it.
TEST_F(WebCommandFixture, TheOperationWaitingBehindAFailedOneStillGoesOut) {
    ASSERT_TRUE(Login());
    peer.SetReply("ToS_MAIL_OPEN", "ToC_MAIL_OPEN", WebJson::Json{{"successMailRwd", 1}, {"gold", 5}});
    peer.ScheduleFault(Testing::WebFault::Status500, "ToS_MAIL_OPEN");
    Calls opened, deleted;
    web->SendMailOpen(11, opened.Complete(), opened.Error());
    web->SendMailDelete(22, deleted.Complete(), deleted.Error());
    ASSERT_TRUE(RunUntil([&] { return deleted.completed > 0; }));
    EXPECT_EQ(opened.order, "e");
    EXPECT_EQ(deleted.order, "c");
    EXPECT_EQ(Codes(), std::vector<int>{ErrCode::DEFAULT});
    EXPECT_EQ(GameData::gold, 5);
    const auto sent = peer.Requests("ToS_MAIL_OPEN");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(WebJson::Parse<ToS_MAIL_OPEN>(sent[1].body)->noCompensatedFlag, 1);
}

// A new login empties the queue and with it what waited behind a queued request.
TEST_F(WebCommandFixture, ALoginDropsTheOperationsWaitingBehindTheQueue) {
    ASSERT_TRUE(Login());
    Calls opened, deleted;
    web->SendMailOpen(11, opened.Complete(), opened.Error());
    web->SendMailDelete(22, deleted.Complete(), deleted.Error());
    bool authed = false;
    web->SendAuth([&] { authed = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return authed; }));
    engine.RunFrames(5);
    EXPECT_TRUE(peer.Requests("ToS_MAIL_OPEN").empty());
    // The slot is free again: the next one goes out at once.
    peer.SetReply("ToS_MAIL_OPEN", "ToC_MAIL_OPEN", WebJson::Json{{"successMailRwd", 1}});
    Calls again;
    web->SendMailOpen(33, again.Complete(), again.Error());
    EXPECT_EQ(connector->GetRequestListCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return again.completed > 0; }));
    EXPECT_EQ(opened.completed + deleted.completed, 0);
}

}  // namespace
}  // namespace Brindle::WebTesting
