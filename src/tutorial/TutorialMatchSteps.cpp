// The director's match steps: the scripted matches against the bot (step 2, the first match; step 4,
// the scripted opening of the second), the bot-hammer rows of step 6, the in-match messages and the
// condition messages.
#include <cstdio>

#include "base/Numbers.h"
#include "base/Text.h"
#include "board/GameBoard.h"
#include "data/AudioManager.h"
#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "match/GameAI.h"
#include "match/GameInput.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/UIGame.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "rules/GameModeData.h"
#include "tutorial/TutorialLooks.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/UIGameTutorial.h"
#include "ui/UiLinks.h"

namespace Brindle {

using namespace Platform;

namespace {

std::string IdLine(const char* what, int id, std::size_t index) {
    return std::string(what) + " Tutorial ID " + std::to_string(id) + " / idx " + std::to_string(index);
}

void LogUnhandled(const char* member) { Log::Info(std::string("error TutorialManager ") + member); }

const char* Name(TUT_PROCESS_TYPE t) {
    switch (t) {
        case TUT_PROCESS_TYPE::NONE: return "NONE";
        case TUT_PROCESS_TYPE::FOCUS_UI: return "FOCUS_UI";
        case TUT_PROCESS_TYPE::TOUCH_BUTTON: return "TOUCH_BUTTON";
        case TUT_PROCESS_TYPE::SHOW_UI: return "SHOW_UI";
        case TUT_PROCESS_TYPE::AI_USESKILL1: return "AI_USESKILL1";
        case TUT_PROCESS_TYPE::AI_USESKILL2: return "AI_USESKILL2";
    }
    return "?";
}

const char* Name(TUT_PROCESS_VALUE v) {
    static constexpr const char* names[] = {"NONE",    "MOVE1",          "MOVE2",          "BOOSTER_GAUGE_B", "BOOSTER_GAUGE_R",
                                            "BOOSTER_READY", "PLAY",     "SELECT_BOOSTER", "PLAY_BOOSTER",    "LEAGUE",
                                            "BOOSTER", "SKILL",          "NPC",            "ENERGY"};
    const int i = static_cast<int>(v);
    return i >= 0 && i < 14 ? names[i] : "?";
}

GameBoard* Board() { return GameBoard::instance; }

bool BoardInputting() {
    GameBoard* board = Board();
    return board && board->GetGameStep() == GameBoard::GAME_STEP::INPUTTING;
}

bool IsMyTurn() { return GamePlay::instance && GamePlay::instance->IsMyTurn(); }
bool IsTurnChanging() { return GamePlay::instance && GamePlay::instance->isTurnChangeing; }

}  // namespace

// ---- scripted rows ----

std::optional<TutorialManager::ScriptedSwap> TutorialManager::ParseBlockMove(const std::string& blockMove) {
    const auto parts = Base::SplitText(blockMove, ',');
    if (parts.size() != 3) return std::nullopt;
    const auto x = Base::TryParseInt(Base::TrimBlanks(parts[0]));
    const auto y = Base::TryParseInt(Base::TrimBlanks(parts[1]));
    const std::string_view letter = Base::TrimBlanks(parts[2]);
    if (!x || !y || *x < 0 || *x > 6 || *y < 0 || *y > 6 || letter.size() != 1) {
        Log::Warning("TutorialManager: a scripted move off the board is skipped: " + blockMove);
        return std::nullopt;
    }
    int tx = *x, ty = *y;
    switch (letter[0]) {
        case 'U': ++ty; break;
        case 'D': --ty; break;
        case 'L': --tx; break;
        case 'R': ++tx; break;
        default:
            Log::Warning("TutorialManager: a scripted move without a direction is skipped: " + blockMove);
            return std::nullopt;
    }
    if (tx < 0 || tx > 6 || ty < 0 || ty > 6) {
        Log::Warning("TutorialManager: a scripted move towards no cell is skipped: " + blockMove);
        return std::nullopt;
    }
    return ScriptedSwap{*x + 7 * *y, tx + 7 * ty, letter[0]};
}

std::string TutorialManager::CheckedNextBlock(const std::string& nextBlock, int colourCount) {
    std::string checked;
    for (const std::string_view part : Base::SplitText(nextBlock, ',')) {
        const auto colour = Base::TryParseInt(Base::TrimBlanks(part));
        if (!colour) continue;  // not a number: dropped, as the board would drop it
        if (*colour < 1 || *colour > colourCount) {
            Log::Warning("TutorialManager: a reserved colour outside 1.." + std::to_string(colourCount) + " is skipped: " +
                         std::string(part));
            continue;
        }
        if (!checked.empty()) checked += ',';
        checked += std::to_string(*colour);
    }
    return checked;
}

// ---- entries ----

void TutorialManager::LobbyToIngame(bool isMyFirst) {
    UiLinks::closeLobby();  // away, as before every match
    GameData::matchPartnerType = 3;
    const ResourceManager* tables = ResourceManager::instance;
    const auto friendRow = tables ? tables->GetDummyFrindData(1) : nullptr;
    char character[8];
    std::snprintf(character, sizeof character, "C%03d", Random::Range(1, 3));
    GamePlayData::SetEnemyPlayDatas(character, "BST_001", friendRow ? friendRow->name : std::string(),
                                    friendRow ? friendRow->profile : std::string(), friendRow ? friendRow->country : std::string(),
                                    static_cast<int>(GameData::trophy));
    const BrindleCore::GameModeData mode(4, 2, 50, 5, "", "NONE", "NONE", "NONE", "NONE", "", "NONE", "", "0,0,0,0");
    GamePlay* play = GamePlay::instance;
    if (!play) {
        Log::Error("TutorialManager: no match controller for the tutorial match");
        return;
    }
    play->GameStart(mode, 0, isMyFirst, false, isMyFirst ? tutorialMap : std::string());
}

void TutorialManager::StartGameTutorial() {
    StopStepRoutines();
    isLockBoosterGauge = false;
    isLockAIPlay = true;
    switch (tutorial_Step) {
        case TUTORIAL_STEP::END: return;
        case TUTORIAL_STEP::STEP_4_GAME:
            nextTutorial = false;
            coStep4 = StartRoutine("CoTutorialUpdateStep4", [this] { return CoTutorialUpdateStep4(); });
            return;
        case TUTORIAL_STEP::STEP_2_GAME: StartTutorialStep2(); return;
        default: HideGameTutorial(); return;
    }
}

void TutorialManager::StartTutorialStep2() {
    nextTutorial = false;
    if (auto* keys = AndroidBackKey::instance) keys->AddEvent(&gameObject(), Bind([this] { OnBack(); }), "OnBack");
    coStep2 = StartRoutine("CoTutorialUpdateStep2", [this] { return CoTutorialUpdateStep2(); });
}

void TutorialManager::StartTutorialStep4() {
    nextTutorial = false;
    tutorial_Step = TUTORIAL_STEP::STEP_4_GAME;
    coStep4 = StartRoutine("CoTutorialUpdateStep4", [this] { return CoTutorialUpdateStep4(); });
}

void TutorialManager::StartTutorialAIHammer() {
    isAiHammerTutorial = true;
    coAiHammer = StartRoutine("CoAiHammerCoroutine", [this] { return CoAiHammerCoroutine(); });
}

// ---- messages ----

void TutorialManager::OpenTextPopup_InGame(const Row& row) {
    if (!row) return;
    StopRoutine(coTextPopup);
    coTextPopup = StartRoutine("CoTextPopup", [this, row] { return CoTextPopup(row); });
}

Routine TutorialManager::CoTextPopup(Row row) {
    TutorialLooks::PlayGuideVoice();
    nextTutorial = false;
    UIGameTutorial* overlay = uiGameTutorial ? uiGameTutorial.get() : UIGameTutorial::instance;
    if (overlay) {
        if (row->textType == TEXT_TYPE::BUBBLE) overlay->ShowBubbleMessageBox(row->textID, row->npcAniID, row->npcAniCount);
        else overlay->ShowCenterMessageBox(row->textID, row->npcAniID, row->npcAniCount);
    }
    float left = row->duration == 0 ? MESSAGE_DEFAULT_SEC : static_cast<float>(row->duration);
    while (left > 0) {
        if (!isSkipPopup) left -= clock().smoothDeltaTime();
        if (left > 0) co_await NextFrame();
    }
    overlay = uiGameTutorial ? uiGameTutorial.get() : UIGameTutorial::instance;
    if (!overlay) co_return;
    if (row->textType == TEXT_TYPE::BUBBLE) overlay->HideBubbleMessageBox();
    else if (row->textType == TEXT_TYPE::CENTER) overlay->HideCenterMessageBox();
}

void TutorialManager::HideTextPopup_InGame(const Row& row) {
    StopRoutine(coTextPopup);
    coTextPopup = {};
    UIGameTutorial* overlay = uiGameTutorial ? uiGameTutorial.get() : UIGameTutorial::instance;
    if (!overlay) return;
    if (!row || row->textType == TEXT_TYPE::BUBBLE) overlay->HideBubbleMessageBox();
    if (!row || row->textType == TEXT_TYPE::CENTER) overlay->HideCenterMessageBox();
}

void TutorialManager::ApplyNextRowMessageRule(std::size_t i, const Row& row) {
    const Row next = NextRow(i);
    if (next && !next->textID.empty() && next->step == row->step && next->textType == row->textType) return;
    HideTextPopup_InGame(row);
}

void TutorialManager::TutorialConditionTextPopup(TUT_CONDITION_TYPE type) {
    if (tutorial_Step != TUTORIAL_STEP::STEP_6_USER_GAME_CONDITION || !IsMyTurn()) return;
    for (const Row& row : Rows()) {
        nextTutorial = false;
        if (row->step == 6 && row->conditionType == type && row->textType == TEXT_TYPE::BUBBLE) {
            OpenTextPopup_InGame(row);
            return;
        }
    }
}

// ---- step 2: the first match ----

namespace {
// The board takes every touch again once the script that pinned it ends, however it ends (a stop
// destroys the routine with this guard).
struct InputLockRelease {
    ~InputLockRelease() {
        GameInput& input = GameInput::GetInstance();
        input.tutorial_TouchX = input.tutorial_TouchY = -1;
        input.tutorial_direction.clear();
    }
};
}  // namespace

Routine TutorialManager::CoTutorialUpdateStep2() {
    Log::Info("Start CoTutorialUpdateStep2");
    const InputLockRelease release;
    isLockBoosterGauge = true;
    const DataList<TutorialData> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row row = rows[i];
        if (row->step < 2) continue;
        if (row->step > 2) {
            RemoveBackKey();
            Log::Info("TutorialManager-CoTutorialUpdateStep2 End()");
            break;
        }
        nowID = row->id;
        SetTouchCell(99, 99);
        Log::Info(IdLine("Start", row->id, i));
        co_await WaitUntil([] { return BoardInputting(); });
        if (GameBoard* board = Board()) board->SetReservationBlock(CheckedNextBlock(row->nextBlock, GamePlayData::readyGameColorCount));
        if (row->turn == TUT_TURN::USER) co_await WaitUntil([] { return IsMyTurn(); });
        else if (row->turn == TUT_TURN::AI) co_await WaitWhile([] { return IsMyTurn(); });
        co_await WaitWhile([] { return IsTurnChanging(); });
        if (!row->textID.empty()) OpenTextPopup_InGame(row);

        UIGameTutorial* overlay = uiGameTutorial ? uiGameTutorial.get() : UIGameTutorial::instance;
        GamePlay* play = GamePlay::instance;
        switch (row->processType) {
            case TUT_PROCESS_TYPE::FOCUS_UI: {
                int guide = 0;
                switch (row->processValue) {
                    case TUT_PROCESS_VALUE::MOVE1: guide = UIGameTutorial::TUTORIAL_MOVE1_NUM; break;
                    case TUT_PROCESS_VALUE::MOVE2: guide = UIGameTutorial::TUTORIAL_MOVE2_NUM; break;
                    case TUT_PROCESS_VALUE::BOOSTER_GAUGE_B: guide = UIGameTutorial::TUTORIAL_BLOCK_BLUE; break;
                    case TUT_PROCESS_VALUE::BOOSTER_GAUGE_R: guide = UIGameTutorial::TUTORIAL_BLOCK_RED; break;
                    default: LogUnhandled(Name(row->processValue)); break;
                }
                if (guide != 0 && overlay) overlay->StartGuide(guide);
                break;
            }
            case TUT_PROCESS_TYPE::TOUCH_BUTTON:
                if (row->processValue == TUT_PROCESS_VALUE::BOOSTER_READY) {
                    if (play) {
                        InGameScreen& screen = play->screen();
                        screen.PlaceTutorialFingerOnBoosterButton();
                        screen.TutorialFingerStartAppear(true);
                    }
                    HideCoverClicker();
                } else {
                    LogUnhandled(Name(row->processValue));
                }
                break;
            case TUT_PROCESS_TYPE::SHOW_UI:
                if (row->processValue == TUT_PROCESS_VALUE::BOOSTER) {
                    if (play) play->screen().ShowBoosterGauges();
                    isLockBoosterGauge = false;
                } else {
                    LogUnhandled(Name(row->processValue));
                }
                break;
            case TUT_PROCESS_TYPE::NONE: break;
            default: LogUnhandled(Name(row->processType)); break;
        }
        if (row->gamePause) PauseMatchTimer();
        else ContinueMatchTimer();
        if (row->pauseType == TUT_PAUSETYPE::TOUCH || row->pauseType == TUT_PAUSETYPE::TT) ShowCoverClicker();

        co_await CoTimeUpdate(row, true);

        if (row->pauseType == TUT_PAUSETYPE::MOVE) {
            if (const auto move = ParseBlockMove(row->blockMove)) {
                if (row->turn == TUT_TURN::USER) {
                    StopFinger();
                    if (GameBoard* board = Board()) {
                        const int x = move->cell % 7, y = move->cell / 7;
                        const char d = move->direction;
                        coFinger = StartRoutine("FingerProcess", [board, x, y, d] {
                            return board->SetFinge(x, y, d == 'U', d == 'D', d == 'L', d == 'R');
                        });
                    }
                    co_await WaitUntil([this] { return nextTutorial; });
                    StopFinger();
                    HideInGameFinger();
                } else {
                    BrindleCore::SwappableBlockDatas swap;
                    swap.movingBlockIndex = move->target;
                    swap.movingTargetIndex = move->cell;
                    if (GamePlay* p = GamePlay::instance; p && p->gameBoard) p->gameBoard->SwapBySwappableBlockData(swap);
                    if (!nextTutorial) co_await WaitUntil([this] { return nextTutorial; });
                }
            }
        }
        if (row->processType == TUT_PROCESS_TYPE::TOUCH_BUTTON && row->processValue == TUT_PROCESS_VALUE::BOOSTER_READY) {
            co_await WaitUntil([this] { return nextTutorial; });
            StopFinger();
            HideInGameFinger();
        }
        if (row->processType == TUT_PROCESS_TYPE::FOCUS_UI && row->processValue == TUT_PROCESS_VALUE::BOOSTER_GAUGE_B) {
            if (UIGameTutorial* o = uiGameTutorial ? uiGameTutorial.get() : UIGameTutorial::instance) o->HideBoosterObj();
        }
        ApplyNextRowMessageRule(i, row);
        switch (row->processType) {
            case TUT_PROCESS_TYPE::FOCUS_UI:
                if (row->processValue >= TUT_PROCESS_VALUE::MOVE1 && row->processValue <= TUT_PROCESS_VALUE::BOOSTER_GAUGE_R) {
                    if (UIGameTutorial* o = uiGameTutorial ? uiGameTutorial.get() : UIGameTutorial::instance) {
                        o->HideGuide();
                        o->HideCoverClicker();
                    }
                } else {
                    LogUnhandled(Name(row->processValue));
                }
                break;
            case TUT_PROCESS_TYPE::TOUCH_BUTTON:
            case TUT_PROCESS_TYPE::SHOW_UI: Log::Warning(std::string(" ?? SHOW_UI ") + Name(row->processValue)); break;
            case TUT_PROCESS_TYPE::NONE: break;
            default: LogUnhandled(Name(row->processType)); break;
        }
        Log::Info(IdLine("End", row->id, i));
        nextTutorial = false;
        SendAppsFlyerLog(*row);
    }
    NextTutorialStep();
    SaveTutorialStep(TUTORIAL_STEP::STEP_3_LOBBY);
    StopFinger();
}

