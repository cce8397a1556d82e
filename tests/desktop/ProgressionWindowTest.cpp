// The mail, ranking, friend, settings and player screens in a real window against the web stand-in:
// from the title's Start into the lobby, then through the lobby's menu button to each screen by
// mouse clicks; each screen's title is drawn and a screenshot saved (brindle_mail.png,
// brindle_ranking.png, brindle_friends.png, brindle_settings.png, brindle_player.png) for a person
// to look at.
#include "desktop/LobbyWindowFixture.h"

#include "app/Lobby.h"
#include "lobby/UILobby.h"
#include "progression/UIFriends.h"
#include "progression/UIMailPopup.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIRanking.h"
#include "progression/UISetting.h"

namespace {

using namespace Brindle;

class ProgressionWindow : public Testing::LobbyWindowFixture {
protected:
    // The menu button, then the entry.
    void OpenEntry(const char* name) {
        Click(*Lobby::instance->uiLobby->btnMenu);
        Platform::GameObject* entries = Lobby::instance->gameObject().FindChild("ProgressionEntries");
        ASSERT_TRUE(entries && entries->activeSelf());
        Click(*entries->FindChild(name)->GetComponent<Platform::Button>());
        Settle();
    }
};

TEST_F(ProgressionWindow, EachScreenOpensFromTheLobbyMenuAndCloses) {
    EnterLobby();

    OpenEntry("btnMail");
    UIMailPopup* mail = UIMailPopup::instance;
    ASSERT_TRUE(mail && mail->gameObject().activeSelf());
    ExpectDrawn(mail->textTitle);
    Save("brindle_mail.png");
    Click(*mail->btnClose);
    engine->RunFor(0.3f);
    EXPECT_FALSE(mail->gameObject().activeSelf());

    OpenEntry("btnRanking");
    UIRanking* ranking = UIRanking::instance;
    ASSERT_TRUE(ranking && ranking->gameObject().activeSelf());
    EXPECT_FALSE(Lobby::instance->uiLobby->gameObject().activeSelf()) << "the lobby view is hidden meanwhile";
    ExpectDrawn(ranking->txtTitle);
    Save("brindle_ranking.png");
    Click(*ranking->btnClose);
    EXPECT_TRUE(Lobby::instance->uiLobby->gameObject().activeSelf());

    OpenEntry("btnFriend");
    UIFriends* friends = UIFriends::instance;
    ASSERT_TRUE(friends && friends->gameObject().activeSelf());
    ExpectDrawn(friends->textTitle);
    Save("brindle_friends.png");
    Click(*friends->btnClose2);
    engine->RunFor(0.3f);

    OpenEntry("btnSetting");
    UISetting* setting = UISetting::instance;
    ASSERT_TRUE(setting && setting->gameObject().activeSelf());
    ExpectDrawn(setting->textTitle);
    ExpectDrawn(setting->textLeave);
    Save("brindle_settings.png");
    Click(*setting->btnClose);
    engine->RunFor(0.3f);

    Click(*Lobby::instance->uiLobby->btnPlayer);
    Settle();
    UIPlayerInfo* player = UIPlayerInfo::instance;
    ASSERT_TRUE(player && player->gameObject().activeSelf());
    ExpectDrawn(player->txtTitle);
    engine->RunFor(1.0f);  // the rows have grown in
    ExpectDrawn(player->lstContents.front()->txtName);
    Save("brindle_player.png");
}

}  // namespace
