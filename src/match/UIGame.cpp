/*
 * Runs the turn clock in two halves: Update adds each frame's real time to elapsedTime unless the
 * clock is paused or stopped, and TimerProcess turns that into the bar, the moving effect, the
 * countdown sounds and the end of the turn. SetTurn decides through isMyTimer whose clock is
 * drawn, so it belongs before SetTimer. Button clicks pass a chain of guards and then go to the
 * controller; online a message follows. Display calls go through screen_, which Awake or SetScreen
 * must fill first.
 */
#include "match/UIGame.h"

#include <algorithm>

#include "data/GameOptions.h"
#include "data/TextDataManager.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/MatchStartUp.h"
#include "match/MatchTutorial.h"
#include "net/socket/MatchServerLink.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace Brindle {

using Platform::NextFrame;
using Platform::Routine;
using Platform::WaitForSeconds;

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

std::string UIGame::GetText(const std::string& id) {
    return TextDataManager::instance ? TextDataManager::GetText(id, false) : "TEXT ID : " + id;
}

std::string UIGame::GetSystemText(const std::string& id) {
    return TextDataManager::instance ? TextDataManager::GetSystemText(id, false) : "TEXT ID : " + id;
}

void UIGame::Awake() {
    if (!screen_) screen_ = std::make_shared<InGameScreen>();
    // Both readings start equal, so the first Update counts only the time since this call.
    realTime = lastTime = clock().realtimeSinceStartup();
}

void UIGame::Start() {
    started_ = true;
    screen_->OnFirstShown(*this);
    screen_->HideTutorialFinger();
    auto& tutorial = MatchTutorial::Get();
    if (!tutorial.IsTutorialing()) tutorial.HideGameTutorial();
    tutorial.LoadTutorialData();
}

// Start greets the screen it finds; a screen that arrives later has missed that call and gets it
// here. A null argument becomes a no-op screen, so screen_ can be used without checks.
void UIGame::SetScreen(std::shared_ptr<InGameScreen> screen) {
    screen_ = screen ? std::move(screen) : std::make_shared<InGameScreen>();
    if (started_) screen_->OnFirstShown(*this);
}

// While the display is up its back-key entry is the only one.
void UIGame::OnEnable() {
    if (auto* keys = Platform::AndroidBackKey::instance) {
        keys->AllClear();
        keys->AddEvent(&gameObject(), Bind([this] { OnBack(); }), "OnBack");
    }
}

