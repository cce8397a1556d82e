#pragma once
// Small builders shared by the in-game widgets' Create functions.
#include <string>

#include "platform/engine/GameObject.h"
#include "ui/UIEffect.h"

namespace Brindle {

// A stopped effect on a new child of parent.
inline UIEffect* AddStoppedEffect(Platform::GameObject& parent, std::string name) {
    auto* effect = parent.AddChild(std::move(name))->AddComponent<UIEffect>();
    effect->Init();
    return effect;
}

}  // namespace Brindle
