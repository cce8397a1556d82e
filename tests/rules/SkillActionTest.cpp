/*
 * Checks the skill and booster actions of GameBoardCoreLogic by the events, blocks and extra-move
 * lock they leave behind. MakeEngine builds a seeded engine with a hand-made board, a test runs an
 * action on it, and Cells and RecordAt read the records back by cell number. Event 0 is the action
 * itself, event 1 has no records and event 2 is the first resolution pass, so tests look in 0 for
 * the cells chosen and in 2 for what was removed. Where draws matter, a second engine at the same
 * sequence position replays them to give the expected result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CascadeTestSupport.h"
#include "rules/GameBoardCoreLogic.h"

namespace BrindleCore {
namespace {

using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using SA = BlockEvent::SPECIAL_ACTION;
using ACTION = BlockEvent::ACTION;
using DEVICE = GimmickDevice::DeviceType;
using Placed = std::vector<std::pair<int, const char*>>;
// Cell i lies in column i % 7 and row i / 7: the 49 cells run from 0 to 48, and cell 24 is column
// 3 of row 3.
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;

// A six-colour engine on a background without lines: YELLOW, GREEN, PURPLE, SILVER by
// (column + row) mod 4, so two cells one or two apart in a line never share a colour, and RED in
// cells 6, 13 and 27, whose swap of 20 and 27 keeps a legal move on the board (no automatic
// shuffle moves the blocks after the action). The test places its own blocks (block codes) on top.
std::unique_ptr<GameBoardCoreLogic> MakeEngine(const Placed& placed,
                                               GameModeData::OptionTable options = {{"BLOCK", "6"}}) {
    // Colour 4 (BLUE) is missing here on purpose for the tests: at the start, the BLUE blocks are
    // just those a test places. Cell 24 gets entry (3 + 3) % 4 = 2, so colour 5.
    static constexpr int kBackground[] = {2, 3, 5, 6};
    auto e = std::make_unique<GameBoardCoreLogic>();
    // The fixed seed gives two engines made here the same random sequence. The tests that replay
    // draws on a twin depend on it.
    e->Init(77, GameModeData(options));
    for (int i = 0; i < kCells; ++i) {
        auto cell = std::make_shared<BoardBlockData>();
        cell->SetData(kBackground[(i % 7 + i / 7) % 4], 0, 0);
        cell->SetPosition(i);
        e->boardBlockDatas[i] = cell;
    }
    for (const int i : {6, 13, 27}) e->boardBlockDatas[i]->SetData("1");
    // A code is one digit of colour, two of type and one of shield, with missing digits at the end
    // read as 0: "4011" is a BLUE block of type 1 with one shield. Entries are applied in order,
    // after the RED cells, so a later entry for the same cell wins; AllSpecialsBut needs that.
    for (const auto& [index, code] : placed) e->boardBlockDatas[index]->SetData(std::string_view(code));
    return e;
}

// Keeps the order of the records and any repeated cell, so comparing the result with a vector
// checks the order too.
std::vector<int> Cells(const BlockEvent& e) {
    std::vector<int> cells;
    for (const auto& r : e.blockEventDatas) cells.push_back(r->boardIndex);
    return cells;
}

// Gives the first record of the cell, or null when the event has none. The event still owns the
// record, so the pointer must not outlive it.
const BlockEventData* RecordAt(const BlockEvent& e, int cell) {
    for (const auto& r : e.blockEventDatas)
        if (r->boardIndex == cell) return r.get();
    return nullptr;
}

// Every action writes its own SPECIAL_ACTION event with its delay, then an empty CHANGE_BLOCK_STATE
// event, then the resolution (which opens with the marking's own CHANGE_BLOCK_STATE event); sets or
// clears the extra-move lock; and tops up the bonus spots unless it is the automatic shuffle.
TEST(SkillAction, FrameEventsDelaysLockAndBonusSpots) {
    using Action = std::function<void(GameBoardCoreLogic&)>;
    struct Case {
        const char* name;
        Action run;
        SA kind;
        float delay;
        bool locked;
        bool spawnsSpots;
    };
    // The two ChangeBlocks rows differ in more than the kind shows: both report SKL04_BLUE_PAINT,
    // but the instant call with colour -1 has the shorter delay, 1.28, and locks the extra move,
    // while colour 0 without instant has 1.78 and clears the lock.
    const Case cases[] = {
        {"hammer", [](GameBoardCoreLogic& e) { e.Hammer(COLOR::BLUE, 24); }, SA::SKL01_HAMMER, 0.55f, false, true},
        {"shuffle", [](GameBoardCoreLogic& e) { e.Shuffle(COLOR::BLUE, false); }, SA::SKL06_SHUFFLE, 2.1f, false, true},
        {"automatic shuffle", [](GameBoardCoreLogic& e) { e.Shuffle(COLOR::BLUE, true); }, SA::SKL06_SHUFFLE_AUTO, 1.45f,
         false, false},
        {"pico skill", [](GameBoardCoreLogic& e) { e.GoldenPico(COLOR::BLUE); }, SA::SKL02_PICO, 0.05f, false, true},
        {"pico booster", [](GameBoardCoreLogic& e) { e.AngryPico(COLOR::BLUE); }, SA::BST02_PICO, 1.8f, true, true},
        {"three rows", [](GameBoardCoreLogic& e) { e.Kuppo(COLOR::BLUE); }, SA::BST08_KUPPO, 1.8f, true, true},
        {"boom", [](GameBoardCoreLogic& e) { e.Boom(COLOR::BLUE); }, SA::SKL05_BOOM, 1.2f, false, true},
        {"paint", [](GameBoardCoreLogic& e) { e.LukeSkill(COLOR::BLUE); }, SA::SKL04_BLUE_PAINT, 1.78f, false, true},
        {"random specials", [](GameBoardCoreLogic& e) { e.ChangeBlocks(COLOR::BLUE, 3, -1, true, "F"); },
         SA::SKL04_BLUE_PAINT, 1.28f, true, true},
        {"colour 0 makes specials", [](GameBoardCoreLogic& e) { e.ChangeBlocks(COLOR::BLUE, 3, 0, false, {}); },
         SA::SKL04_BLUE_PAINT, 1.78f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeEngine({});
        // Starts from the opposite of the expected value, so an action that never writes the lock
        // fails.
        e->isLock_ExtraMove = !c.locked;
        e->bonusSpotBasePoint = 3;
        e->gimmickDevices[45]->deviceType = DEVICE::BONUS_SPOT;  // paid out, waiting for its points

        c.run(*e);

        // A fatal failure inside a helper only leaves the helper. The macro ends the test as well,
        // before the next line indexes an event that may not exist.
        ASSERT_NO_FATAL_FAILURE(cascade_test::ExpectActionFrame(*e, c.kind, c.delay));
        // The second event repeats the special action for the hammer alone; for the other actions
        // it says NOTHING.
        EXPECT_EQ(e->blockEvents[1]->specialAction, c.kind == SA::SKL01_HAMMER ? SA::SKL01_HAMMER : SA::NOTHING);
        EXPECT_EQ(e->isLock_ExtraMove, c.locked);
        // The waiting spot gets bonusSpotBasePoint, 3, as its points; after the automatic shuffle
        // it still has 0.
        EXPECT_EQ(e->gimmickDevices[45]->point, c.spawnsSpots ? 3 : 0);
    }
}

TEST(SkillAction, HammerRemovesOneCell) {
    struct Case {
        const char* name;
        const char* code;  // placed on cell 24
        bool removed;
        std::vector<int> resolved;  // cells of the first resolution pass
    };
    // Cell 24 lies in row 24 / 7 = 3, which holds cells 21 to 27: the cells a line special of type
    // 1 must fire. With a shield the same special fires nothing, and the pass records its own cell
    // alone.
    const Case cases[] = {
        {"plain block", "4", true, {24}},
        {"shielded block", "4001", false, {24}},
        {"line special fires its row", "401", true, {21, 22, 23, 24, 25, 26, 27}},
        {"shielded special only loses its shield", "4011", false, {24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeEngine({{24, c.code}});
        // Held from before the action, because a removed block may no longer be on the board
        // afterwards.
        const auto target = e->boardBlockDatas[24];
        e->Hammer(COLOR::BLUE, 24);

        const BlockEvent& action = *e->blockEvents[0];
        ASSERT_EQ(Cells(action), std::vector<int>{24});
        // The action's own record only names the target. The removal is reported later, by the
        // record in the resolution pass.
        EXPECT_FALSE(action.blockEventDatas[0]->isRemoved);
        EXPECT_EQ(action.blockEventDatas[0]->refSourceBlockData, target);

        const BlockEvent& pass = *e->blockEvents[2];
        std::vector<int> cells = Cells(pass);
        // Only the set of cells matters here, so the order in which the pass records them is taken
        // out.
        std::sort(cells.begin(), cells.end());
        EXPECT_EQ(cells, c.resolved);
        const BlockEventData* hit = RecordAt(pass, 24);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->isRemoved, c.removed);
        // A hit either removes the block or breaks one shield, never both in these cases.
        EXPECT_EQ(hit->shieldBreak, c.removed ? 0 : 1);
        if (!c.removed) {
            // The block stays where it was, one layer thinner.
            EXPECT_EQ(e->boardBlockDatas[24], target);
            EXPECT_EQ(target->shieldCount, 0);
            EXPECT_EQ(target->blockColor, COLOR::BLUE);
        }
    }
}

TEST(SkillAction, HammerPaintsMixBlocksForTheSideOnTurn) {
    // Code 105 is a mix block placed with colour 1 (RED), so a BLUE record can only come from
    // painting it for the side given to Hammer.
    auto e = MakeEngine({{24, "105"}, {10, "105"}}, {{"BLOCK", "6"}, {"GIMMICK_BLOCK", "RED_N_BLUE"}, {"G_BLOCK_ATTR", "1"}});
    e->Hammer(COLOR::BLUE, 24);
    const BlockEventData& entry = *e->blockEvents[0]->blockEventDatas.at(0);
    EXPECT_EQ(entry.blockType, TYPE::MIXBLOCK);
    EXPECT_EQ(entry.blockColor, COLOR::BLUE);
}

TEST(SkillAction, RefusesArgumentsOffTheBoard) {
    auto e = MakeEngine({});
    // The snapshot also carries the sequence position, so an equal text at the end shows that the
    // refused calls used up no draw.
    const std::string before = e->GetSnapshot();
    EXPECT_THROW(e->Hammer(COLOR::BLUE, 49), BoardActionRefused);
    EXPECT_THROW(e->Hammer(COLOR::BLUE, -1), BoardActionRefused);
    // The arguments after the side are the first row and the number of rows. Three rows from row 5
    // would be 5, 6 and 7, but the last row is 6. A first row of -1 asks for a random one, which
    // makes -2 the first value below the range.
    EXPECT_THROW(e->Pico(COLOR::BLUE, 5, 3), BoardActionRefused);
    EXPECT_THROW(e->Pico(COLOR::BLUE, -2, 1), BoardActionRefused);
    EXPECT_THROW(e->Pico(COLOR::BLUE, -1, 3), BoardActionRefused);  // a random row may be row 5
    // Here the arguments are a number of blocks and a colour. -1 is refused as a number, though as
    // a colour it is valid and asks for random specials.
    EXPECT_THROW(e->ChangeBlocks(COLOR::BLUE, -1, 4, false, {}), BoardActionRefused);
    EXPECT_THROW(e->ChangeBlocks(COLOR::BLUE, 3, 7, false, {}), BoardActionRefused);
    EXPECT_TRUE(e->blockEvents.empty());
    EXPECT_EQ(e->GetSnapshot(), before);

    // Init has run but no blocks were placed, and the actions must refuse such a board instead of
    // working on empty cells.
    GameBoardCoreLogic bare;
    bare.Init(1, GameModeData(GameModeData::OptionTable{{"BLOCK", "5"}}));
    EXPECT_THROW(bare.Boom(COLOR::RED), BoardActionRefused);
    EXPECT_THROW(bare.GoldenPico(COLOR::RED), BoardActionRefused);
    EXPECT_THROW(bare.Shuffle(COLOR::RED, false), BoardActionRefused);
    EXPECT_THROW(bare.Shuffle(COLOR::RED, true), BoardActionRefused);
}

TEST(SkillAction, PicoSkillClearsOneRandomRowBelowTheTop) {
    std::set<int> rows;
    // Starts at 0, 37, 74 and so on up to 999, which makes 28 positions spread over the random
    // sequence.
    for (int start = 0; start < 1000; start += 37) {
        auto e = MakeEngine({});
        e->usedMapIndex = start;
        e->GoldenPico(COLOR::BLUE);
        const std::vector<int> cells = Cells(*e->blockEvents[0]);
        ASSERT_EQ(cells.size(), 7u);
        const int row = cells[0] / 7;
        // Row 6 is never drawn, since the draw is GetRandomInt(6) with results 0 to 5.
        ASSERT_LT(row, 6) << "start " << start;
        auto twin = MakeEngine({});  // the row is the action's first draw
        twin->usedMapIndex = start;
        EXPECT_EQ(row, twin->GetRandomInt(6));
        for (int x = 0; x < 7; ++x) EXPECT_EQ(cells[x], x + 7 * row);
        rows.insert(row);
    }
    EXPECT_GT(rows.size(), 3u);  // the row is drawn, not fixed
}

TEST(SkillAction, PicoBoostersListColumnsBottomUpAndSkipTreasureBoxes) {
    struct Case {
        const char* name;
        std::function<void(GameBoardCoreLogic&)> run;
        std::vector<int> cells;
    };
    // The boxes stand in cells 3, 10 and 15. In the case of three rows, column 1 would be 1, 8, 15
    // and loses 15, while column 3 would be 3, 10, 17 and keeps only 17. The lists are compared
    // unsorted, so going column by column from row 0 upwards is part of the check.
    const Case cases[] = {
        {"one row", [](GameBoardCoreLogic& e) { e.AngryPico(COLOR::BLUE); }, {0, 1, 2, 4, 5, 6}},
        {"three rows", [](GameBoardCoreLogic& e) { e.Kuppo(COLOR::BLUE); },
         {0, 7, 14, 1, 8, 2, 9, 16, 17, 4, 11, 18, 5, 12, 19, 6, 13, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeEngine({{3, "306"}, {10, "306"}, {15, "306"}});
        c.run(*e);
        EXPECT_EQ(Cells(*e->blockEvents[0]), c.cells);
    }
}

TEST(SkillAction, AngryPicoPaintsMixBlocksBeforeClearing) {
    auto e = MakeEngine({{2, "105"}, {30, "105"}}, {{"BLOCK", "6"}, {"GIMMICK_BLOCK", "RED_N_BLUE"}, {"G_BLOCK_ATTR", "1"}});
    e->AngryPico(COLOR::BLUE);
    // Cell 2 is in row 0, which AngryPico clears. Its record must already show the painted colour,
    // so the painting has to come before the records are made.
    EXPECT_EQ(RecordAt(*e->blockEvents[0], 2)->blockColor, COLOR::BLUE);
}

TEST(SkillAction, BoomMarksEveryUnshieldedSpecial) {
    struct Case {
        const char* name;
        Placed placed;
        std::vector<int> cells;
    };
    // Types 1 to 4 fire. The second case holds one block for each reason to stay: a shield (4011),
    // a treasure box (type 6), a mix block (type 5) and type 7.
    const Case cases[] = {
        {"specials of every kind", {{3, "401"}, {17, "402"}, {30, "403"}, {45, "404"}}, {3, 17, 30, 45}},
        {"shielded specials, boxes and mix blocks stay", {{3, "4011"}, {17, "406"}, {30, "105"}, {46, "407"}}, {}},
        {"no specials", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeEngine(c.placed);
        e->Boom(COLOR::BLUE);
        EXPECT_EQ(Cells(*e->blockEvents[0]), c.cells);
        // The resolution runs in any case; its first pass holds the fired cells.
        ASSERT_GE(e->blockEvents.size(), 3u);
        // Checked even when no cell was chosen: an action with an empty list still has to go
        // through the resolution.
        EXPECT_EQ(e->blockEvents[2]->action, ACTION::CHANGE_BLOCK_STATE);
        for (const int cell : c.cells) {
            const BlockEventData* r = RecordAt(*e->blockEvents[2], cell);
            ASSERT_TRUE(r) << cell;
            EXPECT_TRUE(r->isRemoved) << cell;
        }
    }
}

// A board of special blocks but for a few plain cells, so that the candidates are known.
Placed AllSpecialsBut(const std::vector<std::pair<int, const char*>>& plain) {
    Placed placed;
    // The colours are again 2, 3, 5 and 6 in the background's pattern, so this board has no lines
    // either. All are of type 1 or 2, which painting does not take.
    static constexpr const char* kSpecials[] = {"201", "302", "501", "602"};
    for (int i = 0; i < kCells; ++i) placed.push_back({i, kSpecials[(i % 7 + i / 7) % 4]});
    // Appended after the full board, so that MakeEngine writes these cells last and they replace
    // the specials.
    for (const auto& p : plain) placed.push_back(p);
    return placed;
}

TEST(SkillAction, PaintingTakesOnlySuitableBlocks) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> plain;
        std::set<int> painted;
    };
    // In the second case cell 10 is BLUE already and cell 24 has a shield, which leaves 0 and 40.
    // Asking for 5 blocks is no error when fewer are suitable: those found are painted, and with
    // none the list is empty.
    const Case cases[] = {
        {"fewer than asked", {{0, "2"}, {24, "3"}, {48, "5"}}, {0, 24, 48}},
        {"shielded, bonus and same-colour blocks are passed over", {{0, "2"}, {10, "4"}, {24, "3001"}, {40, "5"}}, {0, 40}},
        {"none suitable", {{10, "4"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeEngine(AllSpecialsBut(c.plain));
        std::vector<std::shared_ptr<BoardBlockData>> before(e->boardBlockDatas.begin(), e->boardBlockDatas.end());
        e->ChangeBlocks(COLOR::BLUE, 5, static_cast<int>(COLOR::BLUE), false, {});

        const BlockEvent& action = *e->blockEvents[0];
        const std::vector<int> cells = Cells(action);
        EXPECT_EQ(std::set<int>(cells.begin(), cells.end()), c.painted);
        for (const auto& r : action.blockEventDatas) {
            EXPECT_TRUE(r->isRemoved);
            EXPECT_EQ(r->blockColor, COLOR::BLUE);
            EXPECT_EQ(r->blockType, TYPE::NORMAL);
            // The block is repainted in place: the record points to the object that stood in the
            // cell before, and that object is now BLUE.
            EXPECT_EQ(r->refSourceBlockData, before[static_cast<std::size_t>(r->boardIndex)]);
            EXPECT_EQ(r->refSourceBlockData->blockColor, COLOR::BLUE);
        }
        for (int i = 0; i < kCells; ++i) EXPECT_TRUE(e->matchedBlockDatas[i]->IsEmpty()) << "painted cells are not marked";
    }
}

TEST(SkillAction, BlocksPassedOverStillUseTheirDraw) {
    // Plain cells 0 to 9, of which 2, 5 and 7 are shielded and 8 is BLUE already.
    std::vector<std::pair<int, const char*>> plain;
    // Six cells stay suitable (0, 1, 3, 4, 6 and 9), so the 4 blocks asked for can be found
    // whatever the draws are.
    for (int i = 0; i < 10; ++i) plain.push_back({i, i == 8 ? "4" : (i == 2 || i == 5 || i == 7) ? "2001" : "3"});
    auto e = MakeEngine(AllSpecialsBut(plain));
    auto twin = MakeEngine(AllSpecialsBut(plain));

    std::vector<int> candidates = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> expected;
    // Models the selection: each draw picks from the cells not drawn yet, and the cell leaves the
    // list even if it is unsuitable. If the first draw is 2, cell 2 goes, nothing is painted, and
    // the next draw is out of 9, where index 2 now means cell 3. Testing suitability before the
    // draw would shift the later results.
    while (expected.size() < 4 && !candidates.empty()) {
        const int r = twin->GetRandomInt(static_cast<int>(candidates.size()));
        const int cell = candidates[static_cast<std::size_t>(r)];
        candidates.erase(candidates.begin() + r);
        if (cell != 2 && cell != 5 && cell != 7 && cell != 8) expected.push_back(cell);
    }
    e->ChangeBlocks(COLOR::BLUE, 4, static_cast<int>(COLOR::BLUE), false, {});
    EXPECT_EQ(Cells(*e->blockEvents[0]), expected);
}

TEST(SkillAction, PaintingPassesOverBlocksWithBonusPoints) {
    auto e = MakeEngine(AllSpecialsBut({{0, "2"}, {24, "3"}}));
    // Cell 24 is otherwise a plain, unshielded GREEN block, so only its points can keep it out.
    e->boardBlockDatas[24]->bonusPoint = 4;
    e->ChangeBlocks(COLOR::BLUE, 5, static_cast<int>(COLOR::BLUE), false, {});
    EXPECT_EQ(Cells(*e->blockEvents[0]), std::vector<int>{0});
}

TEST(SkillAction, RandomSpecialsKeepTheirColourAndTakeTheTag) {
    struct Case {
        const char* name;
        bool instant;
        const char* tag;
        const char* expected;
    };
    // The tag is taken only if the call is instant and the tag is not empty; otherwise the block
    // has "0", the tag of an ordinary block.
    const Case cases[] = {
        {"instant, first side", true, "F", "F"},
        {"instant, second side", true, "S", "S"},
        {"not instant", false, "F", "0"},
        {"no tag", true, "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeEngine(AllSpecialsBut({{0, "2"}, {10, "3"}, {24, "5"}, {40, "6"}}));
        std::vector<std::shared_ptr<BoardBlockData>> before(e->boardBlockDatas.begin(), e->boardBlockDatas.end());
        // The colours are copied because before holds pointers to the same objects that
        // ChangeBlocks alters.
        std::vector<COLOR> colors;
        for (const auto& cell : before) colors.push_back(cell->blockColor);
        e->ChangeBlocks(COLOR::RED, 3, -1, c.instant, c.tag);

        const BlockEvent& action = *e->blockEvents[0];
        // Four cells are suitable and three are asked for, so the list must be full, whichever
        // cells are drawn.
        ASSERT_EQ(action.blockEventDatas.size(), 3u);
        for (const auto& r : action.blockEventDatas) {
            const int i = r->boardIndex;
            EXPECT_TRUE(i == 0 || i == 10 || i == 24 || i == 40) << i;
            EXPECT_EQ(r->refSourceBlockData, before[static_cast<std::size_t>(i)]);
            EXPECT_TRUE(r->refSourceBlockData->IsSpecialBlock());
            EXPECT_EQ(r->blockType, r->refSourceBlockData->blockType);
            EXPECT_EQ(r->refSourceBlockData->blockColor, colors[static_cast<std::size_t>(i)]);
            EXPECT_EQ(r->refSourceBlockData->specialBlockInstantTurn, c.expected);
            EXPECT_EQ(r->refSourceBlockData->shieldCount, 0);
        }
    }
}

// Shuffles of one board from many sequence positions.
TEST(SkillAction, ShuffleMovesEveryBlockButTreasureBoxesIntoABoardWithoutLines) {
    int checked = 0;
    for (int start = 0; start < 1000; start += 53) {
        SCOPED_TRACE("start " + std::to_string(start));
        // Cells 29, 30 and 31 form a RED line before the shuffle, the last of them shielded, so a
        // board left as it was would fail. Cells 44 and 46 hold the treasure boxes.
        auto e = MakeEngine({{44, "206"}, {46, "306"}, {20, "4"}, {21, "4"}, {29, "1"}, {30, "1"}, {31, "1001"}});
        e->usedMapIndex = start;
        e->isLock_ExtraMove = true;
        std::vector<std::shared_ptr<BoardBlockData>> before(e->boardBlockDatas.begin(), e->boardBlockDatas.end());
        e->Shuffle(COLOR::BLUE, false);

        const BlockEvent& action = *e->blockEvents[0];
        ASSERT_EQ(action.blockEventDatas.size(), static_cast<std::size_t>(kCells));
        std::array<unsigned, kCells> masks{};
        // Multisets ignore the places but count equal blocks one by one, so a lost or doubled
        // block shows up.
        std::multiset<std::pair<COLOR, TYPE>> kindsBefore, kindsAfter;
        for (int k = 0; k < kCells; ++k) {
            // Record k speaks of two blocks: its source, colour and type belong to the block now
            // in k, while movingEndIndex says where the block that left k has gone. If the block
            // of cell 3 moves to 17, record 3 ends at 17 and record 17 has that block as its
            // source.
            const BlockEventData& r = *action.blockEventDatas[static_cast<std::size_t>(k)];
            EXPECT_EQ(r.boardIndex, k);
            EXPECT_EQ(r.movingStartIndex, k);
            kindsBefore.insert({before[k]->blockColor, before[k]->blockType});
            kindsAfter.insert({r.blockColor, r.blockType});
            if (k == 44 || k == 46) {
                EXPECT_EQ(r.refSourceBlockData, before[k]);
                // A box does not move, yet its end index is 0 and not its own cell, so the end
                // index of a box must not be read as a target.
                EXPECT_EQ(r.movingEndIndex, 0);
            } else {
                // The block that stood in k now stands in movingEndIndex.
                const int end = r.movingEndIndex;
                // Must stop the test, as the value is used as an index next.
                ASSERT_TRUE(end >= 0 && end < kCells);
                EXPECT_EQ(action.blockEventDatas[static_cast<std::size_t>(end)]->refSourceBlockData, before[k]);
            }
            // One bit for each colour: BLUE, 4, gives 16. Three masks have a common bit only if
            // the colours are equal. A box gets 0, so it breaks any line through its cell.
            masks[k] = r.blockType == TYPE::TREASUREBOX ? 0 : 1u << static_cast<int>(r.blockColor);
        }
        EXPECT_EQ(kindsAfter, kindsBefore);
        bool line = false;
        for (int i = 0; i < kCells; ++i) {
            // A start in column 4 reaches column 6, the last one; a later start would run on into
            // the next row. The same limit for rows keeps i + 14 at 48 or less.
            if (i % 7 <= 4 && (masks[i] & masks[i + 1] & masks[i + 2])) line = true;
            if (i / 7 <= 4 && (masks[i] & masks[i + 7] & masks[i + 14])) line = true;
        }
        EXPECT_FALSE(line);
        EXPECT_FALSE(e->isLock_ExtraMove);
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

}  // namespace
}  // namespace BrindleCore
