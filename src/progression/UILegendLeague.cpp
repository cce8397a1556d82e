/*
 * Fills a popup with two tabs, one for the rules and one for the rank rewards. Open takes the
 * reward bands from ResourceManager and selects the rule tab; the tab buttons only change tabType.
 * Open and both buttons then go through RefreshAll, which first switches the tab's widgets and
 * then rebuilds the list, and the list calls back OnUpdateItem to fill a row from its band.
 */
#include "progression/UILegendLeague.h"

#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "data/UtilReward.h"
#include "ui/LobbyLayout.h"
#include "ui/ScrollDrag.h"
#include "ui/TweenScale.h"
#include "ui/UIEffect.h"

namespace Brindle {

using namespace Platform;
using LobbyLayout::SetShown;
using LobbyLayout::SetText;

namespace {

Color Hex(const char* hex) { return Util::HexToColor(hex).ToColor(); }

}  // namespace

void UILegendLeagueContent::RefreshData(int p, const RankRewardData& row) {
    struct Look { const char* first; const char* second; const char* deco; };
    static constexpr Look kLooks[] = {{"ffa126", "ffca13", "ff7200"}, {"89b3cd", "a8cadb", "6489a8"},
                                      {"e1752b", "e88f25", "c24012"}, {"ac5a33", "bc6c1e", nullptr}};
    // Positions 1 to 3 take their own colours and decoration; every other position takes entry 3,
    // which has no decoration. So p = 2 reads kLooks[1] and p = 7 reads kLooks[3].
    const Look& look = kLooks[p >= 1 && p <= 3 ? p - 1 : 3];
    UIGradient* gradient = uiGradientBg.get();
    // The gradient is off while its colours change and comes back on at the end, after the texts
    // and rewards are set.
    if (gradient) gradient->SetEnabled(false);
    SetShown(imgTop3Deco, look.deco != nullptr);
    if (look.deco)
        if (Image* deco = imgTop3Deco.get()) deco->color = Hex(look.deco);
    if (gradient) {
        gradient->m_color1 = Hex(look.first);
        gradient->m_color2 = Hex(look.second);
    }
    static constexpr const char* kPlaces[] = {"UI_LEGEND_LEAGUE_RANK_1st", "UI_LEGEND_LEAGUE_RANK_2nd", "UI_LEGEND_LEAGUE_RANK_3rd"};
    // A band covering several ranks shows its limits, such as 4 and 10. A band of one rank shows
    // the row's position p, not rankMin: a named place for 1 to 3, otherwise the number.
    if (row.rankMax - row.rankMin > 0) {
        const std::string args[] = {std::to_string(row.rankMin), std::to_string(row.rankMax)};
        SetText(txtRank, TextDataManager::GetText("UI_LEGEND_LEAGUE_RANK_B", true, args));
    } else if (p >= 1 && p <= 3) {
        SetText(txtRank, TextDataManager::GetText(kPlaces[p - 1], true));
    } else {
        const std::string args[] = {std::to_string(p)};
        SetText(txtRank, TextDataManager::GetText("UI_LEGEND_LEAGUE_RANK_A", true, args));
    }
    // Only the slots with an entry are filled; a band with more entries than slots shows the first ones.
    const auto entries = UtilReward::GetParser(row.reward);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i < imgRewardArr.size())
            if (Image* image = imgRewardArr[i].get()) image->sprite = entries[i].icon;
        if (i < txtRewardNameArr.size()) SetText(txtRewardNameArr[i], UtilReward::GetTypeName(entries[i].rewardType));
        if (i < txtRewardValueArr.size()) SetText(txtRewardValueArr[i], "x" + std::to_string(entries[i].amount));
    }
    if (gradient) gradient->SetEnabled(true);
}

void UILegendLeague::Awake() {
    UIPopupBase::Awake();
    instance = this;
    if (Button* b = btnClose.get()) b->onClick.AddListener([this] { OnClickClose(); });
    if (Button* b = btnRuleOff.get()) b->onClick.AddListener([this] { OnClickRule(); });
    if (Button* b = btnRewardOff.get()) b->onClick.AddListener([this] { OnClickGuild(); });
    SetText(txtTitle, TextDataManager::GetText("UI_LEGEND_LEAGUE_TITLE", true));
    for (const auto& l : {txtRuleOn, txtRuleOff}) SetText(l, TextDataManager::GetText("UI_LEGEND_LEAGUE_INFO_RULE", true));
    for (const auto& l : {txtRewardOn, txtRewardOff})
        SetText(l, TextDataManager::GetText("UI_LEGEND_LEAGUE_INFO_RANKREWARD", true));
    std::string rule;
    // Five texts, with key suffixes 0 to 4, are joined into one label, each followed by a blank
    // line.
    for (int i = 0; i < 5; ++i)
        rule += TextDataManager::GetText("UI_LEGEND_LEAGUE_INFO_RULE_CONTENT_" + std::to_string(i), false) + "\n\n";
    SetText(txtRule, Util::AddTagText(rule));
}

void UILegendLeague::OnDestroy() {
    // A popup that is not the current instance leaves the pointer alone.
    if (instance.get() == this) instance.Reset();
}

void UILegendLeague::Open() {
    UIPopupBase::Open();
    rankRewardDataList = ResourceManager::instance ? ResourceManager::instance->GetRankRewardDatas()
                                                   : std::vector<std::shared_ptr<const RankRewardData>>{};
    tabType = TAP_TYPE::RULE;
    RefreshAll();
}

void UILegendLeague::OnClickRule() {
    tabType = TAP_TYPE::RULE;
    RefreshAll();
}

void UILegendLeague::OnClickGuild() {
    tabType = TAP_TYPE::REWARD;
    RefreshAll();
}

void UILegendLeague::RefreshAll() {
    // The tab goes first: RefreshContents leaves a list alone that is not active in the hierarchy,
    // so the reward page must be shown before its rows are built.
    RefreshTab();
    RefreshContents();
}

void UILegendLeague::RefreshTab() {
    const bool rule = tabType == TAP_TYPE::RULE;
    SetShown(btnRuleOn, rule);
    SetShown(btnRewardOff, rule);
    SetShown(btnRewardOn, !rule);
    SetShown(btnRuleOff, !rule);
    if (TweenScale* tween = (rule ? animRule : animReward).get()) tween->Play();
    SetShown(objRule, rule);
    SetShown(objReward, !rule);
}

void UILegendLeague::RefreshContents() {
    ScrollDrag* list = scrollDrag.get();
    if (!list || !list->gameObject().activeInHierarchy()) return;
    list->RemoveAll();
    list->SetItems(static_cast<int>(rankRewardDataList.size()), [this](int index, ScrollItem* row) { OnUpdateItem(index, row); });
}

void UILegendLeague::OnUpdateItem(int index, ScrollItem* row) {
    // An index past the table leaves the row untouched. The row index counts from 0 and the
    // position from 1, so index 0 is filled as position 1.
    if (index < 0 || index >= static_cast<int>(rankRewardDataList.size())) return;
    row->SetmIndex(index);
    if (auto* band = dynamic_cast<UILegendLeagueContent*>(row))
        band->RefreshData(index + 1, *rankRewardDataList[static_cast<std::size_t>(index)]);
}

}  // namespace Brindle
