/*
 * Moves a block view by two motions that run side by side on the board clock, plays its scripted
 * motions as routines, and runs its removal and rebirth. The Set...Moving methods only record
 * start, target and times; UpdateMoving turns them into positions, so it has to be called every
 * frame while a motion is pending. The view's position and the offset of aniBody keep separate
 * state, which lets a landing bounce or an impact shake run without disturbing the cell position.
 * Die takes a snapshot of the block and starts DieProcess, which ends in a hidden view or a new
 * special block. ReadyNextBlockPosition then reuses the same view for the next block.
 */
#include <algorithm>
#include <cmath>

#include "board/Block.h"
#include "board/BoardViewHooks.h"
#include "data/MathDatas.h"
#include "platform/engine/Clock.h"

namespace Brindle {

using BrindleCore::BoardBlockData;
using Platform::Routine;
using Platform::Vector2;

namespace {

// Direction arguments of swing, bounce and impact: 4.5 stands for about one board unit.
constexpr float DIRECTION_SCALE = 0.22222f;
constexpr float RAD_TO_DEG = 57.29578f;

// start + a towards target per axis (unchanged on an axis where they are equal).
float Toward(float start, float target, float a) {
    // The value a is a signed distance in board units, not a fraction of the way; target gives
    // only the direction. From 0 towards 3 with a = 0.05 the result is 0.05, and a negative a
    // moves away from the target.
    if (start < target) return start + a;
    if (start > target) return start - a;
    return start;
}

// Tests the numeric values 1 to 4, so renumbering SPECIAL_TYPE changes which blocks DieProcess can
// turn into a pending special block.
bool IsLineBombOrBoltType(Block::SPECIAL_TYPE t) {
    const int v = static_cast<int>(t);
    return v >= 1 && v <= 4;
}

}  // namespace

// Times are absolute on GameBoard::time. The shared globalMovingEndTime is only raised here, so a
// short move can't cut off the end time of a longer one on another block.
void Block::SetMovingTime(float movingSec_p, float delaySec_p) {
    movingTotalSec = movingSec_p;
    movingStartTime = GameBoard::time + delaySec_p;
    movingEndTime = movingStartTime + movingSec_p;
    globalMovingEndTime = std::max(globalMovingEndTime, movingEndTime);
}

// Leaves globalMovingEndTime alone: a shake or bounce of the body doesn't extend the time at which
// the board's moves count as ended.
void Block::SetAniMovingTime(float movingSec_p, float delaySec_p) {
    aniMovingTotalSec = movingSec_p;
    aniMovingStartTime = GameBoard::time + delaySec_p;
    aniMovingEndTime = aniMovingStartTime + movingSec_p;
}

// Starts from wherever the view is now, so a new target given in mid-flight continues without a
// jump.
void Block::SetMovingTargetPos(float x_p, float y_p, float delaySec_p) {
    movingType = MOVE_TYPE::STRAIGHT_ACCELERATION;
    movingStartPos = {x(), y()};
    movingTargetPos = {x_p, y_p};
    movingTotalDistance = (movingTargetPos - movingStartPos).magnitude();
    // Takes 0.36 s per unit up to 0.3 s: half a unit takes 0.18 s, and anything beyond about 0.83
    // units takes 0.3 s. A zero distance gives zero duration, which UpdateMoving finishes at once
    // without dividing by it.
    SetMovingTime(std::min(0.36f * movingTotalDistance, 0.3f), delaySec_p);
    // Both options are reset for each new move, so DisableInteractionTemporarily and
    // EnableSwapDepthMoving take effect only when called after this method.
    isDisableInteractionMoving = false;
    swapMovingDepths = 0;
}

void Block::SetMovingMySeatPos(float delaySec_p) { SetMovingTargetPos(seatPos.x, seatPos.y, delaySec_p); }

// The view wobbles about its present position and returns there; the target serves only to choose
// the axes and their signs.
void Block::SetSwingMoving(float dx_p, float dy_p, float delaySec_p) {
    movingType = MOVE_TYPE::SWING;
    movingStartPos = {x(), y()};
    movingTargetPos = movingStartPos + Vector2{dx_p, dy_p} * DIRECTION_SCALE;
    movingTotalDistance = (movingTargetPos - movingStartPos).magnitude();
    // The limits apply to the raw arguments, before DIRECTION_SCALE: a dx of 15 stands for about
    // 3.3 units.
    SetMovingTime(std::abs(dx_p) > 15 || std::abs(dy_p) > 10 ? 0.5f : 0.3f, delaySec_p);
    isDisableInteractionMoving = false;
}

// Works on the offset of aniBody, whose rest position is 0,0. The distance sets only the duration,
// at most 0.2 * 1.5 = 0.3 s; the swing's size is fixed in UpdateMoving.
void Block::SetBounceMoving(float dx_p, float dy_p, float delaySec_p) {
    aniMovingType = MOVE_TYPE::BOUNCE;
    aniMovingStartPos = {0, 0};
    aniMovingTargetPos = Vector2{dx_p, dy_p} * DIRECTION_SCALE;
    aniMovingTotalDistance = std::min(aniMovingTargetPos.magnitude(), 1.5f);
    SetAniMovingTime(0.2f * aniMovingTotalDistance, delaySec_p);
}

// Unlike a bounce, the caller sets the duration; dx and dy give only the direction of the shake.
void Block::SetImpactMoving(float dx_p, float dy_p, float movingSec_p, float delaySec_p) {
    aniMovingType = MOVE_TYPE::IMPACT;
    aniMovingStartPos = {0, 0};
    aniMovingTargetPos = Vector2{dx_p, dy_p} * DIRECTION_SCALE;
    aniMovingTotalDistance = aniMovingTargetPos.magnitude();
    SetAniMovingTime(movingSec_p, delaySec_p);
}

// Advances the view first and the body second. That order lets a bounce started by a landing in
// the first part be picked up by the second part in the same call.
void Block::UpdateMoving() {
    const float now = GameBoard::time;
    if (movingType != MOVE_TYPE::IDLE && now >= movingStartTime) {
        const float T = movingTotalSec;
        const float t = now - movingStartTime;
        if (movingType == MOVE_TYPE::STRAIGHT_ACCELERATION) {
            if (now < movingEndTime) {
                const float u = t / T;
                // During a swap one block grows to 1.2 and the other shrinks to 0.8 at the halfway
                // point, with bodies at opposite depths so that they pass over each other. The
                // sine is taken in degrees, so both are back at scale 1 when u reaches 1.
                if (swapMovingDepths == 1) {
                    if (aniBody) aniBody->z(-0.1f);
                    scale(1 + 0.2f * MathDatas::Sin(180 * u));
                } else if (swapMovingDepths == -1) {
                    if (aniBody) aniBody->z(0.1f);
                    scale(1 - 0.2f * MathDatas::Sin(180 * u));
                } else {
                    if (aniBody) aniBody->z(0);
                    scale(1);
                }
                x(MathDatas::easeIn(t, movingStartPos.x, movingTargetPos.x - movingStartPos.x, 1.2f, T));
                y(MathDatas::easeIn(t, movingStartPos.y, movingTargetPos.y - movingStartPos.y, 1.2f, T));
            } else {
                // Sets the exact target, since the last eased frame normally falls short of it.
                x(movingTargetPos.x);
                y(movingTargetPos.y);
                scale(1);
                movingType = MOVE_TYPE::IDLE;
                // Blocks whose record index is above 48 land without a bounce, as do moves marked
                // by DisableInteractionTemporarily.
                const bool aboveBoard = linkedBoardBlockData && linkedBoardBlockData->boardIndex > 48;
                // The bounce points along the travel just made. Only the downward part is limited:
                // a fall of 3 units gives -12, held at -7, which is about 1.56 units and so the
                // longest bounce of 0.3 s.
                if (!isDisableInteractionMoving && !aboveBoard)
                    SetBounceMoving((movingTargetPos.x - movingStartPos.x) * 4,
                                    std::max((movingTargetPos.y - movingStartPos.y) * 4, -7.0f), 0);
            }
        } else if (movingType == MOVE_TYPE::SWING) {
            if (now < movingEndTime) {
                // One full sine wave whose height of 0.11 fades linearly to zero, so the view ends
                // where it began. A quarter of the way through, the offset is 0.11 * 0.75, about
                // 0.08 units.
                const float a = MathDatas::Sin(360 * t / T) * 0.11f * (T - t) / T;
                x(Toward(movingStartPos.x, movingTargetPos.x, a));
                y(Toward(movingStartPos.y, movingTargetPos.y, a));
                const float squash = 1 - 0.1f * MathDatas::Sin(360 * t / (0.95f * T));
                // Equal start and target on one axis mean the swing runs along the other, and the
                // squash is applied along the direction of the swing.
                if (movingStartPos.x == movingTargetPos.x) scaleY(squash);
                if (movingStartPos.y == movingTargetPos.y) scaleX(squash);
            } else {
                movingType = MOVE_TYPE::IDLE;
                x(movingStartPos.x);
                y(movingStartPos.y);
                scale(1);
            }
        }
    }

    // The body's motion has its own type and times, so it runs even while the view is idle or
    // still waiting for its delay.
    if (!aniBody || aniMovingType == MOVE_TYPE::IDLE) return;
    const float T = aniMovingTotalSec;
    const float t = now - aniMovingStartTime;
    if (aniMovingType == MOVE_TYPE::IMPACT && now < aniMovingStartTime) return;
    if (aniMovingType != MOVE_TYPE::IMPACT && aniMovingType != MOVE_TYPE::BOUNCE) return;
    if (now < aniMovingEndTime) {
        float a;
        if (aniMovingType == MOVE_TYPE::IMPACT) {
            const float u = t / T;
            // One wave stretched over the whole duration, faded by a cosine that reaches zero at
            // the end. At u = 0.25 the offset is about 0.92 * 0.11 = 0.10 units.
            a = MathDatas::Sin(360 * u) * MathDatas::Cos(90 * u) * 0.11f;
        } else {
            // The wave runs at a fixed 1000 degrees per second, so the duration changes how much
            // of it is seen: a 0.3 s bounce covers 300 degrees, a shorter one less. The linear
            // fade brings it to zero at the end.
            a = MathDatas::Sin(1000 * t) * 0.11f * (T - t) / T;
        }
        aniBody->x(Toward(aniMovingStartPos.x, aniMovingTargetPos.x, a));
        aniBody->y(Toward(aniMovingStartPos.y, aniMovingTargetPos.y, a));
    } else {
        aniMovingType = MOVE_TYPE::IDLE;
        aniBody->x(aniMovingStartPos.x);
        aniBody->y(aniMovingStartPos.y);
        aniBody->scale(1);
    }
}

// The routine takes no arguments and reads the two members when it runs, so they are set before it
// starts.
void Block::StartMotionLikeBubble(float sec_p, float delaySec_p) {
    bubbleSec = sec_p;
    bubbleDelay = delaySec_p;
    StartRoutine("MotionLikeBubbleProcess", [this] { return MotionLikeBubbleProcess(); });
}

// Height follows t1 and width follows t2, which lags by bubbleDelay, so the two stretch out of
// step. The -180 and +180 phases give the same sine; only the delay separates the axes. Each axis
// makes three half-waves that grow in size: at 1/6 the scale is about 0.95, at 1/2 about 1.14, and
// at the end 1 again.
Routine Block::MotionLikeBubbleProcess() {
    Timer t1, t2;
    t1.StartTime(bubbleSec, 1, 0, false);
    t2.StartTime(bubbleSec, 1, 0, false);
    t2.SetDelay(bubbleDelay);
    while (!(t1.IsEndTime() && t2.IsEndTime())) {
        const float l1 = t1.GetLinearValue();
        const float l2 = t2.GetLinearValue();
        scaleX(1 + 0.2f * MathDatas::Sin(540 * l2 - 180) * MathDatas::Sin(90 * l2));
        scaleY(1 + 0.2f * MathDatas::Sin(540 * l1 + 180) * MathDatas::Sin(90 * l1));
        co_await Platform::NextFrame();
    }
    scale(1);
    co_await Platform::NextFrame();
}

void Block::StartMotionOpening(float sec_p, float delaySec_p) {
    openingSec = sec_p;
    openingDelay = delaySec_p;
    StartRoutine("MotionOpeningProcess", [this] { return MotionOpeningProcess(); });
}

// Grows to 1.2 in openingSec, then settles to 1 in a further 30 percent of that time, so 0.5 s
// becomes 0.65 s after the delay. The scale isn't touched during the delay, so the block keeps the
// one it had.
Routine Block::MotionOpeningProcess() {
    co_await Platform::WaitForSeconds(openingDelay);
    Timer timer;
    timer.StartTime(openingSec, 1, 0, false);
    while (!timer.IsEndTime()) {
        scale(1.2f * timer.GetEaseOutValue(1));
        co_await Platform::NextFrame();
    }
    scale(1.2f);
    timer.StartTime(0.3f * openingSec, 1, 0, false);
    while (!timer.IsEndTime()) {
        scale(1.2f - 0.2f * timer.GetEaseInValue(1));
        co_await Platform::NextFrame();
    }
    scale(1);
    co_await Platform::NextFrame();
}

// The block joins the ring a quarter turn clockwise from its start direction and leaves it a
// quarter turn before its seat's direction. Whole turns are subtracted until the result is at or
// below -360, so each block circles at least once and less than twice. From (0, 1) to (0, -1) both
// ring angles are 0, and the turn becomes -360.
float Block::TornadoTurn(Vector2 start, Vector2 target) {
    const float angle0 = MathDatas::Atan2(-start.y, -start.x) * RAD_TO_DEG + 90;
    const float angle1 = MathDatas::Atan2(-target.y, -target.x) * RAD_TO_DEG - 90;
    float dA = angle1 - angle0;
    while (dA > -360) dA -= 360;
    return dA;
}

void Block::StartTornadoMovingToSeatPosition() {
    StartRoutine("TornadoMovingProcess", [this] { return TornadoMovingProcess(); });
}

Routine Block::TornadoMovingProcess() {
    // The seat is copied before the first wait, so a later change of seatPos doesn't bend a flight
    // under way.
    const Vector2 target = seatPos;
    const Vector2 start{x(), y()};
    // Has to stay the same formula as in TornadoTurn, because dA is measured from this angle.
    const float angle0 = MathDatas::Atan2(-start.y, -start.x) * RAD_TO_DEG + 90;
    const float dA = TornadoTurn(start, target);
    const float angle1 = angle0 + dA;
    // A longer turn gets a wider ring: -360 degrees gives a radius of 0.39 and -540 gives 0.51.
    const float r = dA / -360 * 0.24f + 0.15f;
    constexpr float smallScale = 0.4f;
    const Vector2 mid1{r * MathDatas::Cos(angle0), r * MathDatas::Sin(angle0)};
    const Vector2 mid2{r * MathDatas::Cos(angle1), r * MathDatas::Sin(angle1)};

    // Blocks set off at random moments, but the wait is taken out of the flight time. The ring
    // ends after w + 0.9 * (0.85 - w), so between about 0.77 and 0.79 s for every block, apart
    // from frame rounding.
    const float w = BoardViewHooks::Get().RandomRange(0, 0.1984f);
    co_await Platform::WaitForSeconds(w);
    const float total = 0.85f - w;

    Timer timer;
    timer.StartTime(total * 0.25f, 1, 0, false);
    while (!timer.IsEndTime()) {
        const float lin = timer.GetLinearValue();
        x(start.x + lin * (mid1.x - start.x));
        y(start.y + lin * (mid1.y - start.y));
        if (aniBody) aniBody->scale(1 - lin * 0.6f);
        co_await Platform::NextFrame();
    }
    x(mid1.x);
    y(mid1.y);
    if (aniBody) aniBody->scale(smallScale);

    timer.StartTime(total * 0.65f, 1, 0, false);
    while (!timer.IsEndTime()) {
        const float a = angle0 + dA * timer.GetLinearValue();
        x(r * MathDatas::Cos(a));
        y(r * MathDatas::Sin(a));
        co_await Platform::NextFrame();
    }
    x(mid2.x);
    y(mid2.y);

    // Hands the position over to UpdateMoving for the last stretch. The loop below only grows the
    // body from 0.4 to 1, over 0.3 s to match the longest straight move.
    SetMovingTargetPos(target.x, target.y, 0);
    timer.StartTime(0.3f, 1, 0, false);
    while (!timer.IsEndTime()) {
        if (aniBody) aniBody->scale(smallScale + timer.GetLinearValue() * 0.6f);
        co_await Platform::NextFrame();
    }
    if (aniBody) aniBody->scale(1);
    co_await Platform::NextFrame();
}

void Block::Die(int dieGotoTartgetIndex_p, float delaySec_p, bool isLock_GettingBoosterEnergy_p,
                bool isFichyBlockExplosion_p, std::optional<std::array<int, 2>> impactMovingXY_p, int cubeTargetNum_p) {
    // A fresh copy keeps the colour and type the block had when it was told to die, even if the
    // linked record changes during the delay. Without a linked record the copy holds default
    // values.
    dieBlockInfo = std::make_shared<BoardBlockData>();
    if (linkedBoardBlockData) {
        dieBlockInfo->CopyData(*linkedBoardBlockData);
        dieSpriteColor = spriteColor;
    } else {
        dieSpriteColor = BLOCK_COLOR::EMPTY;
    }
    dieGotoTargetIndex = dieGotoTartgetIndex_p;
    impactMovingXY = impactMovingXY_p;
    cubeTargetNum = cubeTargetNum_p;
    dieDelaySec = delaySec_p;
    isFichyBlockExplosion = isFichyBlockExplosion_p;
    // Stops the view where it stands, so UpdateMoving no longer writes the position that
    // DieProcess may animate.
    movingType = MOVE_TYPE::IDLE;
    isDying = true;
    isAllowBoosterEnergy = !isLock_GettingBoosterEnergy_p;
    globalMovingEndTime = GameBoard::time + delaySec_p;
    // A second call restarts the removal with the new arguments. On an inactive object no routine
    // is started, and only the state above is set.
    StopRoutine("DieProcess");
    if (gameObject().activeInHierarchy()) StartRoutine("DieProcess", [this] { return DieProcess(); });
}

Routine Block::DieProcess() {
    auto& hooks = BoardViewHooks::Get();
    // NO_IMPACT in the first element means no shake. The shake starts 0.25 s before the removal;
    // with a delay of 0.1 s its start lies 0.15 s in the past, so it joins partway through.
    if (impactMovingXY && (*impactMovingXY)[0] != NO_IMPACT) {
        const float sec = board ? board->gameDataScriptable.BombMovingTime : GameDataScriptable{}.BombMovingTime;
        SetImpactMoving(static_cast<float>((*impactMovingXY)[0]), static_cast<float>((*impactMovingXY)[1]), sec,
                        dieDelaySec - 0.25f);
    }
    // A zero or negative delay goes straight on without waiting for a frame.
    for (float waited = 0; waited < dieDelaySec; waited += clock().deltaTime()) co_await Platform::NextFrame();

    // Both effects start from the view's current position, so they come before the flight to the
    // target cell.
    if (isAllowBoosterEnergy) CheckBoosterEnergyEffect();
    CheckScoceAddEffect();
    Platform::Color face = imgBlock ? imgBlock->color : Platform::Color::white();
    face.a = 1;
    z(-0.1f);

    // The block flies into another cell and vanishes there. This path returns early, so it plays
    // no removal effect and doesn't use the pending special block.
    if (dieGotoTargetIndex >= 0) {
        BoardViewHooks::Get().ReadySound("ingame_makespblock");
        z(0.1f);
        const Vector2 start{x(), y()};
        const Vector2 end = board ? Vector2{board->GetIndexToPosX(dieGotoTargetIndex), board->GetIndexToPosY(dieGotoTargetIndex)}
                                  : BoardGeometry::CellCentre(dieGotoTargetIndex);
        // Farther blocks set off slightly later: 3 units add 0.03 s.
        co_await Platform::WaitForSeconds((end - start).magnitude() * 0.01f);
        Timer timer;
        timer.StartTime(DIE_GOTOTARGET_SEC1, 1, 0, false);
        while (!timer.IsEndTime()) {
            // The factor is negative, so the block first draws back from the target by up to a
            // tenth of the distance and then returns.
            const float k = MathDatas::Sin(180 * timer.GetEaseInValue(1)) * -0.1f;
            x(start.x + (end.x - start.x) * k);
            y(start.y + (end.y - start.y) * k);
            co_await Platform::NextFrame();
        }
        // Read again because the last frame of the draw-back may leave the view slightly off its
        // start.
        const Vector2 from{x(), y()};
        timer.StartTime(DIE_GOTOTARGET_SEC2, 1, 0, false);
        while (!timer.IsEndTime()) {
            const float lin = timer.GetLinearValue();
            x(from.x + (end.x - from.x) * lin);
            y(from.y + (end.y - from.y) * lin);
            // Fades to an alpha of 0.2 while the view shrinks to half size; Hide then removes what
            // is left.
            if (imgBlock) imgBlock->color = {face.r, face.g, face.b, 1 - 0.8f * timer.GetEaseInValue(2)};
            scale(1 - 0.5f * lin);
            co_await Platform::NextFrame();
        }
        co_await Platform::NextFrame();
        Hide();
        co_await Platform::NextFrame();
        co_return;
    }

    auto* effects = GameEffectManager::instance;
    auto effect = [&](GameEffectManager::EFF_NAME name) {
        if (effects) effects->StartEffect(x(), y(), name, 1);
    };
    if (isFichyBlockExplosion) {
        effect(GameEffectManager::FICHY_EXPLOSION);
        hooks.PlaySound("ingame_bst_006_eff");
        co_await Platform::WaitForSeconds(0.1f);
    } else {
        if (dieBlockInfo->blockType == SPECIAL_TYPE::THUNDERBOLT && cubeTargetNum >= 1)
            co_await Platform::WaitForSeconds(1.1f);
        // Chooses by the snapshot taken in Die, not by the live record.
        switch (dieBlockInfo->blockType) {
        case SPECIAL_TYPE::BONUSPOINT:
            BoardViewHooks::Get().PlaySound("ingame_mode_point");
            effect(GameEffectManager::BONUS_POINT);
            break;
        case SPECIAL_TYPE::TREASUREBOX:
            BoardViewHooks::Get().PlaySound("ingame_mode_treasure");
            // The point labels are switched off before the box opens, so they don't stay on top of
            // the opening animation.
            for (std::size_t i = 0; i < 2 && i < arrTextTreasureboxPoint.size(); ++i)
                if (arrTextTreasureboxPoint[i]) arrTextTreasureboxPoint[i]->gameObject().SetActive(false);
            if (aniTreasureBox) aniTreasureBox->SetTrigger("open");
            effect(GameEffectManager::TREASUREBOX_OPEN);
            co_await Platform::WaitForSeconds(0.83f);
            break;
        case SPECIAL_TYPE::MIXBLOCK: effect(GameEffectManager::BLOCK_MIX_DIE); break;
        default:
            // The record holds the real colour while the screen shows the drawn one, so red and
            // blue effects are exchanged when mainBlockColor is RED: a RED record then plays
            // REMOVE_BLUE.
            switch (dieBlockInfo->blockColor) {
            case BLOCK_COLOR::RED:
                if (mainBlockColor == BLOCK_COLOR::BLUE) effect(GameEffectManager::REMOVE_RED);
                else if (mainBlockColor == BLOCK_COLOR::RED) effect(GameEffectManager::REMOVE_BLUE);
                break;
            case BLOCK_COLOR::BLUE:
                if (mainBlockColor == BLOCK_COLOR::BLUE) effect(GameEffectManager::REMOVE_BLUE);
                else if (mainBlockColor == BLOCK_COLOR::RED) effect(GameEffectManager::REMOVE_RED);
                break;
            case BLOCK_COLOR::YELLOW: effect(GameEffectManager::REMOVE_YELLOW); break;
            case BLOCK_COLOR::GREEN: effect(GameEffectManager::REMOVE_GREEN); break;
            case BLOCK_COLOR::PURPLE:
                effect(GameEffectManager::REMOVE_PURPLE);
                if (purpleMultDieFlag) {
                    effect(GameEffectManager::PURPLE_MULT_DIE);
                    // Cleared once used, so the extra effect doesn't repeat when this view dies
                    // again as another block.
                    purpleMultDieFlag = false;
                }
                break;
            case BLOCK_COLOR::SILVER: effect(GameEffectManager::REMOVE_SILVER); break;
            default: break;
            }
            break;
        }
        BoardViewHooks::Get().PlaySound("ingame_popblock");
        co_await Platform::WaitForSeconds(0.1f);
    }

    // Instead of disappearing, the view stays and becomes the pending special block. The test
    // reads the live record, and a pending type of NORMAL means nothing is waiting.
    if (linkedBoardBlockData && IsLineBombOrBoltType(linkedBoardBlockData->blockType) &&
        nextSpecialBlockTypeAfterDie != SPECIAL_TYPE::NORMAL) {
        linkedBoardBlockData->blockColor = nextSpecialBlockColorAfterDie;
        linkedBoardBlockData->blockType = nextSpecialBlockTypeAfterDie;
        linkedBoardBlockData->bonusPoint = 0;
        const bool extraMove = nextExtraMoveAfterDie;
        // The pending values are cleared before the change begins, so a later death of this view
        // doesn't create the same special block again.
        nextSpecialBlockColorAfterDie = BLOCK_COLOR::EMPTY;
        nextSpecialBlockTypeAfterDie = SPECIAL_TYPE::NORMAL;
        ChangeToSpecialBlock(extraMove, false);
        co_await Platform::NextFrame();
        co_return;
    }
    // The body goes at once, while the view itself is hidden half a second later.
    if (aniBody) aniBody->Hide();
    co_await Platform::WaitForSeconds(0.5f);
    Hide();
    co_await Platform::NextFrame();
}

void Block::CheckBoosterEnergyEffect() { BoosterEnergyFlight(dieSpriteColor, dieBlockInfo.get()); }

// Filters in turn: treasure boxes, a locked gauge, drawn colours other than BLUE and RED, and a
// gauge with no shortage send nothing. After that the colour must belong to the side whose turn it
// is, BLUE on the local turn, unless the mode uses RED_CHARGE. A missing mode counts as no
// RED_CHARGE.
void Block::BoosterEnergyFlight(BLOCK_COLOR drawnColor, const BoardBlockData* record) {
    auto& hooks = BoardViewHooks::Get();
    if (record && record->blockType == SPECIAL_TYPE::TREASUREBOX) return;
    if (hooks.isLockBoosterGauge()) return;
    bool isBlue;
    if (drawnColor == BLOCK_COLOR::BLUE) isBlue = true;
    else if (drawnColor == BLOCK_COLOR::RED) isBlue = false;
    else return;
    if (hooks.GetBoosterShortage(isBlue) == 0) return;
    const auto* mode = hooks.gameMode();
    const bool redCharge = mode && mode->boosterCharge == BrindleCore::BOOSTER_CHARGE::RED_CHARGE;
    if (!redCharge && isBlue != hooks.IsMyTurn()) return;
    if (GameEffectManager::instance) GameEffectManager::instance->StartEffectMotion_BoosterEnergy(x(), y(), drawnColor);
}

// Reads the live record, so it has to run before DieProcess resets bonusPoint for a special block.
void Block::CheckScoceAddEffect() {
    if (!linkedBoardBlockData) return;
    auto* effects = GameEffectManager::instance;
    const int bonus = linkedBoardBlockData->bonusPoint;
    const bool treasure = linkedBoardBlockData->blockType == SPECIAL_TYPE::TREASUREBOX;
    if (bonus > 0 && effects) {
        const auto name = treasure ? GameEffectManager::TREASUREBOX_TEXT : GameEffectManager::BONUS_POINT_TEXT;
        if (auto* label = effects->StartEffect(x(), y(), name, 1.25f)) {
            const std::string text = "+" + std::to_string(bonus);
            SendChangeText(label->gameObject(), {text, text});
        }
    }
    if (!effects) return;
    // The colour follows whose turn it is, not the colour of the removed block.
    const auto color = BoardViewHooks::Get().IsMyTurn() ? BLOCK_COLOR::BLUE : BLOCK_COLOR::RED;
    // An ordinary block adds one point of its own, a treasure box only its bonus: a bonus of 3
    // sends 4 for a block and 3 for a box.
    effects->StartEffectMotion_ScoreAdd(x(), y(), color, bonus + (treasure ? 0 : 1), 0);
}

// Stopping the routines comes first, since a DieProcess still waiting would hide the view again
// after its rebirth.
void Block::ReadyNextBlockPosition() {
    StopAllRoutines();
    InitTransform();
    BoardBlockData next;
    next.SetData(newColor, newSpecialType, newShieldCount);
    next.bonusPoint = std::min(newBonusPoint, 255);
    next.isJustCreatedSpecialBlock = false;
    next.specialBlockInstantTurn = "0";
    // The record keeps its own cell index, while the view is placed at the seat of newBoardIndex,
    // so the two can differ until the block is moved.
    next.SetPosition(linkedBoardBlockData ? linkedBoardBlockData->boardIndex : 0);
    SetBlockData(next);
    SetSeatPosition(newBoardIndex);
    x(seatPos.x);
    y(seatPos.y);
    UpdateTramsform();
    // DieProcess hides the body and the view separately, so both have to be shown again.
    if (aniBody) aniBody->Show();
    Show();
    UpdateBlockView(false, false);
}

}  // namespace Brindle
