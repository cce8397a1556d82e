// Action entries, the dispatch of special-action events to their shows, and the skill shows.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameBoardTestFixture.h"
#include "board/BoosterCharacter.h"
#include "platform/engine/Log.h"

namespace Brindle::BoardTests {
namespace {

using BrindleCore::BlockEvent;
using BrindleCore::BlockEventData;
using SA = BlockEvent::SPECIAL_ACTION;
using STEP = GameBoard::GAME_STEP;

// Links that also record the cover, the turn clock and the booster attributes of the match.
struct ShowLinks : RecordingLinks {
    // Null and an empty list are recorded as different words because shows use both: the manual
    // shuffle passes null, the blue paint an empty list.
    std::vector<std::string> covers;  // "null", "empty" or "list N"
    int uncovers = 0, continues = 0;
    bool webClient = false;
    // The transparent comparator lets FindBoosterAttr look up a string_view without building a
    // string.
    std::map<std::string, std::string, std::less<>> attrs;

    void StartCovering(const std::vector<int>* cells) override {
        covers.push_back(!cells ? "null" : cells->empty() ? "empty" : "list " + std::to_string(cells->size()));
    }
    void StartUncovering() override { ++uncovers; }
    void ContinueTimer() override { ++continues; }
    bool HasWebServerClient() const override { return webClient; }
    // An id that is not in attrs gives nullopt, which stands for a match that carries no option
    // for that booster.
    std::optional<std::string> FindBoosterAttr(std::string_view id) const override {
        auto it = attrs.find(id);
        if (it == attrs.end()) return std::nullopt;
        return it->second;
    }
};

class SpecialAction : public QuietSceneWith<ShowLinks> {
protected:
    // Counts copies whether or not they are still visible: after the three energies it gives 3 for
    // REMOVE_BLUE while Showing gives 0.
    int Taken(EFF name) const { return effects()->pools[static_cast<std::size_t>(name)].CountAll(); }
    // Counts the active copies alone and skips empty entries of the pool.
    int Showing(EFF name) const {
        int n = 0;
        for (auto& r : effects()->pools[static_cast<std::size_t>(name)].resources)
            if (r && r->gameObject().activeSelf()) ++n;
        return n;
    }

    // A special-action event whose records leave every block where it is and as it is (n = 49), or one
    // record at cell 24.
    std::shared_ptr<BlockEvent> Event(SA id, int n) {
        // Each record starts and ends at the same cell and carries that cell's present engine
        // data, so playing the event leaves the board as it was and the views can still be
        // compared with the engine afterwards.
        auto e = std::make_shared<BlockEvent>();
        e->action = BlockEvent::ACTION::SPECIAL_ACTION;
        e->specialAction = id;
        for (int k = 0; k < n; ++k) {
            auto r = std::make_shared<BlockEventData>();
            // A single record goes to cell 24, the middle of 0 to 48; otherwise record k stands
            // for cell k.
            const int cell = n == 1 ? 24 : k;
            // Copies just the block part of the record; the position and the moving indices are
            // set separately below.
            if (board->coreLogic) static_cast<BrindleCore::BoardBlockData&>(*r) = Cell(cell);
            r->SetPosition(cell);
            r->movingStartIndex = r->movingEndIndex = cell;
            e->blockEventDatas.push_back(r);
        }
        return e;
    }

