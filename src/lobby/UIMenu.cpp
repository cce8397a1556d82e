/*
 * Builds the drop-down menu once, hidden, and then shows and hides that same object. Opening it
 * activates the object, refreshes the badges and starts a routine that fades the menu in while its
 * entries drop to the places recorded in Awake. Most entries play the click sound, hand over to a
 * lobby link and close the menu; free gold instead goes through FreeGoldFlows and may leave the
 * menu open. Close also turns off the top layer, which the caller of Open has raised, so the two
 * have to stay paired.
 */
#include "lobby/UIMenu.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/TextDataManager.h"
#include "lobby/FreeGoldFlows.h"
#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "lobby/UILobby.h"
#include "net/web/WebServer.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "ui/UISystemNotice.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;
using namespace LobbyLayout;

namespace {

// Over the lobby (drawn at 50), under the popups its entries open.
constexpr int kMenuOrder = 55;

// Gives an empty id when there is no web server, so the callers need no null check of their own.
std::string UserId() { return WebServer::instance ? WebServer::instance->userID() : std::string(); }

bool IsChinese() {
    const int language = TextDataManager::GetNowLanguage();
    return language == GameOptions::LANGUAGE_CHINESE_SIMPLIFIED || language == GameOptions::LANGUAGE_CHINESE_TRADITIONAL;
}

void RefreshLobbyBadge() {
    if (UILobby* lobby = UILobby::instance.get()) lobby->RefreshBadge();
}

}  // namespace

// Runs when the menu is first activated, before the drop-down moves anything; taken later, a place
// half way down would be remembered as the final one. An empty reference still adds a zero vector,
// which keeps the indices equal to those of arrAnimButton.
void UIMenu::Awake() {
    arrBtnPos.clear();
    for (const Ref<GameObject>& entry : arrAnimButton)
        arrBtnPos.push_back(entry ? entry->transform().localPosition() : Vector3{});
}

void UIMenu::Start() {
    // The dimmed cover acts as a second close button, so a tap beside the entries closes the menu.
    for (const Ref<Button>& b : {btnCover, btnClose})
        if (Button* button = b.get()) button->onClick.AddListener(Bind([this] { OnClickClose(); }));
    if (Button* b = btnMail.get()) b->onClick.AddListener(Bind([this] { OnClickMail(); }));
    if (Button* b = btnRanking.get()) b->onClick.AddListener(Bind([this] { OnClickRanking(); }));
    if (Button* b = btnFriend.get()) b->onClick.AddListener(Bind([this] { OnClickFriend(); }));
    if (Button* b = btnSetting.get()) b->onClick.AddListener(Bind([this] { OnClickSetting(); }));
    if (Button* b = btnAd.get()) b->onClick.AddListener(Bind([this] { OnClickAd(); }));
    const bool chinese = IsChinese();
    // The pairs hold copies of the references, but each copy still leads to the same label, so the
    // text set here reaches the menu. The free-gold entry is absent because it has no label field;
    // Create sets its caption.
    for (auto [label, id] : {std::pair{textMail, "UI_MENU_MAIL"}, std::pair{textRanking, "UI_MENU_RANKING"},
                             std::pair{textFriend, "UI_MENU_FRIEND"}, std::pair{textSetting, "UI_MENU_SETTING"}}) {
        Label* l = label.get();
        if (!l) continue;
        l->text = TextDataManager::GetText(id, true);
        if (chinese) l->transform().SetLocalPosition({-22, 4, 0});
    }
}

// The back key is taken only while the menu is shown. The game object is the key for both adding
// and removing, so OnDisable has to pass the same one.
void UIMenu::OnEnable() {
    if (AndroidBackKey* keys = AndroidBackKey::instance) keys->AddEvent(&gameObject(), Bind([this] { OnClickClose(); }));
}

