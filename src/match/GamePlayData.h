#pragma once
// The one record of the match being prepared and played: who plays with what, the mode's rounds,
// colours and turn time, the opponent's profile and the bot's level. Filled before a match starts
// (enter-game message, the single game against the bot, the tutorial) and read all through it.
#include <array>
#include <optional>
#include <string>

#include "net/web/GameServerRecord.h"

namespace Brindle {

// The game server's address, port and key come with it (GameServerRecord).
class GamePlayData : public GameServerRecord {
public:
    using SkillPair = std::array<std::string, 2>;

    inline static std::string readyCharCode;
    // Absent until the first reset.
    inline static std::optional<SkillPair> readyCharSkill;
    inline static std::string readyBoosterID;
    inline static int readyBoosterCost = 0;
    inline static int readyGameTurnCount = 0;
    inline static int readyGameColorCount = 5;
    inline static int readyGameColorCountBackup = 5;
    inline static int readyGameTurnTime = 0;
    inline static std::string readyEnemyCharCode;
    inline static std::optional<SkillPair> readyEnemyCharSkill;
    inline static std::string readyEnemyBoosterID;
    inline static int readyEnemyBoosterCost = 0;
    inline static std::string readyEnemyNickName;
    inline static std::string readyEnemyPhotoUrl;
    inline static std::string readyEnemyCountryCode;
    inline static int readyEnemyTrophyCount = 0;
    inline static int readyEnemyAiLevel = 0;
    inline static int readyPlayerLeagueIndex = 0;
    inline static std::string readyPlayMode;

    // Cost and skills when there are no data tables.
    static constexpr int DEFAULT_BOOSTER_COST = 6;

    static void ResetAllDatas();
    static void SetGamePlayDatas(const std::string& readyPlayMode_p, int readyGameTurnCount_p, int readyGameColorCount_p,
                                 const std::string& readyCharCode_p, const std::string& readyBoosterID_p);
    static void SetEnemyPlayDatas(const std::string& readyEnemyCharCode_p, const std::string& readyEnemyBoosterID_p,
                                  const std::string& readyEnemyNickName_p, const std::string& readyEnemyPhotoUrl_p,
                                  const std::string& readyEnemyCountryCode_p, int readyEnemyTrophyCount_p);
    static void SetGameTurnTime(int turnTime_p) { readyGameTurnTime = turnTime_p; }

    // A side's skill id of a slot; empty when the pair is absent.
    static std::string MySkill(int slot);
    static std::string EnemySkill(int slot);

    // Back to the values before any reset (tests and a fresh application).
    static void ClearForTest();
};

}  // namespace Brindle
