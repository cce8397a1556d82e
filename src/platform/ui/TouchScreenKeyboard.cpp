/*
 * Holds the text being typed, its status and the bar that displays it. Open retires the visible
 * keyboard, fills in the settings, feeds the initial text through TypeText and builds the bar if
 * an engine is running. Edits change text_ and then call Show to refresh the label. Submit, Cancel
 * and LoseFocus all end in Close, after which edits are ignored but the text and status stay
 * readable.
 */
#include "platform/ui/TouchScreenKeyboard.h"

#include "base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace Brindle::Platform {

namespace {

// A weak reference, so the caller of Open owns the keyboard; once the last owner lets go, it is
// destroyed and its bar with it.
std::weak_ptr<TouchScreenKeyboard>& VisibleKeyboard() {
    static std::weak_ptr<TouchScreenKeyboard> visible;
    return visible;
}

std::u32string::size_type CodePoints(std::string_view text) { return Base::DecodeUtf8(text).size(); }

}  // namespace

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text, Type type, bool /*autocorrection*/,
                                                               bool multiline, bool secure, bool /*alert*/,
                                                               std::string textPlaceholder, int characterLimit) {
    if (auto previous = Visible()) previous->LoseFocus();
    std::shared_ptr<TouchScreenKeyboard> keyboard(new TouchScreenKeyboard());
    keyboard->type_ = type;
    keyboard->multiline_ = multiline;
    keyboard->secure_ = secure;
    keyboard->characterLimit_ = characterLimit > 0 ? characterLimit : 0;
    keyboard->placeholder_ = std::move(textPlaceholder);
    // Goes through the same filter and limit as typing, so multiline_ and characterLimit_ must be
    // set before this.
    keyboard->TypeText(text);
    VisibleKeyboard() = keyboard;

    // Without an engine the keyboard still takes text and changes status; Show finds no label and
    // returns.
    if (Engine* engine = Engine::Current()) {
        GameObject* bar = engine->CreateObject("TouchScreenKeyboard");
        engine->DontDestroyOnLoad(bar);
        auto* canvas = bar->AddComponent<Canvas>();
        canvas->sortingOrder = kSortingOrder;
        canvas->overrideSorting = true;
        // Relies on Canvas::OnAttach having added the RectTransform.
        bar->GetComponent<RectTransform>()->sizeDelta = canvas->referenceResolution;
        GameObject* panel = bar->AddChild("Bar");
        auto* rt = panel->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 0};
        rt->pivot = {0.5f, 0};
        rt->sizeDelta = {0, 120};
        auto* back = panel->AddComponent<Image>();
        back->color = {0.05f, 0.05f, 0.08f, 0.92f};
        back->raycastTarget = false;  // a touch on the bar reaches what is under it
        GameObject* field = panel->AddChild("Text");
        auto* frt = field->AddComponent<RectTransform>();
        frt->SetStretch();
        // Negative differences inset the stretched field: 20 units at the left and right, 10 at
        // the top and bottom.
        frt->sizeDelta = {-40, -20};
        auto* label = field->AddComponent<Label>();
        label->richText = false;  // what is typed is shown as typed
        label->alignment = Label::Alignment::MiddleLeft;
        label->raycastTarget = false;
        keyboard->bar_ = bar;
        keyboard->label_ = label;
    }
    // The Show inside TypeText ran before there was a label, so the initial text or placeholder is
    // drawn here.
    keyboard->Show();
    return keyboard;
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Visible() {
    auto keyboard = VisibleKeyboard().lock();
    return keyboard && keyboard->active() ? keyboard : nullptr;
}

TouchScreenKeyboard::~TouchScreenKeyboard() {
    if (GameObject* bar = bar_.get()) Destroy(bar);
}

void TouchScreenKeyboard::TypeText(std::string_view typed) {
    if (!active()) return;
    std::string accepted;
    for (char c : typed) {
        const auto u = static_cast<unsigned char>(c);
        // The unsigned value matters: bytes of multi-byte UTF-8 characters are 0x80 or more and
        // must not be taken for controls.
        if (c == '\n' ? !multiline_ : (u < 0x20 || u == 0x7f)) continue;
        accepted += c;
    }
    std::string next = text_ + accepted;
    // Cuts the joined text, keeping its start: with limit 5, "abc" plus "defg" becomes "abcde".
    // Cutting by code point never splits a character's bytes.
    if (characterLimit_ > 0 && CodePoints(next) > static_cast<std::size_t>(characterLimit_)) {
        const std::u32string points = Base::DecodeUtf8(next);
        next = Base::EncodeUtf8(std::u32string_view(points).substr(0, static_cast<std::size_t>(characterLimit_)));
    }
    text_ = std::move(next);
    Show();
}

void TouchScreenKeyboard::Backspace() {
    if (!active() || text_.empty()) return;
    std::u32string points = Base::DecodeUtf8(text_);
    // Removes one whole code point, which may be several bytes of text_.
    points.pop_back();
    text_ = Base::EncodeUtf8(points);
    Show();
}

void TouchScreenKeyboard::Submit() { Close(Status::Done); }
void TouchScreenKeyboard::Cancel() { Close(Status::Canceled); }
void TouchScreenKeyboard::LoseFocus() { Close(Status::LostFocus); }

void TouchScreenKeyboard::Close(Status status) {
    // The first closing call wins; a Cancel after a Submit leaves the status at Done.
    if (!active()) return;
    status_ = status;
    if (GameObject* bar = bar_.get()) Destroy(bar);
}

void TouchScreenKeyboard::Show() {
    Label* label = label_.get();
    if (!label) return;
    if (text_.empty() && !placeholder_.empty()) {
        label->text = placeholder_;
        label->color = {0.6f, 0.6f, 0.65f, 1};
        return;
    }
    label->color = Color::white();
    // One star per code point, not per byte, so the mask has the length the user typed.
    label->text = secure_ ? std::string(CodePoints(text_), '*') : text_;
    label->text += '|';  // the caret
}

}  // namespace Brindle::Platform
