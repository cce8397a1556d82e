// The booster shows: where their characters and effects go, when they hand playback back, and that
// the views still show the engine's board afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameBoardTestFixture.h"
#include "board/BoosterCharacter.h"
#include "board/GameEffectManager.h"
#include "platform/engine/Log.h"

namespace Brindle::BoardTests {
namespace {

using BrindleCore::BlockEvent;
using BrindleCore::BlockEventData;
using SA = BlockEvent::SPECIAL_ACTION;

// Stands at the receiving end of the board's outgoing calls. Most overrides record what the board
// asked for, while IsEnableTutorial and FindBoosterAttr feed answers back to it. Recording never
// clears an earlier entry, so a test that loops resets the field itself or compares with an
// earlier count.
struct ShowLinks : RecordingLinks {
    std::vector<std::string> covers;  // "null", "empty" or "list N"
    int uncovers = 0, continues = 0;
    std::vector<int> lastFront;
    void StartCovering(const std::vector<int>* cells) override {
        // A null list leaves lastFront alone, so it keeps the cells of the last covering that
        // named some, even if a later one passes null.
        if (cells) lastFront = *cells;
        covers.push_back(!cells ? "null" : cells->empty() ? "empty" : "list " + std::to_string(cells->size()));
    }
    void StartUncovering() override { ++uncovers; }
    void ContinueTimer() override { ++continues; }
    std::vector<BLOCK_COLOR> fairyColours;
    void ShowFairyEffect(BLOCK_COLOR colour) override { fairyColours.push_back(colour); }
    std::vector<int> serverRequests;
    void RequestUseBooster(int cell) override { serverRequests.push_back(cell); }
    std::vector<int> hintsEnabled, hintsShown;
    std::vector<float> appears;  // board time of each finger appearance
    std::vector<std::pair<float, float>> fingerAt;
    int fingerHides = 0;
    // A hint stays enabled until SetTutorialCompleteOne takes it out of the list, so a board that
    // asks again afterwards is told no.
    bool IsEnableTutorial(int hint) const override {
        return std::find(hintsEnabled.begin(), hintsEnabled.end(), hint) != hintsEnabled.end();
    }
    void SetTutorialCompleteOne(int hint) override {
        hintsShown.push_back(hint);
        hintsEnabled.erase(std::remove(hintsEnabled.begin(), hintsEnabled.end(), hint), hintsEnabled.end());
    }
    void FingerStartAppear(bool) override { appears.push_back(GameBoard::time); }
    void SetFingerWorldXY(float x, float y) override { fingerAt.emplace_back(x, y); }
    void HideFinger() override { ++fingerHides; }
    std::optional<std::string> FindBoosterAttr(std::string_view id) const override {
        // The first element fixes the type as a pair of C strings, and the later braces convert to
        // it. The comparison below is by text because id is a string_view. An id outside this
        // table gets no attribute.
        for (auto [booster, attr] : {std::pair{"BST_004", "0"}, {"BST_007", "3"}, {"BST_009", "30,30,40"}, {"BST_010", "0,6"}})
            if (id == booster) return std::string(attr);
        return std::nullopt;
    }
};

// Drives the shows in two ways: with events built by hand and put into the engine's queue, or
// through the board's own booster methods. Durations are taken from GameBoard::time, and a show
// counts as over when nowBlockEvent is no longer its event.
class BoosterShows : public QuietSceneWith<ShowLinks> {
protected:
    // Fills in a position and a marker per cell, with marker 0 where the marker list is shorter.
    // Colour and type keep their defaults, so tests that depend on them copy a board cell into the
    // record or set the colour afterwards.
    static std::shared_ptr<BlockEvent> Event(SA id, const std::vector<int>& cells, const std::vector<int>& markers = {}) {
        auto e = std::make_shared<BlockEvent>();
        e->action = BlockEvent::ACTION::SPECIAL_ACTION;
        e->specialAction = id;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            auto r = std::make_shared<BlockEventData>();
            r->SetPosition(cells[k]);
            r->movingStartIndex = k < markers.size() ? markers[k] : 0;
            e->blockEventDatas.push_back(r);
        }
        return e;
    }

    // Plays one event on an idle board; the board seconds from its dispatch to its hand-back.
    float PlayEvent(const std::shared_ptr<BlockEvent>& e, float limit = 5) {
        // The event is queued before the step changes, so that the eventing step finds it.
        board->coreLogic->blockEvents.push_back(e);
        board->SetStep_Eventing();
        // The count is taken before any frame runs. The next pause of the clock marks the
        // dispatch, and pauses from earlier events in the same test do not matter.
        const int pauses = links->pauses;
        EXPECT_TRUE(RunUntil([&] { return links->pauses > pauses; }, 1));
        const float dispatched = GameBoard::time;
        // A timeout is recorded as a failure but does not stop the function, so the caller then
        // gets the time that passed up to the limit.
        EXPECT_TRUE(RunUntil([&] { return board->nowBlockEvent != e; }, limit));
        return GameBoard::time - dispatched;
    }

