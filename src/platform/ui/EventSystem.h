#pragma once
// Pointer events through the widget tree: hit-testing, blocking input groups, clicks and drags.
// The engine owns one and feeds it each frame's input events before any fixed step or Update.
#include <vector>

#include "platform/engine/Input.h"

namespace Brindle::Platform {

class Engine;

class EventSystem {
public:
    virtual ~EventSystem() = default;
    virtual void Process(Engine& engine, const std::vector<InputEvent>& events);
};

}  // namespace Brindle::Platform
