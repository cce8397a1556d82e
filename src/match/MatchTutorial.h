#pragma once
// What the match asks of the tutorial. The tutorial subsystem installs its manager here; until it
// does (and in every match outside it) the stand-in answers "not in the tutorial" while still
// carrying the turn-ready mark that the in-game display sets at every turn, without which no offline
// turn would ever end.
#include <memory>

namespace Brindle {

enum class TUTORIAL_STEP {
    NONE = 0,
    STEP_1_LOBBY = 1,
    STEP_2_GAME = 2,
    STEP_3_LOBBY = 3,
    STEP_4_GAME = 4,
    STEP_6_USER_GAME_CONDITION = 6,
    STEP_7_LOBBY = 7,
    STEP_9_BOOSTER = 9,
};

class MatchTutorial {
public:
    virtual ~MatchTutorial() = default;

    // The installed manager, or the stand-in.
    static MatchTutorial& Get();
    // Whether a real tutorial manager is installed (the stand-in does not count as one).
    static bool HasManager();
    static void Install(std::shared_ptr<MatchTutorial> manager);  // null: back to the stand-in

    virtual bool IsTutorialing() const { return false; }
    virtual bool IsTutorialStep(TUTORIAL_STEP) const { return false; }
    virtual bool IsLockAIPlay() const { return false; }
    virtual void StartTutorialAIHammer() { isAiHammerTutorial = true; }
    virtual void NextTutorial() {}
    virtual void GiveupTutoral() {}  // the player left the tutorial match
    // In tutorial step 2: the current row asks for the booster button.
    virtual bool IsBoosterReadyRow() const { return false; }
    virtual void SaveTutorialStep(TUTORIAL_STEP) {}
    // Condition numbers: 1 high score, 4 combo, 7 use skill, 9 turn around.
    virtual void TutorialConditionTextPopup(int /*type*/) {}

    bool isTurnInit = false;
    bool isLockBoosterGauge = false;
    bool isAiHammerTutorial = false;
};

}  // namespace Brindle
