// The bonus roulette page's builder: the wheel with its eight slots under a pin at the top, the two
// light rings around it and the title lights above, the chance bars at the slot positions, and the
// spin, advert and purchase buttons with the ticket count and the countdown below.
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "ui/LobbyLayout.h"
#include "lobby/UIBonus.h"
#include "lobby/UIBonusBulb.h"
#include "match/UIGameLooks.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "ui/TweenScale.h"
#include "ui/UITimer.h"

namespace Brindle {

using namespace Platform;
using namespace LobbyLayout;

namespace {

constexpr float kPi = 3.14159265f;
// A slot is 120 units square, so centred here its outer corners lie about 252 units from the hub,
// inside the wheel's radius of 260. A larger radius or slot would push them over the rim.
constexpr float kSlotRadius = 185;
constexpr float kBarRadius = 222;  // a chance bar's place: outside its slot's amount

// The place of wheel position j (0 under the pin, then clockwise), at a radius.
Vector2 OnCircle(float degrees, float radius) {
    // Degrees run counter-clockwise from the right, so callers pass 90 minus a step to start at
    // the top and go clockwise: 90 gives {0, radius}, and 45 at a radius of 185 gives about {131,
    // 131}.
    const float r = degrees * kPi / 180;
    return {radius * std::cos(r), radius * std::sin(r)};
}

// Describes a skeleton in code, with no asset file behind it. The lists are taken by value so that
// the callers' braced temporaries can be moved in, and the result is shared as const because a
// view keeps hold of it.
std::shared_ptr<const SkeletonData> Figure(const char* name, std::map<std::string, float, std::less<>> animations,
                                           std::vector<std::string> skins) {
    auto data = std::make_shared<SkeletonData>();
    data->name = name;
    data->animations = std::move(animations);
    data->skins = std::move(skins);
    return data;
}

// The view's own object carries the skeleton and a plain coloured panel as its child, so moving or
// hiding the object takes the panel along.
SkeletonGraphic* SkeletonFigure(GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color,
                                std::shared_ptr<const SkeletonData> data) {
    GameObject* o = Object(parent, name, at, size);
    auto* graphic = o->AddComponent<SkeletonGraphic>();
    graphic->skeletonDataAsset = std::move(data);
    Picture(*o, "imgFigure", {0, 0}, size, color);
    return graphic;
}

// A light: a dim base, the glow over it and the flash around it.
void AddBulb(GameObject& set, const std::string& name, Vector2 at, float size) {
    Image* base = Picture(set, name.c_str(), at, {size, size}, {0.35f, 0.3f, 0.25f, 1});
    // The light component sits on the dim base, with glow and flash as children. Hiding both
    // therefore leaves an unlit bulb on view instead of a gap.
    auto* bulb = base->gameObject().AddComponent<UIBonusBulb>();
    Image* glow = Picture(base->gameObject(), "fx1", {0, 0}, {size, size}, {1, 0.9f, 0.45f, 1});
    Image* flash = Picture(base->gameObject(), "fx2", {0, 0}, {size * 1.6f, size * 1.6f}, {1, 1, 1, 0.45f});
    bulb->fx1 = &glow->gameObject();
    bulb->fx2 = &flash->gameObject();
    // Both start hidden, so a new light is dark until a pattern or BulbOn turns it on.
    glow->gameObject().SetActive(false);
    flash->gameObject().SetActive(false);
}

template <class Set> Set* Ring(GameObject& parent, const char* name, int count, float radius, float size) {
    GameObject* o = Object(parent, name, {0, 0}, {2 * radius, 2 * radius});
    // Light 0 is at the top and the rest follow clockwise. The float 360 matters: 16 lights need
    // steps of 22.5 degrees, which integer division would cut to 22 and leave a gap at the end of
    // the ring.
    for (int k = 0; k < count; ++k) AddBulb(*o, "bulb" + std::to_string(k), OnCircle(90 - 360.0f * k / count, radius), size);
    // The set goes on after its lights, because it gathers them from the children when it is
    // created. Lights added later would be absent from lstBulb.
    return o->AddComponent<Set>();
}

UIBonusReward* Slot(GameObject& wheel, int k) {
    const float degrees = 90 - 45.0f * k;
    GameObject* o = Object(wheel, ("uiBonusReward" + std::to_string(k)).c_str(), OnCircle(degrees, kSlotRadius), {120, 120});
    // Turns the slot so that its top faces away from the hub. Slot 2 sits at 0 degrees, on the
    // right, and is tilted by -90; once the wheel has carried a slot round to the pin, the two
    // turns cancel and it stands upright.
    o->transform().SetLocalEulerAngles({0, 0, degrees - 90});
    auto* slot = o->AddComponent<UIBonusReward>();
    // At 124 units behind a 112-unit card, this shows as a rim 6 units wide on each side.
    slot->imgBlur = Picture(*o, "imgBlur", {0, 0}, {124, 124}, {1, 1, 0.64f, 0.8f});
    slot->imgBackground = Picture(*o, "imgBackground", {0, 0}, {112, 112}, kCard);
    slot->imgReward = Picture(*o, "imgReward", {0, 14}, {64, 64}, Color::white(), false);
    slot->imgAmountBackground = Picture(*o, "imgAmountBackground", {0, -34}, {100, 34}, {0.44f, 0.14f, 0.47f, 0.5f});
    slot->textAmount = Text(*o, "textAmount", {0, -34}, {100, 34}, 24);
    return slot;
}

UIBonusRewardBar* Bar(GameObject& parent, int j) {
    // Over the slot's outer part (its picture), clear of its amount nearer the hub, at every position.
    const Vector2 size{84, 40};
    // Unlike Slot, the bar is not tilted, so its text stays level. Its number j counts places from
    // the pin, not slots, and after a spin another slot may lie behind it.
    GameObject* o = Object(parent, ("arrRewardBar" + std::to_string(j)).c_str(), OnCircle(90 - 45.0f * j, kBarRadius), size);
    auto* bar = o->AddComponent<UIBonusRewardBar>();
    Image* per = Picture(*o, "objPer", {0, 0}, size, {0.05f, 0.05f, 0.12f, 0.85f});
    // The page gets the inner panel to show and hide, while the bar's own object and component
    // stay active.
    bar->objPer = &per->gameObject();
    bar->textPer = Text(per->gameObject(), "textPer", {0, 0}, size, 24, kAccent);
    auto* tween = per->gameObject().AddComponent<TweenScale>();
    // Grows in width and height from nothing to full size; z stays 1 throughout.
    tween->mStartScale = {0, 0, 1};
    tween->mEndScale = {1, 1, 1};
    tween->mDuration = 0.2f;
    bar->tweenScale = tween;
    per->gameObject().SetActive(false);
    return bar;
}

// A button inside a holder object: the offer shows and hides the holder.
CaptionedButton HeldButton(GameObject& parent, const char* holder, const char* name, Vector2 at, Vector2 size, Color color) {
    GameObject* h = Object(parent, holder, at, size);
    return AddButton(*h, name, {0, 0}, size, color, 34);
}

// A picture centred on its parent that starts switched off. The object is returned rather than the
// image, since that is what the page's effect fields hold.
GameObject* Effect(GameObject& parent, const char* name, Vector2 size, Color color) {
    GameObject* o = &Picture(parent, name, {0, 0}, size, color)->gameObject();
    o->SetActive(false);
    return o;
}

}  // namespace

// Builds the tree from back to front under the given root and hands each part the page works with
// to the UIBonus component on that root. Object names are repeated as text, so a renamed object
// must also be renamed wherever it is looked up by name.
void UIBonus::Build(GameObject& root) {
    auto* rect = root.GetComponent<RectTransform>();
    // A root that already has a rectangle keeps it, and in both cases it is stretched over its
    // parent.
    if (!rect) rect = root.AddComponent<RectTransform>();
    rect->SetStretch();
    Panel(root, "imgBackground", {0, 0}, {720, 1280}, kBackground);
    Image* pattern = Picture(root, "imgBgPattern", {0, 0}, {720, 1280}, {0.8f, 0.29f, 0.54f, 0.12f}, false);

    GameObject* scrollObject = Object(root, "scrollView", {0, -20}, {720, 1200});
    auto* scroll = scrollObject->AddComponent<ScrollRect>();
    GameObject* content = Stretched(*scrollObject, "content");
    scroll->content = content->transform().rectTransform();

    // The component is added before most parts exist. Its references are empty at that moment and
    // are filled one after another below, so code that runs on adding it can't count on them.
    auto* page = root.AddComponent<UIBonus>();
    page->imgBgPattern = pattern;
    page->scrollView = scroll;

    // Titles of each mode, and the title lights.
    Label* dailyTitle = Text(*content, "txtDailyTitle", {0, 520}, {600, 70}, 44, kAccent);
    dailyTitle->text = "UI_SHOP_DAILY_BONUS_TITLE";
    Label* superTitle = Text(*content, "txtSuperTitle", {0, 520}, {600, 70}, 44, {0.6f, 0.85f, 1, 1});
    superTitle->text = "UI_SHOP_SUPER_BONUS_TITLE";
    // Both titles stand at the same place and would overlap, which is why each goes into its own
    // mode's list of objects.
    page->arrDailyBonus.emplace_back(&dailyTitle->gameObject());
    page->arrSuperBonus.emplace_back(&superTitle->gameObject());
    {
        GameObject* title = Object(*content, "dailyTitleBulb", {0, 458}, {620, 30});
        // Fourteen lights 44 units apart span 13 * 44 = 572 units, so starting at -286 centres the
        // row. With half a light at each end it reaches 297 units, within the strip's 310.
        for (int k = 0; k < 14; ++k) AddBulb(*title, "bulb" + std::to_string(k), {-286 + 44.0f * k, 0}, 22);
        page->dailyTitleBulb = title->AddComponent<UIBonusTitleBulbs>();
    }

    // The wheel, its rings, its pin and figures.
    GameObject* area = Object(*content, "objWheelArea", {0, 90}, {660, 660});
    Image* background = Picture(*area, "imgRouletteBakground", {0, 0}, {660, 660}, {0.55f, 0.2f, 0.45f, 1});
    page->imgRouletteBakground.emplace_back(background);
    // Along the axes the big ring covers 292 to 328 units from the hub, flashes included, and the
    // small one 263 to 289. They stay clear of each other, of the wheel's edge at 260 and of the
    // area's edge at 330.
    page->bulbBigBox = Ring<UIBonusBulbBox>(*area, "bulbBigBox", 24, 310, 22);
    page->bulbBox = Ring<UIBonusBulbBox>(*area, "bulbBox", 16, 276, 16);
    GameObject* wheel = Object(*area, "objRoulette", {0, 0}, {520, 520});
    // Round, so that it keeps inside the rings at every angle (a square's corners swing past them).
    Picture(*wheel, "imgWheel", {0, 0}, {520, 520}, kInset)->sprite = UIGameLooks::Placeholder("UIResources/UIBonus/Roulette_Wheel");
    // Slots are children of the wheel and turn with it. The rings, effects, pin and chance bars
    // hang on the area instead and stay still during a spin.
    for (int k = 0; k < kSlots; ++k) page->uiBonusRewards[k] = Slot(*wheel, k);
    Picture(*wheel, "imgHub", {0, 0}, {90, 90}, kAccent);
    page->objRoulette = wheel;
    page->fxDailyBonus = Effect(*area, "fxDailyBonus", {560, 560}, {1, 0.6f, 0.8f, 0.18f});
    page->fxSuperBonus = Effect(*area, "fxSuperBonus", {560, 560}, {0.6f, 0.8f, 1, 0.18f});
    page->effOpenBlue = Effect(*area, "effOpenBlue", {200, 200}, {0.3f, 0.6f, 1, 0.5f});
    page->effOpenOrange = Effect(*area, "effOpenOrange", {200, 200}, {1, 0.55f, 0.15f, 0.5f});
    page->effOpenYellow = Effect(*area, "effOpenYellow", {200, 200}, {1, 0.9f, 0.2f, 0.5f});
    {
        // The pin reaches from 265 to 335 units above the hub, just outside the wheel's edge, over
        // the place where slot 0 rests.
        Image* pin = Picture(*area, "imgPin", {0, 300}, {44, 70}, kRed);
        auto controller = std::make_shared<AnimatorController>();
        // A controller made in code: trigger Start leads to Spin, End leads to Stop, and Stop
        // names Idle as the state to go back to. States and triggers are found by these names, so
        // they must match what the page fires.
        controller->AddState("Idle", {}, {}, 1);
        controller->AddState("Spin", {}, {}, 1);
        controller->AddState("Stop", {}, "Idle", 0.5f);
        controller->AddTrigger("Start", "Spin");
        controller->AddTrigger("End", "Stop");
        auto* animator = pin->gameObject().AddComponent<Animator>();
        animator->controller = controller;
        page->aniPin = animator;
    }
    page->skelRouletteTop = SkeletonFigure(*area, "skelRouletteTop", {0, 350}, {120, 60}, kFever,
                                           Figure("roulette_top", {{"start", 0.8f}, {"idle", 1.0f}}, {"daily", "super"}));
    page->skelDailyGhost = SkeletonFigure(*area, "skelDailyGhost", {193.5f, 364}, {4, 4}, {1, 0.75f, 0.85f, 1},
                                          Figure("daily_ghost", {{"idle", 1.0f}}, {"default"}));
    page->skelSuperGhost = SkeletonFigure(*area, "skelSuperGhost", {193.5f, 364}, {4, 4}, {0.7f, 0.85f, 1, 1},
                                          Figure("super_ghost", {{"idle", 1.0f}}, {"default"}));
    for (int j = 0; j < kSlots; ++j) page->arrRewardBar[j] = Bar(*area, j);
    {
        // An almost invisible button over the wheel that takes taps while it is active; it starts
        // hidden. Its lower edge lies at 90 - 310 = -220, above the offer's top edge at -318, so
        // it doesn't cover the offer buttons.
        CaptionedButton clear = AddButton(*area, "btnRewardClear", {0, 0}, {620, 620}, {0, 0, 0, 0.01f});
        page->btnRewardClear = clear.button;
        clear.button->gameObject().SetActive(false);
    }

    // The offer: spin, advert or purchase, the "free" marker, the countdown, the ticket count.
    const Vector2 offerAt{0, -370}, offerSize{320, 104};
    // Spin, advert, purchase, ready and waiting all occupy this one rectangle, so the page has to
    // show one of them at a time. Ready and waiting start hidden; the three button holders are
    // left as built.
    CaptionedButton spin = HeldButton(*content, "objSpin", "btnSpin", offerAt, offerSize, kPlay);
    page->btnSpin = spin.button;
    page->textSpin = spin.caption;
    CaptionedButton ad = HeldButton(*content, "objAD", "btnAD", offerAt, offerSize, kGreen);
    page->btnAD = ad.button;
    page->textAD = ad.caption;
    CaptionedButton purchase = HeldButton(*content, "objPurchase", "btnPurchase", offerAt, offerSize, kFever);
    page->btnPurchase = purchase.button;
    // Symbol and price have labels of their own, so this button's caption is not handed to the
    // page as the other two are.
    page->textCurrencySymbol = Text(purchase.button->gameObject(), "textCurrencySymbol", {-60, 0}, {50, 60}, 34);
    page->textPrice = Text(purchase.button->gameObject(), "textPrice", {30, 0}, {160, 60}, 34);
    {
        Image* ready = Picture(*content, "trmReady", offerAt, offerSize, kDisabled);
        page->trmReady = &ready->gameObject();
        page->textReady = Text(ready->gameObject(), "textReady", {0, 0}, offerSize, 34);
        ready->gameObject().SetActive(false);
    }
    {
        Image* waiting = Picture(*content, "trmWaiting", offerAt, offerSize, kInset);
        page->trmWaiting = &waiting->gameObject();
        page->uiLeftTimer = Countdown(waiting->gameObject(), "uiLeftTimer", {0, 0}, offerSize, 36, kSoftText);
        waiting->gameObject().SetActive(false);
    }
    {
        // The badge covers the offer's upper right corner, which is at {160, -318}. It belongs to
        // the content and not to a holder, so switching between the offers doesn't hide it.
        Image* count = Picture(*content, "objCount", {178, -318}, {70, 48}, kRed);
        page->textMeshTicketCount = Text(count->gameObject(), "textMeshTicketCount", {0, 0}, {70, 48}, 28);
    }
    {
        CaptionedButton info = AddButton(*content, "btnRewardInfo", {270, -370}, {96, 96}, kCard, 40);
        info.caption->text = "%";
        page->btnRewardInfo = info.button;
    }
    {
        Label* purchaseInfo = Text(*content, "textSuperBonusInfos0", {0, -468}, {640, 60}, 22, kSoftText);
        page->textSuperBonusInfos[0] = purchaseInfo;
        // This line is also listed with the super mode's objects and is shown and hidden with
        // them; the second line below is not in that list.
        page->arrSuperBonus.emplace_back(&purchaseInfo->gameObject());
        page->textSuperBonusInfos[1] = Text(*content, "textSuperBonusInfos1", {0, -530}, {640, 60}, 20, kSoftText);
    }

    // Outside the scroll view: back and the hidden developer spin.
    {
        CaptionedButton back = AddButton(root, "btnBack", {-300, 590}, {96, 72}, kCard, 40);
        back.caption->text = "<";
        page->btnBack = back.button;
        CaptionedButton test = AddButton(root, "btnTestSpine", {300, 590}, {96, 72}, kCard, 24);
        test.caption->text = "TEST";
        page->btnTestSpine = test.button;
    }
}

}  // namespace Brindle
