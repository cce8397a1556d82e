#include "platform/engine/Input.h"

namespace Brindle::Platform {

std::vector<InputEvent> Input::BeginFrame() {
    backDown_ = pointerDown_ = pointerUp_ = false;
    std::vector<InputEvent> passed;
    passed.reserve(queued_.size());
    for (const InputEvent& e : queued_) {
        switch (e.kind) {
            case InputEvent::Kind::BackKey:
                backDown_ = true;
                passed.push_back(e);
                break;
            case InputEvent::Kind::PointerDown:
                if (activePointer_ != -1) break;  // a second finger: multi-touch is off
                activePointer_ = e.pointerId;
                pointerHeld_ = pointerDown_ = true;
                position_ = e.position;
                passed.push_back(e);
                break;
            case InputEvent::Kind::PointerMove:
                if (e.pointerId != activePointer_) break;
                position_ = e.position;
                passed.push_back(e);
                break;
            case InputEvent::Kind::PointerUp:
                if (e.pointerId != activePointer_) break;
                activePointer_ = -1;
                pointerHeld_ = false;
                pointerUp_ = true;
                position_ = e.position;
                passed.push_back(e);
                break;
        }
    }
    queued_.clear();
    return passed;
}

}  // namespace Brindle::Platform
