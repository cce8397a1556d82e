#pragma once
// The legend-league popup: a rule tab with the five rule texts and a rank-reward tab listing the
// bands of the rank-reward table. It always opens on the rule tab; the rows are rebuilt at each
// opening and tab change. The milestone road's info buttons open it.
//
//   UILegendLeague::Get()->Open();
#include <memory>
#include <string>
#include <vector>

#include "data/RankRewardData.h"
#include "platform/ui/Widgets.h"
#include "ui/ScrollItem.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

class ScrollDrag;
class TweenScale;
class UIGradient;

class UILegendLeagueContent : public ScrollItem {
public:
    Platform::Ref<Platform::Image> imgTop3Deco;
    Platform::Ref<UIGradient> uiGradientBg;
    Platform::Ref<Platform::Label> txtRank;
    std::vector<Platform::Ref<Platform::Image>> imgRewardArr;
    std::vector<Platform::Ref<Platform::Label>> txtRewardNameArr, txtRewardValueArr;

    void RefreshData(int position, const RankRewardData& row);
};

class UILegendLeague : public UIPopupBase {
public:
    using UIPopupBase::OnClickClose;
    enum class TAP_TYPE { RULE = 0, REWARD = 1 };
    inline static Platform::Ref<UILegendLeague> instance;

    Platform::Ref<Platform::Label> txtTitle, txtRuleOn, txtRuleOff, txtRewardOn, txtRewardOff, txtRule;
    Platform::Ref<Platform::Button> btnRuleOn, btnRuleOff, btnRewardOn, btnRewardOff, btnClose;
    Platform::Ref<Platform::GameObject> objRule, objReward;
    Platform::Ref<ScrollDrag> scrollDrag;
    Platform::Ref<TweenScale> animRule, animReward;  // the selected tab pops
    TAP_TYPE tabType = TAP_TYPE::RULE;
    std::vector<std::shared_ptr<const RankRewardData>> rankRewardDataList;

    void Awake() override;
    void OnDestroy() override;
    void Open() override;
    void OnClickRule();
    void OnClickGuild();
    void RefreshAll();
    void RefreshTab();
    void RefreshContents();
    void OnUpdateItem(int index, ScrollItem* row);

    static UILegendLeague* Get() { return instance.get(); }
    static UILegendLeague* Create(Platform::GameObject& parent);
};

}  // namespace Brindle
