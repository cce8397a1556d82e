#include "ui/TweenColor.h"

namespace Brindle {

void TweenColor::Awake() {
    if (!mImage) mImage = gameObject().GetComponent<Platform::Image>();
}

void TweenColor::SetColor(Platform::Color c) {
    // An image added after the tween (outside a builder) is found on first use.
    if (!mImage) mImage = gameObject().GetComponent<Platform::Image>();
    if (auto* image = mImage.get()) image->color = c;
}

void TweenColor::ApplyFactor(float f) { SetColor(Platform::Color::Lerp(mStartColor, mEndColor, Platform::Clamp01(f))); }

void TweenColor::TweenStop() {
    if (coTween) StopPlay();
}

}  // namespace Brindle
