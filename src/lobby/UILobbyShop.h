#pragma once
// Page 0 of the lobby strip, the shop: a vertically scrolled column of packages, energy (one pack
// free by rewarded video, two for gold), gold (store products), today's boosters (four discounted
// offers the server renews daily, with a countdown to the renewal) and the entries of the daily and
// super bonus roulette with their ticket counts. The strip scrolls `content` between its topY and
// bottomY; the lobby root redraws the page while it shows and scrolls it to a section.
//
//   shop->RefreshData();           // every cell from the player state
//   shop->SetScrollPosY(900);      // the gold section
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/PriceData.h"
#include "platform/ui/Widgets.h"
#include "ui/UILobbyBase.h"

namespace Brindle {

class TodaysBoosterData;
class UICharacter;
class UIGradient;
class UITimer;

// One energy or gold product.
class UILobbyShopProduct : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Label> txtName;
    Platform::Ref<Platform::Button> btnPurchase;
    Platform::Ref<Platform::Label> txtCurrencySymbol, txtPrice, txtFreeEnergyADCount;
    Platform::Ref<Platform::GameObject> objTimer;
    Platform::Ref<UITimer> uiTimer;
    std::unique_ptr<PriceData> priceData;
    int productValue = 0;
    Platform::RoutineHandle coUpdatePaymentText;

    void Start() override;
    void RefreshData(const PriceData& data);
    void RefreshData(const std::string& name);
    void OnClickPurchase();
    void OnADCompleteSuccess();
    void OnPaymentComplete();
    void CompletePurchaseEnergy();

    // A store price text split into its currency sign (the first character) and the rest.
    struct SplitPrice {
        std::string symbol, amount;
    };
    static SplitPrice SplitPriceText(const std::string& price);

private:
    Platform::Routine UpdatePaymentTextProcess();
};

// One of today's four booster offers.
class UILobbyShopTodayBoosterProduct : public Platform::Behaviour {
public:
    Platform::Ref<UIGradient> uiGradientBackGround;
    Platform::Ref<Platform::Image> imgDecoTop, imgShopFx1;
    Platform::Ref<Platform::GameObject> normalBooster;
    Platform::Ref<Platform::Label> txtNormalName;
    Platform::Ref<UICharacter> uiBoosterAni;
    std::array<std::shared_ptr<Platform::Material>, 4> normalTitleMaterials, randomTitleMaterials;
    Platform::Ref<Platform::GameObject> randomBooster;
    Platform::Ref<Platform::Label> txtRandomName;
    Platform::Ref<Platform::Image> imgQuestion, imgBigBoosterCard;
    Platform::Ref<Platform::Label> txtSale, txtDiscountRate;
    Platform::Ref<Platform::Image> imgBoosterGrade;
    Platform::Ref<Platform::Label> txtBoosterCount, txtBuycount;
    Platform::Ref<Platform::Button> btnPurchase, btnPurchaseDis;
    Platform::Ref<Platform::Label> txtPrice, txtPurchaseDis;
    std::shared_ptr<const TodaysBoosterData> todayBoosterData;
    int buyCount = 0;

    void Start() override;
    // False (the slot hidden, a log line) when the offer has no table row.
    bool RefreshData(const std::string& offerId, int boughtCount);
    void RefreshButton();
    void OnClickPurchase();
    void OnCompletePurchaseTodayBooster();

private:
    void SetColours(bool random, int tier);
};

class UILobbyShop : public UILobbyBase {
public:
    static constexpr int CONTENT_HEIGHT = 2900;
    static constexpr float GOLD_SCROLL_Y = 900;

    Platform::Ref<Platform::RectTransform> content;  // scrolled by the strip
    Platform::Ref<Platform::Button> btnPackageInfo;
    Platform::Ref<Platform::Label> txtPackage;
    Platform::Ref<Platform::Label> txtEnergys;
    std::vector<Platform::Ref<UILobbyShopProduct>> uiProductEnergys;
    Platform::Ref<Platform::Label> txtGold;
    std::vector<Platform::Ref<UILobbyShopProduct>> uiProductGolds;
    Platform::Ref<Platform::Label> txtNotice;
    Platform::Ref<Platform::Label> txtBonus, txtDailyBonusTicket, txtSuperBonusTicket, txtDailyBonus, txtSuperBonus,
        txtDailyBonusGO, txtSuperBonusGO;
    Platform::Ref<Platform::Button> btnDailyBonus, btnSuperBonus;
    Platform::Ref<Platform::Label> txtTodayBooster;
    Platform::Ref<UITimer> uiTimerTodayBooster;
    std::vector<Platform::Ref<UILobbyShopTodayBoosterProduct>> uiProductTodayBooster;
    std::array<Platform::Ref<Platform::Button>, 4> btnTestTodayBooster;

    void Start() override;
    void Hide() override;
    void RefreshData();
    // The content's place: 900 is the gold section, -10 the top.
    void SetScrollPosY(float y);
    void OnClickDailyBonus();
    void OnClickSuperBonus();
    void OnClickPackageInfo();  // no package is for sale yet: says so
    void OnCompleteTimerTodayBooster();
    void OnCompleteRefreshData();
    void OnClickTodayBooster(int entry);

    static UILobbyShop* Build(Platform::GameObject& page);
};

}  // namespace Brindle
