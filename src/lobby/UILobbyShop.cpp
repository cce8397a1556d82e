/*
 * Fills the shop page from GameData and carries out its purchases. A tap on a product first passes
 * local checks, such as enough gold or a connection, then goes to WebServer or to the payment
 * link; the completion handler shows the result and has UILobby refresh what changed. Cells keep a
 * copy or pointer of the row they show, so RefreshData must have run before a tap can do anything.
 * When the countdown of today's boosters ends, the page asks the server for new data and fills
 * itself again.
 */
#include "lobby/UILobbyShop.h"

#include <algorithm>

#include "data/BoosterAssetData.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/TodaysBoosterData.h"
#include "data/Util.h"
#include "data/UtilReward.h"
#include "lobby/UIBonus.h"
#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyPageLinks.h"
#include "lobby/UICharacter.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyDragHandler.h"
#include "net/web/WebReplyPopups.h"
#include "net/web/WebServer.h"
#include "platform/engine/Log.h"
#include "platform/services/Device.h"
#include "platform/services/PurchaseStore.h"
#include "ui/SystemPopupManager.h"
#include "ui/UIEffect.h"
#include "ui/UIRewardBooster.h"
#include "ui/UIRewardPopup.h"
#include "ui/UISystemPopup.h"
#include "ui/UISystemNotice.h"
#include "ui/UITimer.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;
using LobbyLayout::SetShown;
using LobbyLayout::SetText;

namespace {

std::string Text(const std::string& id) { return TextDataManager::GetText(id, true); }
// The timers are given their end time as an int, so the 64-bit value passes through the clamp
// first.
int Deadline(std::int64_t value) { return GameData::ClampToInt(value); }

// The amount after the ":" of a product text; 0 when there is none or it is not a number.
int ProductAmount(const std::string& product) {
    // A product text such as "GOLD:1200" hands "1200" to the parser.
    const auto colon = product.find(':');
    return colon == std::string::npos ? 0 : Util::ParseInt(product.substr(colon + 1));
}

void Dialog(const std::string& text) {
    // Without a popup instance the message is dropped and the caller carries on.
    if (UISystemPopup* dialog = UISystemPopup::instance) dialog->Open(text, nullptr);
}

}  // namespace

// ---- energy and gold products ----

void UILobbyShopProduct::Start() {
    if (Button* b = btnPurchase.get()) b->onClick.AddListener(Bind([this] { OnClickPurchase(); }));
}

UILobbyShopProduct::SplitPrice UILobbyShopProduct::SplitPriceText(const std::string& price) {
    // An empty price has to leave here: further down substr(1) on an empty string would throw.
    if (price.empty()) return {};
    // The sign is one character, which in UTF-8 may take several bytes.
    std::size_t n = 1;
    while (n < price.size() && (static_cast<unsigned char>(price[n]) & 0xC0) == 0x80) ++n;
    // With a three-byte won sign before "5,900", n moves from 1 to 3 because the next two bytes
    // have the top bits 10, and stops at the "5". The symbol is then the whole sign and the amount
    // "5,900". A plain "$4.99" splits at 1.
    return {price.substr(0, n), price.substr(n)};
}

void UILobbyShopProduct::RefreshData(const std::string& name) { SetText(txtName, name); }

