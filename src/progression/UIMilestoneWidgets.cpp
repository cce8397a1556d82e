/*
 * Draws the parts of a vertical reward road: reward icons, rows for single steps, a gauge with
 * marks, and a scrolling list that reuses a small set of rows. When the list moves, it takes a row
 * from one end, gives it the next index at the other end and then refreshes its received state. A
 * row turns its index into a step of the milestone table and hands the reward strings to its left
 * and right icons. Setting the content has to come before the received state, which works on what
 * the content call stored. The gauge stands apart from the rows: its segments must be built before
 * a trophy count can be turned into a bar height.
 */
#include "progression/UIMilestoneWidgets.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/UtilReward.h"
#include "match/UIGameLooks.h"
#include "ui/LobbyLayout.h"
#include "platform/engine/Engine.h"
#include "ui/TweenScale.h"

namespace Brindle {

using namespace Platform;
using LobbyLayout::SetShown;
using LobbyLayout::SetText;

namespace {

std::string Text(const std::string& id) { return TextDataManager::GetText(id, false); }

}  // namespace

// ---- icon ----

namespace {

// Gives the object directly above the picture, or null when the picture is missing or has no
// parent.
GameObject* GroupOf(const Ref<Image>& picture) {
    Image* image = picture.get();
    Transform* parent = image ? image->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

// Switches the parent together with the picture, so whatever else hangs under that parent appears
// and disappears with it.
void ShowGroup(const Ref<Image>& picture, bool shown) {
    if (GameObject* group = GroupOf(picture)) group->SetActive(shown);
    SetShown(picture, shown);
}

void PlaceX(Component* c, float x) {
    if (RectTransform* rect = c ? c->transform().rectTransform() : nullptr) rect->anchoredPosition = {x, rect->anchoredPosition.y};
}

}  // namespace

// Rows are reused, so an icon may still show another reward. Each kind below therefore has a
// branch that hides its parts as well as one that shows them. Picture colours are not reset here;
// a call to UpdateReceivedUI must follow to remove an old tint.
void UIMilestoneIcon::SetIcon(const std::string& reward) {
    // The old checks are hidden before the list is cleared, because afterwards nothing here would
    // still refer to them.
    for (const auto& check : lstCheckTween) SetShown(check, false);
    lstCheckTween.clear();
    lstRewardImage.clear();
    SetShown(imgCharNameLock, false);
    SetShown(imgCharNameUnlock, false);
    withLeagueIcon = false;
    kind = reward == "UNLOCK" ? "UNLOCK" : MilestoneRoad::RewardKind(reward);
    const std::string value = MilestoneRoad::RewardValue(reward);
    const ResourceManager* tables = ResourceManager::instance;
    // Registers the parts that UpdateReceivedUI and AnimGetReward act on. The LEAGUE and UNLOCK
    // kinds never call it, so they get neither a check nor a tint.
    const auto join = [this](const Ref<TweenScale>& check, std::initializer_list<Ref<Image>> pictures) {
        if (check) lstCheckTween.push_back(check);
        for (const auto& p : pictures)
            if (p) lstRewardImage.push_back(p);
    };

    SetShown(tmUnlock, reward == "UNLOCK");

    if (kind == "LEAGUE") {
        if (const auto league = tables ? tables->GetLeagueAssetData(std::string_view(value)) : nullptr) {
            if (Image* emblem = imgLeagle.get())
                emblem->sprite = UIGameLooks::OrPlaceholder(ResourceManager::GetLeagueImage(league->icon), "UIResources/UIEmblem/" + league->icon);
            SetText(textLeagle, Text(league->leagueName));
        }
        SetShown(imgLeagle, true);
        // Exactly one of the two effects is shown: "B2" and "S2" take the second, other values the
        // first.
        const bool second = value == "B2" || value == "S2";
        SetShown(effLeagle[0], !second);
        SetShown(effLeagle[1], second);
    } else {
        SetShown(imgLeagle, false);
    }

    if (kind == "SKILL") {
        ShowGroup(imgSkill, true);
        // The value picks a skill id that serves for both picture and text: "2" gives SK006 and
        // the text key SKILL_SK006_NAME.
        const char* skill = value == "1" ? "SK001" : value == "2" ? "SK006" : nullptr;
        if (skill) {
            if (Image* picture = imgSkill.get())
                picture->sprite = UIGameLooks::OrPlaceholder(ResourceManager::GetSkillImage(skill, false),
                                                             std::string("UIResources/UISkill/") + skill);
            SetText(textSkill, Text(std::string("SKILL_") + skill + "_NAME"));
        }
        join(tweenSkillCheck, {imgSkill});
    } else {
        ShowGroup(imgSkill, false);
    }

    if (kind == "CHARACTER") {
        if (Image* face = imgChar.get())
            face->sprite = UIGameLooks::OrPlaceholder(ResourceManager::GetFaceImage(value + "_C1"),
                                                      "UIFaceResources/UIFaceCharacter/Icon_" + value + "_C1");
        ShowGroup(imgChar, true);
        SetText(textChar, Text("UI_CHARACTER"));
        const auto character = tables ? tables->GetCharacterAssetData(value) : nullptr;
        SetText(textCharName, character ? Text(character->name) : std::string());
        join(tweenCharCheck, {imgChar});
        isCharType = true;
        // The lock marks stand left of the centred name, the name moves right by half a mark.
        const float nameWidth = textCharName ? PlatformBridge::PreferredWidth(*textCharName) : 0;
        // The width is measured from the name set above, so the text must come first. With a name
        // 80 wide and a mark 20 wide, both marks go to x -40 and the name to x 10.
        PlaceX(imgCharNameLock.get(), -nameWidth / 2);
        PlaceX(imgCharNameUnlock.get(), -nameWidth / 2);
        const RectTransform* mark = imgCharNameLock ? imgCharNameLock->rectTransform() : nullptr;
        PlaceX(textCharName.get(), mark ? mark->sizeDelta.x / 2 : 0);
    } else {
        ShowGroup(imgChar, false);
        isCharType = false;
    }

    if (kind == "BOOSTER") {
        const auto entries = UtilReward::GetParser(reward);
        if (!entries.empty()) {
            const RewardData& e = entries.front();
            const auto booster = tables ? tables->GetBoosterAssetData(e.rewardType) : nullptr;
            // A random grade ("N", "R", ...) names no booster: no card, the generic text, no kind label.
            if (Image* card = imgCardBooster.get()) {
                // A booster is only found when the tables exist, so tables needs no check of its
                // own in this arm.
                card->sprite = booster ? UIGameLooks::OrPlaceholder(tables->GetBoosterCardImage(booster->id, false),
                                                                   "BoosterCard/" + booster->id)
                                       : nullptr;
                card->SetEnabled(booster != nullptr);
            }
            SetText(textBooster, booster ? Text("UI_BOOSTER") : std::string());
            SetText(textBoosterName, (booster ? Text(booster->name) : Text("UI_BOOSTER")) + " x" + std::to_string(e.amount));
            if (Image* picture = imgBooster.get())
                picture->sprite = booster ? UIGameLooks::OrPlaceholder(e.icon, ResourceManager::BoosterImagePath(booster->id)) : e.icon;
        }
        SetShown(imgCardBooster, true);
        join(tweenBoosterCheck, {imgBooster, imgCardBooster});
    } else {
        SetShown(imgCardBooster, false);
    }

    // Runs for both kinds on every call, since the call that doesn't match is what hides a group
    // left from an earlier reward. A value of "50" is shown as "X50".
    const auto amount = [&](const char* k, const Ref<Image>& picture, const Ref<Label>& label, const Ref<TweenScale>& check) {
        const bool shown = kind == k;
        ShowGroup(picture, shown);
        if (!shown) return;
        SetText(label, "X" + value);
        join(check, {picture});
    };
    amount("GOLD", imgGold, textGold, tweenGoldCheck);
    amount("ENERGY", imgEnergy, textEnergy, tweenEnergyCheck);
}

// Darkens the pictures of a received reward, and also makes them partly transparent when the row's
// left icon is a league.
void UIMilestoneIcon::TintRewardImages() {
    const Color tint = withLeagueIcon ? Color{0.3f, 0.3f, 0.3f, 0.6f} : Color{0.3f, 0.3f, 0.3f, 1.0f};
    for (const auto& p : lstRewardImage)
        if (Image* image = p.get()) image->color = tint;
}

void UIMilestoneIcon::UpdateReceivedUI(bool received) {
    for (const auto& check : lstCheckTween) SetShown(check, received);
    SetShown(imgCharNameUnlock, isCharType && received);
    SetShown(imgCharNameLock, isCharType && !received);
    if (received) {
        TintRewardImages();
    } else {
        // White removes the tint that a reused icon may still carry from a received reward.
        for (const auto& p : lstRewardImage)
            if (Image* image = p.get()) image->color = Color::white();
    }
}

// Ends in the same look as UpdateReceivedUI(true), but plays the check tweens. Each check is
// activated first because it is hidden while the reward is unclaimed.
void UIMilestoneIcon::AnimGetReward() {
    for (const auto& check : lstCheckTween)
        if (TweenScale* tween = check.get()) {
            tween->gameObject().SetActive(true);
            tween->Play();
        }
    TintRewardImages();
    SetShown(imgCharNameUnlock, isCharType);
    SetShown(imgCharNameLock, false);
}

// ---- step row ----

float UIMilestoneItem::Height() const {
    // Height here means the row's position up the road, its anchored y, not its own size.
    const RectTransform* rect = transform().rectTransform();
    return rect ? rect->anchoredPosition.y : 0;
}

void UIMilestoneItem::SetHeight(float y) {
    if (RectTransform* rect = transform().rectTransform()) rect->anchoredPosition = {rect->anchoredPosition.x, y};
}

// Row 0 is the welcome row and has no step; row j shows step j - 1, so row 3 reads steps[2].
// Callers follow up with UpdateReceivedUI, which reads the step stored here.
void UIMilestoneItem::SetIndex(int j) {
    index = j;
    SetShown(welcome, j == 0);
    SetShown(textCrown, j != 0);
    if (j == 0) {
        SetShown(imgNotClear, false);
        milestoneAssetData = nullptr;
        SetText(textWelcome1, TextDataManager::GetText("UI_MILESTONE_WELCOME", true));
        SetText(textWelcome2, TextDataManager::GetText("UI_MILESTONE_ROOKIE_LEAGUE", true));
        SetShown(iconLeft, false);
        SetShown(iconRight, false);
        return;
    }
    const auto* tables = ResourceManager::instance;
    // One arm creates a new Steps, so the whole expression is a temporary; the const reference
    // keeps it alive until the method ends.
    const auto& steps = tables ? tables->GetMilestone() : MilestoneRoad::Steps{};
    milestoneAssetData = j - 1 < static_cast<int>(steps.size()) ? steps[static_cast<std::size_t>(j - 1)] : nullptr;
    if (!milestoneAssetData) return;
    SetText(textCrown, std::to_string(milestoneAssetData->rating));
    SetIcon(milestoneAssetData->left_icon, milestoneAssetData->right_icon);
}

// The left icon is set first because the right one asks whether it is a league. That answer is
// passed on after the right icon's own SetIcon, which resets the flag.
void UIMilestoneItem::SetIcon(const std::string& left, const std::string& right) {
    SetShown(iconLeft, !left.empty());
    if (!left.empty() && iconLeft) iconLeft->SetIcon(left);
    SetShown(iconRight, !right.empty());
    if (!right.empty() && iconRight) {
        iconRight->SetIcon(right);
        iconRight->SetWithLeagueIcon(!left.empty() && iconLeft && iconLeft->IsLeague());
    }
}

void UIMilestoneItem::UpdateReceivedUI(int r) {
    // -1 stands for the reward index already stored in milestoneRwdIdx.
    if (r == -1) r = milestoneRwdIdx;
    // Steps count as received up to and including id r: with r = 5, id 5 is received and id 6 is
    // not. A row without a step, such as the welcome row, counts as received.
    received_ = !milestoneAssetData || r >= milestoneAssetData->id;
    SetShown(gradientPanel, received_ || index == 0);
    SetShown(imgNotClear, !received_);
    for (const auto& icon : {iconLeft, iconRight})
        if (icon) icon->UpdateReceivedUI(received_);
    // The active check matters: an icon hidden for an empty reward keeps its earlier kind, so a
    // reused row could otherwise pass for a league row.
    const auto shownLeague = [](const Ref<UIMilestoneIcon>& icon) {
        return icon && icon->gameObject().activeSelf() && icon->IsLeague();
    };
    // League rows have their own background whether received or not, so this overrides the panels
    // set above and must come after them.
    if (index != 0 && (shownLeague(iconLeft) || shownLeague(iconRight)) && objLeagueBackground) {
        SetShown(objLeagueBackground, true);
        SetShown(gradientPanel, false);
        SetShown(imgNotClear, true);
    } else {
        SetShown(objLeagueBackground, false);
    }
}

void UIMilestoneItem::AnimGetReward() {
    for (const auto& icon : {iconLeft, iconRight})
        if (icon) icon->AnimGetReward();
}

// ---- gauge ----

void UIMilestoneGauge::CreateSlider(const MilestoneRoad::Steps& steps, float h, float top) {
    if (RectTransform* bg = rtBG.get()) bg->sizeDelta = {bg->sizeDelta.x, top};
    for (std::size_t k = 0; k < steps.size(); ++k) {
        // Marks from an earlier call are kept and only moved; a new one is created only where none
        // exists.
        if (k >= lstImgCheck.size() || !lstImgCheck[k]) {
            GameObject* parent = trmImgCheckRoot ? &trmImgCheckRoot->gameObject() : &gameObject();
            Image* mark = LobbyLayout::Picture(*parent, "check", {0, 0}, {36, 36}, sprOff);
            if (k >= lstImgCheck.size()) lstImgCheck.emplace_back(mark); else lstImgCheck[k] = mark;
        }
        if (RectTransform* rect = lstImgCheck[k]->rectTransform()) {
            // Anchored to the bottom centre, so mark heights count upwards from the foot of the
            // parent.
            rect->anchorMin = rect->anchorMax = {0.5f, 0};
            rect->anchoredPosition = {0, MilestoneRoad::MarkHeight(static_cast<int>(k), h)};
        }
    }
    lstTableData = steps;
    // The bar setters turn counts into heights through these segments, so this must be built
    // before they are called.
    lstGaugeData = MilestoneRoad::BuildGauge(steps, h);
}

// The count may be fractional, which lets the bar move smoothly, while the label drops the
// fraction: 41.7 reads 41.
void UIMilestoneGauge::SetCrownBar(float count) {
    const float y = MilestoneRoad::BarHeight(lstGaugeData, count);
    SetText(txtTrophy, std::to_string(static_cast<long long>(count)));
    if (Image* bar = imgGauge.get())
        if (RectTransform* rect = bar->rectTransform()) rect->sizeDelta = {rect->sizeDelta.x, y};
    trophyHeight = y;
    // The bubble never follows the bar below lineStart and sits 15 lower than the height used: 100
    // gives 85, and 15 or less gives 0. trophyHeight keeps the height without this limit.
    const float shown = std::max(y, lineStart);
    if (RectTransform* bubble = trmBubble.get()) bubble->anchoredPosition = {bubble->anchoredPosition.x, shown > 15 ? shown - 15 : 0};
}

// Uses the same scale as SetCrownBar for the second bar, but leaves the label, bubble and
// trophyHeight alone.
void UIMilestoneGauge::SetBastCrownBar(float count) {
    const float y = MilestoneRoad::BarHeight(lstGaugeData, count);
    if (Image* bar = imgGaugeGlay.get())
        if (RectTransform* rect = bar->rectTransform()) rect->sizeDelta = {rect->sizeDelta.x, y};
}

// Marks 0 to k are lit and the rest are dimmed, so k = -1 dims them all. sprOn and sprOff are
// colours, not sprites.
void UIMilestoneGauge::SetReceivedUI(int k) {
    for (std::size_t i = 0; i < lstImgCheck.size(); ++i)
        if (Image* mark = lstImgCheck[i].get()) mark->color = static_cast<int>(i) <= k ? sprOn : sprOff;
}

// Moves the bar and updates the marks up to the segment holding the count. With segments 0 to 100
// and 100 to 200, a count of 150 lights mark 0, dims mark 1 and stops; later marks keep their
// colour. At exactly 100, mark 0 is lit and mark 1 is left as it was.
void UIMilestoneGauge::SetCrownBarOff(float count) {
    SetCrownBar(count);
    for (std::size_t k = 0; k < lstGaugeData.size() && k < lstImgCheck.size(); ++k) {
        const MilestoneRoad::GaugeData& segment = lstGaugeData[k];
        Image* mark = lstImgCheck[k].get();
        if (!mark) continue;
        if (count >= segment.endTrophy) {
            mark->color = sprOn;
        } else {
            if (count > segment.startTrophy) mark->color = sprOff;
            break;
        }
    }
}

// The state of a mark lives only in its colour, compared without alpha. An index out of range or a
// missing mark reads as off.
bool UIMilestoneGauge::MarkOn(int k) const {
    if (k < 0 || k >= static_cast<int>(lstImgCheck.size()) || !lstImgCheck[static_cast<std::size_t>(k)]) return false;
    const Color c = lstImgCheck[static_cast<std::size_t>(k)]->color;
    return c.r == sprOn.r && c.g == sprOn.g && c.b == sprOn.b;
}

// ---- list ----

float UIMilestoneDrag::Position() const { return content ? content->anchoredPosition.y : 0; }

float UIMilestoneDrag::VisibleHeight() const { return rectTrm ? rectTrm->size().y : 0; }

void UIMilestoneDrag::OnDrag(PointerEventData& e) {
    if (!dragEnabled) return;
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const float scale = canvas && canvas->rootCanvas() ? canvas->rootCanvas()->ScaleFactor() : 1.0f;
    // Screen pixels are divided by the canvas scale to match content units: at scale 2, 300 pixels
    // are 150 units.
    const float y = e.position.y / (scale > 0 ? scale : 1.0f);
    // The first event of a drag only records where pointer and content start. The glide is stopped
    // before the position is read, so it can't move the content afterwards.
    if (!isDragLock) {
        startDragY_ = y;
        isDragLock = true;
        StopRoutine("Glide");
        startPanelY_ = Position();
        return;
    }
    lstSum.push_back(e.delta.y / (scale > 0 ? scale : 1.0f));
    // Only the last three movements are kept; their average becomes the speed of the glide after
    // release.
    if (lstSum.size() > 3) lstSum.erase(lstSum.begin());
    // The position is worked out from the start of the drag, not summed up per event, and limited
    // to -totalHeight at the top of the road and 0 at its foot. Starting at -200, a pointer moving
    // down from 150 to 100 gives -250, further up the road.
    const float next = std::max(-totalHeight, std::min(0.0f, startPanelY_ + y - startDragY_));
    SetPosition(next, e.delta.y);
}

void UIMilestoneDrag::OnEndDrag(PointerEventData&) {
    // A release always ends the drag, also one that dragging was switched off during.
    isDragLock = false;
    if (!dragEnabled) return;
    SnappingVertical(0);
}

// The argument is ignored; the speed is the average of the stored movements, so 6, 9 and 12 give 9
// units per frame.
void UIMilestoneDrag::SnappingVertical(float) {
    StopRoutine("Glide");
    if (lstSum.empty()) return;
    const float delta = std::accumulate(lstSum.begin(), lstSum.end(), 0.0f) / static_cast<float>(lstSum.size());
    StartRoutine("Glide", [this, delta] { return Glide(delta); });
}

Routine UIMilestoneDrag::Glide(float delta) {
    const bool up = delta > 0;
    float y = Position();
    while (true) {
        // Braking grows with speed but never drops below the rate for speed 1, so the glide
        // reaches zero instead of creeping on ever more slowly. With dragRes 5, speed 10 and a
        // frame of 0.02 s, the step is 1 and the content moves 9.
        const float step = dragRes * std::max(1.0f, std::fabs(delta)) * clock().smoothDeltaTime();
        if (up) {
            delta -= step;
            if (delta <= 0) co_return;
        } else {
            delta += step;
            if (delta >= 0) co_return;
        }
        y += delta;
        // At either end the position is pinned and the glide stops. The movement of 0 means no row
        // is swapped.
        if (y > 0) {
            SetPosition(0, 0);
            co_return;
        }
        if (y < -totalHeight) {
            SetPosition(-totalHeight, 0);
            co_return;
        }
        SetPosition(y, delta);
        co_await WaitForEndOfFrame();
    }
}

// Moves the content, then shifts at most one row from one end to the other. Only the sign of
// movement counts, as the direction. lstItem must stay ordered from lowest to highest index, since
// its front and back are taken as the bottom and top rows.
void UIMilestoneDrag::SetPosition(float position, float movement) {
    if (RectTransform* c = content.get()) c->anchoredPosition = {c->anchoredPosition.x, position};
    std::erase_if(lstItem, [](const Ref<UIMilestoneItem>& r) { return !r; });
    if (lstItem.empty() || movement == 0) return;
    const float h = itemHeight;
    if (movement < 0) {
        UIMilestoneItem* top = lstItem.back().get();
        // A new top row is needed once the top row's upper edge is below the view's. With a view
        // of 1000, rows of 200 and the top row at 900, position -100 gives exactly 1000 and
        // changes nothing; at -101 the lowest row moves to 1100. Indexes go up to and including
        // maxItemCount.
        if (VisibleHeight() > top->Height() + position + h && top->GetIndex() + 1 <= maxItemCount) {
            Ref<UIMilestoneItem> low = lstItem.front();
            lstItem.erase(lstItem.begin());
            low->SetIndex(top->GetIndex() + 1);
            low->UpdateReceivedUI(-1);
            low->SetHeight(top->Height() + h);
            lstItem.push_back(low);
        }
    } else {
        UIMilestoneItem* bottom = lstItem.front().get();
        // The mirror case: once the bottom row's lower edge rises above the foot of the view, the
        // top row is moved beneath it, but never to an index below 0.
        if (bottom->Height() + position > 0 && bottom->GetIndex() - 1 >= 0) {
            Ref<UIMilestoneItem> high = lstItem.back();
            lstItem.pop_back();
            high->SetIndex(bottom->GetIndex() - 1);
            high->UpdateReceivedUI(-1);
            high->SetHeight(bottom->Height() - h);
            lstItem.insert(lstItem.begin(), high);
        }
    }
}

}  // namespace Brindle
