#pragma once
// The objects that the title scene brings and that serve both scenes.
//
//   EnsureStartUpObjects(engine);   // in the title scene's builder: made once, kept from then on
//
// The start-up object (EssentialObject), the back-key stack, the local reminders, rewarded video and
// install attribution survive scene loads themselves. The scene switcher, the resources and texts,
// the web client, the platform account layer, the purchase layer and the web viewer are carried
// under the start-up object, so the login state that the title makes (tables, texts, access token
// and addresses) is the one the game scene uses.
namespace Brindle::Platform {
class Engine;
}

namespace Brindle {

void EnsureStartUpObjects(Platform::Engine& engine);

}  // namespace Brindle
