#pragma once

namespace Brindle {

// Kind of today's league and the state of one weekday of it (the today's-league screen uses them).
enum class TodayLeagueType { SCORE = 0, WIN = 1, STREAK = 2 };
// A weekday; its name is the ID of the weekday's row in the today's-league table.
enum class TodayLeagueID { SUN = 0, MON = 1, TUE = 2, WED = 3, THU = 4, FRI = 5, SAT = 6 };
enum class TodayLeagueState { NULL_STATE = -1, CAN_REWARD = 0, GOT_REWARD = 1, PLAYING_LEAGUE = 2 };

} // namespace Brindle
