// The battle page's layout on its page of the strip (720 x 1280, under the lobby's top bar and
// above its bottom menu).
#include <string>

#include "board/FieldObjects.h"
#include "ui/LobbyLayout.h"
#include "lobby/UILobbyBattle.h"
#include "platform/engine/Resources.h"
#include "ui/UITimer.h"
#include "ui/UITutorialFinger.h"

namespace Brindle {

using namespace Platform;
using namespace LobbyLayout;

namespace {

// Besides the trough behind the trophy gauge, this colour paints the unlit win-streak marks, so
// changing it alters both.
constexpr Color kGaugeBack{0.05f, 0.07f, 0.16f, 1};
constexpr Color kGauge{0.35f, 0.8f, 1, 1};
// This must match the number of colours in kPlates inside Build. A smaller number fails to
// compile, and a larger one gives the extra plates a default colour.
constexpr int kLeaguePlates = 5;
constexpr int kLeagueEffects = 9;
constexpr int kStreakMarks = 5;

// A play button under a parent of its own (the page shows and hides the parent).
Button* PlayButton(GameObject& page, const char* holder, const char* name, Vector2 at, Vector2 size, Color color,
                   Ref<Label>& caption, int fontSize) {
    // The button sits at {0, 0} inside a holder that carries the position, so hiding the holder
    // also hides anything else placed under it, such as the info button. The caption comes back
    // through the reference parameter, which lets callers pass a field of the page to be filled
    // in.
    GameObject* parent = Object(page, holder, at, size);
    CaptionedButton b = AddButton(*parent, name, {0, 0}, size, color, fontSize);
    caption = b.caption;
    return b.button;
}

Button* InfoButton(GameObject& parent, const char* name, Vector2 at) {
    CaptionedButton b = AddButton(parent, name, at, {64, 64}, kCard, 34);
    b.caption->text = "i";
    return b.button;
}

// The timer component is attached to the label's own object, two levels below the given parent,
// while the dark backing is a sibling of that label. To hide the whole countdown, switch off the
// holder; hiding the timer's object would leave the backing on screen.
UITimer* Countdown(GameObject& parent, const char* holder, Vector2 at, Vector2 size) {
    GameObject* h = Object(parent, holder, at, size);
    Picture(*h, "imgBack", {0, 0}, size, {0, 0, 0, 0.35f});
    Label* label = Text(*h, "txtTime", {0, 0}, size, 22, kSoftText);
    auto* timer = label->gameObject().AddComponent<UITimer>();
    timer->txtTime = label;
    return timer;
}

Button* SideButton(GameObject& parent, const char* name, Vector2 at, const char* glyph) {
    CaptionedButton b = AddButton(parent, name, at, {130, 90}, kCard, 40);
    b.caption->text = glyph;
    return b.button;
}

}  // namespace

// Creation order matters throughout, because later children draw over earlier ones at the same
// place. Elements that share a place are alternatives: some are switched off here, and the rest
// are left for the page's refresh to choose between. Positions are offsets from the parent's
// centre.
UILobbyBattle* UILobbyBattle::Build(GameObject& page) {
    // The page's decoration with and without fever, behind everything.
    GameObject* feverOff = Stretched(page, "feverOff");
    GameObject* feverOn = Stretched(page, "feverOn");
    Picture(*feverOn, "imgFeverGlow", {0, -260}, {700, 260}, {0.95f, 0.3f, 0.5f, 0.25f});
    // The component is added before the rest of the page exists because the code below stores its
    // widgets straight into the component's fields. Those fields are still empty while
    // AddComponent runs.
    auto* battle = page.AddComponent<UILobbyBattle>();
    battle->feverOff = feverOff;
    battle->feverOn = feverOn;
    battle->fxFeverIdle = &Picture(page, "fxFeverIdle", {0, -260}, {520, 170}, {1, 0.4f, 0.6f, 0.35f})->gameObject();
    battle->fxFeverStart = &Picture(page, "fxFeverStart", {0, -260}, {600, 200}, {1, 0.85f, 0.4f, 0.45f})->gameObject();
    battle->fxFeverStart->SetActive(false);

    // The league: emblem, name plate, gauge or legend figures, streak marks and the milestone box.
    Image* league = Panel(page, "btnLeague", {0, 330}, {640, 250}, kCard, true);
    battle->btnLeague = MakeButton(league->gameObject());
    GameObject& l = league->gameObject();
    // The glows are stacked on one spot and all start hidden. Opacity grows with the index, from
    // 0.18 for glow 0 to 0.18 + 0.03 * 8 = 0.42 for glow 8. At 170 units wide behind a 130-unit
    // emblem, a glow shows as a rim 20 units wide on each side.
    for (int i = 0; i < kLeagueEffects; ++i) {
        const std::string name = "fxLeague" + std::to_string(i);
        Image* glow = Picture(l, name.c_str(), {-210, 20}, {170, 170}, {1, 0.9f, 0.5f, 0.18f + 0.03f * static_cast<float>(i)});
        glow->gameObject().SetActive(false);
        battle->fxLeague.emplace_back(&glow->gameObject());
    }
    battle->imgLeague = Picture(l, "imgLeague", {-210, 20}, {130, 130}, {0.85f, 0.7f, 0.45f, 1});
    static constexpr Color kPlates[kLeaguePlates] = {{0.55f, 0.38f, 0.25f}, {0.6f, 0.65f, 0.72f}, {0.85f, 0.68f, 0.2f},
                                                     {0.35f, 0.75f, 0.8f}, {0.65f, 0.35f, 0.85f}};
    // The plates lie on top of each other and start hidden, and their place in imgLeagueName
    // follows kPlates. The league's name is created after the loop so that it stays readable over
    // whichever plate is switched on.
    for (int i = 0; i < kLeaguePlates; ++i) {
        const std::string name = "imgLeagueName" + std::to_string(i);
        Image* plate = Picture(l, name.c_str(), {70, 70}, {380, 60}, kPlates[i]);
        plate->gameObject().SetActive(false);
        battle->imgLeagueName.emplace_back(&plate->gameObject());
    }
    battle->txtLeague = Text(l, "txtLeague", {70, 70}, {370, 56}, 34);

    GameObject* trophy = Object(l, "objTrophy", {70, -5}, {380, 44});
    battle->objTrophy = trophy;
    Picture(*trophy, "imgGaugeBack", {0, 0}, {380, 36}, kGaugeBack);
    Image* gauge = Picture(*trophy, "imgTrophyGauge", {-190, 0}, {380, 36}, kGauge);
    // With the pivot on the left edge, x = -190 is the left end of the 380-unit trough, which
    // spans -190 to 190. Changing the width then moves the right end alone; with a centred pivot
    // the bar would shrink from both sides.
    gauge->rectTransform()->pivot = {0, 0.5f};
    battle->imgTrophyGauge = gauge;
    battle->txtTrophy = Text(*trophy, "txtTrophy", {0, 0}, {370, 40}, 26);

    // This block covers nearly the same area as objTrophy, so the two are meant to be shown one at
    // a time. It starts hidden, leaving the gauge as the initial state.
    GameObject* legend = Object(l, "objLegendLeague", {70, -10}, {380, 90});
    battle->objLegendLeague = legend;
    battle->textTrophy = Text(*legend, "textTrophy", {-100, 18}, {170, 40}, 28, kAccent);
    battle->textRank = Text(*legend, "textRank", {100, 18}, {170, 40}, 28);
    battle->uiTimerLegendLeague = Countdown(*legend, "objLegendTime", {0, -26}, {370, 36});
    CaptionedButton legendRanking = AddButton(*legend, "btnRanking1", {230, 18}, {60, 50}, kInset, 28);
    legendRanking.caption->text = "#";
    CaptionedButton legendInfo = AddButton(*legend, "btnInfo1", {230, -30}, {60, 40}, kInset, 24);
    legendInfo.caption->text = "i";
    legend->SetActive(false);

    // The marks step by 42 units, giving x = -10, 32, 74, 116 and 158, with gaps of 12 between
    // squares of 30. The lit mark is created after the unlit one at the same position, so showing
    // it is enough to cover the other.
    for (int i = 0; i < kStreakMarks; ++i) {
        const Vector2 at{-10.0f + 42.0f * static_cast<float>(i), -70};
        const std::string off = "imgVictoriesOff" + std::to_string(i), on = "imgVictoriesOn" + std::to_string(i);
        battle->imgVictoriesOff.emplace_back(Picture(l, off.c_str(), at, {30, 30}, kGaugeBack));
        battle->imgVictoriesOn.emplace_back(Picture(l, on.c_str(), at, {30, 30}, kAccent));
    }
    GameObject* box = &Picture(l, "objBox", {270, 95}, {56, 50}, {0.95f, 0.45f, 0.3f, 1})->gameObject();
    Picture(*box, "imgRibbon", {0, 0}, {12, 50}, kAccent, false);
    box->SetActive(false);
    battle->objBox = box;

    // The map with its opening animation and leaf effect.
    Image* map = Picture(page, "LobbyMap", {0, 80}, {640, 210}, kInset);
    battle->skelLobbyMap = map->gameObject().AddComponent<SkeletonAnimation>();
    battle->aniLobbyMap = map->gameObject().AddComponent<Animator>();
    // The hills stand at x = -225, -75, 75 and 225 and alternate between y = -30 and y = -12.
    // Being 170 wide on a step of 150, neighbours overlap by 20 and form an unbroken ridge.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "imgHill" + std::to_string(i);
        Picture(map->gameObject(), name.c_str(), {-225.0f + 150.0f * static_cast<float>(i), -30.0f + 18.0f * static_cast<float>(i % 2)},
                {170, 110}, {0.25f + 0.05f * static_cast<float>(i), 0.5f, 0.35f, 1});
    }
    GameObject* leaf = Object(map->gameObject(), "effLobbyOpenLeaf", {0, 40}, {300, 120});
    battle->effLobbyOpenLeaf = leaf->AddComponent<FieldEffectObject>();
    CaptionedButton opening = AddButton(map->gameObject(), "btnOpening", {280, 75}, {50, 50}, kInset, 24);
    opening.caption->text = "\u25b6";
    battle->btnOpening = opening.button;
    opening.button->gameObject().SetActive(false);  // no action is bound to it: not offered as a control

