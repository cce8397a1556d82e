// Two clients in one team over real sockets: this one in the test's process, the mate in a second
// process of this program (TeamMate.cpp), both against the web, community and team stand-ins. They
// read each other's chat lines in their rooms, the mate helps this one's booster request, and this
// one collects it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "TeamClient.h"
#include "data/GameData.h"
#include "peer/TeamServers.h"
#include "support/ChildProgram.h"
#include "teams/UILobbyTeam.h"
#include "teams/UILobbyTeamRoom.h"
#include "teams/UITeamChatItem.h"

namespace Brindle::TeamTesting {
namespace {

// This program again, as the mate (TeamMate.cpp).
class MateProcess : public Testing::ChildProgram {
public:
    explicit MateProcess(const std::string& webUrl)
        : ChildProgram("/proc/self/exe", {"--gtest_filter=TeamChatEndToEnd.*"}, {{"BRINDLE_TEAM_MATE_WEB", webUrl}}) {}
};

TEST(TeamChatEndToEnd, TwoMembersReadEachOthersLinesAndOneHelpsTheOthersBoosterRequest) {
    Testing::TeamServers servers({.needHelp = 1});
    Testing::TeamPeer& team = *servers.team;
    TeamClient first(servers.web.StartUrl());
    ASSERT_TRUE(first.Login());
    ASSERT_GT(GameData::myGuildId, 0);
    ASSERT_TRUE(first.OpenTeam());
    // A booster request before the mate comes: the mate's room lists it from the team's booster
    // state. (A live request line reaches only rooms whose team already holds requests.)
    first.Tap(first.room->_btnRequest->gameObject());
    ASSERT_TRUE(first.Idle());
    ASSERT_TRUE(first.CardOf(first.userId()));

    MateProcess mate(servers.web.StartUrl());
    ASSERT_TRUE(mate.started());
    ASSERT_TRUE(first.FramesUntil([&] { return mate.said().find("mate: in the room") != std::string::npos; }))
        << mate.said();
    ASSERT_EQ(team.Members().size(), 2u);

    ASSERT_TRUE(first.Say("hello from the first"));
    ASSERT_TRUE(first.FramesUntil([&] { return first.Line("hello from the mate") != nullptr; })) << mate.said();
    const auto answer = first.Line("hello from the mate");
    EXPECT_NE(answer->bUserId, first.userId());
    EXPECT_FALSE(answer->cIsMe);
    ASSERT_TRUE(first.FramesUntil([&] { return first.RowOf(answer) != nullptr; }));
    UITeamChatItem* row = first.RowOf(answer);
    ASSERT_TRUE(row->_chat[1]->gameObject().activeSelf());
    EXPECT_EQ(row->_chat[1]->_textDesc->PlainText(), "hello from the mate");
    // The mate joined after the first's room opened: its member news named it.
    const std::string mateNickname = GameData::myGuildInfo->guildMembers.at(std::to_string(answer->bUserId)).nickname;
    EXPECT_FALSE(mateNickname.empty());
    EXPECT_EQ(row->_chat[1]->_textNickname->PlainText(), mateNickname);
    const auto own = first.Line("hello from the first");
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->cIsMe);  // the server's echo of the own line
    // A line break typed on the keyboard reaches the room as a space.
    ASSERT_TRUE(first.Say("two\r\nlines\nhere"));
    ASSERT_TRUE(first.FramesUntil([&] { return first.Line("two lines here") != nullptr; }));

    ASSERT_TRUE(first.FramesUntil([&] {
        const auto request = team.RequestOf(first.userId());
        return request && request->helpCnt == 1;
    })) << mate.said();
    EXPECT_NE(team.RequestOf(first.userId())->helpGuildNum.find(std::to_string(answer->bUserId)), std::string::npos);

    // The room shows the help when it is opened again; the first collects.
    ASSERT_TRUE(first.ReopenTeam());
    UITeamChatBooster* card = first.CardOf(first.userId());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->_textCount->PlainText(), "1/1");
    EXPECT_TRUE(card->_imgBtnReceiveBg->gameObject().activeSelf());
    first.Tap(card->_btnReceive->gameObject());
    ASSERT_TRUE(first.Idle());
    EXPECT_FALSE(team.RequestOf(first.userId()));
    EXPECT_FALSE(first.RequestOf(first.userId()));

    ASSERT_TRUE(first.Say("bye"));
    ASSERT_TRUE(first.FramesUntil([&] { return mate.exitCode().has_value(); })) << mate.said();
    EXPECT_EQ(mate.exitCode(), 0) << mate.said();
    EXPECT_THAT(mate.said(), ::testing::HasSubstr("mate: helped"));
    GameData::ResetMemoryState();
}

}  // namespace
}  // namespace Brindle::TeamTesting
