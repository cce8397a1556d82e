#pragma once
// The back-key stack: one entry per screen object, the last added on top; a press of the back key
// (Escape on the desktop) runs the top entry's action. Lives for the whole application.
//
//   if (auto* keys = AndroidBackKey::instance) keys->AddEvent(&gameObject(), [this] { OnBack(); });
//   if (auto* keys = AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Brindle::Platform {

class AndroidBackKey : public Behaviour {
public:
    struct BackKeyFunc {
        Ref<GameObject> obj;
        std::function<void()> onFunc;
    };

    static AndroidBackKey* instance;
    std::vector<BackKeyFunc> list;  // bottom first

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Refused with an error log line when the object already has an entry.
    void AddEvent(GameObject* obj, std::function<void()> onFunc, std::string_view actionName = "Action");
    void RemoveEvent(GameObject* obj);  // the first entry of that object, from the bottom
    void AllClear() { list.clear(); }

private:
    void DropDeadEntries();
};

}  // namespace Brindle::Platform
