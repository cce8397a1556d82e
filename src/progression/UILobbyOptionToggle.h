#pragma once
// The two-button ON/OFF switch of the settings popup: a dot slides between the buttons and each
// side's label shows active or dimmed. A press only tells the owner which side was pressed; the
// owner shows the new state once it is settled (for the push consents, after the server's reply).
//
//   toggle->Init(GameOptions::IsAllowPush(), [this](bool on) { OnTogglePush(on); });
//   toggle->SetToggle(GameOptions::IsAllowPush());   // with the slide
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "progression/ProgressLayout.h"

namespace Brindle {

class UILobbyOptionToggle : public Platform::Behaviour, public ProgressLayout::SlidingMarker {
public:
    using OnClickOptionToggle = std::function<void(bool toggle)>;
    static constexpr float DOT_Y = 2.4f;

    Platform::Ref<Platform::Button> btnOn, btnOff;
    Platform::Ref<Platform::Label> txtActiveOn, txtDisableOn, txtActiveOff, txtDisableOff;
    Platform::Ref<Platform::RectTransform> dot;
    OnClickOptionToggle onClickOptionToggle;
    bool toggle = false;

    void Awake() override;
    void Init(bool state, OnClickOptionToggle action);
    void SetToggle(bool state, bool isImmediate);
    void SetToggle(bool state) { SetToggle(state, false); }
    void RefreshWidgetColor();
    void OnClickOn();
    void OnClickOff();

    static void Build(Platform::GameObject& root);
};

}  // namespace Brindle
