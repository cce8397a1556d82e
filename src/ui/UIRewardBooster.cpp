/*
 * Shows won boosters in a popup, either at once or as cards that are dealt and turned over. Open
 * drops rewards without a booster, then takes the plain path, which shows the first booster and
 * closes after a delay, or starts OpeningProcess. That routine opens the cards, triggers their
 * animators and ends in RefreshADButton, which offers the buttons or starts the delayed close. A
 * card's animator state starts KeyframeProcess, which times the slide, the reveal and the amount.
 * Long steps run as named routines, and StopRoutine finds them by that name.
 */
#include "ui/UIRewardBooster.h"

#include <algorithm>

#include "data/AudioManager.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Timer.h"
#include "data/Util.h"
#include "data/UtilReward.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderData.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;

UIRewardBooster* UIRewardBooster::instance = nullptr;

namespace {

// The booster a reward names: by its icon's name, or (where the icon has no art) by its own type.
std::shared_ptr<const BoosterAssetData> BoosterOf(const RewardData& reward) {
    // Null means that no booster was found, and both Open methods rely on that: the popup skips
    // such a reward and a card hides itself.
    auto* resources = ResourceManager::instance;
    if (!resources) return nullptr;
    if (reward.icon)
        if (auto booster = resources->GetBoosterAssetData(reward.icon->name)) return booster;
    return resources->GetBoosterAssetData(reward.rewardType);
}

void PlaySound(const char* name) {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySound(name);
}

void SetShown(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

bool IsChineseText() {
    const int language = TextDataManager::GetNowLanguage();
    return language == GameOptions::LANGUAGE_CHINESE_TRADITIONAL || language == GameOptions::LANGUAGE_CHINESE_SIMPLIFIED;
}

// State and trigger names are shared by contract with CardTimeline::Of, the card's Awake and the
// popup's openAniType, so a rename has to reach them all. Idle is left on a trigger; the opening
// states pass to Opened by themselves when their length is over.
constexpr const char* kCardController = R"({
  "default": "Idle",
  "states": [{"name": "Idle", "length": 1, "loop": true},
             {"name": "Open1", "length": 1.0}, {"name": "Open2", "length": 1.2}, {"name": "Open3", "length": 1.2},
             {"name": "Opened", "length": 1, "loop": true}],
  "transitions": [{"from": "Idle", "to": "Open1", "trigger": "Open1"},
                  {"from": "Idle", "to": "Open2", "trigger": "Open2"},
                  {"from": "Idle", "to": "Open3", "trigger": "Open3"},
                  {"from": "Open1", "to": "Opened", "exitTime": true},
                  {"from": "Open2", "to": "Opened", "exitTime": true},
                  {"from": "Open3", "to": "Opened", "exitTime": true}]
})";

}  // namespace

// ---- card ----

CardTimeline CardTimeline::Of(const std::string& trigger) {
    // A single card flips where it lies; dealt cards first slide to their place (0.25 s wait, then
    // 0.25 s of travel) and flip once there.
    if (trigger == "Open2" || trigger == "Open3") return {0, 0.7f, 1.0f, 1.2f};
    // The negative first value means no slide. Any trigger other than Open2 and Open3 ends up
    // here. The last value equals the length of the animator state: 1.0 here, 1.2 above.
    return {-1, 0.5f, 0.8f, 1.0f};
}

std::shared_ptr<const AnimatorController> UIRewardBoosterContent::CardController() {
    // Parsed on the first call and then shared by all cards.
    static const auto controller = AnimatorController::Parse(kCardController);
    return controller;
}

void UIRewardBoosterContent::Awake() {
    if (auto* anim = animator.get())
        for (const char* state : {"Open1", "Open2", "Open3"}) {
            const std::string name = state;
            // The timeline starts when the animator enters the state, not when the trigger is set.
            // The name is captured by value, as both lambdas run after this loop has ended.
            anim->OnStateEnter(name, Bind([this, name] {
                StartRoutine("KeyframeProcess", [this, name] { return KeyframeProcess(CardTimeline::Of(name)); });
            }));
        }
}

