#pragma once
// The match controller's board over the scene's GameBoard. It installs the board's links and the
// block views' hooks so that they answer from, and report to, the controller. The board's own
// booster and skill entries play the actions; the controller keeps the routing from ids.
//
// The flying score and energy tokens head for the display's widgets. Those stand on the display's
// root canvas, in canvas units; the board lives in world units under the controller's camera. Once
// the scene names that canvas (SetScreenCanvas), the widgets' positions are carried over to the
// world point drawn at the same spot of the screen.
#include <memory>
#include <string>

#include "board/GameBoard.h"
#include "match/MatchBoard.h"

namespace Brindle::Platform {
class Canvas;
}

namespace Brindle {

class GamePlay;
struct MatchCamera;

// The world point the camera shows at the screen spot where the root canvas draws canvasPoint.
Platform::Vector3 CanvasToWorld(const Platform::Canvas& canvas, const MatchCamera& cam, Platform::Vector3 canvasPoint);

class GameBoardPort : public MatchBoard {
public:
    GameBoardPort(GameBoard& board, GamePlay& gamePlay);
    ~GameBoardPort() override;

    GameBoard* board() const { return board_.get(); }

    // The root canvas of the display whose widgets the tokens fly to. Unset: the display's
    // positions are taken as world positions; set and since destroyed: no tokens fly.
    void SetScreenCanvas(Platform::Canvas* canvas);
    // The world position a side's score tokens (blue: the blue side's) or booster-energy tokens
    // (blue: the local side's) fly to; nullopt: no widget to fly to.
    enum class Token { Score, BoosterEnergy };
    std::optional<Platform::Vector3> TokenTarget(Token token, bool blue) const;
    // Where the local side's skill button (slot 0 or 1) stands, in the board's world.
    std::optional<Platform::Vector3> SkillButtonTarget(int slot) const;
    // Where the booster character throws its bomb from, in the board's world.
    std::optional<Platform::Vector3> BoosterDropTarget() const;

    bool StartGame(const BrindleCore::GameModeData& mode, int seed, const std::string& startMap) override;
    void EndGame(GameResult result) override;
    void ClearBoard() override;
    void ClearAllBlockEvents() override;
    void ResetAllBlockEvents() override;
    void StopForBackground() override;
    void RestartBoardPlayback() override;
    void SetStep_Inputting() override;
    void SetStep_Waiting() override;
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
    void ShowBlockAs(int boardIndex, BrindleCore::BoardBlockData::BLOCK_COLOR color) override;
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
    // A point of the display carried over to the board's world (see SetScreenCanvas).
    std::optional<Platform::Vector3> InBoardWorld(std::optional<Platform::Vector3> displayPoint) const;
    Platform::Ref<GameBoard> board_;
    GamePlay* gamePlay_;
    Platform::Ref<Platform::Canvas> screenCanvas_;
    bool hasScreenCanvas_ = false;
    BrindleCore::GameBoardFinder emptyFinder_;
    std::vector<BrindleCore::SwappableBlockDatas> noMoves_;
};

}  // namespace Brindle
