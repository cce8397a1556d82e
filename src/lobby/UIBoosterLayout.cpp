// The builders of the booster choice, its pack popup, the booster card and the grid's rows.
#include <string>

#include "ui/LobbyLayout.h"
#include "lobby/UIBooster.h"
#include "lobby/UIBoosterCard.h"
#include "lobby/UICharacter.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UIEffect.h"
#include "ui/UITimer.h"
#include "ui/UITutorialFinger.h"
#include "ui/UiTemplates.h"

namespace Brindle {

using namespace Platform;
using namespace LobbyLayout;

namespace {

// Offsets on the card's faces are measured from the centre, so the edges lie 100 to the side and
// 125 up or down. The faces and glows derive their size from this value, but labels, badges and
// buttons sit at plain numbers and must be moved by hand if it changes.
constexpr Vector2 kCardSize{200, 250};
constexpr float kLargeCardScale = 1.3f;
constexpr Color kGold{1, 0.8f, 0.25f, 1};
constexpr Color kEnergy{0.4f, 0.85f, 1, 1};

// The picture and the UIEffect share one object, which is returned switched off: the glow stays
// invisible until the object itself is activated.
UIEffect* Effect(GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color) {
    Image* glow = Picture(parent, name, at, size, color);
    auto* effect = glow->gameObject().AddComponent<UIEffect>();
    glow->gameObject().SetActive(false);
    return effect;
}

// Later siblings are drawn over earlier ones, so the order of creation is the drawing order and
// must be kept. A finished card starts with its front showing and with the selection frame, the
// back, the glows and the status badges switched off.
void BuildCardLayout(GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->sizeDelta = kCardSize;
    auto* card = root.AddComponent<UIBoosterCard>();

    // Behind the faces: the selection frame and glows, then the back side, then the front on top.
    card->objSelect = &Picture(root, "objSelect", {0, 0}, kCardSize + Vector2{16, 16}, kAccent)->gameObject();
    card->objSelect->SetActive(false);
    // The sizes step outward so that each layer shows past the one before: the frame reaches 8
    // beyond each edge of the card, this glow 14 and the next 18.
    card->uiEffectSelect01 = Effect(root, "uiEffectSelect01", {0, 0}, kCardSize + Vector2{28, 28}, {1, 0.9f, 0.5f, 0.35f});
    card->uiEffectSelect02 = Effect(root, "uiEffectSelect02", {0, 0}, kCardSize + Vector2{36, 36}, {1, 0.95f, 0.6f, 0.3f});

    GameObject* back = Stretched(root, "objBack");
    card->objBack = back;
    card->imgBack = Picture(*back, "imgBack", {0, 0}, kCardSize, {0, 0, 0, 0.5f});
    GameObject* preview = Object(*back, "skelBoosterPreview", {0, 30}, {160, 150});
    card->skelBoosterPreview = preview->AddComponent<SkeletonAnimation>();
    // The figure is a child of the skeleton's object, so it moves and hides together with it.
    card->imgPreviewFigure = Picture(*preview, "imgPreviewFigure", {0, 0}, {130, 120}, {0.95f, 0.95f, 1, 1});
    card->imgInfoBack = Picture(*back, "imgInfoBack", {0, -82}, {190, 76}, {0, 0, 0, 0.6f});
    card->txtName = Text(*back, "txtName", {0, -66}, {186, 34}, 24);
    card->imgCost = Picture(*back, "imgCost", {-28, -100}, {24, 24}, kAccent);
    card->txtCost = Text(*back, "txtCost", {12, -100}, {60, 30}, 24);
    back->SetActive(false);

    GameObject* front = Stretched(root, "objFront");
    card->objFront = front;
    Image* face = Panel(*front, "imgCard", {0, 0}, kCardSize, Color::white(), true);
    card->imgCard = face;
    // The button sits on the face inside objFront, so switching the front off also takes away the
    // tap target that belongs to it.
    card->btnBooster = MakeButton(face->gameObject());
    card->imgCardArt = Picture(face->gameObject(), "imgCardArt", {0, 0}, kCardSize - Vector2{14, 14}, kCard);
    card->uiBoosterAni = UICharacter::Create(*front, "uiBoosterAni", {0, 22}, {140, 140});
    // Five sparkles are stacked on the same spot in the top left corner. They are added in tier
    // order because the vector's index is the tier, from 0 to 4, and each starts hidden, so one
    // can be shown without moving anything.
    for (int tier = 0; tier < 5; ++tier) {
        const std::string name = "uiEffectCardTier" + std::to_string(tier);
        UIEffect* sparkle = Effect(*front, name.c_str(), {-78, 103}, {22, 22}, {1, 1, 0.75f, 0.9f});
        card->uiEffectCardTier.emplace_back(sparkle);
    }

    // The count, the gold price and the advertisement badge all sit at y -98 along the card's
    // foot. They start hidden and are meant as alternatives: with two active at once, the one
    // created later would cover the other.
    GameObject* count = Object(*front, "objCount", {0, -98}, {130, 40});
    card->objCount = count;
    card->imgCountBack = Picture(*count, "imgCountBack", {0, 0}, {130, 40}, {0, 0, 0, 0.6f});
    card->txtCount = Text(*count, "txtCount", {0, 0}, {126, 36}, 28);
    count->SetActive(false);

    GameObject* gold = Object(*front, "objGold", {0, -98}, {160, 40});
    card->objGold = gold;
    card->imgGoldBackGround = Picture(*gold, "imgGoldBackGround", {0, 0}, {160, 40}, kInset);
    card->imgGold = Picture(*gold, "imgGold", {-58, 0}, {28, 28}, kGold);
    card->txtGold = Text(*gold, "txtGold", {14, 0}, {118, 36}, 26, kGold);
    gold->SetActive(false);

    GameObject* ad = Object(*front, "objAD", {0, -98}, {170, 40});
    card->objAD = ad;
    Picture(*ad, "imgAdBack", {0, 0}, {170, 40}, kGreen);
    Text(*ad, "txtAd", {-58, 0}, {50, 34}, 22)->text = "AD";
    card->uiTimerAD = Countdown(*ad, "uiTimerAD", {18, 0}, {120, 34}, 22);
    ad->SetActive(false);

    GameObject* lock = Object(*front, "objLock", {0, 22}, {80, 80});
    card->objLock = lock;
    Picture(*lock, "imgShackle", {0, 18}, {40, 40}, {0.75f, 0.75f, 0.8f, 1});
    // The hole is no cut-out but a patch in the card colour laid over the shackle. The body comes
    // last and hides the shackle's foot: the shackle spans y -2 to 38 and the body reaches up to
    // 13.
    Picture(*lock, "imgShackleHole", {0, 18}, {22, 24}, kCard, false);
    Picture(*lock, "imgLockBody", {0, -10}, {62, 46}, {0.3f, 0.32f, 0.4f, 1});
    lock->SetActive(false);

    // The trophy line belongs to the lock: an open card never shows it, whatever a lock left behind.
    GameObject* trophy = Object(*lock, "objTrophy", {0, -120}, {160, 40});
    // The offset is relative to the lock, which stands at y 22, so -120 here lands at 22 - 120 =
    // -98, level with the other badges. Moving the lock moves this line too.
    card->objTrophy = trophy;
    Picture(*trophy, "imgTrophyBack", {0, 0}, {160, 40}, kInset);
    Picture(*trophy, "imgTrophy", {-58, 0}, {26, 26}, kAccent);
    card->txtTrophy = Text(*trophy, "txtTrophy", {14, 0}, {118, 36}, 24, kAccent);
    trophy->SetActive(false);

    // On top of both faces: the pack offer and the replay of the preview.
    CaptionedButton buy = AddButton(root, "btnBuy", {66, 100}, {64, 40}, kGreen, 22);
    buy.caption->text = "x5";
    card->btnBuy = buy.button;
    // As a child of the root and not of a face, this button stays in place when the card turns.
    // Neither it nor the buy button is switched off here, so whoever shows the card must decide on
    // their visibility.
    CaptionedButton replay = AddButton(root, "btnBack", {-74, 100}, {44, 44}, Color::white(), 26);
    replay.caption->text = "\u21bb";
    replay.caption->color = kCard;
    card->btnBack = replay.button;
}

void BuildRow(GameObject& root) {
    // Anchor and pivot are both at the top centre, so a row hangs from the upper edge of its
    // parent: y 0 is flush with the top, and lower rows need a negative y.
    auto* rect = root.AddComponent<RectTransform>();
    rect->sizeDelta = {680, UIBooster::ROW_HEIGHT};
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->pivot = {0.5f, 1};
    auto* row = root.AddComponent<UIBoosterContent>();
    static constexpr Color kDecos[3] = {{0.3f, 0.36f, 0.62f, 0.35f}, {0.36f, 0.3f, 0.6f, 0.35f}, {0.28f, 0.42f, 0.58f, 0.35f}};
    // The three decorations lie on the same spot and differ only in tint. They are created before
    // the cards so that they stay behind them, and all are left active for the row's refresh to
    // choose from.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "objDeco" + std::to_string(i);
        Image* deco = Picture(root, name.c_str(), {0, -4}, {690, 150}, kDecos[i], false);
        row->objDecos.emplace_back(&deco->gameObject());
    }
    // Slots run from left to right at x -220, 0 and 220. With cards 200 wide that leaves gaps of
    // 20 and takes up 640 of the row's 680, so a wider card or a fourth slot would need new
    // spacing.
    for (int k = 0; k < UIBoosterContent::SLOTS; ++k) {
        const std::string name = "uiBosster" + std::to_string(k);
        row->uiBossters.emplace_back(UIBoosterCard::Create(root, name.c_str(), {-220.0f + 220.0f * static_cast<float>(k), -130}, false));
    }
}

void BuildPack(GameObject& root) {
    // The order is set 10 below the system popups, so that one of those can still appear over the
    // pack offer.
    RewardPopupRoot base = BuildRewardPopupRoot(root, kSystemPopupOrder - 10);
    // The dim layer covers the full 720 by 1280 area and takes raycasts, so taps beside the panel
    // don't reach the booster choice underneath.
    Picture(root, "Dim", {0, 0}, {720, 1280}, {0, 0, 0, 0.6f}, false)->raycastTarget = true;
    Image* panel = Panel(root, "Panel", {0, 0}, {520, 640}, kCard, true);
    auto* gradient = panel->gameObject().AddComponent<UIGradient>();
    auto* pack = root.AddComponent<UIBoosterPack>();
    pack->rectTransform = base.rect;
    pack->canvasGroup = base.group;
    pack->tweenScale = base.tween;
    pack->uiGradientBackGround = gradient;
    GameObject& p = panel->gameObject();
    pack->imgCommonBackGroundList.emplace_back(Picture(p, "imgBack0", {0, 110}, {460, 300}, {1, 1, 1, 0.7f}));
    pack->imgCommonBackGroundList.emplace_back(Picture(p, "imgBack1", {0, -120}, {460, 110}, {1, 1, 1, 0.3f}));
    pack->imgCommonBackGroundList.emplace_back(Picture(p, "imgBack2", {0, 270}, {480, 70}, {1, 1, 1, 0.5f}));
    pack->txtTitle = Text(p, "txtTitle", {0, 270}, {460, 60}, 34);
    pack->uiBoosterAni = UICharacter::Create(p, "uiBoosterAni", {0, 120}, {220, 220});
    pack->imgBoosterCard = Picture(p, "imgBoosterCard", {-150, 0}, {60, 60}, kAccent);
    pack->txtCount = Text(p, "txtCount", {150, 0}, {120, 60}, 40);
    pack->txtDiscountRate = Text(p, "txtDiscountRate", {0, -100}, {300, 50}, 34, kAccent);
    pack->txtSale = Text(p, "txtSale", {0, -140}, {300, 30}, 20, kSoftText);
    CaptionedButton buy = AddButton(p, "btnBuy", {0, -240}, {300, 90}, kGreen, 36);
    pack->btnBuy = buy.button;
    // The price is the buy button's own caption, so changing txtPrice relabels the button
    // directly.
    pack->txtPrice = buy.caption;
    CaptionedButton close = AddButton(p, "btnClose", {225, 285}, {56, 56}, kRed, 30);
    close.caption->text = "\u2715";
    pack->btnClose = close.button;
    // The popup is built hidden and has to be activated to be seen.
    root.SetActive(false);
}

}  // namespace

