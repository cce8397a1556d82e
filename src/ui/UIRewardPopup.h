#pragma once
// Shows what the player has just received, as cards: one centred line of up to four, or rows of
// three. Closes itself after closeTime unless it offers the roulette's retry by video; the lobby's
// top layer is on while it is open. The follow-up action runs once per opening, at the first close
// request.
//
//   UIRewardPopup::instance->Open("GOLD:100,BOOSTER:SR*1", [this] { Refresh(); });
#include <functional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

// One reward card.
class UIRewardItem : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Image> imgCard;  // booster card frame
    Platform::Ref<Platform::Image> imgIcon;
    Platform::Ref<Platform::Label> textName, textDesc, textAmount;

    void SetData(const RewardData& reward);
    static void Build(Platform::GameObject& root);
};

class UIRewardPopup : public UIPopupBase {
public:
    using Action = std::function<void()>;
    using UIPopupBase::OnClickClose;
    using UIPopupBase::Open;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UIRewardPopup";
    static constexpr float CARD_WIDTH = 100;
    static constexpr float ROW_HEIGHT = 155;

    static UIRewardPopup* instance;

    Platform::Ref<UIRewardItem> uiItem;  // card template
    Platform::Ref<Platform::RectTransform> panel;
    Platform::Ref<Platform::GameObject> content;
    Platform::Ref<Platform::GameObject> fxTitle2;
    Platform::Ref<Platform::Label> textTitle;
    Platform::Ref<Platform::Button> btnAD, btnOK;
    Platform::Ref<Platform::Label> textbtnAD, textbtnOK, texADCount;
    float intv = 20;
    float panelHeight = 327;
    float closeTime = 4;
    Action onFuncOK;
    std::vector<UIRewardItem*> lstRewardItem;  // cards under content, grown on demand

    void Awake() override;  // creation hook
    void OnDestroy() override;

    // adCount > 0 shows the retry and OK buttons with that count and keeps the popup open.
    void Open(const std::vector<std::string>& lstReward, Action onFuncOK, int adCount);
    void Open(const std::string& reward, Action onFuncOK);
    void OpenPurchased(const std::string& reward, Action onFuncOK);
    void SetData(const std::vector<RewardData>& rewards);

    void OnClickClose() override;
    void OnClickDailyBonusOK() { OnClickClose(); }
    void OnClickDailyBonusAD();
    void OnCompleteADSuccess();

    // Developer openings with 1 to 7 or 12 rewards "GOLD:1"; no player screen reaches them.
    void OpenRewardTest(int count);
    void OpenRewardTest1() { OpenRewardTest(1); }
    void OpenRewardTest2() { OpenRewardTest(2); }
    void OpenRewardTest3() { OpenRewardTest(3); }
    void OpenRewardTest4() { OpenRewardTest(4); }
    void OpenRewardTest5() { OpenRewardTest(5); }
    void OpenRewardTest6() { OpenRewardTest(6); }
    void OpenRewardTest7() { OpenRewardTest(7); }
    void OpenRewardTest12() { OpenRewardTest(12); }

    static void Build(Platform::GameObject& root);
    // Registers Build under RESOURCE_PATH, so that the screen loads on first use.
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());

private:
    void OpenOne(const std::string& reward, Action onFuncOK, const char* titleId);
    void StartClose();
    Platform::Routine CloseProcess();
    UIRewardItem* CardAt(std::size_t i);
    bool funcOKRan_ = false;
};

}  // namespace Brindle