    int Showing(GameEffectManager::EFF_NAME name) const {
        int n = 0;
        // Counts the pooled objects that are active at this moment. Empty slots are skipped. A
        // test that wants the peak has to sample this while the show runs.
        for (auto& r : effects()->pools[static_cast<std::size_t>(name)].resources)
            if (r && r->gameObject().activeSelf()) ++n;
        return n;
    }
    bool Played(std::string_view sound) const {
        return std::find(hooks->played.begin(), hooks->played.end(), sound) != hooks->played.end();
    }
    // Waits up to 5 s for the board to accept input again and reports whether it did, so the
    // result needs to be checked.
    bool Idle() {
        return RunUntil([&] { return board->GetGameStep() == GameBoard::GAME_STEP::INPUTTING; }, 5);
    }
    BoosterCharacter& Runner() const { return *board->boosterCharacter.front(); }
};

// ---- line boosters ----

TEST_F(BoosterShows, PicoRunsRunHalfACellBelowTheLowestRowInTheirOwnLook) {
    // The heights follow from the lowest row of the cells, with seven cells to a row and 0.6
    // between rows: row 0 gives -2.1, row 5 gives -2.1 + 3.0 = 0.9, and cells 21 and 28 have row 3
    // as the lowest, giving -0.3. The order of the cells does not matter.
    struct Row {
        SA id;
        std::vector<int> cells;
        float height, scale;
        const char* rushSound;  // null: a silent rush
    };
    const std::vector<Row> rows = {
        {SA::SKL02_PICO, {3, 10, 2}, -2.1f, 1, nullptr},            // lowest row 0
        {SA::BST02_PICO, {42, 35, 36}, 0.9f, 1, "ingame_bst_002_eff"},  // lowest row 5
        {SA::BST08_KUPPO, {21, 28}, -0.3f, 2.4f, "ingame_bst_008_eff"},
    };
    Start(Mode(), 11);
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.id));
        // Cleared for each row, or the sound of an earlier run would satisfy or spoil the check of
        // the next one.
        hooks->played.clear();
        EXPECT_NEAR(PlayEvent(Event(row.id, row.cells)), 1.5f, 0.04f);
        EXPECT_NEAR(Runner().y(), row.height, 1e-4f);
        EXPECT_NEAR(Runner().x(), -2.05f, 1e-4f);
        EXPECT_FLOAT_EQ(Runner().scale(), row.scale);
        EXPECT_LT(Runner().aniBody->scaleX(), 0);  // reversed
        // The sound check comes 0.1 s after the hand-back. Both names are tested in each row, so a
        // run with the other booster's sound fails too, and the silent row must have neither.
        engine.RunFor(0.1f);
        for (const char* sound : {"ingame_bst_002_eff", "ingame_bst_008_eff"})
            EXPECT_EQ(Played(sound), row.rushSound && std::string_view(sound) == row.rushSound) << sound;
        ASSERT_TRUE(Idle());
        engine.RunFor(0.5f);
        EXPECT_FALSE(Runner().gameObject().activeSelf());
        // The character has crossed from x -2.05 to 3.6 and is hidden there. The board is idle
        // earlier, hence the extra half second.
        EXPECT_NEAR(Runner().x(), 3.6f, 1e-4f);
        EXPECT_TRUE(ViewsMatchEngine());
    }
}

TEST_F(BoosterShows, HipporunRisesUnderColumnThreeAndLeavesAfterItsHandBack) {
    Start(Mode(), 11);
    EXPECT_NEAR(PlayEvent(Event(SA::BST06_HIPPORUN, {3, 10, 17})), 0.75f, 0.04f);
    // The covering lists seven cells although the event names three.
    EXPECT_EQ(links->covers, std::vector<std::string>{"list 7"});
    EXPECT_NEAR(Runner().x(), 0, 1e-4f);
    EXPECT_NEAR(Runner().y(), -2.4f, 1e-4f);
    EXPECT_TRUE(Runner().effHipporunShield->activeSelf());
    const float handBack = GameBoard::time;
    // The event is handed back at about 0.75 s, but the covering is lifted another 0.73 s later,
    // roughly 1.48 s after the dispatch. The character has to be hidden within 0.1 s of that.
    ASSERT_TRUE(RunUntil([&] { return links->uncovers > 0; }, 2));
    EXPECT_NEAR(GameBoard::time - handBack, 0.73f, 0.04f);
    ASSERT_TRUE(RunUntil([&] { return !Runner().gameObject().activeSelf(); }, 0.1f));
    EXPECT_NEAR(Runner().y(), -2.4f, 1e-4f);
    ASSERT_TRUE(Idle());
}

