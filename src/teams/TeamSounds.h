#pragma once
// The team screens' sounds go through the scene's sound manager; without one they are silent.
#include <string_view>

#include "data/AudioManager.h"

namespace Brindle {

inline void PlayTeamSound(std::string_view name) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(name);
}

}  // namespace Brindle
