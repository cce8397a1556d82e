/*
 * Chooses which scenes a run registers and which one it loads first, and in developer builds hooks
 * test tools into the game scene's options. AddDeveloperTools changes those options in place, so
 * it has to run before RegisterScenes moves them into the scene.
 */
#include "main/ClientScenes.h"

#include "app/services/OrvaneProjectSettings.h"
#include "main/TitleWiring.h"
#include "platform/engine/Engine.h"
#if BRINDLE_DEVTOOLS
#include "devtools/AutoPlay.h"
#include "devtools/LogCatching.h"
#include "devtools/TutorialTestKeys.h"
#include "tutorial/TutorialManager.h"
#endif

namespace Brindle::Client {

void RegisterScenes(Platform::Engine& engine, const ClientOptions& options, GameSceneOptions game, TitleSceneOptions title) {
    if (options.offline) {
        RegisterGameScene(engine, std::move(game));
        engine.LoadScene(GAME_SCENE);
        return;
    }
    // An empty server leaves the start address of the project settings in force.
    if (!options.server.empty()) OrvaneProjectSettings::SetStartServerURL_Real(options.server);
    game.withLobby = true;
    RegisterGameScene(engine, std::move(game));
    RegisterTitleScene(engine, std::move(title));
    engine.LoadScene(TITLE_SCENE);
}

#if BRINDLE_DEVTOOLS
std::shared_ptr<AutoPlayRun> AddDeveloperTools(Platform::Engine& engine, const ClientOptions& options, GameSceneOptions& game) {
    LogCatching::Create(engine);
    // Every game scene's tutorial director takes the developer keys.
    auto addKeys = [] {
        if (TutorialManager* director = TutorialManager::instance) TutorialTestKeys::Attach(*director);
    };
    // Without autoplay the test player is still added to the scene, but there is no run to return.
    if (options.autoplay <= 0) {
        game.addObjects = [addKeys](Platform::Engine& e) {
            AddTestPlayer(e);
            addKeys();
        };
        return nullptr;
    }
    // The callbacks below share ownership of the run, so it lives on even if the caller drops the
    // returned pointer.
    auto run = std::make_shared<AutoPlayRun>(options.autoplay);
    game.autoPlayLocalSide = false;
    game.addObjects = [run, addKeys](Platform::Engine& e) {
        run->AddToScene(e);
        addKeys();
    };
    // game.report is copied here, so it must be set before this function is called.
    game.onMatchEnded = [run, report = game.report](GameResult result) {
        run->OnMatchEnded(result);
        if (report && run->played() < run->matches()) report->OnNewMatch();
    };
    return run;
}
#endif

}  // namespace Brindle::Client