bool UIRewardBoosterContent::Open(const RewardData& reward, float posX) {
    gameObject().SetActive(true);
    // A routine left from an earlier show would otherwise reveal the new character or move the
    // card too early.
    StopRoutine("KeyframeProcess");
    StopRoutine("MovingProcess");
    auto booster = BoosterOf(reward);
    if (!booster) {
        Log::Warning("UIRewardBoosterContent: no booster for reward " + reward.rewardType);
        Hide();
        return false;
    }
    if (auto* fx = uieffectOpen.get()) fx->Init();
    if (auto* label = textName.get()) {
        label->text = Util::AddTagText("x" + std::to_string(reward.amount));
        // The amount stays hidden until FinishAnimation, so the card does not give it away before
        // it turns.
        label->gameObject().SetActive(false);
    }
    if (auto* view = uiBoosterAni.get()) {
        view->LoadBooster(booster->id, true);
        view->StartAnimation("idle", true, 1);
        // The character is loaded and put into its idle animation ahead of time, but stays hidden
        // until ShowCharacterAni.
        view->gameObject().SetActive(false);
    }
    if (auto* card = imgBoosterBigCard.get()) {
        card->gameObject().SetActive(true);
        card->transform().SetLocalEulerAngles({0, 0, 0});
        // The manager needs no null check here: without it BoosterOf would have returned null and
        // the method would have ended above.
        card->sprite = ResourceManager::instance->GetBoosterCardImage(booster->id, true);
    }
    if (auto* mark = imgQuestion.get()) {
        const int grade = booster->GetTierIndex();
        // Tier indexes 0 and 1 share the first icon: both give Icon_Shop_random1, while 2 gives
        // Icon_Shop_random2.
        mark->sprite = ResourceManager::GetIconImage("Icon_Shop_random" + std::to_string(grade == 0 ? 1 : grade));
        mark->gameObject().SetActive(true);
    }
    // Every opening takes its own place: a card kept from an earlier show never slides to the old one.
    moveposX = posX;
    tmpVec = transform().localPosition();
    tmpVec.x = moveposX;
    transform().SetLocalPosition(tmpVec);
    if (auto* anim = animator.get()) {
        // The animator rests until StartAni enables it. Triggers left over from an earlier show
        // are cleared, since one still pending would start the card as soon as it is enabled.
        anim->SetEnabled(false);
        anim->ResetTrigger("Open1");
        anim->ResetTrigger("Open2");
        anim->ResetTrigger("Open3");
        if (anim->controller) anim->Play("Idle");
    }
    return true;
}

void UIRewardBoosterContent::StartAni(const std::string& trigger) {
    // Hidden cards ignore the call, so the dealing loop can go through all slots without checking
    // which ones are in use.
    if (!gameObject().activeInHierarchy()) return;
    if (auto* anim = animator.get()) {
        anim->SetEnabled(true);
        anim->SetTrigger(trigger);
    }
}

void UIRewardBoosterContent::ShowCharacterAni() {
    SetShown(uiBoosterAni ? &uiBoosterAni->gameObject() : nullptr, true);
    SetShown(imgQuestion ? &imgQuestion->gameObject() : nullptr, false);
    if (auto* fx = uieffectOpen.get()) fx->StartEffect();
}

void UIRewardBoosterContent::FinishAnimation() { SetShown(textName ? &textName->gameObject() : nullptr, true); }

Routine UIRewardBoosterContent::MovingProcess() {
    co_await WaitForSeconds(0.25f);
    Timer timer;
    timer.StartTime(0.25f, moveposX, 0, false);
    while (!timer.IsEndTime()) {
        // Position is read again at each step so that only x changes; y and z keep what they have.
        tmpVec = transform().localPosition();
        tmpVec.x = timer.GetEaseInValue(1);
        transform().SetLocalPosition(tmpVec);
        co_await NextFrame();
    }
    // The loop ends by time, so its last eased value may fall short; this puts the card exactly on
    // its place.
    tmpVec = transform().localPosition();
    tmpVec.x = moveposX;
    transform().SetLocalPosition(tmpVec);
}