    // Plays one event on an idle board; the board seconds from its dispatch to its hand-back.
    float PlayEvent(const std::shared_ptr<BlockEvent>& e) {
        // The event must be in the queue before SetStep_Eventing starts the player, which takes it
        // from there.
        board->coreLogic->blockEvents.push_back(e);
        board->SetStep_Eventing();
        // The dispatch pauses the turn clock, so a rise in this count marks the moment from which
        // the show is timed.
        const int pauses = links->pauses;
        // EXPECT is used because gtest's ASSERT macros return without a value and do not compile
        // in a function that returns a float.
        EXPECT_TRUE(RunUntil([&] { return links->pauses > pauses; }, 1));
        const float dispatched = GameBoard::time;
        // Hand-back is seen as nowBlockEvent leaving this event, either for the next one or for
        // null.
        EXPECT_TRUE(RunUntil([&] { return board->nowBlockEvent != e; }, 5));
        return GameBoard::time - dispatched;
    }
};

TEST_F(SpecialAction, EveryIdGoesToItsShowWithItsCoverAndHandsBackOnTime) {
    // One event with what its dispatch must cause: the named routine, the cover calls in order,
    // and the seconds until the player moves on.
    struct Row {
        SA id;
        int cells;
        const char* routine;  // running after the dispatch frame; null: none by name
        std::vector<std::string> covers;
        float handBack;
    };
    // Several ids need exactly one cell: SKL01_HAMMER takes 0.55 s with one record but is handed
    // back at once with 49. Other ids share a routine and differ in time or cover, as
    // SKL04_BLUE_PAINT and BST03_PUPPIKER do with 1.93 s and 1.43 s in ChangeBlocksProcess.
    const std::vector<Row> rows = {
        {SA::NOTHING, 49, nullptr, {}, 0},
        {SA::SKL01_HAMMER, 1, nullptr, {}, 0.55f},
        {SA::SKL01_HAMMER, 49, nullptr, {}, 0},  // not exactly one cell
        {SA::SKL02_PICO, 49, "PicoProcess", {"list 49"}, 1.5f},
        {SA::SKL03_BOOSTER_ADD, 49, nullptr, {}, 0},
        {SA::SKL04_BLUE_PAINT, 49, "ChangeBlocksProcess", {"empty"}, 1.93f},
        {SA::SKL05_BOOM, 49, "BoomProcess", {"list 49"}, 0.5f},
        {SA::SKL06_SHUFFLE, 49, "ShuffleProcess", {"null"}, 2.1f},
        {SA::SKL06_SHUFFLE_AUTO, 49, "ShuffleProcess", {}, 1.45f},
        {SA::BST01_PANDA, 1, "BoomPandaProcess", {"list 1"}, 1.5f},
        {SA::BST01_PANDA, 49, nullptr, {}, 0},
        {SA::BST02_PICO, 49, "PicoProcess", {"list 49"}, 1.5f},
        {SA::BST03_PUPPIKER, 1, "ChangeBlocksProcess", {"empty"}, 1.43f},
        {SA::BST04_AROOM, 49, "AroomProcess", {"empty"}, 1.65f},
        {SA::BST05_FICHY, 49, nullptr, {}, 0},
        {SA::BST06_HIPPORUN, 49, "HipporunProcess", {"list 7"}, 0.75f},
        {SA::BST07_DRPUS, 1, "DrpusProcess", {"null"}, 1.65f},
        {SA::BST08_KUPPO, 49, "PicoProcess", {"list 49"}, 1.5f},
        {SA::BST09_KROOOGE, 49, "CrooogeProcess", {"list 49"}, 6.09f},
        {SA::BST10_FAIRITA, 1, nullptr, {"empty"}, 0.87f},
        {SA::BST11_PROFERRET, 49, nullptr, {}, 0},
        {SA::BST12_SUSHIV, 1, nullptr, {"empty"}, 0.68f},  // one cell, no line
        {SA::MODE_SPECIAL_INSTANT, 49, "SpecialInstantProcess", {}, 0.1f},
        {static_cast<SA>(21), 49, nullptr, {}, 0},
    };
    Start(Mode(), 11);
    // All rows run on one board in turn, so each must bring it back to idle with its views
    // matching before the next event is queued.
    for (const auto& row : rows) {
        SCOPED_TRACE("id " + std::to_string(static_cast<int>(row.id)) + " with " + std::to_string(row.cells));
        links->covers.clear();
        auto e = Event(row.id, row.cells);
        board->coreLogic->blockEvents.push_back(e);
        board->SetStep_Eventing();
        const int pauses = links->pauses;
        ASSERT_TRUE(RunUntil([&] { return links->pauses > pauses; }, 1));
        const float dispatched = GameBoard::time;
        if (row.routine) {
            EXPECT_TRUE(board->IsRoutineRunning(row.routine));
        }
        // The limit of 8 s leaves room for the longest row, 6.09 s.
        ASSERT_TRUE(RunUntil([&] { return board->nowBlockEvent != e; }, 8));
        // The tolerance grows with the length of the show because each wait inside it can run over
        // by a frame. A row of 0 s gets 0.04 s, the row of 6.09 s about 0.13 s.
        EXPECT_NEAR(GameBoard::time - dispatched, row.handBack, 0.04f + 0.015f * row.handBack);  // a frame per wait
        EXPECT_EQ(links->covers, row.covers);
        ASSERT_TRUE(PlayToIdle());
        engine.RunFor(1.0f);  // shows that go on after their hand-back end
        EXPECT_TRUE(ViewsMatchEngine());
    }
}

TEST_F(SpecialAction, ThePicoRunsAreToldApart) {
    Start(Mode(), 11);
    for (auto [id, act] : {std::pair{SA::SKL02_PICO, 0}, {SA::BST02_PICO, 1}, {SA::BST08_KUPPO, 2}}) {
        // Reset to a value that no run uses, so a number left by the run before cannot pass the
        // check.
        board->picoActNum = -1;
        PlayEvent(Event(id, 49));
        EXPECT_EQ(board->picoActNum, act);
        ASSERT_TRUE(PlayToIdle());
    }
}

TEST_F(SpecialAction, ARestartedShowIsAbandonedWithoutItsHandBack) {
    Start(Mode(), 11);
    auto first = Event(SA::MODE_SPECIAL_INSTANT, 49);
    // nowBlockEvent is set by hand and the show started directly, which leaves the queue empty;
    // the hand-back therefore ends in null and not in a next event.
    board->nowBlockEvent = first;
    board->StartSpecialActionProcess();
    engine.RunFor(0.05f);
    auto second = Event(SA::MODE_SPECIAL_INSTANT, 49);
    board->nowBlockEvent = second;
    board->StartSpecialActionProcess();
    // This show hands back after 0.1 s. The first run would be at 0.12 s here and the second is at
    // 0.07 s, so the second event must still be current. The further 0.05 s takes the second run
    // to 0.12 s, past its own hand-back.
    engine.RunFor(0.07f);
    EXPECT_EQ(board->nowBlockEvent, second);  // the first run would have handed back by now
    engine.RunFor(0.05f);
    EXPECT_EQ(board->nowBlockEvent, nullptr);
}

TEST_F(SpecialAction, AShowWhoseEventWasDroppedDoesNotRestartThePlayer) {
    Start(Mode(), 11);
    board->coreLogic->blockEvents.push_back(Event(SA::SKL05_BOOM, 49));
    board->SetStep_Eventing();
    ASSERT_TRUE(RunUntil([&] { return board->IsRoutineRunning("BoomProcess"); }, 1));
    // The events are dropped while BoomProcess is running, and the step is set back to input by
    // hand.
    board->ClearAllBlockEvents();
    board->SetStep_Inputting();
    const int reports = links->Count("OnInputting");
    // 1.5 s is well past the 0.5 s at which this show would hand back. A late hand-back would move
    // the step or report OnInputting a second time.
    engine.RunFor(1.5f);
    EXPECT_EQ(board->GetGameStep(), STEP::INPUTTING);
    EXPECT_EQ(links->Count("OnInputting"), reports);
}

// ---- entries ----

TEST_F(SpecialAction, EntriesActOnlyOnAnIdleBoard) {
    // The lambdas bind valid arguments, so each entry can be called alike and a false answer can
    // come from the step alone.
    const std::vector<std::pair<const char*, std::function<bool(GameBoard&)>>> entries = {
        {"Hammer", [](GameBoard& b) { return b.Hammer(24); }},
        {"Pico", [](GameBoard& b) { return b.Pico(0); }},
        {"ThreeBoosterEnergies", [](GameBoard& b) { return b.ThreeBoosterEnergies(); }},
        {"FiveBlueBlocks", [](GameBoard& b) { return b.FiveBlueBlocks(); }},
        {"Boom", [](GameBoard& b) { return b.Boom(); }},
        {"Shuffle", [](GameBoard& b) { return b.Shuffle(false); }},
        {"BoomPanda", [](GameBoard& b) { return b.BoomPanda(); }},
        {"Puppiker", [](GameBoard& b) { return b.Puppiker(); }},
        {"Aroom", [](GameBoard& b) { return b.Aroom("BST_004"); }},
        {"Fichy", [](GameBoard& b) { return b.Fichy(false); }},
        {"Hipporun", [](GameBoard& b) { return b.Hipporun(); }},
        {"Drpus", [](GameBoard& b) { return b.Drpus("BST_007"); }},
        {"Croooge", [](GameBoard& b) { return b.Croooge("BST_009"); }},
        {"Fairy", [](GameBoard& b) { return b.Fairy("BST_010"); }},
        {"ProferretReady", [](GameBoard& b) { return b.ProferretReady(false); }},
        {"Proferret", [](GameBoard& b) { return b.Proferret(24); }},
        {"Sushiv", [](GameBoard& b) { return b.Sushiv("BST_012"); }},
    };
    // The boosters that read an option find one here; without it they would be refused for that
    // reason, and the step check would prove nothing.
    links->attrs = {{"BST_004", "0"}, {"BST_007", "2"}, {"BST_009", "1,2,3"}, {"BST_010", "0,5"}, {"BST_012", "1,1,1"}};
    Start(Mode(), 11);
    const std::string before = board->coreLogic->GetSnapshot();
    // The step is written directly, without its SetStep call, so no player or timer starts along
    // with it.
    for (auto step : {STEP::EVENTING, STEP::SKILLING, STEP::WAITING, STEP::DROPING}) {
        board->gameStep = step;
        for (const auto& [name, entry] : entries) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(entry(*board));
            EXPECT_EQ(board->GetGameStep(), step);
        }
    }
    // Compared after all steps and entries: a rejected call may neither queue an event nor change
    // the engine.
    EXPECT_TRUE(board->coreLogic->blockEvents.empty());
    EXPECT_EQ(board->coreLogic->GetSnapshot(), before);