    // Free gold, ranking, player info, and the today's league entry.
    battle->btnAD = SideButton(page, "btnAD", {-250, -95}, "$");
    // The dot is a child of the button, near its top right corner, so it moves and disappears
    // together with the button.
    battle->objAdRedDot = RedDot(battle->btnAD->gameObject(), "objAdRedDot", {55, 35});
    // In both btnRanking and btnInfo, entry 0 is the button on the page and entry 1 is its small
    // twin in the legend block. Code that walks these lists therefore reaches both places.
    battle->btnRanking.emplace_back(SideButton(page, "btnRanking0", {-85, -95}, "#"));
    battle->btnRanking.emplace_back(legendRanking.button);
    battle->btnInfo.emplace_back(SideButton(page, "btnInfo0", {80, -95}, "i"));
    battle->btnInfo.emplace_back(legendInfo.button);
    battle->todayLeagueBtn = &Panel(page, "todayLeagueBtn", {250, -95}, {130, 90}, kInset, true)->gameObject();
    battle->btnTestTodayLeague1 = AddButton(page, "btnTestTodayLeague1", {170, -160}, {50, 30}, kInset, 16).button;
    battle->btnTestTodayLeague2 = AddButton(page, "btnTestTodayLeague2", {230, -160}, {50, 30}, kInset, 16).button;
    battle->btnTestTodayLeague3 = AddButton(page, "btnTestTodayLeague3", {290, -160}, {50, 30}, kInset, 16).button;

