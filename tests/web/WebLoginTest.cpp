/*
 * Drives the web facade through login, start-up and refresh against a recording peer, then
 * compares the posted bodies with the settings, credentials and GameData left behind. SendAuth
 * obtains the account, the token and the game address; SendInit posts to that address and fills
 * the player state, and the fixture's Login covers both steps. The facade answers through
 * callbacks, so a test pumps frames with RunUntil before it reads any result. MakeClient replaces
 * the facade but keeps the stores and the peer's request log, which is how a second login shows
 * what was persisted. The version test at the end needs neither facade nor peer, just an installed
 * Resources object.
 */
#include "WebFixture.h"

#include <gmock/gmock.h>

#include "data/PlatformBridge.h"
#include "platform/engine/Resources.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/Device.h"

namespace Brindle::WebTesting {
namespace {

using ::testing::ElementsAre;
using Testing::WebPeerAccount;
using Testing::WebPeerRequest;

// Reads the posted body back into the request type, so tests compare fields instead of JSON text.
// The result is an optional and has to hold a value before a field is read.
std::optional<ToS_AUTH> SentAuth(const WebPeerRequest& r) { return WebJson::Parse<ToS_AUTH>(r.body); }

TEST_F(WebFixture, ANewGuestLogsInAndTheStartUpDataFillsThePlayerState) {
    ASSERT_TRUE(Login());

    // The login went out with no account and came back with one: the id in the settings, the
    // password only in the credential store.
    const auto auth = SentAuth(peer.Requests("ToS_AUTH").at(0));
    ASSERT_TRUE(auth);
    EXPECT_EQ(auth->userId, "");
    EXPECT_EQ(auth->password, "");
    EXPECT_EQ(auth->gameCode, "VX");
    EXPECT_EQ(auth->platform, "G");
    EXPECT_EQ(auth->lang, "en");
    EXPECT_EQ(auth->deviceLang, "English");
    // The peer is asked for its own record under the id the client now reports. The checks that
    // follow therefore compare the two sides of the login with each other and need no fixed id,
    // password or token.
    const auto account = peer.Account(web->userID());
    ASSERT_TRUE(account);
    EXPECT_EQ(PlatformBridge::GetString(WebServer::kUserIdKey, ""), account->userId);
    EXPECT_EQ(engine.memoryCredentials().Load(WebServer::kUserPwKey), account->password);
    EXPECT_FALSE(engine.memoryStore().HasKey(WebServer::kUserPwKey));
    EXPECT_EQ(web->isFirstUser, 1);
    EXPECT_EQ(web->accessToken, account->accessToken);
    EXPECT_EQ(web->gameServerURL, peer.GameUrl());
    EXPECT_EQ(web->GetAssetUrl(), peer.BaseUrl() + "v1/");
    EXPECT_EQ(web->GetCommunityServerAddress(), "127.0.0.1:0");

    // The reply is built a second time for the same account, so the expectations follow the peer's
    // data. This works as long as InitReply gives the same values here as it gave during Login.
    const ToC_INIT sent = peer.InitReply(*account);
    EXPECT_TRUE(web->isLogin);
    EXPECT_EQ(GameData::gold, sent.gold);
    EXPECT_EQ(GameData::trophy, sent.crown);
    EXPECT_EQ(GameData::energy, sent.energy);
    EXPECT_EQ(GameData::myNickname, sent.nickName);
    EXPECT_EQ(GameData::myPhotoURL, "C001_C1");
    ASSERT_TRUE(GameData::myData);
    EXPECT_EQ(GameData::myData->userId, account->id);
    EXPECT_EQ(GameData::myData->country, "KR");
    EXPECT_EQ(GameData::openCharacterList, sent.characterList);
    ASSERT_TRUE(GameData::openCostumeList);
    // A costume id is the character id with "_C1" appended: a list that starts with C001 has to
    // open C001_C1 as its first costume.
    EXPECT_EQ(GameData::openCostumeList->front(), sent.characterList->front() + "_C1");
    EXPECT_EQ(GameData::boosterDic, sent.boosterList);
    EXPECT_TRUE(GameData::feverEffect);
    EXPECT_FALSE(GameData::isGuildKickOut);  // kickOutGuildId -1
    EXPECT_EQ(GameData::dailyMissionDatas, *sent.dailyMissionDatas);
    EXPECT_EQ(GameData::todayBossterDatas, sent.tbDatas);
    EXPECT_EQ(GameData::goldPerEnergy, 10);
    EXPECT_EQ(GameData::energyPriceDataDic.size(), 3u);
    // The products stay in the order the reply listed them.
    std::vector<std::string> products;
    for (const auto& price : GameData::GetGoldPriceDatas()) products.push_back(price.id());
    std::vector<std::string> sentProducts;
    for (const auto& [id, price] : *sent.cashProductDatas) sentProducts.push_back(id);
    EXPECT_EQ(products, sentProducts);
    // Remaining seconds became deadlines on the real-time clock.
    const std::int64_t now = GameData::WholeSecondsSinceStartup();
    // The reply counts seconds left, while the state keeps a point on the clock. With the clock at
    // 5, the 600 seconds of the free booster are stored as 605.
    EXPECT_EQ(GameData::freeChargeBooster, now + 600);
    EXPECT_EQ(GameData::todayBossterResetTm, now + 43200);
    EXPECT_EQ(GameData::superBonusResetTime, now + 86400);
    using S = TodayLeagueState;
    EXPECT_THAT(*GameData::todayLeagueRwdFlag,
                ElementsAre(S::GOT_REWARD, S::CAN_REWARD, S::PLAYING_LEAGUE, S::NULL_STATE, S::NULL_STATE,
                            S::NULL_STATE, S::NULL_STATE));
    EXPECT_GE(GameData::serverTime.year, 2024);
    ASSERT_TRUE(GameData::myTodayLeagueData);
    EXPECT_EQ(*GameData::myTodayLeagueData, *sent.myTLData);

    // The refresh: statistics and counters, never gold or energy.
    GameData::gold = 7;
    // Gold and energy get planted values after the login, so a refresh that wrote either would be
    // noticed. The deadline on the next line is zeroed for the opposite reason: the refresh has to
    // set it again.
    GameData::energy = 3;
    GameData::todayBossterResetTm = 0;
    // The handler starts from the peer's usual refresh reply and changes two members, so the rest
    // stays a complete answer for this account. It runs when the request arrives, not here.
    peer.SetHandler("ToS_REFRESH", [&](const WebPeerRequest&, WebPeerAccount& a) {
        ToC_REFRESH reply = peer.RefreshReply(a);
        reply.myData->crown = 321;
        reply.seasonNum = 9;
        return Testing::WebPeer::ReplyText("ToC_REFRESH", WebJson::Write(reply));
    });
    bool refreshed = false;
    web->SendRefreshData([&] { refreshed = true; });
    ASSERT_TRUE(RunUntil([&] { return refreshed; }));
    EXPECT_EQ(GameData::gold, 7);
    EXPECT_EQ(GameData::energy, 3);
    // The reply's crown goes to two places, the separate trophy counter and the copy inside
    // myData, and both must show 321.
    EXPECT_EQ(GameData::trophy, 321);
    EXPECT_EQ(GameData::myData->crown, 321);
    EXPECT_EQ(GameData::myData->userpic, "C001_C1");  // the current photo, not the reply's
    EXPECT_EQ(GameData::seasonNumber, 9);
    EXPECT_EQ(GameData::todayBossterResetTm, GameData::WholeSecondsSinceStartup() + 43200);
}

TEST_F(WebFixture, AStoredAccountLogsInAgainWithItsIdAndPassword) {
    ASSERT_TRUE(Login());
    const std::string id = web->userID();
    const auto account = peer.Account(id);
    ASSERT_TRUE(account);

    MakeClient();  // the next start of the title: a new facade over the same stores
    ASSERT_TRUE(Login());
    // The peer's log spans both clients: index 0 is the login that created the account and index 1
    // the one made by the new facade.
    const auto auth = SentAuth(peer.Requests("ToS_AUTH").at(1));
    ASSERT_TRUE(auth);
    EXPECT_EQ(auth->userId, id);
    EXPECT_EQ(auth->password, account->password);
    EXPECT_EQ(web->isFirstUser, 0);
    EXPECT_EQ(web->userID(), id);
    EXPECT_TRUE(web->isLogin);
}

TEST_F(WebFixture, APasswordLeftInThePlainStoreMovesToTheCredentialStoreOnce) {
    ASSERT_TRUE(Login());
    const std::string id = web->userID();
    const std::string password = peer.Account(id)->password;
    // The first login put the password in the credential store. It has to go before the plain copy
    // is planted, otherwise the next login could find it there and the move would not be
    // exercised.
    ASSERT_TRUE(engine.memoryCredentials().Remove(WebServer::kUserPwKey));
    PlatformBridge::SetString(WebServer::kUserPwKey, password);  // as an earlier installation kept it

    MakeClient();
    ASSERT_TRUE(Login());
    // The moved password is already used by the login that moves it: the request carries it, and
    // afterwards it exists in the credential store alone.
    EXPECT_EQ(SentAuth(peer.Requests("ToS_AUTH").at(1))->password, password);
    EXPECT_FALSE(engine.memoryStore().HasKey(WebServer::kUserPwKey));
    EXPECT_EQ(engine.memoryCredentials().Load(WebServer::kUserPwKey), password);
}

// A protected store that refuses every write (a locked keyring, a full disk) and holds nothing.
class RefusingCredentials final : public Platform::CredentialStore {
public:
    // Installing from the constructor makes the store effective from the point of declaration, so
    // a test can log in normally first and declare it afterwards. Load finds nothing, which also
    // hides a password that was saved earlier.
    RefusingCredentials() { Install(); }
    bool Store(std::string_view, std::string_view) override { return false; }
    std::optional<std::string> Load(std::string_view) override { return std::nullopt; }
    bool Remove(std::string_view) override { return false; }
};

struct RefusedCase {
    const char* name;
    bool plainLeft;  // an earlier installation's password waits in the plain store
    bool review;     // the login goes on to the review address
};
// GoogleTest picks this function up by its name and argument types. Without it a failing case
// would be printed as the raw bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedSecretTest : public WebFixture, public ::testing::WithParamInterface<RefusedCase> {
protected:
    // Passwords that could not be saved are held by PlatformBridge, not by the fixture, so they
    // would outlast the test. They are dropped here, or the next case could log in with a password
    // left by the previous one.
    void TearDown() override {
        PlatformBridge::ForgetUnsavedSecrets();
        WebFixture::TearDown();
    }
};

// While the protected store refuses to keep a password, none is lost: a plain one stays where it is
// until it can be moved, and a new one serves the rest of the run; the next login of the run sends it.
TEST_P(RefusedSecretTest, NoPasswordIsLostAndTheAccountStaysUsable) {
    const RefusedCase c = GetParam();
    // The redirect is set before the first login, so in the review case both logins below are led
    // on to the review address.
    peer.SetRedirectReview(c.review);
    std::string id, password;
    // An old plain password only makes sense for an account the peer knows. A normal login creates
    // that account first, and its password is then moved by hand from the credential store to the
    // plain one.
    if (c.plainLeft) {
        ASSERT_TRUE(Login());
        id = web->userID();
        password = peer.Account(id)->password;
        ASSERT_TRUE(engine.memoryCredentials().Remove(WebServer::kUserPwKey));
        PlatformBridge::SetString(WebServer::kUserPwKey, password);  // as an earlier installation kept it
    }
    // Declared after the preparing login, which needs a store that works, and before the two
    // clients whose logins must cope with the refusal.
    RefusingCredentials refusing;
    MakeClient();
    ASSERT_TRUE(Login());
    // A new account gets its id and password from the login just made, so they can be read no
    // earlier than this.
    if (!c.plainLeft) {
        id = web->userID();
        password = peer.Account(id)->password;
    }
    // This second facade starts without the first one's members. The id and password it sends must
    // therefore come from what was kept outside it: the plain store, the review options or the
    // bridge's unsaved secrets.
    MakeClient();
    ASSERT_TRUE(Login());
    const auto auths = peer.Requests("ToS_AUTH");
    // A redirected login posts ToS_AUTH more than once, so the last request is the one that
    // counts, whatever the case.
    const auto last = SentAuth(auths.back());
    ASSERT_TRUE(last);
    EXPECT_EQ(auths.back().prefix, c.review ? "review/" : "");
    EXPECT_EQ(last->userId, id);
    EXPECT_EQ(last->password, password);
    // A password that waited in the plain store stays there because it could not be moved. A new
    // one must not be written there as a substitute, so the key is absent in the other two cases.
    EXPECT_EQ(engine.memoryStore().HasKey(WebServer::kUserPwKey), c.plainLeft);  // still there to be moved
    EXPECT_TRUE(Platform::Log::Contains("credential store refused"));
}

// The names become part of the test names, so GoogleTest needs them unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(, RefusedSecretTest,
                         ::testing::Values(RefusedCase{"ANewAccount", false, false},
                                           RefusedCase{"APasswordInThePlainStore", true, false},
                                           RefusedCase{"AReviewAccount", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebFixture, ARedirectAddressLeadsToOneReviewLoginAndOneCompletion) {
    peer.SetRedirectReview(true);
    int completions = 0;
    web->SendAuth([&] { ++completions; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    // The wait above ends at the first completion. These extra frames give a second one time to
    // arrive; without them the count of 1 would prove little.
    engine.RunFrames(5);
    EXPECT_EQ(completions, 1);
    const auto auths = peer.Requests("ToS_AUTH");
    ASSERT_EQ(auths.size(), 2u);
    EXPECT_EQ(auths[0].prefix, "");
    EXPECT_EQ(auths[1].prefix, "review/");
    EXPECT_EQ(SentAuth(auths[1])->userId, "-1");  // no review account yet
    EXPECT_EQ(web->reviewType, 1);
    // The review account is kept apart from the player's own (which the first reply did not store).
    EXPECT_EQ(web->userID(), GameOptions::GetReviewId());
    EXPECT_FALSE(GameOptions::GetReviewId().empty());
    EXPECT_EQ(GameOptions::GetReviewPW(), peer.Account(web->userID())->password);
    EXPECT_EQ(PlatformBridge::GetString(WebServer::kUserIdKey, ""), "");
    bool inited = false;
    // The start-up request goes out after the redirect and must carry the review id, not the
    // player's own, which is still unset.
    web->SendInit([&] { inited = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return inited; }));
    EXPECT_EQ(peer.Requests("ToS_INIT").at(0).userId, GameOptions::GetReviewId());
}

TEST_F(WebFixture, AnOsVersionOfMoreThanTenCharactersIsSentAsUnknownAndLogged) {
    struct Case {
        std::string os;
        std::string sent;
        bool logged;
    };
    // The two texts sit on either side of the limit: ten characters pass unchanged, while eleven
    // are replaced by UNKNOWN and the original text is uploaded to the log.
    const Case cases[] = {{"0123456789", "0123456789", false}, {"01234567890", "UNKNOWN", true}};
    int auths = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.os);
        engine.device().SetModel("test device", c.os);  // no "OS" in it: sent as the system gives it
        const std::size_t uploads = peer.Uploads().size();
        bool done = false;
        web->SendAuth([&] { done = true; }, nullptr);
        ASSERT_TRUE(RunUntil([&] { return done; }));
        // The loop makes one login per case and the peer keeps the earlier ones, so the running
        // index picks the request of this case.
        EXPECT_EQ(SentAuth(peer.Requests("ToS_AUTH").at(auths++))->osVer, c.sent);
        if (c.logged) {
            // The login can complete before the log upload has reached the peer, so the upload
            // gets a wait of its own, measured against the count taken before the login.
            ASSERT_TRUE(RunUntil([&] { return peer.Uploads().size() > uploads; }));
            const auto upload = peer.Uploads().back();
            EXPECT_EQ(upload.path, "REAL_OsVersionLog");
            EXPECT_EQ(WebJson::ParseJson(upload.body).value("osVer", ""), c.os);
        } else {
            EXPECT_EQ(peer.Uploads().size(), uploads);
        }
    }
}

TEST_F(WebFixture, TheStartUpRequestSendsTheStoredCountryOrStoresTheRegion) {
    engine.device().SetCulture("ko", "KR");
    ASSERT_TRUE(Login());
    auto init = WebJson::Parse<ToS_INIT>(peer.Requests("ToS_INIT").at(0).body);
    ASSERT_TRUE(init);
    // With no country stored yet, the device's region fills both members and is stored for later
    // starts.
    EXPECT_EQ(init->jCountry, "KR");
    EXPECT_EQ(init->cCountry, "KR");
    EXPECT_EQ(GameOptions::GetCountryCode(), "KR");
    EXPECT_EQ(init->pushOnOff, 1);

    GameOptions::SetCountryCode("JP");
    bool done = false;
    web->SendInit([&] { done = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    init = WebJson::Parse<ToS_INIT>(peer.Requests("ToS_INIT").at(1).body);
    // Once a country is stored it goes out as jCountry, while cCountry keeps following the device:
    // JP and KR in the same request.
    EXPECT_EQ(init->jCountry, "JP");
    EXPECT_EQ(init->cCountry, "KR");
}

TEST_F(WebFixture, ReplyNumbersOfSixtyFourBitsStaySixtyFourBitsInThePlayerState) {
    peer.SetHandler("ToS_INIT", [&](const WebPeerRequest&, WebPeerAccount& a) {
        ToC_INIT reply = peer.InitReply(a);
        // Neither number fits in 32 bits: the gold is above 4,294,967,295 and the crown below
        // -2,147,483,648. A narrower field anywhere between reply and state would change them.
        reply.gold = 5'000'000'000;
        reply.crown = -3'000'000'000;
        reply.inviteUserId = 9'007'199'254'740'993;  // beyond a double's exact range
        return Testing::WebPeer::ReplyText("ToC_INIT", WebJson::Write(reply));
    });
    ASSERT_TRUE(Login());
    EXPECT_EQ(GameData::gold, 5'000'000'000);
    EXPECT_EQ(GameData::trophy, -3'000'000'000);
    EXPECT_EQ(GameData::inviteUserId, 9'007'199'254'740'993);
}

TEST_F(WebFixture, AnAddressOfPlainHttpToAnotherMachineIsNeverPostedTo) {
    // This alters the game address handed out by the login reply, not the start address. SendAuth
    // therefore still succeeds, and the refusal falls on SendInit, the first request meant for the
    // other machine.
    peer.SetGameUrl("http://example.invalid/web/");
    bool authed = false;
    // Two layers: the outer optional tells whether the error callback ran at all, the inner one
    // whether it was given a popup.
    std::optional<std::optional<P_Popup>> failed;
    web->SendAuth([&] { authed = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return authed; }));
    // Errors and the request count are taken afresh after the login, so what follows belongs to
    // SendInit alone.
    errors.clear();
    const std::size_t before = peer.RequestCount();
    web->SendInit(nullptr, [&](const std::optional<P_Popup>& p) { failed = p; });
    ASSERT_TRUE(RunUntil([&] { return failed.has_value(); }));
    EXPECT_EQ(Codes(), std::vector<int>{ErrCode::DEFAULT});
    EXPECT_EQ(peer.RequestCount(), before);
    EXPECT_FALSE(web->isLogin);
}

TEST_F(WebFixture, WithoutAStartAddressTheSetUpDialogShowsAndNothingIsSent) {
    OrvaneProjectSettings::SetStartServerURL_Real("");
    bool done = false;
    web->SendAuth([&] { done = true; }, nullptr);
    // No completion is expected, so a fixed number of frames is run; waiting for the callback
    // would end in a timeout.
    engine.RunFrames(5);
    EXPECT_FALSE(done);
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(peer.RequestCount(), 0u);
    EXPECT_TRUE(web->CheckDuplicate_CompleteRequestDic("ToS_AUTH"));
}

TEST_F(WebFixture, TheLoginReplysPopupsAreQueuedAndAMissingAccountKeepsTheStoredOne) {
    PlatformBridge::SetString(WebServer::kUserIdKey, "");
    peer.SetHandler("ToS_AUTH", [&](const WebPeerRequest&, WebPeerAccount&) {
        ToC_AUTH reply;
        reply.accessToken = "t";
        reply.gameUrl = peer.GameUrl();
        // The list holds one popup and one null entry. The null is skipped, which leaves a single
        // popup in the queue.
        reply.popups = std::vector<std::optional<P_Popup>>{P_Popup{"NOTICE", "", "", "Hello", "OK,", "", "", {}},
                                                           std::nullopt};
        return Testing::WebPeer::ReplyText("ToC_AUTH", WebJson::Write(reply));
    });
    bool done = false;
    web->SendAuth([&] { done = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    ASSERT_EQ(popups->popupDatas.size(), 1u);  // queued on this scene, shown in the game scene
    EXPECT_EQ(popups->popupDatas.front().text(), "Hello");
    EXPECT_EQ(web->userID(), "");
    EXPECT_TRUE(engine.memoryCredentials().Load(WebServer::kUserPwKey).value_or("").empty());
    ASSERT_TRUE(RunUntil([&] { return !peer.Uploads().empty(); }));
    EXPECT_EQ(peer.Uploads().front().path, "REAL_ClientIdPwError");
}

TEST(WebVersion, TheVersionAssetGivesTheVersionTexts) {
    struct Case {
        const char* name;
        std::optional<std::string> asset;
        std::string version, build;
    };
    // A number is shown as hundredths, so 123 becomes 1.23. Version 0 gives the fallback 0.01 but
    // keeps its build number 7, whereas an asset that is missing or has a text for a version falls
    // back for both, to 0.01 and 0.
    const Case cases[] = {
        {"a version", R"({"clientVersion":123,"buildCountVersion":45})", "1.23", "45"},
        {"version 0", R"({"clientVersion":0,"buildCountVersion":7})", "0.01", "7"},
        {"no asset", std::nullopt, "0.01", "0"},
        {"not the asset's form", R"({"clientVersion":"1.2"})", "0.01", "0"},
    };
    // The echo is off while absent and malformed assets are read. The checks in the loop are
    // EXPECTs, so a failing case still reaches the line that turns it on again.
    Platform::Log::SetEcho(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object per case keeps one case's asset out of the next. It is local to the loop
        // body, so it is uninstalled before it goes out of scope.
        Platform::Resources resources(std::filesystem::temp_directory_path() / "brindle-no-assets");
        resources.Install();
        if (c.asset) resources.AddText("version", *c.asset);
        EXPECT_EQ(WebServer::GetVersion(), c.version);
        EXPECT_EQ(WebServer::GetBuildVersion(), c.build);
        resources.Uninstall();
    }
    Platform::Log::SetEcho(true);
}

}  // namespace
}  // namespace Brindle::WebTesting
