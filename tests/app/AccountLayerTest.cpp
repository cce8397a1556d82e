// The platform account layer against fake account services: the social login's three steps and its
// one answer, its start, pictures, the third sign-in with its stored id and credential states, the
// games service, the account table and its link records, the nickname filter, the OS version, the
// clipboard, the shared service log, and the desktop's services, which are not there.
#include "ServiceFixture.h"

#include <nlohmann/json.hpp>

#include "app/services/OrvaneManager.h"
#include "platform/services/AccountServices.h"
#include "platform/services/Clipboard.h"

namespace Brindle::StartUpTesting {
namespace {

using Result = Platform::SocialLogin::Result;
using Platform::AppleSignIn;

// A scripted social service: a test fills in login and graph, and the fake answers inside the
// call, so results can be checked without running a frame. It also records the paths, permissions
// and counts of calls for the tests to compare.
class FakeSocial : public Platform::SocialLogin {
public:
    Result login;
    std::map<std::string, Result> graph;  // by path; a path not listed fails
    std::vector<std::string> asked, permissions;
    bool session = false, deferInit = false;
    int inits = 0, logouts = 0;
    std::function<void()> pendingInit;

    void Init(std::function<void()> done) override {
        ++inits;
        initialized_ = true;
        // With deferInit the callback is kept for the test to run, which leaves time to replace
        // the pending completion in between.
        if (deferInit) {
            pendingInit = std::move(done);
        } else if (done) {
            done();
        }
    }
    bool IsLoggedIn() const override { return session; }
    std::string AccessToken() const override { return session ? "fb-token" : ""; }
    std::string GraphBaseUrl() const override { return "https://graph.test/"; }
    void LogInWithReadPermissions(std::vector<std::string> p, Done done) override {
        permissions = std::move(p);
        done(login);
    }
    void GraphGet(std::string path, Done done) override {
        asked.push_back(path);
        auto it = graph.find(path);
        // A path without an entry answers with the error "not found", so a test lists only the
        // requests that are to succeed or to fail in a way of their own.
        done(it != graph.end() ? it->second : Result{false, "not found", ""});
    }
    void LogOut() override { ++logouts; }
};

class FakeGames : public Platform::GamesService {
public:
    bool succeed = false;
    LocalUser user;
    int signOuts = 0;
    bool debugLog = false;
    void Activate(bool debug) override {
        active_ = true;
        debugLog = debug;
    }
    // A failed sign-in hands over an empty user even if the test has filled one in.
    void Authenticate(Done done) override { done(succeed, succeed ? user : LocalUser{}); }
    void SignOut() override { ++signOuts; }
};

// Answers only when pumped, as the platform's does.
class FakeApple : public AppleSignIn {
public:
    std::optional<CredentialState> state;  // none: the request fails
    std::string userId = "apple-7";
    bool loginFails = false;
    std::vector<std::function<void()>> queued;
    bool IsSupported() const override { return true; }
    void GetCredentialState(const std::string&, std::function<void(CredentialState)> onState, OnError onError) override {
        // The outcome is read when the request is pumped, not when it is made, so a test may still
        // change state up to the next Update.
        queued.push_back([this, onState, onError] {
            if (state) onState(*state);
            else onError({"Failed", "no answer"});
        });
    }
    void LoginWithAppleId(std::function<void(const std::string&)> onUser, OnError onError) override {
        queued.push_back([this, onUser, onError] {
            if (loginFails) onError({"Canceled", "the player stopped"});
            else onUser(userId);
        });
    }
    void Update() override {
        std::vector<std::function<void()>> now;
        // The queue is emptied before the answers run. A request made from inside an answer then
        // lands in the fresh queue for the next pump and cannot disturb this loop.
        now.swap(queued);
        for (auto& f : now) f();
    }
    // Calls the handler at once, outside the queue, and does nothing when no handler is set.
    void Revoke() {
        if (onRevoked_) onRevoked_();
    }
};

class AccountLayerTest : public ServiceFixture {
protected:
    // The fakes go in after the base fixture is up and come out before it is taken down. They are
    // members, so each test starts with fresh counts and empty scripts.
    void SetUp() override {
        ServiceFixture::SetUp();
        TextDataManager::ReadNicknameText();
        social.Install();
        games.Install();
        apple.Install();
    }
    void TearDown() override {
        apple.Uninstall();
        games.Uninstall();
        social.Uninstall();
        ServiceFixture::TearDown();
    }
    static OrvaneManager& Accounts() { return *OrvaneManager::instance; }
    // Each answer of a callback, in order.
    OrvaneManager::OnInitComplete Record() {
        return [this](bool ok) { answers.push_back(ok); };
    }
    // The ids in the order the table gives them, with * after an own entry. One comparison thus
    // covers the order, the count and who owns what.
    std::vector<std::string> Ids() const {
        std::vector<std::string> out;
        for (const auto& [id, e] : Accounts().platformFriendDic) out.push_back(id + (e.me ? "*" : ""));
        return out;
    }

