#pragma once
// The tutorial's part of the game scene: the director, the lobby overlay over the lobby, and the
// in-match overlay over the match display.
//
//   TutorialManager* director = BuildTutorialDirector(engine);   // before the match controller
//   AttachLobbyTutorial(*director, lobbyCanvas);                 // after the lobby's screens
//   AttachGameTutorial(*director, displayCanvas);                // after the display's widgets
#include "platform/engine/Engine.h"

namespace Brindle {

class TutorialManager;

TutorialManager* BuildTutorialDirector(Platform::Engine& engine);
void AttachLobbyTutorial(TutorialManager& director, Platform::GameObject& lobbyCanvas);
void AttachGameTutorial(TutorialManager& director, Platform::GameObject& displayCanvas);

}  // namespace Brindle
