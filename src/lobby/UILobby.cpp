/*
 * Ties five pages, their bottom buttons and the top bar together through one page index from 0 to
 * 4. A button click shows the pages on the way and asks the drag handler to snap; the handler
 * reports a page change to OnChangeMenu, which tells both pages and slides the bottom bar.
 * RefreshData(true) has to come first, since it gives the handler its width and that callback. The
 * other refreshes copy GameData into the widgets, and the gain effects run as named routines
 * beside all this.
 */
#include "lobby/UILobby.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/GameData.h"
#include "data/MathDatas.h"
#include "data/TextDataManager.h"
#include "data/Timer.h"
#include "data/Util.h"
#include "lobby/UIMenu.h"
#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "lobby/UILobbyBattle.h"
#include "lobby/UILobbyCamp.h"
#include "lobby/UILobbyDragHandler.h"
#include "lobby/UILobbyMenuButton.h"
#include "lobby/UILobbyMission.h"
#include "lobby/UILobbyShop.h"
#include "teams/UILobbyTeam.h"
#include "net/web/WebCommandLinks.h"
#include "net/web/WebServer.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "ui/UISystemPopup.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;
using LobbyLayout::SetShown;

namespace {

// Scroll positions for the shop page: the first when it is opened for gold, the second for a plain
// visit.
constexpr float kGoldScrollY = 900;
constexpr float kTopScrollY = -10;


// Without a web server the id is empty, so the badge can be refreshed before a connection exists.
std::string UserId() { return WebServer::instance ? WebServer::instance->userID() : std::string(); }

}  // namespace

void UILobby::Awake() {
    instance = this;
    if (auto* b = btnPlayer.get()) b->onClick.AddListener(Bind([this] { OnClickPlayer(); }));
    if (auto* b = btnGold.get()) b->onClick.AddListener(Bind([this] { OnClickGold(); }));
    if (auto* b = btnMenu.get()) b->onClick.AddListener(Bind([this] { OnClickMenu(); }));
    if (auto* b = btnShop.get()) b->AddListener([this] { OnClickShop(); });
    if (auto* b = btnCharacter.get()) b->AddListener([this] { OnClickCharacter(); });
    if (auto* b = btnBattle.get()) b->AddListener([this] { OnClickBattle(); });
    if (auto* b = btnMission.get()) b->AddListener([this] { OnClickFriend(); });
    if (auto* b = btnMode.get()) b->AddListener([this] { OnClickMode(); });
    // The two lists are filled in step up to the shorter length, so a layout with uneven lists
    // cannot be read past its end.
    const std::size_t labels = std::min(txtComingSoons.size(), txtUpdates.size());
    for (std::size_t i = 0; i < labels; ++i) {
        if (Label* l = txtComingSoons[i].get()) l->text = TextDataManager::GetText("TEXT_LOOBY_COMING_SOON", false);
        if (Label* l = txtUpdates[i].get()) l->text = TextDataManager::GetText("TEXT_LOOBY_PERPARING_TO_UPDATE", false);
    }
    // Both gain effects stay hidden until GainEffectProcess shows them.
    SetShown(objGetTrophy, false);
    SetShown(objGetGold, false);

}

// The test keeps a lobby that has already been replaced from clearing its successor's entry.
void UILobby::OnDestroy() {
    if (instance.get() != this) return;
    instance.Reset();
}

// The back key is handled only while the lobby is enabled. The game object is the key of the
// entry, which is how OnDisable finds it again.
void UILobby::OnEnable() {
    if (auto* keys = AndroidBackKey::instance) keys->AddEvent(&gameObject(), Bind([this] { OnBack(); }), "OnBack");
}

