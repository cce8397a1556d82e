// The shop page's cells drawn from the player state: energy and gold products by price type, today's
// offers by look, count and sold-out state, the bonus badges, and the gold notice outside Korea (the
// store's prices: LobbyPagesWebTest, with the title's store).
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "lobby/UICharacter.h"
#include "lobby/UILobbyShop.h"
#include "ui/UITimer.h"

namespace Brindle::LobbyTesting {
namespace {

class ShopPageTest : public LobbyFixture {
protected:
    void TearDown() override {
        LobbyFixture::TearDown();
    }
    static UILobbyShop* Shop() { return Lobby()->uiShop.get(); }
    // The price and what is drawn around it are hidden through the label's parent, so the label's
    // own flag would not tell.
    static bool PriceGroupShown(const UILobbyShopProduct& p) { return p.txtPrice->transform().parent()->gameObject().activeSelf(); }
};

TEST_F(ShopPageTest, ProductsShowTheirAmountAndPriceByType) {
    GoTo(0);
    // One cell is reused for all rows, so each refresh must also undo what the row before switched
    // on or off.
    UILobbyShopProduct& cell = *Shop()->uiProductEnergys[0];
    struct Case {
        const char* product;
        const char* type;
        int price;
        int freeLeft;
        const char* name;
        const char* priceText;  // nullptr: the price group is hidden
        bool timer;
    };
    // The text is kept in a variable because the rows hold only a pointer to its characters, which
    // must stay valid through the loop.
    const std::string freeCaption = TextDataManager::GetText("UI_COMMON_BTN_FREE", true);
    // The amount follows the colon; with none, or an unreadable one, the cell shows 0. A free
    // product with none left hides its price and runs the timer instead. The CASH row has no price
    // text, as the player state holds no store price.
    for (const Case& c : {Case{"ENERGY:20", "GOLD", 1500, 0, "20 E", "1,500", false},
                          Case{"ENERGY:5", "FREE", 0, 2, "5 E", freeCaption.c_str(), false},
                          Case{"ENERGY:5", "FREE", 0, 0, "5 E", nullptr, true},
                          Case{"ENERGY", "GOLD", 300, 0, "0 E", "300", false},
                          Case{"ENERGY:x", "GOLD", 300, 0, "0 E", "300", false},
                          Case{"GOLD:1200", "CASH", 0, 0, "1,200 G", "", false}}) {
        SCOPED_TRACE(std::string(c.type) + " " + c.product);
        GameData::freeEnergyCnt = c.freeLeft;
        GameData::freeEnergyCntResetTm = GameData::ToDeadline(90);
        // Cleared so that the CASH row's empty text cannot be confused with a price left by an
        // earlier row.
        cell.txtPrice->text.clear();
        cell.RefreshData(PriceData("SHOP_X", c.product, c.type, c.price));
        engine.Frame();
        EXPECT_EQ(cell.txtName->text, c.name);
        EXPECT_EQ(PriceGroupShown(cell), c.priceText != nullptr);
        if (c.priceText) {
            EXPECT_EQ(cell.txtPrice->text, c.priceText);
        }
        EXPECT_EQ(cell.objTimer->activeSelf(), c.timer);
        if (std::string(c.type) == "FREE") {
            EXPECT_EQ(cell.txtFreeEnergyADCount->text, std::to_string(c.freeLeft));
        }
        if (c.timer) {
            // Despite its name, leftSec holds the deadline itself and not the seconds remaining,
            // so it equals the reset time exactly.
            EXPECT_EQ(cell.uiTimer->leftSec, GameData::freeEnergyCntResetTm);
        }
    }
}

TEST_F(ShopPageTest, TodaysOffersShowTheirLookCountsAndSoldOutStateAndAnUnknownOfferIsSkipped) {
    GameData::gold = 10000;
    // The fields are the offer, its discount, its price and how many were bought. The cell shows
    // what is left of the limit: TB001 with none bought reads 3/3, TB003 with its only one bought
    // 0/1, and TB002 1/2.
    GameData::todayBossterDatas = std::vector<P_TodayBoosterData>{
        {"TB001", 10, 270, 0}, {"TB003", 30, 700, 1}, {"TB999", 0, 0, 0}, {"TB002", 20, 480, 1}};
    GoTo(0);
    auto slot = [](int i) { return Shop()->uiProductTodayBooster[static_cast<std::size_t>(i)].get(); };
    struct Case {
        int slot;
        bool random;
        const char* count;
        const char* rate;
        const char* price;
        const char* left;
        bool soldOut;
    };
    // Slot 2 is left out because TB999 is unknown. TB002 stays in slot 3, so an unknown offer
    // leaves its slot hidden and the later ones do not move up.
    for (const Case& c : {Case{0, false, "x1", "10%", "270", "3/3", false}, Case{1, true, "x1", "30%", "700", "0/1", true},
                          Case{3, false, "x1", "20%", "480", "1/2", false}}) {
        SCOPED_TRACE(c.slot);
        UILobbyShopTodayBoosterProduct& s = *slot(c.slot);
        EXPECT_TRUE(s.gameObject().activeSelf());
        EXPECT_EQ(s.randomBooster->activeSelf(), c.random);
        EXPECT_EQ(s.normalBooster->activeSelf(), !c.random);
        EXPECT_EQ(s.txtBoosterCount->text, c.count);
        EXPECT_EQ(s.txtSale->text, "SALE");
        EXPECT_EQ(s.txtDiscountRate->text, c.rate);
        EXPECT_EQ(s.txtPrice->text, c.price);
        EXPECT_EQ(s.txtBuycount->text, c.left);
        EXPECT_EQ(s.btnPurchaseDis->gameObject().activeSelf(), c.soldOut);
        EXPECT_EQ(s.btnPurchase->gameObject().activeSelf(), !c.soldOut);
        if (c.soldOut) {
            EXPECT_EQ(s.txtPurchaseDis->text, TextDataManager::GetText("UI_SHOP_PURCHASED", true));
        }
    }
    // A random offer is named by its grade, since no single booster can be shown for it.
    EXPECT_EQ(slot(1)->txtRandomName->text, TextDataManager::GetText("TEXT_BOOSTER_NAME_GRADE_SR", true));
    EXPECT_EQ(slot(0)->uiBoosterAni->boosterId, "BST_003");
    EXPECT_EQ(slot(0)->uiBoosterAni->animation, "idle");
    EXPECT_FALSE(slot(2)->gameObject().activeSelf()) << "an offer without a table row is not shown";
}

TEST_F(ShopPageTest, TheDailyTicketCountsOneMoreWhileAFreeOrAdvertSpinWaits) {
    struct Case {
        int tickets, adSpins;
        std::int64_t freeIn;  // seconds until the free spin
        bool badge;
        const char* shown;
    };
    // The extra one is added when the free spin is due (0 s left) or an advert spin remains: 2
    // tickets and a due spin show 3, no tickets and one advert spin show 1. With a total of 0 the
    // badge is hidden, though its text is still set to "0".
    for (const Case& c : {Case{0, 0, 600, false, "0"}, Case{2, 0, 600, true, "2"}, Case{0, 1, 600, true, "1"},
                          Case{2, 0, 0, true, "3"}}) {
        GameData::dailyBonusTicket = c.tickets;
        GameData::todayFreeDailyBonusTicketAd = c.adSpins;
        GameData::dailyBonusLeftChargeTm = GameData::ToDeadline(c.freeIn);
        GameData::superBonusTicket = c.tickets;
        Shop()->RefreshData();
        const Platform::Label* daily = Shop()->txtDailyBonusTicket.get();
        EXPECT_EQ(daily->transform().parent()->gameObject().activeSelf(), c.badge) << c.shown;
        EXPECT_EQ(daily->text, c.shown);
        // The super bonus badge follows its own tickets alone. In the row with 0 tickets and an
        // advert spin, the daily badge is shown and this one is not.
        EXPECT_EQ(Shop()->txtSuperBonusTicket->transform().parent()->gameObject().activeSelf(), c.tickets > 0);
    }
}

TEST_F(ShopPageTest, OutsideKoreaTheGoldNoticeIsHiddenAndTheScrollLimitShrinksByItsHeight) {
    EXPECT_FALSE(Shop()->txtNotice->gameObject().activeSelf());
    // The height is cut to a whole number because the scroll limit is compared as one.
    const int height = static_cast<int>(Shop()->txtNotice->rectTransform()->sizeDelta.y);
    EXPECT_EQ(Strip()->bottomY, UILobbyShop::CONTENT_HEIGHT - 1280 - height);
}

TEST_F(ShopPageTest, HidingTheShopClearsTheRenewalCountdown) {
    // The deadline is set before the shop is opened, so the timer has a countdown to start with.
    GameData::todayBossterResetTm = GameData::ToDeadline(100);
    GoTo(0);
    EXPECT_GT(Shop()->uiTimerTodayBooster->leftSec, 0);
    GoTo(2);
    EXPECT_EQ(Shop()->uiTimerTodayBooster->leftSec, 0);
    // The callback is cleared along with the time, so a countdown from the hidden page cannot call
    // back into it.
    EXPECT_FALSE(Shop()->uiTimerTodayBooster->onCompleteTimer);
}

}  // namespace
}  // namespace Brindle::LobbyTesting
