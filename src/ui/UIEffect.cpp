/*
 * Holds small UI helpers: an effect restarter, a click area that forwards presses and releases to
 * UiLinks, and a colour gradient. The gradient keeps its own four-corner mesh, which LateUpdate
 * rebuilds through Rebuild and ModifyMesh when the colour, the rectangle or the dirty flag calls
 * for it.
 */
#include "ui/UIEffect.h"

#include <cmath>

#include "ui/UiLinks.h"

namespace Brindle {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;

void UIEffect::StartEffect() {
    // An object that is already active must be switched off first, or SetActive(true) would change
    // nothing and the effect would not restart.
    if (gameObject().activeSelf()) gameObject().SetActive(false);
    gameObject().SetActive(true);
}

void UIEmptyClicker::OnPointerDown(Platform::PointerEventData&) {
    UiLinks::touchDownMyTurn();
}

void UIEmptyClicker::OnPointerUp(Platform::PointerEventData&) {
    UiLinks::touchUpMyTurn();
}

// Only marks the mesh; the rebuild waits for the next LateUpdate, so several changes in one frame
// cost one rebuild.
void UIGradient::UpdateColor() {
    if (gameObject().GetComponent<Platform::Graphic>()) dirty_ = true;
}

namespace {
// Vertex colours are stored as 8-bit channels.
float Channel(float v) { return std::round(Platform::Clamp01(v) * 255.0f) / 255.0f; }
}  // namespace

void UIGradient::ModifyMesh(std::vector<UIVertex>& vertices, Rect rect) const {
    if (!enabled()) return;
    const float angle = isVertical ? 0.0f : -90.0f;
    const float radians = angle * 3.14159265f / 180.0f;
    Vector2 d{std::cos(radians), std::sin(radians)};
    if (!m_ignoreRatio && rect.width != 0) {
        Vector2 r{d.x * rect.height / rect.width, d.y};
        const float length = r.magnitude();
        // Length 0, as for a vertical gradient in a rectangle of height 0, keeps the unscaled
        // direction and avoids dividing by zero.
        if (length > 0) d = r / length;
    }
    for (auto& v : vertices) {
        const float u = rect.width != 0 ? (v.position.x - rect.x) / rect.width : 0.5f;
        const float w = rect.height != 0 ? (v.position.y - rect.y) / rect.height : 0.5f;
        // For a vertical gradient t is 0 at the bottom (m_color2) and 1 at the top (m_color1); for
        // a horizontal one m_color1 is on the left.
        const float t = Platform::Clamp01(0.5f + d.x * (w - 0.5f) + d.y * (u - 0.5f));
        const Color g = Color::Lerp(m_color2, m_color1, t);
        v.color = {Channel(v.color.r * g.r), Channel(v.color.g * g.g), Channel(v.color.b * g.b),
                   Channel(v.color.a * g.a)};
    }
}

void UIGradient::Rebuild(Platform::Graphic& graphic) {
    Rect rect{};
    if (auto* rt = graphic.rectTransform()) rect = rt->rect();
    // Starts again from the graphic's own colour, since ModifyMesh multiplies and would otherwise
    // darken the mesh with each rebuild.
    mesh_ = {{{rect.x, rect.y}, graphic.color},
             {{rect.x, rect.y + rect.height}, graphic.color},
             {{rect.x + rect.width, rect.y + rect.height}, graphic.color},
             {{rect.x + rect.width, rect.y}, graphic.color}};
    ModifyMesh(mesh_, rect);
    builtColor_ = graphic.color;
    builtRect_ = rect;
    dirty_ = false;
}

void UIGradient::LateUpdate() {
    auto* graphic = gameObject().GetComponent<Platform::Graphic>();
    if (!graphic) return;
    Rect rect{};
    if (auto* rt = graphic->rectTransform()) rect = rt->rect();
    if (dirty_ || graphic->color != builtColor_ || rect != builtRect_) Rebuild(*graphic);
}

}  // namespace Brindle
