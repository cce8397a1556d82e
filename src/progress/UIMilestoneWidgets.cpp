/*
 * Shows the milestone road as a small set of rows that are reused while the list scrolls, beside a
 * gauge with one mark per step. Row 0 is the welcome row and row j shows step j - 1, so indices
 * shift by one between rows and steps. A drag and the glide after it both go through SetPosition,
 * which moves the content and may carry one row from one end of lstItem to the other. That row
 * gets SetIndex first and UpdateReceivedUI second, because the received state is judged against
 * the step that SetIndex has just looked up.
 */
#include "progress/UIMilestoneWidgets.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/UtilReward.h"
#include "ui/LobbyLayout.h"
#include "platform/engine/Engine.h"

namespace Brindle {

using namespace Platform;
using LobbyLayout::SetShown;
using LobbyLayout::SetText;

namespace {

constexpr Color kReceivedTint{1, 1, 1, 1};

std::string Text(const std::string& id) { return TextDataManager::GetText(id, false); }

}  // namespace

// ---- icon ----

void UIMilestoneIcon::SetIcon(const std::string& reward) {
    SetShown(imgCheck, false);
    // Cleared with each new reward, so a row has to call SetWithLeagueIcon after SetIcon, not
    // before it.
    withLeagueIcon = false;
    // The text before the colon picks the case and the text after it fills the name: "GOLD:500"
    // gives the kind GOLD and the name "X500". A kind without a case below leaves both texts
    // empty.
    kind = reward == "UNLOCK" ? "UNLOCK" : MilestoneRoad::RewardKind(reward);
    const std::string value = MilestoneRoad::RewardValue(reward);
    std::string kindText, name;
    if (kind == "LEAGUE") {
        if (auto* tables = ResourceManager::instance)
            if (auto league = tables->GetLeagueAssetData(std::string_view(value))) name = Text(league->leagueName);
    } else if (kind == "SKILL") {
        if (value == "1") name = Text("SKILL_SK001_NAME");
        if (value == "2") name = Text("SKILL_SK006_NAME");
    } else if (kind == "CHARACTER") {
        kindText = Text("UI_CHARACTER");
        if (auto* tables = ResourceManager::instance)
            if (auto character = tables->GetCharacterAssetData(value)) name = Text(character->name);
    } else if (kind == "BOOSTER") {
        const auto entries = UtilReward::GetParser(reward);
        if (!entries.empty()) {
            const RewardData& e = entries.front();
            const auto* tables = ResourceManager::instance;
            const auto booster = tables ? tables->GetBoosterAssetData(e.rewardType) : nullptr;
            // A random grade ("N", "R", ...) names no booster: the generic booster text, no kind label.
            kindText = booster ? Text("UI_BOOSTER") : "";
            name = (booster ? Text(booster->name) : Text("UI_BOOSTER")) + " x" + std::to_string(e.amount);
        }
    } else if (kind == "GOLD" || kind == "ENERGY") {
        name = "X" + value;
    }
    SetText(textKind, kindText);
    SetText(textName, name);
}

void UIMilestoneIcon::UpdateReceivedUI(bool received) {
    SetShown(imgCheck, received);
    // A received icon darkens to 0.3 grey, and one beside a league icon also drops to 0.6 alpha.
    // The other branch restores the full tint, since a reused row may still be dark from its
    // previous step.
    if (Image* icon = imgIcon.get())
        icon->color = received ? (withLeagueIcon ? Color{0.3f, 0.3f, 0.3f, 0.6f} : Color{0.3f, 0.3f, 0.3f, 1.0f})
                               : kReceivedTint;
}

void UIMilestoneIcon::AnimGetReward() { UpdateReceivedUI(true); }

// ---- step row ----

float UIMilestoneItem::Height() const {
    // The row's y inside the content; its place in the viewport is this plus the list's
    // Position().
    const RectTransform* rect = transform().rectTransform();
    return rect ? rect->anchoredPosition.y : 0;
}

void UIMilestoneItem::SetHeight(float y) {
    if (RectTransform* rect = transform().rectTransform()) rect->anchoredPosition = {rect->anchoredPosition.x, y};
}

// Turns a row into row j, whatever it showed before. The received tints and the league background
// are left to UpdateReceivedUI, which has to follow.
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
    const auto& steps = tables ? tables->GetMilestone() : MilestoneRoad::Steps{};
    // Row 1 shows steps[0]. Past the last step the pointer becomes null, and UpdateReceivedUI then
    // counts the row as received.
    milestoneAssetData = j - 1 < static_cast<int>(steps.size()) ? steps[static_cast<std::size_t>(j - 1)] : nullptr;
    if (!milestoneAssetData) return;
    SetText(textCrown, std::to_string(milestoneAssetData->rating));
    SetIcon(milestoneAssetData->left_icon, milestoneAssetData->right_icon);
}

