#pragma once
// The web commands of the lobby, economy, mail, match and team screens against the loopback web
// stand-in: a table row per command (how a screen sends it, the reply the stand-in gives, the
// request fields, the overlay kind, what the reply leaves in the player state and which popups it
// opens, and where a failure with each of the codes -1, 0 and 4 ends). The lobby's screens are
// built and wired as the game scene has them, so a reply's effect on them is checked on the real
// pages; the purchase and attribution layers are the client's, over the platform's services.
#include <gmock/gmock.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "WebFixture.h"
#include "app/Lobby.h"
#include "app/UIGetMoney.h"
#include "app/services/AdMobManager.h"
#include "app/services/AppsFlyerManager.h"
#include "app/services/OrvaneManagerPayment.h"
#include "lobby/UIBonus.h"
#include "lobby/UILobbyMenuButton.h"
#include "lobby/UILobbyMission.h"
#include "platform/services/Attribution.h"
#include "progression/UITodayLeague.h"
#include "teams/UILobbyTeam.h"
#include "teams/UILobbyTeamRoom.h"
#include "lobby/LobbyScreens.h"
#include "lobby/UIBooster.h"
#include "lobby/UIMenu.h"
#include "progression/UILeagueUp.h"
#include "progression/UIMilestone.h"
#include "lobby/UILobby.h"
#include "progression/ProgressScreens.h"
#include "progression/ProgressionScreens.h"
#include "teams/TeamTemplates.h"
#include "data/ResourceManager.h"
#include "net/web/WebCommandLinks.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "support/FakeServices.h"
#include "ui/UIRewardBooster.h"
#include "ui/UIRewardPopup.h"
#include "ui/UISystemLoading.h"
#include "ui/UiServiceHooks.h"

namespace Brindle::WebTesting {

// What the caller of a command heard, in order: 'c' completion, 'e' error, 'm' milestone rewards.
struct Calls {
    int completed = 0;
    std::vector<std::optional<P_Popup>> failed;
    std::vector<std::vector<std::string>> milestoneRewards;
    std::string order;
    WebServer::OnCompleteRequest Complete() {
        return [this] {
            ++completed;
            order += 'c';
        };
    }
    WebServer::OnErrorRequest Error() {
        return [this](const std::optional<P_Popup>& popup) {
            failed.push_back(popup);
            order += 'e';
        };
    }
    WebServer::OnMileStone MileStone() {
        return [this](const std::vector<std::string>& rewards) {
            milestoneRewards.push_back(rewards);
            order += 'm';
        };
    }
};

// Where a failed command ends.
enum class Route {
    Caller,         // the caller's error callback, no dialog
    ClientPopup,    // the dialog with the client's text of the code
    ServerPopup,    // the dialog with the server's popup
    Restart,        // the restart dialog, and the web client stops
    NetworkDialog,  // the matchmaking screen's network dialog
};
inline constexpr int kFailureCodes[] = {ErrCode::DEFAULT, ErrCode::WEBSERVER_ERROR, ErrCode::SEQUENCE_ERROR};
using Routes = std::array<Route, 3>;  // for the codes -1, 0 and 4
inline constexpr Routes kScreenRoutes = {Route::ClientPopup, Route::ServerPopup, Route::Restart};
inline constexpr Routes kCallerRoutes = {Route::Caller, Route::ServerPopup, Route::Restart};  // with an error callback
inline constexpr Routes kSelfHandled = {Route::Caller, Route::Caller, Route::Caller};

class WebCommandFixture;

struct CommandCase {
    const char* name;
    const char* cmd;
    std::function<void(WebServer&, Calls&)> send;
    std::string reply;    // the reply record's JSON
    const char* request;  // fields the request must carry (JSON object, a subset)
    bool atOnce;          // the overlay dims at once (else after its waiting time)
    Routes routes;
    std::function<void(WebCommandFixture&, const Calls&)> check;
    std::function<void(WebCommandFixture&)> arrange = nullptr;
    int errorCallbacks = 0;  // error callbacks a successful reply runs
};

inline std::ostream& operator<<(std::ostream& os, const CommandCase& c) { return os << c.name; }

// The booster table the reward popups read; every booster has its icon.
inline constexpr const char* kBoosterTable = R"({
  "name": ["id", "rating", "default", "price", "tier", "hidden", "cost", "name", "sort", "attr_5", "attr_6"],
  "BST_001": ["BST_001", "TROPHY:0", "Y", "GOLD:0", "N", "N", "10", "BOOSTER_NAME_BST_001", "1", "", ""],
  "BST_002": ["BST_002", "TROPHY:0", "N", "GOLD:300", "N", "N", "10", "BOOSTER_NAME_BST_002", "2", "", ""],
  "BST_003": ["BST_003", "TROPHY:100", "N", "GOLD:600", "R", "N", "12", "BOOSTER_NAME_BST_003", "3", "", ""],
  "BST_004": ["BST_004", "TROPHY:200", "N", "GOLD:900", "R", "N", "12", "BOOSTER_NAME_BST_004", "4", "", ""],
  "BST_005": ["BST_005", "TROPHY:300", "N", "GOLD:1200", "R", "N", "14", "BOOSTER_NAME_BST_005", "5", "", ""],
  "BST_006": ["BST_006", "TROPHY:400", "N", "GOLD:1500", "SR", "N", "14", "BOOSTER_NAME_BST_006", "6", "", ""]
})";

