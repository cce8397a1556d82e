/*
 * Turns reward strings into a popup of cards. Each opening turns the top UI layer on, has
 * UtilReward parse the strings, fills and lays out the cards, then either starts the timed close
 * or, when a retry is offered, leaves the popup up with its two buttons. The timer and the OK
 * button both end in OnClickClose, which runs the stored follow-up action at most once per
 * opening. Cards are kept in lstRewardItem and reused by later openings, so every opening has to
 * reset what the previous one left on them.
 */
#include "ui/UIRewardPopup.h"

#include "data/AudioManager.h"
#include "data/GameOptions.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "data/UtilReward.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderData.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;

UIRewardPopup* UIRewardPopup::instance = nullptr;

namespace {

std::string GameText(const char* id) { return TextDataManager::GetText(id, true); }

void Show(const Ref<Label>& label, bool on) {
    if (label) label->gameObject().SetActive(on);
}

void PlayRewardSound() {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySound("Out_reward");
}

bool IsChineseText() {
    const int language = TextDataManager::GetNowLanguage();
    return language == GameOptions::LANGUAGE_CHINESE_TRADITIONAL || language == GameOptions::LANGUAGE_CHINESE_SIMPLIFIED;
}

// Adds the missing difference instead of assigning the height, so any part of size() that does not
// come from sizeDelta is kept. From 327 to 482, sizeDelta.y grows by 155.
void SetHeight(RectTransform& rect, float height) { rect.sizeDelta.y += height - rect.size().y; }

}  // namespace

// ---- UIRewardItem ----

void UIRewardItem::SetData(const RewardData& reward) {
    // Cards are reused, so a frame from an earlier reward must go first; only the BST branch below
    // turns it on again.
    if (imgCard) imgCard->gameObject().SetActive(false);
    auto setIcon = [&] {
        if (!imgIcon) return;
        imgIcon->sprite = reward.icon;
        imgIcon->gameObject().SetActive(reward.icon != nullptr);
        // The icons' art is not in every build; the window draws its own look in their place.
        if (!reward.icon) Log::Info("UIRewardItem: no icon for " + reward.rewardType);
    };
    auto amountText = [&] { return Util::AddTagText("x" + std::to_string(reward.amount)); };
    setIcon();
    // The type is matched by substring and the first hit wins, so the order of these branches
    // matters for a type that contains more than one of the words.
    if (reward.rewardType.find("BST") != std::string::npos) {
        auto* resources = ResourceManager::instance;
        // The card art is looked up by the icon's name, so a reward without an icon has no frame
        // either. The amount is still shown in that case.
        auto card = resources && reward.icon ? resources->GetBoosterCardImage(reward.icon->name, false) : nullptr;
        if (imgCard && card) {
            imgCard->sprite = card;
            imgCard->gameObject().SetActive(true);
        } else {
            Log::Warning("UIRewardItem: no booster card for " + reward.rewardType);
        }
        Show(textName, false);
        Show(textDesc, false);
        Show(textAmount, true);
        if (textAmount) textAmount->text = amountText();
    } else if (reward.rewardType.find("SKILL") != std::string::npos) {
        Show(textName, true);
        Show(textDesc, true);
        Show(textAmount, false);
        if (textName) textName->text = reward.message;
        if (textDesc) textDesc->text = GameText("UI_LOBBY_CAMP_SKILL");
    } else if (reward.rewardType.find("CHARACTER") != std::string::npos) {
        Show(textName, true);
        Show(textDesc, true);
        Show(textAmount, false);
        // Here the message is a text id to look up, whereas the SKILL branch shows its message as
        // it stands.
        if (textName) textName->text = TextDataManager::GetText(reward.message, true);
        if (textDesc) textDesc->text = GameText("UI_CHARACTER");
    } else {
        Show(textName, false);
        Show(textDesc, false);
        Show(textAmount, true);
        // An amount of 0 means there is nothing to count, and the message is shown instead; an
        // amount of 3 gives "x3".
        if (textAmount) textAmount->text = reward.amount == 0 ? reward.message : amountText();
    }
}