TEST_F(BoosterShows, BoomPandaDigsItsBombInBelowTheTargetAndAsksForTheBoosterText) {
    Start(Mode(), 11);
    EXPECT_NEAR(PlayEvent(Event(SA::BST01_PANDA, {24})), 1.5f, 0.04f);
    auto& bomb = *board->objBoomPanda_Bomb;
    EXPECT_TRUE(bomb.gameObject().activeSelf());
    EXPECT_NEAR(bomb.x(), 0, 1e-4f);
    // Cell 24 is column 3 of row 3, whose centre lies at 0, 0. The bomb sits 0.6 lower, which is
    // one row.
    EXPECT_NEAR(bomb.y(), -0.6f, 1e-4f);
    EXPECT_EQ(Showing(GameEffectManager::BOOMPANDA_EXPLOSION), 1);
    ASSERT_TRUE(PlayToIdle());
    // The request for the booster text may come after the board is idle, so it is given 0.6 s
    // more. The comparison with a whole vector also rules out a second request.
    engine.RunFor(0.6f);
    EXPECT_EQ(hooks->tutorialConditions, std::vector<TUT_CONDITION_TYPE>{TUT_CONDITION_TYPE::USE_BOOSTER});
    EXPECT_EQ(links->uncovers, 1);
    EXPECT_TRUE(bomb.gameObject().activeSelf());  // left for the template to hide
}

TEST_F(BoosterShows, SushivCutsCellByCellAndWaitsBetweenLines) {
    // A marker other than 0 opens a new line at its cell. The first row is thus two lines of three
    // cells, and the second is one line. The pause for a new line does not apply to the first one:
    // 0.28 + 0.6 + 0.3 + 0.3 = 1.48 s against 0.28 + 0.3 + 0.3 = 0.88 s.
    struct Row {
        std::vector<int> markers;
        int lines;
        float handBack;  // 0.28 covering + 0.1 per cell + 0.3 per new line + 0.3 at the end
    };
    const std::vector<Row> rows = {
        {{1, 0, 0, -1, 0, 0}, 2, 0.28f + 0.6f + 0.3f + 0.3f},
        {{-1, 0, 0}, 1, 0.28f + 0.3f + 0.3f},
    };
    Start(Mode(), 11);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lines);
        const std::vector<int> cells = {0, 8, 16, 6, 12, 18};
        // As many cells are used as there are markers, so the second row cuts just 0, 8 and 16.
        std::vector<int> used(cells.begin(), cells.begin() + static_cast<long>(row.markers.size()));
        auto e = Event(SA::BST12_SUSHIV, used, row.markers);
        board->coreLogic->blockEvents.push_back(e);
        board->SetStep_Eventing();
        ASSERT_TRUE(RunUntil([&] { return board->nowBlockEvent == e; }, 1));
        const float dispatched = GameBoard::time;
        int most = 0;
        ASSERT_TRUE(RunUntil([&] {
            // The peak is sampled while waiting, which is why this test does not use PlayEvent. A
            // peak of 2 means that the first line's effect is still showing when the second
            // starts, and both must be gone at the hand-back.
            most = std::max(most, Showing(GameEffectManager::SUSHIV));
            return board->nowBlockEvent != e;
        }, 3));
        EXPECT_NEAR(GameBoard::time - dispatched, row.handBack, 0.05f);
        EXPECT_EQ(most, row.lines);
        EXPECT_EQ(Showing(GameEffectManager::SUSHIV), 0);
        ASSERT_TRUE(PlayToIdle());
    }
}

// ---- colour boosters ----

