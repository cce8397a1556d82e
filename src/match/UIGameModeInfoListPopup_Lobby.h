#pragma once
// Every game mode of the player's league: one row per mode with a grid of rule icons, three to a
// line; touching an icon shows the rule's description in a small toast that closes itself.
//
//   UIGameModeInfoListPopup_Lobby::Create(lobbyRoot)->Open();
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "ui/UIEffect.h"
#include "ui/UIPopToast.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

// The list popup's toast: the shared toast's opening and closing, without its tap and its
// scene-wide instance.
class UIGameModePopToast : public UIPopToast {
public:
    void Awake() override {}  // built hidden
    void OnDestroy() override {}
};

// One game mode: a gradient row with its rule icons.
class UIGameModeListItem : public Platform::Behaviour {
public:
    static constexpr int ICONS_PER_LINE = 3;
    static constexpr float ICON_STEP_X = 175;
    static constexpr float ICON_LINE_HEIGHT = 70;
    static constexpr float ICON_TOP_Y = 8;

    Platform::Ref<UIGradient> uIGradient;
    Platform::Ref<Platform::RectTransform> rectTransform;
    Platform::Ref<Platform::GameObject> listObj;
    Platform::Ref<Platform::Button> btnIcon;  // template, with a child image "imgIcon"
    std::vector<Platform::Ref<Platform::Button>> lstBtn;
    std::vector<Platform::Ref<Platform::Image>> lstImg;
    std::array<std::string, 4> colors{"ffdb34,4cd700", "eb449e,9844ff", "ff6840,eb449f", "ffb83c,ff6841"};
    Platform::Vector2 startSzie;

    void Awake() override;
    void SetGameModeID(int index, std::string_view modeID);
    float height() const;

    static void Build(Platform::GameObject& root);

private:
    void SetColors(int index);
};

class UIGameModeInfoListPopup_Lobby : public UIPopupBase {
public:
    using UIPopupBase::Open;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UIGameModeInfoListPopup_Lobby";
    static constexpr float ROW_GAP = 10;
    static constexpr float MAX_PANEL_HEIGHT = 891;
    static UIGameModeInfoListPopup_Lobby* instance;

    Platform::Ref<Platform::Label> textTitle;
    Platform::Ref<Platform::RectTransform> rectPanel;
    Platform::Ref<Platform::RectTransform> rectContent;  // the rows' container
    Platform::Ref<UIGameModeListItem> uIBaseItem;       // row template, also the first row
    Platform::Ref<Platform::Button> btnExit;
    Platform::Ref<Platform::Button> btnToastCatcher;
    Platform::Ref<UIGameModePopToast> uIPopToast;
    float panelHeight = 0;
    std::vector<Platform::Ref<UIGameModeListItem>> lstGameModeItem;

    void Awake() override;
    void OnDestroy() override;
    // The modes of the league of the player's trophies.
    void Open() override;
    void OnClickClose() override;
    void OnClickClose(std::function<void()> onAction) override;

    void TodayGameMode(const std::vector<std::string_view>& modeIDs);
    // A rule icon's touch: its description in the toast, closed by the catcher or after a second.
    void ShowToast(const std::string& msg);
    void OnClickToastCatcher();

    // The lobby's popup, made from its resource under parent on first use.
    static UIGameModeInfoListPopup_Lobby* Create(Platform::GameObject& parent);
    static void Build(Platform::GameObject& root);
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());

private:
    void CloseToast();
};

}  // namespace Brindle
