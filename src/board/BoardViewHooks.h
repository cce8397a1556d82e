#pragma once
// What the board's views and effects ask of the match controller, the in-game display and the
// tutorial, which are built on top of the board. The match answers every question: the composition
// root installs its hooks. Without them the views answer as a board with no match around it
// (StandaloneBoardViewHooks): the local side is BLUE and on turn, both booster gauges are full (no
// energy tokens), token values are 1, there are no token targets (no tokens fly), no tutorial runs,
// and sounds go to the scene's sound manager.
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
    virtual bool IsIamBlue() const = 0;
    virtual bool IsMyTurn() const = 0;
    // Booster energy still missing to a full gauge of the local side (true) or the opponent.
    virtual int GetBoosterShortage(bool /*isMe_p*/) const = 0;
    virtual int myMultiple() const = 0;
    virtual int enemyMultiple() const = 0;
    virtual long long lastSendedPlayActionTime() const = 0;
    virtual GameResult gameResult() const = 0;
    virtual void OnAdditionalMovement(float /*x*/, float /*y*/) = 0;
    // Number of block colours of the prepared match.
    virtual int readyGameColorCount() const = 0;
    // The game mode of the running match; null when none runs (every rule reads as NONE).
    virtual const BrindleCore::GameModeData* gameMode() const = 0;

    // ---- in-game display ----
    // World position of the add-booster object of the local (true) or opposing booster button.
    virtual std::optional<Platform::Vector3> BoosterTargetWorldPosition(bool /*isMy*/) const = 0;
    virtual void PlusComingEffectNum(bool /*isMy*/) = 0;
    // World position of the added-score label of the blue (local) or red panel.
    virtual std::optional<Platform::Vector3> ScoreTargetWorldPosition(bool /*isBlue*/) const = 0;
    virtual void AddEffectCount(int /*turn_p*/, long long /*lastSendedPlayActionTime_p*/) = 0;
    virtual void StartAddScoreAnimation(bool /*isBlue_p*/, int /*score_p*/, long long /*time*/) = 0;

    // ---- tutorial ----
    virtual bool isLockBoosterGauge() const = 0;
    virtual void TutorialConditionTextPopup(TUT_CONDITION_TYPE /*type*/) = 0;

    // ---- sound, language, randomness ----
    virtual void PlaySound(std::string_view name) = 0;  // at once, through the scene's sound manager
    virtual void ReadySound(std::string_view name) = 0;  // queued on the board for the frame's end
    virtual std::string CurrentLanguage() const = 0;  // two-letter code of the text language
    // A uniform real in [min, max].
    virtual float RandomRange(float min, float max) = 0;
};

// The answers of a board with no match around it (a board alone, its tests).
class StandaloneBoardViewHooks : public BoardViewHooks {
public:
    bool IsIamBlue() const override { return true; }
    bool IsMyTurn() const override { return true; }
    int GetBoosterShortage(bool /*isMe_p*/) const override { return 0; }
    int myMultiple() const override { return 1; }
    int enemyMultiple() const override { return 1; }
    long long lastSendedPlayActionTime() const override { return 0; }
    GameResult gameResult() const override { return GameResult::NONE; }
    void OnAdditionalMovement(float /*x*/, float /*y*/) override {}
    int readyGameColorCount() const override { return 5; }
    const BrindleCore::GameModeData* gameMode() const override { return nullptr; }
    std::optional<Platform::Vector3> BoosterTargetWorldPosition(bool /*isMy*/) const override { return std::nullopt; }
    void PlusComingEffectNum(bool /*isMy*/) override {}
    std::optional<Platform::Vector3> ScoreTargetWorldPosition(bool /*isBlue*/) const override { return std::nullopt; }
    void AddEffectCount(int /*turn_p*/, long long /*lastSendedPlayActionTime_p*/) override {}
    void StartAddScoreAnimation(bool /*isBlue_p*/, int /*score_p*/, long long /*time*/) override {}
    bool isLockBoosterGauge() const override { return false; }
    void TutorialConditionTextPopup(TUT_CONDITION_TYPE /*type*/) override {}
    void PlaySound(std::string_view name) override { BoardViewHooks::PlaySound(name); }
    void ReadySound(std::string_view name) override { BoardViewHooks::ReadySound(name); }
    std::string CurrentLanguage() const override { return BoardViewHooks::CurrentLanguage(); }
    float RandomRange(float min, float max) override { return BoardViewHooks::RandomRange(min, max); }
};

}  // namespace Brindle
