#pragma once
// The reward fly-in that follows the result screen's OK: after a win up to 30 trophy and 30 gold
// icons fly from the result's figures to the lobby's top-bar counters, each on its own curve; in
// every case the match view closes and the lobby comes back with a refresh, then after a win the
// milestone road or the daily league's reward may follow. While it runs it takes every touch.
//
//   UIGetMoney* flyIn = UIGetMoney::Create(lobbyCanvas);     // hidden; its hooks reach the lobby
//   flyIn->StartGetting(true, GameData::changed_Trophy, GameData::changed_Gold);
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Link.h"
#include "platform/engine/Math.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UIGetMoney : public Platform::Behaviour {
public:
    static constexpr int MAX_ICONS = 30;
    static constexpr float MAX_DELAY_SEC = 0.9f, WIND_UP_SEC = 0.25f, SECONDS_PER_UNIT = 0.11f;
    static constexpr float WIN_WAIT_SEC = 0.5f, LOBBY_WAIT_SEC = 3.5f;
    // The flight's time and sway are set in the camera's units: it shows 10 of them over the
    // canvas's 1280.
    static constexpr float CANVAS_PER_CAMERA_UNIT = 128;

    // Where the fly-in reaches the match, the lobby and the web client (set by Create; each empty
    // hook does nothing, answers none), and the milestone road and today's league above this layer
    // (links the composition root sets).
    struct Services {
        std::function<void()> gameClose, initLobby;
        std::function<std::optional<Platform::Vector3>()> trophyTarget, goldTarget;
        std::function<void()> startTrophyBounce, startGoldBounce, stopTrophyGoldBounce;
        // UIMilestone::CheckGradeUP: the win completed a milestone step.
        Platform::Link<bool()> checkGradeUp{"UIGetMoney::services.checkGradeUp", Platform::kInLobby};
        std::function<void(std::function<void()> onComplete)> sendRefreshData;
        Platform::Link<void()> openMilestone{"UIGetMoney::services.openMilestone", Platform::kInLobby};  // UIMilestone::Open
        std::function<bool()> isTodayLeagueRewardDue;
        // UITodayLeaguePopup::SendRequestTodayLeague
        Platform::Link<void()> requestTodayLeague{"UIGetMoney::services.requestTodayLeague", Platform::kInLobby};
        std::function<void(const std::string&)> playSound;
    };
    Services services;

    Platform::Ref<Platform::GameObject> objTrophy, objGold;
    Platform::Ref<Platform::Image> graphicRaycaster;
    bool isWinner = false;
    std::vector<Platform::Ref<Platform::GameObject>> trophies, golds;
    Platform::Vector3 trophyStartPos{0, 0, 0}, goldStartPos{0, 0, 0};
    int trophyNum = 0, goldNum = 0;

    // Builds the widget under parent (a canvas over the lobby), hidden, with its hooks to the lobby
    // root, the lobby screen, the match and the web client of the scene.
    static UIGetMoney* Create(Platform::GameObject& parent);

    void StartGetting(bool isWinner_p, int trophyNum_p, int goldNum_p);
    void Hide();
    bool IsShow() const { return gameObject().activeSelf(); }
    void OnCompleteMilestone();
    bool IsBlockingTouches() const { return graphicRaycaster && graphicRaycaster->raycastTarget; }

private:
    void Prepare();
    Platform::Routine GotoLobyProcess();
    Platform::Routine CurveMovingProcess(Platform::Vector3 start, Platform::Vector3 target, Platform::Ref<Platform::GameObject> icon,
                                         std::function<void()> onArrival);
    Platform::Routine HideNextFrameProcess();
    void CloseMatchAndBringTheLobby();
    bool prepared_ = false;
};

}  // namespace Brindle
