#pragma once
// The lobby root on a test canvas with its team page (its three views) as the lobby makes it, on the
// team page once its first opening has run (or on the home page, for tests of that opening), the
// player in a team of three (the player, a mate and a third member), a sound manager with the team
// screens' sounds, and helpers that read the room's rows and the lobby's team dot back.
// TeamWebFixture adds the web client, logged in against the web stand-in, whose team commands a
// TeamPeer answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TeamClient.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "main/ClientWiring.h"
#include "net/web/WebCommandLinks.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerConnector.h"
#include "app/services/OrvaneProjectSettings.h"
#include "peer/CommunityPeer.h"
#include "peer/TeamPeer.h"
#include "peer/WebPeer.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyMenuButton.h"
#include "teams/TeamTemplates.h"
#include "teams/UILobbyTeam.h"
#include "teams/UILobbyTeamRoom.h"
#include "teams/UITeamChatItem.h"
#include "teams/UITeamNotiMessage.h"
#include "ui/SystemPopupManager.h"
#include "ui/UIRewardPopup.h"
#include "ui/UISystemPopup.h"
#include "ui/UiTemplates.h"

namespace Brindle::TeamTesting {

using Platform::GameObject;

inline constexpr std::int64_t kMe = 100, kMate = 7, kThird = 9;
inline constexpr int kNeed = 5;
inline constexpr int kJoinMin = 300;  // TEAM_JOIN_TROPHY_MIN

inline std::string ChatLine(std::int64_t time, const std::string& text, std::int64_t sender) {
    return "TEAM_USER_CHAT|" + std::to_string(time) + "|" + text + "|" + std::to_string(sender);
}
inline std::string BoosterLine(std::int64_t time, const std::string& booster, int guildNum, std::int64_t userId) {
    return "TEAM_USER_BOOSTER|" + std::to_string(time) + "|x|" + booster + "," + std::to_string(guildNum) + "," +
           std::to_string(userId);
}

inline P_GuildMemberData Member(int guildNum, std::int64_t userId, const std::string& nickname) {
    P_GuildMemberData m;
    m.guildNum = static_cast<std::int8_t>(guildNum);
    m.userId = userId;
    m.nickname = nickname;
    m.picture = "C001_C1";
    return m;
}

// A booster request record as the team state holds it.
inline std::shared_ptr<GuildChatData> Request(std::int64_t userId, int guildNum, int helps, std::int64_t time = 1,
                                              std::vector<std::string> helpers = {}) {
    auto r = std::make_shared<GuildChatData>();
    r->chatType = GuildChatType::booster;
    r->bUserId = userId;
    r->bGuildNum = static_cast<std::int8_t>(guildNum);
    r->bBoosterInfo = "BST_003";
    r->bHelpCnt = helps;
    r->time = time;
    if (!helpers.empty()) r->bHelpUserId = std::move(helpers);
    return r;
}

class TeamFixture : public ::testing::Test {
protected:
    Testing::TestEngine engine;
    GameObject* canvas = nullptr;
    UILobbyTeam* page = nullptr;
    UILobbyTeamRoom* room = nullptr;
    UILobby* lobby = nullptr;

    void SetUp() override {
        Platform::Log::SetEcho(false);
        GameData::ResetMemoryState();
        GameOptions::ResetMemoryState();
        TextDataManager::ClearAll();
        Platform::LinkBase::UnsetAll();
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);
        GameData::team_request_need_help = kNeed;
        GameData::team_member_max = 30;
        GameData::team_join_trophy_min = kJoinMin;
        GameData::myData = std::make_shared<P_PlayerStatsData>();
        GameData::myData->userId = kMe;
        GameData::myData->nickName = "Me";

