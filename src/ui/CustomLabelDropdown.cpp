/*
 * Opens a list of options over the screen, closes it again and reports the choice. A click leads
 * to Show, which finds or makes the blocker and has BuildList draw the rows; a row's tap goes
 * through Select to SetValue and Hide. CustomLabelDropdown adds a panel and a back-key entry after
 * that same click. Its blocker and back-key listeners clear both, and Update does so when the list
 * was closed by a pick. The blocker is found by name under a shared root, so several dropdowns can
 * use one, each with its own listener.
 */
#include "ui/CustomLabelDropdown.h"

#include <algorithm>

#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Engine.h"
#include "ui/UiLinks.h"

namespace Brindle {

using Platform::AndroidBackKey;
using Platform::GameObject;

namespace {

// Looks only under the lobby root and gives null without one, even if a dropdown has made its
// blocker under a canvas.
GameObject* LobbyBlocker() {
    GameObject* root = LobbyRootLink::root.get();
    if (!root) return nullptr;
    GameObject* blocker = root->FindChild("Blocker");
    return blocker && !blocker->isDestroyed() ? blocker : nullptr;
}

}  // namespace

// ---- TextDropdown ----

void TextDropdown::SetValue(int v) {
    // Handled apart because std::clamp needs its low bound not above the high one, and here the
    // high one would be -1. With three options, 7 becomes 2 and -4 becomes 0.
    if (options.empty()) v = 0;
    else v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    const bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    // Comes last, so listeners already see the new value and caption.
    if (changed) onValueChanged.Invoke(v);
}

namespace {

// The height of the control: one row of the open list is as high.
Platform::Vector2 ControlSize(const GameObject& control) {
    const auto* rect = control.GetComponent<Platform::RectTransform>();
    const Platform::Vector2 size = rect ? rect->size() : Platform::Vector2{260, 56};
    // Each side falls back alone: a control 300 wide with no height gives 300 by 56.
    return {size.x > 0 ? size.x : 260, size.y > 0 ? size.y : 56};
}

Platform::Label* AddCaption(GameObject& parent, const std::string& text, float height) {
    GameObject* child = parent.AddChild("Label");
    child->AddComponent<Platform::RectTransform>()->SetStretch();
    auto* label = child->AddComponent<Platform::Label>();
    label->richText = true;  // the options carry their font-weight tags
    label->alignment = Platform::Label::Alignment::MiddleCenter;
    // A row 56 high gives size 25; one 20 high would give 9 and is raised to 12.
    label->fontSize = std::max(12, static_cast<int>(height * 0.45f));
    label->color = Platform::Color::white();
    label->raycastTarget = false;
    label->text = text;
    return label;
}

}  // namespace

// A value outside the options shows an empty caption, as happens when the list has none.
void TextDropdown::RefreshShownValue() {
    const std::string shown =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(value_)] : std::string();
    if (!captionText) captionText = AddCaption(gameObject(), shown, ControlSize(gameObject()).y);
    else captionText->text = shown;
}

void TextDropdown::Show() {
    if (!IsInteractable() || IsExpanded()) return;
    if (!blocker_) {
        GameObject* parent = LobbyRootLink::root.get();
        if (!parent) {
            auto* canvas = gameObject().GetComponentInParent<Platform::Canvas>();
            parent = canvas ? &canvas->rootCanvas()->gameObject() : nullptr;
        }
        GameObject* blocker = parent ? parent->FindChild("Blocker") : nullptr;
        if (!blocker || blocker->isDestroyed()) {
            blocker = parent ? parent->AddChild("Blocker") : engine().CreateObject("Blocker");
            blocker->AddComponent<Platform::RectTransform>()->SetStretch();
            // Invisible, but the blocker needs a graphic to catch taps.
            blocker->AddComponent<Platform::Image>()->color = Platform::Color::clear();
            blocker->AddComponent<Platform::Button>();
        }
        blocker_ = blocker;
    }
    if (auto* button = blocker_->GetComponent<Platform::Button>()) {
        // Drops the listener of the last opening; otherwise one more would pile up each time.
        if (hideListener_) button->onClick.RemoveListener(hideListener_);
        // The blocker can outlive this dropdown, so the listener holds a reference that it tests,
        // not a bare this.
        Platform::Ref<TextDropdown> self = this;
        hideListener_ = button->onClick.AddListener([self] {
            if (auto* d = self.get()) d->Hide();
        });
    }
    // Over every screen, under the list, whatever the order of the objects.
    Platform::Canvas* blockerCanvas = blocker_->GetComponent<Platform::Canvas>();
    if (!blockerCanvas) blockerCanvas = blocker_->AddComponent<Platform::Canvas>();
    blockerCanvas->overrideSorting = true;
    blockerCanvas->sortingOrder = LIST_SORTING_ORDER - 1;
    blocker_->SetActive(true);
    blocker_->transform().SetAsLastSibling();
    BuildList();
    list_->SetActive(true);
}

