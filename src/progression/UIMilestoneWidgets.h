#pragma once
// The widgets of the milestone road: the dragged list with its glide and its small recycled set of
// step rows, the trophy gauge (a bar over one segment per step, a grey best-trophy bar, a bubble with
// the count and one mark per step), a step row and a reward icon. Row j sits at j x h in the list
// (row 0 welcomes, row k + 1 is step k); the list's position is 0 with the welcome row at the bottom
// and negative once moved down to show higher rows.
//
//   drag->SetItems(rows); drag->SetPosition(-600, -1);   // a downward move: the lowest row may go on top
//   gauge->CreateSlider(steps, 200, top); gauge->SetCrownBar(350);
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "progression/MilestoneRoad.h"

namespace Brindle {

class TweenScale;

// A reward icon: one element group per reward kind, of which SetIcon shows the one of its reward.
// The check marks and pictures of the kind shown are kept for the received look and the reveal.
class UIMilestoneIcon : public Platform::Behaviour {
public:
    // league
    Platform::Ref<Platform::Image> imgLeagle;
    Platform::Ref<Platform::Label> textLeagle;
    std::array<Platform::Ref<Platform::GameObject>, 2> effLeagle;
    // unlock
    Platform::Ref<Platform::GameObject> tmUnlock;
    // skill
    Platform::Ref<Platform::Image> imgSkill;
    Platform::Ref<Platform::Label> textSkill;
    Platform::Ref<TweenScale> tweenSkillCheck;
    // character
    Platform::Ref<Platform::Image> imgChar, imgCharNameLock, imgCharNameUnlock;
    Platform::Ref<Platform::Label> textChar, textCharName;
    Platform::Ref<TweenScale> tweenCharCheck;
    // booster: the card is the group
    Platform::Ref<Platform::Image> imgCardBooster, imgBooster;
    Platform::Ref<Platform::Label> textBooster, textBoosterName;
    Platform::Ref<TweenScale> tweenBoosterCheck;
    // gold and energy
    Platform::Ref<Platform::Image> imgGold, imgEnergy;
    Platform::Ref<Platform::Label> textGold, textEnergy;
    Platform::Ref<TweenScale> tweenGoldCheck, tweenEnergyCheck;

    bool isCharType = false;
    bool withLeagueIcon = false;
    std::vector<Platform::Ref<TweenScale>> lstCheckTween;
    std::vector<Platform::Ref<Platform::Image>> lstRewardImage;
    std::string kind;  // of the reward shown

    // Shows a reward string by its kind.
    void SetIcon(const std::string& reward);
    void UpdateReceivedUI(bool received);
    void AnimGetReward();
    void SetWithLeagueIcon(bool value) { withLeagueIcon = value; }
    bool IsLeague() const { return kind == "LEAGUE"; }

private:
    void TintRewardImages();
};

class UIMilestoneItem : public Platform::Behaviour {
public:
    Platform::Ref<Platform::GameObject> imgNotClear, gradientPanel, welcome, objLeagueBackground;
    Platform::Ref<Platform::Label> textCrown, textWelcome1, textWelcome2;
    Platform::Ref<UIMilestoneIcon> iconLeft, iconRight;
    int index = -1;
    int milestoneRwdIdx = -1;
    std::shared_ptr<const MilestoneAssetData> milestoneAssetData;

    void SetIndex(int j);
    int GetIndex() const { return index; }
    void SetMilestoneRwdIdx(int r) { milestoneRwdIdx = r; }
    // r = -1: the row's own rewarded index.
    void UpdateReceivedUI(int r);
    void SetIcon(const std::string& left, const std::string& right);
    void AnimGetReward();
    bool Received() const { return received_; }

    float Height() const;
    void SetHeight(float y);

private:
    bool received_ = false;
};

class UIMilestoneGauge : public Platform::Behaviour {
public:
    Platform::Color sprOn{1, 0.82f, 0.3f, 1}, sprOff{0.35f, 0.35f, 0.45f, 1};
    Platform::Ref<Platform::RectTransform> rtBG;
    Platform::Ref<Platform::Image> imgGauge, imgGaugeGlay;
    Platform::Ref<Platform::RectTransform> trmImgCheckRoot, trmBubble;
    Platform::Ref<Platform::Label> txtTrophy;
    float trophyHeight = 0;
    float lineStart = 0;  // the line shows from this height up (above the welcome row); the bubble stands no lower
    std::vector<Platform::Ref<Platform::Image>> lstImgCheck;
    MilestoneRoad::Steps lstTableData;
    std::vector<MilestoneRoad::GaugeData> lstGaugeData;

    void CreateSlider(const MilestoneRoad::Steps& steps, float h, float top);
    void SetCrownBar(float count);
    void SetBastCrownBar(float count);
    void SetReceivedUI(int k);
    // As SetCrownBar, with the marks of the segments passed on and the one partly filled off.
    void SetCrownBarOff(float count);
    void UpdateSlider() {}
    bool MarkOn(int k) const;
};

class UIMilestoneDrag : public Platform::Behaviour, public Platform::DragHandler, public Platform::EndDragHandler {
public:
    float dragRes = 10;
    float totalHeight = 0;
    float itemHeight = 200;
    bool isDragLock = false;
    int maxItemCount = 0;
    Platform::Ref<Platform::RectTransform> rectTrm;  // the visible area
    Platform::Ref<Platform::RectTransform> content;  // what moves
    std::vector<float> lstSum;
    std::vector<Platform::Ref<UIMilestoneItem>> lstItem;  // bottom to top
    bool dragEnabled = true;

    void OnDrag(Platform::PointerEventData& e) override;
    void OnEndDrag(Platform::PointerEventData& e) override;
    void SetPosition(float position, float movement);
    void SnappingVertical(float delta);
    void SetTotalHeight(float h) { totalHeight = h; }
    float GetTotalHeight() const { return totalHeight; }
    void SetItemHeight(float h) { itemHeight = h; }
    void SetItems(std::vector<Platform::Ref<UIMilestoneItem>> rows) { lstItem = std::move(rows); }
    float Position() const;
    float VisibleHeight() const;

private:
    Platform::Routine Glide(float delta);
    float startDragY_ = 0, startPanelY_ = 0;
};

}  // namespace Brindle
