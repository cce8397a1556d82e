// Install attribution: the service's start, the account id from the web login, the funnel's events
// with their values (games played, purchases, odd arguments), and the invitation links: at once in
// the lobby, kept for the next lobby entry during a match or on the title, refused when they are no
// user id, and sent again after a failed request.
#include "ServiceFixture.h"

#include "app/services/AppsFlyerManager.h"
#include "match/GamePlay.h"
#include "match/MatchTutorial.h"
#include "platform/services/Attribution.h"

namespace Brindle::StartUpTesting {
namespace {

using Event = Platform::Attribution::Event;
using Testing::WebFault;

// Base fixture first, then the service: it is installed after ServiceFixture has set up and
// removed before ServiceFixture tears down, so it is never in place without the base. Tests send
// through the manager and read back what reached the service.
class AttributionTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        service.Install();
    }
    void TearDown() override {
        service.Uninstall();
        ServiceFixture::TearDown();
    }
    // Dereferences the static instance without a check, so call it only while the fixture's
    // manager exists.
    static AppsFlyerManager& Attribution() { return *AppsFlyerManager::instance; }
    Platform::Attribution service;
};

TEST_F(AttributionTest, TheServiceStartsWithTheSettingsAndLearnsTheAccountAtLogin) {
    OrvaneProjectSettings::SetAppsFlyerDevKey_AOS("dev-key");
    Attribution().Init();
    EXPECT_TRUE(service.started());
    ASSERT_TRUE(LogIn());
    // Equality alone would also hold if both ids were empty, which is why the next line asks for a
    // non-empty one.
    EXPECT_EQ(service.customerUserId(), WebServer::instance->userID());
    EXPECT_FALSE(service.customerUserId().empty());
}

TEST_F(AttributionTest, GamesPlayedReportTheFunnelsNumberedEvents) {
    std::vector<std::string> expected;
    // Runs past 300 so that 305, 310, 315 and 320, though multiples of five, are shown to send
    // nothing.
    for (int count = 0; count <= 320; ++count) {
        Attribution().SendPlayCountEventTrack(count);
        // Up to 50 games every count has its event, numbered count + 16: 0 gives 16, 50 gives 66.
        // From there to 300 only multiples of five count, continuing the numbering: 55 gives 5 / 5
        // + 66 = 67, 300 gives 250 / 5 + 66 = 116. Zero means no event, as for 51 or 305, and
        // cannot clash with a real number because the smallest is 16.
        const int number = count <= 50 ? count + 16 : (count <= 300 && count % 5 == 0) ? (count - 50) / 5 + 66 : 0;
        if (number) expected.push_back(std::to_string(number) + "_" + std::to_string(count) + " play complete");
    }
    std::vector<std::string> sent;
    for (const Event& e : service.events()) {
        sent.push_back(e.name);
        EXPECT_TRUE(e.values.empty());
    }
    // Compares the whole list, so a missing, extra or reordered event fails. The literal names
    // below check the formula itself at its ends and where the step changes from one to five.
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(sent.front(), "16_0 play complete");
    EXPECT_EQ(sent[1], "17_1 play complete");
    EXPECT_EQ(sent[50], "66_50 play complete");
    EXPECT_EQ(sent[51], "67_55 play complete");
    EXPECT_EQ(sent.back(), "116_300 play complete");
}

