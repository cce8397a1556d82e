#pragma once
// The in-game display's root: the per-turn clock (real time, countdown sounds in the last five
// seconds, the time-out request online) and its bar, the turn set-up, the opening's hand-over to
// the first turn, the compliment levels, the local booster and skill buttons, chat and emotions,
// the opponent's slow-network notice, the top layer and the back key. The widgets themselves are
// reached through InGameScreen.
#include <functional>
#include <memory>
#include <optional>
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

    static constexpr float SLOW_NETWORK_SEC = 6.0f;
    static constexpr float HAMMER_LOCK_SEC = 0.43f;

    // The socket manager's slow-network flag, mirrored on the local player's icon every frame.
    // Unset: no socket manager, nothing mirrored.
    std::function<bool()> isSlowNetwork;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void SetController(GamePlay* gamePlay) { gamePlay_ = gamePlay; }
    void SetScreen(std::shared_ptr<InGameScreen> screen);  // null: the headless no-op display
    InGameScreen& screen() const { return *screen_; }

    // ---- set-up ----
    void Init();
    void SetResolution() { screen_->SetResolution(); }
    void ChangeBackground(int bgIndex, int uiBarIndex, Color32 top, Color32 bottom) {
        screen_->ChangeBackground(bgIndex, uiBarIndex, top, bottom);
    }
    void StartGameOpening();
    void StopGameOpening();
    void TurnOnTopUILayer() { screen_->TurnOnTopUILayer(); }
    void TurnOffTopUILayer() { screen_->TurnOffTopUILayer(); }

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
    void SetRound(int round) { screen_->SetRound(round); }
    std::optional<int> NextRound() { return screen_->NextRound(); }
    void ResetMoves() { screen_->ResetMoves(); }
    void ShowFirstBadge();
    // Compliment level of an action's removed blocks: 0 none, 1 to 4.
    static int ComplimentLevel(int removedBlockNum);
    void StartComplement(int removedBlockNum);

    // ---- the local booster and skill buttons ----
    void SetBooster(int turn, int boosterEnergy, bool isAnimation, bool isRefresh) {
        screen_->SetBooster(turn, boosterEnergy, isAnimation, isRefresh);
    }
    void SetBoosterMax(int turn, int max) { screen_->SetBoosterMax(turn, max); }
    void SetBoosterMaxIncDec(int turn, int sourNum, int destNum) { screen_->SetBoosterMaxIncDec(turn, sourNum, destNum); }
    void SetBoosterBtnActivation(bool isActive) { screen_->SetBoosterBtnActivation(isActive); }
    void UseMyBooster_Motion() { screen_->UseMyBooster_Motion(); }
    void OnClickMyBooster();
    static void SetBoosterBtnUsedStatus();
    void OnClickSkillButton_My_1() { OnClickSkillButton(0); }
    void OnClickSkillButton_My_2() { OnClickSkillButton(1); }
    void SetUseSkill(int skillIndex, int turn) { screen_->SetUseSkill(skillIndex, turn); }
    void ShowSkillInfo(int skillIndex, int turn) { screen_->ShowSkillInfo(skillIndex, turn); }
    void HideSkillInfo(int skillIndex) { screen_->HideSkillInfo(skillIndex); }
    void StopAllSkillBtnsActiveMotion() { screen_->StopAllSkillBtnsActiveMotion(); }
    void OnBackSkill_0();
    void OnBackSkill_1();

    // ---- chat, emotions, notices, result ----
    // The opponent's lines and emotions are dropped while game chat is muted.
    void StartChat(int turn, const std::string& msg);
    void StartEmotion(int turn, const std::string& name);
    void OnClickEmoticon();
    void ShowEnemySlowNetwork();
    bool IsWaitForDisplay() const { return screen_->IsWaitForDisplay(); }
    void ShowGameResult(GameResult gameResult) { screen_->ShowGameResult(gameResult); }
    void CloseAll() { screen_->CloseAll(); }

    // ---- back key and option menu ----
    void OnBack();
    void OnClickOption();

private:
    Platform::Routine TimerProcess();
    Platform::Routine OpeningProcess();
    Platform::Routine EnemySlowNetworkProcess();
    bool InPlayWithoutOpening() const;
    void ClockStep();
    void SwitchToLastSecondsLook();
    void LastSecondsEffectsOff();
    void OnClickSkillButton(int slot);

    GamePlay* gamePlay_ = nullptr;
    std::shared_ptr<InGameScreen> screen_;
    float timerValue_ = 0;
    bool lastSecondsLook_ = false;
    bool skipNextDelta_ = false;
    bool started_ = false;
};

}  // namespace Brindle
