// The board's overall look: the colour strength of the blocks between turns, the background's
// colours, the drawn colour of the local side, depths in front of the cover, freezing every view,
// and pushing blocks away from a point.
#include "board/Block.h"
#include "board/GameBoard.h"
#include "board/GameBoardLinks.h"
#include "data/MathDatas.h"
#include "data/Timer.h"
#include "ui/LabelStringMessenger.h"

namespace Brindle {

using Platform::Routine;

namespace {

constexpr float IN_FRONT_Z = -2;
constexpr float SATURATION_SEC = 0.45f;

}  // namespace

// ---- saturation ----

void GameBoard::ChangeBlockSaturation(bool isMyTurn) {
    // The fade starts from the opposite extreme, not from the strength currently shown. The
    // routine reads both fields only after its wait, so they must be set before it starts.
    blockSaturationStartValue = isMyTurn ? 0.4f : 1.0f;
    blockSaturationEndValue = isMyTurn ? 1.0f : 0.4f;
    StartRoutine("ChangeSaturationProcess", [this] { return ChangeSaturationProcess(); });
}

Routine GameBoard::ChangeSaturationProcess() {
    // The opening keeps full colour.
    co_await Platform::WaitUntil([this] { return links().IsFirstTurnStarted(); });
    Timer timer;
    timer.StartTime(SATURATION_SEC, 1, 0, false);
    // The device texts are collected once, inactive ones included, and each reference is tested
    // again at every step because the fade spans many frames.
    std::vector<Platform::Ref<LabelStringMessenger>> deviceTexts;
    for (auto& device : gimmickObjs)
        if (device)
            for (auto* texts : device->gameObject().GetComponentsInChildren<LabelStringMessenger>(true))
                deviceTexts.emplace_back(texts);

    auto apply = [this, &deviceTexts](float value) {
        for (auto& material : blockMaterials)
            if (material) material->SetFloat("_Saturation", value);
        // Views are cloned from a builder, so they take the shared material here.
        if (!blockMaterials.empty() && blockMaterials.front()) {
            // Assigns only where the material differs. Ready blocks are included so that they
            // already follow the shared saturation when they come into play.
            auto attach = [this](Block* view) {
                if (view && view->imgBlock && view->imgBlock->material != blockMaterials.front())
                    view->imgBlock->material = blockMaterials.front();
            };
            for (auto& view : blocks) attach(view.get());
            for (auto& view : blocks_ready) attach(view.get());
        }
        for (auto& view : gameBlocks)
            if (view) view->SetTextSaturation(value);
        for (auto& texts : deviceTexts)
            if (texts) texts->SetTextSaturation(value);
    };
    const float start = blockSaturationStartValue;
    const float end = blockSaturationEndValue;
    while (!timer.IsEndTime()) {
        // Linear blend: halfway from 0.4 to 1.0 gives 0.7.
        apply(start + (end - start) * timer.GetLinearValue());
        co_await Platform::NextFrame();
    }
    // The loop may end just short of the target, so the exact end value is applied once more.
    apply(end);
}

// ---- background, drawn colour, depth ----

void GameBoard::ChangeBackgroundColor(Platform::Color top, Platform::Color bottom) {
    if (auto* sprite = bgObj_TopSpriteRenderer.get()) sprite->color = top;
    if (auto* sprite = bgObj_BottomSpriteRenderer.get()) sprite->color = bottom;
    // The middle sprite blends the two colours through a gradient material, made on first need and
    // then only recoloured.
    if (auto* sprite = bgObj_MiddleSpriteRenderer.get()) {
        if (!sprite->material) sprite->material = Platform::Material::Make("Gradient");
        sprite->material->SetColor("_StartColor", top);
        sprite->material->SetColor("_EndColor", bottom);
    }
}

// The colour is shared by all Block views, so one assignment serves the whole board; nothing is
// redrawn here.
void GameBoard::SetMainBlockColor(BLOCK_COLOR color) { Block::mainBlockColor = color; }

// An index outside the board, such as -1, applies the depth to every cell. Block and device of a
// cell move together, so neither ends up behind the cover alone.
void GameBoard::SetBlockZ(int index, bool isOnTheCover) {
    const float z = isOnTheCover ? IN_FRONT_Z : 0;
    auto one = [this, z](int cell) {
        if (Block* view = GetGameBlock(cell)) view->z(z);
        if (auto* device = gimmickObjs[static_cast<std::size_t>(cell)].get()) device->z(z);
    };
    if (index >= 0 && index < CELL_NUM) {
        one(index);
        return;
    }
    for (int i = 0; i < CELL_NUM; ++i) one(i);
}

// Routines are stopped first, so none can start a new move after the moves are halted. View and
// body are then shown in case a stopped routine had left them hidden.
void GameBoard::StopAllBlocks() {
    for (int i = 0; i < CELL_NUM; ++i) {
        Block* view = GetGameBlock(i);
        if (!view) continue;
        view->StopAllRoutines();
        // A move under way would take the view back to where it started and over the redrawn board.
        view->SetMovingStop();
        view->SetAniMovingStop();
        if (auto* body = view->aniBody.get()) body->Show();
        view->Show();
    }
}

// ---- impact ----

void GameBoard::Impact(int index, float dx, float dy, float sec) { Impact(GetGameBlock(index), dx, dy, sec, 0); }

// A view already moving is left alone, so the push cannot disturb a fall or swap under way.
void GameBoard::Impact(Block* view, float dx, float dy, float sec, float delay) {
    if (!view || view->IsMoving()) return;
    view->SetImpactMoving(dx, dy, sec, delay);
}

// Pushes each block within the radius straight away from the point, harder and faster the closer
// it is. With radius 4 and distance 1 the strength is 3 + 1.5 * 3 / 4 = 4.125 and the time 0.1 s.
void GameBoard::Impact(float x, float y, float radius) {
    constexpr float RAD_TO_DEG = 180.0f / MathDatas::PI;
    for (const auto& ref : blocks) {
        Block* view = ref.get();
        // Rows 0 to 6 are the board; views with a higher row index are not pushed.
        if (!view || view->GetBoardIndexY() > 6) continue;
        const float d = MathDatas::GetDistance(view->x(), view->y(), x, y);
        if (d >= radius) continue;
        // The angle points from the block towards the impact, in degrees; the minus signs below
        // turn it round. A block left of the point has angle 0 and is pushed further left.
        const float angle = MathDatas::Atan2(y - view->y(), x - view->x()) * RAD_TO_DEG;
        const float strength = 3 + 1.5f * (radius - d) / radius;
        Impact(view, -strength * MathDatas::Cos(angle), -strength * MathDatas::Sin(angle), 0.1f * d, 0);
    }
}

}  // namespace Brindle