// Sets the cell up by price type: GOLD sells energy for gold, FREE gives energy for a watched
// video, and every other type sells gold for real money. The cell may have shown another product
// before, so each branch writes its own name and price.
void UILobbyShopProduct::RefreshData(const PriceData& data) {
    // A copy of its own, because the tap and the price routine read it long after this call has
    // returned.
    priceData = std::make_unique<PriceData>(data);
    if (Label* l = txtName.get()) l->fontSize = 26;
    productValue = ProductAmount(data.product());
    Label* price = txtPrice.get();
    // Only the free pack swaps its price for a countdown; every other type shows its price.
    auto showPrice = [this, price](bool shown) {
        SetShown(objTimer, !shown);
        // The label's parent is switched, not the label, so whatever surrounds the price
        // disappears with it.
        if (price && price->transform().parent()) price->transform().parent()->gameObject().SetActive(shown);
    };
    // Also takes away a countdown that an earlier FREE product left on the cell.
    if (data.priceType() != "FREE") showPrice(true);
    if (data.priceType() == "GOLD") {
        SetText(txtName, Util::GetCommaString(productValue) + " E");
        SetText(txtPrice, Util::GetCommaString(data.priceValue()));
    } else if (data.priceType() == "FREE") {
        SetText(txtName, Util::GetCommaString(productValue) + " E");
        SetText(txtFreeEnergyADCount, std::to_string(GameData::freeEnergyCnt));
        // Any count but 0 shows the price, while OnClickPurchase asks for more than 0.
        const bool left = GameData::freeEnergyCnt != 0;
        showPrice(left);
        if (left) {
            SetText(txtPrice, Text("UI_COMMON_BTN_FREE"));
        } else if (UITimer* timer = uiTimer.get()) {
            timer->Init(UITimer::TimerType::DIGITAL, Deadline(GameData::freeEnergyCntResetTm), "", nullptr, nullptr);
        }
    } else {
        SetText(txtName, Util::GetCommaString(productValue) + " G");
        // Each refresh stops the routine of the one before, so two of them never wait side by side
        // to write the same labels.
        coUpdatePaymentText.Stop();
        coUpdatePaymentText = StartRoutine("UpdatePaymentTextProcess", [this] { return UpdatePaymentTextProcess(); });
    }
}

// The store's prices are not there until payment is ready, so this checks once a frame and fills
// the price labels when it is.
Routine UILobbyShopProduct::UpdatePaymentTextProcess() {
    while (!LobbyPageLinks::PaymentReady()) co_await NextFrame();
    // Read after the wait, so the price belongs to the product the cell holds by then. Without a
    // price link both labels become empty.
    const std::string id = priceData ? priceData->id() : std::string();
    const SplitPrice split = SplitPriceText(LobbyPageLinks::localizedPrice ? LobbyPageLinks::localizedPrice(id) : "");
    SetText(txtCurrencySymbol, split.symbol);
    SetText(txtPrice, split.amount);
}

// The price type picks the road: FREE asks for the energy only after the video, GOLD asks the
// server directly, and the rest go through the payment link. A tap before the first RefreshData
// plays its sound and ends.
void UILobbyShopProduct::OnClickPurchase() {
    LobbyLinks::PlaySound("Out_btn");
    if (!priceData) return;
    const PriceData& data = *priceData;
    WebServer* web = WebServer::instance;
    if (data.priceType() == "FREE") {
        // The count is checked again at the tap, as it may have changed since the cell was drawn.
        if (data.id() == "SHOP_ENERGY1" && GameData::freeEnergyCnt > 0)
            UiServiceHooks::ShowRewardBasedVideo(Bind([this] { OnADCompleteSuccess(); }), nullptr);
        return;
    }
    if (data.priceType() == "GOLD") {
        // Checked before the request, so a purchase the player cannot pay for never reaches the
        // server.
        if (!GameData::IsEnoughGold(data.priceValue())) return;
        // SHOP_ENERGY2 is sent as 1 and SHOP_ENERGY3 as 2. An unknown id gives 0, which sends
        // nothing here, since 0 is the number OnADCompleteSuccess uses for the free pack.
        const int type = data.id() == "SHOP_ENERGY2" ? 1 : data.id() == "SHOP_ENERGY3" ? 2 : 0;
        if (type != 0 && web) web->SendPurchaseEnergy(type, 0, Bind([this] { CompletePurchaseEnergy(); }));
        return;
    }
    // The connection is tested before the payment link, so a player who is offline reads about the
    // network and not about a failed payment.
    if (DeviceInfo::Get().reachability() == Reachability::NotReachable) {
        Dialog(TextDataManager::GetSystemText("SYSTEM_NETWORK_DISCONNECTED", true));
        return;
    }
    if (!LobbyPageLinks::PaymentReady() || !LobbyPageLinks::purchase) {
        Dialog(TextDataManager::GetSystemText("SYSTEM_PAYMENT_FAILED", true));
        return;
    }
    // Goes up before the purchase starts, so that it is already there when OnPaymentComplete takes
    // it down.
    if (SystemPopupManager* popups = SystemPopupManager::instance) popups->ShowLoading(true);
    LobbyPageLinks::purchase(data.id(), Bind([this] { OnPaymentComplete(); }), nullptr);
}

