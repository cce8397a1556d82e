#pragma once
// What the colour, consent and reward screens need of later layers: the lobby root's top layer and
// gold display, rewarded video, install attribution, the web view, two web commands and the bonus
// roulette. The composition roots of the executable set them (src/main).
//
//   UiServiceHooks::turnOnTopUILayer = [] { Lobby::instance->TurnOnTopUILayer(); };
//   UiServiceHooks::ShowRewardBasedVideo(onSuccess, onFail);   // the screens call these
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Link.h"

namespace Brindle {

struct UiServiceHooks {
    using Action = std::function<void()>;
    template <class Signature>
    using Link = Platform::Link<Signature>;

    inline static Link<void()> turnOnTopUILayer{"UiServiceHooks::turnOnTopUILayer", Platform::kInLobby};    // Lobby::TurnOnTopUILayer
    inline static Link<void()> turnOffTopUILayer{"UiServiceHooks::turnOffTopUILayer", Platform::kInLobby};  // Lobby::TurnOffTopUILayer
    inline static Link<void()> refreshGold{"UiServiceHooks::refreshGold", Platform::kInLobby};  // Lobby::uiLobby->RefreshGold
    // AdMobManager::ShowRewardBasedVideo: onSuccess runs once when the reward is earned.
    inline static Link<void(Action onSuccess, Action onFail)> showRewardBasedVideo{"UiServiceHooks::showRewardBasedVideo",
                                                                                  Platform::kInLobby};
    // AppsFlyerManager::SendEventTrack
    inline static Link<void(const std::string& eventName, const std::vector<std::string>& args)> sendEventTrack{
        "UiServiceHooks::sendEventTrack", Platform::kWithWebClient};
    // UISystemWebView::Open without a completion
    inline static Link<void(const std::string& url)> openWebView{"UiServiceHooks::openWebView", Platform::kWithWebClient};
    // WebServer::SendUseDailyBonusTicket(useType) without a completion; the reply opens the popups.
    inline static Link<void(int useType)> sendUseDailyBonusTicket{"UiServiceHooks::sendUseDailyBonusTicket", Platform::kInLobby};
    // WebServer::SendRresetRandomBooster(protocolName, boosterId) without a completion.
    inline static Link<void(const std::string& protocolName, const std::string& boosterId)> sendResetRandomBooster{
        "UiServiceHooks::sendResetRandomBooster", Platform::kInLobby};
    // UIBonus::instance->PlayADSuccess
    inline static Link<void()> bonusPlayADSuccess{"UiServiceHooks::bonusPlayADSuccess", Platform::kInLobby};

    // Callers use these.
    static void TurnOnTopUILayer() { turnOnTopUILayer(); }
    static void TurnOffTopUILayer() { turnOffTopUILayer(); }
    static void RefreshGold() { refreshGold(); }
    static void ShowRewardBasedVideo(Action onSuccess, Action onFail) { showRewardBasedVideo(std::move(onSuccess), std::move(onFail)); }
    static void SendEventTrack(const std::string& eventName, const std::vector<std::string>& args) { sendEventTrack(eventName, args); }
    static void OpenWebView(const std::string& url) { openWebView(url); }
    static void SendUseDailyBonusTicket(int useType) { sendUseDailyBonusTicket(useType); }
    static void SendResetRandomBooster(const std::string& protocolName, const std::string& boosterId) {
        sendResetRandomBooster(protocolName, boosterId);
    }
    static void BonusPlayADSuccess() { bonusPlayADSuccess(); }
};

}  // namespace Brindle
