#include "ui/CustomLabelDropdown.h"

#include <algorithm>

#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Engine.h"
#include "ui/UiLinks.h"

namespace Brindle {

using Platform::AndroidBackKey;
using Platform::GameObject;

namespace {

GameObject* LobbyBlocker() {
    GameObject* root = UiLinks::lobbyRoot();
    if (!root) return nullptr;
    GameObject* blocker = root->FindChild("Blocker");
    return blocker && !blocker->isDestroyed() ? blocker : nullptr;
}

}  // namespace

// ---- TextDropdown ----

void TextDropdown::SetValue(int v) {
    if (options.empty()) v = 0;
    else v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(v);
}

void TextDropdown::Show() {
    if (!IsInteractable() || IsExpanded()) return;
    if (!blocker_) {
        GameObject* parent = UiLinks::lobbyRoot();
        if (!parent) {
            auto* canvas = gameObject().GetComponentInParent<Platform::Canvas>();
            parent = canvas ? &canvas->rootCanvas()->gameObject() : nullptr;
        }
        GameObject* blocker = parent ? parent->FindChild("Blocker") : nullptr;
        if (!blocker || blocker->isDestroyed()) {
            blocker = parent ? parent->AddChild("Blocker") : engine().CreateObject("Blocker");
            blocker->AddComponent<Platform::RectTransform>()->SetStretch();
            blocker->AddComponent<Platform::Image>()->color = Platform::Color::clear();
            blocker->AddComponent<Platform::Button>();
        }
        blocker_ = blocker;
    }
    if (auto* button = blocker_->GetComponent<Platform::Button>()) {
        if (hideListener_) button->onClick.RemoveListener(hideListener_);
        Platform::Ref<TextDropdown> self = this;
        hideListener_ = button->onClick.AddListener([self] {
            if (auto* d = self.get()) d->Hide();
        });
    }
    blocker_->SetActive(true);
    blocker_->transform().SetAsLastSibling();
    if (!list_) {
        list_ = gameObject().AddChild("Dropdown List");
        list_->AddComponent<Platform::RectTransform>();
    }
    list_->SetActive(true);
}

void TextDropdown::Hide() {
    if (list_) list_->SetActive(false);
    if (blocker_) blocker_->SetActive(false);
}

void TextDropdown::Select(int index) {
    if (!IsExpanded()) return;
    SetValue(index);
    Hide();
}

void TextDropdown::OnPointerClick(Platform::PointerEventData&) { Show(); }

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
    TextDropdown::OnPointerClick(e);
    if (GameObject* blocker = LobbyBlocker())
        if (auto* button = blocker->GetComponent<Platform::Button>()) {
            if (boundBlocker_.get() == button) button->onClick.RemoveListener(blockerListener_);
            Platform::Ref<CustomLabelDropdown> self = this;
            blockerListener_ = button->onClick.AddListener([self] {
                if (auto* d = self.get()) d->OnClick();
            });
            boundBlocker_ = button;
        }
    if (auto* keys = AndroidBackKey::instance) {
        keys->RemoveEvent(&gameObject());
        Platform::Ref<CustomLabelDropdown> self = this;
        keys->AddEvent(&gameObject(), [self] {
            if (auto* d = self.get()) d->OnBack();
        }, "OnBack");
    }
    if (panel) panel->gameObject().SetActive(true);
}

void CustomLabelDropdown::Update() {
    if (!IsExpanded() && PanelShown()) {
        HidePanel();
        if (auto* keys = AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
    }
}

void CustomLabelDropdown::OnBack() {
    if (GameObject* blocker = LobbyBlocker())
        if (auto* button = blocker->GetComponent<Platform::Button>()) button->onClick.Invoke();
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
