/*
 * Lists the game modes of the player's league as a stack of rows, each with a grid of rule icons.
 * Open splits the league's mode list and hands it to TodayGameMode, which clones rows from the
 * template, lets each fill itself through SetGameModeID, and then stacks them and sizes the
 * content and panel. A row's height depends on its icon count, so it has to be filled before the
 * next one is placed. A touched icon finds the popup through its parents and shows its description
 * in a toast, with a full-screen catcher behind it that closes it.
 */
#include "match/UIGameModeInfoListPopup_Lobby.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "platform/engine/Log.h"
#include "ui/RewardPopupLayout.h"
#include "match/UIGameModeItem.h"

namespace Brindle {

using namespace Platform;

UIGameModeInfoListPopup_Lobby* UIGameModeInfoListPopup_Lobby::instance = nullptr;

namespace {

constexpr int kSortingOrder = 96;

// Anchors and pivot at the top centre make y = 0 the parent's top edge and let a growing rectangle
// extend downwards only. The object must already have a RectTransform, since the result is used
// unchecked.
RectTransform* HangFromTop(GameObject& o) {
    auto* rect = o.GetComponent<RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->pivot = {0.5f, 1};
    return rect;
}

}  // namespace

// ---- UIGameModeListItem ----

void UIGameModeListItem::Awake() {
    // This size is the base SetGameModeID adds the icon lines to. Adding to the current height
    // instead would make a row grow with every refill.
    if (rectTransform) startSzie = rectTransform->size();
}

float UIGameModeListItem::height() const { return rectTransform ? rectTransform->size().y : 0; }

// The colour pairs repeat every four rows: index 5 takes entry 1, a gradient from eb449e to
// 9844ff. The index must not be negative, as the remainder would then fall outside the array;
// SetGameModeID clamps it.
void UIGameModeListItem::SetColors(int index) {
    if (!uIGradient) return;
    const auto pair = Util::SplitView(colors[static_cast<std::size_t>(index % 4)], ',');
    uIGradient->m_color1 = Util::HexToColor(pair[0]).ToColor();
    uIGradient->m_color2 = Util::HexToColor(pair.size() > 1 ? pair[1] : std::string_view{}).ToColor();
    uIGradient->UpdateColor();
}

void UIGameModeListItem::SetGameModeID(int index, std::string_view modeID) {
    auto* resources = ResourceManager::instance;
    auto data = resources ? resources->FindGameModeData(modeID) : nullptr;
    if (!data) Log::Error("UIGameModeListItem: no game mode " + std::string(modeID));
    // A local copy that has to live until the end of the method, because the entries below are
    // views into it.
    const std::string modeInfo = data ? data->modeInfo : std::string();
    // A missing mode shows no icons; otherwise every entry has its button, empty ones included.
    const auto entries = data ? Util::SplitView(modeInfo, ',') : std::vector<std::string_view>{};
    Log::Info("UIGameModeListItem " + modeInfo);
    SetColors(std::max(index, 0));

    // Refilling starts from nothing. The images sit inside the destroyed buttons, so lstImg only
    // needs clearing, and the template btnIcon is not in lstBtn and survives.
    for (auto& button : lstBtn)
        if (button) Destroy(&button->gameObject());
    lstBtn.clear();
    lstImg.clear();

    const int n = static_cast<int>(entries.size());
    for (int k = 0; k < n && btnIcon && listObj; ++k) {
        const std::string_view entry = entries[static_cast<std::size_t>(k)];
        GameObject* copy = engine().Instantiate(btnIcon->gameObject(), &listObj->transform());
        auto* button = copy->GetComponent<Button>();
        GameObject* imageObj = copy->FindChild("imgIcon");
        auto* image = imageObj ? imageObj->GetComponent<Image>() : nullptr;
        if (image) {
            const float scale = UIGameModeItem::GetIconScale(entry);
            image->sprite = UIGameModeItem::GetIcon(entry);
            imageObj->SetActive(true);
            imageObj->transform().SetLocalScale({scale, scale, scale});
        }
        // The template is kept inactive, so its copy has to be switched on.
        copy->SetActive(true);
        if (auto* rect = copy->GetComponent<RectTransform>())
            rect->anchoredPosition = {static_cast<float>(k % ICONS_PER_LINE) * ICON_STEP_X,
                                      ICON_TOP_Y - static_cast<float>(k / ICONS_PER_LINE) * ICON_LINE_HEIGHT};
        if (button) {
            // The description is looked up now, while entry still points into modeInfo, which is
            // gone by the time of a touch.
            button->onClick.AddListener(Bind([this, desc = UIGameModeItem::GetDesc(entry)] {
                if (auto* popup = gameObject().GetComponentInParent<UIGameModeInfoListPopup_Lobby>()) popup->ShowToast(desc);
            }));
        }
        // Added even when null, so that both lists keep the same indexes as the entries.
        lstBtn.emplace_back(button);
        lstImg.emplace_back(image);
    }
    // Rounds up to whole lines: 3 icons need 1, 4 need 2. Zero is handled apart because the
    // formula would give it one line. With a base height of 60, four icons make a row of 60 + 2 *
    // 70 = 200.
    const int lines = n > 0 ? (n - 1) / ICONS_PER_LINE + 1 : 0;
    if (rectTransform) SetRectHeight(*rectTransform, startSzie.y + static_cast<float>(lines) * ICON_LINE_HEIGHT);
}

void UIGameModeListItem::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->sizeDelta = {600, 60};
    HangFromTop(root);
    root.AddComponent<Image>()->raycastTarget = false;
    auto* item = root.AddComponent<UIGameModeListItem>();
    item->uIGradient = root.AddComponent<UIGradient>();
    item->rectTransform = root.GetComponent<RectTransform>();
    GameObject* list = AddPlacedChild(root, "listObj", {-175, -40}, {525, 0});
    HangFromTop(*list);
    item->listObj = list;
    GameObject* icon = root.engine().Build(
        "btnIcon",
        [](GameObject& button) {
            button.AddComponent<RectTransform>()->sizeDelta = {160, 64};
            HangFromTop(button);
            button.AddComponent<Button>()->targetGraphic = button.AddComponent<Image>();
            AddPlacedChild(button, "imgIcon", {0, -32}, {64, 64})->AddComponent<Image>();
        },
        &list->transform());
    // Serves only as the source for SetGameModeID's copies and is never shown itself.
    icon->SetActive(false);
    item->btnIcon = icon->GetComponent<Button>();
}

