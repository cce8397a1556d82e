/*
 * Runs the battle page of the lobby: it draws the player's league, win streak, play buttons and
 * hints, and turns button presses into matches, info popups or web requests. RefreshData is the
 * full redraw; it reads the shared GameData and the league tables and ends in RefreshGameMode,
 * which also runs alone when a slide ends here. Handlers that need newer data send a request and
 * go on in its reply. Hints already seen are remembered in stored values keyed by user, written by
 * the click handlers and read back by the redraw. The map's opening runs beside this, and its
 * "Open" flag decides whether the lobby tutorial starts at once or after a delay.
 */
#include "lobby/UILobbyBattle.h"

#include <algorithm>
#include <string>

#include "base/Numbers.h"
#include "board/FieldObjects.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/LeagueAssetData.h"
#include "data/GameModeAssetData.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "lobby/UIBooster.h"
#include "match/MatchTutorial.h"
#include "net/web/WebServer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "match/UIGameModeInfoListPopup_Lobby.h"
#include "match/UIGameModeInfoPopup.h"
#include "ui/UISystemLoading.h"
#include "ui/UITimer.h"
#include "ui/UITutorialFinger.h"
#include "ui/UiLinks.h"

namespace Brindle {

using namespace Platform;
using LobbyLayout::SetShown;

namespace {

// Ticks of 100 ns between 0001-01-01 and 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr std::int64_t kTicksPerSecond = 10000000LL;

// A play button is shown and hidden through its parent object.
void SetParentShown(const Ref<Button>& button, bool shown) {
    // A button without a parent is switched itself. The template below leaves a parentless
    // component alone; for a Button argument the compiler prefers this non-template overload.
    if (Button* b = button.get()) {
        if (GameObject* parent = b->gameObject().parent()) parent->SetActive(shown);
        else b->gameObject().SetActive(shown);
    }
}
template <class T> void SetParentShown(const Ref<T>& component, bool shown) {
    if (T* c = component.get())
        if (GameObject* parent = c->gameObject().parent()) parent->SetActive(shown);
}

// An unset reference is skipped, so Awake can list every button without checking which of them the
// layout has.
void Listen(Behaviour& owner, const Ref<Button>& button, std::function<void()> action) {
    if (Button* b = button.get()) b->onClick.AddListener(owner.Bind(std::move(action)));
}

std::string UserId() { return WebServer::instance ? WebServer::instance->userID() : std::string(); }

ResourceManager* Tables() { return ResourceManager::instance; }

// Counts the entries of a comma-separated list by its commas: "a,b,c" has two commas and gives 3.
// An empty list gives 1, so callers that look for a choice of modes must test for more than 1.
std::size_t CountModes(const std::string& gameModes) {
    if (gameModes.empty()) return 1;  // splitting an empty text gives one empty entry
    return static_cast<std::size_t>(std::count(gameModes.begin(), gameModes.end(), ',')) + 1;
}

// Seconds to a deadline of the start-up clock (negative once passed), saturated to int.
std::int64_t SecondsLeft(std::int64_t deadline) {
    const std::int64_t now = GameData::WholeSecondsSinceStartup();
    // The subtraction can only underflow for a negative deadline. The test is rearranged so that
    // it cannot overflow itself, and a result that would go below the range becomes INT64_MIN.
    if (deadline < 0 && now > INT64_MAX + deadline) return INT64_MIN;
    return deadline - now;
}

// UITimer takes its deadline as an int, so the 64-bit start-up second is clamped before it is
// handed over.
int DeadlineForTimer(std::int64_t deadline) { return GameData::ClampToInt(deadline); }

bool IsChinese() {
    const int language = GameOptions::GetLanguageCode();
    return language == GameOptions::LANGUAGE_CHINESE_SIMPLIFIED || language == GameOptions::LANGUAGE_CHINESE_TRADITIONAL;
}

void Anchor(const Ref<Label>& label, Vector2 at) {
    if (Label* l = label.get())
        if (RectTransform* rt = l->rectTransform()) rt->anchoredPosition = at;
}

// When today's game mode ends, in UTC ticks: now plus its remaining seconds.
std::int64_t TodayModeEndTicks() {
    // The clamp keeps the multiplication and the sum below inside 64 bits. The lower bound reaches
    // back as far as the epoch offset, about 62 billion seconds; the upper one leaves room for two
    // epoch offsets, more than the current time in ticks takes up.
    const std::int64_t left = std::clamp<std::int64_t>(SecondsLeft(GameData::gameModeResetTime), -kUnixEpochTicks / kTicksPerSecond,
                                                       (INT64_MAX - 2 * kUnixEpochTicks) / kTicksPerSecond);
    return UILobbyBattle::UtcNowTicks() + left * kTicksPerSecond;
}

}  // namespace

std::int64_t UILobbyBattle::UtcNowTicks() {
    // One millisecond is 10,000 ticks of 100 ns, so Unix time 0 gives exactly kUnixEpochTicks. The
    // hint deadline is stored in this unit because it must be comparable after a restart, which
    // seconds since start-up are not.
    return Clock::Get().UnixMillisNow() * 10000 + kUnixEpochTicks;
}

std::string UILobbyBattle::LeagueGroup(const std::string& leagueId) {
    // Matches by prefix, so any id beginning with "G3" belongs to "G3". No group is a prefix of
    // another, so the order does not matter. An id of no group gives an empty text, which
    // RefreshGameMode takes as having no hint to show.
    for (const char* group : {"G3", "G2", "B", "S"})
        if (leagueId.rfind(group, 0) == 0) return group;
    return {};
}

// Appending the user id keeps the marks of several accounts on one device apart. Without a web
// server the id is empty and the bare prefix is the key, so readers and writers must both build
// their keys here.
std::string UILobbyBattle::GroupKey(const std::string& prefixKey) const { return prefixKey + UserId(); }

// ---- creation and activation ----

void UILobbyBattle::Awake() {
    Listen(*this, btnPlayGame, [this] { OnClickPlayGame(); });
    Listen(*this, btnFeverPlayGame, [this] { OnClickPlayGame(); });
    // The small buttons belong to the two-button layout and are wired as a group, with this one
    // standing for the rest. The four mode info buttons are inside the group too, so they get no
    // listener when it is absent.
    if (btnSmallPlayGame) {
        Listen(*this, btnSmallPlayGame, [this] { OnClickPlayGame(); });
        Listen(*this, btnSmallFeverPlayGame, [this] { OnClickPlayGame(); });
        Listen(*this, btnSmallPlayGameMode, [this] { OnClickPlayGameMode(); });
        Listen(*this, btnSmallFeverPlayGameMode, [this] { OnClickPlayGameMode(); });
        for (const auto* b : {&btnGameModeInfo, &btnFeverGameModeInfo, &btnSmallGameModeInfo, &btnSmallFeverGameModeInfo})
            Listen(*this, *b, [this] { OnClickGameModeInfo(); });
        Listen(*this, btnSmallTodayGameModeInfo, [this] { OnClickTodayGameModeInfo(); });
        Listen(*this, btnSmallFeverTodayGameModeInfo, [this] { OnClickTodayGameModeInfo(); });
    }
    Listen(*this, btnBanner1, [this] { OnClickInviteFriend(); });
    Listen(*this, btnLeague, [this] { OnClickMilestoneOpen(); });
    for (const auto& b : btnRanking) Listen(*this, b, [this] { OnClickRanking(); });
    for (const auto& b : btnInfo) Listen(*this, b, [this] { OnClickInfo(); });
    Listen(*this, btnAD, [this] { OnClickAD(); });
    Listen(*this, btnTestTodayLeague1, [this] { OnClickTestTodayLeague1(); });
    Listen(*this, btnTestTodayLeague2, [this] { OnClickTestTodayLeague2(); });
    Listen(*this, btnTestTodayLeague3, [this] { OnClickTestTodayLeague3(); });
    for (const auto* b : {&btnTestTodayLeague1, &btnTestTodayLeague2, &btnTestTodayLeague3}) SetShown(*b, false);

    // Labels keep the layout's own text and positions when the text table has not been loaded
    // before this page is made.
    if (TextDataManager::textDatas) {
        for (const auto* l : {&textPlay, &textFeverPlay, &textFeverModePlay, &textModePlay})
            if (Label* label = l->get()) label->text = TextDataManager::GetText("UI_BATTLE_BTN_PLAY", false);
        if (Label* l = textFeverTime.get()) l->text = TextDataManager::GetText("UI_BATTLE_FEVER_TIME", false);
        for (const auto* l : {&textFeverTodayModePlay, &textTodayModePlay})
            if (Label* label = l->get()) label->text = TextDataManager::GetText("UI_TODAYS_MODE_TITLE", false);
        if (IsChinese()) {
            Anchor(textPlay, {0, 7});
            Anchor(txtLeague, {0, 265});
            Anchor(textRank, {13.7f, 2});
        }
    }
    if (Image* banner = imgBanner1.get()) {
        // A negative index turns into a huge unsigned number, so the single bounds check below
        // covers both ends and the layout's picture stays.
        const auto index = static_cast<std::size_t>(GameOptions::GetBannerLanguageOptionIndex());
        if (index < sprBannerArr.size()) banner->sprite = sprBannerArr[index];
        else Log::Info("UILobbyBattle : no banner picture for language group " + std::to_string(index));
    }
}

// The map's opening comes after the first activation, which therefore starts the lobby tutorial at
// once; later activations during the opening hold the overlay for the tutorial's delay.
void UILobbyBattle::Start() {
    // The first activation has already run OnEnable by now, with "Open" still false. Setting the
    // flag here makes only activations from now until the opening's end take the delayed path.
    QueueMapOpening(false);
    if (Animator* map = aniLobbyMap.get()) map->SetBool("Open", true);
    if (FieldEffectObject* leaf = effLobbyOpenLeaf.get()) leaf->Init();
    StartRoutine("MapOpeningProcess", [this] { return MapOpeningProcess(); });
}

// The opening's end, which the map's own animation would announce: once its "open" clip has
// played (at once without the map's skeleton).
Routine UILobbyBattle::MapOpeningProcess() {
    const SkeletonAnimation* map = skelLobbyMap.get();
    // A missing map, skeleton or clip length gives 0, which skips the wait and clears "Open"
    // immediately. Otherwise the flag would stay set and later activations would keep delaying the
    // tutorial.
    const float opening = map && map->skeletonDataAsset ? map->skeletonDataAsset->AnimationLength("open") : 0.0f;
    if (opening > 0) co_await WaitForSeconds(opening);
    EndAnimationLobbyBattle();
}

void UILobbyBattle::QueueMapOpening(bool clear) {
    SkeletonAnimation* map = skelLobbyMap.get();
    if (!map || !map->skeletonDataAsset) return;  // no skeleton of the map loaded: nothing to play
    // Clearing drops what is playing, such as the endless idle, so that the opening starts over.
    // Start passes false because it has nothing to replace.
    if (clear) map->state.ClearTracks();
    map->state.AddAnimation(0, "open", false, 0);
    // Queued behind "open" on the same track, the looping idle takes over when the opening clip
    // has run through.
    map->state.AddAnimation(0, "idle", true, 0);
}

void UILobbyBattle::OnEnable() {
    // An unset link counts the same as a lobby not entered from the title: neither the tutorial
    // setup nor its start happens.
    if (!LobbyLinks::isStartedFromTitle || !LobbyLinks::isStartedFromTitle()) return;
    if (LobbyLinks::tutorialInit) LobbyLinks::tutorialInit();
    const Animator* map = aniLobbyMap.get();
    if (!map || !map->GetBool("Open")) {
        StartLobbyTutorial();
        return;
    }
    if (UISystemLoading* loading = UISystemLoading::instance) loading->On(false);
    // Records that the overlay is up on this page's account, so that OnDisable knows it has to
    // take it down if the delay is cut short.
    holdsLoading_ = true;
    StartRoutine("TutorialDelayProcess", [this] { return TutorialDelayProcess(); });
}

void UILobbyBattle::OnDisable() {
    // Put away before the delay ended (a slide, a scene change): the overlay must not stay up.
    if (!holdsLoading_) return;
    // The flag limits this to the page's own hold; a disable at any other time leaves an overlay
    // raised by another screen alone.
    holdsLoading_ = false;
    if (UISystemLoading* loading = UISystemLoading::instance) loading->Off();
}

Routine UILobbyBattle::TutorialDelayProcess() {
    co_await WaitForSeconds(TUTORIAL_DELAY_SEC);
    StartLobbyTutorial();
}

void UILobbyBattle::StartLobbyTutorial() {
    // Cleared first, because from here on the hold is over and a later OnDisable must not switch
    // the overlay off again.
    holdsLoading_ = false;
    if (UISystemLoading* loading = UISystemLoading::instance) loading->Off();
    if (LobbyLinks::startLobbyTutorial) LobbyLinks::startLobbyTutorial();
}

// ---- the redraw ----

void UILobbyBattle::RefreshData() {
    const std::int64_t trophy = GameData::trophy;
    ResourceManager* tables = Tables();
    const auto cur = tables ? tables->GetLeagueAssetData(trophy) : nullptr;
    const auto next = tables ? tables->GetNextLeagueAssetData(trophy) : nullptr;
    // The full gauge size is read once, while the stored width is still 0. The redraw below
    // shrinks the same rectangle, so reading it again would scale an already shortened bar.
    if (Image* gauge = imgTrophyGauge.get(); gauge && trophyGaugeSize.x == 0)
        if (RectTransform* rt = gauge->rectTransform()) trophyGaugeSize = rt->sizeDelta;

    if (cur && next) {
        // The name plate and the effect of the league's position.
        const int i = tables->GetLeagueIndex(trophy);
        for (const auto& plate : imgLeagueName) SetShown(plate, false);
        // Plate 0 serves the positions not named below, which are 0, 1, 3 and anything past 8. All
        // plates were hidden just before, so one at most is visible.
        std::size_t plate = 0;
        if (i == 2 || i == 5) plate = 1;
        else if (i == 4 || i == 7) plate = 2;
        else if (i == 6) plate = 3;
        else if (i == 8) plate = 4;
        if (plate < imgLeagueName.size()) SetShown(imgLeagueName[plate], true);
        else Log::Info("UILobbyBattle : no league plate " + std::to_string(plate));
        for (const auto& fx : fxLeague) SetShown(fx, false);
        if (i >= 0 && static_cast<std::size_t>(i) < fxLeague.size()) SetShown(fxLeague[static_cast<std::size_t>(i)], true);

        // Just across into the legend league: the league before it shows until the next change.
        auto shown = cur;
        // Only the name and the emblem use this earlier row; the plate, the gauge and the buttons
        // stay with the league of the current trophies. When there is no earlier row, the current
        // one is shown after all.
        if (cur->id == "G2" && !GameData::IsLegendLeagueUser()) shown = tables->GetPreviousLeagueAssetData(trophy);
        if (!shown) shown = cur;
        if (Label* l = txtLeague.get()) l->text = TextDataManager::GetText(shown->leagueName, false);
        if (Image* emblem = imgLeague.get()) emblem->sprite = ResourceManager::GetLeagueImage(shown->icon);

        const std::int64_t a = cur->trophy, b = next->trophy;
        float width = trophyGaugeSize.x;
        if (a < b) {
            if (Label* l = txtTrophy.get()) l->text = std::to_string(trophy) + "/" + std::to_string(b);
            // The bar shows progress within the league, not from zero: with bounds 100 and 300,
            // 150 trophies give (150 - 100) / (300 - 100) = 0.25, a quarter of the full width. The
            // check above also rules out a division by zero.
            const float rate = static_cast<float>(trophy - a) / static_cast<float>(b - a);
            width = std::clamp(trophyGaugeSize.x * rate, 0.0f, trophyGaugeSize.x);
        } else if (Label* l = txtTrophy.get()) {
            // With no higher bound ahead there is no target to print, so the bare count is shown
            // and the bar keeps its full width.
            l->text = std::to_string(trophy);
        }
        if (Image* gauge = imgTrophyGauge.get())
            if (RectTransform* rt = gauge->rectTransform()) rt->sizeDelta = {width, trophyGaugeSize.y};
    } else {
        Log::Info("UILobbyBattle : no league row for " + std::to_string(trophy) + " trophies");
    }

    if (const auto& me = GameData::myData) {
        // The two rows of icons complement each other: a streak of 3 lights icons 0 to 2 and shows
        // the unlit ones from 3 on. A streak longer than the row lights all of it.
        const int streak = me->StraightWinCnt;
        for (std::size_t i = 0; i < imgVictoriesOn.size(); ++i) SetShown(imgVictoriesOn[i], static_cast<int>(i) < streak);
        for (std::size_t i = 0; i < imgVictoriesOff.size(); ++i) SetShown(imgVictoriesOff[i], static_cast<int>(i) >= streak);
    }

    const bool fever = GameData::feverEffect;
    // Must be read before the flag is stored further down. The start effect is due only when fever
    // is on now and was off at the last redraw, so repeated redraws during one fever do not replay
    // it.
    const bool feverStartDue = fever && PlatformBridge::GetInt("FEVER_EFFECT", 0) == 0;

    // A second mode list in the league row calls for the two-button layout. Together with fever
    // this selects one of four button sets; without a league row the single button is used.
    const bool twoButtons = cur && !cur->gameMode_b.empty();
    SetParentShown(btnPlayGame, !twoButtons && !fever);
    SetParentShown(btnFeverPlayGame, !twoButtons && fever);
    SetParentShown(btnSmallPlayGame, twoButtons && !fever);
    SetParentShown(btnSmallPlayGameMode, twoButtons && !fever);
    SetParentShown(btnSmallFeverPlayGame, twoButtons && fever);
    SetParentShown(btnSmallFeverPlayGameMode, twoButtons && fever);
    SetParentShown(timeGameModeTime, twoButtons && !fever);
    SetParentShown(timeFeverGameModeTime, twoButtons && fever);
    if (twoButtons) RestartTodayModeTimer(fever ? timeFeverGameModeTime.get() : timeGameModeTime.get(), fever);

    SetShown(feverOff, !fever);
    SetShown(feverOn, fever);
    SetShown(fxFeverIdle, fever);
    SetShown(fxFeverStart, false);
    if (feverStartDue) SetShown(fxFeverStart, true);  // switched off and on: it replays from its start
    PlatformBridge::SetInt("FEVER_EFFECT", fever ? 1 : 0);

    SetShown(objBox, false);
    // The box needs a completed index other than -1 that differs from the rewarded one, and
    // trophies that have reached that milestone. With completed 4, rewarded 3 and trophies at
    // milestone 4 it shows; once rewarded is also 4 it stays hidden.
    if (GameData::milestoneComIdx != -1 && GameData::milestoneComIdx != GameData::milestoneRwdIdx && tables &&
        tables->GetMilestoneIndex(trophy) >= GameData::milestoneComIdx)
        SetShown(objBox, true);

    if (cur && GameData::IsLegendLeagueUser()) {
        RefreshLegendLeague(*cur);
    } else {
        SetShown(objTrophy, true);
        SetShown(objLegendLeague, false);
    }

    RefreshAdRedDot();
    if (LobbyLinks::refreshTodayLeagueButton) LobbyLinks::refreshTodayLeagueButton();
    RefreshGameMode();
}

void UILobbyBattle::RestartTodayModeTimer(UITimer* timer, bool fever) {
    if (!timer) return;
    timer->gameObject().SetActive(true);
    // The end callback leads to RollTodayModeDeadline, which may call this again, so the countdown
    // renews itself while the page is open. The fever variant only decides which of the two timers
    // is restarted.
    timer->Init(DeadlineForTimer(GameData::gameModeResetTime), nullptr,
                Bind(fever ? std::function<void()>([this] { OnFeverGameModeTime(); }) : [this] { OnGameModeTime(); }));
}

void UILobbyBattle::RefreshLegendLeague(const LeagueAssetData&) {
    SetShown(objTrophy, false);
    SetShown(objLegendLeague, true);
    // While the page is hidden only the texts are updated; the countdown is started by a redraw
    // that happens with the page active.
    if (gameObject().activeInHierarchy())
        if (UITimer* timer = uiTimerLegendLeague.get()) {
            timer->InitRefreshing(UITimer::TimerType::ALL, DeadlineForTimer(GameData::legendLegueResetTm),
                                  Bind([this] { OnCompleteTimer(); }));
        }
    if (Label* l = textTrophy.get()) l->text = Util::GetCommaString(GameData::trophy);
    if (Label* l = textRank.get()) {
        const int rank = GameData::myData ? GameData::myData->rank : 0;
        l->text = Util::AddTagText(Util::GetCommaString(rank) + Util::GetRankingText(rank));
    }
}

void UILobbyBattle::OnCompleteTimer() {
    // The season's end changes data held by the server, so the page is redrawn only from the
    // reply, which also restarts the countdown with the deadline then in GameData.
    if (WebServer* web = WebServer::instance) web->SendRefreshData(Bind([this] { RefreshData(); }));
}

void UILobbyBattle::RefreshAdRedDot() {
    const int stored = GameOptions::GetTodayProductCheckDay(UserId());
    bool shown = true;
    // -1 means no visit is on record, and the dot shows at any hour. Otherwise the day turns at 9
    // o'clock: after a visit on Monday at 10:00 the dot stays away until Tuesday 9:00.
    if (stored != -1) {
        const DateTime now = GameData::GetNowDateTime();
        shown = stored != GameData::GetNowDateNumber() && now.hour >= 9;
    }
    SetShown(objAdRedDot, shown);
}

void UILobbyBattle::RefreshGameMode() {
    ResourceManager* tables = Tables();
    const auto c = tables ? tables->GetLeagueAssetData(GameData::trophy) : nullptr;
    // Without a league row the count is 0, unlike the 1 for an empty list; both hide the info
    // buttons, since there is no choice of modes to explain.
    const std::size_t modes = c ? CountModes(c->gameMode_a) : 0;
    for (const auto* b : {&btnGameModeInfo, &btnFeverGameModeInfo, &btnSmallGameModeInfo, &btnSmallFeverGameModeInfo})
        SetShown(*b, modes > 1);

    const std::string group = c ? LeagueGroup(c->id) : std::string();
    // The hint is due once per user and league group: the stored mark is 0 until
    // OnClickGameModeInfo sets it, so reaching a new group brings the finger back.
    const bool due = modes >= 2 && !group.empty() && PlatformBridge::GetInt(GroupKey("GAMEMODE_INFO_LEAGUE_" + group), 0) == 0;
    const bool twoButtons = c && !c->gameMode_b.empty();
    UITutorialFinger* shownFinger = twoButtons ? uITutorialFinger.get() : uITutorialFinger_OneBtn.get();
    UITutorialFinger* otherFinger = twoButtons ? uITutorialFinger_OneBtn.get() : uITutorialFinger.get();
    if (due && shownFinger) {
        shownFinger->StartAppear(true);
        shownFinger->gameObject().SetActive(true);
    }
    if (!due && shownFinger) shownFinger->gameObject().SetActive(false);
    // The finger of the other layout is put away each time, as a change of league can switch
    // between one and two buttons.
    if (otherFinger) otherFinger->gameObject().SetActive(false);

    if (UITutorialFinger* today = uITutorialFingerTodayGameMode.get()) {
        // The stored value is the end of the mode whose info was last opened. The finger stays
        // hidden until that moment and returns for the next mode; a missing or unreadable value
        // counts as 0, long past, and shows it.
        const std::int64_t until = Base::ParseInt64(PlatformBridge::GetString(GroupKey(TODAY_GAMEMODE_INFO), ""), 0);
        if (twoButtons && until <= UtcNowTicks()) today->StartAppear(true);
        else today->gameObject().SetActive(false);
    }
}

// ---- play ----

bool UILobbyBattle::TodayLeagueRewardWaits() {
    // A negative day means no reward is waiting. Otherwise the request goes out and true tells
    // both play handlers to stop, so that the reward comes before a new match.
    if (GameData::GetTodayLeagueRewardDayOfWeek() < 0) return false;
    LobbyLinks::Run(LobbyLinks::sendRequestTodayLeague, "UITodayLeaguePopup::SendRequestTodayLeague");
    return true;
}

void UILobbyBattle::OnClickPlayGame() {
    LobbyLinks::PlaySound("Out_btn");
    // Undoes the choice an earlier press of the today's mode button may have left, so that this
    // match is played as a normal one.
    GameData::todayGameMode = false;
    if (TodayLeagueRewardWaits()) return;
    UIBooster* booster = UIBooster::instance.get();
    // In the tutorial's lobby step the press advances the tutorial and starts its single game
    // directly, without the booster choice.
    if (MatchTutorial::Get().IsTutorialStep(TUTORIAL_STEP::STEP_1_LOBBY)) {
        MatchTutorial::Get().NextTutorial();
        if (booster) booster->PlayTutorialSingleGame();
        return;
    }
    if (booster) booster->Open(false);
    else Log::Error("UILobbyBattle : there is no booster choice");
}

void UILobbyBattle::OnClickPlayGameMode() {
    LobbyLinks::PlaySound("Out_btn");
    if (TodayLeagueRewardWaits()) return;
    WebServer* web = WebServer::instance;
    if (!web) return;
    web->SendFindTodayGameMode(Bind([] {
        // Set in the reply and not at the press, so the flag changes together with the opening of
        // the booster choice.
        GameData::todayGameMode = true;
        if (UIBooster* booster = UIBooster::instance.get()) booster->Open(true);
    }));
}

void UILobbyBattle::OnClickGameModeInfo() {
    LobbyLinks::PlaySound("Out_menu");
    if (GameObject* root = LobbyRootLink::root.get())
        if (auto* popup = UIGameModeInfoListPopup_Lobby::Create(*root)) popup->Open();
    SetShown(uITutorialFinger, false);
    SetShown(uITutorialFinger_OneBtn, false);
    ResourceManager* tables = Tables();
    const auto c = tables ? tables->GetLeagueAssetData(GameData::trophy) : nullptr;
    if (!c) return;
    for (const char* group : {"B", "S", "G3", "G2"}) {
        if (c->id.rfind(group, 0) != 0) continue;
        const std::string key = GroupKey(std::string("GAMEMODE_INFO_LEAGUE_") + group);
        // Writes the mark that RefreshGameMode looks up, so the key must be built in the same way
        // there: prefix, group, then user id. Without it the finger hidden above would return at
        // the next redraw.
        if (PlatformBridge::GetInt(key, 0) == 0) PlatformBridge::SetInt(key, 1);
    }
}

void UILobbyBattle::OnClickTodayGameModeInfo() {
    LobbyLinks::PlaySound("Out_menu");
    SetShown(uITutorialFingerTodayGameMode, false);
    // Stored before the request, so the hint counts as seen even when there is no web server to
    // ask.
    PlatformBridge::SetString(GroupKey(TODAY_GAMEMODE_INFO), std::to_string(TodayModeEndTicks()));
    WebServer* web = WebServer::instance;
    if (!web) return;
    web->SendFindTodayGameMode(Bind([] {
        ResourceManager* tables = Tables();
        // The id is read when the reply arrives, not at the press, so the popup describes the mode
        // that GameData names by then.
        const auto mode = tables ? tables->FindGameModeData(GameData::gameModeID) : nullptr;
        if (!mode) {
            Log::Info("UILobbyBattle : no game mode " + GameData::gameModeID);
            return;
        }
        if (GameObject* root = LobbyRootLink::root.get())
            if (auto* popup = UIGameModeInfoPopup_Lobby::Create(*root)) popup->Open(mode->modeInfo);
    }));
}

void UILobbyBattle::OnGameModeTime() { RollTodayModeDeadline(false); }
void UILobbyBattle::OnFeverGameModeTime() { RollTodayModeDeadline(true); }

// Today's mode past its deadline: the countdown goes on to 12 hours later.
void UILobbyBattle::RollTodayModeDeadline(bool fever) {
    // The deadline may have been moved ahead since the timer was set; then it is left as it is.
    // Otherwise the new one counts from now rather than from the old deadline, so a long overdue
    // one still ends up in the future.
    if (SecondsLeft(GameData::gameModeResetTime) > 0) return;
    GameData::gameModeResetTime = GameData::WholeSecondsSinceStartup() + TODAY_MODE_RESTART_SEC;
    RestartTodayModeTimer(fever ? timeFeverGameModeTime.get() : timeGameModeTime.get(), fever);
}

void UILobbyBattle::MoveFinish() {
    Log::Info("--UILobbyBattle-MoveFinish()");
    RefreshGameMode();
    const auto& mine = GameData::myTodayLeagueData;
    // The result is fetched here only for a player who has a rank, when the end time has passed
    // while the local state still says the league is being played.
    if (mine && mine->rank != 0 && GameData::IsDeadlinePassed(GameData::todayLeagueEndTm) && GameData::IsPlayingTodayLeagueState())
        LobbyLinks::Run(LobbyLinks::sendRequestTodayLeague, "UITodayLeaguePopup::SendRequestTodayLeague");
}

// ---- other buttons ----

void UILobbyBattle::OnClickMilestoneOpen() {
    LobbyLinks::PlaySound("Out_btn");
    // The panel opens from the reply, so it draws from the refreshed player state. Without a web
    // server the press does nothing but sound.
    if (WebServer* web = WebServer::instance)
        web->SendRefreshData([] { LobbyLinks::Run(LobbyLinks::openMilestone, "UIMilestone::Open"); });
}

void UILobbyBattle::OnClickInviteFriend() {
    LobbyLinks::PlaySound("Out_btn");
    // The order matters: the nickname is the first argument of the invitation text and the user id
    // the second.
    const std::vector<std::string> args{GameData::myNickname, UserId()};
    const std::string text = TextDataManager::GetText("TEXT_FRIEND_INVITEURL", false, args);
    if (LobbyLinks::share) LobbyLinks::share(text);
    else Log::Info("Lobby : the share sheet is not available yet");
}

void UILobbyBattle::OnClickRanking() {
    LobbyLinks::PlaySound("Out_btn");
    if (WebServer* web = WebServer::instance)
        web->SendRequestRanking([] { LobbyLinks::Run(LobbyLinks::openRanking, "UIRanking::Open"); });
}

void UILobbyBattle::OnClickInfo() {
    LobbyLinks::PlaySound("Out_btn");
    if (LobbyLinks::openPlayerInfo) LobbyLinks::openPlayerInfo(GameData::myData, true);
    else Log::Info("Lobby : UIPlayerInfo::Open is not available yet");
}

void UILobbyBattle::OnClickAD() {
    WebServer* web = WebServer::instance;
    if (!web) return;
    web->SendRefreshData(Bind([this] {
        const DateTime now = GameData::GetNowDateTime();
        // The same 9 o'clock limit as in RefreshAdRedDot. A visit at 7:00 hides the dot but is not
        // recorded, so the dot can still appear from 9:00 on.
        if (now.hour > 8) GameOptions::SetTodayProductCheckDay(UserId(), GameData::GetNowDateNumber());
        SetShown(objAdRedDot, false);
        LobbyLinks::Run(LobbyLinks::openFreeGold, "UIFreeGold::Open");
    }));
}

// ---- the map ----

void UILobbyBattle::OnClickOpening() {
    QueueMapOpening(true);
    if (Animator* map = aniLobbyMap.get()) map->SetBool("Open", true);
    if (FieldEffectObject* leaf = effLobbyOpenLeaf.get()) leaf->Hide();
}

void UILobbyBattle::StartEffect() {
    if (FieldEffectObject* leaf = effLobbyOpenLeaf.get()) leaf->StartEffect(2);
}

void UILobbyBattle::EndAnimationLobbyBattle() {
    // From here on OnEnable starts the tutorial at once instead of holding the overlay.
    if (Animator* map = aniLobbyMap.get()) map->SetBool("Open", false);
}

// Fills the today's league with sample data and drives its button from the test buttons. The first
// press only refreshes the button for the chosen type; pressing the same type again opens the
// popup, while another type refreshes the button once more. Both the player's entry and the list
// in GameData are replaced on each call.
void UILobbyBattle::OpenTodayLeaguePopup(TodayLeagueType type) {
    auto mine = std::make_shared<P_TodayLeagueData>();
    mine->rank = 1;
    mine->leaguePoint = 99;
    GameData::myTodayLeagueData = mine;
    std::vector<P_TodayLeagueData> entries;
    for (int i = 0; i < 30; ++i) {
        P_TodayLeagueData e;
        e.userId = i;
        e.country = "KR";
        e.nickName = std::to_string(i) + "_UserTestCode1234";
        // Thirty entries already in rank order: the first has 3000 points, 30 gold and rank 1, the
        // last 100 points, 1 gold and rank 30.
        e.leaguePoint = 3000 - 100 * i;
        e.rewardGold = 30 - i;
        e.rank = i + 1;
        entries.push_back(std::move(e));
    }
    GameData::todayLeagueDatas = std::move(entries);
    if (!isClickTestButn) {
        isClickTestButn = true;
        if (LobbyLinks::testRefreshTodayLeagueButton) LobbyLinks::testRefreshTodayLeagueButton(type);
    } else if (type == GameData::todayLeagueType) {
        LobbyLinks::Run(LobbyLinks::openTodayLeaguePopup, "UITodayLeaguePopup::Open");
    } else if (LobbyLinks::testRefreshTodayLeagueButton) {
        LobbyLinks::testRefreshTodayLeagueButton(type);
    }
    // Assigned last, because the comparison above needs the type of the previous press.
    GameData::todayLeagueType = type;
}

}  // namespace Brindle
