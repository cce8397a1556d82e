// The builders of today's-league popup, its ranking rows and the parts of the battle page's button.
#include <string>

#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "lobby/UICharacter.h"
#include "net/web/WebCommandLinks.h"
#include "platform/engine/Engine.h"
#include "progression/UITodayLeague.h"
#include "ui/ScrollDrag.h"
#include "ui/UIFace.h"
#include "ui/UIPopupColor.h"
#include "ui/UITimer.h"
#include "ui/UITutorialFinger.h"

namespace Brindle {

using namespace Platform;
using namespace LobbyLayout;

namespace {

// At this height about five rows fit the list, 560 / 110.
constexpr float kRankRow = 110;

// A player's face that takes taps.
UIFace* FaceButton(GameObject& parent, Vector2 at, Ref<Button>& button) {
    // Uses the shared face builder, then places the result and makes it tappable. One call fills
    // two fields of the caller: the face is returned and the button is written through the
    // reference.
    GameObject* face = parent.engine().Build("uiFace", UIFace::Build, &parent.transform());
    if (auto* rt = face->GetComponent<RectTransform>()) {
        rt->anchoredPosition = at;
        rt->sizeDelta = {80, 80};
    }
    // The clear image gives taps a surface without covering the face, and it is in place before
    // the button is made.
    face->AddComponent<Image>()->color = Color::clear();
    button = MakeButton(*face);
    return face->GetComponent<UIFace>();
}
constexpr Vector2 kListSize{600, 560};

void BuildRankRow(GameObject& r) {
    auto* rect = r.AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {kListSize.x, kRankRow};
    auto* row = r.AddComponent<UITodayLeagueItem>();
    // Indexed from 0 for the first place, in the same order as the outline colours below.
    row->top3Sprites = {Color{1, 0.75f, 0.2f, 1}, Color{0.7f, 0.8f, 0.9f, 1}, Color{0.85f, 0.5f, 0.3f, 1}};
    // Outlined text in the colour of its place: gold, silver, bronze, and brown for the other ranks.
    const Color outlines[] = {{0.6f, 0.35f, 0.05f, 1}, {0.25f, 0.4f, 0.55f, 1}, {0.45f, 0.2f, 0.1f, 1}, {0.95f, 0.85f, 0.7f, 1}};
    // The loop runs over the size of top3Material, while outlines holds four colours. Enlarging
    // that array needs a further colour here as well, or the loop reads past the end.
    for (std::size_t i = 0; i < row->top3Material.size(); ++i) {
        row->top3Material[i] = Material::Make("TextOutline");
        row->top3Material[i]->color = outlines[i];
    }
    row->defaultMaterial = Material::Make("Text");
    row->imgBg = Picture(r, "imgBg", {0, -kRankRow / 2}, {kListSize.x - 10, kRankRow - 8}, {0.95f, 0.88f, 0.75f, 1});
    // Lies exactly over imgBg and is created after it, so when shown it replaces the plain
    // backing, and when hidden the plain one appears.
    row->imgTop3Bg = Picture(r, "imgTop3Bg", {0, -kRankRow / 2}, {kListSize.x - 10, kRankRow - 8}, Color::white());
    row->txtRanking = Text(r, "txtRanking", {-250, -kRankRow / 2}, {80, 50}, 30, kBar);
    row->uiFace = FaceButton(r, {-170, -kRankRow / 2}, row->btnFace);
    row->imgMyNation = Picture(r, "imgMyNation", {-100, -kRankRow / 2 + 25}, {36, 24}, Color::white(), false);
    row->txtName = Text(r, "txtName", {-10, -kRankRow / 2 + 18}, {170, 36}, 24);
    row->txtGuild = Text(r, "txtGuild", {-10, -kRankRow / 2 - 20}, {170, 30}, 20);
    row->objGuild = &Picture(r, "objGuild", {-120, -kRankRow / 2 - 20}, {24, 24}, kCard)->gameObject();
    row->txtGold = Text(r, "txtGold", {140, -kRankRow / 2}, {120, 40}, 24, kBar);
    row->txtScore = Text(r, "txtScore", {245, -kRankRow / 2}, {90, 40}, 24, kBar);
}

// Builds the popup from back to front: the dimmed backdrop, the panel with the league's details,
// the ranking list, the player's own entry and the close button.
void BuildPopup(GameObject& r) {
    auto* rect = r.AddComponent<RectTransform>();
    rect->SetStretch();
    Panel(r, "Dim", {0, 0}, {0, 0}, {0, 0, 0, 0.55f})->rectTransform()->SetStretch();
    auto* popup = r.AddComponent<UITodayLeaguePopup>();
    popup->rectTransform = rect;
    Image* panel = Panel(r, "Panel", {0, 0}, {660, 1140}, kCard, true);
    GameObject& p = panel->gameObject();
    popup->imgBg = Picture(p, "imgBg", {0, 380}, {640, 340}, kInset);
    popup->sprBgList = {Color{0.2f, 0.35f, 0.7f, 1}, Color{0.45f, 0.25f, 0.6f, 1}, Color{0.4f, 0.42f, 0.48f, 1}};
    popup->uiPopupColor = p.AddComponent<UIPopupColor>();
    popup->txtTitle = Text(p, "txtTitle", {0, 520}, {600, 56}, 38, kAccent);
    popup->txtType = Text(p, "txtType", {80, 440}, {420, 50}, 32);
    popup->txtDesc = Text(p, "txtDesc", {80, 380}, {420, 70}, 22, kSoftText);
    popup->txtCount = Text(p, "txtCount", {80, 320}, {300, 40}, 26);
    popup->uiCharacter = UICharacter::Create(p, "uiCharacter", {-220, 380}, {180, 260});
    popup->uiTimer = Countdown(p, "uiTimer", {80, 260}, {300, 44}, 28);
    // Shares its place with the countdown above, so one of the two has to be hidden whenever the
    // other shows.
    popup->txtEnd = Text(p, "txtEnd", {80, 260}, {300, 44}, 28, kRed);
    // The headings stand at x 140 and 245, the same as the gold and score columns in BuildRankRow
    // and in the own entry below. Move a column in all three places or the heading no longer sits
    // over its numbers.
    popup->txtReward = Text(p, "txtReward", {140, 200}, {140, 34}, 20, kSoftText);
    popup->txtScoreHead = Text(p, "txtScoreHead", {245, 200}, {100, 34}, 20, kSoftText);

    GameObject* list = Object(p, "scrollDrag", {0, -90}, kListSize);
    // Gives drags a surface between and below the rows, without being seen.
    list->AddComponent<Image>()->color = Color::clear();
    GameObject* content = list->AddChild("Content");
    auto* crt = content->AddComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = {0.5f, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = kListSize;
    auto* drag = list->AddComponent<ScrollDrag>();
    drag->rectTrm = list->GetComponent<RectTransform>();
    drag->content = crt;
    // The template is kept under the popup's root, outside the content, so it is not one of the
    // rows that scroll.
    GameObject* row = r.engine().Build("UITodayLeagueItem", BuildRankRow, &r.transform());
    row->SetActive(false);
    drag->scrollItem = row->GetComponent<ScrollItem>();
    popup->scrollDrag = drag;

    // The own entry under the list: with a team the name over the team, without it the name alone.
    GameObject* mine = &Panel(p, "MyEntry", {0, -440}, {620, 110}, kAccent, true)->gameObject();
    popup->txtRanking = Text(*mine, "txtRanking", {-250, 0}, {80, 50}, 32, kBar);
    popup->uiFace = FaceButton(*mine, {-170, 0}, popup->btnFace);
    popup->imgMyNation = Picture(*mine, "imgMyNation", {-100, 25}, {36, 24}, Color::white(), false);
    popup->txtMyName = Text(*mine, "txtMyName", {-10, 18}, {200, 36}, 24, kBar);
    popup->txtMyGuild = Text(*mine, "txtMyGuild", {-10, -20}, {200, 30}, 20, kBar);
    // This pair stands at height 0, in the middle of the entry, while the pair with a team uses 18
    // for the name and -20 for the team. Both sets start visible, so the popup has to pick one.
    popup->imgMyNation_NoGuild = Picture(*mine, "imgMyNation_NoGuild", {-100, 0}, {36, 24}, Color::white(), false);
    popup->txtMyName_NoGuild = Text(*mine, "txtMyName_NoGuild", {-10, 0}, {200, 36}, 24, kBar);
    popup->txtGold = Text(*mine, "txtGold", {140, 0}, {120, 40}, 24, kBar);
    popup->txtScore = Text(*mine, "txtScore", {245, 0}, {90, 40}, 24, kBar);

    CaptionedButton close = AddButton(p, "btnClose", {0, -530}, {220, 64}, kPlay, 28);
    close.caption->text = "OK";
    popup->btnClose = close.button;
}

}  // namespace

// Builds the popup hidden and publishes it in instance, so other code can open it although it has
// never been active.
UITodayLeaguePopup* UITodayLeaguePopup::Create(GameObject& parent) {
    GameObject* root = parent.engine().Build("UITodayLeaguePopup", BuildPopup, &parent.transform());
    root->SetActive(false);
    instance = root->GetComponent<UITodayLeaguePopup>();
    return instance.get();
}

// Turns an object that already exists into the button, adding its parts as children instead of
// building a new root. Call it once per placeholder, since each call adds another component and
// another set of parts.
UITodayLeagueBtn* UITodayLeagueBtn::Attach(GameObject& placeholder) {
    GameObject& r = placeholder;
    auto* btn = r.AddComponent<UITodayLeagueBtn>();
    const Color looks[] = {{0.3f, 0.55f, 1, 1}, {0.6f, 0.6f, 0.65f, 1}, {0.7f, 0.35f, 0.9f, 1}};
    // All three pictures lie on one spot and start visible; the button has to show one by its
    // index.
    for (std::size_t i = 0; i < 3; ++i)
        btn->arrImage[i] = &Picture(r, ("arrImage" + std::to_string(i)).c_str(), {-40, 10}, {40, 40}, looks[i])->gameObject();
    btn->textRank = Text(r, "textRank", {15, 28}, {80, 26}, 16, kSoftText);
    btn->textRankNum = Text(r, "textRankNum", {15, 4}, {80, 30}, 24, kAccent);
    btn->uITimer = Countdown(r, "uITimer", {0, -28}, {120, 26}, 16);
    btn->textRankComplete = Text(r, "textRankComplete", {0, -28}, {120, 26}, 16, kRed);
    btn->objFinger = UITutorialFinger::Create(r, "objFinger", {40, -30});
    // A placeholder that already has a Button keeps it, together with its listeners; otherwise one
    // is made.
    btn->button = r.GetComponent<Button>() ? r.GetComponent<Button>() : MakeButton(r);
    // The listener holds a Ref and not the bare pointer, so a click that comes after the component
    // is gone does nothing.
    btn->button->onClick.AddListener([b = Ref<UITodayLeagueBtn>(btn)] {
        if (UITodayLeagueBtn* t = b.get()) t->OnClickBtn();
    });
    UITodayLeagueBtn::instance = btn;
    return btn;
}

}  // namespace Brindle