TEST_F(BoosterShows, FiveCellsArePaintedFewerGetThePuppikerShow) {
    using EFF = GameEffectManager;
    // The number of cells picks the show, not the id: SKL04_BLUE_PAINT with four cells runs with
    // the effect and times of BST03_PUPPIKER. Painting changes the colours at 1.28 s and hands
    // back 0.65 s later, while the other show does both at 1.43 s.
    struct Row {
        SA id;
        int cells;
        bool dropPending;
        EFF::EFF_NAME spawn;
        float changed, handBack;  // seconds after the dispatch
        int clockResumed;
    };
    const std::vector<Row> rows = {
        {SA::SKL04_BLUE_PAINT, 5, false, EFF::FX_SPAWNING_BLUEBLOCK_01, 1.28f, 1.93f, 1},
        {SA::SKL04_BLUE_PAINT, 4, false, EFF::PUPPIKER_SPAWN, 1.43f, 1.43f, 1},  // too few plain blocks
        {SA::BST03_PUPPIKER, 3, false, EFF::PUPPIKER_SPAWN, 1.43f, 1.43f, 1},
        {SA::SKL04_BLUE_PAINT, 5, true, EFF::FX_SPAWNING_BLUEBLOCK_01, 1.28f, 1.93f, 0},
    };
    Start(Mode(), 11);
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.id)) + " on " + std::to_string(row.cells));
        auto e = Event(row.id, {});
        for (int k = 0; k < row.cells; ++k) {
            auto& cell = Cell(10 + k);
            // The engine's cell gets a colour it did not have, while the view still holds the old
            // one. That difference is what makes the moment of the change visible below.
            cell.blockColor = cell.blockColor == BLOCK_COLOR::BLUE ? BLOCK_COLOR::RED : BLOCK_COLOR::BLUE;
            auto r = std::make_shared<BlockEventData>();
            // Copies the board part of the cell, new colour included, into the event record. The
            // event was created without records, so nothing else fills them.
            static_cast<BrindleCore::BoardBlockData&>(*r) = cell;
            e->blockEventDatas.push_back(r);
        }
        board->coreLogic->blockEvents.push_back(e);
        if (row.dropPending) {
            // With a drop waiting behind the show, the clock must stay stopped at the hand-back,
            // so this row expects no ContinueTimer call.
            auto drop = std::make_shared<BlockEvent>();
            drop->action = BlockEvent::ACTION::DROP_DOWN;
            board->coreLogic->blockEvents.push_back(drop);
        }
        board->SetStep_Eventing();
        links->continues = 0;
        ASSERT_TRUE(RunUntil([&] { return board->nowBlockEvent == e; }, 1));
        const float dispatched = GameBoard::time;
        float changed = -1;
        int spawned = 0;
        ASSERT_TRUE(RunUntil([&] {
            spawned = std::max(spawned, Showing(row.spawn));
            // The view keeps its own block data, so this turns true once the show has passed the
            // new colour on. Cell 10 stands for the whole group, and the first match is kept.
            if (changed < 0 && board->GetGameBlock(10)->linkedBoardBlockData->blockColor == Cell(10).blockColor)
                changed = GameBoard::time - dispatched;
            return board->nowBlockEvent != e;
        }, 3));
        EXPECT_NEAR(GameBoard::time - dispatched, row.handBack, 0.06f);
        EXPECT_NEAR(changed, row.changed, 0.06f);
        EXPECT_EQ(spawned, row.cells);
        EXPECT_EQ(links->continues, row.clockResumed);
        ASSERT_TRUE(Idle());
        engine.RunFor(1.0f);  // the spawn effects end
        EXPECT_TRUE(ViewsMatchEngine());
    }
}

TEST_F(BoosterShows, AroomBringsTheTargetColourInFrontButNoTreasureBox) {
    // The target is RED in both passes, so the front list must follow the event's target colour
    // and not the local player's.
    for (auto local : {BLOCK_COLOR::BLUE, BLOCK_COLOR::RED}) {
        SCOPED_TRACE(static_cast<int>(local));
        hooks->iamBlue = local == BLOCK_COLOR::BLUE;
        Start(Mode(), 11);
        board->SetMainBlockColor(local);
        for (int i = 0; i < GameBoard::CELL_NUM; ++i) board->GetGameBlock(i)->UpdateBlockView(false, false);
        auto& box = *board->GetGameBlock(0)->linkedBoardBlockData;
        box.blockColor = BLOCK_COLOR::RED;
        // The box carries the target colour, so the colour alone would bring it to the front. The
        // expected list below starts at cell 1 to leave it out.
        box.blockType = SPECIAL_TYPE::TREASUREBOX;
        std::vector<int> red;
        for (int i = 1; i < GameBoard::CELL_NUM; ++i)
            if (board->GetGameBlock(i)->linkedBoardBlockData->blockColor == BLOCK_COLOR::RED) red.push_back(i);
        auto e = Event(SA::BST04_AROOM, {});
        e->aroomTargetColor = BLOCK_COLOR::RED;
        PlayEvent(e);
        // The comparison includes the order, so the cells must be named in ascending order.
        EXPECT_EQ(links->lastFront, red);
        ASSERT_TRUE(Idle());
    }
}

