#pragma once
// The notice that it is the opponent's turn, shown for 1.25 s when the local player touches the
// board out of turn.
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UIGameNotMyTurn : public Platform::Behaviour {
public:
    static constexpr float SHOW_SEC = 1.25f;

    Platform::Ref<Platform::Label> txt;
    // Plays a sound. Unset: the scene's sound manager.
    std::function<void(const std::string&)> playSound;

    // Builds the notice (hidden) under parent.
    static UIGameNotMyTurn* Create(Platform::GameObject& parent);

    void StartShowing();
    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }
    bool IsShow() const { return gameObject().activeSelf(); }

private:
    Platform::Routine ShowingProcess();
};

}  // namespace Brindle
