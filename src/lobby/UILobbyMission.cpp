/*
 * Shows the daily missions, plays their progress and claims their rewards. In a mission, prog is
 * measured against three step goals, while goal counts the steps already claimed. RefreshData
 * fills the items from snapshots stored per user; SelectPage then animates from the snapshot to
 * the live GameData, and the end of that animation stores the live state as the next snapshot. A
 * click sends a claim to the web server, and its completion reads GameData again to update the
 * cells, the snapshot and the lobby's badge. The saved reset time tells whether the snapshots
 * belong to an earlier round.
 */
#include "lobby/UILobbyMission.h"

#include <algorithm>
#include <cmath>

#include "data/BoosterAssetData.h"
#include "data/DailyMissionData.h"
#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/RewardData.h"
#include "data/TextDataManager.h"
#include "ui/UISystemNotice.h"
#include "data/Util.h"
#include "data/UtilReward.h"
#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "lobby/UILobby.h"
#include "net/web/WebReplyPopups.h"
#include "net/web/WebServer.h"
#include "net/web/records/WebJson.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "ui/UIRewardBooster.h"
#include "ui/UITimer.h"

namespace Brindle {

using namespace Platform;
using LobbyLayout::SetShown;
using LobbyLayout::SetText;

namespace {

std::string UserId() { return WebServer::instance ? WebServer::instance->userID() : std::string(); }
// Only the id and the claimed count are set; the other fields keep their defaults.
P_Mission Fresh(const std::string& id, std::int64_t goal = 0) {
    P_Mission m;
    m.missionId = id;
    m.goal = goal;
    return m;
}
// The pointer leads into GameData's list, so it should not be kept across a server reply or a
// frame; callers look the mission up again instead.
const P_Mission* FindMission(const std::string& id) {
    for (const auto& m : GameData::dailyMissionDatas)
        if (m.missionId == id) return &m;
    return nullptr;
}
std::shared_ptr<const DailyMissionData> Row(const std::string& id) {
    const ResourceManager* resources = ResourceManager::instance;
    return resources ? resources->GetDailyMissionData(id) : nullptr;
}
// 0001-01-01 to 1970-01-01 in milliseconds.
constexpr std::int64_t kEpochMillis = 62135596800000LL;

}  // namespace

// ---- reward cell ----

void UILobbyMissionReward::SetReward(int step, const RewardData& reward) {
    // index counts from 0, while a mission's goal counts claimed steps from 1, hence the index + 1
    // in UpdatacClearteState.
    index = step;
    const bool booster = !reward.rewardType.empty() && reward.rewardType.find("BST") != std::string::npos;
    SetShown(normalGroup, !booster);
    SetShown(boosterGroup, booster);
    const std::string amount = "x" + std::to_string(reward.amount);
    if (!booster) {
        if (Image* i = imgNormalIcon.get()) i->sprite = reward.icon;
        SetText(textNormalReward, UtilReward::GetTypeName(reward.rewardType));
        SetText(textNormalRewardAmount, amount);
        // The booster widgets keep their old content here, which does not matter because their
        // group is hidden.
        return;
    }
    const ResourceManager* resources = ResourceManager::instance;
    if (Image* i = imgBoosterIconCard.get(); i && resources) i->sprite = resources->GetBoosterCardImage(reward.rewardType, true);
    if (Image* i = imgBoosterIcon.get()) i->sprite = reward.icon;
    SetText(textBoosterRewardAmount, amount);
    const auto row = resources ? resources->GetBoosterAssetData(reward.rewardType) : nullptr;
    SetText(textBoosterReward, row ? TextDataManager::GetText(row->name, true) : std::string());
}

// Needs index and value to be set already. The cell with index 1 and value 3 is cleared from goal
// 2 on; with goal 1 and prog 4 it is shown as ready to claim.
void UILobbyMissionReward::UpdatacClearteState(const P_Mission& mission) {
    const bool cleared = mission.goal >= index + 1;
    SetShown(trmClear, cleared);
    SetShown(imgAble, !cleared && mission.prog >= value);
}

// Lights the mark without looking at the mission. GaugeProcess calls it when the moving gauge
// reaches the step, while the cell's own state may still be the previous one.
void UILobbyMissionReward::ShowAble() { SetShown(imgAble, true); }

void UILobbyMissionReward::Clear(bool show) {
    SetShown(trmClear, show);
    SetShown(imgAble, false);
}

// ---- mission item ----

void UILobbyMissionItem::Awake() {
    // All cells share one handler, so a click on any of them claims up to the highest step
    // reached, not just the step clicked.
    for (const auto& cell : arrReward)
        if (UILobbyMissionReward* r = cell.get())
            if (Button* b = r->button.get()) b->onClick.AddListener(Bind([this] { OnClickReward(); }));
    // The full width has to be read before SetGaugeValue first runs, because that overwrites this
    // same sizeDelta. The grey gauge is scaled by this width too.
    if (Image* gauge = imgGauge.get()) gaugeWidth = gauge->rectTransform()->sizeDelta.x;
}

void UILobbyMissionItem::Update() {
    const float now = clock().time();
    for (std::size_t k = 0; k < 3; ++k)
        if (effectEnds_[k] > 0 && now >= effectEnds_[k]) {
            // Zero marks the slot as idle, so an effect is hidden once and not on each later
            // frame.
            effectEnds_[k] = 0;
            SetShown(arrFxCheckOn[k], false);
        }
}

bool UILobbyMissionItem::IsStreak() const { return dailyMissionData && dailyMissionData->type == UILobbyMission::STREAK; }
int UILobbyMissionItem::LastGoal() const { return dailyMissionData ? dailyMissionData->value[2] : 0; }
// A step outside 0 to 2, or an item without a data row, gives 0. UpdateData and GaugeProcess pass
// goal - 1 here, which may be out of range.
int UILobbyMissionItem::Goal(std::int64_t step) const {
    return dailyMissionData && step >= 0 && step < 3 ? dailyMissionData->value[static_cast<std::size_t>(step)] : 0;
}
const P_Mission* UILobbyMissionItem::CurrentMission() const { return FindMission(id); }

// Each step takes a third of the gauge however far apart the goals are. With goals 1, 3 and 5, a
// value of 2 gives (1 + 1 / 2) / 3 = 0.5 and 4 gives (2 + 1 / 2) / 3 = 0.83. The goals must
// ascend. Two equal neighbours cannot cause a division by zero, since a value above them has
// already returned in an earlier check.
float UILobbyMissionItem::GaugeFraction(float v, const std::array<int, 3>& goals) {
    const float n = static_cast<float>(goals.size());
    if (v >= static_cast<float>(goals.back())) return 1;
    for (std::size_t k = goals.size(); k-- > 1;) {
        const float low = static_cast<float>(goals[k - 1]), high = static_cast<float>(goals[k]);
        if (v > low) return (static_cast<float>(k) + (v - low) / (high - low)) / n;
    }
    return goals.front() > 0 ? v / static_cast<float>(goals.front()) / n : 0;
}

void UILobbyMissionItem::SetGaugeValue(float value) {
    if (Image* gauge = imgGauge.get(); gauge && dailyMissionData)
        gauge->rectTransform()->sizeDelta.x = GaugeFraction(value, dailyMissionData->value) * gaugeWidth;
    SetShown(rectBubble, value > 0);
    // Rounded up, so a gauge on its way from 2 to 3 already reads 3.
    SetText(textBubble, std::to_string(static_cast<long long>(std::ceil(value))));
}

void UILobbyMissionItem::SetGreyGaugeValei(float value) {
    if (Image* gauge = imgGreyGauge.get(); gauge && dailyMissionData)
        gauge->rectTransform()->sizeDelta.x = GaugeFraction(value, dailyMissionData->value) * gaugeWidth;
}

// Marks every step up to the highest one reached: with goals 1, 3 and 5, p = 3 turns on the first
// two checks. Only the highest one gets the effect.
void UILobbyMissionItem::UpdateCheck(float p, bool isEffect) {
    int reached = -1;
    for (int k = 0; k < 3; ++k)
        if (p >= static_cast<float>(Goal(k))) reached = k;
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        SetShown(imgCheckOn[i], reached >= k);
        SetShown(imgCheckOff[i], reached < k);
    }
    if (isEffect && reached >= 0) {
        const auto i = static_cast<std::size_t>(reached);
        // Hidden first, so that showing it is a real change even when an earlier run is still
        // visible. Update hides it again after EFFECT_SEC.
        SetShown(arrFxCheckOn[i], false);
        SetShown(arrFxCheckOn[i], true);
        effectEnds_[i] = clock().time() + EFFECT_SEC;
    }
}