// ---- step 4: the scripted opening of the second match ----

Routine TutorialManager::CoTutorialUpdateStep4() {
    Log::Info("Start CoTutorialUpdateStep4");
    const DataList<TutorialData> rows = Rows();
    bool ended = false;
    for (std::size_t i = 0; i < rows.size() && !ended; ++i) {
        const Row row = rows[i];
        if (row->step < 4) continue;
        if (row->step > 4) {
            HideTextPopup_InGame(nullptr);
            Log::Info("TutorialManager-CoTutorialUpdateStep4 End()");
            ended = true;
            break;
        }
        nowID = row->id;
        Log::Info(IdLine("Start", row->id, i));
        if (row->turn == TUT_TURN::USER) co_await WaitUntil([] { return IsMyTurn(); });
        else if (row->turn == TUT_TURN::AI) co_await WaitWhile([] { return IsMyTurn(); });
        if (!row->textID.empty()) OpenTextPopup_InGame(row);
        const bool botSkill = row->processType == TUT_PROCESS_TYPE::AI_USESKILL2;
        if (botSkill) {
            if (GamePlay* play = GamePlay::instance) play->UseSecondSkill(GamePlayData::EnemySkill(1), 0);
            isLockAIPlay = false;
            GameAI::GetInstance().SetNextAiTime();
            co_await WaitForSeconds(1);
        }
        if (row->gamePause) PauseMatchTimer();
        else ContinueMatchTimer();
        if (row->pauseType == TUT_PAUSETYPE::TOUCH || row->pauseType == TUT_PAUSETYPE::TT) ShowCoverClicker();
        co_await CoTimeUpdate(row, true);
        ApplyNextRowMessageRule(i, row);
        if (botSkill) {
            // The skill's own end may set the flag; nothing clears it but this routine, so the wait
            // is bounded.
            float left = AWAITED_ACTION_TIMEOUT_SEC;
            while (nextTutorial && left > 0) {
                co_await NextFrame();
                if (!isSkipPopup) left -= clock().smoothDeltaTime();
            }
            if (nextTutorial) Log::Warning("TutorialManager: the step-4 wait on the bot's skill timed out");
        }
        nextTutorial = false;
        SendAppsFlyerLog(*row);
    }
    tutorial_Step = TUTORIAL_STEP::STEP_6_USER_GAME_CONDITION;
}

