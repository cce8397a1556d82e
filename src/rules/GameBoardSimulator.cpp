#include "rules/GameBoardSimulator.h"

#include <algorithm>
#include <charconv>

namespace BrindleCore {

namespace {
using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using SIMUL_ACTION = SimulationReport::SIMUL_ACTION;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;

// Weight of a special block in the report counts: line special 3, bomb 4, thunderbolt 5.
int SpecialWeight(TYPE type) {
    switch (type) {
        case TYPE::HORIZONTAL:
        case TYPE::VERTICAL: return 3;
        case TYPE::BOMB: return 4;
        case TYPE::THUNDERBOLT: return 5;
        default: return 0;
    }
}

void PaintMixBlocks(GameBoardCoreLogic& engine, COLOR color) {
    for (const auto& cell : engine.boardBlockDatas)
        if (cell->blockType == TYPE::MIXBLOCK) cell->blockColor = color;
}

bool HasMixBlock(const GameBoardCoreLogic& engine) {
    return std::any_of(engine.boardBlockDatas.begin(), engine.boardBlockDatas.end(),
                       [](const auto& cell) { return cell->blockType == TYPE::MIXBLOCK; });
}
}  // namespace

GameBoardSimulator::GameBoardSimulator(const GameModeData& gameModeData_p)
    : corelogic(std::make_unique<GameBoardCoreLogic>()), gameModeData(gameModeData_p) {
    corelogic->Init(0, gameModeData);
    // A board of this mode, so that snapshots of the match's engine can be restored onto it.
    corelogic->CreateStartMap(COLOR::BLUE);
    corelogic->ClearBlockEvents();
    corelogic->SetNewRigidBlock();
    corelogic->isListSwapsAfterResolution = false;
}

void GameBoardSimulator::Restore(const GameBoardCoreLogic::SnapshotState& snapshot, const TrialStart& start) {
    if (!corelogic->RestoreSnapshot(snapshot))
        throw BoardActionRefused("simulation refused: the snapshot is not a board of this mode's engine");
    // Without a refill no removal record ever leaves the waiting list; the records of an earlier
    // trial belong to a log the restore has cleared, so they go with it.
    corelogic->notNewBlockColoredEventDatas.clear();
    // The swap cells are not in the snapshot; each trial starts from the engine's initial ones, so
    // that a trial does not depend on the one before it.
    corelogic->swappingBoardBlockIndex1 = 0;
    corelogic->swappingBoardBlockIndex2 = 0;
    playerColor = start.playerColor;
    playerNeedBoosterNum = start.playerNeedBoosterNum;
    playerMultiple = start.playerMultiple;
}

std::vector<SwappableBlockDatas> GameBoardSimulator::CandidateSwaps() {
    std::vector<SwappableBlockDatas> candidates;
    if (gameModeData.gimmickBlock == GIMMICK_BLOCK::RED_N_BLUE) {
        PaintMixBlocks(*corelogic, COLOR::RED);
        const auto& red = finder.GetSwappableBlockDatas(corelogic->boardBlockDatas);
        candidates.assign(red.begin(), red.end());
        if (HasMixBlock(*corelogic)) {
            PaintMixBlocks(*corelogic, COLOR::BLUE);
            const auto& blue = finder.GetSwappableBlockDatas(corelogic->boardBlockDatas);
            candidates.insert(candidates.end(), blue.begin(), blue.end());
        }
    } else {
        const auto& all = finder.GetSwappableBlockDatas(corelogic->boardBlockDatas);
        candidates.assign(all.begin(), all.end());
    }

    // One trial per swap; a swap of two special blocks fires differently from each side, so both
    // directions stay.
    std::vector<SwappableBlockDatas> kept;
    kept.reserve(candidates.size());
    for (const SwappableBlockDatas& c : candidates) {
        const bool bothSpecial = corelogic->boardBlockDatas[static_cast<std::size_t>(c.movingBlockIndex)]->IsSpecialBlock() &&
                                 corelogic->boardBlockDatas[static_cast<std::size_t>(c.movingTargetIndex)]->IsSpecialBlock();
        const bool repeat = std::any_of(kept.begin(), kept.end(), [&](const SwappableBlockDatas& k) {
            if (k.movingBlockIndex == c.movingBlockIndex && k.movingTargetIndex == c.movingTargetIndex) return true;
            return k.movingBlockIndex == c.movingTargetIndex && k.movingTargetIndex == c.movingBlockIndex && !bothSpecial;
        });
        if (!repeat) kept.push_back(c);
    }
    return kept;
}

GameBoardSimulator::Reports GameBoardSimulator::GetSimulationReports(COLOR playerColor_p, std::string_view snapshot,
                                                                     SIMUL_ACTION simulationAction,
                                                                     int playerNeedBoosterNum_p, int playerMultiple_p) {
    Reports reports;
    if (simulationAction != SIMUL_ACTION::SWAP && simulationAction != SIMUL_ACTION::HAMMER) return reports;
    const TrialStart start{playerColor_p, playerNeedBoosterNum_p, playerMultiple_p};
    // The text is read once; every trial starts from the board read.
    const std::shared_ptr<const GameBoardCoreLogic::SnapshotState> board = GameBoardCoreLogic::ReadSnapshot(snapshot);
    if (!board) throw BoardActionRefused("simulation refused: the snapshot is not a board of this mode's engine");
    Restore(*board, start);

    // A trial reads the offers of the board it leaves as counts; the lists of the last trial's
    // board are made once, below.
    const auto trialReport = [&] {
        return Analyse(corelogic->finder.CountOffers(GameBoardFinder::ReadMasks(corelogic->boardBlockDatas)));
    };
    if (simulationAction == SIMUL_ACTION::SWAP) {
        const std::vector<SwappableBlockDatas> swaps = CandidateSwaps();
        reports.reserve(swaps.size());
        for (const SwappableBlockDatas& swap : swaps) {
            Restore(*board, start);
            corelogic->SwapBlock(playerColor, swap.movingBlockIndex, swap.movingTargetIndex, false);
            SimulationReport& report = reports.emplace_back(trialReport());
            report.action = SIMUL_ACTION::SWAP;
            report.boardIndexes = {swap.movingBlockIndex, swap.movingTargetIndex};
        }
    } else {
        std::vector<int> cells;
        for (int i = 0; i < kCells; ++i)
            if (corelogic->boardBlockDatas[static_cast<std::size_t>(i)]->blockType != TYPE::TREASUREBOX) cells.push_back(i);
        reports.reserve(cells.size());
        for (const int cell : cells) {
            Restore(*board, start);
            corelogic->Hammer(playerColor, cell);
            SimulationReport& report = reports.emplace_back(trialReport());
            report.action = SIMUL_ACTION::HAMMER;
            report.boardIndexes = {cell, cell};
        }
    }
    // Both finders hold the last trial's board, as when every report searched it.
    if (!reports.empty()) {
        corelogic->finder.GetSwappableBlockDatas(corelogic->boardBlockDatas);
        finder.GetSwappableBlockDatas(corelogic->boardBlockDatas);
    }
    return reports;
}

SimulationReport GameBoardSimulator::GetReportAnalysis() {
    finder.GetSwappableBlockDatas(corelogic->boardBlockDatas);
    return Analyse(finder.CountOffers(GameBoardFinder::ReadMasks(corelogic->boardBlockDatas)));
}

SimulationReport GameBoardSimulator::Analyse(const GameBoardFinder::OfferCounts& offers) {
    SimulationReport report;
    const BlockEventResult r = corelogic->GetBlockEventResult(playerColor);
    report.MAKE_SPECIAL = 5 * r.makeCubeNum + 4 * r.makeBombNum + 3 * r.makeCompassNum;
    for (const TYPE type : r.swapSpecials) report.SPECIAL_SWAP += SpecialWeight(type);
    report.TOTAL_SCORE = r.score;
    report.MULTIPLE_SCORE = r.multiple;

    const int needBefore = playerNeedBoosterNum;
    const bool red = playerColor == COLOR::RED;
    const int energy = red ? r.boosterRedEnergy : r.boosterBlueEnergy;
    playerNeedBoosterNum = std::max(playerNeedBoosterNum - energy, 0);
    report.REMOVE_BLUE = r.scoreFromBlue;
    report.REMOVE_RED = r.scoreFromRed;

    report.CAN_MAKE_SPECIAL = 5 * offers.bolt + 4 * offers.bomb + 3 * offers.missile;
    report.CAN_NEED_BLUE = playerNeedBoosterNum;
    // Written without temporaries: every trial writes one.
    std::string& log = report.TEST_LOG;
    log.reserve(48);
    const auto number = [&log](int value) {
        char digits[12];
        log.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    };
    log = "NB:";
    number(needBefore);
    log += red ? ",R:" : ",B:";
    number(energy);
    log += ",CNB:";
    number(playerNeedBoosterNum);
    log += ',';
    number(report.CAN_NEED_BLUE);

    report.CAN_MATCH_RED = offers.drpusByColor[static_cast<std::size_t>(COLOR::RED)];
    report.CAN_MATCH_BLUE = offers.drpusByColor[static_cast<std::size_t>(COLOR::BLUE)];
    for (const auto& cell : corelogic->boardBlockDatas) {
        const int weight = SpecialWeight(cell->blockType);
        report.CAN_SPECIAL_SCORE += weight;
        if (weight == 3) ++report.CAN_SPECIAL_COMP;
        if (weight == 4) ++report.CAN_SPECIAL_BOMB;
        if (weight == 5) ++report.CAN_SPECIAL_CUBE;
    }
    return report;
}

}  // namespace BrindleCore
