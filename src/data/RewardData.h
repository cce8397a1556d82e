#pragma once

#include "platform/engine/Resources.h"

#include <memory>
#include <string>

namespace Brindle {

// One reward of a reward string, as the reward popups and lists show it.
struct RewardData {
    // "GOLD", "ENERGY", "DAILYBONUSTICKET", "SUPERBONUSTICKET", "BOOSTER_CARD_<grade>", a booster id,
    // "SKILL" or "CHARACTER".
    std::string rewardType;
    int amount = 0;       // 0 for skills and characters
    std::string message;  // display name of skills and characters; empty otherwise
    std::shared_ptr<const Platform::Sprite> icon;  // null when none was found
};

} // namespace Brindle
