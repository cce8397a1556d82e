// The shop page's layout: one column, scrolled by the strip, of the packages, the energy and gold
// products, today's four boosters with their countdown, and the two bonus entries.
#include "ui/LobbyLayout.h"
#include "lobby/UICharacter.h"
#include "lobby/UILobbyShop.h"
#include "ui/UIEffect.h"
#include "ui/UITimer.h"

namespace Brindle {

using namespace Platform;
using namespace LobbyLayout;

namespace {

constexpr Color kEnergy{0.4f, 0.85f, 1, 1};
constexpr Color kGold{1, 0.86f, 0.35f, 1};

// The width of 440 centred on -120 puts the left edge at -340, and MiddleLeft starts the text
// there, so titles of different lengths line up 20 inside the 720 wide column.
Label* GroupTitle(GameObject& content, const char* name, float y) {
    Label* title = Text(content, name, {-120, y}, {440, 50}, 32, kAccent);
    title->alignment = Label::Alignment::MiddleLeft;
    return title;
}

// Places inside the cell are measured from its centre and derived from `size`, so one function
// serves both card shapes. Energy, 280 high: the name sits at 140 - 36 = 104 and the button at
// -140 + 40 = -100. Gold, 200 high: the button's top edge is at -30 and the icon's bottom edge at
// -25, so a card more than 5 lower would make them overlap.
UILobbyShopProduct* Product(GameObject& content, const char* name, Vector2 at, Vector2 size, Color tint) {
    Image* card = Panel(content, name, at, size, kCard, true);
    card->raycastTarget = false;
    auto* cell = card->gameObject().AddComponent<UILobbyShopProduct>();
    GameObject& c = card->gameObject();
    cell->txtName = Text(c, "txtName", {0, size.y / 2 - 36}, {size.x - 20, 40}, 26, tint);
    Picture(c, "imgIcon", {0, 10}, {70, 70}, tint);
    cell->txtFreeEnergyADCount = Text(c, "txtFreeEnergyADCount", {size.x / 2 - 30, size.y / 2 - 30}, {40, 30}, 20, kSoftText);
    CaptionedButton buy = AddButton(c, "btnPurchase", {0, -size.y / 2 + 40}, {size.x - 30, 60}, kGreen, 26);
    // The caption gives way to two separate labels, the currency sign and the amount, in the same
    // button.
    buy.caption->gameObject().SetActive(false);
    cell->btnPurchase = buy.button;
    GameObject* price = Object(buy.button->gameObject(), "objPrice", {0, 0}, {size.x - 30, 60});
    cell->txtCurrencySymbol = Text(*price, "txtCurrencySymbol", {-(size.x - 30) / 2 + 24, 0}, {36, 50}, 26);
    cell->txtPrice = Text(*price, "txtPrice", {10, 0}, {size.x - 80, 50}, 26);
    // Covers the same area as objPrice, so showing both would draw the countdown over the price.
    // It starts hidden and the price shows.
    GameObject* timer = Object(buy.button->gameObject(), "objTimer", {0, 0}, {size.x - 30, 60});
    cell->objTimer = timer;
    cell->uiTimer = Countdown(*timer, "uiTimer", {0, 0}, {size.x - 40, 50}, 24, kSoftText);
    timer->SetActive(false);
    return cell;
}

// normalBooster and randomBooster share one place, and so do btnPurchase and btnPurchaseDis. The
// build leaves the normal booster and the green button showing; code that switches a pair has to
// change both halves, or they are drawn over each other.
UILobbyShopTodayBoosterProduct* Offer(GameObject& content, const char* name, Vector2 at) {
    const Vector2 size{330, 360};
    Image* card = Panel(content, name, at, size, Color::white(), true);
    card->raycastTarget = false;
    GameObject& c = card->gameObject();
    auto* slot = c.AddComponent<UILobbyShopTodayBoosterProduct>();
    slot->uiGradientBackGround = c.AddComponent<UIGradient>();
    slot->uiGradientBackGround->m_color1 = {0.55f, 0.3f, 0.75f, 1};
    slot->uiGradientBackGround->m_color2 = {0.3f, 0.15f, 0.45f, 1};
    slot->imgDecoTop = Picture(c, "imgDecoTop", {0, 160}, {300, 24}, kAccent);
    slot->imgShopFx1 = Picture(c, "imgShopFx1", {0, 40}, {220, 180}, {1, 1, 1, 0.25f});
    // The sale tag and the grade mark take the card's top corners, the name the row under them
    // and the booster the middle: a tag never covers the name.
    GameObject* normal = Object(c, "normalBooster", {0, 40}, {300, 240});
    slot->normalBooster = normal;
    slot->uiBoosterAni = UICharacter::Create(*normal, "uiBoosterAni", {0, -30}, {140, 140});
    // The group is centred at 40, so 55 here is 95 on the card and the name spans 75 to 115. The
    // sale tag, centred at 150 and 64 high, ends at 118, which leaves 3 between them.
    // randomBooster repeats these numbers.
    slot->txtNormalName = Text(*normal, "txtNormalName", {0, 55}, {300, 40}, 26);
    GameObject* random = Object(c, "randomBooster", {0, 40}, {300, 240});
    slot->randomBooster = random;
    slot->imgBigBoosterCard = Picture(*random, "imgBigBoosterCard", {0, -30}, {105, 140}, kInset);
    slot->imgQuestion = Picture(*random, "imgQuestion", {0, -30}, {70, 70}, kAccent);
    Text(slot->imgQuestion->gameObject(), "txtMark", {0, 0}, {60, 60}, 44)->text = "?";
    slot->txtRandomName = Text(*random, "txtRandomName", {0, 55}, {300, 40}, 26);
    random->SetActive(false);
    Image* sale = Picture(c, "imgSale", {-120, 150}, {96, 64}, kRed);
    slot->txtSale = Text(sale->gameObject(), "txtSale", {0, 12}, {90, 28}, 18);
    slot->txtDiscountRate = Text(sale->gameObject(), "txtDiscountRate", {0, -12}, {90, 28}, 22);
    slot->imgBoosterGrade = Picture(c, "imgBoosterGrade", {120, 150}, {50, 50}, kAccent);
    slot->txtBoosterCount = Text(c, "txtBoosterCount", {110, -40}, {90, 40}, 28);
    slot->txtBuycount = Text(c, "txtBuycount", {0, -90}, {200, 34}, 22, kSoftText);
    CaptionedButton buy = AddButton(c, "btnPurchase", {0, -145}, {280, 60}, kGreen, 26);
    slot->btnPurchase = buy.button;
    Picture(buy.button->gameObject(), "imgGold", {-60, 0}, {30, 30}, kGold);
    buy.caption->gameObject().SetActive(false);
    slot->txtPrice = Text(buy.button->gameObject(), "txtPrice", {16, 0}, {160, 50}, 26, kGold);
    CaptionedButton sold = AddButton(c, "btnPurchaseDis", {0, -145}, {280, 60}, kDisabled, 24);
    slot->btnPurchaseDis = sold.button;
    slot->txtPurchaseDis = sold.caption;
    sold.button->gameObject().SetActive(false);
    return slot;
}

// A bonus entry: its title, the ticket badge and the GO button.
void BonusEntry(GameObject& content, const char* name, float x, float y, Ref<Label>& title, Ref<Label>& tickets,
                Ref<Label>& go, Ref<Button>& button) {
    // The entry has no component of its own: its controls go back through the reference parameters
    // into the shop's fields. The objects inside have the same names in both entries, so only the
    // card's name tells them apart.
    Image* card = Panel(content, name, {x, y}, {330, 180}, kCard, true);
    card->raycastTarget = false;
    title = Text(card->gameObject(), "txtTitle", {0, 50}, {300, 40}, 26);
    Image* badge = Picture(card->gameObject(), "objBadge", {140, 75}, {44, 44}, kRed);
    tickets = Text(badge->gameObject(), "txtTicket", {0, 0}, {44, 40}, 22);
    // The ticket count is a child of the badge, so it is hidden and shown with it.
    badge->gameObject().SetActive(false);
    CaptionedButton b = AddButton(card->gameObject(), "btnGo", {0, -40}, {200, 64}, kPlay, 28);
    go = b.caption;
    button = b.button;
}

}  // namespace

UILobbyShop* UILobbyShop::Build(GameObject& page) {
    auto* shop = page.AddComponent<UILobbyShop>();
    // The sections are all children of this column, so moving it scrolls them together. Their
    // places are tied to the scroll values: the package's top edge is 290 + 210 = 500, or 490 with
    // the content at -10, and the gold title's is -430 + 25 = -405, or 495 at GOLD_SCROLL_Y.
    // Moving the gold section means changing that constant too.
    GameObject* column = Object(page, "Content", {0, 0}, {720, static_cast<float>(CONTENT_HEIGHT)});
    shop->content = column->GetComponent<RectTransform>();

    // Packages: fixed content.
    Image* package = Panel(*column, "Package", {0, 290}, {660, 420}, kCard, true);
    package->raycastTarget = false;
    shop->txtPackage = Text(package->gameObject(), "txtPackage", {0, 150}, {600, 50}, 32, kAccent);
    Picture(package->gameObject(), "imgPackage", {0, -10}, {520, 240}, kInset);
    CaptionedButton info = AddButton(package->gameObject(), "btnPackageInfo", {280, 170}, {50, 50}, kInset, 28);
    info.caption->text = "i";
    shop->btnPackageInfo = info.button;

    shop->txtEnergys = GroupTitle(*column, "txtEnergys", 30);
    // Centres at -220, 0 and 220 leave gaps of 15 between cards 205 wide. Names count from 1 and
    // the vector from 0: uiProductEnergys[2] is uiProductEnergy3.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "uiProductEnergy" + std::to_string(i + 1);
        shop->uiProductEnergys.emplace_back(Product(*column, name.c_str(), {-220.0f + 220.0f * static_cast<float>(i), -150}, {205, 280}, kEnergy));
    }

