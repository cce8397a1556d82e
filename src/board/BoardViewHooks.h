#pragma once
// What the board's views and effects ask of the match controller, the in-game display and the
// tutorial, which are built on top of the board. The match controller installs its own hooks; the
// defaults are those of a board with no match around it: the local side is BLUE and on turn, both
// booster gauges are full (no energy tokens), token values are 1, there are no token targets (no
// tokens fly), no tutorial runs, and sounds go to the scene's sound manager.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/TutorialData.h"
#include "platform/engine/Math.h"
#include "rules/GameModeData.h"

namespace Brindle {

// Result of a finished match.
enum class GameResult { NONE = 0, WIN = 1, LOSE = 2, DRAW = 3 };

// The tutorial's condition types the board reports.

class BoardViewHooks {
public:
    virtual ~BoardViewHooks() = default;

    // The installed hooks (the defaults when none are installed).
    static BoardViewHooks& Get();
    // Installs hooks for the board (null: back to the defaults).
    static void Set(std::shared_ptr<BoardViewHooks> hooks);

    // ---- match controller ----
    virtual bool IsIamBlue() const { return true; }
    virtual bool IsMyTurn() const { return true; }
    // Booster energy still missing to a full gauge of the local side (true) or the opponent.
    virtual int GetBoosterShortage(bool /*isMe_p*/) const { return 0; }
    virtual int myMultiple() const { return 1; }
    virtual int enemyMultiple() const { return 1; }
    virtual long long lastSendedPlayActionTime() const { return 0; }
    virtual GameResult gameResult() const { return GameResult::NONE; }
    virtual void OnAdditionalMovement(float /*x*/, float /*y*/) {}
    // Number of block colours of the prepared match.
    virtual int readyGameColorCount() const { return 5; }
    // The game mode of the running match; null when none runs (every rule reads as NONE).
    virtual const BrindleCore::GameModeData* gameMode() const { return nullptr; }

    // ---- in-game display ----
    // World position of the add-booster object of the local (true) or opposing booster button.
    virtual std::optional<Platform::Vector3> BoosterTargetWorldPosition(bool /*isMy*/) const { return std::nullopt; }
    virtual void PlusComingEffectNum(bool /*isMy*/) {}
    // World position of the added-score label of the blue (local) or red panel.
    virtual std::optional<Platform::Vector3> ScoreTargetWorldPosition(bool /*isBlue*/) const { return std::nullopt; }
    virtual void AddEffectCount(int /*turn_p*/, long long /*lastSendedPlayActionTime_p*/) {}
    virtual void StartAddScoreAnimation(bool /*isBlue_p*/, int /*score_p*/, long long /*time*/) {}

    // ---- tutorial ----
    virtual bool isLockBoosterGauge() const { return false; }
    virtual void TutorialConditionTextPopup(TUT_CONDITION_TYPE /*type*/) {}

    // ---- sound, language, randomness ----
    virtual void PlaySound(std::string_view name);   // at once, through the scene's sound manager
    virtual void ReadySound(std::string_view name);  // queued on the board for the frame's end
    virtual std::string CurrentLanguage() const;     // two-letter code of the text language
    // A uniform real in [min, max].
    virtual float RandomRange(float min, float max);
};

}  // namespace Brindle