// BuildCardLayout is local to this file; this gives other code a way to the same builder that
// Create uses, so both yield an identical card.
void UIBoosterCard::Build(GameObject& root) { BuildCardLayout(root); }

UIBoosterCard* UIBoosterCard::Create(GameObject& parent, const char* name, Vector2 at, bool large) {
    GameObject* root = parent.engine().Build(name, BuildCardLayout, &parent.transform());
    // The position is set after the builder has run, because the builder is what adds the
    // RectTransform.
    root->GetComponent<RectTransform>()->anchoredPosition = at;
    // Scaling the root enlarges the faces, text and buttons together, from 200 by 250 to 260 by
    // 325. The position is not scaled, so the caller must leave room for the larger size.
    if (large) root->transform().SetLocalScale({kLargeCardScale, kLargeCardScale, 1});
    return root->GetComponent<UIBoosterCard>();
}

UIBoosterContent* UIBoosterContent::Create(GameObject& parent, const char* name, Vector2 at) {
    GameObject* root = parent.engine().Build(name, BuildRow, &parent.transform());
    root->GetComponent<RectTransform>()->anchoredPosition = at;
    return root->GetComponent<UIBoosterContent>();
}

UIBoosterPack* UIBoosterPack::Create(GameObject& parent) {
    GameObject* root = parent.engine().Build("UIBoosterPack", BuildPack, &parent.transform());
    return root->GetComponent<UIBoosterPack>();
}