// Runs once the video counts as watched; only then is the free energy requested, as type 0.
void UILobbyShopProduct::OnADCompleteSuccess() {
    if (WebServer* web = WebServer::instance) web->SendPurchaseEnergy(0, 0, Bind([this] { CompletePurchaseEnergy(); }));
}

// The common end of the free and the gold road. The amount shown comes from the product text and
// not from the reply: a productValue of 20 opens the popup with "ENERGY:20". Bought energy uses
// OpenPurchased, free energy the plain Open.
void UILobbyShopProduct::CompletePurchaseEnergy() {
    if (UILobby* lobby = UILobby::instance.get()) {
        lobby->RefreshShopData();
        lobby->RefreshBadge();
    }
    const std::string reward = "ENERGY:" + std::to_string(productValue);
    if (UIRewardPopup* popup = WebReplyPopups::RewardPopup()) {
        if (priceData && priceData->priceType() == "FREE") popup->Open(reward, nullptr);
        else popup->OpenPurchased(reward, nullptr);
    }
}

// The loading cover goes first, so the dialog does not open beneath it. Energy is untouched on
// this road, so only gold and badges are refreshed.
void UILobbyShopProduct::OnPaymentComplete() {
    if (SystemPopupManager* popups = SystemPopupManager::instance) popups->HideLoading();
    if (UILobby* lobby = UILobby::instance.get()) {
        lobby->RefreshGold();
        lobby->RefreshBadge();
    }
    if (UISystemPopup* dialog = UISystemPopup::instance) {
        const std::string args[] = {std::to_string(productValue)};
        dialog->Open(Text("UI_CHARACTER_BUY"), TextDataManager::GetText("UI_SHOP_GOLD_PURCHASE_SUCCESS", true, args),
                     nullptr);
    }
}

// ---- today's boosters ----

void UILobbyShopTodayBoosterProduct::Start() {
    if (Button* b = btnPurchase.get()) b->onClick.AddListener(Bind([this] { OnClickPurchase(); }));
}

// Picks a colour set by kind of offer and by tier. Each table has a row for tiers 1 to 3, read at
// tier - 1.
void UILobbyShopTodayBoosterProduct::SetColours(bool random, int tier) {
    struct Look {
        const char *colour1, *colour2, *decoration, *effect;
    };
    static constexpr Look kRandom[3] = {{"A51BE5", "FF7843", "D647FF", "FF7BDE"},
                                        {"216DEA", "43FF8E", "468CFF", "92ECFF"},
                                        {"E22575", "C73333", "FF5A5A", "FFA43B"}};
    static constexpr Look kNamed[3] = {{"AE512A", "66342C", "E1805E", "FF8758"},
                                       {"90AEC5", "4E6482", "95BAD6", "C8E7FF"},
                                       {"FFC334", "A04C02", "FFC436", "FFDA58"}};
    if (tier < 1 || tier > 3) return;  // tier 4 keeps the layout's colours
    const Look& look = (random ? kRandom : kNamed)[tier - 1];
    if (UIGradient* gradient = uiGradientBackGround.get()) {
        // Both colours are swapped while the gradient is off. It ends up enabled whatever it was
        // before.
        gradient->SetEnabled(false);
        gradient->m_color1 = Util::HexToColor(look.colour1).ToColor();
        gradient->m_color2 = Util::HexToColor(look.colour2).ToColor();
        gradient->SetEnabled(true);
    }
    if (Image* i = imgDecoTop.get()) i->color = Util::HexToColor(look.decoration).ToColor();
    if (Image* i = imgShopFx1.get()) i->color = Util::HexToColor(look.effect).ToColor();
}