void UILobbyMissionItem::SetItemData(int index_p, const P_Mission& mission) {
    index = index_p;
    id = mission.missionId;
    dailyMissionData = Row(id);
    missionData = mission;
    // Without a data row the item is hidden, and the null dailyMissionData makes UpdateData and
    // OnClickReward return at once.
    if (!dailyMissionData) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    const std::string number[] = {std::to_string(index + 1)};
    if (index < static_cast<int>(arrTextMission.size()))
        SetText(arrTextMission[static_cast<std::size_t>(index)], TextDataManager::GetText("DAILY_MISSION_NUMBER", true, number));
    for (const auto& t : arrTextTitle)
        if (Label* l = t.get()) {
            l->text = TextDataManager::GetText(dailyMissionData->title, true);
            l->rectTransform()->sizeDelta = {440, 40};
        }
    for (std::size_t k = 0; k < 3; ++k) SetText(arrTextCheck[k], std::to_string(dailyMissionData->value[k]));
    if (Label* last = arrTextCheck[2].get()) {
        const float width = PlatformBridge::PreferredWidth(*last);
        if (width > 60) {
            const Vector3 at = last->transform().localPosition();
            last->transform().SetLocalPosition({at.x - (width - 60) / 2, at.y, at.z});
        }
    }
    // The item may be reused for another mission, so effects and end times left from the last one
    // are dropped.
    for (const auto& fx : arrFxCheckOn) SetShown(fx, false);
    effectEnds_ = {};
    const auto last = static_cast<std::int64_t>(LastGoal());
    // For a streak the main gauge follows winCnt and the grey one prog, until prog reaches the
    // last goal. With a last goal of 5, prog 3 and winCnt 1 show 1 over a grey 3; prog 5 shows a
    // full gauge even if winCnt is 0.
    if (IsStreak()) {
        SetGaugeValue(static_cast<float>(std::min<std::int64_t>(mission.prog < last ? mission.winCnt : mission.prog, last)));
        SetGreyGaugeValei(static_cast<float>(std::min(mission.prog, last)));
    } else {
        SetGaugeValue(static_cast<float>(std::min(mission.prog, last)));
        SetGreyGaugeValei(0);
    }
    for (std::size_t k = 0; k < 3; ++k) {
        UILobbyMissionReward* cell = arrReward[k].get();
        if (!cell) continue;
        // value and SetReward's index come before UpdatacClearteState, which compares the mission
        // with both. Only the first parsed reward of a step is displayed.
        cell->value = dailyMissionData->value[k];
        const auto rewards = UtilReward::GetParser(dailyMissionData->reward[k]);
        if (rewards.empty()) Log::Info("UILobbyMissionItem : no reward in \"" + dailyMissionData->reward[k] + "\"");
        else cell->SetReward(static_cast<int>(k), rewards.front());
        cell->UpdatacClearteState(mission);
    }
    UpdateCheck(static_cast<float>(mission.prog), false);
}