    FakeSocial social;
    FakeGames games;
    FakeApple apple;
    std::vector<bool> answers;
};

// A success is a result that is neither cancelled nor carries an error; the raw text is the
// reply's body.
Result Ok(std::string raw) { return Result{false, "", std::move(raw)}; }

// Walks the login through its steps of login, profile and friends, stopping it at a different
// point in each case. A failure before the profile is read leaves the table empty; one after it
// keeps the own entry, although the answer is false.
TEST_F(AccountLayerTest, ASocialLoginAnswersOnceAndKeepsWhatItReadBeforeAFailure) {
    const Result me = Ok(R"({"id": "10", "name": "Nori Kim"})");
    const Result friends = Ok(R"({"data": [{"id": "11", "name": "Ann"}, {"id": "12", "name": "Bo"}, {"id": "11", "name": "Ann2"}]})");
    struct Case {
        const char* name;
        Result login, me, friends;
        bool answer;
        std::vector<std::string> ids;  // own entries marked *
    };
    const Case cases[] = {
        {"cancelled", Result{true, "", ""}, me, friends, false, {}},
        {"the login fails", Result{false, "denied", ""}, me, friends, false, {}},
        {"the profile fails", Ok(""), Result{false, "graph error", ""}, friends, false, {}},
        {"the profile is no JSON", Ok(""), Ok("<html>"), friends, false, {}},
        {"the profile names no account", Ok(""), Ok(R"({"name": "x"})"), friends, false, {}},
        {"the friends fail: the own entry stays", Ok(""), me, Result{false, "graph error", ""}, false, {"10*"}},
        {"the friends are no list", Ok(""), me, Ok(R"({"data": 5})"), false, {"10*"}},
        {"all of it", Ok(""), me, friends, true, {"10*", "11", "12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the entries of the case before, which would otherwise show up in Ids.
        Accounts().DeletePlatformDataAll();
        answers.clear();
        social.login = c.login;
        social.graph = {{"/me", c.me}, {"/me/friends", c.friends}};
        Accounts().FacebookLogin(Record());
        // Comparing the whole list also catches a second answer, which a check of the last value
        // would miss.
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_EQ(Ids(), c.ids);
        // Being logged in follows from the own entry, not from the answer: with a failed friends
        // request the answer is false and this is still true.
        EXPECT_EQ(Accounts().IsFaceBookLogin(), !c.ids.empty());
    }
    EXPECT_EQ(social.permissions, (std::vector<std::string>{"public_profile", "email"}));
    // The entries as read: names filtered, the picture address of the id, the own id kept.
    const auto* own = Accounts().FindFirendID("10");
    // The table still holds what the last case read, so the complete login has to stay last in the
    // list.
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->name, "NoriKim");
    EXPECT_EQ(own->url, "https://graph.test/10/picture?type=large");
    EXPECT_EQ(own->platformtype, 0);
    EXPECT_EQ(Accounts().platformId, "10");
    EXPECT_EQ(Accounts().FindFirendID("11")->name, "Ann2") << "a friend listed twice is one entry, the later";
    EXPECT_TRUE(Platform::Log::Contains("    3"));
}

TEST_F(AccountLayerTest, TheSocialLoginStartsOnceAndAnswersTheCallbackPendingThen) {
    social.deferInit = true;
    int first = 0, second = 0;
    // A success adds 1 and a failure 100, so a count of 1 means exactly one answer and that a
    // success.
    Accounts().InitFacebook([&](bool ok) { first += ok ? 1 : 100; });
    Accounts().SetOnComplete([&](bool ok) { second += ok ? 1 : 100; });  // replaces the pending one
    ASSERT_TRUE(social.pendingInit);
    social.pendingInit();
    // The replaced callback is dropped, not called late: only the one pending when the service
    // finished starting gets the answer.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    Accounts().InitFacebook([&](bool ok) { first += ok ? 1 : 100; });  // started already: at once
    EXPECT_EQ(first, 1);
    EXPECT_EQ(social.inits, 1);
    EXPECT_FALSE(Accounts().IsFacebookSessionLoggedIn());
    // The session state is asked of the service each time, so a change there shows without another
    // start.
    social.session = true;
    EXPECT_TRUE(Accounts().IsFacebookSessionLoggedIn());
}

TEST_F(AccountLayerTest, APictureIsReadOnceMaskedAndKept) {
    Texture2D picture(2, 2);
    picture.SetPixel(0, 0, {255, 0, 0, 255});
    // A really encoded image is needed, since the reply has to decode to a texture of width 2.
    social.graph["77/picture?type=large"] = Ok(picture.EncodeToPNG());
    social.graph["78/picture?type=large"] = Ok("not a picture");
    int successes = 0, failures = 0;
    std::shared_ptr<const Texture2D> got;
    auto success = [&](std::shared_ptr<const Texture2D> t) {
        ++successes;
        got = std::move(t);
    };
    auto fail = [&] { ++failures; };
    Accounts().LoadPicture(77, success, fail);
    ASSERT_EQ(successes, 1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->width, 2);
    Accounts().LoadPicture(77, success, fail);
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(social.asked.size(), 1u) << "a kept picture is not read again";
    // 78 is answered with bytes that are no image and 79 has no entry at all. Both must report a
    // failure and leave nothing in the picture table.
    for (std::uint64_t id : {78ull, 79ull}) {
        Accounts().LoadPicture(id, success, fail);
        EXPECT_EQ(Accounts().facebookPictureDic.count(id), 0u);
    }
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(successes, 2);
}

// Each case sets up what an earlier run left behind, the stored id or none, and then the state the
// service reports. Revoked and not found delete the id; a failed request or a transferred account
// keeps it.
TEST_F(AccountLayerTest, TheThirdSignInKeepsItsIdAcrossRunsUntilItIsRevoked) {
    using S = AppleSignIn::CredentialState;
    struct Case {
        const char* name;
        bool storedId;
        std::optional<S> state;
        std::vector<bool> answers;
        bool entry, idKept;
    };
    const Case cases[] = {
        {"no stored id", false, S::Authorized, {false}, false, false},
        {"authorized", true, S::Authorized, {true}, true, true},
        {"revoked", true, S::Revoked, {false}, false, false},
        {"not found", true, S::NotFound, {false}, false, false},
        {"transferred: no answer", true, S::Transferred, {}, false, true},
        {"the request fails", true, std::nullopt, {false}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Accounts().DeletePlatformDataAll();
        answers.clear();
        if (c.storedId) PlatformBridge::SetString(OrvaneManager::AppleUserIdKey, "apple-7");
        else PlatformBridge::Delete(OrvaneManager::AppleUserIdKey);
        apple.state = c.state;
        Accounts().InitApple(Record());
        // Without a stored id there is nothing to ask, so the false comes within the call. With
        // one, the list stays empty until the frame pumps the queue.
        EXPECT_EQ(answers, c.storedId ? std::vector<bool>{} : c.answers) << "answers come with the pump";
        engine.Frame();
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(Accounts().IsAppleLogIn(), c.entry);
        EXPECT_EQ(PlatformBridge::Has(OrvaneManager::AppleUserIdKey), c.idKept);
    }
    EXPECT_TRUE(Platform::Log::Contains("Error while trying to get credential state Failed no answer"));

    // A sign-in stores the id under a random nickname; a revocation forgets it.
    answers.clear();
    // The earlier answers were cleared, so from here the list grows by one for each step: true for
    // the sign-in, false for the revocation, false for the failed login.
    Accounts().SignInWithApple(Record());
    engine.Frame();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(PlatformBridge::GetString(OrvaneManager::AppleUserIdKey, ""), "apple-7");
    const auto* own = Accounts().GetMyPlatformData(ePlatformType::Apple);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->name.empty());
    apple.Revoke();
    // No frame is needed here, and the callback given to the sign-in is still the one that hears
    // of the revocation.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(PlatformBridge::Has(OrvaneManager::AppleUserIdKey));
    apple.loginFails = true;
    Accounts().SignInWithApple(Record());
    engine.Frame();
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(Platform::Log::Contains("Sign in with Apple failed Canceled the player stopped"));
    Accounts().AppleLogOut();
    EXPECT_FALSE(Accounts().IsAppleLogIn());
}

// Signs in once with success and once without, and follows the own entry and the stored connect
// type. Only the failure sets the type to 1.
TEST_F(AccountLayerTest, TheGamesServiceAddsItsOwnEntryOrIsNotTriedAgain) {
    Accounts().InitGpgsOrGameCenter();
    EXPECT_TRUE(games.debugLog);
    // Holds after the start alone, before the login below is called.
    EXPECT_TRUE(Accounts().IsLogin());
    games.succeed = true;
    Texture2D image(1, 1);
    games.user = {"Player One Two Three Four", "g-1", image.EncodeToPNG()};
    Accounts().LoginGpgsOrGameCenter(Record());
    const auto* own = Accounts().GetMyPlatformData(ePlatformType::Gpgs);
    ASSERT_NE(own, nullptr);
    // The blanks go first and the rest is cut to 12 characters: "PlayerOneTwoThreeFour" becomes
    // "PlayerOneTwo".
    EXPECT_EQ(own->name, "PlayerOneTwo");
    EXPECT_NE(own->picture, nullptr);
    EXPECT_FALSE(Accounts().IsGameCenterLogin());
    EXPECT_NE(GameOptions::GetPlatformConnectType(3), 1);
    games.succeed = false;
    Accounts().LoginGpgsOrGameCenter(Record());
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(GameOptions::GetPlatformConnectType(3), 1);
    Accounts().GpgsAndGameCenterLogout();
    EXPECT_FALSE(Accounts().IsGpgsLogin());
    EXPECT_EQ(games.signOuts, 1);
}

TEST_F(AccountLayerTest, TheTableKeepsOneEntryAnIdAndGivesTheLinkRecords) {
    // The session makes the fake hand out "fb-token", which the Facebook link record below must
    // carry.
    social.session = true;
    auto& a = Accounts();
    a.FriendAdd({0, true, "Me", "fb-1", nullptr, "u1"});
    a.FriendAdd({0, false, "Ann", "fb-2", nullptr, "u2"});
    a.FriendAdd({3, true, "Gamer", "g-1", nullptr, ""});
    a.FriendAdd({0, false, "Ann again", "fb-2", nullptr, "u2"});  // replaces in its place
    EXPECT_EQ(Ids(), (std::vector<std::string>{"fb-1*", "fb-2", "g-1*"}));
    EXPECT_EQ(a.FindFirendID("fb-2")->name, "Ann again");
    EXPECT_EQ(a.GetMyPlatformData()->id, "fb-1");
    EXPECT_EQ(a.GetMyPlatformDataToLinkPlatformData(ePlatformType::FaceBook),
              (std::vector<P_LinkPlatform>{{0, "fb-1", "fb-token", 0}}));
    // For this platform the record has "NA" in the token's place. A platform without an own entry
    // gives an empty list, as Apple does on the next line.
    EXPECT_EQ(a.GetMyPlatformDataToLinkPlatformData(ePlatformType::Gpgs), (std::vector<P_LinkPlatform>{{3, "g-1", "NA", 0}}));
    EXPECT_TRUE(a.GetMyPlatformDataToLinkPlatformData(ePlatformType::Apple).empty());
    a.FacebookLogout();
    // Logging out removes the own entry alone; the friend fb-2 stays in the table.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"fb-2", "g-1*"}));
    EXPECT_EQ(social.logouts, 1);
    EXPECT_FALSE(a.IsFaceBookLogin());
    a.DeleteMyPlatformData(ePlatformType::Gpgs);
    EXPECT_EQ(Ids(), std::vector<std::string>{"fb-2"});
    // A friend's entry is enough not to count as a guest; the check turns true once the table is
    // empty.
    EXPECT_FALSE(a.IsGuestLogin());
    a.DeletePlatformDataAll();
    EXPECT_TRUE(a.IsGuestLogin());

    // The user id is stored under the Facebook id itself. For an id without one,
    // FaceBookIdToUserId gives the id back unchanged, while ExistsFaceBookId gives an empty text.
    PlatformBridge::SetString("fb-9", "100009");
    EXPECT_EQ(OrvaneManager::FaceBookIdToUserId("fb-9"), "100009");
    EXPECT_EQ(OrvaneManager::FaceBookIdToUserId("fb-8"), "fb-8");
    EXPECT_EQ(OrvaneManager::ExistsFaceBookId("fb-8"), "");
}

TEST(AccountTexts, NicknamesAndOsVersions) {
    // The limit of 12 is applied after the blanks are dropped, so the second name still gives
    // twelve letters. Angle brackets, square brackets and the backslash are removed, while the
    // letters between them stay.
    const std::pair<const char*, const char*> names[] = {
        {"abcdefghijklmnopqrst", "abcdefghijkl"},
        {"a b c d e f g h i j k l m n", "abcdefghijkl"},
        {"\xED\x95\x9C<Nori>[x]\\", "Norix"},
        {"\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E", "\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E"},
        {"", ""},
    };
    for (const auto& [in, out] : names) EXPECT_EQ(OrvaneManager::GetValidNickname(in), out) << in;
    // The version is what follows "OS ", up to the slash where there is one. A blank does not end
    // it, as "X 10.15.7" shows, and a text without "OS " comes back whole.
    const std::pair<const char*, const char*> systems[] = {
        {"Android OS 10 / API-29 (QKQ1)", "10"},
        {"iOS 14.4", "14.4"},
        {"Linux 6.1.0", "Linux 6.1.0"},
        {"Mac OS X 10.15.7", "X 10.15.7"},
        {"", ""},
    };
    for (const auto& [in, out] : systems) EXPECT_EQ(OrvaneManager::GetOsVersion(in), out) << in;
}

// The service log goes the web client's way: one upload to the log address, secrets masked.
TEST_F(AccountLayerTest, TheServiceLogIsUploadedAsTheWebClientsIs) {
    Accounts().SendPublicLog("PurchaseError", R"({"type":"PurchaseError","accessToken":"t-1","receipt":"r-1"})");
    // The upload arrives some time after the call, so the test runs on until the peer has it. The
    // assertion also guards the front() below against an empty list.
    ASSERT_TRUE(RunUntil([&] { return !peer.Uploads().empty(); }));
    const auto upload = peer.Uploads().front();
    // The path is the server's name, an underscore and the log's type. In the body only the values
    // of accessToken and receipt are replaced; the keys and their order stay.
    EXPECT_EQ(upload.path, "REAL_PurchaseError");
    EXPECT_EQ(upload.body, R"({"type":"PurchaseError","accessToken":"***","receipt":"***"})");
    EXPECT_EQ(OrvaneManager::GetServerString(), "REAL");
}

TEST_F(AccountLayerTest, TheUserIdGoesToTheClipboardAfterTheMessage) {
    Platform::Clipboard clipboard;
    clipboard.Install();
    Accounts().CopyClipboardUserId("100001", "Copied");
    EXPECT_EQ(clipboard.GetText(), "100001");
    EXPECT_EQ(DialogText(), "Copied");
    // The clipboard is a local object, so it is taken out while it still exists.
    clipboard.Uninstall();
}

// On the desktop none of the services is there: the social login starts with no session and refuses
// to log in, the games service fails (and is not tried on later starts), the third sign-in is not
// supported.
TEST_F(AccountLayerTest, OnTheDesktopEveryAccountServiceAnswersNotAvailable) {
    // TearDown uninstalls the same three again, so Uninstall has to bear a second call.
    apple.Uninstall();
    games.Uninstall();
    social.Uninstall();
    Accounts().InitFacebook(Record());
    EXPECT_FALSE(Accounts().IsFacebookSessionLoggedIn());
    Accounts().FacebookLogin(Record());
    Accounts().LoginGpgsOrGameCenter(Record());
    Accounts().InitApple(Record());
    Accounts().SignInWithApple(Record());
    // One answer for each of the five calls, in their order, and all without a frame. Only the
    // start of the social login succeeds.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(Accounts().IsGuestLogin());
    EXPECT_EQ(GameOptions::GetPlatformConnectType(3), 1);
    EXPECT_EQ(Accounts().GetFacebookAccessToken(), "");
}

}  // namespace
}  // namespace Brindle::StartUpTesting
