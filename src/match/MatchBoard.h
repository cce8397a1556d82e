#pragma once
// The board view as the match controller, the swipe input and the bot use it. GameBoardPort puts it
// over the scene's GameBoard; tests put it over a bare rules engine. Every action answers whether
// the board took it: a board that is busy, or an action it cannot play, answers false and changes
// nothing.
#include <memory>
#include <string>
#include <vector>

#include "board/BoardGeometry.h"
#include "board/BoardViewHooks.h"
#include "data/Util.h"
#include "platform/engine/Math.h"
#include "rules/BlockEvent.h"
#include "rules/Coord.h"
#include "rules/GameBoardCoreLogic.h"
#include "rules/GameBoardFinder.h"
#include "rules/GameModeData.h"

namespace Brindle {

// What the board reports to the match controller while it plays (the board view's links).
class MatchBoardEvents {
public:
    using EventDataList = std::vector<std::shared_ptr<BrindleCore::BlockEventData>>;
    virtual ~MatchBoardEvents() = default;
    virtual BrindleCore::BoardBlockData::BLOCK_COLOR GetNowPlayerColor() const = 0;
    virtual bool IsMultiPlay() const = 0;
    virtual void OnUseOneMove() = 0;
    virtual void OnStartBlockRemove(const EventDataList& removed) = 0;
    virtual void OnCombo(const std::vector<BrindleCore::Coord2>& positions) = 0;
    virtual void OnAdditionalMovement(float x, float y) = 0;
    virtual void AddMultiple(bool isMySide) = 0;
    virtual void RefreshStartTurnData() = 0;
    virtual void OnInputting(const std::string& snapshot) = 0;
    virtual void TutorialScore() = 0;
    virtual void StartCovering(const std::vector<int>* uncoveredBlockIndexes) = 0;
    virtual void StartUncovering() = 0;
    virtual void PauseTimer() = 0;
    virtual void ContinueTimer() = 0;
    virtual void StartComplement(int removedBlocksNum) = 0;
};

class MatchBoard {
public:
    // The board's steps, numbered as the board view numbers them.
    enum class STEP { DROPING = 0, INPUTTING = 1, SWAPPING = 2, MATCH = 3, REMOVING = 4, NEWBLOCK = 5, SKILLING = 6,
                      ENDING = 7, EVENTING = 8, WAITING = 9 };
    // The board's booster and skill actions.
    enum class ACTION { BoomPanda, Pico, Puppiker, Aroom, Fichy, Hipporun, Drpus, Croooge, Fairy, ProferretReady,
                        Proferret, Sushiv, Hammer, ThreeBoosterEnergies, FiveBlueBlocks, Boom, Shuffle };

    virtual ~MatchBoard() = default;

    // ---- life ----
    virtual bool StartGame(const BrindleCore::GameModeData& mode, int seed, const std::string& startMap) = 0;
    virtual void EndGame(GameResult result) = 0;
    virtual void ClearBoard() = 0;
    virtual void ClearAllBlockEvents() = 0;
    virtual void ResetAllBlockEvents() = 0;
    // A match stopped for the background: the event player and every show stop, the pending events
    // go, the blocks stop where they are and return behind the cover, effects, booster characters
    // and action objects are hidden. RestartBoardPlayback starts the event player again.
    virtual void StopForBackground() { ResetAllBlockEvents(); }
    virtual void RestartBoardPlayback() {}
    virtual void SetStep_Inputting() {}
    virtual void SetStep_Waiting() {}

    // ---- state ----
    virtual STEP gameStep() const = 0;
    virtual bool IsTouchable() const = 0;
    virtual bool IsStartedBlockSwap() const = 0;
    virtual BrindleCore::GameBoardCoreLogic* coreLogic() const = 0;
    virtual BrindleCore::GameBoardFinder& finder() = 0;
    virtual const std::vector<BrindleCore::SwappableBlockDatas>& swappableBlockDatas() const = 0;

    // ---- swaps (true when the swap stands) ----
    virtual bool SwapRight(int boardIndex, bool isHoldGameStep) = 0;
    virtual bool SwapLeft(int boardIndex, bool isHoldGameStep) = 0;
    virtual bool SwapUp(int boardIndex, bool isHoldGameStep) = 0;
    virtual bool SwapDown(int boardIndex, bool isHoldGameStep) = 0;
    virtual void SwapBySwappableBlockData(const BrindleCore::SwappableBlockDatas& move) = 0;

    // ---- booster and skill actions ----
    // arg: Pico's kind, the target cell of Hammer and Proferret, the auto flag of Fichy,
    // ProferretReady and Shuffle; id: the booster whose attribute text the action reads.
    virtual bool Act(ACTION action, int arg, const std::string& id) = 0;
    virtual bool IsActivated_Fichy() const = 0;
    virtual void RemoveActivated_Fichy() = 0;
    virtual bool IsActivated_Proferret() const = 0;
    virtual void RemoveActivated_Proferret() = 0;
    virtual void SetProfertBlockSelectIdx(int cell) = 0;
    virtual void SetLock_GettingBoosterEnergy() = 0;
    virtual bool IsLocked_GettingBoosterEnergy() const = 0;

    // ---- turn dressing and drawing ----
    virtual void ChangeBlockSaturation(bool /*isToMyTurn*/) {}
    virtual void CheckRestoreInstanceSpecialBlock() {}
    virtual void RefreshMines() {}
    virtual void SetMainBlockColor(bool /*isBlue*/) {}
    virtual void SetBlockZ(int /*boardIndex*/, bool /*isOnTheCover*/) {}
    virtual void ChangeBackgroundColor(Color32 /*top*/, Color32 /*bottom*/) {}
    virtual bool RefreshBlocks(const std::string* snapshot) = 0;
    // The cell's view drawn as a plain block of the colour; the engine's board is untouched.
    virtual void ShowBlockAs(int /*boardIndex*/, BrindleCore::BoardBlockData::BLOCK_COLOR /*color*/) {}
    virtual void SetResolutionPlacement(Platform::Vector3 /*position*/, float /*scale*/, int /*newBlockIndexShift*/) {}

    // ---- geometry and feel, for the swipe input ----
    virtual Platform::Vector3 position() const { return {0, 0, 0}; }
    virtual Platform::Vector3 scale() const { return {1, 1, 1}; }
    virtual float blockStartX() const { return BoardGeometry::ORIGIN_X; }
    virtual float blockStartY() const { return BoardGeometry::ORIGIN_Y; }
    virtual float blockDx() const { return BoardGeometry::PITCH; }
    virtual float blockDy() const { return BoardGeometry::PITCH; }
    virtual void SetBlockRemoveStartPos(Platform::Vector2 /*boardLocal*/) {}
    virtual void StartMotionLikeBubble(int /*boardIndex*/, float /*sec*/, float /*delaySec*/) {}
};

}  // namespace Brindle
