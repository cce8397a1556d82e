// The missions page's layout: the title and the reset countdown over four mission items, each with
// its gauge over three steps, check marks and step labels, and three reward cells.
#include "ui/LobbyLayout.h"
#include "lobby/UILobbyMission.h"
#include "ui/UITimer.h"

namespace Brindle {

using namespace Platform;
using namespace LobbyLayout;

namespace {

// Also the length of each item's arrTextMission, so a change here alters those vectors as well as
// the number of cards built.
constexpr int kItems = 4;
// The bar runs from x -310 to 50 inside a card 690 wide. That leaves room for the reward cells,
// the first of which begins at 128 - 40 = 88.
constexpr float kItemHeight = 195, kBarWidth = 360, kBarLeft = -310, kBarY = -10;

// Builds both faces of a cell, plain and booster, on the same spot and leaves the plain one
// showing. The cell's index and value stay 0 here; they belong to the mission data, not to the
// layout.
UILobbyMissionReward* RewardCell(GameObject& item, int k) {
    const std::string name = "arrReward" + std::to_string(k);
    // Centres fall at x 128, 214 and 300 for k 0, 1 and 2; the step of 86 leaves 6 between cells
    // 80 wide.
    Image* bg = Panel(item, name.c_str(), {128.0f + 86.0f * static_cast<float>(k), -10}, {80, 120}, kInset, true);
    auto* cell = bg->gameObject().AddComponent<UILobbyMissionReward>();
    cell->button = MakeButton(bg->gameObject());
    GameObject* normal = Object(bg->gameObject(), "normalGroup", {0, 0}, {78, 120});
    cell->normalGroup = normal;
    cell->imgNormalIcon = Picture(*normal, "imgNormalIcon", {0, 18}, {50, 50}, kAccent);
    cell->textNormalReward = Text(*normal, "textNormalReward", {0, -28}, {78, 24}, 13, kSoftText);
    cell->textNormalRewardAmount = Text(*normal, "textNormalRewardAmount", {0, -48}, {76, 24}, 18);
    GameObject* booster = Object(bg->gameObject(), "boosterGroup", {0, 0}, {78, 120});
    cell->boosterGroup = booster;
    cell->imgBoosterIconCard = Picture(*booster, "imgBoosterIconCard", {0, 18}, {56, 70}, kCard);
    cell->imgBoosterIcon = Picture(*booster, "imgBoosterIcon", {0, 18}, {40, 40}, kAccent);
    cell->textBoosterReward = Text(*booster, "textBoosterReward", {0, -28}, {78, 24}, 13, kSoftText);
    cell->textBoosterRewardAmount = Text(*booster, "textBoosterRewardAmount", {0, -48}, {76, 24}, 18);
    booster->SetActive(false);
    // Both marks cover the whole cell and start hidden, so a new cell looks neither claimable nor
    // claimed until mission data arrives.
    cell->imgAble = &Picture(bg->gameObject(), "imgAble", {0, 0}, {78, 120}, {1, 0.85f, 0.3f, 0.35f})->gameObject();
    cell->trmClear = &Picture(bg->gameObject(), "trmClear", {0, 0}, {78, 120}, {0, 0, 0, 0.55f})->gameObject();
    Text(*cell->trmClear, "txtClear", {0, 0}, {70, 50}, 40, kGreen)->text = "\u2714";
    cell->imgAble->SetActive(false);
    cell->trmClear->SetActive(false);
    return cell;
}

// The pivot moves to the middle of the left edge and the position is set after it, so kBarLeft is
// where the bar begins. A change of width then moves the right end only, which is what a filling
// gauge needs.
Image* Bar(GameObject& item, const char* name, Color color) {
    Image* bar = Picture(item, name, {kBarLeft, kBarY}, {kBarWidth, 22}, color, false);
    RectTransform* rect = bar->rectTransform();
    rect->pivot = {0, 0.5f};
    rect->anchoredPosition = {kBarLeft, kBarY};
    return bar;
}

UILobbyMissionItem* Item(GameObject& page, int i) {
    const std::string name = "UILobbyMissionItem" + std::to_string(i + 1);
    // Cards go downwards from y 300 in steps of 207, the height plus a gap of 12: 300, 93, -114
    // and -321.
    Image* card = Panel(page, name.c_str(), {0, 300 - (kItemHeight + 12) * static_cast<float>(i)}, {690, kItemHeight}, kCard, true);
    // The card itself takes no touches; within an item the reward cells carry the buttons.
    card->raycastTarget = false;
    GameObject& c = card->gameObject();
    auto* item = c.AddComponent<UILobbyMissionItem>();
    Label* number = Text(c, "txtMission", {-250, 70}, {160, 30}, 20, kAccent);
    number->alignment = Label::Alignment::MiddleLeft;
    // One slot per item of the page, but only the item's own slot is filled. The others stay null,
    // so code that walks this vector has to check each entry.
    item->arrTextMission.assign(static_cast<std::size_t>(kItems), Ref<Label>());
    item->arrTextMission[static_cast<std::size_t>(i)] = number;
    Label* title = Text(c, "txtTitle", {-100, 40}, {440, 40}, 24);
    title->alignment = Label::Alignment::MiddleLeft;
    item->arrTextTitle.emplace_back(title);
    Bar(c, "imgGaugeBack", kInset);
    item->imgGreyGauge = Bar(c, "imgGreyGauge", {0.6f, 0.6f, 0.7f, 0.6f});
    item->imgGauge = Bar(c, "imgGauge", kGreen);
    for (std::size_t k = 0; k < 3; ++k) {
        // The right end of step k: each of the three steps owns 120 of the bar, giving -190, -70
        // and 50. These equal parts match the shares GaugeFraction is declared to return, so marks
        // and gauge must change together.
        const float x = kBarLeft + kBarWidth * static_cast<float>(k + 1) / 3;
        const std::string n = std::to_string(k + 1);
        // The off mark stays active; the on mark and the effect share its centre and start hidden.
        item->imgCheckOff[k] = &Picture(c, ("imgCheckOff" + n).c_str(), {x - 12, kBarY}, {30, 30}, kDisabled)->gameObject();
        GameObject* on = &Picture(c, ("imgCheckOn" + n).c_str(), {x - 12, kBarY}, {30, 30}, kGreen)->gameObject();
        Text(*on, "txtMark", {0, 0}, {28, 28}, 20)->text = "\u2714";
        on->SetActive(false);
        item->imgCheckOn[k] = on;
        GameObject* fx = &Picture(c, ("arrFxCheckOn" + n).c_str(), {x - 12, kBarY}, {56, 56}, {1, 0.9f, 0.4f, 0.5f})->gameObject();
        fx->SetActive(false);
        item->arrFxCheckOn[k] = fx;
        item->arrTextCheck[k] = Text(c, ("arrTextCheck" + n).c_str(), {x - 12, kBarY - 36}, {60, 28}, 20, kSoftText);
    }
    GameObject* bubble = &Picture(c, "rectBubble", {kBarLeft - 10, kBarY + 38}, {56, 34}, kAccent)->gameObject();
    item->rectBubble = bubble;
    item->textBubble = Text(*bubble, "textBubble", {0, 0}, {54, 30}, 20, kBar);
    bubble->SetActive(false);
    for (int k = 0; k < 3; ++k) item->arrReward[static_cast<std::size_t>(k)] = RewardCell(c, k);
    return item;
}

}  // namespace

// The component is added before its parts exist, so nothing that runs inside AddComponent can
// count on the labels, the timer or the items.
UILobbyMission* UILobbyMission::Build(GameObject& page) {
    auto* missions = page.AddComponent<UILobbyMission>();
    missions->textTitle = Text(page, "textTitle", {0, 470}, {600, 56}, 38, kAccent);
    missions->textTime = Text(page, "textTime", {-120, 420}, {200, 36}, 22, kSoftText);
    missions->uiTimer = Countdown(page, "uiTimer", {60, 420}, {240, 36}, 24, kSoftText);
    // lstItem keeps the order from top to bottom, and each item's number label sits in the slot of
    // the same index.
    for (int i = 0; i < kItems; ++i) missions->lstItem.emplace_back(Item(page, i));
    return missions;
}

}  // namespace Brindle
