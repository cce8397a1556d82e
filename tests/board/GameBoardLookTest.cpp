// The board's look: the saturation fade between turns, the background colours, the drawn colour,
// depths in front of the cover, freezing the views and pushing blocks away from a point.
#include <gtest/gtest.h>

#include <cmath>

#include "GameBoardTestFixture.h"
#include "ui/LabelStringMessenger.h"

namespace Brindle::BoardTests {
namespace {

struct LookLinks : RecordingLinks {
    bool firstTurnStarted = true;
    bool IsFirstTurnStarted() const override { return firstTurnStarted; }
};

class BoardLook : public BoardSceneWith<LookLinks> {
protected:
    float Saturation() const { return board->blockMaterials.front()->GetFloat("_Saturation", -1); }
};

TEST_F(BoardLook, SaturationWaitsForTheFirstTurnThenFadesToExactlyItsEnd) {
    links->firstTurnStarted = false;
    Start(Mode(), 3);
    // A device with a text on cell 10, and a bonus text on a view.
    FieldEffectObject* device = effects()->StartEffect(0, 0, GameEffectManager::BONUS_SPOT, 99);
    board->gimmickObjs[10] = device;
    auto* deviceText = device->GetComponent<LabelStringMessenger>();
    ASSERT_NE(deviceText, nullptr);
    Block* view = board->GetGameBlock(5);
    ASSERT_FALSE(view->arrTextBonusPoint.empty());

    board->ChangeBlockSaturation(false);
    engine.RunFor(1);
    EXPECT_EQ(Saturation(), 1);  // the opening keeps full colour
    links->firstTurnStarted = true;
    engine.RunFor(0.2f);
    EXPECT_GT(Saturation(), 0.4f);
    EXPECT_LT(Saturation(), 1.0f);
    engine.RunFor(0.3f);
    EXPECT_EQ(Saturation(), 0.4f);
    const auto expected = Platform::Color::Lerp(view->colorTextSaturation, view->colorWhite, 0.4f);
    EXPECT_EQ(view->arrTextBonusPoint.front()->color, expected);
    EXPECT_EQ(deviceText->txtTargets.front()->color,
              Platform::Color::Lerp(deviceText->colorTextSaturation, deviceText->colorWhite, 0.4f));
    // Every view draws with the shared material.
    for (auto& v : board->blocks) EXPECT_EQ(v->imgBlock->material, board->blockMaterials.front());

    // A new request starts from its own start value, not from the value shown.
    board->ChangeBlockSaturation(true);
    engine.Frame();
    EXPECT_NEAR(Saturation(), 0.4f, 0.05f);
    engine.RunFor(0.5f);
    EXPECT_EQ(Saturation(), 1.0f);
    EXPECT_EQ(board->blockSaturationStartValue, 0.4f);
    EXPECT_EQ(board->blockSaturationEndValue, 1.0f);
}

TEST_F(BoardLook, DepthsOfOneCellOrAll) {
    Start(Mode(), 3);
    FieldEffectObject* device = effects()->StartEffect(0, 0, GameEffectManager::MINE_IDLE, 99);
    board->gimmickObjs[24] = device;
    FieldEffectObject* other = effects()->StartEffect(0, 0, GameEffectManager::MINE_IDLE, 99);
    board->gimmickObjs[3] = other;
    board->SetBlockZ(24, true);
    for (int i = 0; i < GameBoard::CELL_NUM; ++i) EXPECT_EQ(board->GetGameBlock(i)->z(), i == 24 ? -2 : 0) << i;
    EXPECT_EQ(device->z(), -2);
    EXPECT_EQ(other->z(), 0);
    for (int all : {-1, 49}) {
        board->SetBlockZ(all, true);
        for (int i = 0; i < GameBoard::CELL_NUM; ++i) EXPECT_EQ(board->GetGameBlock(i)->z(), -2) << i;
        board->SetBlockZ(all, false);
        for (int i = 0; i < GameBoard::CELL_NUM; ++i) EXPECT_EQ(board->GetGameBlock(i)->z(), 0) << i;
        EXPECT_EQ(device->z(), 0);
        EXPECT_EQ(other->z(), 0);
    }
}

TEST_F(BoardLook, ImpactPushesTheStillViewsNearThePointOutward) {
    Start(Mode(), 3);
    Block* moving = board->GetGameBlock(25);  // 0.6 from the centre
    moving->SetMovingTargetPos(moving->x() + 0.1f, moving->y(), 0);
    ASSERT_TRUE(moving->IsMoving());
    board->Impact(0, 0, 1);
    constexpr float DIRECTION_SCALE = 0.22222f;  // the views' unit of push
    int pushed = 0;
    for (int i = 0; i < GameBoard::CELL_NUM; ++i) {
        Block* v = board->GetGameBlock(i);
        const float d = std::hypot(v->x(), v->y());
        const bool inside = d < 1 && v != moving;
        EXPECT_EQ(v->aniMovingType == Block::MOVE_TYPE::IMPACT, inside) << i;
        if (!inside) continue;
        ++pushed;
        const auto push = v->aniMovingTargetPos * (1 / DIRECTION_SCALE);
        const float strength = std::hypot(push.x, push.y);
        EXPECT_NEAR(strength, 3 + 1.5f * (1 - d), 0.01f) << i;
        EXPECT_NEAR(v->aniMovingTotalSec, 0.1f * d, 1e-4f) << i;
        if (d > 0) {
            EXPECT_GT(push.x * v->x() + push.y * v->y(), 0) << i;  // away from the point
        }
    }
    EXPECT_EQ(pushed, 8);  // the centre and its eight neighbours, less the moving one

    // The cell entry pushes its view with no delay.
    Block* corner = board->GetGameBlock(0);
    board->Impact(0, 1, 0, 0.3f);
    EXPECT_EQ(corner->aniMovingType, Block::MOVE_TYPE::IMPACT);
}

TEST_F(BoardLook, BackgroundColoursDrawnColourAndFreeze) {
    Start(Mode(), 3);
    const Platform::Color top{0.1f, 0.2f, 0.3f, 1}, bottom{0.7f, 0.6f, 0.5f, 1};
    board->ChangeBackgroundColor(top, bottom);
    EXPECT_EQ(board->bgObj_TopSpriteRenderer->color, top);
    EXPECT_EQ(board->bgObj_BottomSpriteRenderer->color, bottom);
    EXPECT_EQ(board->bgObj_MiddleSpriteRenderer->material->GetColor("_StartColor"), top);
    EXPECT_EQ(board->bgObj_MiddleSpriteRenderer->material->GetColor("_EndColor"), bottom);

    board->SetMainBlockColor_ToRed();
    EXPECT_EQ(Block::mainBlockColor, BLOCK_COLOR::RED);
    board->SetMainBlockColor_ToBlue();
    EXPECT_EQ(Block::mainBlockColor, BLOCK_COLOR::BLUE);

    Block* view = board->GetGameBlock(8);
    view->StartMotionLikeBubble(1, 0);
    view->aniBody->Hide();
    board->StopAllBlocks();
    EXPECT_FALSE(view->IsRoutineRunning("MotionLikeBubbleProcess"));
    EXPECT_TRUE(view->aniBody->gameObject().activeSelf());
    EXPECT_TRUE(view->gameObject().activeSelf());
}

}  // namespace
}  // namespace Brindle::BoardTests
