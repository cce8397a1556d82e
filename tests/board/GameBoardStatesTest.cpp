/*
 * Plays hand-made state-change events through the board and checks timing, combo texts, counters
 * and device effects. Entries are copied from the engine's cells, wrapped in an event and pushed
 * onto the engine's queue, and the board is switched to its eventing step. The frames that follow
 * take up the event, play it and release it by clearing the current event, after which the board
 * reports idle through the links. Cells must be edited before their entries are built, and combos
 * or devices added to the event before the first frame.
 */
#include "GameBoardTestFixture.h"

namespace Brindle::BoardTests {
namespace {

using BrindleCore::BlockEvent;
using BrindleCore::BlockEventData;
using BrindleCore::GimmickDevice;

class GameBoardStates : public GameBoardScene {
protected:
    void SetUp() override {
        GameBoardScene::SetUp();
        Start(Mode(), 13);
    }

    // Copies the cell as it is now, so a later change to the cell does not reach the entry. With
    // nothing else set, the entry asks for no change at all.
    std::shared_ptr<BlockEventData> Entry(int cell) {
        auto e = std::make_shared<BlockEventData>();
        e->CopyData(Cell(cell));
        e->SetPosition(cell);
        return e;
    }
    // The refill comes from the row just above the 49 cells, in the same column: cell 10 is in
    // column 3 and gets 49 + 3 = 52. The fixed purple lets a test recognise the new colour on the
    // view.
    std::shared_ptr<BlockEventData> Removal(int cell, float delay = 0) {
        auto e = Entry(cell);
        e->isRemoved = true;
        e->blockColorWhenRemoved = e->blockColor;
        e->newBlockBoardReadyIndex = 49 + cell % 7;
        e->newBlockColor = BLOCK_COLOR::PURPLE;
        e->removeDelaySec = delay;
        return e;
    }
    // Plays one state-change event from an idle board; the frames until it released the next.
    std::shared_ptr<BlockEvent> Play(std::vector<std::shared_ptr<BlockEventData>> entries, float animationSec = 0) {
        auto event = std::make_shared<BlockEvent>();
        event->action = BlockEvent::ACTION::CHANGE_BLOCK_STATE;
        event->blockEventDatas = std::move(entries);
        event->totalAnimationDelaySec = animationSec;
        board->coreLogic->blockEvents.push_back(event);
        // No frame runs here, so the caller can still fill in the returned event, which is the
        // same object as the queued one. Several calls in a row queue their events in order as one
        // action.
        board->SetStep_Eventing();
        return event;
    }
    // The board time from now until the event being played is released.
    float TimeToRelease() {
        // The board takes up the event in this frame. Without it the current event would still be
        // null and the wait would end at once. A wait that runs into its limit returns a time
        // above 10 s, which fails the caller's comparison.
        engine.Frame();
        const float start = GameBoard::time;
        RunUntil([&] { return !board->nowBlockEvent; });
        return GameBoard::time - start;
    }
};

TEST_F(GameBoardStates, ReleaseTimeFollowsTheAnimationTimeAndSpecialChanges) {
    struct Case {
        const char* name;
        bool withEntry, turnsSpecial;
        float animationSec, release;
    };
    // An event without entries is released at once, even with 2 s of animation time. A removal
    // adds 0.38 s to the 0.5 s, giving 0.88; a block turned special adds another 0.35 s, giving
    // 1.23.
    for (const Case& c : {Case{"no entries", false, false, 2, 0}, Case{"a removal", true, false, 0.5f, 0.88f},
                          Case{"a block turned special", true, true, 0.5f, 1.23f}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<BlockEventData>> entries;
        if (c.withEntry) {
            auto e = c.turnsSpecial ? Entry(24) : Removal(24);
            if (c.turnsSpecial) {
                e->changeSpecial = SPECIAL_TYPE::BOMB;
                e->changeColor = BLOCK_COLOR::YELLOW;
            }
            entries.push_back(e);
        }
        auto event = Play(entries, c.animationSec);
        event->result_combo = 2;
        event->result_combo_pos = {{1, 1}, {2, 2}};
        EXPECT_NEAR(TimeToRelease(), c.release, 1.5f / 60);
        EXPECT_EQ(board->comboNum, c.withEntry ? 2 : 0);  // an empty event shows nothing
        if (c.turnsSpecial) {
            EXPECT_EQ(board->GetGameBlock(24)->linkedBoardBlockData->blockType, SPECIAL_TYPE::BOMB);
            EXPECT_EQ(board->GetGameBlock(24)->linkedBoardBlockData->blockColor, BLOCK_COLOR::YELLOW);
        }
        // Lets the rest of the action finish and redraws, so the next case starts from an idle
        // board whose views match the engine.
        ASSERT_TRUE(PlayToIdle());
        board->RefreshBlocks();
    }
}

TEST_F(GameBoardStates, CombosAreNumberedAcrossTheActionAndKeptOnTheBoard) {
    // With this language the texts come from the Japanese-only pool, and the ordinary combo pool
    // must stay empty.
    hooks->language = "ja";
    auto first = Play({Removal(3)});
    first->result_combo = 2;
    first->result_combo_pos = {{6, 3}, {1.5f, 0.5f}};
    auto second = Play({Removal(4)});
    second->result_combo = 1;  // a single combo shows no text
    second->result_combo_pos = {{2, 2}};
    // Its single position is numbered 3, straight after the first event's 1 and 2, so the event in
    // between takes no number.
    auto third = Play({Removal(5)});
    third->result_combo = 3;
    third->result_combo_pos = {{0, 6}};
    ASSERT_TRUE(PlayToIdle());

    const auto& texts = effects()->pools[GameEffectManager::COMBO_TEXT_JA_ONLY].resources;
    ASSERT_EQ(texts.size(), 3u);
    std::vector<std::string> shown;
    for (auto& t : texts) shown.push_back(t->gameObject().GetComponent<LabelStringMessenger>()->txtTargets[0]->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"1 Combo", "2 Combo", "3 Combo"}));
    // The outermost columns use a fixed x, 1.38 for column 6 and -1.38 for column 0, while x 1.5
    // lands on column 1's own position. The height follows the row alone: row 3 is compared
    // through cell 21, the first of that row.
    EXPECT_FLOAT_EQ(texts[0]->x(), 1.38f);
    EXPECT_FLOAT_EQ(texts[0]->y(), board->GetIndexToPosY(21));
    EXPECT_FLOAT_EQ(texts[1]->x(), board->GetIndexToPosX(1));
    EXPECT_FLOAT_EQ(texts[2]->x(), -1.38f);
    EXPECT_TRUE(effects()->pools[GameEffectManager::COMBO_TEXT].resources.empty());
    // Voice, link and tutorial are told once per event that shows texts, so three texts from two
    // events give 2.
    EXPECT_EQ(hooks->PlayedCount("voc_combo"), 2);
    EXPECT_EQ(links->combos, 2);
    EXPECT_EQ(std::count(hooks->tutorialConditions.begin(), hooks->tutorialConditions.end(), TUT_CONDITION_COMBO), 2);
    EXPECT_EQ(board->comboNum, 0);  // idle again
}

TEST_F(GameBoardStates, EntriesPlayTheirKindAndAreAllCounted) {
    // Shifts the refill by one more row of seven, which is the last term in the sum checked below.
    board->newBlockIndexForResolutionScale = 7;
    board->purpleMultDieFlag = true;
    // Both cells are set up before the entries are made, because the entries copy them.
    Cell(30).SetData(BLOCK_COLOR::RED, SPECIAL_TYPE::BOMB, 0);
    Cell(31).SetData(BLOCK_COLOR::GREEN, SPECIAL_TYPE::NORMAL, 2);
    board->RefreshBlocks();

    auto plain = Removal(10, 0.2f);
    auto bomb = Removal(30);
    auto shield = Entry(31);
    // One of the two shield layers breaks, and the entry carries the one that remains.
    shield->shieldBreak = 1;
    shield->shieldCount = 1;
    shield->removeDelaySec = 0.1f;
    auto turned = Entry(40);
    turned->changeSpecial = SPECIAL_TYPE::VERTICAL;
    turned->changeColor = BLOCK_COLOR::BLUE;
    auto untouched = Entry(41);
    Play({plain, bomb, shield, turned, untouched}, 0.3f);
    engine.Frame();

    // The 0.2 s delay does not hold this back: the view counts as dying from the first frame.
    Block* plainView = board->GetGameBlock(10);
    EXPECT_TRUE(plainView->IsDying());
    EXPECT_TRUE(plainView->purpleMultDieFlag);  // the swap's purple multiplier reaches the removal
    EXPECT_FALSE(board->purpleMultDieFlag);
    EXPECT_EQ(plainView->newBoardIndex, 49 + 3 + 7);
    EXPECT_EQ(plainView->newColor, BLOCK_COLOR::PURPLE);
    // The bomb's view dies through its effect, after its activation.
    Block* bombView = board->GetGameBlock(30);
    EXPECT_FALSE(bombView->IsDying());
    // Just past the 0.25 s activation, and also past the shield's 0.1 s delay, so both results can
    // be read together.
    engine.RunFor(0.26f);
    EXPECT_TRUE(bombView->IsDying());
    EXPECT_EQ(effects()->pools[GameEffectManager::BOMB_RED].resources.size(), 1u);
    EXPECT_EQ(board->GetGameBlock(31)->linkedBoardBlockData->shieldCount, 1);
    EXPECT_EQ(board->GetGameBlock(40)->linkedBoardBlockData->blockType, SPECIAL_TYPE::VERTICAL);
    EXPECT_FALSE(board->GetGameBlock(41)->IsDying());

    ASSERT_TRUE(RunUntil([&] { return !board->nowBlockEvent; }));
    // All five entries count, including the shield, the turned block and the one with no change.
    // The removal is still reported once, per event and not per block.
    EXPECT_EQ(board->removedBlocksNumOnThisInput, 5);
    EXPECT_EQ(board->removedBlockDatasForScoring.size(), 5u);
    EXPECT_EQ(links->removeReports, 1);
    ASSERT_TRUE(PlayToIdle());
    // The total is handed over when the complement starts and is back at zero once the board is
    // idle.
    EXPECT_EQ(links->complements.back(), 5);
    EXPECT_EQ(board->removedBlocksNumOnThisInput, 0);
}

TEST_F(GameBoardStates, DevicesThatGoOffShowTheirEffects) {
    // A bonus spot at 12 and a mine at 20, drawn as the engine holds them.
    auto& spot = *board->coreLogic->gimmickDevices[12];
    spot.deviceType = GimmickDevice::DeviceType::BONUS_SPOT;
    spot.point = 6;
    auto& mine = *board->coreLogic->gimmickDevices[20];
    mine.deviceType = GimmickDevice::DeviceType::MINE;
    // The redraw creates the objects for the two devices; the assertions after it guard the
    // dereferences further down.
    board->RefreshBlocks();
    ASSERT_TRUE(board->gimmickObjs[12]);
    ASSERT_TRUE(board->gimmickObjs[20]);

    auto event = Play({Removal(12)});
    // These are copies, so the delay given to the mine stays out of the engine's own device.
    GimmickDevice firedSpot = spot, firedMine = mine;
    firedMine.delaySec = 0.2f;
    event->activatedGimmicks = {firedSpot, firedMine};
    engine.Frame();
    // The two devices go differently: the spot's object is switched off but kept, while the mine's
    // object is gone after its delay.
    EXPECT_FALSE(board->gimmickObjs[12]->gameObject().activeSelf());
    EXPECT_TRUE(board->gimmickObjs[12]);  // kept for the next redraw
    const auto& label = effects()->pools[GameEffectManager::BONUS_SPOT_TEXT].resources;
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0]->gameObject().GetComponent<LabelStringMessenger>()->txtTargets[0]->text, "+6");
    EXPECT_EQ(effects()->pools[GameEffectManager::BONUS_SPOT_RELICS].resources.size(), 1u);
    engine.Frame();
    EXPECT_EQ(hooks->PlayedCount("ingame_mode_spot"), 1);
    EXPECT_TRUE(board->gimmickObjs[20]);
    // Passes the mine's 0.2 s delay with some frames to spare.
    engine.RunFor(0.25f);
    EXPECT_FALSE(board->gimmickObjs[20]);
    EXPECT_EQ(effects()->pools[GameEffectManager::MINE_BOOM].resources.size(), 1u);
    EXPECT_EQ(hooks->PlayedCount("ingame_mode_mine"), 1);
}

}  // namespace
}  // namespace Brindle::BoardTests