TEST_F(AttributionTest, EventValuesComeInPairsAndAPurchaseCarriesItsRevenue) {
    struct Case {
        const char* name;
        std::function<void(AppsFlyerManager&)> send;
        std::vector<Event> events;
    };
    // Five arguments make two pairs and the fifth goes, while a repeated key withholds the whole
    // event. Revenue loses its currency sign and commas but keeps the decimal point, so
    // "$1,099.50" becomes "1099.50". The won sign is spelled as its UTF-8 bytes in a literal of
    // its own, because a hex escape would otherwise take the digit 1 after it as part of the
    // escape.
    const Case cases[] = {
        {"no values", [](AppsFlyerManager& a) { a.SendEventTrack("2_Login complete", {}); }, {{"2_Login complete", {}}}},
        {"an odd last argument is dropped",
         [](AppsFlyerManager& a) { a.SendEventTrack("e", {"k1", "v1", "k2", "v2", "k3"}); },
         {{"e", {{"k1", "v1"}, {"k2", "v2"}}}}},
        {"a key given twice: not sent", [](AppsFlyerManager& a) { a.SendEventTrack("e", {"k", "1", "k", "2"}); }, {}},
        {"a number", [](AppsFlyerManager& a) { a.SendPurchaseEventTrack("g.store", "USD", "0.99"); },
         {{"af_purchase", {{"af_content_id", "g.store"}, {"af_revenue", "0.99"}, {"af_currency", "USD"}}}}},
        {"a currency sign and separators",
         [](AppsFlyerManager& a) { a.SendPurchaseEventTrack("g.store", "KRW", "\xE2\x82\xA9" "1,200,000"); },
         {{"af_purchase", {{"af_content_id", "g.store"}, {"af_revenue", "1200000"}, {"af_currency", "KRW"}}}}},
        {"a plain sign", [](AppsFlyerManager& a) { a.SendPurchaseEventTrack("g.store", "USD", "$1,099.50"); },
         {{"af_purchase", {{"af_content_id", "g.store"}, {"af_revenue", "1099.50"}, {"af_currency", "USD"}}}}},
        {"no currency: nothing", [](AppsFlyerManager& a) { a.SendPurchaseEventTrack("g.store", "", "1"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The service's event list grows from case to case, so each case compares only what was
        // added after this count. An empty expected list therefore means that nothing at all was
        // added.
        const std::size_t before = service.events().size();
        c.send(Attribution());
        EXPECT_EQ(std::vector<Event>(service.events().begin() + static_cast<std::ptrdiff_t>(before), service.events().end()),
                  c.events);
    }
}

TEST(AttributionIds, OnlyADecimalUserIdIsAnInviter) {
    // The id ends at the next parameter or the fragment, and the parameter name must match in
    // full: "sender=" yields an empty id, just as a link without a query does.
    const std::pair<const char*, std::string> links[] = {
        {"brindle://open?senderid=200001", "200001"},
        {"https://example.com/i?a=1&senderid=200001&b=2#top", "200001"},
        {"https://example.com/i?senderid=", ""},
        {"https://example.com/i?sender=200001", ""},
        {"https://example.com/i", ""},
    };
    for (const auto& [url, id] : links) EXPECT_EQ(AppsFlyerManager::SenderIdOf(url), id) << url;
    // The upper limit is the largest signed 64-bit value, 9223372036854775807; one more is refused
    // below, together with zero, signs, spaces and any character that is not a decimal digit.
    for (const char* id : {"200001", "1", "9223372036854775807"}) EXPECT_TRUE(AppsFlyerManager::IsUserIdText(id)) << id;
    for (const char* id : {"", "0", "-5", "+5", "12ab", "9223372036854775808", "0x10", "1.5", " 7", "%31"})
        EXPECT_FALSE(AppsFlyerManager::IsUserIdText(id)) << id;
}

// ---- invitation links, from the title to the lobby ----

class InvitationTest : public StartUpFixture {
protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        links.Install();
        service.Install();
    }
    void TearDown() override {
        service.Uninstall();
        links.Uninstall();
        MatchTutorial::Install(nullptr);
        StartUpFixture::TearDown();
    }
    std::vector<std::string> Invited() const {
        std::vector<std::string> out;
        for (const auto& r : peer.Requests("ToS_INVITE_FRIEND")) {
            const auto record = WebJson::Parse<ToS_INVITE_FRIEND>(r.body);
            // A body that does not parse still takes a place in the list, so counts stay right and
            // a comparison with the expected ids fails visibly.
            out.push_back(record ? record->inviteUserId : "?");
        }
        return out;
    }
    void EnterLobbyAgain() {
        // Runs the lobby's entry step directly, without leaving the scene. The wait then lets its
        // requests finish, and the extra half second lets what follows the replies appear.
        Lobby::instance->InitLobby(false);
        ASSERT_TRUE(RunUntil([] { return WebServerConnector::instance->GetRequestListCount() == 0; }));
        engine.RunFor(0.5f);
    }
    void ReachLobby() {
        StartTitle();
        AcceptTermsAndStart();
        // A failed assertion here returns from this helper only; the calling test goes on.
        ASSERT_TRUE(RunUntil([] { return InLobby(); }));
        ASSERT_TRUE(RunUntil([] { return WebServerConnector::instance->GetRequestListCount() == 0; }));
        engine.RunFor(5);  // the lobby's own popups go
        // A dialog left open would satisfy a later wait for the invitation's own dialog.
        if (DialogOpen()) TapDialog();
    }

    Platform::DeepLinks links;
    Platform::Attribution service;
};

TEST_F(InvitationTest, ALinkOnTheTitleIsSentWhenTheLobbyIsFirstEntered) {
    StartTitle();
    engine.RunFrames(2);
    links.Open("brindle://open?senderid=200001");
    // Before login the id is only stored; the request goes out at the lobby entry below.
    EXPECT_EQ(GameData::deeplinkUserId, "200001");
    AcceptTermsAndStart();
    ASSERT_TRUE(RunUntil([&] { return Invited().size() == 1; }));
    EXPECT_EQ(Invited(), std::vector<std::string>{"200001"});
    ASSERT_TRUE(RunUntil([] { return DialogOpen(); }));
    EXPECT_EQ(DialogText(), TextDataManager::GetText("UI_POPUP_INVITE_FRIEND_REWARD", false));
    // Success moves the inviter from the pending text to the recorded number, so a later entry has
    // nothing left to send.
    EXPECT_EQ(GameData::deeplinkUserId, "");
    EXPECT_EQ(GameData::inviteUserId, 200001);
    EXPECT_FALSE(AppsFlyerManager::instance->isInviteFriend);
    // The lobby entry is in the funnel.
    std::vector<std::string> names;
    for (const Event& e : service.events()) names.push_back(e.name);
    EXPECT_NE(std::find(names.begin(), names.end(), "3_Lobby entry complete"), names.end());
}

TEST_F(InvitationTest, InTheLobbyALinkGoesAtOnceDuringAMatchItWaitsAndAnythingElseIsDropped) {
    ReachLobby();
    const std::string own = WebServer::instance->userID();
    // The defaults describe a refused link: nothing sent, nothing kept, nothing later. Such cases
    // give only a name and a URL.
    struct Case {
        const char* name;
        std::string url;
        bool inMatch = false;
        std::vector<std::string> sent = {};    // sent at once
        std::string kept = "";                 // stored for the next lobby entry
        std::vector<std::string> later = {};   // sent at that entry
    };
    const Case cases[] = {
        {"in the lobby", "brindle://open?senderid=200002", false, {"200002"}},
        {"during a match", "brindle://open?senderid=200003", true, {}, "200003", {"200003"}},
        {"the player's own id", "brindle://open?senderid=" + own},
        {"not a number", "brindle://open?senderid=20000x"},
        {"too large a number", "brindle://open?senderid=99999999999999999999"},
        {"no inviter", "brindle://open?from=200004"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A recorded inviter from the case before would stop this one from sending, so both ids
        // start clean.
        GameData::inviteUserId = 0;
        GameData::deeplinkUserId.clear();
        const std::size_t before = Invited().size();
        // Only the flag is set; no match is run.
        GamePlay::instance->isGamePlay = c.inMatch;
        links.Open(c.url);
        // Waiting for the queue to empty gives an unwanted request time to show up, which the
        // cases that expect none depend on.
        ASSERT_TRUE(RunUntil([] { return WebServerConnector::instance->GetRequestListCount() == 0; }));
        engine.RunFor(0.5f);
        if (DialogOpen()) TapDialog();
        auto since = [&](std::size_t from) {
            const auto all = Invited();
            return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
        };
        EXPECT_EQ(since(before), c.sent);
        EXPECT_EQ(GameData::deeplinkUserId, c.kept);
        GamePlay::instance->isGamePlay = false;
        // A second count separates what the entry sends from what the link sent at once. For
        // 200003 the first list is empty and the second holds the id.
        const std::size_t atEntry = Invited().size();
        EnterLobbyAgain();
        if (DialogOpen()) TapDialog();
        EXPECT_EQ(since(atEntry), c.later);
    }
}

// A failed invitation ends its request: after a transport failure the inviter waits for the next
// lobby entry, after a refusal a new link is sent again. A recorded inviter, or the tutorial, sends
// nothing.
TEST_F(InvitationTest, AFailedInvitationIsSentAgainLater) {
    ReachLobby();
    struct Case {
        const char* name;
        WebFault fault;
        std::string kept;  // the inviter stored for the next lobby entry
    };
    // A transport failure keeps the id for the next entry, while a refusal by the server clears
    // it.
    const Case cases[] = {{"not sent", WebFault::Status500, "200005"}, {"refused", WebFault::ServerErrorPopup, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::inviteUserId = 0;
        peer.ScheduleFault(c.fault, "ToS_INVITE_FRIEND", 1,
                           P_Popup{"ERROR", "TEXT_30001", "", "No such player", "OK,", "", "", {}});
        const std::size_t before = Invited().size();
        links.Open("brindle://open?senderid=200005");
        // The request is recorded before its reply has been handled, so the wait is for the dialog
        // as well.
        ASSERT_TRUE(RunUntil([&] { return Invited().size() == before + 1 && DialogOpen(); }));
        TapDialog();
        EXPECT_FALSE(AppsFlyerManager::instance->isInviteFriend);
        EXPECT_EQ(GameData::deeplinkUserId, c.kept);
        // After a refusal nothing is pending, so another lobby entry would send nothing; the link
        // has to be opened again.
        if (c.kept.empty()) {
            links.Open("brindle://open?senderid=200005");
        } else {
            EnterLobbyAgain();
        }
        // The failed attempt counts too, hence two more than before. The fault covered one
        // request, so this one succeeds.
        ASSERT_TRUE(RunUntil([&] { return Invited().size() == before + 2 && DialogOpen(); }));
        EXPECT_EQ(DialogText(), TextDataManager::GetText("UI_POPUP_INVITE_FRIEND_REWARD", false));
        TapDialog();
        EXPECT_EQ(GameData::deeplinkUserId, "");
    }
    // An inviter recorded already; the tutorial.
    const std::size_t before = Invited().size();
    // The loop's last successful retry left inviteUserId set, and that recorded inviter is what
    // blocks this id.
    GameData::deeplinkUserId = "200006";
    EnterLobbyAgain();
    EXPECT_EQ(Invited().size(), before);
    class InTutorial : public MatchTutorial {
        bool IsTutorialing() const override { return true; }
    };
    MatchTutorial::Install(std::make_shared<InTutorial>());
    // With the recorded inviter cleared, the tutorial is the only thing left to hold the
    // invitation back.
    GameData::inviteUserId = 0;
    EnterLobbyAgain();
    EXPECT_EQ(Invited().size(), before);
    // The tutorial delays the invitation without discarding it: the id is still pending.
    EXPECT_EQ(GameData::deeplinkUserId, "200006");
}

}  // namespace
}  // namespace Brindle::StartUpTesting
