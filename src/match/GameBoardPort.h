#pragma once
// The match controller's board over the scene's GameBoard. It installs the board's links and the
// block views' hooks so that they answer from, and report to, the controller. The board's own
// booster and skill entries play the actions; the controller keeps the routing from ids.
#include <memory>
#include <string>

#include "board/GameBoard.h"
#include "match/MatchBoard.h"

namespace Brindle {

class GamePlay;

class GameBoardPort : public MatchBoard {
public:
    GameBoardPort(GameBoard& board, GamePlay& gamePlay);
    ~GameBoardPort() override;

    GameBoard* board() const { return board_.get(); }

    bool StartGame(const BrindleCore::GameModeData& mode, int seed, const std::string& startMap) override;
    void EndGame(GameResult result) override;
    void ClearBoard() override;
    void ClearAllBlockEvents() override;
    void ResetAllBlockEvents() override;
    STEP gameStep() const override;
    bool IsTouchable() const override;
    bool IsStartedBlockSwap() const override;
    BrindleCore::GameBoardCoreLogic* coreLogic() const override;
    BrindleCore::GameBoardFinder& finder() override;
    const std::vector<BrindleCore::SwappableBlockDatas>& swappableBlockDatas() const override;
    bool SwapRight(int i, bool hold) override;
    bool SwapLeft(int i, bool hold) override;
    bool SwapUp(int i, bool hold) override;
    bool SwapDown(int i, bool hold) override;
    void SwapBySwappableBlockData(const BrindleCore::SwappableBlockDatas& move) override;
    bool Act(ACTION action, int arg, const std::string& id) override;
    bool IsActivated_Fichy() const override;
    void RemoveActivated_Fichy() override;
    bool IsActivated_Proferret() const override;
    void RemoveActivated_Proferret() override;
    void SetProfertBlockSelectIdx(int cell) override;
    void SetLock_GettingBoosterEnergy() override;
    bool IsLocked_GettingBoosterEnergy() const override;
    void SetMainBlockColor(bool isBlue) override;
    void SetBlockZ(int boardIndex, bool isOnTheCover) override;
    void ChangeBackgroundColor(Color32 top, Color32 bottom) override;
    void ChangeBlockSaturation(bool isToMyTurn) override;
    void CheckRestoreInstanceSpecialBlock() override;
    void RefreshMines() override;
    bool RefreshBlocks(const std::string* snapshot) override;
    void SetResolutionPlacement(Platform::Vector3 position, float scale, int newBlockIndexShift) override;
    Platform::Vector3 position() const override;
    Platform::Vector3 scale() const override;
    float blockStartX() const override;
    float blockStartY() const override;
    float blockDx() const override;
    float blockDy() const override;
    void SetBlockRemoveStartPos(Platform::Vector2 boardLocal) override;
    void StartMotionLikeBubble(int boardIndex, float sec, float delaySec) override;

private:
    Platform::Ref<GameBoard> board_;
    GamePlay* gamePlay_;
    BrindleCore::GameBoardFinder emptyFinder_;
    std::vector<BrindleCore::SwappableBlockDatas> noMoves_;
};

}  // namespace Brindle
