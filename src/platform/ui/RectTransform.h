#pragma once
// Layout rectangle of a widget, relative to its parent's rectangle (anchors, pivot, size).
//
//   auto* rt = obj->AddComponent<RectTransform>();
//   rt->SetStretch();                     // anchors 0,0..1,1 and no size difference: fills the parent
//   rt->anchoredPosition = {0, 40};       // pivot offset from the anchor reference point
//   rt->sizeDelta = {200, 80};            // size beyond the anchors' span
//
// The object's Transform reads its local position from here (z stays the Transform's), so tweens
// that move transform().localPosition move the widget too; its scale applies as usual.
#include <array>

#include "platform/engine/GameObject.h"

namespace Brindle::Platform {

class RectTransform : public Component {
public:
    ~RectTransform() override;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    void SetStretch() { anchorMin = {0, 0}; anchorMax = {1, 1}; sizeDelta = {0, 0}; }
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }

    Vector2 size() const;          // width and height in local units
    Rect rect() const;             // in own local space (origin at the pivot)
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Whether a world-space point (z ignored) lies inside the rectangle.
    bool ContainsWorldPoint(Vector2 world) const;

    // Where the pivot sits in the parent's local space.
    Vector2 LocalPivotPosition() const;
    void SetLocalPivotPosition(Vector2 p);

protected:
    void OnAttach() override;

private:
    Rect ParentRect() const;
};

}  // namespace Brindle::Platform
