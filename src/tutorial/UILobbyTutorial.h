#pragma once
// The lobby's tutorial layer: a full-screen panel that catches taps, a speech bubble with a small
// guide, a centre message with a large guide, copies of the lobby buttons the player must press
// (Play, league) and of the camp's energy with its highlight, one pointing finger and a skip button.
// A copy stands exactly over the real button, above the layer; only the copy takes the tap, and then
// calls the real button's handler itself.
//
//   overlay->CopyPlayButton(*battle->btnPlayGame, [battle] { battle->OnClickPlayGame(); });
//   overlay->ActivationLobbyBattlePlayFinge();
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UIEffect;
class UITutorialFinger;

class UILobbyTutorial : public Platform::Behaviour {
public:
    // ---- scene objects ----
    Platform::Ref<Platform::Button> btnNext, btnSkip;
    Platform::Ref<Platform::GameObject> panel, tutorialBox, textPopup, centerMsg;
    Platform::Ref<Platform::Label> textLobbyPopup, txtDesc;
    Platform::Ref<Platform::SkeletonAnimation> spineBubbleChar, spineCenterChar;
    Platform::Ref<UIEffect> fxEnergy;
    Platform::Ref<UITutorialFinger> uiTutLobbyBattlePlayFinger;
    // ---- made at run time ----
    Platform::Ref<Platform::Button> btnPlay, btnLeague;
    Platform::Ref<Platform::GameObject> imgEnergy;

    bool isLockPanelClick = false;
    // What the copies' taps run after advancing the tutorial: the battle page's own handlers.
    std::function<void()> onClickPlayGame, onClickMilestoneOpen;

    void Awake() override;

    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }
    void SetBubbleMsg(const std::string& str);
    void HideBubbleMsgBox();
    void PlayLobbyBubbleSpineAnim(const std::string& anim, int count);
    void SetCenterMsg(const std::string& msg);
    void HideCentmerMsg();
    void PlayLobbyEnergySpineAnim(const std::string& anim, int count);
    void CopyPlayButton(const Platform::Button& btnPlayGame_p, std::function<void()> handler);
    void CopyLeagueButton(const Platform::Button& btnLeague_p, std::function<void()> handler);
    void ActivationLobbyBattlePlayFinge();
    void ActivationLeagueFinge();
    void EndLobbyBattlePlayFinge();
    void ActivationEnergy(const Platform::GameObject& imgEnergy_p);
    void HideEnergy();

    void OnClick();
    void OnClickPlay();
    void OnClickLeague();
    void OnClickSkip();

    // Builds the layer (hidden) over the whole lobby.
    static UILobbyTutorial* Create(Platform::GameObject& parent);

private:
    void PointFingerAt(const Platform::Button* copy);
    void CopyButton(const Platform::Button& original, const char* name, Platform::Ref<Platform::Button>& slot,
                    void (UILobbyTutorial::*onTap)());
};

}  // namespace Brindle
