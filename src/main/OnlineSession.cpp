/*
 * Takes a scene through login, matchmaking and the steps after a match. With searchesByItself set,
 * Start chains SendAuth, SendInit and StartSearch, each begun from the success of the one before;
 * otherwise the search is started from outside. OnResultConfirmed launches AfterMatchProcess,
 * which waits for the game connection to go, then reports the result or searches again.
 */
#include "main/OnlineSession.h"

#include "data/BoosterAssetData.h"
#include "data/ResourceManager.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/UIMatchLoading.h"
#include "net/socket/SocketManager.h"
#include "net/web/WebServer.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace Brindle::Client {

using Platform::Routine;

OnlineSession* OnlineSession::instance = nullptr;

void OnlineSession::Awake() { Platform::ClaimFirstInstance(instance, this, false); }

void OnlineSession::OnDestroy() {
    // Only the registered session clears the pointer, so destroying a duplicate leaves the first
    // one reachable.
    if (instance == this) instance = nullptr;
}

void OnlineSession::Start() {
    if (!searchesByItself) return;
    WebServer* web = WebServer::instance;
    if (!web) {
        if (onFailed) onFailed("no web client");
        return;
    }
    auto failed = [this](const std::optional<P_Popup>& popup) {
        const std::string why = popup ? popup->text : std::string("the web server did not answer");
        Platform::Log::Error("Online: login failed: " + why);
        if (onFailed) onFailed(why);
    };
    web->SendAuth(Bind([this, failed] {
                      WebServer* w = WebServer::instance;
                      // Looked up again because the web client may be gone by the time the reply
                      // arrives.
                      if (!w) return;
                      w->SendInit(Bind([this] {
                                      loggedIn_ = true;
                                      StartSearch();
                                  }),
                                  failed);
                  }),
                  failed);
}

void OnlineSession::StartSearch() {
    auto* search = UIMatchLoading::instance;
    if (!search) return;
    // Without a resource manager or an asset for this id, the search starts from the bare id and
    // the default cost.
    const auto booster = ResourceManager::instance ? ResourceManager::instance->GetBoosterAssetData(boosterId) : nullptr;
    if (booster)
        search->StartMatch(*booster, false);
    else
        search->StartMatch(boosterId, GamePlayData::DEFAULT_BOOSTER_COST, false);
}

void OnlineSession::OnResultConfirmed(GameResult result) {
    StartRoutine("AfterMatchProcess", [this, result] { return AfterMatchProcess(result); });
}

Routine OnlineSession::AfterMatchProcess(GameResult result) {
    // The exit message goes out and the link closes one frame after the OK.
    while (SocketManager::instance && SocketManager::instance->tcpGameConnector) co_await Platform::NextFrame();
    if (searchesByItself)
        if (GamePlay* play = GamePlay::instance) play->GameClose();
    if (onMatchEnded) {
        // A set callback takes over the flow: no further search starts here, even with
        // searchesByItself.
        onMatchEnded(result);
        co_return;
    }
    if (!searchesByItself) co_return;  // the lobby's battle button starts the next one
    co_await Platform::WaitForSeconds(1);
    StartSearch();
}

}  // namespace Brindle::Client
