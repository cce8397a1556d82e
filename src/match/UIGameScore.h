#pragma once
// Both sides' scores in a match: a total and an added-points label per side. Score effects landing
// on a side grow its added label with a short pulse; shortly after a burst's last landing the added
// points are counted into the total, ending on the score the server confirmed when it differs.
#include <array>
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "ui/UIEffect.h"

namespace Brindle {

class UIGameScore : public Platform::Behaviour {
public:
    static UIGameScore* instance;

    Platform::Ref<Platform::Label> txtMyScore;
    Platform::Ref<UIEffect> effMyScore;
    Platform::Ref<Platform::GameObject> objMyAddedScore;
    Platform::Ref<Platform::Label> txtMyAddedScore;
    Platform::Ref<UIEffect> effMyAddedScore;
    Platform::Ref<Platform::Label> txtEnemyScore;
    Platform::Ref<UIEffect> effEnemyScore;
    Platform::Ref<Platform::GameObject> objEnemyAddedScore;
    Platform::Ref<Platform::Label> txtEnemyAddedScore;
    Platform::Ref<UIEffect> effEnemyAddedScore;
    Platform::RoutineHandle onAddScoreAnimationProcess;
    Platform::RoutineHandle onScoreSum;
    static constexpr float SUM_DALAY_TIME = 0.35f;
    std::array<int, 2> nowAddScore{0, 0};
    std::array<int, 2> nowTotalScore{0, 0};
    long long syncTime = 0;
    float scale = 1.5f;
    float totalSec = 0.1f;
    float startTime = 0, endTime = 0, timeRate = 0;

    // The score the server confirmed for a side with the action sent at a time (ms); -1 when no
    // such action is recorded. Unset: the match controller's record; -1 when none is set.
    std::function<int(int side, long long actionTime)> getCurrScore;
    // Plays a character emotion of a side. Unset: through the match's in-game display.
    std::function<void(int side, const std::string& name)> startEmotion;

    // Builds the widget with its labels, groups and effects under parent.
    static UIGameScore* Create(Platform::GameObject& parent);

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void SetTrun(int turn, int score, bool isRefresh);
    void AddEffectCount(int side, long long actionTime);
    void StartAddScoreAnimation(bool isBlue, int score, long long actionTime);
    void AddScore(int side, int addScore);
    void SyncScore(bool isMyTurn);
    void SetScore(bool isMyTurn, int score);

    const std::array<int, 2>& comingEffectNum() const { return comingEffectNum_; }
    void comingEffectNum(const std::array<int, 2>& value) { comingEffectNum_ = value; }

    void Log(const std::string&) {}
    void LogError(const std::string& text);

private:
    Platform::Routine AddScoreAnimationProcess(int side);
    Platform::Routine OnScoreSum(float delay, int side);
    Platform::GameObject* AddedGroup(int side) const;
    Platform::Label* TotalLabel(int side) const;
    Platform::Label* AddedLabel(int side) const;
    void ShowLabels(int side, int total, int added);
    void StartEmotionOf(int side, const std::string& name);

    std::array<int, 2> comingEffectNum_{0, 0};
};

}  // namespace Brindle
