// The booster shows, and those of the two skills that use booster routines (the golden run and the
// blue paint). The engine has already decided every cell; these routines animate the event and hand
// playback back at the moment the removals or the changed board may start to play.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "board/Block.h"
#include "board/BoosterCharacter.h"
#include "board/GameBoard.h"
#include "board/GameBoardLinks.h"
#include "board/GameEffectManager.h"
#include "data/Timer.h"

namespace Brindle {

using BrindleCore::BlockEvent;
using Platform::Routine;

namespace {

// Positions are in the board's own space: column c stands at kColumn0X + c * kPitch and row r at
// kRow0Y + r * kPitch, so a larger row number is higher on the screen.
constexpr float kPitch = BoardGeometry::PITCH;
constexpr float kColumn0X = BoardGeometry::ORIGIN_X;
constexpr float kRow0Y = BoardGeometry::ORIGIN_Y;

// Runs a timer of sec seconds, calling step with it every frame until it has run out.
template <class Step>
Routine Tween(float sec, Step& step) {
    // The step is taken by reference and is not copied: it must be a named lambda in the caller's
    // coroutine frame, which stays alive while the caller awaits the tween.
    Timer timer;
    timer.StartTime(sec, 1, 0, false);
    // The step runs after the frame wait, so the start value is not drawn by the tween itself.
    // Callers that need an exact end position set it themselves afterwards instead of relying on
    // the last step.
    while (!timer.IsEndTime()) {
        co_await Platform::WaitForEndOfFrame();
        step(timer);
    }
}

}  // namespace

// Runs a character along the bottom of the cleared rows: slide in, hop, pull back, rush off to the
// right. One routine serves three characters, chosen by picoActNum. Playback is handed back just
// before the rush, so what follows HandBack touches the runner and the covering but no block.
Routine GameBoard::PicoProcess() {
    // The event is copied before the first wait because nowBlockEvent is a member and this routine
    // is suspended many times. HandBack must receive the event this show was started for.
    const std::shared_ptr<BlockEvent> own = nowBlockEvent;
    // The clamp keeps the index inside the two three-entry tables below, whatever picoActNum
    // holds.
    const int act = std::clamp(picoActNum, 0, 2);
    static constexpr const char* kSkeletons[] = {BoosterCharacter::GOLD_PICO_ID, "BST_002", "BST_008"};
    static constexpr const char* kSounds[] = {"ingame_skill_pico", "ingame_bst_002", "ingame_bst_008"};
    // The runner is resolved again through get() after each wait. Without a character the
    // movements are skipped, but the waits, the sounds and HandBack still run, so playback cannot
    // stall on a missing view.
    Platform::Ref<BoosterCharacter> runner = boosterCharacter.empty() ? nullptr : boosterCharacter.front();
    if (auto* c = runner.get()) c->LoadBoosterCharacter(kSkeletons[act]);
    // 999 is a start value above any row, so the first cell found replaces it.
    int lowest = 999;
    std::vector<int> front;
    for (const auto& cell : picoBlocks) {
        if (!cell) continue;
        front.push_back(cell->boardIndex);
        lowest = std::min(lowest, cell->indexY);
    }
    links().StartCovering(&front);
    co_await Platform::WaitForSeconds(0.2f);
    BoardViewHooks::Get().PlaySound(kSounds[act]);
    co_await Platform::WaitForSeconds(0.3f);

    // Half a cell below the lowest cleared row.
    const float h = kRow0Y + kPitch * (static_cast<float>(lowest) - 0.5f);
    // With a lowest row of 2, h is kRow0Y + 1.5 pitches, midway between rows 1 and 2.
    if (auto* c = runner.get()) {
        c->scale(act == 2 ? 2.4f : 1.0f);
        c->StartAnimation(act == 2 ? "attack_rush" : "moving", true, 1);
        c->Show(true);
        c->y(h);
        auto* light = act == 1 ? c->effPicoLight.get() : act == 2 ? c->effKuppoLight.get() : nullptr;
        if (light) light->SetActive(true);
    }
    // Slides in from 1.2 pitches left of column 0; at an eased value of 0.5 the runner is 0.6
    // pitches short of it.
    auto entry = [&](const Timer& t) {
        if (auto* c = runner.get()) c->x(kColumn0X - 1.2f * kPitch + 1.2f * kPitch * t.GetEaseOutValue(1));
    };
    co_await Tween(0.4f, entry);
    if (auto* c = runner.get()) c->x(kColumn0X);
    // First half of a hop, following a quarter sine wave. The eased value is scaled to 90 degrees
    // and then to radians: at 0.5 the sine of 45 degrees lifts the runner about 0.18 above h, at 1
    // the full 0.25.
    auto up = [&](const Timer& t) {
        if (auto* c = runner.get()) c->y(h + 0.25f * std::sin(90.0f * t.GetEaseOutValue(1) * 3.14159265f / 180.0f));
    };
    co_await Tween(0.15f, up);
    // Second half of the hop: the cosine starts at 1, where the sine ended, so the height passes
    // from one tween to the next without a jump and comes back to h.
    auto down = [&](const Timer& t) {
        if (auto* c = runner.get()) c->y(h + 0.25f * std::cos(90.0f * t.GetEaseInValue(1) * 3.14159265f / 180.0f));
    };
    co_await Tween(0.15f, down);
    if (auto* c = runner.get()) {
        c->y(h);
        c->StartAnimation(act == 2 ? "attack_rush" : "moving_anger", true, 2);
    }
    // A short pull to the left before the rush. The 0.25 here is a plain distance, not a fraction
    // of a pitch.
    auto back = [&](const Timer& t) {
        if (auto* c = runner.get()) c->x(kColumn0X - 0.25f * t.GetEaseOutValue(1));
    };
    co_await Tween(0.3f, back);
    if (auto* c = runner.get()) c->x(kColumn0X - 0.25f);

    HandBack(own);  // the removals play while the character rushes off
    if (auto* c = runner.get()) {
        // Acts 0 and 1 share one rush effect; act 2 has its own.
        auto* rush = act == 2 ? c->effKuppoRush.get() : c->effPicoRush.get();
        if (rush) rush->SetActive(true);
    }
    if (act == 2) BoardViewHooks::Get().PlaySound("ingame_bst_008_eff");
    if (act == 1) BoardViewHooks::Get().PlaySound("ingame_bst_002_eff");
    auto rushOff = [&](const Timer& t) {
        if (auto* c = runner.get()) c->x(kColumn0X + 9 * kPitch * t.GetEaseOutValue(1));
    };
    co_await Tween(0.3f, rushOff);
    if (auto* c = runner.get()) c->x(kColumn0X + 9 * kPitch);
    links().StartUncovering();
    // The frame between StartUncovering and Hide keeps the character in view for the frame in
    // which the uncovering begins.
    co_await Platform::WaitForEndOfFrame();
    if (auto* c = runner.get()) c->Hide();
}

// One routine for two shows, told apart by how many cells change. The paint writes the new block
// data as the bubble motion starts; the other show plays its effect first and writes the data
// after the motion.
Routine GameBoard::ChangeBlocksProcess() {
    const std::shared_ptr<BlockEvent> own = nowBlockEvent;
    // Null entries are dropped before the cells are counted, so five entries with one null count
    // as four and take the Puppiker branch.
    BlockEventDataList cells;
    for (const auto& cell : changeBlocks)
        if (cell) cells.push_back(cell);
    // The engine logs the blue paint and Puppiker alike; Puppiker changes fewer cells.
    const bool paint = cells.size() >= 5;
    auto& hooks = BoardViewHooks::Get();
    if (paint) hooks.PlaySound("ingame_skill_paint");
    else ReadySound("ingame_bst_005");
    const std::vector<int> none;
    links().StartCovering(&none);
    co_await Platform::WaitForSeconds(0.78f);

    auto* effects = effectManager.get();
    if (paint) {
        // The spawn effect follows whose turn it is: blue for the local player, red for the
        // opponent.
        const auto spawn = hooks.IsMyTurn() ? GameEffectManager::FX_SPAWNING_BLUEBLOCK_01 : GameEffectManager::FX_SPAWNING_REDBLOCK_01;
        for (const auto& cell : cells)
            if (Block* view = GetGameBlock(cell->boardIndex); view && effects) effects->StartEffect(view->x(), view->y(), spawn, 1);
        co_await Platform::WaitForSeconds(0.5f);
    }
    for (const auto& cell : cells) {
        Block* view = GetGameBlock(cell->boardIndex);
        if (!view) continue;
        view->StartMotionLikeBubble(0.35f, 0.025f);
        SetBlockZ(cell->boardIndex, true);
        // The paint's spawn effects have already been running for half a second here, so the
        // recoloured block appears out of them.
        if (paint) {
            view->SetBlockData(*cell);
            view->UpdateBlockView(false, false);
        } else if (effects) {
            effects->StartEffect(view->x(), view->y(), GameEffectManager::PUPPIKER_SPAWN, 1);
        }
    }
    co_await Platform::WaitForSeconds(0.65f);
    // Puppiker's blocks keep their old look for the 0.65 seconds its spawn effect and bubble
    // motion have to play, and change here.
    if (!paint) {
        for (const auto& cell : cells)
            if (Block* view = GetGameBlock(cell->boardIndex)) {
                view->SetBlockData(*cell);
                view->UpdateBlockView(false, false);
            }
        ReadySound("ingame_bst_005_eff");
    }
    links().StartUncovering();
    // A paint whose drop is still to come leaves the turn clock to the end of the action.
    bool dropPending = false;
    // Looks for a drop among the logged events. The flag can become true for the paint alone, so
    // Puppiker restarts the turn clock here in any case, as does a paint without a logged drop.
    if (paint && coreLogic)
        for (const auto& e : coreLogic->blockEvents)
            if (e && e->action == BlockEvent::ACTION::DROP_DOWN) dropPending = true;
    if (!dropPending) links().ContinueTimer();
    HandBack(own);
}

// Spins the event's blocks like a slot machine, then sweeps the board for runs of three. Mix
// blocks are first turned to the colour of the player on turn, and purple effects are hidden
// during the spin in the purple score mode and brought back at the end.
Routine GameBoard::CrooogeProcess() {
    const std::shared_ptr<BlockEvent> own = nowBlockEvent;
    BlockEventDataList cells;
    if (own)
        for (const auto& cell : own->blockEventDatas)
            if (cell) cells.push_back(cell);
    std::vector<int> front;
    for (const auto& cell : cells) front.push_back(cell->boardIndex);
    links().StartCovering(&front);
    co_await Platform::WaitForSeconds(0.2f);
    ReadySound("ingame_bst_009");
    co_await Platform::WaitForSeconds(0.3f);

    if (auto* frame = effSlotMachine.get()) frame->StartEffect(4.79f);
    ReadySound("ingame_bst_009_eff1");
    // Gives the board data behind a view, or null when the view or its data is missing, so callers
    // need one check for both cases.
    auto own_ = [](const Block* view) { return view ? view->linkedBoardBlockData.get() : nullptr; };
    bool anyMix = false;
    for (const auto& cell : cells)
        if (auto* data = own_(GetGameBlock(cell->boardIndex)); data && data->blockType == SPECIAL_TYPE::MIXBLOCK) anyMix = true;
    const bool purpleMode = coreLogic && coreLogic->gameModeData &&
                            coreLogic->gameModeData->scoreMultiple == BrindleCore::SCORE_MULTIPLE::PURPLE;
    // Tests the drawn colour, spriteColor, not the one in the board data. It dereferences the view
    // without a check, so callers must pass a view that exists.
    auto hidePurple = [&](Block* view) {
        if (purpleMode && view->spriteColor == BLOCK_COLOR::PURPLE) view->HideAllSpecialBlockEffects();
    };
    const BLOCK_COLOR onTurn = links().GetNowPlayerColor();
    // Writes the colour into the board data but leaves the type as MIXBLOCK, so
    // IsFocusSlotMachineBlocks still treats the block as a wildcard in the sweep. A missing view
    // is ignored through own_.
    auto mixToTurn = [&](Block* view) {
        auto* data = own_(view);
        if (!data || data->blockType != SPECIAL_TYPE::MIXBLOCK) return;
        data->blockColor = onTurn;
        view->UpdateBlockView(false, false);
    };
    for (const auto& cell : cells)
        if (Block* view = GetGameBlock(cell->boardIndex)) hidePurple(view);
    // With a mix block present the show gains 0.4 seconds, so that its change of colour can be
    // seen before the spin.
    if (anyMix) {
        co_await Platform::WaitForSeconds(0.2f);
        for (const auto& cell : cells)
            if (Block* view = GetGameBlock(cell->boardIndex)) {
                hidePurple(view);
                mixToTurn(view);
            }
        co_await Platform::WaitForSeconds(0.2f);
    }
    for (const auto& cell : cells) {
        Block* view = GetGameBlock(cell->boardIndex);
        auto* data = own_(view);
        if (!data || static_cast<int>(data->bonusPoint) >= 1) continue;  // bonus blocks do not spin
        // Repeating the change is harmless for blocks already turned above, since it assigns the
        // same colour again.
        mixToTurn(view);
        // The spin gets the colour the event holds for the cell, which is the engine's result.
        view->StartSlotMachineProcess(cell->blockColor);
    }
    // Runs alongside this routine and starts before the 1.1 second wait: its first sound comes
    // about 0.47 seconds into the spin, while the first row is lit at about 1.57.
    StartRoutine("SlotMachineSoundProcess", [this] { return SlotMachineSoundProcess(); });
    co_await Platform::WaitForSeconds(1.1f);

    // Sweep from the top row down, lighting every run of three equal neighbours.
    for (int row = BoardGeometry::SIDE - 1; row >= 0; --row) {
        co_await Platform::WaitForSeconds(0.47f);
        // The bound keeps a triple inside its row, so first + 1 and first + 2 cannot wrap into the
        // next one. A run of four is found from two starting columns, and its two middle blocks
        // get the motion twice. Vertical runs are not looked for.
        for (int column = 0; column + 2 < BoardGeometry::SIDE; ++column) {
            const int first = BoardGeometry::Cell(column, row);
            if (!IsFocusSlotMachineBlocks(first, first + 1, first + 2)) continue;
            for (int i = first; i < first + 3; ++i) {
                SetBlockZ(i, true);
                if (Block* view = GetGameBlock(i)) view->StartMotionLikeBubble(0.55f, 0.1f);
            }
        }
    }
    // Brings back the purple background that hidePurple removed, for blocks that are now drawn
    // purple and are of the normal type.
    if (purpleMode)
        for (const auto& cell : cells)
            if (Block* view = GetGameBlock(cell->boardIndex); view && view->spriteColor == BLOCK_COLOR::PURPLE)
                if (auto* data = own_(view); data && data->blockType == SPECIAL_TYPE::NORMAL)
                    view->ShowSpecialBlockBgEffect(SPECIAL_TYPE::NORMAL, BLOCK_COLOR::PURPLE);
    co_await Platform::WaitForSeconds(1.0f);
    links().StartUncovering();
    co_await Platform::WaitForSeconds(0.2f);
    HandBack(own);
}

Routine GameBoard::SlotMachineSoundProcess() {
    for (int k = 0; k < BoardGeometry::SIDE; ++k) {  // one sound a row of the sweep
        co_await Platform::WaitForSeconds(0.47f);
        ReadySound("ingame_bst_009_eff2");
    }
}

// Tells whether three cells show one colour, with mix blocks as wildcards. A missing view, missing
// data or a treasure box makes the answer false. It changes no block data.
bool GameBoard::IsFocusSlotMachineBlocks(int index1, int index2, int index3) const {
    std::array<const BrindleCore::BoardBlockData*, 3> data{};
    const std::array<int, 3> cells{index1, index2, index3};
    for (std::size_t k = 0; k < 3; ++k) {
        const Block* view = GetGameBlock(cells[k]);
        data[k] = view ? view->linkedBoardBlockData.get() : nullptr;
        if (!data[k] || data[k]->blockType == SPECIAL_TYPE::TREASUREBOX) return false;
    }
    // Reads the mix blocks of the triple as one given colour. Mix, RED, RED is equal when read as
    // RED; mix, RED, BLUE fails both ways; mix, PURPLE, PURPLE fails too, because RED and BLUE are
    // the readings tried. Three purple blocks pass without a mix.
    auto equalWithMixAs = [&](BLOCK_COLOR mix) {
        auto colour = [&](const BrindleCore::BoardBlockData* d) { return d->blockType == SPECIAL_TYPE::MIXBLOCK ? mix : d->blockColor; };
        return colour(data[0]) == colour(data[1]) && colour(data[1]) == colour(data[2]);
    };
    return equalWithMixAs(BLOCK_COLOR::RED) || equalWithMixAs(BLOCK_COLOR::BLUE);
}

// Marks the chosen cells one after another, then changes them together. Its pace comes from the
// booster's timing data.
Routine GameBoard::FairyProcess() {
    const std::shared_ptr<BlockEvent> own = nowBlockEvent;
    // A copy, so the delays stay the same for the whole show even if the member is replaced
    // between two waits.
    const FairyScriptable timing = boosterFairydata;
    BlockEventDataList cells;
    if (own)
        for (const auto& cell : own->blockEventDatas)
            if (cell) cells.push_back(cell);
    // The first cell's colour stands for the whole event; an event without cells shows no fairy
    // effect.
    if (!cells.empty()) links().ShowFairyEffect(cells.front()->blockColor);
    const std::vector<int> none;
    links().StartCovering(&none);
    ReadySound("ingame_bst_010");
    co_await Platform::WaitForEndOfFrame();
    co_await Platform::WaitForSeconds(timing.delayTimeAfterCovering);

    // The selection effects are kept as references so they can be hidden together later. An entry
    // may be null, or have become so by then, hence the check before Hide.
    std::vector<Platform::Ref<FieldEffectObject>> picked;
    for (const auto& cell : cells) {
        if (auto* effects = effectManager.get())
            picked.emplace_back(effects->StartEffect(GetIndexToPosX(cell->boardIndex), GetIndexToPosY(cell->boardIndex),
                                                     GameEffectManager::FAIRITA_RANDOM_SELECT, 1));
        SetBlockZ(cell->boardIndex, true);
        ReadySound("ingame_bst_010_eff1");
        // The wait is inside the loop, so the selection lasts selectDelayTime times the number of
        // cells.
        co_await Platform::WaitForSeconds(timing.selectDelayTime);
    }
    co_await Platform::WaitForSeconds(timing.delayTimeAfterSelect);

    for (auto& effect : picked)
        if (auto* e = effect.get()) e->Hide();
    // The selection marks are gone before the blocks change. The transition effect is placed by
    // cell index, so it plays even for a cell without a view.
    for (const auto& cell : cells) {
        if (Block* view = GetGameBlock(cell->boardIndex)) {
            view->SetBlockData(*cell);
            view->UpdateBlockView(false, false);
        }
        if (auto* effects = effectManager.get())
            effects->StartEffect(GetIndexToPosX(cell->boardIndex), GetIndexToPosY(cell->boardIndex), GameEffectManager::FAIRITA_TRANSITION, 1);
    }
    ReadySound("ingame_bst_010_eff2");
    co_await Platform::WaitForSeconds(timing.delayTimeAfterChange);
    links().StartUncovering();
    co_await Platform::WaitForSeconds(timing.delayTimeAfterUncovering);
    HandBack(own);
}

// Cuts through the event's cells in order, drawing a line effect where a line begins and pausing
// between cells and between lines.
Routine GameBoard::sushivProcess() {
    const std::shared_ptr<BlockEvent> own = nowBlockEvent;
    const SushivScriptable timing = boosterSushivdata;
    const std::vector<int> none;
    links().StartCovering(&none);
    ReadySound("ingame_bst_012");
    if (auto* effect = effSushiv.get()) effect->StartEffect(3);
    co_await Platform::WaitForSeconds(timing.delayTimeAfterCovering);

    // The event's cells in order; a marker of 1 or -1 starts a line cut towards the lower left or right.
    BlockEventDataList cells;
    if (own)
        for (const auto& cell : own->blockEventDatas)
            if (cell) cells.push_back(cell);
    std::vector<Platform::Ref<FieldEffectObject>> lines;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const auto& cell = *cells[k];
        const int marker = cell.movingStartIndex;
        // A marker of 0 continues the current line and starts no effect. For markers 1, 0, 0, -1,
        // 0 the lines begin at the first and fourth cells.
        if (marker == 1 || marker == -1) {
            auto* effects = effectManager.get();
            if (FieldEffectObject* line = effects ? effects->StartEffect(GetIndexToPosX(cell.boardIndex), GetIndexToPosY(cell.boardIndex),
                                                                        GameEffectManager::SUSHIV, 5)
                                                  : nullptr) {
                // Both directions use the same effect; the second is the first turned by 180
                // degrees about the vertical axis.
                line->angleY(marker == 1 ? 0.0f : 180.0f);
                lines.emplace_back(line);
            }
        }
        SetBlockZ(cell.boardIndex, true);
        ReadySound("ingame_bst_012_eff");
        co_await Platform::WaitForSeconds(timing.delayTimeSelectBlock);
        // Looks one cell ahead to add the pause between lines. In the example above it falls after
        // the third cell; the size check keeps the last cell from reading past the end.
        if (k + 1 < cells.size() && cells[k + 1]->movingStartIndex != 0)
            co_await Platform::WaitForSeconds(timing.delayTimeSelectLine);
    }
    co_await Platform::WaitForSeconds(timing.delayTimeAfterEnd);
    links().StartUncovering();
    co_await Platform::WaitForEndOfFrame();
    for (auto& line : lines)
        if (auto* effect = line.get()) effect->Hide();
    HandBack(own);
}

