// The team room in a real window while a second client (the team tests' mate, its own process)
// chats with this one over the community stand-in and helps its booster request: the lines are
// drawn where their rows stand, and the room is saved (brindle_team_room.png) for a person to
// look at.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "desktop/WindowTestSupport.h"
#include "main/WidgetLooks.h"
#include "peer/TeamServers.h"
#include "support/ChildProgram.h"
#include "teams/TeamClient.h"
#include "teams/UILobbyTeamRoom.h"
#include "teams/UITeamChatItem.h"

namespace {

using namespace Brindle;

TEST(TeamRoomWindow, TwoMembersChatInTheRoomAndItIsDrawn) {
    std::string why;
    auto backend = Testing::OpenPhoneWindow(why);
    BRINDLE_REQUIRE_WINDOW(backend, why);
    Platform::Sdl::SdlBackend* window = backend.get();
    Client::AddClientLooks(*window);

    Testing::TeamServers servers({.needHelp = 1});
    TeamTesting::TeamClient first(servers.web.StartUrl(), std::move(backend));
    ASSERT_TRUE(first.Login());
    ASSERT_TRUE(first.OpenTeam());
    first.Tap(first.room->_btnRequest->gameObject());
    ASSERT_TRUE(first.Idle());

    Testing::ChildProgram mate(BRINDLE_TEAM_MATE_PROGRAM, {"--gtest_filter=TeamChatEndToEnd.*"},
                               {{"BRINDLE_TEAM_MATE_WEB", servers.web.StartUrl()}});
    ASSERT_TRUE(first.FramesUntil([&] { return mate.said().find("mate: in the room") != std::string::npos; }))
        << mate.said();
    ASSERT_TRUE(first.Say("hello from the first"));
    ASSERT_TRUE(first.FramesUntil([&] { return mate.said().find("mate: helped") != std::string::npos; })) << mate.said();
    ASSERT_TRUE(first.ReopenTeam());
    first.engine.RunFor(1.0f);

    const auto answer = first.Line("hello from the mate");
    ASSERT_TRUE(answer);
    UITeamChatItem* row = first.RowOf(answer);
    ASSERT_TRUE(row);
    EXPECT_GT(Testing::PixelsOfLabel(*window, first.engine, *row->_chat[1]->_textDesc, 120, 12), 40);
    EXPECT_GT(Testing::PixelsOfLabel(*window, first.engine, *first.room->_textTeamName, 80, 14), 40);
    UITeamChatBooster* card = first.CardOf(first.userId());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->_textCount->PlainText(), "1/1");
    auto shot = window->CaptureFrame(first.engine);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Platform::Sdl::SavePng(*shot, "brindle_team_room.png"));

    ASSERT_TRUE(first.Say("bye"));
    ASSERT_TRUE(first.FramesUntil([&] { return mate.exitCode().has_value(); })) << mate.said();
    EXPECT_EQ(mate.exitCode(), 0) << mate.said();
    GameData::ResetMemoryState();
}

}  // namespace
