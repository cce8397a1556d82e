/*
 * Drives the settings popup by simulated taps and checks three sides of the outcome: what the
 * popup shows, what reached the web peer, and what the store, the credentials and the account
 * layer hold afterwards. A test puts stored values and canned replies in place, opens the popup
 * from the menu, taps, then runs the engine until the request has gone out and its answer is
 * applied. The order matters: a reply has to be set before the tap that asks for it, and the
 * language before the popup opens. Store, peer and accounts are shared through the fixture, so
 * requests are counted from the start of a test.
 */
#include "ProgressFixture.h"
#include "app/services/UISystemWebView.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "app/services/OrvaneManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/AccountServices.h"
#include "progression/UISetting.h"
#include "support/FakeServices.h"
#include "ui/UISystemNotice.h"

namespace Brindle::ProgressTesting {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Opens the popup and keeps it at hand for the tests. TapDialogOk is named again under public
// because DeleteAccount, a free function, calls it through a reference to this class.
class SettingTest : public ProgressFixture {
public:
    using ProgressFixture::TapDialogOk;
    // Null until Open() has run; the popup belongs to the engine's scene, not to the test.
    UISetting* popup = nullptr;

    // An ASSERT that fails in here leaves only Open(), so the calling test runs on with whatever
    // popup holds.
    void Open() {
        OpenFromMenu(&UIMenu::btnSetting);
        popup = UISetting::instance;
        ASSERT_TRUE(popup && popup->gameObject().activeSelf());
        Settle();
    }
    // Sets the server's answer, which need not match what the tap asks for. Call it before the
    // tap; the flags travel as 1 and 0.
    void ReplyPush(bool push, bool night) {
        ToC_CHANGE_PROFILE reply;
        reply.pushOnOff = push ? 1 : 0;
        reply.nightPushOnOff = night ? 1 : 0;
        peer.SetReply("ToS_CHANGE_PROFILE", reply);
    }
    // Asks for the state in the hierarchy, so a button that is active itself but sits under a
    // hidden row counts as hidden. A null component counts as hidden too.
    bool Shown(const Platform::Component* c) const { return c && c->gameObject().activeInHierarchy(); }
};

TEST_F(SettingTest, VolumesShowAsWholePercentagesHalvesToEven) {
    struct Case {
        float volume;
        const char* text;
    };
    // 0.125 gives 12.5 and goes down to the even 12; 0.375 gives 37.5 and goes up to the even 38.
    // Both fractions are exact in binary, so these are true ties; 0.334 is plain rounding, 33.4 to
    // 33.
    for (const Case& c : {Case{0.125f, "12%"}, Case{0.375f, "38%"}, Case{0.5f, "50%"}, Case{0, "0%"}, Case{1, "100%"},
                          Case{0.334f, "33%"}})
        EXPECT_EQ(UISetting::VolumeText(c.volume), c.text) << c.volume;

    // The stored and the live volume are set alike, so the text has one possible source value
    // whichever of them the popup reads.
    PlatformBridge::SetFloat("volume_bgm", 0.125f);
    AudioManager::instance->volume_bgm = 0.125f;
    Open();
    EXPECT_EQ(popup->textMusicValue->text, "12%");
    // A tap at the middle of the track sets half the volume; the music's volume is stored.
    Tap(popup->sliderMusic.get());
    EXPECT_FLOAT_EQ(AudioManager::instance->volume_bgm, 0.5f);
    EXPECT_FLOAT_EQ(PlatformBridge::GetFloat("volume_bgm", 0), 0.5f);
    EXPECT_EQ(popup->textMusicValue->text, "50%");
    Tap(popup->sliderSound.get());
    EXPECT_FLOAT_EQ(AudioManager::instance->volume_sound, 0.5f);
}

TEST_F(SettingTest, OpeningShowsTheAccountVersionAndTheRowsOfTheLanguage) {
    struct Case {
        int language;
        int review;
        bool night;
        bool support;
    };
    const std::string id = UserId();
    bool first = true;
    // Two passes cover both states of the rows: English with review type 0 shows support but no
    // night consent, Korean with review type 1 the reverse.
    for (const Case& c : {Case{GameOptions::LANGUAGE_ENGLISH, 0, false, true}, Case{GameOptions::LANGUAGE_KOREAN, 1, true, false}}) {
        SCOPED_TRACE(c.language);
        PlatformBridge::SetInt(UISetting::LANGUAGE_KEY, c.language);
        web->reviewType = c.review;
        // The social login rides on the review type, so the first pass sees the login button with
        // its reward text and the second the logout button.
        accounts.facebook = c.review == 1;
        Open();
        EXPECT_EQ(popup->objKrNightPush->activeSelf(), c.night);
        EXPECT_EQ(Shown(popup->btnSupport.get()), c.support);
        EXPECT_EQ(Shown(popup->btnLogoutFaceBook.get()), accounts.facebook);
        EXPECT_EQ(Shown(popup->btnLoginFaceBook.get()), !accounts.facebook);
        EXPECT_EQ(Shown(popup->textReward.get()), !accounts.facebook);
        // Pointers to the references are listed, so the loop reads them in place and needs no
        // common owner.
        for (const auto* hidden : {&popup->btnLoginApple, &popup->btnLogoutApple, &popup->btnLoginGameCenter,
                                   &popup->btnLogoutGameCenter, &popup->btnAuto, &popup->btnTutorial_1})
            EXPECT_FALSE(Shown(hidden->get()));
        // Set when the popup is first made.
        EXPECT_EQ(popup->textID->text, id);
        EXPECT_EQ(popup->textVersion->text, WebServer::GetVersion());
        EXPECT_EQ(popup->dropdown->options.size(), 11u);
        // Row 2 is English, the language of the first pass, so only that pass is compared with it.
        if (first) {
            EXPECT_EQ(popup->dropdown->value(), 2) << "English";
        }
        first = false;
        // Hidden again so that the next pass opens it from the menu and its rows are set afresh
        // for the other language.
        popup->gameObject().SetActive(false);
    }
    web->reviewType = 0;
}

TEST_F(SettingTest, TheConsentIsTheSidePressedAndTheServersAnswerIsShown) {
    // Both consents start as given, so a tap on an off side is a change and a tap on an on side is
    // not.
    GameOptions::SetAllowPush(true);
    GameOptions::SetAllowPushKrNight(true);
    PlatformBridge::SetInt(UISetting::LANGUAGE_KEY, GameOptions::LANGUAGE_KOREAN);
    // The name row labels the columns. {0} is the place of the date: "Push off {0}" is expected
    // below as "Push off 2027.01.01".
    ASSERT_TRUE(TextDataManager::PatchSystemText(R"({"name":["ID","ko"],
        "SYSTEM_NOTICE_REJECT_USERAGREEMENT":["SYSTEM_NOTICE_REJECT_USERAGREEMENT","Push off {0}"],
        "SYSTEM_NOTICE_REJECT_NIGHT_USERAGREEMENT":["SYSTEM_NOTICE_REJECT_NIGHT_USERAGREEMENT","Night off {0}"]})"));
    // 540 is in minutes: nine hours ahead of UTC, the offset of KST.
    engine.wallClock().SetZone(540, "KST");
    Open();
    UILobbyOptionToggle* push = popup->tgPush.get();
    EXPECT_TRUE(push->toggle);

    Tap(push->btnOn.get());
    // A request that must not be sent can only be missed after some frames in which it could have
    // gone out.
    engine.RunFrames(3);
    EXPECT_TRUE(peer.Requests("ToS_CHANGE_PROFILE").empty()) << "on is already the consent";

    ReplyPush(false, true);
    Tap(push->btnOff.get());
    // The notice is looked for straight after the tap, before the request is waited for, so it
    // does not depend on the server's answer.
    ASSERT_TRUE(UISystemNotice::instance);
    EXPECT_NE(UISystemNotice::instance->lblText->text.find("Push off 2027.01.01"), std::string::npos);
    ASSERT_TRUE(WaitFor("ToS_CHANGE_PROFILE"));
    // The wait ends with the request; the extra time lets the answer be applied before the stored
    // consent and the dot are read.
    engine.RunFor(0.2f);
    EXPECT_EQ(Sent("ToS_CHANGE_PROFILE")["pushOnOff"], 0);
    // The request carries both consents, so the night one goes along unchanged as 1 when only the
    // push consent was tapped.
    EXPECT_EQ(Sent("ToS_CHANGE_PROFILE")["nightPushOnOff"], 1);
    EXPECT_FALSE(GameOptions::IsAllowPush());
    EXPECT_FALSE(push->toggle);
    EXPECT_EQ(push->objDot->transform().localPosition().x, push->btnOff->transform().localPosition().x);

    // The night consent: the server's answer is what shows, whatever was asked.
    ReplyPush(false, true);
    Tap(popup->tgPushKrNight->btnOff.get());
    EXPECT_NE(UISystemNotice::instance->lblText->text.find("Night off"), std::string::npos);
    // WaitFor takes a number of requests and Sent an index from zero: the second request is 2 here
    // and 1 below.
    ASSERT_TRUE(WaitFor("ToS_CHANGE_PROFILE", 2));
    engine.RunFor(0.2f);
    // The tap asked for 0 and the server answered 1, so the consent stays on in the options and in
    // the toggle.
    EXPECT_EQ(Sent("ToS_CHANGE_PROFILE", 1)["nightPushOnOff"], 0);
    EXPECT_TRUE(GameOptions::IsAllowPushKrNight());
    EXPECT_TRUE(popup->tgPushKrNight->toggle);
}

TEST_F(SettingTest, ANewLanguageAsksThenRestartsAtTheTitle) {
    bool titleBuilt = false;
    // The title scene is replaced by a builder that only raises the flag, which proves the restart
    // reached it. The flag is captured by reference and has to outlive the scene change.
    engine.RegisterScene(Platform::SceneManager::TITLE, [&](Platform::Engine&) { titleBuilt = true; });
    engine.CreateObject("SceneManager")->AddComponent<Platform::SceneManager>();
    PlatformBridge::SetInt(UISetting::LANGUAGE_KEY, GameOptions::LANGUAGE_ENGLISH);
    Open();
    CustomLabelDropdown* list = popup->dropdown.get();
    EXPECT_EQ(list->captionText->PlainText(), "English") << "the closed list shows the language in use";
    Tap(list);
    ASSERT_TRUE(list->IsExpanded());
    ASSERT_EQ(list->items.size(), 11u);
    // Choosing the language already in use closes the list and asks nothing, as there is nothing
    // to restart for.
    Tap(list->items[static_cast<std::size_t>(GameOptions::GetLanguageOptionIndex())].get());
    EXPECT_FALSE(list->IsExpanded());
    EXPECT_FALSE(DialogShown()) << "the language in use";
    Tap(list);
    ASSERT_TRUE(list->IsExpanded());
    Tap(list->items[0].get());
    EXPECT_FALSE(list->IsExpanded());
    EXPECT_EQ(list->captionText->PlainText(), "한국어");
    ASSERT_TRUE(DialogShown());
    // The choice is only held here while the dialog is open; the stored language is checked after
    // OK.
    EXPECT_EQ(popup->selectLanguageIndex, 0);
    TapDialogOk();
    engine.RunFrames(2);
    EXPECT_EQ(PlatformBridge::GetInt(UISetting::LANGUAGE_KEY, 0), GameOptions::LANGUAGE_KOREAN);
    EXPECT_TRUE(titleBuilt);
}

TEST_F(SettingTest, LinkingAndUnlinkingThePlatforms) {
    // The own entry is of platform 3, while the login tapped first is that of platform 0. That is
    // why no profile change is expected after it.
    accounts.own = ProgressAccounts::OwnEntry{3, "g1", ""};
    accounts.links = {P_LinkPlatform{0, "fb1", "token", 0}, P_LinkPlatform{3, "g1", "NA", 0}};
    ToC_LINK_PLATFORM linked;
    // A status is the platform and its result: {0, 0} is accepted here, {3, 2} further down is
    // refused.
    linked.linkStates = std::vector<P_LinkPlatformStatus>{{0, 0}};
    peer.SetReply("ToS_LINK_PLATFORM", linked);
    Open();
    Tap(popup->btnLoginFaceBook.get());
    ASSERT_TRUE(WaitFor("ToS_LINK_PLATFORM"));
    engine.RunFrames(2);
    // The account layer holds two links, but only the one for the tapped platform is sent.
    EXPECT_EQ(Sent("ToS_LINK_PLATFORM")["linkPlatforms"].size(), 1u);
    EXPECT_TRUE(peer.Requests("ToS_CHANGE_PROFILE").empty()) << "the first own entry is not the social login's";
    EXPECT_TRUE(Shown(popup->btnLogoutFaceBook.get()));
    EXPECT_FALSE(Shown(popup->textReward.get()));

    // Refused: the message, signed out here, and the connect value 1 stays.
    ToC_LINK_PLATFORM refused;
    refused.linkStates = std::vector<P_LinkPlatformStatus>{{3, 2}};
    peer.SetReply("ToS_LINK_PLATFORM", refused);
    Tap(popup->btnLoginGooglePlayGame.get());
    ASSERT_TRUE(WaitFor("ToS_LINK_PLATFORM", 2));
    engine.RunFrames(2);
    EXPECT_EQ(Sent("ToS_LINK_PLATFORM", 1)["linkPlatforms"][0]["platformType"], 3);
    EXPECT_NE(DialogText().find(Text("POPUP_OPTION_PLATFORM_LINK_FAILED")), std::string::npos);
    EXPECT_EQ(accounts.calls.back(), "GpgsAndGameCenterLogout");
    EXPECT_EQ(GameOptions::GetPlatformConnectType(3), 1);
    EXPECT_TRUE(Shown(popup->btnLoginGooglePlayGame.get()));
    CloseDialog();

    struct Case {
        int platform;
        // A pointer to member, so the table names a button without needing the popup, and the loop
        // applies it with ->*.
        Platform::Ref<Platform::Button> UISetting::*button;
        int stored;
    };
    // The refused link signed the games service out. Setting the flag and refreshing brings its
    // logout button back without another link request.
    accounts.gpgs = true;
    popup->RefreshPlatform();
    peer.SetReply("ToS_LOGOUT_PLATFORM", ToC_LOGOUT_PLATFORM{});
    // Counts over both passes, because the peer keeps the earlier request: n is the number to wait
    // for, n - 1 the index to read.
    std::size_t n = 0;
    // The last value is the connect type left after logging out: platform 0 falls to -1, platform
    // 3 keeps 1.
    for (const Case& c : {Case{0, &UISetting::btnLogoutFaceBook, -1}, Case{3, &UISetting::btnLogoutGooglePlayGame, 1}}) {
        SCOPED_TRACE(c.platform);
        Settle();
        Tap((popup->*c.button).get());
        ASSERT_TRUE(WaitFor("ToS_LOGOUT_PLATFORM", ++n));
        engine.Frame();
        EXPECT_EQ(Sent("ToS_LOGOUT_PLATFORM", n - 1)["platformType"], c.platform);
        EXPECT_EQ(GameOptions::GetPlatformConnectType(c.platform), c.stored);
        EXPECT_FALSE(Shown((popup->*c.button).get()));
    }
    EXPECT_FALSE(accounts.facebook || accounts.gpgs);
}

TEST_F(SettingTest, TheCopyPrivacyAndSupportButtons) {
    web->qnaURL = "https://support.example/";
    Open();
    Tap(popup->btnCopy.get());
    ASSERT_EQ(accounts.copied.size(), 1u);
    EXPECT_EQ(accounts.copied[0].first, UserId());
    EXPECT_NE(accounts.copied[0].second.find(Text("POPUP_OPTION_PASTE_USERID")), std::string::npos);
    // The pages open in the web view, the platform's own here replaced by one that records them.
    Testing::RecordedWebViews views;
    views.Install();
    for (Platform::Button* button : {popup->btnPrivacy.get(), popup->btnSupport.get()}) {
        Tap(button);
        ASSERT_TRUE(RunUntil([] { return UISystemWebView::instance && UISystemWebView::instance->gameObject().activeSelf(); }));
        engine.Frame();
        // The view has to be gone before the next tap, or the wait above would be met at once by
        // the page still open.
        UISystemWebView::instance->Close();
        engine.RunFor(0.3f);
    }
    EXPECT_THAT(views.loaded, ElementsAre("https://example.com/privacy", "https://support.example/"));
}

// Deletes the account through the popup and checks what is left before and after the final OK.
void DeleteAccount(SettingTest& t, bool withLanguage) {
    // Read before the deletion, since the stored id is what gets wiped; the request is compared
    // with it.
    const std::string account = t.UserId();
    ASSERT_FALSE(account.empty());
    // Without a password stored beforehand, finding it empty later would prove nothing.
    ASSERT_TRUE(t.engine.memoryCredentials().Load(WebServer::kUserPwKey));
    // Both branches force the key's state, so the result does not hang on what the start-up
    // stored.
    if (withLanguage) PlatformBridge::SetInt(UISetting::LANGUAGE_KEY, GameOptions::LANGUAGE_ENGLISH);
    else PlatformBridge::Delete(UISetting::LANGUAGE_KEY);
    // A key besides the login's own, to show that the wipe takes the whole store.
    PlatformBridge::SetString("NORMAL_MAIL_ID_LIST", "1,");
    t.accounts.facebook = t.accounts.gpgs = true;
    t.Open();
    t.Tap(t.popup->btnLeave.get());
    ASSERT_TRUE(t.DialogShown());
    t.TapDialogOk();
    // Waits for the wipe and not for the request, because the store is cleared some time after the
    // request has left.
    ASSERT_TRUE(t.RunUntil([&] { return !t.engine.store().HasKey(WebServer::kUserIdKey); }));
    // Before the player answers, nothing of the account is left, the language as it was.
    EXPECT_EQ(t.Sent("ToS_DELETE_ACCOUNT")["userId"], account);
    if (withLanguage) {
        EXPECT_THAT(t.engine.store().Keys(), ElementsAre(UISetting::LANGUAGE_KEY));
        EXPECT_EQ(t.engine.store().GetInt(UISetting::LANGUAGE_KEY, 0), GameOptions::LANGUAGE_ENGLISH);
    } else {
        EXPECT_TRUE(t.engine.store().Keys().empty()) << "no language made up";
    }
    // An entry removed and an entry left empty both pass.
    EXPECT_EQ(t.engine.memoryCredentials().Load(WebServer::kUserPwKey).value_or(""), "");
    EXPECT_THAT(t.accounts.calls, UnorderedElementsAre("FacebookLogout", "GpgsAndGameCenterLogout"));
    EXPECT_NE(t.DialogText().find("Your account was deleted"), std::string::npos);
    EXPECT_FALSE(t.engine.quitRequested());
    t.TapDialogOk();
    // The language outlives the wipe only until this OK: with it gone the store is empty, and the
    // quit follows.
    EXPECT_TRUE(t.engine.store().Keys().empty());
    EXPECT_TRUE(t.engine.quitRequested());
}

TEST_F(SettingTest, DeletionWipesTheSettingsBeforeTheAnswerAndKeepsTheLanguage) { DeleteAccount(*this, true); }
TEST_F(SettingTest, DeletionWithoutAStoredLanguageWritesNoneBack) { DeleteAccount(*this, false); }

TEST_F(SettingTest, AFailedDeletionWipesNothing) {
    PlatformBridge::SetInt(UISetting::LANGUAGE_KEY, GameOptions::LANGUAGE_KOREAN);
    peer.ScheduleFault(Testing::WebFault::Status500, "ToS_DELETE_ACCOUNT");
    Open();
    // Taken after opening, so that keys written by the opening itself do not show up as a
    // difference.
    const auto keys = engine.store().Keys();
    Tap(popup->btnLeave.get());
    TapDialogOk();
    ASSERT_TRUE(WaitFor("ToS_DELETE_ACCOUNT"));
    // Gives the failed answer time to be handled; a wrong wipe or quit would show within these
    // frames.
    engine.RunFrames(3);
    EXPECT_EQ(engine.store().Keys(), keys);
    EXPECT_TRUE(engine.memoryCredentials().Load(WebServer::kUserPwKey));
    EXPECT_FALSE(engine.quitRequested());
}

}  // namespace
}  // namespace Brindle::ProgressTesting

