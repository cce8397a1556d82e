#pragma once
// The layer over the match display behind its menus: the camera's blur fades in or out over
// 0.2 s on the game clock, and the layer hides one frame after the blur has gone.
#include "platform/engine/Behaviour.h"
#include "platform/render/RenderData.h"

namespace Brindle {

class UIGameTopLayer : public Platform::Behaviour {
public:
    static constexpr float BLUR_SEC = 0.2f;

    Platform::Ref<Platform::MobileBlur> blurForCam;
    Platform::Ref<Platform::GameObject> topUIs;

    // Builds the layer (hidden) and the blur (off) under parent.
    static UIGameTopLayer* Create(Platform::GameObject& parent);

    void TurnOn();
    void TurnOff();
    bool IsOn() const;

private:
    Platform::Routine BlurOnPorcess();
    Platform::Routine BlurOffPorcess();
};

}  // namespace Brindle
