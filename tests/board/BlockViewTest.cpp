/*
 * Checks how a block view turns its cell data into a look: colour, skins, glows, triggers, labels,
 * sounds and timed motions. Settings in the hooks and in Block::mainBlockColor go in before
 * MakeBlock, because that call already draws the cell. Later redraws are provoked by editing
 * linkedBoardBlockData and calling UpdateBlockView, while viewBoardBlockData holds the copy drawn
 * last. Timed changes are stepped with the engine clock and read shortly before and after their
 * moment.
 */
#include "BoardTestFixture.h"
#include "board/BoardGeometry.h"

namespace Brindle::BoardTests {
namespace {

class BlockView : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        // Six colours give faces 0 to 5. The SILVER row needs face 5, and the wrap and slot checks
        // count with six; the fixture's own default is 5.
        hooks->colorCount = 6;
    }
    // -99 lies outside the face range, so a value that was never written fails the comparison and
    // is not taken for face 0.
    static float Face(const Block& b) { return b.imgBlock->propertyBlock().GetFloat("_BlockScrollValue", -99); }
    // Names of the glow objects shown now.
    static std::vector<std::string> Glows(const Block& b) {
        std::vector<std::string> shown;
        // The fixed order of the lists lets a test compare the result with a whole vector. Null
        // entries are skipped.
        for (const auto* list : {&b.missileBgs, &b.bombBgs, &b.boltBgs, &b.normalBgs})
            for (const auto& g : *list)
                if (g && g->activeSelf()) shown.push_back(g->name());
        return shown;
    }
    static std::vector<std::string> Triggers(const Block& b) {
        // Logs are joined look by look, not by time, so the order has meaning only while a block
        // has used a single look.
        std::vector<std::string> all;
        for (const auto* a : {&b.aniMissile, &b.aniBomb, &b.aniBolt})
            for (const auto& t : (*a)->triggerLog) all.push_back(t);
        return all;
    }
};

