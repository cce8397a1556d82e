#pragma once
// The time-up banner: shown for 2 s when the game server reports that the turn's time ran out.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "ui/UIEffect.h"

namespace Brindle {

class UIGameTimeUp : public Platform::Behaviour {
public:
    static constexpr float SHOW_SEC = 2.0f;

    Platform::Ref<Platform::Label> txtTop, txtBottom;  // two stacked labels drawing one styled text
    Platform::Ref<UIEffect> effTimeUp;

    // Builds the banner (hidden) under parent.
    static UIGameTimeUp* Create(Platform::GameObject& parent);

    void StartAppear();
    void SetText(const std::string& text);
    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }
    bool IsShow() const { return gameObject().activeSelf(); }

private:
    Platform::Routine HideProcess();
};

}  // namespace Brindle
