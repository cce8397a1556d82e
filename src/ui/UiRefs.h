#pragma once
// Showing, hiding and filling the widgets a screen holds by reference. An empty reference (a part
// the screen's layout does not have) is passed over, so a screen built without it still works.
//
//   UiRefs::SetShown(btnSupport, false);   // a Ref<GameObject> or a Ref to any component
//   UiRefs::SetText(textTitle, "...");
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"

namespace Brindle::UiRefs {

inline void SetShown(const Platform::Ref<Platform::GameObject>& object, bool shown) {
    if (Platform::GameObject* o = object.get()) o->SetActive(shown);
}
template <class T> void SetShown(const Platform::Ref<T>& component, bool shown) {
    if (T* c = component.get()) c->gameObject().SetActive(shown);
}

inline void SetText(const Platform::Ref<Platform::Label>& label, const std::string& text) {
    if (Platform::Label* l = label.get()) l->text = text;
}

}  // namespace Brindle::UiRefs
