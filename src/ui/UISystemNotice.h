#pragma once
// A banner that slides in from below (0.5 s), stays 2 s and slides out again (0.5 s).
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UISystemNotice : public Platform::Behaviour {
public:
    using OnComepleteCloseNotice = std::function<void()>;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UISystemNotice";
    static constexpr float NOTICE_APPEAR_SEC = 0.5f;
    static constexpr float NOTICE_WAIT_SEC = 2.0f;
    static constexpr float HIDDEN_Y = -200;

    static UISystemNotice* instance;
    Platform::Ref<Platform::RectTransform> rectTrans;
    Platform::Ref<Platform::Label> lblText;
    OnComepleteCloseNotice onComepleteCloseNotice;

    void Awake() override;
    void OnDestroy() override;

    // A new notice restarts the slide-in; the callback of an interrupted one never runs.
    void Open(const std::string& text, OnComepleteCloseNotice onComplete);
    // The live banner, or one made from its template the first time a scene needs it.
    static UISystemNotice* Get();
    // The banner with a text: a control's answer that needs no button.
    static void Say(const std::string& text) {
        if (UISystemNotice* notice = Get()) notice->Open(text, nullptr);
    }

private:
    Platform::Routine AppearProcess();
    Platform::Routine DisappearProcess();
    Platform::Routine Slide(float from, float change);
    void SetY(float y);
};

}  // namespace Brindle
