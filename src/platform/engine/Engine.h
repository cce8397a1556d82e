#pragma once
// The engine: owns the scene objects, the clock and the services, and runs the frame loop.
//
//   Engine& engine = Engine::Get();                   // the running engine
//   auto* popup = engine.Instantiate("UIPopup/UIProfile");   // from a registered template
//   engine.RegisterScene("1_Title", [](Engine& e) { ... build the scene's objects ... });
//   engine.LoadScene("2_Game");                       // happens at the end of this frame
//   engine.DontDestroyOnLoad(root);                   // survives scene loads
//
// One frame (Step): input events -> fixed steps (accumulated scaled time) -> pending Starts ->
// Update -> routines -> LateUpdate -> draw -> end-of-frame routines -> free objects destroyed this
// frame -> scene load requested this frame. Tests drive it with TestEngine (tests/support).
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Routine.h"
#include "platform/render/RenderBackend.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/Device.h"

namespace Brindle::Platform {

class EventSystem;

// Progress of a load that completes over frames.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};

// The services an engine runs on; whatever is left empty gets the desktop default: the system
// clocks, the stored settings in <data folder>/settings.json, the desktop credential store (the
// Secret Service, else an encrypted file under <data folder>/credentials), the device as the desktop
// reports it (its data folder set to the data folder), no sound and no drawing. Tests inject
// in-memory stores (TestEngine) so that they never touch the user's data.
struct EngineServices {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<CredentialStore> credentials;
    std::unique_ptr<DeviceInfo> device;
    std::unique_ptr<AudioSink> audio;
    std::unique_ptr<RenderBackend> renderer;
    // Where the default stores keep their files; empty: DeviceInfo::SystemDataFolder().
    std::filesystem::path dataFolder;
};

class Engine {
public:
    Engine();
    explicit Engine(EngineServices services);
    virtual ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();         // the running engine; fatal when none runs
    static Engine* Current();     // or null

    Clock& clock() { return *clock_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    EventSystem& events() { return *events_; }
    RenderBackend& renderer() { return *renderer_; }
    KeyValueStore& store() { return *store_; }
    CredentialStore& credentials() { return *credentials_; }
    DeviceInfo& device() { return *device_; }
    AudioSink& audio() { return *audio_; }

    // ---- objects ----
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Makes an object with a builder; hooks of everything the builder adds run after it returns.
    GameObject* Build(std::string name, std::function<void(GameObject&)> builder, Transform* parent = nullptr);
    // From the template registered under the path (Resources); null and a log line when there is none.
    GameObject* Instantiate(std::string_view resourcePath, Transform* parent = nullptr);
    // A new copy of an object made by a builder (name + "(Clone)"), placed like the original.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Instantiate(path) and the new object's component T (null when absent).
    template <class T> T* Load(std::string_view resourcePath, Transform* parent = nullptr) {
        GameObject* o = Instantiate(resourcePath, parent);
        if (!o) return nullptr;
        T* t = o->GetComponent<T>();
        if (!t) Log::Error("template " + std::string(resourcePath) + " has no such component");
        return t;
    }
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* Find(std::string_view path) const;  // "Root/Child" from the roots, active or not
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // ---- scenes ----
    void RegisterScene(std::string name, std::function<void(Engine&)> builder);
    bool HasScene(std::string_view name) const;
    // Destroys every object not kept by DontDestroyOnLoad, then builds the scene (end of this frame).
    void LoadScene(std::string name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
    // Releases assets nothing references; done at the end of the current frame.
    std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    void CollectGarbage() {}
    const std::string& activeSceneName() const { return activeScene_; }

    // ---- frames ----
    void Step(float unscaledDelta);
    void RunFrames(int frames, float frameTime = 1.0f / 60.0f);
    // Whole frames, never running past the total of successive calls (the rest carries over).
    void RunFor(float seconds, float frameTime = 1.0f / 60.0f);
    // The desktop loop: frames at the screen's target rate until Quit; pump runs first in every
    // frame (window events into Input) and returns false to stop. While the renderer has shown
    // nothing new for kIdleAfterFrames frames, frames come at kIdleFrameRate (sooner on input).
    int RunRealTime(const std::function<bool()>& pump);
    static constexpr int kIdleAfterFrames = 6;
    static constexpr double kIdleFrameRate = 20;

    void Pause(bool paused);    // OnApplicationPause(paused) to every active behaviour
    bool paused() const { return paused_; }
    void Quit();                // OnApplicationQuit to every active behaviour, then the loop ends
    bool quitRequested() const { return quitRequested_; }

    std::size_t objectCount() const;
    std::size_t routineCount() const;

    // ---- used by the layer itself ----
    void OnComponentAttached(Component* component);
    void RefreshActivation(GameObject& object);
    void SyncBehaviour(Behaviour& behaviour);
    void SyncBehavioursOf(GameObject& object);  // every behaviour of the object, in component order
    void ForgetBehaviour(Behaviour& behaviour);
    RoutineHandle StartTask(Behaviour& owner, std::string_view name, Routine routine);
    void StopTask(const std::shared_ptr<RoutineTask>& task);
    void SetWait(RoutineTask& task, RoutineWait wait);
    void Reparent(GameObject& object, GameObject* newParent);
    std::vector<std::unique_ptr<GameObject>>& mutableRoots() { return roots_; }

private:
    struct BuildScope;
    void Init(EngineServices services);
    void FinishBuild();
    void RunStarts();
    void ResumeTask(const std::shared_ptr<RoutineTask>& task);
    void RunRoutines(RoutineWait::Kind phase);
    bool WaitReady(const RoutineTask& task, RoutineWait::Kind phase) const;
    void CompactTasks();
    void FreeDestroyed();
    void FreeObjects(const std::vector<std::pair<GameObject*, std::weak_ptr<LifeToken>>>& queue);
    void CallOnDestroy(GameObject& object);
    void DoSceneLoad();
    void MarkDestroyed(GameObject& object);
    void CompactBehaviours();
    // The behaviours with a FixedUpdate, an Update and a LateUpdate, each list in creation order;
    // null = freed slot, or a hook found empty.
    enum HookList { FIXED_UPDATE = 0, UPDATE = 1, LATE_UPDATE = 2 };
    void RunHook(HookList list, int emptyBit, void (Behaviour::*hook)());
    std::array<std::vector<Behaviour*>, 3> hookLists_;
    // Beside each list: 1 where the behaviour is enabled and started (its hook runs this frame).
    std::array<std::vector<std::uint8_t>, 3> hookDue_;
    void MarkHooksDue(Behaviour& b);

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<CredentialStore> credentials_;
    std::unique_ptr<DeviceInfo> device_;
    std::unique_ptr<AudioSink> audio_;
    std::unique_ptr<RenderBackend> renderer_;
    std::unique_ptr<EventSystem> events_;
    Input input_;
    Screen screen_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Behaviour*> behaviours_;       // awoken, in creation order; null = freed slot
    std::vector<Behaviour*> pendingStarts_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> destroyedComponents_;
    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    std::uint64_t nextTaskId_ = 1;
    std::int64_t fixedSteps_ = 0;
    bool inEndOfFrame_ = false;

    int buildDepth_ = 0;
    std::vector<GameObject*> built_;

    std::map<std::string, std::function<void(Engine&)>, std::less<>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::shared_ptr<AsyncOperation> pendingSceneOp_;
    std::vector<std::shared_ptr<AsyncOperation>> pendingUnloads_;

    double runForCarry_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool behavioursDirty_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace Brindle::Platform