// ---- UIGameModeInfoListPopup_Lobby ----

void UIGameModeInfoListPopup_Lobby::Awake() {
    UIPopupBase::Awake();
    // The panel's height before any rows are added; TodayGameMode adds the rows' total to it.
    if (rectPanel) panelHeight = rectPanel->size().y;
    if (lstGameModeItem.empty() && uIBaseItem) lstGameModeItem.push_back(uIBaseItem);
    if (btnToastCatcher) {
        btnToastCatcher->gameObject().SetActive(false);
        btnToastCatcher->onClick.AddListener(Bind([this] { OnClickToastCatcher(); }));
    }
}

void UIGameModeInfoListPopup_Lobby::OnDestroy() {
    // Clears the pointer only if it still refers to this popup, so destroying another one leaves
    // the current instance alone.
    if (instance == this) instance = nullptr;
}

void UIGameModeInfoListPopup_Lobby::Open() {
    UIPopupBase::Open();
    auto* resources = ResourceManager::instance;
    auto league = resources ? resources->GetLeagueAssetData(GameData::trophy) : nullptr;
    if (!league) Log::Error("UIGameModeInfoListPopup: no league for " + std::to_string(GameData::trophy));
    const std::string gameModes = league ? league->gameMode_a : std::string();
    Log::Info("--UIGameModeInfoListPopup-Open() " + gameModes);
    if (textTitle) textTitle->text = TextDataManager::GetText("UI_GAMEMODE_RANDOM_TITLE", true);
    // The views point into gameModes, which outlives the call. Without a league the list is empty
    // and no row is filled.
    TodayGameMode(league ? Util::SplitView(gameModes, ',') : std::vector<std::string_view>{});
}

// Switches the toast's object off at once, whereas OnClickToastCatcher only calls Close on it.
void UIGameModeInfoListPopup_Lobby::CloseToast() {
    if (auto* toast = uIPopToast.get()) {
        toast->Close();
        toast->gameObject().SetActive(false);
    }
    if (btnToastCatcher) btnToastCatcher->gameObject().SetActive(false);
}

void UIGameModeInfoListPopup_Lobby::OnClickClose() {
    // Done before the popup closes, so that neither toast nor catcher is still active at the next
    // opening.
    CloseToast();
    UIPopupBase::OnClickClose();
}

void UIGameModeInfoListPopup_Lobby::OnClickClose(std::function<void()> onAction) {
    CloseToast();
    UIPopupBase::OnClickClose(std::move(onAction));
}

void UIGameModeInfoListPopup_Lobby::ShowToast(const std::string& msg) {
    if (auto* toast = uIPopToast.get()) toast->Open(msg, true);
    if (btnToastCatcher) btnToastCatcher->gameObject().SetActive(true);
}