    // The engine's own shuffle comes in the middle of an action.
    board->gameStep = STEP::EVENTING;
    EXPECT_TRUE(board->Shuffle(true));
    // Asserted before front() is called, which is undefined on an empty queue.
    ASSERT_FALSE(board->coreLogic->blockEvents.empty());
    EXPECT_EQ(board->coreLogic->blockEvents.front()->specialAction, SA::SKL06_SHUFFLE_AUTO);

    // The three entries without an engine call arm or start their show and keep the step.
    board->ClearAllBlockEvents();
    board->SetStep_Inputting();
    EXPECT_TRUE(board->Fichy(false));
    EXPECT_EQ(board->GetGameStep(), STEP::INPUTTING);
    EXPECT_TRUE(board->ProferretReady(false));
    EXPECT_EQ(board->GetGameStep(), STEP::INPUTTING);
    EXPECT_TRUE(board->coreLogic->blockEvents.empty());

    // On an idle board every entry that calls the engine logs its action and hands it to the player.
    for (const auto& [name, entry] : entries) {
        SCOPED_TRACE(name);
        const std::string n = name;
        // These three queue no engine event, so the checks on the step and the first event do not
        // apply to them.
        if (n == "ThreeBoosterEnergies" || n == "Fichy" || n == "ProferretReady") continue;
        // Drops the events of the entry before and returns to input, so each entry meets an idle
        // board. Engine changes from earlier entries carry over.
        board->ClearAllBlockEvents();
        board->SetStep_Inputting();
        EXPECT_TRUE(entry(*board));
        EXPECT_EQ(board->GetGameStep(), STEP::EVENTING);
        ASSERT_FALSE(board->coreLogic->blockEvents.empty());
        EXPECT_EQ(board->coreLogic->blockEvents.front()->action, BlockEvent::ACTION::SPECIAL_ACTION);
    }
}

TEST_F(SpecialAction, ARefusedActionIsTheLocalSidesFalseAndTheOpponentsPlayedAction) {
    struct Row {
        const char* name;
        std::function<bool(GameBoard&)> entry;
    };
    // Each row is refused for one of two reasons: a cell outside 0 to 48, or a booster whose
    // option is not found.
    const std::vector<Row> rows = {
        {"hammer off the board", [](GameBoard& b) { return b.Hammer(49); }},
        {"hammer at -1", [](GameBoard& b) { return b.Hammer(-1); }},
        {"proferret off the board", [](GameBoard& b) { return b.Proferret(77); }},
        {"aroom without attribute", [](GameBoard& b) { return b.Aroom("BST_004"); }},
        {"drpus without attribute", [](GameBoard& b) { return b.Drpus("BST_007"); }},
        {"sushiv without attribute", [](GameBoard& b) { return b.Sushiv("BST_012"); }},
    };
    links->webClient = true;  // no table fallback
    Start(Mode(), 11);
    const std::string before = board->coreLogic->GetSnapshot();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // On the local side a refusal answers false and leaves the board open for input.
        hooks->myTurn = true;
        EXPECT_FALSE(row.entry(*board));
        EXPECT_EQ(board->GetGameStep(), STEP::INPUTTING);

        // For the opponent the same refusal counts as a played action: the entry answers true and
        // moves to EVENTING with nothing to show, and the player then returns to input.
        hooks->myTurn = false;
        const int reports = links->Count("OnInputting");
        EXPECT_TRUE(row.entry(*board));
        EXPECT_EQ(board->GetGameStep(), STEP::EVENTING);
        // Two frames are enough for the player to find nothing to play and to report the end of
        // the action once.
        engine.Frame();
        engine.Frame();
        EXPECT_EQ(links->Count("OnInputting"), reports + 1);  // the action is reported done
        EXPECT_EQ(board->GetGameStep(), STEP::INPUTTING);
        // Refused on either side, the action must leave the engine's snapshot as it was.
        EXPECT_EQ(board->coreLogic->GetSnapshot(), before);
    }
    EXPECT_TRUE(Platform::Log::Contains("부스터 옵션이 없다"));
}

