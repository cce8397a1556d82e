/*
 * Registers a builder for the title scene that creates the objects first, then sets the links and,
 * with developer tools, finally reports those left unset.
 */
#include "main/TitleWiring.h"

#include "main/ClientWiring.h"
#include "platform/engine/Engine.h"

namespace Brindle::Client {

void RegisterTitleScene(Platform::Engine& engine, TitleSceneOptions options) {
    engine.RegisterScene(TITLE_SCENE, [options = std::move(options)](Platform::Engine& e) {
        BuildTitleScene(e, options);
        WireFramework();
        WireServices();
        WireTitle();
#if BRINDLE_DEVTOOLS
        CheckWiring(Platform::kOnTitle, TITLE_SCENE);
#endif
    });
}

}  // namespace Brindle::Client
