/*
 * Turns pointer positions in world units into at most one swap per touch. The press picks a cell,
 * the drag is measured from the press point and fires once it is long enough, and the lift ends
 * the touch. isTouchDown and touchedBlockTotalIndex carry the touch between these calls. Init has
 * to supply the board first, since presses and drags are ignored without one.
 */
#include "match/GameInput.h"

#include <cmath>

#include "board/BoardGeometry.h"
#include "data/MathDatas.h"

namespace Brindle {

GameInput& GameInput::GetInstance() {
    static GameInput instance;
    return instance;
}

// Both pointers are borrowed. Dropping the touch in progress keeps a cell picked on the old board
// from being swapped on the new one.
void GameInput::Init(MatchBoard* board, SwipeReports* reports) {
    isTouchDown = false;
    gameBoard = board;
    gamePlay = reports;
}

// Callers check gameBoard first. A zero scale is read as 1 to avoid dividing by zero.
Platform::Vector2 GameInput::BoardLocal(float worldX, float worldY) const {
    const auto pos = gameBoard->position();
    const auto scale = gameBoard->scale();
    const float sx = scale.x != 0 ? scale.x : 1.0f;
    const float sy = scale.y != 0 ? scale.y : 1.0f;
    return {(worldX - pos.x) / sx, (worldY - pos.y) / sy};
}

void GameInput::TouchDown(float worldX, float worldY) {
    if (!gameBoard || !gameBoard->IsTouchable()) return;
    const auto p = BoardLocal(worldX, worldY);
    touchNowPos = touchStartPos = p;
    const float dx = gameBoard->blockDx(), dy = gameBoard->blockDy();
    // blockStart is the centre of cell 0, so half a pitch moves the origin to its outer edge. With
    // a start of -3 and a pitch of 1, x = -2.4 gives u = 1.1, column 1.
    const float u = p.x - gameBoard->blockStartX() + dx / 2;
    const float v = p.y - gameBoard->blockStartY() + dy / 2;
    // The right and top edges belong to no cell.
    constexpr int last = BoardGeometry::SIDE - 1;
    if (u < 0 || u >= dx + BoardGeometry::SPAN || v < 0 || v >= dy + BoardGeometry::SPAN) return;
    const int column = static_cast<int>(std::floor(u / dx));
    const int row = static_cast<int>(std::floor(v / dy));
    if (column > last || row > last) return;
    touchedBlockIndexX = column;
    touchedBlockIndexY = row;
    if (tutorial_TouchX >= 0 && tutorial_TouchY >= 0 && (tutorial_TouchX != column || tutorial_TouchY != row)) return;
    isTouchDown = true;
    touchedBlockTotalIndex = BoardGeometry::Cell(column, row);
}

// Each range includes its lower bound only: 45 is up, -45 is right. Left takes the rest, on both
// sides of the jump from 180 to -180.
char GameInput::DirectionOfAngle(float a) {
    if (a >= -45 && a < 45) return 'R';
    if (a >= 45 && a < 135) return 'U';
    if (a >= -135 && a < -45) return 'D';
    return 'L';
}

void GameInput::TouchMoving(float worldX, float worldY) {
    // With Proferret armed a drag must not end the touch, because the lift chooses the cell.
    if (!gameBoard || !gamePlay || !isTouchDown || gameBoard->IsActivated_Proferret()) return;
    touchNowPos = BoardLocal(worldX, worldY);
    const float d = MathDatas::GetDistance(touchStartPos.x, touchStartPos.y, touchNowPos.x, touchNowPos.y);
    if (d <= SWIPE_THRESHOLD * gameBoard->blockDx()) return;
    gameBoard->SetBlockRemoveStartPos(touchNowPos);
    const float angle = MathDatas::Atan2(touchNowPos.y - touchStartPos.y, touchNowPos.x - touchStartPos.x) * 57.29578f;
    const char direction = DirectionOfAngle(angle);
    // A wrong direction uses up the touch; the player has to press again.
    if (!tutorial_direction.empty() && tutorial_direction[0] != direction) {
        isTouchDown = false;
        return;
    }
    const int i = touchedBlockTotalIndex;
    constexpr int side = BoardGeometry::SIDE, last = side - 1;
    isTouchDown = false;  // one swipe per touch, whatever the board answers
    bool stands = false;
    int neighbour = i;
    bool onBoard = false;
    switch (direction) {
        case 'R': stands = gameBoard->SwapRight(i, false); neighbour = i + 1; onBoard = BoardGeometry::Column(i) != last; break;
        case 'U': stands = gameBoard->SwapUp(i, false); neighbour = i + side; onBoard = BoardGeometry::Row(i) != last; break;
        case 'D': stands = gameBoard->SwapDown(i, false); neighbour = i - side; onBoard = BoardGeometry::Row(i) > 0; break;
        default: stands = gameBoard->SwapLeft(i, false); neighbour = i - 1; onBoard = BoardGeometry::Column(i) > 0; break;
    }
    if (gameBoard->IsActivated_Fichy()) {
        // Both cells travel in one number: cell 8 swiped to cell 9 sends 8009.
        gamePlay->OnSend_UseBooster(i * 1000 + neighbour);
        if (stands) gameBoard->RemoveActivated_Fichy();
        return;
    }
    if (!onBoard) return;  // the board bounced the block at its edge
    switch (direction) {
        case 'R': gamePlay->OnSend_SwapBlockRight(i, !stands); break;
        case 'U': gamePlay->OnSend_SwapBlockUp(i, !stands); break;
        case 'D': gamePlay->OnSend_SwapBlockDown(i, !stands); break;
        default: gamePlay->OnSend_SwapBlockLeft(i, !stands); break;
    }
}

// True only for a targeting lift (type 1 or 2) while the board takes input. After a swipe
// isTouchDown is already false, so the lift does nothing.
bool GameInput::TouchUp(int skillType) {
    const auto p = GetMouseWorldPos();
    if (!isTouchDown) return false;
    isTouchDown = false;
    if (gameBoard) touchNowPos = BoardLocal(p.x, p.y);
    if (skillType == 1 || skillType == 2) return gameBoard && gameBoard->gameStep() == MatchBoard::STEP::INPUTTING;
    if (gameBoard) gameBoard->StartMotionLikeBubble(touchedBlockTotalIndex, 0.35f, 0.025f);
    return false;
}

Platform::Vector2 GameInput::GetMouseWorldPos() const {
    return gamePlay ? gamePlay->GetMouseWorldPos() : Platform::Vector2{};
}

}  // namespace Brindle