TEST_F(BlockView, LocalSideIsAlwaysDrawnBlue) {
    struct Case {
        BLOCK_COLOR local;
        BLOCK_COLOR engineColor;
        SPECIAL_TYPE type;
        bool purpleMode;
        float face;
        const char* skin;
        BLOCK_COLOR drawn;
        std::vector<std::string> glows;
    };
    // With RED as the local side the two side colours swap: engine RED is drawn as BLUE (face 3,
    // skin "04") and engine BLUE as RED (face 0, skin "01"). Other colours keep their face. Faces
    // count from 0, skins and glow names from 1, so YELLOW has face 1, skin "02" and glow
    // MissileBg_2. The two PURPLE rows differ only in the mode, and that alone lights NormalBg_5.
    const std::vector<Case> cases = {
        {BLOCK_COLOR::BLUE, BLOCK_COLOR::RED, SPECIAL_TYPE::HORIZONTAL, false, 0, "01", BLOCK_COLOR::RED, {"MissileBg_1"}},
        {BLOCK_COLOR::BLUE, BLOCK_COLOR::BLUE, SPECIAL_TYPE::BOMB, false, 3, "04", BLOCK_COLOR::BLUE, {"BombBg_4"}},
        {BLOCK_COLOR::RED, BLOCK_COLOR::RED, SPECIAL_TYPE::BOMB, false, 3, "04", BLOCK_COLOR::BLUE, {"BombBg_4"}},
        {BLOCK_COLOR::RED, BLOCK_COLOR::BLUE, SPECIAL_TYPE::THUNDERBOLT, false, 0, "01", BLOCK_COLOR::RED, {"BoltBg_1"}},
        {BLOCK_COLOR::RED, BLOCK_COLOR::RED, SPECIAL_TYPE::NORMAL, false, 3, "04", BLOCK_COLOR::BLUE, {}},
        {BLOCK_COLOR::RED, BLOCK_COLOR::YELLOW, SPECIAL_TYPE::VERTICAL, false, 1, "02", BLOCK_COLOR::YELLOW, {"MissileBg_2"}},
        {BLOCK_COLOR::RED, BLOCK_COLOR::SILVER, SPECIAL_TYPE::BOMB, false, 5, "06", BLOCK_COLOR::SILVER, {"BombBg_6"}},
        {BLOCK_COLOR::BLUE, BLOCK_COLOR::PURPLE, SPECIAL_TYPE::NORMAL, true, 4, "05", BLOCK_COLOR::PURPLE, {"NormalBg_5"}},
        {BLOCK_COLOR::BLUE, BLOCK_COLOR::PURPLE, SPECIAL_TYPE::NORMAL, false, 4, "05", BLOCK_COLOR::PURPLE, {}},
        {BLOCK_COLOR::BLUE, BLOCK_COLOR::GREEN, SPECIAL_TYPE::MIXBLOCK, false, 2, "03", BLOCK_COLOR::GREEN, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(BrindleCore::EnumName(c.local)) + " " + BrindleCore::EnumName(c.engineColor) + " " +
                     BrindleCore::EnumName(c.type));
        // This static outlives the block of the previous row, so each row writes it again before
        // drawing.
        Block::mainBlockColor = c.local;
        // Without the reset, the PURPLE mode would carry over into the next row, which has the
        // same colour and type but expects no glow.
        if (c.purpleMode) hooks->mode = MakeMode("NONE", "PURPLE");
        else hooks->mode.reset();
        Block* b = MakeBlock(Cell(10, c.engineColor, c.type));
        EXPECT_FLOAT_EQ(Face(*b), c.face);
        EXPECT_EQ(b->skin, c.skin);
        EXPECT_EQ(b->GetViewColor(), c.drawn);
        EXPECT_EQ(Glows(*b), c.glows);
        // In this table the special types switch the plain image off, yet its face value is still
        // set, so Face is checked for every row.
        const bool faceShown = c.type == SPECIAL_TYPE::NORMAL || c.type == SPECIAL_TYPE::MIXBLOCK;
        EXPECT_EQ(b->imgBlock->enabled(), faceShown);
        if (c.type == SPECIAL_TYPE::HORIZONTAL || c.type == SPECIAL_TYPE::VERTICAL) {
            EXPECT_TRUE(b->speical_missile->gameObject().activeSelf());
            EXPECT_EQ(b->speical_missile->skin, c.skin);
            // A VERTICAL line turns speical_missile by -90 degrees in world space and keeps its
            // glow at a local angle of 0. A HORIZONTAL one leaves the missile at 0 and turns the
            // glow by 90. The face value doubles as the glow's index: face 1 reads missileBgs[1].
            EXPECT_FLOAT_EQ(GetWorldEulerAngles(b->speical_missile->transform()).z,
                            c.type == SPECIAL_TYPE::VERTICAL ? -90.0f : 0.0f);
            EXPECT_FLOAT_EQ(b->missileBgs[static_cast<std::size_t>(c.face)]->transform().localEulerAngles().z,
                            c.type == SPECIAL_TYPE::HORIZONTAL ? 90.0f : 0.0f);
        }
        if (c.type == SPECIAL_TYPE::BOMB) {
            EXPECT_EQ(b->speical_bomb->skin, c.skin);
        }
        EXPECT_EQ(b->objMix->gameObject().activeSelf(), c.type == SPECIAL_TYPE::MIXBLOCK);
    }
}

TEST_F(BlockView, RedrawSendsTriggersOnlyForChangesAndShields) {
    struct Case {
        const char* name;
        SPECIAL_TYPE type;
        int shield;
        // What the draw inside MakeBlock sent, and what one more redraw of the same cell adds to
        // it.
        std::vector<std::string> first, again;
    };
    for (const Case& c : {Case{"bomb", SPECIAL_TYPE::BOMB, 0, {"START"}, {}},
                          Case{"bolt", SPECIAL_TYPE::THUNDERBOLT, 0, {"START"}, {"DIRECT_IDLE"}},
                          Case{"shielded line", SPECIAL_TYPE::HORIZONTAL, 1, {"STOP"}, {"STOP"}}}) {
        SCOPED_TRACE(c.name);
        Block* b = MakeBlock(Cell(3, BLOCK_COLOR::GREEN, c.type, c.shield));
        EXPECT_EQ(Triggers(*b), c.first);
        b->UpdateBlockView(false, false);
        // The log is cumulative, so both lists are expected end to end: for the bolt START, then
        // DIRECT_IDLE.
        std::vector<std::string> both = c.first;
        both.insert(both.end(), c.again.begin(), c.again.end());
        EXPECT_EQ(Triggers(*b), both);
        EXPECT_EQ(b->imgIce->gameObject().activeSelf(), c.shield > 0);
    }
}

