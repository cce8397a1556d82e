#pragma once
// The side menu that drops down from the lobby's menu button over the lobby: the mailbox, the
// rankings, the friends, the settings, and free gold for one rewarded video once the server's wait
// has passed. It carries the menu's badge (free gold today or new mail) and the mail entry's. It is
// part of the lobby root object, built under the lobby's canvas and hidden until opened.
//
//   UIMenu* menu = UIMenu::Create(lobbyCanvas);   // hidden; sets the lobby's menu hooks
//   menu->Open();                                 // the caller has raised the top layer
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "ui/AnimationCurve.h"

namespace Brindle {

class UIMenu : public Platform::Behaviour {
public:
    inline static Platform::Ref<UIMenu> instance;

    Platform::Ref<Platform::Button> btnCover, btnClose;
    Platform::Ref<Platform::Button> btnMail, btnRanking, btnFriend, btnSetting, btnAd;
    Platform::Ref<Platform::Label> textMail, textRanking, textFriend, textSetting;
    Platform::Ref<Platform::GameObject> objMailBadge, objRootBadge;
    std::vector<Platform::Ref<Platform::GameObject>> arrAnimButton;
    Platform::Ref<Platform::CanvasGroup> canvasGroup;  // the whole menu's transparency
    AnimationCurve animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    float maxTime = 0.5f;
    std::vector<Platform::Vector3> arrBtnPos;  // each animated entry's place, taken at creation

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void RefreshBadge();
    void RefreshButtons() {}

    void OnClickMail();
    void OnClickRanking();
    void OnClickFriend();
    void OnClickSetting();
    void OnClickAd();
    void OnClickClose();
    // Developer entry (no control calls it): free gold shows as new again today.
    void DeleteAdFreeGold();

    // Builds the menu (full size, hidden) under the parent.
    static UIMenu* Create(Platform::GameObject& parent);

private:
    Platform::Routine DropDownProcess();
};

}  // namespace Brindle
