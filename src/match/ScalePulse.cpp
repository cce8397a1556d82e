/*
 * Animates a mark's scale as a routine that works one frame at a time. The mark and the three
 * referenced timing fields are used after every suspension, so they must outlive the routine.
 */
#include "match/ScalePulse.h"

#include <utility>

#include "board/GameBoard.h"
#include "data/MathDatas.h"

namespace Brindle {

Platform::Routine ScalePulse(Platform::GameObject* mark, float peak, float halfSec, float& startTime, float& endTime,
                             float& timeRate) {
    auto setScale = [mark](float s) {
        if (mark) mark->transform().SetLocalScale(Platform::Vector3(s, s, 1));
    };
    for (const auto& [from, to] : {std::pair{1.0f, peak}, std::pair{peak, 1.0f}}) {
        startTime = GameBoard::time;
        endTime = startTime + halfSec;
        while (GameBoard::time < endTime) {
            timeRate = MathDatas::easeOut(GameBoard::time - startTime, 0, 1, 1, halfSec);
            setScale(from + timeRate * (to - from));
            co_await Platform::NextFrame();
        }
    }
    // The loop can end just short of the target, so the resting scale is set exactly.
    setScale(1);
}

}  // namespace Brindle
