// STUBS: the shows of the boosters and of the two skills that use booster routines (the golden run
// and the blue paint). Each event show hands playback straight back, so the cascade the action
// logged plays at once and the board never waits on a show that is not there; the two ready
// routines (the armed swap and the armed cell choice) do nothing yet. The full shows replace the
// bodies in this file.
#include "board/GameBoard.h"

namespace Brindle {

using Platform::Routine;

Routine GameBoard::PicoProcess() {
    HandBack(nowBlockEvent);
    co_return;
}

Routine GameBoard::ChangeBlocksProcess() {
    HandBack(nowBlockEvent);
    co_return;
}

Routine GameBoard::CrooogeProcess() {
    HandBack(nowBlockEvent);
    co_return;
}

Routine GameBoard::FairyProcess() {
    HandBack(nowBlockEvent);
    co_return;
}

Routine GameBoard::sushivProcess() {
    HandBack(nowBlockEvent);
    co_return;
}

Routine GameBoard::AroomProcess() {
    HandBack(nowBlockEvent);
    co_return;
}

Routine GameBoard::BoomPandaProcess() {
    HandBack(nowBlockEvent);
    co_return;
}

Routine GameBoard::DrpusProcess() {
    HandBack(nowBlockEvent);
    co_return;
}

Routine GameBoard::FichyProcess() {
    HandBack(nowBlockEvent);
    co_return;
}

Routine GameBoard::HipporunProcess() {
    HandBack(nowBlockEvent);
    co_return;
}

Routine GameBoard::ProferretProcess() {
    HandBack(nowBlockEvent);
    co_return;
}

Routine GameBoard::FichyReadyProcess() { co_return; }

Routine GameBoard::ProferretReadyProcess(bool) { co_return; }

}  // namespace Brindle
