/*
 * Plays online matches unattended. CoTestAI runs one cycle per match: LoopGameTestModeAndChar
 * moves on the mode, booster and character, the booster choice starts the match, PlayAI acts once
 * at a time during the player's turn, and the result screen is dismissed until the lobby shows
 * again. StartAI has to fill the id lists before the cycle uses them, and GameData::testAI has to
 * be true, since the routine checks it at the top of each cycle.
 */
#include "devtools/LobbyTestAI.h"

#include "app/Lobby.h"
#include "app/services/OrvaneProjectSettings.h"
#include "base/Text.h"
#include "data/BoosterAssetData.h"
#include "data/CharacterAssetData.h"
#include "data/GameData.h"
#include "data/GameModeAssetData.h"
#include "data/GameOptions.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "devtools/DevToolSettings.h"
#include "devtools/MailSender.h"
#include "lobby/UIBooster.h"
#include "lobby/UILobby.h"
#include "match/GameInput.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/InGameWidgets.h"
#include "net/web/WebServer.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/io/HttpClient.h"
#include "ui/SystemPopupManager.h"

namespace Brindle {

using namespace Platform;

LobbyTestAI* LobbyTestAI::instance = nullptr;

namespace {

std::vector<std::string> SplitIds(const std::string& ids) {
    std::vector<std::string> out;
    for (std::string_view id : Base::SplitText(ids, ',')) out.emplace_back(id);
    return out;
}

void AppendId(std::string& ids, const std::string& id) {
    if (!ids.empty()) ids += ',';
    ids += id;
}

// Null when no match exists or its screen is of another type, so callers test the result.
InGameWidgets* Widgets() {
    GamePlay* play = GamePlay::instance;
    return play ? dynamic_cast<InGameWidgets*>(&play->screen()) : nullptr;
}

}  // namespace

void LobbyTestAI::Awake() { ClaimFirstInstance(instance, this, false); }

// Only the registered object clears the pointer, so destroying a second one leaves the first
// reachable.
void LobbyTestAI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Clears the lists first, so a second start does not double them. An id string that was empty is
// filled in by the first start and counts as given from then on: records that open up later are
// not picked up until it is emptied. Without a ResourceManager the lists stay empty.
void LobbyTestAI::StartAI() {
    lstGameModeID.clear();
    lstBoosterID.clear();
    lstCharacterID.clear();
    Screen::Get().SetNeverSleep(true);
    const ResourceManager* resources = ResourceManager::instance;
    // An empty id list takes every record (that passes the check) and names them; a given one keeps
    // its ids that pass.
    auto collect = [](std::string& ids, std::vector<std::string>& list, const auto& records, auto passes) {
        if (!ids.empty()) {
            for (const std::string& id : SplitIds(ids))
                if (passes(id)) list.push_back(id);
            return;
        }
        for (const auto& record : records)
            if (passes(record->id)) {
                AppendId(ids, record->id);
                list.push_back(record->id);
            }
    };
    if (resources) {
        collect(gameModeIDs, lstGameModeID, resources->GetGameModeDatas(), [](const std::string&) { return true; });
        collect(boosterIDs, lstBoosterID, resources->GetBoosterAssetDatas(), [](const std::string& id) { return GameData::IsOpenBooster(id); });
        collect(characterIDs, lstCharacterID, resources->GetCharacterAssetDatas(),
                [](const std::string& id) { return GameData::IsOpenCharacter(id); });
    }
    Log::Info("AI Start");
    StartRoutine("CoTestAI", [this] { return CoTestAI(); });
}

// Stops the routine wherever it is waiting and starts a fresh one. With GameData::testAI false
// that one ends at once; with it still true the cycle begins again from the top.
void LobbyTestAI::StopAI() {
    StopRoutine("CoTestAI");
    StartRoutine("CoTestAI", [this] { return CoTestAI(); });
}

// Counted anew at each call, so the list can change between calls and loopBoosterIndex has to be
// checked against its size before use.
std::vector<std::string> LobbyTestAI::OwnedBoosters() const {
    std::vector<std::string> owned;
    for (const std::string& id : lstBoosterID)
        if (GameData::GetBoosterCount(id) > 0) owned.push_back(id);
    return owned;
}

// Counts like an odometer: matches, then boosters, then characters, then modes. With gamePlayCount
// 2, a count of 2, booster index 1 of 2 owned and character index 0 of 3, the count and booster
// index go to 0, the character index to 1, the mode stays, and the count ends at 1. With no owned
// booster every call moves to the next character.
void LobbyTestAI::LoopGameTestModeAndChar() {
    if (loopPlayingCount >= gamePlayCount) {
        loopPlayingCount = 0;
        ++loopBoosterIndex;
    }
    if (loopBoosterIndex >= static_cast<int>(OwnedBoosters().size())) {
        loopBoosterIndex = 0;
        ++loopCharacterIndex;
    }
    if (loopCharacterIndex >= static_cast<int>(lstCharacterID.size())) {
        loopCharacterIndex = 0;
        ++loopGameModeIndex;
    }
    if (loopGameModeIndex >= static_cast<int>(lstGameModeID.size())) loopGameModeIndex = 0;
    ++loopPlayingCount;
    SendTestGameMode();
    ChangeCharacter();
}

// The index is brought back into range first, and the empty test must precede the element access.
// Without a WebServer the post still goes out, with an empty user id.
void LobbyTestAI::SendTestGameMode() {
    if (loopGameModeIndex >= static_cast<int>(lstGameModeID.size())) loopGameModeIndex = 0;
    if (lstGameModeID.empty()) return;
    const std::string user = WebServer::instance ? WebServer::instance->userID() : std::string();
    const std::string mode = lstGameModeID[static_cast<std::size_t>(loopGameModeIndex)];
    StartPost(user, mode);
}

void LobbyTestAI::StartPost(const std::string& userID, const std::string& modeID) {
    // Each post runs to its end: a later one does not cancel it.
    StartRoutine("PostProcess" + std::to_string(++posts_), [this, userID, modeID] { return PostProcess(userID, modeID); });
}

void LobbyTestAI::ChangeCharacter() {
    if (loopCharacterIndex < 0 || loopCharacterIndex >= static_cast<int>(lstCharacterID.size())) return;
    GameOptions::SetMyCharacter(lstCharacterID[static_cast<std::size_t>(loopCharacterIndex)]);
}

std::string LobbyTestAI::ToolFormBody(const std::string& userID, const std::string& modeID) {
    return "userid=" + MailSender::FormEscape(userID) + "&gamemode=" + MailSender::FormEscape(modeID) + "&action=TEST_GAMEMODE";
}

std::string LobbyTestAI::ToolURL() {
    std::string base = DevToolSettings::Get().toolServerURL;
    if (base.empty()) base = OrvaneProjectSettings::StartServerURL_Real();
    if (base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0) return {};
    if (base.back() != '/') base += '/';
    return base + TOOL_PATH;
}

// Takes its strings by value: they live in the coroutine's frame while the request is awaited,
// where references could dangle.
Routine LobbyTestAI::PostProcess(std::string userID, std::string modeID) {
    Log::Info("modeID  " + userID + " - " + modeID);
    const std::string url = ToolURL();
    if (url.empty()) {
        Log::Error("LobbyTestAI : no developer tool server address");
        co_return;
    }
    auto request = HttpClient::Shared().Post(url, ToolFormBody(userID, modeID), {"Content-Type: application/x-www-form-urlencoded"});
    while (!request->IsDone()) co_await NextFrame();
    const HttpStatus status = request->Poll();
    if (status.isNetworkError || status.isHttpError) Log::Error(status.error);
    else Log::Info("Form upload complete!");
}

// With a WebServer, posts the first id of gameModeIDs; without one, loads the client mode table
// into a local ResourceManager and logs how many modes it holds.
void LobbyTestAI::TestSend() {
    if (WebServer::instance) {
        const auto ids = SplitIds(gameModeIDs);
        if (ids.empty() || ids.front().empty()) return;
        StartPost(WebServer::instance->userID(), ids.front());
        return;
    }
    ResourceManager resources;
    const auto text = ResourceManager::LoadTextAsset("data_gamemode_client");
    if (text) resources.LoadGameModeData(*text);
    Log::Warning("lst " + std::to_string(resources.GetGameModeDatas().size()));
}

bool LobbyTestAI::IsShown(const Ref<GameObject>& object) {
    const GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

bool LobbyTestAI::IsBoosterOpen() {
    const UIBooster* booster = UIBooster::instance.get();
    return booster && booster->IsOpen();
}

bool LobbyTestAI::IsLobbyShown() {
    const Lobby* lobby = Lobby::instance;
    const UILobby* screen = lobby ? lobby->uiLobby.get() : nullptr;
    return screen && screen->gameObject().activeInHierarchy();
}

bool LobbyTestAI::IsResultShown() const {
    InGameWidgets* w = Widgets();
    UIGameResult* result = w ? w->uiGameResult.get() : nullptr;
    return result && result->gameObject().activeInHierarchy();
}

void LobbyTestAI::PressResultOk() const {
    InGameWidgets* w = Widgets();
    if (UIGameResult* result = w ? w->uiGameResult.get() : nullptr) result->OnClickOk();
}

bool LobbyTestAI::IsTimeUpShown() const {
    InGameWidgets* w = Widgets();
    UIGameTimeUp* timeUp = w ? w->timeUp.get() : nullptr;
    return timeUp && timeUp->IsShow();
}

Routine LobbyTestAI::CoTestAI() {
    for (;;) {
        // The routine reads the flag only here, so clearing it alone lets the current match play
        // to its end.
        if (!GameData::testAI) co_return;
        Log::Info("AI 1");
        co_await WaitForSeconds(3);
        LoopGameTestModeAndChar();
        co_await WaitForSeconds(3);
        UIBooster* booster = UIBooster::instance.get();
        if (booster && !booster->IsOpen()) booster->Open(false);
        co_await WaitForSeconds(3);

        Log::Info("AI 2");
        if (IsBoosterOpen()) {
            const auto owned = OwnedBoosters();
            // The index walks the owned boosters of the cycle; past their end it starts over.
            if (loopBoosterIndex >= static_cast<int>(owned.size())) loopBoosterIndex = 0;
            // The empty test guards the element access: with nothing owned the index is 0 and
            // there is no element 0.
            const auto chosen = owned.empty() || !ResourceManager::instance
                                    ? nullptr
                                    : ResourceManager::instance->GetBoosterAssetData(owned[static_cast<std::size_t>(loopBoosterIndex)]);
            if (chosen) {
                UIBooster::instance->OnSelectBooster(*chosen);
                UIBooster::instance->OnClickPlayGame();
            }
        }
        co_await WaitForSeconds(3);

        Log::Info("AI 3");
        auto matching = [] {
            const SystemPopupManager* popups = SystemPopupManager::instance;
            return popups && popups->IsOpenMatchingPopup();
        };
        while (matching() || !GamePlay::instance || !GamePlay::instance->IsGamePlay()) co_await NextFrame();
        co_await WaitForSeconds(5);

        Log::Info("AI 게임시작");
        AIDelay = 5;
        for (;;) {
            if (IsResultShown()) {
                co_await WaitForSeconds(5);
                break;
            }
            GamePlay* play = GamePlay::instance;
            // A match that stopped without a result screen also ends the play loop.
            if (!play || !play->IsGamePlay()) {
                co_await WaitForSeconds(5);
                break;
            }
            // The delay runs down only while a move is possible, so the opponent's turn and board
            // steps other than INPUTTING do not use it up.
            if (!play->isTurnChangeing && play->IsMyTurn() && play->gameBoard &&
                play->gameBoard->gameStep() == MatchBoard::STEP::INPUTTING && !IsTimeUpShown() && play->GetTurnEnergy(true) > 0) {
                AIDelay -= clock().smoothDeltaTime();
                if (AIDelay < 0) {
                    PlayAI();
                    AIDelay = static_cast<float>(Random::Range(2, 5));
                }
            }
            co_await NextFrame();
        }

        co_await WaitForSeconds(3);
        while (IsResultShown()) {
            PressResultOk();
            co_await WaitForSeconds(3);
        }
        co_await WaitForSeconds(3);
        // Catches a result screen that came up during the last wait, after the loop above had
        // already ended.
        if (IsResultShown()) PressResultOk();
        Log::Info("AI 5");

        while (!IsLobbyShown()) co_await NextFrame();
        Log::Info("AI 6");
        while (Lobby::instance && IsShown(Lobby::instance->uiGetMoney)) co_await NextFrame();
        Log::Info("AI 7");
        // The uiGetMoney window is waited out above, while this one is closed here, so the next
        // cycle starts without it.
        if (Lobby::instance && IsShown(Lobby::instance->uiMilestone)) Lobby::instance->uiMilestone->SetActive(false);
        Log::Info("AI 8");
    }
}

// Takes at most one action: a charged booster goes before the unused skill of round 2 or 3, and
// that before a swap. Multiplayer matches use the skill buttons and the send methods; others call
// the skills and the swap directly, with nothing sent from here.
void LobbyTestAI::PlayAI() {
    GamePlay* play = GamePlay::instance;
    if (!play || !play->gameBoard) return;
    MatchBoard& board = *play->gameBoard;
    const auto move = board.finder().GetSwappableBlockFromAI(3, !play->IsIamBlue(), false);
    UIGame* ui = play->uiGame.get();
    const bool charged = play->GetBoosterShortage(play->GetNowTurn() == GamePlay::MY_TURN) == 0;
    if (play->IsMultiPlay()) {
        if (!play->IsMyTurn() || !play->IsInputTouchPossible()) return;
        if (isUseHammer || board.IsActivated_Proferret()) {
            // Sweeps 100 touches from x 0 to 990 at one height, then releases once. Clearing the
            // flag lets the next call act normally.
            for (int x = 0; x < 1000; x += 10) GameInput::GetInstance().TouchDown(static_cast<float>(x), -1.3f);
            play->TouchUp_MyTurn();
            isUseHammer = false;
            return;
        }
        if (!charged) {
            if (play->GetRound() == 2 && !play->GetFirstSkill(0)) {
                if (ui) ui->OnClickSkillButton_My_1();
                // With SK001 as the first skill, the next call makes the touch sweep above instead
                // of a swap.
                if (GamePlayData::readyCharSkill && (*GamePlayData::readyCharSkill)[0] == "SK001") isUseHammer = true;
            } else if (play->GetRound() == 3 && !play->GetSecondSkill(0)) {
                if (ui) ui->OnClickSkillButton_My_2();
            } else if (move) {
                const int block = move->movingBlockIndex, target = move->movingTargetIndex;
                bool (MatchBoard::*swap)(int, bool) = nullptr;
                void (GamePlay::*send)(int, bool) = nullptr;
                // Neighbours in a row differ by 1 and those in a column by 7, growing upwards:
                // block 17 and target 24 differ by 7, so SwapUp. Each case pairs the board's swap
                // with its send method, and the two must name the same direction.
                switch (target - block) {
                    case -7: swap = &MatchBoard::SwapDown; send = &GamePlay::OnSend_SwapBlockDown; break;
                    case -1: swap = &MatchBoard::SwapLeft; send = &GamePlay::OnSend_SwapBlockLeft; break;
                    case 1: swap = &MatchBoard::SwapRight; send = &GamePlay::OnSend_SwapBlockRight; break;
                    case 7: swap = &MatchBoard::SwapUp; send = &GamePlay::OnSend_SwapBlockUp; break;
                    default: return;
                }
                // A swap the board refuses is not sent.
                if (!(board.*swap)(block, false)) return;
                if (board.IsActivated_Fichy()) {
                    // Packs both indices into one number: block 17 and target 24 give 17024. This
                    // goes out in place of the plain swap message.
                    play->OnSend_UseBooster(block * 1000 + target);
                    board.RemoveActivated_Fichy();
                } else {
                    (play->*send)(block, false);
                }
            }
        } else if (ui) {
            ui->OnClickMyBooster();
        }
        return;
    }
    if (!charged) {
        const auto& skills = GamePlayData::readyCharSkill;
        // The skills test sits in each condition, so without readyCharSkill these rounds fall
        // through to the swap.
        if (play->GetRound() == 2 && !play->GetFirstSkill(0) && skills) play->UseFirstSkill((*skills)[0], 0);
        else if (play->GetRound() == 3 && !play->GetSecondSkill(0) && skills) play->UseSecondSkill((*skills)[1], 0);
        else if (move) board.SwapBySwappableBlockData(*move);
    } else if (ui) {
        ui->OnClickMyBooster();
    }
}

}  // namespace Brindle