class WebCommandFixture : public WebFixture {
public:
    std::filesystem::path dataFolder;
    Lobby* lobby = nullptr;
    Platform::Attribution attribution;  // the attribution service, which records the events sent

private:
    Testing::FakeAds ads_;
    AdMobManager* video_ = nullptr;

public:

    void SetUp() override {
        WebFixture::SetUp();
        dataFolder = std::filesystem::path(::testing::TempDir()) /
                     ("brindle-web-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        engine.device().SetFolders(dataFolder, dataFolder);
        auto* resources = engine.CreateObject("Resources")->AddComponent<ResourceManager>();
        ASSERT_TRUE(resources->LoadBoosterData(kBoosterTable));
        for (const char* id : {"BST_001", "BST_002", "BST_003", "BST_004", "BST_005", "BST_006"}) {
            Platform::Resources::Get().AddSprite(std::string("UIResources/UIBooster/") + id);
        }
        attribution.Install();
        engine.Build("Services", [](Platform::GameObject& o) {
            o.AddComponent<OrvaneManagerPayment>();
            o.AddComponent<AppsFlyerManager>();
        });
        BuildLobby();
    }

    void TearDown() override {
        ads_.Uninstall();
        attribution.Uninstall();
        WebFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dataFolder, ec);
    }

    // The lobby's screens as the game scene builds them after the title, wired as its root wires
    // them: the web client's replies reach the real pages.
    void BuildLobby() {
        RegisterLobbyTemplates();
        RegisterProgressionTemplates();
        RegisterTeamTemplates();
        auto* canvas = engine.CreateObject("Lobby")->AddComponent<Platform::Canvas>();
        const LobbyScreens built = BuildLobbyScreens(canvas->gameObject());
        lobby = canvas->gameObject().AddComponent<Lobby>();
        lobby->uiLobby = built.lobby;
        lobby->uiBooster = &built.booster->gameObject();
        lobby->uiMenu = &built.menu->gameObject();
        lobby->CreateTopLayer();
        const RoadScreens road = BuildRoadScreens(canvas->gameObject());
        lobby->uiMilestone = &road.milestone->gameObject();
        lobby->uiLeagueUp = &road.leagueUp->gameObject();
        UIGetMoney* flyIn = UIGetMoney::Create(canvas->gameObject());
        lobby->uiGetMoney = &flyIn->gameObject();
        Client::WireFramework();
        Client::WireLobby();
        Client::WireRewardFlyIn(*flyIn);
        engine.Frame();
    }

    // ---- the lobby's pages ----
    static UILobby* Screen() { return UILobby::instance.get(); }
    // The lobby's badges drawn stale: the shop's hidden although the player holds tickets. A redraw
    // of the badges shows it.
    static void StaleBadges() {
        GameData::superBonusTicket = 7;
        Screen()->btnShop->objBadge->SetActive(false);
    }
    static bool BadgesRedrawn() { return Screen()->btnShop->objBadge->activeSelf(); }
    static std::string ShownGold() { return Screen()->txtGold->PlainText(); }
    // The bonus roulette page, as the shop's entry opens it.
    static UIBonus* Bonus() { return UIBonus::Get(); }
    static bool Spun() { return UIBonus::instance && UIBonus::instance->flow.isSpin; }
    static UITodayLeagueBtn* LeagueButton() { return UITodayLeagueBtn::instance.get(); }
    static UITodayLeaguePopup* LeaguePopup() { return UITodayLeaguePopup::Get(); }
    static UILobbyTeamRoom* Room() { return Screen()->uiTeam->_teamRoom.get(); }
    // The team room drawn before the team's name changed; a redraw of its texts shows the new one.
    static void StaleRoom() {
        Room()->SetRefreshTextData();
        GameData::myGuildInfo = std::make_shared<P_GuildInfoData>();
        GameData::myGuildInfo->guildName = "Owls";
    }
    static bool RoomRedrawn() { return Room()->_textTeamName->PlainText().find("Owls") != std::string::npos; }
    // The events the attribution service was sent.
    std::vector<std::string> AttributionEvents() const {
        std::vector<std::string> names;
        for (const auto& e : attribution.events()) names.push_back(e.name);
        return names;
    }

