/*
 * Forwards the screens' calls to hooks that are set at run time. Each wrapper tests its hook
 * first, so a call without one does nothing, or logs a warning in the case of the video, the web
 * view and the two web commands. The hooks are static and so shared by all callers, and Reset
 * empties them together.
 */
#include "ui/UiServiceHooks.h"

#include "platform/engine/Log.h"

namespace Brindle {

UiServiceHooks::Action UiServiceHooks::turnOnTopUILayer;
UiServiceHooks::Action UiServiceHooks::turnOffTopUILayer;
UiServiceHooks::Action UiServiceHooks::refreshGold;
std::function<void(UiServiceHooks::Action, UiServiceHooks::Action)> UiServiceHooks::showRewardBasedVideo;
std::function<void(const std::string&, const std::vector<std::string>&)> UiServiceHooks::sendEventTrack;
std::function<void(const std::string&)> UiServiceHooks::openWebView;
std::function<void(int)> UiServiceHooks::sendUseDailyBonusTicket;
std::function<void(const std::string&, const std::string&)> UiServiceHooks::sendResetRandomBooster;
UiServiceHooks::Action UiServiceHooks::bonusPlayADSuccess;

void UiServiceHooks::TurnOnTopUILayer() {
    if (turnOnTopUILayer) turnOnTopUILayer();
}
void UiServiceHooks::TurnOffTopUILayer() {
    if (turnOffTopUILayer) turnOffTopUILayer();
}
void UiServiceHooks::RefreshGold() {
    if (refreshGold) refreshGold();
}
// Without a hook neither onSuccess nor onFail runs, and the warning is the only sign of the call.
// With one, both callbacks are moved into it.
void UiServiceHooks::ShowRewardBasedVideo(Action onSuccess, Action onFail) {
    if (showRewardBasedVideo) showRewardBasedVideo(std::move(onSuccess), std::move(onFail));
    else Platform::Log::Warning("rewarded video: no video service");
}
void UiServiceHooks::SendEventTrack(const std::string& eventName, const std::vector<std::string>& args) {
    if (sendEventTrack) sendEventTrack(eventName, args);
}
void UiServiceHooks::OpenWebView(const std::string& url) {
    if (openWebView) openWebView(url);
    else Platform::Log::Warning("web view: no web view for " + url);
}
void UiServiceHooks::SendUseDailyBonusTicket(int useType) {
    if (sendUseDailyBonusTicket) sendUseDailyBonusTicket(useType);
    else Platform::Log::Warning("ToS_USE_DAILYBONUS_TICKET: no web client");
}
void UiServiceHooks::SendResetRandomBooster(const std::string& protocolName, const std::string& boosterId) {
    if (sendResetRandomBooster) sendResetRandomBooster(protocolName, boosterId);
    else Platform::Log::Warning("ToS_RESET_RANDOM_BOOSTER: no web client");
}
void UiServiceHooks::BonusPlayADSuccess() {
    if (bonusPlayADSuccess) bonusPlayADSuccess();
}

void UiServiceHooks::Reset() {
    // These four share the type Action, so one chain can empty them; the others have signatures of
    // their own and are emptied one by one.
    turnOnTopUILayer = turnOffTopUILayer = refreshGold = bonusPlayADSuccess = nullptr;
    showRewardBasedVideo = nullptr;
    sendEventTrack = nullptr;
    openWebView = nullptr;
    sendUseDailyBonusTicket = nullptr;
    sendResetRandomBooster = nullptr;
}

}  // namespace Brindle
