#include "WebFixture.h"

#include <gmock/gmock.h>

#include "net/protocol/ErrorText.h"
#include "net/web/records/WebText.h"
#include "platform/services/Device.h"
#include "match/UIMatchLoading.h"
#include "ui/UISystemLoading.h"

namespace Brindle::WebTesting {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Testing::WebFault;

// Stand-ins for commands whose callers handle every failure themselves (their records come with
// their commands); here only the name and the base fields matter.
struct JoinGuildRequest : ToS_PACKETBASE {
    // Faults and replies on the peer are keyed by this string, so it must stay equal to the
    // literals used in the tests below.
    static constexpr std::string_view className = "ToS_JOIN_GUILD";
};
// The cast picks the overload for the base record. Without it the call would resolve to this same
// template and recurse without end. A field added to the struct would have to be listed here too.
void Fields(auto& v, JoinGuildRequest& r) { Fields(v, static_cast<ToS_PACKETBASE&>(r)); }
struct PaymentRequest : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_PAYMENT";
};
void Fields(auto& v, PaymentRequest& r) { Fields(v, static_cast<ToS_PACKETBASE&>(r)); }

struct AnyReply : ToC_PACKETBASE {};
void Fields(auto& v, AnyReply& r) { Fields(v, static_cast<ToC_PACKETBASE&>(r)); }
// Passed to SendCommand as the handler of a readable reply. It ignores the record and only reports
// the command as complete, which is enough because these tests look at failures.
void CompleteReply(WebServer* w, const std::string& cmd, const AnyReply&) { w->ServerComplete(cmd, true); }

// One failure of ToS_REFRESH, how it is reported, and what the client does afterwards.
struct ErrorCase {
    const char* name;
    bool login;                                            // a login before the command
    // Runs after the login and after errors is cleared, so a refused connection or a lost network
    // set here hits only the command under test and not the login.
    std::function<void(Testing::WebPeer&, WebFixture&)> arrange;
    // Expected exactly once: the test compares the whole list of reported codes with this single
    // value.
    int code;
    bool stops;                                            // the stop flag is set afterwards
    bool reachesPeer;                                      // the command arrived at the stand-in
    // Needed where the arranged state would also hit the follow-up command. The rows that replace
    // the ToS_REFRESH reply can leave it null, because the follow-up is ToS_REFRESH_TIME.
    std::function<void(Testing::WebPeer&, WebFixture&)> after = nullptr;  // undo before the next send
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ErrorCase& c) { return os << c.name; }

class WebErrorPaths : public WebFixture, public ::testing::WithParamInterface<ErrorCase> {};

const auto noArrange = [](Testing::WebPeer&, WebFixture&) {};
// Builds an arrange function for one fault. The fault is captured by value because the returned
// lambda is stored in the table and runs long after this call has ended.
const auto fault = [](WebFault f) {
    return [f](Testing::WebPeer& p, WebFixture& fixture) {
        p.ScheduleFault(f, "ToS_REFRESH");
        if (f == WebFault::Stall) fixture.StallsEndSoon();
    };
};

