#pragma once
// The lobby's root screen: the top bar (face, trophies, gold, energy, the gold and side-menu buttons
// and their red dot), the strip of five pages (0 shop, 1 camp, 2 battle, 3 daily missions, 4 teams;
// 2 is the home page) and the bottom menu of five buttons with a sliding highlight under the current
// page's title and a badge on each. Other screens call its refresh operations after a web reply has
// changed the player state. `instance` is the latest root made.
//
// For the screens around it: full-screen panels (the booster choice, the roulette, the milestone
// road, the rankings) hide the root's object while they are open and on closing show it and call
// RefreshData(true) (back on page 2) or RefreshData(false) (the strip stays); OnClickShop(true),
// OnClickCharacter() and OnClickMode() go to those pages from elsewhere; RefreshGold, RefreshBadge,
// RefreshProfile and RefreshShopData redraw parts after a reply; StartTrophyBounce and
// StartGoldBounce greet each icon of the reward flight. The screens it opens that live elsewhere
// (player details, the side menu, the milestone road, the rankings, the free gold, the share sheet,
// the tutorial's lobby steps) are reached through LobbyLinks, which their owners set.
//
//   UILobby* lobby = UILobby::Create(canvas);   // hidden; the lobby object shows it
//   lobby->RefreshData(true);                    // lays the strip out on page 2 and draws everything
//   lobby->OnClickShop(true);                    // to the shop's gold section
#include <array>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "ui/UIFace.h"

namespace Brindle {

class UILobbyDragHandler;
class UILobbyMenuButton;
class UILobbyShop;
class UILobbyCamp;
class UILobbyBattle;
class UILobbyMission;
class UILobbyTeam;
class UILobbyBase;

class UILobby : public Platform::Behaviour {
public:
    // The latest one made (set at creation: the screen may be used before it was first shown).
    inline static Platform::Ref<UILobby> instance;

    static constexpr int HOME_PAGE = 2;
    static constexpr float MENU_SLIDE_SEC = 0.25f;
    static constexpr float TOGGLE_TEXT_Y = 18;
    static constexpr float BOUNCE_SEC = 0.23f;
    static constexpr float GAIN_PARTICLE_SEC = 0.5f;
    static constexpr float GAIN_LINGER_SEC = 1;

    Platform::Ref<Platform::Button> btnPlayer;
    Platform::Ref<UIFace> uiFace;
    Platform::Ref<Platform::Label> txtTrophy, txtGold, txtEnergy;
    Platform::Ref<Platform::Button> btnGold, btnMenu;
    Platform::Ref<Platform::Image> imgTopTrophy, imgTopGold;
    Platform::Ref<Platform::GameObject> objGetTrophy, objGetGold;
    Platform::Ref<Platform::GameObject> effGetTrophy, effGetGold;
    Platform::Ref<UILobbyDragHandler> uiDrag;
    Platform::Ref<Platform::GameObject> objToggle;
    Platform::Ref<Platform::Label> txtToggle;
    Platform::Ref<UILobbyMenuButton> btnShop, btnCharacter, btnBattle, btnMission, btnMode;
    Platform::Ref<Platform::GameObject> fxBattle, fxShopOn, fxShopOff;
    Platform::Ref<UILobbyShop> uiShop;
    Platform::Ref<UILobbyCamp> uiCamp;
    Platform::Ref<UILobbyBattle> uiBattle;
    Platform::Ref<UILobbyMission> uiMission;
    Platform::Ref<UILobbyTeam> uiTeam;
    Platform::Ref<Platform::GameObject> eventObj;
    std::vector<Platform::Ref<Platform::Label>> txtComingSoons, txtUpdates;
    Platform::Ref<Platform::GameObject> objBadge;
    std::array<float, 5> startPosArr{}, endPosArr{};
    float moveStartX = 0, moveEndX = 0;
    float startTime = 0, endTime = 0, timeRate = 0;
    float trophyEffEndTime = 0, goldEffEndTime = 0;
    int refreshCount = 0;  // how often RefreshData ran (the start-up's "lobby reached")

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void RefreshData(bool isFirst);
    void RefreshGold();
    void RefreshProfile();
    void RefreshBadge();
    void RefreshAdFreeGold();
    void RefreshShopData();
    void RefreshToggle();

    void OnClickShop(bool isGoldScroll);
    void OnClickShop() { OnClickShop(false); }
    void OnClickCharacter();
    void OnClickBattle();
    void OnClickFriend();
    void OnClickMode();
    void OnClickPlayer();
    void OnClickGold();
    void OnClickMenu();
    void OnBack();

    void OnChangeMenu(int beforeIndex, int afterIndex);
    void ClickAndUIShow(int moveIndex);
    void ShowLobbyUI(int index);
    void ShowLeftRightUI(int nowIndex);
    void HideLeftRightUI(int nowIndex);
    void MoveFinish();
    static std::array<float, 5> GetPosArr(int index);

    void StartTrophyBounce();
    void StartGoldBounce();
    void StopTrophyGoldBounce();

    // The page of an index and its bottom button; null outside 0 to 4.
    UILobbyBase* Page(int index) const;
    UILobbyMenuButton* MenuButton(int index) const;
    int CurrentPage() const;

    // Builds the screen (full size, hidden) under the parent, with its five pages.
    static UILobby* Create(Platform::GameObject& parent);

private:
    void GoToPage(int page);
    void ShowPages(int from, int to);
    void ShowPageEffects(int page);
    std::string PageTitle(int page) const;
    Platform::Routine MenuSlideProcess();
    Platform::Routine BounceProcess(Platform::Ref<Platform::Image> icon);
    Platform::Routine GainEffectProcess(bool trophy);
};

}  // namespace Brindle