void UIRewardItem::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->sizeDelta = {UIRewardPopup::CARD_WIDTH, 140};
    auto* item = root.AddComponent<UIRewardItem>();
    auto child = [&root](const char* name, Vector2 at, Vector2 size) { return AddPlacedChild(root, name, at, size); };
    item->imgCard = child("imgCard", {0, 10}, {100, 120})->AddComponent<Image>();
    item->imgIcon = child("imgIcon", {0, 10}, {90, 90})->AddComponent<Image>();
    item->textName = child("textName", {0, -50}, {140, 30})->AddComponent<Label>();
    item->textDesc = child("textDesc", {0, -75}, {140, 24})->AddComponent<Label>();
    // Shares its place with textName. They do not collide because each branch of SetData shows
    // exactly one of the two.
    item->textAmount = child("textAmount", {0, -50}, {140, 30})->AddComponent<Label>();
}

// ---- UIRewardPopup ----

void UIRewardPopup::Awake() {
    UIPopupBase::Awake();
    if (!instance) instance = this;
    if (GameObject* p = gameObject().FindChild("panel")) panel = p->GetComponent<RectTransform>();
    // Must be read before SetData first resizes the panel: this is the base height to which the
    // extra rows are added.
    if (panel) panelHeight = panel->size().y;
    if (GameObject* fx = fxTitle2.get()) {
        const auto* canvas = gameObject().GetComponentInParent<Canvas>();
        const int order = (canvas ? canvas->sortingOrder : 0) + 1;
        // One above the popup's own canvas, so that the effect is drawn over it. Inactive
        // renderers are included, since they may be switched on later.
        for (auto* renderer : fx->GetComponentsInChildren<Renderer>(true)) renderer->sortingOrder = order;
    }
    if (btnAD) {
        btnAD->gameObject().SetActive(false);
        btnAD->onClick.AddListener(Bind([this] { OnClickDailyBonusAD(); }));
    }
    if (btnOK) {
        btnOK->gameObject().SetActive(false);
        btnOK->onClick.AddListener(Bind([this] { OnClickDailyBonusOK(); }));
    }
    if (IsChineseText()) {
        if (textbtnAD && textbtnAD->rectTransform()) textbtnAD->rectTransform()->anchoredPosition = {-16, 4};
        if (textbtnOK && textbtnOK->rectTransform()) textbtnOK->rectTransform()->anchoredPosition = {0, 4};
    }
}

void UIRewardPopup::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Opens with the rewards of several strings. An empty list returns before the layer or the popup
// is touched, and onFunc is then neither stored nor run.
void UIRewardPopup::Open(const std::vector<std::string>& lstReward, Action onFunc, int adCount) {
    std::string joined;
    for (const auto& r : lstReward) joined += (joined.empty() ? "" : ",") + r;
    Log::Info("OPEN UIRewardPopup Reward " + joined);
    if (lstReward.empty()) return;
    UiServiceHooks::TurnOnTopUILayer();
    UIPopupBase::Open();
    // Arms the follow-up again for this opening; OnClickClose sets the flag at the first close
    // request.
    funcOKRan_ = false;
    std::vector<RewardData> rewards;
    for (const auto& r : lstReward) {
        // One string may hold several rewards, so the results are joined into one flat list before
        // the layout counts them.
        auto parsed = UtilReward::GetParser(r);
        rewards.insert(rewards.end(), parsed.begin(), parsed.end());
    }
    SetData(rewards);
    const bool retry = adCount > 0;
    if (retry) StopRoutine("CloseProcess");  // a reopening with the retry keeps the popup up
    else StartClose();
    if (btnAD) btnAD->gameObject().SetActive(retry);
    if (btnOK) btnOK->gameObject().SetActive(retry);
    if (texADCount) texADCount->text = std::to_string(adCount);
    if (textTitle) textTitle->text = GameText("UI_POPUP_TITLE_GET_REWARDS");
    if (textbtnAD) textbtnAD->text = GameText("BTN_DAILYBONUS_RETRY");
    if (textbtnOK) textbtnOK->text = GameText("UI_COMMON_BTN_OK");
    PlayRewardSound();
    onFuncOK = std::move(onFunc);
}