// Two rows set the stop flag, BeforeAuth and RestartPopup; after every other row the next command
// must go through. Three rows never reach the peer: BeforeAuth, Refused and NoNetwork. Different
// causes may share a code: a timeout status, a stall and a refused connection all end as
// REQUEST_TIMEOUT.
const ErrorCase kErrorCases[] = {
    {"BeforeAuth", false, noArrange, ErrCode::SEQUENCE_ERROR, true, false},
    {"NoSeparator", true, fault(WebFault::NoSeparator), ErrCode::DATA_FORMAT_ERROR, false, true},
    {"Status408", true, fault(WebFault::Status408), ErrCode::REQUEST_TIMEOUT, false, true},
    {"Status500", true, fault(WebFault::Status500), ErrCode::DEFAULT, false, true},
    {"Status204", true, fault(WebFault::Status204), ErrCode::DEFAULT, false, true},
    {"StallPastTimeout", true, fault(WebFault::Stall), ErrCode::REQUEST_TIMEOUT, false, true,
     [](Testing::WebPeer& p, WebFixture&) { p.ReleaseStalls(); }},
    {"Refused", true, [](Testing::WebPeer& p, WebFixture&) { p.SetRefusing(true); }, ErrCode::REQUEST_TIMEOUT, false,
     false, [](Testing::WebPeer& p, WebFixture&) { p.SetRefusing(false); }},
    {"NoNetwork", true,
     [](Testing::WebPeer&, WebFixture& f) { f.engine.device().SetReachability(Platform::Reachability::NotReachable); },
     ErrCode::DISCONNECT, false, false,
     [](Testing::WebPeer&, WebFixture& f) {
         f.engine.device().SetReachability(Platform::Reachability::ReachableViaLocalAreaNetwork);
     }},
    {"RestartPopup", true, fault(WebFault::ServerErrorPopup), ErrCode::WEBSERVER_ERROR, true, true},
    {"UnreadableReply", true,
     [](Testing::WebPeer& p, WebFixture&) { p.SetReply("ToS_REFRESH", "ToC_REFRESH", WebJson::Json{{"seasonNum", "x"}}); },
     ErrCode::DATA_FORMAT_ERROR, false, true},
    {"ErrorReplyWithoutRecord", true,
     [](Testing::WebPeer& p, WebFixture&) {
         // Unlike the NoSeparator row, the reply name and separator are present here but nothing
         // follows them, so it is the missing record that gives DATA_FORMAT_ERROR.
         p.SetHandler("ToS_REFRESH", [](const auto&, auto&) { return std::string("ToC_ERROR|"); });
     },
     ErrCode::DATA_FORMAT_ERROR, false, true},
};

TEST_P(WebErrorPaths, EachFailureIsOneCodeAndTheQueueGoesOnUnlessStopped) {
    const ErrorCase& c = GetParam();
    if (c.login) {
        ASSERT_TRUE(Login());
    }
    errors.clear();
    c.arrange(peer, *this);
    bool completed = false;
    web->SendRefreshData([&] { completed = true; });
    // Waits for the queue to empty as well as for the error, because the second half counts queued
    // and received requests and the failed command must not be mixed into those counts.
    ASSERT_TRUE(RunUntil([&] { return !errors.empty() && connector->GetRequestListCount() == 0; }));
    if (c.after) c.after(peer, *this);

    EXPECT_EQ(Codes(), std::vector<int>{c.code});
    EXPECT_EQ(errors[0].cmd, "ToS_REFRESH");
    EXPECT_FALSE(completed);
    EXPECT_FALSE(popups->isLoading) << "the overlay never stays up after a failure";
    EXPECT_EQ(web->isWebServerError, c.stops);
    EXPECT_EQ(peer.Requests("ToS_REFRESH").size(), c.reachesPeer ? 1u : 0u);
    EXPECT_TRUE(DialogShown());
    // WEBSERVER_ERROR is left out because its dialog comes from the server's popup, not from the
    // client's own text table. For the other codes a remaining "TEXT_" would mean that a text key
    // was shown instead of its text.
    if (c.code != ErrCode::WEBSERVER_ERROR) {
        EXPECT_EQ(DialogText(), WebServerConnector::ClientErrorPopup(c.code).text);
        EXPECT_THAT(DialogText(), Not(HasSubstr("TEXT_")));  // a shipped text for every code
    }

    // The next command: sent and answered, or, once stopped, never queued nor sent.
    const std::size_t before = peer.RequestCount();
    bool next = false;
    web->SendRefreshTime([&] { next = true; });
    if (c.stops) {
        // Checked straight after the send, before a frame runs, so the command was turned away at
        // the call and not queued and dropped later. The ten frames that follow give a stray send
        // time to show up.
        EXPECT_EQ(connector->GetRequestListCount(), 0);
        engine.RunFrames(10);
        EXPECT_FALSE(next);
        EXPECT_EQ(peer.RequestCount(), before);
    } else {
        EXPECT_TRUE(RunUntil([&] { return next; }));
        EXPECT_EQ(peer.RequestCount(), before + 1);
    }
}