    shop->txtGold = GroupTitle(*column, "txtGold", -430);
    // i % 2 picks the column and i < 2 the row: i = 2 lands at (-168, -800), the left card of the
    // lower row.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "uiProductGold" + std::to_string(i + 1);
        shop->uiProductGolds.emplace_back(Product(*column, name.c_str(), {i % 2 == 0 ? -168.0f : 168.0f, i < 2 ? -580.0f : -800.0f}, {320, 200}, kGold));
    }
    shop->txtNotice = Text(*column, "txtNotice", {0, -945}, {640, 60}, 18, kSoftText);

    shop->txtTodayBooster = GroupTitle(*column, "txtTodayBooster", -1040);
    shop->uiTimerTodayBooster = Countdown(*column, "uiTimerTodayBooster", {230, -1040}, {200, 44}, 26, kSoftText);
    // The same two by two order as the gold products. Rows 375 apart hold cards 360 high, which
    // leaves 15 between them.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "uiProductTodayBooster" + std::to_string(i + 1);
        shop->uiProductTodayBooster.emplace_back(Offer(*column, name.c_str(), {i % 2 == 0 ? -170.0f : 170.0f, i < 2 ? -1250.0f : -1625.0f}));
    }
    for (std::size_t i = 0; i < shop->btnTestTodayBooster.size(); ++i) {
        const std::string name = "btnTestTodayBooster0" + std::to_string(i + 1);
        shop->btnTestTodayBooster[i] = AddButton(*column, name.c_str(), {-270.0f + 90.0f * static_cast<float>(i), -1860}, {80, 40}, kInset, 18).button;
    }

    shop->txtBonus = GroupTitle(*column, "txtBonus", -1880);
    BonusEntry(*column, "DailyBonus", -170, -2010, shop->txtDailyBonus, shop->txtDailyBonusTicket, shop->txtDailyBonusGO,
               shop->btnDailyBonus);
    BonusEntry(*column, "SuperBonus", 170, -2010, shop->txtSuperBonus, shop->txtSuperBonusTicket, shop->txtSuperBonusGO,
               shop->btnSuperBonus);
    return shop;
}

}  // namespace Brindle
