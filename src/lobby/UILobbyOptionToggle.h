#pragma once
// The two-button ON/OFF switch of the settings: a dot slides between the ON and the OFF button, and
// each side's label shows in an active or a dimmed form. A tap does not switch it: it tells the
// owner which side was pressed, and the owner sets the state once it has settled it (for push
// settings, after the server's reply).
//
//   toggle->Init(PlatformBridge::GetInt("PUSH", 1) == 1, [this](bool on) { SendPush(on); });
//   ... reply: toggle->SetToggle(on);   // the labels at once, the dot within 0.1 s
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UILobbyOptionToggle : public Platform::Behaviour {
public:
    using OnClickOptionToggle = std::function<void(bool toggle)>;  // true: ON was pressed

    static constexpr float SLIDE_SEC = 0.1f;
    static constexpr float DOT_Y = 2.4f;  // the dot's height after a slide

    Platform::Ref<Platform::Button> btnOn, btnOff;
    Platform::Ref<Platform::Label> txtActiveOn, txtDisableOn, txtActiveOff, txtDisableOff;
    Platform::Ref<Platform::RectTransform> objDot;
    OnClickOptionToggle onClickOptionToggle;
    bool toggle = false;
    float startX = 0, endX = 0;
    float startTime = 0, endTime = 0, timeRate = 0;

    void Start() override;

    void Init(bool state, OnClickOptionToggle action);
    void SetToggle(bool state) { SetToggle(state, false); }
    void SetToggle(bool state, bool isImmediate);
    void RefreshWidgetColor();
    void OnClickOn();
    void OnClickOff();

    // The switch (its two buttons, four labels and the dot) under the parent.
    static UILobbyOptionToggle* Create(Platform::GameObject& parent, const char* name, Platform::Vector2 at);

private:
    Platform::Routine ToggleAnimationProcess();
};

}  // namespace Brindle