void UIRewardPopup::Open(const std::string& reward, Action onFunc) {
    OpenOne(reward, std::move(onFunc), "UI_POPUP_TITLE_GET_REWARDS");
}

void UIRewardPopup::OpenPurchased(const std::string& reward, Action onFunc) {
    OpenOne(reward, std::move(onFunc), "UI_SHOP_PURCHASED");
}

// Shared by the single-string openings, which differ only in their title. They offer no retry, so
// the close timer always starts, and both buttons are hidden because an earlier opening with a
// retry may have left them visible.
void UIRewardPopup::OpenOne(const std::string& reward, Action onFunc, const char* titleId) {
    Log::Info("OPEN UIRewardPopup " + reward);
    UiServiceHooks::TurnOnTopUILayer();
    UIPopupBase::Open();
    funcOKRan_ = false;
    SetData(UtilReward::GetParser(reward));
    if (textTitle) textTitle->text = GameText(titleId);
    StartClose();
    if (btnAD) btnAD->gameObject().SetActive(false);
    if (btnOK) btnOK->gameObject().SetActive(false);
    PlayRewardSound();
    onFuncOK = std::move(onFunc);
}

// Returns card i, copying the template when the list is too short. The list grows by one card per
// call, so callers must ask for indexes in rising order from 0, as SetData does. Returns null when
// the template or content is missing or the copy is unusable.
UIRewardItem* UIRewardPopup::CardAt(std::size_t i) {
    if (i < lstRewardItem.size()) return lstRewardItem[i];
    if (!uiItem || !content) {
        Log::Error("UIRewardPopup: no card template or content");
        return nullptr;
    }
    GameObject* o = engine().Instantiate(uiItem->gameObject(), &content->transform());
    auto* card = o ? o->GetComponent<UIRewardItem>() : nullptr;
    if (!card) {
        Log::Error("UIRewardPopup: the card template has no UIRewardItem");
        // A copy without the component never enters the list, so it is destroyed here rather than
        // left under content.
        if (o) Destroy(o);
        return nullptr;
    }
    lstRewardItem.push_back(card);
    return card;
}

void UIRewardPopup::SetData(const std::vector<RewardData>& rewards) {
    // Hides the cards of the previous opening first: after five rewards, an opening with two must
    // not leave the other three visible.
    for (UIRewardItem* card : lstRewardItem) card->gameObject().SetActive(false);
    const int n = static_cast<int>(rewards.size());
    auto place = [this](UIRewardItem* card, int j, int inLine, float y) {
        // Centres a line around x = 0. With cards 100 wide and a gap of 20, neighbours are 120
        // apart and the line starts at -60 per card beyond the first: three cards stand at -120, 0
        // and 120, four at -180, -60, 60 and 180.
        const float x0 = -static_cast<float>(inLine - 1) * (CARD_WIDTH / 2 + intv / 2);
        card->transform().SetLocalPosition({x0 + static_cast<float>(j) * (intv + CARD_WIDTH), y, 0});
    };
    // Starts from the base height and not from the current one, so repeated openings do not make
    // the panel grow further.
    float height = panelHeight;
    // Extra height for the rows after the first. Up to four cards stay on one line and add
    // nothing; 5 cards make two rows and add 155, 7 make three and add 310, 12 make four and add
    // 465.
    const int a = n >= 5 ? ((n - 1) / 3) * static_cast<int>(ROW_HEIGHT) : 0;
    for (int i = 0; i < n; ++i) {
        UIRewardItem* card = CardAt(static_cast<std::size_t>(i));
        if (!card) break;
        card->gameObject().SetActive(true);
        card->SetData(rewards[static_cast<std::size_t>(i)]);
        if (n < 5) {
            place(card, i, n, 0);
        } else {
            const int row = i / 3;
            const int inRow = std::min(3, n - row * 3);
            // Spreads the rows evenly around y = 0, the first on top. For 7 cards a is 310, so the
            // rows lie at 155, 0 and -155 and hold 3, 3 and 1 cards, each row centred by its own
            // count.
            place(card, i % 3, inRow, static_cast<float>(a) / 2 - ROW_HEIGHT * static_cast<float>(row));
        }
    }
    height += static_cast<float>(a);
    if (panel) SetHeight(*panel, height);
}

