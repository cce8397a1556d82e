// A state-change event: removals, special-block firing, shield cracks, blocks turned special, the
// devices that went off and the combos, with the event's delays.
#include <algorithm>
#include <cmath>

#include "board/Block.h"
#include "board/GameBoard.h"
#include "board/GameBoardLinks.h"
#include "board/GameEffectManager.h"
#include "board/SmallBoardVisuals.h"
#include "data/Util.h"
#include "platform/engine/Log.h"

namespace Brindle {

using BrindleCore::BlockEventData;
using BrindleCore::GimmickDevice;
using Platform::Routine;

// An event with no block entries goes straight on to the next one; otherwise the chain of events
// would stop here.
void GameBoard::StartChangeBlockStateProcess() {
    if (!nowBlockEvent || nowBlockEvent->blockEventDatas.empty()) {
        NextBlockEvent();
        return;
    }
    StartRoutine("ChangeBlockStateProcess", [this] { return ChangeBlockStateProcess(); });
}

// Gives null without a manager or when the manager has no effect to hand out, so callers test the
// result before they use it.
FieldEffectObject* GameBoard::StartBoardEffect(float x, float y, int name, float sec) {
    GameEffectManager* effects = effectManager.get();
    if (!effects) return nullptr;
    return effects->StartEffect(x, y, static_cast<GameEffectManager::EFF_NAME>(name), sec);
}

Routine GameBoard::ChangeBlockStateProcess() {
    // The local shared pointer keeps this event alive through the waits below, even if
    // nowBlockEvent is changed meanwhile.
    const std::shared_ptr<BrindleCore::BlockEvent> event = nowBlockEvent;
    if (!event) co_return;
    auto& hooks = BoardViewHooks::Get();

    removedBlockDatasForScoring.clear();
    bool specialChange = false;
    // The flag is taken and cleared at once, so it applies to this event alone.
    const bool purple = purpleMultDieFlag;
    purpleMultDieFlag = false;

    // The branches exclude each other in this order: removal, shield crack, change to a special. A
    // removed entry that also carries a special type doesn't change the present view; the type is
    // stored as newSpecialType.
    for (const auto& entry : event->blockEventDatas) {
        if (!entry) continue;
        // Each non-null entry is listed, shield cracks and changes to specials included, so the
        // total added after the wait counts entries and not just removals.
        removedBlockDatasForScoring.push_back(entry);
        Block* view = GetGameBlock(entry->boardIndex);
        auto* own = view ? view->linkedBoardBlockData.get() : nullptr;
        if (entry->isRemoved) {
            if (view) {
                // The refill data is put on the view before its death is started. A ready index of
                // 3 with an offset of 10 gives 13.
                view->newBoardIndex = entry->newBlockBoardReadyIndex + newBlockIndexForResolutionScale;
                view->newColor = entry->newBlockColor;
                view->newBonusPoint = entry->bonusPoint;
                view->newShieldCount = entry->shieldCount;
                view->newSpecialType = entry->changeSpecial;
            }
            if (entry->IsSpecialBlock()) {
                hooks.TutorialConditionTextPopup(TUT_CONDITION_MATCH_SPECIAL);
                // A special isn't killed here: its own routine waits out the delay, fires and then
                // calls Die. It is started even without a view, since that routine checks for one
                // itself.
                StartSpecialBlockEffects(*entry);
            } else if (view) {
                if (purple && view->GetViewColor() != BLOCK_COLOR::PURPLE) Platform::Log::Warning("체크 : 코드 확인필요.");
                if (own) own->blockColor = entry->blockColorWhenRemoved;
                view->purpleMultDieFlag = purple;
                view->Die(entry->targetRemovingIndex, entry->removeDelaySec, isLocked_GettingBoosterEnergy,
                          entry->isFichyBlock, entry->impactMovingXY, 0);
            }
        } else if (entry->shieldBreak > 0) {
            if (view) {
                // The data takes the new shield count at once, while the picture follows after the
                // entry's delay.
                if (own) own->shieldCount = entry->shieldCount;
                StartRoutine(CoShieldBreak(Platform::Ref<Block>(view), entry->removeDelaySec));
            }
        } else if (entry->changeSpecial != SPECIAL_TYPE::NORMAL) {
            if (view && own && own->IsSpecialBlock()) {
                // The special shown here fires first; the view takes the new special after its death.
                view->nextSpecialBlockColorAfterDie = entry->blockColor;
                view->nextSpecialBlockTypeAfterDie = entry->changeSpecial;
                view->nextExtraMoveAfterDie = entry->isExtraMove;
                StartSpecialBlockEffects(*entry);
            } else if (view && own) {
                // Colour and type must be on the data before ChangeToSpecialBlock, which is given
                // neither of them as an argument.
                own->blockColor = entry->changeColor;
                own->blockType = entry->changeSpecial;
                view->ChangeToSpecialBlock(entry->isExtraMove, true);
                own->bonusPoint = 0;
            }
            specialChange = true;
        }
    }

    // The colour stands for the side whose turn it is: StartEffectMotion_ScoreAdd picks the token
    // and its target by it.
    const BLOCK_COLOR scoreColor = hooks.IsMyTurn() ? BLOCK_COLOR::BLUE : BLOCK_COLOR::RED;
    DropReturnedGimmickObjs();
    for (const GimmickDevice& device : event->activatedGimmicks) {
        const int cell = device.boardIndex;
        // The cell number indexes gimmickObjs below, so numbers off the board are dropped first.
        if (cell < 0 || cell >= CELL_NUM) continue;
        const float cx = GetIndexToPosX(cell);
        const float cy = GetIndexToPosY(cell);
        if (device.deviceType == GimmickDevice::DeviceType::BONUS_SPOT) {
            if (auto* o = gimmickObjs[static_cast<std::size_t>(cell)].get()) o->Hide();
            StartBoardEffect(cx, cy, GameEffectManager::BONUS_SPOT_RELICS, 1);
            if (auto* label = StartBoardEffect(cx, cy, GameEffectManager::BONUS_SPOT_TEXT, 1.25f)) {
                const std::string text = "+" + std::to_string(static_cast<int>(device.point));
                SendChangeText(label->gameObject(), {text, text});
            }
            // The label appears at once, while the score tokens wait for the device's delay. The
            // points are also the number of tokens: 3 points send three.
            if (auto* effects = effectManager.get())
                effects->StartEffectMotion_ScoreAdd(cx, cy, scoreColor, device.point, device.delaySec);
            ReadySound("ingame_mode_spot");
        } else if (device.deviceType == GimmickDevice::DeviceType::MINE) {
            StartRoutine(MineAction(device));
        }
    }

    if (event->result_combo >= 2) {
        const bool ja = hooks.CurrentLanguage() == "ja";
        for (const auto& pos : event->result_combo_pos) {
            // The counter is a member and runs on across events: standing at 2, an event with
            // three positions shows 3, 4 and 5.
            ++comboNum;
            const int column = static_cast<int>(std::floor(pos.x));
            const int row = static_cast<int>(std::floor(pos.y));
            // Positions are rounded down to a cell, so 2.5 is column 2. The label's x is then held
            // within 1.38 of the centre: -1.5 becomes -1.38. Its y isn't limited.
            const float x = std::clamp(blockStartX + blockDx * static_cast<float>(column), -1.38f, 1.38f);
            const float y = blockStartY + blockDy * static_cast<float>(row);
            if (auto* label =
                    StartBoardEffect(x, y, ja ? GameEffectManager::COMBO_TEXT_JA_ONLY : GameEffectManager::COMBO_TEXT, 1.25f)) {
                const std::string text = Util::FormatText(links().GetText("UI_GAME_SCORE_COMBO"), {std::to_string(comboNum)});
                SendChangeText(label->gameObject(), {text, text});
            }
            if (auto* effects = effectManager.get()) effects->StartEffectMotion_ScoreAdd(x, y, scoreColor, 1, 0);
        }
        hooks.PlaySound("voc_combo");
        links().OnCombo(event->result_combo_pos);
        hooks.TutorialConditionTextPopup(TUT_CONDITION_COMBO);
    }

    // Holds the next event until this one has played: a total delay of 0.5 gives 0.88 seconds, or
    // 1.23 when a block turned special.
    co_await Platform::WaitForSeconds(event->totalAnimationDelaySec + 0.38f);
    if (specialChange) co_await Platform::WaitForSeconds(0.35f);

    removedBlocksNumOnThisInput += static_cast<int>(removedBlockDatasForScoring.size());
    // The scoring list is a member that the next state change clears, so it is handed over before
    // NextBlockEvent.
    links().OnStartBlockRemove(removedBlockDatasForScoring);
    NextBlockEvent();
}

// The view is held by a Ref and asked for again after the delay, since it may be gone by then.
Routine GameBoard::CoShieldBreak(Platform::Ref<Block> view, float delay) {
    co_await Platform::WaitForSeconds(delay);
    if (Block* v = view.get()) v->UpdateBlockView(false, true);
}

Routine GameBoard::MineAction(GimmickDevice mine) {
    co_await Platform::WaitForSeconds(mine.delaySec);
    ReadySound("ingame_mode_mine");
    const int cell = mine.boardIndex;
    if (cell < 0 || cell >= CELL_NUM) co_return;
    // The slot is looked up after the wait, so no reference into the array is held across it.
    // Emptying it means a second mine action for this cell finds nothing to blow up or hide.
    auto& slot = gimmickObjs[static_cast<std::size_t>(cell)];
    if (FieldEffectObject* o = slot.get()) {
        StartBoardEffect(o->x(), o->y(), GameEffectManager::MINE_BOOM, 1);
        o->Hide();
        slot = nullptr;
    }
}

}  // namespace Brindle
