#include "platform/engine/AndroidBackKey.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace Brindle::Platform {

AndroidBackKey* AndroidBackKey::instance = nullptr;

void AndroidBackKey::Awake() { ClaimFirstInstance(instance, this, true); }

void AndroidBackKey::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AndroidBackKey::DropDeadEntries() {
    // An entry whose object is gone can never be removed by it; it must not swallow the key either.
    list.erase(std::remove_if(list.begin(), list.end(), [](const BackKeyFunc& f) { return !f.obj; }), list.end());
}

void AndroidBackKey::AddEvent(GameObject* obj, std::function<void()> onFunc, std::string_view actionName) {
    if (!obj) return;
    DropDeadEntries();
    for (const auto& f : list)
        if (f.obj.get() == obj) {
            Log::Error("error AndroidBackKey:AddEvent " + obj->name() + " / " + std::string(actionName));
            return;
        }
    list.push_back({obj, std::move(onFunc)});
}

void AndroidBackKey::RemoveEvent(GameObject* obj) {
    auto it = std::find_if(list.begin(), list.end(), [&](const BackKeyFunc& f) { return f.obj.get() == obj; });
    if (it != list.end()) list.erase(it);
}

void AndroidBackKey::Update() {
    if (!engine().input().GetBackKeyDown()) return;
    DropDeadEntries();
    if (list.empty()) return;
    auto action = list.back().onFunc;  // the action may remove its own entry
    if (action) action();
}

}  // namespace Brindle::Platform
