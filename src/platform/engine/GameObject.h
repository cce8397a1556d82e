#pragma once
// Scene objects: a tree of named GameObjects, each with a Transform and components.
//
//   GameObject* board = engine.CreateObject("Board");            // a root of the active scene
//   GameObject* cell = board->AddChild("Cell_0");
//   auto* view = cell->AddComponent<BlockView>(/* ctor args */);  // hooks run at once (see Behaviour)
//   cell->transform().SetLocalPosition({-1.8f, -1.8f, 0});
//   board->FindChild("Cell_0") == cell;                           // "a/b" paths walk down by name
//   Ref<BlockView> weak = view;                                   // reads null once destroyed
//   Destroy(board);                                               // disabled now, freed at frame end
//
// Objects are owned by their parent (roots by the engine); never keep raw pointers across frames
// to objects that can be destroyed: keep a Ref<T>.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

namespace Brindle::Platform {

class Engine;
class GameObject;
class Component;
class Behaviour;
class RectTransform;

// Liveness shared by an object and the weak handles that watch it.
struct LifeToken {
    bool destroyed = false;
};

// Weak handle to a GameObject or component: reads null once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.target_), token_(other.token_), life_(other.life_) {}

    // Objects live and die on the main thread, where handles are read: a token that has not
    // expired stays alive through the read, so no reference is taken (an atomic increment and
    // decrement per read, for hundreds of handles a frame).
    T* get() const { return token_ && !life_.expired() && !token_->destroyed ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    void Reset(T* target = nullptr);

private:
    template <class U> friend class Ref;
    T* target_ = nullptr;
    const LifeToken* token_ = nullptr;  // valid while life_ has not expired
    std::weak_ptr<LifeToken> life_;
};

class Transform {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    // Re-parents the object (nullptr: a root). worldPositionStays keeps the world placement.
    void SetParent(Transform* newParent, bool worldPositionStays = false);

    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 localEulerAngles() const { return euler_; }  // degrees; applied Z, then X, then Y
    void SetLocalEulerAngles(Vector3 e) { euler_ = e; }
    Vector3 localScale() const { return scale_; }
    void SetLocalScale(Vector3 s) { scale_ = s; }

    Vector3 position() const { return TransformPoint({0, 0, 0}); }
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const;

    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    RectTransform* rectTransform() const { return rect_; }

private:
    friend class GameObject;
    friend class RectTransform;
    explicit Transform(GameObject* owner) : owner_(owner) {}
    struct Affine;
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;

    GameObject* owner_;
    RectTransform* rect_ = nullptr;  // widgets place themselves through their rect
    Vector3 position_{0, 0, 0};
    Vector3 euler_{0, 0, 0};
    Vector3 scale_{1, 1, 1};
};

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    template <class T> T* GetComponent() const;

    // Plain components only carry the flag (renderers read it); behaviours also run their hooks.
    bool enabled() const { return enabled_; }
    virtual void SetEnabled(bool value) { enabled_ = value; }
    bool isDestroyed() const { return life_->destroyed; }

protected:
    Component() = default;
    bool removed_ = false;  // this component itself was destroyed (not just its object)
    std::weak_ptr<LifeToken> lifeToken() const { return life_; }
    // Runs once the component sits on its object (gameObject() is valid from here on).
    virtual void OnAttach() {}

private:
    friend class GameObject;
    friend class Engine;
    template <class T> friend class Ref;
    GameObject* owner_ = nullptr;
    Behaviour* behaviour_ = nullptr;  // this component as a behaviour (null: a plain one), set on attach
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();

protected:
    bool enabled_ = true;
};

class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string path() const;  // "Root/Child/Leaf", for log lines

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool isDestroyed() const { return life_->destroyed; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* AddChild(std::string name);
    // "A/B/C" below this object, by name; the first match at each level.
    GameObject* FindChild(std::string_view path) const;

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls every behaviour's handler registered under the name (Behaviour::OnMessage).
    void SendMessage(std::string_view message);

    Engine& engine() const { return *engine_; }

    // The builder that made this object; Instantiate of this object runs it again.
    using Builder = std::shared_ptr<const std::function<void(GameObject&)>>;
    const Builder& builder() const { return builder_; }

private:
    friend class Engine;
    friend class Transform;
    template <class T> friend class Ref;
    GameObject(Engine& engine, std::string name);
    Component* Attach(std::unique_ptr<Component> component);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Engine* engine_;
    std::string name_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    Builder builder_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool persistent_ = false;  // survives scene loads (roots only)
    bool freeing_ = false;     // being freed at the end of this frame
};

// ---- templates ----

template <class T>
void Ref<T>::Reset(T* target) {
    target_ = target;
    if (target) {
        life_ = target->life_;
        token_ = target->life_.get();
    } else {
        life_.reset();
        token_ = nullptr;
    }
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->removed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->removed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (c->removed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace Brindle::Platform
