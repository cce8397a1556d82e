// The shows of the hammer, the dynamite boom, the shuffle (by skill and by the engine when no move
// is left) and the three booster energies. The board changes themselves are the engine's.
#include <array>

#include "board/Block.h"
#include "board/GameBoard.h"
#include "board/GameBoardLinks.h"
#include "board/GameEffectManager.h"
#include "data/Timer.h"
#include "platform/engine/Log.h"

namespace Brindle {

using BrindleCore::BlockEvent;
using BrindleCore::BoardBlockData;
using Platform::Routine;

// Plays the hammer on one cell and gives the event back after 0.25 + 0.1 + 0.2 = 0.55 seconds. The
// event is noted before the first wait, so that HandBack can tell whether it is still the current
// one at the end. The effect manager is fetched anew after the waits, as it may be gone by then.
Routine GameBoard::HammerProcess(int boardIndex) {
    const std::shared_ptr<BlockEvent> own = nowBlockEvent;
    const float x = GetIndexToPosX(boardIndex);
    const float y = GetIndexToPosY(boardIndex);
    if (auto* effects = effectManager.get()) effects->StartEffect(x, y, GameEffectManager::HAMMER, 1);
    co_await Platform::WaitForSeconds(0.25f);
    BoardViewHooks::Get().PlaySound("ingame_skill_hammer");
    co_await Platform::WaitForSeconds(0.1f);
    if (auto* effects = effectManager.get()) effects->StartEffect(x, y, GameEffectManager::HAMMER_EXPLOSION, 1);
    co_await Platform::WaitForSeconds(0.2f);
    links().NextTutorial();
    HandBack(own);
}

// Hands its event back at 0.5 seconds but runs on to 1.2: uncovering starts at 1.0 and the views
// return to depth 0 at the end. The events that follow therefore play while the second half of
// this routine is still running.
Routine GameBoard::BoomProcess() {
    const std::shared_ptr<BlockEvent> own = nowBlockEvent;
    ReadySound("ingame_skill_dynamite");
    std::vector<int> front;
    for (const auto& cell : boomBlocks)
        if (cell) front.push_back(cell->boardIndex);
    links().StartCovering(&front);
    co_await Platform::WaitForSeconds(0.5f);
    HandBack(own);  // the special blocks now fire as ordinary events
    co_await Platform::WaitForSeconds(0.5f);
    links().StartUncovering();
    co_await Platform::WaitForSeconds(0.2f);
    for (auto& view : blocks)
        if (view) view->z(0);
}

// A shuffle by skill first spends 0.35 + 0.3 = 0.65 seconds on its character and the cover; the
// engine's own shuffle goes straight to the flight. Both then seat the views anew from the event's
// start and end indexes and hand back once the flight time is over.
Routine GameBoard::ShuffleProcess() {
    const std::shared_ptr<BlockEvent> own = nowBlockEvent;
    // Copied once, so that covering and uncovering stay paired even if the member changes during
    // the waits.
    const bool manual = !isAutoShuffling;
    if (manual) {
        if (auto* hamzzi = effHamzzi.get()) hamzzi->StartEffect(3);
        if (auto* skel = skelAniHamzzi.get()) {
            skel->state.ClearTracks();
            skel->state.SetAnimation(0, "idle", false);
            skel->state.AddAnimation(0, "interaction", true, 0);
        }
        co_await Platform::WaitForSeconds(0.35f);
        links().StartCovering(nullptr);
        co_await Platform::WaitForSeconds(0.3f);
    }
    BoardViewHooks::Get().PlaySound("ingame_skill_shuffle");

    // Treasure boxes stay; every other view leaves its slot and flies to its block's new cell.
    std::array<Platform::Ref<Block>, CELL_NUM> lifted{};
    const int seated = static_cast<int>(gameBlocks.size());
    for (int i = 0; i < seated && i < CELL_NUM; ++i) {
        auto& slot = gameBlocks[static_cast<std::size_t>(i)];
        Block* view = slot.get();
        if (!view) continue;
        if (view->linkedBoardBlockData && view->linkedBoardBlockData->blockType == SPECIAL_TYPE::TREASUREBOX) continue;
        // Slots are emptied in a first pass, before any is filled. With moves 0 to 5 and 5 to 0,
        // filling slot 5 directly would lose the view that still has to go to 0.
        lifted[static_cast<std::size_t>(i)] = slot;
        slot = nullptr;
    }
    if (own) {
        for (const auto& entry : own->blockEventDatas) {
            if (!entry) continue;
            const int from = entry->movingStartIndex;
            const int to = entry->movingEndIndex;
            // The two limits differ because from indexes lifted, with CELL_NUM entries, while to
            // indexes gameBlocks, which may be shorter.
            if (from < 0 || from >= CELL_NUM || to < 0 || to >= seated) continue;
            auto& taken = lifted[static_cast<std::size_t>(from)];
            Block* view = taken.get();
            // Empty for a treasure box, a cell without a view, or a start index that an earlier
            // entry has already used.
            if (!view) continue;
            view->SetSeatPosition(to);
            view->StartTornadoMovingToSeatPosition();
            gameBlocks[static_cast<std::size_t>(to)] = taken;
            taken = nullptr;
        }
    }
    // A view the event did not move (a record missing or out of range) takes the first free slot, so
    // no cell is left without a view.
    for (auto& taken : lifted) {
        if (!taken) continue;
        for (int i = 0; i < seated && i < CELL_NUM; ++i) {
            auto& slot = gameBlocks[static_cast<std::size_t>(i)];
            // If the views of cells 3 and 7 are left over and slots 4 and 9 are free, 3 goes to 4
            // and 7 to 9.
            if (slot) continue;
            taken->SetSeatPosition(i);
            taken->StartTornadoMovingToSeatPosition();
            slot = taken;
            break;
        }
        taken = nullptr;
    }
    co_await Platform::WaitForSeconds(Block::TORNADO_MOVE_SEC);
    if (manual) links().StartUncovering();
    for (int i = 0; i < seated && i < CELL_NUM; ++i) {
        Block* view = GetGameBlock(i);
        if (!view) continue;
        if (view->linkedBoardBlockData) view->linkedBoardBlockData->SetPosition(i);
        view->SetSeatPosition(-1);
    }
    HandBack(own);
}

// This show plays no engine event, so it sets the input step itself instead of calling HandBack.
// The spins begin at 0.5 seconds, the burst comes at 1.5, the blocks vanish at 1.7 and input
// returns at 3.0. Effects left on by an earlier run are switched off first.
Routine GameBoard::ThreeBoosterEnergiesProcess() {
    for (auto* list : {&effStartThreeBoosterEnergies_Blue, &effStartThreeBoosterEnergies_Red, &effFinishThreeBoosterEnergies})
        for (auto& effect : *list)
            if (effect) effect->SetActive(false);
    const std::vector<int> none;
    links().StartCovering(&none);
    co_await Platform::WaitForSeconds(0.2f);
    auto& hooks = BoardViewHooks::Get();
    hooks.PlaySound("ingame_skill_blueadd3");
    co_await Platform::WaitForSeconds(0.3f);

    // The local side always looks blue on screen.
    const bool mine = hooks.IsMyTurn();
    // The effects go by whose turn it is on this device, the block record below by the colour of
    // the player to move.
    const auto removeEffect = mine ? GameEffectManager::REMOVE_BLUE : GameEffectManager::REMOVE_RED;
    const auto& startEffects = mine ? effStartThreeBoosterEnergies_Blue : effStartThreeBoosterEnergies_Red;
    BoardBlockData record;
    record.SetData(links().GetNowPlayerColor(), SPECIAL_TYPE::NORMAL, 0);
    // The delays are 0, 0.1 and 0.2 with a turn of 0.3 each, so the last spin is due to end at
    // 0.5, inside the wait of 1.0 that follows.
    for (std::size_t k = 0; k < 3 && k < boosterEnergySkillEffectBlocks.size(); ++k)
        StartRoutine(On360Spin(boosterEnergySkillEffectBlocks[k], record, startEffects[k], 0.1f * static_cast<float>(k), 0.3f));
    co_await Platform::WaitForSeconds(1.0f);

    for (std::size_t k = 0; k < boosterEnergySkillEffectBlocks.size(); ++k) {
        Block* view = boosterEnergySkillEffectBlocks[k].get();
        if (!view) continue;
        if (k < effFinishThreeBoosterEnergies.size())
            if (auto* finish = effFinishThreeBoosterEnergies[k].get()) finish->SetActive(true);
        if (auto* effects = effectManager.get()) {
            effects->StartEffect(view->x(), view->y(), removeEffect, 1);
            effects->StartEffectMotion_BoosterEnergy(view->x(), view->y(), mine ? BLOCK_COLOR::BLUE : BLOCK_COLOR::RED);
        }
    }
    hooks.PlaySound("ingame_popblock");
    co_await Platform::WaitForSeconds(0.2f);

    for (auto& view : boosterEnergySkillEffectBlocks)
        if (view) view->Hide();
    links().StartUncovering();
    co_await Platform::WaitForSeconds(1.3f);
    links().ContinueTimer();
    SetStep_Inputting();
}

// The arguments are taken by value because the routine outlives the call that starts it. The value
// of distance serves as the running time of the turn.
Routine GameBoard::On360Spin(Platform::Ref<Block> block, BoardBlockData bbd, Platform::Ref<Platform::GameObject> startEff,
                             float startDelayTime, float distance) {
    // 0.2 + 0.3 = 0.5 passes; 0.7 + 0.3 = 1.0 does not, and the spin then starts at once and takes
    // 0.2.
    if (startDelayTime + distance > 0.9f) {
        startDelayTime = 0;
        distance = 0.2f;
        Platform::Log::Error("시간이 0.9f를 넘이면 다른 연출과 겹쳐저서 안됨.");
    }
    co_await Platform::WaitForSeconds(startDelayTime);
    Block* view = block.get();
    if (!view) co_return;
    view->Show();
    view->SetBlockData(bbd);
    view->UpdateBlockView(false, false);
    view->StartMotionLikeBubble(0.55f, 0.1f);
    view->z(-2);
    if (auto* effect = startEff.get()) effect->SetActive(true);

    // Looks the block up on each call, since it may be destroyed between two frames.
    auto turn = [&block](float degrees) {
        if (Block* v = block.get())
            if (auto* sprite = v->imgBlock.get()) sprite->transform().SetLocalEulerAngles({0, 0, degrees});
    };
    Timer timer;
    timer.StartTime(distance, 1, 0, false);
    while (!timer.IsEndTime()) {
        co_await Platform::WaitForEndOfFrame();
        // A linear value of 0.25 gives -90 degrees. The closing turn(0) leaves the sprite upright
        // whatever value the last frame had.
        turn(-360 * timer.GetLinearValue());
    }
    turn(0);
}

}  // namespace Brindle
