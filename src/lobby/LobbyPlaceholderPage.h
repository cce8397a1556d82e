#pragma once
// The look of a lobby page whose screen is not built yet: the page's title and the lobby's two
// placeholder labels ("coming soon", "preparing an update"), whose texts the lobby root sets.
#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

struct LobbyPlaceholderLabels {
    Platform::Label* comingSoon;
    Platform::Label* update;
};

// Builds the placeholder look on the page; titleTextId names the page.
LobbyPlaceholderLabels BuildLobbyPlaceholder(Platform::GameObject& page, const char* titleTextId,
                                             Platform::GameObject* content = nullptr);

}  // namespace Brindle