// Sets the item to its starting look and leaves the movement to GaugeProcess. to is capped at the
// last goal on each path, and GaugeProcess relies on that to keep moving forward.
void UILobbyMissionItem::UpdateData(const P_Mission& prev, const P_Mission& current) {
    if (!dailyMissionData) return;
    const auto last = static_cast<std::int64_t>(LastGoal());
    float from = static_cast<float>(prev.prog);
    float to = static_cast<float>(std::min(current.prog, last));
    // Blocks OnClickReward until GaugeProcess has finished.
    isAniming = true;
    missionData = current;
    const bool brokenStreak = IsStreak() && current.winCnt < current.prog;
    // True while nothing is claimed or prog is below the last claimed goal. The cells then start
    // from the previous state and light up as the gauge passes them; otherwise they show the
    // current state at once.
    const bool fromPrevious = current.goal < 1 || current.prog < Goal(current.goal - 1);
    for (const auto& cell : arrReward)
        if (UILobbyMissionReward* r = cell.get()) r->UpdatacClearteState(!brokenStreak && fromPrevious ? prev : current);
    if (IsStreak()) {
        // Below the last goal a streak animates winCnt. After a loss, say from 3 to 0, from is
        // larger than to, and GaugeProcess only places the gauge at 0.
        if (current.prog < last) {
            from = static_cast<float>(prev.winCnt);
            to = static_cast<float>(std::min<std::int64_t>(current.winCnt, last));
        } else {
            to = static_cast<float>(last);
        }
        SetGreyGaugeValei(static_cast<float>(std::min(current.prog, last)));
    }
    if (brokenStreak) UpdateCheck(static_cast<float>(current.prog), false);
    else UpdateCheck(static_cast<float>(IsStreak() && to == from ? current.prog : prev.prog), false);
    SetGaugeValue(from);
    StartRoutine("GaugeProcess", [this, from, to] { return GaugeProcess(from, to); });
}

