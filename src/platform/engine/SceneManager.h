#pragma once
// Scene switching and the objects that outlive it.
//
//   void Awake() override { if (!ClaimFirstInstance(instance, this, /*surviveLoads=*/true)) return; ... }
//   void OnDestroy() override { if (instance == this) instance = nullptr; }
//
//   SceneManager::instance->LoadTitleScene();   // "1_Title": release unused assets, collect, load
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"

namespace Brindle::Platform {

// The first object of a kind keeps the instance (and, if asked, survives scene loads); a later
// copy destroys its own object and answers false.
template <class T>
bool ClaimFirstInstance(T*& instance, T* self, bool surviveLoads) {
    if (instance && instance != self) {
        Destroy(&self->gameObject());
        return false;
    }
    instance = self;
    if (surviveLoads) self->engine().DontDestroyOnLoad(&self->gameObject());
    return true;
}

class SceneManager : public Behaviour {
public:
    static constexpr const char* TITLE = "1_Title";
    static constexpr const char* GAME_PLAY = "2_Game";
    static SceneManager* instance;

    std::string targetSceneName;
    std::shared_ptr<AsyncOperation> sceneLoadedAsyncOperation;

    void Awake() override { ClaimFirstInstance(instance, this, false); }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    std::string GetSceneName() const { return engine().activeSceneName(); }
    void LoadTitleScene() { LoadScene(TITLE); }
    void LoadGamePlayScene() { LoadScene(GAME_PLAY); }
    // The last request wins: a running load routine is stopped and started again.
    void LoadScene(std::string name);

private:
    Routine LoadSceneProcess();
};

}  // namespace Brindle::Platform
