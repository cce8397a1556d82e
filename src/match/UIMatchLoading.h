#pragma once
// The matchmaking screen's course: it asks the web server for a game server, has the socket
// manager connect and log in there, offers the cancel 2 s into the search once a game-server key is
// held, and ends when the game server starts the match, on a cancel or on an error. Its look (tips,
// search icon, captions) is not here: the state it keeps is what the look shows.
//
//   UIMatchLoading::instance->StartMatch(*ResourceManager::instance->GetBoosterAssetData("BST_001"), false);
//   // ... find-game-server reply -> quick play -> login -> pairing -> game start:
//   // the socket manager calls OnCompleteSendPlayGame and starts the match
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace Brindle {

class BoosterAssetData;

class UIMatchLoading : public Platform::Behaviour {
public:
    static UIMatchLoading* instance;

    static constexpr float CANCEL_CLOSE_SEC = 0.35f;
    static constexpr float CANCEL_AFTER_RUNNING = 6;  // radians of the search icon: 2 s at its speed

    std::string selectedBoosterId;
    int selectedBoosterCost = 0;
    bool isDisableBtnCancel = false;
    bool isOpenValue = false;
    bool isTodayGameMode = false;
    bool isBtnCancel = false;
    bool isCancelling = false;  // the cancel buttons are gone and the close timer runs
    float speed = 3;
    float radius = 15;
    float runningTime = 0;
    Platform::Vector2 newPos{0, 0};

    // Lobby::CloseLobby, once the match starts. Unset: no lobby to close.
    std::function<void()> closeLobby;

    void Awake() override;
    void OnDestroy() override;

    void StartMatch(const BoosterAssetData& selectedBoosterData, bool isTodayGameMode_p);
    void StartMatch(const std::string& boosterId, int boosterCost, bool isTodayGameMode_p);
    void CancelMatch();
    void HideLoading();
    bool IsOpen() const { return isOpenValue; }
    void OnCompleteSendPlayGame();
    void OnDisableBtnCancel(bool value);
    void FindMatchPartner();
    void OnCompleteFindGameServer();

private:
    Platform::Routine SearchProcess();
    Platform::Routine TutorialSearchProcess();
    Platform::Routine CloseTimerProcess();
    // Counts the searches: a reply to a search that was cancelled or replaced is not acted on.
    int searchSerial_ = 0;
};

}  // namespace Brindle
