#pragma once

#include "data/RewardData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

// Reward strings: entries "<kind>:<value>" joined by ","; the booster kinds take "<grade or id>*<count>".
//
//   UtilReward::GetParser("GOLD:100,BOOSTER2:SR*3,LEAGUE:1");  // GOLD 100, BOOSTER_CARD_SR 6
//
// A malformed entry never stops the parse: it is logged and skipped. Main thread only.
class UtilReward {
public:
    static std::vector<RewardData> GetParser(std::string_view rewardText);
    static std::shared_ptr<const Platform::Sprite> GetBoosterRewardIcon(std::string_view grade);
    static std::string GetTypeName(std::string_view rewardType);
};

} // namespace Brindle