// Shows one offer and returns true, or hides the slot and returns false when the offer has no row.
// Type 1 is a random booster, drawn with a question mark and a card; any other type names its
// booster and shows it animated.
bool UILobbyShopTodayBoosterProduct::RefreshData(const std::string& offerId, int boughtCount) {
    const ResourceManager* resources = ResourceManager::instance;
    // Without a resource manager the row is null as well, so both cases leave through the check
    // below.
    todayBoosterData = resources ? resources->GetTodaysBoosterData(offerId) : nullptr;
    buyCount = boughtCount;
    if (!todayBoosterData) {
        Log::Info("UILobbyShopTodayBoosterProduct : no row for the offer " + offerId);
        gameObject().SetActive(false);
        return false;
    }
    gameObject().SetActive(true);
    const TodaysBoosterData& row = *todayBoosterData;
    auto material = [](const std::array<std::shared_ptr<Material>, 4>& list, int tier) {
        // Tiers count from 1 and the list from 0; a tier outside 1 to 4 gives no material instead
        // of reading past the array.
        return tier >= 1 && tier <= 4 ? list[static_cast<std::size_t>(tier - 1)] : nullptr;
    };
    int tier = 1;
    if (row.type == 1) {
        SetShown(normalBooster, false);
        SetShown(randomBooster, true);
        // A random offer has no booster to ask, so the tier comes from the offer's own row.
        tier = row.GetTierIndex();
        SetText(txtRandomName, Text("TEXT_BOOSTER_NAME_GRADE_" + row.boosterId));
        if (Label* l = txtRandomName.get()) l->material = material(randomTitleMaterials, tier);
        // The count label takes the normal materials in both branches; only the random name has a
        // list of its own.
        if (Label* l = txtBoosterCount.get()) l->material = material(normalTitleMaterials, tier);
        if (Image* i = imgQuestion.get()) i->sprite = ResourceManager::GetIconImage("Icon_Shop_random" + std::to_string(tier));
        if (Image* i = imgBoosterGrade.get()) i->sprite = ResourceManager::GetIconImage("Icon_Shop_booster" + std::to_string(tier));
        if (Image* i = imgBigBoosterCard.get()) {
            // Card pictures are numbered one above the tier and padded to two digits: tier 1 loads
            // "Big_Card_02".
            const std::string number = std::to_string(tier + 1);
            i->sprite = ResourceManager::GetCardImage("Big_Card_" + std::string(number.size() < 2 ? "0" : "") + number);
        }
    } else {
        // No null check is needed for resources here: a row was found above, which is possible
        // only with a manager.
        const auto booster = resources->GetBoosterAssetData(row.boosterId);
        if (!booster) Log::Info("UILobbyShopTodayBoosterProduct : no booster row for " + row.boosterId);
        // An unknown booster does not hide the offer. It is drawn with the look of tier 1 and its
        // raw id as the name.
        tier = booster ? booster->GetTierIndex() : 1;
        SetShown(normalBooster, true);
        SetShown(randomBooster, false);
        SetText(txtNormalName, booster ? Text(booster->name) : row.boosterId);
        if (Label* l = txtNormalName.get()) l->material = material(normalTitleMaterials, tier);
        if (Label* l = txtBoosterCount.get()) l->material = material(normalTitleMaterials, tier);
        if (Image* i = imgBoosterGrade.get()) i->sprite = ResourceManager::GetIconImage("Icon_Shop_booster" + std::to_string(tier));
        if (UICharacter* view = uiBoosterAni.get()) {
            // The booster is loaded before its idle animation starts, since the animation belongs
            // to the booster just loaded.
            view->LoadBooster(row.boosterId, true);
            view->StartAnimation("idle", true, 1);
        }
    }
    SetText(txtBoosterCount, "x" + std::to_string(row.boosterCount));
    SetColours(row.type == 1, tier);
    SetText(txtSale, "SALE");
    SetText(txtDiscountRate, std::to_string(row.discountRate) + "%");
    SetText(txtPrice, Util::GetCommaString(row.price));
    // Shows what is left, not what was bought: a maximum of 3 with 1 bought reads "2/3".
    SetText(txtBuycount, std::to_string(row.buyCountMax - buyCount) + "/" + std::to_string(row.buyCountMax));
    RefreshButton();
    return true;
}

