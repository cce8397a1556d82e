#pragma once
// The objects that the title scene brings and that serve both scenes, and the links that tie the
// web client to the settings asset, the device facade and the platform account table.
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

// Points the web client's hooks at the settings asset (start and log addresses), the device
// facade (advertising id, push token), the platform account table, the purchase layer and
// attribution; the shared screens' hooks at rewarded video, attribution and the web page screen;
// and registers the web client with the start-up object. Idempotent.
void InstallStartUpLinks();
void RemoveStartUpLinks();

}  // namespace Brindle