Routine UIRewardBoosterContent::KeyframeProcess(CardTimeline t) {
    // Holds the time reached so far. The marks count from the start of the state, so each wait is
    // a difference: marks at 0.5 and 0.8 would wait 0.5 s and then 0.3 s.
    float at = 0;
    if (t.moving >= 0) {
        if (t.moving > 0) co_await WaitForSeconds(t.moving);
        at = t.moving;
        // Runs beside this routine and is not awaited, so the slide does not delay the marks that
        // follow.
        StartRoutine("MovingProcess", [this] { return MovingProcess(); });
    }
    if (t.showCharacter > at) co_await WaitForSeconds(t.showCharacter - at);
    // Keeps the clock from running backwards when a mark lies before the slide's start; such a
    // step runs without a wait.
    at = std::max(at, t.showCharacter);
    ShowCharacterAni();
    if (t.finish > at) co_await WaitForSeconds(t.finish - at);
    FinishAnimation();
}

void UIRewardBoosterContent::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->sizeDelta = {180, 260};
    auto* content = root.AddComponent<UIRewardBoosterContent>();
    auto child = [&root](const char* name, Vector2 at, Vector2 size) { return AddPlacedChild(root, name, at, size); };
    content->imgBoosterBigCard = child("imgBoosterBigCard", {0, 0}, {180, 260})->AddComponent<Image>();
    content->uiBoosterAni = child("uiBoosterAni", {0, 10}, {160, 160})->AddComponent<BoosterCharacterView>();
    content->imgQuestion = child("imgQuestion", {0, 0}, {120, 120})->AddComponent<Image>();
    content->textName = child("textName", {0, -110}, {160, 36})->AddComponent<Label>();
    GameObject* fx = child("uieffectOpen", {0, 0}, {200, 200});
    fx->AddComponent<EffectRenderer>();
    content->uieffectOpen = fx->AddComponent<UIEffect>();
    auto* anim = root.AddComponent<Animator>();
    anim->controller = CardController();
    // Awake hooks the opening states through this ref, so it has to be set before Awake runs.
    content->animator = anim;
}

// ---- popup ----

void UIRewardBooster::Awake() {
    UIPopupBase::Awake();
    // The first popup to wake holds the instance. A later one does not replace it, and OnDestroy
    // clears it only for the holder.
    if (!instance) instance = this;
    if (btnAD) btnAD->onClick.AddListener(Bind([this] { OnClickAD(); }));
    if (btnOK) btnOK->onClick.AddListener(Bind([this] { OnClickOK(); }));
    if (IsChineseText()) {
        if (textAD && textAD->rectTransform()) textAD->rectTransform()->anchoredPosition = {-16, 4};
        if (textOK && textOK->rectTransform()) textOK->rectTransform()->anchoredPosition = {0, 4};
    }
}

void UIRewardBooster::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIRewardBooster::NextPopupRandomFlag(std::string name, bool flag) {
    // Open leaves both values alone and OnClickClose clears them, so they can be set before or
    // during a showing and last until it closes.
    protocolName = std::move(name);
    randomFlag = flag;
}

void UIRewardBooster::Open(REWARD_TYPE type, std::vector<RewardData> rewards, bool openEffect, int count,
                           std::string result) {
    std::vector<RewardData> boosters;
    for (auto& r : rewards) {
        // Only a kept reward is moved from, so the warning below still reads an intact one. The
        // order is preserved, which makes the first valid reward the popup's main booster.
        if (BoosterOf(r)) boosters.push_back(std::move(r));
        else Log::Warning("UIRewardBooster: skipped a reward that names no booster: " + r.rewardType);
    }
    // Checked before the layer and the base popup are touched, so a call with nothing to show
    // leaves an earlier showing as it was.
    if (boosters.empty()) {
        Log::Error("UIRewardBooster: nothing to show");
        return;
    }
    UiServiceHooks::TurnOnTopUILayer();
    UIPopupBase::Open();
    rewardType = type;
    rewardDataList = std::move(boosters);
    isOpenEffect = openEffect;
    adCount = count;
    ramdomResult_ = std::move(result);
    isOpeing = false;

    // The front entry passed the same lookup above, so the tier is read without a null check.
    boosterAssetData = BoosterOf(rewardDataList.front());
    if (imgBoosterCard) imgBoosterCard->sprite = UtilReward::GetBoosterRewardIcon(boosterAssetData->tier);
    if (textTitle) textTitle->text = TextDataManager::GetText("UI_REWARD_GET_BOOSTER", true);
    if (textAD) textAD->text = TextDataManager::GetText("BTN_BOOSTER_REPLACE", true);
    if (textOK) textOK->text = TextDataManager::GetText("UI_COMMON_BTN_OK", true);
    // Both buttons wait for RefreshADButton. The plain path never calls it, so there the popup
    // closes by itself.
    if (btnAD) btnAD->gameObject().SetActive(false);
    if (btnOK) btnOK->gameObject().SetActive(false);
    for (auto& slot : uiRewardBoosterContentList)
        if (auto* card = slot.get()) {
            card->transform().SetLocalPosition({0, 0, 0});
            card->Hide();
        }
    // A close still pending from the last showing would otherwise shut this one early.
    StopRoutine("CloseProcess");

    if (isOpenEffect) {
        // Makes OnClickClose do nothing until the cards have been dealt.
        isOpeing = true;
        SetShown(uiBooster ? &uiBooster->gameObject() : nullptr, false);
        SetShown(textName ? &textName->gameObject() : nullptr, false);
        StartRoutine("OpeningProcess", [this] { return OpeningProcess(); });
        return;
    }
    if (auto* view = uiBooster.get()) {
        view->gameObject().SetActive(true);
        view->LoadBooster(boosterAssetData->id, true);
        view->StartAnimation("idle", true, 1);
    }
    if (auto* label = textName.get()) {
        label->gameObject().SetActive(true);
        label->text = Util::AddTagText(Util::FormatText(
            "{0} x{1}", {TextDataManager::GetText(boosterAssetData->name, false),
                         std::to_string(rewardDataList.front().amount)}));
    }
    PlaySound("Out_reward");
    StartClose();
}