void UIRewardPopup::StartClose() { StartRoutine("CloseProcess", [this] { return CloseProcess(); }); }

Routine UIRewardPopup::CloseProcess() {
    co_await WaitForSeconds(closeTime);
    OnClickClose();
}

// Every close request reaches the base class, but the follow-up runs only for the first one of an
// opening, for example when the player clicks OK and another request comes later.
void UIRewardPopup::OnClickClose() {
    UIPopupBase::OnClickClose([] {
        UiServiceHooks::RefreshGold();
        UiServiceHooks::TurnOffTopUILayer();
    });
    if (funcOKRan_) return;
    // Set before the call, so that a follow-up which itself closes the popup does not run again.
    funcOKRan_ = true;
    // Runs a copy, because the follow-up may open this popup again and replace onFuncOK while it
    // is still executing.
    if (Action follow = onFuncOK) follow();
}

// Leaves the popup open; with a retry on offer no close timer is running either.
void UIRewardPopup::OnClickDailyBonusAD() {
    UiServiceHooks::ShowRewardBasedVideo(Bind([this] { OnCompleteADSuccess(); }), nullptr);
}

void UIRewardPopup::OnCompleteADSuccess() {
    UiServiceHooks::BonusPlayADSuccess();
    UiServiceHooks::SendUseDailyBonusTicket(1);
}

void UIRewardPopup::OpenRewardTest(int count) {
    std::string rewards;
    for (int i = 0; i < count; ++i) rewards += (i ? "," : "") + std::string("GOLD:1");
    Open(rewards, nullptr);
}

void UIRewardPopup::Build(GameObject& root) {
    const auto [rect, group, tween] = BuildRewardPopupRoot(root, 90);
    const auto child = AddPlacedChild;
    const auto button = [&root](const char* name, const char* labelName, Vector2 at) {
        return AddCaptionButton(root, name, labelName, at);
    };

    // Awake finds this child by the name "panel", so the two names must stay equal.
    GameObject* panelObj = child(root, "panel", {0, 0}, {620, 327});
    panelObj->AddComponent<Image>();
    GameObject* contentObj = child(root, "content", {0, 0}, {600, 200});
    GameObject* fx = child(root, "fxTitle2", {0, 180}, {300, 100});
    fx->AddComponent<EffectRenderer>();
    // A card template made by its own builder, so that cards can be copied from it.
    GameObject* templateObj = root.engine().Build("RewardItem", UIRewardItem::Build, &root.transform());
    // Inactive, as it serves only as the source for CardAt and must not appear as a card itself.
    templateObj->SetActive(false);

    auto [ad, adLabel] = button("btnAD", "textbtnAD", {-130, -220});
    auto [ok, okLabel] = button("btnOK", "textbtnOK", {130, -220});

    auto* popup = root.AddComponent<UIRewardPopup>();
    popup->rectTransform = rect;
    popup->tweenScale = tween;
    popup->canvasGroup = group;
    popup->uiItem = templateObj->GetComponent<UIRewardItem>();
    popup->content = contentObj;
    popup->fxTitle2 = fx;
    popup->textTitle = child(root, "textTitle", {0, 200}, {500, 60})->AddComponent<Label>();
    popup->btnAD = ad;
    popup->btnOK = ok;
    popup->textbtnAD = adLabel;
    popup->textbtnOK = okLabel;
    popup->texADCount = child(*ad->gameObject().parent(), "texADCount", {-40, -190}, {80, 40})->AddComponent<Label>();
}

void UIRewardPopup::RegisterTemplate(Resources& resources) { resources.RegisterTemplate(RESOURCE_PATH, Build); }

}  // namespace Brindle
