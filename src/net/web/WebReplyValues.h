#pragma once
// Small conversions the reply handlers share: optional reply values to the player state's forms.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/TodayLeagueTypes.h"

namespace Brindle::WebReplyValues {

inline std::int8_t OnOff(bool on) { return on ? 1 : 0; }

// The tlRwdFlag values as league states; none for an absent list.
inline std::vector<TodayLeagueState> LeagueStates(const std::optional<std::vector<int>>& flags) {
    std::vector<TodayLeagueState> states;
    if (!flags) return states;
    states.reserve(flags->size());
    for (int flag : *flags) states.push_back(static_cast<TodayLeagueState>(flag));
    return states;
}

template <class T> std::shared_ptr<T> Shared(const std::optional<T>& value) {
    return value ? std::make_shared<T>(*value) : nullptr;
}

template <class T> const T* Ptr(const std::optional<T>& value) { return value ? &*value : nullptr; }

// The reward strings of a reply; none for an absent list.
inline const std::vector<std::string>& Rewards(const std::optional<std::vector<std::string>>& addResult) {
    static const std::vector<std::string> none;
    return addResult ? *addResult : none;
}

} // namespace Brindle::WebReplyValues
