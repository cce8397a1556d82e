// Playback of the engine's event log: one event at a time, each by a routine of its own that
// releases the next, and the report of the end of an action.
#include "board/Block.h"
#include "board/GameBoard.h"
#include "board/GameEffectManager.h"
#include "board/GameBoardLinks.h"

namespace Brindle {

using BrindleCore::BlockEvent;
using Platform::Routine;

void GameBoard::StartGameProcess() {
    StartRoutine("GameProcess", [this] { return GameProcess(); });
}

void GameBoard::ResetActionState() {
    isStartedBlockSwap = false;
    comboNum = 0;
    if (isBlockSwapped_Fichy) isActivated_Fichy = false;
    if (!IsActivated_Fichy() && !IsActivated_Proferret()) isLocked_GettingBoosterEnergy = false;
    isActivated_Drpus = false;
}

void GameBoard::SetStep_Inputting() {
    gameStep = GAME_STEP::INPUTTING;
    if (coreLogic) coreLogic->ClearBlockEvents();
    removedBlocksNumOnThisInput = 0;
    // An opponent action started in this same frame must not inherit the last action's state.
    ResetActionState();
    RefreshBonusSpots();
    if (links().IsMultiPlay()) RestartTutorialInputProcess();
}

void GameBoard::NextBlockEvent() {
    nowBlockEvent = nullptr;
    gameStep = GAME_STEP::EVENTING;
}

void GameBoard::ClearAllBlockEvents() {
    nowBlockEvent = nullptr;
    if (coreLogic) coreLogic->ClearBlockEvents();
    // A handler still running would release a dropped event and report the action's end twice.
    for (const char* handler : kEventHandlers) StopRoutine(handler);
}

void GameBoard::ResetAllBlockEvents() { ClearAllBlockEvents(); }

void GameBoard::StopForBackground() {
    ResetAllBlockEvents();
    // Nothing may play on over the board that the server's data redraw: the event player, the
    // booster and skill shows, the special-block effects and the hints all stop. The opening goes on
    // (it builds the board the redraw then shows), and so do the tutorial overlay and the turn's
    // colour fade, which touch no block.
    StopAllRoutinesExcept({"GameStartProcess", "TutorialInGameProcess", "ChangeSaturationProcess"});
    if (auto* cover = imgCoverMid.get()) cover->SetActive(false);
    StopAllBlocks();
    SetBlockZ(-1, false);
    if (auto* effects = GameEffectManager::instance) effects->RemoveAllEffects();
    HideSpecialActionObjects();
    if (auto* flash = effSwap.get()) flash->Hide();
    if (auto* bomb = objProfert_Bomb.get()) bomb->Hide();  // a throw stopped in flight
}

void GameBoard::EndOfAction() {
    auto& link = links();
    link.RefreshStartTurnData();
    UpdateSwappableBlockDatas();
    link.StartComplement(removedBlocksNumOnThisInput);
    SetStep_Inputting();
    link.OnInputting(coreLogic ? coreLogic->GetSnapshot() : std::string());
    link.TutorialScore();
    link.SyncScore(BoardViewHooks::Get().IsMyTurn());
}

Routine GameBoard::GameProcess() {
    for (;;) {
        UpdateBlockMotions();
        if (gameStep == GAME_STEP::INPUTTING) {
            ResetActionState();
            if (!pendingActions_.empty()) {
                const std::function<void()> entry = std::move(pendingActions_.front());
                pendingActions_.pop_front();
                isReplayingPendingAction_ = true;
                if (entry) entry();
                isReplayingPendingAction_ = false;
            }
        } else if (gameStep == GAME_STEP::EVENTING && !nowBlockEvent) {
            const bool hasEvent = coreLogic && !coreLogic->blockEvents.empty();
            if (hasEvent) {
                nowBlockEvent = coreLogic->blockEvents.front();
                coreLogic->blockEvents.erase(coreLogic->blockEvents.begin());
                const std::shared_ptr<BlockEvent> event = nowBlockEvent;
                if (!event) {
                    NextBlockEvent();
                } else {
                    if (event->result_Multiple > 0) {
                        auto& hooks = BoardViewHooks::Get();
                        links().AddMultiple(hooks.IsMyTurn());
                        links().UpdateScoreMultple(hooks.myMultiple(), hooks.enemyMultiple());
                    }
                    switch (event->action) {
                    case BlockEvent::ACTION::BLOCK_SWAP: {
                        StartSwapProcess(event->swapIndexes[0], event->swapIndexes[1], false);
                        const auto* mode = coreLogic ? coreLogic->gameModeData.get() : nullptr;
                        if (mode && mode->scoreMultiple == BrindleCore::SCORE_MULTIPLE::PURPLE && event->result_Multiple > 0)
                            purpleMultDieFlag = true;
                        break;
                    }
                    case BlockEvent::ACTION::CHANGE_BLOCK_STATE: StartChangeBlockStateProcess(); break;
                    case BlockEvent::ACTION::DROP_DOWN: StartDropDownProcess(); break;
                    case BlockEvent::ACTION::SPECIAL_ACTION:
                        links().PauseTimer();
                        StartSpecialActionProcess();
                        break;
                    default:
                        // Nothing to show: handed back at once rather than holding the board.
                        NextBlockEvent();
                        break;
                    }
                }
            } else {
                EndOfAction();
            }
        }
        co_await Platform::NextFrame();
    }
}

}  // namespace Brindle
