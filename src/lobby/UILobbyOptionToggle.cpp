/*
 * Forwards taps on either half of a switch to its owner and draws the state the owner sets.
 * OnClickOn and OnClickOff only call the stored callback; SetToggle is the one place that changes
 * the state, after which it moves the dot and swaps the labels. A slide runs as a routine over
 * several frames and reads its two ends from startX and endX, so these are set before it starts.
 */
#include "lobby/UILobbyOptionToggle.h"

#include "data/MathDatas.h"
#include "data/TextDataManager.h"
#include "ui/LobbyLayout.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

namespace Brindle {

using namespace Platform;
using LobbyLayout::SetShown;

namespace {

// A missing button counts as the parent's origin, so the dot still gets a valid target.
Vector3 PlaceOf(const Ref<Button>& button) {
    const Button* b = button.get();
    return b ? b->transform().localPosition() : Vector3{0, 0, 0};
}

}  // namespace

// Bound when first shown (the parts are set after the component is added).
void UILobbyOptionToggle::Start() {
    if (Button* b = btnOn.get()) b->onClick.AddListener(Bind([this] { OnClickOn(); }));
    if (Button* b = btnOff.get()) b->onClick.AddListener(Bind([this] { OnClickOff(); }));
}

// The side already chosen reports its taps too; the owner has to cope with a repeated value.
void UILobbyOptionToggle::OnClickOn() {
    if (onClickOptionToggle) onClickOptionToggle(true);
}

void UILobbyOptionToggle::OnClickOff() {
    if (onClickOptionToggle) onClickOptionToggle(false);
}

// Stores the callback without calling it, and places the dot at once so that opening the settings
// shows no slide.
void UILobbyOptionToggle::Init(bool state, OnClickOptionToggle action) {
    onClickOptionToggle = std::move(action);
    const std::string on = TextDataManager::GetText("UI_SETTING_ON", false);
    const std::string off = TextDataManager::GetText("UI_SETTING_OFF", false);
    for (Label* l : {txtActiveOn.get(), txtDisableOn.get()})
        if (l) l->text = on;
    for (Label* l : {txtActiveOff.get(), txtDisableOff.get()})
        if (l) l->text = off;
    SetToggle(state, true);
}

void UILobbyOptionToggle::SetToggle(bool state, bool isImmediate) {
    toggle = state;
    RectTransform* dot = objDot.get();
    const Vector3 target = PlaceOf(state ? btnOn : btnOff);
    if (isImmediate) {
        StopRoutine("ToggleAnimationProcess");
        if (dot) dot->transform().SetLocalPosition(target);
    } else {
        // The slide begins where the dot is now, so a change in the middle of a slide goes on from
        // there without a jump.
        startX = dot ? dot->transform().localPosition().x : 0.0f;
        endX = target.x;
        StartRoutine("ToggleAnimationProcess", [this] { return ToggleAnimationProcess(); });
    }
    RefreshWidgetColor();
}

// Positions follow the clock, not a count of frames, so the duration holds at any frame rate. From
// 60 to -60, a timeRate of 0.5 puts the dot at x 0.
Routine UILobbyOptionToggle::ToggleAnimationProcess() {
    startTime = clock().time();
    endTime = startTime + SLIDE_SEC;
    auto place = [this](float x) {
        if (RectTransform* dot = objDot.get()) dot->transform().SetLocalPosition({x, DOT_Y, 0});
    };
    while (clock().time() < endTime) {
        timeRate = MathDatas::easeOut(clock().time() - startTime, 0, 1, 1, SLIDE_SEC);
        place(startX + (endX - startX) * timeRate);
        co_await NextFrame();
    }
    // The last frame in the loop is usually short of the end time; this puts the dot exactly on
    // its target.
    place(endX);
}

// Two of the four labels show at a time: with ON chosen, the active ON and the dimmed OFF.
void UILobbyOptionToggle::RefreshWidgetColor() {
    SetShown(txtActiveOn, toggle);
    SetShown(txtDisableOff, toggle);
    SetShown(txtDisableOn, !toggle);
    SetShown(txtActiveOff, !toggle);
}

UILobbyOptionToggle* UILobbyOptionToggle::Create(GameObject& parent, const char* name, Vector2 at) {
    using namespace LobbyLayout;
    GameObject* root = Object(parent, name, at, {240, 64});
    Picture(*root, "imgBack", {0, 0}, {240, 64}, kInset);
    // The dot starts over the OFF half, in line with toggle being false before Init.
    GameObject* dot = &Picture(*root, "objDot", {60, 0}, {112, 54}, kAccent)->gameObject();
    auto* toggle = root->AddComponent<UILobbyOptionToggle>();
    toggle->objDot = dot->GetComponent<RectTransform>();
    // Builds one half: a clear panel as the touch area with both label forms on the same spot. The
    // labels go out through the reference parameters, the button through the return value.
    auto side = [root](const char* button, float x, Ref<Label>& active, Ref<Label>& dimmed) {
        Image* area = Panel(*root, button, {x, 0}, {112, 54}, Color::clear());
        active = Text(area->gameObject(), "txtActive", {0, 0}, {108, 50}, 26, kBar);
        dimmed = Text(area->gameObject(), "txtDisable", {0, 0}, {108, 50}, 26, kDisabled);
        return MakeButton(area->gameObject());
    };
    toggle->btnOn = side("btnOn", -60, toggle->txtActiveOn, toggle->txtDisableOn);
    toggle->btnOff = side("btnOff", 60, toggle->txtActiveOff, toggle->txtDisableOff);
    return toggle;
}

}  // namespace Brindle
