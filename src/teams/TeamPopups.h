#pragma once
// The team popups' accessor: the live instance, else the popup made once from its template and
// kept; null (and a log line) when the template is missing.
//
//   static UITeamInfo* Get() { static Platform::Ref<UITeamInfo> held; return GetTeamPopup(instance, held, RESOURCE_PATH); }
#include <string>

#include "platform/engine/Log.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

template <class T> T* GetTeamPopup(T* instance, Platform::Ref<T>& held, const char* resourcePath) {
    if (instance && !instance->isDestroyed()) return instance;
    T* popup = UIPopupBase::LoadOnce(held, resourcePath);
    if (!popup) Platform::Log::Error(std::string("Team : no popup at ") + resourcePath);
    return popup;
}

}  // namespace Brindle
