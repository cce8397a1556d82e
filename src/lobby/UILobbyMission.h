#pragma once
// Page 3 of the lobby strip, the daily missions: every mission of the day with a gauge over its
// three step goals, check marks for the steps reached, its three rewards with their claimed and
// claimable marks, and a countdown to the server's daily reset. Per mission and user it keeps a
// snapshot of the progress the player last saw; opening the page runs each gauge from the snapshot
// to the current progress, 0.7 s per step. A tap on a reward claims every step reached.
//
//   missions->RefreshData();      // lobby refresh: the items show the snapshots, no animation
//   missions->SelectPage();       // the page in front: the gauges run, the mission day is kept
//   missions->GetBadgeCount();    // 0 on a new mission day ("N"), else steps to claim, -1 none
//
// A mission day lasts from one opening of the page to the server's next reset, kept in the store as
// UTC ticks (100 ns since 0001-01-01) under "DailyMissionResetTime".
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/web/records/WebRecords.h"
#include "platform/ui/Widgets.h"
#include "ui/UILobbyBase.h"

namespace Brindle {

class DailyMissionData;
struct RewardData;
class UILobbyMission;
class UITimer;

// One reward cell of a mission.
class UILobbyMissionReward : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Button> button;
    Platform::Ref<Platform::GameObject> imgAble, trmClear;
    Platform::Ref<Platform::GameObject> normalGroup, boosterGroup;
    Platform::Ref<Platform::Image> imgNormalIcon;
    Platform::Ref<Platform::Label> textNormalReward, textNormalRewardAmount;
    Platform::Ref<Platform::Image> imgBoosterIcon, imgBoosterIconCard;
    Platform::Ref<Platform::Label> textBoosterReward, textBoosterRewardAmount;
    int index = 0;
    int value = 0;  // the step's goal, for the claimable mark

    void SetReward(int step, const RewardData& reward);
    void UpdatacClearteState(const P_Mission& mission);
    void ShowAble();
    void Clear(bool show);
};

class UILobbyMissionItem : public Platform::Behaviour {
public:
    static constexpr float EFFECT_SEC = 1;
    static constexpr float MAX_ANIMATION_SEC = 5;

    std::vector<Platform::Ref<Platform::Label>> arrTextMission, arrTextTitle;
    Platform::Ref<Platform::Image> imgGauge, imgGreyGauge;
    std::array<Platform::Ref<Platform::GameObject>, 3> imgCheckOn, imgCheckOff, arrFxCheckOn;
    std::array<Platform::Ref<Platform::Label>, 3> arrTextCheck;
    Platform::Ref<Platform::GameObject> rectBubble;
    Platform::Ref<Platform::Label> textBubble;
    std::array<Platform::Ref<UILobbyMissionReward>, 3> arrReward;
    int textGague = 0;
    float oneGagueTime = 0.7f;
    P_Mission missionData;
    std::string id;
    int index = 0;
    std::shared_ptr<const DailyMissionData> dailyMissionData;
    bool isAniming = false;
    float gaugeWidth = 0;
    Platform::Ref<UILobbyMission> page;

    void Awake() override;
    void Update() override;

    void SetItemData(int index_p, const P_Mission& mission);
    void UpdateData(const P_Mission& prev, const P_Mission& current);
    void SetGaugeValue(float value);
    void SetGreyGaugeValei(float value);
    void UpdateCheck(float progress, bool isEffect);
    void OnClickReward();
    void OnCompleteRequest();
    void UpdateRewardCheck(const P_Mission& mission);
    void Delete();

    // The snapshot under the mission id followed by the user id; none when empty or unreadable.
    static void SaveMissionData(const std::string& missionId, const P_Mission& mission);
    static std::optional<P_Mission> LoadPrevMissionData(const std::string& missionId);
    // The share of the bar for a value over ascending step goals, each step owning an equal part.
    static float GaugeFraction(float value, const std::array<int, 3>& goals);

    bool IsStreak() const;

private:
    int LastGoal() const;
    int Goal(std::int64_t step) const;
    const P_Mission* CurrentMission() const;
    Platform::Routine GaugeProcess(float from, float to);

    std::array<float, 3> effectEnds_{};
};

class UILobbyMission : public UILobbyBase {
public:
    enum class MissionType { DAILY = 0 };
    enum class MissionKind { WIN = 0, STREAK = 1, SCORE = 2 };
    static constexpr const char* DailyMissionTime = "DailyMissionTime";
    static constexpr const char* DailyMissionResetTime = "DailyMissionResetTime";
    static constexpr const char* MissionUserId = "MISSION_USER_ID";
    static constexpr const char* STREAK = "STREAK";

    Platform::Ref<Platform::Label> textTitle, textTime;
    Platform::Ref<UITimer> uiTimer;
    std::vector<Platform::Ref<UILobbyMissionItem>> lstItem;
    std::vector<std::string> lstSendGetReward;
    int bastWinningStreak = 0;
    Platform::RoutineHandle coUpdaeTime;
    bool isPageSelect = false;

    void Awake() override;
    void Start() override;
    void Hide() override;

    void RefreshData();
    void SelectPage() override;
    void HiddenPage() override;
    int GetBadgeCount() const;
    static bool IsNewMissionNextDay();
    static void SaveTime();
    void UpdateWebServerMission();
    void OnCompleteRefreshData();

    // The UTC time now in ticks, and a Unix time in milliseconds in ticks.
    static std::int64_t UtcTicksNow();
    static std::int64_t TicksOfUnixMillis(std::int64_t unixMillis);

    static UILobbyMission* Build(Platform::GameObject& page);

private:
    void StartCountdown();
};

}  // namespace Brindle
