#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/BoardBlockData.h"
#include "rules/GameBoardSimulator.h"
#include "rules/SubtractiveRandom.h"

namespace BrindleCore {

// The acting side's match situation that the bot's rules test.
class GameBoardBotInformation {
public:
    using COLOR = BoardBlockData::BLOCK_COLOR;

    explicit GameBoardBotInformation(bool isBlue) { SetPlayerColor(isBlue); }
    void SetPlayerColor(bool isBlue) { playerColor = isBlue ? COLOR::BLUE : COLOR::RED; }
    bool IsReadySkill(std::string_view skillId) const { return skillId == SKILLS[0] || skillId == SKILLS[1]; }

    COLOR playerColor = COLOR::BLUE;
    int ROUND = 0;
    int ROUND_LEFT = 0;
    int MOVE_LEFT = 0;
    bool TURN_ORDER = true;
    float TIME_LEFT = 0.0f;
    int NEED_BLUE = 0;
    int NEED_RED = 0;
    std::string BOOSTER_ID;
    int BST_GRD_ME = 0;
    int BST_GRD_OP = 0;
    std::array<std::string, 2> SKILLS;
    int MATCH_BLUE = 0;
    int MATCH_RED = 0;
    int BLOCK_BLUE = 0;
    int BLOCK_RED = 0;
    int SPECIAL_SCORE = 0;
    int SPECIAL_CUBE = 0;
    int SPECIAL_BOMB = 0;
    int SPECIAL_COMP = 0;
    int HIGH_SCORE = 0;
};

// One rule row: a rule code with its chance, delay range and parameters, read from texts as a
// data table writes them (numbers in the invariant form, whatever the machine's locale).
class GameBoardBotData {
public:
    GameBoardBotData() = default;
    // Throws std::invalid_argument for a delay range whose lower bound lies above its upper one.
    GameBoardBotData(std::string_view ID_p, std::string_view percent, std::string_view delay, std::string_view value_a,
                     std::string_view value_b, std::string_view value_c);

    std::string ID = "T01_A01";
    std::string ID_TYPE = "T01";
    std::string ID_CODE = "A01";
    int PERCENT = 100;
    std::string DELAY = "1000";
    std::array<int, 2> arrDELAY{500, 1000};
    float VALUE_A = 0.0f;
    float VALUE_B = 0.0f;
    std::string VALUE_C = "RANDOM";  // "RANDOM", "LOW", or any other text for the highest key
};

// Chooses one action for a side from the simulator's reports by walking rule rows: the first row
// whose chance draw succeeds and whose rule finds candidates decides, and the row's sort picks
// among them. Its draws come from a generator of the colour sequence's algorithm, so the same seed,
// rows and reports give the same choices.
class GameBoardBot {
public:
    using COLOR = BoardBlockData::BLOCK_COLOR;
    using Reports = std::vector<SimulationReport>;
    using Rows = std::vector<GameBoardBotData>;

    explicit GameBoardBot(std::int32_t randomSeed) : rand(randomSeed) {}

    std::optional<GameBoardBotInformation> playerBoardInformation;
    SubtractiveRandom rand;
    std::string BOT_ID;  // code of the current row
    int BOT_PERCENT = 0;
    int BOT_DELAY = 0;
    float BOT_VALUE_A = 0.0f;
    float BOT_VALUE_B = 0.0f;
    std::string BOT_VALUE_C;
    // Kept for the host's Fichy choice; the rules do not use them.
    SimulationReport tmpReport;
    std::array<int, 2> bestSwapIndex{-1, -1};

    void SetPlayerBoardInformation(bool isBlue, int nowRound, int leftRound, int leftMoveEnergy, int needBoosterEnergy_blue,
                                   int needBoosterEnergy_red, std::string_view boosterId, float leftTurnSec,
                                   std::string_view playerBoosterGrade, std::string_view opponentBoosterGrade,
                                   std::string_view playerSkill1, std::string_view playerSkill2, int blueBlockMatchNum,
                                   int redBlockMatchNum, int blueBlockNum, int redBlockNum, int specialBlockPoint,
                                   int cubeNum, int bombNum, int compassNum, int highScore);

    // The chosen action: a copy of a candidate with the row's delay and full ID, or a NOTHING report
    // (cells -1, -1) with the last row's delay when no row yields. The given lists stay as they are.
    // Throws std::logic_error before SetPlayerBoardInformation.
    SimulationReport GetAction(const Reports& simulationReports_Swap, const Reports& simulationReports_Hammer,
                               const Rows& botDatas);

    // The candidates of one rule code for the current information and parameters A and B (no draw);
    // a code without a rule gives none.
    Reports GetCandidates(std::string_view code, float valueA, float valueB, const Reports& simulationReports_Swap,
                          const Reports& simulationReports_Hammer) const;

    SimulationReport GetResultAction(std::optional<std::string> fullId, std::string_view code, std::string_view sort,
                                     Reports candidates, int delay);

    // Own and opponent's values of the information.
    int Get_NEED_BLUE() const;
    int Get_NEED_RED() const;
    int Get_MATCH_BLUE() const;
    int Get_MATCH_RED() const;
    int Get_BLOCK_BLUE() const;

    static SimulationReport CreateHammerSimulationReport(const SimulationReport& report);
    static void SetSortValue(int& resultValue, int reportValue, bool isLower, std::array<int, 2>& resultIndexes,
                             const std::array<int, 2>& reportIndexes);
    // "N" 1, "R" 2, "SR" 3, "SSR" 4, anything else 0.
    static int BoosterGrade(std::string_view grade);

private:
    const GameBoardBotInformation& Information() const;
};

}  // namespace BrindleCore
