#pragma once
// Re-tints a popup's header in one of three colour themes; a change of popupColorType shows from
// the next frame.
#include <array>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "ui/UIEffect.h"

namespace Brindle {

class UIPopupColor : public Platform::Behaviour {
public:
    enum class PopupColorType { Purple = 0, Blue = 1, Gray = 2, MAX = 3 };
    using Colors = std::array<Platform::Color, 3>;

    Colors colorImgTopBgs_1{}, colorImgTopBgs_2{};
    Platform::Ref<UIGradient> gradient_imgTopBg;
    Colors colorImgTopTextures{};
    Platform::Ref<Platform::Image> imgTopTexture;
    Colors colorImgGradients_1{};
    Platform::Ref<Platform::Image> imgGradient1;
    Colors colorGradients_2{};
    Platform::Ref<Platform::Image> imgGradient2;
    PopupColorType backPopupColorType = PopupColorType::MAX;

    PopupColorType popupColorType() const { return popupColorType_; }
    void SetpopupColorType(PopupColorType type) { popupColorType_ = type; }

    void Awake() override;
    void Update() override;
    // MAX (or any value outside the themes) logs an error and shows Blue.
    void UpdateColor();

private:
    PopupColorType popupColorType_ = PopupColorType::Blue;
};

}  // namespace Brindle
