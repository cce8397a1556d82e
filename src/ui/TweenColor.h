#pragma once
// Animates the colour of the UI image on its object from mStartColor to mEndColor.
#include "platform/engine/Math.h"
#include "platform/ui/Widgets.h"
#include "ui/Tween.h"

namespace Brindle {

class TweenColor : public TweenBase {
public:
    Platform::Color mStartColor = Platform::Color::white();
    Platform::Color mEndColor{1, 0, 0, 1};
    Platform::Ref<Platform::Image> mImage;  // the image on this object, taken at creation

    void PlayReverse(Action onComplete = {}) { StartPlay(true, std::move(onComplete)); }
    // Stops a running play; the colour stays where it was.
    void TweenStop();

    void Awake() override;

protected:
    void ApplyFactor(float factor) override;  // clamped to 0..1
    void SetStartValue() override { SetColor(mStartColor); }
    void EndForward() override { SetColor(mEndColor); }
    void EndReverse() override { SetColor(mStartColor); }

private:
    void SetColor(Platform::Color c);
};

}  // namespace Brindle
