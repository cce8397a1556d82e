#pragma once
// The device's on-screen keyboard. A screen opens it and then watches its status once a frame:
//
//   keyboard = TouchScreenKeyboard::Open("", TouchScreenKeyboard::Type::Social, false, true, false, false, "", 300);
//   ... each frame: if (keyboard->status() == TouchScreenKeyboard::Status::Done) Send(keyboard->text());
//
// One keyboard is open at a time: a second Open takes the focus from the first. While it is
// visible it shows a text bar over the bottom of the screen (its own canvas, drawn by every
// backend). Typing reaches it from the desktop window (text, Backspace, Return = done, Shift+Return
// = a line break when multi-line, Escape = cancel) or from a test through the same calls.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"

namespace Brindle::Platform {

class Label;

class TouchScreenKeyboard {
public:
    enum class Type { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress,
                      Social, Search };
    enum class Status { Visible, Done, Canceled, LostFocus };

    static constexpr int kSortingOrder = 500;  // over every screen and popup

    // characterLimit counts code points; 0: none.
    static std::shared_ptr<TouchScreenKeyboard> Open(std::string text, Type type, bool autocorrection, bool multiline,
                                                     bool secure, bool alert, std::string textPlaceholder,
                                                     int characterLimit);
    // The visible keyboard, or null.
    static std::shared_ptr<TouchScreenKeyboard> Visible();

    ~TouchScreenKeyboard();
    TouchScreenKeyboard(const TouchScreenKeyboard&) = delete;
    TouchScreenKeyboard& operator=(const TouchScreenKeyboard&) = delete;

    const std::string& text() const { return text_; }
    Status status() const { return status_; }
    bool active() const { return status_ == Status::Visible; }
    Type type() const { return type_; }
    bool multiline() const { return multiline_; }
    int characterLimit() const { return characterLimit_; }

    // ---- typing, while visible ----
    void TypeText(std::string_view typed);  // controls dropped; a line break only when multi-line
    void Backspace();
    void Submit();  // the keyboard's done key
    void Cancel();
    void LoseFocus();  // a tap beside it, the application in the background

private:
    TouchScreenKeyboard() = default;
    void Close(Status status);
    void Show();

    std::string text_, placeholder_;
    Status status_ = Status::Visible;
    Type type_ = Type::Default;
    bool multiline_ = false;
    bool secure_ = false;
    int characterLimit_ = 0;
    Ref<GameObject> bar_;
    Ref<Label> label_;
};

}  // namespace Brindle::Platform