// The row name becomes the end of the test name, as in Table/WebErrorPaths.<test>/RestartPopup, so
// names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, WebErrorPaths, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebFixture, SequenceAndTokenFailuresOpenTheRestartDialogWhoseOkReloadsTheTitle) {
    bool titleBuilt = false;
    engine.RegisterScene("1_Title", [&](Platform::Engine&) { titleBuilt = true; });
    // No login came first, so this fails with the sequence error of the BeforeAuth row, which sets
    // the stop flag and opens the dialog.
    web->SendRefreshData(nullptr);
    ASSERT_TRUE(RunUntil([&] { return DialogShown(); }));
    EXPECT_TRUE(web->isWebServerError);
    TapDialogOk();
    // The scene change is checked two frames after the tap, not directly after it.
    engine.RunFrames(2);
    EXPECT_TRUE(titleBuilt);
    EXPECT_EQ(engine.activeSceneName(), "1_Title");
}

TEST_F(WebFixture, AWrongTokenFailsBeforeSendingWithCode5AndLogsNoToken) {
    ASSERT_TRUE(Login());
    errors.clear();
    // The command keeps the token that was current when it was queued, and the comparison happens
    // when its turn comes. Changing the token only around the send is what makes the two differ.
    const std::string token = web->accessToken;
    web->accessToken = "a-newer-token";
    web->SendRefreshData(nullptr);  // carries the newer token ...
    web->accessToken = token;       // ... which no longer matches the login's
    const std::size_t before = peer.RequestCount();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Codes(), std::vector<int>{ErrCode::ACCESS_TOKEN_ERROR});
    EXPECT_EQ(peer.RequestCount(), before);
    // The upload is waited for separately from the queue. Without this wait the loop below could
    // run over an empty list and check nothing.
    ASSERT_TRUE(RunUntil([&] { return !peer.Uploads().empty(); }));
    for (const auto& upload : peer.Uploads()) {
        EXPECT_EQ(upload.path, "REAL_ClientError");
        EXPECT_THAT(upload.body, HasSubstr(R"("reason":"accessToken")"));
        EXPECT_EQ(upload.body.find(token), std::string::npos);
        EXPECT_EQ(upload.body.find("a-newer-token"), std::string::npos);
    }
}

TEST_F(WebFixture, AStatus500IsLoggedToTheServiceLogWithItsCode) {
    ASSERT_TRUE(Login());
    peer.ScheduleFault(WebFault::Status500, "ToS_REFRESH");
    web->SendRefreshData(nullptr);
    ASSERT_TRUE(RunUntil([&] { return !peer.Uploads().empty(); }));
    const auto upload = peer.Uploads().front();
    EXPECT_EQ(upload.path, "REAL_WebServerError");
    const auto body = WebJson::ParseJson(upload.body);
    EXPECT_EQ(body.value("type", ""), "WebServerError");
    EXPECT_EQ(body.value("cmd", ""), "ToS_REFRESH");
    // The status is logged as text, so it is compared with the string "500" and not with a number.
    EXPECT_EQ(body.value("responseCode", ""), "500");
    EXPECT_EQ(body.value("userid", ""), web->userID());
}