// ---- the bot-hammer rows of step 6 ----

Routine TutorialManager::CoAiHammerCoroutine() {
    Log::Info("Start CoAiHammerCoroutine");
    const DataList<TutorialData> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        nextTutorial = false;
        const Row row = rows[i];
        if (row->step <= 4) continue;
        if (row->step != 5) {
            Log::Info("TutorialManager-CoAiHammerCoroutine End()");
            co_return;
        }
        nowID = row->id;
        Log::Info(IdLine("Start", row->id, i));
        if (!row->textID.empty()) OpenTextPopup_InGame(row);
        if (row->pauseType == TUT_PAUSETYPE::TOUCH || row->pauseType == TUT_PAUSETYPE::TT) ShowCoverClicker();
        co_await CoTimeUpdate(row, true);
        ApplyNextRowMessageRule(i, row);
        nextTutorial = false;
        if (row->conditionType == TUT_CONDITION_TYPE::AI_USE_HAMMER_BEFORE) {
            float wait = AI_HAMMER_WAIT_SEC;
            while (!nextTutorial) {
                wait -= clock().deltaTime();
                if (wait <= 0) break;
                co_await NextFrame();
            }
            UIGameTutorial* overlay = uiGameTutorial ? uiGameTutorial.get() : UIGameTutorial::instance;
            if (overlay && row->textType == TEXT_TYPE::BUBBLE) overlay->HideBubbleMessageBox();
            if (overlay && row->textType == TEXT_TYPE::CENTER) overlay->HideCenterMessageBox();
        }
    }
}

}  // namespace Brindle
