#pragma once
// The explanation of one game mode: a row per rule (icon and description) in a panel that grows
// with its rows up to limitHeight, showing half of the row that crosses it. The match screen holds
// the in-game one; the lobby's is made on first use.
//
//   auto* popup = UIGameModeInfoPopup_InGame::Create(matchCanvas);
//   popup->Open("ROUND_5,BLOCK_6,BST_001");
//   UIGameModeInfoPopup_Lobby::Create(lobbyRoot)->Open(modeInfo);
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "match/UIGameModeItem.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

class UIGameModeInfoPopup : public UIPopupBase {
public:
    using UIPopupBase::OnClickClose;
    static constexpr int RESIZE_FRAMES = 5;

    Platform::Ref<Platform::Label> textTitle;
    Platform::Ref<Platform::RectTransform> rectPanel;
    Platform::Ref<UIGameModeItem> uIGameModeItem;  // row template, also the first row
    Platform::Ref<Platform::Button> btnExit;
    float limitHeight = 600;
    int limitCount = -1;  // index of the first rule entry no longer shown; -1: all
    float startPanelHeight = 0;
    std::vector<Platform::Ref<UIGameModeItem>> lstGameModeItem;

    void Awake() override;
    // Only the rule list's opening fills the popup.
    void Open() override;
    void Open(const std::string& gameModes);

    void TodayGameMode(const std::vector<std::string_view>& entries);
    // The panel's height for the rows' current heights.
    float PanelHeight() const;

protected:
    template <class T>
    static void BuildAs(Platform::GameObject& root);

private:
    Platform::Routine CoUpdateResize();
    void Resize();
};

class UIGameModeInfoPopup_InGame : public UIGameModeInfoPopup {
public:
    // Built under the match screen's parent, closed; it keeps its place there when opened.
    static UIGameModeInfoPopup_InGame* Create(Platform::GameObject& parent);
};

class UIGameModeInfoPopup_Lobby : public UIGameModeInfoPopup {
public:
    static constexpr const char* RESOURCE_PATH = "UIPopup/UIGameModeInfoPopup_Lobby";
    static UIGameModeInfoPopup_Lobby* instance;

    void OnDestroy() override;

    // The lobby's popup, made from its resource under parent on first use.
    static UIGameModeInfoPopup_Lobby* Create(Platform::GameObject& parent);
    static void Build(Platform::GameObject& root);
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());
};

}  // namespace Brindle
