/*
 * Draws the bonus roulette page and passes taps and frame time to flow, which holds the spin's
 * state. Awake wires flow's callbacks to the page, so it has to run before Open, which sets up one
 * mode's parts, slots and bars and starts the title animation. Taps go into flow; its callbacks
 * come back as new buttons, stage effects and, at the end, the reward popup, whose OK may open the
 * page again in super mode. isSpin and isReward in flow act as locks: a spin blocks the back
 * button, and open chance bars block a new spin.
 */
#include "lobby/UIBonus.h"

#include "data/AudioManager.h"
#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "data/UtilReward.h"
#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyPageLinks.h"
#include "lobby/UIBonusBulb.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyShop.h"
#include "match/MatchStartUp.h"
#include "net/web/WebCommandLinks.h"
#include "net/web/WebReplyPopups.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "ui/TweenScale.h"
#include "ui/UIRewardBooster.h"
#include "ui/UIRewardPopup.h"
#include "ui/UITimer.h"
#include "ui/UiLinks.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;
using LobbyLayout::SetShown;
using LobbyLayout::SetText;

UIBonus* UIBonus::instance = nullptr;

namespace {

std::string Text(const std::string& id) { return TextDataManager::GetText(id, true); }

// The parent of a button or label: what the offer shows and hides.
template <class T> void ShowParent(const Ref<T>& widget, bool shown) {
    if (T* w = widget.get())
        if (Transform* parent = w->transform().parent()) parent->gameObject().SetActive(shown);
}

AudioManager* Sounds() { return AudioManager::instance.get(); }

// Nothing is granted when no reward parses, or every countable one is worth 0 (skills and
// characters carry no amount).
bool GrantsNothing(const std::vector<RewardData>& rewards) {
    // An empty list falls through to true, which OnFinish relies on. A SKILL with amount 0 still
    // counts as a grant, while GOLD 0 with ENERGY 0 does not.
    for (const RewardData& r : rewards)
        if (r.amount > 0 || r.rewardType == "SKILL" || r.rewardType == "CHARACTER") return false;
    return true;
}

}  // namespace

// ---- slots and chance bars ----

void UIBonusReward::SetReward(const RewardData& reward) {
    if (Image* icon = imgReward.get()) {
        icon->sprite = reward.icon;
        icon->gameObject().SetActive(reward.icon != nullptr);  // no blank square for a kind without art
    }
    SetText(textAmount, "x" + std::to_string(reward.amount));
    struct Look {
        int background;
        const char *amountBack, *blur;
    };
    // The background index picks both the sprite and the tint, so the order here must match
    // spriteBackgrounds and backgroundColors; a kind other than GOLD and ENERGY takes 2.
    const Look look = reward.rewardType == "GOLD"     ? Look{0, "71241780", "feffa4CC"}
                      : reward.rewardType == "ENERGY" ? Look{1, "17547180", "b2faffCC"}
                                                      : Look{2, "5f240080", "feffa4CC"};
    if (Image* back = imgBackground.get()) {
        if (const auto& sprite = spriteBackgrounds[look.background]) back->sprite = sprite;
        back->color = backgroundColors[look.background];
    }
    if (Image* i = imgAmountBackground.get()) i->color = Util::HexToColor(look.amountBack).ToColor();
    if (Image* i = imgBlur.get()) i->color = Util::HexToColor(look.blur).ToColor();
}

void UIBonusRewardBar::SetReward(int percent) {
    // Switching the bar off and on again at the tween's start scale lets the ShowPerUI(true) that
    // follows grow it from there, even if it was still open.
    Hide();
    SetText(textPer, Util::FormatText("{0}%", {std::to_string(percent)}));
    if (GameObject* bar = objPer.get()) {
        if (TweenScale* tween = tweenScale.get()) bar->transform().SetLocalScale(tween->mStartScale);
        bar->SetActive(true);
    }
}

void UIBonusRewardBar::ShowPerUI(bool show) {
    TweenScale* tween = tweenScale.get();
    if (!tween) return;
    if (show) tween->Play();
    else tween->PlayReverse();
}

void UIBonusRewardBar::Hide() { SetShown(objPer, false); }