// A fault inside the engine during an action is no refusal: it reaches the caller.
TEST_F(SpecialAction, ALogicErrorInsideABoosterPropagates) {
    // Replaces the fixture's hooks in the engine, so the fault arises deep inside an otherwise
    // valid hammer.
    struct FaultyHooks : BrindleCore::GameBoardHooks {
        int GetReservationBlock() override { throw std::logic_error("refill hook broke"); }
    };
    Start(Mode(), 11);
    board->coreLogic->SetHooks(std::make_shared<FaultyHooks>());
    Platform::Log::Clear();
    EXPECT_THROW(board->Hammer(24), std::logic_error);  // the refill after the hammer asks the hook
    // An error that was caught and treated as a refusal would leave this word in the log.
    EXPECT_FALSE(Platform::Log::Contains("refused"));
}

TEST_F(SpecialAction, BoosterAttributeComesFromTheMatchThenTheTablesThenTheTutorial) {
    Start(Mode(), 11);
    links->attrs = {{"BST_012", "2,2,2"}};
    // An option carried by the match is returned as it stands, before any other source is asked.
    EXPECT_EQ(board->GetBoosterAttr("BST_012", true, true), "2,2,2");
    links->attrs.clear();
    // No web client and no tables: the record is missing.
    Platform::Log::Clear();
    EXPECT_EQ(board->GetBoosterAttr("BST_012", true, true), std::nullopt);
    EXPECT_TRUE(Platform::Log::Contains("부스터를 실행하기 위한 데이터가 없음."));
    // With a web client the tables are not consulted, and during the tutorial this booster gets a
    // fixed option instead.
    links->webClient = true;
    links->tutorialing = true;
    EXPECT_EQ(board->GetBoosterAttr("BST_012", true, true), "3,3,2");
    EXPECT_EQ(board->GetBoosterAttr("BST_004", false, true), std::nullopt);
    // Cleared so that messages from the calls above cannot fail the check below, which expects
    // this miss to go unlogged.
    Platform::Log::Clear();
    EXPECT_EQ(board->GetBoosterAttr("BST_007", false, false), std::nullopt);
    EXPECT_FALSE(Platform::Log::Contains("부스터 옵션이 없다"));
}

