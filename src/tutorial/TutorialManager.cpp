#include "tutorial/TutorialManager.h"

#include "app/services/AppsFlyerManager.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "match/GameInput.h"
#include "match/GamePlay.h"
#include "match/UIGame.h"
#include "net/web/WebServer.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Log.h"
#include "tutorial/UIGameTutorial.h"
#include "tutorial/UILobbyTutorial.h"
#include "ui/UISystemPopup.h"
#include "ui/UiLinks.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;

TutorialManager* TutorialManager::instance = nullptr;

namespace {
constexpr const char* TUTORIAL_LEVEL = "TUTORIAL_LEVEL";

std::string UserId() { return WebServer::instance ? WebServer::instance->userID() : std::string(); }
}  // namespace

void TutorialManager::Awake() {
    if (instance && instance != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
    // The match reaches the director through its tutorial entry; the director owns itself.
    MatchTutorial::Install(std::shared_ptr<MatchTutorial>(std::shared_ptr<void>{}, static_cast<MatchTutorial*>(this)));
}

void TutorialManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    MatchTutorial::Install(nullptr);
}

const DataList<TutorialData>& TutorialManager::Rows() const {
    static const DataList<TutorialData> none;
    return ResourceManager::instance ? ResourceManager::instance->GetTutorialDatas() : none;
}

TutorialManager::Row TutorialManager::NextRow(std::size_t i) const {
    const auto& rows = Rows();
    return i + 1 < rows.size() ? rows[i + 1] : nullptr;
}

// ---- queries ----

bool TutorialManager::IsTutorialing() const {
    const int step = static_cast<int>(tutorial_Step);
    return step >= static_cast<int>(TUTORIAL_STEP::STEP_1_LOBBY) && step <= static_cast<int>(TUTORIAL_STEP::STEP_9_BOOSTER);
}

bool TutorialManager::IsBoosterReadyRow() const {
    const auto row = ResourceManager::instance ? ResourceManager::instance->FindTutorialData(nowID) : nullptr;
    return row && (row->processType == TUT_PROCESS_TYPE::TOUCH_BUTTON || row->processValue == TUT_PROCESS_VALUE::BOOSTER_READY);
}

// ---- progress ----

void TutorialManager::Init() {
    isTurnInit = false;
    if (TextDataManager::instance && ResourceManager::instance)
        tutorialMap = ResourceManager::instance->FindDataConfig("TUTORIAL_TUTO1_BLOCK_DATA");
    tutorial_Step = LoadTutorialStep();
    StopStepRoutines();
}

TutorialManager::TUTORIAL_STEP TutorialManager::LoadTutorialStep() const {
    const int games = GameData::myData ? GameData::myData->gameCnt : 0;
    if (games > 1) return TUTORIAL_STEP::END;
    const std::string text = PlatformBridge::GetString(TUTORIAL_LEVEL, "");
    const auto parts = Base::SplitText(text, ',');
    if (parts.size() != 2) return TUTORIAL_STEP::NONE;
    if (parts[0] != UserId()) return TUTORIAL_STEP::NONE;
    const auto stored = static_cast<TUTORIAL_STEP>(Base::TryParseInt(parts[1]).value_or(0));
    // A tutorial that ended stays ended: no rule brings back an earlier lesson.
    if (stored == TUTORIAL_STEP::END) return TUTORIAL_STEP::END;
    if (games == 1 && GameData::milestoneComIdx == 0 && GameData::milestoneRwdIdx == -1) return TUTORIAL_STEP::STEP_7_LOBBY;
    return stored;
}

void TutorialManager::SaveTutorialStep(TUTORIAL_STEP step) {
    tutorial_Step = step;
    PlatformBridge::SetString(TUTORIAL_LEVEL, UserId() + "," + std::to_string(static_cast<int>(step)));
}

void TutorialManager::StopStepRoutines() {
    for (RoutineHandle* handle : {&coStep1, &coStep2, &coStep3, &coStep4, &coStep7, &coStep8, &coAiHammer}) {
        StopRoutine(*handle);
        *handle = {};
    }
}

// ---- skip and give-up ----

void TutorialManager::OnBack() {
    GamePlay* play = GamePlay::instance;
    if (!play || !play->IsFirstTurnStarted()) return;
    isSkipPopup = true;
    if (auto* dialog = UISystemPopup::instance)
        dialog->Open("", UIGame::GetText("UI_ALERT_TUTORIAL_SKIP"), Bind([this] { CancelSkipTutoral(); }),
                     Bind([this] { SkipTutoral(false); }));
    if (UIGame* hud = play->uiGame.get()) {
        isPauseTimer = hud->IsPauseTimer();
        hud->PauseTimer();
    }
}