// Moves the gauge in segments, each ending at the next goal or at to. From 0 to 4 with goals 1, 3
// and 5 it stops at 1, 3 and 4, updating the checks at each stop.
Routine UILobbyMissionItem::GaugeProcess(float from, float to) {
    float shown = from;
    const float start = clock().realtimeSinceStartup();
    SetGaugeValue(std::min(to, from));
    // A copy, so the loop works on one state even if missionData changes between frames.
    const P_Mission mission = missionData;
    const bool streak = IsStreak();
    // The time limit is tested only between segments, so a segment that has begun is played to its
    // end.
    while (shown < to && clock().realtimeSinceStartup() - start <= MAX_ANIMATION_SEC) {
        const float segmentStart = shown;
        float segmentTime = 0;
        int claimStep = -1;
        float claimGoal = 0;
        // Finds the first goal above shown. As to is at most the last goal, a goal above shown
        // exists whenever the loop runs.
        int k = 0;
        while (k < 2 && static_cast<float>(Goal(k)) <= shown) ++k;
        const float gk = static_cast<float>(Goal(k));
        float target = to;
        // A full segment takes oneGagueTime and a partial one its share: from 3 to 4 with the next
        // goal at 5 takes 1 / 2 of it.
        float duration = gk > shown ? oneGagueTime * (to - shown) / (gk - shown) : oneGagueTime;
        if (gk <= to) {
            target = gk;
            claimStep = k + 1;
            claimGoal = gk;
            duration = oneGagueTime;
        }
        // A broken streak sets claimStep to the steps already claimed, so the test below fails and
        // no cell lights up. claimGoal becomes the goal of the last claimed step, which keeps its
        // check on while winCnt is still lower.
        if (streak) {
            if (mission.winCnt < mission.prog) claimStep = static_cast<int>(mission.goal);
            claimGoal = static_cast<float>(mission.goal < 1 ? 0 : Goal(mission.goal - 1));
        }
        do {
            segmentTime = std::min(segmentTime + clock().smoothDeltaTime(), duration);
            shown = duration > 0 ? segmentStart + (target - segmentStart) * segmentTime / duration : target;
            SetGaugeValue(shown);
            co_await NextFrame();
        } while (segmentTime < duration);
        const float p = !streak ? shown
                                : mission.winCnt < mission.prog ? static_cast<float>(mission.prog)
                                                                : std::max(shown, claimGoal);
        UpdateCheck(p, true);
        // claimStep counts from 1 and stays -1 when a segment ends between two goals. Steps
        // already claimed stay silent.
        if (claimStep > 0 && mission.goal < claimStep) {
            LobbyLinks::PlaySound("Out_trophyreward");
            if (UILobbyMissionReward* cell = arrReward[static_cast<std::size_t>(std::min(claimStep, 3) - 1)].get())
                cell->ShowAble();
        }
    }
    isAniming = false;
    // The live mission is stored rather than the copy, and becomes the starting point of the next
    // SelectPage.
    if (const P_Mission* now = CurrentMission()) SaveMissionData(id, *now);
}

