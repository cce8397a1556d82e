/*
 * Keeps, for each side, a shown total, the points still waiting to be added and a count of effects
 * on their way; index 0 is the local side and 1 the enemy. AddEffectCount announces an effect,
 * StartAddScoreAnimation takes its landing, and OnScoreSum moves the waiting points into the total
 * once no effect is pending. An effect must be announced before it lands, or its points are
 * ignored. SyncScore supplies the action time by which the server's score is looked up. Both sides
 * share one pulse handle, one sum handle and one sync time.
 */
#include "match/UIGameScore.h"

#include <algorithm>
#include <string>

#include "board/BoardViewHooks.h"
#include "board/GameBoard.h"
#include "match/GamePlay.h"
#include "match/ScalePulse.h"
#include "match/UIGameParts.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace Brindle {

using Platform::GameObject;
using Platform::Label;

UIGameScore* UIGameScore::instance = nullptr;

namespace {

// Starts at "0", so a label reads as a valid score even before Init runs.
Label* AddLabel(GameObject& parent, const std::string& name) {
    auto* label = parent.AddChild(name)->AddComponent<Label>();
    label->text = "0";
    return label;
}

}  // namespace

UIGameScore* UIGameScore::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UIGameScore");
    auto* score = root->AddComponent<UIGameScore>();
    for (int side = 0; side < 2; ++side) {
        const std::string who = side == 0 ? "My" : "Enemy";
        GameObject* panel = root->AddChild(who + "Score");
        Label* total = AddLabel(*panel, "txt" + who + "Score");
        total->fontSize = 46;
        UIEffect* totalEff = AddStoppedEffect(*panel, "eff" + who + "Score");
        GameObject* group = panel->AddChild("obj" + who + "AddedScore");
        group->transform().SetLocalPosition({0, -44, 0});
        Label* added = AddLabel(*group, "txt" + who + "AddedScore");
        UIEffect* addedEff = AddStoppedEffect(*group, "eff" + who + "AddedScore");
        // The added-points group stays hidden until a turn starts or an effect lands.
        group->SetActive(false);
        if (side == 0) {
            score->txtMyScore = total, score->effMyScore = totalEff, score->objMyAddedScore = group;
            score->txtMyAddedScore = added, score->effMyAddedScore = addedEff;
        } else {
            score->txtEnemyScore = total, score->effEnemyScore = totalEff, score->objEnemyAddedScore = group;
            score->txtEnemyAddedScore = added, score->effEnemyAddedScore = addedEff;
        }
    }
    return score;
}

void UIGameScore::Awake() { instance = this; }

void UIGameScore::OnDestroy() {
    // Clears the pointer only if it is still this object, so destroying an old widget does not
    // unregister a newer one.
    if (instance == this) instance = nullptr;
}

GameObject* UIGameScore::AddedGroup(int side) const { return side == 0 ? objMyAddedScore.get() : objEnemyAddedScore.get(); }
Label* UIGameScore::TotalLabel(int side) const { return side == 0 ? txtMyScore.get() : txtEnemyScore.get(); }
Label* UIGameScore::AddedLabel(int side) const { return side == 0 ? txtMyAddedScore.get() : txtEnemyAddedScore.get(); }

void UIGameScore::ShowLabels(int side, int total, int added) {
    if (auto* t = TotalLabel(side)) t->text = std::to_string(total);
    if (auto* a = AddedLabel(side)) a->text = std::to_string(added);
}

void UIGameScore::Init() {
    for (int side = 0; side < 2; ++side) {
        ShowLabels(side, 0, 0);
        if (auto* g = AddedGroup(side)) g->SetActive(false);
        nowTotalScore[side] = 0;
        nowAddScore[side] = 0;
    }
    for (auto* e : {effMyScore.get(), effMyAddedScore.get(), effEnemyScore.get(), effEnemyAddedScore.get()})
        if (e) e->StopEffect();
}

// Shows the added group of the side whose turn begins and hides the other one only if it has
// nothing pending and nothing uncounted. A refresh drops the side's pending count, which makes
// StartAddScoreAnimation ignore effects that land afterwards.
void UIGameScore::SetTrun(int turn, int /*score*/, bool isRefresh) {
    if (turn < 0 || turn > 1) return;
    if (isRefresh) comingEffectNum_[turn] = 0;
    if (auto* g = AddedGroup(turn)) g->SetActive(true);
    const int other = 1 - turn;
    if (comingEffectNum_[other] + nowAddScore[other] == 0)
        if (auto* g = AddedGroup(other)) g->SetActive(false);
}

void UIGameScore::AddEffectCount(int side, long long /*actionTime*/) {
    if (side < 0 || side > 1) return;
    comingEffectNum_[side] += 1;
}

void UIGameScore::AddScore(int side, int addScore) {
    nowAddScore[side] += addScore;
    if (auto* a = AddedLabel(side)) a->text = std::to_string(nowAddScore[side]);
    // One announced effect has now landed. When the last one is in, the sync time is cleared, so
    // the server comparison takes place only if SyncScore runs after that landing and before the
    // count reads the time.
    comingEffectNum_[side] -= 1;
    if (comingEffectNum_[side] == 0) syncTime = 0;
}

void UIGameScore::StartAddScoreAnimation(bool isBlue, int score, long long /*actionTime*/) {
    const int side = isBlue ? 0 : 1;
    if (comingEffectNum_[side] == 0) return;  // its pending count was cleared by a refresh
    StopRoutine(onAddScoreAnimationProcess);
    AddScore(side, score);
    if (auto* g = AddedGroup(side); g && !g->activeSelf()) g->SetActive(true);
    onAddScoreAnimationProcess = StartRoutine(AddScoreAnimationProcess(side));
    // Restarting the sum at each landing pushes the count back, so a quick burst is counted in one
    // go rather than effect by effect.
    StopRoutine(onScoreSum);
    onScoreSum = StartRoutine(OnScoreSum(SUM_DALAY_TIME, side));
}