TEST_F(BlockView, EmptyCellHidesTheViewAndKeepsTheLastDrawnCopy) {
    Block* b = MakeBlock(Cell(3, BLOCK_COLOR::YELLOW, SPECIAL_TYPE::BOMB));
    // Redrawing the EMPTY cell hides the object but sends no trigger: the final log holds one
    // START from MakeBlock and one from GREEN.
    b->linkedBoardBlockData->blockColor = BLOCK_COLOR::EMPTY;
    b->UpdateBlockView(false, false);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(b->viewBoardBlockData->blockColor, BLOCK_COLOR::YELLOW);
    b->linkedBoardBlockData->blockColor = BLOCK_COLOR::GREEN;
    b->UpdateBlockView(false, false);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(Triggers(*b), (std::vector<std::string>{"START", "START"}));  // a change again
}

TEST_F(BlockView, BrokenShieldFreezesOutOnce) {
    Block* b = MakeBlock(Cell(3, BLOCK_COLOR::RED, SPECIAL_TYPE::NORMAL, 2));
    EXPECT_TRUE(b->imgIce->gameObject().activeSelf());
    // The ice drawn for a shield of 2 is still showing when the cell drops to 0, so the next
    // redraw is the one that breaks it.
    b->linkedBoardBlockData->shieldCount = 0;
    b->UpdateBlockView(false, true);
    EXPECT_FALSE(b->imgIce->gameObject().activeSelf());
    EXPECT_EQ(Showing(EFF::FROZEN), 1);
    EXPECT_EQ(hooks->QueuedCount("ingame_mode_frozen"), 1);
    b->UpdateBlockView(false, true);  // the ice is gone: nothing more
    EXPECT_EQ(hooks->QueuedCount("ingame_mode_frozen"), 1);
}

TEST_F(BlockView, FiringLookAndModeMarks) {
    Block* line = MakeBlock(Cell(5, BLOCK_COLOR::GREEN, SPECIAL_TYPE::VERTICAL));
    line->ActiveSpecialBlockAnimation();
    // Comparing the whole list also shows that building the view queued no sound.
    EXPECT_EQ(hooks->queued, (std::vector<std::string>{"ingame_sblock_line"}));
    EXPECT_EQ(line->aniMissile->triggerLog.back(), "ACTIVE");
    engine.Frame();  // queued sounds play once, at the frame's end
    EXPECT_EQ(hooks->PlayedCount("ingame_sblock_line"), 1);

    struct Case {
        const char* rule;
        SPECIAL_TYPE type;
        EFF mark;
        int shown;
    };
    for (const Case& c : {Case{"ONLY_BOMB", SPECIAL_TYPE::BOMB, EFF::BOOM_MODE, 1},
                          Case{"ONLY_BOMB", SPECIAL_TYPE::THUNDERBOLT, EFF::CUBE_MODE, 0},
                          Case{"ONLY_CUBE", SPECIAL_TYPE::THUNDERBOLT, EFF::CUBE_MODE, 1}}) {
        SCOPED_TRACE(c.rule);
        // Blocks of earlier rows stay on the board and Showing counts across all of them, so old
        // marks are cleared first.
        effects->RemoveAllEffects();
        // The mode has to be in place before MakeBlock, since the mark appears with the first
        // draw.
        hooks->mode = MakeMode(c.rule, "NONE");
        Block* b = MakeBlock(Cell(5, BLOCK_COLOR::GREEN, c.type));
        EXPECT_EQ(Showing(c.mark), c.shown);
        b->UpdateBlockView(false, false);  // no change, no second mark
        EXPECT_EQ(Showing(c.mark), c.shown);
    }
}

