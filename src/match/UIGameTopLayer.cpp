/*
 * Fades a camera blur linearly and shows or hides the layer's objects around it. Turning on
 * enables the blur and the objects at once and then raises the amount; turning off lowers the
 * amount first and disables both only at the end.
 */
#include "match/UIGameTopLayer.h"

#include <algorithm>

#include "platform/engine/Clock.h"

namespace Brindle {

UIGameTopLayer* UIGameTopLayer::Create(Platform::GameObject& parent) {
    Platform::GameObject* root = parent.AddChild("UIGameTopLayer");
    auto* layer = root->AddComponent<UIGameTopLayer>();
    layer->blurForCam = root->AddComponent<Platform::MobileBlur>();
    layer->blurForCam->SetEnabled(false);
    layer->topUIs = root->AddChild("topUIs");
    layer->topUIs->SetActive(false);
    return layer;
}

// Stays true throughout the fade-out, since topUIs is deactivated as that routine's last step.
bool UIGameTopLayer::IsOn() const { return topUIs && topUIs->activeSelf(); }

void UIGameTopLayer::TurnOn() {
    if (blurForCam) blurForCam->SetEnabled(true);
    if (topUIs) topUIs->SetActive(true);
    StartRoutine("BlurOnPorcess", [this] { return BlurOnPorcess(); });
}

void UIGameTopLayer::TurnOff() { StartRoutine("BlurOffPorcess", [this] { return BlurOffPorcess(); }); }

Platform::Routine UIGameTopLayer::BlurOnPorcess() {
    const float start = clock().time();
    for (;;) {
        // After 0.05 s the rate is 0.25. Capping at 1 makes the last pass write exactly full blur
        // before the loop ends.
        const float rate = std::min(1.0f, (clock().time() - start) / BLUR_SEC);
        if (blurForCam) blurForCam->BlurAmount = rate;
        if (rate >= 1) break;
        co_await Platform::NextFrame();
    }
}

Platform::Routine UIGameTopLayer::BlurOffPorcess() {
    const float start = clock().time();
    for (;;) {
        const float rate = std::min(1.0f, (clock().time() - start) / BLUR_SEC);
        // The same ramp turned round: 0.15 s in, the rate is 0.75 and the blur 0.25.
        if (blurForCam) blurForCam->BlurAmount = 1 - rate;
        if (rate >= 1) break;
        co_await Platform::NextFrame();
    }
    co_await Platform::NextFrame();
    if (blurForCam) blurForCam->SetEnabled(false);
    if (topUIs) topUIs->SetActive(false);
}

}  // namespace Brindle
