/*
 * Runs a two-sided switch in which input and display take separate paths. The buttons lead to the
 * callback stored by Init and leave the widgets as they are; SetToggle stores the state, moves the
 * dot and swaps the labels. Build creates the widgets and links them to the component.
 */
#include "progression/UILobbyOptionToggle.h"

#include "data/TextDataManager.h"
#include "progression/ProgressLayout.h"
#include "ui/RewardPopupLayout.h"

namespace Brindle {

using namespace Platform;

void UILobbyOptionToggle::Awake() {
    if (auto* b = btnOn.get()) b->onClick.AddListener(Bind([this] { OnClickOn(); }));
    if (auto* b = btnOff.get()) b->onClick.AddListener(Bind([this] { OnClickOff(); }));
}

void UILobbyOptionToggle::OnClickOn() {
    // Until Init has stored a callback, a press does nothing.
    if (onClickOptionToggle) onClickOptionToggle(true);
}

void UILobbyOptionToggle::OnClickOff() {
    if (onClickOptionToggle) onClickOptionToggle(false);
}

void UILobbyOptionToggle::Init(bool state, OnClickOptionToggle action) {
    onClickOptionToggle = std::move(action);
    const std::string on = TextDataManager::GetText("UI_SETTING_ON", true);
    const std::string off = TextDataManager::GetText("UI_SETTING_OFF", true);
    for (auto* l : {txtActiveOn.get(), txtDisableOn.get()})
        if (l) l->text = on;
    for (auto* l : {txtActiveOff.get(), txtDisableOff.get()})
        if (l) l->text = off;
    // The first state is placed at once, without the slide.
    SetToggle(state, true);
}

void UILobbyOptionToggle::SetToggle(bool state, bool isImmediate) {
    toggle = state;
    // The dot's target is the local position of the chosen button, so dot and buttons need the
    // same parent; Build puts them all under root. If the button is gone, the dot stays where it
    // is but the labels still follow the state.
    if (Button* target = state ? btnOn.get() : btnOff.get())
        MoveMarker(*this, dot.get(), target->transform().localPosition(), isImmediate, DOT_Y);
    RefreshWidgetColor();
}

void UILobbyOptionToggle::RefreshWidgetColor() {
    auto show = [](const Ref<Label>& l, bool on) {
        if (auto* label = l.get()) label->gameObject().SetActive(on);
    };
    // Each side shows one of its two labels: when on, the active ON with the dimmed OFF; when off,
    // the dimmed ON with the active OFF.
    show(txtActiveOn, toggle);
    show(txtDisableOff, toggle);
    show(txtDisableOn, !toggle);
    show(txtActiveOff, !toggle);
}

void UILobbyOptionToggle::Build(GameObject& root) {
    using namespace ProgressLayout;
    auto* rt = root.GetComponent<RectTransform>();
    if (!rt) rt = root.AddComponent<RectTransform>();
    rt->sizeDelta = {240, 60};
    AddPanel(root, "Track", {0, 0}, {240, 60}, {0.1f, 0.12f, 0.25f, 1});
    auto* toggle = root.AddComponent<UILobbyOptionToggle>();
    GameObject* dot = AddPlacedChild(root, "Dot", {-60, 0}, {116, 54});
    dot->AddComponent<Image>()->color = kTabOnColor;
    toggle->dot = dot->GetComponent<RectTransform>();
    auto side = [&root](const char* name, float x, Ref<Button>& button, Ref<Label>& active, Ref<Label>& dimmed) {
        GameObject* o = AddPlacedChild(root, name, {x, 0}, {116, 54});
        auto* image = o->AddComponent<Image>();
        // A clear image gives the button its target graphic and leaves the dot visible behind it.
        image->color = Color::clear();
        button = o->AddComponent<Button>();
        button->targetGraphic = image;
        active = AddText(*o, "txtActive", {0, 0}, {110, 50}, 24, {0.2f, 0.1f, 0.05f, 1});
        dimmed = AddText(*o, "txtDisable", {0, 0}, {110, 50}, 22, {0.6f, 0.62f, 0.75f, 1});
    };
    side("btnOn", -60, toggle->btnOn, toggle->txtActiveOn, toggle->txtDisableOn);
    side("btnOff", 60, toggle->btnOff, toggle->txtActiveOff, toggle->txtDisableOff);
}

}  // namespace Brindle
