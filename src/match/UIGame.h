#pragma once
// The in-game display's root as far as the match flow needs it: the per-turn clock (real time,
// countdown sounds in the last five seconds, the time-out request online), the turn set-up, the
// opening's hand-over to the first turn, the compliment levels and the local booster and skill
// buttons. The widgets themselves are reached through InGameScreen.
#include <memory>
#include <string>

#include "match/InGameScreen.h"
#include "platform/engine/Behaviour.h"

namespace Brindle {

class GamePlay;

class UIGame : public Platform::Behaviour {
public:
    // ---- clock state ----
    float realTime = 0;
    float lastTime = 0;
    float deltaTime = 0;
    float elapsedTime = 0;
    bool isMyTimer = false;
    float timerEffPosX = 0;
    float totalTime = 0;
    float timerLeftSec = 0;
    float timerLastLeftSec = 0;
    float leftSecFromServer = -1;
    bool isStopTimer = false;
    bool isPauseTimer = false;
    float skill1BtnLockTime = 0;
    float skill2BtnLockTime = 0;

    // A UI or system text; "TEXT ID : " and the id without a text manager.
    static std::string GetText(const std::string& id);
    static std::string GetSystemText(const std::string& id);

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void SetController(GamePlay* gamePlay) { gamePlay_ = gamePlay; }
    void SetScreen(std::shared_ptr<InGameScreen> screen);  // null: the headless no-op display
    InGameScreen& screen() const { return *screen_; }

    // ---- set-up ----
    void Init();
    void StartGameOpening();
    void StopGameOpening();

    // ---- clock ----
    void StartTurnTime();
    void SetTimer(float totalSec, float leftSecFromServer_p);
    void PauseTimer() { isPauseTimer = true; }
    void ContinueTimer() { isPauseTimer = false; }
    void StopTimer();
    bool IsPauseTimer() const { return isPauseTimer; }
    bool IsStopTimer() const { return isStopTimer; }
    bool IsTimeOver() const { return elapsedTime > totalTime; }
    float GetTimerValue() const { return timerValue_; }
    float GetTimerLeftSec() const { return timerLeftSec; }
    float GetTimerElapsedSec() const { return elapsedTime; }
    void RefreshTimes();
    void PlaySound_TimerCount();
    void ShowTimeUp();
    void StopAllUIs_BeforeEndGame();
    // Whether the clock shows the last-seconds look.
    bool IsLastSecondsLook() const { return lastSecondsLook_; }

    // ---- turn display ----
    void SetTurn(int turn, int score, bool isRefresh);
    // Compliment level of an action's removed blocks: 0 none, 1 to 4.
    static int ComplimentLevel(int removedBlockNum);
    void StartComplement(int removedBlockNum);

    // ---- the local booster and skill buttons ----
    void OnClickMyBooster();
    void OnClickSkillButton_My_1() { OnClickSkillButton(0); }
    void OnClickSkillButton_My_2() { OnClickSkillButton(1); }

private:
    Platform::Routine TimerProcess();
    Platform::Routine OpeningProcess();
    void ClockStep();
    void SwitchToLastSecondsLook();
    void OnClickSkillButton(int slot);

    GamePlay* gamePlay_ = nullptr;
    std::shared_ptr<InGameScreen> screen_;
    float timerValue_ = 0;
    bool lastSecondsLook_ = false;
    bool skipNextDelta_ = false;
    bool firstStep_ = false;
};

}  // namespace Brindle
