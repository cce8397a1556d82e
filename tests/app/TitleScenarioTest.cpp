// The title's login against the loopback stand-ins when things do not go straight: a returning
// player, failures of each step with the dialog that retries or restarts, the server's refusals of
// every kind, the server's popups, a late reply racing the time-out, the back key in every state, and
// the account services that are not there.
#include "StartUpFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <future>
#include <thread>

#include "app/services/UISystemWebView.h"
#include "net/web/WebServerConnector.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/io/OutsideWork.h"
#include "platform/services/Device.h"
#include "platform/services/DeviceServices.h"

namespace Brindle::StartUpTesting {
namespace {

using ::testing::ElementsAreArray;
using Testing::WebFault;

P_Popup Refusal(std::string type, std::string text, std::string link = "", std::string button = "OK,") {
    return P_Popup{std::move(type), "", "", std::move(text), std::move(button), std::move(link), "", {}};
}

int Opened(const std::string& address) {
    const auto& opened = Platform::DeviceInfo::Get().openedAddresses();
    return static_cast<int>(std::count(opened.begin(), opened.end(), address));
}

// A returning player: the stored account logs in without the consent screen or a button; the state
// label stays empty at the login step, and the gauge runs 12 to 20 s from the web login on.
TEST_F(StartUpFixture, AStoredAccountLogsInWithoutConsentOrButtons) {
    StartTitle();
    AcceptTermsAndStart();
    ASSERT_TRUE(RunUntil([] { return InLobby(); }));
    const std::string id = PlatformBridge::GetString(WebServer::kUserIdKey, "");
    states.clear();

    Restart();  // the next start of the application's flow
    bool consentSeen = false, buttonSeen = false;
    float gaugeSeconds = 0;
    ASSERT_TRUE(RunUntil([&] {
        consentSeen |= ConsentOpen();
        if (Title* t = TheTitle()) {
            buttonSeen |= Shown(t->btnStart.get()) || Shown(t->btnFacebook.get());
            if (t->curLoginState == LS::CheckSystemPopup) gaugeSeconds = t->picoTimer.GetTotalSec();
        }
        return InLobby();
    }));
    const std::vector<ShownState> expected = {
        {LS::ShowSplash, ""},
        {LS::Init, "TEXT_DEVICE_INIT"},
        {LS::InitNotification, "TEXT_DEVICE_PUSH_INIT"},
        {LS::InitFireBase, "TEXT_DEVICE_FACEBOOK_INIT"},
        {LS::UserAgreement, "TEXT_DEVICE_FACEBOOK_INIT"},
        {LS::InitFacebook, "TEXT_DEVICE_PAYMENT_INIT"},
        {LS::LoginReady, ""},
        {LS::InitPlayGameORGameCenter, "TEXT_WEBSERVER_AUTH"},
        {LS::WebServerAuth, "TEXT_WEBSERVER_AUTH"},
        {LS::CheckSystemPopup, "TEXT_WEBSERVER_INIT"},
        {LS::WebServerInit, "TEXT_WEBSERVER_SYSTEMPOPUP"},
        {LS::TablePatch, "TEXT_WEBSERVER_INIT"},
        {LS::InitPayment, "TEXT_WEBSERVER_PATCH"},
    };
    EXPECT_THAT(states, ElementsAreArray(expected));
    EXPECT_FALSE(consentSeen);
    EXPECT_FALSE(buttonSeen);
    EXPECT_GE(gaugeSeconds, 12.0f);
    EXPECT_LE(gaugeSeconds, 20.0f);

    const auto auths = peer.Requests("ToS_AUTH");
    ASSERT_EQ(auths.size(), 2u);
    const auto second = WebJson::Parse<ToS_AUTH>(auths[1].body);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->userId, id);
    EXPECT_EQ(second->password, peer.Account(id)->password);
    EXPECT_EQ(WebServer::instance->isFirstUser, 0);
    // The lobby came from the new start-up data, again without a refresh.
    EXPECT_TRUE(peer.Requests("ToS_REFRESH").empty());
}

// A failed start-up data request shows its text; OK sends it again without a new web login.
TEST_F(StartUpFixture, AFailedStartUpDataRequestIsSentAgainOnOk) {
    peer.ScheduleFault(WebFault::Status500, "ToS_INIT");
    StartTitle();
    AcceptTermsAndStart();
    ASSERT_TRUE(RunUntil([] { return DialogOpen(); }));
    EXPECT_EQ(DialogText(), TextDataManager::GetSystemText("TEXT_WEBSERVER_FAILED_DEFAULT", false));
    EXPECT_EQ(TheTitle()->curLoginState, LS::WebServerInit);
    TapDialog();
    ASSERT_TRUE(RunUntil([] { return InLobby(); }));
    EXPECT_EQ(peer.Requests("ToS_AUTH").size(), 1u);
    EXPECT_EQ(peer.Requests("ToS_INIT").size(), 2u);
    EXPECT_EQ(titleRuns, 1);
}

// A table download that fails names its stage; OK starts the title again, which then gets through.
TEST_F(StartUpFixture, AFailedTableDownloadRestartsTheTitleOnOk) {
    const auto assets = std::filesystem::temp_directory_path() / ("brindle-assets-" + std::to_string(::getpid()));
    std::filesystem::remove_all(assets);
    std::filesystem::copy(Platform::Resources::DefaultRoot(), assets, std::filesystem::copy_options::recursive);
    const auto skills = assets / "Data" / "data_skill_client.txt", kept = assets / "kept_skill_client.txt";
    std::filesystem::rename(skills, kept);
    Testing::WebPeer::Options options;
    options.assets = assets;
    Testing::WebPeer tables(options);
    tables.Start();
    OrvaneProjectSettings::SetStartServerURL_Real(tables.StartUrl());

    StartTitle();
    AcceptTermsAndStart();
    ASSERT_TRUE(RunUntil([] { return DialogOpen(); }));
    const std::string failed = DialogText();
    EXPECT_EQ(failed.rfind("The game data could not be downloaded.", 0), 0u) << failed;
    EXPECT_NE(failed.find("Code("), std::string::npos) << failed;
    EXPECT_EQ(TheTitle()->curLoginState, LS::TablePatch);

    std::filesystem::rename(kept, skills);
    TapDialog();
    ASSERT_TRUE(RunUntil([] { return InLobby(); }));
    EXPECT_EQ(titleRuns, 2);
    EXPECT_EQ(tables.Requests("ToS_AUTH").size(), 2u);
    tables.Stop();
    std::filesystem::remove_all(assets);
}

// Each refusal of the web login: the dialog it brings and what its buttons do. "restart": the title
// starts over (and then logs in); "opened": the address opens and the dialog stays.
TEST_F(StartUpFixture, EachRefusalOfTheWebLoginEndsInADialogThatRestartsOrOpensItsAddress) {
    const std::string store = "https://example.com/store", support = "https://example.com/support";
    struct Case {
        const char* name;
        P_Popup popup;
        bool tapOk;           // OK, or the second (cancel) button
        bool restarts;        // the title starts again
        std::string opened;   // an address the tap opens
        std::string text;     // the dialog's text
    };
    const Case cases[] = {
        {"update with a store link", Refusal("SPC#LOWVERSION", "Please update", store), true, false, store, "Please update"},
        {"update without a link", Refusal("SPC#LOWVERSION", "Please update"), true, true, "", "Please update"},
        {"maintenance with a link", Refusal("SPC#MAINTENANCE", "Back soon", store), true, false, store, "Back soon"},
        {"maintenance without a link", Refusal("SPC#MAINTENANCE", "Back soon"), true, true, "", "Back soon"},
        {"blocked: the support page", Refusal("SPC#BLOCKED", "TEXT_ACCOUNT_BLOCKED", support), true, true, support,
         "This account has been suspended."},
        {"blocked: close", Refusal("SPC#BLOCKED", "TEXT_ACCOUNT_BLOCKED", support), false, true, "",
         "This account has been suspended."},
        {"restore", Refusal("SPC#RESTORE", "Your account is being deleted"), true, true, "", "Your account is being deleted"},
        {"another special type", Refusal("SPC#NOTICE", "A notice"), true, true, "", "A notice"},
        {"a plain refusal", Refusal("ERROR", "Login refused"), true, true, "", "Login refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        titleRuns = 0;
        peer.ScheduleFault(WebFault::ServerErrorPopup, "ToS_AUTH", 1, c.popup);
        const int openedBefore = c.opened.empty() ? 0 : Opened(c.opened);
        StartAgain();
        ASSERT_TRUE(RunUntil([] { return DialogOpen(); }));
        EXPECT_EQ(DialogText(), c.text);
        EXPECT_EQ(TheTitle()->curLoginState, LS::WebServerAuth);
        if (c.popup.type == "SPC#BLOCKED") {
            EXPECT_TRUE(Shown(Dialog()->btnCancel.get()));
            EXPECT_EQ(TheTitle()->qnaURL, support);
            EXPECT_EQ(Dialog()->lblOK->PlainText(), "Support");
            EXPECT_EQ(Dialog()->lblCancel->PlainText(), "Close");
        }
        const int runsBefore = titleRuns;
        TapDialog(c.tapOk);
        if (!c.opened.empty()) {
            EXPECT_EQ(Opened(c.opened), openedBefore + 1);
        }
        if (c.opened == support) {
            // The page's screen stays until it is closed; closing it starts the title again.
            UISystemWebView* page = UISystemWebView::instance;
            ASSERT_NE(page, nullptr);
            engine.RunFor(0.5f);
            EXPECT_EQ(titleRuns, runsBefore);
            ASSERT_TRUE(Shown(page->btnClose.get()));
            Tap(page->btnClose.get());
        }
        if (c.restarts) {
            EXPECT_TRUE(RunUntil([&] { return titleRuns > runsBefore; })) << "the title should start again";
        } else {
            engine.RunFor(0.5f);
            EXPECT_TRUE(DialogOpen()) << "the dialog stays";
            EXPECT_EQ(titleRuns, runsBefore);
        }
    }
}

// The server's popups with a restart: a login notice whose OK restarts, and a refusal of the
// start-up data that stops the web client until the title starts again.
TEST_F(StartUpFixture, AServerPopupWithRestartStartsTheTitleAgainAndTheLoginThenGoesThrough) {
    struct Case {
        const char* name;
        std::function<void(Testing::WebPeer&)> arrange, clear;
        LS at;  // the state the popup shows in
    };
    const Case cases[] = {
        {"a login notice",
         [](Testing::WebPeer& p) { p.SetLoginPopups({Refusal("NOTICE", "Restart please", "", "OK,RESTART")}); },
         [](Testing::WebPeer& p) { p.SetLoginPopups({}); }, LS::CheckSystemPopup},
        {"a refused start-up data request",
         [](Testing::WebPeer& p) { p.ScheduleFault(WebFault::ServerErrorPopup, "ToS_INIT"); },
         [](Testing::WebPeer&) {}, LS::WebServerInit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(peer);
        titleRuns = 0;
        StartAgain();
        ASSERT_TRUE(RunUntil([] { return DialogOpen(); }));
        EXPECT_EQ(TheTitle()->curLoginState, c.at);
        // A restart dialog cannot be closed with the back key: the stack is empty under it.
        EXPECT_TRUE(Platform::AndroidBackKey::instance->list.empty() ||
                    Platform::AndroidBackKey::instance->list.back().obj.get() != &TheTitle()->gameObject());
        c.clear(peer);
        TapDialog();
        ASSERT_TRUE(RunUntil([] { return InLobby(); }));
        EXPECT_EQ(titleRuns, 2);
        EXPECT_FALSE(WebServer::instance->IsWebServerError());
    }
}

// A web login that never reaches the server: the network dialog, whose OK starts the title again.
TEST_F(StartUpFixture, AnUnreachableServerShowsTheNetworkDialogAndOkRestarts) {
    peer.SetRefusing(true);
    StartTitle();
    AcceptTermsAndStart();
    ASSERT_TRUE(RunUntil([] { return DialogOpen(); }));
    EXPECT_EQ(DialogText(), TextDataManager::GetSystemText("SYSTEM_NETWORK_DISCONNECTED", false));
    peer.SetRefusing(false);
    TapDialog();
    ASSERT_TRUE(RunUntil([] { return StartShown(); }));  // no account yet: the choice again
    Tap(TheTitle()->btnStart.get());
    ASSERT_TRUE(RunUntil([] { return InLobby(); }));
    EXPECT_EQ(titleRuns, 2);
}

// The start-up data's time-out and its late answer: the error runs once, the completion never does
// for that send; OK sends it again and only that send moves the login on.
TEST_F(StartUpFixture, ATimedOutStartUpDataRequestEndsInExactlyOneDialogAndIsSentAgain) {
    peer.ScheduleFault(WebFault::Stall, "ToS_INIT");
    StartTitle();
    WebServerConnector::instance->requestTimeoutSeconds = 0.5;
    AcceptTermsAndStart();
    ASSERT_TRUE(RunUntil([] { return DialogOpen(); }));
    EXPECT_EQ(DialogText(), TextDataManager::GetSystemText("TEXT_WEBSERVER_FAILED_TIMEOUT", false));
    peer.ReleaseStalls();  // the late answer
    const std::size_t dialogs = Platform::Log::Count("UISystemPopup : Open <");
    engine.RunFor(1);
    EXPECT_EQ(Platform::Log::Count("UISystemPopup : Open <"), dialogs);
    EXPECT_FALSE(Reached(LS::TablePatch));
    TapDialog();
    int tablePatchEntries = 0;
    ASSERT_TRUE(RunUntil([&] { return InLobby(); }));
    for (const auto& s : states) tablePatchEntries += s.state == LS::TablePatch;
    EXPECT_EQ(tablePatchEntries, 1);
    EXPECT_EQ(peer.Requests("ToS_INIT").size(), 2u);
}

// After the start-up data: a first login's own Facebook entry changes the profile, then the own
// accounts the server does not list yet are linked; a failed link shows its text and OK sends the
// start-up data again; a link the server reports as taken elsewhere signs out of that platform.
TEST_F(StartUpFixture, TheStartUpDataChangesTheFirstProfileAndLinksTheOwnAccountsTheServerLacks) {
    peer.ScheduleFault(WebFault::Status500, "ToS_LINK_PLATFORM");
    ToC_LINK_PLATFORM linked;
    linked.linkStates = std::vector<P_LinkPlatformStatus>{{3, 1}, {0, 0}};
    peer.SetReply("ToS_LINK_PLATFORM", linked);
    GameData::linkPlatformDatas = std::vector<int>{5};  // Apple is linked already
    GameOptions::SetPlatformConnectType(3, 1);

    StartTitle();
    ASSERT_TRUE(RunUntil([] { return ConsentOpen(); }));
    OrvaneManager* accounts = OrvaneManager::instance;
    ASSERT_NE(accounts, nullptr);
    accounts->FriendAdd({0, true, "Nori", "fb-1", nullptr, "https://graph.example/fb-1/picture"});
    accounts->FriendAdd({3, true, "Player", "g-1", nullptr, ""});
    accounts->FriendAdd({5, true, "Apple", "a-1", nullptr, ""});
    accounts->FriendAdd({0, false, "Friend", "fb-2", nullptr, "https://graph.example/fb-2/picture"});
    Tap(TheTitle()->uiPopupUserAgreement->btnOk.get());
    Tap(TheTitle()->uiPopupUserAgreement->btnOk.get());
    ASSERT_TRUE(RunUntil([] { return StartShown(); }));
    Tap(TheTitle()->btnStart.get());

    ASSERT_TRUE(RunUntil([] { return DialogOpen(); }));
    EXPECT_EQ(DialogText(), TextDataManager::GetSystemText("TEXT_WEBSERVER_FAILED_DEFAULT", false));
    EXPECT_EQ(TheTitle()->curLoginState, LS::WebServerInit);
    TapDialog();
    ASSERT_TRUE(RunUntil([] { return InLobby(); }));

    // Each try of the start-up data changed the profile, then linked.
    std::vector<std::string> order;
    for (const auto& r : peer.Requests())
        if (r.cmd == "ToS_INIT" || r.cmd == "ToS_CHANGE_PROFILE" || r.cmd == "ToS_LINK_PLATFORM") order.push_back(r.cmd);
    EXPECT_EQ(order, (std::vector<std::string>{"ToS_INIT", "ToS_CHANGE_PROFILE", "ToS_LINK_PLATFORM", "ToS_INIT",
                                               "ToS_CHANGE_PROFILE", "ToS_LINK_PLATFORM"}));
    const auto profile = WebJson::Parse<ToS_CHANGE_PROFILE>(peer.Requests("ToS_CHANGE_PROFILE").back().body);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->nickname, "Nori");
    EXPECT_EQ(profile->userpic, "https://graph.example/fb-1/picture");
    const auto link = WebJson::Parse<ToS_LINK_PLATFORM>(peer.Requests("ToS_LINK_PLATFORM").back().body);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->linkPlatforms, (std::vector<P_LinkPlatform>{{0, "fb-1", "", 0}, {3, "g-1", "NA", 0}}));
    // The games-service account went with its sign-out; its connect type is cleared.
    EXPECT_EQ(accounts->GetMyPlatformData(3), nullptr);
    EXPECT_NE(accounts->GetMyPlatformData(0), nullptr);
    EXPECT_EQ(GameOptions::GetPlatformConnectType(3), -1);
}

// The back key asks whether to quit in every state of the title, also before the login step and
// while a request is in flight (when the loading overlay takes the touches, the back key still
// closes the question). OK quits.
TEST_F(StartUpFixture, TheBackKeyOffersToQuitInEveryStateOfTheTitle) {
    peer.ScheduleFault(WebFault::Stall, "ToS_INIT");
    StartTitle();
    struct Moment {
        const char* name;
        std::function<bool()> reached;
        bool quit;  // OK on the question (else the back key closes it)
    };
    const Moment moments[] = {
        {"the intro", [] { return TheTitle() && TheTitle()->curLoginState == LS::None; }, false},
        {"the consent step", [] { return ConsentOpen(); }, false},
        {"the login buttons", [] { return StartShown(); }, true},
        {"the start-up data in flight", [] { return TheTitle() && TheTitle()->curLoginState == LS::WebServerInit; }, false},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(RunUntil(m.reached));
        engine.PressBack();
        engine.Frame();
        ASSERT_TRUE(DialogOpen());
        EXPECT_EQ(DialogText(), TextDataManager::GetSystemText("TEXT_QUIT_APPLICATION", false));
        if (m.quit) {
            TapDialog(true);
            EXPECT_TRUE(Platform::DeviceInfo::Get().quitRequested());
        } else {
            engine.RunFor(0.4f);
            engine.PressBack();
            engine.RunFor(0.5f);
            EXPECT_FALSE(DialogOpen());
        }
        if (ConsentOpen()) {
            Tap(TheTitle()->uiPopupUserAgreement->btnOk.get());
            Tap(TheTitle()->uiPopupUserAgreement->btnOk.get());
        } else if (StartShown()) {
            Tap(TheTitle()->btnStart.get());
        }
    }
    peer.ReleaseStalls();
}

// Facebook is not there on this desktop: its button says so, the login fails, and the choice is
// offered again.
TEST_F(StartUpFixture, AFacebookLoginThatIsNotAvailableBringsTheButtonsBack) {
    StartTitle();
    AcceptTermsAndStart();  // leaves the first run; the next start shows the buttons again
    ASSERT_TRUE(RunUntil([] { return LobbySettled(); }));
    PlatformBridge::SetString(WebServer::kUserIdKey, "-1");
    Restart();
    ASSERT_TRUE(RunUntil([] { return StartShown(); }));
    Platform::Log::Clear();
    Tap(TheTitle()->btnFacebook.get());
    EXPECT_TRUE(Platform::Log::Contains("FacebookLogin : not available on this device"));
    EXPECT_TRUE(Platform::Log::Contains("UISystemPopup : the service is not available on this device"))
        << "the player is told, not only the log";
    EXPECT_TRUE(Shown(TheTitle()->btnFacebook.get()));
    EXPECT_TRUE(Shown(TheTitle()->btnStart.get()));
    EXPECT_TRUE(Shown(TheTitle()->txtTapToStart.get()));
    engine.RunFor(0.5f);
    EXPECT_EQ(TheTitle()->curLoginState, LS::LoginReady);
    EXPECT_EQ(peer.Requests("ToS_AUTH").size(), 1u);
}

// The push service's start-up check answers on its own thread; whatever it says, the login moves
// on from the main thread's poll, and an answer other than available is logged with its result.
// A push service whose check answers on its own thread once the test lets it.
class SlowPush : public Platform::PushMessaging {
public:
    void CheckDependencies(std::function<void(Platform::PushDependencyStatus)> onDone) override {
        worker = std::thread([this, onDone = std::move(onDone), awaited = Platform::OutsideWork::Token()] {
            answer.get_future().wait();
            onDone(Platform::PushDependencyStatus::UnavailableMissing);
        });
    }
    ~SlowPush() override {
        if (worker.joinable()) worker.join();
    }
    std::promise<void> answer;
    std::thread worker;
};

TEST_F(StartUpFixture, ThePushCheckAnsweringFromAnotherThreadMovesTheLoginOn) {
    SlowPush push;
    push.Install();
    StartTitle();
    engine.RunFor(2);
    EXPECT_FALSE(ConsentOpen()) << "the title waits for the check's answer";
    push.answer.set_value();
    ASSERT_TRUE(RunUntil([] { return ConsentOpen(); }));
    EXPECT_TRUE(Platform::Log::Contains("Could not resolve all push service dependencies: UnavailableMissing"));
    EXPECT_EQ(push.logLevel(), Platform::PushLogLevel::Assert);
    push.Uninstall();
}

}  // namespace
}  // namespace Brindle::StartUpTesting
