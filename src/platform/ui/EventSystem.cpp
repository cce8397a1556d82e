/*
 * Turns a frame's input events into handler calls on the widget tree. Process handles the events
 * in order and keeps one press in shared state: a down event hit-tests through Raycast and stores
 * the press, click and drag targets, moves read the drag target, and an up event finishes the
 * press and clears all three. Raycast returns the object of the topmost graphic under the point,
 * and FindHandler then climbs from that object to a component that implements the wanted handler.
 * Moves and releases do nothing unless a down event came first.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace Brindle::Platform {
namespace {

// Climbs from the object to the root and lets the nearest deciding group settle it. A group's own
// blocksRaycasts is tested before ignoreParentGroups, so a group that ignores its parents still
// counts itself. With no group on the way up nothing is blocked.
bool BlockedByGroup(const GameObject* o) {
    for (; o; o = o->parent()) {
        if (auto* g = o->GetComponent<CanvasGroup>()) {
            if (!g->blocksRaycasts) return true;
            if (g->ignoreParentGroups) return false;
        }
    }
    return false;
}

// Graphics of a canvas in drawing order; nested canvases with their own order are separate.
void CollectGraphics(GameObject& o, std::vector<Graphic*>& out, std::vector<Canvas*>& nested, bool top) {
    // An inactive object hides its whole subtree, since the recursion stops here.
    if (!o.activeInHierarchy()) return;
    // The canvas being collected passes top as true. Without that flag a canvas with
    // overrideSorting would stop at its own object and gather nothing.
    if (!top)
        if (auto* c = o.GetComponent<Canvas>(); c && c->overrideSorting) {
            nested.push_back(c);
            return;
        }
    for (const auto& comp : o.components())
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->enabled() && !g->isDestroyed()) out.push_back(g);
    // An object's own graphics go in before its children's, so a later entry lies over an earlier
    // one and Raycast can read the list backwards.
    for (std::size_t i = 0; i < o.children().size(); ++i) CollectGraphics(*o.children()[i], out, nested, false);
}

// Tries the object itself first, then each parent. Handlers are found by dynamic_cast, so a
// component qualifies by implementing the interface H. On a null start or no match it returns null
// and leaves *where untouched, which is why callers set it to null beforehand.
template <class H>
H* FindHandler(GameObject* o, GameObject** where = nullptr) {
    for (; o; o = o->parent()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& comp : o->components()) {
            if (comp->isDestroyed()) continue;
            // Only a Behaviour can be switched off; other components go straight to the handler
            // test.
            if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && !b->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(comp.get())) {
                if (where) *where = o;
                return h;
            }
        }
    }
    return nullptr;
}

}  // namespace

GameObject* EventSystem::Raycast(Engine& engine, Vector2 screen) const {
    // Canvases, the topmost first: higher order, then later in the hierarchy.
    std::vector<Canvas*> canvases;
    for (const auto& root : engine.roots())
        for (Canvas* c : root->GetComponentsInChildren<Canvas>())
            if (c->isRootCanvas() || c->overrideSorting) canvases.push_back(c);
    // Sorted ascending but walked from the back, so equal orders favour the later canvas. Canvases
    // A, B, C with orders 0, 5, 0 sort to A, C, B and are visited as B, C, A.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        // The conversion goes through the root canvas, so a nested canvas uses the root's scale
        // and not its own referenceResolution.
        Vector2 world = canvas->rootCanvas()->ScreenToWorld(screen);
        std::vector<Graphic*> graphics;
        std::vector<Canvas*> nested;
        CollectGraphics(canvas->gameObject(), graphics, nested, true);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->raycastTarget) continue;
            RectTransform* rt = graphic->rectTransform();
            if (!rt || !rt->ContainsWorldPoint(world)) continue;
            // A blocked graphic is passed over and does not end the search, so what lies beneath
            // it can still take the touch.
            if (BlockedByGroup(&graphic->gameObject())) continue;
            return &graphic->gameObject();
        }
    }
    return nullptr;
}

void EventSystem::Process(Engine& engine, const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::PointerDown: {
                // Starting from a blank record drops the dragging flag and positions of the
                // previous press.
                press_ = {};
                press_.position = press_.pressPosition = e.position;
                press_.pointerId = e.pointerId;
                pressed_ = true;
                GameObject* hit = Raycast(engine, e.position);
                GameObject* where = nullptr;
                if (auto* h = FindHandler<PointerDownHandler>(hit, &where)) {
                    // Set before the call so that OnPointerDown already sees which object took the
                    // press.
                    press_.pointerPress = where;
                    pressTarget_ = where;
                    h->OnPointerDown(press_);
                } else {
                    pressTarget_ = nullptr;
                }
                GameObject* clickWhere = nullptr;
                clickTarget_ = FindHandler<PointerClickHandler>(hit, &clickWhere) ? clickWhere : nullptr;
                GameObject* dragWhere = nullptr;
                // The drag target needs a DragHandler; an object with only a BeginDragHandler does
                // not start a drag.
                dragTarget_ = FindHandler<DragHandler>(hit, &dragWhere) ? dragWhere : nullptr;
                if (!press_.pointerPress) press_.pointerPress = clickWhere;
                break;
            }
            case InputEvent::Kind::PointerMove: {
                if (!pressed_) break;
                // The delta is taken from the last position, so it must be computed before that
                // position is overwritten.
                press_.delta = e.position - press_.position;
                press_.position = e.position;
                GameObject* drag = dragTarget_.get();
                if (!drag) break;
                // Measured from where the press began, not from the last move. With a threshold of
                // 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and becomes a
                // drag.
                if (!press_.dragging && (e.position - press_.pressPosition).magnitude() >= dragThreshold) {
                    press_.dragging = true;
                    clickTarget_ = nullptr;  // a drag is not a click
                    if (auto* h = FindHandler<BeginDragHandler>(drag)) h->OnBeginDrag(press_);
                }
                // The move that crosses the threshold sends both OnBeginDrag and OnDrag.
                if (press_.dragging)
                    if (auto* h = FindHandler<DragHandler>(drag)) h->OnDrag(press_);
                break;
            }
            case InputEvent::Kind::PointerUp: {
                if (!pressed_) break;
                pressed_ = false;
                press_.delta = e.position - press_.position;
                press_.position = e.position;
                // The release goes to whoever took the press, wherever the pointer is now, and
                // comes before any end of drag or click.
                if (GameObject* p = pressTarget_.get())
                    if (auto* h = FindHandler<PointerUpHandler>(p)) h->OnPointerUp(press_);
                if (press_.dragging) {
                    if (GameObject* d = dragTarget_.get())
                        if (auto* h = FindHandler<EndDragHandler>(d)) h->OnEndDrag(press_);
                } else if (GameObject* c = clickTarget_.get()) {
                    // A click needs the release over the object that took the press.
                    GameObject* releaseWhere = nullptr;
                    // Compares the objects that hold the handlers, not the graphics hit, so
                    // pressing a button's label and releasing on its background still counts.
                    FindHandler<PointerClickHandler>(Raycast(engine, e.position), &releaseWhere);
                    if (releaseWhere == c)
                        if (auto* h = FindHandler<PointerClickHandler>(c)) h->OnPointerClick(press_);
                }
                pressTarget_ = clickTarget_ = dragTarget_ = nullptr;
                break;
            }
            case InputEvent::Kind::BackKey: break;  // read through Input::GetBackKeyDown
            case InputEvent::Kind::KeyDown:
            case InputEvent::Kind::KeyUp: break;  // read through Input::GetKeyDown and GetKeyUp
        }
    }
}

}  // namespace Brindle::Platform