void UIMenu::OnDisable() {
    if (AndroidBackKey* keys = AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
}

void UIMenu::OnDestroy() {
    // A newer menu may already have taken `instance`; only the current one clears it.
    if (instance.get() != this) return;
    instance.Reset();
}

// The order matters. Activation comes first because it runs Awake on the first opening, and the
// drop-down ends at once if no places are recorded. The badges are read before the save below,
// which would otherwise turn off the free-gold badge for this opening too.
void UIMenu::Open() {
    gameObject().SetActive(true);
    gameObject().transform().SetAsLastSibling();
    RefreshBadge();
    StartRoutine("DropDownProcess", [this] { return DropDownProcess(); });
    // Seen today: the free-gold badge stays during this opening and is off for the rest of the day.
    GameData::SaveAdFreeGold(UserId());
    if (UILobby* lobby = UILobby::instance.get()) lobby->RefreshAdFreeGold();
}

// Works on a copy of the places, which lives as long as the routine, so `place` can refer to it
// between frames. Time starts at 0 and grows by the smoothed frame time: with maxTime 0.5 and 60
// frames a second that is about 30 steps.
Routine UIMenu::DropDownProcess() {
    std::vector<Vector3> remembered = arrBtnPos;
    if (remembered.empty()) co_return;
    auto place = [this, &remembered](float t) {
        const MenuDropDown step = MenuDropDownAt(t, maxTime, animationCurve, remembered);
        if (CanvasGroup* group = canvasGroup.get()) group->alpha = step.alpha;
        // Bounded by both lists, as their lengths need not agree.
        for (std::size_t j = 0; j < arrAnimButton.size() && j < step.places.size(); ++j)
            if (GameObject* entry = arrAnimButton[j].get()) entry->transform().SetLocalPosition(step.places[j]);
    };
    float t = 0;
    while (t < maxTime) {
        place(t);
        co_await NextFrame();
        t += Clock::Get().smoothDeltaTime();
    }
    place(maxTime);  // a frame's step past the end would leave the menu a little transparent
}

void UIMenu::RefreshBadge() {
    SetShown(objRootBadge, FreeGoldFlows::MenuBadge(UserId()));
    SetShown(objMailBadge, FreeGoldFlows::MailBadge());
}

// Deactivating the object also runs OnDisable, which gives the back key up.
void UIMenu::Close() {
    gameObject().SetActive(false);
    UiServiceHooks::TurnOffTopUILayer();
}

// Closes first, so the top layer is turned off before the mailbox opens; the friends and settings
// entries open their page first.
void UIMenu::OnClickMail() {
    LobbyLinks::PlaySound("Out_btn");
    Close();
    LobbyLinks::openMail();
}

void UIMenu::OnClickRanking() {
    LobbyLinks::PlaySound("Out_btn");
    // The menu closes without waiting for the reply, and the rankings open only when it arrives.
    // The callback captures nothing, so it does not depend on the menu. Without a web server the
    // click just closes the menu.
    if (WebServer* web = WebServer::instance)
        web->SendRequestRanking([] {
            LobbyLinks::PlaySound("Out_btn");
            LobbyLinks::openRanking();
        });
    Close();
}

void UIMenu::OnClickFriend() {
    LobbyLinks::PlaySound("Out_btn");
    LobbyLinks::openFriends();
    Close();
}

void UIMenu::OnClickSetting() {
    LobbyLinks::PlaySound("Out_btn");
    LobbyLinks::openSetting();
    Close();
}

void UIMenu::OnClickAd() {
    LobbyLinks::PlaySound("Out_btn");
    // Hides the object directly instead of calling Close, which would turn off the top layer.
    const bool offered = FreeGoldFlows::FromMenu(Bind([this] {
        RefreshBadge();
        RefreshLobbyBadge();
        // The top layer stays on under the reward popup.
        gameObject().SetActive(false);
    }));
    if (offered) return;
    // Still counting down: the player is told when free gold comes again.
    const std::int64_t left = std::max<std::int64_t>(0, GameData::adFreeGoldLeftSec - GameData::WholeSecondsSinceStartup());
    // adFreeGoldLeftSec is compared with the seconds since startup, so it acts as a moment on that
    // clock. At 5000 with 1300 seconds passed, 3700 are left, shown as 01:01:40. A moment already
    // past gives 00:00:00, and hours are not wrapped at 24.
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                  static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
    const std::string args[] = {clock};
    UISystemNotice::Say(TextDataManager::GetSystemText("SYSTEM_FREE_GOLD_WAIT", true, args));
}

void UIMenu::OnClickClose() {
    LobbyLinks::PlaySound("Out_btn");
    Close();
}

void UIMenu::DeleteAdFreeGold() { GameData::DeleteAdFreeGold(UserId()); }

UIMenu* UIMenu::Create(GameObject& parent) {
    GameObject* root = parent.engine().Build(
        "UIMenu",
        [](GameObject& r) {
            r.AddComponent<RectTransform>()->SetStretch();
            auto* canvas = r.AddComponent<Canvas>();
            canvas->sortingOrder = kMenuOrder;
            // The menu's canvas is nested in the lobby's, so its own sorting order counts only
            // with this set.
            canvas->overrideSorting = true;
            auto* menu = r.AddComponent<UIMenu>();
            menu->canvasGroup = r.AddComponent<CanvasGroup>();
            Image* cover = Panel(r, "btnCover", {0, 0}, {720, 1280}, {0, 0, 0, 0.55f});
            cover->transform().rectTransform()->SetStretch();
            menu->btnCover = MakeButton(cover->gameObject());

            // The entries hang from the menu button's place in the top bar and drop down below it.
            GameObject* list = Object(r, "objButtons", {250, 580}, {0, 0});
            // Pointers to the menu's fields let one loop fill them. A null label marks the entry
            // whose caption is set here and not in Start.
            struct Entry {
                const char* name;
                Ref<Button>* button;
                Ref<Label>* label;
                Color color;
            };
            const Entry entries[] = {{"btnMail", &menu->btnMail, &menu->textMail, kCard},
                                     {"btnRanking", &menu->btnRanking, &menu->textRanking, kCard},
                                     {"btnFriend", &menu->btnFriend, &menu->textFriend, kCard},
                                     {"btnSetting", &menu->btnSetting, &menu->textSetting, kCard},
                                     {"btnAd", &menu->btnAd, nullptr, kGreen}};
            // Steps of 104 with entries 88 high leave gaps of 16: -110, -214, -318, -422, -526.
            // The order of the table is also the order of arrAnimButton, and so of the recorded
            // places.
            float y = -110;
            for (const Entry& e : entries) {
                CaptionedButton b = AddButton(*list, e.name, {0, y}, {190, 88}, e.color, 26);
                *e.button = b.button;
                if (e.label) *e.label = b.caption;
                else b.caption->text = TextDataManager::GetText("UI_MENU_FREE_GOLD", true);
                menu->arrAnimButton.emplace_back(&b.button->gameObject());
                y -= 104;
            }
            menu->objMailBadge = RedDot(menu->btnMail->gameObject(), "objMailBadge", {80, 30});
            CaptionedButton close = AddButton(r, "btnClose", {318, 580}, {64, 64}, kInset, 30);
            close.caption->text = "\u2715";
            menu->btnClose = close.button;
            menu->objRootBadge = RedDot(close.button->gameObject(), "objRootBadge", {24, 24});
        },
        &parent.transform());
    root->SetActive(false);
    // Reachable before it was first shown (its creation hooks run then).
    UIMenu* menu = root->GetComponent<UIMenu>();
    instance = menu;
    return menu;
}

}  // namespace Brindle