// Moves blocks to the seats the engine chose, updating the views, the slots in gameBlocks and the
// positions in the board data together, so that the three agree when playback goes on.
Routine GameBoard::AroomProcess() {
    const std::shared_ptr<BlockEvent> own = nowBlockEvent;
    const BlockEventDataList pairs = aroomBlocks;
    const BLOCK_COLOR target = aroomTargetColor;
    co_await Platform::WaitForSeconds(0.2f);
    ReadySound("ingame_bst_004");
    co_await Platform::WaitForSeconds(0.3f);
    std::vector<int> front;
    for (int i = 0; i < CELL_NUM; ++i) {
        const Block* view = GetGameBlock(i);
        if (!view || !view->linkedBoardBlockData) continue;
        // Treasure boxes are left out of the covering's list whatever colour their data holds.
        if (view->linkedBoardBlockData->blockType == SPECIAL_TYPE::TREASUREBOX) continue;
        // The engine's colour, not the drawn one: with the local side RED the two differ for RED and BLUE.
        if (view->linkedBoardBlockData->blockColor == target) front.push_back(i);
    }
    links().StartCovering(&front);
    co_await Platform::WaitForSeconds(0.5f);

    // Two passes: every view leaves its source before any destination slot is written.
    auto valid = [&](int cell) { return cell >= 0 && cell < static_cast<int>(gameBlocks.size()); };
    // For the pairs 3 to 10 and 10 to 3, this pass collects both views first. Writing slot 10 at
    // once would make the second pair read the block that had just arrived there.
    std::vector<Platform::Ref<Block>> moved;
    for (const auto& pair : pairs) {
        Platform::Ref<Block> view;
        if (pair && valid(pair->movingStartIndex) && valid(pair->movingEndIndex))
            view = gameBlocks[static_cast<std::size_t>(pair->movingStartIndex)];
        if (Block* v = view.get()) {
            // The new seat is set before the move is started, because the move is towards the
            // block's own seat.
            v->SetSeatPosition(pair->movingEndIndex);
            v->SetMovingMySeatPos(0);
        }
        // Pushed even when null, so that moved[k] keeps belonging to pairs[k].
        moved.push_back(view);
    }
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        Block* v = moved[k].get();
        // A view is present just when its pair was non-null and both indices were valid, so this
        // check also covers the use of pairs[k] and of the destination below. A slot that is no
        // pair's destination keeps the view it had.
        if (!v) continue;
        const int destination = pairs[k]->movingEndIndex;
        gameBlocks[static_cast<std::size_t>(destination)] = moved[k];
        if (v->linkedBoardBlockData) v->linkedBoardBlockData->SetPosition(destination);
    }
    ReadySound("ingame_bst_004_eff");
    co_await Platform::WaitForSeconds(0.65f);
    links().StartUncovering();
    HandBack(own);
}

