// The director's lobby steps (1: meet the guide and press Play; 3: Play, choose a booster, start the
// second match; 7: the league button and the milestone road), the side lessons 8 (the camp's energy)
// and 9 (the booster choice), and the row pause that every routine runs.
#include "data/GameData.h"
#include "data/TextDataManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/UIGameTutorial.h"
#include "tutorial/UILobbyTutorial.h"

namespace Brindle {

using namespace Platform;

namespace {

// For example, "Start " with id 12 at row 3 gives "Start Tutorial ID 12 / idx 3".
std::string IdLine(const char* what, int id, std::size_t index) {
    return std::string(what) + "Tutorial ID " + std::to_string(id) + " / idx " + std::to_string(index);
}

// Only logs the two enum numbers. The routine goes on with the row's text and pause, so an unknown
// row does not stop the tutorial.
void LogUnhandled(TUT_PROCESS_TYPE type, TUT_PROCESS_VALUE value) {
    Log::Info("error TutorialManager " + std::to_string(static_cast<int>(type)) + "/" + std::to_string(static_cast<int>(value)));
}

std::string TextOf(const std::string& id) { return TextDataManager::GetText(id, false); }

}  // namespace

// ---- entries ----

void TutorialManager::StartLobbyTutorial() {
    // The step routines share nextTutorial and nowID, so an earlier one is stopped before another
    // may start; two at once would take each other's presses.
    StopStepRoutines();
    if (tutorial_Step == TUTORIAL_STEP::END) {
        if (auto* overlay = uILobbyTutorial.get()) overlay->Hide();
        return;
    }
    // Missing player data counts as no games played.
    const int games = GameData::myData ? GameData::myData->gameCnt : 0;
    // Steps 1 and 3 start only for a player with no games. Any step up to STEP_1_LOBBY starts step
    // 1 from its beginning, while a player with games who is still at step 1 or 3 gets no routine
    // here.
    if (games == 0) {
        if (static_cast<int>(tutorial_Step) <= static_cast<int>(TUTORIAL_STEP::STEP_1_LOBBY)) {
            StartTutorialStep1();
        } else if (tutorial_Step == TUTORIAL_STEP::STEP_3_LOBBY) {
            StartTutorialStep3();
        }
    }
    // Step 7 does not depend on the number of games, so it is tested outside the block above.
    if (tutorial_Step == TUTORIAL_STEP::STEP_7_LOBBY) StartTutorialStep7();
}

void TutorialManager::StartTutorialStep1() {
    // Cleared before the routine starts, so a press left over from earlier does not end the first
    // pause.
    nextTutorial = false;
    tutorial_Step = TUTORIAL_STEP::STEP_1_LOBBY;
    coStep1 = StartRoutine("CoTutorialUpdateStep1", [this] { return CoTutorialUpdateStep1(); });
}

void TutorialManager::StartTutorialStep3() {
    isLockAIPlay = true;
    nextTutorial = false;
    tutorial_Step = TUTORIAL_STEP::STEP_3_LOBBY;
    coStep3 = StartRoutine("CoTutorialUpdateStep3", [this] { return CoTutorialUpdateStep3(); });
}

void TutorialManager::StartTutorialStep7() {
    nextTutorial = false;
    tutorial_Step = TUTORIAL_STEP::STEP_7_LOBBY;
    coStep7 = StartRoutine("CoTutorialUpdateStep7", [this] { return CoTutorialUpdateStep7(); });
}

// Unlike steps 1, 3 and 7, the side lessons leave tutorial_Step alone, so showing one does not
// move the player's place in the main tutorial.
void TutorialManager::StartTutorialStep8() {
    nextTutorial = false;
    coStep8 = StartRoutine("CoTutorialUpdateStep8", [this] { return CoTutorialUpdateStep8(8); });
}

void TutorialManager::StartTutorialStep9() {
    nextTutorial = false;
    // Lesson 9 runs the routine of lesson 8 with another step number, but has its own name and
    // handle.
    coStep9 = StartRoutine("CoTutorialUpdateStep9", [this] { return CoTutorialUpdateStep8(9); });
}

// ---- the row pause ----

Routine TutorialManager::CoTimeUpdate(Row row, bool /*isIngame*/) {
    const TUT_PAUSETYPE type = row->pauseType;
    if (type == TUT_PAUSETYPE::TIME || type == TUT_PAUSETYPE::TOUCH || type == TUT_PAUSETYPE::TT) {
        float left = row->pauseDuration;
        for (;;) {
            if (type != TUT_PAUSETYPE::TOUCH) {
                // While isSkipPopup is set the time stands still and a press is not looked at, so
                // the row goes on where it was once the flag is cleared. TOUCH rows do not pass
                // through here.
                if (isSkipPopup) {
                    co_await WaitForEndOfFrame();
                    continue;
                }
                left -= clock().smoothDeltaTime();
                if (left <= 0) break;
            }
            if (!nextTutorial) {
                co_await WaitForEndOfFrame();
                continue;
            }
            // A TT row stays for at least half a second unless its own time is shorter. The press
            // is not lost, since nextTutorial stays set: with a pauseDuration of 3, a press at 0.2
            // ends the row at about 0.5, and no press ends it at 3.
            if (type == TUT_PAUSETYPE::TT && row->pauseDuration - left < 0.5f) {
                co_await WaitForEndOfFrame();
                continue;
            }
            break;
        }
        // Reached only by the three types that nextTutorial can end. The plain wait below leaves
        // the cover clicker as it is.
        HideCoverClicker();
        co_return;
    }
    // A duration of 0 skips the loop, so the row passes without waiting a frame.
    float left = static_cast<float>(row->duration);
    while (left > 0) {
        if (isSkipPopup) {
            co_await WaitForEndOfFrame();
            continue;
        }
        left -= clock().smoothDeltaTime();
        if (left <= 0) break;
        co_await WaitForEndOfFrame();
    }
}

// ---- the Play and league copies ----

void TutorialManager::CopyLobbyButton(bool league) {
    UILobbyTutorial* overlay = uILobbyTutorial.get();
    // The lobby supplies its buttons through hooks that may be unset; an unset hook and a hook
    // that returns no button are treated alike.
    Button* real = league ? (lobby.leagueButton ? lobby.leagueButton() : nullptr) : (lobby.playButton ? lobby.playButton() : nullptr);
    if (!overlay || !real) {
        Log::Warning(std::string("TutorialManager: no ") + (league ? "league" : "Play") + " button to copy");
        return;
    }
    if (league) {
        overlay->CopyLeagueButton(*real, lobby.onClickMilestoneOpen);
        overlay->ActivationLeagueFinge();
    } else {
        overlay->CopyPlayButton(*real, lobby.onClickPlayGame);
        overlay->ActivationLobbyBattlePlayFinge();
    }
    // Set only after a copy was made; the early return above leaves the panel unlocked. The step
    // routines clear it again once nextTutorial arrives.
    overlay->isLockPanelClick = true;
}

// ---- step 1 ----

Routine TutorialManager::CoTutorialUpdateStep1() {
    Log::Info("Start CoTutorialUpdateStep1");
    UILobbyTutorial* overlay = uILobbyTutorial.get();
    if (overlay) overlay->Show();
    bool bubble = false;
    const DataList<TutorialData> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row row = rows[i];
        // The rows of step 1 have to come first in the table: the first row of another step ends
        // the loop, where the later steps skip the rows before their own.
        if (row->step != 1) {
            if ((overlay = uILobbyTutorial.get())) overlay->Hide();
            Log::Info("TutorialManager-CoTutorialUpdateStep1 End()");
            break;
        }
        co_await NextFrame();
        // Fetched again after the wait, since the overlay may have gone in the meantime. The same
        // holds after the other waits in these routines.
        overlay = uILobbyTutorial.get();
        nowID = row->id;
        Log::Info(IdLine("", row->id, i));
        if (!row->npcAniID.empty() && overlay) overlay->PlayLobbyBubbleSpineAnim(row->npcAniID, row->npcAniCount);
        const bool showNpc = row->processType == TUT_PROCESS_TYPE::SHOW_UI && row->processValue == TUT_PROCESS_VALUE::NPC;
        const bool play = row->processType == TUT_PROCESS_TYPE::TOUCH_BUTTON && row->processValue == TUT_PROCESS_VALUE::PLAY;
        if (showNpc) {
            if (overlay) overlay->SetBubbleMsg("");
            // Remembers across rows that the bubble is open, so the row that ends the talk can
            // close it even if another row opened it.
            bubble = true;
        } else if (play) {
            CopyLobbyButton(false);
        } else if (row->processType != TUT_PROCESS_TYPE::NONE) {
            LogUnhandled(row->processType, row->processValue);
        }
        if (!row->textID.empty() && overlay) overlay->SetBubbleMsg(TextOf(row->textID));
        co_await CoTimeUpdate(row, false);
        if (row->pauseType == TUT_PAUSETYPE::PLAY) {
            // CoTimeUpdate waits only the duration for a PLAY row; the press on the copied button
            // is awaited here, and the panel is released after it.
            co_await WaitUntil([this] { return nextTutorial; });
            if (auto* o = uILobbyTutorial.get()) o->isLockPanelClick = false;
        }
        if (bubble) {
            // The bubble stays open while the next row has text, so following lines change the
            // words without closing it. It closes before a row without text or at the end of the
            // table.
            const Row next = NextRow(i);
            if (!next || next->textID.empty()) {
                bubble = false;
                if (auto* o = uILobbyTutorial.get()) o->HideBubbleMsgBox();
            }
        }
        if (play) {
            if (auto* o = uILobbyTutorial.get()) o->EndLobbyBattlePlayFinge();
        } else if (row->processType != TUT_PROCESS_TYPE::NONE && row->processType != TUT_PROCESS_TYPE::SHOW_UI) {
            LogUnhandled(row->processType, row->processValue);
        }
        // Cleared at the end of each row, so the press that ended this one does not also end the
        // next.
        nextTutorial = false;
        SendAppsFlyerLog(*row);
    }
    NextTutorialStep();
}

