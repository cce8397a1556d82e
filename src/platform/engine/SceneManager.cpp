#include "platform/engine/SceneManager.h"

namespace Brindle::Platform {

SceneManager* SceneManager::instance = nullptr;

void SceneManager::LoadScene(std::string name) {
    targetSceneName = std::move(name);
    StartRoutine("LoadSceneProcess", LoadSceneProcess());
}

Routine SceneManager::LoadSceneProcess() {
    sceneLoadedAsyncOperation = engine().UnloadUnusedAssets();
    while (!sceneLoadedAsyncOperation->isDone) co_await NextFrame();
    engine().CollectGarbage();
    co_await NextFrame();
    // Single mode: every loaded scene is replaced by the target.
    sceneLoadedAsyncOperation = engine().LoadSceneAsync(targetSceneName);
}

}  // namespace Brindle::Platform