void TextDropdown::BuildList() {
    // Drawn anew at each opening from the options: one row each, the chosen one marked, below the
    // control.
    if (list_) Platform::Destroy(list_.get());
    items.clear();
    const Platform::Vector2 row = ControlSize(gameObject());
    const float n = static_cast<float>(options.size());
    list_ = gameObject().AddChild("Dropdown List");
    auto* rect = list_->AddComponent<Platform::RectTransform>();
    rect->sizeDelta = {row.x, row.y * n};
    // Puts the list's top at the control's lower edge, with centred pivots. For three rows of 56
    // the list is 168 high and its centre lies at -28 - 84 = -112; the rows then sit at 56, 0 and
    // -56 inside it.
    rect->anchoredPosition = {0, -row.y / 2 - row.y * n / 2};
    auto* canvas = list_->AddComponent<Platform::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = LIST_SORTING_ORDER;
    list_->AddComponent<Platform::Image>()->color = {0.05f, 0.06f, 0.15f, 0.95f};
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject* item = list_->AddChild("Item " + std::to_string(i));
        auto* itemRect = item->AddComponent<Platform::RectTransform>();
        itemRect->sizeDelta = {row.x - 8, row.y - 4};
        itemRect->anchoredPosition = {0, row.y * n / 2 - row.y / 2 - row.y * static_cast<float>(i)};
        const bool chosen = static_cast<int>(i) == value_;
        item->AddComponent<Platform::Image>()->color =
            chosen ? Platform::Color{0.25f, 0.45f, 0.85f, 1} : Platform::Color{0.16f, 0.18f, 0.32f, 1};
        auto* button = item->AddComponent<Platform::Button>();
        Platform::Ref<TextDropdown> self = this;
        const int index = static_cast<int>(i);
        button->onClick.AddListener([self, index] {
            if (auto* d = self.get()) d->Select(index);
        });
        AddCaption(*item, options[i], row.y);
        items.emplace_back(button);
    }
}

// Only deactivates. The rows stay until the next BuildList, so a row's own click can end here
// without destroying its button.
void TextDropdown::Hide() {
    if (list_) list_->SetActive(false);
    if (blocker_) blocker_->SetActive(false);
}

void TextDropdown::Select(int index) {
    if (!IsExpanded()) return;
    // Listeners of onValueChanged run while the list is still open.
    SetValue(index);
    Hide();
}

void TextDropdown::OnPointerClick(Platform::PointerEventData&) { Show(); }

// The list is a child and vanishes with the control, but the blocker hangs elsewhere and would go
// on catching taps.
void TextDropdown::OnDisable() { Hide(); }

// ---- CustomLabelDropdown ----

void CustomLabelDropdown::Awake() {
    TextDropdown::Awake();
    if (GameObject* parent = gameObject().parent())
        if (GameObject* p = parent->FindChild("Panel")) panel = p->GetComponent<Platform::Image>();
}

bool CustomLabelDropdown::PanelShown() const { return panel && panel->gameObject().activeSelf(); }

void CustomLabelDropdown::HidePanel() {
    if (panel) panel->gameObject().SetActive(false);
}

void CustomLabelDropdown::OnPointerClick(Platform::PointerEventData& e) {
    // The base goes first because Show may only now make the blocker looked up below.
    TextDropdown::OnPointerClick(e);
    if (GameObject* blocker = LobbyBlocker())
        if (auto* button = blocker->GetComponent<Platform::Button>()) {
            // A listener number counts only for the button that issued it, so it is removed just
            // when the blocker is still the same one.
            if (boundBlocker_.get() == button) button->onClick.RemoveListener(blockerListener_);
            Platform::Ref<CustomLabelDropdown> self = this;
            blockerListener_ = button->onClick.AddListener([self] {
                if (auto* d = self.get()) d->OnClick();
            });
            boundBlocker_ = button;
        }
    if (auto* keys = AndroidBackKey::instance) {
        // Removing before adding keeps a single entry when the control is clicked again.
        keys->RemoveEvent(&gameObject());
        Platform::Ref<CustomLabelDropdown> self = this;
        keys->AddEvent(&gameObject(), [self] {
            if (auto* d = self.get()) d->OnBack();
        }, "OnBack");
    }
    if (panel) panel->gameObject().SetActive(true);
}

// Picking a row calls neither OnClick nor OnBack, so the closed list is noticed here.
void CustomLabelDropdown::Update() {
    if (!IsExpanded() && PanelShown()) {
        HidePanel();
        if (auto* keys = AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
    }
}

void CustomLabelDropdown::OnBack() {
    if (GameObject* blocker = LobbyBlocker())
        if (auto* button = blocker->GetComponent<Platform::Button>()) button->onClick.Invoke();
    // Repeats what the blocker's listener does, for the case that no blocker was found.
    if (auto* keys = AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
    HidePanel();
}

void CustomLabelDropdown::OnClick() {
    if (auto* keys = AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
    HidePanel();
}

void CustomLabelDropdown::OnDisable() {
    TextDropdown::OnDisable();
    if (auto* keys = AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
}

}  // namespace Brindle
