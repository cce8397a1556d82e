#pragma once

namespace Brindle {

// Kind of today's league and the state of one weekday of it (the today's-league screen uses them).
enum class TodayLeagueType { SCORE = 0, WIN = 1, STREAK = 2 };
enum class TodayLeagueState { NULL_STATE = -1, CAN_REWARD = 0, GOT_REWARD = 1, PLAYING_LEAGUE = 2 };

} // namespace Brindle
