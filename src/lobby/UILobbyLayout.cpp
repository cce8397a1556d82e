// The lobby root's layout: the page strip with its five pages, the top bar and the bottom menu.
#include <string>

#include "ui/LobbyLayout.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyBattle.h"
#include "lobby/UILobbyCamp.h"
#include "lobby/UILobbyDragHandler.h"
#include "lobby/UILobbyMenuButton.h"
#include "lobby/UILobbyMission.h"
#include "lobby/UILobbyShop.h"
#include "teams/UILobbyTeam.h"
#include "platform/engine/Engine.h"
#include "ui/UIEffect.h"

namespace Brindle {

using namespace Platform;
using namespace LobbyLayout;

namespace {

// Both bars end exactly half a page height from the centre: 580 + 120 / 2 = 640 above and -575 -
// 130 / 2 = -640 below, with 640 = 1280 / 2. A bar that changes height needs a new y to stay flush
// with its edge.
constexpr float kPageWidth = 720, kPageHeight = 1280;
constexpr float kTopBarY = 580, kTopBarHeight = 120;
constexpr float kMenuY = -575, kMenuHeight = 130;
// The buttons' positions put the current one off centre; this centres the row on the screen.
constexpr float kMenuOffsetX = -22;
constexpr Color kTrophy{1, 0.78f, 0.3f, 1};
constexpr Color kGold{1, 0.86f, 0.35f, 1};
constexpr Color kEnergy{0.4f, 0.85f, 1, 1};

// A counter of the top bar: an icon and its figure.
Label* Counter(GameObject& bar, const char* name, float x, Color color, Ref<Image>* icon, Ref<GameObject>* gain,
               Ref<GameObject>* particles) {
    // The three pointers are optional outputs. icon may be given alone, but gain and particles go
    // together: particles is written without a check whenever gain is set.
    GameObject* holder = Object(bar, name, {x, 0}, {170, 56});
    Picture(*holder, "imgBack", {8, 0}, {160, 46}, kInset);
    Image* image = Picture(*holder, "imgIcon", {-64, 0}, {44, 44}, color);
    if (icon) *icon = image;
    if (gain) {
        GameObject* effect = Object(*holder, "objGet", {-64, 0}, {90, 90});
        Picture(*effect, "imgGlow", {0, 0}, {90, 90}, {color.r, color.g, color.b, 0.35f});
        *particles = &Picture(*effect, "effGet", {0, 0}, {60, 60}, {1, 1, 1, 0.6f})->gameObject();
        // The effect shares the icon's centre at x -64 and is about twice its size, 90 against 44,
        // so the glow reaches past the icon once something activates it.
        effect->SetActive(false);
        *gain = effect;
    }
    // The figure's box runs from 18 - 56 = -38 to 18 + 56 = 74, just clear of the icon's right
    // edge at -64 + 22 = -42. Right alignment holds the last digit in place while the number
    // grows.
    Label* figure = Text(*holder, "txtCount", {18, 0}, {112, 44}, 28, color);
    figure->alignment = Label::Alignment::MiddleRight;
    return figure;
}

UILobbyMenuButton* MenuButton(GameObject& menu, const char* name, float x, const char* glyph, Color color) {
    GameObject* o = Object(menu, name, {x, 0}, {110, 120});
    o->AddComponent<Image>()->color = Color::clear();
    auto* button = o->AddComponent<UILobbyMenuButton>();
    button->button = MakeButton(*o);
    // The glyph is a child of the icon, so it rises and grows with it. The badge below hangs on
    // the button itself, since it is scaled the opposite way, down while the icon goes up.
    Image* icon = Picture(*o, "imgMenu", {0, 0}, {70, 70}, color);
    Text(icon->gameObject(), "txtIcon", {0, 0}, {64, 64}, 38)->text = glyph;
    button->imgMenu = icon;
    GameObject* badge = &Picture(*o, "objBadge", {36, 40}, {38, 38}, kRed)->gameObject();
    button->txtBadge = Text(*badge, "txtBadge", {0, 0}, {38, 34}, 22);
    // Hidden until RefreshBadge receives 0 or more.
    badge->SetActive(false);
    button->objBadge = badge;
    return button;
}

// Walks depth first, an object before its children, so labels come out in page order. Matches are
// appended and out is not cleared; a matching name without a Label is passed over, though its
// children are still searched.
void CollectLabels(GameObject& o, const std::string& name, std::vector<Ref<Label>>& out) {
    if (o.name() == name)
        if (Label* l = o.GetComponent<Label>()) out.emplace_back(l);
    for (const auto& child : o.children()) CollectLabels(*child, name, out);
}

void BuildLobby(GameObject& root) {
    root.AddComponent<RectTransform>()->SetStretch();
    Panel(root, "Background", {0, 0}, {0, 0}, kBackground)->rectTransform()->SetStretch();

    // The strip: a drag anywhere over the pages moves it; the pages stand side by side on it.
    GameObject* strip = Stretched(root, "uiDrag");
    strip->AddComponent<Image>()->color = Color::clear();
    auto* drag = strip->AddComponent<UILobbyDragHandler>();
    GameObject* pages = Stretched(*strip, "Pages");
    drag->trans = pages->GetComponent<RectTransform>();
    GameObject* page[5];
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Page" + std::to_string(i);
        // Page 2, the battle page, lies at 720 * 2 = 1440, so the strip has to shift by -1440 to
        // show it. lstRectTrm receives the pages in the same order.
        page[i] = Object(*pages, name.c_str(), {kPageWidth * static_cast<float>(i), 0}, {kPageWidth, kPageHeight});
        drag->lstRectTrm.emplace_back(page[i]->GetComponent<RectTransform>());
    }
    auto* lobby = root.AddComponent<UILobby>();
    lobby->uiDrag = drag;
    drag->uiLobby = lobby;
    UILobbyShop* shop = UILobbyShop::Build(*page[0]);
    lobby->uiShop = shop;
    lobby->uiCamp = UILobbyCamp::Build(*page[1]);
    lobby->uiBattle = UILobbyBattle::Build(*page[2]);
    lobby->uiMission = UILobbyMission::Build(*page[3]);
    UILobbyTeam* team = UILobbyTeam::Build(*page[4]);
    lobby->uiTeam = team;
    drag->teamVerticalScroll = team;
    drag->verticalTrans = shop->content;
    drag->topY = 0;
    // The shop's content can travel by the part that overhangs one page: a content 2000 high would
    // give 2000 - 1280 = 720. The limit comes from constants, so it does not follow a later change
    // of the content's size.
    drag->bottomY = UILobbyShop::CONTENT_HEIGHT - static_cast<int>(kPageHeight);
    // This has to follow the five Build calls, because the search finds only labels that already
    // exist. It starts at the pages, so it does not reach into the bars.
    CollectLabels(*pages, "txtComingSoon", lobby->txtComingSoons);
    CollectLabels(*pages, "txtUpdate", lobby->txtUpdates);
    lobby->eventObj = Object(root, "eventObj", {0, 0}, {0, 0});

