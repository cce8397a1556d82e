/*
 * Stands in for the player during login: each Update looks at the lobby, the title and the system
 * dialog as they are now, makes at most one press, and leaves the result to a later frame. The
 * lobby is checked first, then an open dialog, the terms and the start button. Once reached_ is
 * set or failure_ holds text, Update does nothing more. PlayFromLobby and PutTutorialAway are
 * static and work on the global screens, apart from that state.
 */
#include "main/HeadlessLogin.h"

#include <cstdio>
#include <ostream>

#include "app/Lobby.h"
#include "data/GameData.h"
#include "data/Util.h"
#include "data/BoosterAssetData.h"
#include "lobby/UIBooster.h"
#include "lobby/UIBoosterCard.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyBattle.h"
#include "tutorial/TutorialManager.h"
#include "platform/engine/Engine.h"
#include "ui/UIPopupUserAgreement.h"
#include "ui/UISystemPopup.h"

namespace Brindle::Client {

namespace {
// A null reference counts as not shown, so callers can pass a button that may be missing and press
// it only after this check.
bool Shown(const Platform::Ref<Platform::Button>& button) {
    const Platform::Button* b = button.get();
    return b && b->gameObject().activeInHierarchy() && b->IsInteractable();
}
}  // namespace

std::string TitleLine(Title::LoginState state, const std::string& textId) {
    return std::string("title: ") + Title::ToString(state) + (textId.empty() ? "" : " " + textId);
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

HeadlessLogin* HeadlessLogin::Install(Platform::Engine& engine, std::ostream& out) {
    Platform::GameObject* object = engine.CreateObject("HeadlessLogin");
    engine.DontDestroyOnLoad(object);
    auto* login = object->AddComponent<HeadlessLogin>();
    login->out_ = &out;
    return login;
}

void HeadlessLogin::Write(const std::string& line) {
    // std::endl flushes, so a line is out at once even if the run is stopped later. Without a
    // stream the line is dropped.
    if (out_) *out_ << line << std::endl;
}

void HeadlessLogin::OnState(Title::LoginState state, const std::string& textId) { Write(TitleLine(state, textId)); }

std::string HeadlessLogin::LobbyLine() const {
    return "lobby: " + GameData::myNickname + " (trophies " + Util::GetCommaString(GameData::trophy) + ", gold " +
           Util::GetCommaString(GameData::gold) + ", energy " + Util::GetCommaString(GameData::energy) + ")";
}

// Does nothing without a director or when the tutorial already stands at END.
void HeadlessLogin::PutTutorialAway() {
    TutorialManager* director = TutorialManager::instance;
    if (!director || director->IsTutorialStep(TUTORIAL_STEP::END)) return;
    if (director->IsTutorialing()) director->SkipTutoral(true);
    else director->SaveTutorialStep(TUTORIAL_STEP::END);
}

// Opening the panel, choosing a card and pressing Play can all happen in one call. False undoes
// nothing: a later call finds the panel open or the booster selected and goes on from there.
bool HeadlessLogin::PlayFromLobby(const std::string& boosterId) {
    const UILobby* screen = UILobby::instance.get();
    UILobbyBattle* battle = screen ? screen->uiBattle.get() : nullptr;
    UIBooster* panel = UIBooster::instance.get();
    if (!battle || !panel) return false;
    if (!panel->IsOpen()) {
        for (const auto* b : {&battle->btnPlayGame, &battle->btnFeverPlayGame, &battle->btnSmallPlayGame, &battle->btnSmallFeverPlayGame})
            if (Shown(*b)) {
                (*b)->Press();
                break;
            }
        if (!panel->IsOpen()) return false;
    }
    // The booster asked for when it is owned, else the first one owned (a free one not yet granted
    // would ask for a video instead).
    UIBoosterCard* chosen = nullptr;
    for (const auto& row : panel->uiBoosterContents)
        for (const auto& card : row ? row->uiBossters : std::vector<Platform::Ref<UIBoosterCard>>{}) {
            UIBoosterCard* c = card.get();
            if (!c || !c->mData || !Shown(c->btnBooster) || GameData::GetBoosterCount(c->mData->id) <= 0) continue;
            // The first usable card is the fallback and a matching id replaces it: with A, B and C
            // owned and C asked for, A is taken, then C.
            if (!chosen || c->mData->id == boosterId) chosen = c;
        }
    // A selection already in the panel is kept, whatever boosterId says.
    if (chosen && !panel->selectedBoosterData) chosen->btnBooster->Press();
    if (!panel->selectedBoosterData) return false;
    for (const auto* b : {&panel->btnPlayGame, &panel->btnPlayGameEnergyZero})
        if (Shown(*b)) {
            (*b)->Press();
            return true;
        }
    return false;
}

void HeadlessLogin::Update() {
    if (done()) return;
    if (const Lobby* lobby = Lobby::instance) {
        const UILobby* screen = lobby->uiLobby.get();
        // An active screen is not enough: the lobby must also have counted a refresh.
        if (screen && screen->gameObject().activeInHierarchy() && screen->refreshCount > 0) {
            reached_ = true;
            return;
        }
    }
    Title* title = Title::instance;
    if (!title) return;
    UISystemPopup* dialog = UISystemPopup::instance;
    // A dialog that is playing its closing tween is passed over, so it is not answered a second
    // time.
    if (dialog && dialog->gameObject().activeSelf() && !dialog->isTweenPlayingClose) {
        const std::string text = dialog->txtDesc ? dialog->txtDesc->PlainText() : std::string();
        // Only in this title state is a dialog a notice to close; in the others its text becomes
        // the failure.
        if (title->curLoginState == Title::LoginState::CheckSystemPopup) {
            // The server's notices of the login: read, then closed (an optional update is declined).
            Write("notice: " + text);
            if (Shown(dialog->btnCancel)) dialog->btnCancel->Press();
            else if (Shown(dialog->btnOK)) dialog->btnOK->Press();
            return;
        }
        failure_ = text;
        return;
    }
    if (UIPopupUserAgreement* terms = title->uiPopupUserAgreement.get();
        terms && terms->gameObject().activeInHierarchy() && Shown(terms->btnOk)) {
        // The terms take two presses on separate frames, so the flag keeps the line from being
        // written twice.
        if (!accepted_) Write("title: the terms accepted");
        accepted_ = true;
        terms->btnOk->Press();  // the first press turns every consent on, the second accepts
        return;
    }
    if (Shown(title->btnStart)) {
        Write("title: start pressed (a guest account)");
        title->btnStart->Press();
    }
}

}  // namespace Brindle::Client
