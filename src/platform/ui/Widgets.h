#pragma once
// Widget model: data only, drawn by the render backend, hit-tested by the EventSystem.
//
//   GameObject* canvasObj = engine.CreateObject("Canvas");
//   canvasObj->AddComponent<Canvas>();                 // 720 x 1280 reference canvas, letterboxed
//   GameObject* b = canvasObj->AddChild("BtnClose");
//   b->AddComponent<RectTransform>()->sizeDelta = {120, 80};
//   b->AddComponent<Image>();                          // the graphic that takes the touch
//   b->AddComponent<Button>()->onClick.AddListener([] { ... });
//   group->blocksRaycasts = false;                     // CanvasGroup: touches pass through its widgets
//
// Positions of pointer events are screen pixels (origin bottom-left).
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/render/RenderData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

namespace Brindle::Platform {

class TouchScreenKeyboard;

// ---- pointer events ----

struct PointerEventData {
    Vector2 position;       // screen pixels
    Vector2 pressPosition;  // where the pointer went down
    Vector2 delta;          // movement since the last event
    int pointerId = 0;
    bool dragging = false;
    GameObject* pointerPress = nullptr;  // the object that took the press
};

struct PointerDownHandler { virtual ~PointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
struct PointerUpHandler { virtual ~PointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
struct PointerClickHandler { virtual ~PointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
struct BeginDragHandler { virtual ~BeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
struct DragHandler { virtual ~DragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
struct EndDragHandler { virtual ~EndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };

// ---- canvases and groups ----

class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;  // a nested canvas with its own order
    Vector2 referenceResolution{720, 1280};

    // Root canvases fit the reference canvas into the screen (letterboxed).
    float ScaleFactor() const;
    Vector2 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector3 world) const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();

protected:
    void OnAttach() override;
};

// Alpha and touch switches for a widget subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;  // false: the subtree takes no touches; they reach what lies behind
    bool ignoreParentGroups = false;
};

// ---- graphics ----

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  // null: the default material
    RectTransform* rectTransform() const { return transform().rectTransform(); }
    // Alpha including every CanvasGroup above.
    float EffectiveAlpha() const;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    float fillAmount = 1;
    bool preserveAspect = false;
};

// Text widget; rich-text tags such as <b> or <font-weight=300> stay in the text as written.
class Label : public Graphic {
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    std::string text;
    int fontSize = 28;
    std::string font;  // empty: the default font for the text's script
    Alignment alignment = Alignment::MiddleCenter;
    bool richText = true;
    // The text without rich-text tags (what a reader sees).
    std::string PlainText() const;
};

// ---- controls ----

class Selectable : public Behaviour {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;
    // Interactable itself and through every CanvasGroup above, and enabled on an active object.
    bool IsInteractable() const;
};

class Button : public Selectable, public PointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData&) override;
    void Press();  // a click as from the pointer (tests, keyboard)
};

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    ToggleGroup* group = nullptr;
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);              // notifies listeners on a change
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(PointerEventData&) override;

private:
    bool isOn_ = false;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
};

class Slider : public Selectable, public PointerDownHandler, public DragHandler {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    // A child that rides along the track: its anchors' x follows the normalized value.
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;
    float value() const { return value_; }
    void SetValue(float v);  // clamped (and rounded with wholeNumbers); notifies on a change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void OnPointerDown(PointerEventData& e) override { SetFromPointer(e); }
    void OnDrag(PointerEventData& e) override { SetFromPointer(e); }

private:
    void SetFromPointer(const PointerEventData& e);
    float Clamp(float v) const;
    void UpdateHandle();
    float value_ = 0;
};

class ScrollRect : public Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: this object's rectangle
    bool horizontal = false, vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    UIEvent<Vector2> onValueChanged;  // normalized position

    Vector2 velocity;
    Vector2 normalizedPosition() const;  // 0..1 per axis; 1 on y is the top
    void SetNormalizedPosition(Vector2 p);
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity = {}; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    Vector2 Overflow() const;  // content size beyond the viewport, per axis (>= 0)
    void Clamp();
    bool dragging_ = false;
    Vector2 lastDragWorld_;
};

class InputField : public Selectable, public PointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, Alphanumeric, Password };
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit (counted in UTF-8 code points)
    Label* textComponent = nullptr;
    Label* placeholder = nullptr;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string text);  // filtered and limited; notifies on a change
    bool isFocused() const { return focused_; }
    // Focused, the field opens the on-screen keyboard with its text and takes each change of the
    // keyboard's text as typed; the keyboard's done key, or its losing the focus, ends the edit.
    void ActivateInputField();
    void DeactivateInputField();
    void TypeText(std::string_view typed);  // keyboard input while focused
    void Backspace();
    void Submit();                          // Enter: ends the edit
    void OnPointerClick(PointerEventData&) override { ActivateInputField(); }
    void Update() override;
    void OnDisable() override { DeactivateInputField(); }

private:
    std::string Filter(std::string_view in) const;
    void Show();
    std::string text_;
    bool focused_ = false;
    std::shared_ptr<TouchScreenKeyboard> keyboard_;
    std::string keyboardTaken_;  // the keyboard's text the field last took
};

}  // namespace Brindle::Platform
