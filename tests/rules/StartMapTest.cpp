/*
 * Checks the opening boards that CreateStartMap builds: no ready line, a legal swap, enough RED
 * and BLUE, and gimmicks laid as the mode asks. The helpers judge a board apart from the engine's
 * own search, by turning cells into colour masks and trying lines and swaps by brute force.
 * Typically a test runs Init, then SetHooks or SetMapData, then CreateStartMap, and reads the
 * public board, devices, events and usedMapIndex. Mines need a further CreateNewMines call. The
 * draw-order tests rely on seed, mode and first colour fixing the build completely, so that a
 * second engine can replay it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rules/GameBoardCoreLogic.h"

namespace BrindleCore {
namespace {

using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using DEVICE = GimmickDevice::DeviceType;
// Cells are numbered row by row on a 7 by 7 board: index = column + 7 * row, so cell 16 is column
// 2 of row 2. The literal 7s and the +1 and +7 neighbour steps below depend on this layout.
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;

// ExpectGimmick picks its checks by comparing the name, so renaming an entry of Modes without
// changing it there sends that mode to the checks for a plain board.
struct Mode {
    const char* name;
    GameModeData::OptionTable options;
};

const std::vector<Mode>& Modes() {
    // Built once and handed out by reference, so the Mode references the test loops take stay
    // valid.
    static const std::vector<Mode> modes = {
        {"five colours", {{"BLOCK", "5"}}},
        {"six colours", {{"BLOCK", "6"}}},
        {"offline overlaps", {{"BLOCK", "5"}, {"BLOCK_OVERLAB", "90,80,70,60"}}},
        {"mix blocks", {{"BLOCK", "5"}, {"GIMMICK_BLOCK", "RED_N_BLUE"}, {"G_BLOCK_ATTR", "1"}}},
        {"treasure boxes", {{"BLOCK", "5"}, {"GIMMICK_BLOCK", "TREASURE_BOX"}, {"G_BLOCK_ATTR", "2,7"}}},
        {"bonus points", {{"BLOCK", "5"}, {"GIMMICK_BLOCK", "BONUS_POINT"}, {"G_BLOCK_ATTR", "3,50,10"}}},
        {"specials", {{"BLOCK", "5"}, {"GIMMICK_BLOCK", "SPECIAL"}, {"G_BLOCK_ATTR", "30,40,30,20,10"}}},
        {"frozen", {{"BLOCK", "6"}, {"GIMMICK_BLOCK", "FROZEN"}, {"G_BLOCK_ATTR", "30,40,30,20,10"}}},
        {"bonus spots", {{"BLOCK", "5"}, {"GIMMICK_DEVICE", "BONUS_SPOT"}, {"G_DEVICE_ATTR", "5,2,1,1,5,5"}}},
        {"mines", {{"BLOCK", "5"}, {"GIMMICK_DEVICE", "MINE"}, {"G_DEVICE_ATTR", "3,1,1,5,5"}}},
    };
    return modes;
}

// Colours a cell can match as: a mix block stands for both sides' colours, a treasure box and an
// empty cell for none.
unsigned MatchMask(const BoardBlockData& cell) {
    // Zero ANDed with the neighbours stays zero, so such a cell breaks a line even though a
    // treasure box carries a blockColor of its own.
    if (cell.IsEmpty() || cell.blockType == TYPE::TREASUREBOX) return 0;
    // With both bits set, RED, mix, RED share the RED bit and count as a line, while RED, mix,
    // BLUE AND to zero and do not.
    if (cell.blockType == TYPE::MIXBLOCK) return (1u << static_cast<int>(COLOR::RED)) | (1u << static_cast<int>(COLOR::BLUE));
    // Shields and special types are not looked at: a frozen or special block still matches by its
    // colour.
    return 1u << static_cast<int>(cell.blockColor);
}

using Masks = std::array<unsigned, kCells>;

// Dereferences each slot, so the board must be fully laid; a null cell would crash here.
Masks MasksOf(const GameBoardCoreLogic::BoardCells& cells) {
    Masks masks{};
    for (int i = 0; i < kCells; ++i) masks[i] = MatchMask(*cells[i]);
    return masks;
}

// Three in a line of one colour anywhere on the board, found cell by cell.
bool HasLine(const Masks& m) {
    // Tries each cell as the left or lower-index end of a run. Longer runs need no extra case,
    // because a run of five contains a run of three.
    for (int i = 0; i < kCells; ++i) {
        const int x = i % 7;
        const int y = i / 7;
        // A run of three fits in the row only from columns 0 to 4; without the limit, cells 5, 6
        // and 7 would count as a line across two rows.
        if (x <= 4 && (m[i] & m[i + 1] & m[i + 2]) != 0) return true;
        // The row limit also keeps the index in range: the last start is cell 34 (row 4, column
        // 6), and 34 + 14 = 48 is the last cell.
        if (y <= 4 && (m[i] & m[i + 7] & m[i + 14]) != 0) return true;
    }
    return false;
}

// Some swap of two neighbours makes a line, or two neighbouring unshielded specials can be swapped.
bool HasLegalSwap(const GameBoardCoreLogic::BoardCells& cells) {
    // Swaps are tried on masks alone, so the board under test is not changed.
    const Masks masks = MasksOf(cells);
    for (int i = 0; i < kCells; ++i) {
        // Looking only right and one row up the index visits each neighbouring pair once, from its
        // lower cell.
        for (const int j : {i + 1, i + 7}) {
            // Drops pairs that leave the board and the false pair at a row's end: cells 6 and 7
            // have consecutive numbers but lie in different rows.
            if (j >= kCells || (j == i + 1 && i % 7 == 6)) continue;
            // Two specials need no line to be swapped, but a shield on either one takes that right
            // away; the pair then has to make a line like other blocks.
            if (cells[i]->IsSpecialBlock() && cells[j]->IsSpecialBlock() && !cells[i]->IsShieldState() &&
                !cells[j]->IsShieldState())
                return true;
            // A fresh copy for each pair, so that swaps do not pile up.
            Masks swapped = masks;
            std::swap(swapped[i], swapped[j]);
            if (HasLine(swapped)) return true;
        }
    }
    return false;
}

// Runs the setup in the order the build needs: Init supplies seed and mode, the hooks must be in
// place before the build asks them, and CreateStartMap comes last. Mines are not laid yet when
// this returns.
std::unique_ptr<GameBoardCoreLogic> StartBoard(const GameModeData::OptionTable& options, int seed,
                                               std::shared_ptr<GameBoardHooks> hooks = nullptr,
                                               COLOR first = COLOR::BLUE) {
    auto engine = std::make_unique<GameBoardCoreLogic>();
    engine->Init(seed, GameModeData(options));
    engine->SetHooks(std::move(hooks));
    engine->CreateStartMap(first);
    return engine;
}

// Counts by blockColor alone, whatever the block type: a mix block counts as RED.
int CountColor(const GameBoardCoreLogic& e, COLOR color) {
    return static_cast<int>(std::count_if(e.boardBlockDatas.begin(), e.boardBlockDatas.end(),
                                          [color](const auto& c) { return c->blockColor == color; }));
}

// What each gimmick leaves on the finished board.
void ExpectGimmick(const Mode& mode, GameBoardCoreLogic& e) {
    const std::string name = mode.name;
    const auto& cells = e.boardBlockDatas;
    if (name == "mix blocks") {
        int mixes = 0;
        // A mix block holds either colour, so a RED or BLUE neighbour could complete a line. Mix
        // blocks are stored as RED, so the same check also forbids two of them side by side.
        for (int i = 0; i < kCells; ++i) {
            if (cells[i]->blockType != TYPE::MIXBLOCK) continue;
            ++mixes;
            const int x = i % 7, y = i / 7;
            // Fatal because the neighbour loop below indexes without bounds checks: on the border,
            // cell 0 would read cells -1 and -7.
            ASSERT_TRUE(x >= 1 && x <= 5 && y >= 1 && y <= 5) << i;
            EXPECT_EQ(cells[i]->blockColor, COLOR::RED);
            for (const int n : {i - 1, i + 1, i - 7, i + 7}) {
                EXPECT_NE(cells[n]->blockColor, COLOR::RED) << i << " next to " << n;
                EXPECT_NE(cells[n]->blockColor, COLOR::BLUE) << i << " next to " << n;
            }
        }
        // There are ten tries, and one next to RED or BLUE lays nothing, so fewer mix blocks, even
        // none, is a valid result.
        EXPECT_LE(mixes, 10);
    } else if (name == "treasure boxes") {
        std::vector<int> boxes;
        for (int i = 0; i < kCells; ++i) {
            if (cells[i]->blockType != TYPE::TREASUREBOX) continue;
            boxes.push_back(i);
            EXPECT_EQ(cells[i]->bonusPoint, 7);
            EXPECT_NE(cells[i]->blockColor, COLOR::EMPTY);
        }
        ASSERT_EQ(boxes.size(), 2u);
        // Cells 42 to 48 are row 6, the row with the highest indices.
        for (const int i : boxes) EXPECT_GE(i, 42);
    } else if (name == "bonus points") {
        std::multiset<int> points;
        int greens = 0;
        for (const auto& c : cells) {
            // Bonus blocks are GREEN themselves, so this total equals the number of green cells
            // there were to pick from.
            if (c->blockColor == COLOR::GREEN) ++greens;
            if (c->blockType != TYPE::BONUSPOINT) continue;
            EXPECT_EQ(c->blockColor, COLOR::GREEN);
            points.insert(c->bonusPoint);
        }
        const std::vector<int> all = {5, 6, 7};
        // A board short of green cells gets fewer bonus blocks: with two greens the points are 5
        // and 6, and AddBonusPoint is 20 instead of 30.
        const std::size_t n = std::min<std::size_t>(3, static_cast<std::size_t>(greens));
        EXPECT_EQ(points, std::multiset<int>(all.begin(), all.begin() + static_cast<long>(n)));
        EXPECT_EQ(e.gameModeData->AddBonusPoint, 10 * static_cast<int>(n));
    } else if (name == "specials" || name == "frozen") {
        int specials = 0;
        for (int i = 0; i < kCells; ++i) {
            const bool special = cells[i]->IsSpecialBlock();
            if (special) ++specials;
            EXPECT_EQ(cells[i]->shieldCount, special && name == "frozen" ? 1 : 0) << i;
            if (!special) continue;
            // No two specials may touch. Checking right and one row up is enough, because a
            // touching pair is caught from its lower cell.
            if (i % 7 < 6) {
                EXPECT_EQ(cells[i + 1]->blockType, TYPE::NORMAL) << i;
            }
            if (i + 7 < kCells) {
                EXPECT_EQ(cells[i + 7]->blockType, TYPE::NORMAL) << i;
            }
        }
        EXPECT_GE(specials, 1);
    } else {
        // Bonus spots and mines belong here too: they live in gimmickDevices and leave the blocks
        // normal.
        for (const auto& c : cells) EXPECT_EQ(c->blockType, TYPE::NORMAL);
    }

    for (int i = 0; i < kCells; ++i) {
        const GimmickDevice& d = *e.gimmickDevices[i];
        // The mode's cell pairs 1,1 and 5,5 are column and row: 1 + 7 * 1 = 8 and 5 + 7 * 5 = 40.
        if (name == "bonus spots" && (i == 8 || i == 40)) {
            EXPECT_EQ(d.deviceType, DEVICE::BONUS_SPOT) << i;
            EXPECT_EQ(d.point, 5) << i;
        } else {
            EXPECT_EQ(d.deviceType, DEVICE::NONE) << i;  // mines are laid after the opening, not here
        }
    }
}

TEST(StartMap, RulesHoldOverSeedsAndModes) {
    for (const Mode& mode : Modes()) {
        const std::string name = mode.name;
        for (int seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(name + " seed " + std::to_string(seed));
            // Alternates the first colour, so both sides open games within each mode.
            const COLOR first = seed % 2 ? COLOR::BLUE : COLOR::RED;
            auto e = StartBoard(mode.options, seed * 7919, nullptr, first);
            const auto& cells = e->boardBlockDatas;

            for (int i = 0; i < kCells; ++i) {
                // Fatal, since the checks that follow dereference the cell.
                ASSERT_TRUE(cells[i]);
                EXPECT_EQ(cells[i]->boardIndex, i);
                // The stored column and row must agree with the slot: cell 40 has indexX 5 and
                // indexY 5.
                EXPECT_EQ(cells[i]->indexX + 7 * cells[i]->indexY, i);
                EXPECT_FALSE(cells[i]->IsEmpty()) << i;
                EXPECT_FALSE(cells[i]->isJustCreatedSpecialBlock);
                EXPECT_EQ(cells[i]->specialBlockInstantTurn, "0");
            }
            EXPECT_FALSE(HasLine(MasksOf(cells)));
            // The engine's own search has to agree with HasLine that nothing matches.
            EXPECT_FALSE(e->MarkingMatchedBlockData(first, true));
            // Mix blocks and treasure boxes are laid after the legal swap was checked and may take it.
            if (name != "mix blocks" && name != "treasure boxes") {
                EXPECT_TRUE(HasLegalSwap(cells));
                EXPECT_GE(CountColor(*e, COLOR::RED), 8);
                EXPECT_GE(CountColor(*e, COLOR::BLUE), 8);
            }
            ExpectGimmick(mode, *e);

            // The searches made while building may log state changes, but none may carry a cell,
            // or clients would be shown blocks breaking before the first move.
            for (const auto& ev : e->blockEvents) {
                EXPECT_EQ(ev->action, BlockEvent::ACTION::CHANGE_BLOCK_STATE);
                EXPECT_TRUE(ev->blockEventDatas.empty());
            }
            EXPECT_TRUE(e->notNewBlockColoredEventDatas.empty());

            // The other client, from the same seed and mode, builds the same board.
            auto twin = StartBoard(mode.options, seed * 7919, nullptr, first);
            // The extra search above ran on e and not on the twin, so equality also demands that a
            // search without a result leaves the snapshot alone.
            EXPECT_EQ(twin->GetSnapshot(), e->GetSnapshot());
        }
    }
}

// Three and four colours with full overlap take the longest searches: with three, about half the
// seeds reach a search in which every cell is marked and every board redrawn holds a line. Every
// seed still gets a board without a line and with a legal swap, well inside the build's bounds; the
// draws each build took are reported.
TEST(StartMap, ThreeAndFourColourBoardsHoldTheRuleForEverySeed) {
    struct Case {
        const char* name;
        GameModeData::OptionTable options;
    };
    const Case cases[] = {
        {"three colours", {{"BLOCK", "3"}, {"BLOCK_OVERLAB", "100,100,100,100"}}},
        {"four colours", {{"BLOCK", "4"}, {"BLOCK_OVERLAB", "100,100,100,100"}}},
    };
    constexpr int kSeeds = 2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameModeData mode(c.options);
        std::vector<std::uint64_t> draws;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            GameBoardCoreLogic e;
            e.Init(seed, mode);
            // Taken after Init, so the difference counts the draws of the build alone.
            const std::uint64_t before = e.MapDrawCount();
            e.CreateStartMap(seed % 2 ? COLOR::BLUE : COLOR::RED);
            draws.push_back(e.MapDrawCount() - before);
            const auto& cells = e.boardBlockDatas;
            bool full = true;
            for (const auto& cell : cells) full = full && !cell->IsEmpty();
            // Fatal assertions end the test at the first bad seed, whose number is in the message.
            ASSERT_TRUE(full) << "seed " << seed;
            ASSERT_FALSE(HasLine(MasksOf(cells))) << "seed " << seed;
            ASSERT_TRUE(HasLegalSwap(cells)) << "seed " << seed;
            ASSERT_LT(draws.back(), GameBoardCoreLogic::START_MAP_MAX_DRAWS) << "seed " << seed;
        }
        std::sort(draws.begin(), draws.end());
        // The list is sorted, so positions give the figures: of 2000 entries, index 1000 is the
        // median and 2000 * 99 / 100 = 1980 the 99th percentile.
        std::printf("[ draws    ] %s over %d seeds: median %llu, 99th percentile %llu, most %llu\n", c.name, kSeeds,
                    static_cast<unsigned long long>(draws[draws.size() / 2]),
                    static_cast<unsigned long long>(draws[draws.size() * 99 / 100]), static_cast<unsigned long long>(draws.back()));
    }
}

// Remembers every cell object the engine held whenever it asked whether the tutorial runs (once
// per cell of every attempt), so that the test can tell whether any of them outlived its attempt.
class CellWatcher : public GameBoardHooks {
public:
    // Not owned. It must be set before the build starts, or the calls are counted but no cells are
    // recorded.
    const GameBoardCoreLogic* engine = nullptr;
    // The defaults of these two flags describe an ordinary match; a running tutorial or a missing
    // essential object makes the engine build the plain, scripted board.
    bool tutorial = false;
    bool essential = true;
    // Weak pointers, because owning ones would keep the refused cells alive and cause the very
    // thing the test looks for. Mutable, because the hook that fills the list is const. A cell is
    // entered again at each call that finds it.
    mutable std::vector<std::weak_ptr<BoardBlockData>> seen;
    mutable int calls = 0;

    bool IsTutorialing() const override {
        ++calls;
        if (engine) {
            // Null slots are left out: a weak pointer made from null reads as expired and would be
            // counted as a released cell.
            for (const auto& c : engine->boardBlockDatas)
                if (c) seen.push_back(c);
        }
        return tutorial;
    }
    bool HasEssentialObject() const override { return essential; }
};

TEST(StartMap, NoCellOfARefusedAttemptStaysReferenced) {
    bool sawSeveralAttempts = false;
    for (const Mode& mode : Modes()) {
        for (int seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::string(mode.name) + " seed " + std::to_string(seed));
            auto watcher = std::make_shared<CellWatcher>();
            auto e = std::make_unique<GameBoardCoreLogic>();
            e->Init(seed, GameModeData(mode.options));
            // Has to happen before CreateStartMap, whose hook calls do the recording.
            watcher->engine = e.get();
            e->SetHooks(watcher);
            e->CreateStartMap(COLOR::BLUE);
            e->CreateNewMines();

            // One attempt makes 49 + 1 = 50 calls, so a 51st shows that a second attempt began.
            if (watcher->calls > kCells + 1) sawSeveralAttempts = true;  // 49 cells and the balance test each attempt
            std::set<const BoardBlockData*> current;
            for (const auto& c : e->boardBlockDatas) current.insert(c.get());
            int released = 0;
            for (const auto& weak : watcher->seen) {
                // Holding the locked pointer keeps the cell alive during the comparison, so its
                // address cannot have been reused by another cell.
                const auto cell = weak.lock();
                if (!cell) ++released;
                // A recorded cell must be either destroyed or on the final board.
                EXPECT_TRUE(!cell || current.count(cell.get())) << "a cell of an earlier attempt is still held";
            }
            // Later attempts lay new objects instead of recolouring the old ones.
            if (watcher->calls > kCells + 1) {
                EXPECT_GT(released, 0);
            }
        }
    }
    // Guards the test itself: if no seed needed a second attempt, the checks above would pass
    // without having tested a refused one.
    EXPECT_TRUE(sawSeveralAttempts);
}

// A scripted tutorial board: colours 1, 2, 3 and 5 by (column + row) mod 4, so no line, no BLUE at
// all, and one swap (cells 2 and 3) that lines up cells 0 to 2.
std::vector<int> ScriptedBoard() {
    static constexpr int kColors[] = {1, 2, 3, 5};
    std::vector<int> board(kCells);
    // Stepping one column or one row moves one place on in kColors, so direct neighbours differ.
    for (int i = 0; i < kCells; ++i) board[i] = kColors[(i % 7 + i / 7) % 4];
    // Row 0 goes from 1,2,3,5,1,2,3 to 1,1,3,1,1,2,3. Swapping cells 2 and 3 then gives 1,1,1,3
    // and so a line.
    board[1] = board[0];
    board[3] = board[0];
    return board;
}

std::string Joined(const std::vector<int>& values) {
    std::string text;
    // The comma goes in front of each value but the first, so {1, 2, 3} becomes "1,2,3" with no
    // empty entry at either end.
    for (const int v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
}

TEST(StartMap, PlainBoardShowsTheScriptedColours) {
    const std::vector<int> script = ScriptedBoard();
    struct Case {
        const char* name;
        bool tutorial;
        bool essential;
        bool plain;
    };
    // Either condition is enough for the plain build: a tutorial with its scene complete, or a
    // missing essential object without a tutorial.
    const Case cases[] = {
        {"tutorial", true, true, true},
        {"bare scene", false, false, true},
        {"match", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hooks = std::make_shared<CellWatcher>();
        hooks->tutorial = c.tutorial;
        hooks->essential = c.essential;
        auto e = std::make_unique<GameBoardCoreLogic>();
        e->Init(99, GameModeData(GameModeData::OptionTable{{"BLOCK", "5"}}));
        e->SetHooks(hooks);
        // The script has to be set before the build that reads it.
        e->SetMapData(Joined(script));
        e->CreateStartMap(COLOR::BLUE);

        std::vector<int> board;
        for (const auto& cell : e->boardBlockDatas) board.push_back(static_cast<int>(cell->blockColor));
        if (c.plain) {
            EXPECT_EQ(board, script);
            // One entry per cell was used, 0 to 48, so nothing was drawn again.
            EXPECT_EQ(e->usedMapIndex, kCells - 1);
        } else {
            EXPECT_NE(board, script);
            // The script holds no BLUE at all, so eight of them prove that the ordinary build
            // balanced the board.
            EXPECT_GE(CountColor(*e, COLOR::BLUE), 8);
        }
    }
}

TEST(StartMap, PlainBoardReplacesScriptedLines) {
    // The script opens with a line in cells 0 to 4; the plain build clears it like any other line.
    std::vector<int> script = ScriptedBoard();
    // Row 0 becomes 1,1,1,1,1,2,3.
    script[2] = script[0];
    auto hooks = std::make_shared<CellWatcher>();
    hooks->tutorial = true;
    auto e = std::make_unique<GameBoardCoreLogic>();
    e->Init(99, GameModeData(GameModeData::OptionTable{{"BLOCK", "5"}}));
    e->SetHooks(hooks);
    e->SetMapData(Joined(script));
    e->CreateStartMap(COLOR::BLUE);

    EXPECT_FALSE(HasLine(MasksOf(e->boardBlockDatas)));
    EXPECT_TRUE(HasLegalSwap(e->boardBlockDatas));
    EXPECT_GE(e->blockEvents.size(), 2u);  // the search that found the line and the one that found none
    // Columns 0 to 4 fell by one row; the others stand as scripted (the top row is refilled).
    for (int i = 0; i < 42; ++i) {
        // Blocks fall towards lower indices: cell 0 now shows script[7], and cell 35 shows
        // script[42]. Columns 5 and 6 lost nothing.
        const int expected = i % 7 <= 4 ? script[i + 7] : script[i];
        EXPECT_EQ(static_cast<int>(e->boardBlockDatas[i]->blockColor), expected) << i;
    }
}

TEST(StartMap, SequenceOfOneColourStillEndsTheBuild) {
    // Every colour the refill could take repeats a neighbour and every board holds lines: the
    // search comes round again whatever it lays, and the build stops with a full board.
    std::vector<int> ones(GameBoardCoreLogic::MAP_DATA_NUM, 1);
    auto hooks = std::make_shared<CellWatcher>();
    hooks->tutorial = true;
    auto e = std::make_unique<GameBoardCoreLogic>();
    e->Init(99, GameModeData(GameModeData::OptionTable{{"BLOCK", "5"}}));
    e->SetHooks(hooks);
    e->SetMapData(Joined(ones));
    e->CreateStartMap(COLOR::BLUE);
    // No line-free board exists here, so the test asks only that the build returns and leaves a
    // complete, correctly indexed board.
    for (int i = 0; i < kCells; ++i) {
        EXPECT_EQ(e->boardBlockDatas[i]->boardIndex, i);
        EXPECT_EQ(e->boardBlockDatas[i]->blockColor, COLOR::RED);
    }
}

TEST(StartMap, MinesAreLaidInTheirAreaAndToppedUp) {
    struct Case {
        const char* attr;
        int mines;
        int lowX, lowY, highX, highY;
    };
    // The attribute reads count, low column, low row, high column, high row; both ends belong to
    // the area. The second case needs all 2 * 2 = 4 cells, so draws that hit a mine already laid
    // must be repeated.
    const Case cases[] = {
        {"3,1,1,5,5", 3, 1, 1, 5, 5},
        {"4,2,2,3,3", 4, 2, 2, 3, 3},  // the whole area
        {"1,6,0,6,0", 1, 6, 0, 6, 0},  // one corner cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attr);
        auto e = StartBoard({{"BLOCK", "5"}, {"GIMMICK_DEVICE", "MINE"}, {"G_DEVICE_ATTR", c.attr}}, 31);
        e->CreateNewMines();
        std::vector<int> mines;
        for (int i = 0; i < kCells; ++i) {
            if (e->gimmickDevices[i]->deviceType != DEVICE::MINE) continue;
            mines.push_back(i);
            const int x = i % 7, y = i / 7;
            EXPECT_TRUE(x >= c.lowX && x <= c.highX && y >= c.lowY && y <= c.highY) << i;
            EXPECT_EQ(e->gimmickDevices[i]->point, 0);
        }
        EXPECT_EQ(static_cast<int>(mines.size()), c.mines);

        // Blocks and mines draw from one sequence, so a needless draw here would shift what comes
        // after.
        const int used = e->usedMapIndex;
        e->CreateNewMines();  // enough mines: nothing is drawn
        EXPECT_EQ(e->usedMapIndex, used);

        // Only the missing mine is replaced: the count returns to c.mines instead of growing by a
        // full set.
        e->gimmickDevices[mines.front()]->deviceType = DEVICE::NONE;  // a mine went off
        e->CreateNewMines();
        int after = 0;
        for (const auto& d : e->gimmickDevices) after += d->deviceType == DEVICE::MINE;
        EXPECT_EQ(after, c.mines);
    }
}

// The gimmicks come after the attempt loop, which does not depend on them: a twin engine built
// without the gimmick stands at the same board and sequence position, and replays the draws.
TEST(StartMap, GimmicksDrawInTheirOrder) {
    const int seed = 4242;
    // Shows the colours as they stood before a gimmick changed the blocks. Each block below builds
    // its own replay engine, because drawing from one moves its position.
    auto twin = StartBoard({{"BLOCK", "5"}}, seed);
    const auto& board = twin->boardBlockDatas;
    const auto isSide = [&](int i) {
        return board[i]->blockColor == COLOR::RED || board[i]->blockColor == COLOR::BLUE;
    };

    {
        SCOPED_TRACE("mix blocks: column, then row");
        auto e = StartBoard({{"BLOCK", "5"}, {"GIMMICK_BLOCK", "RED_N_BLUE"}, {"G_BLOCK_ATTR", "1"}}, seed);
        auto replay = StartBoard({{"BLOCK", "5"}}, seed);
        std::set<int> expected;
        for (int t = 0; t < 10; ++t) {
            // A draw from 0 to 49 gives an inner column or row: 37 / 10 + 1 = 4. Column and row
            // are drawn in separate statements because their order is what is being tested.
            const int x = replay->GetRandomInt(50) / 10 + 1;
            const int y = replay->GetRandomInt(50) / 10 + 1;
            const int i = x + 7 * y;
            // Earlier mix blocks are RED too.
            const auto side = [&](int n) { return isSide(n) || expected.count(n); };
            // A refused try has still used its two draws. A cell chosen twice is no problem for
            // the set and also costs a try.
            if (!side(i - 1) && !side(i + 1) && !side(i - 7) && !side(i + 7)) expected.insert(i);
        }
        std::set<int> mixes;
        for (int i = 0; i < kCells; ++i)
            if (e->boardBlockDatas[i]->blockType == TYPE::MIXBLOCK) mixes.insert(i);
        EXPECT_EQ(mixes, expected);
        // Equal positions show that the gimmick made no draws beyond those replayed.
        EXPECT_EQ(e->usedMapIndex, replay->usedMapIndex);
    }
    {
        SCOPED_TRACE("bonus points: picks from the green cells");
        auto e = StartBoard({{"BLOCK", "5"}, {"GIMMICK_BLOCK", "BONUS_POINT"}, {"G_BLOCK_ATTR", "3,50,10"}}, seed);
        auto replay = StartBoard({{"BLOCK", "5"}}, seed);
        std::vector<int> green;
        for (int i = 0; i < kCells; ++i)
            if (board[i]->blockColor == COLOR::GREEN) green.push_back(i);
        // Three picks are made without replacement; with fewer greens the replay would draw from
        // an empty list.
        ASSERT_GE(green.size(), 3u);
        for (const int points : {5, 6, 7}) {
            const int k = replay->GetRandomInt(static_cast<int>(green.size()));
            EXPECT_EQ(e->boardBlockDatas[green[k]]->bonusPoint, points) << green[k];
            EXPECT_EQ(e->boardBlockDatas[green[k]]->blockType, TYPE::BONUSPOINT);
            // A picked cell leaves the list, so with nine greens the draws are from 9, 8 and 7,
            // and the indices after the pick move down by one.
            green.erase(green.begin() + k);
        }
    }
    {
        SCOPED_TRACE("mines: column, then row, drawn again on a mine");
        auto e = StartBoard({{"BLOCK", "5"}, {"GIMMICK_DEVICE", "MINE"}, {"G_DEVICE_ATTR", "6,1,1,5,2"}}, seed);
        e->CreateNewMines();
        auto replay = StartBoard({{"BLOCK", "5"}}, seed);
        std::set<int> expected;
        // Inserting a cell already in the set changes nothing, so the loop draws again just as the
        // engine does on an occupied cell. The area has 5 * 2 = 10 cells for 6 mines, so it can
        // finish.
        while (expected.size() < 6) {
            const int x = 1 + replay->GetRandomInt(5);
            const int y = 1 + replay->GetRandomInt(2);
            expected.insert(x + 7 * y);
        }
        std::set<int> mines;
        for (int i = 0; i < kCells; ++i)
            if (e->gimmickDevices[i]->deviceType == DEVICE::MINE) mines.insert(i);
        EXPECT_EQ(mines, expected);
        EXPECT_EQ(e->usedMapIndex, replay->usedMapIndex);
    }
}

TEST(StartMap, MinesOutsideMineModeAreNeverLaid) {
    for (const char* device : {"NONE", "BONUS_SPOT"}) {
        auto e = StartBoard({{"BLOCK", "5"}, {"GIMMICK_DEVICE", device}, {"G_DEVICE_ATTR", "3,1,1,5,5"}}, 5);
        const int used = e->usedMapIndex;
        e->CreateNewMines();
        // The call must not even draw, or the block sequence would shift in modes without mines.
        EXPECT_EQ(e->usedMapIndex, used) << device;
        for (const auto& d : e->gimmickDevices) EXPECT_NE(d->deviceType, DEVICE::MINE) << device;
    }
}

TEST(StartMap, ModeWithDeviceCellsOffTheBoardOrTooFewIsRefused) {
    struct Case {
        const char* device;
        const char* attr;
        bool refused;
    };
    // Columns and rows run from 0 to 6, so a 7 or a -1 is off the board. For mines, the area must
    // also hold the count asked for.
    const Case cases[] = {
        {"MINE", "3,1,1,5,5", false},
        {"MINE", "4,2,2,3,3", false},
        {"MINE", "5,2,2,3,3", true},   // 4 cells for 5 mines
        {"MINE", "26,1,1,5,5", true},  // 25 cells for 26 mines
        {"MINE", "1,3,3,2,2", true},   // an empty area
        {"MINE", "0,3,3,2,2", false},  // an empty area for no mines
        {"MINE", "3,-1,1,5,5", true},
        {"MINE", "3,1,1,7,5", true},
        {"MINE", "3,1,1,5", false},   // too few entries: no mines are laid at all
        {"BONUS_SPOT", "5,2,1,1,5,5", false},
        {"BONUS_SPOT", "5,2,1,1,5,7", true},
        {"BONUS_SPOT", "5,2,-1,0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.attr);
        const GameModeData::OptionTable options{{"BLOCK", "5"}, {"GIMMICK_DEVICE", c.device}, {"G_DEVICE_ATTR", c.attr}};
        if (c.refused) {
            // The braces matter: as a statement, GameModeData(options) would declare a new
            // variable named options instead of building a mode from the table.
            EXPECT_THROW(GameModeData{options}, GameModeDataError);
        } else {
            EXPECT_NO_THROW(GameModeData{options});
        }
    }
}

TEST(StartMap, EngineWithoutModeRefusesToBuild) {
    GameBoardCoreLogic e;
    // Init was not called. The refusal must leave the engine without a board rather than with a
    // partly built one.
    EXPECT_THROW(e.CreateStartMap(COLOR::BLUE), BoardActionRefused);
    EXPECT_FALSE(e.HasBoard());
    e.CreateNewMines();  // no mode: nothing to lay
}

}  // namespace
}  // namespace BrindleCore