Routine GameBoard::BoomPandaProcess() {
    const std::shared_ptr<BlockEvent> own = nowBlockEvent;
    const int target = boomTargetBoardIndex;
    co_await Platform::WaitForSeconds(0.5f);
    const std::vector<int> front{target};
    links().StartCovering(&front);
    co_await Platform::WaitForSeconds(0.2f);
    ReadySound("ingame_bst_001");
    co_await Platform::WaitForSeconds(0.3f);
    const float x = GetIndexToPosX(target);
    const float y = GetIndexToPosY(target);
    if (auto* bomb = objBoomPanda_Bomb.get()) {
        bomb->Show();
        bomb->x(x);
        // One pitch below the target cell.
        bomb->y(y - kPitch);
        bomb->angleZ(0);
        bomb->UpdateTramsform();
    }
    if (auto* panda = skelAniBoomPanda.get()) panda->state.SetAnimation(0, "shovel", false);
    co_await Platform::WaitForSeconds(0.45f);
    // The explosion starts 0.05 seconds before HandBack, so it is already on screen when the
    // removals begin.
    if (auto* effects = effectManager.get()) effects->StartEffect(x, y, GameEffectManager::BOOMPANDA_EXPLOSION, 1.5f);
    co_await Platform::WaitForSeconds(0.05f);
    HandBack(own);  // the blast's removals
    co_await Platform::WaitForSeconds(0.2f);
    ReadySound("ingame_bst_001_eff");
    BoardViewHooks::Get().TutorialConditionTextPopup(TUT_CONDITION_TYPE::USE_BOOSTER);
    links().StartUncovering();
    co_await Platform::WaitForSeconds(0.5f);
}