TEST_F(BoosterShows, TheViewsShowTheEngineBoardAfterTheRearrangingBoosters) {
    const std::vector<std::pair<const char*, std::function<bool(GameBoard&)>>> boosters = {
        {"Aroom", [](GameBoard& b) { return b.Aroom("BST_004"); }},
        {"Croooge", [](GameBoard& b) { return b.Croooge("BST_009"); }},
        {"Fairy", [](GameBoard& b) { return b.Fairy("BST_010"); }},
    };
    for (int seed : {11, 12}) {
        Start(Mode(), seed);
        // The boosters run one after another on the same board, so each starts from what the one
        // before it left, and a mismatch is reported under the name of the booster that caused it.
        for (const auto& [name, use] : boosters) {
            SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed));
            ASSERT_TRUE(use(*board));
            ASSERT_TRUE(PlayToIdle());
            engine.RunFor(1.0f);
            EXPECT_TRUE(ViewsMatchEngine());
        }
    }
}

TEST_F(BoosterShows, CrooogeSpinsItsSlotsAfterTheMixStepAndLeavesBonusBlocksStill) {
    // A mix block among the slots puts a step of 0.4 s in front of the spin, moving it from 0.5 s
    // to 0.9 s. A bonus block costs no time but does not spin itself.
    struct Row {
        bool mix, bonus;  // on the first and the second slot cell
        float spin;       // seconds after the dispatch
    };
    const std::vector<Row> rows = {{false, false, 0.5f}, {true, false, 0.9f}, {false, true, 0.5f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.mix) + std::to_string(row.bonus));
        Start(Mode(), 11);
        auto& first = *board->GetGameBlock(10)->linkedBoardBlockData;
        if (row.mix) first.blockType = SPECIAL_TYPE::MIXBLOCK;
        if (row.bonus) board->GetGameBlock(11)->linkedBoardBlockData->bonusPoint = 3;
        auto e = Event(SA::BST09_KROOOGE, {10, 11, 12});
        for (auto& r : e->blockEventDatas) r->blockColor = BLOCK_COLOR::GREEN;
        board->coreLogic->blockEvents.push_back(e);
        board->SetStep_Eventing();
        ASSERT_TRUE(RunUntil([&] { return board->nowBlockEvent == e; }, 1));
        const float dispatched = GameBoard::time;
        // Cell 12 is watched because it is neither a mix nor a bonus block in any row, so its
        // routine marks the start of the spin in all of them.
        ASSERT_TRUE(RunUntil([&] { return board->GetGameBlock(12)->IsRoutineRunning("SlotMachineProcess"); }, 2));
        EXPECT_NEAR(GameBoard::time - dispatched, row.spin, 0.06f);
        EXPECT_EQ(board->GetGameBlock(11)->IsRoutineRunning("SlotMachineProcess"), !row.bonus);
        ASSERT_TRUE(RunUntil([&] { return board->nowBlockEvent != e; }, 7));
        ASSERT_TRUE(Idle());
    }
}

TEST_F(BoosterShows, FairyPicksCellByCellThenRepaintsThemAll) {
    Start(Mode(), 11);
    const std::vector<int> cells = {30, 5, 17};
    auto e = Event(SA::BST10_FAIRITA, cells);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        auto& cell = Cell(cells[k]);
        // The first cell differs from the other two, so the single colour reported at the end can
        // be traced to it.
        cell.blockColor = k == 0 ? BLOCK_COLOR::PURPLE : BLOCK_COLOR::YELLOW;
        static_cast<BrindleCore::BoardBlockData&>(*e->blockEventDatas[k]) = cell;
    }
    board->coreLogic->blockEvents.push_back(e);
    board->SetStep_Eventing();
    ASSERT_TRUE(RunUntil([&] { return board->nowBlockEvent == e; }, 1));
    const float dispatched = GameBoard::time;
    int picked = 0;
    float repainted = -1;
    ASSERT_TRUE(RunUntil([&] {
        // The marks stay until the picking is over, so the peak reaches 3 with one mark per cell.
        picked = std::max(picked, Showing(GameEffectManager::FAIRITA_RANDOM_SELECT));
        if (repainted < 0 && board->GetGameBlock(30)->linkedBoardBlockData->blockColor == BLOCK_COLOR::PURPLE)
            repainted = GameBoard::time - dispatched;
        return board->nowBlockEvent != e;
    }, 3));
    // A frame and 0.1 s of covering, 0.13 s per pick, 0.2 s after the picks, 0.2 s after the change and after uncovering.
    EXPECT_NEAR(repainted, 0.0167f + 0.1f + 3 * 0.13f + 0.2f, 0.06f);
    // With three picks the repaint falls at about 0.71 s and the hand-back 0.4 s later, at about
    // 1.11 s.
    EXPECT_NEAR(GameBoard::time - dispatched, 0.0167f + 0.1f + 3 * 0.13f + 0.6f, 0.06f);
    EXPECT_EQ(picked, 3);
    EXPECT_EQ(links->fairyColours, std::vector<BLOCK_COLOR>{BLOCK_COLOR::PURPLE});
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(ViewsMatchEngine());
}