TEST_F(WebFixture, ErrorReplyWithoutAPopupShowsNothingAndGivesTheCallbackNoPopup) {
    ASSERT_TRUE(Login());
    peer.SetReply("ToS_JOIN_GUILD", "ToC_ERROR", WebJson::Json::object());
    // The outer optional tells whether the callback ran, the inner one whether it was given a
    // popup. Assigning an empty p still fills the outer one, so the wait below ends and
    // got->has_value() is false.
    std::optional<std::optional<P_Popup>> got;
    web->SendCommand<AnyReply>(JoinGuildRequest{}, true, nullptr,
                               [&](const std::optional<P_Popup>& p) { got = p; }, &CompleteReply);
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->has_value());
    EXPECT_FALSE(DialogShown());
}

// The commands whose callers handle every failure: codes 0, 4 and 5 reach their error callback,
// never the stop flag or the server popup.
struct SelfHandledCase {
    // Used only for SCOPED_TRACE, so spaces are allowed here, unlike in the names of kErrorCases.
    const char* name;
    bool login;
    std::function<void(Testing::WebPeer&)> arrange;
    int code;
};

TEST_F(WebFixture, SelfHandledCommandsGiveEveryFailureToTheirCaller) {
    const SelfHandledCase cases[] = {
        {"refused by the server", true,
         [](Testing::WebPeer& p) { p.ScheduleFault(WebFault::ServerErrorPopup, "ToS_JOIN_GUILD"); },
         ErrCode::WEBSERVER_ERROR},
        {"before any login", false, [](Testing::WebPeer&) {}, ErrCode::SEQUENCE_ERROR},
        {"status 500", true, [](Testing::WebPeer& p) { p.ScheduleFault(WebFault::Status500, "ToS_JOIN_GUILD"); },
         ErrCode::DEFAULT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new client: the second one expects a sequence error, which the login
        // made by the first case would otherwise prevent.
        MakeClient();
        if (c.login) {
        ASSERT_TRUE(Login());
    }
        errors.clear();
        c.arrange(peer);
        std::vector<std::optional<P_Popup>> failures;
        bool completed = false;
        web->SendCommand<AnyReply>(JoinGuildRequest{}, true, [&] { completed = true; },
                                   [&](const std::optional<P_Popup>& p) { failures.push_back(p); }, &CompleteReply);
        ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }));
        // The extra frames give a second failure call or a late completion time to arrive, so that
        // the count of one below means something.
        engine.RunFrames(3);
        EXPECT_EQ(Codes(), std::vector<int>{c.code});
        EXPECT_EQ(failures.size(), 1u);
        EXPECT_FALSE(completed);
        EXPECT_FALSE(web->isWebServerError);
        EXPECT_FALSE(DialogShown());
        EXPECT_FALSE(popups->isLoading);
    }
    // Without an error callback the failure shows the server popup, still without stopping.
    MakeClient();
    ASSERT_TRUE(Login());
    peer.ScheduleFault(WebFault::ServerErrorPopup, "ToS_PAYMENT");
    // The same fault on ToS_REFRESH sets the stop flag in the RestartPopup row; here it must only
    // show the dialog, even with no callback to receive the failure.
    web->SendCommand<AnyReply>(PaymentRequest{}, true, nullptr, nullptr, &CompleteReply);
    ASSERT_TRUE(RunUntil([&] { return DialogShown(); }));
    EXPECT_FALSE(web->isWebServerError);
}

