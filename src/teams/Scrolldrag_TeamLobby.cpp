#include "teams/Scrolldrag_TeamLobby.h"

namespace Brindle {

void Scrolldrag_TeamLobby::SetForcePosition(bool moveUP, int plusCount) {
    maxCount += plusCount;
    float target = 0;
    if (maxCount >= 6) {
        target = static_cast<float>(maxCount) * kRowHeight - kViewHeight;
    } else if (maxCount == 5) {
        target = kOffsetOfFive;  // not 5 x 152 - 676.4: the layout's own stop for five rows
    }
    StopRoutine(coFling);
    coFling = {};
    SetPosition(0, target, 0, moveUP);
}

}  // namespace Brindle
