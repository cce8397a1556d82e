// The hooks between these screens and the team screens: a ranking row's team opens the team info,
// the team lists open the player details, and the team toast shows what these screens say.
#include "ProgressFixture.h"
#include "progression/ProgressionScreens.h"
#include "progression/UIPlayerInfo.h"
#include "teams/TeamLinks.h"
#include "teams/TeamTemplates.h"
#include "teams/UITeamInfo.h"
#include "teams/UITeamNotiMessage.h"

namespace Brindle::ProgressTesting {
namespace {

class TeamScreenLinksTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        RegisterTeamTemplates();
        InstallTeamLinks();
    }
    void TearDown() override {
        TeamLinks::Reset();
        ProgressFixture::TearDown();
    }
    static bool Active(const Platform::Behaviour* b) { return b && b->gameObject().activeSelf(); }
};

TEST_F(TeamScreenLinksTest, TheRankingsOpenTheTeamInfoReadOnlyOrToJoin) {
    P_GuildInfoData team;
    team.guildId = 55;
    team.guildName = "Ranked";
    team.requireTrophy = 0;
    GameData::trophy = 10;
    ProgressLinks::openTeamInfo(team, true, false);
    UITeamInfo* info = UITeamInfo::instance;
    ASSERT_TRUE(Active(info));
    EXPECT_TRUE(info->_isRanking);
    EXPECT_TRUE(info->_isDisableBtn);
    EXPECT_FALSE(info->_btnJoin->gameObject().activeInHierarchy());
    EXPECT_EQ(info->_txtTeamName->PlainText(), "Ranked");

    ProgressLinks::openTeamInfo(team, false, true);
    EXPECT_TRUE(info->_isJoin);
    EXPECT_TRUE(info->_btnJoin->gameObject().activeInHierarchy());
}

TEST_F(TeamScreenLinksTest, TheTeamListsOpenThePlayerDetailsAndTheToastShowsTheirTexts) {
    P_GuildMemberData member;
    member.userId = 77;
    member.nickname = "Member Seven";
    TeamLinks::openMemberDetail(member, true);
    UIPlayerInfo* details = UIPlayerInfo::instance;
    ASSERT_TRUE(Active(details));
    EXPECT_EQ(details->txtName->PlainText(), "Member Seven");

    P_PlayerStatsData request;
    request.userId = 88;
    request.nickName = "Asker";
    int decided = 0;
    TeamLinks::openRequestDetail(request, [&] { ++decided; });
    ASSERT_TRUE(details->teamJoinReqData);
    EXPECT_EQ(details->teamJoinReqData->userId, 88);
    ASSERT_TRUE(details->_reviewCallback);
    details->_reviewCallback();
    EXPECT_EQ(decided, 1);

    ProgressLinks::teamToast("said");
    ASSERT_TRUE(Active(UITeamNotiMessage::instance));
    EXPECT_EQ(UITeamNotiMessage::instance->_message->PlainText(), "said");
}

}  // namespace
}  // namespace Brindle::ProgressTesting
