/*
 * Tints a popup's header from colour tables filled on waking: two gradient ends, a texture and two
 * overlays. The theme's enum value is the index into those three-entry tables, so the order of the
 * colours and of the enum must match. Update polls the theme and repaints when it differs from the
 * last one seen; UpdateColor can also be called directly.
 */
#include "ui/UIPopupColor.h"

#include <string>

#include "data/Util.h"
#include "platform/engine/Log.h"

namespace Brindle {

namespace {

Platform::Color Hex(const char* hex) { return Util::HexToColor(hex).ToColor(); }
Platform::Color Hex(const char* hex, float alpha) {
    Platform::Color c = Hex(hex);
    c.a = alpha;
    return c;
}

const char* Name(UIPopupColor::PopupColorType t) {
    switch (t) {
    case UIPopupColor::PopupColorType::Purple: return "Purple";
    case UIPopupColor::PopupColorType::Blue: return "Blue";
    case UIPopupColor::PopupColorType::Gray: return "Gray";
    case UIPopupColor::PopupColorType::MAX: return "MAX";
    }
    return "MAX";
}

}  // namespace

void UIPopupColor::Awake() {
    colorImgTopBgs_1 = {Hex("#6549F0FF"), Hex("#8D573AFF"), Hex("#7e9bb6FF")};
    colorImgTopBgs_2 = {Hex("#7518E8FF"), Hex("#623820FF"), Hex("#506682FF")};
    colorImgTopTextures = {Hex("#7F39FF", 0.7f), Hex("#D77849", 0.7f), Hex("#88abd3", 0.7f)};
    colorImgGradients_1 = {Hex("#4B1BC5", 0.3f), Hex("#4F2C17", 0.3f), Hex("#295478", 0.3f)};
    colorGradients_2 = {Hex("#4B1BC5", 0.5f), Hex("#4F2C17", 0.5f), Hex("#264a7b", 0.5f)};
    UpdateColor();
}

void UIPopupColor::Update() {
    if (popupColorType_ == backPopupColorType) return;
    // Stored before UpdateColor, which may turn the theme into Blue. After Blue, setting MAX
    // stores 3 here and paints Blue; the next frame sees 1 against 3, paints once more and then
    // settles.
    backPopupColorType = popupColorType_;
    UpdateColor();
}

void UIPopupColor::UpdateColor() {
    const int t = static_cast<int>(popupColorType_);
    if (t < 0 || t >= 3) {
        Platform::Log::Error(Util::FormatText("error {0}", {Name(popupColorType_)}));
        popupColorType_ = PopupColorType::Blue;
    }
    const auto i = static_cast<std::size_t>(popupColorType_);
    if (auto* g = gradient_imgTopBg.get()) {
        g->m_color1 = colorImgTopBgs_1[i];
        g->m_color2 = colorImgTopBgs_2[i];
        g->UpdateColor();
    }
    if (auto* img = imgTopTexture.get()) img->color = colorImgTopTextures[i];
    if (auto* img = imgGradient1.get()) img->color = colorImgGradients_1[i];
    if (auto* img = imgGradient2.get()) img->color = colorGradients_2[i];
}

}  // namespace Brindle
