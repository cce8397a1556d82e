/*
 * Drives the board's special-block effects directly and checks what they draw, where, and for how
 * long. Each test starts a match and then hands the board a hand-built entry or event instead of
 * making a swap. It then steps the engine by frames and reads the result from the effect pools,
 * the block views and the board's transform. Start has to run first, because the helper that
 * places a special writes into the running match's cell and redraws the views from it.
 */
#include "GameBoardTestFixture.h"

namespace Brindle::BoardTests {
namespace {

using BrindleCore::BlockEvent;
using BrindleCore::BlockEventData;
using BrindleCore::MatchedBlockData;

class GameBoardSpecials : public GameBoardScene {
protected:
    // Writes the same colour and type into a detached entry and into the engine's cell, then
    // redraws, so the view on the board agrees with the entry. The entry is returned by value and
    // is not queued; the caller passes it to the board. An activation of -1 stands for the
    // special's own cell.
    MatchedBlockData Special(int cell, SPECIAL_TYPE type, BLOCK_COLOR color, int activation = -1) {
        MatchedBlockData e;
        e.SetData(color, type, 0);
        e.SetPosition(cell);
        e.specialBlockActivationIndex = activation;
        Cell(cell).SetData(color, type, 0);
        board->RefreshBlocks();
        return e;
    }
    // Gives null both for an empty pool and for one holding several effects, so a non-null result
    // proves there is exactly one. The pool keeps ownership of the object.
    const FieldEffectObject* Only(EFF name) {
        const auto& in = effects()->pools[static_cast<std::size_t>(name)].resources;
        return in.size() == 1 ? in[0].get() : nullptr;
    }
};

TEST_F(GameBoardSpecials, FiringShowsTheColoursEffectAtTheActivationCell) {
    struct Case {
        const char* name;
        SPECIAL_TYPE type;
        BLOCK_COLOR color;
        int activation;
        EFF effect;
        float angle;
        bool instantRule;
    };
    // Both silver rows expect an effect from the purple pool. The column missile sits at cell 10
    // but is activated at 24, two rows higher in the same column, so its effect and its view must
    // end up at different places.
    const std::vector<Case> cases = {
        {"row missile at its own cell", SPECIAL_TYPE::HORIZONTAL, BLOCK_COLOR::RED, -1, EFF::MISSILE_RED, 0, false},
        {"column missile fired elsewhere", SPECIAL_TYPE::VERTICAL, BLOCK_COLOR::GREEN, 24, EFF::MISSILE_GREEN, 90, false},
        {"silver missile", SPECIAL_TYPE::HORIZONTAL, BLOCK_COLOR::SILVER, -1, EFF::MISSILE_PURPLE, 0, false},
        {"silver bomb under the instant rule", SPECIAL_TYPE::BOMB, BLOCK_COLOR::SILVER, -1, EFF::BOMB_PURPLE, 0, true},
    };
    int seed = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(Mode(c.instantRule ? BrindleCore::GameModeData::OptionTable{{"SPECIAL_BLOCK", "INSTANT"}}
                                 : BrindleCore::GameModeData::OptionTable{}),
              ++seed);
        // Drops whatever the opening left in the pools, so that the count of one refers to this
        // case's effect.
        effects()->RemoveAllEffects();
        const int cell = 10;
        const int at = c.activation >= 0 ? c.activation : cell;
        // The end of motion is a static shared by all blocks, so its value is sampled before
        // firing for the comparison further down.
        const float movingEndBefore = Block::globalMovingEndTime;
        board->StartSpecialBlockEffects(Special(cell, c.type, c.color, c.activation));
        Block* view = board->GetGameBlock(cell);
        // No frame has run since the call, so the instant effect must already exist when the call
        // returns.
        EXPECT_EQ(Only(EFF::SPECIAL_INSTANT) != nullptr, c.instantRule);
        // The activation takes 0.25 s; one extra frame lets the step that follows the wait take
        // place.
        engine.RunFor(0.25f + 1.0f / 60);
        const FieldEffectObject* shown = Only(c.effect);
        ASSERT_NE(shown, nullptr);
        EXPECT_FLOAT_EQ(shown->x(), board->GetIndexToPosX(at));
        EXPECT_FLOAT_EQ(shown->y(), board->GetIndexToPosY(at));
        EXPECT_FLOAT_EQ(shown->angleZ(), c.angle);
        EXPECT_TRUE(view->IsDying());
        EXPECT_FLOAT_EQ(view->x(), board->GetIndexToPosX(cell));  // it dies where it is
        // The column missile fired one frame ago and keeps the end of motion about 1 s after that
        // frame, hence the subtraction of 1/60. The tolerance is one and a half frames.
        if (c.type == SPECIAL_TYPE::VERTICAL) {
            EXPECT_NEAR(Block::globalMovingEndTime, GameBoard::time - 1.0f / 60 + 1, 1.5f / 60);
        } else {
            // The other specials must not push the end of motion past its old value or the present
            // time.
            EXPECT_LE(Block::globalMovingEndTime, std::max(movingEndBefore, GameBoard::time));
        }
        board->ClearBoard();
    }
}

TEST_F(GameBoardSpecials, AThunderboltMarksItsTargetsAndCountsThem) {
    Start(Mode(), 50);
    Cell(0).SetData(BLOCK_COLOR::SILVER, SPECIAL_TYPE::NORMAL, 0);
    board->RefreshBlocks();
    auto event = std::make_shared<BlockEvent>();
    // Two entries share the thunderbolt cause and source 24. The third has another source and the
    // fourth another cause, so the count for cell 24 is 2.
    for (auto [cell, cause, source] : {std::tuple{0, SPECIAL_TYPE::THUNDERBOLT, 24}, std::tuple{1, SPECIAL_TYPE::THUNDERBOLT, 24},
                                       std::tuple{2, SPECIAL_TYPE::THUNDERBOLT, 30}, std::tuple{3, SPECIAL_TYPE::BOMB, 24}}) {
        auto e = std::make_shared<BlockEventData>();
        e->SetPosition(cell);
        e->removeCause = cause;
        e->specialBlockoSourceIndex = source;
        event->blockEventDatas.push_back(e);
    }
    board->nowBlockEvent = event;
    EXPECT_EQ(board->EffThunderbolt(24), 2);
    EXPECT_EQ(effects()->pools[EFF::BOLT_TARGET_SILVER].resources.size(), 1u);
    // The z of the source's view changes within the call itself and is back at 0 once 1.35 s have
    // run.
    EXPECT_EQ(board->GetGameBlock(24)->z(), -2);
    engine.RunFor(1.35f);
    EXPECT_EQ(board->GetGameBlock(24)->z(), 0);

    // No matching entries: no target effects, and the view dies with no targets.
    effects()->RemoveAllEffects();
    board->nowBlockEvent = std::make_shared<BlockEvent>();
    EXPECT_EQ(board->EffThunderbolt(5), 0);
    // Steps through the enum by value, so the colours' target effects must stay consecutive, with
    // red first and purple last, for this to cover them.
    for (int name = EFF::BOLT_TARGET_RED; name <= EFF::BOLT_TARGET_PURPLE; ++name)
        EXPECT_TRUE(effects()->pools[static_cast<std::size_t>(name)].resources.empty());
    board->nowBlockEvent = nullptr;
}

TEST_F(GameBoardSpecials, ADoubleBombShakesTheBoardBackToItsRest) {
    Start(Mode(), 60);
    auto& t = board->transform();
    auto bomb = Special(17, SPECIAL_TYPE::BOMB, BLOCK_COLOR::BLUE);
    board->StartSpecialBlockEffects(bomb);
    engine.RunFor(0.6f);
    EXPECT_EQ(t.localPosition(), board->posStartboard);  // a single bomb leaves it alone

    bomb.boomX2 = true;
    board->StartSpecialBlockEffects(bomb);
    // The board ends where it began, so the shake can only be seen by sampling every frame. The 45
    // frames last 0.75 s, which leaves 0.2 s after the 0.55 s of activation and shaking.
    bool moved = false;
    for (int f = 0; f < 45; ++f) {  // 0.25 s activation, then 0.3 s of shaking
        engine.Frame();
        moved = moved || !(t.localPosition() == board->posStartboard);
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(board->coEarthquake.running());
    EXPECT_EQ(t.localPosition(), board->posStartboard);
}

}  // namespace
}  // namespace Brindle::BoardTests
