/*
 * Computes a widget's rectangle from its parent's rectangle, its anchors, pivot and size
 * difference. Nothing is cached: size() asks the parent for its rect(), which asks its own parent
 * in turn, so a change higher up shows at the next call.
 */
#include "platform/ui/RectTransform.h"

namespace Brindle::Platform {

RectTransform::~RectTransform() {
    // Clears the link only if it still points here, so another rectangle registered since then is
    // kept.
    if (transform().rect_ == this) transform().rect_ = nullptr;
}

void RectTransform::OnAttach() { transform().rect_ = this; }

// Without a parent rectangle this is all zeros, so the anchors add nothing and sizeDelta alone
// gives the size.
Rect RectTransform::ParentRect() const {
    GameObject* parent = gameObject().parent();
    if (!parent) return {};
    if (auto* prt = parent->transform().rectTransform()) return prt->rect();
    return {};
}

Vector2 RectTransform::size() const {
    Rect p = ParentRect();
    // In a parent 800 wide, anchors 0 to 1 with sizeDelta -40 give 760; equal anchors with
    // sizeDelta 100 give 100.
    return {p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x, p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::LocalPivotPosition() const {
    Rect p = ParentRect();
    // The anchor reference point: the anchors' span in the parent, weighted by our pivot.
    float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return Vector2{p.x + p.width * ax, p.y + p.height * ay} + anchoredPosition;
}

void RectTransform::SetLocalPivotPosition(Vector2 pos) {
    // anchoredPosition is a plain addend of the pivot position, so adding the difference lands
    // exactly on pos.
    anchoredPosition = anchoredPosition + (pos - LocalPivotPosition());
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    Vector3 s = transform().lossyScale();
    if (s.x == 0 || s.y == 0) return false;  // collapsed (a popup at scale 0 while it opens)
    // Uses the object's own z so that depth does not shift the converted point.
    Vector3 local = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
    return rect().Contains(local.xy());
}

}  // namespace Brindle::Platform