void TutorialManager::CancelSkipTutoral() {
    isSkipPopup = false;
    if (!isPauseTimer) ContinueMatchTimer();
}

void TutorialManager::SkipTutoral(bool endTutorial) {
    isSkipPopup = false;
    if (coStep1) {
        StopRoutine(coStep1);
        if (auto* overlay = uILobbyTutorial.get()) overlay->Hide();
        StopFinger();
    }
    coStep1 = {};
    if (coStep2) StopRoutine(coStep2);
    coStep2 = {};
    SetTouchCell(-1, -1);
    HideTextPopup_InGame(nullptr);
    RemoveBackKey();
    const bool firstMatch = tutorial_Step == TUTORIAL_STEP::STEP_1_LOBBY || tutorial_Step == TUTORIAL_STEP::STEP_2_GAME;
    SaveTutorialStep(endTutorial || !firstMatch ? TUTORIAL_STEP::END : TUTORIAL_STEP::STEP_3_LOBBY);
    HideInGameFinger();
    HideGameTutorial();
    if (GamePlay* play = GamePlay::instance) {
        play->GameClose();
        if (UIGame* hud = play->uiGame.get()) hud->CloseAll();
    }
    UiLinks::initLobby(false);  // back to the lobby, as after every match
    StopFinger();
}

void TutorialManager::GiveupTutoral() {
    isSkipPopup = false;
    if (coStep4) {
        StopRoutine(coStep4);
        if (auto* overlay = uILobbyTutorial.get()) overlay->Hide();
        StopFinger();
    }
    coStep4 = {};
    if (!coStep2) return;
    StopRoutine(coStep2);
    coStep2 = {};
    SetTouchCell(-1, -1);
    HideTextPopup_InGame(nullptr);
    RemoveBackKey();
    HideInGameFinger();
    HideGameTutorial();
}

void TutorialManager::SendAppsFlyerLog(const TutorialData& tutorialData) {
    if (AppsFlyerManager* attribution = AppsFlyerManager::instance; attribution && !tutorialData.log.empty())
        attribution->SendEventTrack(tutorialData.log, {});
}

// ---- helpers over the match ----

void TutorialManager::RemoveBackKey() {
    if (auto* keys = AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
}

void TutorialManager::SetTouchCell(int x, int y) {
    GameInput::GetInstance().tutorial_TouchX = x;
    GameInput::GetInstance().tutorial_TouchY = y;
    if (x < 0) GameInput::GetInstance().tutorial_direction.clear();
}

void TutorialManager::PauseMatchTimer() {
    if (GamePlay* play = GamePlay::instance)
        if (UIGame* hud = play->uiGame.get()) hud->PauseTimer();
}

void TutorialManager::ContinueMatchTimer() {
    if (GamePlay* play = GamePlay::instance)
        if (UIGame* hud = play->uiGame.get()) hud->ContinueTimer();
}

void TutorialManager::HideInGameFinger() {
    if (GamePlay* play = GamePlay::instance) play->screen().HideTutorialFinger();
}

void TutorialManager::StopFinger() {
    if (coFinger) StopRoutine(coFinger);
    coFinger = {};
}

// ---- the in-match overlay ----

namespace {
UIGameTutorial* Overlay(const Ref<UIGameTutorial>& own) { return own ? own.get() : UIGameTutorial::instance; }
}  // namespace

void TutorialManager::ShowGameTutorial() {
    if (auto* o = Overlay(uiGameTutorial)) o->Show();
}
void TutorialManager::HideGameTutorial() {
    if (auto* o = Overlay(uiGameTutorial)) o->Hide();
}
void TutorialManager::HideGameTutorialObject() {
    if (auto* o = Overlay(uiGameTutorial)) o->HideObject();
}
void TutorialManager::ShowCoverClicker() {
    if (auto* o = Overlay(uiGameTutorial)) o->ShowCoverClicker();
}
void TutorialManager::HideCoverClicker() {
    if (auto* o = Overlay(uiGameTutorial)) o->HideCoverClicker();
}
bool TutorialManager::IsEnableTutorial(int hint) const {
    auto* o = Overlay(uiGameTutorial);
    return o && o->IsEnableTutorial(hint);
}
void TutorialManager::SetTutorialCompleteOne(int hint) {
    if (auto* o = Overlay(uiGameTutorial)) o->SetTutorialCompleteOne(hint);
}
int TutorialManager::usedHammer() const {
    auto* o = Overlay(uiGameTutorial);
    return o ? o->usedHammer : 0;
}
void TutorialManager::SaveHammerUsed() {
    if (auto* o = Overlay(uiGameTutorial)) o->SaveHammerUsed();
}
void TutorialManager::LoadTutorialData() {
    if (auto* o = Overlay(uiGameTutorial)) o->LoadTutorialData();
}

}  // namespace Brindle