void UILobbyMissionItem::OnClickReward() {
    LobbyLinks::PlaySound("Out_btn");
    if (isAniming || !dailyMissionData) return;
    const P_Mission* mission = CurrentMission();
    if (!mission) return;
    int reached = -1;
    for (int k = 0; k < 3; ++k)
        if (mission->prog >= Goal(k)) reached = k;
    // With goals 1, 3 and 5, prog 4 and goal 1, reached is 1 and one claimed step is fewer than
    // two, so the claim goes ahead and step 2 is sent. With goal 2 there would be nothing to take.
    if (reached < 0 || mission->goal >= reached + 1) {
        // Nothing to take yet: the player is told what the reward waits for.
        UISystemNotice::Say(TextDataManager::GetText("MISSION_REWARD_NOT_YET", true));
        return;
    }
    UILobbyMission* owner = page.get();
    std::vector<std::string> rewards;
    for (int k = 0; k <= reached; ++k) rewards.push_back(dailyMissionData->reward[static_cast<std::size_t>(k)]);
    bool boosters = false;
    for (const auto& r : rewards)
        for (const char* grade : {"BOOSTER:SR", "BOOSTER:R", "BOOSTER:N"})
            if (r.find(grade) != std::string::npos) boosters = true;
    // The reward list and the popup's flag are set before the request goes out, so both are in
    // place when the reply arrives.
    if (owner) owner->lstSendGetReward = rewards;
    if (boosters)
        if (UIRewardBooster* popup = WebReplyPopups::RewardBooster()) popup->NextPopupRandomFlag("ToS_REWARD_MISSION", true);
    if (WebServer* web = WebServer::instance)
        web->SendGetRewardMission(static_cast<int>(UILobbyMission::MissionType::DAILY), id, reached + 1,
                                  Bind([this] { OnCompleteRequest(); }));
}

// Looks the mission up by id again, as the list may have changed since the click. Saving here
// keeps the new claimed count for the next RefreshData.
void UILobbyMissionItem::OnCompleteRequest() {
    const P_Mission* mission = CurrentMission();
    if (!mission) return;
    UpdateRewardCheck(*mission);
    SaveMissionData(id, *mission);
    if (UILobby* lobby = UILobby::instance.get()) lobby->RefreshBadge();
}

void UILobbyMissionItem::UpdateRewardCheck(const P_Mission& mission) {
    for (const auto& cell : arrReward)
        if (UILobbyMissionReward* r = cell.get()) r->UpdatacClearteState(mission);
}

void UILobbyMissionItem::Delete() { PlatformBridge::SetString(id + UserId(), ""); }

// The user id is part of the key, so two accounts on one device keep separate snapshots.
void UILobbyMissionItem::SaveMissionData(const std::string& missionId, const P_Mission& mission) {
    PlatformBridge::SetString(missionId + UserId(), WebJson::Dump(mission));
}