void UIMilestoneItem::SetIcon(const std::string& left, const std::string& right) {
    SetShown(iconLeft, !left.empty());
    if (!left.empty() && iconLeft) iconLeft->SetIcon(left);
    SetShown(iconRight, !right.empty());
    if (!right.empty() && iconRight) {
        iconRight->SetIcon(right);
        // Asks the left icon for its new kind, so the left side is set first.
        iconRight->SetWithLeagueIcon(!left.empty() && iconLeft && iconLeft->IsLeague());
    }
}

void UIMilestoneItem::UpdateReceivedUI(int r) {
    // -1 stands for the current milestoneRwdIdx. With r = 4, steps with an id of 4 or less are
    // received.
    if (r == -1) r = milestoneRwdIdx;
    received_ = !milestoneAssetData || r >= milestoneAssetData->id;
    SetShown(gradientPanel, received_ || index == 0);
    SetShown(imgNotClear, !received_);
    for (const auto& icon : {iconLeft, iconRight})
        if (icon) icon->UpdateReceivedUI(received_);
    const auto shownLeague = [](const Ref<UIMilestoneIcon>& icon) {
        // An icon hidden for an empty side is not given a new reward and keeps its earlier one, so
        // it counts only while its object is active.
        return icon && icon->gameObject().activeSelf() && icon->IsLeague();
    };
    // A league row swaps the gradient for its own background and shows imgNotClear even when
    // received, so this has to run after the plain states above.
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
        // Marks from an earlier call are reused and only the absent ones are made.
        if (k >= lstImgCheck.size() || !lstImgCheck[k]) {
            GameObject* parent = trmImgCheckRoot ? &trmImgCheckRoot->gameObject() : &gameObject();
            Image* mark = LobbyLayout::Picture(*parent, "check", {0, 0}, {36, 36}, sprOff);
            if (k >= lstImgCheck.size()) lstImgCheck.emplace_back(mark); else lstImgCheck[k] = mark;
        }
        if (RectTransform* rect = lstImgCheck[k]->rectTransform()) {
            // Anchored to the bottom centre of the parent, so y counts up from its lower edge.
            // With h = 100 the marks stand at 150, 250, 350.
            rect->anchorMin = rect->anchorMax = {0.5f, 0};
            rect->anchoredPosition = {0, MilestoneRoad::MarkHeight(static_cast<int>(k), h)};
        }
    }
    // Both bar setters read these segments, so CreateSlider has to run before them; without
    // segments every count gives a height of 0.
    lstGaugeData = MilestoneRoad::BuildGauge(steps, h);
}

void UIMilestoneGauge::SetCrownBar(float count) {
    const float y = MilestoneRoad::BarHeight(lstGaugeData, count);
    // The cast drops the fraction: 149.9 reads as 149 while the bar uses the full value.
    SetText(txtTrophy, std::to_string(static_cast<long long>(count)));
    if (Image* bar = imgGauge.get())
        if (RectTransform* rect = bar->rectTransform()) rect->sizeDelta = {rect->sizeDelta.x, y};
    trophyHeight = y;
    // The bubble hangs 15 units below the bar's end and stops at 0: a bar of 150 puts it at 135,
    // one of 10 at 0.
    if (RectTransform* bubble = trmBubble.get()) bubble->anchoredPosition = {bubble->anchoredPosition.x, y > 15 ? y - 15 : 0};
}

// Sizes a second bar by the same segments and leaves the text, the bubble and trophyHeight alone.
void UIMilestoneGauge::SetBastCrownBar(float count) {
    const float y = MilestoneRoad::BarHeight(lstGaugeData, count);
    if (Image* bar = imgGaugeGlay.get())
        if (RectTransform* rect = bar->rectTransform()) rect->sizeDelta = {rect->sizeDelta.x, y};
}

