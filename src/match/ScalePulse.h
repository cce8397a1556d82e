#pragma once
// A mark that swells to a peak and settles back, each half eased out on the board clock (the
// added-score and added-booster marks). The owner's timing fields follow the play.
//
//   co_await ScalePulse(objAddBooster.get(), scale, totalSec, startTime, endTime, timeRate);
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace Brindle {

Platform::Routine ScalePulse(Platform::GameObject* mark, float peak, float halfSec, float& startTime, float& endTime,
                             float& timeRate);

}  // namespace Brindle