// Exactly one of the two buttons shows. With a maximum of 3 and 3 bought, 0 remain and the slot is
// sold out; a bought count above the maximum counts as sold out too.
void UILobbyShopTodayBoosterProduct::RefreshButton() {
    if (!todayBoosterData) return;
    const bool soldOut = todayBoosterData->buyCountMax - buyCount <= 0;
    if (soldOut) SetText(txtPurchaseDis, Text("UI_SHOP_PURCHASED"));
    SetShown(btnPurchaseDis, soldOut);
    SetShown(btnPurchase, !soldOut);
}

// Checks the gold and sends the offer; nothing on the slot changes until the reply, when
// OnCompletePurchaseTodayBooster has the lobby refresh.
void UILobbyShopTodayBoosterProduct::OnClickPurchase() {
    if (!todayBoosterData) return;
    const TodaysBoosterData& row = *todayBoosterData;
    if (!GameData::IsEnoughGold(row.price)) return;
    WebServer* web = WebServer::instance;
    if (!web) return;
    // The row's rate and price go as the server expects them; it decides what the offer costs.
    web->SendPurchaseTodayBooster(row.id, row.discountRate, row.price, Bind([this] { OnCompletePurchaseTodayBooster(); }));
    // Set right after sending, without waiting for the reply, and only when a request really went
    // out.
    if (UIRewardBooster* popup = WebReplyPopups::RewardBooster()) popup->NextPopupRandomFlag("ToS_PURCHASE_TODAYBOOSTER", true);
}

// Runs after the reply, which leaves the rewards as text in GameData. When that text yields no
// reward, only a log line is written, but the lobby is still refreshed, so stock and gold stay
// current.
void UILobbyShopTodayBoosterProduct::OnCompletePurchaseTodayBooster() {
    // Taken before the refresh further down, which may give the slot another row.
    const bool random = todayBoosterData && todayBoosterData->type == 1;
    auto rewards = UtilReward::GetParser(GameData::todayBossterPurchaseResult);
    if (rewards.empty()) Log::Info("UILobbyShopTodayBoosterProduct : no reward in \"" + GameData::todayBossterPurchaseResult + "\"");
    else if (UIRewardBooster* popup = WebReplyPopups::RewardBooster())
        popup->Open(UIRewardBooster::REWARD_TYPE::NORMAL, std::move(rewards), random, -1, "");
    if (UILobby* lobby = UILobby::instance.get()) {
        lobby->RefreshShopData();
        lobby->RefreshGold();
    }
}

// ---- the page ----

void UILobbyShop::Start() {
    if (Button* b = btnPackageInfo.get()) b->onClick.AddListener(Bind([this] { OnClickPackageInfo(); }));
    if (Button* b = btnDailyBonus.get()) b->onClick.AddListener(Bind([this] { OnClickDailyBonus(); }));
    if (Button* b = btnSuperBonus.get()) b->onClick.AddListener(Bind([this] { OnClickSuperBonus(); }));
    for (std::size_t i = 0; i < btnTestTodayBooster.size(); ++i)
        if (Button* b = btnTestTodayBooster[i].get()) {
            // i is captured by value, so each button keeps its own entry, counted from 1 as
            // OnClickTodayBooster expects. The buttons are bound and then hidden.
            b->onClick.AddListener(Bind([this, i] { OnClickTodayBooster(static_cast<int>(i) + 1); }));
            b->gameObject().SetActive(false);
        }
    // Without loaded texts the labels keep what the layout gave them, and the strip's bottom is
    // not adjusted either.
    if (TextDataManager::instance) {
        SetText(txtDailyBonus, Text("UI_SHOP_DAILY_BONUS_TITLE"));
        SetText(txtSuperBonus, Text("UI_SHOP_SUPER_BONUS_TITLE"));
        SetText(txtNotice, Text("UI_SHOP_GOLD_NOTICE"));
        // The gold notice shows for the country code KR only. Elsewhere its height is taken off
        // the strip's bottomY.
        const bool korea = GameData::myCountryCode == "KR";
        SetShown(txtNotice, korea);
        if (!korea)
            if (UILobby* lobby = UILobby::instance.get())
                if (UILobbyDragHandler* strip = lobby->uiDrag.get()) {
                    // The cast drops the fraction, so 60.7 counts as 60; a missing label takes
                    // nothing off.
                    const int height = txtNotice ? static_cast<int>(txtNotice->rectTransform()->sizeDelta.y) : 0;
                    Log::Info(std::to_string(strip->bottomY - strip->topY) + " / " + std::to_string(height));
                    // This changes the strip's current value, so running it a second time would
                    // take the height off again.
                    strip->bottomY -= height;
                }
        SetText(txtBonus, Text("UI_SHOP_GROUP_TITLE_BONUS"));
        SetText(txtEnergys, Text("UI_SHOP_GROUP_TITLE_ENERGY"));
        SetText(txtGold, Text("UI_SHOP_GROUP_TITLE_GOLD"));
        SetText(txtDailyBonusGO, Text("UI_SHOP_BONUS_BTN_GO"));
        SetText(txtSuperBonusGO, Text("UI_SHOP_BONUS_BTN_GO"));
        SetText(txtTodayBooster, Text("UI_SHOP_GROUP_TITLE_TODAYS"));
    }
    HideAfterFirstFrame();
}

