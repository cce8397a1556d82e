/*
 * Finds the shared reward screens for reply handlers, preferring the live scene instance over a
 * loaded one; OpenRewards stays silent when there is nothing to show.
 */
#include "net/web/WebReplyPopups.h"

#include "platform/engine/Log.h"
#include "ui/UIRewardBooster.h"
#include "ui/UIRewardPopup.h"

namespace Brindle::WebReplyPopups {

namespace {

template <class T> T* Screen() {
    if (T* screen = T::instance; screen && !screen->isDestroyed()) return screen;
    // One reference per T, so the two screen types never share a held screen.
    static Platform::Ref<T> held;
    T* screen = UIPopupBase::LoadOnce(held, T::RESOURCE_PATH);
    if (!screen) Platform::Log::Error(std::string("WebServer : no screen at ") + T::RESOURCE_PATH);
    return screen;
}

} // namespace

UIRewardPopup* RewardPopup() { return Screen<UIRewardPopup>(); }
UIRewardBooster* RewardBooster() { return Screen<UIRewardBooster>(); }

void OpenRewards(const std::vector<std::string>& rewards) {
    if (rewards.empty()) return;
    if (UIRewardPopup* popup = RewardPopup()) popup->Open(rewards, nullptr, 0);
}

} // namespace Brindle::WebReplyPopups
