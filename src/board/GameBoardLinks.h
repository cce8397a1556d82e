#pragma once
// What the board asks of the subsystems built on top of it: the match controller and its in-game
// screens, the input layer, the offline bot and the tutorial. The match answers every question: the
// composition root hands the match's links to the board (GameBoard::SetLinks). Without them the board
// answers as one with no match around it (StandaloneBoardLinks): the side on turn plays BLUE, nothing
// is reported anywhere, no tutorial runs, and the music goes to the scene's sound manager. What the block views already ask through BoardViewHooks (whose turn
// it is, which colour the local side plays, the game mode, sounds, the text language, the tutorial's
// condition popups) the board asks there too, so one answer serves both.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardViewHooks.h"
#include "platform/engine/Math.h"
#include "rules/BlockEvent.h"
#include "rules/BoardBlockData.h"
#include "rules/Coord.h"

namespace Brindle {

// The tutorial's steps the board asks about.
namespace TutorialStep {
inline constexpr int STEP_1_LOBBY = 1;
inline constexpr int STEP_2_GAME = 2;
}  // namespace TutorialStep

// The tutorial conditions the board reports beyond those of the block views.
inline constexpr TUT_CONDITION_TYPE TUT_CONDITION_MATCH_SPECIAL = TUT_CONDITION_TYPE::MATCH_SPECIAL;
inline constexpr TUT_CONDITION_TYPE TUT_CONDITION_COMBO = TUT_CONDITION_TYPE::COMBO;

class GameBoardLinks {
public:
    using BLOCK_COLOR = BrindleCore::BoardBlockData::BLOCK_COLOR;
    using EventDataList = std::vector<std::shared_ptr<BrindleCore::BlockEventData>>;

    virtual ~GameBoardLinks() = default;

    // ---- match controller ----
    // The colour of the side on turn: BLUE for the side that moved first in the match.
    virtual BLOCK_COLOR GetNowPlayerColor() const = 0;
    virtual bool IsMultiPlay() const = 0;
    // One more multiplier event for the local side (true) or the opponent.
    virtual void AddMultiple(bool /*isMySide*/) = 0;
    virtual void RefreshStartTurnData() = 0;
    // The end of an action, with the engine's snapshot of the new board.
    virtual void OnInputting(const std::string& /*snapshot*/) = 0;
    virtual void TutorialScore() = 0;
    virtual void OnUseOneMove() = 0;
    virtual void OnStartBlockRemove(const EventDataList& /*entries*/) = 0;
    virtual void OnCombo(const std::vector<BrindleCore::Coord2>& /*positions*/) = 0;

    // ---- in-game screens ----
    virtual void PauseTimer() = 0;
    virtual void StartComplement(int /*removedBlocksNum*/) = 0;
    virtual void SyncScore(bool /*isMyTurn*/) = 0;
    virtual void UpdateScoreMultple(int /*myMultiple*/, int /*enemyMultiple*/) = 0;
    // A text of the current language; "TEXT ID : " and the id without a text manager.
    virtual std::string GetText(std::string_view id) const = 0;
    virtual void PlayBgm(std::string_view name) = 0;

    // ---- input layer and offline bot ----
    virtual void InitInput() = 0;
    virtual void InitBot() = 0;
    virtual void ClearTouchDown() = 0;
    virtual void SetTutorialTouchCell(int /*x*/, int /*y*/) = 0;
    virtual void SetTutorialDirection(std::string_view /*direction*/) = 0;

    // ---- tutorial and start-up ----
    virtual bool IsTutorialing() const = 0;
    virtual bool IsTutorialStep(int /*step*/) const = 0;
    virtual void NextTutorial() = 0;
    virtual std::vector<int> sushivRandem() const = 0;
    virtual bool HasEssentialObject() const = 0;