    // The advert layer as the client has it, over an advert service whose video has loaded: the
    // video a show will play.
    Testing::FakeAd& ReadyVideo() {
        if (!video_) {
            ads_.Install();
            OrvaneProjectSettings::SetAdmobAppID_AOS("app-1");
            OrvaneProjectSettings::SetAdmobUnitID_AOS("unit-1");
            video_ = engine.CreateObject("AdMobManager")->AddComponent<AdMobManager>();
            video_->Init();
        }
        ads_.last().Loaded();
        return ads_.last();
    }

    static std::string ReplyName(std::string_view cmd) { return "ToC_" + std::string(cmd.substr(4)); }

    // ---- popups ----
    static UIRewardPopup* ShownRewardPopup() {
        UIRewardPopup* popup = UIRewardPopup::instance;
        return popup && popup->gameObject().activeSelf() ? popup : nullptr;
    }
    // The amounts on the shown reward cards ("x500"), in card order; none when the popup is closed.
    static std::vector<std::string> ShownRewards() {
        std::vector<std::string> out;
        UIRewardPopup* popup = ShownRewardPopup();
        if (!popup) return out;
        for (UIRewardItem* card : popup->lstRewardItem) {
            if (!card->gameObject().activeSelf()) continue;
            std::string text = card->textAmount ? card->textAmount->text : std::string();
            const auto open = text.find('>'), close = text.rfind('<');
            if (open != std::string::npos && close != std::string::npos && close > open) {
                text = text.substr(open + 1, close - open - 1);
            }
            out.push_back(text);
        }
        return out;
    }
    static UIRewardBooster* ShownBoosterPopup() {
        UIRewardBooster* popup = UIRewardBooster::instance;
        return popup && popup->gameObject().activeSelf() ? popup : nullptr;
    }
    // The boosters the booster reward popup shows: id and count.
    static std::vector<std::pair<std::string, int>> ShownBoosters() {
        std::vector<std::pair<std::string, int>> out;
        if (UIRewardBooster* popup = ShownBoosterPopup()) {
            for (const RewardData& r : popup->rewardDataList) out.emplace_back(r.rewardType, r.amount);
        }
        return out;
    }
    // The booster reward popup armed for a random booster, as the missions page and the booster
    // cards leave it before they send.
    UIRewardBooster* ArmBoosterPopup(const std::string& protocolName) {
        UIRewardBooster* popup = UIRewardBooster::instance;
        if (!popup) {
            popup = engine.Load<UIRewardBooster>(UIRewardBooster::RESOURCE_PATH);
            popup->gameObject().SetActive(false);
        }
        popup->NextPopupRandomFlag(protocolName, true);
        return popup;
    }
    // Taps a button of the booster reward popup once its opening show has run.
    void TapBoosterPopup(Platform::Ref<Platform::Button> UIRewardBooster::*button) {
        UIRewardBooster* popup = ShownBoosterPopup();
        ASSERT_TRUE(popup);
        ASSERT_TRUE(RunUntil([&] { return !popup->isOpeing && popup->IsTakingTouches(); }, 5));
        Platform::Button* target = (popup->*button).get();
        ASSERT_TRUE(target && target->gameObject().activeSelf());
        auto* canvas = popup->gameObject().GetComponentInParent<Platform::Canvas>();
        ASSERT_TRUE(canvas);
        engine.Tap(canvas->WorldToScreen(target->transform().position()));
        engine.Frame();
    }
    void CloseDialog() {
        if (UISystemPopup* dialog = UISystemPopup::instance) dialog->gameObject().SetActive(false);
    }
    static std::int64_t Now() { return GameData::WholeSecondsSinceStartup(); }

    // ---- one command ----
    static void ExpectRequestCarries(const std::string& body, const char* fields) {
        // Unordered: nothing reads the order of a request's keys.
        const nlohmann::json sent = nlohmann::json::parse(body, nullptr, false);
        ASSERT_TRUE(sent.is_object()) << body;
        const nlohmann::json expected = nlohmann::json::parse(fields, nullptr, false);
        ASSERT_TRUE(expected.is_object()) << fields;
        for (const auto& [key, value] : expected.items()) {
            ASSERT_TRUE(sent.contains(key)) << key << " in " << body;
            EXPECT_EQ(sent.at(key), value) << key;
        }
    }

