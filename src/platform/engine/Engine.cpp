/*
 * Owns the object tree and drives hooks, routines, scenes and the frame loop. Changes of activity,
 * enabling and destruction meet in SyncBehaviour, which compares the state a behaviour should have
 * with the hooks it has had and calls the missing ones. While a build scope is open that work is
 * queued and done when the outermost scope closes. Destroying marks and disables at once, but
 * memory goes later in FreeDestroyed, so loops and hooks can keep raw pointers during a frame.
 * Lists walked by running hooks get null slots instead of erasures and are compacted at the end of
 * Step.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Audio.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Resources.h"
#include "platform/render/RenderBackend.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/Device.h"
#include "platform/ui/EventSystem.h"

namespace Brindle::Platform {
namespace {
Engine* g_engine = nullptr;
// Slack in seconds for timed waits, so a sum of frame deltas that ends a hair short of the target
// does not cost one more frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Holds hooks back while a builder runs, so Awake sees the finished object. Scopes nest: a builder
// that builds other objects only changes the depth, and the outermost scope runs FinishBuild after
// the depth is back at 0, when SyncBehaviour acts instead of queueing.
struct Engine::BuildScope {
    Engine& engine;
    explicit BuildScope(Engine& e) : engine(e) { ++engine.buildDepth_; }
    ~BuildScope() {
        if (--engine.buildDepth_ == 0) engine.FinishBuild();
    }
};

Engine::Engine() { Init({}); }
Engine::Engine(EngineServices services) { Init(std::move(services)); }

// Each service that was not passed in gets a default, and then the services are made the installed
// ones. The destructor uninstalls them in the reverse order. The previous engine is remembered so
// that a nested engine can hand the global pointer back.
void Engine::Init(EngineServices services) {
    const std::filesystem::path data =
        services.dataFolder.empty() ? DeviceInfo::SystemDataFolder() : std::move(services.dataFolder);
    clock_ = services.clock ? std::move(services.clock) : std::make_unique<Clock>();
    store_ = services.store ? std::move(services.store) : std::make_unique<FileKeyValueStore>((data / "settings.json").string());
    credentials_ = services.credentials ? std::move(services.credentials) : CreateDesktopCredentialStore(data);
    if (services.device) {
        device_ = std::move(services.device);
    } else {
        device_ = DeviceInfo::FromSystem();
        // Only a device made here is pointed at the data folder; one passed in keeps the folders
        // it came with.
        device_->SetFolders(data, device_->cacheFolder());
    }
    audio_ = services.audio ? std::move(services.audio) : std::make_unique<NullAudioSink>();
    renderer_ = services.renderer ? std::move(services.renderer) : std::make_unique<NullRenderBackend>();
    events_ = std::make_unique<EventSystem>();
    clock_->Install();
    store_->Install();
    credentials_->Install();
    device_->Install();
    audio_->Install();
    previous_ = g_engine;
    g_engine = this;
}

Engine::~Engine() {
    // Every object gets its disable and destroy hooks, so static instances are cleared.
    for (auto& r : roots_)
        if (!r->isDestroyed()) {
            // Marked first: RefreshActivation then finds the whole tree inactive and runs
            // OnDisable before FreeDestroyed runs OnDestroy.
            MarkDestroyed(*r);
            RefreshActivation(*r);
            destroyQueue_.push_back(r.get());
        }
    FreeDestroyed();
    roots_.clear();
    tasks_.clear();
    // Done only after the objects are gone, so their last hooks can still reach this engine and
    // its services.
    if (g_engine == this) g_engine = previous_;
    audio_->Uninstall();
    device_->Uninstall();
    credentials_->Uninstall();
    store_->Uninstall();
    clock_->Uninstall();
}

// For callers that cannot go on without an engine: it aborts when none runs, while Current returns
// null.
Engine& Engine::Get() {
    if (!g_engine) {
        Log::Error("no engine runs");
        std::abort();
    }
    return *g_engine;
}

Engine* Engine::Current() { return g_engine; }

Input& Input::Get() {
    if (g_engine) return g_engine->input();
    static Input fallback;
    return fallback;
}

Screen& Screen::Get() {
    if (g_engine) return g_engine->screen();
    static Screen fallback;
    return fallback;
}

// ---- objects ----

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    // The parent's child list or the root list owns the object; the returned pointer does not.
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        GameObject& p = parent->gameObject();
        raw->parent_ = &p;
        p.children_.push_back(std::move(object));
        raw->activeInHierarchy_ = p.activeInHierarchy_;
        // A child made under a destroyed parent, for example from one of its last hooks, is marked
        // too, so its behaviours never wake.
        if (p.isDestroyed()) MarkDestroyed(*raw);
    } else {
        roots_.push_back(std::move(object));
        raw->activeInHierarchy_ = true;
    }
    if (buildDepth_ > 0) built_.push_back(raw);
    return raw;
}

// The builder is kept in shared storage on the object, so Instantiate can run it again for copies.
// The scope closes on return, so on an active object Awake and OnEnable have run by the time the
// caller gets the pointer, unless an outer build is still open.
GameObject* Engine::Build(std::string name, std::function<void(GameObject&)> builder, Transform* parent) {
    auto shared = std::make_shared<const std::function<void(GameObject&)>>(std::move(builder));
    BuildScope scope(*this);
    GameObject* object = CreateObject(std::move(name), parent);
    object->builder_ = shared;
    if (*shared) (*shared)(*object);
    return object;
}

// Looks the template up before anything is created, so an unknown path logs an error and gives
// null without leaving an empty object. The name is the last part of the path: "ui/Popup" makes
// "Popup".
GameObject* Engine::Instantiate(std::string_view resourcePath, Transform* parent) {
    auto builder = Resources::Get().FindTemplate(resourcePath);
    if (!builder) {
        Log::Error("resource not found: " + std::string(resourcePath));
        return nullptr;
    }
    auto slash = resourcePath.rfind('/');
    std::string name(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
    BuildScope scope(*this);
    GameObject* object = CreateObject(std::move(name), parent);
    object->builder_ = builder;
    (*builder)(*object);
    return object;
}

// Makes a copy by running the original's builder again, not by copying its state. Only the root's
// local position, rotation, scale and own active flag are carried over; other changes made to the
// original since it was built are not.
GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
    BuildScope scope(*this);
    GameObject* object = CreateObject(original.name() + "(Clone)", parent);
    if (original.builder_) {
        object->builder_ = original.builder_;
        (*original.builder_)(*object);
    } else {
        Log::Warning("instantiate: " + original.path() + " has no builder; made an empty copy");
    }
    const Transform& from = original.transform();
    object->transform().SetLocalPosition(from.localPosition());
    object->transform().SetLocalEulerAngles(from.localEulerAngles());
    object->transform().SetLocalScale(from.localScale());
    // Set while the scope still holds hooks back, so the copy of an inactive object does not wake
    // up first.
    if (!original.activeSelf()) object->SetActive(false);
    return object;
}

// Sets flags only and calls no hooks. The whole subtree is marked before any hook runs, so a hook
// that looks at a relative already sees it as destroyed.
void Engine::MarkDestroyed(GameObject& object) {
    object.life_->destroyed = true;
    for (auto& c : object.components_) c->life_->destroyed = true;
    for (auto& child : object.children_) MarkDestroyed(*child);
}

// Null and repeated calls do nothing, which also keeps an object from being queued twice here.
// RefreshActivation sends OnDisable now, or after the build if one is open; OnDestroy and the
// freeing wait for FreeDestroyed.
void Engine::Destroy(GameObject* object) {
    if (!object || object->isDestroyed()) return;
    MarkDestroyed(*object);
    RefreshActivation(*object);
    destroyQueue_.push_back(object);
}

// The object and its other components live on. For a behaviour the destroyed flag makes
// SyncBehaviour send OnDisable and stop the routines it started.
void Engine::Destroy(Component* component) {
    if (!component || component->isDestroyed()) return;
    component->life_->destroyed = true;
    component->removed_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(component)) SyncBehaviour(*b);
    destroyedComponents_.push_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    // A scene load looks at this flag on roots only, so the mark goes on the top of the tree and
    // keeps everything below it as well.
    root->persistent_ = true;
}

// The part before the first slash picks a root and the rest is left to FindChild: "a/b/c" looks
// for "b/c" below root "a". Only the first live root of that name is searched. Inactive roots are
// found too.
GameObject* Engine::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_)
        if (!r->isDestroyed() && r->name() == first)
            return slash == std::string_view::npos ? r.get() : r->FindChild(path.substr(slash + 1));
    return nullptr;
}

void Engine::Reparent(GameObject& object, GameObject* newParent) {
    if (newParent == object.parent_) return;
    // Walks up from the new parent; meeting the object on the way would mean a loop cut off from
    // the roots, with the object owning itself.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == &object) {
            Log::Error("cannot make " + object.path() + " a child of its own descendant");
            return;
        }
    auto& from = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == from.end()) return;
    // Ownership is moved out before the erase, which would otherwise free the object. It becomes
    // the last child of its new parent, or the last root when the parent is null.
    auto owned = std::move(*it);
    from.erase(it);
    object.parent_ = newParent;
    if (newParent) newParent->children_.push_back(std::move(owned));
    else roots_.push_back(std::move(owned));
    // The new parent may differ in activity from the old one, so the subtree may need its enable
    // or disable hooks.
    RefreshActivation(object);
}

// Counts every object in the tree, including those marked destroyed but not freed yet.
std::size_t Engine::objectCount() const {
    std::size_t n = 0;
    std::vector<const GameObject*> stack;
    for (const auto& r : roots_) stack.push_back(r.get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        ++n;
        for (const auto& c : o->children_) stack.push_back(c.get());
    }
    return n;
}

// Finished tasks can stay in the list until CompactTasks, so they are left out of the count.
std::size_t Engine::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished(); }));
}

// ---- lifecycle ----

void Engine::OnComponentAttached(Component* component) {
    // The result of the cast is kept on the component, so the activation and destroy walks need no
    // cast per component.
    component->behaviour_ = dynamic_cast<Behaviour*>(component);
    if (Behaviour* b = component->behaviour_) SyncBehaviour(*b);
}

void Engine::FinishBuild() {
    std::vector<GameObject*> built;
    // Swapped out first because hooks may open builds of their own, which fill and flush a fresh
    // list.
    built.swap(built_);
    // Objects are freed only at the end of a frame, so every pointer here is still valid; a
    // behaviour destroyed during the build still gets its OnDisable if it had been enabled.
    std::unordered_set<GameObject*> seen;
    for (GameObject* o : built) {
        // An object is queued when created and again for each behaviour attached during the build,
        // so one with three behaviours appears four times; it is synced once, at its first place.
        if (!seen.insert(o).second) continue;
        SyncBehavioursOf(*o);
    }
}

// Works out activeInHierarchy for a whole subtree and then lets the behaviours catch up. An object
// is active when its parent is active, its own flag is set and it is not destroyed.
void Engine::RefreshActivation(GameObject& root) {
    if (root.children_.empty()) {
        // An object without children (most that are shown and hidden): no walk to keep.
        const bool parentActive = root.parent_ ? root.parent_->activeInHierarchy_ : true;
        root.activeInHierarchy_ = parentActive && root.activeSelf_ && !root.isDestroyed();
        if (buildDepth_ > 0) {
            built_.push_back(&root);
            return;
        }
        SyncBehavioursOf(root);
        return;
    }
    // Parents come before their children, since a child's flag is computed from its parent's.
    // Children are pushed in reverse so that the first one is popped first.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
        o->activeInHierarchy_ = parentActive && o->activeSelf_ && !o->isDestroyed();
        order.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    if (buildDepth_ > 0) {
        // Hooks wait for the end of the build, also for objects that existed before it.
        built_.insert(built_.end(), order.begin(), order.end());
        return;
    }
    // Hooks run only after every flag is set, so none sees a half-updated tree.
    for (GameObject* o : order) SyncBehavioursOf(*o);
}

void Engine::SyncBehavioursOf(GameObject& o) {
    // Listed first: hooks may add components. Objects are freed only at the end of a frame, so
    // these stay valid through the hooks.
    constexpr std::size_t kInline = 8;
    // Up to eight behaviours need no heap allocation. With ten, the first eight go here and two
    // into the vector, and the order of attachment is kept.
    std::array<Behaviour*, kInline> few;
    std::size_t count = 0;
    std::vector<Behaviour*> many;
    for (auto& c : o.components_) {
        Behaviour* b = c->behaviour_;
        if (!b) continue;
        if (count < kInline) few[count] = b;
        else many.push_back(b);
        ++count;
    }
    for (std::size_t i = 0; i < count && i < kInline; ++i) SyncBehaviour(*few[i]);
    for (Behaviour* b : many) SyncBehaviour(*b);
}

// Brings one behaviour in line with its object's state and does nothing when they already agree,
// so it may be called as often as needed. The flags are set before each hook is called, because a
// hook can change activity and come back here before it returns.
void Engine::SyncBehaviour(Behaviour& b) {
    GameObject& o = b.gameObject();
    if (buildDepth_ > 0) {
        built_.push_back(&o);
        return;
    }
    if (o.activeInHierarchy_ && !b.awoken_ && !b.isDestroyed()) {
        // Set before the call, so Awake runs once even if it causes another sync of the same
        // behaviour.
        b.awoken_ = true;
        b.registryIndex_ = static_cast<int>(behaviours_.size());
        behaviours_.push_back(&b);
        // Takes a slot in each per-frame list. The flag beside it stays 0 until the behaviour is
        // both enabled and started.
        for (std::size_t h = 0; h < hookLists_.size(); ++h) {
            b.hookIndex_[h] = static_cast<int>(hookLists_[h].size());
            hookLists_[h].push_back(&b);
            hookDue_[h].push_back(0);
        }
        b.Awake();
    }
    // Computed after Awake, which may have disabled or destroyed the behaviour or deactivated its
    // object.
    bool want = o.activeInHierarchy_ && b.enabled_ && b.awoken_ && !b.isDestroyed();
    if (want && !b.enabledHook_) {
        b.enabledHook_ = true;
        MarkHooksDue(b);
        // The queued flag keeps a behaviour that is switched off and on before its Start from
        // being queued twice.
        if (!b.started_ && !b.startQueued_) {
            b.startQueued_ = true;
            b.startIndex_ = static_cast<int>(pendingStarts_.size());
            pendingStarts_.push_back(&b);
        }
        b.OnEnable();
    } else if (!want && b.enabledHook_) {
        b.enabledHook_ = false;
        MarkHooksDue(b);
        b.OnDisable();
    }
    // Disabling the behaviour alone does not get here: routines end when the object is inactive or
    // the behaviour is destroyed.
    if (!o.activeInHierarchy_ || b.isDestroyed()) b.StopAllRoutines();
}

// Takes a behaviour out of the registry, the hook lists and the start queue before it is freed.
// Slots are nulled rather than erased, because loops walk these lists by index and the other
// behaviours remember their own indices.
void Engine::ForgetBehaviour(Behaviour& b) {
    if (b.registryIndex_ >= 0 && static_cast<std::size_t>(b.registryIndex_) < behaviours_.size() &&
        behaviours_[static_cast<std::size_t>(b.registryIndex_)] == &b) {
        behaviours_[static_cast<std::size_t>(b.registryIndex_)] = nullptr;
        behavioursDirty_ = true;
    }
    b.registryIndex_ = -1;
    for (std::size_t h = 0; h < hookLists_.size(); ++h) {
        const int at = b.hookIndex_[h];
        if (at >= 0 && static_cast<std::size_t>(at) < hookLists_[h].size() && hookLists_[h][static_cast<std::size_t>(at)] == &b) {
            hookLists_[h][static_cast<std::size_t>(at)] = nullptr;
            hookDue_[h][static_cast<std::size_t>(at)] = 0;
        }
        b.hookIndex_[h] = -1;
    }
    // Only a queued behaviour is in the list, at the place it was given (no scan per behaviour:
    // a teardown of many objects stays linear).
    if (b.startQueued_ && b.startIndex_ >= 0 && static_cast<std::size_t>(b.startIndex_) < pendingStarts_.size() &&
        pendingStarts_[static_cast<std::size_t>(b.startIndex_)] == &b)
        pendingStarts_[static_cast<std::size_t>(b.startIndex_)] = nullptr;
}

// Closes the gaps in place and gives the moved behaviours their new indices: in A, null, B the
// index of B goes from 2 to 1. The order is kept, and the due flags move with their entries. Step
// calls it last, when no loop over these lists is running.
void Engine::CompactBehaviours() {
    if (!behavioursDirty_) return;
    behavioursDirty_ = false;
    std::size_t w = 0;
    for (std::size_t r = 0; r < behaviours_.size(); ++r) {
        Behaviour* b = behaviours_[r];
        if (!b) continue;
        b->registryIndex_ = static_cast<int>(w);
        behaviours_[w++] = b;
    }
    behaviours_.resize(w);
    for (std::size_t h = 0; h < hookLists_.size(); ++h) {
        auto& list = hookLists_[h];
        auto& due = hookDue_[h];
        std::size_t kept = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            Behaviour* b = list[r];
            if (!b) continue;
            b->hookIndex_[h] = static_cast<int>(kept);
            due[kept] = due[r];
            list[kept++] = b;
        }
        list.resize(kept);
        due.resize(kept);
    }
}

// Recomputes the flag that RunHook reads. It has to be called whenever enabledHook_ or started_
// changes; otherwise a behaviour would miss its updates or get them while disabled.
void Engine::MarkHooksDue(Behaviour& b) {
    const std::uint8_t due = b.enabledHook_ && b.started_ ? 1 : 0;
    for (std::size_t h = 0; h < hookLists_.size(); ++h) {
        const int at = b.hookIndex_[h];
        if (at >= 0 && static_cast<std::size_t>(at) < hookLists_[h].size() && hookLists_[h][static_cast<std::size_t>(at)] == &b)
            hookDue_[h][static_cast<std::size_t>(at)] = due;
    }
}

// Calls one per-frame hook on the behaviours that are due. The length is taken once, so a
// behaviour added by a hook waits for the next pass, and access is by index because the vectors
// may grow meanwhile.
void Engine::RunHook(HookList list, int emptyBit, void (Behaviour::*hook)()) {
    auto& behaviours = hookLists_[list];
    auto& due = hookDue_[list];
    const std::size_t n = behaviours.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Read from the flags, not the behaviours, eight at a time: most entries of a list are of
        // behaviours disabled or on inactive objects.
        if (i + 8 <= n) {
            // Copies eight flag bytes into one integer and tests them together. With 20 entries
            // and none due, two such tests cover 16 and the last four are looked at one by one.
            std::uint64_t eight = 0;
            std::memcpy(&eight, due.data() + i, sizeof eight);
            if (!eight) {
                // Seven, since the loop adds the eighth.
                i += 7;
                continue;
            }
        }
        if (!due[i]) continue;
        Behaviour* b = behaviours[i];
        (b->*hook)();
        // Objects are freed only at the end of the frame: b is still there. The hook ran the
        // empty default: the behaviour leaves this list.
        if ((b->emptyHooks_ & emptyBit) && behaviours[i] == b) {
            behaviours[i] = nullptr;
            due[i] = 0;
            b->hookIndex_[list] = -1;
            behavioursDirty_ = true;
        }
    }
}

// Runs the queued Starts in batches. Behaviours queued by a batch form the next one, up to 16
// rounds; anything still queued then waits for the next call, so a Start that keeps creating
// objects cannot hang the frame.
void Engine::RunStarts() {
    // Starts may create objects whose Starts are due before the same Update pass.
    for (int round = 0; round < 16 && !pendingStarts_.empty(); ++round) {
        std::vector<Behaviour*> batch;
        batch.swap(pendingStarts_);
        for (Behaviour* b : batch) {
            if (!b) continue;
            // Cleared before the checks below, so a behaviour skipped here can be queued again.
            b->startQueued_ = false;
            b->startIndex_ = -1;
            if (b->started_ || b->isDestroyed()) continue;
            if (!b->enabledHook_) continue;  // queued again when it is next enabled
            // Set, with the hook flags, before Start is called, so the first Update follows in the
            // same frame.
            b->started_ = true;
            MarkHooksDue(*b);
            b->Start();
        }
    }
}

// Sends OnDestroy to the object's own behaviours first and then to its children. The behaviours
// are copied to a list because a hook may add components, and the children are walked by index
// because a hook may add some.
void Engine::CallOnDestroy(GameObject& object) {
    std::vector<Behaviour*> list;
    for (auto& c : object.components_)
        if (Behaviour* b = c->behaviour_) list.push_back(b);
    for (Behaviour* b : list) {
        b->StopAllRoutines();
        if (b->awoken_) {
            // Clearing the flag makes OnDestroy run once, even when a child was destroyed before
            // its parent and is reached twice. A behaviour that never woke gets no OnDestroy.
            b->awoken_ = false;
            b->OnDestroy();
        }
        ForgetBehaviour(*b);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) CallOnDestroy(*object.children_[i]);
}

// Frees what Destroy queued. OnDestroy hooks may destroy more, so it repeats until both queues are
// empty or 64 rounds have passed; what remains is handled by the next call.
void Engine::FreeDestroyed() {
    for (int round = 0; round < 64 && (!destroyQueue_.empty() || !destroyedComponents_.empty()); ++round) {
        std::vector<Component*> components;
        // Components go before objects, so one queued together with its owner is handled while the
        // owner still stands.
        components.swap(destroyedComponents_);
        std::vector<std::pair<Component*, std::weak_ptr<LifeToken>>> liveComponents;
        for (Component* c : components) liveComponents.emplace_back(c, c->owner_->life_);
        for (auto& [c, ownerLife] : liveComponents) {
            if (ownerLife.expired()) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                b->StopAllRoutines();
                if (b->awoken_) {
                    b->awoken_ = false;
                    b->OnDestroy();
                }
                ForgetBehaviour(*b);
            }
        }
        // A second pass: the components are erased only after the hooks of the whole batch have
        // run, so those hooks can still reach each other's components.
        for (auto& entry : liveComponents) {
            if (entry.second.expired()) continue;
            Component* c = entry.first;
            auto& list = c->owner_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }

        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        std::vector<std::pair<GameObject*, std::weak_ptr<LifeToken>>> live;
        for (GameObject* o : objects) live.emplace_back(o, o->life_);
        // OnDestroy runs for the whole batch before FreeObjects releases any object of it.
        for (auto& [o, life] : live)
            if (!life.expired()) CallOnDestroy(*o);
        FreeObjects(live);
    }
    CompactTasks();
}

void Engine::FreeObjects(const std::vector<std::pair<GameObject*, std::weak_ptr<LifeToken>>>& queue) {
    // Each object is taken out of its parent's list (or the roots) with one pass per list, not a
    // search per object, so that freeing many siblings stays linear; an object below another one
    // being freed goes with it. Then they are freed in the order they were destroyed.
    std::vector<GameObject*> marked;
    for (const auto& [o, life] : queue)
        if (!life.expired() && !o->freeing_) {
            o->freeing_ = true;
            marked.push_back(o);
        }
    const auto underFreed = [](const GameObject* o) {
        for (const GameObject* p = o->parent_; p; p = p->parent_)
            if (p->freeing_) return true;
        return false;
    };
    std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
    std::unordered_set<const void*> listed;
    for (GameObject* o : marked) {
        // Such an object is owned, directly or further up, by one being freed, so its own list
        // needs no pass.
        if (underFreed(o)) continue;
        auto* list = o->parent_ ? &o->parent_->children_ : &roots_;
        if (listed.insert(list).second) lists.push_back(list);
    }
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> taken;
    for (auto* list : lists) {
        for (auto& owned : *list)
            if (owned->freeing_) {
                const GameObject* raw = owned.get();
                // Moving the pointer out leaves a null in the list, and the single pass below
                // removes the nulls together.
                taken.emplace(raw, std::move(owned));
            }
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    }
    for (GameObject* o : marked) {
        auto it = taken.find(o);
        if (it == taken.end()) continue;  // freed with the object above it
        std::unique_ptr<GameObject> owned = std::move(it->second);
        // By the time the object is freed it is in neither the tree nor the map.
        taken.erase(it);
        owned.reset();
    }
}

// ---- routines ----

RoutineHandle Engine::StartTask(Behaviour& owner, std::string_view name, Routine routine) {
    // Starts a routine and runs its first stretch, up to the first suspension, before returning.
    // An invalid routine, a destroyed behaviour or an inactive object gives an empty handle.
    if (!routine.valid()) return {};
    if (owner.isDestroyed() || !owner.gameObject().activeInHierarchy()) {
        Log::Warning("routine " + std::string(name) + " not started: " + owner.gameObject().path() +
                     " is inactive");
        return {};
    }
    // A named routine replaces a running one of the same name on this behaviour; unnamed ones may
    // overlap.
    if (!name.empty()) owner.StopRoutine(name);
    auto task = std::make_shared<RoutineTask>();
    task->owner = &owner;
    task->name = std::string(name);
    task->id = nextTaskId_++;
    // The handle is read here because the routine is moved into the task just below, which then
    // owns the coroutine.
    task->leaf = routine.handle();
    routine.handle().promise().task = task.get();
    task->root = std::move(routine);
    tasks_.push_back(task);
    auto& own = owner.routines_;
    own.erase(std::remove_if(own.begin(), own.end(), [](const auto& t) { return t->finished() && !t->resuming; }),
              own.end());
    own.push_back(task);
    ResumeTask(task);
    return RoutineHandle(task);
}

// Stops a task at most once; null and finished tasks are ignored. A suspended coroutine is
// released at once, but one that is running must not be destroyed under its own feet, so it is
// only flagged.
void Engine::StopTask(const std::shared_ptr<RoutineTask>& task) {
    if (!task || task->finished()) return;
    task->stopped = true;
    // A routine that stops itself (directly or through its object) ends at its next suspension.
    if (task->resuming == 0) task->root = Routine{};
}

void Engine::SetWait(RoutineTask& task, RoutineWait wait) {
    switch (wait.kind) {
        case RoutineWait::Kind::FixedStep: wait.stamp = fixedSteps_; break;
        // Asked for in frame 10 it is stamped 10 and ends with that frame, but when asked for
        // during the end-of-frame pass it is stamped 11, so it cannot be ready again in the same
        // frame.
        case RoutineWait::Kind::EndOfFrame: wait.stamp = clock_->frameCount() + (inEndOfFrame_ ? 1 : 0); break;
        case RoutineWait::Kind::ScaledSeconds:
            wait.stamp = clock_->frameCount();
            wait.until += clock_->timeAsDouble();
            break;
        case RoutineWait::Kind::RealSeconds:
            wait.stamp = clock_->frameCount();
            wait.until += clock_->realtimeSinceStartupAsDouble();
            break;
        default: wait.stamp = clock_->frameCount(); break;
    }
    task.wait = std::move(wait);
}

void Engine::ResumeTask(const std::shared_ptr<RoutineTask>& task) {
    if (task->finished() || !task->leaf) return;
    task->wait = RoutineWait{};
    // While this count is above 0, StopTask and CompactTasks leave the coroutine alone; a task
    // that finished or was stopped meanwhile is released below, once it is back to 0.
    ++task->resuming;
    task->leaf.resume();
    --task->resuming;
    if (task->resuming == 0 && task->finished()) task->root = Routine{};
}

// Tells whether a task may go on in the given phase. Fixed-step and end-of-frame waits are
// answered only in their own phases; the other kinds are checked in the pass after Update.
bool Engine::WaitReady(const RoutineTask& task, RoutineWait::Kind phase) const {
    const RoutineWait& w = task.wait;
    using K = RoutineWait::Kind;
    if (phase == K::FixedStep) return w.kind == K::FixedStep && fixedSteps_ > w.stamp;
    if (phase == K::EndOfFrame) return w.kind == K::EndOfFrame && clock_->frameCount() >= w.stamp;
    // Even a wait of zero seconds or a condition that already holds takes at least until the next
    // frame: asked for in frame 10, it is first looked at in frame 11.
    if (clock_->frameCount() <= w.stamp) return false;
    switch (w.kind) {
        case K::NextFrame: return true;
        case K::ScaledSeconds: return clock_->timeAsDouble() + kTimeEpsilon >= w.until;
        case K::RealSeconds: return clock_->realtimeSinceStartupAsDouble() + kTimeEpsilon >= w.until;
        // A missing predicate counts as ready, so the routine goes on instead of waiting forever.
        case K::Until: return !w.predicate || w.predicate();
        case K::While: return !w.predicate || !w.predicate();
        case K::Other: {
            auto other = w.other.lock();
            // A routine that is finished or already freed no longer holds the waiting one back.
            return !other || other->finished();
        }
        default: return false;
    }
}

void Engine::RunRoutines(RoutineWait::Kind phase) {
    // Routines started during the pass have already run their first stretch, so they are left for
    // a later pass.
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Looked at in place; only a task that resumes is held (a resume may start routines,
        // which grows the list).
        const RoutineTask& waiting = *tasks_[i];
        if (waiting.finished() || waiting.resuming > 0 || !WaitReady(waiting, phase)) continue;
        std::shared_ptr<RoutineTask> task = tasks_[i];
        ResumeTask(task);
    }
}

// Drops finished tasks and releases their coroutines. It must not run inside RunRoutines, which
// relies on the indices staying put.
void Engine::CompactTasks() {
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                                [](const auto& t) {
                                    if (!t->finished() || t->resuming) return false;
                                    t->root = Routine{};
                                    return true;
                                }),
                 tasks_.end());
}

// ---- scenes ----

void Engine::RegisterScene(std::string name, std::function<void(Engine&)> builder) {
    // Registering a name again replaces its builder.
    scenes_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

// Only records the name; the load happens at the end of Step, when no hook of the old scene is
// running. If several scenes are asked for in one frame, the last one wins.
void Engine::LoadScene(std::string name) {
    pendingScene_ = std::move(name);
    pendingSceneOp_.reset();
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string name) {
    // Comes first because LoadScene clears the pending operation.
    LoadScene(std::move(name));
    pendingSceneOp_ = std::make_shared<AsyncOperation>();
    return pendingSceneOp_;
}

// Queues the operation only; Step marks it done at the end of the frame, after destroyed objects
// are freed.
std::shared_ptr<AsyncOperation> Engine::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    pendingUnloads_.push_back(op);
    return op;
}

void Engine::DoSceneLoad() {
    std::string name;
    // Name and operation are taken out first, so a hook or the builder can ask for another scene,
    // which then loads at the end of the next step.
    name.swap(pendingScene_);
    auto op = std::move(pendingSceneOp_);
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Log::Error("scene not registered: " + name);
        // An unknown scene leaves the current one in place, and the operation still ends, so
        // whoever waits on it is not stuck.
        if (op) op->isDone = true;
        return;
    }
    // Collected first because Destroy runs OnDisable hooks, which may add roots.
    std::vector<GameObject*> leaving;
    for (auto& r : roots_)
        if (!r->persistent_ && !r->isDestroyed()) leaving.push_back(r.get());
    for (GameObject* o : leaving) Destroy(o);
    // The old scene gets its OnDestroy before the new one is built, so a static instance cleared
    // there can be claimed by the new scene's Awake.
    FreeDestroyed();
    activeScene_ = name;
    auto builder = it->second;  // the builder may register scenes
    {
        // The inner block closes the scope before the operation is marked done, so the hooks held
        // back for the new scene have run by then; Start waits for the next step.
        BuildScope scope(*this);
        if (builder) builder(*this);
    }
    if (op) {
        op->progress = 1;
        op->isDone = true;
    }
}

// ---- frames ----

void Engine::Step(float unscaledDelta) {
    // Runs one frame. The sources move before BeginFrame so that hooks read the new time; real
    // sources ignore the call.
    clock_->timeSource().Advance(unscaledDelta);
    clock_->wallClock().Advance(unscaledDelta);
    clock_->BeginFrame(unscaledDelta);

    // Input comes before the Starts, so an object created by an input handler is started in this
    // same frame.
    events_->Process(*this, input_.BeginFrame());

    // Before the fixed steps, so a behaviour does not get FixedUpdate ahead of its Start.
    RunStarts();
    while (clock_->NextFixedStep()) {
        ++fixedSteps_;
        RunHook(FIXED_UPDATE, Behaviour::kFixedUpdateHook, &Behaviour::FixedUpdate);
        RunRoutines(RoutineWait::Kind::FixedStep);
    }
    clock_->EndFixedSteps();

    // Again, for objects created during the fixed steps, which then also get their first Update in
    // this frame.
    RunStarts();
    RunHook(UPDATE, Behaviour::kUpdateHook, &Behaviour::Update);
    // Between Update and LateUpdate: LateUpdate sees what the routines have moved, and the drawing
    // below sees the result of all three.
    RunRoutines(RoutineWait::Kind::NextFrame);
    RunHook(LATE_UPDATE, Behaviour::kLateUpdateHook, &Behaviour::LateUpdate);

    renderer_->Draw(*this);

    // Read by SetWait to push a repeated end-of-frame wait to the next frame.
    inEndOfFrame_ = true;
    RunRoutines(RoutineWait::Kind::EndOfFrame);
    inEndOfFrame_ = false;

    FreeDestroyed();
    for (auto& op : pendingUnloads_) {
        op->progress = 1;
        op->isDone = true;
    }
    pendingUnloads_.clear();
    if (!pendingScene_.empty()) DoSceneLoad();
    CompactTasks();
    CompactBehaviours();
}

void Engine::RunFrames(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) Step(frameTime);
}

void Engine::RunFor(float seconds, float frameTime) {
    if (frameTime <= 0 || seconds <= 0) return;
    // Whole frames, never past the total asked for over successive calls: what is left of a
    // frame is carried to the next call (RunFor(0.29) then RunFor(0.02) ends at 0.3 s at 60 fps).
    runForCarry_ += seconds;
    // The small addition makes up for rounding: 0.5 s at a float frame time of 1/60 comes to just
    // under 30 frames and would be cut to 29. It can leave the carry slightly negative, hence the
    // clamp below.
    int n = static_cast<int>(runForCarry_ / frameTime + 1e-4);
    runForCarry_ -= n * static_cast<double>(frameTime);
    if (runForCarry_ < 0) runForCarry_ = 0;
    RunFrames(n, frameTime);
}

// Steps frames in real time until Quit is called or the pump returns false. Each delta runs from
// the start of one frame to the start of the next, so the time spent waiting is part of it.
int Engine::RunRealTime(const std::function<bool()>& pump) {
    renderer_->SetKeepAwake(screen_.neverSleep());
    TimeSource& source = clock_->timeSource();
    double last = source.Seconds();
    while (!quitRequested_) {
        if (pump && !pump()) {
            Quit();
            break;
        }
        double now = source.Seconds();
        Step(static_cast<float>(now - last));
        last = now;
        // The time one frame may take; at least 1 fps is assumed, which keeps a rate of zero or
        // below from breaking the division. At 60 fps a frame that took 5 ms waits for about 11.7
        // ms more.
        double budget = 1.0 / std::max(1, screen_.targetFrameRate());
        // A screen that has shown nothing new for a few frames is stepped at the idle rate until
        // it changes again; input ends the rest at once.
        if (renderer_->unchangedFrames() >= kIdleAfterFrames) budget = std::max(budget, 1.0 / kIdleFrameRate);
        double spent = source.Seconds() - now;
        if (spent < budget) renderer_->WaitForInput(budget - spent);
    }
    renderer_->SetKeepAwake(false);
    return 0;
}

// Tells the enabled behaviours. The count is taken first, so those added by a hook are not told,
// and slots nulled since the last compaction are skipped.
void Engine::Pause(bool paused) {
    paused_ = paused;
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->enabledHook_) b->OnApplicationPause(paused);
}

// Sends the quit hooks once. The flag is set before they run, so a hook that calls Quit returns at
// once. Nothing is destroyed here; RunRealTime sees the flag at its next turn and leaves.
void Engine::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->enabledHook_) b->OnApplicationQuit();
}

}  // namespace Brindle::Platform