// ---- skill shows ----

TEST_F(SpecialAction, ThreeEnergiesReturnTheBoardToInputWithTheClockRunningAfterThreeSeconds) {
    Start(Mode(), 11);
    const float start = GameBoard::time;
    ASSERT_TRUE(board->ThreeBoosterEnergies());
    EXPECT_EQ(board->GetGameStep(), STEP::SKILLING);
    EXPECT_EQ(links->covers, std::vector<std::string>{"empty"});
    // The show runs without an event, so its end is seen by the step and not by nowBlockEvent.
    ASSERT_TRUE(RunUntil([&] { return board->GetGameStep() == STEP::INPUTTING; }, 5));
    EXPECT_NEAR(GameBoard::time - start, 3.0f, 0.04f);
    EXPECT_EQ(links->continues, 1);
    EXPECT_EQ(links->uncovers, 1);
    EXPECT_EQ(hooks->PlayedCount("ingame_skill_blueadd3"), 1);
    EXPECT_EQ(hooks->PlayedCount("ingame_popblock"), 1);
    EXPECT_EQ(Showing(EFF::REMOVE_BLUE), 0);  // shown for 1 s, gone by now
    // One copy was taken for each of the three energies, and the check above shows that none of
    // them is left visible.
    EXPECT_EQ(Taken(EFF::REMOVE_BLUE), 3);
    for (auto& view : board->boosterEnergySkillEffectBlocks) EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_EQ(links->Count("OnInputting"), 0);  // no event: the controller reports it itself
}

