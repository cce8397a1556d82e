#pragma once
// What the colour, consent and reward screens need of later layers: the lobby root's top layer and
// gold display, rewarded video, install attribution, the web view and two web commands. Those layers
// set the hooks at start-up; each unset hook does nothing (the video and the commands also write a
// log line), so the screens work alone, as on the title scene.
//
//   UiServiceHooks::turnOnTopUILayer = [] { Lobby::instance->TurnOnTopUILayer(); };
//   UiServiceHooks::showRewardBasedVideo = [](auto onSuccess, auto onFail) {
//       AdMobManager::instance->ShowRewardBasedVideo(onSuccess, onFail); };
#include <functional>
#include <string>
#include <vector>

namespace Brindle {

struct UiServiceHooks {
    using Action = std::function<void()>;

    static Action turnOnTopUILayer;   // Lobby::TurnOnTopUILayer
    static Action turnOffTopUILayer;  // Lobby::TurnOffTopUILayer
    static Action refreshGold;        // Lobby::uiLobby->RefreshGold
    // AdMobManager::ShowRewardBasedVideo: onSuccess runs once when the reward is earned.
    static std::function<void(Action onSuccess, Action onFail)> showRewardBasedVideo;
    // AppsFlyerManager::SendEventTrack
    static std::function<void(const std::string& eventName, const std::vector<std::string>& args)> sendEventTrack;
    // UISystemWebView::Open without a completion
    static std::function<void(const std::string& url)> openWebView;
    // WebServer::SendUseDailyBonusTicket(useType) without a completion; the reply opens the popups.
    static std::function<void(int useType)> sendUseDailyBonusTicket;
    // WebServer::SendRresetRandomBooster(protocolName, boosterId) without a completion.
    static std::function<void(const std::string& protocolName, const std::string& boosterId)> sendResetRandomBooster;
    // UIBonus::instance->PlayADSuccess
    static Action bonusPlayADSuccess;

    // Callers use these; they check for an unset hook.
    static void TurnOnTopUILayer();
    static void TurnOffTopUILayer();
    static void RefreshGold();
    static void ShowRewardBasedVideo(Action onSuccess, Action onFail);
    static void SendEventTrack(const std::string& eventName, const std::vector<std::string>& args);
    static void OpenWebView(const std::string& url);
    static void SendUseDailyBonusTicket(int useType);
    static void SendResetRandomBooster(const std::string& protocolName, const std::string& boosterId);
    static void BonusPlayADSuccess();

    static void Reset();  // every hook unset
};

}  // namespace Brindle
