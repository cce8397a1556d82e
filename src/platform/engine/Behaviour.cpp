/*
 * Connects a component's routines, enabled flag and message handlers to the engine reached through
 * its game object. Starting and stopping a routine goes through that engine, while lookups and
 * counts read routines_, where finished entries may remain and are skipped. Bind guards callbacks
 * that can outlive the component.
 */
#include "platform/engine/Behaviour.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace Brindle::Platform {

Behaviour::~Behaviour() {
    // Normally everything is stopped and unregistered before the object is freed; this covers
    // objects freed by the engine's own teardown.
    for (auto& t : routines_) {
        t->stopped = true;
        // A routine in the middle of a resume keeps its root, because destroying it would remove
        // the state that is still executing; the stopped flag is set either way.
        if (t->resuming == 0) t->root = Routine{};
    }
    if (registryIndex_ >= 0) {
        gameObject().engine().ForgetBehaviour(*this);
    }
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    gameObject().engine().SyncBehaviour(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && enabledHook_; }

RoutineHandle Behaviour::StartRoutine(std::string_view name, Routine routine) {
    return engine().StartTask(*this, name, std::move(routine));
}

void Behaviour::StopRoutine(std::string_view name) {
    // Looping over a copy keeps the iteration valid if stopping a task changes routines_. Every
    // unfinished routine of that name is stopped, not just the first.
    auto list = routines_;
    for (auto& t : list)
        if (!t->finished() && t->name == name) engine().StopTask(t);
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
    handle = RoutineHandle{};
}

void Behaviour::StopAllRoutines() {
    auto list = routines_;
    for (auto& t : list)
        if (!t->finished()) engine().StopTask(t);
}

void Behaviour::StopAllRoutinesExcept(std::initializer_list<std::string_view> kept) {
    auto list = routines_;
    for (auto& t : list)
        if (!t->finished() && std::find(kept.begin(), kept.end(), std::string_view(t->name)) == kept.end()) engine().StopTask(t);
}

bool Behaviour::IsRoutineRunning(std::string_view name) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const auto& t) { return !t->finished() && t->name == name; });
}

int Behaviour::runningRoutineCount() const {
    return static_cast<int>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& t) { return !t->finished(); }));
}

void Behaviour::OnMessage(std::string name, std::function<void()> handler) {
    messages_.emplace_back(std::move(name), std::move(handler));
}

std::function<void()> Behaviour::Bind(std::function<void()> callback) {
    // The weak pointer lets a stored callback outlive the component without keeping its token
    // alive. A call does nothing once the token is gone or marked destroyed, or when the callback
    // is empty.
    std::weak_ptr<LifeToken> life = lifeToken();
    return [life, cb = std::move(callback)] {
        auto l = life.lock();
        if (l && !l->destroyed && cb) cb();
    };
}

// The qualifier is needed: a plain Destroy would find this member first and call itself without
// end.
void Behaviour::Destroy(GameObject* object) { Platform::Destroy(object); }
void Behaviour::Destroy(Component* component) { Platform::Destroy(component); }

Clock& Behaviour::clock() const { return gameObject().engine().clock(); }
Engine& Behaviour::engine() const { return gameObject().engine(); }

void Destroy(GameObject* object) {
    if (object) object->engine().Destroy(object);
}

void Destroy(Component* component) {
    if (component) component->gameObject().engine().Destroy(component);
}

}  // namespace Brindle::Platform