void UIGame::OnDisable() {
    if (auto* keys = Platform::AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
}

void UIGame::Update() {
    lastTime = realTime;
    realTime = clock().realtimeSinceStartup();
    if (skipNextDelta_) {
        // The first frame after the background: the time away is not the player's.
        skipNextDelta_ = false;
        lastTime = realTime;
    }
    deltaTime = realTime - lastTime;
    if (!isPauseTimer && !isStopTimer) elapsedTime += deltaTime;
    if (isSlowNetwork) {
        const bool slow = isSlowNetwork();
        // The icon is touched only when the flag differs from what is shown, not on every frame.
        if (screen_->IsSlowNetworkIconShown(0) != slow) screen_->SetSlowNetworkIcon(0, slow);
    }
}

void UIGame::OnApplicationPause(bool paused) {
    // Online the time away still counts against the turn. Without a controller the match is
    // treated as offline.
    if (!paused && !(gamePlay_ && gamePlay_->IsMultiPlay())) skipNextDelta_ = true;
}

void UIGame::Init() {
    lastSecondsLook_ = false;
    screen_->Init();  // panels, moves, scores, mode, gauges, booster button and character, skills
    screen_->HideBoosterCharacter();
    screen_->TurnOffTopUILayer();
    screen_->HideSkillInfo(0);
    screen_->SetRound(0);
    screen_->ResetMoves();
    // Cleared so that a lock from an earlier match cannot block the first click.
    skill1BtnLockTime = skill2BtnLockTime = 0;
}

void UIGame::StartGameOpening() {
    StartRoutine("OpeningProcess", [this] { return OpeningProcess(); });
}

void UIGame::StopGameOpening() {
    StopRoutine("OpeningProcess");
    screen_->StopGameOpening();
    TurnOffTopUILayer();
    // Offline the controller's first-turn routine would hand out a turn on this mark, also while
    // a lost link ends the match; there the caller gives the first turn itself.
    if (gamePlay_ && gamePlay_->IsMultiPlay()) gamePlay_->SetFirstTurnStarted();
}

Routine UIGame::OpeningProcess() {
    co_await WaitForSeconds(1.75f);
    TurnOnTopUILayer();
    screen_->StartOpening();
    while (screen_->IsOpeningShowing()) co_await NextFrame();
    // In an online match outside the tutorial, with a start-up object present, the routine ends
    // without setting the mark, and the first turn has to be started from elsewhere.
    if (gamePlay_ && (MatchTutorial::Get().IsTutorialing() || !MatchStartUp::HasEssentialObject() || !gamePlay_->IsMultiPlay()))
        gamePlay_->SetFirstTurnStarted();
}

void UIGame::StartTurnTime() { SetTimer(static_cast<float>(GamePlayData::readyGameTurnTime), -1); }

void UIGame::SetTimer(float totalSec, float leftSecFromServer_p) {
    Platform::Log::Info("SET TIMER : " + std::to_string(leftSecFromServer_p) + "/" + std::to_string(totalSec));
    totalTime = totalSec;
    isStopTimer = false;
    elapsedTime = 0;
    // Stored before the routine starts, because TimerProcess reads it first. A negative value
    // means a full turn. isPauseTimer is left alone, so a paused clock stays paused until
    // ContinueTimer.
    leftSecFromServer = leftSecFromServer_p;
    StartRoutine("TimerProcess", [this] { return TimerProcess(); });
}

void UIGame::StopTimer() {
    // The flag also freezes elapsedTime in Update, which runs apart from the routine.
    isStopTimer = true;
    StopRoutine("TimerProcess");
}

// The time up to this call appears in deltaTime but is not added to elapsedTime, since the next
// Update measures from the new realTime.
void UIGame::RefreshTimes() {
    lastTime = realTime;
    realTime = clock().realtimeSinceStartup();
    deltaTime = realTime - lastTime;
}

void UIGame::SwitchToLastSecondsLook() {
    lastSecondsLook_ = true;
    screen_->SetClockEffect(ClockEffect::MyTimer, false);
    screen_->SetClockEffect(ClockEffect::EnemyTimer, false);
    screen_->SetClockEffect(isMyTimer ? ClockEffect::MyTimerLast : ClockEffect::EnemyTimerLast, true);
}

void UIGame::ClockStep() {
    // A turn of no length has no time left (and no division by zero).
    const float f = totalTime > 0 ? 1 - elapsedTime / totalTime : 0.0f;
    timerValue_ = std::clamp(f, 0.0f, 1.0f);
    screen_->SetTimerValue(timerValue_);
    timerLeftSec = totalTime - elapsedTime;
    // Rebuilds the time left one frame ago, so a threshold is noticed in the one frame that
    // crosses it: 4.99 left after a 0.02 frame was 5.01 before, which crosses 5.
    timerLastLeftSec = timerLeftSec + deltaTime;
    if (timerLeftSec <= 5 && 5 < timerLastLeftSec) {
        PlaySound_TimerCount();
        SwitchToLastSecondsLook();
    } else {
        // The break allows one sound per frame. A long frame that goes from 4.2 to 1.8 seconds
        // passes 4, 3 and 2 but sounds once.
        for (int k = 4; k >= 1; --k) {
            if (timerLeftSec <= static_cast<float>(k) && static_cast<float>(k) < timerLastLeftSec) {
                PlaySound_TimerCount();
                break;
            }
        }
    }
    // The effect follows the end of the bar: on the local clock it moves from 295 at the start
    // through 0 at half time to -295, and on the opponent's the other way.
    timerEffPosX = isMyTimer ? Lerp(-295, 295, f) : Lerp(295, -295, f);
    if (timerLeftSec > 5) {
        screen_->PlaceClockEffect(isMyTimer ? ClockEffect::MyTimer : ClockEffect::EnemyTimer, timerEffPosX);
    } else {
        // The last-seconds effect starts 10 units to the left and drifts back: -10 at 5 seconds
        // left, -5 at 2.5, 0 at the end.
        screen_->PlaceClockEffect(isMyTimer ? ClockEffect::MyTimerLast : ClockEffect::EnemyTimerLast,
                                  timerEffPosX + Lerp(-10, 0, (5 - timerLeftSec) / 5));
    }
}

Routine UIGame::TimerProcess() {
    if (leftSecFromServer < 0) {
        elapsedTime = 0;
        timerValue_ = 1;
    } else {
        // Resumes a turn already under way: 30 seconds in total with 4 left gives 26 elapsed and a
        // bar at about 0.13.
        elapsedTime = totalTime - leftSecFromServer;
        timerValue_ = totalTime > 0 ? std::clamp(1 - elapsedTime / totalTime, 0.0f, 1.0f) : 0.0f;
    }
    screen_->SetTimerValue(timerValue_);
    lastSecondsLook_ = false;
    // A clock that starts below five seconds does not cross 5 in ClockStep, so the look is
    // switched here.
    if (totalTime - elapsedTime < 5) SwitchToLastSecondsLook();
    while (!(elapsedTime > totalTime)) {
        // While paused the routine keeps waiting frame by frame, and elapsedTime stands still, so
        // the turn cannot run out.
        if (!isPauseTimer) ClockStep();
        co_await NextFrame();
    }
    timerValue_ = 0;
    screen_->SetTimerValue(0);
    LastSecondsEffectsOff();
    if (isStopTimer || !gamePlay_) co_return;
    gamePlay_->SetActionDone(false);
    if (gamePlay_->IsMyTurn() && MatchServerLink::current()) {
        co_await WaitForSeconds(1);
        // Looked up again because the link may have gone during the one-second wait.
        if (MatchServerLink::current()) MatchServerLink::current()->RequestTurnTimeOut();
    }
}

void UIGame::PlaySound_TimerCount() {
    // The countdown is silent when the side on turn has no turn energy left.
    if (gamePlay_ && gamePlay_->GetTurnEnergy(gamePlay_->IsMyTurn()) > 0) screen_->PlaySound("ingame_timecount");
}

void UIGame::ShowTimeUp() {
    screen_->ShowTimeUp();
    screen_->PlaySound("voc_turn_timeup");
}

// Clears both sides, not just the current one, because SetTurn has already changed isMyTimer when
// it calls this.
void UIGame::LastSecondsEffectsOff() {
    lastSecondsLook_ = false;
    screen_->SetClockEffect(ClockEffect::MyTimerLast, false);
    screen_->SetClockEffect(ClockEffect::EnemyTimerLast, false);
}

void UIGame::StopAllUIs_BeforeEndGame() {
    // Stopped first, or the next clock step would draw the bar and effects again. The stopped
    // routine does not reach its own clean-up, so the lines below do it.
    StopTimer();
    timerValue_ = 0;
    screen_->SetTimerValue(0);
    screen_->SetClockEffect(ClockEffect::MyTimer, false);
    screen_->SetClockEffect(ClockEffect::EnemyTimer, false);
    LastSecondsEffectsOff();
    screen_->StopAllUIs_BeforeEndGame();  // chat and option menu close
}

void UIGame::SetTurn(int turn, int /*score*/, bool isRefresh) {
    screen_->SetTurn(turn, isRefresh);
    auto& tutorial = MatchTutorial::Get();
    if (tutorial.IsTutorialing() || !(gamePlay_ && gamePlay_->IsMultiPlay())) tutorial.isTurnInit = true;
    // Turn 0 is the local player. The clock effects and the booster button below depend on this.
    isMyTimer = turn == 0;
    screen_->SetClockEffect(isMyTimer ? ClockEffect::EnemyTimer : ClockEffect::MyTimer, false);
    screen_->SetClockEffect(isMyTimer ? ClockEffect::MyTimer : ClockEffect::EnemyTimer, true);
    LastSecondsEffectsOff();
    screen_->SetBoosterBtnActivation(isMyTimer);
}

void UIGame::ShowFirstBadge() { screen_->ShowFirstBadge(gamePlay_ && gamePlay_->GetFirstTurn() != 0 ? 1 : 0); }

// The bounds are 16, 21, 26 and 31 blocks: 15 gives 0, 16 to 20 give 1, 21 to 25 give 2, 26 to 30
// give 3, and 31 or more give 4.
int UIGame::ComplimentLevel(int n) {
    if (n > 30) return 4;
    if (n > 25) return 3;
    if (n > 20) return 2;
    if (n >= 16) return 1;
    return 0;
}

void UIGame::StartComplement(int removedBlockNum) {
    if (MatchTutorial::Get().IsTutorialing()) return;
    const int level = ComplimentLevel(removedBlockNum);
    if (level == 0) return;
    screen_->PlaySound("voc_wow_" + std::to_string(level));
    screen_->StartCompliment(level, gamePlay_ && gamePlay_->IsMyTurn());
}

void UIGame::OnClickMyBooster() {
    if (!gamePlay_ || !gamePlay_->IsInputTouchPossible()) return;
    auto& tutorial = MatchTutorial::Get();
    // In tutorial step 2 the current row alone decides; the pause, time and booster checks apply
    // elsewhere.
    const bool allowed = tutorial.IsTutorialStep(TUTORIAL_STEP::STEP_2_GAME)
                             ? tutorial.IsBoosterReadyRow()
                             : !isPauseTimer && !IsTimeOver() && gamePlay_->IsBoosterUsable();
    // The booster is applied locally first, and a refusal ends here, so no message goes out for a
    // booster that was not used.
    if (!allowed || !gamePlay_->UseBoosterNotPacket()) return;
    SetBoosterBtnUsedStatus();
    if (gamePlay_->IsMultiPlay()) gamePlay_->UseBoosterBtnSendPacket();
}

void UIGame::SetBoosterBtnUsedStatus() {
    // Advances the tutorial even when there is no controller, because the check for one comes
    // after it.
    MatchTutorial::Get().NextTutorial();
    GamePlay* play = GamePlay::instance;
    if (!play || !play->uiGame) return;
    play->screen().PlaySound("ingame_btn_bst");
    play->SetEmptyNowTurnBooster(false);
}

void UIGame::OnClickSkillButton(int slot) {
    Platform::Log::Info(slot == 0 ? "OnClickSkillButton_My_1" : "OnClickSkillButton_My_2");
    if (!gamePlay_ || !gamePlay_->IsInputTouchPossible() || !gamePlay_->IsFirstTurnStarted()) return;
    if (isPauseTimer || IsTimeOver()) return;
    if (slot == 0 ? gamePlay_->GetFirstSkill(0) : gamePlay_->GetSecondSkill(0)) return;
    auto& tutorial = MatchTutorial::Get();
    if (tutorial.IsTutorialing() && !tutorial.IsTutorialStep(TUTORIAL_STEP::STEP_6_USER_GAME_CONDITION)) return;
    const std::string skill = GamePlayData::MySkill(slot);
    float& lock = slot == 0 ? skill1BtnLockTime : skill2BtnLockTime;
    if (gamePlay_->IsMultiPlay()) {
        const bool usable = slot == 0 ? gamePlay_->IsFirstSkillUsable() : gamePlay_->IsSecondSkillUsable();
        // Online, a skill other than SK001 is used at once and reported only if the controller
        // applied it. SK001 instead changes its ready state, which is sent below.
        if (skill != "SK001") {
            if (screen_->IsSkillInfoShown() || !usable) return;
            const bool applied = slot == 0 ? gamePlay_->UseFirstSkill(skill, 0) : gamePlay_->UseSecondSkill(skill, 0);
            if (applied) gamePlay_->OnSend_UseSkill(slot, 0);
            return;
        }
        // The lock spaces out SK001 messages: a click at 10.00 locks until 10.43, so one at 10.30
        // is ignored and one at 10.50 goes through.
        if (!usable || !(clock().time() > lock)) return;
        gamePlay_->SetReadySkillInput(slot, false);
        // Sent after the change above, so the message carries the new ready state. The slot counts
        // from 1 here but from 0 in OnSend_UseSkill.
        gamePlay_->OnSend_SkillState(slot + 1, gamePlay_->IsReadySkill());
        lock = clock().time() + HAMMER_LOCK_SEC;
        return;
    }
    if (screen_->IsSkillInfoShown()) return;
    if (skill == "SK001") {
        gamePlay_->SetReadySkillInput(slot, false);
        return;
    }
    // Offline no server answers, so the click calls the receive handler directly.
    if (slot == 0) gamePlay_->OnReceive_UseFirstSkill(skill, 0);
    else gamePlay_->OnReceive_UseSecondSkill(skill, 0);
}

void UIGame::OnBackSkill_0() {
    if (gamePlay_) gamePlay_->SetReadySkillInput(0, false);
}

void UIGame::OnBackSkill_1() {
    if (gamePlay_) gamePlay_->SetReadySkillInput(1, false);
}

void UIGame::StartChat(int turn, const std::string& msg) {
    if (turn != 0 && GameOptions::GetGameChatMute()) return;
    screen_->StartChat(turn, msg);
}

void UIGame::StartEmotion(int turn, const std::string& name) {
    if (turn != 0 && GameOptions::GetGameChatMute()) return;
    screen_->StartEmotion(turn, name);
}

// The shared gate for chat, the back key and the option menu; without a controller it is closed.
bool UIGame::InPlayWithoutOpening() const {
    return gamePlay_ && !screen_->IsOpeningShowing() && gamePlay_->IsFirstTurnStarted() && gamePlay_->IsGamePlay();
}

void UIGame::OnClickEmoticon() {
    const auto& tutorial = MatchTutorial::Get();
    if (tutorial.IsTutorialing() && !tutorial.IsTutorialStep(TUTORIAL_STEP::STEP_6_USER_GAME_CONDITION)) return;
    if (InPlayWithoutOpening()) screen_->OpenChat();
}

void UIGame::ShowEnemySlowNetwork() {
    screen_->SetSlowNetworkIcon(1, true);
    // Not restarted by a later call: the first call's six seconds decide.
    StartRoutine(EnemySlowNetworkProcess());
}

Routine UIGame::EnemySlowNetworkProcess() {
    co_await WaitForSeconds(SLOW_NETWORK_SEC);
    screen_->SetSlowNetworkIcon(1, false);
}

void UIGame::OnBack() {
    // Stricter than the option button, which still works in tutorial step 6; the back key does
    // nothing in any step.
    if (!MatchTutorial::Get().IsTutorialing() && InPlayWithoutOpening()) screen_->OpenOptionMenu();
}

void UIGame::OnClickOption() {
    const auto& tutorial = MatchTutorial::Get();
    if (tutorial.IsTutorialing() && !tutorial.IsTutorialStep(TUTORIAL_STEP::STEP_6_USER_GAME_CONDITION)) return;
    auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
    // Logged before the gate, so a click that is turned away still shows which condition failed.
    Platform::Log::Info(flag(screen_->IsOpeningShowing()) + "," + flag(gamePlay_ && gamePlay_->IsFirstTurnStarted()) + "," +
                        flag(gamePlay_ && gamePlay_->IsGamePlay()));
    if (!InPlayWithoutOpening()) return;
    screen_->OpenOptionMenu();
    screen_->HideOpening();
}

}  // namespace Brindle
