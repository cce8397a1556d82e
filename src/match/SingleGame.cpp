/*
 * Builds an offline match in two steps: PrepareSingleGame fills the shared GameData and
 * GamePlayData state and returns the setup, and StartSingleGame passes that setup to the
 * controller. Preparing alone already overwrites the shared match data.
 */
#include "match/SingleGame.h"

#include <cstdio>

#include "data/GameData.h"
#include "data/GameOptions.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "platform/engine/Random.h"

namespace Brindle {

namespace {
std::string Numbered(const char* format, int n) {
    char text[16];
    std::snprintf(text, sizeof text, format, n);
    return text;
}
}  // namespace

SingleGameSetup PrepareSingleGame(int rounds, int colours, const std::string& boosterId, const IntRange& draw) {
    // All draws share this source in a fixed order: opponent, booster, character, seed, first
    // turn. Reordering them changes the match that an injected sequence gives.
    auto range = [&draw](int lo, int hi) { return draw ? draw(lo, hi) : Platform::Random::Range(lo, hi); };
    GameData::matchPartnerType = 2;
    // The reset comes before both sides' records are written, or it would wipe them.
    GamePlayData::ResetAllDatas();
    std::string character = GameOptions::GetMyCharacter();
    if (character.empty()) character = "C001";
    GamePlayData::SetGamePlayDatas("NORMAL", rounds, colours, character, boosterId);

    const auto opponent = DummyOpponent(range);
    const std::string enemyBooster = Numbered("BST_%03d", range(1, 9));
    // The upper bound is excluded, so this gives C001 or C002.
    const std::string enemyCharacter = Numbered("C%03d", range(1, 3));
    // The bot stands level with the player.
    GamePlayData::SetEnemyPlayDatas(enemyCharacter, enemyBooster, opponent.name, opponent.profile, opponent.country,
                                    static_cast<int>(GameData::trophy));

    BrindleCore::GameModeData mode(4, 2, 50, 5, "", "NONE", "NONE", "NONE", "NONE", "", "NONE", "", "90,80,70,60");
    const int seed = range(1000, 10000);
    const bool isMyFirst = range(0, 2) == 0;
    return {std::move(mode), seed, isMyFirst};
}

void StartSingleGame(GamePlay& gamePlay, int rounds, int colours, const std::string& boosterId, const IntRange& draw) {
    auto setup = PrepareSingleGame(rounds, colours, boosterId, draw);
    gamePlay.GameStart(setup.mode, setup.seed, setup.isMyFirst, false, "");
}

}  // namespace Brindle
