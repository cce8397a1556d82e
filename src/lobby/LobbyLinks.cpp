/*
 * Plays a named effect through the shared AudioManager, if one exists.
 */
#include "lobby/LobbyLinks.h"

#include "data/AudioManager.h"

namespace Brindle {

void LobbyLinks::PlaySound(std::string_view name) {
    if (AudioManager* sounds = AudioManager::instance.get()) sounds->PlaySound(name);
}

}  // namespace Brindle