void UILobbyShop::Hide() {
    // The countdown is cleared along with the page; the next RefreshData sets it up again.
    if (UITimer* timer = uiTimerTodayBooster.get()) timer->ClearTimer();
    UILobbyBase::Hide();
}

// Brings the whole page in line with GameData. It may run any number of times: each cell, badge
// and timer is set anew, including those that have to disappear.
void UILobbyShop::RefreshData() {
    // Pairs cells and products by index. With 6 cells and 4 products, cells 4 and 5 are hidden and
    // logged; products beyond the last cell are not shown.
    auto fill = [](std::vector<Ref<UILobbyShopProduct>>& cells, const std::vector<PriceData>& prices, const char* what) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            UILobbyShopProduct* cell = cells[i].get();
            if (!cell) continue;
            // Switched on before it is filled, so a cell that starts its price routine is active
            // by then.
            cell->gameObject().SetActive(i < prices.size());
            if (i < prices.size()) cell->RefreshData(prices[i]);
            else Log::Info(std::string("UILobbyShop : no ") + what + " product for cell " + std::to_string(i));
        }
    };
    fill(uiProductGolds, GameData::GetGoldPriceDatas(), "gold");
    fill(uiProductEnergys, GameData::GetEnergyPriceDatas(), "energy");
    // Takes the place of a list that has not arrived, so the loop below hides the slots instead of
    // reading through null.
    const std::vector<P_TodayBoosterData> none;
    const auto& offers = GameData::todayBossterDatas ? *GameData::todayBossterDatas : none;
    for (std::size_t i = 0; i < uiProductTodayBooster.size(); ++i) {
        UILobbyShopTodayBoosterProduct* slot = uiProductTodayBooster[i].get();
        if (!slot) continue;
        if (i < offers.size()) {
            // The result can be ignored: a slot whose offer has no row hides itself.
            slot->RefreshData(offers[i].TBId, offers[i].buyCount);
        } else {
            Log::Info("UILobbyShop : no offer for slot " + std::to_string(i));
            slot->gameObject().SetActive(false);
        }
    }
    const bool freeSpin = GameData::IsFreeDailBonusLeftChangeTm();
    const bool dailyBadge = GameData::dailyBonusTicket > 0 || GameData::todayFreeDailyBonusTicketAd > 0 || freeSpin;
    if (Label* l = txtDailyBonusTicket.get()) {
        // The label's parent is the badge, so number and background go together.
        if (Transform* badge = l->transform().parent()) badge->gameObject().SetActive(dailyBadge);
        // A free spin and a video ticket add one between them, not one each: 2 tickets with both
        // available show 3.
        const int extra = freeSpin || GameData::todayFreeDailyBonusTicketAd > 0 ? 1 : 0;
        // The sum is made in 64 bits, so adding one to a full int cannot overflow.
        l->text = std::to_string(static_cast<std::int64_t>(GameData::dailyBonusTicket) + extra);
    }
    if (Label* l = txtSuperBonusTicket.get()) {
        // Super bonus tickets have no free extra, so the count alone decides whether the badge
        // shows.
        if (Transform* badge = l->transform().parent()) badge->gameObject().SetActive(GameData::superBonusTicket > 0);
        l->text = std::to_string(GameData::superBonusTicket);
    }
    // Given the reset time anew on each refresh, which is how the next period gets its countdown.
    if (UITimer* timer = uiTimerTodayBooster.get())
        timer->InitRefreshing(UITimer::TimerType::DIGITAL, Deadline(GameData::todayBossterResetTm),
                              Bind([this] { OnCompleteTimerTodayBooster(); }));
}