        engine.CreateObject("BackKey")->AddComponent<Platform::AndroidBackKey>();
        RegisterUiTemplates();
        RegisterTeamTemplates();
        BuildTeamSounds(engine);
        canvas = engine.CreateCanvas();
        // The lobby root as the game scene makes it, its team page among its pages; the team screens
        // wired as the client wires them.
        lobby = UILobby::Create(*canvas);
        page = lobby->uiTeam.get();
        room = page->_teamRoom.get();
        Client::WireLobby();
        // Shown, and refreshed the first time, as the lobby object does once the scene is up.
        lobby->gameObject().SetActive(true);
        lobby->RefreshData(true);
        // The pages off the strip put themselves away after their first frame.
        ASSERT_TRUE(engine.FramesUntil([this] { return !page->gameObject().activeSelf(); }));
        if (OpensTheTeamPage()) OpenTeamPage();
    }
    // Whether the fixture leaves the lobby on the team page (its first opening run) or on its home page.
    virtual bool OpensTheTeamPage() const { return true; }

    // The lobby's team button tapped, its slide and the page's opening run.
    void OpenTeamPage() {
        TapMenu(UILobbyTeam::PAGE_INDEX);
        engine.RunFor(0.5f);
    }
    void TapMenu(int index) {
        engine.TapOn(lobby->MenuButton(index)->button->gameObject());
        engine.Frame();
    }
    // The red dot on the lobby's team button.
    bool TeamDot() const { return lobby->btnMode->objBadge->activeSelf(); }

    void TearDown() override {
        GameData::ResetMemoryState();
        TextDataManager::ClearAll();
    }

    // The player in a team of three whose captain is the mate.
    void JoinTeam(int guildType = 0, int captainNum = 2) {
        P_GuildInfoData team;
        team.guildId = 301;
        team.guildName = "Night Owls";
        team.guildIcon = "TM_03";
        team.guildType = static_cast<std::int8_t>(guildType);
        team.memberTrophy = 12345;
        team.masterGuildNum = static_cast<std::int8_t>(captainNum);
        team.guildMembers["100"] = Member(1, kMe, "Me");
        team.guildMembers["7"] = Member(2, kMate, "Mate");
        team.guildMembers["9"] = Member(3, kThird, "Third");
        GameData::ParseGuildInfo(&team);
        GameData::guildChatList.emplace();
        GameData::guildBoosterDic.emplace();
    }

    // The views the page shows: "unlock", "search", "room", joined.
    std::string ViewShown() const {
        std::string shown;
        if (Shown(page->_teamUnlock)) shown += "unlock";
        if (Shown(page->_teamSearch)) shown += "search";
        if (Shown(page->_teamRoom)) shown += "room";
        return shown;
    }

    // ---- reading the room back ----
    std::vector<UITeamChatItem*> Rows() const {
        std::vector<UITeamChatItem*> rows;
        if (auto* list = room->scrollDrag_TeamLobby.get())
            for (ScrollItem* item : list->lstItem) rows.push_back(static_cast<UITeamChatItem*>(item));
        return rows;
    }
    UITeamChatItem* RowOf(int index) const {
        for (UITeamChatItem* row : Rows())
            if (row->mIndex() == index) return row;
        return nullptr;
    }
    float RowHeight(int index) const {
        UITeamChatItem* row = RowOf(index);
        return row ? row->mRectTrm->sizeDelta.y : -1;
    }
    // The kind of cell the row shows: "own", "chat", "streak", "grade", "notice", "booster" or "".
    std::string CellOf(int index) const {
        UITeamChatItem* row = RowOf(index);
        if (!row) return "?";
        auto shown = [](const auto& ref) { return ref && ref->gameObject().activeSelf(); };
        if (shown(row->_chat[0])) return "own";
        if (shown(row->_chat[1])) return "chat";
        if (shown(row->_member[0])) return "streak";
        if (shown(row->_member[1])) return "grade";
        if (shown(row->_notice)) return "notice";
        if (shown(row->_booster)) return "booster";
        return "";
    }
    UITeamChatBooster* CardOf(int index) const {
        UITeamChatItem* row = RowOf(index);
        return row ? row->_booster.get() : nullptr;
    }
    float Offset() const { return room->scrollDrag_TeamLobby->content->anchoredPosition.y; }
    static bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
    template <class T> static bool Shown(const Platform::Ref<T>& ref) { return ref && ref->gameObject().activeInHierarchy(); }
    static bool Shown(const Platform::Ref<GameObject>& ref) { return ref && ref->activeInHierarchy(); }
    static std::string PlainOf(const Platform::Ref<Platform::Label>& label) { return label ? label->PlainText() : ""; }

