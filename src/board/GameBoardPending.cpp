// Minimal bodies of the board steps that the guidance, look and action-show work builds out: the
// idle hint, the tutorial overlay and hammer hint, the saturation animation, the booster characters
// and the show of a special action. They keep the board playable on its own: a special action's
// show hands playback straight back, so the events the action logged after it are played at once.
#include "board/GameBoard.h"

namespace Brindle {

void GameBoard::StartTutorialInGame() {}
void GameBoard::StopGuideTimer() {}
void GameBoard::RestartTutorialInputProcess() {}
void GameBoard::HideBoosterCharacters() {}

void GameBoard::ChangeBlockSaturation(bool isMyTurn) {
    blockSaturationStartValue = isMyTurn ? 0.4f : 1.0f;
    blockSaturationEndValue = isMyTurn ? 1.0f : 0.4f;
}

void GameBoard::StartSpecialActionProcess() { NextBlockEvent(); }

int GameBoard::GetReservationBlock() {
    if (reservationIndex < 0 || reservationIndex >= static_cast<int>(lstReservation.size())) return -1;
    return lstReservation[static_cast<std::size_t>(reservationIndex++)];
}

}  // namespace Brindle
