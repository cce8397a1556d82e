/*
 * Turns a swap or a skill into one change of the rules engine followed by a timed replay of its
 * event log. SwapTo and Act accept an action only while the step is INPUTTING, change the engine
 * at once and start Play, which reports to the match controller event by event. The step returns
 * to INPUTTING only at the end of Play, so one action runs at a time.
 */
#include "EngineBoard.h"

namespace Brindle::Testing {

using Platform::Routine;
using Platform::WaitForSeconds;
using COLOR = BrindleCore::BoardBlockData::BLOCK_COLOR;

bool EngineBoard::SwapTo(int i, int j) {
    if (step != STEP::INPUTTING || !engine || !events) return false;
    // The 49 cells are numbered 0 to 48. SwapDown from cell 3 arrives here as -4 and is refused
    // before any state changes.
    if (j < 0 || j > 48) return false;  // the block bounces at the edge
    swapStarted = true;
    step = STEP::SWAPPING;
    // The result is false when the blocks go back; the attempt is still recorded and played, but
    // costs no move.
    const bool stands = engine->SwapBlock(events->GetNowPlayerColor(), i, j, false);
    acted.push_back("swap " + std::to_string(i) + ">" + std::to_string(j) + (stands ? "" : " back"));
    StartRoutine("GameProcess", Play(stands, false));
    return stands;
}

bool EngineBoard::Act(ACTION action, int arg, const std::string& id) {
    if (step != STEP::INPUTTING || !engine || !events) return false;
    const COLOR c = events->GetNowPlayerColor();
    switch (action) {
        case ACTION::BoomPanda: engine->BoomPanda(c); break;
        case ACTION::Hipporun: engine->Hipporun(c); break;
        case ACTION::Puppiker: engine->Puppiker(c, c == COLOR::BLUE); break;
        case ACTION::Pico:
            if (arg == 0) engine->GoldenPico(c);
            else if (arg == 1) engine->AngryPico(c);
            else engine->Kuppo(c);
            break;
        case ACTION::Hammer: engine->Hammer(c, arg); break;
        case ACTION::Boom: engine->Boom(c); break;
        case ACTION::Shuffle: engine->Shuffle(c, arg != 0); break;
        case ACTION::FiveBlueBlocks: engine->ChangeBlocks(c, 5, static_cast<int>(COLOR::BLUE), false, ""); break;
        // Changes nothing on the engine, yet runs through Play like the others, so the controller
        // sees a covered action.
        case ACTION::ThreeBoosterEnergies: break;
        // Leaves before the step changes, so the board stays open for input.
        default: return false;  // the actions that need attribute texts are not played here
    }
    acted.push_back("act " + std::to_string(static_cast<int>(action)) + (id.empty() ? "" : " " + id));
    step = STEP::SKILLING;
    StartRoutine("GameProcess", Play(false, true));
    return true;
}

Routine EngineBoard::Play(bool isSwap, bool covered) {
    // The log as it stands when the action was applied; the engine's list is emptied at once.
    auto log = engine->blockEvents;
    engine->ClearBlockEvents();
    if (isSwap) events->OnUseOneMove();
    if (covered) events->StartCovering(nullptr);
    events->PauseTimer();
    int removedTotal = 0;
    for (const auto& event : log) {
        // Waits for skipped events too: a log of 3 events takes 4 waits with the closing one, 1.2
        // seconds in all.
        co_await WaitForSeconds(EVENT_SEC);
        if (!event || event->action != BrindleCore::BlockEvent::ACTION::CHANGE_BLOCK_STATE) continue;
        MatchBoardEvents::EventDataList removed;
        for (const auto& entry : event->blockEventDatas)
            if (entry && entry->isRemoved) removed.push_back(entry);
        if (event->result_combo >= 2) events->OnCombo(event->result_combo_pos);
        for (int k = 0; k < event->result_extraMove; ++k) events->OnAdditionalMovement(0, 0);
        removedTotal += static_cast<int>(removed.size());
        events->OnStartBlockRemove(removed);
    }
    co_await WaitForSeconds(EVENT_SEC);
    if (covered) events->StartUncovering();
    events->StartComplement(removedTotal);
    // The moves have to be found again before input opens, or the bot would choose from the old
    // board.
    Refind();
    events->RefreshStartTurnData();
    // Set ahead of OnInputting, so that a controller which acts inside that call is not refused.
    step = STEP::INPUTTING;
    swapStarted = false;
    // The lock outlasts the action while either of the two flags is still on.
    if (!fichy && !proferret) chargeLock = false;
    events->OnInputting(engine->GetSnapshot());
    events->TutorialScore();
}

}  // namespace Brindle::Testing