// Sets x and z to 0 too, so a sideways offset of the content does not survive.
void UILobbyShop::SetScrollPosY(float y) {
    if (RectTransform* c = content.get()) c->transform().SetLocalPosition({0, y, 0});
}

void UILobbyShop::OnClickPackageInfo() { UISystemNotice::Say(Text("TEXT_LOOBY_COMING_SOON")); }

void UILobbyShop::OnClickDailyBonus() {
    // Without a bonus page the tap does nothing.
    if (UIBonus* page = UIBonus::Get()) page->Open(UIBonus::BONUS_TYPE::DAILY_BONUS);
}
void UILobbyShop::OnClickSuperBonus() {
    if (UIBonus* page = UIBonus::Get()) page->Open(UIBonus::BONUS_TYPE::SUPER_BONUS);
}

// Closes a circle: the countdown ends, the server sends new data, OnCompleteRefreshData calls
// RefreshData, and that starts the countdown to the new reset time. Without a WebServer the circle
// stops here.
void UILobbyShop::OnCompleteTimerTodayBooster() {
    if (WebServer* web = WebServer::instance) web->SendRefreshData(Bind([this] { OnCompleteRefreshData(); }));
}

void UILobbyShop::OnCompleteRefreshData() { RefreshData(); }

// Opens the reward popup with rewards made up on the spot; no request is sent and GameData stays
// as it is. Entries 1 and 2 show one booster, 3 shows two equal ones, and any other entry shows
// three.
void UILobbyShop::OnClickTodayBooster(int entry) {
    UIRewardBooster* popup = WebReplyPopups::RewardBooster();
    if (!popup) return;
    auto booster = [](int number, int count) {
        const std::string n = std::to_string(number);
        // Pads the number to three digits: 7 with a count of 4 becomes "BOOSTER:BST_007*4". The
        // min keeps the unsigned subtraction from wrapping when a number has more than three
        // digits.
        return "BOOSTER:BST_" + std::string(3 - std::min<std::size_t>(3, n.size()), '0') + n + "*" + std::to_string(count);
    };
    std::vector<std::string> rewards;
    auto type = UIRewardBooster::REWARD_TYPE::NORMAL;
    bool effect = false;
    switch (entry) {
        case 1:
        case 2:
            rewards.push_back(booster(PlatformBridge::RandomRange(2, 12), PlatformBridge::RandomRange(1, 10)));
            // The only difference between entries 1 and 2.
            effect = entry == 2;
            break;
        case 3:
            rewards = {booster(3, 1), booster(3, 1)};
            type = UIRewardBooster::REWARD_TYPE::BONUS;
            effect = true;
            break;
        default:
            for (int i = 0; i < 3; ++i) rewards.push_back(booster(PlatformBridge::RandomRange(9, 12), 5));
            type = UIRewardBooster::REWARD_TYPE::BONUS;
            effect = true;
    }
    // One text can hold several rewards, so the parsed parts are gathered into a single list for
    // one popup.
    std::vector<RewardData> parsed;
    for (const auto& r : rewards)
        for (auto& d : UtilReward::GetParser(r)) parsed.push_back(std::move(d));
    popup->Open(type, std::move(parsed), effect, -1, "");
}

}  // namespace Brindle