TEST_F(BlockView, SeatsFaceValuesLabelsAndClamps) {
    // Cell 8 is column 1, row 1 on seven columns, and the middle cell is (3, 3); at 0.6 per cell
    // both axes give (1 - 3) * 0.6 = -1.2. The bonus of 300 is clamped to 255 and does not wrap to
    // 44.
    Block* b = MakeBlock(Cell(8, BLOCK_COLOR::RED, SPECIAL_TYPE::TREASUREBOX, 0, 300));
    EXPECT_EQ(b->seatPos, (Platform::Vector2{-1.2f, -1.2f}));
    EXPECT_EQ(static_cast<int>(b->linkedBoardBlockData->bonusPoint), 255);
    EXPECT_EQ(static_cast<int>(b->viewBoardBlockData->bonusPoint), 255);
    EXPECT_TRUE(b->arrTextTreasureboxPoint[0]->gameObject().activeSelf());
    EXPECT_EQ(b->arrTextTreasureboxPoint[1]->text, "+255");
    EXPECT_FALSE(b->arrTextBonusPoint[0]->gameObject().activeSelf());
    EXPECT_TRUE(b->objTreasureBox->gameObject().activeSelf());
    EXPECT_EQ(b->aniTreasureBox->currentState(), "idle");

    for (int spawn = 49; spawn <= 55; ++spawn) {
        b->SetSeatPosition(spawn);
        // The spawn row waits half a pitch above the row past the top.
        EXPECT_FLOAT_EQ(b->seatPos.y, BoardGeometry::CellCentre(spawn).y + 0.5f * BoardGeometry::PITCH);
        EXPECT_NEAR(b->seatPos.x, BoardGeometry::CellCentre(spawn).x, 1e-5f);
    }

    // Face values wrap by the colour count: with 6 colours -1 becomes 5, and with 4 colours 9
    // becomes 9 - 8 = 1.
    b->SetSpriteBlockScrollValue(-1);
    EXPECT_FLOAT_EQ(Face(*b), 5);
    b->SetShaderKeywordBlcokCount(4);
    b->SetSpriteBlockScrollValue(9);
    EXPECT_FLOAT_EQ(Face(*b), 1);
    // Saturation 0 means a grey of 0.65 at full alpha, not black.
    b->SetTextSaturation(0);
    EXPECT_EQ(b->arrTextTreasureboxPoint[0]->color, (Platform::Color{0.65f, 0.65f, 0.65f, 1}));
}

TEST_F(BlockView, SpecialChangeFlightsExtraMoveAndIdleFocus) {
    struct Case {
        bool myTurn;
        const char* language;
        EFF effect;
    };
    for (const Case& c : {Case{true, "en", EFF::EXTRA_MOVE_BLUE}, Case{false, "en", EFF::EXTRA_MOVE_RED},
                          Case{true, "ja", EFF::EXTRA_MOVE_BLUE_JA}, Case{false, "ja", EFF::EXTRA_MOVE_RED_JA}}) {
        SCOPED_TRACE(std::string(c.language) + (c.myTurn ? " mine" : " theirs"));
        hooks->myTurn = c.myTurn;
        hooks->language = c.language;
        // The rows share one hooks object, so the move count is cleared here; tutorialConditions
        // is left to add up to 4 over the loop.
        hooks->extraMoves = 0;
        hooks->scoreTarget[0] = hooks->scoreTarget[1] = Platform::Vector3{0, 3, 0};
        Block* b = MakeBlock(Cell(48, BLOCK_COLOR::GREEN));
        // Editing the cell does not redraw it, so the plain image is still on at 0.38 s and goes
        // off by 0.43 s.
        b->linkedBoardBlockData->blockType = SPECIAL_TYPE::BOMB;
        b->ChangeToSpecialBlock(true, true);
        engine.RunFor(0.38f);
        EXPECT_TRUE(b->imgBlock->enabled());  // the new look comes after 0.4 s
        engine.RunFor(0.05f);
        EXPECT_FALSE(b->imgBlock->enabled());
        EXPECT_EQ(hooks->extraMoves, 1);
        engine.Frame();
        ASSERT_EQ(Showing(c.effect), 1);
        // The assertion above keeps back() from reading an empty list. Cell 48 is column 6, whose
        // centre is (6 - 3) * 0.6 = 1.8.
        const auto* e = effects->pools[c.effect].resources.back().get();
        EXPECT_FLOAT_EQ(e->x(), 1.48f);  // clamped from 1.8
        EXPECT_FLOAT_EQ(e->y(), 1.4f);
    }
    EXPECT_EQ(hooks->tutorialConditions.size(), 4u);

    // Idle loop: every 3 to 4 s a FOCUS while the look rests in "idle".
    Block* b = MakeBlock(Cell(0, BLOCK_COLOR::GREEN, SPECIAL_TYPE::BOMB));
    b->ChangeToSpecialBlock(false, false);
    // Four seconds hold exactly one FOCUS: the first wait lasts at least 3 s, and a second could
    // not end before 6 s.
    engine.RunFor(4);
    const auto& log = b->aniBomb->triggerLog;
    EXPECT_EQ(std::count(log.begin(), log.end(), "FOCUS"), 1);
}

