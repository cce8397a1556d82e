// The player state's gold check as the player meets it in the lobby: too little gold for a booster
// or a new team opens the system dialog, whose OK closes the booster choice or the team creation and
// shows the shop at its gold section.
#include <map>
#include <string>

#include "lobby/LobbyFixture.h"
#include "lobby/UIBooster.h"
#include "lobby/UIBoosterCard.h"
#include "lobby/UILobbyBattle.h"
#include "lobby/UILobbyShop.h"
#include "teams/UILobbyTeam.h"
#include "teams/UILobbyTeamSearch.h"
#include "teams/UITeamCreate.h"
#include "ui/UISystemPopup.h"

namespace Brindle::LobbyTesting {
namespace {

constexpr float kShopGoldY = 900;  // where the lobby scrolls the shop to show its gold section

class NotEnoughGoldTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        UIBoosterCard::freeClaims.clear();
        GameData::boosterDic = std::map<std::string, int>{};
        GameData::gold = 100;
    }
    static bool DialogOpen() { return UISystemPopup::instance && UISystemPopup::instance->gameObject().activeSelf(); }
    static float ShopY() { return Lobby()->uiShop->content->transform().localPosition().y; }

    // The dialog the shortage opens, with the shipped texts; OK taken once it has grown open.
    void ExpectDialogAndTapOk() {
        ASSERT_TRUE(DialogOpen());
        const UISystemPopup* dialog = UISystemPopup::instance;
        EXPECT_EQ(dialog->txtTitle->PlainText(), TextDataManager::GetSystemText("TEXT_NOT_ENOUGH_GOLD_TITLE", false));
        EXPECT_EQ(dialog->txtDesc->PlainText(), TextDataManager::GetSystemText("TEXT_NOT_ENOUGH_GOLD", false));
        engine.RunFor(0.4f);  // the dialog's opening
        Tap(dialog->btnOK.get());
        Settle();
        EXPECT_FALSE(DialogOpen());
    }
    // The lobby back, on the shop at its gold section.
    void ExpectShopGold() {
        EXPECT_TRUE(Lobby()->gameObject().activeInHierarchy());
        EXPECT_EQ(Page(), 0);
        EXPECT_TRUE(PageShown(0));
        EXPECT_EQ(ShopY(), kShopGoldY);
    }
};

TEST_F(NotEnoughGoldTest, ABoosterTooDearForTheGoldLeadsFromTheBoosterChoiceToTheShop) {
    UILobbyBattle* battle = Lobby()->uiBattle.get();
    Platform::Button* play = nullptr;
    for (const auto* b : {&battle->btnPlayGame, &battle->btnFeverPlayGame, &battle->btnSmallPlayGame,
                          &battle->btnSmallFeverPlayGame})
        if (Shown(b->get())) play = b->get();
    Tap(play);
    UIBooster* panel = UIBooster::instance.get();
    ASSERT_TRUE(panel && panel->IsOpen());
    UIBoosterCard* card = nullptr;  // BST_002, none owned: 300 gold
    for (const auto& row : panel->uiBoosterContents)
        if (row && row->gameObject().activeSelf())
            for (const auto& c : row->uiBossters)
                if (c && c->gameObject().activeSelf() && c->mData && c->mData->id == "BST_002") card = c.get();
    ASSERT_NE(card, nullptr);
    Tap(card->btnBooster.get());
    Tap(panel->btnPlayGame.get());
    ExpectDialogAndTapOk();
    EXPECT_FALSE(panel->IsOpen());
    ExpectShopGold();
    EXPECT_EQ(GameData::gold, 100);
}

TEST_F(NotEnoughGoldTest, ATeamTooDearForTheGoldLeadsFromTheTeamCreationToTheShop) {
    GameData::team_join_trophy_min = 300;
    GameData::team_make_trophy_min = 1000;
    GameData::team_make_price_gold = 500;
    GameData::trophy = 1234;
    GoTo(4);
    engine.RunFor(0.3f);
    UILobbyTeam* team = Lobby()->uiTeam.get();
    ASSERT_TRUE(team && Shown(team->_teamSearch.get()));
    Tap(team->_teamSearch->_btnCreate.get());
    UITeamCreate* popup = UITeamCreate::instance;
    ASSERT_TRUE(popup && popup->IsOpen());
    engine.RunFor(0.35f);  // grown open
    Tap(popup->_inputFieldTeamName.get());
    engine.Frame();
    popup->_inputFieldTeamName->TypeText("Owls");
    popup->_inputFieldTeamName->Submit();
    engine.Frame();
    Tap(popup->_btnCreate.get());
    ExpectDialogAndTapOk();
    EXPECT_FALSE(popup->IsOpen());
    ExpectShopGold();
}

}  // namespace
}  // namespace Brindle::LobbyTesting