void UIMilestoneGauge::SetReceivedUI(int k) {
    // Marks up to and including k take the on colour; a k of -1 turns all of them off.
    for (std::size_t i = 0; i < lstImgCheck.size(); ++i)
        if (Image* mark = lstImgCheck[i].get()) mark->color = static_cast<int>(i) <= k ? sprOn : sprOff;
}

bool UIMilestoneGauge::MarkOn(int k) const {
    if (k < 0 || k >= static_cast<int>(lstImgCheck.size()) || !lstImgCheck[static_cast<std::size_t>(k)]) return false;
    const Color c = lstImgCheck[static_cast<std::size_t>(k)]->color;
    // The state is read back from the colour. Exact comparison works because SetReceivedUI copies
    // sprOn unchanged.
    return c.r == sprOn.r && c.g == sprOn.g && c.b == sprOn.b;
}

// ---- list ----

float UIMilestoneDrag::Position() const { return content ? content->anchoredPosition.y : 0; }

float UIMilestoneDrag::VisibleHeight() const { return rectTrm ? rectTrm->size().y : 0; }

// The first event of a drag only records where the pointer and the content are and stops a running
// glide. Later events place the content relative to that start: with the content at -200 and the
// pointer moved from 500 to 450, it goes to -250.
void UIMilestoneDrag::OnDrag(PointerEventData& e) {
    if (!dragEnabled) return;
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const float scale = canvas && canvas->rootCanvas() ? canvas->rootCanvas()->ScaleFactor() : 1.0f;
    // The pointer is in screen pixels but the content moves in canvas units, hence the division by
    // the root canvas's scale.
    const float y = e.position.y / (scale > 0 ? scale : 1.0f);
    if (!isDragLock) {
        startDragY_ = y;
        isDragLock = true;
        StopRoutine("Glide");
        startPanelY_ = Position();
        return;
    }
    lstSum.push_back(e.delta.y / (scale > 0 ? scale : 1.0f));
    // Only the last three movements count towards the glide's starting speed.
    if (lstSum.size() > 3) lstSum.erase(lstSum.begin());
    const float next = std::max(-totalHeight, std::min(0.0f, startPanelY_ + y - startDragY_));
    // SetPosition uses the movement only for its sign, so the pixel delta can go in unscaled.
    SetPosition(next, e.delta.y);
}

void UIMilestoneDrag::OnEndDrag(PointerEventData&) {
    if (!dragEnabled) return;
    isDragLock = false;
    SnappingVertical(0);
}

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
        // The slowdown grows with the speed but keeps a floor below a speed of 1; a purely
        // proportional one would approach zero without reaching it. With dragRes 2, a frame of
        // 0.02 s and a delta of 10, the step is 0.4 and the content moves 9.6.
        const float step = dragRes * std::max(1.0f, std::fabs(delta)) * clock().smoothDeltaTime();
        if (up) {
            delta -= step;
            if (delta <= 0) co_return;
        } else {
            delta += step;
            if (delta >= 0) co_return;
        }
        y += delta;
        if (y > 0) {
            // A movement of 0 places the content at the edge without reusing a row.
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

// lstItem runs from the lowest row to the highest, and at most one row changes ends per call.
// Emptied references are dropped first, because the code below uses both ends unchecked.
void UIMilestoneDrag::SetPosition(float position, float movement) {
    if (RectTransform* c = content.get()) c->anchoredPosition = {c->anchoredPosition.x, position};
    std::erase_if(lstItem, [](const Ref<UIMilestoneItem>& r) { return !r; });
    if (lstItem.empty() || movement == 0) return;
    const float h = itemHeight;
    if (movement < 0) {
        UIMilestoneItem* top = lstItem.back().get();
        // Moving down uncovers higher steps. With 1000 visible, rows of 200, the content at -500
        // and the top row at 1200, that row ends at 900, so the lowest row moves up to 1400.
        // maxItemCount is itself a permitted index.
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
        // The mirrored case: once the bottom row starts above the viewport's lower edge, the
        // highest row moves below it, down to the welcome row at index 0.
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
