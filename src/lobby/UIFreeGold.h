#pragma once
// The free-gold popup of the battle page's advert button: free gold for one rewarded video (the
// server decides whether its wait has passed), the countdown to the next, and the daily advert
// mission whose gold is claimed once today's watched videos reach the target.
//
//   if (UIFreeGold* popup = UIFreeGold::Get()) popup->Open();
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

class UITimer;

class UIFreeGold : public UIPopupBase {
public:
    static constexpr const char* RESOURCE_PATH = "UIPopup/UIFreeGold";
    inline static Platform::Ref<UIFreeGold> instance;

    Platform::Ref<Platform::Label> txtTitle, txtDesc1, txtFreeGold, txtFreeGoldValue;
    Platform::Ref<Platform::Button> btnFreeGold;
    Platform::Ref<Platform::Label> txtDailyAdMissionValue, txtDailyAdViewCount;
    Platform::Ref<Platform::Slider> sliderDailyAdMission;
    Platform::Ref<Platform::Label> txtDailyAdMissionReward, txtDailyAdMissionRewardValue;
    Platform::Ref<Platform::GameObject> objCheckBox, objAble, objClear;
    Platform::Ref<Platform::Button> btnDailyAdMission;
    Platform::Ref<UITimer> uiTimerDailyAdMission;
    Platform::Ref<Platform::Button> btnClose;

    void Awake() override;
    void OnDestroy() override;
    void Open() override;
    using UIPopupBase::OnClickClose;

    void RefreshData();
    void OnClickFreeGold();
    void OnClickDailyAdMission();
    // The mission claim without its tests.
    void OnCompleteMissionSuccess();

    static UIFreeGold* Get();
    static void RegisterTemplate(Platform::Resources& resources);

private:
    void OnAdvertisementCount();
};

}  // namespace Brindle
