#pragma once
// Today's game mode as a popup: one icon-and-text row per rule of the mode the player has for today,
// in a panel whose height follows its rows up to limitHeight (half of the row that crosses it shows).
// Nothing of the client opens it yet; a control of a screen may.
//
//   UIMatchGameMode* popup = UIMatchGameMode::Create(lobbyCanvas);
//   popup->Open();   // the rules of GameData::gameModeID
#include <string>
#include <vector>

#include "match/UIGameModeItem.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

class UIMatchGameMode : public UIPopupBase {
public:
    static constexpr const char* RESOURCE_PATH = "UIPopup/UIMatchGameMode";

    Platform::Ref<Platform::Label> textTitle;
    Platform::Ref<Platform::RectTransform> rectPanel;
    Platform::Ref<UIGameModeItem> uIGameModeItem;  // the row template, also row 0
    Platform::Ref<Platform::Button> btnExit;
    float limitHeight = 600;
    float startPanelHeight = 0;
    std::vector<Platform::Ref<UIGameModeItem>> lstGameModeItem;

    void Awake() override;
    void Open() override;

    // Built closed under parent from its template.
    static UIMatchGameMode* Create(Platform::GameObject& parent);
    static void Build(Platform::GameObject& root);
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());
};

// One row of icon and text whose height grows by 20 when its text needs more than limitTextHeight.
class UIMatchGameModeItem : public Platform::Behaviour {
public:
    static constexpr float GROWTH = 20;

    Platform::Ref<Platform::RectTransform> rectTrm;
    Platform::Ref<Platform::Image> imgIcon;
    Platform::Ref<Platform::Label> textDesc;
    float limitTextHeight = 80;
    float height = 0;

    void SetData(std::shared_ptr<const Platform::Sprite> icon, const std::string& text);

    static void Build(Platform::GameObject& root);

private:
    float startHeight_ = -1;
};

}  // namespace Brindle