// ---- step 3 ----

Routine TutorialManager::CoTutorialUpdateStep3() {
    Log::Info("Start CoTutorialUpdateStep3");
    if (UILobbyTutorial* overlay = uILobbyTutorial.get()) {
        overlay->Show();
        overlay->HideBubbleMsgBox();
        overlay->PlayLobbyBubbleSpineAnim("", 0);
    }
    const DataList<TutorialData> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row row = rows[i];
        // Rows of earlier steps are passed over without waiting a frame; the first row of a later
        // step ends the loop.
        if (row->step < 3) continue;
        if (row->step > 3) {
            Log::Info("TutorialManager-CoTutorialUpdateStep3 End()");
            break;
        }
        co_await NextFrame();
        UILobbyTutorial* overlay = uILobbyTutorial.get();
        nowID = row->id;
        Log::Info(IdLine("", row->id, i));
        if (!row->npcAniID.empty() && overlay) overlay->PlayLobbyBubbleSpineAnim(row->npcAniID, row->npcAniCount);
        const bool touch = row->processType == TUT_PROCESS_TYPE::TOUCH_BUTTON;
        if (row->processType == TUT_PROCESS_TYPE::SHOW_UI && row->processValue == TUT_PROCESS_VALUE::NPC) {
            if (overlay) overlay->SetBubbleMsg("");
        } else if (touch && row->processValue == TUT_PROCESS_VALUE::PLAY_BOOSTER) {
            if (lobby.activationTutorialBtnPlay) lobby.activationTutorialBtnPlay();
        } else if (touch && row->processValue == TUT_PROCESS_VALUE::SELECT_BOOSTER) {
            // Waits for the booster choice to be on screen before the overlay is hidden and the
            // booster activated. An unset hook counts as not shown, so the wait would go on.
            co_await WaitUntil([this] { return lobby.isBoosterChoiceShown && lobby.isBoosterChoiceShown(); });
            if (auto* o = uILobbyTutorial.get()) o->Hide();
            if (lobby.activationTutorialBooster) lobby.activationTutorialBooster();
        } else if (touch && row->processValue == TUT_PROCESS_VALUE::PLAY) {
            CopyLobbyButton(false);
        } else if (row->processType != TUT_PROCESS_TYPE::NONE) {
            LogUnhandled(row->processType, row->processValue);
        }
        // The booster branch may have waited many frames, so the pointer taken at the top of the
        // row can be out of date.
        overlay = uILobbyTutorial.get();
        if (!row->textID.empty() && overlay) overlay->SetBubbleMsg(TextOf(row->textID));
        co_await CoTimeUpdate(row, false);
        // Both pause types fall into the plain duration wait of CoTimeUpdate, so the press itself
        // is awaited here. Rows that are not touch rows go straight on.
        if (touch && (row->pauseType == TUT_PAUSETYPE::PLAY || row->pauseType == TUT_PAUSETYPE::SELECT_BOOSTER)) {
            co_await WaitUntil([this] { return nextTutorial; });
            if (auto* o = uILobbyTutorial.get()) o->isLockPanelClick = false;
        }
        const Row next = NextRow(i);
        if (!next || next->textID.empty())
            if (auto* o = uILobbyTutorial.get()) o->HideBubbleMsgBox();
        SendAppsFlyerLog(*row);
    }
    if (auto* o = uILobbyTutorial.get()) o->Hide();
    NextTutorialStep();
}

