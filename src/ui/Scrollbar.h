#pragma once
// A scroll bar: a handle of relative size on a track, with a value 0..1 in one of four directions.
// The widget set has no scroll bar of its own; lists that want one use this.
#include "platform/engine/Behaviour.h"
#include "platform/ui/UIEvent.h"

namespace Brindle {

class Scrollbar : public Platform::Behaviour {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float size = 0.2f;  // handle length relative to the track, 0..1
    Platform::UIEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to 0..1; listeners hear only real changes.
    void SetValue(float v) {
        if (!(v >= 0)) v = 0;  // NaN reads 0
        if (v > 1) v = 1;
        if (v == value_) return;
        value_ = v;
        onValueChanged.Invoke(v);
    }
    void SetValueWithoutNotify(float v) { value_ = v < 0 ? 0 : v > 1 ? 1 : v; }

private:
    float value_ = 0;
};

}  // namespace Brindle
