#pragma once
// What one frame draws, in order: the renderers and widgets of the active objects, sorted by
// sorting layer, then order (a world renderer's sortingOrder, a widget's canvas order), then depth
// (farther z first), then creation (the tree's order: parents before children, earlier siblings first).
// Each item carries the nearest enabled RenderClip on its object or above it.
//
// Components from layers above the engine (a skeleton look, say) are drawn through look resolvers:
// a resolver that recognises the component returns the generated picture to draw at its object.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace Brindle::Platform {
class Engine;
class Canvas;
class RenderClip;
}  // namespace Brindle::Platform

namespace Brindle::Platform::Sdl {

// A generated picture for a component the engine layer does not know.
struct GeneratedLook {
    std::string imageId;            // named by the window's painters as sprite ids are
    int variant = -1;               // passed to the painters (a block's colour, say); -1: the id's own
    Vector2 size{1, 1};             // world units (canvas units under a canvas)
    Color color = Color::white();   // tint
    float saturation = 1;
    int sortingOrder = 0;
};
using LookResolver = std::function<std::optional<GeneratedLook>(const Component&)>;

// A resolver for skeleton looks: components of type T with a `skeletonDataAsset` (that has a
// `name`) and a `skin` ("01".."06", the drawn colour). The data's name, else the object's, names
// the picture; the skin gives its colour.
//   window->AddLookResolver(Sdl::SkeletonLooks<SkeletonAnimation>());
template <class T>
LookResolver SkeletonLooks(Vector2 size = {1, 1}) {
    return [size](const Component& c) -> std::optional<GeneratedLook> {
        const auto* s = dynamic_cast<const T*>(&c);
        if (!s) return std::nullopt;
        GeneratedLook look;
        look.imageId = (s->skeletonDataAsset ? s->skeletonDataAsset->name : c.gameObject().name()) + "_" + s->skin;
        look.size = size;
        return look;
    };
}

struct DrawItem {
    // Effects are placeholders: not drawn. Blur: what is drawn before it is blurred (MobileBlur).
    enum class Kind { Sprite, Line, Text, Image, Label, Look, Blur };
    Kind kind = Kind::Sprite;
    const Component* component = nullptr;
    const Canvas* canvas = nullptr;  // the root canvas of a widget (null: world space)
    const RenderClip* clip = nullptr;  // the nearest clip above the item (null: the whole screen)
    int layer = 0;
    int order = 0;
    float depth = 0;
    std::size_t sequence = 0;
    GeneratedLook look;  // Kind::Look only
};

struct DrawListOptions {
    std::vector<std::string> sortingLayers{"Default"};  // back to front; unknown layers count as "Default"
    std::vector<LookResolver> resolvers;
};

std::vector<DrawItem> CollectDrawItems(const Engine& engine, const DrawListOptions& options = {});

}  // namespace Brindle::Platform::Sdl
