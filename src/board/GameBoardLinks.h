#pragma once
// What the board asks of the subsystems built on top of it: the match controller and its in-game
// screens, the input layer, the offline bot and the tutorial. The match controller installs its own
// links on the board (GameBoard::SetLinks); the defaults are those of a board with no match around
// it: the side on turn plays BLUE, nothing is reported anywhere, no tutorial runs, and the music goes
// to the scene's sound manager. What the block views already ask through BoardViewHooks (whose turn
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
    virtual BLOCK_COLOR GetNowPlayerColor() const;
    virtual bool IsMultiPlay() const { return false; }
    // One more multiplier event for the local side (true) or the opponent.
    virtual void AddMultiple(bool /*isMySide*/) {}
    virtual void RefreshStartTurnData() {}
    // The end of an action, with the engine's snapshot of the new board.
    virtual void OnInputting(const std::string& /*snapshot*/) {}
    virtual void TutorialScore() {}
    virtual void OnUseOneMove() {}
    virtual void OnStartBlockRemove(const EventDataList& /*entries*/) {}
    virtual void OnCombo(const std::vector<BrindleCore::Coord2>& /*positions*/) {}

    // ---- in-game screens ----
    virtual void PauseTimer() {}
    virtual void StartComplement(int /*removedBlocksNum*/) {}
    virtual void SyncScore(bool /*isMyTurn*/) {}
    virtual void UpdateScoreMultple(int /*myMultiple*/, int /*enemyMultiple*/) {}
    // A text of the current language; "TEXT ID : " and the id without a text manager.
    virtual std::string GetText(std::string_view id) const;
    virtual void PlayBgm(std::string_view name);

    // ---- input layer and offline bot ----
    virtual void InitInput() {}
    virtual void InitBot() {}
    virtual void ClearTouchDown() {}
    virtual void SetTutorialTouchCell(int /*x*/, int /*y*/) {}
    virtual void SetTutorialDirection(std::string_view /*direction*/) {}

    // ---- tutorial and start-up ----
    virtual bool IsTutorialing() const { return false; }
    virtual bool IsTutorialStep(int /*step*/) const { return false; }
    virtual void NextTutorial() {}
    virtual std::vector<int> sushivRandem() const { return {6, 6, 5, 2, 5, 6}; }
    virtual bool HasEssentialObject() const { return true; }

    // ---- special actions, guidance and look ----
    // The board cover: null keeps every cell in front, an empty list none, a list exactly those.
    virtual void StartCovering(const std::vector<int>* /*uncoveredBlockIndexes*/) {}
    virtual void StartUncovering() {}
    virtual void ContinueTimer() {}
    // 0 while the local side is on turn (moved first), 1 otherwise.
    virtual int GetNowTurn() const { return BoardViewHooks::Get().IsMyTurn() ? 0 : 1; }
    virtual int GetFirstTurn() const { return BoardViewHooks::Get().IsIamBlue() ? 0 : 1; }
    virtual bool IsFirstTurnStarted() const { return true; }
    virtual bool IsTurnChangeVisualClosed() const { return true; }
    // The match's attribute text of a booster, from its game mode; none when it has none.
    virtual std::optional<std::string> FindBoosterAttr(std::string_view /*boosterId*/) const { return std::nullopt; }
    // A web-server client exists (online play).
    virtual bool HasWebServerClient() const { return false; }
    // The local side's skill ids (slot 0 and 1) and whether a side (0 local) has used them.
    virtual std::string ReadyCharSkill(int /*slot*/) const { return {}; }
    virtual bool GetFirstSkill(int /*side*/) const { return false; }
    virtual bool GetSecondSkill(int /*side*/) const { return false; }
    virtual std::optional<Platform::Vector3> SkillButtonWorldPosition(int /*slot*/) const { return std::nullopt; }
    // The skill information panel (the hammer chosen, its cell being picked) is shown.
    virtual bool IsSkillInfoShown() const { return false; }
    // The in-game tutorial overlay.
    virtual void ShowGameTutorial() {}
    virtual void HideGameTutorial() {}
    virtual void HideGameTutorialObject() {}
    virtual void ShowCoverClicker() {}
    virtual void HideCoverClicker() {}
    virtual void StartGameTutorial() {}
    virtual bool IsEnableTutorial(int /*hint*/) const { return false; }
    virtual void SetTutorialCompleteOne(int /*hint*/) {}
    virtual int usedHammer() const { return 0; }
    // The in-game booster character: the Fairy's particle for a colour.
    virtual void ShowFairyEffect(BLOCK_COLOR /*color*/) {}
    // ... its Proferret blast, and the world position its bomb is thrown from (none: from above the board).
    virtual void ProfertBoomAnim() {}
    virtual std::optional<Platform::Vector3> BoosterDropWorldPosition() const { return std::nullopt; }
    // Sends the game server the local side's use of the armed booster on a cell.
    virtual void RequestUseBooster(int /*cell*/) {}
    // The tutorial finger; it keeps its own depth when moved.
    virtual void ShowFinger() {}
    virtual void HideFinger() {}
    virtual void FingerStartAppear(bool /*touchMode*/) {}
    virtual void FingerStartDisappear() {}
    virtual void SetFingerWorldXY(float /*x*/, float /*y*/) {}
};

}  // namespace Brindle