    // Logged in, the reply set, the command sent: the overlay kind, one completion, the request.
    void RunSuccess(const CommandCase& c, Calls& calls) {
        ASSERT_TRUE(Login());
        const WebJson::Json reply = WebJson::ParseJson(c.reply);
        ASSERT_TRUE(reply.is_object()) << c.reply;
        peer.SetReply(c.cmd, ReplyName(c.cmd), reply);
        if (c.arrange) c.arrange(*this);
        errors.clear();
        c.send(*web, calls);
        UISystemLoading* overlay = UISystemLoading::instance;
        ASSERT_TRUE(overlay);
        EXPECT_TRUE(overlay->gameObject().activeSelf()) << "input is blocked at once";
        EXPECT_EQ(overlay->objLoading->activeSelf(), c.atOnce) << "the overlay's kind";
        ASSERT_TRUE(RunUntil([&] { return calls.completed > 0; }));
        engine.Frame();
        EXPECT_EQ(calls.completed, 1);
        EXPECT_EQ(calls.failed.size(), static_cast<std::size_t>(c.errorCallbacks));
        EXPECT_TRUE(errors.empty());
        EXPECT_FALSE(popups->isLoading);
        const auto sent = peer.Requests(c.cmd);
        ASSERT_EQ(sent.size(), 1u);
        ExpectRequestCarries(sent[0].body, c.request);
    }

    // A fresh client; the failure provoked (-1: status 500; 0: a refusal; 4: no login yet).
    void RunFailure(const CommandCase& c, int code, Route route) {
        SCOPED_TRACE("code " + std::to_string(code));
        static const P_Popup refusal{"ERROR", "TEXT_10000", "Refused", "Refused by the server", "OK,", "", "", {}};
        CloseDialog();
        MakeClient();
        if (code != ErrCode::SEQUENCE_ERROR) {
            ASSERT_TRUE(Login());
            peer.ScheduleFault(code == ErrCode::DEFAULT ? Testing::WebFault::Status500 : Testing::WebFault::ServerErrorPopup,
                               c.cmd, 1, refusal);
        }
        errors.clear();
        Calls calls;
        c.send(*web, calls);
        ASSERT_TRUE(RunUntil([&] { return !errors.empty() && connector->GetRequestListCount() == 0; }));
        engine.RunFrames(2);
        EXPECT_EQ(Codes(), std::vector<int>{code});
        EXPECT_EQ(calls.completed, 0);
        EXPECT_FALSE(popups->isLoading);
        EXPECT_EQ(web->isWebServerError, route == Route::Restart);
        EXPECT_EQ(calls.failed.size(), route == Route::Caller ? 1u : 0u);
        EXPECT_EQ(DialogShown(), route != Route::Caller);
        switch (route) {
        case Route::Caller: break;
        case Route::ClientPopup:
        case Route::Restart: EXPECT_EQ(DialogText(), WebServerConnector::ClientErrorPopup(code).text); break;
        case Route::ServerPopup: EXPECT_EQ(DialogText(), refusal.text); break;
        case Route::NetworkDialog:
            EXPECT_EQ(DialogText(), TextDataManager::GetText("TEXT_LOADING_NETWORK_DISCONNECT", false));
            break;
        }
    }

    void RunCase(const CommandCase& c) {
        Calls calls;
        RunSuccess(c, calls);
        if (::testing::Test::HasFatalFailure()) return;
        c.check(*this, calls);
        for (std::size_t i = 0; i < 3; ++i) RunFailure(c, kFailureCodes[i], c.routes[i]);
    }

    // Every command of a table completes on the stand-in's canned reply, one after another.
    void RunOnCannedReplies(const std::vector<CommandCase>& cases) {
        ASSERT_TRUE(Login());
        for (const CommandCase& c : cases) {
            SCOPED_TRACE(c.name);
            std::string why;
            EXPECT_FALSE(peer.CannedReply(c.cmd, &why).empty()) << why;
            errors.clear();
            Calls calls;
            c.send(*web, calls);
            ASSERT_TRUE(RunUntil([&] { return calls.completed > 0 || !errors.empty(); }));
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(calls.completed, 1);
        }
    }
};

// One table's tests: a test per row (reply, request, overlay, player state, popups, failure routes)
// and one that runs every row's command on the stand-in's canned reply.
#define BRINDLE_WEB_COMMAND_TABLE(Suite, cases)                                                        \
    class Suite : public WebCommandFixture, public ::testing::WithParamInterface<CommandCase> {};     \
    TEST_P(Suite, ReplyFillsThePlayerStateAndFailuresEndWhereTheyShould) { RunCase(GetParam()); }     \
    INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::ValuesIn(cases),                                \
                             [](const auto& info) { return std::string(info.param.name); });          \
    TEST_F(WebCommandFixture, Suite##CompleteOnTheStandInsCannedReplies) { RunOnCannedReplies(cases); }

// What the command tables write most.
using F = WebCommandFixture;
using BoosterMap = std::map<std::string, int>;
using ::testing::ElementsAre;
using ::testing::Pair;

}  // namespace Brindle::WebTesting