UIBooster* UIBooster::Create(GameObject& parent) {
    GameObject* root = parent.engine().Build("UIBooster", [](GameObject& r) {
        r.AddComponent<RectTransform>()->SetStretch();
        // The size passed is zero because the stretch ties the background to its parent's area.
        Panel(r, "Background", {0, 0}, {0, 0}, kBackground)->rectTransform()->SetStretch();
        auto* panel = r.AddComponent<UIBooster>();

        // The grid first: the header and the play bar, drawn over it, cover the rows scrolled past.
        GameObject* view = Object(r, "ScrollView", {0, -150}, {720, 640});
        // The clear image draws nothing but gives the view a surface to catch drags that begin
        // between cards. The view spans y -470 to 170: it meets the header's lower edge at 170 and
        // stops 10 above the play bar, whose top is at -480.
        view->AddComponent<Image>()->color = Color::clear();
        auto* scroll = view->AddComponent<ScrollRect>();
        GameObject* content = Object(*view, "Content", {0, 0}, {720, ROW_HEIGHT});
        auto* contentRect = content->GetComponent<RectTransform>();
        // With anchor and pivot at the top, making the content taller extends it downward and
        // leaves the first row where it is. It starts exactly one row high, matching the single
        // row added below, and needs more height for further rows.
        contentRect->SetAnchors({0.5f, 1}, {0.5f, 1});
        contentRect->pivot = {0.5f, 1};
        scroll->content = contentRect;
        panel->scrollView = scroll;
        panel->content = contentRect;
        panel->uiBoosterContents.emplace_back(UIBoosterContent::Create(*content, "UIBoosterContent", {0, 0}));

        // Header: close, counters, the character with its skills and cost, the chosen booster.
        GameObject* header = &Panel(r, "Header", {0, 405}, {720, 470}, kBar)->gameObject();
        CaptionedButton close = AddButton(*header, "btnClose", {-310, 185}, {70, 70}, kCard, 34);
        close.caption->text = "\u2715";
        panel->btnClose = close.button;
        panel->txtSelectBooster = Text(*header, "txtSelectBooster", {-20, 185}, {380, 60}, 36);
        Image* goldBox = Panel(*header, "btnGold", {250, 200}, {190, 50}, kInset, true);
        panel->btnGold = MakeButton(goldBox->gameObject());
        Picture(goldBox->gameObject(), "imgGold", {-70, 0}, {30, 30}, kGold);
        panel->txtGold = Text(goldBox->gameObject(), "txtGold", {14, 0}, {140, 40}, 26, kGold);
        Image* energyBox = Picture(*header, "objEnergy", {250, 145}, {190, 50}, kInset);
        Picture(energyBox->gameObject(), "imgEnergy", {-70, 0}, {30, 30}, kEnergy);
        panel->txtEnergy = Text(energyBox->gameObject(), "txtEnergy", {14, 0}, {140, 40}, 26, kEnergy);

        Picture(*header, "imgCharacterBack", {-200, -20}, {280, 300}, kInset);
        panel->uiCharacter = UICharacter::Create(*header, "uiCharacter", {-200, 10}, {200, 200});
        panel->txtSkill = Text(*header, "txtSkill", {-260, -120}, {120, 40}, 24, kSoftText);
        panel->imgFirstSkill = Picture(*header, "imgFirstSkill", {-180, -120}, {50, 50}, {0.9f, 0.55f, 0.3f, 1});
        panel->imgSecondSkill = Picture(*header, "imgSecondSkill", {-120, -120}, {50, 50}, {0.5f, 0.7f, 0.95f, 1});
        Picture(*header, "imgCharacterEnergy", {-270, 110}, {30, 30}, kEnergy);
        panel->txtCharacterEnergy = Text(*header, "txtCharacterEnergy", {-215, 110}, {80, 40}, 28, kEnergy);

        panel->txtBooster = Text(*header, "txtBooster", {170, 110}, {300, 40}, 28, kSoftText);
        Image* hint = Picture(*header, "aniSelectBooster", {170, -30}, {230, 250}, kInset);
        panel->aniSelectBooster = hint->gameObject().AddComponent<Animator>();
        Text(hint->gameObject(), "txtHint", {0, 0}, {200, 80}, 60, kSoftText)->text = "?";
        // The card takes nearly the same place as the question mark hint and is created after it,
        // so it covers the hint once shown. It starts hidden, which leaves the hint visible while
        // no booster is chosen.
        panel->uiBoosterCard = UIBoosterCard::Create(*header, "uiBoosterCard", {170, -40}, false);
        panel->uiBoosterCard->gameObject().SetActive(false);
        panel->tutorialBooster = UITutorialFinger::Create(r, "tutorialBooster", {0, 60});

        // The play bar.
        GameObject* bar = &Panel(r, "PlayBar", {0, -560}, {720, 160}, kBar)->gameObject();
        // Both play buttons occupy the same place and start hidden, so that one or the other can
        // be shown. Their captions enter txtPlays in this order: index 0 is btnPlayGame, index 1
        // btnPlayGameEnergyZero.
        for (const char* name : {"btnPlayGame", "btnPlayGameEnergyZero"}) {
            CaptionedButton play = AddButton(*bar, name, {0, 0}, {360, 110}, kPlay, 44);
            panel->txtPlays.emplace_back(play.caption);
            play.button->gameObject().SetActive(false);
            // The name is wrapped in a std::string because == on two char pointers would compare
            // addresses, not text.
            if (std::string(name) == "btnPlayGame") panel->btnPlayGame = play.button;
            else panel->btnPlayGameEnergyZero = play.button;
        }
        // It has the size and place of the play buttons and is created after them, so while active
        // it covers whichever is showing. It is not switched off here.
        panel->objDisable = &Panel(*bar, "objDisable", {0, 0}, {360, 110}, kDisabled, true)->gameObject();
        panel->tutorialPlay = UITutorialFinger::Create(*bar, "tutorialPlay", {150, 30});
        CaptionedButton single = AddButton(*bar, "btnSinglePlayGame", {-290, 0}, {100, 60}, kCard, 20);
        single.caption->text = "4/5";
        panel->btnSinglePlayGame = single.button;
        CaptionedButton single6 = AddButton(*bar, "btnSinglePlayGame6", {290, 0}, {100, 60}, kCard, 20);
        single6.caption->text = "5/6";
        panel->btnSinglePlayGame6 = single6.button;

        // The pack is a child of this panel and starts hidden on its own, so it is seen only when
        // both it and the panel are active.
        panel->uiBoosterPack = UIBoosterPack::Create(r);
    }, &parent.transform());
    root->SetActive(false);
    // Known from its creation on: the battle page opens it while it has never been active.
    UIBooster* panel = root->GetComponent<UIBooster>();
    // Each call replaces the pointer, so the panel built last is the one found through it.
    UIBooster::instance = panel;
    return panel;
}

}  // namespace Brindle
