/*
 * Turns a list of rule entries into a column of rows and builds the frame and row parts that the
 * popups are made of. FillGameModeRows gets icon, text and scale from the static getters, hands
 * them to a row's SetData, then reads that row's height to place the next one. The height is an
 * estimate from the text's width, which ResizeProcess repeats for a short while. A repeat changes
 * only its own row, so StackGameModeRows has to run afterwards to move the rows below it.
 */
#include "match/UIGameModeItem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/UtilReward.h"
#include "platform/engine/Log.h"
#include "ui/RewardPopupLayout.h"

namespace Brindle {

using namespace Platform;

namespace {

constexpr std::string_view kBoosterGrade = "BOOSTER_";
constexpr std::string_view kBooster = "BST_";

bool Has(std::string_view entry, std::string_view part) { return entry.find(part) != std::string_view::npos; }

}  // namespace

UIGameModeItem::SpriteRef UIGameModeItem::GetIcon(std::string_view entry) {
    if (Has(entry, kBoosterGrade)) {
        std::string grade(entry);
        // Searching from the start after each cut also removes repeats, and the loop ends because
        // the string shrinks each time: "BOOSTER_A" becomes "A".
        for (auto at = grade.find(kBoosterGrade); at != std::string::npos; at = grade.find(kBoosterGrade))
            grade.erase(at, kBoosterGrade.size());
        return UtilReward::GetBoosterRewardIcon(grade);
    }
    if (Has(entry, kBooster)) return ResourceManager::GetBoosterImage(entry);
    return ResourceManager::GetGameModeImage(entry);
}

float UIGameModeItem::GetIconScale(std::string_view entry) {
    return Has(entry, kBoosterGrade) || Has(entry, kBooster) ? 0.5f : 1.0f;
}

std::string UIGameModeItem::GetDesc(std::string_view entry) {
    // "BOOSTER_" does not contain "BST_", so a plain grade entry goes on to the lookup under its
    // own key. Boosters share one text that takes the entry as its argument.
    if (Has(entry, kBooster)) {
        const std::string args[] = {std::string(entry)};
        return TextDataManager::GetText("TXT_GAMEMODE_DESC_BST_XXX", true, args);
    }
    return TextDataManager::GetText("TXT_GAMEMODE_DESC_" + std::string(entry), true);
}

void UIGameModeItem::SetData(SpriteRef icon, std::string_view textId, float scale) {
    if (imgIcon) {
        imgIcon->sprite = std::move(icon);
        imgIcon->transform().SetLocalScale({scale, scale, scale});
    }
    if (textDesc) textDesc->text = TextDataManager::GetText(textId, true);
    // Sets height before returning, because FillGameModeRows reads it right after this call.
    RePosition();
    StartRoutine("ResizeProcess", [this] { return ResizeProcess(); });
}

Routine UIGameModeItem::ResizeProcess() {
    // The description's layout may settle over the next frames.
    for (int i = 0; i < RESIZE_COUNT; ++i) {
        // The pass comes before the wait, so the last of the five runs about 0.4 s after the
        // first.
        RePosition();
        co_await WaitForSeconds(RESIZE_INTERVAL);
    }
}

void UIGameModeItem::RePosition() {
    const float preferred = textDesc ? PreferredHeight(*textDesc) : 0;
    // With a 24-point font, two lines need 48 and the row stays at 76; three need 72, which is
    // over 66, so the row becomes 102. Exactly 66 still gives 76.
    const float rowHeight = preferred > TEXT_LIMIT ? preferred + TEXT_MARGIN : BASE_HEIGHT;
    // Rows are stacked by the whole-number height, while the rectangle keeps the fraction.
    height = preferred > TEXT_LIMIT ? std::trunc(rowHeight) : BASE_HEIGHT;
    if (auto* rect = transform().rectTransform()) SetRectHeight(*rect, rowHeight);
}

float UIGameModeItem::PreferredHeight(const Label& label) {
    const std::string plain = label.PlainText();
    if (plain.empty()) return 0;
    const auto* rect = label.rectTransform();
    const float width = rect ? rect->size().x : 0;
    const float textWidth = PlatformBridge::PreferredWidth(label);
    // A text 900 wide in a 440-wide label gives ceil(2.05) = 3 lines. One line break adds a
    // fourth, so at font size 24 the result is 96. Without a usable width the text counts as one
    // line plus its breaks.
    const float wrapped = width > 0 ? std::max(1.0f, std::ceil(textWidth / width)) : 1.0f;
    const auto breaks = static_cast<float>(std::count(plain.begin(), plain.end(), '\n'));
    return (wrapped + breaks) * static_cast<float>(label.fontSize);
}

RuleRowParts BuildRuleRowParts(GameObject& root) {
    // Hangs from its top edge, so that a taller row grows downwards.
    auto* rect = root.AddComponent<RectTransform>();
    rect->sizeDelta = {560, UIGameModeItem::BASE_HEIGHT};
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->pivot = {0.5f, 1};
    auto* icon = AddPlacedChild(root, "imgIcon", {-230, 0}, {70, 70})->AddComponent<Image>();
    auto* desc = AddPlacedChild(root, "textDesc", {50, 0}, {440, 60})->AddComponent<Label>();
    desc->fontSize = 24;
    desc->alignment = Label::Alignment::MiddleLeft;
    desc->raycastTarget = false;
    return {rect, icon, desc};
}

void UIGameModeItem::Build(GameObject& root) {
    const RuleRowParts parts = BuildRuleRowParts(root);
    auto* item = root.AddComponent<UIGameModeItem>();
    // The rectangle needs no field of its own, since RePosition reaches it through transform().
    item->imgIcon = parts.icon;
    item->textDesc = parts.desc;
}

GameModePopupFrame BuildGameModePopupFrame(GameObject& root, int sortingOrder, Vector2 panelSize, float contentWidth) {
    const auto [rect, group, tween] = BuildRewardPopupRoot(root, sortingOrder);
    GameObject* dim = root.AddChild("Dim");
    dim->AddComponent<RectTransform>()->SetStretch();
    dim->AddComponent<Image>()->color = {0, 0, 0, 0.6f};

    GameObject* panel = AddPlacedChild(root, "rectPanel", {0, 0}, panelSize);
    panel->AddComponent<Image>();
    auto* title = AddPlacedChild(*panel, "textTitle", {0, -50}, {480, 60})->AddComponent<Label>();
    title->fontSize = 34;
    title->raycastTarget = false;
    // Anchored to the panel's top edge, and the exit button to its top right corner, so both keep
    // their distance from it when the panel's height changes.
    title->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    GameObject* exitObj = AddPlacedChild(*panel, "btnExit", {-45, -45}, {70, 70});
    exitObj->GetComponent<RectTransform>()->SetAnchors({1, 1}, {1, 1});
    auto* exit = exitObj->AddComponent<Button>();
    exit->targetGraphic = exitObj->AddComponent<Image>();

    // Starts with no height and its pivot on the top edge; the rows hang down from there at y = 0
    // and below.
    GameObject* content = AddPlacedChild(*panel, "content", {0, -110}, {contentWidth, 0});
    auto* contentRect = content->GetComponent<RectTransform>();
    contentRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    contentRect->pivot = {0.5f, 1};
    return {rect, group, tween, panel->GetComponent<RectTransform>(), title, exit, content};
}

// Adds the difference instead of assigning the height, because sizeDelta equals the size only when
// the anchors coincide vertically. Going from 76 to 102 adds 26 under any anchors.
void SetRectHeight(RectTransform& rect, float height) { rect.sizeDelta.y += height - rect.size().y; }

namespace {
void PlaceAt(UIGameModeItem& row, float y) {
    if (auto* rect = row.transform().rectTransform()) rect->anchoredPosition.y = y;
}
}  // namespace

void FillGameModeRows(UIGameModeItem& rowTemplate, std::vector<Ref<UIGameModeItem>>& rows,
                      const std::vector<std::string_view>& entries, int limitCount) {
    KeepFirstRow(rows);
    if (rows.empty()) rows.emplace_back(&rowTemplate);
    std::size_t i = 0;
    float y = 0;
    // index counts places in the list and i counts rows in use. With "ROUND_5", an empty entry and
    // "MOVE_3" under a limit of 2, the third entry is at index 2 and ends the loop, leaving at
    // most one row.
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const std::string_view entry = entries[index];
        if (entry.empty()) continue;
        // Also past an empty entry at the limit: the limit counts places in the list.
        if (limitCount >= 0 && index >= static_cast<std::size_t>(limitCount)) break;
        auto icon = UIGameModeItem::GetIcon(entry);
        // Neither i nor y has moved yet, so an entry without a picture leaves no gap.
        if (!icon) continue;
        UIGameModeItem* row = i < rows.size() ? rows[i].get() : nullptr;
        // Reached for a place past the end of the list and for a kept first row whose object is
        // gone; the latter is replaced in its slot below.
        if (!row) {
            GameObject& original = rowTemplate.gameObject();
            GameObject* copy = original.engine().Instantiate(original, original.transform().parent());
            row = copy ? copy->GetComponent<UIGameModeItem>() : nullptr;
            if (!row) {
                Log::Error("game-mode popup: the row template has no UIGameModeItem");
                if (copy) Destroy(copy);
                break;
            }
            // The template may be inactive, and its copy would be too.
            copy->SetActive(true);
            if (i < rows.size()) rows[i] = row;
            else rows.emplace_back(row);
        }
        row->SetData(std::move(icon), UIGameModeItem::GetDesc(entry), UIGameModeItem::GetIconScale(entry));
        PlaceAt(*row, y);
        ++i;
        y -= row->height;
    }
}

void StackGameModeRows(const std::vector<Ref<UIGameModeItem>>& rows) {
    float y = 0;
    for (const auto& row : rows) {
        if (!row) continue;
        PlaceAt(*row, y);
        y -= row->height;
    }
}

float GameModeRowsHeight(const std::vector<Ref<UIGameModeItem>>& rows, float limitHeight) {
    float total = 0;
    for (const auto& row : rows) {
        if (!row) continue;
        total += row->height;
        // With rows of 76 and a limit of 200, the third takes the sum to 228 and the result is
        // 190. A limit of 180 also gives 190, so the result can exceed the limit.
        if (total > limitHeight) {
            total -= row->height / 2;
            break;
        }
    }
    return total;
}

}  // namespace Brindle