// Plays the event's swaps one at a time and, after each, frames the runs of three on the board as
// it then stands. Each swap takes about 0.65 seconds.
Routine GameBoard::DrpusProcess() {
    const std::shared_ptr<BlockEvent> own = nowBlockEvent;
    co_await Platform::WaitForSeconds(0.5f);
    links().StartCovering(nullptr);
    co_await Platform::WaitForSeconds(0.2f);
    ReadySound("ingame_bst_007");
    co_await Platform::WaitForSeconds(0.3f);

    BlockEventDataList swaps;
    if (own)
        for (const auto& swap : own->blockEventDatas)
            if (swap) swaps.push_back(swap);
    const int seated = static_cast<int>(gameBlocks.size());
    auto valid = [&](int cell) { return cell >= 0 && cell < seated; };
    for (const auto& swap : swaps) {
        const int from = swap->movingStartIndex;
        const int to = swap->movingEndIndex;
        // A swap with an index outside the board moves nothing, but its sound, waits and framing
        // still run.
        if (valid(from) && valid(to)) {
            // References to the slots themselves, so std::swap exchanges the entries in gameBlocks
            // and GetGameBlock sees the new order at once.
            auto& a = gameBlocks[static_cast<std::size_t>(from)];
            auto& b = gameBlocks[static_cast<std::size_t>(to)];
            std::swap(a, b);
            // This runs after the exchange: the view now at to came from from and gets depth -1,
            // the other gets 1. The opposite depths keep the two apart while they cross.
            for (auto [cell, depth] : {std::pair{to, -1}, {from, 1}}) {
                Block* view = GetGameBlock(cell);
                if (!view) continue;
                view->SetSeatPosition(cell);
                view->SetMovingMySeatPos(0);
                view->EnableSwapDepthMoving(depth);
                if (view->linkedBoardBlockData) view->linkedBoardBlockData->SetPosition(cell);
            }
        }
        ReadySound("ingame_bst_007_eff");
        co_await Platform::WaitForSeconds(0.25f);

        // Frame every cell that now stands in three equal colours, a mix block read as BLUE, then as RED.
        std::array<bool, CELL_NUM> marked{};
        // An empty result stands for a missing view, missing data or a treasure box, and markLine
        // rejects a line that contains one. Column and row must lie on the board; the loops below
        // see to that.
        auto colourAt = [&](int column, int row) -> std::optional<BLOCK_COLOR> {
            const Block* view = GetGameBlock(BoardGeometry::Cell(column, row));
            const auto* data = view ? view->linkedBoardBlockData.get() : nullptr;
            if (!data || data->blockType == SPECIAL_TYPE::TREASUREBOX) return std::nullopt;
            return data->blockColor;
        };
        // Marks are added and not cleared, so crossing lines and both mix readings add up to one
        // set of frames.
        auto markLine = [&](int c0, int r0, int c1, int r1, int c2, int r2) {
            const auto a = colourAt(c0, r0), b = colourAt(c1, r1), c = colourAt(c2, r2);
            if (!a || !b || !c || *a != *b || *b != *c) return;
            for (auto [column, row] : {std::pair{c0, r0}, {c1, r1}, {c2, r2}}) marked[static_cast<std::size_t>(BoardGeometry::Cell(column, row))] = true;
        };
        // Unlike IsFocusSlotMachineBlocks, this writes the trial colour into the board data
        // itself. RED comes second, so mix blocks are left RED after the loop, until the next swap
        // sets them again.
        for (BLOCK_COLOR mix : {BLOCK_COLOR::BLUE, BLOCK_COLOR::RED}) {
            for (int i = 0; i < CELL_NUM; ++i)
                if (Block* view = GetGameBlock(i); view && view->linkedBoardBlockData &&
                                                    view->linkedBoardBlockData->blockType == SPECIAL_TYPE::MIXBLOCK)
                    view->linkedBoardBlockData->blockColor = mix;
            constexpr int last = BoardGeometry::SIDE - 1;
            for (int row = 0; row <= last; ++row)
                for (int column = 0; column <= last; ++column) {
                    // A line is tested from its middle cell, so each triple is looked at once and
                    // no neighbour falls off the board. The column test leaves out the outer
                    // columns, the row test the outer rows.
                    if (column >= 1 && column < last) markLine(column - 1, row, column, row, column + 1, row);
                    if (row >= 1 && row < last) markLine(column, row - 1, column, row, column, row + 1);
                }
        }
        // Cells without a mark are hidden explicitly, which removes frames left from the swap
        // before.
        for (int i = 0; i < CELL_NUM; ++i)
            if (Block* view = GetGameBlock(i)) {
                if (marked[static_cast<std::size_t>(i)]) view->ShowDrpusRect();
                else view->HideDrpusRect();
            }
        co_await Platform::WaitForSeconds(0.4f);
    }
    HandBack(own);
    links().StartUncovering();
    // Clears the frames the last swap left on the board.
    for (int i = 0; i < CELL_NUM; ++i)
        if (Block* view = GetGameBlock(i)) view->HideDrpusRect();
}