    std::string ToastText() const {
        UITeamNotiMessage* toast = UITeamNotiMessage::instance;
        return toast && toast->gameObject().activeSelf() ? toast->_message->PlainText() : std::string();
    }
    int Sounds(const char* name) { return engine.audioLog().Played(name); }
};

// The player in the team of three, the room drawn as the page shows it.
class TeamMemberFixture : public TeamFixture {
protected:
    bool OpensTheTeamPage() const override { return false; }
    void SetUp() override {
        TeamFixture::SetUp();
        JoinTeam();
        OpenTeamPage();
        ShowRoom();
    }
    // The room as the page shows it once the booster state has arrived.
    void ShowRoom() {
        page->GuildRoomRefresh();
        engine.Frame();
    }
};

// The web client logged in against the stand-in, whose team commands the team stand-in answers.
class TeamWebFixture : public TeamFixture {
protected:
    Testing::WebPeer webPeer;
    Testing::CommunityPeer community;
    std::unique_ptr<Testing::TeamPeer> team;
    WebServer* web = nullptr;
    WebServerConnector* connector = nullptr;

    void SetUp() override {
        TeamFixture::SetUp();
        webPeer.Start();
        community.Start();
        community.ServeThrough(webPeer);
        OrvaneProjectSettings::SetStartServerURL_Real(webPeer.StartUrl());
        Client::WireServices();
        engine.Load<SystemPopupManager>(SystemPopupManager::RESOURCE_PATH);  // the server's popups
        engine.Build("WebServer", [this](GameObject& root) {
            connector = root.AddComponent<WebServerConnector>();
            web = root.AddComponent<WebServer>();
        });
        engine.Frame();
    }
    void TearDown() override {
        webPeer.Stop();
        community.Stop();
        TeamFixture::TearDown();
    }

    Testing::Waited RunUntil(const std::function<bool()>& condition, const Testing::Within& within = {}) {
        return engine.FramesUntil(condition, within);
    }
    bool Idle() { return RunUntil([this] { return connector->GetRequestListCount() == 0; }); }
    bool Login() {
        bool done = false;
        web->SendAuth([&] { done = true; }, nullptr);
        if (!RunUntil([&] { return done; })) return false;
        done = false;
        web->SendInit([&] { done = true; }, nullptr);
        if (!RunUntil([&] { return done; })) return false;
        // The fixture's thresholds over the stand-in's sample config (TEAM_REQUEST_NEED_HELP is the team's).
        GameData::team_join_trophy_min = kJoinMin;
        GameData::team_member_max = 30;
        return true;
    }
    // The team stand-in, then the login (a member of its team with joinAtLogin).
    bool StartTeam(Testing::TeamPeer::Options options) {
        team = std::make_unique<Testing::TeamPeer>(webPeer, community, std::move(options));
        return Login();
    }
    // The reward popup of a help or a collection covers the room until it closes by itself.
    void WaitRewardsClosed() {
        UIRewardPopup* rewards = UIRewardPopup::instance;
        if (!rewards || !rewards->gameObject().activeSelf()) return;
        engine.RunFor(5.0f);
        EXPECT_FALSE(rewards->gameObject().activeSelf());
    }
    static bool SystemPopupShowing() {
        UISystemPopup* dialog = UISystemPopup::instance;
        return dialog && dialog->gameObject().activeSelf();
    }
    std::size_t Sent(const char* cmd) const { return webPeer.Requests(cmd).size(); }
};

}  // namespace Brindle::TeamTesting
