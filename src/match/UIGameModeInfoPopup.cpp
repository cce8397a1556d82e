/*
 * Shows the rules of a game mode as rows of icon and description, in one variant for the match and
 * one for the lobby. Open with a rule list fills the rows through TodayGameMode, then starts
 * CoUpdateResize, which restacks them and resizes the panel over several frames. Both variants
 * share the layout built by BuildAs.
 */
#include "match/UIGameModeInfoPopup.h"

#include "data/TextDataManager.h"
#include "data/Util.h"
#include "platform/engine/Log.h"

namespace Brindle {

using namespace Platform;

UIGameModeInfoPopup_Lobby* UIGameModeInfoPopup_Lobby::instance = nullptr;

namespace {

constexpr int kSortingOrder = 95;

}  // namespace

void UIGameModeInfoPopup::Awake() {
    UIPopupBase::Awake();
    // The panel's height without rows, to which PanelHeight adds theirs.
    if (rectPanel) startPanelHeight = rectPanel->size().y;
    if (lstGameModeItem.empty() && uIGameModeItem) lstGameModeItem.push_back(uIGameModeItem);
}

void UIGameModeInfoPopup::Open() {
    Log::Error("직접호출금지");
    // Opens with whatever rows are already there; only the overload with a rule list fills them.
    UIPopupBase::Open();
}

void UIGameModeInfoPopup::Open(const std::string& gameModes) {
    UIPopupBase::Open();
    // These views point into the caller's string and are used only until TodayGameMode returns;
    // the routine started below works on the rows alone.
    const auto entries = Util::SplitView(gameModes, ',');
    if (textTitle) textTitle->text = TextDataManager::GetText("UI_TODAYS_MODE_TITLE", true);
    TodayGameMode(entries);
    StartRoutine("CoUpdateResize", [this] { return CoUpdateResize(); });
}

void UIGameModeInfoPopup::TodayGameMode(const std::vector<std::string_view>& entries) {
    if (!uIGameModeItem) {
        KeepFirstRow(lstGameModeItem);
        Log::Error("UIGameModeInfoPopup: no row template");
        return;
    }
    FillGameModeRows(*uIGameModeItem, lstGameModeItem, entries, limitCount);
    if (rectPanel) SetRectHeight(*rectPanel, PanelHeight());
}

float UIGameModeInfoPopup::PanelHeight() const { return GameModeRowsHeight(lstGameModeItem, limitHeight) + startPanelHeight; }

void UIGameModeInfoPopup::Resize() {
    StackGameModeRows(lstGameModeItem);
    if (rectPanel) SetRectHeight(*rectPanel, PanelHeight());
}

Routine UIGameModeInfoPopup::CoUpdateResize() {
    // Row heights change once the descriptions have been laid out.
    for (int pass = 0; pass < RESIZE_FRAMES; ++pass) {
        // Waiting for the end of the frame lets each pass measure the heights that frame's layout
        // produced.
        co_await WaitForEndOfFrame();
        Resize();
    }
}

// Defined in this source file, so it can be instantiated only here; other files go through Create
// or Build.
template <class T>
void UIGameModeInfoPopup::BuildAs(GameObject& root) {
    const GameModePopupFrame frame = BuildGameModePopupFrame(root, kSortingOrder, {620, 170}, 560);
    GameObject* rowObj = root.engine().Build("UIGameModeItem", UIGameModeItem::Build, &frame.content->transform());
    frame.AddPopup<T>(root)->uIGameModeItem = rowObj->GetComponent<UIGameModeItem>();
}

UIGameModeInfoPopup_InGame* UIGameModeInfoPopup_InGame::Create(GameObject& parent) {
    // Built directly, not through a registered template, so each call makes a new popup.
    GameObject* root = parent.engine().Build("UIGameModeInfoPopup_InGame", BuildAs<UIGameModeInfoPopup_InGame>,
                                             &parent.transform());
    auto* popup = root->GetComponent<UIGameModeInfoPopup_InGame>();
    // Stays on the match screen: no move under the lobby when opened.
    popup->rectTransform = nullptr;
    root->SetActive(false);
    return popup;
}

void UIGameModeInfoPopup_Lobby::OnDestroy() {
    if (instance == this) instance = nullptr;
}

UIGameModeInfoPopup_Lobby* UIGameModeInfoPopup_Lobby::Create(GameObject& parent) {
    return CreatePopupOnce<UIGameModeInfoPopup_Lobby>(parent);
}

void UIGameModeInfoPopup_Lobby::Build(GameObject& root) { BuildAs<UIGameModeInfoPopup_Lobby>(root); }

void UIGameModeInfoPopup_Lobby::RegisterTemplate(Resources& resources) { resources.RegisterTemplate(RESOURCE_PATH, Build); }

}  // namespace Brindle
