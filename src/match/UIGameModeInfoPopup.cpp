#include "match/UIGameModeInfoPopup.h"

#include "data/TextDataManager.h"
#include "data/Util.h"
#include "platform/engine/Log.h"

namespace Brindle {

using namespace Platform;

UIGameModeInfoPopup_Lobby* UIGameModeInfoPopup_Lobby::instance = nullptr;

namespace {

constexpr int kSortingOrder = 95;

void PlaceAt(UIGameModeItem& row, float y) {
    if (auto* rect = row.transform().rectTransform()) rect->anchoredPosition.y = y;
}

}  // namespace

void UIGameModeInfoPopup::Awake() {
    UIPopupBase::Awake();
    if (rectPanel) startPanelHeight = rectPanel->size().y;
    if (lstGameModeItem.empty() && uIGameModeItem) lstGameModeItem.push_back(uIGameModeItem);
}

void UIGameModeInfoPopup::Open() {
    Log::Error("직접호출금지");
    UIPopupBase::Open();
}

void UIGameModeInfoPopup::Open(const std::string& gameModes) {
    UIPopupBase::Open();
    const auto entries = Util::SplitView(gameModes, ',');
    if (textTitle) textTitle->text = TextDataManager::GetText("UI_TODAYS_MODE_TITLE", true);
    TodayGameMode(entries);
    StartRoutine("CoUpdateResize", [this] { return CoUpdateResize(); });
}

void UIGameModeInfoPopup::TodayGameMode(const std::vector<std::string_view>& entries) {
    KeepFirstRow(lstGameModeItem);
    if (!uIGameModeItem) {
        Log::Error("UIGameModeInfoPopup: no row template");
        return;
    }

    std::size_t i = 0;
    float y = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const std::string_view entry = entries[index];
        if (entry.empty()) continue;
        // Also past an empty entry at the limit: the limit counts places in the list.
        if (limitCount >= 0 && index >= static_cast<std::size_t>(limitCount)) break;
        auto icon = UIGameModeItem::GetIcon(entry);
        if (!icon) continue;
        UIGameModeItem* row = i < lstGameModeItem.size() ? lstGameModeItem[i].get() : nullptr;
        if (!row) {
            GameObject& original = uIGameModeItem->gameObject();
            GameObject* copy = engine().Instantiate(original, original.transform().parent());
            row = copy ? copy->GetComponent<UIGameModeItem>() : nullptr;
            if (!row) {
                Log::Error("UIGameModeInfoPopup: the row template has no UIGameModeItem");
                if (copy) Destroy(copy);
                break;
            }
            copy->SetActive(true);
            if (i < lstGameModeItem.size()) lstGameModeItem[i] = row;
            else lstGameModeItem.push_back(row);
        }
        row->SetData(std::move(icon), UIGameModeItem::GetDesc(entry), UIGameModeItem::GetIconScale(entry));
        PlaceAt(*row, y);
        ++i;
        y -= row->height;
    }
    if (rectPanel) SetRectHeight(*rectPanel, PanelHeight());
}

float UIGameModeInfoPopup::PanelHeight() const {
    float total = 0;
    for (const auto& row : lstGameModeItem) {
        if (!row) continue;
        total += row->height;
        if (total > limitHeight) {
            total -= row->height / 2;
            break;
        }
    }
    return total + startPanelHeight;
}

void UIGameModeInfoPopup::Resize() {
    float y = 0;
    for (const auto& row : lstGameModeItem) {
        if (!row) continue;
        PlaceAt(*row, y);
        y -= row->height;
    }
    if (rectPanel) SetRectHeight(*rectPanel, PanelHeight());
}

Routine UIGameModeInfoPopup::CoUpdateResize() {
    // Row heights change once the descriptions have been laid out.
    for (int pass = 0; pass < RESIZE_FRAMES; ++pass) {
        co_await WaitForEndOfFrame();
        Resize();
    }
}

template <class T>
void UIGameModeInfoPopup::BuildAs(GameObject& root) {
    const GameModePopupFrame frame = BuildGameModePopupFrame(root, kSortingOrder, {620, 170}, 560);
    GameObject* rowObj = root.engine().Build("UIGameModeItem", UIGameModeItem::Build, &frame.content->transform());
    frame.AddPopup<T>(root)->uIGameModeItem = rowObj->GetComponent<UIGameModeItem>();
}

UIGameModeInfoPopup_InGame* UIGameModeInfoPopup_InGame::Create(GameObject& parent) {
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