void UIGameModeInfoListPopup_Lobby::OnClickToastCatcher() {
    if (auto* toast = uIPopToast.get()) toast->Close();
    if (btnToastCatcher) btnToastCatcher->gameObject().SetActive(false);
}

void UIGameModeInfoListPopup_Lobby::TodayGameMode(const std::vector<std::string_view>& modeIDs) {
    KeepFirstRow(lstGameModeItem);
    if (!uIBaseItem) {
        Log::Error("UIGameModeInfoListPopup: no row template");
        return;
    }
    // Guarantees a usable first row, so cloning is needed only from the second mode on.
    if (lstGameModeItem.empty() || !lstGameModeItem[0]) lstGameModeItem.assign(1, uIBaseItem);
    GameObject& original = uIBaseItem->gameObject();
    while (lstGameModeItem.size() < modeIDs.size()) {
        GameObject* copy = engine().Instantiate(original, original.transform().parent());
        auto* row = copy->GetComponent<UIGameModeListItem>();
        if (!row) {
            Log::Error("UIGameModeInfoListPopup: the row template has no UIGameModeListItem");
            Destroy(copy);
            // Without this exit the loop would never end, as the list does not grow when a copy
            // has no row component.
            break;
        }
        copy->SetActive(true);
        lstGameModeItem.emplace_back(row);
    }

    float y = 0;
    for (std::size_t k = 0; k < modeIDs.size() && k < lstGameModeItem.size(); ++k) {
        UIGameModeListItem* row = lstGameModeItem[k].get();
        if (!row) continue;
        // Filling comes first because it sets the height used below. Rows of 200 and 130 land at y
        // = 0 and -210, and their total with gaps is 350.
        row->SetGameModeID(static_cast<int>(k), modeIDs[k]);
        if (auto* rect = row->rectTransform.get()) rect->anchoredPosition = {0, y};
        y -= row->height() + ROW_GAP;
    }
    float sum = 0;
    for (const auto& row : lstGameModeItem)
        if (row) sum += row->height() + ROW_GAP;
    if (rectContent) SetRectHeight(*rectContent, sum);
    // Only the panel is capped; the content keeps the full sum. With a panelHeight of 180, rows
    // totalling 350 give 530, while 800 would give 980 and is cut to 891.
    if (rectPanel) SetRectHeight(*rectPanel, std::min(MAX_PANEL_HEIGHT, sum + panelHeight));
}

UIGameModeInfoListPopup_Lobby* UIGameModeInfoListPopup_Lobby::Create(GameObject& parent) {
    return CreatePopupOnce<UIGameModeInfoListPopup_Lobby>(parent);
}

void UIGameModeInfoListPopup_Lobby::Build(GameObject& root) {
    const GameModePopupFrame frame = BuildGameModePopupFrame(root, kSortingOrder, {660, 180}, 620);
    GameObject* rowObj = root.engine().Build("UIGameModeListItem", UIGameModeListItem::Build, &frame.content->transform());

    // Over the whole screen while a toast shows: any touch closes it.
    GameObject* catcherObj = root.AddChild("btnToastCatcher");
    catcherObj->AddComponent<RectTransform>()->SetStretch();
    auto* catcher = catcherObj->AddComponent<Button>();
    catcher->targetGraphic = catcherObj->AddComponent<Image>();
    // Fully transparent: the image is there to take the touch, not to be seen.
    catcher->targetGraphic->color = Color::clear();

    GameObject* toastObj = AddPlacedChild(root, "UIGameModePopToast", {0, 0}, {520, 110});
    toastObj->AddComponent<Image>()->raycastTarget = false;
    auto* toastTween = toastObj->AddComponent<TweenScale>();
    toastTween->mStartScale = {0, 0, 0};
    toastTween->mDuration = 0.2f;
    auto* toast = toastObj->AddComponent<UIGameModePopToast>();
    toast->textMsg = AddPlacedChild(*toastObj, "textMsg", {0, 0}, {480, 90})->AddComponent<Label>();
    // Neither the toast's image nor its text takes touches, which leaves them to the catcher.
    toast->textMsg->raycastTarget = false;
    toast->tweenScale = toastTween;
    toastObj->SetActive(false);

    auto* popup = frame.AddPopup<UIGameModeInfoListPopup_Lobby>(root);
    popup->rectContent = frame.content->GetComponent<RectTransform>();
    popup->uIBaseItem = rowObj->GetComponent<UIGameModeListItem>();
    popup->btnToastCatcher = catcher;
    popup->uIPopToast = toast;
}

void UIGameModeInfoListPopup_Lobby::RegisterTemplate(Resources& resources) { resources.RegisterTemplate(RESOURCE_PATH, Build); }

}  // namespace Brindle