// The matchmaking screen's search for a game server: every failure ends in the network dialog,
// whose OK closes the screen (before the first match no cancel shows, so nothing else could).
TEST_F(WebFixture, TheGameServerRequestEndsEveryFailureInTheNetworkDialog) {
    ASSERT_TRUE(Login());
    UIMatchLoading* search = UIMatchLoading::Create(*engine.CreateObject("UIMatchLoading"));
    engine.Frame();
    peer.ScheduleFault(WebFault::ServerErrorPopup, "ToS_FIND_GAME_SERVER");  // a popup with RESTART
    search->StartMatch("BST_001", 10, false);
    ASSERT_TRUE(search->IsOpen());
    ASSERT_TRUE(RunUntil([&] { return DialogShown(); }));
    EXPECT_EQ(peer.Requests("ToS_FIND_GAME_SERVER").size(), 1u);
    // The reply carried a popup of its own, yet the dialog shows the screen's network text, so the
    // server's popup and its RESTART were not used.
    EXPECT_EQ(DialogText(), TextDataManager::GetText("TEXT_LOADING_NETWORK_DISCONNECT", false));
    EXPECT_FALSE(web->isWebServerError);
    EXPECT_TRUE(search->IsOpen()) << "the screen stays until the dialog is answered";
    TapDialogOk();
    EXPECT_FALSE(search->IsOpen());
    EXPECT_FALSE(search->IsLookShown());
    // The completion callback stays until the next send of the command replaces it.
    EXPECT_TRUE(web->CheckDuplicate_CompleteRequestDic("ToS_FIND_GAME_SERVER"));
}

// A command sent twice before its reply: both go out, the second callback replaced the first.
TEST_F(WebFixture, TheSameCommandTwiceIsSentTwiceAndTheLaterCallbackAnswersTheFirstReply) {
    ASSERT_TRUE(Login());
    int first = 0, second = 0;
    web->SendRefreshData([&] { ++first; });
    web->SendRefreshData([&] { ++second; });
    // Matched literally against the log, so the Korean wording, which reports a duplicate key,
    // must stay the same as in the client.
    EXPECT_TRUE(Platform::Log::Contains("error SetCompleteRequestCallback 중복키 발생 ToS_REFRESH"));
    // Two requests are queued under one callback slot that now holds the second callback. The
    // first reply runs it, leaving second at 1 and one request waiting; the second reply must not
    // run it again.
    ASSERT_TRUE(RunUntil([&] { return second == 1; }));
    // The overlay is one state, not a count: the first reply hides it while the second still waits.
    EXPECT_EQ(connector->GetRequestListCount(), 1);
    EXPECT_FALSE(popups->isLoading);
    ASSERT_TRUE(RunUntilIdle());
    engine.RunFrames(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(peer.Requests("ToS_REFRESH").size(), 2u);
}

TEST_F(WebFixture, TheStandInSeesNumberedRequestsWithTheTokenOneAtATimeInQueueOrder) {
    ASSERT_TRUE(Login());
    int done = 0;
    web->SendRefreshData([&] { ++done; });
    web->SendRefreshTime([&] { ++done; });
    // A reply name is not compared with the command: this one still goes to the refresh handler.
    peer.SetHandler("ToS_REFRESH", [&](const Testing::WebPeerRequest&, Testing::WebPeerAccount& a) {
        return Testing::WebPeer::ReplyText("ToC_INIT", WebJson::Write(peer.RefreshReply(a)));
    });
    ASSERT_TRUE(RunUntil([&] { return done == 2; }));
    web->SendRefreshData([&] { ++done; });
    web->SendRefreshTime([&] { ++done; });
    // Reaching 4 shows that the refresh command still completes although its reply is named
    // ToC_INIT.
    ASSERT_TRUE(RunUntil([&] { return done == 4; }));

    const auto requests = peer.Requests();
    // The first two entries come from Login. The list position doubles as the expected sequence
    // number: ToS_AUTH at 0 carries none, ToS_INIT carries 1 and the last ToS_REFRESH_TIME carries
    // 5.
    const std::vector<std::string> order = {"ToS_AUTH",         "ToS_INIT",    "ToS_REFRESH",
                                            "ToS_REFRESH_TIME", "ToS_REFRESH", "ToS_REFRESH_TIME"};
    // Must be an assert, because the loop below indexes order by the number of requests received.
    ASSERT_EQ(requests.size(), order.size());
    const auto account = peer.Account(web->userID());
    ASSERT_TRUE(account);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].cmd, order[i]);
        EXPECT_EQ(requests[i].inFlight, 1);
        if (i == 0) {
            EXPECT_EQ(requests[i].prefix, "");  // the start address
            EXPECT_FALSE(requests[i].seq);
            continue;
        }
        EXPECT_EQ(requests[i].prefix, "web/");  // the auth reply's address
        EXPECT_EQ(requests[i].seq, static_cast<int>(i));
        EXPECT_EQ(requests[i].accessToken, account->accessToken);
        EXPECT_EQ(requests[i].userId, account->userId);
    }
    EXPECT_EQ(peer.maxInFlight(), 1);
}

