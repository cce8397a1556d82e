#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "rules/CellMask.h"
#include "rules/GameBoardCoreLogic.h"

namespace BrindleCore {

namespace {
using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using DEVICE = GimmickDevice::DeviceType;

constexpr int kW = GameBoardCoreLogic::BOARD_W_NUM;
constexpr int kH = GameBoardCoreLogic::BOARD_H_NUM;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;

constexpr int kMinSideBlocks = 8;        // RED and BLUE blocks each on a balanced start board
constexpr int kBalancedAttemptsUpTo = 49;  // the balance test runs while the attempt counter is at most this
constexpr int kMixBlockTries = 10;
constexpr int kMixDraw = 50;              // a draw in [0, 50) div 10 gives a column or row offset 0 to 4
constexpr int kSpecialPasses = 3;

bool IsSideColor(COLOR color) { return color == COLOR::RED || color == COLOR::BLUE; }
}  // namespace

bool GameBoardCoreLogic::IsPlainStartMap() const { return hooks().IsTutorialing() || !hooks().HasEssentialObject(); }

// The colour passed would paint the mix blocks for the line search; none exist until the gimmicks
// are laid after it.
void GameBoardCoreLogic::CreateStartMap(COLOR /*firstPlayerColor*/) {
    if (!gameModeData) throw BoardActionRefused("CreateStartMap: the engine has not been set up");

    totalBlockKindNum = gameModeData->blockCount;
    for (int i = 0; i < kCells; ++i) {
        auto cell = std::make_shared<BoardBlockData>();
        cell->SetPosition(i);
        boardBlockDatas[i] = std::move(cell);
    }

    const DrawScope draws(*this);
    const std::uint64_t drawLimit = mapDrawCount_ + START_MAP_MAX_DRAWS;
    startPasses_ = 0;
    startCycleBreaks_ = 0;
    StartRedraws redraws;
    // The attempts too can come round again (a board without a legal swap, then the same attempt
    // anew): the state an attempt starts from is watched like the search's, and an attempt that
    // starts from a state met before lays a run of the sequence as its board.
    struct AttemptState {
        std::array<int, kCells> color;
        std::uint64_t marked;
        int position;
        int attempt;  // as far as the balance test tells attempts apart
        bool operator==(const AttemptState&) const = default;
    };
    const auto attemptState = [&](int attempt) {
        AttemptState state{{}, 0, usedMapIndex, std::min(attempt, kBalancedAttemptsUpTo + 1)};
        for (int i = 0; i < kCells; ++i) {
            state.color[static_cast<std::size_t>(i)] = static_cast<int>(boardBlockDatas[static_cast<std::size_t>(i)]->blockColor);
            if (!matchedBlockDatas[static_cast<std::size_t>(i)]->IsEmpty()) state.marked |= std::uint64_t{1} << i;
        }
        return state;
    };
    AttemptState savedAttempt = attemptState(1);
    std::uint64_t attemptPower = 1, attemptLambda = 0;
    bool firstAttempt = true;
    for (int attempt = 1;;) {
        bool attemptRepeats = false;
        if (!firstAttempt) {
            const AttemptState now = attemptState(attempt);
            ++attemptLambda;
            if (now == savedAttempt) {
                attemptRepeats = true;
                attemptPower = 1;
                attemptLambda = 0;
            } else if (attemptLambda == attemptPower) {
                savedAttempt = now;
                attemptPower *= 2;
                attemptLambda = 0;
            }
        }
        firstAttempt = false;
        // Every attempt lays new cell objects: no record or view can confuse a block of a refused
        // board with one of the board that stands. They are made side by side (each keeps the whole
        // attempt's storage alive), which the board's passes read faster.
        const auto laid = std::make_shared<std::array<BoardBlockData, kCells>>();
        for (int i = 0; i < kCells; ++i) {
            const int color = IsPlainStartMap() ? GetNextMapData() : GetCorrectBlockColor(i, false, 0);
            std::shared_ptr<BoardBlockData> cell(laid, &(*laid)[static_cast<std::size_t>(i)]);
            cell->SetData(color, static_cast<int>(TYPE::NORMAL), 0);
            cell->SetPosition(i);
            boardBlockDatas[i] = std::move(cell);
        }

        // The marked records are kept through the whole build: a cell once marked is emptied again
        // at every later match found, in this attempt and in later ones.
        if (!ClearStartLines(drawLimit, START_MAP_MAX_PASSES, redraws, attemptRepeats)) break;  // degenerate sequence: keep the board as it stands

        // No mix block exists yet (they are laid after the loop), so every block counts whole.
        if (!IsPlainStartMap() && attempt <= kBalancedAttemptsUpTo) {
            int red = 0;
            int blue = 0;
            for (const auto& cell : boardBlockDatas) {
                if (cell->blockColor == COLOR::RED) ++red;
                if (cell->blockColor == COLOR::BLUE) ++blue;
            }
            if (red < kMinSideBlocks || blue < kMinSideBlocks) {
                attempt += 2;
                continue;
            }
        }

        if (!finder.GetSwappableBlockDatas(boardBlockDatas).empty()) break;
        attempt += 1;
    }
    tmpBlockData = nullptr;  // scratch of the drop; it may name a block of a refused attempt

    PlaceStartGimmickBlocks();

    for (const auto& device : gimmickDevices) device->Init();
    if (gameModeData->gimmickDevice == GIMMICK_DEVICE::BONUS_SPOT && gameModeData->gimmickDeviceAttr &&
        gameModeData->gimmickDeviceAttr->size() > 3) {
        const std::vector<int>& attr = *gameModeData->gimmickDeviceAttr;
        bonusSpotBasePoint = attr[0];
        bonusSpotIncreasePoint = attr[1];
        for (std::size_t k = 0; k < (attr.size() - 2) / 2; ++k) {
            const int x = attr[2 + 2 * k];
            const int y = attr[3 + 2 * k];
            if (x < 0 || x >= kW || y < 0 || y >= kH) continue;  // a mode refuses such spots when it is built
            GimmickDevice& spot = *gimmickDevices[x + y * kW];
            spot.deviceType = DEVICE::BONUS_SPOT;
            spot.point = 0;
        }
    }
    SpawnAllBonusSpotPoints();
}

// The search of the attempt loop: while the board holds a run of three, every cell whose record is
// marked is emptied, the columns drop and the empty cells are refilled. It runs on the colours
// alone (the blocks are plain and whole between passes; a colour 0 from a scripted sequence is an
// empty cell), and the blocks, their order after the drops and the records marked are written back
// at the end: the same board, records, log and sequence position as when every pass changes the
// block objects, at a fraction of the time (three-colour boards take thousands of passes).
//
// A search whose state (colours, marked cells, sequence position) comes round again would run for
// ever: with three colours (and four with full overlap) every cell can get marked, and then the
// boards redrawn from one sequence position after another may all hold lines. The build then lays
// a run of the sequence instead (LayStartRun): a board with no line and a legal swap, so the
// search ends at the next pass. A sequence for which even that comes round again, or that has no
// such run (a scripted one), ends the build with the board as it stands. layPlainFirst lays the run
// before the first pass. Answers false when the build is to end.
// The cells of every run of three of one colour (0 is no colour), as MarkingMatchedBlockData finds
// them on a start board: plain blocks only.
std::uint64_t GameBoardCoreLogic::StartLineCells(const std::array<int, kCells>& color) {
    using CellMasks::Bit;
    using CellMasks::CellMask;
    std::array<CellMask, BoardBlockData::COLOR_COUNT> byColor{};
    bool outsidePalette = false;
    for (int c = 1; c < BoardBlockData::COLOR_COUNT; ++c) {
        CellMask m = 0;
        for (int i = 0; i < kCells; ++i) m |= static_cast<CellMask>(color[static_cast<std::size_t>(i)] == c) << i;
        byColor[static_cast<std::size_t>(c)] = m;
    }
    for (int i = 0; i < kCells; ++i) {
        const int c = color[static_cast<std::size_t>(i)];
        outsidePalette = outsidePalette || c < 0 || c >= BoardBlockData::COLOR_COUNT;
    }
    CellMask lines = 0;
    for (const CellMask m : byColor) lines |= CellMasks::RunOfThreeCells(m);
    if (outsidePalette) {
        for (int i = 0; i < kCells; ++i) {
            const int c = color[static_cast<std::size_t>(i)];
            if (c != 0 && i % kW >= 1 && i % kW <= kW - 2 && c == color[static_cast<std::size_t>(i - 1)] && c == color[static_cast<std::size_t>(i + 1)])
                lines |= Bit(i - 1) | Bit(i) | Bit(i + 1);
            if (c != 0 && i >= kW && i < kCells - kW && c == color[static_cast<std::size_t>(i - kW)] && c == color[static_cast<std::size_t>(i + kW)])
                lines |= Bit(i - kW) | Bit(i) | Bit(i + kW);
        }
    }
    return lines;
}

bool GameBoardCoreLogic::LayStartRun(std::array<int, kCells>& color) {
    using CellMasks::Bit;
    // From entry 8 on, short of the end of the sequence, no entry repeats the one before it or the
    // one seven before it: laid in cell order, 49 entries from there have no two like neighbours.
    // The first such run from the next position on that also offers a legal swap is laid.
    constexpr int kFirstFree = 8;
    constexpr int kLastStart = MAP_DATA_NUM - kCells;
    constexpr int kStarts = kLastStart - kFirstFree + 1;
    int first = usedMapIndex + 1;
    if (first < kFirstFree || first > kLastStart) first = kFirstFree;
    for (int n = 0; n < kStarts; ++n) {
        const int start = kFirstFree + (first - kFirstFree + n) % kStarts;
        GameBoardFinder::BoardMasks masks;
        masks.present = CellMasks::ALL;
        std::array<CellMasks::CellMask, BoardBlockData::COLOR_COUNT> byColor{};
        bool palette = true;
        for (int i = 0; i < kCells; ++i) {
            const int c = mapData[static_cast<std::size_t>(start + i)];
            if (c < static_cast<int>(COLOR::RED) || c > static_cast<int>(COLOR::SILVER)) palette = false;
            else byColor[static_cast<std::size_t>(c)] |= Bit(i);
        }
        if (!palette) continue;
        bool line = false;
        for (const CellMasks::CellMask m : byColor) line = line || CellMasks::HasRunOfThree(m);
        masks.color = byColor;
        if (line || !finder.OffersSwap(masks)) continue;
        usedMapIndex = start - 1;
        for (int i = 0; i < kCells; ++i) color[static_cast<std::size_t>(i)] = GetNextMapData();
        return true;
    }
    return false;
}

bool GameBoardCoreLogic::ClearStartLines(std::uint64_t drawLimit, std::uint64_t passLimit, StartRedraws& redraws,
                                         bool layPlainFirst) {
    using CellMasks::Bit;
    using CellMasks::CellMask;
    std::array<int, kCells> color{};
    std::array<std::uint8_t, kCells> block{};  // the block at each cell, as its cell at the start
    CellMask marked = 0;                       // cells whose record is not empty
    for (int i = 0; i < kCells; ++i) {
        color[static_cast<std::size_t>(i)] = static_cast<int>(boardBlockDatas[static_cast<std::size_t>(i)]->blockColor);
        block[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        if (!matchedBlockDatas[static_cast<std::size_t>(i)]->IsEmpty()) marked |= Bit(i);
    }
    std::array<int, kCells> markedColor{};     // the colour a cell had when this search last marked it
    CellMask markedHere = 0;
    const auto colorAt = [&](int i) { return i < 0 || i >= kCells ? -1 : color[static_cast<std::size_t>(i)]; };

    struct State {
        std::array<int, kCells> color;
        CellMask marked;
        int position;
        bool operator==(const State&) const = default;
    };
    // Brent's search for a repeated state; once every cell is marked a pass redraws the whole board
    // from the sequence position alone (and the search goes on as that board holds a line or not),
    // so a position redrawn from a second time is the repeat.
    State saved{color, marked, usedMapIndex};
    std::uint64_t power = 1, lambda = 0;
    std::array<std::uint64_t, (MAP_DATA_NUM + 1 + 63) / 64> redrawnFrom{};
    std::vector<int> redrawOrder;  // the positions redrawn from, in order
    bool redrawnAgain = false;
    bool laidPlain = false;
    CellMask knownLines = 0;  // the lines of a board taken from the redraws
    bool linesKnown = false;
    bool keepGoing = true;
    for (std::uint64_t pass = 0;; ++pass) {
        if (mapDrawCount_ >= drawLimit || startPasses_ >= passLimit) {
            keepGoing = false;
            break;
        }
        bool repeated = redrawnAgain;
        if (pass > 0) {
            ++lambda;
            const State now{color, marked, usedMapIndex};
            if (now == saved) {
                repeated = true;
            } else if (lambda == power) {
                saved = now;
                power *= 2;
                lambda = 0;
            }
        }
        if (repeated || (pass == 0 && layPlainFirst)) {
            ++startCycleBreaks_;
            // Every position redrawn from on the way leads round again: a later attempt that comes
            // to one of them is known to.
            if (redrawnAgain)
                for (const int at : redrawOrder) redraws.leadsRound[static_cast<std::size_t>(at) / 64] |= std::uint64_t{1} << (at % 64);
            // A sequence that leads round again whatever is laid (a scripted one) ends the build.
            if (laidPlain || !LayStartRun(color)) {
                keepGoing = false;
                break;
            }
            laidPlain = true;
            linesKnown = false;
            power = 1;
            lambda = 0;
            saved = State{color, marked, usedMapIndex};
            redrawnFrom.fill(0);
            redrawOrder.clear();
            redrawnAgain = false;
        }

        // MarkingMatchedBlockData: a new event, and every cell of a run of three (plain blocks, no mix
        // block or treasure box yet) marked with a fresh record of its block.
        ++startPasses_;
        CreateNewBlockEvent();
        _nowBlockEvent->action = BlockEvent::ACTION::CHANGE_BLOCK_STATE;
        const CellMask lines = linesKnown ? knownLines : StartLineCells(color);
        linesKnown = false;
        if (!lines) break;
        for (int i = 0; i < kCells; ++i) {
            const bool inLine = (lines >> i) & 1;
            markedColor[static_cast<std::size_t>(i)] = inLine ? color[static_cast<std::size_t>(i)] : markedColor[static_cast<std::size_t>(i)];
        }
        markedHere |= lines;
        marked |= lines;

        // Every cell marked: nothing drops, and the board drawn depends on the position alone.
        StartRedraws::Redraw* redraw = nullptr;
        if (marked == CellMasks::ALL) {
            const std::size_t at = static_cast<std::size_t>(usedMapIndex + 1);
            const std::uint64_t bit = std::uint64_t{1} << (at % 64);
            if ((redrawnFrom[at / 64] & bit) || (redraws.leadsRound[at / 64] & bit)) redrawnAgain = true;
            redrawnFrom[at / 64] |= bit;
            redrawOrder.push_back(static_cast<int>(at));
            if (!redraws.byPosition) redraws.byPosition = std::make_unique<std::array<StartRedraws::Redraw, MAP_DATA_NUM + 1>>();
            redraw = &(*redraws.byPosition)[at];
            if (redraw->known) {
                color = redraw->color;
                mapDrawCount_ += redraw->draws;
                usedMapIndex = redraw->positionAfter;
                knownLines = redraw->lines;
                linesKnown = true;
                continue;
            }
        }
        const std::uint64_t drawnBefore = mapDrawCount_;

        for (int i = 0; i < kCells; ++i)
            if (marked & Bit(i)) color[static_cast<std::size_t>(i)] = 0;
        // DropDownAllBoardBlocks: each column from the bottom, an empty cell takes the nearest block above.
        for (int x = 0; x < kW; ++x) {
            for (int y = 0; y < kH; ++y) {
                const int i = y * kW + x;
                if (color[static_cast<std::size_t>(i)] != 0) continue;
                for (int above = i + kW; above < kCells; above += kW) {
                    if (color[static_cast<std::size_t>(above)] == 0) continue;
                    std::swap(color[static_cast<std::size_t>(i)], color[static_cast<std::size_t>(above)]);
                    std::swap(block[static_cast<std::size_t>(i)], block[static_cast<std::size_t>(above)]);
                    break;
                }
            }
        }
        std::optional<RefillRule> rule;  // read at the first empty cell, as the colour search did
        for (int i = 0; i < kCells; ++i) {
            if (color[static_cast<std::size_t>(i)] != 0) continue;
            if (!rule) rule = CurrentRefillRule();
            color[static_cast<std::size_t>(i)] =
                PickRefillColor({colorAt(i + kW), colorAt(i - kW), colorAt(i - 1), colorAt(i + 1)}, false, *rule);
        }
        if (redraw) *redraw = StartRedraws::Redraw{true, color, mapDrawCount_ - drawnBefore, usedMapIndex, StartLineCells(color)};
    }

    const BoardCells before = boardBlockDatas;
    for (int i = 0; i < kCells; ++i) {
        auto& cell = boardBlockDatas[static_cast<std::size_t>(i)];
        if (block[static_cast<std::size_t>(i)] != i) cell = before[block[static_cast<std::size_t>(i)]];
        // The blocks were laid plain and whole; emptying and refilling leaves them so.
        cell->SetData(color[static_cast<std::size_t>(i)], static_cast<int>(TYPE::NORMAL), 0);
        cell->SetPosition(i);
    }
    for (int i = 0; i < kCells; ++i) {
        if (!(markedHere & Bit(i))) continue;
        BoardBlockData seen;
        seen.SetData(markedColor[static_cast<std::size_t>(i)], static_cast<int>(TYPE::NORMAL), 0);
        seen.SetPosition(i);
        matchedBlockDatas[static_cast<std::size_t>(i)]->SetFromCell(seen);
    }
    return keepGoing;
}

void GameBoardCoreLogic::PlaceStartGimmickBlocks() {
    const GIMMICK_BLOCK gimmick = gameModeData->gimmickBlock;
    const auto& attr = gameModeData->gimmickBlockAttr;

    if (gimmick == GIMMICK_BLOCK::RED_N_BLUE) {
        for (int t = 0; t < kMixBlockTries; ++t) {
            const int x = GetRandomInt(kMixDraw) / 10 + 1;
            const int y = GetRandomInt(kMixDraw) / 10 + 1;
            const int i = x + y * kW;
            // A mix block keeps RED as its colour, so it also counts as a side colour here.
            const bool sideNeighbour = IsSideColor(boardBlockDatas[i - 1]->blockColor) ||
                                       IsSideColor(boardBlockDatas[i + 1]->blockColor) ||
                                       IsSideColor(boardBlockDatas[i - kW]->blockColor) ||
                                       IsSideColor(boardBlockDatas[i + kW]->blockColor);
            if (!sideNeighbour) SetMixBlock(i);
        }
    } else if (gimmick == GIMMICK_BLOCK::TREASURE_BOX) {
        const int points = AttrOf(attr, 1);
        for (const int i : GetAvailableTreasureBoxIndexes(false)) {
            BoardBlockData& box = *boardBlockDatas[i];  // keeps its drawn colour value
            box.blockType = TYPE::TREASUREBOX;
            box.bonusPoint = points;
        }
    } else if (gimmick == GIMMICK_BLOCK::BONUS_POINT) {
        std::vector<int> green;
        for (int i = 0; i < kCells; ++i) {
            if (boardBlockDatas[i]->blockColor == COLOR::GREEN) green.push_back(i);
        }
        const int wanted = AttrOf(attr, 0);
        for (int k = 0; k < wanted && !green.empty(); ++k) {
            const int pick = GetRandomInt(static_cast<int>(green.size()));
            BoardBlockData& cell = *boardBlockDatas[green[static_cast<std::size_t>(pick)]];
            cell.bonusPoint = NewBonusPoint();
            cell.blockType = TYPE::BONUSPOINT;
            green.erase(green.begin() + pick);
        }
    } else if (gimmick == GIMMICK_BLOCK::SPECIAL || gimmick == GIMMICK_BLOCK::FROZEN) {
        PlaceStartSpecialBlocks(gimmick == GIMMICK_BLOCK::FROZEN);
    }
}

void GameBoardCoreLogic::PlaceStartSpecialBlocks(bool isFrozen) {
    const auto isNormalAt = [this](int i) { return boardBlockDatas[i]->blockType == TYPE::NORMAL; };
    // A special block is laid only where it and every neighbour it has are plain blocks.
    const auto isCandidate = [&](int i) {
        const int x = i % kW;
        const int y = i / kW;
        return isNormalAt(i) && (x == 0 || isNormalAt(i - 1)) && (x == kW - 1 || isNormalAt(i + 1)) &&
               (y == 0 || isNormalAt(i - kW)) && (y == kH - 1 || isNormalAt(i + kW));
    };

    int n = AttrOf(gameModeData->gimmickBlockAttr, 0) / 2;
    for (int pass = 0; pass < kSpecialPasses; ++pass) {
        if (pass > 0) {
            for (const auto& cell : boardBlockDatas) {
                if (cell->IsSpecialBlock()) --n;
            }
            if (n < 1) return;
        }
        for (int i = 0; i < kCells; ++i) {
            if (!isCandidate(i)) continue;
            BoardBlockData& cell = *boardBlockDatas[i];
            cell.blockType = GetGameModeSpecial();
            if (cell.blockType == TYPE::NORMAL) continue;
            if (isFrozen) cell.shieldCount = 1;
            if (pass > 0 && --n < 1) return;
        }
        if (n < 1) return;
    }
}

void GameBoardCoreLogic::CreateNewMines() {
    if (!gameModeData || gameModeData->gimmickDevice != GIMMICK_DEVICE::MINE) return;
    const auto& attr = gameModeData->gimmickDeviceAttr;
    if (!attr || attr->size() <= 4) return;
    const int wanted = (*attr)[0];
    const int lowX = (*attr)[1];
    const int lowY = (*attr)[2];
    const int highX = (*attr)[3];
    const int highY = (*attr)[4];

    int count = static_cast<int>(std::count_if(gimmickDevices.begin(), gimmickDevices.end(),
                                               [](const auto& d) { return d->deviceType == DEVICE::MINE; }));
    // The draws depend on the sequence position alone, which comes round again within 1000 tries:
    // that many tries in a row without a new mine means no free cell of the area will ever be drawn
    // (every free cell taken by other devices, or by a snapshot's data).
    int idleTries = 0;
    while (count < wanted && idleTries < MAP_DATA_NUM) {
        const int x = lowX + GetRandomInt(highX - lowX + 1);
        const int y = lowY + GetRandomInt(highY - lowY + 1);
        ++idleTries;
        if (x < 0 || x >= kW || y < 0 || y >= kH) continue;  // a mode refuses such areas when it is built
        GimmickDevice& device = *gimmickDevices[x + y * kW];
        if (device.deviceType != DEVICE::NONE) continue;
        device.deviceType = DEVICE::MINE;
        ++count;
        idleTries = 0;
    }
}

}  // namespace BrindleCore