// ---- the page ----

UIBonus* UIBonus::Get() {
    // If the held page is gone, the reference gives null and the next call loads a new one. A
    // failed load is not stored either, so it is tried again.
    static Ref<UIBonus> held;
    if (UIBonus* page = held.get()) return page;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    GameObject* root = UiLinks::lobbyRoot();
    UIBonus* page = engine->Load<UIBonus>(RESOURCE_PATH, root ? &root->transform() : nullptr);
    if (!page) return nullptr;
    if (auto* rt = page->gameObject().GetComponent<RectTransform>()) {
        rt->SetStretch();
        rt->anchoredPosition = {0, 0};
    }
    page->transform().SetLocalPosition({0, 0, 0});
    page->transform().SetLocalScale({1, 1, 1});
    // Handed out hidden: Open is what shows the page, after it has put the lobby away.
    page->gameObject().SetActive(false);
    held = page;
    return page;
}

void UIBonus::Awake() {
    // The first page keeps the static pointer; OnDestroy clears it only for the page that owns it,
    // so a second page cannot wipe it.
    if (!instance) instance = this;
    auto bind = [this](const Ref<Button>& button, void (UIBonus::*handler)()) {
        if (Button* b = button.get()) b->onClick.AddListener(Bind([this, handler] { (this->*handler)(); }));
    };
    bind(btnBack, &UIBonus::OnClickBack);
    bind(btnSpin, &UIBonus::OnClickSpine);
    // Shares the spin button's handler, which is not told which button was tapped; whether a
    // ticket is spent or bought is left to flow.
    bind(btnPurchase, &UIBonus::OnClickSpine);
    bind(btnAD, &UIBonus::OnClickAD);
    bind(btnRewardInfo, &UIBonus::OnClickRewardInfo);
    bind(btnRewardClear, &UIBonus::OnClickRewardClear);
    bind(btnTestSpine, &UIBonus::OnClickTestSpine);
    SetShown(btnTestSpine, false);
    // The titles are the first of each mode's parts; their texts come with the loaded tables.
    auto title = [](const std::vector<Ref<GameObject>>& parts, const char* id) {
        if (GameObject* o = parts.empty() ? nullptr : parts.front().get())
            if (auto* label = o->GetComponent<Label>()) label->text = Text(id);
    };
    title(arrDailyBonus, "UI_SHOP_DAILY_BONUS_TITLE");
    title(arrSuperBonus, "UI_SHOP_SUPER_BONUS_TITLE");
    SetText(textSuperBonusInfos[0], Text("MSG_SUPER_BONUS_PURCHASE_INFO"));
    SetText(textSuperBonusInfos[1], Text("UI_SHOP_SUPERBONUS_NOTICE"));
    SetText(textReady, Text("UI_COMMON_BTN_FREE"));
    SetText(textAD, Text("UI_COMMON_BTN_FREE"));
    const bool korea = GameData::myCountryCode == "KR";
    SetShown(textSuperBonusInfos[1], korea);
    // Outside KR the scroll view is fixed once here. Open changes it only for KR, so this state
    // and size hold for the page's life.
    if (!korea) {
        if (ScrollRect* scroll = scrollView.get()) {
            scroll->SetEnabled(false);
            if (RectTransform* rt = scroll->transform().rectTransform()) rt->sizeDelta = {640, 1380};
        }
    }

    // The callbacks capture the bare page pointer. That holds because flow is a member of the page
    // and cannot outlive it.
    flow.onRefreshButtons = [this] { RefreshButtonData(); };
    flow.onUseComplete = [this] { OnUseComplete(); };
    flow.onFinish = [this] { OnFinish(); };
    flow.onStage = [this](BonusRouletteFlow::Stage stage) { OnStage(stage); };
}

void UIBonus::OnEnable() {
    // Registered only while the page is active; OnDisable removes it, so a hidden page does not
    // answer the back key.
    if (auto* keys = AndroidBackKey::instance) keys->AddEvent(&gameObject(), Bind([this] { OnClickBack(); }), "OnClickBack");
}