Routine UIRewardBooster::OpeningProcess() {
    const std::size_t n = rewardDataList.size();
    const char* sound = "out_today_bst";
    if (n == 2) {
        openAniType = "Open2";
        // Entries match card slots. With cards 180 wide, two lie 200 apart with a gap of 20, and
        // three lie 195 apart with a gap of 15. The third entry here is not used, as there are two
        // rewards.
        movingPosList = {-100, 100, 0};
        sound = "out_today_bst_2";
    } else if (n == 3) {
        openAniType = "Open3";
        movingPosList = {-195, 0, 195};
        sound = "out_today_bst_3";
    } else {
        // Four or more boosters come here too; with a single position in the list, only the first
        // card opens.
        openAniType = "Open1";
        movingPosList = {0};
    }
    PlaySound(sound);
    if (n > uiRewardBoosterContentList.size() || (n > 3))
        Log::Warning("UIRewardBooster: more boosters than the show deals; the first ones are shown");
    for (std::size_t i = 0; i < uiRewardBoosterContentList.size(); ++i) {
        auto* card = uiRewardBoosterContentList[i].get();
        if (!card) continue;
        if (i < n && i < movingPosList.size()) card->Open(rewardDataList[i], movingPosList[i]);
        else card->Hide();
    }
    if (movingPosList.size() > 1) {
        co_await WaitForSeconds(DEAL_DELAY);
        for (auto& slot : uiRewardBoosterContentList) {
            if (auto* card = slot.get()) card->StartAni(openAniType);
            // The wait follows each slot, even an empty or hidden one, so the pause before the
            // buttons depends on the number of slots and not of boosters.
            co_await WaitForSeconds(CARD_INTERVAL);
        }
    } else if (!uiRewardBoosterContentList.empty() && uiRewardBoosterContentList.front()) {
        // A single card starts without a delay, and the routine runs straight on to the buttons
        // while the card is still turning.
        uiRewardBoosterContentList.front()->StartAni(openAniType);
    }
    isOpeing = false;
    RefreshADButton();
}

void UIRewardBooster::RefreshADButton() {
    int count = adCount;
    bool offer = false;
    // A count of -1 on a NORMAL reward means to take the number of replacements left for the
    // booster's tier from GameData; otherwise adCount itself counts. With tier "R" and a stored 2,
    // the label shows 2 and the buttons appear; with 0 the popup closes by itself. An unknown tier
    // offers nothing and leaves the label alone.
    if (rewardType == REWARD_TYPE::NORMAL && adCount == -1) {
        const std::string tier = boosterAssetData ? boosterAssetData->tier : std::string();
        bool known = true;
        if (tier == "SR") count = GameData::bst_replace_count_sr;
        else if (tier == "R") count = GameData::bst_replace_count_r;
        else if (tier == "N") count = GameData::bst_replace_count_n;
        else known = false;
        if (known && textADCount) textADCount->text = std::to_string(count);
        offer = known && count > 0;
    } else {
        if (textADCount) textADCount->text = std::to_string(count);
        offer = count > 0;
    }
    if (btnAD) btnAD->gameObject().SetActive(offer);
    if (btnOK) btnOK->gameObject().SetActive(offer);
    // Without an offer, or without the button at all, there is nothing to choose, so the delayed
    // close starts.
    if (!btnAD || !btnAD->gameObject().activeSelf()) StartClose();
}

