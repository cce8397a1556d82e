/*
 * Draws one block of the board and runs its animations. The state to show is in
 * linkedBoardBlockData, a copy of what was last drawn in viewBoardBlockData; UpdateBlockView draws
 * the first, compares it with the second so that most effects start just for a new colour or type,
 * then copies it over. The special, slot machine and ending routines wait or animate, then call
 * UpdateBlockView to settle the look. spriteColor holds the colour on screen, which differs from
 * the data's when red and blue are swapped.
 */
#include "board/Block.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/BoardViewHooks.h"
#include "data/MathDatas.h"
#include "platform/engine/Clock.h"

namespace Brindle {

using BrindleCore::BoardBlockData;
using BrindleCore::SCORE_MULTIPLE;
using BrindleCore::SPECIAL_BLOCK;
using Platform::Routine;
using Platform::SkeletonAnimation;
using Platform::Vector3;

float Block::globalMovingEndTime = 0;
Block::BLOCK_COLOR Block::mainBlockColor = Block::BLOCK_COLOR::BLUE;

namespace {

std::string TwoDigits(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", value);
    return buf;
}

bool IsLineBombOrBolt(Block::SPECIAL_TYPE t) {
    // Goes by the numeric value, so renumbering SPECIAL_TYPE changes which types UpdateBlockView
    // and SlotMachineProcess treat as animated specials.
    const int v = static_cast<int>(t);
    return v >= 1 && v <= 4;
}

void SetActive(const Platform::Ref<Platform::GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}

}  // namespace

void Block::Init() {
    FieldTransformObject::Init();
    if (aniBody) aniBody->Init();
    if (!mpb) mpb.emplace();
    if (objMix) objMix->transform().SetLocalPosition({0, 0, 0});
}

void Block::OnDisable() {
    movingType = MOVE_TYPE::IDLE;
    aniMovingType = MOVE_TYPE::IDLE;
}

// Reads back the count that SetShaderKeywordBlcokCount wrote; without a renderer or a positive
// count it falls back to the game's colour count.
int Block::FaceCount() const {
    float n = 0;
    if (imgBlock) n = imgBlock->propertyBlock().GetFloat("_BlockMaxNum", 0);
    const int count = static_cast<int>(n);
    return count > 0 ? count : BoardViewHooks::Get().readyGameColorCount();
}

void Block::WriteShaderFloat(std::string_view name, float value) {
    if (!imgBlock) return;
    if (!mpb) mpb.emplace();
    // Starts from the renderer's present properties so that setting one float keeps the others,
    // such as the face count beside the scroll value.
    imgBlock->GetPropertyBlock(*mpb);
    mpb->SetFloat(name, value);
    imgBlock->SetPropertyBlock(*mpb);
}

void Block::SetShaderKeywordBlcokCount(int abs_p) {
    WriteShaderFloat("_BlockMaxNum", static_cast<float>(abs_p > 0 ? abs_p : BoardViewHooks::Get().readyGameColorCount()));
}

void Block::SetSpriteBlockScrollValue(float scrollValue_p) {
    const int n = FaceCount();
    float v = scrollValue_p;
    // Wraps the value into the range from 0 up to n. fmod keeps the sign of its first operand, so
    // with 6 faces 13 becomes 1, while -0.1 needs the addition to become 5.9.
    if (n > 0) {
        v = std::fmod(v, static_cast<float>(n));
        if (v < 0) v += static_cast<float>(n);
    }
    WriteShaderFloat("_BlockScrollValue", v);
}

void Block::ChangeSpriteBlockColor(BLOCK_COLOR color_p) { SetSpriteBlockScrollValue(static_cast<float>(static_cast<int>(color_p) - 1)); }

void Block::SetSpriteMixBlock(bool isMix_p) { WriteShaderFloat("_IsMixBlock", isMix_p ? 1.0f : 0.0f); }

void Block::SetLookActive(const Platform::Ref<SkeletonAnimation>& look, bool active) {
    if (look) look->gameObject().SetActive(active);
}

void Block::SetFaceShown(bool shown) {
    if (imgBlock) imgBlock->SetEnabled(shown);
}

void Block::StartBoardEffect(GameEffectManager::EFF_NAME name, float sec) {
    if (GameEffectManager::instance) GameEffectManager::instance->StartEffect(x(), y(), name, sec);
}

void Block::SetBlockData(const BoardBlockData& data) {
    if (!linkedBoardBlockData) linkedBoardBlockData = std::make_shared<BoardBlockData>();
    linkedBoardBlockData->CopyData(data);  // the bonus is kept at 255 at most
    UpdateBlockView(false, false);
    SetSeatPosition(-1);
    isDying = false;
    purpleMultDieFlag = false;
    // UpdateBlockView resets the transform just for an empty block, so scale and angles left by an
    // earlier animation are cleared here.
    scale(1);
    angleX(0);
    angleY(0);
    angleZ(0);
    SetShaderKeywordBlcokCount(0);
}

// Brings the view in line with linkedBoardBlockData. The order matters: the skin is chosen before
// the switch applies it, the switch picks `ani` before the closing triggers use it, and the view
// copy is renewed at the end for the next call to compare with.
void Block::UpdateBlockView(bool isAbsSpecialActive_p, bool isShieldBreak) {
    SetActive(effDrpusRect, false);
    if (imgBlock) imgBlock->color.a = 1;
    if (!linkedBoardBlockData) return;
    const BoardBlockData& linked = *linkedBoardBlockData;
    // Returns before the view copy is renewed, so the next block put here is compared with the one
    // shown before the cell was emptied.
    if (linked.blockColor == BLOCK_COLOR::EMPTY) {
        InitTransform();
        gameObject().SetActive(false);
        return;
    }
    // True on the first drawing too. It gates the glows and mode effects, so that redrawing the
    // same block does not replay them.
    const bool changed = !viewBoardBlockData || linked.blockColor != viewBoardBlockData->blockColor ||
                         linked.blockType != viewBoardBlockData->blockType;
    gameObject().SetActive(true);
    if (aniBody) aniBody->Show();
    RefresBonusPoint();

    if (linked.shieldCount > 0 && imgIce) imgIce->gameObject().SetActive(true);
    else if (linked.shieldCount == 0 && imgIce && imgIce->gameObject().activeSelf()) {
        if (isShieldBreak) {
            StartBoardEffect(GameEffectManager::FROZEN, 1);
            BoardViewHooks::Get().ReadySound("ingame_mode_frozen");
        }
        imgIce->gameObject().SetActive(false);
        PlayCharacterAnimation("FOCUS");
    }

    const int c = static_cast<int>(linked.blockColor);
    // With mainBlockColor RED, red data shows face 3 and skin "04", blue data face 0 and skin
    // "01". Otherwise the number decides: colour 2 gives face 1 and skin "02".
    // ShowSpecialBlockBgEffect and SlotMachineProcess make the same swap and must be changed along
    // with this.
    if (mainBlockColor == BLOCK_COLOR::RED && linked.blockColor == BLOCK_COLOR::RED) {
        SetSpriteBlockScrollValue(3);
        skin = "04";
        spriteColor = BLOCK_COLOR::BLUE;
    } else if (mainBlockColor == BLOCK_COLOR::RED && linked.blockColor == BLOCK_COLOR::BLUE) {
        SetSpriteBlockScrollValue(0);
        skin = "01";
        spriteColor = BLOCK_COLOR::RED;
    } else if (mainBlockColor == BLOCK_COLOR::RED || mainBlockColor == BLOCK_COLOR::BLUE) {
        SetSpriteBlockScrollValue(static_cast<float>(c - 1));
        skin = TwoDigits(c);
        spriteColor = linked.blockColor;
    }

    SetLookActive(objTreasureBox, false);
    if (objBonusPoint && objBonusPoint->gameObject().parent()) objBonusPoint->gameObject().parent()->SetActive(false);
    SetLookActive(objMix, false);

    const auto* mode = BoardViewHooks::Get().gameMode();
    if (changed && mode) {
        if (mode->specialBlock == SPECIAL_BLOCK::ONLY_BOMB && linked.blockType == SPECIAL_TYPE::BOMB)
            StartBoardEffect(GameEffectManager::BOOM_MODE, 1);
        else if (mode->specialBlock == SPECIAL_BLOCK::ONLY_CUBE && linked.blockType == SPECIAL_TYPE::THUNDERBOLT)
            StartBoardEffect(GameEffectManager::CUBE_MODE, 1);
    }

    auto showLook = [this](const Platform::Ref<SkeletonAnimation>& look) {
        if (!look) return;
        look->gameObject().SetActive(true);
        look->SetSkin(skin);
    };
    // The view may have shown a different type before, so each case also switches off the looks
    // that are not its own.
    switch (linked.blockType) {
    case SPECIAL_TYPE::NORMAL:
        SetFaceShown(true);
        SetLookActive(speical_bomb, false);
        SetLookActive(speical_missile, false);
        SetLookActive(speical_bolt, false);
        if (changed) ShowSpecialBlockBgEffect(SPECIAL_TYPE::NORMAL, linked.blockColor);
        break;
    case SPECIAL_TYPE::HORIZONTAL:
    case SPECIAL_TYPE::VERTICAL:
        SetLookActive(speical_bomb, false);
        SetLookActive(speical_bolt, false);
        SetFaceShown(false);
        ani = aniMissile;
        showLook(speical_missile);
        if (speical_missile)
            SetWorldEulerAngles(speical_missile->transform(),
                                {0, 0, linked.blockType == SPECIAL_TYPE::VERTICAL ? -90.0f : 0.0f});
        if (changed) ShowSpecialBlockBgEffect(linked.blockType, linked.blockColor);
        break;
    case SPECIAL_TYPE::BOMB:
        SetLookActive(speical_missile, false);
        SetLookActive(speical_bolt, false);
        SetFaceShown(false);
        ani = aniBomb;
        showLook(speical_bomb);
        if (changed) ShowSpecialBlockBgEffect(linked.blockType, linked.blockColor);
        break;
    case SPECIAL_TYPE::THUNDERBOLT:
        SetLookActive(speical_bomb, false);
        SetLookActive(speical_missile, false);
        SetFaceShown(false);
        ani = aniBolt;
        if (isAbsSpecialActive_p) PlayCharacterAnimation("START");
        showLook(speical_bolt);
        if (changed) ShowSpecialBlockBgEffect(linked.blockType, linked.blockColor);
        break;
    case SPECIAL_TYPE::MIXBLOCK:
        SetFaceShown(true);
        SetLookActive(speical_bomb, false);
        SetLookActive(speical_missile, false);
        SetLookActive(speical_bolt, false);
        SetLookActive(objMix, true);
        HideAllSpecialBlockEffects();
        break;
    case SPECIAL_TYPE::TREASUREBOX:
        SetFaceShown(false);
        SetLookActive(speical_bomb, false);
        SetLookActive(speical_missile, false);
        SetLookActive(speical_bolt, false);
        SetLookActive(objTreasureBox, true);
        if (aniTreasureBox) aniTreasureBox->Play("idle");
        HideAllSpecialBlockEffects();
        break;
    case SPECIAL_TYPE::BONUSPOINT:
        SetFaceShown(false);
        SetLookActive(speical_bomb, false);
        SetLookActive(speical_missile, false);
        SetLookActive(speical_bolt, false);
        if (objBonusPoint && objBonusPoint->gameObject().parent()) objBonusPoint->gameObject().parent()->SetActive(true);
        HideAllSpecialBlockEffects();
        break;
    default:
        SetFaceShown(true);
        SetLookActive(speical_bomb, false);
        SetLookActive(speical_missile, false);
        SetLookActive(speical_bolt, false);
        HideAllSpecialBlockEffects();
        break;
    }

    // Shielded specials get STOP, changed or not. A bolt redrawn unchanged gets DIRECT_IDLE;
    // unchanged line and bomb blocks get no trigger.
    if (IsLineBombOrBolt(linked.blockType)) {
        if (linked.shieldCount > 0) PlayCharacterAnimation("STOP");
        else if (changed) PlayCharacterAnimation("START");
        else if (linked.blockType == SPECIAL_TYPE::THUNDERBOLT) PlayCharacterAnimation("DIRECT_IDLE");
    }

    if (!viewBoardBlockData) viewBoardBlockData = std::make_shared<BoardBlockData>();
    viewBoardBlockData->CopyData(linked);
}

// Works out the seat and stores it in seatIndex and seatPos; the block itself is not moved here. A
// negative index means the block's own board cell, otherwise the index is split into column and
// row.
void Block::SetSeatPosition(int movingTargetIndex_p) {
    int column, row;
    if (movingTargetIndex_p < 0) {
        column = GetBoardIndexX();
        row = GetBoardIndexY();
    } else {
        column = BoardGeometry::Column(movingTargetIndex_p);
        row = BoardGeometry::Row(movingTargetIndex_p);
    }
    seatIndex = {column, row};
    float sy = BoardStartY() + static_cast<float>(row) * BoardDy();
    if (row >= BoardGeometry::SIDE) sy += BoardDy() * 0.5f;  // spawn rows wait half a cell higher
    seatPos = {BoardStartX() + static_cast<float>(column) * BoardDx(), sy};
}

void Block::Hide() {
    InitTransform();
    gameObject().SetActive(false);
}

void Block::InitTransform() {
    scale(1);
    angleX(0);
    angleY(0);
    angleZ(0);
    z(0);
    if (imgBlock) imgBlock->color = Platform::Color::white();
    aniMovingType = MOVE_TYPE::IDLE;
    if (aniBody) {
        aniBody->x(0);
        aniBody->y(0);
    }
}

void Block::RefresBonusPoint() {
    if (arrTextBonusPoint.empty() || !linkedBoardBlockData) return;
    const int bonus = linkedBoardBlockData->bonusPoint;
    if (bonus <= 0) {
        for (auto& l : arrTextTreasureboxPoint)
            if (l) l->gameObject().SetActive(false);
        for (auto& l : arrTextBonusPoint)
            if (l) l->gameObject().SetActive(false);
        return;
    }
    const std::string text = "+" + std::to_string(bonus);
    auto showAll = [&text](std::vector<Platform::Ref<Platform::TextRenderer>>& labels) {
        for (auto& l : labels) {
            if (!l) continue;
            l->gameObject().SetActive(true);
            l->text = text;
        }
    };
    // Just the list of the matching type is filled; for other types with a bonus the labels stay
    // as they were.
    if (linkedBoardBlockData->blockType == SPECIAL_TYPE::TREASUREBOX) showAll(arrTextTreasureboxPoint);
    else if (linkedBoardBlockData->blockType == SPECIAL_TYPE::BONUSPOINT) showAll(arrTextBonusPoint);
}

// Triggers reach the animator UpdateBlockView picked last; a normal block does not reset it, so it
// may belong to a hidden look.
void Block::PlayCharacterAnimation(std::string_view trigger_p) {
    if (ani) ani->SetTrigger(trigger_p);
}

// Shows at most one glow, after hiding the rest. Glow lists are indexed by colour number less one,
// with the same swap as the face: for mainBlockColor RED, blue takes glow 0 and red glow 3.
void Block::ShowSpecialBlockBgEffect(SPECIAL_TYPE type, BLOCK_COLOR color) {
    HideAllSpecialBlockEffects();
    int index = static_cast<int>(color) - 1;
    if (mainBlockColor == BLOCK_COLOR::RED) {
        if (color == BLOCK_COLOR::BLUE) index = 0;
        else if (linkedBoardBlockData && linkedBoardBlockData->blockColor == BLOCK_COLOR::RED) index = 3;
    }
    // Colours outside RED..SILVER have no glow.
    if (static_cast<int>(color) < 1 || static_cast<int>(color) > 6 || index < 0) return;
    auto show = [index](std::vector<Platform::Ref<Platform::GameObject>>& glows) -> Platform::GameObject* {
        if (index >= static_cast<int>(glows.size())) return nullptr;
        auto* g = glows[static_cast<std::size_t>(index)].get();
        if (g) g->SetActive(true);
        return g;
    };
    switch (type) {
    case SPECIAL_TYPE::NORMAL: {
        const auto* mode = BoardViewHooks::Get().gameMode();
        if (color == BLOCK_COLOR::PURPLE && mode && mode->scoreMultiple == SCORE_MULTIPLE::PURPLE) show(normalBgs);
        break;
    }
    case SPECIAL_TYPE::HORIZONTAL:
    case SPECIAL_TYPE::VERTICAL:
        if (auto* g = show(missileBgs)) {
            Vector3 e = g->transform().localEulerAngles();
            // The glow stands a quarter turn from the missile look in UpdateBlockView: 90 against
            // 0 for horizontal, 0 against -90 for vertical.
            e.z = type == SPECIAL_TYPE::HORIZONTAL ? 90.0f : 0.0f;
            g->transform().SetLocalEulerAngles(e);
        }
        break;
    case SPECIAL_TYPE::BOMB: show(bombBgs); break;
    case SPECIAL_TYPE::THUNDERBOLT: show(boltBgs); break;
    default: break;
    }
}

void Block::HideAllSpecialBlockEffects() {
    // A new glow list must be added here too, or its glow stays on when the type changes.
    for (auto* list : {&missileBgs, &bombBgs, &boltBgs, &normalBgs})
        for (auto& g : *list) SetActive(g, false);
}

void Block::ShowDrpusRect() { SetActive(effDrpusRect, true); }
void Block::HideDrpusRect() { SetActive(effDrpusRect, false); }

void Block::ActiveSpecialBlockAnimation() {
    auto& hooks = BoardViewHooks::Get();
    if (speical_missile && speical_missile->gameObject().activeSelf()) hooks.ReadySound("ingame_sblock_line");
    if (speical_bomb && speical_bomb->gameObject().activeSelf()) hooks.ReadySound("ingame_sblock_bomb");
    if (speical_bolt && speical_bolt->gameObject().activeSelf()) hooks.ReadySound("ingame_sblock_lightning");
    PlayCharacterAnimation("ACTIVE");
}

void Block::ChangeToSpecialBlock(bool isExtraMove_p, bool isAddscoreEffect_p) {
    isSpecialBlockToExtraMove = isExtraMove_p;
    isAddScoreEffect = isAddscoreEffect_p;
    StartRoutine("ChangeToSpecialBlockProcess", [this] { return ChangeToSpecialBlockProcess(); });
}

// Keeps the old look for 0.4 seconds, then draws the special block from the linked data, which
// must describe it by then. The token flight has to come first, because UpdateBlockView overwrites
// spriteColor.
Routine Block::ChangeToSpecialBlockProcess() {
    // The block that becomes special was matched too: its token follows the colour it shows now,
    // not whatever block this view showed when it was last removed.
    BoosterEnergyFlight(spriteColor, linkedBoardBlockData.get());
    if (isAddScoreEffect) CheckScoceAddEffect();
    RefresBonusPoint();
    Timer timer;
    timer.StartTime(0.4f, 1, 0, false);
    while (!timer.IsEndTime()) co_await Platform::NextFrame();
    UpdateBlockView(true, false);
    auto& hooks = BoardViewHooks::Get();
    if (isSpecialBlockToExtraMove) {
        hooks.OnAdditionalMovement(x(), y());
        hooks.TutorialConditionTextPopup(TUT_CONDITION_TYPE::EXTRA_MOVE);
        co_await Platform::NextFrame();
        const bool ja = BoardViewHooks::Get().CurrentLanguage() == "ja";
        const bool mine = BoardViewHooks::Get().IsMyTurn();
        const auto name = mine ? (ja ? GameEffectManager::EXTRA_MOVE_BLUE_JA : GameEffectManager::EXTRA_MOVE_BLUE)
                               : (ja ? GameEffectManager::EXTRA_MOVE_RED_JA : GameEffectManager::EXTRA_MOVE_RED);
        // Clamped so that the popup of a block near the edge is drawn further in: x 2.0 becomes
        // 1.48. For y there is just an upper limit.
        if (GameEffectManager::instance)
            GameEffectManager::instance->StartEffect(std::clamp(x(), -1.48f, 1.48f), std::min(y(), 1.4f), name, 1);
    }
    // Has no end of its own: it runs until the routine is stopped, giving an idle, unshielded
    // block FOCUS every 3 to 4 seconds. The wait stands first so that `continue` cannot spin
    // without yielding.
    for (;;) {
        co_await Platform::WaitForSeconds(BoardViewHooks::Get().RandomRange(3, 4));
        if (!ani) continue;
        const auto clips = ani->GetCurrentAnimatorClipInfo(0);
        if (!clips.empty() && clips.front().clipName == "idle" && linkedBoardBlockData &&
            linkedBoardBlockData->shieldCount == 0)
            PlayCharacterAnimation("FOCUS");
    }
}

// The data takes the target colour at once, while spriteColor keeps the old one until the
// routine's closing UpdateBlockView; that is where the spin gets its starting face.
void Block::StartSlotMachineProcess(BLOCK_COLOR targetColor_p) {
    if (!linkedBoardBlockData) return;
    linkedBoardBlockData->blockColor = targetColor_p;
    linkedBoardBlockData->isJustCreatedSpecialBlock = false;
    linkedBoardBlockData->specialBlockInstantTurn = "0";
    StartRoutine("SlotMachineProcess", [this] { return SlotMachineProcess(); });
}

Routine Block::SlotMachineProcess() {
    auto& hooks = BoardViewHooks::Get();
    // At least 1, since the skin number below is taken modulo n.
    const int n = std::max(FaceCount(), 1);
    co_await Platform::WaitForSeconds(hooks.RandomRange(0, 0.2f));
    // Held across the waits, so linkedBoardBlockData must keep pointing to the same object while
    // the routine runs. SetBlockData keeps to this by copying into it.
    const BoardBlockData& linked = *linkedBoardBlockData;
    const float start = static_cast<float>(static_cast<int>(spriteColor) - 1);
    float end = static_cast<float>(static_cast<int>(linked.blockColor) - 1);
    // The same swap as in UpdateBlockView, whose closing call should land on this face; here the
    // side comes from the hook.
    if (!BoardViewHooks::Get().IsIamBlue()) {
        if (linked.blockColor == BLOCK_COLOR::RED) end = 3;
        else if (linked.blockColor == BLOCK_COLOR::BLUE) end = 0;
    }
    Timer timer;
    timer.StartTime(0.3f, 1, 0, false);
    while (!timer.IsEndTime()) {
        // A short pull back of up to 0.1 face before the spin. From face 0 the value turns
        // negative and is wrapped, so the edge of the last face shows.
        SetSpriteBlockScrollValue(start - 0.1f * MathDatas::Sin(175 * timer.GetLinearValue()));
        co_await Platform::NextFrame();
    }
    SetSpriteBlockScrollValue(start);

    const int row = linked.indexY;
    const int rowsToTop = BoardGeometry::SIDE - row;
    // Adds whole turns, so the wrapped result is still the target face. With 6 faces and 2 rows to
    // the top, 6 + 12 = 18 is three turns, taking 2 * 0.43 + 0.45 = 1.31 seconds plus 0.1 to 0.3
    // at random. Rows with a lower index stop later.
    end += static_cast<float>(n + n * rowsToTop);
    timer.StartTime(static_cast<float>(rowsToTop) * 0.43f + 0.45f + BoardViewHooks::Get().RandomRange(0.1f, 0.3f), 1, 0, false);
    while (!timer.IsEndTime()) {
        const float face = start + timer.GetLinearValue() * (end - start);
        SetSpriteBlockScrollValue(face);
        if (IsLineBombOrBolt(linked.blockType)) {
            // The face is hidden for these types, so the look's skin is stepped instead: face 7.4
            // of 6 gives k = 1 and skin "02". The remainder keeps the sign of a negative face,
            // hence the correction.
            int k = static_cast<int>(std::floor(face)) % n;
            if (k < 0) k += n;
            const auto& look = linked.blockType == SPECIAL_TYPE::BOMB          ? speical_bomb
                               : linked.blockType == SPECIAL_TYPE::THUNDERBOLT ? speical_bolt
                                                                               : speical_missile;
            if (look) look->SetSkin(TwoDigits(k + 1));
        }
        co_await Platform::NextFrame();
    }
    SetSpriteBlockScrollValue(end);
    timer.StartTime(0.3f, 1, 0, false);
    while (!timer.IsEndTime()) {
        SetSpriteBlockScrollValue(end + 0.15f * MathDatas::Sin(180 * timer.GetLinearValue()));
        co_await Platform::NextFrame();
    }
    SetSpriteBlockScrollValue(end);
    co_await Platform::NextFrame();
    // Settles `skin`, spriteColor and the glow, which still belong to the old colour.
    UpdateBlockView(false, false);
}

void Block::StartEndingMotion(BLOCK_COLOR changeColor_p, float delaySec_p) {
    // Both routines wait the same delay, so the block changes colour as its spin starts. A further
    // call overwrites these fields for both.
    endingColor = changeColor_p;
    endingDelaySec = delaySec_p;
    StartRoutine("EndingRecolourProcess", [this] { return EndingRecolourProcess(); });
    StartRoutine("EndingSpinProcess", [this] { return EndingSpinProcess(); });
}

Routine Block::EndingRecolourProcess() {
    co_await Platform::WaitForSeconds(endingDelaySec);
    if (!linkedBoardBlockData) linkedBoardBlockData = std::make_shared<BoardBlockData>();
    linkedBoardBlockData->SetData(endingColor, SPECIAL_TYPE::NORMAL, 0);
    linkedBoardBlockData->bonusPoint = 0;
    UpdateBlockView(false, false);
    StartMotionLikeBubble(0.55f, 0.1f);
}

Routine Block::EndingSpinProcess() {
    co_await Platform::WaitForSeconds(endingDelaySec);
    float turn = 0;
    switch (BoardViewHooks::Get().gameResult()) {
    case GameResult::WIN: turn = 360; break;
    case GameResult::LOSE: turn = -360; break;
    case GameResult::DRAW: {
        const int column = GetBoardIndexX();
        // On a draw the columns up to 2 turn one way, those from 4 on the other, and column 3
        // stands still.
        turn = column <= 2 ? -360.0f : column >= 4 ? 360.0f : 0.0f;
        break;
    }
    default: break;
    }
    Timer timer;
    timer.StartTime(0.3f, 1, 0, false);
    while (!timer.IsEndTime()) {
        if (turn != 0) angleZ(timer.GetLinearValue() * turn);
        co_await Platform::NextFrame();
    }
    // A full turn looks like 0 but is stored as 360 or -360, so the angle is put back for whatever
    // turns the block next.
    angleZ(0);
}

void Block::SetTextSaturation(float saturationValue) {
    // 0 gives colorTextSaturation and 1 gives colorWhite. Just the first label of each list is
    // tinted; the others keep their colour.
    const auto c = Platform::Color::Lerp(colorTextSaturation, colorWhite, saturationValue);
    if (!arrTextBonusPoint.empty() && arrTextBonusPoint.front()) arrTextBonusPoint.front()->color = c;
    if (!arrTextTreasureboxPoint.empty() && arrTextTreasureboxPoint.front()) arrTextTreasureboxPoint.front()->color = c;
}

}  // namespace Brindle
