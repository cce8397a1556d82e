/*
 * Copies the advert values held in GameData into the popup's widgets and hands its clicks to
 * FreeGoldFlows. RegisterTemplate has to run before the first Get, which loads the popup by the
 * same path; Awake then sets the fixed texts and Open the changing ones. The flows started here
 * all receive OnAdvertisementCount as their callback, so a completed flow redraws both this popup
 * and the lobby's badges.
 */
#include "lobby/UIFreeGold.h"

#include <string>

#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/TextDataManager.h"
#include "lobby/FreeGoldFlows.h"
#include "ui/LobbyLayout.h"
#include "lobby/UILobby.h"
#include "net/web/WebServer.h"
#include "ui/UITimer.h"

namespace Brindle {

using namespace Platform;
using namespace LobbyLayout;

namespace {
constexpr int kFreeGoldOrder = 70;
}

void UIFreeGold::Awake() {
    UIPopupBase::Awake();
    instance = this;
    SetText(txtTitle, TextDataManager::GetText("UI_MENU_FREE_GOLD", true));
    SetText(txtFreeGold, TextDataManager::GetText("UI_MENU_FREE_GOLD", true));
    SetText(txtDesc1, TextDataManager::GetText("UI_POPUP_FREE_GOLD_CONTENT_0", true));
    SetText(txtDailyAdMissionReward, TextDataManager::GetText("TEXT_REWARD_ITEM_GOLD", true));
    if (Button* b = btnFreeGold.get()) b->onClick.AddListener(Bind([this] { OnClickFreeGold(); }));
    if (Button* b = btnClose.get()) b->onClick.AddListener(Bind([this] { OnClickClose(); }));
    if (Button* b = btnDailyAdMission.get()) b->onClick.AddListener(Bind([this] { OnClickDailyAdMission(); }));
    // The language is read here once, like the fixed texts above, so a change of language while
    // the popup exists does not move the label.
    const int language = TextDataManager::GetNowLanguage();
    if (Label* l = txtFreeGold.get();
        l && (language == GameOptions::LANGUAGE_CHINESE_SIMPLIFIED || language == GameOptions::LANGUAGE_CHINESE_TRADITIONAL))
        l->transform().SetLocalPosition({-73, 2, 0});
}

// A newer popup may have taken over instance in its own Awake; the test keeps the older one from
// clearing it.
void UIFreeGold::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

void UIFreeGold::Open() {
    UIPopupBase::Open();
    RefreshData();
}

// Sends nothing itself: it redraws from what GameData holds now. Open, the timer's server request
// and the finished flows all lead here, so it must stay harmless to repeat.
void UIFreeGold::RefreshData() {
    // Below the target the box hides and its marks keep their state.
    const std::optional<bool> taken = FreeGoldFlows::MissionTaken();
    // Three states: no value hides the box, false shows objAble for a reward still to be claimed,
    // and true shows objClear.
    SetShown(objCheckBox, taken.has_value());
    if (taken) {
        SetShown(objClear, *taken);
        SetShown(objAble, !*taken);
    }
    SetText(txtFreeGoldValue, std::to_string(GameData::daily_ad_free_gold));
    SetText(txtDailyAdMissionValue, std::to_string(GameData::daily_ad_mission_value));
    SetText(txtDailyAdMissionRewardValue, "x" + std::to_string(GameData::daily_ad_mission_reward));
    SetText(txtDailyAdViewCount, std::to_string(GameData::dailyAdViewCount));
    // The callback given to the timer asks the server for fresh data and passes RefreshData on as
    // the next step, which sets the timer again from the new adFreeGoldLeftSec. ClampToInt bounds
    // the seconds to what an int can hold.
    if (UITimer* timer = uiTimerDailyAdMission.get()) {
        timer->InitRefreshing(UITimer::TimerType::DIGITAL, GameData::ClampToInt(GameData::adFreeGoldLeftSec), Bind([this] {
            if (WebServer* web = WebServer::instance) web->SendRefreshData(Bind([this] { RefreshData(); }));
        }));
    }
    if (Slider* slider = sliderDailyAdMission.get()) {
        // The range goes first so that the count is set against the current target: with a target
        // of 5 and a count of 3, the value 3 lands on a scale up to 5. The count is set without
        // notifying listeners, since no player moved the slider.
        slider->maxValue = static_cast<float>(GameData::daily_ad_mission_value);
        slider->SetValueWithoutNotify(static_cast<float>(GameData::dailyAdViewCount));
    }
}

void UIFreeGold::OnClickFreeGold() { FreeGoldFlows::FromPopup(Bind([this] { OnAdvertisementCount(); })); }

void UIFreeGold::OnClickDailyAdMission() { FreeGoldFlows::ClaimMission(Bind([this] { OnAdvertisementCount(); })); }

void UIFreeGold::OnCompleteMissionSuccess() { FreeGoldFlows::SendMissionClaim(Bind([this] { OnAdvertisementCount(); })); }

// The lobby is redrawn too because its badge depends on whether free gold is available; it may be
// absent, hence the test.
void UIFreeGold::OnAdvertisementCount() {
    // The flows show the reward once the screens are redrawn.
    RefreshData();
    if (UILobby* lobby = UILobby::instance.get()) lobby->RefreshBadge();
}

// The static reference outlives the call, so a later Get can return the popup loaded earlier.
UIFreeGold* UIFreeGold::Get() {
    static Ref<UIFreeGold> held;
    return LoadOnce(held, RESOURCE_PATH);
}

void UIFreeGold::RegisterTemplate(Resources& resources) {
    resources.RegisterTemplate(RESOURCE_PATH, [](GameObject& root) {
        auto* popup = root.AddComponent<UIFreeGold>();
        GameObject& card = PopupFrame(*popup, root, {600, 760}, kFreeGoldOrder);
        popup->txtTitle = Text(card, "txtTitle", {0, 330}, {480, 60}, 36, kAccent);
        CaptionedButton close = AddButton(card, "btnClose", {255, 330}, {60, 60}, kInset, 30);
        // A sign instead of a word, so the caption needs no translated text.
        close.caption->text = "\u2715";
        popup->btnClose = close.button;
        popup->txtDesc1 = Text(card, "txtDesc1", {0, 250}, {540, 80}, 24, kSoftText);

        // Free gold for one video, and the wait before the next.
        GameObject& gold = Panel(card, "objFreeGold", {0, 110}, {540, 160}, kInset, true)->gameObject();
        popup->txtFreeGold = Text(gold, "txtFreeGold", {-130, 35}, {260, 44}, 28);
        popup->txtFreeGoldValue = Text(gold, "txtFreeGoldValue", {-130, -25}, {260, 50}, 36, kAccent);
        CaptionedButton watch = AddButton(gold, "btnFreeGold", {150, 10}, {200, 90}, kGreen, 30);
        watch.caption->text = "\u25B6";
        popup->btnFreeGold = watch.button;
        popup->uiTimerDailyAdMission = Countdown(gold, "uiTimerDailyAdMission", {150, -60}, {200, 30}, 22, kSoftText);

        // The daily advert mission: today's count out of the target, and its reward.
        GameObject& mission = Panel(card, "objDailyAdMission", {0, -150}, {540, 300}, kInset, true)->gameObject();
        popup->txtDailyAdViewCount = Text(mission, "txtDailyAdViewCount", {-60, 100}, {100, 44}, 32);
        Text(mission, "txtSlash", {0, 100}, {30, 44}, 32)->text = "/";
        popup->txtDailyAdMissionValue = Text(mission, "txtDailyAdMissionValue", {60, 100}, {100, 44}, 32);
        GameObject* track = &Panel(mission, "sliderDailyAdMission", {0, 40}, {460, 24}, kBar, true)->gameObject();
        auto* slider = track->AddComponent<Slider>();
        // The slider only displays progress; the player cannot drag it.
        slider->interactable = false;
        Image* handle = Picture(*track, "Handle", {0, 0}, {28, 36}, kAccent);
        slider->handleRect = handle->transform().rectTransform();
        popup->sliderDailyAdMission = slider;
        popup->txtDailyAdMissionReward = Text(mission, "txtDailyAdMissionReward", {-110, -40}, {260, 40}, 26);
        popup->txtDailyAdMissionRewardValue = Text(mission, "txtDailyAdMissionRewardValue", {-110, -90}, {260, 44}, 32, kAccent);
        CaptionedButton claim = AddButton(mission, "btnDailyAdMission", {150, -65}, {200, 100}, kPlay, 28);
        popup->btnDailyAdMission = claim.button;
        // The box is a child of the claim button and so moves and hides with it. Both marks share
        // one place, as RefreshData shows one of them at a time, and the tick is drawn there for
        // either.
        GameObject* box = Object(claim.button->gameObject(), "objCheckBox", {0, 0}, {200, 100});
        popup->objCheckBox = box;
        popup->objAble = &Picture(*box, "objAble", {70, 30}, {36, 36}, kGreen)->gameObject();
        popup->objClear = &Picture(*box, "objClear", {70, 30}, {36, 36}, kDisabled)->gameObject();
        Text(*box, "txtCheck", {70, 30}, {36, 36}, 24)->text = "\u2713";
        // Hidden until a refresh finds that today's count has reached the target.
        box->SetActive(false);
    });
}

}  // namespace Brindle