    // The top bar.
    GameObject* bar = &Panel(root, "TopBar", {0, kTopBarY}, {kPageWidth, kTopBarHeight}, kBar)->gameObject();
    Image* player = Panel(*bar, "btnPlayer", {-305, 0}, {92, 92}, kInset, true);
    lobby->btnPlayer = MakeButton(player->gameObject());
    GameObject* face = player->gameObject().AddChild("uiFace");
    // Build comes first: the lines after it use the object's RectTransform and UIFace unchecked,
    // so both must exist once it returns.
    UIFace::Build(*face);
    face->GetComponent<RectTransform>()->sizeDelta = {80, 80};
    lobby->uiFace = face->GetComponent<UIFace>();
    lobby->txtTrophy = Counter(*bar, "objTrophy", -165, kTrophy, &lobby->imgTopTrophy, &lobby->objGetTrophy, &lobby->effGetTrophy);
    Image* goldButton = Panel(*bar, "btnGold", {15, 0}, {170, 60}, Color::clear());
    lobby->btnGold = MakeButton(goldButton->gameObject());
    // The counter's x is 0 because its parent is the button, which already stands at 15. At 170 by
    // 56 it fits inside the button's 170 by 60.
    lobby->txtGold = Counter(goldButton->gameObject(), "objGold", 0, kGold, &lobby->imgTopGold, &lobby->objGetGold, &lobby->effGetGold);
    lobby->txtEnergy = Counter(*bar, "objEnergy", 195, kEnergy, nullptr, nullptr, nullptr);
    CaptionedButton menu = AddButton(*bar, "btnMenu", {318, 0}, {64, 64}, kCard, 34);
    menu.caption->text = "\u2261";
    lobby->btnMenu = menu.button;
    lobby->objBadge = RedDot(menu.button->gameObject(), "objBadge", {24, 24});

