#pragma once
// Behaviours: components with lifecycle hooks and routines.
//
//   class GameBoard : public Behaviour {
//   public:
//       static GameBoard* instance;
//       void Awake() override { if (!instance) instance = this; else Destroy(&gameObject()); }
//       void OnDestroy() override { if (instance == this) instance = nullptr; }
//       void StartGameProcess() { StartRoutine("GameProcess", GameProcess()); }
//   private:
//       Routine GameProcess() { for (;;) { Step(); co_await NextFrame(); } }
//   };
//
// Hook order: Awake (once, when the object first is active in the hierarchy; at once when added to
// an active object, after the builder when made by a builder), OnEnable (each time it becomes active
// and enabled), Start (once, before its first Update), then per frame FixedUpdate (0..n times),
// Update, LateUpdate; OnDisable when deactivated, disabled or destroyed; OnDestroy when freed (only
// if Awake ran). OnApplicationPause/OnApplicationQuit go to every active behaviour.
// Deactivating the object stops its routines; disabling the behaviour alone does not.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace Brindle::Platform {

class Clock;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    void SetEnabled(bool value) override;
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Routines. A start on an object that is not active in the hierarchy does nothing.
    RoutineHandle StartRoutine(std::string_view name, Routine routine);
    RoutineHandle StartRoutine(Routine routine) { return StartRoutine({}, std::move(routine)); }
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<Routine, F>>>
    RoutineHandle StartRoutine(std::string_view name, F&& factory) {
        StopRoutine(name);  // before the factory runs, so a new routine never overlaps the old one
        return StartRoutine(name, std::forward<F>(factory)());
    }
    void StopRoutine(std::string_view name);  // every running routine of that name on this object
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    // Every running routine but those of the kept names.
    void StopAllRoutinesExcept(std::initializer_list<std::string_view> kept);
    bool IsRoutineRunning(std::string_view name) const;
    int runningRoutineCount() const;

    // Named messages (GameObject::SendMessage).
    void OnMessage(std::string name, std::function<void()> handler);

    // A callback that does nothing once this behaviour is destroyed.
    std::function<void()> Bind(std::function<void()> callback);

    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    Clock& clock() const;
    Engine& engine() const;

private:
    friend class Engine;
    friend class GameObject;
    bool awoken_ = false;
    bool enabledHook_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    int registryIndex_ = -1;
    std::vector<std::shared_ptr<RoutineTask>> routines_;
    std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

// Shortcuts for code outside behaviours.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace Brindle::Platform