TEST_F(BlockView, SlotMachineStopsOnTheTargetLowerRowsLater) {
    Block* top = MakeBlock(Cell(42, BLOCK_COLOR::RED));
    Block* bottom = MakeBlock(Cell(0, BLOCK_COLOR::RED, SPECIAL_TYPE::BOMB));
    top->StartSlotMachineProcess(BLOCK_COLOR::GREEN);
    bottom->StartSlotMachineProcess(BLOCK_COLOR::GREEN);
    engine.RunFor(1.6f);  // the top row rolls 0.45 + 0.1..0.3 s after its 0.3 s wind-up
    // GREEN is face 2; the remainder by 6 ignores whole turns through the six faces.
    EXPECT_FLOAT_EQ(std::fmod(Face(*top), 6.0f), 2);
    EXPECT_NE(std::fmod(Face(*bottom), 6.0f), 2);
    engine.RunFor(3.3f + 0.5f);
    // At rest the raw value is 2 with no turns left over, and the bomb's skin follows it as 2 + 1.
    EXPECT_FLOAT_EQ(Face(*bottom), 2);
    EXPECT_EQ(bottom->speical_bomb->skin, "03");
    EXPECT_EQ(bottom->GetViewColor(), BLOCK_COLOR::GREEN);

    // Playing RED, a BLUE target lands on the red face.
    hooks->iamBlue = false;
    // The local side is held both in the iamBlue hook and in this static, so the two are switched
    // together. SetUp puts the static back for the next test.
    Block::mainBlockColor = BLOCK_COLOR::RED;
    Block* b = MakeBlock(Cell(40, BLOCK_COLOR::GREEN));
    b->StartSlotMachineProcess(BLOCK_COLOR::BLUE);
    engine.RunFor(2.5f);
    EXPECT_FLOAT_EQ(Face(*b), 0);
    EXPECT_EQ(b->GetViewColor(), BLOCK_COLOR::RED);
}

TEST_F(BlockView, EndingFlipRecoloursAndSpinsByResult) {
    struct Case {
        GameResult result;
        int column;
        float sign;
    };
    // A draw spins by the side of the middle column 3: column 1 gives -1, column 5 gives 1 and
    // column 3 gives 0. With NONE there is no spin even in column 5, yet the cell is still
    // recoloured.
    for (const Case& c : {Case{GameResult::WIN, 3, 1}, Case{GameResult::LOSE, 0, -1}, Case{GameResult::DRAW, 1, -1},
                          Case{GameResult::DRAW, 3, 0}, Case{GameResult::DRAW, 5, 1}, Case{GameResult::NONE, 5, 0}}) {
        // The trace number packs both values: the result's number in front, the column as the last
        // digit.
        SCOPED_TRACE(static_cast<int>(c.result) * 10 + c.column);
        hooks->result = c.result;
        Block* b = MakeBlock(Cell(c.column, BLOCK_COLOR::RED, SPECIAL_TYPE::BOMB, 1, 4));
        // The 0.2 s is a wait, so at 0.15 s the cell is unchanged. A full turn takes 0.3 s: at
        // 0.35 s the block is near 180 degrees, and by 0.55 s it is back at 0.
        b->StartEndingMotion(BLOCK_COLOR::PURPLE, 0.2f);
        engine.RunFor(0.15f);
        EXPECT_EQ(b->linkedBoardBlockData->blockColor, BLOCK_COLOR::RED);
        engine.RunFor(0.2f);  // 0.15 s into the spin: half a turn
        EXPECT_NEAR(b->angleZ(), c.sign * 180, 20);
        EXPECT_EQ(b->linkedBoardBlockData->blockColor, BLOCK_COLOR::PURPLE);
        // The flip also strips the cell: the BOMB, its one shield and its 4 bonus points are gone.
        EXPECT_EQ(b->linkedBoardBlockData->blockType, SPECIAL_TYPE::NORMAL);
        EXPECT_EQ(b->linkedBoardBlockData->shieldCount, 0);
        EXPECT_EQ(static_cast<int>(b->linkedBoardBlockData->bonusPoint), 0);
        engine.RunFor(0.2f);
        EXPECT_FLOAT_EQ(b->angleZ(), 0);
    }
}

}  // namespace
}  // namespace Brindle::BoardTests
