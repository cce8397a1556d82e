/*
 * Fills a popup with the rule rows of the current game mode and sizes its panel to fit them.
 * Create registers the template on first need and loads a hidden popup; each Open looks the mode
 * up, splits its comma-separated modeInfo into rows and adjusts the height. The row component used
 * for icon and text is defined here too.
 */
#include "match/UIMatchGameMode.h"

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Brindle {

using namespace Platform;

namespace {
constexpr int kSortingOrder = 95;
}  // namespace

void UIMatchGameMode::Awake() {
    UIPopupBase::Awake();
    // Measured before any rows are added. Open adds the rows' height to this fixed start, so 200
    // of rows on a start of 170 gives 370 at every opening instead of growing each time.
    if (rectPanel) startPanelHeight = rectPanel->size().y;
    // The template doubles as the first row in the list.
    if (lstGameModeItem.empty() && uIGameModeItem) lstGameModeItem.push_back(uIGameModeItem);
}

void UIMatchGameMode::Open() {
    UIPopupBase::Open();
    if (textTitle) textTitle->text = TextDataManager::GetText("UI_TODAYS_MODE_TITLE", true);
    auto* resources = ResourceManager::instance;
    const auto mode = resources ? resources->FindGameModeData(GameData::gameModeID) : nullptr;
    // A missing mode is logged but does not stop the opening: an empty modeInfo goes on to the
    // rows. Only a missing row template ends it early.
    if (!mode) Log::Error("UIMatchGameMode: no game mode " + GameData::gameModeID);
    if (!uIGameModeItem) {
        Log::Error("UIMatchGameMode: no row template");
        return;
    }
    const std::string modeInfo = mode ? mode->modeInfo : std::string();
    FillGameModeRows(*uIGameModeItem, lstGameModeItem, Util::SplitView(modeInfo, ','));
    if (rectPanel) SetRectHeight(*rectPanel, GameModeRowsHeight(lstGameModeItem, limitHeight) + startPanelHeight);
}

UIMatchGameMode* UIMatchGameMode::Create(GameObject& parent) {
    // Guards against registering again when a second popup is created.
    if (!Resources::Get().HasTemplate(RESOURCE_PATH)) RegisterTemplate();
    auto* popup = parent.engine().Load<UIMatchGameMode>(RESOURCE_PATH, &parent.transform());
    if (popup) popup->gameObject().SetActive(false);
    return popup;
}

void UIMatchGameMode::Build(GameObject& root) {
    const GameModePopupFrame frame = BuildGameModePopupFrame(root, kSortingOrder, {620, 170}, 560);
    // The row is built inside the popup's content, and its component becomes the template that
    // Open fills from.
    GameObject* rowObj = root.engine().Build("UIGameModeItem", UIGameModeItem::Build, &frame.content->transform());
    frame.AddPopup<UIMatchGameMode>(root)->uIGameModeItem = rowObj->GetComponent<UIGameModeItem>();
}

void UIMatchGameMode::RegisterTemplate(Resources& resources) { resources.RegisterTemplate(RESOURCE_PATH, Build); }

// ---- UIMatchGameModeItem ----

void UIMatchGameModeItem::SetData(std::shared_ptr<const Sprite> icon, const std::string& text) {
    if (imgIcon) imgIcon->sprite = std::move(icon);
    if (textDesc) textDesc->text = text;
    // From the row's first height each time, so that a reused row does not keep growing.
    if (startHeight_ < 0) startHeight_ = rectTrm ? rectTrm->size().y : height;
    height = startHeight_;
    // Adds a single fixed step, however far the text runs over the limit.
    if (textDesc && UIGameModeItem::PreferredHeight(*textDesc) > limitTextHeight) height += GROWTH;
    if (rectTrm) SetRectHeight(*rectTrm, height);
}

void UIMatchGameModeItem::Build(GameObject& root) {
    const RuleRowParts parts = BuildRuleRowParts(root);
    auto* item = root.AddComponent<UIMatchGameModeItem>();
    item->rectTrm = parts.rect;
    item->imgIcon = parts.icon;
    item->textDesc = parts.desc;
    // Serves SetData as the starting height should rectTrm be unset.
    item->height = parts.rect->size().y;
}

}  // namespace Brindle