TEST_F(BoosterShows, SlotTriplesReadAMixBlockAsRedOrBlue) {
    using T = SPECIAL_TYPE;
    // A mix block counts as RED or BLUE but never as GREEN. Each one here is stored as GREEN, so
    // the rejected row with two GREEN blocks proves that the stored colour is not read. RED, BLUE
    // and mix fails because the block cannot be both at once, and a treasure box of the right
    // colour does not count.
    struct Part {
        BLOCK_COLOR color;
        T type;
    };
    const auto R = BLOCK_COLOR::RED, B = BLOCK_COLOR::BLUE, G = BLOCK_COLOR::GREEN;
    const std::vector<std::pair<std::array<Part, 3>, bool>> rows = {
        {{{{R, T::NORMAL}, {R, T::NORMAL}, {G, T::MIXBLOCK}}}, true},
        {{{{B, T::NORMAL}, {G, T::MIXBLOCK}, {B, T::NORMAL}}}, true},
        {{{{R, T::NORMAL}, {B, T::NORMAL}, {G, T::MIXBLOCK}}}, false},
        {{{{G, T::NORMAL}, {G, T::NORMAL}, {G, T::MIXBLOCK}}}, false},
        {{{{G, T::NORMAL}, {G, T::NORMAL}, {G, T::NORMAL}}}, true},
        {{{{G, T::NORMAL}, {G, T::NORMAL}, {G, T::TREASUREBOX}}}, false},
    };
    Start(Mode(), 11);
    for (std::size_t n = 0; n < rows.size(); ++n) {
        SCOPED_TRACE(n);
        for (int k = 0; k < 3; ++k) {
            // The test writes to the views' data, since that is what IsFocusSlotMachineBlocks
            // reads.
            auto& own = *board->GetGameBlock(k)->linkedBoardBlockData;
            own.blockColor = rows[n].first[static_cast<std::size_t>(k)].color;
            own.blockType = rows[n].first[static_cast<std::size_t>(k)].type;
        }
        EXPECT_EQ(board->IsFocusSlotMachineBlocks(0, 1, 2), rows[n].second);
    }
}

// ---- choice and automatic-swap boosters ----

TEST_F(BoosterShows, ArmingFlagsFollowTheirOperations) {
    // The rows are steps of one sequence on the same board, so their order matters. A chosen value
    // of -1 means no cell, and cell 0 is a valid choice. Choosing a cell arms the booster by
    // itself, as the step after the first disarm shows.
    struct Row {
        const char* op;
        std::function<void(GameBoard&)> run;
        bool proferret;
        int chosen;
        bool fichy;
    };
    const std::vector<Row> rows = {
        {"arm proferret", [](GameBoard& b) { b.Activated_Proferret(); }, true, -1, false},
        {"disarm before the choice", [](GameBoard& b) { b.RemoveActivated_Proferret(); }, false, -1, false},
        {"choose cell 0", [](GameBoard& b) { b.SetProfertBlockSelectIdx(0); }, true, 0, false},
        {"disarm clears the cell", [](GameBoard& b) { b.RemoveActivated_Proferret(); }, false, -1, false},
        {"arm fichy", [](GameBoard& b) { b.isBlockSwapped_Fichy = true; b.SetActivate_Fichy(); }, false, -1, true},
        {"disarm fichy", [](GameBoard& b) { b.isBlockSwapped_Fichy = true; b.RemoveActivated_Fichy(); }, false, -1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.op);
        row.run(*board);
        EXPECT_EQ(board->IsActivated_Proferret(), row.proferret);
        EXPECT_EQ(board->profertSelectBlockIdx, row.chosen);
        EXPECT_EQ(board->IsActivated_Fichy(), row.fichy);
        // Both fichy steps set this flag first, so arming and disarming each have to clear it.
        EXPECT_FALSE(board->isBlockSwapped_Fichy);
    }
    board->SetActivate_Drpus();
    EXPECT_TRUE(board->IsActivated_Drpus());
}

