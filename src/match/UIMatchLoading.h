#pragma once
// The matchmaking screen: it asks the web server for a game server, has the socket manager connect
// and log in there, circles its search icon over a tip or today's game-mode rules, offers the
// cancel 2 s into the search once a game-server key is held, and ends when the game server starts
// the match, on a cancel or on an error. The behaviour's object stays active (its routines run
// there); the look under it shows while the screen is open.
//
//   UIMatchLoading::Create(*engine.CreateObject("UIMatchLoading"));   // its own canvas, hidden
//   UIMatchLoading::instance->StartMatch(*ResourceManager::instance->GetBoosterAssetData("BST_001"), false);
//   // ... find-game-server reply -> quick play -> login -> pairing -> game start:
//   // the socket manager calls OnCompleteSendPlayGame and starts the match
#include <array>
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class BoosterAssetData;
class UIGameModeInfoPopup;

class UIMatchLoading : public Platform::Behaviour {
public:
    static UIMatchLoading* instance;

    static constexpr float CANCEL_CLOSE_SEC = 0.35f;
    static constexpr float CANCEL_AFTER_RUNNING = 6;  // radians of the search icon: 2 s at its speed
    static constexpr int TIPS = 5;

    // The look (absent on a screen made without Create).
    Platform::Ref<Platform::GameObject> objLook;
    Platform::Ref<Platform::Label> txtFindingOpponent, txtCancel, txtDisableCancel, txtTimer;
    Platform::Ref<Platform::GameObject> imgBGEnable, objDisableCancel, objSearch;
    Platform::Ref<Platform::Button> btnEnableCancel;
    std::array<Platform::Ref<Platform::GameObject>, TIPS> tipObjects;
    Platform::Ref<UIGameModeInfoPopup> infoPopup;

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

    // Builds the look on root (given a canvas over the lobby) and the behaviour; hidden.
    static UIMatchLoading* Create(Platform::GameObject& root);
    // What today's rules panel is given: the first three entries of modeInfo, or all of it.
    static std::string TodayModeRules(const std::string& modeInfo);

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
    void OnClickCancel() { CancelMatch(); }
    void OnBack();
    bool IsLookShown() const { return objLook && objLook->activeSelf(); }

private:
    void ShowLook(bool shown);
    Platform::Routine SearchProcess();
    Platform::Routine TutorialSearchProcess();
    Platform::Routine CloseTimerProcess();
    // Counts the searches: a reply to a search that was cancelled or replaced is not acted on.
    int searchSerial_ = 0;
};

}  // namespace Brindle
