#pragma once
// One rule row of the game-mode explanation popups (icon and description), and what every
// game-mode screen shows for a rule entry of a mode's comma-separated rule list.
//
//   item->SetData(UIGameModeItem::GetIcon("ROUND_5"), UIGameModeItem::GetDesc("ROUND_5"),
//                 UIGameModeItem::GetIconScale("ROUND_5"));
//   y -= item->height;   // 76, or the description's height + 30 when it needs more than 66
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "ui/TweenScale.h"

namespace Brindle {

class UIGameModeItem : public Platform::Behaviour {
public:
    using SpriteRef = std::shared_ptr<const Platform::Sprite>;
    static constexpr float BASE_HEIGHT = 76;
    static constexpr float TEXT_LIMIT = 66;
    static constexpr float TEXT_MARGIN = 30;
    static constexpr int RESIZE_COUNT = 5;
    static constexpr float RESIZE_INTERVAL = 0.1f;

    Platform::Ref<Platform::Image> imgIcon;
    Platform::Ref<Platform::Label> textDesc;
    float height = BASE_HEIGHT;

    // Rule entry to icon: a "BOOSTER_" grade's reward icon, a booster's image, else the rule icon;
    // null when the picture does not exist.
    static SpriteRef GetIcon(std::string_view entry);
    // Booster entries show their icon at half size.
    static float GetIconScale(std::string_view entry);
    static std::string GetDesc(std::string_view entry);

    void SetData(SpriteRef icon, std::string_view textId, float scale);
    void RePosition();

    // Height the description's text takes at its width (the layer has no text layout: an estimate
    // of whole lines of one font size each).
    static float PreferredHeight(const Platform::Label& label);

    static void Build(Platform::GameObject& root);

private:
    Platform::Routine ResizeProcess();
};

// ---- shared by the game-mode popups ----

// A rule row's rectangle (560 wide, hanging from its top edge), its icon and its description.
struct RuleRowParts {
    Platform::RectTransform* rect;
    Platform::Image* icon;
    Platform::Label* desc;
};
RuleRowParts BuildRuleRowParts(Platform::GameObject& root);

// A popup's frame: the dimmed, grow-open root, the panel with its title and exit button, and the
// rows' container hanging from below the title.
struct GameModePopupFrame {
    Platform::RectTransform* rect;
    Platform::CanvasGroup* group;
    TweenScale* tween;
    Platform::RectTransform* panel;
    Platform::Label* title;
    Platform::Button* exit;
    Platform::GameObject* content;

    // Adds the popup T on root with the frame's parts set.
    template <class T>
    T* AddPopup(Platform::GameObject& root) const {
        auto* popup = root.AddComponent<T>();
        popup->rectTransform = rect;
        popup->tweenScale = tween;
        popup->canvasGroup = group;
        popup->btnClose2 = exit;
        popup->btnExit = exit;
        popup->textTitle = title;
        popup->rectPanel = panel;
        return popup;
    }
};
GameModePopupFrame BuildGameModePopupFrame(Platform::GameObject& root, int sortingOrder, Platform::Vector2 panelSize,
                                           float contentWidth);

// Changes a rectangle's height; its width stays.
void SetRectHeight(Platform::RectTransform& rect, float height);

// Fills the rule rows of a game-mode popup: the i-th entry that has an icon takes row i (entries from
// limitCount on are left out; -1: none), stacked downwards from y = 0. The template is row 0; the
// other rows are copies of it under its parent, made anew on every fill.
void FillGameModeRows(UIGameModeItem& rowTemplate, std::vector<Platform::Ref<UIGameModeItem>>& rows,
                      const std::vector<std::string_view>& entries, int limitCount = -1);
// Puts every row at y = minus the heights of the rows above it.
void StackGameModeRows(const std::vector<Platform::Ref<UIGameModeItem>>& rows);
// The rows' heights added up, to the first row that takes the sum above limitHeight, of which only
// half counts.
float GameModeRowsHeight(const std::vector<Platform::Ref<UIGameModeItem>>& rows, float limitHeight);

// Destroys every row but the first and drops them from the list.
template <class Row>
void KeepFirstRow(std::vector<Platform::Ref<Row>>& rows) {
    for (std::size_t k = 1; k < rows.size(); ++k)
        if (Row* row = rows[k].get()) Platform::Destroy(&row->gameObject());
    if (rows.size() > 1) rows.resize(1);
}

// First use of a lobby popup: built from its resource under parent, kept closed and held in
// instance (which the popup's own hooks keep) from then on. Null when the template is missing.
template <class T>
T* CreatePopupOnce(Platform::GameObject& parent) {
    if (T::instance && !T::instance->isDestroyed()) return T::instance;
    if (!Platform::Resources::Get().HasTemplate(T::RESOURCE_PATH)) T::RegisterTemplate();
    T* popup = parent.engine().template Load<T>(T::RESOURCE_PATH, &parent.transform());
    if (!popup) return nullptr;
    popup->gameObject().SetActive(false);
    T::instance = popup;
    return popup;
}

}  // namespace Brindle
