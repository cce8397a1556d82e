/*
 * Runs the trophy road panel: it lays out the reward steps along a gauge, plays the trophies won
 * since the last visit and claims the reward of each step passed. Open hides the lobby and starts
 * CoCreate, which reads the counts and has CoCreateTrophyObj place the gauge and rows; if the
 * count moved, CoGaugeUp then walks it step by step, waiting on CoClaim and CoRewardPopup at each
 * reward. The routines and the web replies meet in sendWebServer, claimFailed_ and claimRewards_,
 * while gaugeRunning_ blocks the info and close buttons. Closing refreshes the player data before
 * the lobby returns.
 */
#include "progression/UIMilestone.h"

#include <algorithm>
#include <cmath>

#include "app/Lobby.h"
#include "app/services/AppsFlyerManager.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "data/UtilReward.h"
#include "progression/UILegendLeague.h"
#include "progression/UITodayLeague.h"
#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "lobby/UICampDragHandler.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyCamp.h"
#include "net/web/WebReplyPopups.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerConnector.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "progression/UILeagueUp.h"
#include "ui/UIRewardBooster.h"
#include "ui/UIRewardPopup.h"
#include "ui/UITimer.h"
#include "ui/UITutorialFinger.h"

namespace Brindle {

using namespace Platform;
using LobbyLayout::SetShown;
namespace Road = MilestoneRoad;

namespace {

constexpr const char* kClaim = "ToS_REWARD_MILESTONE";

// Without a resource manager this gives an empty list that lives as long as the program, so
// callers may hold the reference and test its size instead of a null.
const Road::Steps& Steps() {
    static const Road::Steps none;
    return ResourceManager::instance ? ResourceManager::instance->GetMilestone() : none;
}

// Part of the key under which the played trophy count is stored, so accounts on one device keep
// separate counts. Empty without a web server.
std::string UserId() { return WebServer::instance ? WebServer::instance->userID() : std::string(); }

bool Showing(const Component* c) { return c && c->gameObject().activeInHierarchy(); }

}  // namespace

void UIMilestone::Awake() {
    instance = this;
    if (Button* b = btnClose.get()) b->onClick.AddListener([this] { OnClickClose(); });
    if (Button* b = btnTest.get()) {
        b->onClick.AddListener([this] { OnClickTest(); });
        b->gameObject().SetActive(false);
    }
    for (const auto& info : btnInfos)
        if (Button* b = info.get()) b->onClick.AddListener([this] { OnClickInfo(); });
    if (Label* l = txtClose.get()) l->text = TextDataManager::GetText("UI_COMMON_BTN_CLOSE", true);
    if (Label* l = txtLegendTitle.get()) l->text = TextDataManager::GetText("UI_LEGEND_LEAGUE_TITLE", true);
    const int language = GameOptions::GetLanguageCode();
    if (language == GameOptions::LANGUAGE_CHINESE_SIMPLIFIED || language == GameOptions::LANGUAGE_CHINESE_TRADITIONAL)
        for (const auto& label : {txtRankValue, txtSeason, txtSeasonValue})
            if (Label* l = label.get()) l->alignment = Label::Alignment::LowerCenter;
}

void UIMilestone::OnClickTestL() {
    if (UILeagueUp* up = UILeagueUp::Get()) up->Open("LEAGUE:B2");
}

void UIMilestone::Start() {}

// Lets go of the shared pointer only if it still names this panel, so destroying an old panel
// can't drop a newer one.
void UIMilestone::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

// The back key handler lives only while the panel is enabled; OnDisable removes it under the same
// game object.
void UIMilestone::OnEnable() {
    if (auto* keys = AndroidBackKey::instance) keys->AddEvent(&gameObject(), [this] { OnBack(); }, "UIMilestone");
}

void UIMilestone::OnDisable() {
    if (auto* keys = AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
    // Hiding ends every routine: the road is never left busy or waiting.
    gaugeRunning_ = false;
    sendWebServer = false;
}

bool UIMilestone::IsBusy() const { return gaugeRunning_; }

// Row spacing for the whole layout: row j sits at j times this height. It falls back to 200 when
// the template or its rect is absent.
float UIMilestone::ItemHeight() const {
    const GameObject* t = itemTemplate.get();
    const RectTransform* rect = t ? t->transform().rectTransform() : nullptr;
    return rect ? rect->sizeDelta.y : 200;
}

void UIMilestone::PlaySound(const char* name) const {
    if (!InDeveloperScene()) LobbyLinks::PlaySound(name);
}

bool UIMilestone::InDeveloperScene() const { return engine().activeSceneName() == "MilestoneScene"; }

bool UIMilestone::CheckGradeUP() {
    return Road::CheckGradeUP(Steps(), GameData::milestoneComIdx, GameData::milestoneRwdIdx);
}

void UIMilestone::Open() {
    if (UIMilestoneDrag* d = uiDrag.get()) d->dragEnabled = true;
    sendWebServer = false;
    gameObject().SetActive(true);
    if (UITutorialFinger* f = finger.get()) f->Hide();
    if (UILobby* lobby = UILobby::instance.get()) lobby->gameObject().SetActive(false);
    if (Lobby* lobby = Lobby::instance) lobby->HideGetMoney();
    InitMilstone();
    RefreshTopMenu();
}

// Trophy count the gauge starts from. CoGaugeUp stores it after each finished segment, so a run
// cut short resumes there; a device with nothing stored passes 0, and the claimed step index is
// weighed in as well.
int UIMilestone::LoadTroptyData() const {
    const int stored = PlatformBridge::GetInt(Road::CrownCountKey(UserId()), 0);
    return Road::StartTrophy(Steps(), stored, GameData::milestoneRwdIdx);
}

void UIMilestone::InitMilstone() {
    // Forgets a character won on an earlier visit, which would otherwise make
    // OnCompleteRefreshData jump to it again.
    openCharID.clear();
    StartRoutine("CoCreate", [this] { return CoCreate(); });
}

Routine UIMilestone::CoCreate() {
    co_await NextFrame();
    trophy = static_cast<int>(GameData::trophy);
    bastTrophy = static_cast<int>(GameData::bestTrophy);
    preTropty = LoadTroptyData();
    // The test counts replace the player's only when testTrophy is above zero; the other two are
    // ignored without it. The completed step is recomputed to match the test best.
    if (testTrophy > 0) {
        trophy = testTrophy;
        if (testPreTrophy > 0) preTropty = testPreTrophy;
        if (testBastTrophy > 0) bastTrophy = testBastTrophy;
        GameData::milestoneComIdx = Road::StepIndex(Steps(), bastTrophy);
    }
    // Must come before the rows are built, because CoCreateTrophyObj may start the gauge run that
    // divides its time by this value.
    gaugeUpTime = Road::GaugeUpTime(gaugeUpTimeMin, trophy, preTropty);
    co_await CoCreateTrophyObj();
    // OnClickClose does nothing until this is set. The gauge run isn't awaited here, so from now
    // on gaugeRunning_ alone tells whether it is still playing.
    init = true;
}

// Binds a row to a place on the road. Index 0 is the start of the road, so step k belongs to the
// row with index k + 1, which CoGaugeUp relies on to find it.
void UIMilestone::SetItemData(UIMilestoneItem& row, int index, float y) {
    row.SetHeight(y);
    row.transform().SetAsFirstSibling();
    row.SetIndex(index);
    row.SetMilestoneRwdIdx(Road::ClampStep(Steps(), GameData::milestoneRwdIdx));
    row.UpdateReceivedUI(-1);
}

// Sizes the gauge and scroll area for n steps plus the start row, scrolls to the trophy mark and
// fills only rows near the view. With no steps, drag or gauge it leaves everything as it was.
Routine UIMilestone::CoCreateTrophyObj() {
    const auto& steps = Steps();
    const int n = static_cast<int>(steps.size());
    const float h = ItemHeight();
    UIMilestoneDrag* drag = uiDrag.get();
    UIMilestoneGauge* gauge = uiGauge.get();
    if (!drag || !gauge || n == 0) co_return;
    const float L = drag->VisibleHeight();
    const int rewarded = Road::ClampStep(steps, GameData::milestoneRwdIdx);

    gauge->CreateSlider(steps, h, static_cast<float>(n + 1) * h - h / 2);
    // Below the best count, two bars show. With trophy 300, best 500 and a previous count of 350,
    // the best bar stands at 500 and the current one at 300 straight away; a previous count of 250
    // would start it at 250 and let it climb.
    if (trophy < bastTrophy) {
        gauge->SetBastCrownBar(static_cast<float>(bastTrophy));
        gauge->SetCrownBar(static_cast<float>(std::min(trophy, preTropty)));
    } else {
        gauge->SetBastCrownBar(0);
        gauge->SetCrownBar(static_cast<float>(preTropty));
    }
    gauge->SetReceivedUI(rewarded);
    drag->SetTotalHeight(static_cast<float>(n + 1) * h - L + 100);
    drag->SetItemHeight(h);
    drag->maxItemCount = n;
    co_await NextFrame();

    // Puts the trophy mark near mid-screen without scrolling past the end. With a total of 800, a
    // mark at 1500 and a screen height of 1600, c is 1500 - 800 - 100 = 600, so the content moves
    // to -600. A mark near the start gives a negative c and stays at 0.
    const float c = std::min(drag->GetTotalHeight(), gauge->trophyHeight - screenHeight / 2 - 100);
    const float position = c > 0 ? -c : 0;
    drag->SetPosition(position, 0);
    // Rows are copied from the template on the first layout only; later ones refill the same rows
    // in order.
    const bool first = lstItem.empty();
    std::vector<Ref<UIMilestoneItem>> used;
    std::size_t reuse = 0;
    for (int j = 0; j <= n; ++j) {
        const float y = static_cast<float>(j) * h;
        // Keeps one row of margin on both sides of the view. With h 200, a view of 1500 and
        // position -600, rows with y from 400 to 2300 are kept, so rows 0 and 1 are skipped.
        if (y + position < -h || y + position > L + h) continue;
        UIMilestoneItem* row = nullptr;
        if (first) {
            GameObject* parent = drag->content ? &drag->content->gameObject() : &drag->gameObject();
            GameObject* copy = itemTemplate ? engine().Instantiate(*itemTemplate, &parent->transform()) : nullptr;
            if (!copy) break;
            copy->SetName(itemTemplate->name() + "_" + std::to_string(j));
            copy->SetActive(true);
            row = copy->GetComponent<UIMilestoneItem>();
            lstItem.emplace_back(row);
        } else {
            if (reuse >= lstItem.size()) continue;
            row = lstItem[reuse++].get();
        }
        if (!row) continue;
        SetItemData(*row, j, y);
        used.emplace_back(row);
    }
    (void)rewarded;
    // The drag handler gets just the rows filled this time, while lstItem keeps the whole pool for
    // the next layout.
    drag->SetItems(used);

    // A rise always plays. A fall plays only when the current count is also the best; otherwise
    // the bar was already drawn at the lower count above.
    if (trophy != preTropty && (preTropty < trophy || trophy == bastTrophy)) {
        // Set before the routine starts, so the buttons are blocked from this moment even if its
        // first part runs later.
        gaugeRunning_ = true;
        StartRoutine("CoGaugeUp", [this] { return CoGaugeUp(preTropty, trophy); });
    }
}

// Moves the count from p to e one target at a time. A target with step k of 0 or more carries a
// reward to claim; a negative k is only a stop. Dragging is off for the whole run because the view
// follows the gauge.
Routine UIMilestone::CoGaugeUp(int p, int e) {
    gaugeRunning_ = true;
    UIMilestoneDrag* drag = uiDrag.get();
    UIMilestoneGauge* gauge = uiGauge.get();
    if (drag) drag->dragEnabled = false;
    legendleagueUp = false;
    PlaySound("Out_trophy");
    const auto& steps = Steps();
    const int last = static_cast<int>(steps.size()) - 1;
    while (p != e) {
        const int a = Road::StepIndex(steps, p);
        const int b = Road::StepIndex(steps, e);
        const float T = Road::SegmentTime(gaugeUpTime, a, b);
        if (a == last) break;
        const Road::Target target = Road::NextTarget(steps, p, e, Road::ClampStep(steps, GameData::milestoneRwdIdx));
        if (!target.found) break;
        trophy = p;
        float elapsed = 0;
        while (elapsed < T) {
            co_await NextFrame();
            elapsed += clock().smoothDeltaTime();
            // Eases between the two counts: from 100 to 200, half the time gives 150. The min
            // stops a long last frame from overshooting the target.
            const float v = static_cast<float>(p) + static_cast<float>(target.value - p) *
                                                        Road::EaseInOutCubic(std::min(1.0f, elapsed / T));
            trophy = static_cast<int>(v);
            if (gauge) gauge->SetCrownBar(static_cast<float>(trophy));
            const float g = gauge ? gauge->trophyHeight - screenHeight / 2 - 100 : 0;
            if (g > 0 && drag) drag->SetPosition(-g, -1);
        }
        // Only rows now held by the drag handler are searched, so a step scrolled out of view has
        // no row; its claim still goes on, without the row animation.
        const int k = target.step;
        UIMilestoneItem* row = nullptr;
        if (drag)
            for (const auto& r : drag->lstItem)
                if (r && k >= 0 && r->GetIndex() == k + 1) row = r.get();
        if (row) {
            row->SetMilestoneRwdIdx(k);
            row->UpdateReceivedUI(-1);
        }
        if (gauge) gauge->SetCrownBar(static_cast<float>(target.value));
        p = target.value;
        if (k >= 0) {
            if (gauge) gauge->SetReceivedUI(k);
            PlaySound("Out_trophyreward");
            if (row) row->AnimGetReward();
            co_await WaitForSeconds(0.8f);
            co_await CoClaim(k);
            if (claimFailed_) break;  // the count stays at the last finished segment: claimed again next time
        }
        // Saved only after the claim of this segment succeeded, so a reward is not passed over
        // when the run stops early.
        PlatformBridge::SetInt(Road::CrownCountKey(UserId()), p);
        co_await WaitForSeconds(0.5f);
    }
    gaugeRunning_ = false;
    // After reaching the legend league the road stays locked until the player presses the info
    // button the finger points at; OnClickInfo unlocks it.
    if (!legendleagueUp && drag) drag->dragEnabled = true;
}

// Claims step k, which must be a valid index, and reports the outcome through claimFailed_. It
// returns only when the reward popups are closed, except in the developer scene, where the popup
// opens without a wait.
Routine UIMilestone::CoClaim(int k) {
    claimFailed_ = false;
    const auto& step = *Steps()[static_cast<std::size_t>(k)];
    // A step with no reward string needs no request: its two icons are shown and the claimed index
    // is moved on locally, using the count the gauge has just reached.
    if (step.reward.empty()) {
        TakeCharacter(step);
        std::vector<std::string> icons;
        icons.push_back(step.left_icon);
        icons.push_back(step.right_icon);
        co_await CoRewardPopup(step.left_icon, step.right_icon, std::move(icons));
        GameData::milestoneRwdIdx = Road::StepIndex(Steps(), trophy);
        co_return;
    }
    if (InDeveloperScene()) {
        if (UIRewardPopup* popup = WebReplyPopups::RewardPopup()) popup->Open(step.reward, nullptr);
        co_return;
    }
    WebServer* web = WebServer::instance;
    if (!web) {
        claimFailed_ = true;
        co_return;
    }
    sendWebServer = true;
    claimRewards_.clear();
    // The reply can come after the panel is destroyed, so the callbacks go through this reference
    // and test it rather than capturing the bare pointer.
    Ref<UIMilestone> self(this);
    web->SendRequestMileStone(
        k, [] {},
        [self](const std::optional<P_Popup>& popup) {
            if (UIMilestone* road = self.get()) road->OnErrorWebServerAuth(popup);
        },
        [self](const std::vector<std::string>& rewards) {
            if (UIMilestone* road = self.get()) {
                road->claimRewards_ = rewards;
                road->sendWebServer = false;
            }
        });
    // A claim the web client only answers with its own popup (or a timeout) never reaches the
    // callbacks: once it has left the queue unanswered, the wait ends as a failure.
    co_await NextFrame();
    while (sendWebServer && !claimFailed_ && ClaimQueued()) co_await NextFrame();
    // Only the success callback clears sendWebServer without setting claimFailed_. A request still
    // marked as waiting here left the queue with no answer.
    if (sendWebServer || claimFailed_) {
        sendWebServer = false;
        claimFailed_ = true;
        Log::Info("UIMilestone : the claim of step " + std::to_string(k) + " failed");
        co_return;
    }
    TakeCharacter(step);
    co_await CoRewardPopup(step.left_icon, step.right_icon, claimRewards_);
}

bool UIMilestone::ClaimQueued() {
    const WebServerConnector* connector = WebServerConnector::instance;
    return connector && connector->IsQueued(kClaim);
}

// Remembers the character for the lobby to show after closing. If both sides hold one, the right
// side wins.
void UIMilestone::TakeCharacter(const MilestoneAssetData& step) {
    if (Road::RewardKind(step.left_icon) == "CHARACTER") openCharID = Road::RewardValue(step.left_icon);
    if (Road::RewardKind(step.right_icon) == "CHARACTER") openCharID = Road::RewardValue(step.right_icon);
}

// The popup data isn't used here; setting both flags is what ends the wait in CoClaim.
void UIMilestone::OnErrorWebServerAuth(const std::optional<P_Popup>&) {
    claimFailed_ = true;
    sendWebServer = false;
}

// Shows a step's rewards one popup after another: league promotion, random booster, then the
// reward list. The arguments are taken by value because the routine outlives the call across its
// waits and also edits them.
Routine UIMilestone::CoRewardPopup(std::string left, std::string right, std::vector<std::string> rewards) {
    for (std::string* side : {&left, &right}) {
        if (side->find("LEAGUE") == std::string::npos) continue;
        UILeagueUp* up = UILeagueUp::Get();
        if (up) up->Open(*side);
        if (*side == "LEAGUE:G2") legendleagueUp = true;
        // A league side is fully handled by its own popup, so it is emptied to keep it out of the
        // booster checks below.
        side->clear();
        for (Ref<UILeagueUp> held(up); Showing(held.get());) co_await NextFrame();
    }
    std::string random;
    if (Road::IsRandomBooster(left)) random = left;
    if (Road::IsRandomBooster(right)) random = right;
    if (!random.empty()) {
        std::string drawn;
        // Finds what the random booster turned into. Entries equal to the step's own icons are
        // ticked off against their side, and the first other booster entry is the draw. It leaves
        // the list here and its result is added back after the booster popup.
        for (auto it = rewards.begin(); it != rewards.end(); ++it) {
            if (*it == left) {
                left.clear();
            } else if (*it == right) {
                right.clear();
            } else if (it->find("BOOSTER") != std::string::npos) {
                drawn = *it;
                // Erasing invalidates the iterator, so the loop has to end right after it.
                rewards.erase(it);
                break;
            }
        }
        // Without a drawn booster the step's own random icon is what the popup shows.
        if (drawn.empty()) drawn = random;
        if (UIRewardBooster* popup = WebReplyPopups::RewardBooster()) {
            popup->NextPopupRandomFlag(kClaim, true);
            popup->Open(UIRewardBooster::REWARD_TYPE::NORMAL, UtilReward::GetParser(drawn), true, -1, drawn);
            Ref<UIRewardBooster> held(popup);
            while (Showing(held.get())) co_await NextFrame();
            if (held) rewards.push_back(held->ramdomResult());
        }
    }
    // A lone booster was already shown by its own popup. With one more reward, the list has two
    // entries again and the reward popup shows both.
    if (random.empty() || rewards.size() >= 2) {
        UIRewardPopup* popup = WebReplyPopups::RewardPopup();
        if (popup && !rewards.empty()) {
            popup->Open(rewards, nullptr, 0);
            for (Ref<UIRewardPopup> held(popup); Showing(held.get());) co_await NextFrame();
        }
    }
    // Records the entry into the legend league, switches the top menu to its open state and points
    // the finger at the first info button. OnClickClose is ignored while the finger shows.
    if (legendleagueUp) {
        GameData::SetFirstLegendleague(GameData::trophy);
        RefreshTopMenu();
        if (UITutorialFinger* f = finger.get()) {
            if (!btnInfos.empty() && btnInfos.front())
                if (RectTransform* at = btnInfos.front()->transform().rectTransform())
                    if (RectTransform* fr = f->transform().rectTransform()) fr->SetLocalPivotPosition(at->LocalPivotPosition());
            f->Show();
            f->StartAppear(true);
        }
    }
}

// Shows one of two states: for legend league users the season timer and rank, for others the
// trophy count needed to enter. A missing player record gives rank 0.
void UIMilestone::RefreshTopMenu() {
    if (Label* l = txtSeason.get()) l->text = TextDataManager::GetText("UI_LEGEND_LEAGUE_SEASON", true);
    if (Label* l = txtSeasonValue.get()) l->text = std::to_string(GameData::seasonNumber);
    const bool legend = GameData::IsLegendLeagueUser();
    SetShown(objOpen, legend);
    SetShown(objClose, !legend);
    if (legend) {
        if (UITimer* timer = uiTimer.get())
            timer->Init(UITimer::TimerType::ALL, GameData::ClampToInt(GameData::legendLegueResetTm), "", nullptr, nullptr);
        if (Label* l = txtRank.get()) l->text.clear();
        const int rank = GameData::myData ? GameData::myData->rank : 0;
        if (Label* l = txtRankValue.get()) l->text = Util::AddTagText(Util::GetCommaString(rank) + Util::GetRankingText(rank));
    } else if (Label* l = txtLegendTrophy.get()) {
        l->text = Util::GetCommaString(GameData::GetLegendLeagueTrophy());
    }
}

void UIMilestone::OnClickInfo() {
    if (IsBusy()) return;
    PlaySound("Out_btn");
    if (UILegendLeague* popup = UILegendLeague::Get()) popup->Open();
    if (UITutorialFinger* f = finger.get()) f->Hide();
    if (UIMilestoneDrag* d = uiDrag.get()) d->dragEnabled = true;
}

// The panel stays up until the refresh answers, so the lobby comes back with new data; without a
// web server it closes at once.
void UIMilestone::OnClickClose() {
    if (!init || Showing(finger.get())) return;
    if (!IsBusy()) {
        PlaySound("Out_btn");
        Ref<UIMilestone> self(this);
        if (WebServer* web = WebServer::instance) {
            web->SendRefreshData([self] {
                if (UIMilestone* road = self.get()) road->OnCompleteRefreshData();
            });
        } else {
            OnCompleteRefreshData();
        }
    }
    if (GameData::GetTodayLeagueRewardDayOfWeek() >= 0) UITodayLeaguePopup::SendRequestTodayLeague();
}

// The lobby is activated before it is refreshed. If a character was won on this visit, its page
// opens with the carousel already on that character.
void UIMilestone::OnCompleteRefreshData() {
    gameObject().SetActive(false);
    if (UILobby* lobby = UILobby::instance.get()) {
        lobby->gameObject().SetActive(true);
        lobby->RefreshData(false);
        if (!openCharID.empty()) {
            lobby->OnClickCharacter();
            if (UILobbyCamp* camp = lobby->uiCamp.get())
                if (UICampDragHandler* carousel = camp->uiDragHandler.get()) carousel->WarpCharacter(openCharID);
        }
    }
    if (AppsFlyerManager* attribution = AppsFlyerManager::instance) attribution->SendInviteFriend(GameData::deeplinkUserId);
}

}  // namespace Brindle
