// The links of the UI framework and of the match in every game scene, and the developer tools' own.
#include "main/ClientWiring.h"

#include "app/Lobby.h"
#include "app/services/AdMobManager.h"
#include "match/GamePlay.h"
#include "match/UIGameResult.h"
#include "net/socket/SocketManager.h"
#include "net/web/MatchWebLink.h"
#include "net/web/WebServer.h"
#include "progression/ProgressLinks.h"
#include "ui/UiLinks.h"
#if BRINDLE_DEVTOOLS
#include "devtools/LobbyTestAI.h"
#endif

namespace Brindle::Client {

void WireFramework() {
    UiLinks::touchDownMyTurn = [] {
        if (GamePlay* play = GamePlay::instance) play->TouchDown_MyTurn();
    };
    UiLinks::touchUpMyTurn = [] {
        if (GamePlay* play = GamePlay::instance) play->TouchUp_MyTurn();
    };
    UiLinks::matchAudioManager = []() -> AudioManager* { return GamePlay::instance ? GamePlay::instance->GetAudioManager() : nullptr; };
    UiLinks::lobbyRoot = []() -> Platform::GameObject* { return Lobby::instance ? &Lobby::instance->gameObject() : nullptr; };
    UiLinks::initLobby = [](bool isFirst) {
        if (Lobby* lobby = Lobby::instance) lobby->InitLobby(isFirst);
    };
    UiLinks::closeLobby = [] {
        if (Lobby* lobby = Lobby::instance) lobby->CloseLobby();
    };
    // The match's servers, found as they live: none offline, none once they are gone.
    MatchServerLink::current = []() -> MatchServerLink* { return SocketManager::instance; };
    MatchWebLink::current = []() -> MatchWebLink* { return WebServer::instance ? &WebServer::MatchLink() : nullptr; };
}

void WireResultScreen(UIGameResult& result) {
    // The reward-video button: the advert service answers, on the desktop that none is available.
    result.services.showRewardBasedVideo = [](std::function<void()> onSuccess, std::function<void()> onFail) {
        if (AdMobManager* ads = AdMobManager::instance) ads->ShowRewardBasedVideo(std::move(onSuccess), std::move(onFail));
    };
}

void WireDeveloperTools() {
#if BRINDLE_DEVTOOLS
    // The settings screen's hidden button has already switched GameData::testAI.
    ProgressLinks::switchTestAI = [](bool on) {
        if (LobbyTestAI* ai = LobbyTestAI::instance) on ? ai->StartAI() : ai->StopAI();
    };
#endif
}

}  // namespace Brindle::Client