void UIRewardBooster::StartClose() { StartRoutine("CloseProcess", [this] { return CloseProcess(); }); }

Routine UIRewardBooster::CloseProcess() {
    co_await WaitForSeconds(closeTime);
    // Takes the same path as a press by the player, so the clean-up and the close callback also
    // happen on a timed close.
    OnClickClose();
}

void UIRewardBooster::OnClickClose() {
    if (isOpenEffect && isOpeing) return;
    randomFlag = false;
    protocolName.clear();
    UIPopupBase::OnClickClose(Bind([this] {
        // The layer goes off before the callback runs, so a callback that opens another popup can
        // turn it on again without having that undone. The callback is copied first, as it may
        // replace onClose_.
        UiServiceHooks::TurnOffTopUILayer();
        if (Action done = onClose_) done();
    }));
}

void UIRewardBooster::OnClickAD() {
    // The replacement is requested in OnCompleteSuccess, handed over as a callback, and not on the
    // press itself.
    UiServiceHooks::ShowRewardBasedVideo(Bind([this] { OnCompleteSuccess(); }), nullptr);
}

void UIRewardBooster::OnCompleteSuccess() {
    if (rewardType == REWARD_TYPE::BONUS) {
        UiServiceHooks::BonusPlayADSuccess();
        UiServiceHooks::SendUseDailyBonusTicket(1);
        return;
    }
    // Other types ask for a new draw for the main booster. The protocol name is cleared on
    // closing, so NextPopupRandomFlag has to supply it for each showing.
    UiServiceHooks::SendResetRandomBooster(protocolName, boosterAssetData ? boosterAssetData->id : std::string());
}

void UIRewardBooster::Build(GameObject& root) {
    const auto [rect, group, tween] = BuildRewardPopupRoot(root, 90);
    const auto child = AddPlacedChild;
    const auto button = [&root](const char* name, const char* labelName, Vector2 at) {
        return AddCaptionButton(root, name, labelName, at);
    };
    auto* popup = root.AddComponent<UIRewardBooster>();
    popup->rectTransform = rect;
    popup->tweenScale = tween;
    popup->canvasGroup = group;
    popup->textTitle = child(root, "textTitle", {0, 330}, {500, 60})->AddComponent<Label>();
    popup->imgBoosterCard = child(root, "imgBoosterCard", {0, 60}, {260, 360})->AddComponent<Image>();
    popup->uiBooster = child(root, "uiBooster", {0, 60}, {240, 240})->AddComponent<BoosterCharacterView>();
    popup->textName = child(root, "textName", {0, -160}, {500, 50})->AddComponent<Label>();
    // Three cards match the largest deal in OpeningProcess. They are built by the card's own Build
    // and stay inactive until a deal opens them.
    for (int i = 0; i < 3; ++i) {
        GameObject* card =
            root.engine().Build("Card" + std::to_string(i + 1), UIRewardBoosterContent::Build, &root.transform());
        card->SetActive(false);
        popup->uiRewardBoosterContentList.emplace_back(card->GetComponent<UIRewardBoosterContent>());
    }
    auto [ad, adLabel] = button("btnAD", "textAD", {-130, -330});
    auto [ok, okLabel] = button("btnOK", "textOK", {130, -330});
    popup->btnAD = ad;
    popup->btnOK = ok;
    popup->textAD = adLabel;
    popup->textOK = okLabel;
    // Added to the button's parent and not to the button, so its place is given in the same space
    // as the button's: 90 to the right and 40 up.
    popup->textADCount = child(*ad->gameObject().parent(), "textADCount", {-40, -290}, {80, 40})->AddComponent<Label>();
    ad->gameObject().SetActive(false);
    ok->gameObject().SetActive(false);
}

void UIRewardBooster::RegisterTemplate(Resources& resources) { resources.RegisterTemplate(RESOURCE_PATH, Build); }

}  // namespace Brindle
