// A player without a team joins one through the team info popup and leaves it again, in a real
// window against the stand-ins: the popup to join, the room after joining, the own team's popup and
// the search view after leaving are saved (brindle_team_info_*.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/GameData.h"
#include "desktop/WindowTestSupport.h"
#include "main/WidgetLooks.h"
#include "peer/TeamServers.h"
#include "teams/TeamClient.h"
#include "teams/TeamLinks.h"
#include "teams/UILobbyTeam.h"
#include "teams/UILobbyTeamRoom.h"
#include "teams/UITeamInfo.h"
#include "ui/UISystemPopup.h"

namespace {

using namespace Brindle;

TEST(TeamInfoWindow, APlayerJoinsATeamFromItsInfoAndLeavesItAgain) {
    Platform::Sdl::SdlBackend::Options options;
    options.software = true;
    options.width = 540;
    options.height = 960;
    std::string why;
    auto backend = Platform::Sdl::SdlBackend::Open(options, &why);
    BRINDLE_REQUIRE_WINDOW(backend, why);
    Platform::Sdl::SdlBackend* window = backend.get();
    Client::AddClientLooks(*window);

    Testing::TeamServers servers({.joinAtLogin = false});
    TeamTesting::TeamClient client(servers.web.StartUrl(), std::move(backend));
    ASSERT_TRUE(client.Login());
    ASSERT_LE(GameData::myGuildId, 0);
    auto shown = [](const auto& ref) { return ref && ref->gameObject().activeInHierarchy(); };
    auto save = [&](const char* file) {
        auto shot = window->CaptureFrame(client.engine);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(Platform::Sdl::SavePng(*shot, file));
    };
    auto tapWhenOpen = [&](const Platform::Ref<Platform::Button>& button) {
        ASSERT_TRUE(button);
        client.engine.RunFor(0.35f);  // the popup has grown open
        client.Tap(button->gameObject());
    };
    client.SelectTeamPage();
    client.engine.RunFor(0.25f);
    ASSERT_TRUE(client.FramesUntil([&] { return shown(client.page->_teamSearch) && client.Idle(); }));

    // The team as a search row names it.
    P_GuildInfoData row;
    row.guildId = 301;
    row.guildName = "Night Owls";
    row.guildIcon = "TM_03";
    row.guildDesc = "We help with boosters every day.";
    row.memberCount = 0;
    UITeamInfo::OpenFor(&row, true, false);
    UITeamInfo* info = UITeamInfo::instance;
    ASSERT_TRUE(info);
    client.engine.RunFor(0.4f);
    ASSERT_TRUE(shown(info->_btnJoin));
    EXPECT_GT(Testing::PixelsOfLabel(*window, client.engine, *info->_txtTeamName, 120, 14), 40);
    EXPECT_GT(Testing::PixelsOfLabel(*window, client.engine, *info->_txtBtnJoin, 80, 14), 40);
    save("brindle_team_info_join.png");

    tapWhenOpen(info->_btnJoin);
    ASSERT_TRUE(client.FramesUntil([&] { return shown(client.page->_teamRoom) && client.Idle(); }));
    EXPECT_EQ(GameData::myGuildId, 301);
    const auto members = servers.team->Members();
    EXPECT_NE(std::find(members.begin(), members.end(), client.userId()), members.end());
    client.engine.RunFor(0.5f);
    EXPECT_FALSE(info->gameObject().activeSelf());
    save("brindle_team_info_room.png");

    // The room's info button: the own team, for its captain (the only member).
    client.Tap(client.room->_btnTeamInfo->gameObject());
    ASSERT_TRUE(client.Idle());
    client.engine.RunFor(0.4f);
    ASSERT_TRUE(info->gameObject().activeSelf());
    ASSERT_TRUE(shown(info->_btnLeave));
    EXPECT_GT(Testing::PixelsOfLabel(*window, client.engine, *info->_txtBtnLeave, 60, 14), 40);
    save("brindle_team_info_own.png");

    tapWhenOpen(info->_btnLeave);
    UISystemPopup* dialog = UISystemPopup::instance;
    ASSERT_TRUE(dialog && dialog->gameObject().activeSelf());
    tapWhenOpen(dialog->btnOK);
    ASSERT_TRUE(client.Idle());
    client.engine.RunFor(0.3f);
    ASSERT_TRUE(client.FramesUntil([&] { return shown(client.page->_teamSearch) && client.Idle(); }));
    EXPECT_EQ(GameData::myGuildId, 0);
    EXPECT_TRUE(servers.team->Members().empty());
    client.engine.RunFor(0.5f);
    save("brindle_team_info_left.png");
    GameData::ResetMemoryState();
}

}  // namespace