TEST_F(SpecialAction, TheThreeSpinsStartOneTenthApartAndTurnOnceInThreeTenths) {
    Start(Mode(), 11);
    ASSERT_TRUE(board->ThreeBoosterEnergies());
    engine.RunFor(0.5f);  // the cover and the sound
    auto angle = [&](int k) {
        return board->boosterEnergySkillEffectBlocks[static_cast<std::size_t>(k)]->imgBlock->transform().localEulerAngles().z;
    };
    auto shown = [&](int k) { return board->boosterEnergySkillEffectBlocks[static_cast<std::size_t>(k)]->gameObject().activeSelf(); };
    // 0.05 s into the spins the first has begun, while the second waits for 0.1 s.
    engine.RunFor(0.05f);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    // The spin turns towards negative angles, and the transform gives them back as they are, not
    // wrapped into 0 to 360.
    EXPECT_LT(angle(0), -1);
    // At 0.15 s the second spin has started at 0.1 s, and the third is not due before 0.2 s.
    engine.RunFor(0.1f);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    // The last spin starts at 0.2 s and takes 0.3 s, so at 0.75 s all have come to rest. The views
    // stay visible with their angle at exactly 0.
    engine.RunFor(0.6f);  // all three spins have ended
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(shown(k));
        EXPECT_EQ(angle(k), 0);
    }
}