TEST_F(WebFixture, ADataErrorLineNeverCarriesASecretAndIsCut) {
    ASSERT_TRUE(Login());
    // The body has no separator, so it is reported as a data error. It holds three secrets near
    // its start, where cutting alone would not remove them, and over 4000 characters in total, so
    // the limit of 700 below proves the cut.
    const std::string secretBody = R"({"password":"hunter2","accessToken":"tok-123","commSvrKey":"k-9","x":")" +
                                   std::string(4000, 'a') + "\"}";
    peer.SetHandler("ToS_REFRESH", [&](const auto&, auto&) { return secretBody; });
    web->SendRefreshData(nullptr);
    ASSERT_TRUE(RunUntil([&] { return !errors.empty(); }));
    const auto lines = Platform::Log::Lines();
    bool found = false;
    for (const auto& line : lines) {
        if (line.text.find("Data Error:") == std::string::npos) continue;
        found = true;
        EXPECT_EQ(line.text.find("hunter2"), std::string::npos);
        EXPECT_EQ(line.text.find("tok-123"), std::string::npos);
        EXPECT_EQ(line.text.find("k-9"), std::string::npos);
        EXPECT_LT(line.text.size(), 700u);
        EXPECT_THAT(line.text, HasSubstr("bytes)"));
    }
    // Guards the loop above, which would pass without checking anything if no data error line had
    // been logged.
    EXPECT_TRUE(found);
}

TEST_F(WebFixture, ALoginQueuedWhileARequestIsInFlightIsStillSent) {
    ASSERT_TRUE(Login());
    peer.ScheduleFault(WebFault::Stall, "ToS_REFRESH");
    StallsEndSoon();
    web->SendRefreshData(nullptr);
    // Waits until the peer has the request, so that SendAuth meets a command really in flight and
    // not one still waiting in the queue.
    ASSERT_TRUE(RunUntil([&] { return peer.Requests("ToS_REFRESH").size() == 1; }));
    bool authed = false;
    web->SendAuth([&] { authed = true; }, nullptr);  // empties the queue under the request in flight
    ASSERT_TRUE(RunUntil([&] { return authed; }));
    // One from Login and one from the SendAuth above.
    EXPECT_EQ(peer.Requests("ToS_AUTH").size(), 2u);
    // Emptying the queue does not silence the stalled refresh: it still reports its timeout, once,
    // and the new login adds no error.
    EXPECT_EQ(Codes(), std::vector<int>{ErrCode::REQUEST_TIMEOUT});
}

TEST_F(WebFixture, RefreshDimsAtOnceAndTheStartUpDataOnlyAfterTheOverlaysWait) {
    ASSERT_TRUE(Login());
    UISystemLoading* overlay = UISystemLoading::instance;
    ASSERT_TRUE(overlay);
    web->SendInit(nullptr, nullptr);
    EXPECT_TRUE(overlay->gameObject().activeSelf());  // input blocked at once
    // The overlay has two layers: its own object blocks input, while objLoading is the visible
    // part. Start-up data switches on only the first at once; the refresh below must show
    // objLoading directly, before a frame has run.
    EXPECT_FALSE(overlay->objLoading->activeSelf());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    web->SendRefreshData(nullptr);
    EXPECT_TRUE(overlay->objLoading->activeSelf());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(overlay->gameObject().activeSelf());
}

}  // namespace
}  // namespace Brindle::WebTesting