TEST_F(BoosterShows, AnAutomaticFichyMakesTheFirstLegalMoveAndDisarmsWithItsEvent) {
    Start(Mode(), 11);
    const float entered = GameBoard::time;
    ASSERT_TRUE(board->Fichy(true));
    EXPECT_TRUE(board->IsRoutineRunning("FichyReadyProcess"));
    // The board stays in its input step while the automatic move is prepared and leaves it after
    // 1.58 s, when the swap begins. The booster is still armed then and is disarmed once the move
    // has played out.
    ASSERT_TRUE(RunUntil([&] { return board->GetGameStep() != GameBoard::GAME_STEP::INPUTTING; }, 3));
    EXPECT_NEAR(GameBoard::time - entered, 1.58f, 0.06f);
    EXPECT_TRUE(board->IsActivated_Fichy());
    EXPECT_EQ(links->covers, std::vector<std::string>{"null"});
    ASSERT_TRUE(PlayToIdle());
    engine.RunFor(0.5f);
    EXPECT_FALSE(board->IsActivated_Fichy());
    EXPECT_FALSE(board->IsRoutineRunning("FichyReadyProcess"));
    EXPECT_GE(links->uncovers, 1);
    EXPECT_TRUE(ViewsMatchEngine());
}

TEST_F(BoosterShows, TheFichyFingerSlidesTheFirstLegalMoveUntilTheSwapIsMade) {
    Start(Mode(), 11);
    // The finger is shown under hint 5, which has to be enabled before the booster starts.
    links->hintsEnabled = {5};
    const float entered = GameBoard::time;
    ASSERT_TRUE(board->Fichy(false));
    ASSERT_TRUE(RunUntil([&] { return links->appears.size() >= 2; }, 6));
    EXPECT_NEAR(links->appears[0] - entered, 4.0f, 0.06f);  // 1 s of arming, then 3 s
    // The slide repeats every 1.05 s, yet the hint is marked as shown just once.
    EXPECT_NEAR(links->appears[1] - links->appears[0], 1.05f, 0.06f);
    EXPECT_EQ(links->hintsShown, std::vector<int>{5});
    // Asks the board's own finder for the first legal move. Nothing has been swapped yet, so this
    // is the move the finger is showing.
    const auto move = board->finder.GetSwappableBlockDatas(board->coreLogic->boardBlockDatas).front();
    const auto from = board->GetGameBlock(move.movingBlockIndex)->transform().position();
    const auto to = board->GetGameBlock(move.movingTargetIndex)->transform().position();
    EXPECT_NEAR(links->fingerAt.front().first, from.x, 1e-4f);
    EXPECT_NEAR(links->fingerAt.front().second, from.y, 1e-4f);
    // The recorded position farthest from the start must be the target cell, which shows that the
    // finger gets there and does not slide past it.
    const auto farthest = *std::max_element(links->fingerAt.begin(), links->fingerAt.end(), [&](auto a, auto b) {
        return std::hypot(a.first - from.x, a.second - from.y) < std::hypot(b.first - from.x, b.second - from.y);
    });
    EXPECT_NEAR(farthest.first, to.x, 1e-4f);
    EXPECT_NEAR(farthest.second, to.y, 1e-4f);

    board->SwapBySwappableBlockData(move);
    ASSERT_TRUE(PlayToIdle());
    const auto appearances = links->appears.size();
    // Two seconds are longer than one repeat of 1.05 s, so a finger routine that was still running
    // would add an appearance.
    engine.RunFor(2.0f);
    EXPECT_EQ(links->appears.size(), appearances);
    EXPECT_EQ(links->fingerHides, 1);
    EXPECT_FALSE(board->IsRoutineRunning("PichyTutorialInputProcess"));
    EXPECT_FALSE(board->IsActivated_Fichy());
}

TEST_F(BoosterShows, TheProferretBombFacesTheSideOfItsCell) {
    Start(Mode(), 11);
    // Columns 0 and 2 expect 180 degrees, columns 3 and 6 expect 0, so the middle column belongs
    // to the right side.
    for (auto [cell, angle] : {std::pair{14, 180.0f}, {2, 180.0f}, {17, 0.0f}, {27, 0.0f}}) {
        SCOPED_TRACE(cell);
        ASSERT_TRUE(board->ProferretReady(false));
        engine.RunFor(0.8f);
        EXPECT_TRUE(board->IsActivated_Proferret());
        EXPECT_EQ(board->GetGameStep(), GameBoard::GAME_STEP::INPUTTING);
        board->RemoveActivated_Proferret();
        // The choice has to come after the disarm, which resets the chosen cell to -1. Setting the
        // cell arms the booster again for the shot.
        board->SetProfertBlockSelectIdx(cell);
        ASSERT_TRUE(board->Proferret(cell));
        auto& bomb = *board->objProfert_Bomb;
        ASSERT_TRUE(RunUntil([&] { return bomb.gameObject().activeSelf(); }, 2));
        EXPECT_FLOAT_EQ(bomb.angleZ(), angle);
        // The bomb is hidden on arrival and keeps its position, so the checks below can still read
        // where it landed.
        ASSERT_TRUE(RunUntil([&] { return !bomb.gameObject().activeSelf(); }, 1));
        EXPECT_NEAR(bomb.x(), board->GetIndexToPosX(cell), 1e-4f);
        EXPECT_NEAR(bomb.y(), board->GetIndexToPosY(cell), 1e-4f);
        ASSERT_TRUE(Idle());
        EXPECT_FALSE(board->IsActivated_Proferret());
        engine.RunFor(1.0f);
        EXPECT_TRUE(ViewsMatchEngine());
    }
}