// ---- step 7 ----

Routine TutorialManager::CoTutorialUpdateStep7() {
    Log::Info("Start CoTutorialUpdateStep7");
    const DataList<TutorialData> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Cleared at the start of each row, so the press on the league button is not taken for the
        // row after it.
        nextTutorial = false;
        const Row row = rows[i];
        if (row->step < 7) continue;
        if (row->step > 7) {
            // Done only when a row of a later step follows. If step 7 closes the table, the loop
            // ends by its own condition and this is not called.
            HideTextPopup_InGame(nullptr);
            Log::Info("TutorialManager-CoTutorialUpdateStep7 End()");
            break;
        }
        nowID = row->id;
        Log::Info(IdLine("Start ", row->id, i));
        UILobbyTutorial* overlay = uILobbyTutorial.get();
        if (row->processType == TUT_PROCESS_TYPE::SHOW_UI && row->processValue == TUT_PROCESS_VALUE::NPC) {
            if (overlay) {
                overlay->Show();
                overlay->SetBubbleMsg("");
            }
        } else if (row->processType == TUT_PROCESS_TYPE::TOUCH_BUTTON) {
            // Every touch row logs this, the league row included; that row's real work is done
            // further down, after the animation and text.
            Log::Warning("Warning TutorialManager " + std::to_string(static_cast<int>(row->processValue)));
        } else if (row->processType != TUT_PROCESS_TYPE::NONE) {
            LogUnhandled(row->processType, row->processValue);
        }
        if (!row->npcAniID.empty() && overlay) overlay->PlayLobbyBubbleSpineAnim(row->npcAniID, row->npcAniCount);
        if (!row->textID.empty() && overlay) overlay->SetBubbleMsg(TextOf(row->textID));
        const bool league = row->processType == TUT_PROCESS_TYPE::TOUCH_BUTTON && row->processValue == TUT_PROCESS_VALUE::LEAGUE;
        if (league) {
            // This routine does not show the overlay on entry as steps 1 and 3 do. An NPC row or
            // this one brings it up, so a league row also works without an NPC row before it.
            if (overlay) overlay->Show();
            CopyLobbyButton(true);
        }
        co_await CoTimeUpdate(row, false);
        if (league) {
            co_await WaitUntil([this] { return nextTutorial; });
            if (auto* o = uILobbyTutorial.get()) {
                o->isLockPanelClick = false;
                // The league finger is ended by the same call as the Play finger.
                o->EndLobbyBattlePlayFinge();
            }
        }
        co_await NextFrame();
        const Row next = NextRow(i);
        // Closes the bubble only when this row had text and the next has none. Two rows with text
        // in a row keep it open, and a row without text leaves it as it is.
        if (!(next && !next->textID.empty()) && !row->textID.empty())
            if (auto* o = uILobbyTutorial.get()) o->HideBubbleMsgBox();
    }
    NextTutorialStep();
    if (auto* o = uILobbyTutorial.get()) o->Hide();
    // Written after NextTutorialStep, so END is the last step this routine saves.
    SaveTutorialStep(TUTORIAL_STEP::END);
}

