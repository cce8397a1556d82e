/*
 * Defines the shared scene links, which start empty until set.
 */
#include "ui/UiLinks.h"

namespace Brindle {

MatchControllerLink* MatchControllerLink::instance = nullptr;
Platform::Ref<Platform::GameObject> LobbyRootLink::root;
LobbyLink* LobbyLink::instance = nullptr;

}  // namespace Brindle
