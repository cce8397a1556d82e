/*
 * Implements the widgets: canvas scaling, graphic alpha and plain text, and the controls that
 * react to pointer events and typing. Pointer positions arrive in screen pixels and pass through
 * the root canvas into a control's local space before a slider or scroll area uses them.
 * CanvasGroups above an object scale its alpha and can switch off its interaction. Controls store
 * the new value before they invoke their listeners, so a listener reads the current state. An
 * InputField also copies text from a TouchScreenKeyboard once per Update until either side ends
 * the edit.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TouchScreenKeyboard.h"

namespace Brindle::Platform {
namespace {

// Walks CanvasGroups from an object upwards, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject* o, F&& f) {
    for (; o; o = o->parent()) {
        if (auto* g = o->GetComponent<CanvasGroup>()) {
            if (!f(*g)) return;
            if (g->ignoreParentGroups) return;
        }
    }
}

// The byte at which code point `limit` starts (the size when the text has no more).
std::size_t CodePointStart(std::string_view s, std::size_t limit) {
    std::size_t at = 0;
    // Steps by whole encoded characters: in "né", 3 bytes long, limit 1 gives byte 1 and limit 2
    // gives byte 3.
    for (std::size_t n = 0; at < s.size() && n < limit; ++n) at += Base::DecodeUtf8At(s, at).length;
    return at;
}

std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < s.size(); ++n) at += Base::DecodeUtf8At(s, at).length;
    return n;
}

Vector2 ScreenToLocal(const Component& c, Vector2 screen) {
    Canvas* canvas = c.gameObject().GetComponentInParent<Canvas>();
    // With no canvas above, screen coordinates are taken as world coordinates.
    Vector2 world = canvas ? canvas->rootCanvas()->ScreenToWorld(screen) : screen;
    return c.transform().InverseTransformPoint({world.x, world.y, 0}).xy();
}

}  // namespace

// ---- Canvas ----

void Canvas::OnAttach() {
    auto* rt = transform().rectTransform();
    // Guarantees that a canvas has a rectangle, which callers may fetch right after adding the
    // canvas.
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    // Only a canvas without a parent object takes the reference size; a nested one keeps its own
    // layout.
    if (!gameObject().parent()) rt->sizeDelta = referenceResolution;
}

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    // The walk does not stop at the first canvas found, so the outermost one wins.
    return root;
}

float Canvas::ScaleFactor() const {
    const Screen& s = gameObject().engine().screen();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // The smaller ratio makes the whole reference area fit the screen. A 1000x600 screen with
    // reference 500x400 gives min(2, 1.5) = 1.5.
    return std::min(static_cast<float>(s.width()) / referenceResolution.x,
                    static_cast<float>(s.height()) / referenceResolution.y);
}

Vector2 Canvas::ScreenToWorld(Vector2 screen) const {
    const Screen& s = gameObject().engine().screen();
    float k = ScaleFactor();
    // A screen of zero width or height gives factor 0, which must not reach the division below.
    if (k <= 0) k = 1;
    // The screen's centre is the canvas's local origin. On a 1000x600 screen at factor 1.5, the
    // point (650, 300) becomes (100, 0).
    Vector2 local = (screen - Vector2{s.width() / 2.0f, s.height() / 2.0f}) / k;
    return transform().TransformPoint({local.x, local.y, 0}).xy();
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    const Screen& s = gameObject().engine().screen();
    Vector2 local = transform().InverseTransformPoint(world).xy();
    return local * ScaleFactor() + Vector2{s.width() / 2.0f, s.height() / 2.0f};
}

// ---- graphics ----

float Graphic::EffectiveAlpha() const {
    float a = color.a;
    ForEachGroup(&gameObject(), [&](const CanvasGroup& g) {
        // Alphas multiply: a colour alpha of 0.5 under groups of 0.5 and 0.8 gives 0.2.
        a *= g.alpha;
        return true;
    });
    return a;
}

// Removes anything between '<' and the next '>' without checking whether it is a known tag, so
// "a<b>c</b>" gives "ac". The noparse test comes first because its contents must survive as they
// are.
std::string Label::PlainText() const {
    if (!richText) return text;
    static constexpr std::string_view kNoParse = "<noparse>", kNoParseEnd = "</noparse>";
    const std::string_view all = text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (all.substr(i).starts_with(kNoParse)) {
            // Literal up to the closing tag (or the end).
            const std::size_t from = i + kNoParse.size();
            const std::size_t end = all.find(kNoParseEnd, from);
            out += all.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
            if (end == std::string_view::npos) break;
            // One short of the end of the tag, since the loop's ++i adds the last step.
            i = end + kNoParseEnd.size() - 1;
            continue;
        }
        if (text[i] == '<') {
            auto close = text.find('>', i);
            // A '<' with no '>' after it is ordinary text and is kept.
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// ---- controls ----

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    bool ok = true;
    ForEachGroup(&gameObject(), [&](const CanvasGroup& g) {
        if (!g.interactable) ok = false;
        // Returning ok ends the walk at the first group that is not interactable.
        return ok;
    });
    return ok;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

// Changes this toggle alone: no listener runs and the others in its group keep their state.
void Toggle::SetIsOnWithoutNotify(bool on) { isOn_ = on; }

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    // Set before the group is searched, so this toggle is already on when the listeners of the
    // others run. Each of those is switched off through SetIsOn and so notifies before this one
    // does. Their calls pass false and do not search the group again.
    isOn_ = on;
    if (on && group) {
        for (const auto& root : gameObject().engine().roots())
            for (Toggle* t : root->GetComponentsInChildren<Toggle>(true))
                if (t != this && t->group == group && t->isOn_) t->SetIsOn(false);
    }
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    // In a group that does not allow switching off, clicking the toggle that is on leaves it on.
    if (isOn_ && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

float Slider::Clamp(float v) const {
    // Ordered first because std::clamp needs low <= high, while minValue may be the larger end.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateHandle();
}

void Slider::SetValue(float v) {
    float c = Clamp(v);
    // Compares after clamping and rounding, so a drag that stays on the same whole number does not
    // notify again.
    if (c == value_) return;
    value_ = c;
    UpdateHandle();
    onValueChanged.Invoke(value_);
}

void Slider::UpdateHandle() {
    // Equal left and right anchors pin the handle at that fraction of its parent's width.
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = normalizedValue();
}

float Slider::normalizedValue() const {
    // Works for a reversed range too: from 10 to 0, the value 8 gives (8 - 10) / (0 - 10) = 0.2.
    // Equal ends would divide by zero, so they give 0.
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetFromPointer(const PointerEventData& e) {
    if (!IsInteractable()) return;
    auto* rt = transform().rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0) return;
    // The local x counts from the pivot, so the left edge is subtracted. With r.x = -100 and width
    // 200, local x 50 gives 0.75; on a range of 0 to 10 that is 7.5, or 8 with wholeNumbers.
    float t = Clamp01((ScreenToLocal(*this, e.position).x - r.x) / r.width);
    SetValue(minValue + (maxValue - minValue) * t);
}

// ---- ScrollRect ----

Vector2 ScrollRect::Overflow() const {
    if (!content) return {};
    RectTransform* view = viewport ? viewport : transform().rectTransform();
    Vector2 viewSize = view ? view->size() : Vector2{};
    Vector2 c = content->size();
    return {std::max(0.0f, c.x - viewSize.x), std::max(0.0f, c.y - viewSize.y)};
}

// Content anchored at its top-left: x runs 0 .. -overflow (left to right), y runs 0 .. overflow
// (top to bottom).
Vector2 ScrollRect::normalizedPosition() const {
    if (!content) return {0, 1};
    Vector2 o = Overflow();
    float nx = o.x > 0 ? -content->anchoredPosition.x / o.x : 0;
    // With an overflow of 200 and the content moved up by 50, this gives 1 - 50/200 = 0.75.
    // Content that fits counts as being at the top.
    float ny = o.y > 0 ? 1 - content->anchoredPosition.y / o.y : 1;
    return {Clamp01(nx), Clamp01(ny)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    if (!content) return;
    Vector2 o = Overflow();
    if (horizontal) content->anchoredPosition.x = -Clamp01(p.x) * o.x;
    if (vertical) content->anchoredPosition.y = (1 - Clamp01(p.y)) * o.y;
    // Notifies even when the position did not change; an axis that is switched off is left where
    // it was.
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Clamp() {
    if (!content) return;
    Vector2 o = Overflow();
    Vector2& a = content->anchoredPosition;
    // Tested before the clamping below, which would hide that the edge was passed. Only the axis
    // that hit its edge loses its speed.
    if (a.x > 0 || a.x < -o.x) velocity.x = 0;
    if (a.y < 0 || a.y > o.y) velocity.y = 0;
    a.x = std::clamp(a.x, -o.x, 0.0f);
    a.y = std::clamp(a.y, 0.0f, o.y);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    dragging_ = true;
    velocity = {};
    // Despite its name, this holds a point in this object's local space, the same space OnDrag
    // measures in.
    lastDragWorld_ = ScreenToLocal(*this, e.position);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vector2 local = ScreenToLocal(*this, e.position);
    Vector2 delta = local - lastDragWorld_;
    lastDragWorld_ = local;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    content->anchoredPosition += delta;
    Clamp();
    float dt = clock().unscaledDeltaTime();
    // Local units per second of unscaled time, which LateUpdate carries on with after release. A
    // zero-length frame keeps the earlier value.
    if (dt > 0) velocity = delta / dt;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    if (dragging_ || !content || !inertia) return;
    // Below one unit per second the glide ends, which also ends the notifications sent each frame.
    if (velocity.magnitude() < 1) {
        velocity = {};
        return;
    }
    float dt = clock().unscaledDeltaTime();
    content->anchoredPosition += velocity * dt;
    // Raising the rate to dt makes the decay independent of the frame rate: a rate of 0.25 halves
    // the speed over 0.5 seconds, in one frame or in several.
    velocity = velocity * std::pow(decelerationRate, dt);
    Clamp();
    onValueChanged.Invoke(normalizedPosition());
}

// ---- InputField ----

std::string InputField::Filter(std::string_view in) const {
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Unsigned, because std::isdigit and std::isalnum must not be given a negative char.
        unsigned char c = static_cast<unsigned char>(in[i]);
        if (c < 0x20 || c == 0x7f) continue;  // single line: no newlines or controls
        switch (contentType) {
            case ContentType::IntegerNumber:
                // A minus is accepted only as the very first character, with text_ empty as well;
                // SetText arranges that while it filters.
                if (std::isdigit(c) || (c == '-' && out.empty() && text_.empty())) out += static_cast<char>(c);
                break;
            case ContentType::Alphanumeric:
                if (std::isalnum(c)) out += static_cast<char>(c);
                break;
            default: out += static_cast<char>(c);
        }
    }
    return out;
}

void InputField::Show() {
    if (textComponent)
        textComponent->text = contentType == ContentType::Password ? std::string(CodePoints(text_), '*') : text_;
    if (placeholder) placeholder->gameObject().SetActive(text_.empty());
}

void InputField::SetText(std::string text) {
    std::string saved;
    // Filter looks at text_, so it is emptied while a full replacement is filtered. Otherwise "-5"
    // over an existing "12" would lose its minus. The old text is swapped back for the comparison
    // below.
    saved.swap(text_);
    std::string filtered = Filter(text);
    text_.swap(saved);
    // The limit applies after filtering, so dropped characters do not count: an integer field with
    // limit 3 turns "1a2b34" into "123".
    if (characterLimit > 0) filtered.resize(CodePointStart(filtered, static_cast<std::size_t>(characterLimit)));
    if (filtered == text_) return;
    text_ = std::move(filtered);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::TypeText(std::string_view typed) {
    if (!focused_ || !IsInteractable()) return;
    SetText(text_ + std::string(typed));
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // Keeps all but the last code point; the check above ensures there is at least one.
    text_.resize(CodePointStart(text_, CodePoints(text_) - 1));
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    focused_ = IsInteractable();
    // A keyboard that is still active is kept, not opened a second time.
    if (!focused_ || (keyboard_ && keyboard_->active())) return;
    keyboard_ = TouchScreenKeyboard::Open(text_, TouchScreenKeyboard::Type::Default, false, false,
                                          contentType == ContentType::Password, false, "", characterLimit);
    // Remembers the keyboard's own text, which its filter and limit may have made different from
    // text_.
    keyboardTaken_ = keyboard_->text();
}

void InputField::Update() {
    if (!focused_ || !keyboard_) return;
    // Compared with what was last taken, not with text_: the field may have filtered characters
    // out, and the same text would otherwise be applied every frame.
    if (keyboard_->text() != keyboardTaken_) {
        keyboardTaken_ = keyboard_->text();
        SetText(keyboardTaken_);
    }
    // Checked after the text is taken, so what was typed just before closing still arrives.
    if (!keyboard_->active()) DeactivateInputField();  // done, cancelled or the focus went elsewhere
}

void InputField::DeactivateInputField() {
    // Closes a keyboard that is still open, so its bar does not outlive the edit.
    if (std::shared_ptr<TouchScreenKeyboard> keyboard = std::move(keyboard_)) {
        keyboard_.reset();
        if (keyboard->active()) keyboard->Submit();
    }
    if (!focused_) return;
    // Cleared before the event, so a listener that calls this again returns above and onEndEdit
    // fires once per edit.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Submit() { DeactivateInputField(); }

}  // namespace Brindle::Platform
