// The team screens' ways to the player details, as the client wires them: a member's or a join
// request's row opens the player's details.
#include "ProgressFixture.h"
#include "progression/UIPlayerInfo.h"
#include "teams/TeamLinks.h"

namespace Brindle::ProgressTesting {
namespace {

class TeamScreenLinksTest : public ProgressFixture {
protected:
    static bool Active(const Platform::Behaviour* b) { return b && b->gameObject().activeSelf(); }
};

TEST_F(TeamScreenLinksTest, TheTeamListsOpenThePlayerDetails) {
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
}

}  // namespace
}  // namespace Brindle::ProgressTesting