// Has no covering of its own: FichyReadyProcess starts one when it arms the booster. This routine
// drops the armed state, uncovers and gives playback back one frame after it starts.
Routine GameBoard::FichyProcess() {
    const std::shared_ptr<BlockEvent> own = nowBlockEvent;
    co_await Platform::WaitForEndOfFrame();
    RemoveActivated_Fichy();
    links().StartUncovering();
    HandBack(own);  // the swap itself is the log's next event
}

// Raises a character from below the board in column 3, hands back the column's removals and then
// lets it fly up and away.
Routine GameBoard::HipporunProcess() {
    const std::shared_ptr<BlockEvent> own = nowBlockEvent;
    constexpr int kColumn = 3;
    Platform::Ref<BoosterCharacter> runner = boosterCharacter.empty() ? nullptr : boosterCharacter.front();
    if (auto* c = runner.get()) c->LoadBoosterCharacter("BST_006");
    std::vector<int> front;
    for (int row = 0; row < BoardGeometry::SIDE; ++row) front.push_back(BoardGeometry::Cell(kColumn, row));
    links().StartCovering(&front);
    co_await Platform::WaitForSeconds(0.2f);
    ReadySound("ingame_bst_003");
    co_await Platform::WaitForSeconds(0.3f);

    const float e = kRow0Y - kPitch;  // one pitch below row 0
    // Four pitches below row 0, so the 0.25 second rise covers three pitches and stops just under
    // the board.
    const float s = e - 3 * kPitch;
    if (auto* c = runner.get()) {
        // The column number also works as a cell index here, since the cells of row 0 come first.
        c->x(GetIndexToPosX(kColumn));
        c->y(s);
        c->Show(false);
        c->StartAnimation("idle", false, 1);
        if (auto* shield = c->effHipporunShield.get()) shield->SetActive(true);
    }
    auto rise = [&](const Timer& t) {
        if (auto* c = runner.get()) c->y(s + (e - s) * t.GetEaseOutValue(1));
    };
    co_await Tween(0.25f, rise);
    if (auto* c = runner.get()) c->y(e);

    HandBack(own);  // the column's removals play while the character flies off
    // Queued on the same track as the idle animation with a delay of 0.35 seconds, so the balloon
    // does not appear at once.
    if (auto* c = runner.get())
        if (auto* skel = c->skelAni.get()) skel->state.AddAnimation(0, "balloon", false, 0.35f);
    // Starts slowly and ends ten pitches above e, which is nine above row 0.
    auto fly = [&](const Timer& t) {
        if (auto* c = runner.get()) c->y(e + t.GetEaseInValue(2) * 10 * kPitch);
    };
    co_await Tween(0.73f, fly);
    ReadySound("ingame_bst_003_eff");
    links().StartUncovering();
    co_await Platform::WaitForEndOfFrame();
    if (auto* c = runner.get()) {
        // Put back to its place under the board before it is hidden, so the character is not left
        // far above it.
        c->y(e);
        c->Hide();
    }
}

