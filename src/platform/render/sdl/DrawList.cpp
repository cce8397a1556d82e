/*
 * Flattens the object tree into one sorted list of things to draw. CollectDrawItems starts a
 * Walker at each root; Visit passes the canvas, its order and the clip down by value, so what an
 * object sets reaches its own components and its descendants but not its siblings. Each recognised
 * component becomes an item numbered in visiting order, and that number settles ties in the final
 * sort. Items hold plain pointers to components, canvases and clips, so the list must not outlive
 * the objects it was collected from.
 */
#include "platform/render/sdl/DrawList.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/RenderData.h"
#include "platform/ui/Widgets.h"

namespace Brindle::Platform::Sdl {
namespace {

struct Walker {
    const DrawListOptions& options;
    std::vector<DrawItem>& out;
    std::size_t sequence = 0;

    // The index is the position in the back-to-front list. With layers {"Back", "Default"}, an
    // unknown name gives 1; if "Default" is missing too, the result is 0.
    int LayerIndex(const std::string& name) const {
        const auto& layers = options.sortingLayers;
        auto it = std::find(layers.begin(), layers.end(), name);
        if (it == layers.end()) it = std::find(layers.begin(), layers.end(), "Default");
        return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
    }

    void Add(DrawItem item, const RenderClip* clip) {
        item.sequence = sequence++;
        item.clip = clip;
        out.push_back(std::move(item));
    }

    // rootCanvas/canvasOrder: the widget context inherited from above (null: world space).
    void Visit(const GameObject& object, const Canvas* rootCanvas, int canvasOrder, const RenderClip* clip) {
        // Returning here leaves out the whole subtree, whereas a disabled component below is
        // skipped alone and the children are still visited.
        if (!object.activeInHierarchy() || object.isDestroyed()) return;
        // A nested clip replaces the inherited one rather than being intersected with it; a
        // disabled clip leaves the inherited one in force.
        if (const auto* own = object.GetComponent<RenderClip>(); own && own->enabled()) clip = own;
        if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
            // The outermost enabled canvas becomes the root and sets the order. A nested one never
            // becomes the item's canvas and changes the order only when it overrides sorting.
            if (!rootCanvas) {
                rootCanvas = canvas;
                canvasOrder = canvas->sortingOrder;
            } else if (canvas->overrideSorting) {
                canvasOrder = canvas->sortingOrder;
            }
        }
        for (const auto& c : object.components()) {
            const Component* component = c.get();
            if (component->isDestroyed() || !component->enabled()) continue;
            if (const auto* r = dynamic_cast<const Renderer*>(component)) {
                DrawItem item;
                item.component = r;
                item.canvas = rootCanvas;
                item.layer = LayerIndex(r->sortingLayer);
                item.order = rootCanvas ? canvasOrder : r->sortingOrder;
                // Under a canvas z is ignored: equal depths let items of the same layer and order
                // fall back to tree order.
                item.depth = rootCanvas ? 0 : object.transform().position().z;
                // A Renderer of another kind adds no item, and since this branch has taken it, the
                // look resolvers are not asked about it.
                if (dynamic_cast<const SpriteRenderer*>(r)) item.kind = DrawItem::Kind::Sprite;
                else if (dynamic_cast<const LineRenderer*>(r)) item.kind = DrawItem::Kind::Line;
                else if (dynamic_cast<const TextRenderer*>(r)) item.kind = DrawItem::Kind::Text;
                else continue;
                Add(std::move(item), clip);
            } else if (const auto* g = dynamic_cast<const Graphic*>(component)) {
                DrawItem item;
                item.component = g;
                item.canvas = rootCanvas;
                // Widgets have no sorting layer of their own here, so they share "Default" with
                // world renderers and are placed among them by order.
                item.layer = LayerIndex("Default");
                item.order = canvasOrder;
                if (dynamic_cast<const Label*>(g)) item.kind = DrawItem::Kind::Label;
                else if (dynamic_cast<const Image*>(g)) item.kind = DrawItem::Kind::Image;
                else continue;
                Add(std::move(item), clip);
            } else if (dynamic_cast<const MobileBlur*>(component)) {
                DrawItem item;
                // The blur is sorted like any other item, so its place in the list decides what
                // counts as drawn before it.
                item.kind = DrawItem::Kind::Blur;
                item.component = component;
                item.canvas = rootCanvas;
                item.layer = LayerIndex("Default");
                item.order = rootCanvas ? canvasOrder : 0;
                Add(std::move(item), clip);
            } else {
                // Resolvers are asked in the order they were added and the first to return a look
                // wins, so a component yields at most one look.
                for (const auto& resolve : options.resolvers) {
                    auto look = resolve(*component);
                    if (!look) continue;
                    DrawItem item;
                    item.kind = DrawItem::Kind::Look;
                    item.component = component;
                    item.canvas = rootCanvas;
                    item.layer = LayerIndex("Default");
                    // The look's own sortingOrder counts only in world space; under a canvas the
                    // canvas order replaces it.
                    item.order = rootCanvas ? canvasOrder : look->sortingOrder;
                    item.depth = rootCanvas ? 0 : object.transform().position().z;
                    item.look = std::move(*look);
                    Add(std::move(item), clip);
                    break;
                }
            }
        }
        // Children come after their parent's components, so they get higher sequence numbers and
        // on a tie are drawn over the parent.
        for (const auto& child : object.children()) Visit(*child, rootCanvas, canvasOrder, clip);
    }
};

}  // namespace

std::vector<DrawItem> CollectDrawItems(const Engine& engine, const DrawListOptions& options) {
    std::vector<DrawItem> items;
    Walker walker{options, items};
    for (const auto& root : engine.roots()) walker.Visit(*root, nullptr, 0, nullptr);
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // Farther items are drawn first: with equal layer and order, z 3 comes before z 0 and is
        // covered by it.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    return items;
}

}  // namespace Brindle::Platform::Sdl