// No value means no usable snapshot, whether the text is empty or cannot be parsed; callers then
// start from a fresh mission.
std::optional<P_Mission> UILobbyMissionItem::LoadPrevMissionData(const std::string& missionId) {
    const std::string text = PlatformBridge::GetString(missionId + UserId(), "");
    if (text.empty()) return std::nullopt;
    std::string why;
    auto mission = WebJson::Parse<P_Mission>(text, &why);
    if (!mission) Log::Info("UILobbyMissionItem : unreadable snapshot of " + missionId + ": " + why);
    return mission;
}

// ---- the page ----

std::int64_t UILobbyMission::TicksOfUnixMillis(std::int64_t unixMillis) { return (unixMillis + kEpochMillis) * 10000; }

// Ticks are 100 ns units counted from year 1, 10000 to a millisecond, so Unix time 0 is
// 621355968000000000. The stored reset time uses the same unit.
std::int64_t UILobbyMission::UtcTicksNow() { return TicksOfUnixMillis(Clock::Get().UnixMillisNow()); }

void UILobbyMission::Awake() {
    if (TextDataManager::instance) SetText(textTitle, TextDataManager::GetText("DAILY_MISSION_TITLE", true));
    // OnClickReward needs this link to leave its reward list on the page.
    for (const auto& item : lstItem)
        if (UILobbyMissionItem* i = item.get()) i->page = this;
}

void UILobbyMission::Start() { HideAfterFirstFrame(); }

void UILobbyMission::Hide() {
    if (UITimer* timer = uiTimer.get()) timer->ClearTimer();
    UILobbyBase::Hide();
}

// Tells whether the missions have been reset since SaveTime last ran. A time saved for another
// user says nothing about this one and gives false.
bool UILobbyMission::IsNewMissionNextDay() {
    if (PlatformBridge::GetString(MissionUserId, "") != UserId()) return false;
    const std::int64_t reset = Util::ParseLong(PlatformBridge::GetString(DailyMissionResetTime, ""));
    if (reset > 0) return UtcTicksNow() >= reset;
    // Without a usable reset time, an older value of the form year:month:day:hour is read. The
    // split keeps empty fields, so anything but exactly three colons counts as a new round.
    const std::string older = PlatformBridge::GetString(DailyMissionTime, "");
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t colon = older.find(':', begin);
        parts.push_back(older.substr(begin, colon == std::string::npos ? std::string::npos : colon - begin));
        if (colon == std::string::npos) break;
        begin = colon + 1;
    }
    if (parts.size() != 4) return true;
    const DateTime now = Clock::Get().UtcNow();
    if (Util::ParseInt(parts[0]) != now.year || Util::ParseInt(parts[1]) != now.month) return true;
    const bool sameDay = Util::ParseInt(parts[2]) == now.day;
    // A different date is a new round. On the same date it is new only if 9:00 UTC lies between
    // the two hours: saved at 8 and now 10 gives true, saved at 10 and now 20 gives false.
    return !(sameDay && (Util::ParseInt(parts[3]) >= 9 || now.hour < 9));
}

void UILobbyMission::SaveTime() {
    // dailyMissionResetTm is measured in seconds from startup. A reset at 5000 with 1400 seconds
    // gone leaves 3600, stored as a point in UTC time so that it still holds after a restart.
    const std::int64_t left = GameData::dailyMissionResetTm - GameData::WholeSecondsSinceStartup();
    const std::int64_t reset = TicksOfUnixMillis(Clock::Get().UnixMillisNow() + left * 1000);
    PlatformBridge::SetString(DailyMissionResetTime, std::to_string(reset));
    PlatformBridge::SetString(MissionUserId, UserId());
}

