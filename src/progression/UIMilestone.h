#pragma once
// The milestone road: a full-screen view of the lobby with the steps of the milestone table as a
// vertical road and a trophy gauge climbing it. Each opening climbs from the count last shown (stored
// per user under "<userId>CROWN_COUNT", written after every segment, so a climb cut short resumes
// from its last finished segment) to the current count, claims every reached unrewarded step with
// ToS_REWARD_MILESTONE one at a time and shows its rewards (league-up first, then the random
// booster, then the list). Closing refreshes from the web server before the lobby shows again.
//
//   UIMilestone::instance->Open();
//   if (UIMilestone::CheckGradeUP()) { ...open the road after the match... }
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/web/records/WebRecords.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "progression/UIMilestoneWidgets.h"

namespace Brindle {

class UITimer;
class UITutorialFinger;

class UIMilestone : public Platform::Behaviour {
public:
    inline static Platform::Ref<UIMilestone> instance;

    int trophy = 0, preTropty = 0, bastTrophy = 0;
    int testTrophy = 0, testPreTrophy = 0, testBastTrophy = 0;
    float gaugeUpTimeMin = 0.5f;
    float gaugeUpTime = 0;
    bool init = false;
    bool sendWebServer = false;
    std::string openCharID;
    bool legendleagueUp = false;
    float screenHeight = 1280;

    Platform::Ref<UIMilestoneDrag> uiDrag;
    Platform::Ref<UIMilestoneGauge> uiGauge;
    Platform::Ref<Platform::GameObject> itemTemplate;
    Platform::Ref<Platform::Button> btnClose, btnTest;
    std::vector<Platform::Ref<Platform::Button>> btnInfos;
    Platform::Ref<Platform::Label> txtClose, txtLegendTitle, txtSeason, txtSeasonValue, txtRank, txtRankValue,
        txtLegendTrophy;
    Platform::Ref<Platform::GameObject> objOpen, objClose;
    Platform::Ref<UITimer> uiTimer;
    Platform::Ref<UITutorialFinger> finger;
    std::vector<Platform::Ref<UIMilestoneItem>> lstItem;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Open();
    static bool CheckGradeUP();
    void OnClickClose();
    void OnBack() { OnClickClose(); }
    void OnClickInfo();
    void OnClickTest() { OnCompleteRefreshData(); }
    void OnClickTestL();
    void RefreshTopMenu();
    void OnCompleteRefreshData();

    bool IsBusy() const;
    int LoadTroptyData() const;
    float ItemHeight() const;

    static UIMilestone* Create(Platform::GameObject& parent);

private:
    void InitMilstone();
    void SetItemData(UIMilestoneItem& row, int index, float y);
    void PlaySound(const char* name) const;
    bool InDeveloperScene() const;
    // An error reply of the claim: the climb ends at its last finished segment, the road open and idle.
    void OnErrorWebServerAuth(const std::optional<P_Popup>& popup);
    static bool ClaimQueued();
    void TakeCharacter(const MilestoneAssetData& step);
    Platform::Routine CoCreate();
    Platform::Routine CoCreateTrophyObj();
    Platform::Routine CoGaugeUp(int from, int to);
    Platform::Routine CoClaim(int k);
    Platform::Routine CoRewardPopup(std::string left, std::string right, std::vector<std::string> rewards);
    std::vector<std::string> claimRewards_;
    bool claimFailed_ = false;
    bool gaugeRunning_ = false;
};

}  // namespace Brindle