void UIGameScore::SyncScore(bool isMyTurn) {
    // Zero means there is no action to compare with, and OnScoreSum then keeps its own result.
    syncTime = GamePlay::instance ? GamePlay::instance->lastSendedPlayActionTime : 0;
    const int side = isMyTurn ? 0 : 1;
    if (comingEffectNum_[side] + nowAddScore[side] == 0)
        if (auto* g = AddedGroup(side)) g->SetActive(false);
}

// Sets the total outright and discards the waiting points. The running sum must stop as well,
// since it would go on writing totals from the start and end values it took earlier.
void UIGameScore::SetScore(bool isMyTurn, int score) {
    const int side = isMyTurn ? 0 : 1;
    nowTotalScore[side] = score;
    nowAddScore[side] = 0;
    ShowLabels(side, score, 0);
    StopRoutine(onScoreSum);
    onScoreSum = {};
}

void UIGameScore::LogError(const std::string& text) { Platform::Log::Error(text); }

Platform::Routine UIGameScore::AddScoreAnimationProcess(int side) {
    GameObject* group = AddedGroup(side);
    if (auto* e = side == 0 ? effMyAddedScore.get() : effEnemyAddedScore.get()) e->StartEffect();
    co_await ScalePulse(group, scale, totalSec, startTime, endTime, timeRate);
}

Platform::Routine UIGameScore::OnScoreSum(float delay, int side) {
    // After the delay it checks every 0.05 s until the side has no effect on its way, then waits
    // another 0.5 s. With nothing pending, the count begins about 0.85 s after the last landing.
    co_await Platform::WaitForSeconds(delay);
    while (comingEffectNum_[side] > 0) co_await Platform::WaitForSeconds(0.05f);
    if (nowAddScore[side] == 0) co_return;
    co_await Platform::WaitForSeconds(0.5f);

    const int other = 1 - side;
    const int start = nowTotalScore[side];
    int end = start + nowAddScore[side];
    if (syncTime > 0) {
        // -1 stands for no known server score and leaves the local sum as the target. The
        // getCurrScore hook, when set, is asked instead of the match controller.
        int server = -1;
        if (getCurrScore)
            server = getCurrScore(side, syncTime);
        else if (GamePlay::instance)
            server = GamePlay::instance->GetCurrScore(side, syncTime);
        if (server != -1 && server != end) {
            LogError("합산중 점수보정 endScroe:" + std::to_string(end) + " SinkScore:" + std::to_string(server) + " / " +
                     std::to_string(syncTime));
            end = server;
        }
        syncTime = 0;
    }
    // Taken before the total moves, so it can be compared with the standing after the count. It is
    // strict: moving ahead from a tie does not count as a turnaround.
    const bool behind = nowTotalScore[side] < nowTotalScore[other];

    float t = 0;
    while (t <= 0.3f) {
        t += clock().smoothDeltaTime();
        // Clamped: the last frame's step past 0.3 s must not show (or count as overtaking) more
        // than the side has.
        const int step = static_cast<int>(std::min(t / 0.3f, 1.0f) * static_cast<float>(end - start));
        const int shown = start + step;
        // What the total gains leaves the added points, so their sum stays constant during the
        // count. From 20 with 12 added, halfway through the step is 6: the total shows 26 and the
        // added label 6.
        nowAddScore[side] += nowTotalScore[side] - shown;
        nowTotalScore[side] = shown;
        ShowLabels(side, shown, nowAddScore[side]);
        co_await Platform::NextFrame();
    }

    // By now the total has reached its target. Going from 20 to 32 against 25 passes the other
    // side, so the side that moved ahead plays the happy emotion and the other the confused one.
    if (behind && nowTotalScore[other] < nowTotalScore[side]) {
        BoardViewHooks::Get().TutorialConditionTextPopup(TUT_CONDITION_TYPE::TURN_AROUND);
        const bool localAhead = side == 0;
        StartEmotionOf(0, localAhead ? "front_emotion_happy" : "front_emotion_confusion");
        StartEmotionOf(1, localAhead ? "front_emotion_confusion" : "front_emotion_happy");
    }
    // Without a match controller the side is treated as on turn, so its added group stays visible.
    const bool onTurn = GamePlay::instance ? GamePlay::instance->IsMyTurn() == (side == 0) : true;
    if (!onTurn)
        if (auto* g = AddedGroup(side)) g->SetActive(false);
    // Needs a gain of at least 10, measured to the final target and so after any server
    // correction.
    if (end - start > 9) BoardViewHooks::Get().TutorialConditionTextPopup(TUT_CONDITION_TYPE::HIGH_SCORE);

    // Needed after a correction: with 20 plus 12 and a server score of 30, the loop ends with 2
    // points left in the added label, and these are cleared here.
    ShowLabels(side, end, 0);
    nowTotalScore[side] = end;
    nowAddScore[side] = 0;
    onScoreSum = {};
}

// The startEmotion hook takes precedence over the match display; with neither present, nothing
// plays.
void UIGameScore::StartEmotionOf(int side, const std::string& name) {
    if (startEmotion) {
        startEmotion(side, name);
    } else if (GamePlay::instance && GamePlay::instance->uiGame) {
        GamePlay::instance->uiGame->StartEmotion(side, name);  // through the game-chat mute
    }
}

}  // namespace Brindle