// Returns a value in the form RefreshBadge of the menu button takes: 0 for a new round, shown as
// "N", a positive number of claimable steps, or -1 for no badge.
int UILobbyMission::GetBadgeCount() const {
    if (IsNewMissionNextDay()) return 0;
    int sum = 0;
    for (const auto& m : GameData::dailyMissionDatas) {
        const auto row = Row(m.missionId);
        if (!row) continue;
        // Starts at the first unclaimed step. With goals 1, 3 and 5, goal 1 and prog 4, only the
        // second step counts. The max keeps a negative goal from becoming an index.
        for (std::int64_t k = std::max<std::int64_t>(m.goal, 0); k <= 2; ++k)
            if (m.prog >= row->value[static_cast<std::size_t>(k)]) ++sum;
    }
    return sum == 0 ? -1 : sum;
}

// Does nothing while the page is inactive, which is why both RefreshData and SelectPage call it.
void UILobbyMission::StartCountdown() {
    if (!gameObject().activeInHierarchy()) return;
    if (UITimer* timer = uiTimer.get())
        timer->InitRefreshing(UITimer::TimerType::DIGITAL, GameData::ClampToInt(GameData::dailyMissionResetTm),
                              Bind([this] { UpdateWebServerMission(); }));
}

// Shows the state the player last saw, not the live one, so that SelectPage can still animate the
// difference. An empty mission list leaves the page as it is.
void UILobbyMission::RefreshData() {
    const auto& missions = GameData::dailyMissionDatas;
    if (missions.empty()) return;
    const bool newDay = IsNewMissionNextDay();
    for (std::size_t i = 0; i < lstItem.size(); ++i) {
        UILobbyMissionItem* item = lstItem[i].get();
        if (!item) continue;
        // Surplus items are hidden; surplus missions are only logged further down.
        if (i >= missions.size()) {
            item->gameObject().SetActive(false);
            continue;
        }
        const P_Mission& m = missions[i];
        P_Mission shown = Fresh(m.missionId);
        if (!newDay)
            if (auto stored = UILobbyMissionItem::LoadPrevMissionData(m.missionId)) {
                if (stored->missionId == m.missionId) shown = *stored;
                else Log::Error("error UILobbyMission:RefreshData " + stored->missionId + " / " + m.missionId);
            }
        item->SetItemData(static_cast<int>(i), shown);
    }
    if (missions.size() > lstItem.size()) Log::Info("UILobbyMission : more missions than items");
    StartCountdown();
}

void UILobbyMission::SelectPage() {
    Log::Info("UILobbyMission : SelectPage");
    isPageSelect = true;
    // Has to be read before SaveTime below, which overwrites the reset time it is judged by.
    const bool newDay = IsNewMissionNextDay();
    const auto& missions = GameData::dailyMissionDatas;
    for (std::size_t i = 0; i < lstItem.size() && i < missions.size(); ++i) {
        UILobbyMissionItem* item = lstItem[i].get();
        if (!item) continue;
        const P_Mission& m = missions[i];
        // In a new round the old snapshot is ignored: progress starts from nothing, but the
        // claimed count is the live one, so claimed steps are marked from the start.
        P_Mission prev = newDay ? Fresh(m.missionId, m.goal) : Fresh(m.missionId);
        if (!newDay)
            if (auto stored = UILobbyMissionItem::LoadPrevMissionData(m.missionId)) prev = *stored;
        // The item may still show another mission when the page was never refreshed for this one.
        if (item->id != m.missionId) item->SetItemData(static_cast<int>(i), prev);
        item->UpdateData(prev, m);
    }
    SaveTime();
    StartCountdown();
    if (UILobby* lobby = UILobby::instance.get()) lobby->RefreshBadge();
}

void UILobbyMission::HiddenPage() {
    isPageSelect = false;
    coUpdaeTime.Stop();
}

// The countdown's callback. The reply leads to OnCompleteRefreshData, which refreshes the whole
// lobby and not just this page.
void UILobbyMission::UpdateWebServerMission() {
    if (WebServer* web = WebServer::instance) web->SendRefreshData(Bind([this] { OnCompleteRefreshData(); }));
}

void UILobbyMission::OnCompleteRefreshData() {
    if (UILobby* lobby = UILobby::instance.get()) lobby->RefreshData(false);
}

}  // namespace Brindle