TEST_F(SpecialAction, ASpinTooLongForTheShowIsShortened) {
    Start(Mode(), 11);
    Platform::Log::Clear();
    BrindleCore::BoardBlockData record;
    record.SetData(BLOCK_COLOR::BLUE, SPECIAL_TYPE::NORMAL, 0);
    auto view = board->boosterEnergySkillEffectBlocks[0];
    const float start = GameBoard::time;
    // With 0.5 s for both times the routine falls back to a short form: the view appears within a
    // frame and the whole spin is over after about 0.2 s.
    auto handle = board->StartRoutine(board->On360Spin(view, record, nullptr, 0.5f, 0.5f));
    engine.Frame();
    EXPECT_TRUE(view->gameObject().activeSelf());  // no delay
    ASSERT_TRUE(RunUntil([&] { return !handle.running(); }, 2));
    EXPECT_NEAR(GameBoard::time - start, 0.2f, 0.04f);
    EXPECT_TRUE(Platform::Log::Contains("시간이 0.9f를 넘이면"));
}

TEST_F(SpecialAction, ShufflesKeepTheViewsOnTheEngineAndTreasureBoxesInPlace) {
    Start(Mode(), 11);
    // A treasure box at cell 17, in the engine and in its view.
    Cell(17).blockType = SPECIAL_TYPE::TREASUREBOX;
    // The view itself is remembered, so that the check after each shuffle shows the same object
    // still at cell 17, not merely another box.
    Block* box = board->GetGameBlock(17);
    box->SetBlockData(Cell(17));
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "automatic" : "manual");
        links->covers.clear();
        links->uncovers = 0;
        // The automatic shuffle belongs to the middle of an action, so the step is set to EVENTING
        // before the call.
        if (automatic) board->SetStep_Eventing();
        ASSERT_TRUE(board->Shuffle(automatic));
        if (automatic) {
            ASSERT_TRUE(RunUntil([&] { return board->IsRoutineRunning("ShuffleProcess"); }, 1));
            int moving = 0;  // the blocks fly from the dispatch frame on
            for (int i = 0; i < GameBoard::CELL_NUM; ++i)
                if (board->GetGameBlock(i)->IsRoutineRunning("TornadoMovingProcess")) ++moving;
            // The box stays where it is, so fewer than 49 blocks need to fly; the bound of 40
            // leaves room for others that do not move.
            EXPECT_GT(moving, 40);
        }
        ASSERT_TRUE(PlayToIdle());
        EXPECT_TRUE(ViewsMatchEngine());
        EXPECT_EQ(board->GetGameBlock(17), box);
        // The manual shuffle covers the whole board and uncovers it once; the automatic one
        // touches the cover not at all.
        EXPECT_EQ(links->covers, automatic ? std::vector<std::string>{} : std::vector<std::string>{"null"});
        EXPECT_EQ(links->uncovers, automatic ? 0 : 1);
    }
}

TEST_F(SpecialAction, AShuffleEventMissingARecordLeavesNoCellWithoutAView) {
    Start(Mode(), 11);
    auto e = Event(SA::SKL06_SHUFFLE_AUTO, 49);
    // No record leads to cell 5 any more, so nothing in the event says which view belongs there.
    e->blockEventDatas.erase(e->blockEventDatas.begin() + 5);
    // After the erase, index 7 holds the record of cell 8. Its target 63 lies beyond the last
    // cell, 48, so cell 8 is left without a valid target as well.
    e->blockEventDatas[7]->movingEndIndex = 63;
    Block* fifth = board->GetGameBlock(5);
    PlayEvent(e);
    for (int i = 0; i < GameBoard::CELL_NUM; ++i) EXPECT_NE(board->GetGameBlock(i), nullptr) << i;
    // A cell that no record fills keeps the view it had.
    EXPECT_EQ(board->GetGameBlock(5), fifth);
}

TEST_F(SpecialAction, AShowThatStartsStopsTheIdleHint) {
    Start(Mode(), 11);
    board->StartGuideTimer();
    // Just over the three seconds after which the idle hint has greyed part of the board.
    engine.RunFor(3.1f);
    auto greys = [&] {
        int n = 0;
        for (int i = 0; i < GameBoard::CELL_NUM; ++i)
            n += board->GetGameBlock(i)->imgBlock->color == Platform::Color(0.5f, 0.5f, 0.5f, 1) ? 1 : 0;
        return n;
    };
    // The hint must really be showing here, or the later count of zero would prove nothing.
    ASSERT_GT(greys(), 0);
    ASSERT_TRUE(board->Hammer(24));
    ASSERT_TRUE(RunUntil([&] { return links->pauses > 0; }, 1));  // dispatched
    // Stopping the timer routine is not enough: the blocks it greyed must get their own colour
    // back when the show is dispatched.
    EXPECT_EQ(greys(), 0);
    EXPECT_FALSE(board->IsRoutineRunning("GuideTimerProcess"));
}