void UILobby::OnDisable() {
    if (auto* keys = AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
}

// ---- pages ----

UILobbyBase* UILobby::Page(int index) const {
    // An index outside 0 to 4 gives null, which the callers test. ShowLeftRightUI relies on this
    // at the ends, where it asks for page -1 or 5.
    switch (index) {
        case 0: return uiShop.get();
        case 1: return uiCamp.get();
        case 2: return uiBattle.get();
        case 3: return uiMission.get();
        case 4: return uiTeam.get();
        default: return nullptr;
    }
}

// The order must match that of Page, because both are read with the same index: btnCharacter
// belongs to the camp page and btnMode to the team page.
UILobbyMenuButton* UILobby::MenuButton(int index) const {
    switch (index) {
        case 0: return btnShop.get();
        case 1: return btnCharacter.get();
        case 2: return btnBattle.get();
        case 3: return btnMission.get();
        case 4: return btnMode.get();
        default: return nullptr;
    }
}

// Without a drag handler the home page counts as the current one.
int UILobby::CurrentPage() const {
    const UILobbyDragHandler* drag = uiDrag.get();
    return drag ? drag->nowIndex : HOME_PAGE;
}

// The text keys count from 1, so page 0 reads the key ending in 1 and page 4 the key ending in 5.
std::string UILobby::PageTitle(int page) const {
    return TextDataManager::GetText("TEXT_MAIN_BOTTOM_MENU_NAME_" + std::to_string(page + 1), false);
}

std::array<float, 5> UILobby::GetPosArr(int index) {
    std::array<float, 5> pos{};
    pos[0] = index == 0 ? -264.0f : -220.0f;
    // The step on either side of the selected button is 154 and elsewhere 110. With index 2, the
    // steps from 1 to 2 and from 2 to 3 are the wide ones.
    for (int i = 1; i < 5; ++i) pos[i] = pos[i - 1] + (i == index || i == index + 1 ? 154.0f : 110.0f);
    return pos;
}

// ---- refreshes ----

void UILobby::RefreshData(bool isFirst) {
    ++refreshCount;
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const int width = rect ? static_cast<int>(rect->size().x) : 0;
    if (isFirst)
        if (UILobbyDragHandler* drag = uiDrag.get()) {
            // The width and the callback are handed over before RefreshToggle below, which reads
            // the handler's nowIndex to place the selection.
            drag->WIDTH = width;
            drag->Init(HOME_PAGE, width, [this](int before, int after) { OnChangeMenu(before, after); });
            // The page the strip now stands on is visible, whichever page was left in front.
            ShowLobbyUI(drag->nowIndex);
        }
    RefreshToggle();
    RefreshBadge();
    RefreshGold();
    RefreshProfile();
    RefreshShopData();
    if (UILobbyCamp* camp = uiCamp.get()) camp->RefreshData(width);
    if (UILobbyBattle* battle = uiBattle.get()) battle->RefreshData();
    if (UILobbyMission* missions = uiMission.get()) missions->RefreshData();
}

void UILobby::RefreshGold() {
    if (Label* l = txtTrophy.get()) l->text = Util::GetCommaString(GameData::trophy);
    if (Label* l = txtGold.get()) l->text = Util::GetCommaString(GameData::gold);
    if (Label* l = txtEnergy.get()) l->text = Util::GetCommaString(GameData::energy);
}

void UILobby::RefreshProfile() {
    if (UIFace* face = uiFace.get()) face->SetData(GameData::myPhotoURL, "", false);
}

// A count of -1 stands for no badge. The first loop clears three buttons; the team button among
// them gets its real count further down.
void UILobby::RefreshBadge() {
    for (UILobbyMenuButton* b : {btnCharacter.get(), btnBattle.get(), btnMode.get()})
        if (b) b->RefreshBadge(-1);
    if (UILobbyMenuButton* shop = btnShop.get()) {
        // Summed in 64 bits so that adding the counters cannot overflow before ClampToInt. The
        // free daily bonus adds at most one: tickets of 1 and 2 with no free energy give 3, or 4
        // with the bonus.
        std::int64_t sum = static_cast<std::int64_t>(GameData::superBonusTicket) + GameData::dailyBonusTicket +
                           GameData::freeEnergyCnt;
        if (GameData::IsFreeDailBonusLeftChangeTm()) sum += 1;
        else if (GameData::todayFreeDailyBonusTicketAd > 0) sum += 1;
        const int badge = GameData::ClampToInt(sum);
        shop->RefreshBadge(badge == 0 ? -1 : badge);
    }
    if (UILobbyMenuButton* missions = btnMission.get())
        missions->RefreshBadge(uiMission ? uiMission->GetBadgeCount() : -1);
    if (UILobbyMenuButton* team = btnMode.get()) team->RefreshBadge(uiTeam ? uiTeam->GetTeamBadgeCount() : -1);
    RefreshAdFreeGold();
    if (UIMenu* menu = UIMenu::instance.get()) menu->RefreshBadge();
}

void UILobby::RefreshAdFreeGold() {
    SetShown(objBadge, GameData::IsAdFreeGold(UserId()) || GameData::newMail == 1);
}

// A hidden shop page is skipped, so callers that want it refreshed have to show it first.
void UILobby::RefreshShopData() {
    if (UILobbyShop* shop = uiShop.get(); shop && shop->gameObject().activeInHierarchy()) shop->RefreshData();
}

void UILobby::ShowPageEffects(int page) {
    SetShown(fxShopOn, page == 0);
    SetShown(fxShopOff, page != 0);
    SetShown(fxBattle, page == HOME_PAGE);
}

// Jumps straight to the resting state, without the slide that OnChangeMenu starts. The current
// page indexes the position array unchecked, so the drag handler's nowIndex must lie between 0 and
// 4.
void UILobby::RefreshToggle() {
    const int current = CurrentPage();
    for (int i = 0; i < 5; ++i)
        if (UILobbyMenuButton* b = MenuButton(i)) b->RefreshToggle(i == current);
    startPosArr = GetPosArr(current);
    if (GameObject* toggle = objToggle.get()) toggle->transform().SetLocalPosition({startPosArr[static_cast<std::size_t>(current)], 0, 0});
    if (Label* l = txtToggle.get()) l->text = PageTitle(current);
    ShowPageEffects(current);
}

// ---- page changes ----

void UILobby::OnChangeMenu(int beforeIndex, int afterIndex) {
    // Both indexes are used on the five-element arrays below, so an index off either end of the
    // strip has to stop here.
    if (beforeIndex < 0 || beforeIndex > 4 || afterIndex < 0 || afterIndex > 4) return;
    if (UILobbyMenuButton* b = MenuButton(beforeIndex)) b->ToggleAnimation(false);
    if (UILobbyMenuButton* b = MenuButton(afterIndex)) b->ToggleAnimation(true);
    if (UILobbyBase* page = Page(afterIndex)) page->SelectPage();
    if (UILobbyBase* page = Page(beforeIndex)) page->HiddenPage();
    ShowPageEffects(afterIndex);
    LobbyLinks::PlaySound("Out_menu");
    if (Label* l = txtToggle.get()) l->text = PageTitle(afterIndex);
    // The start positions are computed from the page being left, not read from the buttons, so a
    // slide begins at that page's resting layout even if an earlier slide was still under way.
    startPosArr = GetPosArr(beforeIndex);
    endPosArr = GetPosArr(afterIndex);
    moveStartX = startPosArr[static_cast<std::size_t>(beforeIndex)];
    moveEndX = endPosArr[static_cast<std::size_t>(afterIndex)];
    StartRoutine("MenuSlideProcess", [this] { return MenuSlideProcess(); });
    RefreshShopData();
}

Routine UILobby::MenuSlideProcess() {
    startTime = clock().time();
    endTime = startTime + MENU_SLIDE_SEC;
    // Rate 0 gives the layout of the old page and 1 that of the new one. A button going from 110
    // to 154 stands at 132 when the rate is 0.5.
    auto place = [this](float rate) {
        for (int i = 0; i < 5; ++i)
            if (UILobbyMenuButton* b = MenuButton(i)) {
                const auto k = static_cast<std::size_t>(i);
                b->transform().SetLocalPosition({startPosArr[k] + (endPosArr[k] - startPosArr[k]) * rate, 0, 0});
            }
        const float x = moveStartX + (moveEndX - moveStartX) * rate;
        if (GameObject* toggle = objToggle.get()) toggle->transform().SetLocalPosition({x, 0, 0});
        if (Label* l = txtToggle.get()) l->transform().SetLocalPosition({x, TOGGLE_TEXT_Y, 0});
    };
    while (clock().time() < endTime) {
        timeRate = MathDatas::easeOut(clock().time() - startTime, 0, 1, 1, MENU_SLIDE_SEC);
        place(timeRate);
        co_await NextFrame();
    }
    // The loop ends at the first frame past endTime and may never have placed the exact end, so
    // the final positions are set here.
    place(1);
}

// Works in both directions and includes both ends: from 3 to 1 shows 3, 2 and 1. The end test is
// for inequality, so the step must point towards the target or the loop would not stop.
void UILobby::ShowPages(int from, int to) {
    const int step = to >= from ? 1 : -1;
    for (int i = from; i != to + step; i += step) ShowLobbyUI(i);
}

// Shows what the strip will pass over, leaving out the current page, which is already visible:
// from page 1 to 4 it shows 2, 3 and 4. For the current page itself nothing is done.
void UILobby::ClickAndUIShow(int moveIndex) {
    const int current = CurrentPage();
    if (moveIndex < current) ShowPages(current - 1, moveIndex);
    else if (moveIndex > current) ShowPages(current + 1, moveIndex);
}

// A click during a running snap is dropped, so two moves cannot compete. The pages are shown
// before the snap starts, or the strip would slide over hidden ones.
void UILobby::GoToPage(int page) {
    UILobbyDragHandler* drag = uiDrag.get();
    if (!drag || drag->IsSnappingHorizontalProcess()) return;
    ClickAndUIShow(page);
    drag->SnappingHorizontal(page);
}

void UILobby::OnClickShop(bool isGoldScroll) {
    UILobbyDragHandler* drag = uiDrag.get();
    if (!drag || drag->IsSnappingHorizontalProcess()) return;
    ClickAndUIShow(0);
    // Comes after the page has been shown, because RefreshShopData passes over an inactive shop.
    RefreshShopData();
    drag->SnappingHorizontal(0);
    if (UILobbyShop* shop = uiShop.get()) shop->SetScrollPosY(isGoldScroll ? kGoldScrollY : kTopScrollY);
}

void UILobby::OnClickCharacter() { GoToPage(1); }
void UILobby::OnClickBattle() { GoToPage(2); }
void UILobby::OnClickFriend() { GoToPage(3); }
void UILobby::OnClickMode() { GoToPage(4); }

void UILobby::ShowLobbyUI(int index) {
    if (UILobbyBase* page = Page(index)) page->Show();
}

void UILobby::ShowLeftRightUI(int nowIndex) {
    if (nowIndex < 0 || nowIndex > 4) return;
    ShowLobbyUI(nowIndex - 1);
    ShowLobbyUI(nowIndex + 1);
}

// Hides all pages but the given one, not just its two neighbours, since a click across several
// pages shows those in between as well. An invalid index hides nothing.
void UILobby::HideLeftRightUI(int nowIndex) {
    if (nowIndex < 0 || nowIndex > 4) return;
    for (int i = 0; i < 5; ++i)
        if (i != nowIndex)
            if (UILobbyBase* page = Page(i)) page->Hide();
}

void UILobby::MoveFinish() {
    if (UILobbyBase* page = Page(CurrentPage())) page->MoveFinish();
}

// On the home page the back key offers to quit; from another page it returns home, showing the
// pages between first. From page 4 those are 3 and 2.
void UILobby::OnBack() {
    const int current = CurrentPage();
    if (current == HOME_PAGE) {
        if (UISystemPopup* dialog = UISystemPopup::instance) dialog->ShowQuit();
        return;
    }
    if (current > HOME_PAGE) ShowPages(current - 1, HOME_PAGE);
    else ShowPages(current + 1, HOME_PAGE);
    if (UILobbyDragHandler* drag = uiDrag.get()) drag->SnappingHorizontal(HOME_PAGE);
}

// ---- top bar ----

void UILobby::OnClickPlayer() {
    LobbyLinks::PlaySound("Out_btn");
    LobbyLinks::openPlayerInfo(GameData::myData, true);
}

void UILobby::OnClickGold() {
    LobbyLinks::PlaySound("Out_btn");
    OnClickShop(true);
}

void UILobby::OnClickMenu() {
    LobbyLinks::PlaySound("Out_btn");
    // The menu's layer is turned on before the menu opens in it.
    UiServiceHooks::TurnOnTopUILayer();
    if (UIMenu* menu = UIMenu::instance.get()) menu->Open();
}

// ---- gain effects ----

void UILobby::StartTrophyBounce() {
    // The icon's bounce and the particles are separate routines because they last for different
    // times. StopTrophyGoldBounce stops them by these same names, so a renamed routine must be
    // changed there too.
    StartRoutine("TrophyBounceProcess", [this] { return BounceProcess(imgTopTrophy); });
    StartRoutine("TrophyBounceEffectProcess", [this] { return GainEffectProcess(true); });
}

void UILobby::StartGoldBounce() {
    StartRoutine("GoldBounceProcess", [this] { return BounceProcess(imgTopGold); });
    StartRoutine("GoldBounceEffectProcess", [this] { return GainEffectProcess(false); });
}

void UILobby::StopTrophyGoldBounce() {
    for (const char* name : {"TrophyBounceProcess", "TrophyBounceEffectProcess", "GoldBounceProcess", "GoldBounceEffectProcess"})
        StopRoutine(name);
    // A routine stopped midway leaves its icon enlarged, so the scale is put back by hand.
    for (Image* icon : {imgTopTrophy.get(), imgTopGold.get()})
        if (icon) icon->transform().SetLocalScale({1, 1, 1});
    SetShown(objGetTrophy, false);
    SetShown(objGetGold, false);
}

Routine UILobby::BounceProcess(Ref<Image> icon) {
    auto scale = [&icon](float s) {
        if (Image* i = icon.get()) i->transform().SetLocalScale({s, s, 1});
    };
    scale(1);
    co_await NextFrame();
    Timer timer;
    timer.StartTime(BOUNCE_SEC, 1, 0, false);
    while (!timer.IsEndTime()) {
        // The sine runs through half a turn, from 0 up to 1 and back, so the icon grows from 1 to
        // 1.5 and returns. Easing the angle makes the two halves unequal in time.
        scale(1 + 0.5f * MathDatas::Sin(180 * timer.GetEaseOutValue(1)));
        co_await NextFrame();
    }
    scale(1);
}

Routine UILobby::GainEffectProcess(bool trophy) {
    const Ref<GameObject> holder = trophy ? objGetTrophy : objGetGold;
    const Ref<GameObject> particles = trophy ? effGetTrophy : effGetGold;
    // A reference to the member, so the loop below compares with its current value each frame.
    float& endAt = trophy ? trophyEffEndTime : goldEffEndTime;
    SetShown(holder, true);
    if (GameObject* p = particles.get()) {
        // Switching off and on again restarts particles that are still active from an earlier
        // gain.
        p->SetActive(false);
        p->SetActive(true);
    }
    endAt = clock().time() + GAIN_PARTICLE_SEC;
    while (clock().time() < endAt) co_await NextFrame();
    SetShown(particles, false);
    // The holder outlasts the particles by GAIN_LINGER_SEC, so the two do not vanish in the same
    // frame.
    co_await WaitForSeconds(GAIN_LINGER_SEC);
    SetShown(holder, false);
}

}  // namespace Brindle
