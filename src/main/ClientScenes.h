#pragma once
// The scenes of a run as the executable registers them: with --offline the game scene alone,
// straight into a match against the bot; otherwise the title leading into the game scene with the
// lobby. The first scene is loaded. Tests that build the client as it ships call the same.
//
//   Client::GameSceneOptions game{report, ...};
//   auto tools = Client::AddDeveloperTools(engine, options, game);   // developer builds
//   Client::RegisterScenes(engine, options, std::move(game), std::move(title));
#include <memory>

#include "app/TitleScene.h"
#include "main/ClientOptions.h"
#include "main/GameScene.h"

namespace Brindle {
class AutoPlayRun;
}

namespace Brindle::Client {

void RegisterScenes(Platform::Engine& engine, const ClientOptions& options, GameSceneOptions game, TitleSceneOptions title);

#if BRINDLE_DEVTOOLS
// The developer tools of a run: the log catcher, the developer keys of every game scene's tutorial
// director, the automatic test player (playing by itself with --autoplay, which then plays the local
// side and closes the result screens itself; null without).
std::shared_ptr<AutoPlayRun> AddDeveloperTools(Platform::Engine& engine, const ClientOptions& options, GameSceneOptions& game);
#endif

}  // namespace Brindle::Client
