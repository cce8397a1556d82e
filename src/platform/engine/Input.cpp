/*
 * Turns the input events queued since the last frame into per-frame state and a filtered event
 * list. QueueKey stores letters in lower case; BeginFrame clears the down and up flags, replays
 * the queue in arrival order and empties it, so it has to run once a frame. Letter keys end up
 * only in the key lists, while the back key and the followed pointer are also returned to the
 * caller.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace Brindle::Platform {

void Input::QueueKey(char letter, bool down) {
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    if (letter < 'a' || letter > 'z') return;
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = letter;
    queued_.push_back(e);
}

bool Input::HasKey(const std::vector<char>& keys, char letter) {
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    return std::find(keys.begin(), keys.end(), letter) != keys.end();
}

std::vector<InputEvent> Input::BeginFrame() {
    // Only the one-frame flags are cleared: activePointer_, pointerHeld_ and position_ carry over,
    // so a hold lasts across frames.
    backDown_ = pointerDown_ = pointerUp_ = false;
    keysDown_.clear();
    keysUp_.clear();
    std::vector<InputEvent> passed;
    passed.reserve(queued_.size());
    for (const InputEvent& e : queued_) {
        switch (e.kind) {
            case InputEvent::Kind::BackKey:
                backDown_ = true;
                passed.push_back(e);
                break;
            case InputEvent::Kind::KeyDown: keysDown_.push_back(e.key); break;
            case InputEvent::Kind::KeyUp: keysUp_.push_back(e.key); break;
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
                // A tap whose down and up arrive in one frame leaves pointerDown_ and pointerUp_
                // both true and pointerHeld_ false.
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