TEST_F(BoosterShows, AnAutomaticProferretChoosesAndFiresItself) {
    for (bool myTurn : {false, true}) {
        SCOPED_TRACE(myTurn);
        // Set before the start of the game. The server is asked on the player's own turn alone,
        // while the automatic choice plays out in both cases. With seed 11 the chosen cell is 25.
        hooks->myTurn = myTurn;
        links->serverRequests.clear();
        Start(Mode(), 11);
        ASSERT_TRUE(board->ProferretReady(true));
        ASSERT_TRUE(PlayToIdle());
        EXPECT_FALSE(board->IsActivated_Proferret());
        EXPECT_EQ(links->serverRequests, myTurn ? std::vector<int>{25} : std::vector<int>{});
        engine.RunFor(1.0f);
        EXPECT_TRUE(ViewsMatchEngine());
    }
}

TEST_F(BoosterShows, DrpusReplaysItsSwapsAndFramesLinesWithAMixBlockAsEither) {
    Start(Mode(), 11);
    ASSERT_TRUE(board->Drpus("BST_007"));
    ASSERT_TRUE(RunUntil([&] { return board->IsRoutineRunning("DrpusProcess"); }, 1));
    EXPECT_TRUE(board->IsActivated_Drpus());
    ASSERT_TRUE(PlayToIdle());
    engine.RunFor(1.0f);
    EXPECT_FALSE(board->IsActivated_Drpus());
    EXPECT_TRUE(ViewsMatchEngine());

    // Bottom row BLUE, mix, BLUE; the swap of two cells far above frames it.
    const std::array<std::pair<BLOCK_COLOR, SPECIAL_TYPE>, 3> line = {
        {{BLOCK_COLOR::BLUE, SPECIAL_TYPE::NORMAL}, {BLOCK_COLOR::GREEN, SPECIAL_TYPE::MIXBLOCK}, {BLOCK_COLOR::BLUE, SPECIAL_TYPE::NORMAL}}};
    // Cell 1 is a mix block stored as GREEN, so the row becomes a line only if the block is read
    // as BLUE. These cells take no part in the swap, so their frames show that lines elsewhere on
    // the board are looked at too.
    for (int k = 0; k < 3; ++k) {
        auto& own = *board->GetGameBlock(k)->linkedBoardBlockData;
        own.blockColor = line[static_cast<std::size_t>(k)].first;
        own.blockType = line[static_cast<std::size_t>(k)].second;
    }
    auto e = Event(SA::BST07_DRPUS, {47});
    e->blockEventDatas.front()->movingStartIndex = 47;
    e->blockEventDatas.front()->movingEndIndex = 48;
    // Kept from before the swap: the views themselves change places, so the same object must be
    // found at cell 48 afterwards.
    Block* fromView = board->GetGameBlock(47);
    board->coreLogic->blockEvents.push_back(e);
    board->SetStep_Eventing();
    ASSERT_TRUE(RunUntil([&] { return board->nowBlockEvent == e; }, 1));
    // Stops inside the stretch where the swap is done and the frames are still lit. They must be
    // off again when the event is handed back.
    engine.RunFor(1.0f + 0.25f + 0.1f);
    EXPECT_EQ(board->GetGameBlock(48), fromView);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(board->GetGameBlock(k)->effDrpusRect->activeSelf()) << k;
    EXPECT_EQ(board->GetGameBlock(1)->linkedBoardBlockData->blockColor, BLOCK_COLOR::RED);
    ASSERT_TRUE(RunUntil([&] { return board->nowBlockEvent != e; }, 1));
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(board->GetGameBlock(k)->effDrpusRect->activeSelf()) << k;
}

}  // namespace
}  // namespace Brindle::BoardTests
