#pragma once
// The single game against the bot, prepared as the lobby's hidden entry prepares it: the setup
// record for the local side and an opponent from the dummy-friend table, the offline mode, a seed
// and a coin toss. The lobby calls it; the desktop client starts the same match without a lobby.
#include <functional>
#include <string>

#include "rules/GameModeData.h"

namespace Brindle {

class GamePlay;

struct SingleGameSetup {
    BrindleCore::GameModeData mode;
    int seed = 0;
    bool isMyFirst = true;
};

// An integer in [min, max); the engine's unseeded source unless a test injects one.
using IntRange = std::function<int(int, int)>;

// A profile of the dummy-friend table (empty without the tables).
struct DummyOpponentProfile {
    std::string name, country, profile;
};
DummyOpponentProfile DummyOpponent(const IntRange& draw);

// rounds 4 and colours 5 for the plain entry, 5 and 6 for the other.
SingleGameSetup PrepareSingleGame(int rounds, int colours, const std::string& boosterId, const IntRange& draw = {});
// Prepares and starts the match on the controller.
void StartSingleGame(GamePlay& gamePlay, int rounds, int colours, const std::string& boosterId, const IntRange& draw = {});

}  // namespace Brindle
