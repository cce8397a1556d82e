// Kept apart from the board's headers: the data tables and the board name their tutorial
// condition enums alike.
#include <algorithm>

#include "data/ResourceManager.h"
#include "match/SingleGame.h"

namespace Brindle {

DummyOpponentProfile DummyOpponent(const IntRange& draw) {
    auto* resources = ResourceManager::instance;
    if (!resources || resources->dummyFriendDatas.empty()) return {};
    const auto& friends = resources->dummyFriendDatas;
    const int at = draw(0, static_cast<int>(friends.size()));
    const auto& pick = friends[static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(friends.size()) - 1))];
    return {pick->name, pick->country, pick->profile};
}

}  // namespace Brindle