// Throws a bomb at the chosen cell, then hands back. The choice must be stored in
// profertSelectBlockIdx before this routine starts.
Routine GameBoard::ProferretProcess() {
    const std::shared_ptr<BlockEvent> own = nowBlockEvent;
    const int cell = profertSelectBlockIdx;
    if (cell < 0 || cell >= CELL_NUM) {
        // No chosen cell to show the throw on: the engine's blast still plays.
        RemoveActivated_Proferret();
        links().StartUncovering();
        HandBack(own);
        co_return;
    }
    links().ProfertBoomAnim();
    co_await Platform::WaitForSeconds(boosterProfertdata.delayTime);
    ReadySound("ingame_bst_011_eff");
    const float ex = GetIndexToPosX(cell);
    const float ey = GetIndexToPosY(cell);
    if (auto* effects = effectManager.get()) effects->StartEffect(ex, ey, GameEffectManager::BOOMPANDA_EXPLOSION, 1.5f);
    co_await Platform::WaitForSeconds(0.3f);

    // The fallback start is straight above the target, one pitch over the top row, so the bomb
    // drops vertically.
    Platform::Vector3 start{ex, kRow0Y + BoardGeometry::SIDE * kPitch, 0};
    if (auto drop = links().BoosterDropWorldPosition()) {
        const Platform::Vector3 boardPos = transform().position();
        // Turns the drop point from world into board coordinates by subtraction alone, which
        // relies on the board being neither rotated nor scaled.
        start = {drop->x - boardPos.x, drop->y - boardPos.y, drop->z - boardPos.z};
    }
    if (auto* bomb = objProfert_Bomb.get()) {
        bomb->Show();
        bomb->x(start.x);
        bomb->y(start.y);
        // The bomb is turned upside down for targets in columns 0 to 2.
        bomb->angleZ(BoardGeometry::Column(cell) < 3 ? 180.0f : 0.0f);
        bomb->UpdateTramsform();
    }
    // Sideways movement is even while the fall starts slowly, so the path curves. The target is
    // read from the copied coordinates, not from a block view.
    auto thrown = [&](const Timer& t) {
        if (auto* bomb = objProfert_Bomb.get()) {
            bomb->x(start.x + (ex - start.x) * t.GetLinearValue());
            bomb->y(start.y + (ey - start.y) * t.GetEaseInValue(1));
        }
    };
    co_await Tween(0.5f, thrown);
    if (auto* bomb = objProfert_Bomb.get()) bomb->Hide();
    if (auto* effects = effectManager.get()) {
        effects->StartEffect(ex, ey, GameEffectManager::BOMB_PURPLE, 1);
        effects->StartEffect(ex, ey, GameEffectManager::MISSILE_PURPLE, 1);
        // The second missile effect is turned by 90 degrees, so the two form a cross through the
        // target cell.
        if (FieldEffectObject* across = effects->StartEffect(ex, ey, GameEffectManager::MISSILE_PURPLE, 1)) across->angleZ(90);
    }
    RemoveActivated_Proferret();
    HandBack(own);
    links().StartUncovering();
    co_await Platform::WaitForEndOfFrame();
}

