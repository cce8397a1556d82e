#pragma once
// The local player's finger on the board: the touched cell on the way down, one swap once the
// finger has moved far enough in one of four directions, and what the lift means. The match
// controller feeds it pointer positions in world space; the tutorial may pin it to one cell and one
// direction.
#include <string>

#include "match/MatchBoard.h"
#include "platform/engine/Math.h"

namespace Brindle {

// What the swipe input reports to the match controller.
class SwipeReports {
public:
    virtual ~SwipeReports() = default;
    virtual void OnSend_UseBooster(int value) = 0;
    virtual void OnSend_SwapBlockRight(int boardIndex, bool isFakeSwap) = 0;
    virtual void OnSend_SwapBlockLeft(int boardIndex, bool isFakeSwap) = 0;
    virtual void OnSend_SwapBlockUp(int boardIndex, bool isFakeSwap) = 0;
    virtual void OnSend_SwapBlockDown(int boardIndex, bool isFakeSwap) = 0;
    virtual Platform::Vector2 GetMouseWorldPos() const = 0;
};

class GameInput {
public:
    // A drag shorter than this share of the cell pitch fires nothing.
    static constexpr float SWIPE_THRESHOLD = 0.23f;

    static GameInput& GetInstance();

    void Init(MatchBoard* board, SwipeReports* reports);
    void TouchDown(float worldX, float worldY);
    void GameBoardTouchDown(float worldX, float worldY) { TouchDown(worldX, worldY); }
    void TouchMoving(float worldX, float worldY);
    // skillType 0 plain, 1 hammer readied, 2 Proferret armed.
    bool TouchUp(int skillType);
    Platform::Vector2 GetMouseWorldPos() const;
    int GetTouchedBlockTotalIndex() const { return touchedBlockTotalIndex; }

    // "R", "U", "D" or "L" for one of the four swipe directions of a drag angle in degrees.
    static char DirectionOfAngle(float degrees);

    bool isTouchDown = false;
    Platform::Vector2 touchStartPos;
    Platform::Vector2 touchNowPos;
    int touchedBlockIndexX = 0;
    int touchedBlockIndexY = 0;
    int touchedBlockTotalIndex = 0;
    int tutorial_TouchX = -1;
    int tutorial_TouchY = -1;
    std::string tutorial_direction;

private:
    Platform::Vector2 BoardLocal(float worldX, float worldY) const;

    MatchBoard* gameBoard = nullptr;
    SwipeReports* gamePlay = nullptr;
};

}  // namespace Brindle
