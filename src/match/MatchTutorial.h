#pragma once
// What the match, the board and the lobby screens ask of the tutorial: whether a step runs and
// which, the director's flags, its match entries, and the in-match overlay with its hint counters.
// The tutorial director installs itself here while it lives (the game scene always has one); without
// it (bare test scenes) the stand-in answers "not in the tutorial", refuses every hint, and still
// carries the turn-ready mark that the in-game display sets at every turn, without which no offline
// turn would ever end.
#include <memory>
#include <vector>

#include "data/TutorialData.h"

namespace Brindle {

enum class TUTORIAL_STEP {
    NONE = 0,
    STEP_1_LOBBY = 1,
    STEP_2_GAME = 2,
    STEP_3_LOBBY = 3,
    STEP_4_GAME = 4,
    STEP_5_AI_GAME_HAMMER = 5,
    STEP_6_USER_GAME_CONDITION = 6,
    STEP_7_LOBBY = 7,
    STEP_8_LOBBY_CAMP = 8,
    STEP_9_BOOSTER = 9,
    END = 10,
};

class MatchTutorial {
public:
    virtual ~MatchTutorial() = default;

    // The installed director, or the stand-in.
    static MatchTutorial& Get();
    // Whether a real director is installed (the stand-in does not count as one).
    static bool HasManager();
    static void Install(std::shared_ptr<MatchTutorial> manager);  // null: back to the stand-in

    // ---- the director's queries and entries ----
    virtual bool IsTutorialing() const { return false; }
    virtual bool IsTutorialStep(TUTORIAL_STEP) const { return false; }
    virtual bool IsLockAIPlay() const { return false; }
    virtual int GetNowID() const { return 0; }
    virtual void StartTutorialAIHammer() { isAiHammerTutorial = true; }
    virtual void NextTutorial() {}
    virtual void GiveupTutoral() {}  // the player left the tutorial match (its surrender was confirmed)
    // In tutorial step 2: the current row asks for the booster button.
    virtual bool IsBoosterReadyRow() const { return false; }
    virtual void SaveTutorialStep(TUTORIAL_STEP) {}
    virtual void TutorialConditionTextPopup(TUT_CONDITION_TYPE) {}
    // The board's tutorial start, once the first turn is under way.
    virtual void StartGameTutorial() {}
    // Closes the lobby and starts a scripted match against the bot.
    virtual void LobbyToIngame(bool /*isMyFirst*/) {}
    // The scripted Sushiv picks of the local side.
    virtual std::vector<int> sushivRandem() const { return {6, 6, 5, 2, 5, 6}; }

    // ---- the in-match overlay and its hint counters ----
    virtual void ShowGameTutorial() {}
    virtual void HideGameTutorial() {}
    // The top guide and the skip button (a match start outside the tutorial).
    virtual void HideGameTutorialObject() {}
    virtual void ShowCoverClicker() {}
    virtual void HideCoverClicker() {}
    virtual bool IsEnableTutorial(int /*hint*/) const { return false; }
    virtual void SetTutorialCompleteOne(int /*hint*/) {}
    virtual int usedHammer() const { return 0; }
    virtual void SaveHammerUsed() {}
    virtual void LoadTutorialData() {}

    bool isTurnInit = false;
    bool isLockBoosterGauge = false;
    bool isAiHammerTutorial = false;
};

}  // namespace Brindle
