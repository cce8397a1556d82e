#pragma once
// The widgets of the in-game display that the match controller and the turn clock drive: gauges,
// round flags, move icons, skill panels, banners, emotions and the result screen. They come with
// their own screens; until those are installed (and in headless matches) every call is a no-op and
// every question has the answer of a display with nothing left to show. Sounds and music go to the
// scene's sound manager unless a screen takes them.
#include <functional>
#include <optional>
#include <string>

#include "board/BoardViewHooks.h"
#include "platform/engine/Math.h"
#include "rules/BoardBlockData.h"
#include "data/Util.h"

namespace Brindle {

class UIGame;

// The four effects of the clock bar: the normal ones ride the bar's edge, the last-seconds ones
// replace them in the last five seconds.
enum class ClockEffect { MyTimer, EnemyTimer, MyTimerLast, EnemyTimerLast };

class InGameScreen {
public:
    virtual ~InGameScreen() = default;

    // ---- set-up ----
    // The display's first showing: its buttons are bound to ui's entries.
    virtual void OnFirstShown(UIGame& /*ui*/) {}
    virtual void Init() {}
    virtual void SetResolution() {}
    virtual void ChangeBackground(int /*leagueIndex*/, int /*bgIndex*/, Color32 /*top*/, Color32 /*bottom*/) {}
    virtual void CloseAll() {}
    virtual void StopAllUIs_BeforeEndGame() {}
    // A match stopped for the background: the covers, the booster character, the turn banner, the
    // skill panels (the hammer's too) and the skill buttons' motions and effects go.
    virtual void StopForBackground() {}
    virtual void TurnOnTopUILayer() {}
    virtual void TurnOffTopUILayer() {}
    // The players' opening show: started, then showing until it ends itself (a screen without one
    // never shows it); stopped; its view hidden; marked as over with its view left as it is.
    virtual void StartOpening() {}
    virtual void StopGameOpening() {}
    virtual bool IsOpeningShowing() const { return false; }
    virtual void HideOpening() {}
    virtual void SetOpeningShowingFalse() {}
    virtual void ShowFirstBadge(int /*side*/) {}
    // The option menu and the chat (none: nothing opens).
    virtual void OpenOptionMenu() {}
    virtual void OpenChat() {}
    virtual void StartChat(int /*side*/, const std::string& /*msg*/) {}
    virtual void SetSlowNetworkIcon(int /*side*/, bool /*shown*/) {}
    virtual bool IsSlowNetworkIconShown(int /*side*/) const { return false; }

    // ---- the clock bar ----
    virtual void SetTimerValue(float /*value*/) {}
    // on: restarted; off: stopped.
    virtual void SetClockEffect(ClockEffect /*effect*/, bool /*on*/) {}
    virtual void PlaceClockEffect(ClockEffect /*effect*/, float /*x*/) {}

    // ---- turns ----
    virtual void SetTurn(int /*turn*/, bool /*isRefresh*/) {}
    virtual void SetRound(int /*round*/) {}
    // Advances the round flags; the round they now show (nullopt: flags follow SetRound only).
    virtual std::optional<int> NextRound() { return std::nullopt; }
    virtual void ResetMoves() {}
    virtual void ResetMoves_My() {}
    virtual void ResetMoves_Enemy() {}
    virtual void SetUseMove(int /*turn*/, int /*movesLeft*/, bool /*isRefresh*/) {}
    virtual void SetPlusMove(int /*turn*/, int /*slot*/) {}
    // The turn banner. A screen that shows it calls done when it closes and answers true; false
    // leaves the timing to the controller (1.6 s, 3.2 s when a round begins).
    virtual bool StartTurnBanner(int /*round*/, int /*turn*/, std::function<void()> /*done*/) { return false; }
    virtual bool IsTurnBannerShowing() const { return false; }
    virtual void UpdateScoreMultple(int /*myMultiple*/, int /*enemyMultiple*/) {}
    // The game server's figures after a refresh: the mode panel's multipliers.
    virtual void RefreshRoundMultple(int /*round*/) {}
    virtual void RefreshMyMultple(int /*myMultiple*/) {}
    virtual void RefreshEmemyMultple(int /*enemyMultiple*/) {}