void UIBonus::OnDisable() {
    if (auto* keys = AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
    // A loop that a spin started never outlives the page.
    if (flow.isSpin)
        if (AudioManager* sounds = Sounds()) sounds->StopLoopSound();
}

void UIBonus::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIBonus::Update() {
    // flow advances first, so the wheel is drawn at this frame's angle and not the one before.
    flow.Step(clock().deltaTime());
    if (GameObject* wheel = objRoulette.get()) wheel->transform().SetLocalEulerAngles({0, 0, flow.angle});
}

void UIBonus::Open(BONUS_TYPE mode) {
    const bool super = mode == BONUS_TYPE::SUPER_BONUS;
    if (UILobby* lobby = UILobby::instance.get()) lobby->gameObject().SetActive(false);
    // The page must be active before flow.Open below: that leads to RefreshButtonData, which
    // starts the countdown only if the timer is active in the hierarchy.
    gameObject().SetActive(true);
    for (const auto* fx : {&fxDailyBonus, &fxSuperBonus}) SetShown(*fx, false);
    HideResultEffects();
    SetShown(dailyTitleBulb, false);
    for (const auto& part : arrDailyBonus) SetShown(part, !super);
    for (const auto& part : arrSuperBonus) SetShown(part, super);

    bonusDataList.clear();
    if (ResourceManager* resources = ResourceManager::instance)
        for (const auto& row : resources->GetDailyBonusDatas(static_cast<int>(mode))) bonusDataList.push_back(row);
    // Stops at the shorter of slots and rows: six rows fill slots 0 to 5 and leave 6 and 7
    // untouched. Only the first reward of a row is drawn, and a row that does not parse leaves its
    // slot as it was.
    for (int k = 0; k < kSlots && k < static_cast<int>(bonusDataList.size()); ++k) {
        const std::vector<RewardData> rewards = UtilReward::GetParser(bonusDataList[k]->reward);
        if (UIBonusReward* slot = uiBonusRewards[k].get(); slot && !rewards.empty()) slot->SetReward(rewards.front());
    }
    // Must come before flow.Open. Cleared after it, the flag that RefreshButtonData may just have
    // set would be lost and the server could be asked a second time.
    resetRefreshSent_ = false;
    flow.Open(mode);  // mode, rows, landing 0, the wobble; then RefreshButtonData

    SetShown(btnRewardClear, false);
    for (const auto& bar : arrRewardBar)
        if (UIBonusRewardBar* b = bar.get()) b->Hide();
    // The chances are put away with their bars: left set, it would ignore every spin with no bar to
    // tap away (the page left by the back key while they showed).
    flow.isReward = false;
    if (GameData::myCountryCode == "KR") {
        if (ScrollRect* scroll = scrollView.get()) {
            if (RectTransform* content = scroll->content) {
                content->anchoredPosition = {0, 0};
                content->sizeDelta = {0, 50};
            }
            // Only the super page scrolls, and only on a ratio below 2: 1.78 scrolls, exactly 2
            // does not.
            scroll->SetEnabled(super && MatchStartUp::ScreenAspectRatio() < 2);
        }
    }
    for (const auto& image : imgRouletteBakground) {
        if (Image* i = image.get()) {
            if (const auto& sprite = sprRouletteBakground[super ? 1 : 0]) i->sprite = sprite;
            i->color = rouletteBackgroundColors[super ? 1 : 0];
        }
    }
    if (Image* pattern = imgBgPattern.get())
        pattern->color = super ? Color{1, 1, 1, 10 / 255.0f} : Color{204 / 255.0f, 74 / 255.0f, 137 / 255.0f, 30 / 255.0f};
    LobbyLinks::PlaySound(super ? "out_super_bonus" : "out_daily_bonus");
    // Started after flow.Open because the routine takes its skin and ghost from flow.bonusType.
    StartRoutine("RouletteTopProcess", [this] { return RouletteTopProcess(); });
}

void UIBonus::RefreshButtonData() {
    SetShown(trmReady, false);
    // One snapshot serves both the offer and the deadline test below, so the two cannot disagree
    // about the present time.
    const BonusTicketState state = BonusTicketState::FromGameData();
    const BonusOffer offer = ChooseBonusOffer(flow.bonusType, state);
    ShowParent(btnSpin, offer.spin);
    ShowParent(btnAD, offer.advert);
    ShowParent(btnPurchase, offer.purchase);
    // countShown has three states: unset leaves the ticket count as it is, false hides it, true
    // shows it with new text.
    if (offer.countShown) {
        ShowParent(textMeshTicketCount, *offer.countShown);
        if (*offer.countShown) SetText(textMeshTicketCount, offer.countText);
    }
    if (offer.spin) SetText(textSpin, Text(offer.spinLabel));
    if (offer.restartPrice) {
        // A price routine may still be waiting for the payment service; stopping it keeps two of
        // them from writing the same labels.
        StopRoutine(coUpdatePaymentText);
        coUpdatePaymentText = StartRoutine(CoUpdatePaymentText());
    }
    if (offer.refreshFromServer) {
        // Asked once; a reply that still holds a past reset leaves the buttons hidden.
        if (!resetRefreshSent_) {
            // Set before the request, so a reply that redraws the buttons at once finds it set and
            // does not ask again.
            resetRefreshSent_ = true;
            flow.RefreshFromServer();
        }
    } else {
        // A state that needs no refresh re-arms the request, so the next reset that passes can be
        // asked for once more.
        resetRefreshSent_ = false;
    }
    // A countdown is armed only for a deadline still ahead, so its end never re-arms itself at once.
    const bool ahead = offer.countdown && offer.countdownTo > state.now;
    // With now at 1000, a deadline of 1000 arms nothing and one of 1060 does. When the timer ends
    // it calls RefreshButtonData, which chooses the offer anew.
    if (UITimer* timer = uiLeftTimer.get(); timer && ahead) {
        timer->Init(UITimer::TimerType::DIGITAL, GameData::ClampToInt(offer.countdownTo), "",
                    Bind([this] { RefreshButtonData(); }), nullptr);
        if (timer->gameObject().activeInHierarchy()) timer->StartUpdateTime();
    }
    SetShown(trmWaiting, ahead);
}

Routine UIBonus::CoUpdatePaymentText() {
    while (!LobbyPageLinks::PaymentReady()) co_await NextFrame();
    // Reached only once payment reports ready. With no localizedPrice hook set, an empty text goes
    // through the split.
    const std::string price =
        LobbyPageLinks::localizedPrice ? LobbyPageLinks::localizedPrice(BonusRouletteFlow::SuperProductId()) : std::string();
    const UILobbyShopProduct::SplitPrice split = UILobbyShopProduct::SplitPriceText(price);
    SetText(textCurrencySymbol, split.symbol);
    SetText(textPrice, split.amount);
    // Clears the handle as the last step, so a later RefreshButtonData does not hold on to a
    // routine that has finished.
    coUpdatePaymentText = {};
}

void UIBonus::ShowSpinEffect() {
    SetShown(flow.bonusType == BONUS_TYPE::SUPER_BONUS ? fxSuperBonus : fxDailyBonus, true);
}

void UIBonus::HideResultEffects() {
    for (const auto* fx : {&effOpenBlue, &effOpenOrange, &effOpenYellow}) SetShown(*fx, false);
}

void UIBonus::OnClickSpine() {
    LobbyLinks::PlaySound("Out_btn");
    // Tested before the effect is shown: a tap ignored during a spin or with the chances open
    // plays its click but lights nothing.
    if (flow.isSpin || flow.isReward) return;
    ShowSpinEffect();
    flow.OnClickSpine();
}

void UIBonus::OnClickAD() {
    LobbyLinks::PlaySound("Out_btn");
    flow.OnClickAD();
}

void UIBonus::OnClickTestSpine() {
    if (flow.isSpin || flow.isReward) return;
    ShowSpinEffect();
    flow.OnClickTestSpine(Random::Range(0, kSlots));
    BulbSpin();
}

void UIBonus::OnUseComplete() {
    BulbSpin();
    const BonusTicketState state = BonusTicketState::FromGameData();
    // Swaps the advert button for the ready sign only when all four conditions hold; one daily
    // ticket still held is enough to skip it. The next RefreshButtonData hides the sign again and
    // sets the buttons from the offer.
    if (flow.bonusType == BONUS_TYPE::DAILY_BONUS && !state.freeDailyTicketDue && state.dailyBonusTicket == 0 &&
        state.todayFreeDailyBonusTicketAd == 1) {
        ShowParent(btnAD, false);
        SetShown(trmReady, true);
    }
}

void UIBonus::RouletteRun(const std::string& rewardSpin, const std::vector<std::string>& addResult) {
    flow.RouletteRun(rewardSpin, addResult);
}

void UIBonus::OnStage(BonusRouletteFlow::Stage stage) {
    const bool super = flow.bonusType == BONUS_TYPE::SUPER_BONUS;
    Animator* pin = aniPin.get();
    switch (stage) {
        case BonusRouletteFlow::Stage::Accelerate:
            // OnFinish leaves the coloured result effect on, so the last spin's effect is cleared
            // here as the next one starts.
            HideResultEffects();
            if (pin) pin->SetTrigger("Start");
            // This loop is stopped at the Pause stage, or by OnDisable when the page is hidden in
            // the middle of a spin.
            if (AudioManager* sounds = Sounds()) sounds->PlayLoopSound(super ? "out_super_rolling1" : "out_daily_rolling1");
            return;
        case BonusRouletteFlow::Stage::Decelerate:
            if (pin) pin->SetTrigger("End");
            return;
        case BonusRouletteFlow::Stage::Pause:
            if (AudioManager* sounds = Sounds()) sounds->StopLoopSound();
            LobbyLinks::PlaySound(super ? "out_super_rolling2" : "out_daily_rolling2");
            // The colour follows the rewards in addResult, so RouletteRun must have delivered them
            // before the wheel comes to rest.
            switch (RouletteResultEffect(flow.addResult)) {
                case RouletteEffect::Orange: SetShown(effOpenOrange, true); break;
                case RouletteEffect::Yellow: SetShown(effOpenYellow, true); break;
                case RouletteEffect::Blue: SetShown(effOpenBlue, true); break;
            }
            return;
        default: return;
    }
}

void UIBonus::OnFinish() {
    BuilbReward();
    const std::vector<std::string>& rewards = flow.addResult;
    std::vector<RewardData> parsed;
    for (const std::string& reward : rewards) {
        auto list = UtilReward::GetParser(reward);
        parsed.insert(parsed.end(), list.begin(), list.end());
    }
    // Also catches an empty addResult: nothing is parsed, GrantsNothing returns true, and
    // rewards.front() below is never called on an empty list.
    if (GrantsNothing(parsed)) {
        Log::Info("UIBonus : the spin granted nothing; no reward popup");
    } else if (rewards.front().find("BOOSTER") != std::string::npos) {
        // Only the first reward string is searched, so a booster further down the list goes to the
        // general popup. This popup takes the parsed rewards; the general one takes the raw
        // strings and is the one given OnRewardOK.
        if (UIRewardBooster* popup = WebReplyPopups::RewardBooster())
            popup->Open(UIRewardBooster::REWARD_TYPE::BONUS, std::move(parsed), true, flow.dailyBonusADCount, std::string());
    } else if (UIRewardPopup* popup = WebReplyPopups::RewardPopup()) {
        popup->Open(rewards, Bind([this] { OnRewardOK(); }), 0);
    }
    // Runs after each branch, so the spin effect goes out even when no popup opens.
    for (const auto* fx : {&fxDailyBonus, &fxSuperBonus}) SetShown(*fx, false);
}

void UIBonus::OnRewardOK() {
    // The ticket state is read when OK is tapped, not when the wheel stopped, so changes made in
    // between count.
    if (RouletteSwitchesToSuper(flow.bonusType, flow.isSpin, flow.isTest, BonusTicketState::FromGameData()))
        Open(BONUS_TYPE::SUPER_BONUS);
}

void UIBonus::OnClickRewardInfo() {
    LobbyLinks::PlaySound("Out_btn");
    if (flow.isSpin || flow.isReward) return;
    std::vector<int> percents;
    for (const auto& row : bonusDataList) percents.push_back(row->percent);
    // Gathered in row order, then rearranged with the last landing: bar j shows entry j of the
    // result, which need not be row j.
    percents = RouletteBarPercents(std::move(percents), flow.rewardIndex);
    for (int j = 0; j < kSlots && j < static_cast<int>(percents.size()); ++j) {
        if (UIBonusRewardBar* bar = arrRewardBar[j].get()) {
            bar->SetReward(percents[j]);
            bar->ShowPerUI(true);
        }
    }
    SetShown(btnRewardClear, true);
    // Locks spinning and a second tap on the info button until OnClickRewardClear or the next Open
    // releases it.
    flow.isReward = true;
}

void UIBonus::OnClickRewardClear() {
    if (!flow.isReward) return;
    LobbyLinks::PlaySound("Out_btn");
    // The bars are played backwards rather than hidden, so they shrink away; Open is where they
    // are switched off outright.
    for (const auto& bar : arrRewardBar)
        if (UIBonusRewardBar* b = bar.get()) b->ShowPerUI(false);
    SetShown(btnRewardClear, false);
    flow.isReward = false;
}

void UIBonus::OnClickBack() {
    // Covers the back button and the back key alike, since both come through here: the page stays
    // until the spin is over.
    if (flow.isSpin) return;
    UILobby* lobby = UILobby::instance.get();
    if (lobby) {
        lobby->RefreshBadge();
        lobby->gameObject().SetActive(true);
        lobby->RefreshShopData();
    }
    gameObject().SetActive(false);
    LobbyLinks::PlaySound("Out_btn");
}

void UIBonus::BulbOpen() {
    // Open hid the title bulbs, so they are shown before OpenBulb starts their routines. The two
    // rings were not hidden and need no such step.
    SetShown(dailyTitleBulb, true);
    if (UIBonusTitleBulbs* b = dailyTitleBulb.get()) b->OpenBulb();
    for (const auto* ring : {&bulbBox, &bulbBigBox})
        if (UIBonusBulbBox* b = ring->get()) b->OpenBulb();
}

void UIBonus::BulbSpin() {
    if (UIBonusTitleBulbs* b = dailyTitleBulb.get()) b->SpinBulb();
    for (const auto* ring : {&bulbBox, &bulbBigBox})
        if (UIBonusBulbBox* b = ring->get()) b->SpinBulb();
}

void UIBonus::BuilbReward() {
    if (UIBonusTitleBulbs* b = dailyTitleBulb.get()) b->RewardBulb();
    for (const auto* ring : {&bulbBox, &bulbBigBox})
        if (UIBonusBulbBox* b = ring->get()) b->RewardBulb();
}

Routine UIBonus::RouletteTopProcess() {
    // Read once before the first wait, so the title skin and the ghost belong to the same mode
    // throughout.
    const bool super = flow.bonusType == BONUS_TYPE::SUPER_BONUS;
    SetShown(skelDailyGhost, false);
    SetShown(skelSuperGhost, false);
    if (SkeletonGraphic* top = skelRouletteTop.get()) {
        top->SetSkin(super ? "super" : "daily");
        top->state.ClearTracks();
        top->state.SetAnimation(0, "start", false);
        // Queued behind "start" on the same track, so the idle follows when the opening animation
        // ends.
        top->state.AddAnimation(0, "idle", false, 0);
    }
    co_await WaitForSeconds(0.81f);
    BulbOpen();
    const Ref<SkeletonGraphic>& ghost = super ? skelSuperGhost : skelDailyGhost;
    if (SkeletonGraphic* g = ghost.get()) {
        g->state.ClearTracks();
        g->state.SetAnimation(0, "idle", true);
        // The ghost is switched on at scale 0 and stays invisible for one frame; it gets its place
        // and real size only after NextFrame, so it is not seen before it is set up.
        g->transform().SetLocalScale({0, 0, 0});
        g->gameObject().SetActive(true);
    }
    co_await NextFrame();
    if (SkeletonGraphic* g = ghost.get()) {
        g->transform().SetLocalPosition({193.5f, 364, 0});
        g->transform().SetLocalScale({30.5f, 30.5f, 30.5f});
    }
}

void UIBonus::RegisterTemplate(Resources& resources) { resources.RegisterTemplate(RESOURCE_PATH, Build); }

}  // namespace Brindle
