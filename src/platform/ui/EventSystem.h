#pragma once
// Pointer events through the widget tree. The engine owns one and feeds it each frame's input
// events before any fixed step or Update.
//
// Hit-testing: root canvases (and nested ones with their own order) from the highest sortingOrder
// down; inside a canvas the graphic drawn last (later in the hierarchy) wins. A graphic takes the
// touch when raycastTarget is set, its rectangle holds the point, and no CanvasGroup above it has
// blocksRaycasts off. The event goes to the first handler at or above the hit object. A click needs
// press and release over the same handler without a drag in between.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Widgets.h"

namespace Brindle::Platform {

class Engine;

class EventSystem {
public:
    virtual ~EventSystem() = default;
    virtual void Process(Engine& engine, const std::vector<InputEvent>& events);
    // The object whose graphic takes a touch at a screen position, or null.
    GameObject* Raycast(Engine& engine, Vector2 screenPosition) const;

    float dragThreshold = 10;  // screen pixels before a press becomes a drag

private:
    bool pressed_ = false;
    PointerEventData press_;
    Ref<GameObject> pressTarget_, clickTarget_, dragTarget_;
};

}  // namespace Brindle::Platform