    // The bottom menu: the highlight under the current page's button, the five buttons, the title.
    GameObject* bottom = &Panel(root, "BottomMenu", {0, kMenuY}, {kPageWidth, kMenuHeight}, kBar)->gameObject();
    GameObject* row = Object(*bottom, "Menu", {kMenuOffsetX, 0}, {kPageWidth, kMenuHeight});
    // These are the five button positions with the home page current. The highlight and the title
    // take slot 2, the battle button's, as a literal, so a change of HOME_PAGE means checking
    // both.
    const auto home = UILobby::GetPosArr(UILobby::HOME_PAGE);
    // Created before the buttons in the same row, so that it lies behind them.
    lobby->objToggle = &Picture(*row, "objToggle", {home[2], 0}, {196, 118}, kCard)->gameObject();
    struct Entry {
        const char* name;
        const char* glyph;
        Color color;
        Ref<UILobbyMenuButton>* field;
    };
    // The entries must stay in page order, shop, camp, battle, mission, team, because an entry's
    // index also picks its position. Each field pointer leads to the lobby member that receives
    // the finished button.
    const Entry entries[5] = {{"btnShop", "$", {0.95f, 0.75f, 0.25f, 1}, &lobby->btnShop},
                              {"btnCharacter", "\u263a", {0.55f, 0.8f, 0.45f, 1}, &lobby->btnCharacter},
                              {"btnBattle", "\u2694", {0.96f, 0.5f, 0.2f, 1}, &lobby->btnBattle},
                              {"btnMission", "\u2714", {0.45f, 0.7f, 0.95f, 1}, &lobby->btnMission},
                              {"btnMode", "\u2691", {0.8f, 0.5f, 0.9f, 1}, &lobby->btnMode}};
    for (int i = 0; i < 5; ++i) *entries[i].field = MenuButton(*row, entries[i].name, home[static_cast<std::size_t>(i)], entries[i].glyph, entries[i].color);
    // The buttons' effects move with their buttons, behind the icons.
    auto effect = [](UILobbyMenuButton* button, const char* name, Vector2 size, Color color) {
        GameObject* o = &Picture(button->gameObject(), name, {0, 0}, size, color)->gameObject();
        // Sibling order decides what is drawn on top. The picture is added last, over the icon,
        // and has to be moved to the front of the list. Of the two shop effects, fxShopOff is
        // moved later and so ends up beneath fxShopOn.
        o->transform().SetAsFirstSibling();
        return o;
    };
    lobby->fxShopOn = effect(lobby->btnShop.get(), "fxShopOn", {120, 120}, {1, 0.85f, 0.3f, 0.25f});
    lobby->fxShopOff = effect(lobby->btnShop.get(), "fxShopOff", {80, 80}, {1, 0.85f, 0.3f, 0.12f});
    lobby->fxBattle = effect(lobby->btnBattle.get(), "fxBattle", {150, 120}, {1, 0.55f, 0.2f, 0.3f});
    // The same x offset as the button row, so home[2] puts the title right under its button.
    GameObject* titles = Object(*bottom, "Titles", {kMenuOffsetX, -56}, {kPageWidth, 40});
    lobby->txtToggle = Text(*titles, "txtToggle", {home[2], UILobby::TOGGLE_TEXT_Y}, {190, 34}, 22, kAccent);
}

}  // namespace

// The lobby is returned inactive, so the caller has to activate it. A second call makes instance
// refer to the newer lobby.
UILobby* UILobby::Create(GameObject& parent) {
    GameObject* root = parent.engine().Build("UILobby", BuildLobby, &parent.transform());
    root->SetActive(false);
    UILobby* lobby = root->GetComponent<UILobby>();
    UILobby::instance = lobby;
    return lobby;
}

}  // namespace Brindle
