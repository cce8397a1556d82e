#pragma once
// Input state of the current frame. Events are queued (by the desktop backend or a test) and taken
// at the start of the next frame, before any fixed step or Update.
//
//   engine.input().QueuePointerDown({360, 640});   // screen pixels, origin bottom-left
//   engine.input().QueueBackKey();                 // Escape on the desktop
//   ... in an Update: if (Input::Get().GetBackKeyDown()) ...
//   engine.input().QueueKey('o', false);           // a letter key released (developer keys)
//   ... if (Input::Get().GetKeyUp('o')) ...
//
// Multi-touch is off: only the first pointer that goes down is followed until it goes up.
#include <vector>

#include "platform/engine/Math.h"

namespace Brindle::Platform {

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, BackKey, KeyDown, KeyUp };
    Kind kind = Kind::PointerDown;
    Vector2 position;
    int pointerId = 0;
    char key = 0;  // KeyDown, KeyUp: the letter, lower case
};

class Input {
public:
    static Input& Get();  // the input of the running engine

    void QueuePointerDown(Vector2 screenPosition, int pointerId = 0) {
        queued_.push_back({InputEvent::Kind::PointerDown, screenPosition, pointerId});
    }
    void QueuePointerMove(Vector2 screenPosition, int pointerId = 0) {
        queued_.push_back({InputEvent::Kind::PointerMove, screenPosition, pointerId});
    }
    void QueuePointerUp(Vector2 screenPosition, int pointerId = 0) {
        queued_.push_back({InputEvent::Kind::PointerUp, screenPosition, pointerId});
    }
    void QueueBackKey() { queued_.push_back({InputEvent::Kind::BackKey, {}, 0}); }
    // A letter key of a hardware keyboard went down or up ('a' to 'z'; others are ignored).
    void QueueKey(char letter, bool down);

    bool GetBackKeyDown() const { return backDown_; }
    bool GetPointerDown() const { return pointerDown_; }  // went down this frame
    bool GetPointer() const { return pointerHeld_; }      // is held
    bool GetPointerUp() const { return pointerUp_; }      // went up this frame
    Vector2 pointerPosition() const { return position_; }
    bool GetKeyDown(char letter) const { return HasKey(keysDown_, letter); }  // went down this frame
    bool GetKeyUp(char letter) const { return HasKey(keysUp_, letter); }      // went up this frame
    int touchCount() const { return pointerHeld_ ? 1 : 0; }
    bool multiTouchEnabled() const { return false; }
    void SetMultiTouchEnabled(bool) {}  // the client always runs with multi-touch off

    // Frame loop: takes the queued events; returns those that pass the single-pointer filter.
    std::vector<InputEvent> BeginFrame();

private:
    static bool HasKey(const std::vector<char>& keys, char letter);
    std::vector<InputEvent> queued_;
    std::vector<char> keysDown_, keysUp_;
    bool backDown_ = false, pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    int activePointer_ = -1;
    Vector2 position_;
};

// The screen the client draws on.
class Screen {
public:
    static Screen& Get();
    int width() const { return width_; }
    int height() const { return height_; }
    void SetSize(int width, int height) { width_ = width; height_ = height; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool neverSleep() const { return neverSleep_; }
    void SetNeverSleep(bool value) { neverSleep_ = value; }

private:
    int width_ = 720, height_ = 1280;
    int targetFrameRate_ = 60;
    bool neverSleep_ = true;
};

}  // namespace Brindle::Platform