TEST_F(SpecialAction, HammerAndBoomShowsAtTheirCells) {
    Start(Mode(), 11);
    const float handBack = PlayEvent(Event(SA::SKL01_HAMMER, 1));
    EXPECT_NEAR(handBack, 0.55f, 0.04f);
    EXPECT_EQ(hooks->PlayedCount("ingame_skill_hammer"), 1);
    EXPECT_EQ(Taken(EFF::HAMMER), 1);
    EXPECT_EQ(Taken(EFF::HAMMER_EXPLOSION), 1);
    EXPECT_EQ(links->nextTutorials, 1);
    EXPECT_TRUE(links->covers.empty());
    ASSERT_TRUE(PlayToIdle());

    // Moves all the blocks off their resting depth first, so that finding them at 0 afterwards
    // shows the boom put them back.
    board->SetBlockZ(-1, true);
    PlayEvent(Event(SA::SKL05_BOOM, 49));
    EXPECT_EQ(hooks->PlayedCount("ingame_skill_dynamite"), 1);  // once, at the end of its frame
    // The event is handed back after 0.5 s, but the uncovering and the return of the blocks may
    // come later in the show.
    engine.RunFor(0.8f);
    EXPECT_EQ(links->uncovers, 1);
    for (int i = 0; i < GameBoard::CELL_NUM; ++i) EXPECT_EQ(board->GetGameBlock(i)->z(), 0) << i;
}

TEST(BoosterCharacterTest, ShowTurnsTheBodyAndHidesTheEffects) {
    Testing::TestEngine engine;
    // The test has no board fixture, so it sets up the manager itself before it builds the
    // character.
    engine.CreateObject("FieldObjectManager")->AddComponent<FieldObjectManager>();
    auto* character = engine.Build("Character", BuildBoosterCharacter)->GetComponent<BoosterCharacter>();
    character->Init();
    // Reversed first, then not: the second round shows that Show sets the scale back to 1 and does
    // not merely leave it alone.
    for (bool reverse : {true, false}) {
        // The effects are switched on beforehand, so that finding them off is the work of Show and
        // not their state after the build.
        for (auto* e : {character->effPicoRush.get(), character->effKuppoRush.get(), character->effHipporunShield.get(),
                        character->effPicoLight.get(), character->effKuppoLight.get()})
            e->SetActive(true);
        character->Show(reverse);
        EXPECT_TRUE(character->gameObject().activeSelf());
        EXPECT_EQ(character->aniBody->scaleX(), reverse ? -1.0f : 1.0f);
        for (auto* e : {character->effPicoRush.get(), character->effKuppoRush.get(), character->effHipporunShield.get(),
                        character->effPicoLight.get(), character->effKuppoLight.get()})
            EXPECT_FALSE(e->activeSelf());
    }
    // Without a resource manager the skeleton stays; the golden one needs none.
    const auto before = character->skelAni->skeletonDataAsset;
    // The skeleton asset cannot be loaded here, and the call must then keep the one in use.
    character->LoadBoosterCharacter("BST_002");
    EXPECT_EQ(character->skelAni->skeletonDataAsset, before);
    // The golden skeleton is already held by the character in skelGoldPicoResource, so this change
    // succeeds where the one above could not.
    character->LoadBoosterCharacter(BoosterCharacter::GOLD_PICO_ID);
    EXPECT_EQ(character->skelAni->skeletonDataAsset, character->skelGoldPicoResource);
}

}  // namespace
}  // namespace Brindle::BoardTests