    // ---- gauges and boosters ----
    virtual void SetBooster(int /*side*/, int /*energy*/, bool /*isAnimation*/, bool /*isRefresh*/) {}
    virtual void SetBoosterMax(int /*side*/, int /*size*/) {}
    virtual void SetBoosterMaxIncDec(int /*side*/, int /*oldSize*/, int /*newSize*/) {}
    virtual void UseMyBooster_Motion() {}
    virtual void SetBoosterBtnActivation(bool /*isActive*/) {}
    virtual void HideMyBoosterButton() {}
    // Both sides' gauges shown again (a match that started without them).
    virtual void ShowBoosterGauges() {}
    virtual void ShowBoosterCharacter(const std::string& /*boosterId*/, int /*turn*/) {}
    virtual void HideBoosterCharacter() {}
    // The shown booster character's own reaction (nothing while it is hidden).
    virtual void PlayBoosterCharacterReaction() {}
    virtual void SetCoverAlpha(float /*alpha*/, bool /*shown*/) {}

    // ---- score and token targets (the board's flying score and energy tokens) ----
    // World position a side's tokens fly to; nullopt: no widget, no tokens fly.
    virtual std::optional<Platform::Vector3> ScoreTargetWorldPosition(bool /*isBlue*/) const { return std::nullopt; }
    virtual std::optional<Platform::Vector3> BoosterTargetWorldPosition(bool /*isMy*/) const { return std::nullopt; }
    virtual void AddEffectCount(int /*side*/, long long /*actionTime*/) {}
    virtual void StartAddScoreAnimation(bool /*isBlue*/, int /*score*/, long long /*actionTime*/) {}
    virtual void SyncScore(bool /*isMyTurn*/) {}
    // A side's score as the game server reports it, shown at once (no count-up).
    virtual void SetScore(bool /*isMyTurn*/, int /*score*/) {}
    virtual void PlusComingEffectNum(bool /*isMy*/) {}
    virtual void ShowFairyEffect(BrindleCore::BoardBlockData::BLOCK_COLOR /*color*/) {}

    // ---- skills ----
    virtual void ShowSkillInfo(int /*slot*/, int /*turn*/) {}
    virtual void HideSkillInfo(int /*slot*/) {}
    virtual void SetUseSkill(int /*slotNumber*/, int /*turn*/) {}
    virtual void SetActiveSkillButton(int /*side*/, int /*slot*/, bool /*active*/) {}
    // A skill button after the game server's full report: its motions stop, then active or not.
    virtual void ResetSkillButton(int side, int slot, bool active) { SetActiveSkillButton(side, slot, active); }
    virtual void StopAllSkillBtnsActiveMotion() {}
    virtual bool IsSkillInfoShown() const { return false; }
    // Where the local side's skill button of a slot stands on the display (none without one).
    virtual std::optional<Platform::Vector3> SkillButtonPosition(int /*slot*/) const { return std::nullopt; }

    // ---- notices, emotions, result ----
    virtual void ShowNotMyTurn() {}
    virtual bool IsNotMyTurnShowing() const { return false; }
    virtual void ShowToast(const std::string& /*text*/) {}
    virtual void StartCompliment(int /*level*/, bool /*isMyTurn*/) {}
    virtual void ShowTimeUp() {}
    virtual void StartEmotion(int /*side*/, const std::string& /*name*/) {}
    virtual bool IsWaitForDisplay() const { return false; }
    virtual void ShowGameResult(GameResult /*result*/) {}
    virtual bool IsResultShowing() const { return false; }

    // ---- the tutorial's pointing finger (board world positions; it keeps its own depth) ----
    virtual void ShowTutorialFinger() {}
    virtual void HideTutorialFinger() {}
    virtual void TutorialFingerStartAppear(bool /*isTouchMode*/) {}
    virtual void TutorialFingerStartDisappear() {}
    virtual void SetTutorialFingerWorldXY(float /*x*/, float /*y*/) {}
    // The finger onto the use-booster button.
    virtual void PlaceTutorialFingerOnBoosterButton() {}

    // ---- sound ----
    virtual void PlaySound(const std::string& name);
    virtual void PlayBgm(const std::string& name);
    virtual void StopBgm(bool immediate);
    virtual std::string LastPlayedBgm() const;
};

}  // namespace Brindle
