#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rules/BoardBlockData.h"
#include "rules/GameBoardCoreLogic.h"
#include "rules/GameBoardFinder.h"
#include "rules/GameModeData.h"

namespace BrindleCore {

// The condensed outcome of one tried action (or, from the bot, the action it chose). The BLUE and
// RED counts name the colours as such; the getters turn them into the own and the opponent's side.
class SimulationReport {
public:
    enum class SIMUL_ACTION : std::int32_t { NOTHING = 0, SWAP = 1, HAMMER = 2, START_BOOSTER = 3, START_SKILL = 4 };
    using COLOR = BoardBlockData::BLOCK_COLOR;

    SIMUL_ACTION action = SIMUL_ACTION::NOTHING;
    std::array<int, 2> boardIndexes{-1, -1};  // moving and target cell; the cell twice for a hammer
    int MAKE_SPECIAL = 0;
    int SPECIAL_SWAP = 0;
    int TOTAL_SCORE = 0;
    int MULTIPLE_SCORE = 0;
    int REMOVE_BLUE = 0;
    int REMOVE_RED = 0;
    int CAN_MAKE_SPECIAL = 0;
    int CAN_NEED_BLUE = 0;  // booster energy the acting side still lacks afterwards
    int CAN_SPECIAL_SCORE = 0;
    int CAN_MATCH_BLUE = 0;
    int CAN_MATCH_RED = 0;
    int CAN_SPECIAL_CUBE = 0;
    int CAN_SPECIAL_BOMB = 0;
    int CAN_SPECIAL_COMP = 0;
    std::string SKILL_ID;
    float ACTION_DELAY = 0.0f;
    std::string BOT_ID;
    std::string TEST_LOG;

    // Removed blocks of the side's own colour, and of the opponent's.
    int Get_REMOVE_BLUE(COLOR playerColor) const { return playerColor == COLOR::RED ? REMOVE_RED : REMOVE_BLUE; }
    int Get_REMOVE_RED(COLOR playerColor) const { return playerColor == COLOR::RED ? REMOVE_BLUE : REMOVE_RED; }
    // Swaps offered afterwards in the side's own colour, and in the opponent's.
    int Get_MATCH_REMOVE_BLUE(COLOR playerColor) const {
        return playerColor == COLOR::RED ? CAN_MATCH_RED : CAN_MATCH_BLUE;
    }
    int Get_MATCH_REMOVE_RED(COLOR playerColor) const {
        return playerColor == COLOR::RED ? CAN_MATCH_BLUE : CAN_MATCH_RED;
    }
    void CopyData(const SimulationReport& other) { *this = other; }
};

// Tries every swap, or every hammer blow, of a board on a private engine restored from the board's
// snapshot before each trial, so the match's own engine is never touched. The private engine does
// not refill: after a removal the columns drop and the emptied cells stay empty, and the reports
// describe that board.
class GameBoardSimulator {
public:
    using COLOR = BoardBlockData::BLOCK_COLOR;
    using Reports = std::vector<SimulationReport>;

    // Throws GameModeDataError for a mode the engine cannot play.
    explicit GameBoardSimulator(const GameModeData& gameModeData_p);

    std::unique_ptr<GameBoardCoreLogic> corelogic;
    GameBoardFinder finder;
    GameModeData gameModeData;
    COLOR playerColor = COLOR::BLUE;
    int playerNeedBoosterNum = 0;  // lowered in place by the analysis of a trial
    int playerMultiple = 0;

    // One report per tried action: SWAP or HAMMER; any other action gives an empty list. Throws
    // BoardActionRefused for a snapshot text that this mode's engine cannot hold.
    Reports GetSimulationReports(COLOR playerColor_p, std::string_view snapshot,
                                 SimulationReport::SIMUL_ACTION simulationAction, int playerNeedBoosterNum_p,
                                 int playerMultiple_p);

    // Condenses the private engine's event log and its board as they stand into a new report.
    SimulationReport GetReportAnalysis();

private:
    struct TrialStart {
        COLOR playerColor;
        int playerNeedBoosterNum;
        int playerMultiple;
    };
    // The private engine back at the snapshot, with the trial's stored values.
    void Restore(const GameBoardCoreLogic::SnapshotState& snapshot, const TrialStart& start);
    std::vector<SwappableBlockDatas> CandidateSwaps();
    // The report of the private engine's log and board, with the offers of that board as it stands.
    SimulationReport Analyse(const GameBoardFinder::OfferCounts& offers);
};

}  // namespace BrindleCore
