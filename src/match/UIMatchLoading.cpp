#include "match/UIMatchLoading.h"

#include <cmath>

#include "data/BoosterAssetData.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "match/GamePlayData.h"
#include "match/MatchServerLink.h"
#include "match/MatchTutorial.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"

namespace Brindle {

using Platform::Routine;

UIMatchLoading* UIMatchLoading::instance = nullptr;

void UIMatchLoading::Awake() { Platform::ClaimFirstInstance(instance, this, false); }

void UIMatchLoading::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIMatchLoading::StartMatch(const BoosterAssetData& selectedBoosterData, bool isTodayGameMode_p) {
    StartMatch(selectedBoosterData.id, selectedBoosterData.cost, isTodayGameMode_p);
}

void UIMatchLoading::StartMatch(const std::string& boosterId, int boosterCost, bool isTodayGameMode_p) {
    selectedBoosterId = boosterId;
    selectedBoosterCost = boosterCost;
    isOpenValue = true;
    isTodayGameMode = isTodayGameMode_p;
    isCancelling = false;
    OnDisableBtnCancel(true);
    runningTime = 0;
    isBtnCancel = false;
    GameData::matchPartnerType = 1;
    ++searchSerial_;
    if (MatchTutorial::Get().IsTutorialing()) {
        StartRoutine("TutorialSearchProcess", [this] { return TutorialSearchProcess(); });
    } else {
        FindMatchPartner();
    }
    StartRoutine("SearchProcess", [this] { return SearchProcess(); });
}

// A short search for show; the tutorial's second match is played against the bot.
Routine UIMatchLoading::TutorialSearchProcess() {
    co_await Platform::WaitForSeconds(static_cast<float>(Platform::Random::Range(1, 5)));
    GamePlayData::ResetAllDatas();
    GamePlayData::SetGamePlayDatas("NORMAL", 4, 5, GameOptions::GetMyCharacter(), selectedBoosterId);
    HideLoading();
    MatchTutorial::Get().LobbyToIngame(false);
}

void UIMatchLoading::FindMatchPartner() {
    auto* web = MatchWebLink::instance;
    if (!web) return;
    web->SendFindGameServer(selectedBoosterId, isTodayGameMode, Bind([this, serial = searchSerial_] {
                                if (serial == searchSerial_) OnCompleteFindGameServer();
                            }));
}

void UIMatchLoading::OnCompleteFindGameServer() {
    // A reply that comes after the search was cancelled must not connect.
    if (!isOpenValue || isCancelling) {
        Platform::Log::Info("UIMatchLoading: a game server found after the search ended, not used");
        return;
    }
    if (auto* link = MatchServerLink::instance) link->RequestQuickPlay(selectedBoosterId, selectedBoosterCost);
}

void UIMatchLoading::OnDisableBtnCancel(bool value) { isDisableBtnCancel = value; }

Routine UIMatchLoading::SearchProcess() {
    speed = 3;
    radius = 15;
    for (;;) {
        runningTime += clock().deltaTime() * speed;
        newPos = {11.5f + radius * std::cos(runningTime), -1 + radius * std::sin(runningTime)};
        if (runningTime > CANCEL_AFTER_RUNNING && !MatchTutorial::Get().IsTutorialing() &&
            !GamePlayData::gameSvrKey.empty() && !isBtnCancel && !isCancelling) {
            OnDisableBtnCancel(false);
            isBtnCancel = true;
        }
        co_await Platform::NextFrame();
    }
}

void UIMatchLoading::CancelMatch() {
    if (!isOpenValue) return;
    ++searchSerial_;
    if (auto* link = MatchServerLink::instance) link->RequestStopMatch();
    isCancelling = true;
    isDisableBtnCancel = true;
    StartRoutine("CloseTimerProcess", [this] { return CloseTimerProcess(); });
}

Routine UIMatchLoading::CloseTimerProcess() {
    co_await Platform::WaitForSeconds(CANCEL_CLOSE_SEC);
    if (auto* link = MatchServerLink::instance) link->GameSocketDestroy(0);
    HideLoading();
}

void UIMatchLoading::HideLoading() {
    StopRoutine("SearchProcess");
    StopRoutine("TutorialSearchProcess");
    StopRoutine("CloseTimerProcess");
    isOpenValue = false;
}

void UIMatchLoading::OnCompleteSendPlayGame() {
    HideLoading();
    if (closeLobby) closeLobby();
}

}  // namespace Brindle
