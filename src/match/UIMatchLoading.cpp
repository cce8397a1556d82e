/*
 * Carries one matchmaking search from the booster choice to the match, a cancel or the tutorial's
 * short wait. StartMatch resets the state, shows the look and starts the icon loop beside either
 * the web request or the tutorial routine. The web reply leads to a quick-play request on the
 * socket link, and OnCompleteSendPlayGame closes the screen. CancelMatch asks the link to stop and
 * leaves the closing to a timer. These ends meet in HideLoading, which stops the routines by name.
 * searchSerial_, isOpenValue and isCancelling decide together whether a late reply still counts.
 */
#include "match/UIMatchLoading.h"

#include <cmath>

#include "base/Text.h"
#include "data/BoosterAssetData.h"
#include "data/GameData.h"
#include "data/GameModeAssetData.h"
#include "data/GameOptions.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "match/GamePlayData.h"
#include "match/MatchTutorial.h"
#include "match/UIGame.h"
#include "match/UIGameLooks.h"
#include "match/UIGameModeInfoPopup.h"
#include "net/socket/MatchServerLink.h"
#include "net/web/MatchWebLink.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UiLinks.h"

namespace Brindle {

using Platform::Routine;

UIMatchLoading* UIMatchLoading::instance = nullptr;

namespace {
constexpr int ORDER = 60;  // over the lobby, under the dialogs
constexpr Platform::Color BACK{0.05f, 0.07f, 0.13f, 0.97f}, PANEL{0.15f, 0.18f, 0.29f, 1}, ENABLED{0.85f, 0.3f, 0.25f, 1},
                          DISABLED{0.38f, 0.4f, 0.46f, 1}, ICON{1, 0.8f, 0.25f, 1};
// The tip panels are scene content.
constexpr const char* kTips[UIMatchLoading::TIPS] = {
    "Four or more blocks in a row leave a special block behind.",
    "Fill your booster gauge and play your booster on your turn.",
    "Each skill can be used once a match: pick the moment.",
    "The turn clock runs on: move before it ends.",
    "The highest score after the last round wins the match."};

// The finding line without its dots and ellipses: the screen's own animation stands for them.
std::string WithoutDots(std::string text) {
    // Full stops go wherever they stand, not just at the end, so "Finding..." gives "Finding".
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.') continue;
        // The one-character ellipsis is three bytes in UTF-8: i += 2 and the loop's own step pass
        // all of them. Near the end of the text compare sees fewer than three bytes and finds no
        // match.
        if (text.compare(i, 3, "\xE2\x80\xA6") == 0) {
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace

UIMatchLoading* UIMatchLoading::Create(Platform::GameObject& root) {
    if (!root.GetComponent<Platform::RectTransform>()) root.AddComponent<Platform::RectTransform>()->SetStretch();
    auto* canvas = root.GetComponent<Platform::Canvas>();
    if (!canvas) canvas = root.AddComponent<Platform::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = ORDER;
    auto* screen = root.AddComponent<UIMatchLoading>();
    Platform::GameObject* look = root.AddChild("objLook");
    look->AddComponent<Platform::RectTransform>()->SetStretch();
    auto* back = look->AddComponent<Platform::Image>();
    back->color = BACK;  // takes every touch meant for the lobby
    screen->objLook = look;

    screen->txtFindingOpponent = AddPlacedLabel(*look, "txtFindingOpponent", {0, 330}, {680, 80}, 48);
    screen->txtTimer = AddPlacedLabel(*look, "txtTimer", {0, 260}, {300, 50}, 34);
    screen->txtTimer->gameObject().SetActive(false);
    // The search icon circles around its place.
    Platform::GameObject* searchBase = AddPlacedChild(*look, "objSearchBase", {0, 120}, {160, 160});
    UIGameLooks::AddPanel(*searchBase, "imgLens", {110, 110}, PANEL);
    screen->objSearch = &UIGameLooks::AddPanel(*searchBase, "objSearch", {56, 56}, ICON)->gameObject();

    // The tips lie on the same spot, so at most one may be active; StartMatch turns them all off
    // before it picks one.
    for (int i = 0; i < TIPS; ++i) {
        Platform::GameObject* tip = &UIGameLooks::AddPanel(*look, ("tipObject" + std::to_string(i)).c_str(), {600, 200}, PANEL, {0, -160})->gameObject();
        Platform::Label* text = AddPlacedLabel(*tip, "txtTip", {0, 0}, {560, 180}, 30);
        text->text = kTips[i];
        tip->SetActive(false);
        screen->tipObjects[static_cast<std::size_t>(i)] = tip;
    }
    auto* rules = UIGameModeInfoPopup_InGame::Create(*look);
    screen->infoPopup = rules;

    Platform::GameObject* enable = AddPlacedChild(*look, "btnEnableCancel", {0, -460}, {320, 100});
    screen->imgBGEnable = &UIGameLooks::AddPanel(*look, "imgBGEnable", {340, 120}, {0, 0, 0, 0.35f}, {0, -460})->gameObject();
    // imgBGEnable was added after the button at the same place and is larger, so the button is
    // moved behind it in the sibling order to lie on top.
    enable->transform().SetAsLastSibling();
    screen->btnEnableCancel = UIGameLooks::MakeButton(*enable, ENABLED);
    screen->txtCancel = AddPlacedLabel(*enable, "txtCancel", {0, 0}, {300, 80}, 40);
    Platform::GameObject* disabled = &UIGameLooks::AddPanel(*look, "objDisableCancel", {320, 100}, DISABLED, {0, -460})->gameObject();
    screen->objDisableCancel = disabled;
    screen->txtDisableCancel = AddPlacedLabel(*disabled, "txtDisableCancel", {0, 0}, {300, 80}, 40, {0.8f, 0.8f, 0.8f, 1});

    screen->btnEnableCancel->onClick.AddListener(screen->Bind([screen] { screen->OnClickCancel(); }));
    // Decided once, when the screen is built: StartMatch changes the caption later but not its
    // font size.
    const int language = TextDataManager::instance ? TextDataManager::GetNowLanguage() : GameOptions::GetLanguageCode();
    if (language == GameOptions::LANGUAGE_GERMAN || language == GameOptions::LANGUAGE_RUSSIAN ||
        language == GameOptions::LANGUAGE_PORTUGUESE || language == GameOptions::LANGUAGE_FRENCH)
        screen->txtFindingOpponent->fontSize = 45;
    look->SetActive(false);
    return screen;
}

// "A,B,C,D" gives "A,B,C", while "A,B" comes back unchanged.
std::string UIMatchLoading::TodayModeRules(const std::string& modeInfo) {
    const auto entries = Base::SplitText(modeInfo, ',');
    if (entries.size() <= 3) return modeInfo;
    return std::string(entries[0]) + "," + std::string(entries[1]) + "," + std::string(entries[2]);
}

// Leaving early when nothing changes keeps the back-key handler paired: a second StartMatch on an
// open screen doesn't register it twice. objLook is the key for both adding and removing it.
void UIMatchLoading::ShowLook(bool shown) {
    if (!objLook || objLook->activeSelf() == shown) return;
    objLook->SetActive(shown);
    auto* keys = Platform::AndroidBackKey::instance;
    if (!keys) return;
    if (shown) keys->AddEvent(objLook.get(), Bind([this] { OnBack(); }), "OnBack");
    else keys->RemoveEvent(objLook.get());
}

// The back key obeys the same lock as the button, so it does nothing early in a search or once a
// cancel has begun.
void UIMatchLoading::OnBack() {
    if (!isDisableBtnCancel) CancelMatch();
}

void UIMatchLoading::Awake() { Platform::ClaimFirstInstance(instance, this, false); }

void UIMatchLoading::OnDestroy() {
    // Destroying a second screen must not clear the pointer to the registered one.
    if (instance == this) instance = nullptr;
}

void UIMatchLoading::StartMatch(const BoosterAssetData& selectedBoosterData, bool isTodayGameMode_p) {
    StartMatch(selectedBoosterData.id, selectedBoosterData.cost, isTodayGameMode_p);
}

// Puts every flag back to its starting value before any routine or request runs, since the same
// screen serves one search after another.
void UIMatchLoading::StartMatch(const std::string& boosterId, int boosterCost, bool isTodayGameMode_p) {
    selectedBoosterId = boosterId;
    selectedBoosterCost = boosterCost;
    isOpenValue = true;
    isTodayGameMode = isTodayGameMode_p;
    isCancelling = false;
    ShowLook(true);
    // Without a text manager the id itself is shown.
    auto text = [](const char* id) { return TextDataManager::instance ? TextDataManager::GetText(id, true) : std::string(id); };
    if (txtCancel) txtCancel->text = text("UI_COMMON_BTN_CANCEL");
    if (txtDisableCancel) txtDisableCancel->text = text("UI_COMMON_BTN_CANCEL");
    if (txtFindingOpponent) txtFindingOpponent->text = WithoutDots(text("TEXT_MATCH_FINDING_OPPONENT"));
    for (auto& tip : tipObjects)
        if (tip) tip->SetActive(false);
    if (isTodayGameMode) {
        // With no resource manager or no matching mode, the panel is opened with an empty rule
        // text.
        const auto mode = ResourceManager::instance ? ResourceManager::instance->FindGameModeData(GameData::gameModeID) : nullptr;
        if (infoPopup) infoPopup->Open(TodayModeRules(mode ? mode->modeInfo : std::string()));
    } else {
        if (infoPopup) infoPopup->gameObject().SetActive(false);
        if (auto& tip = tipObjects[static_cast<std::size_t>(Platform::Random::Range(0, TIPS))]) tip->SetActive(true);
    }
    // Cancel starts locked; SearchProcess unlocks it once, and clearing isBtnCancel below arms
    // that step again.
    OnDisableBtnCancel(true);
    // SearchProcess doesn't reset this itself, and both the icon's angle and the wait before the
    // cancel count from it.
    runningTime = 0;
    isBtnCancel = false;
    GameData::matchPartnerType = 1;
    // Must come before FindMatchPartner, which captures the number; raised afterwards, it would
    // make this search's own reply look outdated.
    ++searchSerial_;
    if (MatchTutorial::Get().IsTutorialing()) {
        StartRoutine("TutorialSearchProcess", [this] { return TutorialSearchProcess(); });
    } else {
        FindMatchPartner();
    }
    StartRoutine("SearchProcess", [this] { return SearchProcess(); });
}

// A short search for show; the tutorial's second match is played against the bot.
Routine UIMatchLoading::TutorialSearchProcess() {
    co_await Platform::WaitForSeconds(static_cast<float>(Platform::Random::Range(1, 5)));
    GamePlayData::ResetAllDatas();
    GamePlayData::SetGamePlayDatas("NORMAL", 4, 5, GameOptions::GetMyCharacter(), selectedBoosterId);
    // HideLoading also stops this routine, so no co_await may follow it: a wait placed here would
    // not resume.
    HideLoading();
    MatchTutorial::Get().LobbyToIngame(false);
}

// Without a web link nothing is sent, and the screen stays open with its icon circling.
void UIMatchLoading::FindMatchPartner() {
    auto* web = MatchWebLink::current();
    if (!web) return;
    // The serial is captured by value. If search 1 is cancelled the counter moves to 2, and a
    // reply still carrying 1 is dropped.
    web->SendFindGameServer(selectedBoosterId, isTodayGameMode, Bind([this, serial = searchSerial_] {
                                if (serial == searchSerial_) OnCompleteFindGameServer();
                            }));
}

void UIMatchLoading::OnCompleteFindGameServer() {
    // A reply that comes after the search was cancelled must not connect.
    if (!isOpenValue || isCancelling) {
        Platform::Log::Info("UIMatchLoading: a game server found after the search ended, not used");
        return;
    }
    if (auto* link = MatchServerLink::current()) link->RequestQuickPlay(selectedBoosterId, selectedBoosterCost);
}

// Swaps the live button and its backing for the grey one, or back, and keeps the flag that OnBack
// reads in step with what is shown.
void UIMatchLoading::OnDisableBtnCancel(bool value) {
    isDisableBtnCancel = value;
    if (btnEnableCancel) btnEnableCancel->gameObject().SetActive(!value);
    if (imgBGEnable) imgBGEnable->SetActive(!value);
    if (objDisableCancel) objDisableCancel->SetActive(value);
}

Routine UIMatchLoading::SearchProcess() {
    speed = 3;
    radius = 15;
    for (;;) {
        // runningTime is an angle in radians as well as the search's clock: at speed 3 it reaches
        // 6 after 2 s. Changing the speed therefore also moves the moment the cancel is offered.
        runningTime += clock().deltaTime() * speed;
        // A circle of radius 15 around (11.5, -1) in the search base's space: angle 0 gives (26.5,
        // -1).
        newPos = {11.5f + radius * std::cos(runningTime), -1 + radius * std::sin(runningTime)};
        if (objSearch) objSearch->transform().SetLocalPosition({newPos.x, newPos.y, 0});
        // Checked each frame, so a key that arrives late unlocks the cancel on the next pass.
        // isBtnCancel limits this to once per search, and isCancelling keeps the button from
        // returning while the screen closes.
        if (runningTime > CANCEL_AFTER_RUNNING && !MatchTutorial::Get().IsTutorialing() &&
            !GamePlayData::gameSvrKey.empty() && !isBtnCancel && !isCancelling) {
            OnDisableBtnCancel(false);
            isBtnCancel = true;
        }
        // The loop has no exit of its own; HideLoading ends it.
        co_await Platform::NextFrame();
    }
}

void UIMatchLoading::CancelMatch() {
    if (!isOpenValue) return;
    // Makes a web reply that is still on its way outdated at once, before the closing delay
    // begins.
    ++searchSerial_;
    if (auto* link = MatchServerLink::current()) link->RequestStopMatch();
    isCancelling = true;
    // Set directly, because OnDisableBtnCancel(true) would bring up the grey button. It also shuts
    // out the back key, so a second press doesn't cancel again.
    isDisableBtnCancel = true;
    // Neither cancel button shows from now on.
    if (btnEnableCancel) btnEnableCancel->gameObject().SetActive(false);
    if (imgBGEnable) imgBGEnable->SetActive(false);
    StartRoutine("CloseTimerProcess", [this] { return CloseTimerProcess(); });
}

// The socket is kept for CANCEL_CLOSE_SEC after the stop request, then dropped before the screen
// hides. isOpenValue stays true until then.
Routine UIMatchLoading::CloseTimerProcess() {
    co_await Platform::WaitForSeconds(CANCEL_CLOSE_SEC);
    if (auto* link = MatchServerLink::current()) link->GameSocketDestroy(0);
    HideLoading();
}

// Stops all three routines whichever of them ran. The serial is not raised here, so a reply
// arriving after this still passes the serial test; isOpenValue being false is what turns it away.
void UIMatchLoading::HideLoading() {
    StopRoutine("SearchProcess");
    StopRoutine("TutorialSearchProcess");
    StopRoutine("CloseTimerProcess");
    isOpenValue = false;
    ShowLook(false);
}

void UIMatchLoading::OnCompleteSendPlayGame() {
    HideLoading();
    UiLinks::closeLobby();
}

}  // namespace Brindle
