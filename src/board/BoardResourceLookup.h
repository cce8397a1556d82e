#pragma once
// The data-table lookups of the action shows, kept apart from the board's headers (the tables'
// tutorial records and the board hooks each name the tutorial's condition types).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/SkeletonAnimation.h"

namespace Brindle {

// A booster record's attribute text for a match of that many colours (attr_5 for 5, else attr_6);
// none without a resource manager or a record.
std::optional<std::string> BoosterAttrFromTable(std::string_view boosterId, int colorCount);
// The skeleton held under a booster identifier; null without a resource manager or a readable one.
std::shared_ptr<const Platform::SkeletonData> BoosterSkeletonFromResources(std::string_view boosterId);

}  // namespace Brindle