    // ---- special actions, guidance and look ----
    // The board cover: null keeps every cell in front, an empty list none, a list exactly those.
    virtual void StartCovering(const std::vector<int>* /*uncoveredBlockIndexes*/) = 0;
    virtual void StartUncovering() = 0;
    virtual void ContinueTimer() = 0;
    // 0 while the local side is on turn (moved first), 1 otherwise.
    virtual int GetNowTurn() const = 0;
    virtual int GetFirstTurn() const = 0;
    virtual bool IsFirstTurnStarted() const = 0;
    virtual bool IsTurnChangeVisualClosed() const = 0;
    // The match's attribute text of a booster, from its game mode; none when it has none.
    virtual std::optional<std::string> FindBoosterAttr(std::string_view /*boosterId*/) const = 0;
    // A web-server client exists (online play).
    virtual bool HasWebServerClient() const = 0;
    // The local side's skill ids (slot 0 and 1) and whether a side (0 local) has used them.
    virtual std::string ReadyCharSkill(int /*slot*/) const = 0;
    virtual bool GetFirstSkill(int /*side*/) const = 0;
    virtual bool GetSecondSkill(int /*side*/) const = 0;
    virtual std::optional<Platform::Vector3> SkillButtonWorldPosition(int /*slot*/) const = 0;
    // The skill information panel (the hammer chosen, its cell being picked) is shown.
    virtual bool IsSkillInfoShown() const = 0;
    // The in-game tutorial overlay.
    virtual void ShowGameTutorial() = 0;
    virtual void HideGameTutorial() = 0;
    virtual void HideGameTutorialObject() = 0;
    virtual void ShowCoverClicker() = 0;
    virtual void HideCoverClicker() = 0;
    virtual void StartGameTutorial() = 0;
    virtual bool IsEnableTutorial(int /*hint*/) const = 0;
    virtual void SetTutorialCompleteOne(int /*hint*/) = 0;
    virtual int usedHammer() const = 0;
    // The in-game booster character: the Fairy's particle for a colour.
    virtual void ShowFairyEffect(BLOCK_COLOR /*color*/) = 0;
    // ... its Proferret blast, and the world position its bomb is thrown from (none: from above the board).
    virtual void ProfertBoomAnim() = 0;
    virtual std::optional<Platform::Vector3> BoosterDropWorldPosition() const = 0;
    // Sends the game server the local side's use of the armed booster on a cell.
    virtual void RequestUseBooster(int /*cell*/) = 0;
    // The tutorial finger; it keeps its own depth when moved.
    virtual void ShowFinger() = 0;
    virtual void HideFinger() = 0;
    virtual void FingerStartAppear(bool /*touchMode*/) = 0;
    virtual void FingerStartDisappear() = 0;
    virtual void SetFingerWorldXY(float /*x*/, float /*y*/) = 0;
};

// The answers of a board with no match around it (a board alone, its tests).
class StandaloneBoardLinks : public GameBoardLinks {
public:
    BLOCK_COLOR GetNowPlayerColor() const override { return GameBoardLinks::GetNowPlayerColor(); }
    bool IsMultiPlay() const override { return false; }
    void AddMultiple(bool /*isMySide*/) override {}
    void RefreshStartTurnData() override {}
    void OnInputting(const std::string& /*snapshot*/) override {}
    void TutorialScore() override {}
    void OnUseOneMove() override {}
    void OnStartBlockRemove(const EventDataList& /*entries*/) override {}
    void OnCombo(const std::vector<BrindleCore::Coord2>& /*positions*/) override {}
    void PauseTimer() override {}
    void StartComplement(int /*removedBlocksNum*/) override {}
    void SyncScore(bool /*isMyTurn*/) override {}
    void UpdateScoreMultple(int /*myMultiple*/, int /*enemyMultiple*/) override {}
    std::string GetText(std::string_view id) const override { return GameBoardLinks::GetText(id); }
    void PlayBgm(std::string_view name) override { GameBoardLinks::PlayBgm(name); }
    void InitInput() override {}
    void InitBot() override {}
    void ClearTouchDown() override {}
    void SetTutorialTouchCell(int /*x*/, int /*y*/) override {}
    void SetTutorialDirection(std::string_view /*direction*/) override {}
    bool IsTutorialing() const override { return false; }
    bool IsTutorialStep(int /*step*/) const override { return false; }
    void NextTutorial() override {}
    std::vector<int> sushivRandem() const override { return {6, 6, 5, 2, 5, 6}; }
    bool HasEssentialObject() const override { return true; }
    void StartCovering(const std::vector<int>* /*uncoveredBlockIndexes*/) override {}
    void StartUncovering() override {}
    void ContinueTimer() override {}
    int GetNowTurn() const override { return BoardViewHooks::Get().IsMyTurn() ? 0 : 1; }
    int GetFirstTurn() const override { return BoardViewHooks::Get().IsIamBlue() ? 0 : 1; }
    bool IsFirstTurnStarted() const override { return true; }
    bool IsTurnChangeVisualClosed() const override { return true; }
    std::optional<std::string> FindBoosterAttr(std::string_view /*boosterId*/) const override { return std::nullopt; }
    bool HasWebServerClient() const override { return false; }
    std::string ReadyCharSkill(int /*slot*/) const override { return {}; }
    bool GetFirstSkill(int /*side*/) const override { return false; }
    bool GetSecondSkill(int /*side*/) const override { return false; }
    std::optional<Platform::Vector3> SkillButtonWorldPosition(int /*slot*/) const override { return std::nullopt; }
    bool IsSkillInfoShown() const override { return false; }
    void ShowGameTutorial() override {}
    void HideGameTutorial() override {}
    void HideGameTutorialObject() override {}
    void ShowCoverClicker() override {}
    void HideCoverClicker() override {}
    void StartGameTutorial() override {}
    bool IsEnableTutorial(int /*hint*/) const override { return false; }
    void SetTutorialCompleteOne(int /*hint*/) override {}
    int usedHammer() const override { return 0; }
    void ShowFairyEffect(BLOCK_COLOR /*color*/) override {}
    void ProfertBoomAnim() override {}
    std::optional<Platform::Vector3> BoosterDropWorldPosition() const override { return std::nullopt; }
    void RequestUseBooster(int /*cell*/) override {}
    void ShowFinger() override {}
    void HideFinger() override {}
    void FingerStartAppear(bool /*touchMode*/) override {}
    void FingerStartDisappear() override {}
    void SetFingerWorldXY(float /*x*/, float /*y*/) override {}
};

}  // namespace Brindle