    // The play buttons: one big one, or a normal and a today's-mode one, each also in fever.
    battle->btnPlayGame = PlayButton(page, "objPlay", "btnPlayGame", {0, -265}, {420, 130}, kPlay, battle->textPlay, 48);
    battle->btnFeverPlayGame =
        PlayButton(page, "objFeverPlay", "btnFeverPlayGame", {0, -265}, {420, 130}, kFever, battle->textFeverPlay, 48);
    battle->textFeverTime = Text(battle->btnFeverPlayGame->gameObject(), "textFeverTime", {0, -48}, {300, 30}, 20, kAccent);
    // The info button hangs under the play button's holder, not under the play button itself, so
    // it is hidden with the holder yet remains a separate target. Its left edge is at 250 - 32 =
    // 218, just clear of the play button's edge at 210.
    battle->btnGameModeInfo = InfoButton(*battle->btnPlayGame->gameObject().parent(), "btnGameModeInfo", {250, 30});
    battle->btnFeverGameModeInfo = InfoButton(*battle->btnFeverPlayGame->gameObject().parent(), "btnFeverGameModeInfo", {250, 30});

    // The small buttons cover x = -305 to -15 on the left and 15 to 305 on the right, which leaves
    // a gap of 30. Together they fill the area of the big button, so the big and small sets
    // exclude each other.
    battle->btnSmallPlayGame =
        PlayButton(page, "objSmallPlay", "btnSmallPlayGame", {-160, -265}, {290, 130}, kPlay, battle->textModePlay, 42);
    battle->btnSmallFeverPlayGame = PlayButton(page, "objSmallFeverPlay", "btnSmallFeverPlayGame", {-160, -265}, {290, 130},
                                               kFever, battle->textFeverModePlay, 42);
    battle->btnSmallPlayGameMode = PlayButton(page, "objSmallPlayMode", "btnSmallPlayGameMode", {160, -265}, {290, 130},
                                              kGreen, battle->textTodayModePlay, 30);
    battle->btnSmallFeverPlayGameMode = PlayButton(page, "objSmallFeverPlayMode", "btnSmallFeverPlayGameMode", {160, -265},
                                                   {290, 130}, kFever, battle->textFeverTodayModePlay, 30);
    battle->btnSmallGameModeInfo = InfoButton(*battle->btnSmallPlayGame->gameObject().parent(), "btnSmallGameModeInfo", {-115, 45});
    battle->btnSmallFeverGameModeInfo =
        InfoButton(*battle->btnSmallFeverPlayGame->gameObject().parent(), "btnSmallFeverGameModeInfo", {-115, 45});
    battle->btnSmallTodayGameModeInfo =
        InfoButton(*battle->btnSmallPlayGameMode->gameObject().parent(), "btnSmallTodayGameModeInfo", {115, 45});
    battle->btnSmallFeverTodayGameModeInfo =
        InfoButton(*battle->btnSmallFeverPlayGameMode->gameObject().parent(), "btnSmallFeverTodayGameModeInfo", {115, 45});
    // Both countdowns are children of the page and do not follow the today's-mode buttons above
    // them, so they have to be shown and hidden separately. Their top edge at -338 is 8 units
    // below the buttons' bottom edge at -330.
    battle->timeGameModeTime = Countdown(page, "objGameModeTime", {160, -355}, {260, 34});
    battle->timeFeverGameModeTime = Countdown(page, "objFeverGameModeTime", {160, -355}, {260, 34});
    // Each finger is placed 25 right of and 30 above the info button it points at. For example,
    // the left small info button is at -160 - 115 = -275 and -265 + 45 = -220, which gives {-250,
    // -190}. The fingers are not children of those buttons, so moving a button means moving its
    // finger too.
    battle->uITutorialFinger = UITutorialFinger::Create(page, "uITutorialFinger", {-250, -190});
    battle->uITutorialFinger_OneBtn = UITutorialFinger::Create(page, "uITutorialFinger_OneBtn", {275, -205});
    battle->uITutorialFingerTodayGameMode = UITutorialFinger::Create(page, "uITutorialFingerTodayGameMode", {300, -190});

    // The invitation banner.
    Image* banner = Panel(page, "btnBanner1", {0, -430}, {620, 80}, {0.3f, 0.5f, 0.85f, 1}, true);
    battle->btnBanner1 = MakeButton(banner->gameObject());
    battle->imgBanner1 = banner;
    // The order of this list fixes the indices in sprBannerArr: 0 for KO, 1 for JP and 2 for EN.
    // Each path is registered with AddSprite before it is loaded.
    for (const char* art : {"UIResources/UIBanner/Banner_Invite_KO", "UIResources/UIBanner/Banner_Invite_JP",
                            "UIResources/UIBanner/Banner_Invite_EN"}) {
        Resources::Get().AddSprite(art);
        battle->sprBannerArr.push_back(Resources::Get().LoadSprite(art));
    }
    // eventBanner, btnBanner1 and imgBanner1 all refer to the same object, so resizing, hiding or
    // repainting it through one affects the others.
    battle->eventBanner = banner->rectTransform();
    Text(banner->gameObject(), "txtBanner", {0, 0}, {580, 60}, 28)->text = "\u2709  +";
    return battle;
}

}  // namespace Brindle