namespace Brindle::ProgressTesting {
namespace {

// The games service as the platform would answer: signed in as one user.
class SignedInGames : public Platform::GamesService {
public:
    int signOuts = 0;
    void Activate(bool) override { active_ = true; }
    // Answers inside the call, with no frame in between, and always as the same user; "g-1" is the
    // id expected in the link request.
    void Authenticate(Done done) override { done(true, LocalUser{"Gamer", "g-1", {}}); }
    void SignOut() override { ++signOuts; }
};

TEST_F(SettingTest, TheGamesServiceLinksThroughTheAccountLayer) {
    SignedInGames games;
    games.Install();
    accounts.Uninstall();  // the client's own account layer
    // The fake service is installed before the manager starts its sign-in, and a frame runs before
    // the manager's instance is used.
    engine.CreateObject("OrvaneManager")->AddComponent<OrvaneManager>();
    engine.Frame();
    OrvaneManager::instance->InitGpgsOrGameCenter();
    ToC_LINK_PLATFORM linked;
    linked.linkStates = std::vector<P_LinkPlatformStatus>{{3, 0}};
    peer.SetReply("ToS_LINK_PLATFORM", linked);
    Open();
    ASSERT_TRUE(Shown(popup->btnLoginGooglePlayGame.get()));
    Tap(popup->btnLoginGooglePlayGame.get());
    ASSERT_TRUE(WaitFor("ToS_LINK_PLATFORM"));
    engine.Frame();
    const auto links = Sent("ToS_LINK_PLATFORM")["linkPlatforms"];
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]["platformType"], 3);
    EXPECT_EQ(links[0]["platformUserId"], "g-1");
    // The games service supplies no token here, so a fixed placeholder goes in its place.
    EXPECT_EQ(links[0]["platformAccessToken"], OrvaneManager::kLinkTokenPlaceholder);
    EXPECT_TRUE(Shown(popup->btnLogoutGooglePlayGame.get()));

    peer.SetReply("ToS_LOGOUT_PLATFORM", ToC_LOGOUT_PLATFORM{});
    Settle();
    Tap(popup->btnLogoutGooglePlayGame.get());
    ASSERT_TRUE(WaitFor("ToS_LOGOUT_PLATFORM"));
    engine.Frame();
    EXPECT_EQ(games.signOuts, 1);
    EXPECT_FALSE(OrvaneManager::instance->IsGpgsLogin());
    EXPECT_EQ(GameOptions::GetPlatformConnectType(3), 1) << "no automatic sign-in at the next start";
    EXPECT_TRUE(Shown(popup->btnLoginGooglePlayGame.get()));
}

}  // namespace
}  // namespace Brindle::ProgressTesting