// Arms the booster and holds the covering until a valid swap has been made, either by the player
// or by the automatic choice.
Routine GameBoard::FichyReadyProcess() {
    SetActivate_Fichy();
    co_await Platform::WaitForSeconds(0.5f);
    links().StartCovering(nullptr);
    co_await Platform::WaitForSeconds(0.2f);
    ReadySound("ingame_bst_006");
    co_await Platform::WaitForSeconds(0.3f);
    if (isFichyAutoSwap) {
        // Cleared before the wait, so one request gives one automatic swap.
        isFichyAutoSwap = false;
        co_await Platform::WaitForSeconds(0.58f);
        const auto& moves = finder.GetSwappableBlockDatas(Cells());
        if (!moves.empty()) {
            // Copied out of the list, so the move stays intact whatever the swap does to the
            // finder's results. With no move available nothing is swapped and the booster stays
            // armed.
            const BrindleCore::SwappableBlockDatas first = moves.front();
            SwapBySwappableBlockData(first);
        }
    }
    if (BoardViewHooks::Get().IsMyTurn() && links().IsEnableTutorial(5))
        StartRoutine("PichyTutorialInputProcess", [this] { return PichyTutorialInputProcess(); });
    // Armed until a swap made under it stands and its action has started playing.
    while (gameStep == GAME_STEP::INPUTTING || !isFichyCorrect) co_await Platform::WaitForEndOfFrame();
    links().StartUncovering();
}

