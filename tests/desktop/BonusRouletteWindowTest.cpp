// The bonus roulette in a real window against the web stand-in: from the lobby's shop page by mouse
// clicks into the daily wheel, one spin that the stand-in lands on slot 3, and the reward. Screenshots
// of the page at rest, during the spin and at the landing (brindle_roulette.png,
// brindle_roulette_spin.png, brindle_roulette_landed.png) are saved for a person to look at.
#include "desktop/LobbyWindowFixture.h"

#include <cmath>

#include "lobby/UIBonus.h"
#include "lobby/UILobbyMenuButton.h"
#include "lobby/UILobbyShop.h"
#include "net/web/records/EconomyRecords.h"

namespace {

using namespace Brindle;

class BonusRouletteWindow : public Testing::LobbyWindowFixture {};

TEST_F(BonusRouletteWindow, TheDailyWheelSpinsAndLandsOnTheRepliedSlot) {
    EnterLobby();
    UILobby* lobby = Lobby::instance->uiLobby.get();
    Click(*lobby->MenuButton(0)->button);
    engine->RunFor(0.5f);
    UILobbyShop* shop = lobby->uiShop.get();
    Platform::Button* entry = shop->btnDailyBonus.get();
    shop->SetScrollPosY(-(entry->transform().position().y - shop->content->transform().position().y));
    engine->Step(1.0f / 60.0f);
    GameData::dailyBonusTicket = 2;
    GameData::dailyBonusLeftChargeTm = GameData::ToDeadline(3600);
    Click(*entry);
    UIBonus* page = UIBonus::instance;
    ASSERT_TRUE(page && page->gameObject().activeInHierarchy());
    engine->RunFor(2);  // the wobble, the top figure and the opening lights
    ExpectDrawn(page->textSpin);
    ExpectDrawn(page->uiBonusRewards[0]->textAmount);
    Save("brindle_roulette.png");

    ASSERT_GE(page->flow.rowRewards.size(), 8u);
    const std::string landing = page->flow.rowRewards[3];
    ToC_USE_DAILYBONUS_TICKET reply;
    reply.rewradSpin = landing;
    reply.addResult = {landing};
    reply.dailyBonusTicket = 1;
    reply.dailyBonusLeftChargeTm = 3600;
    peer.SetReply("ToS_USE_DAILYBONUS_TICKET", reply);
    Click(*page->btnSpin);
    ASSERT_TRUE(RunUntil([page] { return page->flow.stage() == BonusRouletteFlow::Stage::Accelerate; }));
    engine->RunFor(1);
    const float spinning = page->objRoulette->transform().localEulerAngles().z;
    EXPECT_LT(spinning, -100) << "the wheel turns";
    ExpectDrawn(page->uiBonusRewards[3]->textAmount);
    Save("brindle_roulette_spin.png");

    ASSERT_TRUE(RunUntil([page] { return page->flow.stage() == BonusRouletteFlow::Stage::Pause; }));
    const float rest = page->objRoulette->transform().localEulerAngles().z;
    EXPECT_NEAR(std::fmod(rest + 720, 360.0f), 45 * 3, 0.5f) << "slot 3 under the pin";
    ExpectDrawn(page->uiBonusRewards[3]->textAmount);
    Save("brindle_roulette_landed.png");
    ASSERT_TRUE(RunUntil([] { return UIRewardPopup::instance && UIRewardPopup::instance->gameObject().activeInHierarchy(); }));
}

}  // namespace
