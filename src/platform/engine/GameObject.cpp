/*
 * Implements the object tree: a GameObject owns its components and children, and its Transform
 * places it relative to its parent. A Transform keeps no parent link or world matrix of its own;
 * it reads the tree through its owner and multiplies local matrices up the parent chain whenever a
 * world value is asked for. World setters go the other way, through the parent's inverse. Changes
 * that reach beyond the object, such as creation, reparenting, activation and the follow-up to
 * attaching a component, are handed to the Engine.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace Brindle::Platform {

// Affine map: p' = m * p + t.
struct Transform::Affine {
    // Indexed as [row][column] and applied to column vectors; the defaults give the identity map.
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t{0, 0, 0};

    Vector3 Apply(Vector3 p) const { return Linear(p) + t; }
    Vector3 Linear(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z};
    }
    // The right operand acts first: (a * b).Apply(p) equals a.Apply(b.Apply(p)). So the combined
    // offset is b's offset sent through the whole of a.
    Affine operator*(const Affine& o) const {
        Affine r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        r.t = Apply(o.t);
        return r;
    }
    // Cofactors over the determinant invert the linear part. The determinant grows with the cube
    // of a uniform scale: 0.001 gives 1e-9 and is inverted, while 0.00005 gives about 1.25e-13 and
    // takes the branch for a zero scale.
    Affine Inverse() const {
        Affine r;
        float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                    m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        if (std::fabs(det) < 1e-12f) {  // a zero scale: nothing maps back; answer the origin
            for (auto& row : r.m) std::fill(std::begin(row), std::end(row), 0.0f);
            r.t = {0, 0, 0};
            return r;
        }
        float inv = 1.0f / det;
        r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
        r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
        r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
        r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
        r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
        r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
        r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
        r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
        r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
        // Solving p' = m * p + t for p gives inv(m) * p' - inv(m) * t, so the offset needs the
        // finished inverse rows above.
        r.t = -r.Linear(t);
        return r;
    }
};

namespace {

// Takes degrees and writes a pure rotation. With z = 90 the first column is (0, 1, 0), so the x
// axis turns onto the y axis.
void Rotation(Vector3 eulerDegrees, float out[3][3]) {
    const float k = std::numbers::pi_v<float> / 180.0f;
    float cx = std::cos(eulerDegrees.x * k), sx = std::sin(eulerDegrees.x * k);
    float cy = std::cos(eulerDegrees.y * k), sy = std::sin(eulerDegrees.y * k);
    float cz = std::cos(eulerDegrees.z * k), sz = std::sin(eulerDegrees.z * k);
    // R = Ry * Rx * Rz (rotate about Z first, then X, then Y)
    float rz[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
    float rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
    float ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
    float a[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a[i][j] = rx[i][0] * rz[0][j] + rx[i][1] * rz[1][j] + rx[i][2] * rz[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[i][j] = ry[i][0] * a[0][j] + ry[i][1] * a[1][j] + ry[i][2] * a[2][j];
}

}  // namespace

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

// With a rect attached, x and y come from its layout, and position_ supplies only z.
Vector3 Transform::localPosition() const {
    if (rect_) {
        Vector2 p = rect_->LocalPivotPosition();
        return {p.x, p.y, position_.z};
    }
    return position_;
}

void Transform::SetLocalPosition(Vector3 p) {
    // Stored before the branch because the rect takes only x and y; without this line a UI object
    // would lose its depth.
    position_.z = p.z;
    if (rect_) {
        rect_->SetLocalPivotPosition(p.xy());
        return;
    }
    position_ = p;
}

Transform::Affine Transform::LocalMatrix() const {
    Affine a;
    float r[3][3];
    Rotation(euler_, r);
    // Scaling the columns of the rotation applies scale before rotation. With scale x = 2 and z =
    // 90 degrees, (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0).
    for (int i = 0; i < 3; ++i) {
        a.m[i][0] = r[i][0] * scale_.x;
        a.m[i][1] = r[i][1] * scale_.y;
        a.m[i][2] = r[i][2] * scale_.z;
    }
    a.t = localPosition();
    return a;
}

Transform::Affine Transform::WorldMatrix() const {
    Affine a = LocalMatrix();
    // Each ancestor multiplies from the left, so a point passes through the nearest parent first
    // and the root last. Nothing is cached, so the cost grows with depth.
    for (const GameObject* p = owner_->parent_; p; p = p->parent_) a = p->transform_.LocalMatrix() * a;
    return a;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return WorldMatrix().Apply(local); }
// Leaves out translation but keeps rotation and scale, so the length of the result can differ from
// the input.
Vector3 Transform::TransformVector(Vector3 local) const { return WorldMatrix().Linear(local); }
Vector3 Transform::InverseTransformPoint(Vector3 world) const { return WorldMatrix().Inverse().Apply(world); }

void Transform::SetPosition(Vector3 world) {
    if (auto* p = parent()) SetLocalPosition(p->InverseTransformPoint(world));
    else SetLocalPosition(world);
}

// Multiplies scales axis by axis up the chain, without regard to rotation.
Vector3 Transform::lossyScale() const {
    Vector3 s = scale_;
    for (const GameObject* p = owner_->parent_; p; p = p->parent_) s = s.Scale(p->transform_.scale_);
    return s;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // World position, scale and summed Euler angles must be read before Reparent, since they
    // depend on the old parent chain.
    Vector3 world = position();
    Vector3 lossy = lossyScale();
    Vector3 worldEuler = euler_;
    for (const GameObject* p = owner_->parent_; p; p = p->parent_) worldEuler += p->transform_.euler_;
    owner_->engine().Reparent(*owner_, newParent ? &newParent->gameObject() : nullptr);
    if (!worldPositionStays) return;
    Vector3 parentScale{1, 1, 1};
    Vector3 parentEuler{0, 0, 0};
    for (const GameObject* p = owner_->parent_; p; p = p->parent_) {
        parentScale = parentScale.Scale(p->transform_.scale_);
        parentEuler += p->transform_.euler_;
    }
    // A zero parent scale cannot be divided out, so the world value is kept as the local one.
    // World scale 3 under parent scale 2 gives 1.5; under 0 it gives 3.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    scale_ = {safeDiv(lossy.x, parentScale.x), safeDiv(lossy.y, parentScale.y), safeDiv(lossy.z, parentScale.z)};
    euler_ = worldEuler - parentEuler;
    // Converts through the new parent, so it has to follow Reparent.
    SetPosition(world);
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_->children_[static_cast<std::size_t>(index)]->transform_;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* o = owner_->FindChild(path);
    return o ? &o->transform_ : nullptr;
}

// Siblings of an object without a parent are the engine's roots. An object not found in its list
// also reports 0.
int Transform::GetSiblingIndex() const {
    const auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->engine().roots();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->engine().mutableRoots();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == owner_; });
    if (it == list.end()) return;
    // Ownership is taken out before the erase, which would otherwise delete the object itself.
    auto self = std::move(*it);
    list.erase(it);
    // The index counts the list without this object, and is clamped at both ends. Moving A to 1 in
    // A, B, C leaves B, C, then gives B, A, C.
    std::size_t at = index < 0 ? 0 : std::min(static_cast<std::size_t>(index), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

// Relies on the clamp in SetSiblingIndex to turn the huge index into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)), transform_(this) {}

// Components are destroyed last attached first, and before those of the children.
GameObject::~GameObject() {
    // Components first, while the object and its children are still whole.
    while (!components_.empty()) components_.pop_back();
    children_.clear();
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // The flag is set first so that RefreshActivation sees the new state.
    activeSelf_ = value;
    engine_->RefreshActivation(*this);
}

GameObject* GameObject::AddChild(std::string name) { return engine_->CreateObject(std::move(name), &transform_); }

// Follows names one level at a time, taking the first child that matches and never backtracking:
// if two children are named A and only the second holds B, "A/B" gives null. An empty path returns
// this object, and inactive children are found too.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : current->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    // A component added to an already destroyed object starts out marked destroyed as well.
    if (life_->destroyed) raw->life_->destroyed = true;
    // The component has its owner and its place in the list before the hooks run, so they can
    // already find it there. Moving the pointer leaves raw valid.
    components_.push_back(std::move(component));
    raw->OnAttach();
    engine_->OnComponentAttached(raw);
    return raw;
}

void GameObject::SendMessage(std::string_view message) {
    // Receivers are gathered first because a handler may add or remove components, which would
    // upset a loop over components_. Each Ref is checked again just before its turn.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !c->removed_) receivers.emplace_back(b);
    for (auto& r : receivers) {
        Behaviour* b = r.get();
        if (!b) continue;
        // Copied so that a handler may change the behaviour's messages_ while the loop runs.
        auto handlers = b->messages_;
        for (auto& [name, fn] : handlers)
            if (name == message && fn) fn();
    }
}

}  // namespace Brindle::Platform