// Shows a finger sliding along the first available swap, over and over, while the player may still
// act. It runs beside FichyReadyProcess and does not end it.
Routine GameBoard::PichyTutorialInputProcess() {
    co_await Platform::WaitForSeconds(3);
    auto& link = links();
    std::optional<Platform::Vector3> start, end;
    // start stays empty when the tutorial is off, no move exists or the moving block has no view,
    // and the routine then hides the finger and ends.
    if (link.IsEnableTutorial(5)) {
        const auto& moves = finder.GetSwappableBlockDatas(Cells());
        if (!moves.empty()) {
            // Marked as done as soon as a move is found, so the hint is not offered again even if
            // the player interrupts it.
            link.SetTutorialCompleteOne(5);
            const Block* from = GetGameBlock(moves.front().movingBlockIndex);
            const Block* to = GetGameBlock(moves.front().movingTargetIndex);
            if (from) {
                start = from->transform().position();
                // Without a target view the finger stays on the starting block.
                end = to ? to->transform().position() : *start;
            }
        }
    }
    if (!start) {
        link.HideFinger();
        co_return;
    }
    auto& hooks = BoardViewHooks::Get();
    // Checked once a round, so a slide that has begun is finished before the finger goes away. A
    // round lasts about 1.05 seconds.
    while (gameStep == GAME_STEP::INPUTTING && hooks.IsMyTurn() && isActivated_Fichy) {
        link.SetFingerWorldXY(start->x, start->y);
        link.FingerStartAppear(false);
        co_await Platform::WaitForSeconds(0.35f);
        auto slide = [&](const Timer& t) {
            const float v = t.GetLinearValue();
            links().SetFingerWorldXY(start->x + (end->x - start->x) * v, start->y + (end->y - start->y) * v);
        };
        co_await Tween(0.35f, slide);
        link.FingerStartDisappear();
        co_await Platform::WaitForSeconds(0.35f);
    }
    link.HideFinger();
}

// Arms the booster and opens the covering. A player's choice comes later from input; an automatic
// choice is made and fired here.
Routine GameBoard::ProferretReadyProcess(bool isAutoClick) {
    links().StartCovering(nullptr);
    Activated_Proferret();
    ReadySound("ingame_bst_011");
    co_await Platform::WaitForSeconds(boosterProfertdata.delayTimeAfterCovering);
    auto& link = links();
    if (BoardViewHooks::Get().IsMyTurn()) {
        if (isAutoClick) {
            // On the local player's turn an automatic choice asks for the booster's use first and
            // skips the tutorial finger.
            link.RequestUseBooster(25);
        } else if (link.IsEnableTutorial(15)) {
            link.SetTutorialCompleteOne(15);
            if (const Block* centre = GetGameBlock(24)) {
                const Platform::Vector3 p = centre->transform().position();
                link.SetFingerWorldXY(p.x, p.y);
            }
            link.FingerStartAppear(true);
        }
    }
    // Nothing would ever pick the cell of an automatic choice: the board picks it as the bot would
    // and fires it the way a replayed choice arrives.
    if (isAutoClick && coreLogic) {
        auto draw = [](int minValue, int maxValue) {
            // A span of at least 1 makes an empty or reversed range return minValue instead of a
            // number below it.
            const int span = std::max(maxValue - minValue, 1);
            const int pick = minValue + static_cast<int>(BoardViewHooks::Get().RandomRange(0, 1) * static_cast<float>(span));
            // The upper end is exclusive. With a range of 0 to 5, a random value of 0.5 gives 2,
            // while 1.0 would give 5 and is cut back to 4.
            return std::min(pick, minValue + span - 1);
        };
        const int cell = coreLogic->GetProferretAiIndex(draw);
        RemoveActivated_Proferret();
        // The choice is stored before Proferret fires, because ProferretProcess takes its target
        // from the stored index.
        SetProfertBlockSelectIdx(cell);
        Proferret(cell);
    }
}

}  // namespace Brindle
