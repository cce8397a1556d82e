#pragma once
// A text dropdown: a list of options that opens over the screen with a blocker behind it (a tap on
// the blocker closes the list). The widget set has none, so TextDropdown stands in for it;
// CustomLabelDropdown adds the backdrop panel and the back key.
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class TextDropdown : public Platform::Selectable, public Platform::PointerClickHandler {
public:
    // The open list and its blocker stand over every screen and popup, under the keyboard.
    static constexpr int LIST_SORTING_ORDER = 400;

    std::vector<std::string> options;  // rich text; RefreshShownValue after a change
    Platform::UIEvent<int> onValueChanged;
    // The closed control's caption: the chosen option. Made on first use as the child "Label".
    Platform::Ref<Platform::Label> captionText;
    // The open list's rows, one per option ("Item 0" ...): a tap picks its option.
    std::vector<Platform::Ref<Platform::Button>> items;

    int value() const { return value_; }
    void SetValue(int v);  // clamped to the options; notifies on a change; the caption follows
    void RefreshShownValue();
    bool IsExpanded() const { return list_ && list_->activeSelf(); }
    // Opens the list and the blocker: the object "Blocker" under the lobby root (or, before the
    // game scene, under this dropdown's root canvas object), made on first use and kept.
    void Show();
    void Hide();
    // Picks an option of the open list.
    void Select(int index);
    Platform::GameObject* blocker() const { return blocker_.get(); }

    void OnPointerClick(Platform::PointerEventData&) override;
    void OnDisable() override;

private:
    void BuildList();
    int value_ = 0;
    Platform::Ref<Platform::GameObject> list_;
    Platform::Ref<Platform::GameObject> blocker_;
    int hideListener_ = 0;
};

class CustomLabelDropdown : public TextDropdown {
public:
    Platform::Ref<Platform::Image> panel;  // the sibling "Panel", shown while the list is open

    void Awake() override;
    void OnPointerClick(Platform::PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;
    // Removes the back-key entry and hides the panel.
    void OnClick();
    void OnBack();

private:
    void HidePanel();
    bool PanelShown() const;
    int blockerListener_ = 0;
    Platform::Ref<Platform::Button> boundBlocker_;
};

}  // namespace Brindle
