// The builders of the milestone road, its rows and gauge, and the league-up popup.
#include <string>

#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderData.h"
#include "progression/ProgressScreens.h"
#include "progression/UILeagueUp.h"
#include "progression/UIMilestone.h"
#include "progression/UITodayLeague.h"
#include "progression/UILegendLeague.h"
#include "ui/ScrollDrag.h"
#include "ui/TweenScale.h"
#include "ui/UIEffect.h"
#include "lobby/UILobby.h"
#include "match/UIGameLooks.h"
#include "lobby/UILobbyBattle.h"
#include "ui/UITimer.h"
#include "ui/UITutorialFinger.h"

namespace Brindle {

using namespace Platform;
using namespace LobbyLayout;

namespace {

// One height for the rows and for the foot of the gauge line: BuildRow sizes each row with it and
// BuildRoad starts the line this far up, so a change here keeps the two in step.
constexpr float kRowHeight = 200;
// BuildRoad centres the list at y -100, so it reaches from 440 down to -640. The top bar, centred
// at 540, ends at 440, and the two meet without overlapping.
constexpr Vector2 kListSize{720, 1080};  // under the 200-high top bar

// A check mark that pops in when its step is claimed.
TweenScale* CheckMark(GameObject& group, Vector2 at) {
    Image* mark = Picture(group, "check", at, {40, 40}, kGreen);
    auto* tween = mark->gameObject().AddComponent<TweenScale>();
    // The mark starts at 1.8 times its size and shrinks to normal, so it seems to land on the
    // picture.
    tween->mStartScale = {1.8f, 1.8f, 1};
    tween->mEndScale = {1, 1, 1};
    tween->mDuration = 0.25f;
    mark->gameObject().SetActive(false);
    return tween;
}

// One element group per reward kind, all hidden until the icon's reward picks one.
UIMilestoneIcon* BuildIcon(GameObject& parent, const char* name, Vector2 at) {
    GameObject* o = Object(parent, name, at, {200, 160});
    auto* icon = o->AddComponent<UIMilestoneIcon>();
    // Makes a hidden container of the icon's full size, so that its parts are placed from the
    // icon's own middle and appear or vanish together. The emblem, the unlock mark and the booster
    // card do without one: there the picture itself is the root that gets hidden. The icon's
    // fields receive the parts, not the container.
    const auto group = [o](const char* groupName) {
        GameObject* g = Object(*o, groupName, {0, 0}, {200, 160});
        g->SetActive(false);
        return g;
    };

    Image* emblem = Picture(*o, "imgLeagle", {0, 20}, {110, 110}, Color::white());
    icon->imgLeagle = emblem;
    icon->textLeagle = Text(emblem->gameObject(), "textLeagle", {0, -75}, {200, 34}, 22, kAccent);
    icon->effLeagle = {&Picture(emblem->gameObject(), "effLeagle0", {0, 0}, {150, 150}, {1, 0.9f, 0.5f, 0.25f})->gameObject(),
                       &Picture(emblem->gameObject(), "effLeagle1", {0, 0}, {150, 150}, {0.7f, 0.85f, 1, 0.25f})->gameObject()};
    // The glows are created after textLeagle and overlap its upper edge, so they are moved ahead
    // of it in the child order to keep the caption in front. The second move puts effLeagle1
    // before effLeagle0.
    for (const auto& fx : icon->effLeagle) fx->transform().SetAsFirstSibling();
    emblem->gameObject().SetActive(false);

    icon->tmUnlock = &Picture(*o, "tmUnlock", {0, 20}, {80, 80}, kDisabled)->gameObject();
    icon->tmUnlock->SetActive(false);

    GameObject* skill = group("skill");
    icon->imgSkill = Picture(*skill, "imgSkill", {0, 20}, {90, 90}, Color::white());
    icon->textSkill = Text(*skill, "textSkill", {0, -50}, {200, 34}, 22);
    icon->tweenSkillCheck = CheckMark(*skill, {45, 0});

    GameObject* character = group("character");
    icon->imgChar = Picture(*character, "imgChar", {0, 20}, {90, 90}, kCard);
    icon->textChar = Text(*character, "textChar", {0, 80}, {200, 30}, 20, kSoftText);
    icon->textCharName = Text(*character, "textCharName", {0, -50}, {200, 34}, 22);
    // Lock and unlock picture share one spot left of the name. Neither is hidden on its own here,
    // so the code that fills the group has to choose between them.
    icon->imgCharNameLock = Picture(*character, "imgCharNameLock", {-60, -50}, {24, 24}, kDisabled);
    icon->imgCharNameUnlock = Picture(*character, "imgCharNameUnlock", {-60, -50}, {24, 24}, kAccent);
    icon->tweenCharCheck = CheckMark(*character, {45, 0});

    Image* card = Picture(*o, "imgCardBooster", {0, 20}, {100, 120}, Color::white());
    icon->imgCardBooster = card;
    icon->imgBooster = Picture(card->gameObject(), "imgBooster", {0, 0}, {80, 80}, Color::white());
    icon->textBooster = Text(card->gameObject(), "textBooster", {0, 75}, {200, 30}, 20, kSoftText);
    icon->textBoosterName = Text(card->gameObject(), "textBoosterName", {0, -75}, {200, 34}, 22);
    // Offsets in this group count from the card, which itself stands 20 above the icon's middle.
    // The mark at -20 thus lands at height 0, level with the marks of the other kinds, and the
    // name at -75 lands at -55, close to their -50.
    icon->tweenBoosterCheck = CheckMark(card->gameObject(), {45, -20});
    card->gameObject().SetActive(false);

    GameObject* gold = group("gold");
    icon->imgGold = Picture(*gold, "imgGold", {0, 20}, {80, 80}, kAccent);
    // Gold and energy get their picture at build time; the skill, character and booster pictures
    // are left without one for whoever fills the icon.
    icon->imgGold->sprite = UIGameLooks::Placeholder("UIResources/UIIcon/Icon_Gold");
    icon->textGold = Text(*gold, "textGold", {0, -50}, {200, 34}, 24);
    icon->tweenGoldCheck = CheckMark(*gold, {45, 0});

    GameObject* energy = group("energy");
    icon->imgEnergy = Picture(*energy, "imgEnergy", {0, 20}, {80, 80}, kGreen);
    icon->imgEnergy->sprite = UIGameLooks::Placeholder("UIResources/UIIcon/Icon_Energy");
    icon->textEnergy = Text(*energy, "textEnergy", {0, -50}, {200, 34}, 24);
    icon->tweenEnergyCheck = CheckMark(*energy, {45, 0});
    return icon;
}

// Builds one row with anchor and pivot on its bottom edge, so its y is the height of its foot
// above the foot of the parent: a row placed at 400 covers 400 to 600.
void BuildRow(GameObject& r) {
    auto* rect = r.AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->pivot = {0.5f, 0};
    rect->sizeDelta = {720, kRowHeight};
    auto* row = r.AddComponent<UIMilestoneItem>();
    // The parts stand about the row's middle (their anchors), a row of its own height each.
    row->gradientPanel = &Picture(r, "gradientPanel", {0, 0}, {680, kRowHeight - 12}, kCard)->gameObject();
    // Same place and size as gradientPanel, as an alternative backing. Being 12 lower than the
    // row, both leave a gap of 12 between neighbouring rows.
    row->objLeagueBackground =
        &Picture(r, "objLeagueBackground", {0, 0}, {680, kRowHeight - 12}, {0.45f, 0.3f, 0.6f, 1})->gameObject();
    // The veil is created after the two backings and before the crown text, the welcome words and
    // the icons, so it darkens the backing and leaves the contents readable.
    row->imgNotClear = &Picture(r, "imgNotClear", {0, 0}, {680, kRowHeight - 12}, {0, 0, 0, 0.45f})->gameObject();
    row->textCrown = Text(r, "textCrown", {90, 0}, {120, 40}, 30, kAccent);  // beside the gauge
    GameObject* welcome = Object(r, "welcome", {0, 0}, {680, kRowHeight});
    row->welcome = welcome;
    row->textWelcome1 = Text(*welcome, "textWelcome1", {0, 25}, {600, 50}, 36);
    row->textWelcome2 = Text(*welcome, "textWelcome2", {0, -30}, {600, 40}, 26, kSoftText);
    // Each icon is 200 wide and centred 220 from the middle, so the pair leaves x -120 to 120 free
    // for the gauge and its bubble.
    row->iconLeft = BuildIcon(r, "iconLeft", {-220, 0});
    row->iconRight = BuildIcon(r, "iconRight", {220, 0});
}

// Creates the backing, the list, the row template and the top bar in this order, which is also
// their order as children: the bar comes after the list and so stands in front of it. UIMilestone
// gets its parts through the fields set here, so a renamed or dropped part has to be followed up
// in that class.
void BuildRoad(GameObject& r) {
    r.AddComponent<RectTransform>()->SetStretch();
    Panel(r, "Background", {0, 0}, {0, 0}, kBackground)->rectTransform()->SetStretch();
    auto* road = r.AddComponent<UIMilestone>();

    // The list: rows and gauge move together inside the content, clipped to the view.
    GameObject* view = Object(r, "uiDrag", {0, -100}, kListSize);
    // Invisible, yet it gives touches a surface to hit, so that a drag can also begin in a gap
    // between two rows.
    view->AddComponent<Image>()->color = Color::clear();
    auto* drag = view->AddComponent<UIMilestoneDrag>();
    drag->rectTrm = view->GetComponent<RectTransform>();
    GameObject* content = Object(*view, "Content", {0, 0}, {720, 0});
    auto* contentRect = content->GetComponent<RectTransform>();
    // With anchors and pivot on the bottom edge, the content keeps its foot at the foot of the
    // view, and any height it is given later extends upward. It starts with height 0.
    contentRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    contentRect->pivot = {0.5f, 0};
    drag->content = contentRect;
    road->uiDrag = drag;

    GameObject* gaugeObject = Object(*content, "uiGauge", {0, 0}, {40, 0});
    auto* gaugeRect = gaugeObject->GetComponent<RectTransform>();
    gaugeRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    gaugeRect->pivot = {0.5f, 0};
    auto* gauge = gaugeObject->AddComponent<UIMilestoneGauge>();
    // The road's line starts above the welcome row: it never runs through the welcome words.
    GameObject* line = Object(*gaugeObject, "line", {0, 0}, {40, 0});
    RectTransform* lineRect = line->GetComponent<RectTransform>();
    lineRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    lineRect->pivot = {0.5f, 0};
    // The clip opens at y 200, the top edge of the welcome row, and is 1,000,000 high, so in
    // practice it cuts at the lower end alone. Its width of 80 leaves 28 on either side of the
    // 24-wide bars for the check marks.
    line->AddComponent<RenderClip>()->rect = {-40, kRowHeight, 80, 1e6f};
    // The same value as the clip's lower edge. Change both together, or the start that the gauge
    // is told and the start that is seen drift apart.
    gauge->lineStart = kRowHeight;
    Image* bg = Picture(*line, "rtBG", {0, 0}, {24, 0}, kInset, false);
    // Moves a picture onto the bottom edge of its parent, so that setting its height alone makes
    // it grow upward from the foot. It returns the rect for callers that store it.
    const auto bottom = [](Image* image) {
        RectTransform* rect = image->rectTransform();
        rect->SetAnchors({0.5f, 0}, {0.5f, 0});
        rect->pivot = {0.5f, 0};
        rect->anchoredPosition = {0, 0};
        return rect;
    };
    gauge->rtBG = bottom(bg);
    // The grey bar and the coloured one share the foot and width of rtBG. They are created from
    // back to front, so imgGauge covers imgGaugeGlay as far as it reaches.
    gauge->imgGaugeGlay = Picture(*line, "imgGaugeGlay", {0, 0}, {24, 0}, kDisabled, false);
    bottom(gauge->imgGaugeGlay.get());
    gauge->imgGauge = Picture(*line, "imgGauge", {0, 0}, {24, 0}, kPlay, false);
    bottom(gauge->imgGauge.get());
    GameObject* marks = Object(*line, "trmImgCheckRoot", {0, 0}, {40, 0});
    gauge->trmImgCheckRoot = marks->GetComponent<RectTransform>();
    gauge->trmImgCheckRoot->SetAnchors({0.5f, 0}, {0.5f, 0});
    // The bubble hangs on the gauge object and not on the line, because the line's clip would cut
    // it: it is 110 wide and the clip 80, which would cost 15 on each side.
    Image* bubble = Picture(*gaugeObject, "trmBubble", {0, 0}, {110, 44}, kAccent);
    gauge->trmBubble = bottom(bubble);
    gauge->txtTrophy = Text(bubble->gameObject(), "txtTrophy", {0, 0}, {110, 44}, 24, kBar);
    road->uiGauge = gauge;

    // The template stands under the road's root and not in the content, so it never counts as a
    // row of the list. It stays inactive and is reached through itemTemplate.
    GameObject* row = r.engine().Build("UIMilestoneItem", BuildRow, &r.transform());
    row->SetActive(false);
    road->itemTemplate = row;

    // The top bar: close, the legend league's season, rank and countdown or its trophy threshold.
    GameObject* bar = &Panel(r, "TopBar", {0, 540}, {720, 200}, kBar)->gameObject();
    CaptionedButton close = AddButton(*bar, "btnClose", {250, 50}, {180, 70}, kCard, 26);
    road->btnClose = close.button;
    road->txtClose = close.caption;
    CaptionedButton test = AddButton(*bar, "btnTest", {-300, -60}, {60, 40}, kCard, 16);
    road->btnTest = test.button;
    road->txtLegendTitle = Text(*bar, "txtLegendTitle", {-90, 60}, {380, 50}, 32, kAccent);
    road->txtSeason = Text(*bar, "txtSeason", {-200, 10}, {200, 36}, 22, kSoftText);
    road->txtSeasonValue = Text(*bar, "txtSeasonValue", {-60, 10}, {80, 36}, 22, kSoftText);
    GameObject* open = Object(*bar, "objOpen", {0, -50}, {720, 90});
    road->objOpen = open;
    road->txtRank = Text(*open, "txtRank", {-220, 0}, {120, 40}, 22);
    road->txtRankValue = Text(*open, "txtRankValue", {-80, 0}, {200, 40}, 30, kAccent);
    road->uiTimer = Countdown(*open, "uiTimer", {130, 0}, {200, 40}, 24);
    CaptionedButton infoOpen = AddButton(*open, "btnInfo", {300, 0}, {60, 60}, kCard, 30);
    infoOpen.caption->text = "?";
    // Fills the same area as objOpen, as its alternative. Both are left active here, so the road
    // has to show one and hide the other.
    GameObject* closed = Object(*bar, "objClose", {0, -50}, {720, 90});
    road->objClose = closed;
    road->txtLegendTrophy = Text(*closed, "txtLegendTrophy", {-60, 0}, {260, 40}, 30, kAccent);
    CaptionedButton infoClosed = AddButton(*closed, "btnInfo", {300, 0}, {60, 60}, kCard, 30);
    infoClosed.caption->text = "?";
    // Each of the two groups carries its own info button, so one can be reached whichever group is
    // showing. A click handler has to be attached to both entries.
    road->btnInfos = {infoOpen.button, infoClosed.button};
    // The finger belongs to the bar and not to a group. Both groups stand at y -50 with their info
    // button at x 300, so this one position points at either button; moving a button means moving
    // the finger too.
    road->finger = UITutorialFinger::Create(*bar, "finger", {300, -50});
}

// Builds a root that fills the canvas with a 560 by 520 panel in its middle. The emblem and the
// glow behind the league change share one centre, the glow being 300 wide against 220.
void BuildLeagueUp(GameObject& r) {
    auto* rect = r.AddComponent<RectTransform>();
    rect->SetStretch();
    auto* popup = r.AddComponent<UILeagueUp>();
    popup->rectTransform = rect;
    Image* panel = Panel(r, "Panel", {0, 0}, {560, 520}, kCard, true);
    GameObject& p = panel->gameObject();
    popup->textTitle = Text(p, "textTitle", {0, 200}, {520, 60}, 40, kAccent);
    popup->imgEmblem = Picture(p, "imgEmblem", {0, 20}, {220, 220}, Color::white());
    popup->textLeague = Text(p, "textLeague", {0, -150}, {520, 50}, 34);
    GameObject* fx = &Picture(p, "fx", {0, 20}, {300, 300}, {1, 0.9f, 0.5f, 0.25f})->gameObject();
    for (const char* glow : {"fxGlow", "fxSparkle"}) {
        auto* effect = fx->AddChild(glow)->AddComponent<EffectRenderer>();
        // Looping is switched on before Play, so the effect runs on from its first start. This
        // happens during the build, before Create hides the popup.
        effect->loop = true;
        effect->Play();
    }
    popup->fx = fx;
    CaptionedButton close = AddButton(p, "btnClose", {0, -220}, {200, 60}, kPlay, 28);
    close.caption->text = "OK";
    popup->btnClose2 = close.button;
}

constexpr float kBandRow = 120;
// The rule text and the reward list both use this size and the same position, so switching tabs
// changes the contents without moving the frame. About 6.8 reward rows are in view at once, 820 /
// 120.
constexpr Vector2 kBandList{600, 820};

// Builds a reward row that hangs from the top edge of its list, unlike the road's rows, which
// stand on the bottom edge.
void BuildBand(GameObject& r) {
    auto* rect = r.AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {kBandList.x, kBandRow};
    auto* band = r.AddComponent<UILegendLeagueContent>();
    Image* bg = Picture(r, "uiGradientBg", {0, -kBandRow / 2}, {kBandList.x - 10, kBandRow - 8}, Color::white());
    band->uiGradientBg = bg->gameObject().AddComponent<UIGradient>();
    band->imgTop3Deco = Picture(r, "imgTop3Deco", {-250, -kBandRow / 2}, {60, 60}, Color::white());
    band->txtRank = Text(r, "txtRank", {-170, -kBandRow / 2}, {160, 44}, 26);
    for (int i = 0; i < 2; ++i) {
        // The first reward has x 30, with its picture at -20 and its texts at 55; the second has x
        // 190, with 140 and 215. Its texts end at 265, inside the half width of 300, so a third
        // reward would not fit at this spacing.
        const float x = 30 + static_cast<float>(i) * 160;
        // The three arrays grow together, so that one index names the picture, name and value of
        // the same reward.
        band->imgRewardArr.emplace_back(Picture(r, "imgReward", {x - 50, -kBandRow / 2}, {50, 50}, Color::white()));
        band->txtRewardNameArr.emplace_back(Text(r, "txtRewardName", {x + 25, -kBandRow / 2 + 15}, {100, 30}, 18));
        band->txtRewardValueArr.emplace_back(Text(r, "txtRewardValue", {x + 25, -kBandRow / 2 - 15}, {100, 30}, 20, kAccent));
    }
}

void BuildLegendLeague(GameObject& r) {
    auto* rect = r.AddComponent<RectTransform>();
    rect->SetStretch();
    Panel(r, "Dim", {0, 0}, {0, 0}, {0, 0, 0, 0.55f})->rectTransform()->SetStretch();
    auto* popup = r.AddComponent<UILegendLeague>();
    popup->rectTransform = rect;
    GameObject& p = Panel(r, "Panel", {0, 0}, {660, 1100}, kCard, true)->gameObject();
    popup->txtTitle = Text(p, "txtTitle", {0, 500}, {600, 56}, 38, kAccent);
    // Makes a tab button and writes it and its caption straight into the popup's fields, which
    // come in by reference.
    const auto tab = [&p](const char* name, Vector2 at, Color colour, Ref<Button>& button, Ref<Label>& caption) {
        CaptionedButton b = AddButton(p, name, at, {280, 70}, colour, 26);
        button = b.button;
        caption = b.caption;
    };
    // Each tab is a pair of buttons in one place: the accent-coloured one for the open tab, the
    // inset-coloured one for the closed tab. Neither is hidden here, so the popup must show
    // exactly one of each pair.
    tab("btnRuleOn", {-150, 410}, kAccent, popup->btnRuleOn, popup->txtRuleOn);
    tab("btnRuleOff", {-150, 410}, kInset, popup->btnRuleOff, popup->txtRuleOff);
    tab("btnRewardOn", {150, 410}, kAccent, popup->btnRewardOn, popup->txtRewardOn);
    tab("btnRewardOff", {150, 410}, kInset, popup->btnRewardOff, popup->txtRewardOff);
    // Gives a tab a small growth from 85 percent to full size. It goes on the On buttons, the ones
    // that appear when their tab is chosen.
    const auto pop = [](const Ref<Button>& tab) {
        auto* tween = tab->gameObject().AddComponent<TweenScale>();
        tween->mStartScale = {0.85f, 0.85f, 1};
        tween->mEndScale = {1, 1, 1};
        tween->mDuration = 0.2f;
        return tween;
    };
    popup->animRule = pop(popup->btnRuleOn);
    popup->animReward = pop(popup->btnRewardOn);
    GameObject* rule = Object(p, "objRule", {0, -40}, kBandList);
    popup->objRule = rule;
    popup->txtRule = Text(*rule, "txtRule", {0, 0}, kBandList, 24);
    popup->txtRule->alignment = Label::Alignment::UpperLeft;
    GameObject* list = Object(p, "objReward", {0, -40}, kBandList);
    list->AddComponent<Image>()->color = Color::clear();
    popup->objReward = list;
    GameObject* content = list->AddChild("Content");
    auto* crt = content->AddComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = {0.5f, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = kBandList;
    auto* drag = list->AddComponent<ScrollDrag>();
    drag->rectTrm = list->GetComponent<RectTransform>();
    drag->content = crt;
    GameObject* row = r.engine().Build("UILegendLeagueContent", BuildBand, &r.transform());
    row->SetActive(false);
    // Fetched by its base type, so the list can handle the row as a plain ScrollItem without
    // knowing UILegendLeagueContent.
    drag->scrollItem = row->GetComponent<ScrollItem>();
    popup->scrollDrag = drag;
    CaptionedButton close = AddButton(p, "btnClose", {0, -500}, {220, 64}, kPlay, 28);
    close.caption->text = "OK";
    popup->btnClose = close.button;
}

}  // namespace

// Builds the popup under the parent, hides it and publishes it in instance. A second call would
// leave instance pointing at the newer popup, with the older one still under its parent.
UILegendLeague* UILegendLeague::Create(GameObject& parent) {
    GameObject* root = parent.engine().Build("UILegendLeague", BuildLegendLeague, &parent.transform());
    root->SetActive(false);
    instance = root->GetComponent<UILegendLeague>();
    return instance.get();
}

UIMilestone* UIMilestone::Create(GameObject& parent) {
    GameObject* root = parent.engine().Build("UIMilestone", BuildRoad, &parent.transform());
    root->SetActive(false);
    // Known from its creation on: the battle page opens it while it has never been active.
    UIMilestone* road = root->GetComponent<UIMilestone>();
    instance = road;
    return road;
}

UILeagueUp* UILeagueUp::Create(GameObject& parent) {
    GameObject* root = parent.engine().Build("UILeagueUp", BuildLeagueUp, &parent.transform());
    root->SetActive(false);
    instance = root->GetComponent<UILeagueUp>();
    return instance.get();
}

// Expects the lobby to exist already, since the button is attached to its battle page. The legend
// league popup is not part of the result; it is reached through UILegendLeague::instance.
RoadScreens BuildRoadScreens(GameObject& canvas) {
    RoadScreens screens;
    screens.milestone = UIMilestone::Create(canvas);
    screens.leagueUp = UILeagueUp::Create(canvas);
    screens.todayLeague = UITodayLeaguePopup::Create(canvas);
    UILegendLeague::Create(canvas);
    // Without the lobby, its battle page or the placeholder, the button is left out and the
    // screens are still returned. Attach adds new parts at each call, so this belongs in a
    // one-time setup.
    if (UILobby* lobby = UILobby::instance.get())
        if (UILobbyBattle* battle = lobby->uiBattle.get())
            if (GameObject* placeholder = battle->todayLeagueBtn.get()) UITodayLeagueBtn::Attach(*placeholder);
    return screens;
}

}  // namespace Brindle
