#pragma once
// A toast that scales in and either closes itself after IdleTime or waits for a tap; taps in its
// first clickWaitingTime (real time) are ignored.
#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "ui/TweenScale.h"

namespace Brindle {

class UIPopToast : public Platform::Behaviour {
public:
    static constexpr const char* RESOURCE_PATH = "UIPopup/UIPopToast";

    static UIPopToast* instance;
    Platform::Ref<Platform::Label> textMsg;
    Platform::Ref<TweenScale> tweenScale;
    Platform::Ref<Platform::Button> btnClick;
    float IdleTime = 1;
    float clickWaitingTime = 0.5f;
    float openTime = 0;
    // Held from an opening until the next Close, also after the opening routine has ended.
    std::optional<Platform::RoutineHandle> coOpen;

    void Awake() override;
    void OnDestroy() override;

    void Open(const std::string& msg, bool autoClose);
    void Close();

private:
    Platform::Routine OpenProcess(bool autoClose);
    void OnClick();
};

}  // namespace Brindle
