#pragma once
// The one instance of a team popup (its class's `instance`), made from its template on first use;
// null and a log line when the template is missing.
//
//   static UITeamCreate* Get() { return GetTeamPopup<UITeamCreate>("creation popup"); }
#include <string>

#include "platform/engine/Log.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

template <class T> T* GetTeamPopup(const char* what) {
    if (T::instance && !T::instance->isDestroyed()) return T::instance;
    static Platform::Ref<T> held;
    T* popup = UIPopupBase::LoadOnce(held, T::RESOURCE_PATH);
    if (!popup) Platform::Log::Error(std::string("Team : no ") + what + " at " + T::RESOURCE_PATH);
    return popup;
}

}  // namespace Brindle
