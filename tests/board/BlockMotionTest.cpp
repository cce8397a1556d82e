/*
 * Starts a movement or removal on a Block, lets the test engine's clock run, and compares times,
 * positions, scales, effects and sounds with expected figures. The BoardScene fixture supplies the
 * board, the engine, the effect pools and the hooks, which record sounds, score arrivals and
 * booster energy. Block keeps the local colour and a movement end time in static members, so
 * tables that vary the colour set it before making each block. A block's data and flags must be in
 * place before Die or a motion starts, because several results are read before the engine runs
 * again.
 */
#include "BoardTestFixture.h"
#include "board/BoardGeometry.h"

namespace Brindle::BoardTests {
namespace {

using Platform::Vector2;

class BlockMotion : public BoardScene {
protected:
    // Gives one entry per copy taken, in the order of the table and not in the order of play.
    // Expected lists must follow that order, as with REMOVE_PURPLE before PURPLE_MULT_DIE. An
    // effect missing from the table, such as REMOVE_GREEN, does not appear in the result.
    std::vector<std::string> EffectsShown() const {
        static const std::vector<std::pair<EFF, const char*>> names = {
            {EFF::REMOVE_RED, "REMOVE_RED"},       {EFF::REMOVE_BLUE, "REMOVE_BLUE"},
            {EFF::REMOVE_YELLOW, "REMOVE_YELLOW"}, {EFF::REMOVE_PURPLE, "REMOVE_PURPLE"},
            {EFF::REMOVE_SILVER, "REMOVE_SILVER"}, {EFF::PURPLE_MULT_DIE, "PURPLE_MULT_DIE"},
            {EFF::BONUS_POINT, "BONUS_POINT"},     {EFF::TREASUREBOX_OPEN, "TREASUREBOX_OPEN"},
            {EFF::BLOCK_MIX_DIE, "BLOCK_MIX_DIE"}, {EFF::FICHY_EXPLOSION, "FICHY_EXPLOSION"}};
        std::vector<std::string> shown;
        for (auto [name, text] : names)
            for (int i = 0; i < Taken(name); ++i) shown.push_back(text);
        return shown;
    }
};

TEST_F(BlockMotion, StraightMoveTakesPointThirtySixSecondsPerUnitUpToPointThree) {
    // At 0.36 s per unit these give 0.108, 0.216, just under 0.3, and 0.864 s, which is cut to
    // 0.3. The third distance sits right at the point where the cap begins.
    for (float distance : {0.3f, 0.6f, 0.8333f, 2.4f}) {
        SCOPED_TRACE(distance);
        Block* b = MakeBlock(Cell(24, BLOCK_COLOR::GREEN));
        const Vector2 target{b->x() + distance, b->y()};
        // Set beforehand so that the check after SetMovingTargetPos can show the flag being
        // cleared.
        b->DisableInteractionTemporarily();
        b->SetMovingTargetPos(target.x, target.y, 0);
        const float expected = std::min(0.36f * distance, 0.3f);
        EXPECT_NEAR(b->movingTotalSec, expected, 1e-4f);
        EXPECT_FLOAT_EQ(Block::globalMovingEndTime, GameBoard::time + expected);
        EXPECT_FALSE(b->isDisableInteractionMoving);  // a new move clears it
        const float took = RunUntil([&] { return !b->IsMoving(); });
        // A move ends on a frame, so the measured time may be off by one frame at 60 per second.
        EXPECT_NEAR(took, expected, 1.0f / 60 + 1e-4f);
        EXPECT_FLOAT_EQ(b->x(), target.x);
    }
}

TEST_F(BlockMotion, LandingBounceGrowsWithTheFallAndIsCapped) {
    struct Case {
        const char* name;
        int fromRowsAbove;
        int cell;
        bool disable;
        float bounceSec;  // 0: no bounce
    };
    // The bounce lasts about 0.10667 s per row fallen: two rows give 0.21333, and three would give
    // 0.32 but stop at the 0.3 cap. With seven cells to a row, cell 49 is the first one above the
    // 49 cells of the board.
    for (const Case& c : {Case{"one cell", 1, 10, false, 0.10667f}, Case{"two cells", 2, 10, false, 0.21333f},
                          Case{"three cells", 3, 10, false, 0.3f}, Case{"five cells", 5, 3, false, 0.3f},
                          Case{"above the board", 1, 49, false, 0}, Case{"interaction off", 1, 10, true, 0}}) {
        SCOPED_TRACE(c.name);
        Block* b = MakeBlock(Cell(c.cell, BLOCK_COLOR::GREEN));
        // Lifts the block off its seat by 0.6 units per row, so that SetMovingMySeatPos has a fall
        // to perform.
        b->y(b->seatPos.y + 0.6f * static_cast<float>(c.fromRowsAbove));
        b->SetMovingMySeatPos(0);
        // Comes after the move has begun, since the straight-move test shows that starting a move
        // clears this flag.
        if (c.disable) b->DisableInteractionTemporarily();
        RunUntil([&] { return !b->IsMoving(); });
        EXPECT_FLOAT_EQ(b->y(), b->seatPos.y);
        if (c.bounceSec == 0) {
            EXPECT_EQ(b->aniMovingType, Block::MOVE_TYPE::IDLE);
            continue;
        }
        ASSERT_EQ(b->aniMovingType, Block::MOVE_TYPE::BOUNCE);
        EXPECT_NEAR(b->aniMovingTotalSec, c.bounceSec, 1e-3f);
        const float took = RunUntil([&] { return b->aniMovingType == Block::MOVE_TYPE::IDLE; });
        EXPECT_NEAR(took, c.bounceSec, 1.0f / 60 + 1e-4f);
        EXPECT_FLOAT_EQ(b->aniBody->y(), 0);
    }
}

TEST_F(BlockMotion, SwingAndSwapDepthReturnToRest) {
    struct Case {
        float dx, dy, sec;
    };
    // The 4.5 swings take 0.3 s and the longer ones 0.5 s. The sign of the distance affects the
    // direction but not the time, as -11 shows.
    for (const Case& c : {Case{4.5f, 0, 0.3f}, Case{0, 4.5f, 0.3f}, Case{16, 0, 0.5f}, Case{0, -11, 0.5f}}) {
        // Folds both distances into one number that differs for each case: 450, 4.5, 1600 and -11.
        SCOPED_TRACE(c.dx * 100 + c.dy);
        Block* b = MakeBlock(Cell(24, BLOCK_COLOR::GREEN));
        const Vector2 start{b->x(), b->y()};
        b->SetSwingMoving(c.dx, c.dy, 0);
        EXPECT_FLOAT_EQ(b->movingTotalSec, c.sec);
        // A quarter of the way in, the block is still displaced and squashed along its axis of
        // travel, so direction and scale can both be read.
        engine.RunFor(c.sec / 4);
        if (c.dx == 0) {
            EXPECT_LT(b->scaleY(), 1);  // a vertical swing squashes vertically
            EXPECT_FLOAT_EQ(b->scaleX(), 1);
            EXPECT_EQ(c.dy > 0, b->y() > start.y);
        } else {
            EXPECT_LT(b->scaleX(), 1);
            EXPECT_EQ(c.dx > 0, b->x() > start.x);
        }
        RunUntil([&] { return !b->IsMoving(); });
        EXPECT_EQ(Vector2(b->x(), b->y()), start);
        EXPECT_FLOAT_EQ(b->scale(), 1);
    }

    Block* b = MakeBlock(Cell(24, BLOCK_COLOR::GREEN));
    b->SetMovingTargetPos(b->x() + 0.6f, b->y(), 0);
    // Called once the move is under way. That move lasts 0.6 * 0.36 = 0.216 s, so the look at 0.1
    // s falls near its middle, where the block is enlarged.
    b->EnableSwapDepthMoving(1);
    engine.RunFor(0.1f);
    EXPECT_FLOAT_EQ(b->aniBody->z(), -0.1f);
    EXPECT_GT(b->scale(), 1.1f);
    RunUntil([&] { return !b->IsMoving(); });
    EXPECT_FLOAT_EQ(b->scale(), 1);
    EXPECT_FLOAT_EQ(b->aniBody->z(), -0.1f);  // the body keeps its depth after the move
}

TEST_F(BlockMotion, RemovalEffectFollowsTheDrawnColour) {
    struct Case {
        const char* name;
        // With RED as the local colour, red and blue trade places on screen: a RED block shows
        // REMOVE_BLUE and a BLUE one REMOVE_RED. Other colours are unaffected, as the yellow row
        // shows.
        BLOCK_COLOR local;
        BLOCK_COLOR color;
        SPECIAL_TYPE type;
        bool purpleFlag;
        bool fichy;
        std::vector<std::string> effects;
        const char* sound;
    };
    const std::vector<Case> cases = {
        {"red, local blue", BLOCK_COLOR::BLUE, BLOCK_COLOR::RED, SPECIAL_TYPE::NORMAL, false, false, {"REMOVE_RED"}, "ingame_popblock"},
        {"red, local red", BLOCK_COLOR::RED, BLOCK_COLOR::RED, SPECIAL_TYPE::NORMAL, false, false, {"REMOVE_BLUE"}, "ingame_popblock"},
        {"blue, local red", BLOCK_COLOR::RED, BLOCK_COLOR::BLUE, SPECIAL_TYPE::NORMAL, false, false, {"REMOVE_RED"}, "ingame_popblock"},
        {"yellow, local red", BLOCK_COLOR::RED, BLOCK_COLOR::YELLOW, SPECIAL_TYPE::NORMAL, false, false, {"REMOVE_YELLOW"}, "ingame_popblock"},
        {"purple multiplier", BLOCK_COLOR::BLUE, BLOCK_COLOR::PURPLE, SPECIAL_TYPE::NORMAL, true, false,
         {"REMOVE_PURPLE", "PURPLE_MULT_DIE"}, "ingame_popblock"},
        {"silver", BLOCK_COLOR::BLUE, BLOCK_COLOR::SILVER, SPECIAL_TYPE::NORMAL, false, false, {"REMOVE_SILVER"}, "ingame_popblock"},
        {"bonus point", BLOCK_COLOR::BLUE, BLOCK_COLOR::RED, SPECIAL_TYPE::BONUSPOINT, false, false, {"BONUS_POINT"}, "ingame_mode_point"},
        {"treasure box", BLOCK_COLOR::BLUE, BLOCK_COLOR::RED, SPECIAL_TYPE::TREASUREBOX, false, false, {"TREASUREBOX_OPEN"},
         "ingame_mode_treasure"},
        {"mixed block", BLOCK_COLOR::BLUE, BLOCK_COLOR::GREEN, SPECIAL_TYPE::MIXBLOCK, false, false, {"BLOCK_MIX_DIE"}, "ingame_popblock"},
        {"fichy", BLOCK_COLOR::BLUE, BLOCK_COLOR::RED, SPECIAL_TYPE::NORMAL, false, true, {"FICHY_EXPLOSION"}, "ingame_bst_006_eff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block::mainBlockColor = c.local;
        // Effects from the previous case must go before this one is counted. Clearing the ready
        // lists as well stops returned copies from adding to the total.
        effects->RemoveAllEffects();
        for (auto& pool : effects->pools) pool.resources_ready.clear();  // count only this case's copies
        hooks->played.clear();
        Block* b = MakeBlock(Cell(17, c.color, c.type, 0, 2));
        b->purpleMultDieFlag = c.purpleFlag;
        // The arguments are, in order, the cell to merge into or -1 for none, the delay in
        // seconds, the booster lock, the fichy flag, the impact direction, and the line count used
        // by the thunderbolt.
        b->Die(-1, 0, false, c.fichy, std::nullopt, 0);
        EXPECT_TRUE(b->IsDying());
        EXPECT_EQ(EffectsShown(), c.effects);
        // Die uses the flag up, so a later removal of the same block does not repeat the
        // multiplier effect.
        EXPECT_FALSE(b->purpleMultDieFlag);
        EXPECT_EQ(hooks->PlayedCount(c.sound), 1);
        // The points label is hidden and the lid triggered within Die itself, before any time
        // passes.
        if (c.type == SPECIAL_TYPE::TREASUREBOX) {
            EXPECT_FALSE(b->arrTextTreasureboxPoint[0]->gameObject().activeSelf());
            EXPECT_EQ(b->aniTreasureBox->triggerLog, (std::vector<std::string>{"open"}));
        }
        // A treasure box first plays its opening, so its body takes longer to disappear. By then
        // the pop sound has been heard once in each case but fichy, including those that began
        // with a sound of their own.
        engine.RunFor(c.type == SPECIAL_TYPE::TREASUREBOX ? 1.3f : 0.5f);
        EXPECT_EQ(hooks->PlayedCount("ingame_popblock"), c.fichy ? 0 : 1);
        EXPECT_FALSE(b->aniBody->gameObject().activeSelf());
        EXPECT_TRUE(b->gameObject().activeSelf());
        engine.RunFor(0.2f);
        EXPECT_FALSE(b->gameObject().activeSelf());  // parked 0.5 s after the body went
    }
}

TEST_F(BlockMotion, DieWaitsItsDelayAndTheBoltItsLines) {
    Block* b = MakeBlock(Cell(17, BLOCK_COLOR::YELLOW));
    b->Die(-1, 0.3f, false, false, std::array<int, 2>{4, -4}, 0);
    EXPECT_FLOAT_EQ(Block::globalMovingEndTime, GameBoard::time + 0.3f);  // replaced, not raised
    // The impact shove does not wait for the removal: it starts 0.05 s from now, while the removal
    // itself is due after 0.3 s.
    EXPECT_EQ(b->aniMovingType, Block::MOVE_TYPE::IMPACT);
    EXPECT_FLOAT_EQ(b->aniMovingTotalSec, board->gameDataScriptable.BombMovingTime);
    EXPECT_FLOAT_EQ(b->aniMovingStartTime, GameBoard::time + 0.05f);
    // Stops at 0.25 s, short of the delay; the next 0.1 s carries the clock past 0.3 s.
    engine.RunFor(0.25f);
    EXPECT_EQ(Taken(EFF::REMOVE_YELLOW), 0);
    engine.RunFor(0.1f);
    EXPECT_EQ(Taken(EFF::REMOVE_YELLOW), 1);

    // Two ways to ask for no shove: no direction at all, or NO_IMPACT in the first place, which
    // wins even though the second value is 3.
    for (auto impact : {std::optional<std::array<int, 2>>{}, std::optional<std::array<int, 2>>{{Block::NO_IMPACT, 3}}}) {
        Block* quiet = MakeBlock(Cell(18, BLOCK_COLOR::PURPLE));
        quiet->Die(-1, 0.3f, false, false, impact, 0);
        EXPECT_EQ(quiet->aniMovingType, Block::MOVE_TYPE::IDLE);
    }

    Block* bolt = MakeBlock(Cell(20, BLOCK_COLOR::GREEN, SPECIAL_TYPE::THUNDERBOLT));
    // Only the growth of this count matters, so earlier green effects would not disturb the check.
    const int greenBefore = Taken(EFF::REMOVE_GREEN);
    // With a delay of 0 and three lines, the effect is due between 1.0 s and 1.15 s. The wait
    // therefore comes from the line count.
    bolt->Die(-1, 0, false, false, std::nullopt, 3);
    engine.RunFor(1.0f);
    EXPECT_EQ(Taken(EFF::REMOVE_GREEN), greenBefore);
    engine.RunFor(0.15f);
    EXPECT_EQ(Taken(EFF::REMOVE_GREEN), greenBefore + 1);
}

TEST_F(BlockMotion, MergingBlockFliesIntoTheNewSpecialAndVanishes) {
    Block* b = MakeBlock(Cell(0, BLOCK_COLOR::RED));
    // A target cell in place of -1 turns the removal into a flight towards cell 3. The merge sound
    // is queued at once instead of being played.
    b->Die(3, 0, false, false, std::nullopt, 0);
    EXPECT_EQ(hooks->QueuedCount("ingame_makespblock"), 1);
    EXPECT_FLOAT_EQ(b->z(), 0.1f);
    // Adds up to 0.298 s, late enough for the block to have passed cell 1 and begun to fade, but
    // before it vanishes. It is gone by 0.398 s.
    engine.RunFor(0.018f + 0.2f + 0.08f);
    EXPECT_GT(b->x(), BoardGeometry::CellCentre(1).x);  // on its way to cell 3
    EXPECT_LT(b->imgBlock->color.a, 1);
    engine.RunFor(0.1f);
    EXPECT_FALSE(b->gameObject().activeSelf());
    // A merged block leaves without the removal effect or the pop sound.
    EXPECT_EQ(Taken(EFF::REMOVE_RED), 0);
    EXPECT_EQ(hooks->PlayedCount("ingame_popblock"), 0);
}

TEST_F(BlockMotion, DyingSpecialTurnsIntoTheQueuedSpecial) {
    Block* b = MakeBlock(Cell(9, BLOCK_COLOR::GREEN, SPECIAL_TYPE::HORIZONTAL, 0, 0));
    // Colour and type must be queued before Die. The view then stays active and shows the bomb
    // instead of being parked.
    b->nextSpecialBlockColorAfterDie = BLOCK_COLOR::GREEN;
    b->nextSpecialBlockTypeAfterDie = SPECIAL_TYPE::BOMB;
    b->Die(-1, 0, false, false, std::nullopt, 0);
    engine.RunFor(1);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(b->linkedBoardBlockData->blockType, SPECIAL_TYPE::BOMB);
    EXPECT_TRUE(b->speical_bomb->gameObject().activeSelf());
    // NORMAL means that nothing is queued. Resetting it keeps the new bomb from being replaced
    // again when it dies in turn.
    EXPECT_EQ(b->nextSpecialBlockTypeAfterDie, SPECIAL_TYPE::NORMAL);
}

TEST_F(BlockMotion, DieOnAnInactiveViewOnlyMarksIt) {
    Platform::GameObject* hidden = board->gameObject().AddChild("Hidden");
    Block* b = MakeBlock(Cell(9, BLOCK_COLOR::RED));
    // The block's own active flag stays on; it is inactive through its parent alone.
    b->gameObject().transform().SetParent(&hidden->transform());
    hidden->SetActive(false);
    b->Die(-1, 0, false, false, std::nullopt, 0);
    EXPECT_TRUE(b->IsDying());
    // Switching the parent back on does not catch up on the removal: a second later there is still
    // no effect, no sound and no parking, though the block remains marked as dying.
    hidden->SetActive(true);
    engine.RunFor(1);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(Taken(EFF::REMOVE_RED), 0);
    EXPECT_TRUE(hooks->played.empty());
}

TEST_F(BlockMotion, RemovedBlockScoresItsPointsPlusOneExceptATreasureBox) {
    struct Case {
        const char* name;
        SPECIAL_TYPE type;
        int bonus;
        // A plain block scores its own single point, a bonus block its 3 plus that one, and a
        // treasure box just its 5.
        int tokens;
        EFF label;
    };
    for (const Case& c : {Case{"plain", SPECIAL_TYPE::NORMAL, 0, 1, EFF::BONUS_POINT_TEXT},
                          Case{"bonus block", SPECIAL_TYPE::BONUSPOINT, 3, 4, EFF::BONUS_POINT_TEXT},
                          Case{"treasure box", SPECIAL_TYPE::TREASUREBOX, 5, 5, EFF::TREASUREBOX_TEXT}}) {
        SCOPED_TRACE(c.name);
        *hooks = RecordingHooks{};
        // The fresh RecordingHooks has wiped the previous target along with the counts, so it has
        // to be set again for each case.
        hooks->scoreTarget[0] = Platform::Vector3{0, 3, 0};
        effects->RemoveAllEffects();
        Block* b = MakeBlock(Cell(30, BLOCK_COLOR::RED, c.type, 0, c.bonus));
        b->Die(-1, 0, false, false, std::nullopt, 0);
        engine.RunFor(1.5f);
        EXPECT_EQ(static_cast<int>(hooks->scoreArrivals.size()), c.tokens);
        if (c.bonus > 0) {
            // The newest copy in the pool is the label of this case. A block without bonus points
            // is skipped, and both texts of the label must carry the same figure.
            auto* text = effects->pools[c.label].resources.back().get();
            auto* labels = text->GetComponent<LabelStringMessenger>();
            EXPECT_EQ(labels->txtTargets[0]->text, "+" + std::to_string(c.bonus));
            EXPECT_EQ(labels->txtTargets[1]->text, "+" + std::to_string(c.bonus));
        }
    }
}

TEST_F(BlockMotion, BoosterEnergyFliesOnlyToAGaugeThatCanTakeIt) {
    struct Case {
        const char* name;
        BLOCK_COLOR local, color;
        SPECIAL_TYPE type;
        // Two separate locks: lockGauge is reported by the hooks, while lockArg is handed to Die.
        // Either one is enough to hold the energy back.
        bool myTurn, redCharge, lockGauge, lockArg;
        // Shortage is the room left in each gauge, so 0 means full. A block drawn blue feeds mine
        // on my turn, or on any turn under red charge; one drawn red feeds the enemy's on their
        // turn.
        int shortageMine, shortageEnemy;
        int mine, enemy;
    };
    const std::vector<Case> cases = {
        {"blue on my turn", BLOCK_COLOR::BLUE, BLOCK_COLOR::BLUE, SPECIAL_TYPE::NORMAL, true, false, false, false, 2, 2, 1, 0},
        {"blue on their turn", BLOCK_COLOR::BLUE, BLOCK_COLOR::BLUE, SPECIAL_TYPE::NORMAL, false, false, false, false, 2, 2, 0, 0},
        {"blue under red charge", BLOCK_COLOR::BLUE, BLOCK_COLOR::BLUE, SPECIAL_TYPE::NORMAL, false, true, false, false, 2, 2, 1, 0},
        {"red on their turn", BLOCK_COLOR::BLUE, BLOCK_COLOR::RED, SPECIAL_TYPE::NORMAL, false, false, false, false, 2, 2, 0, 1},
        {"engine red drawn blue", BLOCK_COLOR::RED, BLOCK_COLOR::RED, SPECIAL_TYPE::NORMAL, true, false, false, false, 2, 2, 1, 0},
        {"full gauge", BLOCK_COLOR::BLUE, BLOCK_COLOR::BLUE, SPECIAL_TYPE::NORMAL, true, false, false, false, 0, 2, 0, 0},
        {"tutorial lock", BLOCK_COLOR::BLUE, BLOCK_COLOR::BLUE, SPECIAL_TYPE::NORMAL, true, false, true, false, 2, 2, 0, 0},
        {"booster lock", BLOCK_COLOR::BLUE, BLOCK_COLOR::BLUE, SPECIAL_TYPE::NORMAL, true, false, false, true, 2, 2, 0, 0},
        {"treasure box", BLOCK_COLOR::BLUE, BLOCK_COLOR::BLUE, SPECIAL_TYPE::TREASUREBOX, true, false, false, false, 2, 2, 0, 0},
        {"green", BLOCK_COLOR::BLUE, BLOCK_COLOR::GREEN, SPECIAL_TYPE::NORMAL, true, true, false, false, 2, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *hooks = RecordingHooks{};
        Block::mainBlockColor = c.local;
        hooks->boosterTarget[0] = hooks->boosterTarget[1] = Platform::Vector3{0, 3, 0};
        hooks->myTurn = c.myTurn;
        hooks->lockGauge = c.lockGauge;
        hooks->shortageMine = c.shortageMine;
        hooks->shortageEnemy = c.shortageEnemy;
        if (c.redCharge) hooks->mode = MakeMode("NONE", "NONE", "RED_CHARGE");
        Block* b = MakeBlock(Cell(30, c.color, c.type));
        b->Die(-1, 0, c.lockArg, false, std::nullopt, 0);
        // Read straight after Die with no engine time in between: the energy is booked when it
        // sets off, not when it lands.
        EXPECT_EQ(hooks->comingBoosterMine, c.mine);
        EXPECT_EQ(hooks->comingBoosterEnemy, c.enemy);
    }
}

TEST_F(BlockMotion, SpecialChangeChargesByTheColourShownNow) {
    hooks->boosterTarget[0] = hooks->boosterTarget[1] = Platform::Vector3{0, 3, 0};
    hooks->shortageMine = hooks->shortageEnemy = 3;
    Block* b = MakeBlock(Cell(30, BLOCK_COLOR::BLUE));  // never removed before
    // The new type goes into the linked data first, because ChangeToSpecialBlock is not told the
    // type through its arguments.
    b->linkedBoardBlockData->blockType = SPECIAL_TYPE::BOMB;
    b->ChangeToSpecialBlock(false, false);
    EXPECT_EQ(hooks->comingBoosterMine, 1);
    EXPECT_EQ(hooks->comingBoosterEnemy, 0);
}

TEST_F(BlockMotion, TornadoTurnsAtLeastOnceClockwiseAndLandsOnItsSeat) {
    const std::vector<Vector2> points = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1.8f, 1.8f}, {-1.8f, -1.2f}, {0.6f, -1.8f}};
    for (Vector2 start : points)
        for (Vector2 seat : points) {
            // The turn is negative for clockwise and covers one full circle plus less than
            // another. From {1, 0} to {0, 1}, a quarter turn anticlockwise, the one total in this
            // range that ends on the seat's bearing is -630. Equal points need exactly -360.
            const float turn = Block::TornadoTurn(start, seat);
            EXPECT_LE(turn, -360);
            EXPECT_GT(turn, -720);
        }
    Block* b = MakeBlock(Cell(44, BLOCK_COLOR::GREEN));
    b->x(-1.8f);
    b->y(-1.8f);
    b->StartTornadoMovingToSeatPosition();
    engine.RunFor(0.4f);
    EXPECT_NEAR(b->aniBody->scale(), 0.4f, 1e-4f);  // shrunk while it circles
    // Runs out the rest of TORNADO_MOVE_SEC, after which position and scale must match the seat
    // exactly, with no leftover from the spiral.
    engine.RunFor(Block::TORNADO_MOVE_SEC - 0.4f);
    EXPECT_FALSE(b->IsMoving());
    EXPECT_EQ(Vector2(b->x(), b->y()), b->seatPos);
    EXPECT_FLOAT_EQ(b->aniBody->scale(), 1);
}

TEST_F(BlockMotion, OpeningPopAndWobbleEndAtRest) {
    Block* b = MakeBlock(Cell(1, BLOCK_COLOR::GREEN));
    b->scale(0);
    // The second argument is the wait: at 0.05 s the 0.06 s are not yet over. At 0.35 s the scale
    // has overshot to about 1.2, and by 0.5 s it has settled at 1.
    b->StartMotionOpening(0.3f, 0.06f);
    engine.RunFor(0.05f);
    EXPECT_FLOAT_EQ(b->scale(), 0);  // still waiting
    engine.RunFor(0.3f);
    EXPECT_NEAR(b->scale(), 1.2f, 0.05f);
    engine.RunFor(0.15f);
    EXPECT_FLOAT_EQ(b->scale(), 1);

    b->StartMotionLikeBubble(0.55f, 0.1f);
    engine.RunFor(0.2f);
    EXPECT_NE(b->scaleX(), b->scaleY());  // the two axes wobble out of step
    // Brings the total to 0.7 s, past the 0.1 s wait and the 0.55 s wobble together.
    engine.RunFor(0.5f);
    EXPECT_FLOAT_EQ(b->scaleX(), 1);
    EXPECT_FLOAT_EQ(b->scaleY(), 1);
}

TEST_F(BlockMotion, RebirthStopsTheRemovalAndWaitsAboveTheBoard) {
    Block* b = MakeBlock(Cell(45, BLOCK_COLOR::RED));
    // The delay leaves the removal pending, so the rebirth has something to cancel. The new values
    // must all be set before ReadyNextBlockPosition reads them.
    b->Die(-1, 0.2f, false, false, std::nullopt, 0);
    b->newColor = BLOCK_COLOR::PURPLE;
    b->newSpecialType = SPECIAL_TYPE::BONUSPOINT;
    b->newBonusPoint = 400;
    b->newShieldCount = 1;
    b->newBoardIndex = 52;
    b->ReadyNextBlockPosition();
    EXPECT_FALSE(b->IsDying());
    EXPECT_EQ(b->linkedBoardBlockData->boardIndex, 45);
    // 400 does not fit and is held at 255; keeping just the low eight bits would have given 144.
    EXPECT_EQ(static_cast<int>(b->linkedBoardBlockData->bonusPoint), 255);
    EXPECT_EQ(b->linkedBoardBlockData->shieldCount, 1);
    // 52 is 7 * 7 + 3, so column 3 of row 7, just above the board. The seat follows the new index
    // while the linked data still says 45.
    EXPECT_EQ(b->seatIndex, (Block::Index2{3, 7}));
    EXPECT_NEAR(b->transform().localPosition().x, 0, 1e-5f);  // flushed at once
    EXPECT_FLOAT_EQ(b->transform().localPosition().y, 2.7f);
    // Well past the 0.2 s delay: the cancelled removal must neither show its effect nor park the
    // view.
    engine.RunFor(1);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(Taken(EFF::REMOVE_RED), 0);
}

}  // namespace
}  // namespace Brindle::BoardTests