// ---- the side lessons 8 and 9 ----

Routine TutorialManager::CoTutorialUpdateStep8(int step) {
    const std::string name = "CoTutorialUpdateStep" + std::to_string(step);
    Log::Info("Start " + name);
    if (UILobbyTutorial* overlay = uILobbyTutorial.get()) {
        overlay->HideCentmerMsg();
        overlay->PlayLobbyEnergySpineAnim("", 0);
    }
    const DataList<TutorialData> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        nextTutorial = false;
        const Row row = rows[i];
        if (row->step < step) continue;
        if (row->step > step) {
            HideTextPopup_InGame(nullptr);
            Log::Info("TutorialManager-" + name + " End()");
            break;
        }
        nowID = row->id;
        Log::Info(IdLine("Start ", row->id, i));
        UILobbyTutorial* overlay = uILobbyTutorial.get();
        if (overlay) overlay->Show();
        const bool energy = row->processType == TUT_PROCESS_TYPE::SHOW_UI && row->processValue == TUT_PROCESS_VALUE::ENERGY;
        if (energy) {
            // With no real energy object there is nothing to copy. The row then logs a warning and
            // still shows its text and takes its pause.
            GameObject* real = lobby.energyObject ? lobby.energyObject() : nullptr;
            if (overlay && real) overlay->ActivationEnergy(*real);
            else Log::Warning("TutorialManager: no energy object to copy");
        } else if (row->processType == TUT_PROCESS_TYPE::SHOW_UI && row->processValue == TUT_PROCESS_VALUE::NPC) {
            if (overlay) overlay->Show();
        } else if (row->processType != TUT_PROCESS_TYPE::NONE) {
            LogUnhandled(row->processType, row->processValue);
        }
        if (!row->npcAniID.empty() && overlay) overlay->PlayLobbyEnergySpineAnim(row->npcAniID, row->npcAniCount);
        if (!row->textID.empty() && overlay) {
            if (row->textType == TEXT_TYPE::BUBBLE) overlay->SetBubbleMsg(TextOf(row->textID));
            else overlay->SetCenterMsg(TextOf(row->textID));
        }
        co_await CoTimeUpdate(row, false);
        overlay = uILobbyTutorial.get();
        // The energy copy belongs to a single row and goes when its pause ends, even if the next
        // row carries on the same text type.
        if (energy && overlay) overlay->HideEnergy();
        else if (!energy && row->processType != TUT_PROCESS_TYPE::NONE && row->processType != TUT_PROCESS_TYPE::SHOW_UI)
            LogUnhandled(row->processType, row->processValue);
        const Row next = NextRow(i);
        // Text is hidden when the next row uses the other place or has no text, and after the last
        // row if that had any. A bubble row followed by a centre row closes the bubble first; two
        // bubble rows with text keep it open.
        const bool hide = next ? (next->textType != row->textType || (next->textID.empty() && !row->textID.empty()))
                               : !row->textID.empty();
        if (hide && overlay) {
            // Both places are hidden without asking which was in use, so neither stays behind when
            // the type changes.
            overlay->HideBubbleMsgBox();
            overlay->HideCentmerMsg();
        }
    }
    // The lesson ends without NextTutorialStep or a save, so the main tutorial goes on from where
    // it was.
    if (auto* o = uILobbyTutorial.get()) o->Hide();
    co_await NextFrame();
}

}  // namespace Brindle
