#include "ProgressFixture.h"
#include "data/GameData.h"
#include "lobby/LobbyLinks.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIRanking.h"

namespace Brindle::ProgressTesting {
namespace {

using ::testing::ElementsAre;

class LobbyEntriesTest : public ProgressFixture {
public:
    void SetUp() override {
        ProgressFixture::SetUp();
        LobbyLinks::Reset();
        InstallProgressionLinks(*lobbyRoot);
    }
    void TearDown() override {
        LobbyLinks::Reset();
        ProgressFixture::TearDown();
    }
};

TEST_F(LobbyEntriesTest, TheLobbysButtonsLeadToTheScreens) {
    // The menu button: the entries panel, which each entry puts away as it opens its screen.
    Platform::GameObject* entries = lobbyRoot->FindChild("ProgressionEntries");
    ASSERT_TRUE(entries);
    EXPECT_FALSE(entries->activeSelf());
    LobbyLinks::Run(LobbyLinks::openMenu, "menu");
    ASSERT_TRUE(entries->activeSelf());
    Tap(entries->FindChild("btnPlayer")->GetComponent<Platform::Button>());
    EXPECT_FALSE(entries->activeSelf());
    UIPlayerInfo* info = UIPlayerInfo::instance;
    ASSERT_TRUE(info && info->gameObject().activeSelf());
    EXPECT_TRUE(info->IsOwn());
    info->gameObject().SetActive(false);

    // The lobby's face button and the battle page's info button.
    auto stranger = std::make_shared<P_PlayerStatsData>();
    stranger->userId = 4242;
    stranger->nickName = "Stranger";
    LobbyLinks::openPlayerInfo(stranger, false);
    EXPECT_TRUE(info->gameObject().activeSelf());
    EXPECT_EQ(info->nickName, "Stranger");

    // The battle page's ranking button (after its ToS_TOP_RANKING) and its invitation.
    LobbyLinks::Run(LobbyLinks::openRanking, "rankings");
    ASSERT_TRUE(UIRanking::instance && UIRanking::instance->gameObject().activeSelf());
    LobbyLinks::share("Come and play");
    EXPECT_THAT(accounts.shared, ElementsAre("Come and play"));

    // A side menu of its own keeps its place.
    LobbyLinks::Reset();
    bool ownMenu = false;
    LobbyLinks::openMenu = [&] { ownMenu = true; };
    InstallProgressionLinks(*lobbyRoot);
    LobbyLinks::openMenu();
    EXPECT_TRUE(ownMenu);
}

}  // namespace
}  // namespace Brindle::ProgressTesting
