#pragma once
// The shared result screens that reply handlers open: each is the scene's own instance, or loaded
// from its template on first use; null (with a log line) where neither exists.
#include <string>
#include <vector>

namespace Brindle {
class UIRewardPopup;
class UIRewardBooster;
}

namespace Brindle::WebReplyPopups {

UIRewardPopup* RewardPopup();
UIRewardBooster* RewardBooster();
// The reward popup with the reward strings, no follow-up, closing by itself; nothing for none.
void OpenRewards(const std::vector<std::string>& rewards);

} // namespace Brindle::WebReplyPopups
